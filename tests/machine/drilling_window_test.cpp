// The drilling window over its machine job, the peer on a pseudo-terminal:
// a typed X move reaches the controller and the position label; Esc leaves
// the mode with the full travel and the outputs off and ends the job. With
// ZARN_DRILL_SCREENSHOT naming a file the connected window is saved there.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <cmath>
#include <cstdlib>

#include "drilling_fixture.h"
#include "machine/machine_thread.h"
#include "machine/manual/manual_state.h"
#include "machine/state.h"
#include "machine/ui/frm_bohren.h"

namespace {

template <class F>
bool Until(F done) {
  QEventLoop loop;
  QTimer::singleShot(5000, &loop, &QEventLoop::quit);
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (done()) loop.quit();
  });
  poll.start(2);
  loop.exec();
  return done();
}

class DrillingWindowTest : public ::testing::Test {
 protected:
  DrillingWindowTest() {
    bench.StartVariant(kDrillC);
    gZarnConnected = -1;
    machine = std::make_unique<ZarnMachineThread>(*bench.devices);
    window = std::make_unique<frmBohren>(*machine);
    // A stick in its centre: the arrow-key jog runs until a key stops it.
    window->UseJoystick(&bench.stick);
  }
  ~DrillingWindowTest() override {
    window.reset();
    machine.reset();
  }
  DrillBench bench;
  std::unique_ptr<ZarnMachineThread> machine;
  std::unique_ptr<frmBohren> window;
};

TEST_F(DrillingWindowTest, TypedMoveThenEscLeavesTheMode) {
  gZarnOutputFlags = 254;
  window->Activate();
  ASSERT_TRUE(Until([&] { return window->ModeRunning(); }));
  window->txtXKoor->setFocus();
  window->txtXKoor->setText("120.5");
  window->txtYKoor->setText("");
  window->HandleKey(Qt::Key_Return, Qt::NoModifier);
  ASSERT_TRUE(Until([&] { return window->lblXKoor->text() == "120.50" && gManualBusy == 0; }))
      << window->lblXKoor->text().toStdString();
  EXPECT_EQ(bench.peer.Position()[0], 12050);
  EXPECT_EQ(bench.peer.Position()[1], 10000);
  if (const char* shot = std::getenv("ZARN_DRILL_SCREENSHOT")) {
    window->adjustSize();
    QApplication::processEvents();
    EXPECT_TRUE(window->grab().save(shot));
  }
  window->HandleKey(Qt::Key_Escape, Qt::NoModifier);
  ASSERT_TRUE(Until([&] { return !window->ModeRunning() && !machine->IsBusy(); }));
  EXPECT_FALSE(window->isVisible());
  ASSERT_TRUE(bench.peer.WaitIdle());
  std::vector<uint8_t> p;
  EXPECT_TRUE(bench.peer.LastParams(52, p));
  for (bool on : bench.peer.RelaysOn()) EXPECT_FALSE(on);
  EXPECT_TRUE(bench.Violations().empty()) << ::testing::PrintToString(bench.Violations());
}

// The coordinate fields take digits, signs, the point, "$" and blanks as
// typed; a comma or another sign is dropped.
TEST_F(DrillingWindowTest, TheCoordinateFieldsTakeOnlyTheCharactersOfANumber) {
  window->Activate();
  ASSERT_TRUE(Until([&] { return window->ModeRunning() && gManualBusy == 0; }));
  struct Case {
    const char* typed;
    const char* shown;
  };
  const Case cases[] = {{"-12.5", "-12.5"}, {"+3 $", "+3 $"}, {"1,5#", "15"}};
  for (QLineEdit* field : {window->txtXKoor, window->txtZTiefe}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(field->objectName().toStdString() + " " + c.typed);
      field->setFocus();
      field->clear();
      for (const char* p = c.typed; *p; ++p) {
        const char ch = *p;
        const int key = ch >= '0' && ch <= '9' ? Qt::Key_0 + (ch - '0')
                        : ch == '-'            ? Qt::Key_Minus
                        : ch == '+'            ? Qt::Key_Plus
                        : ch == '.'            ? Qt::Key_Period
                        : ch == ' '            ? Qt::Key_Space
                        : ch == '$'            ? Qt::Key_Dollar
                        : ch == ','            ? Qt::Key_Comma
                                               : Qt::Key_NumberSign;
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, QString(QChar(ch)));
        QApplication::sendEvent(field, &down);
        QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, QString(QChar(ch)));
        QApplication::sendEvent(field, &up);
      }
      EXPECT_EQ(field->text().toStdString(), c.shown);
    }
  }
  window->Leave();
  ASSERT_TRUE(Until([&] { return !machine->IsBusy(); }));
}

// Keys while the typed move runs only stop it; the arrow keys do nothing in
// "Bohrbetrieb" and jog in "Einstellbetrieb".
TEST_F(DrillingWindowTest, ArrowKeysJogOnlyInSetUpOperation) {
  window->Activate();
  ASSERT_TRUE(Until([&] { return window->ModeRunning(); }));
  EXPECT_FALSE(window->HandleKey(Qt::Key_Right, Qt::NoModifier));
  window->HandleKey(Qt::Key_E, Qt::NoModifier);
  ASSERT_TRUE(Until([&] { return gBohrbetrieb == 0; }));
  EXPECT_TRUE(window->HandleKey(Qt::Key_Right, Qt::NoModifier));
  ASSERT_TRUE(Until([&] { return bench.peer.Jogging(); }));
  window->HandleKey(Qt::Key_Space, Qt::NoModifier);  // any other key stops the jog
  ASSERT_TRUE(Until([&] { return !bench.peer.Jogging() && gZarnJogKey == 0; }))
      << ::testing::PrintToString(bench.peer.JogLog()) << " key " << gZarnJogKey << "\n"
      << bench.peer.Transcript();
  window->Leave();
  ASSERT_TRUE(Until([&] { return !machine->IsBusy(); }));
}

// The window closed by its close box while an arrow-key jog runs (a stick
// in its centre lets it run): the jog is stopped first, the host keeps where
// the axis stopped, and the mode's job ends. On every generation of the
// mode's list; the window's job connects first, so each is a controller
// with a version code.
TEST(DrillingWindowClose, AClosedWindowLeavesNoJogRunning) {
  for (const DrillGeneration& g : DrillGenerations()) {
    SCOPED_TRACE(g.name);
    ASSERT_NE(g.connecting, 0) << "the tests play no controller of this variant of the mode";
    DrillBench bench;
    bench.StartVariant(g.connecting);
    gZarnConnected = -1;
    ZarnMachineThread machine(*bench.devices);
    {
      frmBohren window(machine);
      window.UseJoystick(&bench.stick);
      window.Activate();
      ASSERT_TRUE(Until([&] { return window.ModeRunning(); }));
      window.HandleKey(Qt::Key_E, Qt::NoModifier);
      ASSERT_TRUE(Until([&] { return gBohrbetrieb == 0; }));
      window.HandleKey(Qt::Key_Right, Qt::NoModifier);
      ASSERT_TRUE(Until([&] { return bench.peer.Jogging(); }));
      {
        QEventLoop pause;
        QTimer::singleShot(30, &pause, &QEventLoop::quit);
        pause.exec();
      }
      EXPECT_TRUE(window.close());
      ASSERT_TRUE(Until([&] { return !window.ModeRunning() && !machine.IsBusy(); }));
      EXPECT_FALSE(window.isVisible());
    }
    ASSERT_TRUE(bench.peer.WaitIdle());
    EXPECT_FALSE(bench.peer.Jogging()) << ::testing::PrintToString(bench.peer.JogLog());
    const int32_t x = bench.peer.Position()[0];
    const bool steps = g.variant != BohrVariant::kC;
    EXPECT_GT(gZarnMachinePos[0], 10000) << "the axis jogged";
    EXPECT_EQ(gZarnMachinePos[0], steps ? static_cast<int32_t>(std::floor(x * 0.5 + 0.5)) : x);
    EXPECT_TRUE(bench.Violations().empty()) << ::testing::PrintToString(bench.Violations());
  }
}

}  // namespace
