// The display's own painters behind the DeferredPainters seam of the redraw:
// the picture passes and the lathe view. app/compose.cpp installs it.
#pragma once
#include "drawing/display/deferred_painters.h"

class DisplayPainters : public DeferredPainters {
 public:
  void DrawPictureElementsByPlane(int32_t first, int32_t last, int16_t plane) override;
  void DrawLatheWorkpiece() override;
  void RedrawLatheView() override;
  void DrawLatheChuckOutline() override;
};
