// The measuring system's service switch window against the peer on a
// pseudo-terminal: what command 136 carries for each button, and that the
// switch the link counts on changes only when the controller took it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QEventLoop>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include "link_fixture.h"
#include "window_wait.h"
#include "machine/machine_thread.h"
#include "machine/state.h"
#include "machine/ui/diagnostic_windows.h"
#include "machine/ui/frm_service.h"

namespace {

constexpr int32_t kNewest = 0x3E83;

template <class F>
bool Until(F done) {
  return ServeUntil(done, 5000);
}

class ServiceWindowTest : public ::testing::Test, private WithWidgets {
 protected:
  ServiceWindowTest() : bench(LinkWire::kPty) {
    PeerConfig c;
    c.flags = kNewest;
    bench.Start(c);
    bench.Assume(kNewest);
    gWegmessActive = 1;
    machine = std::make_unique<ZarnMachineThread>(*bench.devices);
  }
  LinkBench bench;
  std::unique_ptr<ZarnMachineThread> machine;
};

TEST_F(ServiceWindowTest, EachButtonSendsTheSwitchAndKeepsItOnlyWhenTaken) {
  struct Case {
    const char* name;
    int16_t before;
    bool tick;
    int button;
    bool silent;        // the controller takes the byte but never acknowledges it
    uint8_t sent;       // the byte of 136
    int16_t after;      // the switch the link counts on
    bool stillOpen;     // the window stays and says the switch was not taken
  };
  const Case cases[] = {
      {"OK switches it on", 0, true, 0, false, 1, 1, false},
      {"OK switches it off", 1, false, 0, false, 0, 0, false},
      {"Abbrechen sends the unchanged switch", 1, false, 1, false, 1, 1, false},
      {"not taken: the old value stays", 0, true, 0, true, 1, 0, true},
      {"Abbrechen closes even when not taken", 0, true, 1, true, 0, 0, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    bench.peer.ClearLogs();
    gZarnServiceCode = k.before;
    if (k.silent) bench.peer.Inject({PeerFault::kNoAck, 136, false, {0x41}});
    QPointer<frmService> w = new frmService(*machine);
    w->show();
    EXPECT_EQ(w->ssckServiceWegmess->isChecked(), k.before == 1);
    w->ssckServiceWegmess->setChecked(k.tick);
    w->Command1[static_cast<size_t>(k.button)]->click();
    EXPECT_FALSE(w->Command1[0]->isEnabled());
    w->close();  // refused while the command runs
    ASSERT_FALSE(w.isNull());
    // A closed window goes with the next turn of the event loop.
    ASSERT_TRUE(Until([&] { return k.stillOpen ? w->lblFailed->isVisible() : w.isNull(); }));
    std::vector<uint8_t> params;
    ASSERT_TRUE(bench.peer.LastParams(136, params));
    EXPECT_EQ(params, std::vector<uint8_t>{k.sent});
    EXPECT_EQ(gZarnServiceCode, k.after);
    EXPECT_EQ(!w.isNull(), k.stillOpen);
    if (!w.isNull()) {
      EXPECT_TRUE(w->lblFailed->isVisible());
      EXPECT_EQ(w->ssckServiceWegmess->isChecked(), k.after == 1);
      delete w.data();
    }
    ASSERT_TRUE(machine->WaitUntilIdle(3000));
    bench.peer.WaitIdle();
  }
}

TEST_F(ServiceWindowTest, TheEntryPointKnowsOnlyItsWindows) {
  QWidget owner;
  EXPECT_TRUE(OpenDiagnosticWindow("frmService", *machine, &owner));
  EXPECT_NE(owner.findChild<frmService*>(), nullptr);
  EXPECT_FALSE(OpenDiagnosticWindow("frmZarnWNPTab", *machine, &owner));
}

}  // namespace
