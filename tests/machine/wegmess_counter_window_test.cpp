// The measuring-system counter windows: number texts, opening only after a
// reading that brought values, the timer's reading, and the counting
// switched on and off for the window without motors; against the peer on
// the machine thread, widgets offscreen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEventLoop>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include "link_fixture.h"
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

class WegmessWindowTest : public ::testing::Test, private WithWidgets {
 protected:
  WegmessWindowTest() : bench(LinkWire::kChannel) {
    PeerConfig c;
    c.flags = kNewest;
    Start(c);
  }
  void Start(PeerConfig c) {
    machine.reset();
    bench.Start(c);
    bench.Assume(kNewest);
    gAxisTravelPerStep = {0.25f, 0.25f, 0.5f, 7.5f};
    gZarnMeasureRatio = {1000, 1000, 2000};
    gZarnMeasureRatioMode = {1, 1, 0};
    gWegmessReferenceMode = {1, 1, 1};
    gZarnMachinePos = {1000, 500, 300, 0, 0};
    machine = std::make_unique<ZarnMachineThread>(*bench.devices);
  }
  // Serves the window thread until done() holds, at most five seconds.
  template <class F>
  bool Until(F done) {
    return ServeUntil(done);
  }
  static std::string Text(QWidget& w, const char* name) {
    auto* l = w.findChild<QLabel*>(name);
    return l == nullptr ? "<none>" : l->text().toStdString();
  }
  LinkBench bench;
  std::unique_ptr<ZarnMachineThread> machine;
};

TEST_F(WegmessWindowTest, WindowWithMotorsOpensOnAReadingAndShowsCountsAndSetValues) {
  bench.peer.SetReadReply(238, {0, 0, 0x0F, 0xA0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 1, 0x2C});
  auto* w = new frmShowWegmessZaehler(*machine);
  int opened = -1;
  w->Open([&](bool shown) { opened = shown ? 1 : 0; });
  ASSERT_TRUE(Until([&] { return opened != -1; }));
  ASSERT_EQ(opened, 1);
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
  EXPECT_EQ(Text(*w, "lblX"), "10");                 // 4000 / 1 x 0.25 / 100 mm
  EXPECT_EQ(Text(*w, "lblZ"), "3");                  // 300 x 2 x 0.5 / 100 mm
  EXPECT_EQ(Text(*w, "lblCounterMeasureXSoll"), "4000");
  EXPECT_EQ(Text(*w, "lblCounterMeasureYSoll"), "2000");
  EXPECT_EQ(Text(*w, "lblXSoll"), "10");
  EXPECT_EQ(Text(*w, "lblYSoll"), "5");
  EXPECT_EQ(w->Timer1->interval(), 2500);
  EXPECT_TRUE(w->Timer1->isActive());

  // A tick reads again; the button is back once the reading is in.
  bench.peer.SetReadReply(238, {0, 0, 0x1F, 0x40, 0, 0, 0, 0, 0, 0, 0, 0});
  w->Timer1_Timer();
  EXPECT_FALSE(w->Command1->isEnabled());
  ASSERT_TRUE(Until([&] { return w->Command1->isEnabled(); }));
  EXPECT_EQ(Text(*w, "lblCounterMeasureX"), "8000");
  EXPECT_EQ(Text(*w, "lblX"), "20");

  // A tick whose reading fails keeps the labels.
  bench.peer.SetReadReply(238, {});
  PeerConfig nak;
  nak.flags = kNewest;
  nak.encoderNak = true;
  bench.peer.SetConfig(nak);
  w->Timer1_Timer();
  ASSERT_TRUE(Until([&] { return w->Command1->isEnabled() && !machine->IsBusy(); }));
  EXPECT_EQ(Text(*w, "lblCounterMeasureX"), "8000");
  delete w;
  EXPECT_TRUE(bench.Violations().empty()) << ::testing::PrintToString(bench.Violations());
}

TEST_F(WegmessWindowTest, AReadingWithoutValuesShowsNoWindow) {
  PeerConfig c;
  c.flags = kNewest;
  c.encoderNak = true;
  Start(c);
  QPointer<frmShowWegmessZaehler> w = new frmShowWegmessZaehler(*machine);
  int opened = -1;
  w->Open([&](bool shown) { opened = shown ? 1 : 0; });
  ASSERT_TRUE(Until([&] { return opened != -1; }));
  EXPECT_EQ(opened, 0);
  ASSERT_TRUE(Until([&] { return w.isNull(); }));  // it went without being shown
}

TEST_F(WegmessWindowTest, WindowWithoutMotorsSwitchesCountingOnForEachReadingAndOffAtTheEnd) {
  bench.peer.SetReadReply(238, {0, 0, 0x0F, 0xA0, 0, 0, 0, 0, 0, 0, 0, 0});
  QPointer<frmShowWegmessZaehler_ohneMotor> w = new frmShowWegmessZaehler_ohneMotor(*machine);
  int opened = -1;
  w->Open([&](bool shown) { opened = shown ? 1 : 0; });
  ASSERT_TRUE(Until([&] { return opened != -1; }));
  ASSERT_EQ(opened, 1);
  EXPECT_EQ(w->findChild<QGroupBox*>("Frame1"), nullptr);
  EXPECT_EQ(w->findChild<QLabel*>("lblXSoll"), nullptr);
  EXPECT_EQ(Text(*w, "lblCounterMeasureX"), "4000");
  EXPECT_EQ(Text(*w, "lblX"), "10");
  w->Timer1_Timer();
  // A close by the frame during the tick waits for its reading, then goes.
  w->close();
  EXPECT_TRUE(w->isVisible());
  ASSERT_TRUE(Until([&] { return !w->isVisible() && !machine->IsBusy(); }));
  ASSERT_TRUE(bench.peer.WaitIdle());
  const std::string log = DecodedCommands(bench.peer);
  EXPECT_EQ(log, "78: \n238: \n78: \n238: \n79: \n") << log;
  EXPECT_TRUE(bench.Violations().empty()) << ::testing::PrintToString(bench.Violations());
  delete w.data();
}

}  // namespace
