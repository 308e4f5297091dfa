// The high-power C axis's test window against the peer on a pseudo-terminal:
// each button's exchange compared with the peer's byte log on its normal
// path and every failure branch, the alarm read with its reply shapes, and
// the alarm texts.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QEventLoop>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <sstream>

#include "link_fixture.h"
#include "peer_setup.h"
#include "window_wait.h"
#include "machine/diagnostics/servo_test.h"
#include "machine/machine_thread.h"
#include "machine/ui/frm_servo_testprog.h"

namespace {

constexpr int32_t kNewest = 0x3E83;

template <class F>
bool Until(F done) {
  return ServeUntil(done, 5000);
}


TEST(CAxisAlarmText, BitZeroOnly) {
  const std::pair<uint8_t, const char*> cases[] = {{0, "Alarm = 0"}, {1, "Alarm = 1"}, {2, "Alarm = 0"},
                                                   {3, "Alarm = 1"}, {0xFE, "Alarm = 0"}};
  for (const auto& [b, text] : cases) EXPECT_EQ(ZarnCAxisAlarmText(b), text) << int(b);
}

class ServoTestWindowTest : public ::testing::Test {
 protected:
  ServoTestWindowTest() : bench(LinkWire::kPty) {
    PeerConfig c;
    c.flags = kNewest;
    bench.Start(c);
    bench.Assume(kNewest);
    machine = std::make_unique<ZarnMachineThread>(*bench.devices);
    w = new frmServoTestprog(*machine);
    w->show();
  }
  ~ServoTestWindowTest() override {
    machine->WaitUntilIdle(3000);
    delete w.data();
  }
  // The button's exchange; the peer's log of it.
  std::string Click(QPushButton* b, const PeerSetup& setup = nullptr) {
    bench.peer.WaitIdle();
    bench.peer.ClearLogs();
    if (setup) setup(bench.peer);
    b->click();
    EXPECT_FALSE(w->Command3->isEnabled());
    w->close();  // refused while the command runs
    EXPECT_FALSE(w.isNull());
    EXPECT_TRUE(Until([&] { return w->Command3->isEnabled(); }));
    EXPECT_TRUE(bench.peer.WaitIdle(30, 3000));
    return bench.peer.Transcript();
  }
  LinkBench bench;
  std::unique_ptr<ZarnMachineThread> machine;
  QPointer<frmServoTestprog> w;
};

// The echoed commands: servo on/off (132 with its byte), reset (133, no
// byte) and the reset output (135 with its byte); a NAK has the command sent
// again after the ENQ, every other failure ends the exchange where it came.
TEST_F(ServoTestWindowTest, TheCommandButtonsOnEveryBranch) {
  struct Branch {
    const char* name;
    PeerFault fault;
    std::vector<uint8_t> bytes;
    // The wire for command c (hex) with its parameter line p ("" none).
    std::function<std::string(const std::string& c, const std::string& p)> wire;
  };
  const auto done = [](const std::string& c, const std::string& p) { return "H> " + c + "\nC> 16\n" + p + "C> 06 05\n"; };
  const Branch branches[] = {
      {"echo, ACK, ENQ", PeerFault::kSilence, {}, nullptr},
      {"no echo", PeerFault::kSilence, {}, [](auto& c, auto&) { return "H> " + c + "\n"; }},
      {"refused, sent again", PeerFault::kNak, {},
       [&](auto& c, auto& p) { return "H> " + c + "\nC> 15 05\n" + done(c, p); }},
      {"refused, no ENQ", PeerFault::kNakThenSilence, {}, [](auto& c, auto&) { return "H> " + c + "\nC> 15\n"; }},
      {"CAN in place of the echo", PeerFault::kCan, {}, [](auto& c, auto&) { return "H> " + c + "\nC> 18\n"; }},
      {"no ACK", PeerFault::kNoAck, {}, [](auto& c, auto& p) { return "H> " + c + "\nC> 16\n" + p; }},
      {"ACK, no ENQ", PeerFault::kNoAck, {6}, [](auto& c, auto& p) { return "H> " + c + "\nC> 16\n" + p + "C> 06\n"; }},
  };
  struct Button {
    const char* name;
    int button;  // 1 servo, 2 reset, 5 reset output
    bool tick;
    uint8_t command;
    const char* hex;
    const char* param;
  };
  const Button buttons[] = {
      {"servo on", 1, true, 132, "84", "H> 01\n"},        {"servo off", 1, false, 132, "84", "H> 00\n"},
      {"reset, no parameter", 2, false, 133, "85", ""},   {"reset output off", 5, false, 135, "87", "H> 00\n"},
      {"reset output on", 5, true, 135, "87", "H> 01\n"},
  };
  for (const Button& b : buttons) {
    for (const Branch& k : branches) {
      SCOPED_TRACE(std::string(b.name) + ", " + k.name);
      w->ssckServoAnAus->setChecked(b.tick);
      w->SSCheck1->setChecked(b.tick);
      QPushButton* button = b.button == 1 ? w->Command1 : b.button == 2 ? w->Command2 : w->Command5;
      const PeerSetup setup = k.wire ? Fault(k.fault, b.command, k.bytes) : nullptr;
      const std::string want = k.wire ? k.wire(b.hex, b.param) : done(b.hex, b.param);
      EXPECT_EQ(Click(button, setup), Runs(want));
      EXPECT_EQ(w->Label1->text().toStdString(), "Alarm = ");
    }
  }
  EXPECT_TRUE(bench.Violations().empty()) << ::testing::PrintToString(bench.Violations());
}

// "Hole Alarm": 134 answered with ACK instead of the echo, 22, the alarm
// byte, 6 and the ENQ; bit 0 shows only after the whole exchange.
TEST_F(ServoTestWindowTest, HoleAlarmOnEveryBranch) {
  struct Case {
    const char* name;
    PeerSetup setup;
    const char* label;  // after the click, Label1 starting from "Alarm = 7"
    const char* wire;
  };
  const auto reply = [](uint8_t b) { return [b](ControllerPeer& p) { p.SetReadReply(134, {b}); }; };
  const Case cases[] = {
      {"alarm set", reply(3), "Alarm = 1", "H> 86\nC> 06\nH> 16\nC> 03\nH> 06\nC> 05\n"},
      {"alarm clear", reply(2), "Alarm = 0", "H> 86\nC> 06\nH> 16\nC> 02\nH> 06\nC> 05\n"},
      {"silent controller", Fault(PeerFault::kSilence, 134), "Alarm = 7", "H> 86\n"},
      {"refused with NAK, then ENQ", Fault(PeerFault::kNak, 134), "Alarm = 7", "H> 86\nC> 15 05\n"},
      {"refused with NAK, no ENQ", Fault(PeerFault::kNakThenSilence, 134), "Alarm = 7", "H> 86\nC> 15\n"},
      {"stray byte", Fault(PeerFault::kWrongByte, 134, {0x41}), "Alarm = 7", "H> 86\nC> 41\n"},
      {"no alarm byte", Cut(134, 0), "Alarm = 7", "H> 86\nC> 06\nH> 16\n"},
      {"no ENQ after the ACK",
       [](ControllerPeer& p) {
         p.SetReadReply(134, {3});
         p.CutReadReply(134, -1);
       },
       "Alarm = 7", "H> 86\nC> 06\nH> 16\nC> 03\nH> 06\n"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    w->Label1->setText("Alarm = 7");
    EXPECT_EQ(Click(w->Command4, k.setup), Runs(k.wire));
    EXPECT_EQ(w->Label1->text().toStdString(), k.label);
  }
  EXPECT_TRUE(bench.Violations().empty()) << ::testing::PrintToString(bench.Violations());
}

}  // namespace
