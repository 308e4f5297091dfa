// The display tests' fixture.
#include "drawing_fixture.h"

#include "cam/geometry/state.h"
#include "drawing/display/element_painter.h"
#include "drawing/display/frame_markers.h"
#include "startup/state.h"

void DrawingTest::SetUp() {
  ResetCoreState();
  ResetDrawingState();
  // The rotation and array commands keep their last angle and copies there.
  ResetGeometryState();
  // The settings' values the display reads, as at a first start, with the
  // "other" table of 200 by 320 mm.
  gMachineType = 0;
  gMarkPointSize = 1;
  gLayerColors = gFileSettings.colors.layerColors;
  gTableColor = gFileSettings.colors.tableColor;
  // The rubber-band tests change its colour; every test starts from the
  // program's own, as a test in a process of its own would.
  gRubberBandColor = StartupValues{}.rubberBandColor;
  folders.CopyProgramDataFile("RUNTIME.ERR");
  OpenElementStore();
  frame.Install();
}

void DrawingTest::TearDown() {
  ResetCoreState();
  ResetDrawingState();
  ResetGeometryState();
}

ElementRecord DrawingTest::Element(int16_t type, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  ElementRecord r;
  r.type = type;
  r.layer = 1;
  r.color = kRed;
  r.visible = -1;
  r.x1 = x1;
  r.y1 = y1;
  r.x2 = x2;
  r.y2 = y2;
  r.lineWidth = 1;
  r.linePattern = -1;
  return r;
}

int32_t DrawingTest::Append(const ElementRecord& r) {
  int16_t slot = 0, block = 0, full = 0;
  const int32_t index = gElementCount;
  SeekElementRecord(index, slot, block, -1, full);
  EXPECT_EQ(full, 0);
  gElementStore[slot] = r;
  gElementStore.MarkCurrentBlockChanged();
  CommitNewElement();
  return index;
}

int32_t DrawingTest::AppendRun(int16_t type, const std::vector<std::pair<int32_t, int32_t>>& points) {
  int32_t first = 0;
  for (size_t k = 1; k < points.size(); ++k) {
    ElementRecord r = Element(type, points[k - 1].first, points[k - 1].second, points[k].first, points[k].second);
    r.runSeq = static_cast<int32_t>(k);
    const int32_t i = Append(r);
    if (k == 1) first = i;
  }
  return first;
}

void DrawingTest::Paint(int32_t index, int32_t colour) {
  int16_t slot = 0, block = 0, full = 0;
  SeekElementRecord(index, slot, block, -1, full);
  ASSERT_EQ(full, 0);
  int32_t c = colour == -1 ? gElementStore[slot].color : colour;
  int16_t status = 0;
  DrawElementRecord(slot, c, status);
}

void DrawingTest::Frame(int32_t w, int32_t h, int32_t x0, int32_t y0, float scale) {
  ApplyDrawFrame(w, h, x0, x0 + static_cast<int32_t>(w / scale), y0, y0 + static_cast<int32_t>(h / scale), scale);
}

std::string DrawingTest::Calls() const {
  std::string s;
  for (const RecordedCall& c : frame.log.WithoutPixels()) s += c.ToString() + "\n";
  return s;
}
