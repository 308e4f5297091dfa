// The manual-control window on a real X server when the controller goes
// (the peer's terminal closed, as a pulled cable or a controller switched
// off), idle and during a held jog: the program's own message boxes, modal,
// answered by the user after a while. One box for the loss, never two open
// at once; behind it the window says the machine is not ready and its end
// button works; when the controller comes back the window is usable again.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QMessageBox>
#include <QTimer>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "core/ports.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "core/ui/qt_ui_services.h"
#include "live_manual_window.h"
#include "move_fixture.h"

namespace fs = std::filesystem;

namespace {

using live_window::PumpUntil;
using live_window::SendKey;

bool OnX11() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

// Watches the screen for message boxes as the user would: how many came, how
// many stood at once; each is answered (OK) after answerMs.
class BoxWatch {
 public:
  explicit BoxWatch(int answerMs) : answerMs_(answerMs) {
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Look(); });
    timer_.start();
  }
  int seen = 0;
  int mostAtOnce = 0;
  std::string lastText;
  std::string texts;  // of every box seen, with its title

 private:
  void Look() {
    std::set<QMessageBox*> now;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) now.insert(box);
    for (QMessageBox* box : now) {
      if (known_.count(box)) continue;
      ++seen;
      lastText = box->text().toStdString();
      texts += box->windowTitle().toStdString() + ": " + lastText + "\n";
      QPointer<QMessageBox> p(box);
      QTimer::singleShot(answerMs_, [p] {
        if (p && p->isVisible()) p->button(QMessageBox::Ok)->click();
      });
    }
    known_ = now;
    if (static_cast<int>(now.size()) > mostAtOnce) mostAtOnce = static_cast<int>(now.size());
  }

  int answerMs_;
  QTimer timer_;
  std::set<QMessageBox*> known_;
};

// What runs when the controller goes.
enum class Lost { kIdle, kJogHeld, kTypedMove };

class ManualLinkLossX11Test : public LiveManualWindowTest, public ::testing::WithParamInterface<Lost> {
 protected:
  void SetUp() override {
    if (!OnX11()) GTEST_SKIP() << "needs the X11 platform: run through tests/run-under-xvfb";
    LiveManualWindowTest::SetUp();
    // The device's name stays when the controller comes back on another terminal.
    linkPath = bench->folders.root() + "/controller";
    PointLinkAt(bench->pty->SlavePath());
    bench->qtPort->SetCommPort(linkPath);
    previousUi = UiPort().Installed();
    ui = std::make_unique<QtUiServices>(window.get());
    UiPort().Install(ui.get());
    view->SetShownState(true, true);
    window->move(200, 150);
    Open();
    ASSERT_TRUE(PumpUntil([&] { return window->isActiveWindow(); }));
  }
  void TearDown() override {
    gSpoolerOn = spoolerWas;
    if (bench) InstallZarnMoveOutput(&bench->moves);
    if (ui) UiPort().Install(previousUi);
    unsetenv("ZARN_SERIAL_DEVICE");
    LiveManualWindowTest::TearDown();
    ui.reset();
  }
  // The device is there under its name (listed for the port), or gone.
  void PointLinkAt(const std::string& device) {
    std::error_code ec;
    fs::remove(linkPath, ec);
    fs::create_symlink(device, linkPath);
    setenv("ZARN_SERIAL_DEVICE", linkPath.c_str(), 1);
  }
  void Unplug() {
    bench->peer.Unplug();
    unsetenv("ZARN_SERIAL_DEVICE");
  }
  void PlugInAgain() {
    bench->peer.Stop();
    // The name leads to the new terminal before the old one's number is
    // given up, so it never leads to a terminal of someone else.
    auto fresh = std::make_unique<PtyWire>();
    bench->peer.Start(*fresh);
    PointLinkAt(fresh->SlavePath());
    bench->pty = std::move(fresh);
  }
  bool LinkUp() const { return gZarnLinkUp == -1 && gZarnConnected == -1 && gZarnManualActive == -1; }

  std::string linkPath;
  decltype(+gSpoolerOn) spoolerWas = gSpoolerOn;
  CycleMoveOutput output;
  UiServices* previousUi = nullptr;
  std::unique_ptr<QtUiServices> ui;
};

TEST_P(ManualLinkLossX11Test, OneBoxPerLossTheWindowUsableAndTheControllerFoundAgain) {
  const Lost lost = GetParam();
  const bool jogging = lost == Lost::kJogHeld;
  // An axis moves when the line goes: the position is no longer known.
  const bool moving = lost != Lost::kIdle;
  if (jogging) {
    SendKey(window.get(), QEvent::KeyPress, Qt::Key_Right);
    ASSERT_TRUE(PumpUntil([&] { return bench->peer.Jogging(); }));
  }
  if (lost == Lost::kTypedMove) {
    // With the spooler on, as the user had it (the setting goes back in
    // TearDown); the real move output, a move that lasts (100 mm at 300 mm
    // a minute, from the middle of the travel).
    gSpoolerOn = -1;
    InstallZarnMoveOutput(&output);
    SetUpMoveMachine(PeerFlags());
    PeerConfig c = bench->peer.Config();
    c.feedTimeScale = 1;
    c.travelEnd = {60000, 60000, 16000, -1};
    bench->peer.SetConfig(c);
    PlaceMachine(bench->peer, {10000, 10000, 2000, 0, 0});
    window->cboEingaben->setEditText("G91");
    emit window->cmdOKBefehl->clicked();
    ASSERT_TRUE(PumpUntil([&] { return Idle(); }));
    window->cboEingaben->setEditText("G01 X100 F300");
    emit window->cmdOKBefehl->clicked();
    ASSERT_TRUE(PumpUntil([&] { return bench->peer.MotionRunning(); })) << bench->peer.Transcript();
    live_window::Pump(500);
  }
  const std::string shownBefore = window->lblXKoord->text().toStdString();
  BoxWatch boxes(400);
  const auto unplugged = std::chrono::steady_clock::now();
  Unplug();
  ASSERT_TRUE(PumpUntil([&] { return boxes.seen > 0; }, 8000));
  RecordProperty("msToTheBox", static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                                    std::chrono::steady_clock::now() - unplugged)
                                                    .count()));
  EXPECT_NE(boxes.lastText.find(LoadResText(texts::kMachineNotReadyOrConnected)), std::string::npos) << boxes.lastText;
  // The user has answered; the idle loop goes on retrying behind the window.
  live_window::Pump(2000);
  if (jogging) SendKey(window.get(), QEvent::KeyRelease, Qt::Key_Right);
  live_window::Pump(500);
  EXPECT_EQ(boxes.seen, 1) << boxes.texts;
  EXPECT_EQ(boxes.mostAtOnce, 1);
  EXPECT_TRUE(window->fraMeldung->isVisible());
  EXPECT_EQ(window->lblCNC1->text().toStdString(), LoadResText(texts::kMachineNotReady));
  EXPECT_FALSE(window->sscmdZarnRechts->isEnabled());
  EXPECT_TRUE(window->cmdOK->isEnabled());
  // Where the axes stand nobody knows: the labels say nothing (as a spooled
  // run shows them), and what would move from the position shown is greyed.
  for (QPushButton* b : {window->cmdZarnHome, window->cmdZarnWSNull, window->cmdZarnRun})
    EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
  for (QLabel* l : {window->lblXKoord, window->lblZKoord}) {
    if (moving) {
      EXPECT_EQ(l->text().toStdString(), "---.--") << l->objectName().toStdString() << " (before " << shownBefore << ")";
    } else {
      EXPECT_NE(l->text().toStdString(), "---.--") << l->objectName().toStdString();
    }
  }

  PlugInAgain();
  // The machine thread hands the window its buttons and then the message's
  // end, one after the other: the wait is for both.
  EXPECT_TRUE(PumpUntil(
      [&] { return LinkUp() && window->sscmdZarnRechts->isEnabled() && !window->fraMeldung->isVisible(); }, 8000));
  ASSERT_TRUE(LinkUp() && window->sscmdZarnRechts->isEnabled());
  EXPECT_FALSE(window->fraMeldung->isVisible());
  // A line lost while the jog ran leaves the position not known: the
  // connection that finds the controller again says so, in one box of its
  // own; after an idle loss nothing more is said.
  const int afterLoss = moving ? 2 : 1;
  EXPECT_EQ(boxes.seen, afterLoss) << boxes.texts;
  if (moving) {
    EXPECT_NE(boxes.lastText.find(LoadResText(texts::kPositionNotKnown)), std::string::npos) << boxes.lastText;
  }
  // Connected again, the reference run the box asks for can start.
  EXPECT_TRUE(window->cmdZarnHome->isEnabled() && window->cmdZarnRun->isEnabled());
  // Usable: a jog runs on the controller that came back.
  SendKey(window.get(), QEvent::KeyPress, Qt::Key_Right);
  EXPECT_TRUE(PumpUntil([&] { return bench->peer.Jogging(); }));
  SendKey(window.get(), QEvent::KeyRelease, Qt::Key_Right);
  ASSERT_TRUE(PumpUntil([&] { return Idle(); }));
  // The jog's end reported where the controller stands: the labels show it.
  EXPECT_TRUE(PumpUntil([&] { return window->lblXKoord->text() != "---.--"; }, 5000));

  // Lost again, and this time the user ends manual control behind the box.
  Unplug();
  ASSERT_TRUE(PumpUntil([&] { return boxes.seen > afterLoss; }, 8000));
  live_window::Pump(1000);
  EXPECT_EQ(boxes.seen, afterLoss + 1) << boxes.texts;
  EXPECT_EQ(boxes.mostAtOnce, 1);
  window->cmdOK->click();
  EXPECT_TRUE(PumpUntil([&] { return window->isHidden(); }, 5000));
}

INSTANTIATE_TEST_SUITE_P(States, ManualLinkLossX11Test,
                         ::testing::Values(Lost::kIdle, Lost::kJogHeld, Lost::kTypedMove),
                         [](const ::testing::TestParamInfo<Lost>& info) {
                           switch (info.param) {
                             case Lost::kIdle: return "Idle";
                             case Lost::kJogHeld: return "JogHeld";
                             case Lost::kTypedMove: return "TypedMove";
                           }
                           return "";
                         });

}  // namespace
