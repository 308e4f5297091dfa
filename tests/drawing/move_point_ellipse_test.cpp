// "KONSTRUKTIONSPUNKT VERSCHIEBEN" on an ellipse: the grabbed axis point is
// dropped, the new record takes the drop as its bounding-box corner and
// falls back to a circle or a point where the half axes say so.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "command_script.h"
#include "core/stores/stores.h"
#include "drawing/commands/engine.h"
#include "drawing/commands/state.h"
#include "drawing_fixture.h"

namespace {

class MovePointEllipseTest : public DrawingTest {
 protected:
  // A click at (x, y) with `picked` offered by the hover search.
  static void ClickAt(int32_t picked, int32_t x, int32_t y) {
    gSelectedElement = picked;
    gCursorX = x;
    gCursorY = y;
    HandleDrawingClick();
  }
};

TEST_F(MovePointEllipseTest, TheDroppedCornerSetsTheHalfAxes) {
  // Centre (1000, 1000), corner (1300, 1200): half axes 3 mm and 2 mm. The
  // drops lie away from the origin, so a half axis taken from the wrong
  // difference could never be 0 or equal to the other one.
  struct Case {
    const char* name;
    int32_t dropX, dropY;
    int16_t type;
    int32_t x1, y1, x2, y2;
  };
  const std::vector<Case> cases = {
      {"other corner: still an ellipse", 1500, 700, kElEllipse, 1500, 700, 1000, 1000},
      {"equal half axes: a circle through the axis point", 1400, 1400, kElCircle, 1400, 1000, 1000, 1000},
      {"on the vertical centre line: a circle", 1000, 1500, kElCircle, 1000, 1500, 1000, 1000},
      {"on the horizontal centre line: a circle", 1600, 1000, kElCircle, 1600, 1000, 1000, 1000},
      {"on the centre: a point", 1000, 1000, kElPoint, 1000, 1000, 0, 0},
  };
  CommandScript script(ui);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int32_t ellipse = Append(Element(kElEllipse, 1300, 1200, 1000, 1000));
    SetActiveCadFunction(1075);
    ClickAt(ellipse, 1300, 1000);  // the x axis point
    ASSERT_EQ(gCadFunctionRunning, 1);
    const int32_t appended = gElementCount;
    ClickAt(0, c.dropX, c.dropY);
    ASSERT_EQ(gElementCount, appended + 1);
    EXPECT_NE(CommandScript::Record(ellipse).deleted, 0);
    const ElementRecord r = CommandScript::Record(appended);
    EXPECT_EQ(r.type, c.type);
    EXPECT_EQ(r.x1, c.x1);
    EXPECT_EQ(r.y1, c.y1);
    EXPECT_EQ(r.x2, c.x2);
    EXPECT_EQ(r.y2, c.y2);
  }
}

}  // namespace
