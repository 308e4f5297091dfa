// The measuring-system counter windows: number texts, and against the peer
// on a pseudo-terminal (the machine thread, widgets offscreen) each exchange
// at the opening and at a tick, compared with the peer's byte log, on its
// normal path and every failure branch; the window without motors switches
// the counting off with 79 on every way it goes.
#include <gtest/gtest.h>

#include <QEventLoop>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include "link_fixture.h"
#include "machine/settings_names.h"
#include "peer_setup.h"
#include "window_wait.h"
#include "machine/machine_thread.h"
#include "machine/manual/wegmess_counters.h"
#include "machine/state.h"
#include "machine/ui/frm_show_wegmess_zaehler.h"

namespace {

constexpr int32_t kNewest = 0x3E83;

TEST(WegmessCounterTexts, SinglePrecisionInPlainDecimalForm) {
  const std::pair<double, const char*> cases[] = {
      {0, "0"},          {4000, "4000"},          {12.5, "12.5"},        {-3.25, "-3.25"},
      {1.0 / 3, "0.3333333"}, {16777217, "16777220"}, {4294967040.0, "4294967000"},
      {0.0000125, "0.0000125"}, {1234567.8, "1234568"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(FormatZarnSingle(value), text) << value;
}

// Without a ratio between counts and steps the values derived through it are
// unknown, never a quotient by zero; the rest stay as read.
TEST(WegmessCounterTexts, NoRatioShowsDashesForWhatNeedsIt) {
  struct Case {
    const char* name;
    int16_t referenceMode;
    bool idleWindow;
    const char* measured;
  };
  const auto ratio = gZarnMeasureRatio;
  const auto modes = gWegmessReferenceMode;
  ZarnEncoderReadout r;
  r.counts = {400, 0, 0};
  r.measured = {2.5f, 0, 0};
  r.expected = {12, 0, 0};
  r.target = {1.5f, 0, 0};
  gZarnMeasureRatio = {0, 1000, 1000};
  for (const Case& k : {Case{"reference B", 1, false, "---"}, Case{"reference A", 0, false, "2.5"},
                        Case{"window without motors", 0, true, "---"}}) {
    SCOPED_TRACE(k.name);
    gWegmessReferenceMode = {k.referenceMode, 1, 1};
    const WegmessCounterTexts t = WegmessCounterLabels(r, k.idleWindow);
    EXPECT_EQ(t.counts[0], "400");
    EXPECT_EQ(t.measured[0], k.measured);
    EXPECT_EQ(t.expected[0], "---");
    EXPECT_EQ(t.target[0], "1.5");
    EXPECT_EQ(t.expected[1], "0");  // an axis with its ratio shows numbers
  }
  gZarnMeasureRatio = ratio;
  gWegmessReferenceMode = modes;
}

// The counter bytes the peer answers 238 with (X 4000, Y none, Z 300), and
// those of the reading before a tick (X 8000).
const std::vector<uint8_t> kCounters{0, 0, 0x0F, 0xA0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 1, 0x2C};
const std::vector<uint8_t> kEarlier{0, 0, 0x1F, 0x40, 0, 0, 0, 0, 0, 0, 0, 0};
const std::string kCountersHex = "00 00 0F A0 FF FF FF FF 00 00 01 2C";
const std::string kReading = "H> EE\nC> 06\nH> 16\nC> " + kCountersHex + "\nH> 06\nC> 05\n";
const std::string kCountingOn = "H> 4E\nC> 16 06 05\n";
const std::string kCountingOff = "H> 4F\nC> 16 06\n";


// The branches of one reading (238): how the peer answers, what goes over
// the wire, whether values came.
struct ReadingCase {
  const char* name;
  PeerSetup setup;
  std::string wire;
  bool values;
};

std::vector<ReadingCase> ReadingCases() {
  return {
      {"twelve counter bytes", nullptr, kReading, true},
      {"NAK, then ENQ", Fault(PeerFault::kNak, 238), "H> EE\nC> 15 05\n", false},
      {"NAK, then silence", Fault(PeerFault::kNakThenSilence, 238), "H> EE\nC> 15\n", false},
      {"silence", Fault(PeerFault::kSilence, 238), "H> EE\n", false},
      {"a stray byte", Fault(PeerFault::kWrongByte, 238, {0x41}), "H> EE\nC> 41\n", false},
      // The short reply is acknowledged all the same, so the controller can
      // end its side; its values are not taken.
      {"eleven bytes, then silence", Cut(238, 11), "H> EE\nC> 06\nH> 16\nC> 00 00 0F A0 FF FF FF FF 00 00 01\nH> 06\n",
       false},
      {"no ENQ after the ACK", Cut(238, -1), "H> EE\nC> 06\nH> 16\nC> " + kCountersHex + "\nH> 06\n", false},
  };
}

class WegmessWindowTest : public ::testing::Test {
 protected:
  WegmessWindowTest() : bench(LinkWire::kPty) {
    PeerConfig c;
    c.flags = kNewest;
    bench.Start(c);
    bench.Assume(kNewest);
    gAxisTravelPerStep = {0.25f, 0.25f, 0.5f, 7.5f};
    gZarnMeasureRatio = {1000, 1000, 2000};
    gZarnMeasureRatioMode = {1, 1, 0};
    gWegmessReferenceMode = {1, 1, 1};
    gZarnMachinePos = {1000, 500, 300, 0, 0};
    machine = std::make_unique<ZarnMachineThread>(*bench.devices);
  }
  ~WegmessWindowTest() override { machine->WaitUntilIdle(3000); }
  template <class F>
  bool Until(F done) {
    return ServeUntil(done);
  }
  static std::string Text(QWidget& w, const char* name) {
    auto* l = w.findChild<QLabel*>(name);
    return l == nullptr ? "<none>" : l->text().toStdString();
  }
  // The peer's log from here on, with the reply of 238 and a fault set up.
  void Prepare(const PeerSetup& setup, const std::vector<uint8_t>& counters = kCounters) {
    ASSERT_TRUE(bench.peer.WaitIdle());
    bench.peer.ClearLogs();
    bench.peer.SetReadReply(238, counters);
    if (setup) setup(bench.peer);
  }
  // Everything has ended: the window's jobs, the event turns after them and
  // the peer's side.
  std::string Settled() {
    EXPECT_TRUE(Until([&] { return !machine->IsBusy(); }));
    ServeUntil([] { return false; }, 20);
    EXPECT_TRUE(machine->WaitUntilIdle(3000));
    EXPECT_TRUE(bench.peer.WaitIdle(30, 3000));
    return bench.peer.Transcript();
  }
  // Opens a window of this kind; true when it was shown.
  template <class W>
  bool Open(QPointer<W>& w, QWidget* owner = nullptr) {
    w = new W(*machine, owner);
    w->setAttribute(Qt::WA_DeleteOnClose);
    int opened = -1;
    w->Open([&](bool shown) { opened = shown ? 1 : 0; });
    EXPECT_TRUE(Until([&] { return opened != -1; }));
    return opened == 1;
  }
  LinkBench bench;
  std::unique_ptr<ZarnMachineThread> machine;
};

TEST_F(WegmessWindowTest, WindowWithMotorsShowsCountsAndSetValuesInItsLabels) {
  Prepare(nullptr);
  QPointer<frmShowWegmessZaehler> w;
  ASSERT_TRUE(Open(w));
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(w->objectName().toStdString(), "frmShowWegmessZaehler");
  EXPECT_EQ(w->windowTitle().toStdString(), "Wegmesssystem");
  EXPECT_EQ(Text(*w, "lblWegmessHinweis"), "Die Zählerstände des Wegmesssystems");
  EXPECT_EQ(w->findChild<QGroupBox*>("Frame1")->title().toStdString(), "Soll Werte");
  EXPECT_EQ(Text(*w, "Label1(5)"), "Impulse");
  EXPECT_EQ(Text(*w, "Label2(5)"), "mm");
  EXPECT_EQ(Text(*w, "lblCounterMeasureX"), "4000");
  EXPECT_EQ(Text(*w, "lblCounterMeasureY"), "0");  // no counter
  EXPECT_EQ(Text(*w, "lblCounterMeasureZ"), "300");
  EXPECT_EQ(Text(*w, "lblX"), "10");  // 4000 / 1 x 0.25 / 100 mm
  EXPECT_EQ(Text(*w, "lblZ"), "3");   // 300 x 2 x 0.5 / 100 mm
  EXPECT_EQ(Text(*w, "lblCounterMeasureXSoll"), "4000");
  EXPECT_EQ(Text(*w, "lblCounterMeasureYSoll"), "2000");
  EXPECT_EQ(Text(*w, "lblXSoll"), "10");
  EXPECT_EQ(Text(*w, "lblYSoll"), "5");
  EXPECT_EQ(w->Timer1->interval(), 2500);
  EXPECT_TRUE(w->Timer1->isActive());
  // "Beenden" sends nothing.
  bench.peer.ClearLogs();
  QTimer::singleShot(0, w, [&] { w->Command1->click(); });  // as a click comes, in an event turn
  ASSERT_TRUE(Until([&] { return w.isNull(); }));
  EXPECT_EQ(Settled(), "");
}

// Each branch of the reading at the opening (the window shows only with
// values) and at a tick (the labels keep the last values otherwise).
TEST_F(WegmessWindowTest, WindowWithMotorsReadingOnEveryBranch) {
  for (const ReadingCase& k : ReadingCases()) {
    SCOPED_TRACE(k.name);
    {
      SCOPED_TRACE("opening");
      Prepare(k.setup);
      QPointer<frmShowWegmessZaehler> w;
      EXPECT_EQ(Open(w), k.values);
      if (!k.values) { EXPECT_TRUE(Until([&] { return w.isNull(); })); }
      EXPECT_EQ(Settled(), Runs(k.wire));
      if (!w.isNull()) delete w.data();
    }
    {
      SCOPED_TRACE("tick");
      Prepare(nullptr, kEarlier);
      QPointer<frmShowWegmessZaehler> w;
      ASSERT_TRUE(Open(w));
      Prepare(k.setup);
      w->Timer1_Timer();
      EXPECT_FALSE(w->Command1->isEnabled());
      ASSERT_TRUE(Until([&] { return w->Command1->isEnabled(); }));
      EXPECT_EQ(Settled(), Runs(k.wire));
      EXPECT_EQ(Text(*w, "lblCounterMeasureX"), k.values ? "4000" : "8000");
      EXPECT_EQ(Text(*w, "lblX"), k.values ? "10" : "20");
      delete w.data();
    }
  }
  EXPECT_TRUE(bench.Violations().empty()) << ::testing::PrintToString(bench.Violations());
}

// The window without motors: 78 and its handshake before each reading,
// then the reading after a received ACK whatever the ENQ did; a controller
// that echoed 78 gets 79 even when the window is not shown.
TEST_F(WegmessWindowTest, WindowWithoutMotorsSwitchesCountingOnOnEveryBranch) {
  struct Case {
    const char* name;
    PeerSetup setup;
    std::string wire;  // of the opening's or the tick's exchange
    bool values;
    bool echoed;  // 79 is owed
  };
  std::vector<Case> cases = {
      {"78, then the reading", nullptr, kCountingOn + kReading, true, true},
      {"78 unanswered", Fault(PeerFault::kSilence, 78), "H> 4E\n", false, false},
      {"78 refused, sent again", Fault(PeerFault::kNak, 78), "H> 4E\nC> 15 05\n" + kCountingOn + kReading, true, true},
      {"78 answered with CAN", Fault(PeerFault::kCan, 78), "H> 4E\nC> 18\n", false, false},
      {"78 echoed, no ACK", Fault(PeerFault::kNoAck, 78), "H> 4E\nC> 16\n", false, true},
      {"78 acknowledged, no ENQ", Fault(PeerFault::kNoAck, 78, {6}), "H> 4E\nC> 16 06\n" + kReading, true, true},
  };
  for (const ReadingCase& r : ReadingCases())
    if (!r.values) cases.push_back({r.name, r.setup, kCountingOn + r.wire, false, true});
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    {
      SCOPED_TRACE("opening");
      Prepare(k.setup);
      QPointer<frmShowWegmessZaehler_ohneMotor> w;
      EXPECT_EQ(Open(w), k.values);
      if (!k.values) { EXPECT_TRUE(Until([&] { return w.isNull(); })); }
      const std::string closing = !k.values && k.echoed ? kCountingOff : "";
      EXPECT_EQ(Settled(), Runs(k.wire + closing));
      if (!w.isNull()) {
        EXPECT_EQ(w->findChild<QGroupBox*>("Frame1"), nullptr);
        EXPECT_EQ(w->findChild<QLabel*>("lblXSoll"), nullptr);
        EXPECT_EQ(Text(*w, "lblX"), "10");  // every axis through the steps: 4000 x 0.25 / 100
        w->close();
        ASSERT_TRUE(Until([&] { return w.isNull(); }));
        Settled();
      }
    }
    {
      SCOPED_TRACE("tick");
      Prepare(nullptr, kEarlier);
      QPointer<frmShowWegmessZaehler_ohneMotor> w;
      ASSERT_TRUE(Open(w));
      Prepare(k.setup);
      w->Timer1_Timer();
      ASSERT_TRUE(Until([&] { return w->Command1->isEnabled(); }));
      EXPECT_EQ(Settled(), Runs(k.wire));
      EXPECT_EQ(Text(*w, "lblCounterMeasureX"), k.values ? "4000" : "8000");
      Prepare(nullptr);
      w->Command1->click();
      ASSERT_TRUE(Until([&] { return w.isNull(); }));
      EXPECT_EQ(Settled(), kCountingOff);  // the opening's 78 was echoed
    }
  }
  EXPECT_TRUE(bench.Violations().empty()) << ::testing::PrintToString(bench.Violations());
}

// 79 goes on every way the window goes, and the window goes whatever 79's
// answer was.
TEST_F(WegmessWindowTest, WindowWithoutMotorsSwitchesCountingOffOnEveryClosePath) {
  struct Case {
    const char* name;
    std::function<void(QPointer<frmShowWegmessZaehler_ohneMotor>&, std::unique_ptr<QWidget>&)> close;
    PeerSetup setup;
    std::string wire;
  };
  using W = QPointer<frmShowWegmessZaehler_ohneMotor>;
  using Owner = std::unique_ptr<QWidget>;
  const auto button = [](W& w, Owner&) { w->Command1->click(); };
  const Case cases[] = {
      {"Beenden", button, nullptr, kCountingOff},
      {"its frame", [](W& w, Owner&) { w->close(); }, nullptr, kCountingOff},
      {"its owner closes", [](W&, Owner& o) { o->close(); }, nullptr, kCountingOff},
      // The program's end: the owner goes with no event turn after it.
      {"its owner goes", [](W&, Owner& o) { o.reset(); }, nullptr, kCountingOff},
      {"during a tick", [](W& w, Owner&) {
         w->Timer1_Timer();
         w->close();
         EXPECT_TRUE(w->isVisible());
       },
       nullptr, kCountingOn + kReading + kCountingOff},
      {"while another job holds the machine", nullptr, nullptr, kCountingOff},
      {"79 unanswered", button, Fault(PeerFault::kSilence, 79), "H> 4F\n"},
      {"79 echoed, no ACK", button, Fault(PeerFault::kNoAck, 79), "H> 4F\nC> 16\n"},
      {"79 answered with CAN", button, Fault(PeerFault::kCan, 79), "H> 4F\nC> 18\n"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Owner owner = std::make_unique<QWidget>();
    owner->show();
    Prepare(nullptr);
    W w;
    ASSERT_TRUE(Open(w, owner.get()));
    Prepare(k.setup);
    if (k.close) {
      k.close(w, owner);
    } else {
      HeldMachineJob held(*machine);
      ASSERT_TRUE(held.Taken());
      w->close();
      ServeUntil([] { return false; }, 200);
      EXPECT_FALSE(w.isNull());
      EXPECT_EQ(bench.peer.Transcript(), "");
      held.Release();
    }
    if (owner) {
      EXPECT_TRUE(Until([&] { return w.isNull(); }));
    } else {
      // Gone at once, 79 already through.
      EXPECT_TRUE(w.isNull());
      EXPECT_EQ(bench.peer.Transcript(), Runs(k.wire));
    }
    EXPECT_EQ(Settled(), Runs(k.wire));
  }
  EXPECT_TRUE(bench.Violations().empty()) << ::testing::PrintToString(bench.Violations());
}

}  // namespace
