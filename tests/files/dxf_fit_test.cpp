// The fit after a DXF import: an outline reaching below the table's zero
// gets a workpiece zero point that takes it back onto the table, unless the
// drawing holds a live one already.
#include "files/dxf/dxf_fit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/drawing_state.h"
#include "core/state.h"
#include "files_fixture.h"

namespace {

class DxfFitTest : public FilesTest {
 protected:
  // What stood in the drawing before the import: an element of that type.
  void Before(int16_t type, int16_t deleted) {
    ElementRecord r{};
    r.type = type;
    r.layer = 1;
    r.visible = -1;
    r.deleted = deleted;
    r.x1 = 3000, r.y1 = 3000, r.x2 = 4000, r.y2 = 3000;
    AppendElement(r);
  }
  // The imported outline: a line from (-5, -3) to (10, 20) mm.
  int32_t Imported() {
    const int32_t first = gElementCount;
    ElementRecord r{};
    r.type = kElLine;
    r.layer = 1;
    r.visible = -1;
    r.x1 = -500, r.y1 = -300, r.x2 = 1000, r.y2 = 2000;
    AppendElement(r);
    return first;
  }
  std::vector<ElementRecord> ZeroPoints() {
    std::vector<ElementRecord> out;
    for (int32_t i = 1; i < gElementCount; ++i) {
      const ElementRecord r = Element(i);
      if (r.type == kElWorkZeroPoint && r.deleted == 0) out.push_back(r);
    }
    return out;
  }
};

TEST_F(DxfFitTest, AnOutlineBelowTheZeroGetsAZeroPointUnlessALiveOneStands) {
  struct Row {
    const char* name;
    int16_t beforeType;  // 0: nothing before the import
    int16_t beforeDeleted;
    bool placed;
  } rows[] = {
      {"an empty drawing", 0, 0, true},
      {"a drawing with a line", kElLine, kElementPresent, true},
      {"a drawing with a deleted zero point", kElWorkZeroPoint, kElementDeletedUndoable, true},
      {"a drawing with its zero point", kElWorkZeroPoint, kElementPresent, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    gElementCount = 1;
    gWorkpieceZeroX = gWorkpieceZeroY = 0;
    if (row.beforeType != 0) Before(row.beforeType, row.beforeDeleted);
    const size_t standing = ZeroPoints().size();
    const int32_t first = Imported();
    ASSERT_EQ(FitDxfDrawing(first), 0);
    const std::vector<ElementRecord> zeros = ZeroPoints();
    if (!row.placed) {
      EXPECT_EQ(zeros.size(), standing);
      EXPECT_EQ(gWorkpieceZeroX, 0);
      continue;
    }
    ASSERT_EQ(zeros.size(), standing + 1);
    // The outline's lowest corner lies 5 mm left of and 3 mm below the zero.
    EXPECT_EQ(zeros.back().x1, 500);
    EXPECT_EQ(zeros.back().y1, 300);
    EXPECT_EQ(gWorkpieceZeroX, 500);
    EXPECT_EQ(gWorkpieceZeroY, 300);
    // The outline itself stays where the file put it.
    EXPECT_EQ(Element(first).x1, -500);
  }
}

}  // namespace
