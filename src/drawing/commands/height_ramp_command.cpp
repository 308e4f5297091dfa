// KONVERTIERUNG IN 3D-POLYGON (1138): a picked polygon or interpolation
// curve gets the heights of its first and last point and becomes a 3D run
// whose height rises along its plan length; a picked 3D run opens the height
// correction of the clicked vertex.
#include <cmath>

#include "core/mode_state.h"
#include "core/records/element_record.h"
#include "core/services/status_bar.h"
#include "core/services/view_hooks.h"
#include "core/stores/record_access.h"
#include "core/stores/store_state.h"
#include "core/stores/stores.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "drawing/commands/cad_dialogs.h"
#include "drawing/commands/command_steps.h"
#include "drawing/commands/geometry_operations.h"
#include "drawing/commands/service_steps.h"
#include "drawing/commands/state.h"
#include "drawing/display/redraw.h"
#include "drawing/display/view_host.h"
#include "drawing/state.h"

namespace {

// The heights the dialogs take, in millimetres.
constexpr double kHeightLimitMm = 320.0;

DialogNumberField HeightField(int32_t label, double value) {
  return DialogNumberField{LoadResText(label), LoadResText(texts::kMmBracket), -kHeightLimitMm, kHeightLimitMm, value};
}

void ShowConvertPrompt() {
  SetStatusTitleAndPrompt(LoadResText(texts::kTitleConvert3D), LoadResText(texts::kPickPart));
  gInputMode = InputMode::kLineFromAnchor;
  gPickFlags = 1;
  gPickKind = 21;
}

// Both dialogs end here, on OK and on cancel.
void EndHeightDialog() {
  gMainWindowMode = 1;
  gSelectedElement = 0;
  ShowConvertPrompt();
  RedrawDrawing();
  DrawingAreaHostInForce().SetHoverTimerEnabled(true);
}

bool InRange(const DialogNumberField& f) { return f.value >= f.minimum && f.value <= f.maximum; }

// Millimetres to hundredths, ties to even.
int32_t Hundredths(double mm) { return static_cast<int32_t>(std::nearbyint(mm * 100.0)); }

void RampDialog() {
  DialogNumberField first = HeightField(texts::kLabelFirstZ, 0), last = HeightField(texts::kLabelLastZ, 0);
  gMainWindowMode = 0;
  ShowConvertPrompt();
  // The dialog refuses values outside its fields' ranges; none gets past here either.
  if (CadDialogsInForce().ShowFormSimpleInput2(LoadResText(texts::kCaptionRamp), first, last) && InRange(first) &&
      InRange(last)) {
    View().SetBusyPointer(true);
    gPickFlags = 3;
    gPickKind = 21;
    gMainWindowMode = 0;
    int16_t status = 0;
    GeometryOperationsInForce().SetPolylineHeightRamp(gSelectedElement, Hundredths(first.value),
                                                      Hundredths(last.value), status);
    View().SetBusyPointer(false);
  }
  EndHeightDialog();
}

void CorrectionDialog(const ElementRecord& r) {
  const int32_t z = r.x1 == gCursorX && r.y1 == gCursorY ? r.z1 : r.z2;
  DialogNumberField height = HeightField(texts::kLabelNewHeight, static_cast<double>(z) / 100.0);
  gMainWindowMode = 0;
  ShowConvertPrompt();
  CadDialogsInForce().ShowFormInput3DPoly(LoadResText(texts::kCaptionCorrect), height, gSelectedElement, gCursorX,
                                          gCursorY);
  EndHeightDialog();
}

}  // namespace

void HeightRampClick() {
  if (gSelectedElement <= 0) return;
  StopHoverSearch();
  const ElementRecord* stored = SeekElement(gSelectedElement);
  if (stored == nullptr) return;
  const ElementRecord r = *stored;
  switch (r.type) {
    case kElPolygon:
    case kElCurveInterpolation:
      gCurrentElement = r;
      return RampDialog();
    case kEl3DPolygon:
    case kEl3DInterpolation:
      gCurrentElement = r;
      return CorrectionDialog(r);
    default:
      ResumeHoverSearch(21, 3);
  }
}
