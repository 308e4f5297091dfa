// The golden command scripts once more, their clicks, double clicks and
// pointer moves sent as real mouse events to the drawing area's frame on the
// offscreen platform: the traces are the same as the engine's own.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>

#include "command_script.h"
#include "drawing/display/frame_markers.h"
#include "drawing/ports.h"
#include "drawing/state.h"
#include "drawing/ui/drawing_area.h"
#include "drawing/ui/paint_surface.h"
#include "drawing_fixture.h"
#include "platform/draw_library.h"
#include "support/golden.h"
#include "support/build_paths.h"

namespace {

// Replays recorded command scripts through real Qt mouse events and compares the resulting trace
// with the stored golden one. The test hands the script a pointer callback, which turns positions
// in millimetres into frame pixels and passes them to Send. Delivery is synchronous, so an event
// has been handled before the script goes on. The frame and view ports must point at the area
// before the script runs.
void Send(QWidget* target, QEvent::Type type, const QPoint& at, Qt::MouseButtons buttons) {
  const QPointF local(at);
  QMouseEvent e(type, local, target->mapToGlobal(local), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                buttons, Qt::NoModifier);
  QApplication::sendEvent(target, &e);
}

class CommandEvents : public DrawingTest, public ::testing::WithParamInterface<std::string> {
 protected:
};

// The parameter names both the golden folder and the test, so it may hold only letters, digits and
// underscores.
TEST_P(CommandEvents, MouseEventsGiveTheSameTrace) {
  const std::string dir = std::string(TestSourceDir()) + "/tests/golden/commands/" + GetParam();
  std::vector<std::string> lines;
  ASSERT_TRUE(ReadGoldenLines(dir + "/input", lines));
  DrawingArea area;
  area.resize(240, 260);
  area.show();
  ScopedPort<DrawFrame> frameScope(DrawFramePort(), area.frame());
  ScopedPort<ViewControls> controlsScope(ViewControlsPort(), &area);
  CommandScript script(ui);
  // Lays the frame out to the size in the globals, so the computed pixels fall on the widget as
  // intended.
  area.LayoutDrawFrame(gFrameWidthPx, gFrameHeightPx);
  QWidget* target = area.frame();
  script.pointer = [target](const std::string& op, int32_t x, int32_t y) {
    int32_t px = 0, py = 0;
    MillimeterToPixel(x, y, px, py);
    const QPoint at(px, py);
    // A move comes before the press, as with a real mouse, so the cursor position is current when
    // the click arrives.
    Send(target, QEvent::MouseMove, at, Qt::NoButton);
    if (op == "move") return;
    Send(target, QEvent::MouseButtonPress, at, Qt::LeftButton);
    Send(target, QEvent::MouseButtonRelease, at, Qt::NoButton);
    if (op != "dblclick") return;
    // Qt reports a double click as press, release, double click, release; the second press is
    // replaced by the double click event.
    Send(target, QEvent::MouseButtonDblClick, at, Qt::LeftButton);
    Send(target, QEvent::MouseButtonRelease, at, Qt::NoButton);
  };
  EXPECT_TRUE(MatchesGolden(dir, script.Run(lines)));
}

INSTANTIATE_TEST_SUITE_P(Commands, CommandEvents,
                         ::testing::Values("line_point_and_undo", "polygon", "freehand", "curves"),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
