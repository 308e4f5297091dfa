// Each of the controller's faults at the end of a motion, in each state of
// manual control that ends one (a typed move, a reference run, a held jog),
// in the live window against the controller peer as the simulator's
// generation: what the operator is told, once, and that it is told when the
// motion ends, not after the motion's bound or when the operator next acts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <string>
#include <tuple>
#include <vector>

#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "live_manual_window.h"
#include "machine/link/link_env.h"
#include "machine/link/protocol.h"
#include "machine/manual/manual_dispatcher.h"
#include "machine/state.h"
#include "move_fixture.h"

namespace {

using Clock = std::chrono::steady_clock;

enum class State { kTypedMove, kReferenceRun, kHeldJog };

const char* NameOf(State s) {
  switch (s) {
    case State::kTypedMove: return "typed move";
    case State::kReferenceRun: return "reference run";
    case State::kHeldJog: return "held jog";
  }
  return "";
}

struct FaultRow {
  const char* name;
  PeerFaultCase inject;
  std::vector<int16_t> reported;  // numbers of the controller error file
  bool lostLineBox;               // the one box of a lost line
  size_t alerts;                  // emergency-stop alerts
};

const std::vector<FaultRow>& FaultRows() {
  static const std::vector<FaultRow> rows = {
      // A byte that is neither the end nor a report: a protocol fault.
      {"corrupted echo", {PeerFault::kCorruptedEcho, -1, true, {0x41}}, {kZarnProtocolError}, false, 0},
      {"wrong byte", {PeerFault::kWrongByte, -1, true, {0x77}}, {kZarnProtocolError}, false, 0},
      {"line pulled", {PeerFault::kUnplug, -1, true}, {}, true, 0},
      // The switch pressed: the alert alone. The stop by the switch is
      // handed to the reporter, which shows no text for it.
      {"emergency stop", {PeerFault::kEmergencyStop, -1, true, {0x00, 3}}, {}, false, 1},
  };
  return rows;
}

using FaultState = std::tuple<State, size_t>;

class FaultStatesTest : public LiveManualWindowTest, public ::testing::WithParamInterface<FaultState> {
 protected:
  void SetUp() override {
    LiveManualWindowTest::SetUp();
    if (IsSkipped()) return;
    // The simulator's generation, the newest, with the real move output.
    InstallZarnMoveOutput(&output);
    SetUpMoveMachine(kMoveNewest);
    PeerConfig c = bench->peer.Config();
    c.versionA = 5;
    c.versionB = 17;
    c.info = {3, 5, 2, 0, 3, 0x12, 255, 7, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0};
    c.flags = kMoveNewest;
    bench->peer.SetConfig(c);
    bench->Assume(kMoveNewest);
  }
  void TearDown() override {
    LiveManualWindowTest::TearDown();
    InstallZarnMoveOutput(nullptr);
  }
  size_t Count() { return bench->reporter.Count() + bench->ui.BoxCount() + bench->alert.Count(); }
  // Runs the state with the fault at its motion's end: the real
  // milliseconds from the motion's end (the jog key's release, else the
  // start: the peer's motions take no time) to the first word; -1 when none
  // came within limitMs.
  int64_t Run(State s, const PeerFaultCase& fault, int limitMs) {
    bench->peer.Inject(fault);
    Clock::time_point from = Clock::now();
    switch (s) {
      case State::kTypedMove:
        StartManualBlock("G01 X200 F300", 0);
        break;
      case State::kReferenceRun:
        StartManualBlock("G76", 0);  // the Home key's block
        break;
      case State::kHeldJog:
        live_window::SendKey(window.get(), QEvent::KeyPress, Qt::Key_Right);
        if (!live_window::PumpUntil([&] { return bench->peer.Jogging(); })) return -2;
        live_window::Pump(200);
        from = Clock::now();
        live_window::SendKey(window.get(), QEvent::KeyRelease, Qt::Key_Right);
        break;
    }
    if (!live_window::PumpUntil([&] { return Count() > 0; }, limitMs)) return -1;
    const int64_t ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - from).count();
    // Whatever else would come with it.
    live_window::PumpUntil([&] { return Idle(); }, 5000);
    live_window::Pump(500);
    return ms;
  }
  CycleMoveOutput output;
};

// Told at once: the peer's motions take no time, so the word comes within
// milliseconds; two seconds leave a busy test machine room and stay below
// any wait for the motion's own bound (never less than its two seconds'
// margin and a byte's reply time after it) and the operator's next action,
// which never comes.
constexpr int kAtOnceMs = 2000;

TEST_P(FaultStatesTest, AFaultAtTheMotionsEndIsToldOnceForWhatItIsWhenTheMotionEnds) {
  const State state = std::get<0>(GetParam());
  const FaultRow& row = FaultRows()[std::get<1>(GetParam())];
  Open();
  view->SetShownState(true, true);
  bench->WriteControllerErrorFile();
  bench->ui.boxes.clear();
  const int64_t ms = Run(state, row.inject, 3 * kAtOnceMs);
  ASSERT_NE(ms, -2) << "the jog did not start";
  std::printf("| %-14s | %-15s | told after %5lld ms |\n", NameOf(state), row.name, static_cast<long long>(ms));
  EXPECT_GE(ms, 0) << "nothing told within " << 3 * kAtOnceMs << " ms\n" << bench->peer.Transcript();
  EXPECT_LT(ms, kAtOnceMs) << "told only after the motion's bound";
  std::vector<int16_t> reported = bench->reporter.reported;
  reported.erase(std::remove(reported.begin(), reported.end(), kZarnEmergencyStopped), reported.end());
  EXPECT_EQ(reported, row.reported);
  std::vector<std::string> boxes;
  for (const RecordedBox& b : bench->ui.boxes) boxes.push_back(b.title + ": " + b.prompt);
  EXPECT_EQ(boxes.size(), row.lostLineBox ? 1u : 0u) << ::testing::PrintToString(boxes);
  if (row.lostLineBox && !boxes.empty()) {
    EXPECT_EQ(bench->ui.boxes[0].title, LoadResText(texts::kCommunicationError));
  }
  EXPECT_EQ(bench->alert.captions.size(), row.alerts);
}

std::string CaseName(const ::testing::TestParamInfo<FaultState>& info) {
  std::string name = std::string(NameOf(std::get<0>(info.param))) + " " + FaultRows()[std::get<1>(info.param)].name;
  std::string out;
  bool upper = true;
  for (char c : name) {
    if (c == ' ') {
      upper = true;
      continue;
    }
    out += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
    upper = false;
  }
  return out;
}

INSTANTIATE_TEST_SUITE_P(EveryStateAndFault, FaultStatesTest,
                         ::testing::Combine(::testing::Values(State::kTypedMove, State::kReferenceRun, State::kHeldJog),
                                            ::testing::Range<size_t>(0, 4)),
                         CaseName);

}  // namespace
