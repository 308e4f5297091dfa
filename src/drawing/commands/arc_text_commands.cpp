// GRAVURTEXT AM BOGEN (1136, TrueType) and GRAVURTEXT pel/ez AM BOGEN (1137,
// stroke text): the arc from its start, its end and a click near its centre,
// the centre fitted so that both ends lie on one circle; then the editor.
#include <cmath>

#include "core/geometry/angles.h"
#include "core/command_ids.h"
#include "core/geometry/arc_centre_fit.h"
#include "core/mode_state.h"
#include "core/services/status_bar.h"
#include "core/stores/store_state.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "drawing/commands/annotation_steps.h"
#include "drawing/commands/command_steps.h"
#include "drawing/commands/element_dialogs.h"
#include "drawing/commands/state.h"
#include "drawing/display/draw_frame.h"
#include "drawing/display/frame_markers.h"
#include "drawing/state.h"
#include "platform/draw_library.h"
#include "platform/int_helpers.h"

namespace {

void Prompt(int32_t id) { SetStatusPrompt(LoadResText(id)); }

// The arc stays visible, with its start and centre marked, while the editor
// is open.
void DrawProvisionalArc(const ElementRecord& e) {
  DrawDevice* dc = PicDrawFrame().hDC();
  BeginPersistentPaint();
  PlotPointMarker(dc, e.x1, e.y1, gSelectionColor);
  PlotPointMarker(dc, e.x2, e.y2, gSelectionColor);
  WinLongArcVE(dc, e.x2, e.y2, PythagLong(e.x1 - e.x2, e.y1 - e.y2), e.color, e.angle1, e.angle2, e.linePattern,
               e.lineWidth);
  EndPersistentPaint();
}

}  // namespace

void ArcTextFirstClick() {
  CollectArcEnds(gCadFunction == kCmdTrueTypeTextOnArc ? kElTrueTypeOnArc : kElStrokeOnArc, texts::kArcEnd,
                 texts::kArcCentre);
}

void ArcTextLaterClick() {
  if (!StoreHasRoom()) return;
  ElementRecord& e = gCurrentElement;
  const int32_t sx = e.x1, sy = e.y1, ex = e.x2, ey = e.y2;
  const int32_t cx = gCursorX, cy = gCursorY;
  // An arc whose ends or centre coincide has no angles: the input is given
  // up, as for a centre on the start point.
  const bool givenUp = (ex == sx && ey == sy) || (cx == sx && cy == sy) || (cx == ex && cy == ey);
  if (givenUp) {
    e.type = kElPoint;
    e.x2 = e.y2 = 0;
  } else {
    int32_t mx = cx, my = cy;
    FitArcCentre(sx, sy, ex, ey, mx, my);
    e.angle1 = CalcVectorAngle(sx - mx, sy - my);
    e.angle2 = CalcVectorAngle(ex - mx, ey - my);
    e.x2 = mx;
    e.y2 = my;
    DrawProvisionalArc(e);
    Prompt(texts::kEnterText);
    gMainWindowMode = 0;
    TextEditorCall call;
    call.form = gCadFunction == kCmdTrueTypeTextOnArc ? "frmRtfEditPath" : "frmOldTextEditPath";
    call.caption = LoadResText(gCadFunction == kCmdTrueTypeTextOnArc ? texts::kEngravingTextEditor
                                                                     : texts::kEngravingTextPelEzEditor);
    RunTextEditor(call);
  }
  gCadFunctionRunning = 0;
  gCommandStep = 0;
  Prompt(texts::kArcStart);
}
