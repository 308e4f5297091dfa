// The program's neighbours of the main window.
#include "main_neighbours.h"

#include "core/state.h"
#include "drawing/ui/frm_main.h"
#include "machine/run/nc_tokens.h"

std::string ProgramNeighbours::FormatCncLine(const std::string& text, int16_t length) {
  return ::FormatCncLine(text, length);
}

void ProgramNeighbours::SetInfoPanelVisible(bool visible) {
  if (window_ == nullptr) return;
  window_->abMain.SetVisible(802, visible);
  window_->abMain.RedrawTool(802);
}

int32_t ProgramNeighbours::SurfSchnittHoverSearchAndSnap(int32_t& x, int32_t& y) {
  (void)x;
  (void)y;
  return gSurfSchnittSelectedElement;
}
