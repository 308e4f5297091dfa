// Programs of the CNC editor run against the simulator's controller on a
// pseudo-terminal, whose axes take the time of their feeds: on the lathe and
// on the table, sent block by block and spooled, slow feeds and rapid moves.
// Each run must end where its last block leads within its time; while the
// manual window says the machine runs the axes move, and a spooled block
// moves them along its way, not only at its end.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "core/mode_state.h"
#include "core/state.h"
#include "machine/link/ramps.h"
#include "machine/run/din_state.h"
#include "machine/run/program_run.h"
#include "machine/settings_names.h"
#include "machine/state.h"
#include "run_fixture.h"

namespace {

using Clock = std::chrono::steady_clock;

// The simulator's machine: 400 steps a millimetre, 210 x 230 x 70 mm of
// travel, the lathe's zero point at the far end of its turning axis (the
// controller's X) and at the top of the controller's Z, which counts the
// lathe's X as a radius downwards. Its moves take a fiftieth of their time.
constexpr float kTravelPerStep = 0.25f;
constexpr std::array<int32_t, 3> kTravel = {21000, 23000, 7000};
constexpr double kScale = 0.02;

// The manual window's first message line as it changes, with the time.
class MessageLine final : public ManualControlView {
 public:
  void SetControlText(const std::string& control, const std::string& text) override {
    if (control != "lblCNC1") return;
    std::lock_guard<std::mutex> lock(mu);
    shown.push_back({Clock::now(), text});
  }
  // The frame of messages: message 1 is the machine running (its first line
  // "CNC - Maschine läuft").
  void ShowMachineMessage(int16_t code) override {
    std::lock_guard<std::mutex> lock(mu);
    shown.push_back({Clock::now(), code == 1 ? "CNC - Maschine läuft" : "message " + std::to_string(code)});
  }
  void HideMachineMessage() override {
    std::lock_guard<std::mutex> lock(mu);
    shown.push_back({Clock::now(), "hidden"});
  }
  // The text shown at t ("" before the first).
  std::string At(Clock::time_point t) {
    std::lock_guard<std::mutex> lock(mu);
    std::string text;
    for (const auto& [at, s] : shown)
      if (at <= t) text = s;
    return text;
  }
  // When the text shown at t was put there.
  Clock::time_point SetAt(Clock::time_point t) {
    std::lock_guard<std::mutex> lock(mu);
    Clock::time_point set{};
    for (const auto& [at, s] : shown)
      if (at <= t) set = at;
    return set;
  }
  // When text was first shown; nullopt when never.
  std::optional<Clock::time_point> First(const std::string& text) {
    std::lock_guard<std::mutex> lock(mu);
    for (const auto& [at, s] : shown)
      if (s == text) return at;
    return std::nullopt;
  }
  std::mutex mu;
  std::vector<std::pair<Clock::time_point, std::string>> shown;
};

// The peer's axes every few milliseconds while the run goes on.
class Watch {
 public:
  // The first place is taken before the run starts.
  explicit Watch(ControllerPeer& peer)
      : seen_{{Clock::now(), peer.Position()}}, thread_([this, &peer] {
          while (!stop_) {
            const auto p = peer.Position();
            {
              std::lock_guard<std::mutex> lock(mu_);
              if (seen_.empty() || seen_.back().second != p) seen_.push_back({Clock::now(), p});
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(3));
          }
        }) {}
  ~Watch() { Stop(); }
  void Stop() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
  }
  std::vector<std::pair<Clock::time_point, std::array<int32_t, 5>>> Seen() {
    std::lock_guard<std::mutex> lock(mu_);
    return seen_;
  }

 private:
  std::atomic<bool> stop_{false};
  std::mutex mu_;
  std::vector<std::pair<Clock::time_point, std::array<int32_t, 5>>> seen_;
  std::thread thread_;
};

struct MotionCase {
  const char* name;
  bool lathe;
  bool spooled;
  bool lookAhead;
  const char* program;
  // Where the program's last moves lead, in the program's millimetres (on
  // the lathe X is a diameter, Z along the turning axis; on the table X, Y).
  double lastA, lastB;
  // The program's time at its feeds and at the rapid feed of this machine
  // (s, real time at the simulator's pace once scaled).
  double programSeconds;
};

// The controller's X, Y, Z in hundredths of a millimetre where the program
// leads: the lathe's X a diameter below the zero point's Z, its Z along X.
std::array<int32_t, 3> Target(const MotionCase& c, const std::array<int32_t, 3>& zero) {
  if (c.lathe)
    return {zero[0] + static_cast<int32_t>(std::lround(c.lastB * 100)), zero[1],
            zero[2] - static_cast<int32_t>(std::lround(c.lastA * 50))};
  return {zero[0] + static_cast<int32_t>(std::lround(c.lastA * 100)),
          zero[1] + static_cast<int32_t>(std::lround(c.lastB * 100)), zero[2]};
}

void PrintTo(const MotionCase& c, std::ostream* os) { *os << c.name; }

class RunMotionTest : public ::testing::TestWithParam<MotionCase> {};

TEST_P(RunMotionTest, TheAxesMoveWhileTheWindowSaysSoAndEndWhereTheProgramLeads) {
  const MotionCase& c = GetParam();
  RunBench bench;
  bench.WriteControllerErrorFile();
  ASSERT_TRUE(bench.StartRun("newest"));
  gMachineIsLathe = c.lathe ? -1 : 0;
  gStepFactor = 1;
  gAxisTravelPerStep = {kTravelPerStep, kTravelPerStep, kTravelPerStep, 7.5f};
  gZarnAxisTravel = {kTravel[0], kTravel[1], kTravel[2], 4000, 100000};
  gSpoolerOn = c.spooled ? -1 : 0;
  gLookAheadActive = c.lookAhead ? -1 : 0;
  const std::array<int32_t, 3> zero = c.lathe ? std::array<int32_t, 3>{21000, 0, 7000} : std::array<int32_t, 3>{2000, 3000, 5000};
  gWorkZeroX = zero[0];
  gWorkZeroY = zero[1];
  gWorkZeroZ = zero[2];
  PeerConfig p = bench.peer.Config();
  p.feedTimeScale = kScale;
  p.spoolLineRate = 2880;
  p.keepAliveMs = 50;
  p.spoolKeepAliveMs = 50;
  for (size_t i = 0; i < 3; ++i) p.travelEnd[i] = static_cast<int32_t>(kTravel[i] / kTravelPerStep);
  bench.peer.SetConfig(p);
  // The table's machine stands at its zero point's height; the lathe at the
  // switches' corner, where the run started.
  PlaceMachine(bench.peer, c.lathe ? std::array<int32_t, 5>{0, 0, 0, 0, 0}
                                   : std::array<int32_t, 5>{500, 500, zero[2], 0, 0});
  // The speed levels of this machine, which the controller runs its moves at.
  int16_t uploaded = 0;
  UploadZarnRampTable(3, uploaded);
  ASSERT_EQ(uploaded, 0);
  const std::array<int32_t, 5> start = bench.peer.Position();
  ASSERT_EQ(bench.CompileDin(c.program), 0) << "line " << gRunErrorLine;

  MessageLine line;
  InstallZarnManualView(&line);
  const double machineBefore = bench.peer.MachineSeconds();
  int16_t err = 0;
  {
    Watch watch(bench.peer);
    if (c.spooled)
      RunProgramListSpooled(err);
    else
      RunProgramListDirect(err);
    watch.Stop();
    InstallZarnManualView(&bench.view);
    EXPECT_EQ(err, 0);
    // On the controller's own clock (its time at its rates, however long
    // the host took between two moves): the levels round a feed to their
    // own speeds, slower or faster, and twice the program's time covers them.
    const double took = bench.peer.MachineSeconds() - machineBefore;
    EXPECT_GT(took, 0) << "the controller ran nothing";
    EXPECT_LE(took, 2 * c.programSeconds) << "the run took too long";

    const std::array<int32_t, 3> target = Target(c, zero);
    const std::array<int32_t, 3> at = PeerPositionInHundredths(bench.peer);
    EXPECT_EQ(at, target) << "the controller does not stand where the program leads";

    const auto seen = watch.Seen();
    ASSERT_GE(seen.size(), 2u) << "the controller's axes never moved";
    const auto firstMove = seen[1].first;
    EXPECT_EQ(line.At(firstMove), "CNC - Maschine läuft") << "the axes moved while the window said otherwise";
    // Said so, the machine moves at once: nothing it was to run was held back.
    EXPECT_LT(std::chrono::duration<double>(firstMove - line.SetAt(firstMove)).count(), 1.5)
        << "the window said the machine runs a while before any axis moved";
    if (c.spooled) {
      // The stream is loaded before the controller runs it, and it says so.
      const auto loading = line.First("Daten werden übertragen");
      ASSERT_TRUE(loading.has_value());
      EXPECT_LT(*loading, firstMove);
      // Along its way: the first block's axes pass places between its start
      // and its end, not only its end.
      int between = 0;
      for (size_t i = 1; i + 1 < seen.size(); ++i) {
        const auto& q = seen[i].second;
        const auto& next = seen[i + 1].second;
        bool inside = true;
        for (size_t a = 0; a < 3; ++a)
          inside = inside && q[a] >= std::min(start[a], next[a]) && q[a] <= std::max(start[a], next[a]);
        if (!inside) break;
        ++between;
      }
      // (A block that jumps shows none; a loaded machine may let the watch
      // see only a few of the places on the way.)
      EXPECT_GE(between, 2) << "the first block's axes jumped to its end";
    }
  }
}

// Times: the lathe's first block from the switches' corner is 215.5 mm at
// 1 mm/s (F in tenths of a millimetre a second), its second 37.3 mm at
// 0.2 mm/s; a rapid move 80 mm/s.
const MotionCase kCases[] = {
    {"LatheSpooled", true, true, false, "G01 X20 Z-3 F10\r\nG01 X30 Z-40 F2\r\nG00 X0\r\n", 0, -40, 403},
    {"LatheSpooledLookAhead", true, true, true, "G01 X20 Z-3 F10\r\nG01 X30 Z-40 F2\r\nG00 X0\r\n", 0, -40, 403},
    {"LatheDirect", true, false, false, "G01 X20 Z-3 F10\r\nG01 X30 Z-40 F2\r\nG00 X0\r\n", 0, -40, 403},
    {"LatheSpooledRapid", true, true, false, "G00 X20 Z-3\r\nG00 X0 Z-10\r\n", 0, -10, 4},
    {"LatheSpooledSlowest", true, true, false, "G01 X10 Z-150 F1\r\n", 10, -150, 885},
    {"TableSpooled", false, true, false, "G01 X20 Y10 F10\r\nG01 X30 Y-5 F2\r\nG00 X0 Y0\r\n", 0, 0, 130},
    {"TableDirect", false, false, false, "G01 X20 Y10 F10\r\nG01 X30 Y-5 F2\r\nG00 X0 Y0\r\n", 0, 0, 130},
};

INSTANTIATE_TEST_SUITE_P(Programs, RunMotionTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<MotionCase>& i) { return std::string(i.param.name); });

// A coupled move (command 76) carries no speed: the simulator's axes follow
// its spindle, which turns at the speed the spindle commands last set. The
// host asks for S rpm with the divider 12,000,000 / (S / 20 x 1600) of a
// 12 MHz clock: 80 x S spindle steps a second, each a lead step. Without a
// speed set (none yet, or the spindle stopped) the move follows the spindle
// a turner sets by hand, the simulator's 250 1/min with its encoder's 8000
// pulses a turn: 33,333 lead steps a second. The same on the direct run
// and in the spooled stream, where the spindle's blocks come before it.
struct CoupledCase {
  const char* name;
  bool spooled;
  std::vector<std::string> spindle;  // records before the coupled move
  double leadRate;                    // lead steps a second the move runs at
};

void PrintTo(const CoupledCase& c, std::ostream* os) { *os << c.name; }

class CoupledMoveTest : public ::testing::TestWithParam<CoupledCase> {};

TEST_P(CoupledMoveTest, ItsLeadStepsRunAtTheSpindleSpeedSet) {
  const CoupledCase& c = GetParam();
  RunBench bench;
  bench.WriteControllerErrorFile();
  ASSERT_TRUE(bench.StartRun("newest"));
  gMachineIsLathe = -1;
  gUAxisInstalled = -1;
  gStepFactor = 1;
  gAxisTravelPerStep = {kTravelPerStep, kTravelPerStep, kTravelPerStep, 7.5f};
  gZarnAxisTravel = {kTravel[0], kTravel[1], kTravel[2], 4000, 100000};
  gSpoolerOn = c.spooled ? -1 : 0;
  gLookAheadActive = 0;
  gWorkZeroX = 21000;
  gWorkZeroY = 0;
  gWorkZeroZ = 7000;
  PeerConfig p = bench.peer.Config();
  p.feedTimeScale = kScale;
  p.keepAliveMs = 50;
  p.spoolKeepAliveMs = 50;
  for (size_t i = 0; i < 3; ++i) p.travelEnd[i] = static_cast<int32_t>(kTravel[i] / kTravelPerStep);
  bench.peer.SetConfig(p);
  PlaceMachine(bench.peer, {0, 0, 0, 0, 0});
  // A thread pass of 15 mm along the turning axis (6,000 steps) spread over
  // 8,000 lead steps: ten turns of a spindle of 800 lead steps a turn.
  std::vector<std::string> records = c.spindle;
  records.push_back("204 mask=1 x=-19500 u=8000");
  bench.WriteRecords(records);
  int16_t err = 0;
  if (c.spooled)
    RunProgramListSpooled(err);
  else
    RunProgramListDirect(err);
  EXPECT_EQ(err, 0) << "line " << gRunErrorLine;
  EXPECT_EQ(PeerPositionInHundredths(bench.peer)[0], 1500) << "the pass did not end at its target";
  const ControllerPeer::CoupledMove move = bench.peer.LastCoupledMove();
  EXPECT_EQ(move.leadSteps, 8000);
  EXPECT_DOUBLE_EQ(move.leadRate, c.leadRate);
  for (const std::string& v : bench.Violations()) ADD_FAILURE() << "peer: " << v;
}

constexpr double kHandSetLeadRate = 250.0 / 60.0 * 8000;

const CoupledCase kCoupledCases[] = {
    {"DirectNoSpeed", false, {}, kHandSetLeadRate},
    {"DirectAt500", false, {"103 mask=500"}, 40000},
    // A change of speed while it turns (command 60).
    {"DirectChangedTo1000", false, {"103 mask=500", "103 mask=1000"}, 80000},
    {"DirectStopped", false, {"103 mask=500", "102"}, kHandSetLeadRate},
    {"SpooledNoSpeed", true, {}, kHandSetLeadRate},
    {"SpooledAt500", true, {"103 mask=500"}, 40000},
    {"SpooledChangedTo1000", true, {"103 mask=500", "103 mask=1000"}, 80000},
    {"SpooledStopped", true, {"103 mask=500", "102"}, kHandSetLeadRate},
};

INSTANTIATE_TEST_SUITE_P(Spindle, CoupledMoveTest, ::testing::ValuesIn(kCoupledCases),
                         [](const ::testing::TestParamInfo<CoupledCase>& i) { return std::string(i.param.name); });

}  // namespace
