// The lathe view.
#include "drawing/display/painters/lathe_view.h"

#include <cmath>

#include "core/drawing_state.h"
#include "core/mode_state.h"
#include "core/records/element_kinds.h"
#include "core/stores/record_access.h"
#include "core/stores/store_state.h"
#include "core/stores/store_walk.h"
#include "core/stores/stores.h"
#include "core/techno_state.h"
#include "drawing/display/draw_frame.h"
#include "drawing/display/element_painter.h"
#include "drawing/display/painters/picture_painter.h"
#include "drawing/display/redraw.h"
#include "drawing/state.h"
#include "files/state.h"
#include "platform/draw_library.h"

namespace {

// Marks the contour lines that meet a thread technology, repaints the lathe view and outlines the
// chuck, all from the shared drawing state. RedrawLatheView resets the element states first and
// then runs PaintLatheView, which skips elements whose state is still set. The thread marking
// changes line records and paints nothing, and the chuck outline is a separate call, not part of
// the repaint. The repaint leaves the frame in XOR pen mode, while the chuck outline puts back the
// mode it found.
constexpr int16_t kThreadTurning = 16;
constexpr int32_t kChuckYellow = 0x00FFFF;
// Depth of the chuck body and of its jaws from the table edge, 1/100 mm.
constexpr int32_t kBodyDepth = 2000, kJawDepth = 3000;

// The sign test comes before the cast, because a negative layer would turn into a huge index; a
// layer outside the table counts as hidden.
bool LayerVisible(int16_t layer) {
  return layer >= 0 && static_cast<size_t>(layer) < gLayerFlags.size() && (gLayerFlags[static_cast<size_t>(layer)] & 1) != 0;
}

// In the default rounding mode halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4.
int32_t RoundEven(float v) { return static_cast<int32_t>(std::nearbyint(static_cast<double>(v))); }

}  // namespace

void MarkLatheThreadLines() {
  int32_t techno = 0;
  // The search starts at 1, so techno can use 0 for "none found".
  for (int32_t i = 1; i < gTechnoCount && static_cast<size_t>(i) < gTechnoTable.size(); ++i) {
    const TechnoRecord& t = gTechnoTable[static_cast<size_t>(i)];
    if (t.slotState == kSlotInUse && t.machiningKind == kThreadTurning) {
      techno = i;
      break;
    }
  }
  if (techno == 0) return;
  const int32_t value = gTechnoTable[static_cast<size_t>(techno)].zZeroShift;
  int32_t px = 0, py = 0;
  WalkPagedRecords(gElementStore, 1, gElementCount - 1, [&](ElementRecord& r, int32_t) {
    if (r.deleted != 0 || r.type != kElTechnology || r.refIndex != techno) return WalkStep::kNext;
    px = r.x1;
    py = r.y1;
    return WalkStep::kStop;
  });
  WalkPagedRecords(gElementStore, 1, gElementCount - 1, [&](ElementRecord& r, int32_t) {
    if (r.deleted != 0 || r.type != kElLine) return WalkStep::kNext;
    // Both coordinates must match exactly; a line ending one unit beside the marker does not touch
    // it and gets 0.
    const bool touches = (r.x1 == px && r.y1 == py) || (r.x2 == px && r.y2 == py);
    const int32_t want = touches ? value : 0;
    if (r.size == want) return WalkStep::kNext;
    r.size = want;
    return WalkStep::kChanged;
  });
}

void RedrawLatheView() {
  // Read before the reset and written back after the painting, so that nothing done in between can
  // leave the drawing marked as changed.
  const int16_t modified = gDrawingModified, outdated = gProgramOutdated;
  gLatheContourLayer = 0;
  ResetAllElementStates();
  int32_t start = 0, end = 0;
  PaintLatheView(start, end);
  gDrawingModified = modified;
  gProgramOutdated = outdated;
}

void PaintLatheView(int32_t& materialStart, int32_t& materialEnd) {
  (void)materialStart, (void)materialEnd;
  DrawFrame& frame = PicDrawFrame();
  frame.Cls();
  frame.SetAutoRedraw(true);
  frame.Cls();
  DrawAxesAndViewLabels();
  DrawGridAndRuler();
  // The elements overwrite what lies beneath them in copy mode; XOR is switched on again only
  // after the last picture pass.
  frame.SetDrawMode(kDrawModeCopyPen);
  DrawPictureElementsByPlane(1, gElementCount - 1, 0);
  for (int32_t i = 1; i <= gElementCount - 1; ++i) {
    int16_t slot = 0;
    const ElementRecord* r = SeekStoreRecord(gElementStore, i, slot);
    // A record that cannot be fetched is passed over, so the rest of the drawing still appears.
    if (r == nullptr) continue;
    // Pictures are left out here because the passes before and after this loop paint them by
    // plane.
    if (!LayerVisible(r->layer) || r->deleted != 0 || r->state != 0 || r->type == kElPicture) continue;
    int32_t colour = r->color;
    int16_t status = 0;
    DrawElementRecord(slot, colour, status);
  }
  DrawPictureElementsByPlane(1, gElementCount - 1, 1);
  frame.SetDrawMode(kDrawModeXorPen);
  frame.SetAutoRedraw(false);
  frame.Refresh();
  ShowPendingGridNotice();
}

// The two branches meet at 1500, which gives 2000, and 1501 gives 2001; the body thus stands at
// least 500 beyond the stock radius.
int32_t ChuckHalfWidth(int32_t stockRadius) { return stockRadius <= 1500 ? 2000 : stockRadius + 500; }

void DrawLatheChuckOutline() {
  if ((gLayerFlags[10] & 1) == 0 || gLatheMode == 0 || (gMarkerFlags & 1) == 0) return;
  const int32_t r = gStockOuterRadius, a = ChuckHalfWidth(r);
  int32_t px[6], py[6];
  // Along the turning axis from the table edge E: the body to 20 mm, the
  // jaws narrowing to the stock at 30 mm; across it the half-widths.
  const int32_t along[6] = {kJawDepth, kBodyDepth, 0, 0, kBodyDepth, kJawDepth};
  // Paired with along, these run round the outline in order, the second half mirroring the first.
  // A radius of 1500 gives jaws at 1500 and the body at 2000 on either side of the axis.
  const int32_t across[6] = {r, a, a, -a, -a, -r};
  if ((gLatheFlags & 1) == 0) {
    const bool right = (gLatheFlags & 2) != 0;
    // Coordinates count from the workpiece zero, so the left edge lies at minus its offset. With
    // width 30000 and zero at 10000, the right edge is 20000 and the jaws end at 17000; on the
    // left they are -10000 and -7000.
    const int32_t e = right ? RoundEven(gWorkAreaWidth) - gWorkpieceZeroX : -gWorkpieceZeroX;
    for (int i = 0; i < 6; ++i) px[i] = right ? e - along[i] : e + along[i], py[i] = across[i];
  } else {
    const bool top = (gLatheFlags & 4) != 0;
    const int32_t e = top ? RoundEven(gWorkAreaHeight) - gWorkpieceZeroY : -gWorkpieceZeroY;
    for (int i = 0; i < 6; ++i) py[i] = top ? e - along[i] : e + along[i], px[i] = across[i];
  }
  DrawFrame& frame = PicDrawFrame();
  const int16_t mode = frame.DrawMode();
  frame.SetDrawMode(kDrawModeCopyPen);
  for (int i = 0; i < 6; ++i) {
    // The modulo joins the last point to the first and closes the outline.
    const int j = (i + 1) % 6;
    WinLongLineVE(frame.hDC(), px[i], py[i], px[j], py[j], kChuckYellow, kSolidPattern, 1);
  }
  frame.SetDrawMode(mode);
}
