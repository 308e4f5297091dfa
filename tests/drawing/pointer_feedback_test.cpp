// The drawing feedback under real pointer events: the cross and the rubber
// band lie over the drawing and never in it. After a pointer path with moves
// over edges, zooms, scrolling and a middle-button drag, back at its start,
// the frame shows exactly what it showed there before, and the drawing's own
// picture is the one a fresh repaint makes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

#include "drawing/commands/engine.h"
#include "drawing/commands/state.h"
#include "drawing/display/redraw.h"
#include "drawing/display/view_window.h"
#include "drawing/mainwindow/main_keys.h"
#include "drawing/mainwindow/state.h"
#include "drawing/pointer/state.h"
#include "drawing/ports.h"
#include "drawing/state.h"
#include "drawing/ui/drawing_area.h"
#include "drawing/ui/paint_surface.h"
#include "drawing_fixture.h"
#include "files/state.h"
#include "platform/draw_library.h"
#include "platform_qt/qpainter_backend.h"
#include "startup/state.h"

namespace {

QApplication& FeedbackApp() {
  if (auto* existing = qobject_cast<QApplication*>(QCoreApplication::instance())) return *existing;
  static int argc = 1;
  static char name[] = "test_drawing";
  static char* argv[] = {name, nullptr};
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

int CountDifferences(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return -1;
  int n = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) n += (a.pixel(x, y) & 0xFFFFFF) != (b.pixel(x, y) & 0xFFFFFF);
  return n;
}

class NoKeyHost final : public MainKeyHost {
 public:
  bool ViewToolChecked() override { return false; }
  void SetViewToolsChecked(bool) override {}
  void SetBusyPointer(bool) override {}
  bool CoordinateBoxOpen() override { return false; }
  bool StatusLineVisible() override { return true; }
  void OpenCoordinateBox(int16_t) override {}
  void ShowCurrentLayer() override {}
  void ShowCurrentLineStyle() override {}
  void ShowConstructionSnapState() override {}
  void RefreshDrawFrame() override {}
  void Beep() override {}
};

// The application exists before the area member is built.
struct WithFeedbackApp {
  WithFeedbackApp() { FeedbackApp(); }
};

class PointerFeedback : public WithFeedbackApp, public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    area.resize(900, 700);
    DrawFramePort().Install(area.frame());
    ViewControlsPort().Install(&area);
    gMainWindowMode = 1;
    gGridFlags = 2;
    SetWorkAreaByMachineType();
    ResetGridSpacing();
    InitDrawFrameFullView();
    // A part with edges in several colours across the middle of the table.
    auto add = [&](ElementRecord r, int16_t layer) {
      r.layer = layer;
      r.color = gLayerColors[static_cast<size_t>(layer)];
      Append(r);
    };
    const int32_t w = static_cast<int32_t>(gWorkAreaWidth), h = static_cast<int32_t>(gWorkAreaHeight);
    add(Element(kElLine, w / 10, h / 2, w * 9 / 10, h / 2), 1);
    add(Element(kElLine, w / 2, h / 10, w / 2, h * 9 / 10), 2);
    add(Element(kElRectangle, w / 4, h / 4, w * 3 / 4, h * 3 / 4), 3);
    add(Element(kElCircle, w / 2, h / 2, w / 2 + w / 6, h / 2), 9);
    area.show();
    // The full view the path comes back to.
    ZoomToViewWindow(0);
    QApplication::processEvents();
  }
  void TearDown() override {
    area.hide();
    DrawingTest::TearDown();
    frame.Install();
  }

  void Mouse(QEvent::Type type, const QPoint& at, Qt::MouseButton button, Qt::MouseButtons held,
             Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* target = area.frame();
    const QPointF local(at);
    QMouseEvent e(type, local, target->mapToGlobal(local), button, held, modifiers);
    QApplication::sendEvent(target, &e);
  }
  void Move(const QPoint& at, Qt::MouseButtons held = Qt::NoButton) {
    Mouse(QEvent::MouseMove, at, Qt::NoButton, held);
  }
  // Along a straight line in steps of a few pixels.
  void Path(const QPoint& from, const QPoint& to, Qt::MouseButtons held = Qt::NoButton) {
    const int steps = std::max(std::abs(to.x() - from.x()), std::abs(to.y() - from.y())) / 3 + 1;
    for (int i = 0; i <= steps; ++i) Move(from + (to - from) * i / steps, held);
  }
  void Click(const QPoint& at, Qt::MouseButton button, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    Move(at);
    Mouse(QEvent::MouseButtonPress, at, button, button, modifiers);
    Mouse(QEvent::MouseButtonRelease, at, button, Qt::NoButton, modifiers);
  }
  void Key(Qt::Key key) {
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(area.frame(), &down);
  }
  // The pixel of a drawing point.
  static QPoint At(int32_t x, int32_t y) {
    int32_t px = 0, py = 0;
    MillimeterToPixel(x, y, px, py);
    return {px, py};
  }
  QImage Shown() { return area.frame()->ComposedImage(); }
  // The drawing's own picture against a fresh repaint of the same view.
  int PersistentDifferences() {
    const QImage kept = area.frame()->PersistentImage().copy();
    RedrawDrawing();
    return CountDifferences(kept, area.frame()->PersistentImage());
  }
  // Moves over the edges, zooms in at the part, scrolls by keys and drags
  // with the middle button, zooms out again, all with the pointer over the frame.
  void WanderOverTheDrawing() {
    const int32_t w = static_cast<int32_t>(gWorkAreaWidth), h = static_cast<int32_t>(gWorkAreaHeight);
    Path(At(w / 10, h / 2 + 1), At(w * 9 / 10, h / 2 + 1));
    Path(At(w / 2 + 1, h / 10), At(w / 2 + 1, h * 9 / 10));
    Path(At(w / 4, h / 4), At(w * 3 / 4, h * 3 / 4));
    Click(At(w / 2, h / 2), Qt::RightButton, Qt::ControlModifier);  // zoom in at the pointer
    Path(QPoint(20, 20), QPoint(area.frame()->width() - 20, area.frame()->height() - 20));
    Key(Qt::Key_Right);
    Key(Qt::Key_Down);
    Path(QPoint(40, 300), QPoint(600, 320));
    Mouse(QEvent::MouseButtonPress, QPoint(600, 320), Qt::MiddleButton, Qt::MiddleButton);
    Path(QPoint(600, 320), QPoint(300, 200), Qt::MiddleButton);
    Mouse(QEvent::MouseButtonRelease, QPoint(300, 200), Qt::MiddleButton, Qt::NoButton);
    Key(Qt::Key_Left);
    Path(QPoint(300, 200), QPoint(500, 450));
    Click(QPoint(500, 450), Qt::RightButton, Qt::ShiftModifier);  // zoom out at the pointer
    Path(QPoint(500, 450), QPoint(100, 100));
    ZoomToViewWindow(0);
    Path(QPoint(100, 100), At(w / 3, h / 3));
  }

  DrawingArea area;
};

TEST_F(PointerFeedback, TheCrossLeavesTheDrawingAsItWas) {
  const int32_t w = static_cast<int32_t>(gWorkAreaWidth), h = static_cast<int32_t>(gWorkAreaHeight);
  const QPoint start = At(w / 3, h / 3);
  Path(QPoint(5, 5), start);
  const QImage before = Shown();
  WanderOverTheDrawing();
  Path(At(w / 3, h / 3), start);
  EXPECT_EQ(CountDifferences(before, Shown()), 0);
  EXPECT_EQ(PersistentDifferences(), 0);
}

TEST_F(PointerFeedback, TheCrossShowsOneColourOverEdgesAndTheTable) {
  const int32_t w = static_cast<int32_t>(gWorkAreaWidth), h = static_cast<int32_t>(gWorkAreaHeight);
  // The cross's horizontal line on the row of the part's long line.
  const QPoint on = At(w / 3, h / 2);
  Path(QPoint(5, 5), on);
  const QImage shown = Shown();
  const QImage& picture = area.frame()->PersistentImage();
  const QPoint edge = At(w * 2 / 3, h / 2);
  const QRgb table = picture.pixel(3, on.y()) & 0xFFFFFF;
  ASSERT_NE(picture.pixel(edge) & 0xFFFFFF, table);
  const QRgb cross = shown.pixel(3, on.y()) & 0xFFFFFF;
  EXPECT_NE(cross, table);
  EXPECT_EQ(shown.pixel(edge) & 0xFFFFFF, cross);
  EXPECT_EQ(shown.pixel(on.x(), 3) & 0xFFFFFF, cross);
  EXPECT_EQ(PersistentDifferences(), 0);
}

TEST_F(PointerFeedback, TheLineRubberBandLeavesTheDrawingAsItWas) {
  const int32_t w = static_cast<int32_t>(gWorkAreaWidth), h = static_cast<int32_t>(gWorkAreaHeight);
  DispatchDrawingTool(1012);
  const QPoint start = At(w / 3, h / 3);
  Path(QPoint(5, 5), start);
  const QImage before = Shown();
  // The first point of a line: the rubber band follows every move from here.
  Click(At(w / 5, h / 5), Qt::LeftButton);
  WanderOverTheDrawing();
  EXPECT_EQ(PersistentDifferences(), 0);
  // Escape starts the command afresh: no first point, no band.
  NoKeyHost keys;
  int16_t escape = 27;
  MainKeyPress(keys, escape);
  area.frame()->Refresh();
  Path(At(w / 3, h / 3), start);
  EXPECT_EQ(gElementCount, 5);
  EXPECT_EQ(CountDifferences(before, Shown()), 0);
  EXPECT_EQ(PersistentDifferences(), 0);
}

// The full view keeps the table's aspect; the rest of the area beside and
// below the frame and its scroll bars shows the drawing's background, and
// follows a new background colour.
TEST_F(PointerFeedback, TheAreaAroundTheFullViewShowsTheDrawingBackground) {
  QWidget* frame = area.frame();
  const QRect bars = frame->geometry() | area.verticalBar()->geometry() | area.horizontalBar()->geometry();
  ASSERT_TRUE(bars.right() < area.width() - 10 || bars.bottom() < area.StatusLineTop() - 10)
      << "the full view fills the area";
  auto outside = [&](const QImage& shot, QRgb colour) {
    int wrong = 0, checked = 0;
    for (int y = 0; y < area.StatusLineTop(); y += 3)
      for (int x = 0; x < area.width(); x += 3) {
        if (bars.contains(x, y)) continue;
        ++checked;
        wrong += (shot.pixel(x, y) & 0xFFFFFF) != (colour & 0xFFFFFF);
      }
    return std::make_pair(checked, wrong);
  };
  const QRgb back = ColorFromWin(area.frame()->BackColor()).rgb();
  auto [checked, wrong] = outside(area.grab().toImage(), back);
  EXPECT_GT(checked, 100);
  EXPECT_EQ(wrong, 0);
  // The status line keeps its own look.
  const QImage shot = area.grab().toImage();
  EXPECT_NE(shot.pixel(area.width() - 5, area.StatusLineTop() + 12) & 0xFFFFFF, back & 0xFFFFFF);

  area.frame()->SetBackColor(0x00336699);
  QApplication::processEvents();
  const auto after = outside(area.grab().toImage(), ColorFromWin(0x00336699).rgb());
  EXPECT_EQ(after.second, 0);
}

}  // namespace

