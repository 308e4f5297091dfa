// The high-power C axis's test window against the peer on a pseudo-terminal:
// the bytes each button sends, the alarm read with its reply shapes, and the
// alarm texts.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QEventLoop>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <sstream>

#include "link_fixture.h"
#include "window_wait.h"
#include "machine/diagnostics/servo_test.h"
#include "machine/machine_thread.h"
#include "machine/state.h"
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

class ServoTestWindowTest : public ::testing::Test, private WithWidgets {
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
  void Click(QPushButton* b) {
    bench.peer.ClearLogs();
    b->click();
    EXPECT_FALSE(w->Command3->isEnabled());
    w->close();  // refused while the command runs
    ASSERT_FALSE(w.isNull());
    ASSERT_TRUE(Until([&] { return w->Command3->isEnabled(); }));
    bench.peer.WaitIdle();
  }
  LinkBench bench;
  std::unique_ptr<ZarnMachineThread> machine;
  QPointer<frmServoTestprog> w;
};

TEST_F(ServoTestWindowTest, TheCommandButtonsSendTheirBytes) {
  struct Case {
    const char* name;
    int button;  // 1 servo, 2 reset, 5 reset output
    bool tick;
    const char* host;
  };
  const Case cases[] = {
      {"servo on", 1, true, "84 01"},      {"servo off", 1, false, "84 00"},
      {"reset, no parameter", 2, false, "85"}, {"reset output off", 5, false, "87 00"},
      {"reset output on", 5, true, "87 01"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    w->ssckServoAnAus->setChecked(k.tick);
    w->SSCheck1->setChecked(k.tick);
    Click(k.button == 1 ? w->Command1 : k.button == 2 ? w->Command2 : w->Command5);
    EXPECT_EQ(TranscriptSide(bench.peer.Transcript(), "H> "), k.host) << bench.peer.Transcript();
  }
}

TEST_F(ServoTestWindowTest, HoleAlarmShowsBitZeroOnlyAfterTheWholeExchange) {
  struct Case {
    const char* name;
    std::vector<uint8_t> reply;  // the alarm byte, or empty for a fault
    PeerFault fault;
    bool injected;
    const char* label;  // after the click, Label1 starting from "Alarm = 7"
    const char* host;
  };
  const Case cases[] = {
      {"alarm set", {3}, PeerFault::kSilence, false, "Alarm = 1", "86 16 06"},
      {"alarm clear", {2}, PeerFault::kSilence, false, "Alarm = 0", "86 16 06"},
      {"silent controller", {}, PeerFault::kSilence, true, "Alarm = 7", "86"},
      {"refused with NAK", {}, PeerFault::kNakThenSilence, true, "Alarm = 7", "86"},
      {"stray byte", {}, PeerFault::kWrongByte, true, "Alarm = 7", "86"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    w->Label1->setText("Alarm = 7");
    if (!k.reply.empty()) bench.peer.SetReadReply(134, k.reply);
    if (k.injected) bench.peer.Inject({k.fault, 134, false, {0x41}});
    Click(w->Command4);
    EXPECT_EQ(w->Label1->text().toStdString(), k.label);
    EXPECT_EQ(TranscriptSide(bench.peer.Transcript(), "H> ").substr(0, std::string(k.host).size()), k.host)
        << bench.peer.Transcript();
  }
}

}  // namespace
