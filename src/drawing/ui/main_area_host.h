// The main window as the view dialogs see it: the construction-snap picture
// of its status line, its hover-search timer and the highlight of the picked
// element.
#pragma once
#include "drawing/display/view_host.h"

class frmMain;

class MainDrawingAreaHost final : public DrawingAreaHost {
 public:
  explicit MainDrawingAreaHost(frmMain& window) : window_(window) {}
  void ShowConstructionSnapState() override;
  void SetHoverTimerEnabled(bool on) override;
  void HighlightSelectedElement(int16_t flag) override;
  void MovePointerToFramePixel(int32_t px, int32_t py) override;

 private:
  frmMain& window_;
};
