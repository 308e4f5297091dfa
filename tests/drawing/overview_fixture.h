// The overview tests' fixture: the display fixture with a second recording
// frame as the overview picture, the overview's draw frame of a machine type,
// and the picture's log as text.
#pragma once
#include <QApplication>
#include <string>

#include "drawing/display/frame_markers.h"
#include "drawing/display/view_window.h"
#include "drawing/overview/overview_renderer.h"
#include "drawing/overview/state.h"
#include "drawing/overview/view_section.h"
#include "drawing_fixture.h"

class OverviewTest : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    ResetOverviewState();
    UseMachineType(1);
  }
  void TearDown() override {
    ResetOverviewState();
    DrawingTest::TearDown();
  }
  // The work area of the type and the overview's frame over it.
  static void UseMachineType(int16_t type) {
    gMachineType = type;
    SetWorkAreaByMachineType();
    gOverviewScale = OverviewScaleOfMachineType(type);
    gOverviewWidthPx = static_cast<int32_t>(static_cast<double>(gWorkAreaWidth) * gOverviewScale);
    gOverviewHeightPx = static_cast<int32_t>(static_cast<double>(gWorkAreaHeight) * gOverviewScale);
    const WorkAreaEdges e = CurrentWorkAreaEdges();
    ApplyDrawFrame(gOverviewWidthPx, gOverviewHeightPx, e.xlo, e.xhi, e.ylo, e.yhi, gOverviewScale);
  }
  // Paints the whole overview; the picture's calls without pixels.
  std::string Overview() {
    pic.log.Clear();
    DrawViewSectionOverview(pic);
    return PicCalls();
  }
  // Paints one element as the overview's element painter does.
  std::string PaintOne(int32_t index) {
    int16_t slot = 0, block = 0, error = 0;
    SeekElementRecord(index, slot, block, -1, error);
    pic.log.Clear();
    DrawOverviewElement(pic, slot, gElementStore[slot].color, error);
    return PicCalls();
  }
  std::string PicCalls() const {
    std::string s;
    for (const RecordedCall& c : pic.log.WithoutPixels()) s += c.ToString() + "\n";
    return s;
  }
  static bool Has(const std::string& calls, const std::string& part) { return calls.find(part) != std::string::npos; }

  // Constructed after the display fixture's frame; SetUp puts that one back
  // into the ports, so this one is the overview picture only.
  RecordingFrame pic;
};
