// The fixture of the display tests: clean core and display state, a real
// element store in a temporary folder, a recording frame, and helpers that
// append elements as the drawing commands do.
#pragma once
#include <gtest/gtest.h>

#include "core/state.h"
#include "core/stores/stores.h"
#include "drawing/state.h"
#include "recording_frame.h"
#include "support/recording_ui.h"
#include "support/test_folders.h"

class DrawingTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A record with the usual defaults of a new element: layer 1, pickable,
  // solid, pen width 1, red.
  static ElementRecord Element(int16_t type, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
  // Appends at gElementCount; returns the global index.
  int32_t Append(const ElementRecord& r);
  // A run of `type` through the points, one record per side.
  int32_t AppendRun(int16_t type, const std::vector<std::pair<int32_t, int32_t>>& points);
  // Paints element `index` with DrawElementRecord in the colour (its own when -1).
  void Paint(int32_t index, int32_t colour = -1);
  // A frame of w by h pixels over the window from (x0, y0) at the scale.
  static void Frame(int32_t w, int32_t h, int32_t x0, int32_t y0, float scale);
  // The log without pixels, one call a line.
  std::string Calls() const;

  TestFolders folders;
  RecordingUi ui;
  RecordingFrame frame;
};

constexpr int32_t kRed = 0x0000FF;
