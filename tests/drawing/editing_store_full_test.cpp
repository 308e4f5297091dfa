// The editing commands under an element store that refuses to grow part-way
// through their appends: the drawing goes back to the command's undo point
// at once, with one message, so no run is left half rewritten and no line
// half split.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "command_script.h"
#include "core/stores/stores.h"
#include "core/stores/undo_point.h"
#include "drawing/commands/engine.h"
#include "drawing/commands/state.h"
#include "drawing_fixture.h"
#include "platform/system_figures.h"

namespace {

void Growth(bool allowed) {
  CurrentSystemFigures().diskAllocation = [allowed](const std::string&, DiskAllocation& a) {
    a.bytesPerCluster = 4096;
    a.freeClusters = allowed ? 1 << 20 : 0;
    return true;
  };
}

std::vector<std::string> Snapshot() {
  std::vector<std::string> all;
  for (int32_t i = 1; i < gElementCount; ++i) all.push_back(DescribeRecord(CommandScript::Record(i)));
  return all;
}

class EditingStoreFullTest : public DrawingTest {
 protected:
  void TearDown() override {
    Growth(true);
    DrawingTest::TearDown();
  }
  // Blocks of 8 records, so that a few appends cross into a new block.
  void SmallBlocks() {
    ResetCoreState();
    SizeRecordStoreBlocks();
    gElementStore.blockLength = 8;
    OpenElementStore();
    Growth(true);
  }
  // Filler points until the block of the next index has `free` slots left.
  void FillTo(int32_t free) {
    while ((8 - gElementCount % 8) % 8 != free) Append(Element(kElPoint, 1900, 1900, 0, 0));
  }
  // A click at (x, y) with `picked` offered by the hover search.
  static void Click(int32_t picked, int32_t x, int32_t y) {
    gSelectedElement = picked;
    gCursorX = x;
    gCursorY = y;
    HandleDrawingClick();
  }
};

TEST_F(EditingStoreFullTest, AStoreFullPartWayRollsTheCommandBack) {
  struct Case {
    const char* name;
    int32_t command;
    std::function<int32_t()> build;  // returns the element to pick
    int32_t grabX, grabY;  // the first click
    int32_t dropX, dropY;  // the click that appends
  };
  const std::vector<Case> cases = {
      // Three records written again: the second needs a new block.
      {"inner vertex of a polygon", 1075,
       [this] { return AppendRun(kElPolygon, {{100, 100}, {500, 100}, {500, 500}, {100, 500}}); },
       500, 100, 700, 50},
      // The second half needs a new block.
      {"split line", 1133, [this] { return Append(Element(kElLine, 0, 0, 1000, 0)); }, 1000,
       0, 400, 250},
      // Four edges of the rectangle: the second needs a new block.
      {"rectangle into lines", 1144,
       [this] {
         ElementRecord r = Element(kElRectangle, 100, 100, 400, 200);
         r.angle2 = 1.570796f;
         return Append(r);
       },
       100, 100, 0, 0},
  };
  CommandScript script(ui);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SmallBlocks();
    const int32_t element = c.build();
    FillTo(1);
    SetActiveCadFunction(c.command);
    // The conversion works on its first click; the others grab first.
    const bool oneClick = c.command == 1144;
    if (!oneClick) Click(element, c.grabX, c.grabY);
    const std::vector<std::string> before = Snapshot();
    const int32_t deleted = gDeletedElementCount;
    Growth(false);
    ui.boxes.clear();
    if (oneClick) Click(element, c.grabX, c.grabY);
    else Click(0, c.dropX, c.dropY);
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(gDeletedElementCount, deleted);
    EXPECT_EQ(ui.boxes.size(), 1u);
    Growth(true);
  }
}

}  // namespace
