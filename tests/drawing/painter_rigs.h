// Rigs of the painter tests: a small stroke font and a recorder of the
// picture canvas.
#pragma once
#include <string>
#include <vector>

#include "core/state.h"
#include "drawing/display/painters/picture_painter.h"
#include "drawing/ports.h"
#include "support/test_ports.h"

// One font of design height 20 whose every glyph is a move to its top left
// corner (0, 0) and a stroke down to (0, 20) on the baseline; advance 10, but
// 12 for "B" and 7 for glyph 100 (the OEM a-umlaut).
inline void InstallTestStrokeFont() {
  ResetStrokeFontState();
  gStrokeFont[0].designHeight = 20;
  gStrokeBytes[0] = {10, 0, 128, 128, 0, 20};
  for (auto& g : gStrokeGlyphs[0]) g = {0, 0, 0, 6, 10};
  gStrokeGlyphs[0]['B' - 32].advance = 12;
  gStrokeGlyphs[0][100].advance = 7;
  gStrokeFontCount = 1;
  gDefaultStrokeFont = 0;
}

class RecordingPictureCanvas final : public PictureCanvas {
 public:
  RecordingPictureCanvas() : scope_(PictureCanvasPort(), this) {}
  bool PictureSize(const std::string& path, int32_t& w, int32_t& h) override {
    if (path.empty()) return false;
    w = width;
    h = height;
    return true;
  }
  void StretchPicture(const std::string& path, int32_t dx, int32_t dy, int32_t dw, int32_t dh, int32_t sx, int32_t sy,
                      int32_t sw, int32_t sh, bool inverted) override {
    calls.push_back(path + " " + std::to_string(dx) + " " + std::to_string(dy) + " " + std::to_string(dw) + " " +
                    std::to_string(dh) + " " + std::to_string(sx) + " " + std::to_string(sy) + " " +
                    std::to_string(sw) + " " + std::to_string(sh) + (inverted ? " inverted" : ""));
  }
  int32_t width = 200, height = 100;
  std::vector<std::string> calls;

 private:
  ScopedPort<PictureCanvas> scope_;
};
