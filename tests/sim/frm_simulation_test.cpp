// The simulation window: what it shows of a posted display, its buttons'
// answers, and which presses stop a run.

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPixmap>
#include <QScreen>
#include <QStyle>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "sim/sim_clock.h"
#include "sim/sim_run.h"
#include "sim/state.h"
#include "sim/ui/frm_simulation.h"
#include "platform_qt/screen_fit.h"
#include "sim/ui/sim_canvas.h"
#include "sim_fixture.h"
#include "support/control_overlaps.h"
#include "support/test_ports.h"

namespace {

class FrmSimulationTest : public SimTest {
 protected:
  void SetUp() override {
    SimTest::SetUp();
    window_ = std::make_unique<frmSimulation>(SimMainWindowHooks{}, nullptr);
  }
  void TearDown() override {
    window_.reset();
    SimTest::TearDown();
  }
  std::unique_ptr<frmSimulation> window_;
};

TEST_F(FrmSimulationTest, ShowsThePostedDisplay) {
  SimDisplay d;
  d.xPos = "12.50";
  d.speed = "0.5";
  d.runTime = "01:02:05";
  d.message1 = "Tisch-Simulation läuft";
  d.commandLines = {"a", "Teil Nr 3", "c"};
  d.relays = static_cast<int16_t>(255 & ~1 & ~4);  // relays 1 and 3 on
  d.runModeButtons = 0x01 | 0x02 | 0x10;           // F5 and F6 shown, F5 enabled
  window_->ShowDisplay(d);
  EXPECT_EQ(window_->XPos->text(), "12.50");
  EXPECT_EQ(window_->Speed->text(), "0.5");
  EXPECT_EQ(window_->Label12->text(), "01:02:05");
  EXPECT_EQ(window_->txtCNC1->text().toStdString(), "Tisch-Simulation läuft");
  EXPECT_EQ(window_->Label1[1]->text(), "Teil Nr 3");
  const bool checked[] = {true, false, true, false, false, false};
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(window_->SSCheck1[i]->isChecked(), checked[i]) << i;
  EXPECT_FALSE(window_->comZarnF5->isHidden());
  EXPECT_TRUE(window_->comZarnF5->isEnabled());
  EXPECT_FALSE(window_->comZarnF6->isEnabled());
  EXPECT_TRUE(window_->comZarnF7->isHidden());
}

// The "Meldung" lines show the run's messages whole, from their start, in
// the narrow window (no table pictures) and in the wide one, where every
// control stands apart and the window stands at the screen's right edge.
TEST_F(FrmSimulationTest, TheMessagesShowWhole) {
  for (const bool wide : {false, true}) {
    window_->ShowSimulationWindow(wide);
    SimDisplay d;
    d.message1 = LoadResText(texts::kRunning);
    d.message2 = LoadResText(texts::kCancelWithKeyOrClick);
    window_->ShowDisplay(d);
    QApplication::processEvents();
    // The window stands against the screen's right edge, centred from top to
    // bottom (within the few pixels by which the frame the window system
    // draws may differ from the one expected before it is measured).
    const QRect area = window_->screen()->availableGeometry();
    const QMargins frame = ExpectedFrame(*window_);
    const QRect framed = window_->geometry().marginsAdded(frame);
    EXPECT_LE(std::abs(framed.right() - area.right()), 3) << framed.right() << " " << area.right();
    EXPECT_LE(std::abs(framed.center().y() - area.center().y()), 3) << framed.center().y() << " " << area.center().y();
    // Every frame of the window laid out in its place, none over another.
    EXPECT_EQ(ControlOverlapProblems(*window_), std::vector<std::string>{}) << (wide ? "wide" : "narrow");
    for (QLineEdit* field : {window_->txtCNC1, window_->txtCNC2}) {
      const int frame = field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, field);
      const int room = field->width() - 2 * (frame + 2);
      EXPECT_LE(field->fontMetrics().horizontalAdvance(field->text()), room)
          << field->text().toStdString() << (wide ? " wide" : " narrow");
      EXPECT_EQ(field->cursorPosition(), 0);
    }
    // What does not fit shows its start, whole in the tool tip.
    d.message2 = "Eine Meldung, die länger ist als jede Zeile des Fensters: " + std::string(60, 'x');
    window_->ShowDisplay(d);
    EXPECT_EQ(window_->txtCNC2->cursorPosition(), 0);
    EXPECT_EQ(window_->txtCNC2->toolTip().toStdString(), d.message2);
    window_->HideSimulationWindow();
  }
}

// What a run draws into a picture between two displays reaches the screen
// with the next display: a red pixel drawn into the black top view is red
// where the window shows it.
TEST_F(FrmSimulationTest, APixelDrawnBetweenTwoDisplaysShowsWithTheNext) {
  window_->ShowSimulationWindow(true);
  SimDisplay d;
  window_->ShowDisplay(d);
  QApplication::processEvents();
  const QPoint at = window_->PictureYX->mapTo(window_.get(), QPoint(10, 12));
  const auto shown = [&] {
    return window_->screen()->grabWindow(window_->winId()).toImage().pixelColor(at);
  };
  ASSERT_EQ(shown(), QColor(Qt::black));
  window_->PictureYX->picture().SetPixel(10, 12, 0x0000ff);  // red, in the red-low byte order
  window_->ShowDisplay(d);
  QApplication::processEvents();
  EXPECT_EQ(shown(), QColor(Qt::red));
  window_->HideSimulationWindow();
}

TEST_F(FrmSimulationTest, ButtonsAnswerTheRun) {
  const std::pair<QPushButton*, int16_t> modes[] = {
      {window_->comZarnF5, -63}, {window_->comZarnF6, -64}, {window_->comZarnF7, -65}, {window_->comZarnF8, -66}};
  for (auto [button, key] : modes) {
    button->click();
    EXPECT_EQ(TheSimSignals().RunModeKey(), key) << button->objectName().toStdString();
  }
  window_->comRunRun->click();
  EXPECT_EQ(TheSimSignals().ContinueKey(), 13);
  // While the run waits to go on, Escape answers with its key code (27) and
  // Return with 13, as the button does.
  SimDisplay waiting;
  waiting.continueVisible = true;
  window_->ShowSimulationWindow(false);
  window_->ShowDisplay(waiting);
  QApplication::processEvents();
  for (const auto& [key, code] : {std::pair{Qt::Key_Escape, 27}, std::pair{Qt::Key_Return, 13}}) {
    TheSimSignals().ClearContinueKey();  // the run took the answer before
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(window_.get(), &press);
    EXPECT_EQ(TheSimSignals().ContinueKey(), code) << code;
  }
  // Read from the keyboard too, whichever window has the focus (no key
  // event comes): a key that goes down while the run waits answers it, a
  // key held from before the stop (the one that started the run) does not
  // until it is let go and pressed again.
  SettableInputDevices& keyboard = DefaultTestPorts().inputs;
  auto waitAfresh = [&] {
    window_->ShowDisplay(SimDisplay{});
    window_->ShowDisplay(waiting);
    TheSimSignals().ClearContinueKey();
  };
  // A few of the window's looks at the keyboard (every 30 ms).
  auto settle = [] {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(150);
    while (std::chrono::steady_clock::now() < until) {
      QApplication::processEvents();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  };
  for (const int16_t code : {int16_t{27}, int16_t{13}}) {
    SCOPED_TRACE(code);
    keyboard.Set(13, DeviceHold::kUp);
    keyboard.Set(27, DeviceHold::kUp);
    waitAfresh();
    settle();
    EXPECT_EQ(TheSimSignals().ContinueKey(), 0);
    keyboard.Set(code, DeviceHold::kDown);
    settle();
    EXPECT_EQ(TheSimSignals().ContinueKey(), code);
    // Held over into the next stop: no answer until pressed again.
    waitAfresh();
    settle();
    EXPECT_EQ(TheSimSignals().ContinueKey(), 0);
    keyboard.Set(code, DeviceHold::kUp);
    settle();
    keyboard.Set(code, DeviceHold::kDown);
    settle();
    EXPECT_EQ(TheSimSignals().ContinueKey(), code);
  }
  keyboard.Set(13, DeviceHold::kUnknown);
  keyboard.Set(27, DeviceHold::kUnknown);
  TheSimSignals().ClearContinueKey();
  window_->HideSimulationWindow();
  int16_t answer = 0;
  window_->AskRepeat([&](int16_t a) { answer = a; });
  EXPECT_FALSE(window_->Shape1->isHidden());
  window_->Command1->click();
  EXPECT_EQ(answer, 1);
  EXPECT_TRUE(window_->Shape1->isHidden());
  window_->Command2->click();  // no prompt waits: nothing more
  EXPECT_EQ(answer, 1);
}

// Views 0, 1 and 2 are the top view PictureYX, the side view PictureYZ and
// the front view PictureZX: each view's device and size are its own
// picture's. The side view stands as high as the top view and the front view
// as wide, so a view given another's size maps the table wrongly.
TEST_F(FrmSimulationTest, ThePicturesAreTheRunsDevices) {
  const struct {
    int16_t view;
    SimCanvas* picture;
  } views[] = {{0, window_->PictureYX}, {1, window_->PictureYZ}, {2, window_->PictureZX}};
  for (const auto& v : views) {
    SCOPED_TRACE(v.view);
    int32_t w = 0, h = 0;
    window_->ViewSize(v.view, w, h);
    EXPECT_EQ(w, v.picture->width());
    EXPECT_EQ(h, v.picture->height());
    EXPECT_EQ(window_->View(v.view), &v.picture->picture());
  }
  int32_t topW = 0, topH = 0, sideW = 0, sideH = 0, frontW = 0, frontH = 0;
  window_->ViewSize(0, topW, topH);
  window_->ViewSize(1, sideW, sideH);
  window_->ViewSize(2, frontW, frontH);
  EXPECT_EQ(sideH, topH);
  EXPECT_LT(sideW, topW);
  EXPECT_EQ(frontW, topW);
  EXPECT_LT(frontH, topH);
  EXPECT_EQ(window_->View(3), nullptr);
}

}  // namespace
