// The start window and its checks: the minimum system, the single copy, and
// closing the splash once the main window is visible.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QColor>
#include <QCursor>
#include <QElapsedTimer>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPixmap>
#include <memory>

#include "startup/ui/frm_start_up_new.h"
#include "startup/ui/single_instance.h"
#include "startup/start_checks.h"
#include "startup/start_figures.h"
#include "startup/state.h"
#include "support/recording_ui.h"

namespace {

// A key of its own for every test, so runs in parallel never meet.
std::string UniqueKey() {
  static int n = 0;
  return "talvo75-test-" + std::to_string(getpid()) + "-" + std::to_string(++n);
}

void Click(QWidget* w) {
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(10, 10), w->mapToGlobal(QPointF(10, 10)), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(w, &press);
}

void PressKey(QWidget* w) {
  QKeyEvent key(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
  QApplication::sendEvent(w, &key);
}

// Lets events run until done() holds or a second has passed.
bool WaitFor(const std::function<bool()>& done) {
  QElapsedTimer t;
  t.start();
  while (!done() && t.elapsed() < 1000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  return done();
}

TEST(StartChecksTest, MinimumSystemMessages) {
  struct Case {
    int16_t version;
    int32_t width, height;
    const char* message;
  };
  const Case kCases[] = {
      {400, 640, 480, ""},
      {1000, 1920, 1080, ""},
      {400, 639, 480,
       "talvo75 erfordert mindestens :\n\n die Auflösung 640 X 480 Punkte\n\n\ntalvo75 wird abgebrochen"},
      {400, 640, 479,
       "talvo75 erfordert mindestens :\n\n die Auflösung 640 X 480 Punkte\n\n\ntalvo75 wird abgebrochen"},
      {399, 800, 600, "talvo75 erfordert mindestens :\n\n Windows 95 oder höher\n\n\ntalvo75 wird abgebrochen"},
      {310, 320, 200,
       "talvo75 erfordert mindestens :\n\n Windows 95 oder höher\n\n die Auflösung 640 X 480 Punkte\n\n\n"
       "talvo75 wird abgebrochen"},
  };
  for (const Case& c : kCases)
    EXPECT_EQ(BuildMinimumSystemMessage(c.version, c.width, c.height), c.message)
        << c.version << " " << c.width << "x" << c.height;
  EXPECT_EQ(BuildSecondCopyMessage(),
            "talvo75 läuft bereits !!\r\n\r\nEs kann nur eine Programm-\nkopie ausgeführt werden !!\r\n\r\n"
            "talvo75-Kopie wird beendet !!");
  EXPECT_EQ(StartCheckTitle(), "talvo75 Fehler");
}

class SplashTest : public ::testing::Test {
 protected:
  SplashTest() : key(UniqueKey()), instance(key) {
    ResetStartupState();
    CurrentStartFigures().screenPixels = [this] { return screen; };
    CurrentStartFigures().systemVersion = [] { return int16_t{1000}; };
  }
  ~SplashTest() override {
    ResetStartFigures();
    ResetStartupState();
  }
  std::unique_ptr<frmStartUp_New> MakeSplash() {
    return std::make_unique<frmStartUp_New>(instance, [this]() -> QWidget* {
      ++loads;
      main = std::make_unique<QWidget>();
      main->setObjectName("frmMain");
      return main.get();
    });
  }

  std::string key;
  SingleInstance instance;
  RecordingUi ui;
  std::pair<int32_t, int32_t> screen{1024, 768};
  int loads = 0;
  std::unique_ptr<QWidget> main;
};

TEST_F(SplashTest, UnfitSystemEndsBeforeTheMainWindowAndTheCopyCheck) {
  screen = {639, 480};
  auto splash = MakeSplash();
  EXPECT_FALSE(splash->Form_Load());
  EXPECT_EQ(loads, 0);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].prompt, BuildMinimumSystemMessage(1000, 639, 480));
  EXPECT_EQ(ui.boxes[0].flags, kMbOk | kMbIconStop);
  EXPECT_EQ(ui.boxes[0].title, "talvo75 Fehler");
  // The copy check has not run: the key is still free.
  SingleInstance other(key);
  EXPECT_FALSE(other.AnotherCopyRunning());
}

TEST_F(SplashTest, SecondCopyTellsTheFirstToComeForwardAndEnds) {
  SingleInstance first(key);
  ASSERT_FALSE(first.AnotherCopyRunning());
  int activations = 0;
  first.SetActivateHandler([&] { ++activations; });

  auto splash = MakeSplash();
  EXPECT_FALSE(splash->Form_Load());
  EXPECT_EQ(loads, 0);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].prompt, BuildSecondCopyMessage());
  EXPECT_EQ(ui.boxes[0].title, "talvo75 Fehler");
  EXPECT_EQ(ui.boxes[0].flags & 0xFF, kMbOk | kMbIconStop);
  EXPECT_TRUE(WaitFor([&] { return activations == 1; }));
}

TEST_F(SplashTest, ClickClosesTheSplashOnlyOnceTheMainWindowIsVisible) {
  auto splash = MakeSplash();
  ASSERT_TRUE(splash->Form_Load());
  EXPECT_EQ(loads, 1);
  EXPECT_TRUE(ui.boxes.empty());
  EXPECT_EQ(gStartWindowState, 0);
  EXPECT_TRUE(splash->isVisible());
  EXPECT_EQ(splash->size(), QSize(679, 498));
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);

  // The main window loads hidden here: a click and a key do nothing.
  Click(splash.get());
  PressKey(splash.get());
  EXPECT_TRUE(splash->isVisible());
  main->show();
  Click(splash.get());
  EXPECT_FALSE(splash->isVisible());

  // A later copy finds this one.
  SingleInstance later(key);
  EXPECT_TRUE(later.AnotherCopyRunning());
}

// A box of the main window's load, once closed, activates the main window a
// second time, and that unloads the start window while the load still runs:
// the busy pointer goes with the start window, not only once the load is
// through.
TEST_F(SplashTest, StartWindowUnloadedDuringTheLoadTakesTheBusyPointerAlong) {
  std::unique_ptr<frmStartUp_New> splash;
  bool busyBefore = false;
  bool closedInLoad = false;
  bool defaultAfterClose = false;
  splash = std::make_unique<frmStartUp_New>(instance, [&]() -> QWidget* {
    ++loads;
    main = std::make_unique<QWidget>();
    main->show();
    const QCursor* busy = QApplication::overrideCursor();
    busyBefore = busy != nullptr && busy->shape() == Qt::WaitCursor;
    // What the main window's second activation does to the start window.
    closedInLoad = splash->close();
    defaultAfterClose = QApplication::overrideCursor() == nullptr;
    return main.get();
  });
  ASSERT_TRUE(splash->Form_Load());
  EXPECT_EQ(loads, 1);
  EXPECT_TRUE(busyBefore) << "the hourglass stands while the main window loads";
  EXPECT_TRUE(closedInLoad);
  EXPECT_TRUE(defaultAfterClose) << "the default pointer once the start window is gone";
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  // The click that would close it once more finds nothing to restore.
  Click(splash.get());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  splash.reset();
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(SplashTest, ShadowTextIsCentredAndReturnsTheLineBelow) {
  auto splash = MakeSplash();
  const int16_t below = splash->DrawCentredShadowText(60, "talvo75", 3, 0x00DCFF, 0x0080FF);
  EXPECT_GT(below, 60 + 3);
  // The line below is y + offset + the text's height: the same text a
  // shadow offset of 0, or 40 twips further down, ends that much higher or lower.
  EXPECT_EQ(splash->DrawCentredShadowText(60, "talvo75", 0, 0x00DCFF, 0x0080FF), below - 3);
  EXPECT_EQ(splash->DrawCentredShadowText(100, "talvo75", 3, 0x00DCFF, 0x0080FF), below + 40);
  // An empty text moves down by one line of the font and paints nothing.
  const QImage before = splash->Canvas().toImage();
  const int16_t next = splash->DrawCentredShadowText(below, "", 2, 0x0000FF, 0);
  EXPECT_EQ(splash->Canvas().toImage(), before);
  EXPECT_GT(next, below + 2);
}

// The product name's colours as the start window gives them in its RGB
// words (red in the low byte): yellow RGB(255, 220, 0) over the orange
// shadow RGB(255, 128, 0), the shadow 4 pixels off so that it shows.
TEST_F(SplashTest, ShadowTextIsDrawnInItsColourOverItsShadow) {
  auto splash = MakeSplash();
  const QImage before = splash->Canvas().toImage();
  splash->DrawCentredShadowText(60, "talvo75", 60, 0x00DCFF, 0x0080FF);
  const QImage after = splash->Canvas().toImage();
  int text = 0, shadow = 0;
  for (int y = 0; y < after.height(); ++y)
    for (int x = 0; x < after.width(); ++x) {
      if (after.pixel(x, y) == before.pixel(x, y)) continue;
      const QColor c = after.pixelColor(x, y);
      if (c == QColor(255, 220, 0)) ++text;
      else if (c == QColor(255, 128, 0)) ++shadow;
    }
  EXPECT_GT(text, 0);
  EXPECT_GT(shadow, 0);
}

// The start window writes the product name in 36 points of its bold italic
// design font: the yellow ink of the name is as tall as the font's own
// measure of that text at 36 points says.
TEST_F(SplashTest, ProductNameIsWrittenAt36Points) {
  auto splash = MakeSplash();
  ASSERT_TRUE(splash->Form_Load());
  const QImage canvas = splash->Canvas().toImage();
  // Above the picture's machine table (42 % of the height), whose tool
  // path ends in a yellow dot.
  int top = -1, bottom = -1;
  for (int y = 0; y < canvas.height() * 2 / 5; ++y)
    for (int x = 0; x < canvas.width(); ++x) {
      const QColor c = canvas.pixelColor(x, y);
      if (c.red() > 230 && c.green() > 190 && c.blue() < 80) {
        if (top < 0) top = y;
        bottom = y;
        break;
      }
    }
  ASSERT_GE(top, 0) << "no yellow name";
  QFont design("Arial");
  design.setBold(true);
  design.setItalic(true);
  design.setPointSize(36);
  QPixmap device(1, 1);
  const double expected = QFontMetricsF(design, &device).tightBoundingRect("talvo75").height();
  EXPECT_NEAR(bottom - top + 1, expected, 4.0);
}

TEST_F(SplashTest, KeyIsFreeAgainWhenItsCopyEnds) {
  {
    SingleInstance first(key);
    ASSERT_FALSE(first.AnotherCopyRunning());
    SingleInstance second(key);
    EXPECT_TRUE(second.AnotherCopyRunning());
  }
  SingleInstance third(key);
  EXPECT_FALSE(third.AnotherCopyRunning());
  // Nobody holds the key of another test.
  SingleInstance lonely(UniqueKey());
  EXPECT_FALSE(lonely.ActivateRunningCopy());
}

}  // namespace
