// The main window and its drawing frame as the linker sees them while a link
// runs: hover search off, link-state painting, the drawing's scale.
#pragma once
#include "cam/ports.h"

class frmMain;

class QtLinkHost final : public LinkHost {
 public:
  explicit QtLinkHost(frmMain& window) : window_(window) {}
  float DrawingScale() override;
  int16_t LatheFlags() override;
  void SuspendHoverSearch() override;
  void ResumeHoverSearch() override;
  void SetMainWindowMode(int16_t mode) override;
  void ClearDrawFrame() override;
  void BeginLinkPaint() override;
  void PaintLinkElement(int16_t slot, int32_t colour, int16_t& error) override;
  void DrawElementRecord(int16_t slot, int32_t colour, int16_t& error) override;
  void EndLinkPaint() override;
  int32_t BackgroundColour() override;
  int32_t SelectionColour() override;
  LinkViewState ViewState() override;
  DrawDevice* LinkDrawDevice() override;
  void BeginLinkRedraw() override;
  void EndLinkRedraw() override;
  void RedrawLatheViews() override;
  void ApplyLinkView(int32_t widthPx, int32_t heightPx, int32_t xMin, int32_t xMax, int32_t yMin, int32_t yMax,
                     float scale) override;

 private:
  frmMain& window_;
  int16_t savedPickFlags_ = 0;
  int16_t savedDrawMode_ = 13;
};
