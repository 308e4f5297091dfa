// The measuring system's service switch window against the peer on a
// pseudo-terminal: command 136 for each button on every branch, compared with
// the peer's log, and that the switch the link counts on changes only when
// the controller took it.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QEventLoop>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include "link_fixture.h"
#include "machine/settings_names.h"
#include "peer_setup.h"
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


class ServiceWindowTest : public ::testing::Test {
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

// Command 136 with the switch as one byte, ACK and ENQ, compared with the
// peer's log on each branch; the switch the link counts on changes only when
// the controller took it, and only OK keeps the window open to say it did not.
TEST_F(ServiceWindowTest, EachButtonSendsTheSwitchAndKeepsItOnlyWhenTaken) {
  struct Case {
    const char* name;
    int16_t before;
    bool tick;
    int button;
    PeerSetup setup;
    const char* wire;
    int16_t after;    // the switch the link counts on
    bool stillOpen;   // the window stays and says the switch was not taken
  };
  const Case cases[] = {
      {"OK switches it on", 0, true, 0, nullptr, "H> 88\nC> 16\nH> 01\nC> 06 05\n", 1, false},
      {"OK switches it off", 1, false, 0, nullptr, "H> 88\nC> 16\nH> 00\nC> 06 05\n", 0, false},
      {"Abbrechen sends the unchanged switch", 1, false, 1, nullptr, "H> 88\nC> 16\nH> 01\nC> 06 05\n", 1, false},
      {"refused, sent again", 0, true, 0, Fault(PeerFault::kNak, 136),
       "H> 88\nC> 15 05\nH> 88\nC> 16\nH> 01\nC> 06 05\n", 1, false},
      {"no echo", 0, true, 0, Fault(PeerFault::kSilence, 136), "H> 88\n", 0, true},
      {"CAN in place of the echo", 0, true, 0, Fault(PeerFault::kCan, 136), "H> 88\nC> 18\n", 0, true},
      {"no ACK", 0, true, 0, Fault(PeerFault::kNoAck, 136), "H> 88\nC> 16\nH> 01\n", 0, true},
      {"ACK, no ENQ", 1, false, 0, Fault(PeerFault::kNoAck, 136, {6}), "H> 88\nC> 16\nH> 00\nC> 06\n", 1, true},
      {"Abbrechen closes even when not taken", 0, true, 1, Fault(PeerFault::kNoAck, 136),
       "H> 88\nC> 16\nH> 00\n", 0, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ASSERT_TRUE(bench.peer.WaitIdle());
    bench.peer.ClearLogs();
    gZarnServiceCode = k.before;
    if (k.setup) k.setup(bench.peer);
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
    ASSERT_TRUE(machine->WaitUntilIdle(3000));
    ASSERT_TRUE(bench.peer.WaitIdle(30, 3000));
    EXPECT_EQ(bench.peer.Transcript(), Runs(k.wire));
    EXPECT_EQ(gZarnServiceCode, k.after);
    EXPECT_EQ(!w.isNull(), k.stillOpen);
    if (!w.isNull()) {
      EXPECT_TRUE(w->lblFailed->isVisible());
      EXPECT_EQ(w->ssckServiceWegmess->isChecked(), k.after == 1);
      delete w.data();
    }
  }
  EXPECT_TRUE(bench.Violations().empty()) << ::testing::PrintToString(bench.Violations());
}

TEST_F(ServiceWindowTest, TheEntryPointKnowsOnlyItsWindows) {
  QWidget owner;
  EXPECT_TRUE(OpenDiagnosticWindow("frmService", *machine, &owner));
  EXPECT_NE(owner.findChild<frmService*>(), nullptr);
  EXPECT_FALSE(OpenDiagnosticWindow("frmZarnWNPTab", *machine, &owner));
}

}  // namespace
