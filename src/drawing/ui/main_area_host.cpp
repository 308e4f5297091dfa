// The drawing-area host over frmMain.
#include "drawing/ui/main_area_host.h"

#include <QTimer>

#include "drawing/commands/engine.h"
#include "drawing/ui/drawing_area.h"
#include "drawing/ui/frm_main.h"
#include "drawing/ui/paint_surface.h"
#include "drawing/ui/pointer_service.h"

void MainDrawingAreaHost::ShowConstructionSnapState() { window_.ShowConstructionSnapState(); }

// Starting a running timer begins its interval again.
void MainDrawingAreaHost::SetHoverTimerEnabled(bool on) {
  if (on)
    window_.Timer2->start();
  else
    window_.Timer2->stop();
}

// The :: reaches the free function instead of recursing.
void MainDrawingAreaHost::HighlightSelectedElement(int16_t flag) { ::HighlightSelectedElement(flag); }

// The pixel counts from the inner frame widget's corner: with that corner at screen (200, 100),
// pixel (10, 5) becomes (210, 105).
void MainDrawingAreaHost::MovePointerToFramePixel(int32_t px, int32_t py) {
  QWidget* frame = window_.picSizeDrawFrame->frame();
  Pointer().SetPosition(frame->mapToGlobal(QPoint(px, py)));
}
