// The pointer of the manual-control window: held inside the window's
// rectangle while a machine function runs, so that the click that stops it
// lands on the window, and free on every other path (the function's end by
// stop, error or lost link, a message box, the window hidden or closed, the
// focus gone to another window or program).
#include <QHideEvent>

#include "core/services/error_report.h"
#include "machine/manual/manual_state.h"
#include "machine/manual/manual_waits.h"
#include "machine/state.h"
#include "machine/ui/frm_zarn_hand_neu.h"

namespace {

// The window in twips at the fixed 15 twips per pixel, as the rectangle
// rule takes it.
constexpr int32_t kTwipsPerPixel = 15;
constexpr int kReleaseTries = 10;
// Runtime error of a platform call that failed.
constexpr int16_t kPlatformCallFailed = 51;

}  // namespace

ScreenRect frmZarnHandNeu::PointerRect() const {
  const QRect f = frameGeometry();
  const CursorClipRect r =
      ManualWindowClipRect(f.x() * kTwipsPerPixel, f.y() * kTwipsPerPixel, f.width() * kTwipsPerPixel,
                           f.height() * kTwipsPerPixel, kTwipsPerPixel, kTwipsPerPixel);
  return {r.left, r.top, r.right, r.bottom};
}

void frmZarnHandNeu::ClipCursorToManualWindow() {
  clipAsked_ = true;
  UpdatePointerHold();
}

void frmZarnHandNeu::ReleaseCursorClip() {
  clipAsked_ = false;
  UpdatePointerHold();
}

void frmZarnHandNeu::UpdatePointerHold() {
  // A paused run waits for the operator: only the jogs in it move.
  const bool machineWorks =
      gZarnJogKey != 0 || (gProgramPaused == 0 && (gManualBusy != 0 || jobs_.CommandPending()));
  const bool hold = clipAsked_ && machineWorks && isVisible() && isActiveWindow();
  if (!hold) {
    if (!pointerHeld_) return;
    pointerHeld_ = false;
    for (int i = 0; i < kReleaseTries; ++i)
      if (confiner_->Release()) return;
    ReportRuntimeError(kPlatformCallFailed);
    return;
  }
  const ScreenRect rect = PointerRect();
  if (pointerHeld_ && rect == heldRect_) return;
  // A grab the platform refused now (another program holds the pointer) is
  // tried again at the next timer tick.
  pointerHeld_ = confiner_->Confine(rect);
  heldRect_ = rect;
}

void frmZarnHandNeu::PointerActivationChanged(bool active) {
  if (active) {
    if (gManualCursorClipped == 0) {
      gManualCursorClipped = -1;
      ClipCursorToManualWindow();
    }
    return;
  }
  ReleaseCursorClip();
  gManualCursorClipped = 0;
}

void frmZarnHandNeu::hideEvent(QHideEvent* event) {
  UpdatePointerHold();
  QWidget::hideEvent(event);
}
