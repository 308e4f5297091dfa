// Alt+X and Alt+Z in the manual-control window open the tool measurement on a
// lathe in the tool-measuring mode, on the axis of the key.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <memory>

#include "core/state.h"
#include "link_fixture.h"
#include "machine/machine_thread.h"
#include "machine/manual/manual_dispatcher.h"
#include "machine/manual/manual_state.h"
#include "machine/state.h"
#include "machine/ui/frm_tool_measure.h"
#include "machine/ui/frm_zarn_hand_neu.h"
#include "startup/state.h"
#include "support/test_ports.h"

namespace {

class ToolMeasureKeyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    bench = std::make_unique<LinkBench>(LinkWire::kPty);
    ResetManualControlState();
    PeerConfig c;
    c.flags = 0x0117;
    c.finalPauseMs = 0;
    bench->Start(c);
    bench->Assume(0x0117);
    gZarnConnected = -1;
    gZarnManualActive = -1;
    machine = std::make_unique<ZarnMachineThread>(*bench->devices);
    InstallZarnKeyStates(&keys);
    window = std::make_unique<frmZarnHandNeu>(*machine, keys, frmZarnHandNeu::Surroundings{});
    ManualControlHostPort().Install(window.get());
    gMachineIsLathe = -1;
    gToolChangerOn = -1;
    gToolMeasuring = -1;
  }
  void TearDown() override {
    gMachineIsLathe = 0;
    gToolChangerOn = 0;
    gToolMeasuring = 0;
    ManualControlHostPort().Install(&DefaultTestPorts().manualHost);
    InstallZarnKeyStates(nullptr);
    window.reset();
    machine.reset();
    bench.reset();
  }
  // Presses Alt and the key; the frame caption of the dialog that opened
  // ("" when none did), which is then cancelled.
  QString PressAlt(int16_t key) {
    QString shown;
    QTimer::singleShot(0, [&shown] {
      if (auto* d = dynamic_cast<frmToolMeasure*>(QApplication::activeModalWidget())) {
        shown = d->Frame1->title();
        d->Command1[1]->click();
      }
    });
    int16_t k = key;
    HandleManualControlCommand(k, 0, -1, 0);
    QApplication::processEvents();
    return shown;
  }

  std::unique_ptr<LinkBench> bench;
  ZarnKeySnapshot keys;
  std::unique_ptr<ZarnMachineThread> machine;
  std::unique_ptr<frmZarnHandNeu> window;
};

TEST_F(ToolMeasureKeyTest, AltXAndAltZOpenTheMeasurementOnTheirAxis) {
  EXPECT_EQ(PressAlt(90), "Vermessung Z-Achse");
  EXPECT_EQ(gToolMeasureAxis, 1);
  EXPECT_EQ(PressAlt(88), "Vermessung X-Achse");
  EXPECT_EQ(gToolMeasureAxis, 0);
  // Outside the tool-measuring mode the keys open nothing.
  gToolMeasuring = 0;
  EXPECT_EQ(PressAlt(90), "");
}

}  // namespace
