// The drilling window over its machine job, the peer on a pseudo-terminal:
// a typed X move reaches the controller and the position label; Esc leaves
// the mode with the full travel and the outputs off and ends the job. With
// ZARN_DRILL_SCREENSHOT naming a file the connected window is saved there.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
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

}  // namespace
