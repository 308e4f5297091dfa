// The input test windows: which window a controller gets, the bit tables
// that tick the boxes, and each window's poll against the peer on a
// pseudo-terminal (normal path, silent and refusing controllers, a poll held
// in the middle while the window is asked to close).
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <chrono>
#include <set>
#include <sstream>
#include <thread>

#include "link_fixture.h"
#include "window_wait.h"
#include "machine/diagnostics/input_test.h"
#include "machine/machine_thread.h"
#include "machine/ui/diagnostic_windows.h"
#include "machine/ui/frm_show_din.h"

namespace {

// Checks the input test windows on two levels. The table tests feed made-up bytes to
// ZarnInputFrames and ZarnInputTicked without a window or a line. The window tests open the real
// window against the peer, stop its timer and tick by hand: set the peer's replies, run Poll, then
// compare the bytes the host sent and the boxes now ticked. Both levels write ticked boxes as one
// string of names in table order, so an expected string has to keep that order. The capability
// flags choose the window and which bytes it reads.
constexpr int32_t kThird = 0x7E83;   // codes 600-699
constexpr int32_t kNewest = 0x3E83;  // codes 500-599: the second window
constexpr int32_t kSecond = 0x0E17;  // code 210: bit 0x200 before the newest generation
constexpr int32_t kWithExtra = 0x0017;  // code 106: capability 4
constexpr int32_t kGen108 = 0x0020;     // code 108: no extra byte
constexpr int32_t kOldest = 0x0003;     // code 104: limit switches in the extra byte

using W = ZarnInputWindow;


// Spells a box as the window's check boxes are named, so table and window expectations read alike:
// group 2, index 4 gives Check2(4).
std::string Name(const ZarnInputBox& b) {
  return "Check" + std::to_string(b.group) + "(" + std::to_string(b.index) + ")";
}

// The boxes these bytes tick, by name, in table order.
std::string Ticked(W w, int32_t flags, const ZarnInputBytes& bytes) {
  std::array<std::string, 5> names;
  std::string out;
  for (const ZarnInputFrame& f : ZarnInputFrames(w, flags, names))
    for (const ZarnInputBox& b : f.boxes) {
      bool t = false;
      // The return value says whether the box's byte was read at all, and t holds the state. A box
      // whose byte is missing is left out here, where the window would keep its old tick.
      if (ZarnInputTicked(b, bytes, t) && t) out += (out.empty() ? "" : " ") + Name(b);
    }
  return out;
}

// Bytes not listed keep their not-read mark, which differs from a 0 that was read: Bytes({0x0C})
// leaves the extra byte unread, Bytes({0xF8, 0}) gives it as 0. The list must not be longer than
// ZarnInputBytes, since the index is not checked.
ZarnInputBytes Bytes(std::initializer_list<int16_t> v) {
  ZarnInputBytes b = NoZarnInputBytes();
  size_t i = 0;
  for (int16_t x : v) b[i++] = x;
  return b;
}

TEST(InputTestTables, TheFlagsPickTheWindow) {
  // The cases fit two bits: 0x4000 gives the third window, otherwise 0x200 gives the second, and
  // with neither it is the first. 0x7E83 carries both bits, so 0x4000 has to win.
  const std::pair<int32_t, W> cases[] = {{kThird, W::kShowDIN3}, {0x4000, W::kShowDIN3}, {kNewest, W::kShowDIN2},
                                         {kSecond, W::kShowDIN2}, {0x0317, W::kShowDIN2}, {kWithExtra, W::kShowDIN},
                                         {kGen108, W::kShowDIN},  {0, W::kShowDIN}};
  for (const auto& [flags, w] : cases) EXPECT_EQ(ZarnInputWindowOf(flags), w) << std::hex << flags;
  EXPECT_STREQ(ZarnInputWindowName(W::kShowDIN3), "frmShowDIN3");
  EXPECT_STREQ(ZarnInputWindowName(W::kShowDIN2), "frmShowDIN2");
  EXPECT_STREQ(ZarnInputWindowName(W::kShowDIN), "frmShowDIN");
}

TEST(InputTestTables, EachBitTicksItsBox) {
  struct Case {
    const char* name;
    W w;
    int32_t flags;
    ZarnInputBytes bytes;
    const char* ticked;
  };
  // In the second window a set bit ticks, and the byte at index 2 ticks nothing, whatever its
  // value. In the third a cleared bit ticks, except for the emergency stop. The last case clears
  // six bits in bytes 0-5 but ticks five boxes, as the sixth bit is the emergency stop's.
  const Case cases[] = {
      {"first window, inputs are bits 3-7", W::kShowDIN, kOldest, Bytes({0xF8, 0}), "Check1(0) Check1(1) Check1(2) Check1(3) Check1(4)"},
      {"first window, limit switches in the extra byte", W::kShowDIN, kOldest, Bytes({0x07, 0x05}), "Check2(0) Check2(2)"},
      {"first window, capability 4: tool sensor bit 2, codes bits 0-3", W::kShowDIN, kWithExtra, Bytes({0x04, 0x0A}),
       "Check2(0) Check2(2) Check2(4)"},
      {"first window, extra byte not read keeps its boxes", W::kShowDIN, kWithExtra, Bytes({0x0C}), "Check1(0) Check2(0)"},
      {"first window, 0x20: only the inputs", W::kShowDIN, kGen108, Bytes({0xFF, 0xFF}),
       "Check1(0) Check1(1) Check1(2) Check1(3) Check1(4)"},
      {"second window, active high", W::kShowDIN2, kNewest, Bytes({0x19, 0x04, 0xFF, 0x88, 0xC0, 0x0C, 0x0F}),
       "Check1(0) Check2(0) Check2(4) Check3(0) Check3(1) Check3(2) Check3(3) Check4(0) Check4(1) Check4(2) "
       "Check4(3) Check5(0) Check5(1) Check5(2)"},
      {"second window, nothing set", W::kShowDIN2, kNewest, Bytes({0, 0, 0xFF, 0, 0, 0, 0}), ""},
      {"third window, all of bytes 0-5 clear: all but NOTHALT and the unread", W::kShowDIN3, kThird,
       Bytes({0, 0, 0, 0, 0, 0, 0}),
       "Check1(0) Check1(1) Check1(2) Check1(3) Check1(4) Check1(5) Check1(6) Check1(7) Check2(0) Check2(1) "
       "Check2(2) Check2(3) Check2(4) Check2(5) Check2(6) Check2(7) Check3(0) Check3(1) Check3(2) Check3(3) "
       "Check3(4) Check3(5) Check3(6) Check3(7) Check3(8) Check3(9) Check3(10) Check3(11) Check3(12) Check3(13) "
       "Check3(14) Check3(15) Check4(0) Check4(3) Check5(0) Check5(1) Check5(2) Check5(3) Check5(4) Check5(5)"},
      {"third window, all set: only the emergency stop", W::kShowDIN3, kThird,
       Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}), "Check4(4)"},
      {"third window, single cleared bits", W::kShowDIN3, kThird,
       Bytes({0xFE, 0x7F, 0xFD, 0x7F, 0xDF, 0xFB, 0}),
       "Check1(7) Check2(1) Check3(0) Check3(15) Check4(3)"},
  };
  for (const Case& k : cases) EXPECT_EQ(Ticked(k.w, k.flags, k.bytes), k.ticked) << k.name;
}

TEST(InputTestTables, CaptionsFollowTheCapabilitiesAndTheNames) {
  // Only five inputs can be named. An empty name falls back to a numbered caption, so the second
  // box reads Eingang 2.
  std::array<std::string, 5> names{"Tür", "", "Druckluft", "", ""};
  const auto second = ZarnInputFrames(W::kShowDIN2, kNewest, names);
  EXPECT_EQ(second[0].boxes[0].caption, "Tür");
  EXPECT_EQ(second[0].boxes[1].caption, "Eingang 2");
  EXPECT_EQ(second[1].caption, "Endschalter");
  EXPECT_EQ(second[1].boxes[4].caption, "Nothalt-Schalter");

  const auto oldest = ZarnInputFrames(W::kShowDIN, kOldest, names);
  EXPECT_EQ(oldest[1].caption, "Zusatz-Eingänge");
  EXPECT_EQ(oldest[1].boxes[0].caption, "Endschalter X-Achse");
  EXPECT_EQ(oldest[1].boxes[3].caption, "");
  // With flag 0x20 there is no extra byte, so the second frame is disabled and its captions are
  // blank.
  const auto gen108 = ZarnInputFrames(W::kShowDIN, kGen108, names);
  EXPECT_FALSE(gen108[1].enabled);
  for (const auto& b : gen108[1].boxes) EXPECT_EQ(b.caption, "");
  EXPECT_EQ(ZarnInputFrames(W::kShowDIN, kWithExtra, names)[1].boxes[0].caption, "Werkzeug-Längenmessung");

  const auto third = ZarnInputFrames(W::kShowDIN3, kThird, names);
  // Index 5 lies past the five names, so the numbered caption is used, counted from 1.
  EXPECT_EQ(third[0].boxes[5].caption, "Digitaler Eingang 6");
  EXPECT_EQ(third[1].columnTitles, (std::vector<std::string>{"Endschalter 1", "Endschalter 2"}));
  // Index 9 is 2 * 4 + 1, which with four codes to an address makes it the second code of the
  // third address.
  EXPECT_EQ(third[2].boxes[9].subFrame, "Adresse 3");
  EXPECT_EQ(third[2].boxes[9].caption, "CODE2");
  std::set<std::string> disabled;
  for (const auto& b : third[3].boxes)
    if (!b.enabled) disabled.insert(b.caption);
  EXPECT_EQ(disabled, (std::set<std::string>{"NOTHALT", "Schrittkontrolle U-Achse", "Codierung U-Achse"}));
}

// Holds one window at a time together with the peer, the machine thread and the owner widget it
// needs. The members are destroyed in reverse order, so the thread goes before the bench whose
// devices it was given.
class InputTestWindowTest : public ::testing::Test {
 protected:
  InputTestWindowTest() : bench(LinkWire::kPty) {}
  // Waits for a running poll before the window goes. The QPointer is null if the window has
  // already deleted itself, and deleting null does nothing; otherwise the delete also takes the
  // window off its owner.
  ~InputTestWindowTest() override {
    if (machine) machine->WaitUntilIdle(3000);
    delete w.data();
  }
  void Open(int32_t flags, const char* name) {
    PeerConfig c;
    c.flags = flags;
    bench.Start(c);
    bench.Assume(flags);
    machine = std::make_unique<ZarnMachineThread>(*bench.devices);
    owner = std::make_unique<QWidget>();
    ASSERT_TRUE(OpenDiagnosticWindow(name, *machine, owner.get()));
    w = owner->findChild<InputTestWindow*>(name);
    ASSERT_FALSE(w.isNull());
    w->Timer1->stop();  // the test ticks by hand
  }
  // A fresh window (and peer) for the next case of a table.
  void Reopen(int32_t flags, const char* name) {
    // Also works as the first open of a test, when both the window and the thread are still null.
    // The thread is ended before the peer stops, so no job is left talking to a stopped peer.
    delete w.data();
    if (machine) machine->WaitUntilIdle(3000);
    machine.reset();
    bench.peer.Stop();
    Open(flags, name);
  }
  // One tick to its end; the host's bytes of it.
  std::string Poll() {
    // The logs are cleared first, so the returned text holds this tick alone.
    bench.peer.ClearLogs();
    w->Timer1_Timer();
    // The tick only starts the poll, and the answer comes from the machine thread; the boxes are
    // final once Polling() is false.
    EXPECT_TRUE(ServeUntil([&] { return !w->Polling(); }));
    // The host's last byte may still be on its way when the window is done, so the transcript is
    // read only after the peer has gone quiet.
    bench.peer.WaitIdle();
    return TranscriptSide(bench.peer.Transcript(), "H> ");
  }
  std::string Ticked() {
    std::string out;
    for (auto& group : w->Check)
      for (QCheckBox* c : group)
        if (c->isChecked()) out += (out.empty() ? "" : " ") + c->objectName().toStdString();
    return out;
  }
  LinkBench bench;
  std::unique_ptr<ZarnMachineThread> machine;
  std::unique_ptr<QWidget> owner;
  QPointer<InputTestWindow> w;
};

TEST_F(InputTestWindowTest, EachWindowPollsItsBytesAndTicksItsBoxes) {
  struct Case {
    const char* name;
    const char* window;
    int32_t flags;
    std::vector<std::pair<uint8_t, std::vector<uint8_t>>> replies;
    const char* host;
    const char* ticked;
  };
  // The host strings are hex: command 48 is 30, 240 is F0 and 235 is EB. In the first case 0x48
  // has bits 3 and 6 set, which tick Check1(0) and Check1(3), and 0x02 ticks Check2(1). The 0x20
  // case has a reply ready for 240 that would show up if the window asked for it.
  const Case cases[] = {
      {"first, oldest: port byte and limit switches", "frmShowDIN", kOldest, {{48, {0x48}}, {240, {0x02}}},
       "30 16 06 F0 16 06", "Check1(0) Check1(3) Check2(1)"},
      {"first, capability 4: the sensor and the codes", "frmShowDIN", kWithExtra, {{48, {0x0C}}, {240, {0x08}}},
       "30 16 06 F0 16 06", "Check1(0) Check2(0) Check2(4)"},
      {"first, 0x20: 48 alone", "frmShowDIN", kGen108, {{48, {0x80}}, {240, {0xFF}}}, "30 16 06", "Check1(4)"},
      {"second, before the newest generation", "frmShowDIN2", kSecond, {{235, {0x01, 0, 0, 0x80, 0, 0x08, 0}}},
       "EB 16 06", "Check1(0) Check2(4) Check3(0)"},
      {"second, newest", "frmShowDIN2", kNewest, {{235, {0, 0x04, 0, 0, 0x40, 0, 0x01}}}, "EB 16 06",
       "Check3(3) Check4(0) Check5(0)"},
      {"third: active low but NOTHALT", "frmShowDIN3", kThird,
       {{235, {0xFF, 0xFF, 0xFF, 0x80, 0xFE, 0xFF, 0}}}, "EB 16 06", "Check4(4) Check5(0)"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // The flags decide both the window and its bytes, so each case gets a new window and a new
    // peer.
    Reopen(k.flags, k.window);
    EXPECT_EQ(w->windowTitle().toStdString(), "Eingangs-Test");
    EXPECT_TRUE(w->isModal());
    for (const auto& [command, bytes] : k.replies) bench.peer.SetReadReply(command, bytes);
    EXPECT_EQ(Poll(), k.host) << bench.peer.Transcript();
    EXPECT_EQ(Ticked(), k.ticked);
    EXPECT_TRUE(w->Command1->isEnabled());
    EXPECT_TRUE(bench.Violations().empty());
  }
}

TEST_F(InputTestWindowTest, AFailedPollLeavesTheBoxesAsTheyWere) {
  struct Case {
    const char* name;
    PeerFaultCase fault;
    const char* host;
    const char* ticked;
  };
  // Before each case the boxes show the reply 0x18 / 0x0F (inputs 1 and 2,
  // the sensor clear, all four codes).
  const Case cases[] = {
      {"silent at 48: nothing changes", {PeerFault::kSilence, 48}, "30 16", "Check1(0) Check1(1) Check2(1) Check2(2) Check2(3) Check2(4)"},
      // A plain read takes the NAK for the data byte; the missing ENQ ends it.
      {"48 answered with NAK only", {PeerFault::kNakThenSilence, 48}, "30 16 06", "Check1(0) Check1(1) Check2(1) Check2(2) Check2(3) Check2(4)"},
      {"silent at 240: the port byte's boxes are new", {PeerFault::kSilence, 240}, "30 16 06 F0 16",
       "Check1(4) Check2(0) Check2(1) Check2(2) Check2(3) Check2(4)"},
  };
  // One window serves all cases, because the boxes left from the poll before are what is being
  // tested.
  Open(kWithExtra, "frmShowDIN");
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    bench.peer.SetReadReply(48, {0x18});
    bench.peer.SetReadReply(240, {0x0F});
    Poll();
    // Besides setting the starting point, this shows that a good poll works again after the
    // failure of the case before.
    ASSERT_EQ(Ticked(), "Check1(0) Check1(1) Check2(1) Check2(2) Check2(3) Check2(4)");
    // 0x84 has bits 2 and 7 set, so if it is taken, Check2(0) and Check1(4) replace the old boxes.
    // The 0 for command 240 would clear all four codes, so codes still ticked mean that byte was
    // not taken.
    bench.peer.SetReadReply(48, {0x84});
    bench.peer.SetReadReply(240, {0});
    bench.peer.Inject(k.fault);
    EXPECT_EQ(Poll(), k.host) << bench.peer.Transcript();
    EXPECT_EQ(Ticked(), k.ticked);
    EXPECT_TRUE(w->Command1->isEnabled());
    machine->WaitUntilIdle(3000);
    bench.peer.WaitIdle(300);
  }
}

TEST_F(InputTestWindowTest, TheStatusReplyCountsOnlyWhenComplete) {
  struct Case {
    const char* name;
    const char* window;
    int32_t flags;
    PeerFaultCase fault;
    const char* host;
  };
  const Case cases[] = {
      {"third window, silent controller", "frmShowDIN3", kThird, {PeerFault::kSilence, 235}, "EB 16"},
      {"third window, one stray byte then silence", "frmShowDIN3", kThird, {PeerFault::kWrongByte, 235, false, {0x41}},
       "EB 16"},
      {"second window, NAK only", "frmShowDIN2", kSecond, {PeerFault::kNakThenSilence, 235}, "EB 16"},
      {"second window, CAN", "frmShowDIN2", kNewest, {PeerFault::kCan, 235}, "EB 16"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Reopen(k.flags, k.window);
    // The two replies are opposites in every bit but those of the last byte, so a new reply
    // changes the boxes both where set bits tick and where cleared bits do.
    bench.peer.SetReadReply(235, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xF7, 0xFF});
    Poll();
    const std::string before = Ticked();
    // With no box ticked beforehand, "unchanged" would prove little.
    ASSERT_FALSE(before.empty());
    bench.peer.SetReadReply(235, {0, 0, 0, 0, 0, 0x08, 0});
    bench.peer.Inject(k.fault);
    // The host string ends without the 06 that follows a complete reply.
    EXPECT_EQ(Poll(), k.host) << bench.peer.Transcript();
    EXPECT_EQ(Ticked(), before);
    EXPECT_TRUE(w->Command1->isEnabled());
    // The next tick reads again.
    machine->WaitUntilIdle(3000);
    bench.peer.WaitIdle(300);
    Poll();
    EXPECT_NE(Ticked(), before);
  }
}

TEST_F(InputTestWindowTest, ACloseDuringAPollIsRefusedUntilItEnds) {
  bench.clock.RunInRealTime();  // the held reply must come within the second
  Open(kNewest, "frmShowDIN2");
  bench.peer.SetReadReply(235, {0, 0, 0, 0, 0, 0x08, 0});
  // Keeps the reply back, so the poll stays open for as long as the test needs.
  bench.peer.HoldReads(235);
  w->Timer1_Timer();
  ASSERT_TRUE(ServeUntil([&] { return bench.peer.ReadHeld(); }));
  EXPECT_FALSE(w->Command1->isEnabled());
  w->close();
  // click() does nothing on a disabled button, so this and the close() before it cover both ways
  // out of the window.
  w->Command1->click();
  w->Timer1_Timer();  // a tick in the middle starts nothing
  // The condition is never true, so this just serves events for a while; a window that had wrongly
  // accepted the close would get its chance to disappear.
  ServeUntil([] { return false; }, 30);
  ASSERT_FALSE(w.isNull());
  EXPECT_TRUE(w->isVisible());
  bench.peer.ReleaseReads();
  ASSERT_TRUE(ServeUntil([&] { return !w->Polling(); }));
  // The held reply still counts: bit 3 of the byte at index 5 ticks Check1(0).
  EXPECT_EQ(Ticked(), "Check1(0)");
  bench.peer.WaitIdle();
  int reads = 0;
  for (const PeerCommand& c : bench.peer.Commands()) reads += c.command == 235;
  // A single read shows that the extra tick was dropped and not queued for later.
  EXPECT_EQ(reads, 1);
  w->Command1->click();
  EXPECT_FALSE(w->isVisible());
  // The window deletes itself after closing through a deferred delete, which waits for an event
  // loop; sending those events here carries it out at once.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(w.isNull());
}

TEST_F(InputTestWindowTest, ATickWhileAnotherJobRunsIsSkipped) {
  Open(kNewest, "frmShowDIN2");
  HeldMachineJob held(*machine);
  // The other job must really occupy the machine thread before the tick, or the tick would start a
  // normal poll.
  ASSERT_TRUE(held.Taken());
  bench.peer.ClearLogs();
  w->Timer1_Timer();
  EXPECT_FALSE(w->Polling());
  EXPECT_TRUE(w->Command1->isEnabled());
  held.Release();
  EXPECT_EQ(bench.peer.BytesFromHost(), 0u);
}

TEST_F(InputTestWindowTest, TheWindowPollsOnItsOwnTimer) {
  Open(kNewest, "frmShowDIN2");
  EXPECT_EQ(w->Timer1->interval(), 500);
  bench.peer.SetReadReply(235, {0, 0, 0, 0x08, 0, 0, 0});
  // Open stopped the timer, so it is started again here with the window's own interval.
  w->Timer1->start();
  // Check counts groups from 0, so Check[1][0] is Check2(0), ticked by 0x08 in the byte at index
  // 3. The limit of 3000 leaves room for several ticks of 500.
  EXPECT_TRUE(ServeUntil([&] { return w->Check[1][0]->isChecked(); }, 3000));
}

}  // namespace
