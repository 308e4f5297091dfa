// The spool stream against a controller that misbehaves: stop requests, a
// pause that never ends, a lost byte, error, emergency-stop and limit
// reports, a pulled cable, and a line kept busy without underruns.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <iterator>
#include <thread>

#include "machine/cycles/sync_move.h"
#include "machine/cycles/tool_output.h"
#include "machine/link/connection.h"
#include "machine/link/link_env.h"
#include "machine/link/protocol.h"
#include "machine/link/ramps.h"
#include "machine/settings_names.h"
#include "machine/spool/look_ahead.h"
#include "machine/spool/spool_arcs.h"
#include "machine/spool/spool_moves.h"
#include "machine/spool/spool_spindle.h"
#include "machine/spool/spool_state.h"
#include "machine/spool/spool_stream.h"
#include "machine/state.h"
#include "spool_fixture.h"

namespace {

using Clock = std::chrono::steady_clock;

// The newest generation as a version 5.17 controller announces it.
constexpr int32_t kNewestFlags = 0x3E83;

PeerConfig NewestPeer() {
  PeerConfig c;
  c.versionA = 5;
  c.versionB = 17;
  c.info = {3, 5, 2, 0, 3, 0x12, 255, 7, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0};
  c.flags = kNewestFlags;
  c.motionModel = true;
  c.position = {40000, 40000, 8000, 0, 0};
  return c;
}

void SetUpRun() {
  SetUpSpoolMachine(kNewestFlags);
  gZarnStepPos = {40000, 40000, 8000, 0, 0};
  UpdateZarnStepPositions();
  gZarnMachinePos = gZarnSpoolPos;
}

// A run: start, moves of X back and forth until one fails, and the finish
// that runs whenever the stream is open. The first error of the moves and
// the finish comes back.
int16_t RunZigZag(int moves) {
  int16_t err = 0;
  StartZarnSpool(err);
  for (int i = 0; i < moves && err == 0 && !gZarnAbortRequested; ++i)
    SpoolZarnLinearMove(1, 0, 1, i % 2 ? 10000 : 10400, 0, 0, 0, err);
  int16_t finish = 0;
  FinishZarnSpool(finish);
  EXPECT_EQ(gSpoolStreamOpen, 0);
  return err ? err : finish;
}

bool HostSentEscape(ControllerPeer& peer) {
  // Host lines of the transcript: "H> .." with the byte 1B anywhere.
  const std::string t = peer.Transcript();
  size_t at = 0;
  while ((at = t.find("H>", at)) != std::string::npos) {
    const size_t end = t.find('\n', at);
    if (t.substr(at, end - at).find(" 1B") != std::string::npos) return true;
    at = end;
  }
  return false;
}

int Count(const std::vector<std::string>& lines, const std::string& what) {
  int n = 0;
  for (const std::string& l : lines) n += l == what ? 1 : 0;
  return n;
}

TEST(SpoolStreamTest, StopWhileFillingSendsOneAbortByteAndWaitsForTheReport) {
  SpoolBench bench;
  SetUpRun();
  bench.StartSpoolPeer(NewestPeer());
  int16_t finish = 0;
  int16_t err = 0;
  StartZarnSpool(err);
  ASSERT_EQ(err, 0);
  for (int i = 0; i < 10 && err == 0; ++i) SpoolZarnLinearMove(1, 0, 1, i % 2 ? 10000 : 10400, 0, 0, 0, err);
  RequestZarnStop(ZarnStopKind::kStop);
  for (int i = 0; i < 10 && err == 0; ++i) SpoolZarnLinearMove(1, 0, 1, i % 2 ? 10000 : 10400, 0, 0, 0, err);
  EXPECT_EQ(err, kZarnStopped);
  FinishZarnSpool(finish);
  EXPECT_EQ(finish, 0);
  EXPECT_TRUE(bench.peer.WaitIdle());
  const auto log = bench.peer.SpoolLog();
  EXPECT_EQ(Count(log, "abort"), 1);
  EXPECT_EQ(log.back(), "abort") << "nothing after the abort byte";
  EXPECT_FALSE(HostSentEscape(bench.peer));
  EXPECT_TRUE(bench.Violations().empty()) << ::testing::PrintToString(bench.Violations());
}

struct FaultCase {
  const char* name;
  SpoolFault fault;
  int64_t at;
  int moves;
  int16_t result;
  int keepAliveMs;
  bool stopDuringPause;
  // A pulled cable needs a line that has one, and a line slow enough that
  // the stream still goes out when it is pulled.
  LinkWire wire = LinkWire::kChannel;
  unsigned lineRate = 0;
};

// A row for every fault of the peer's list (and a second way through the
// endless pause): a kind added to the list without a row here fails
// EveryStreamFaultOfThePeersListHasARow.
const FaultCase kStreamFaultCases[] = {
    {"LostByte", SpoolFault::kLostByte, 100, 60, kZarnStopReport, 0, false},
    {"ErrorReport", SpoolFault::kErrorReport, 3, 20, kZarnProtocolError, 0, false},
    {"EmergencyStop", SpoolFault::kEmergencyStop, 3, 20, kZarnEmergencyStopped, 0, false},
    {"LimitStop", SpoolFault::kLimitStop, 5, 20, kZarnStopReport, 0, false},
    {"PauseForever", SpoolFault::kPauseForever, 1, 120, kZarnTimeout, 0, false},
    {"PauseForeverKeptAlive", SpoolFault::kPauseForever, 1, 120, kZarnStopped, 100, true},
    {"Unplug", SpoolFault::kUnplug, 300, 60, kZarnSendFailed, 0, false, LinkWire::kPty, kSpoolLineRate},
};

TEST(SpoolFaultRows, EveryStreamFaultOfThePeersListHasARow) {
  std::vector<SpoolFault> listed;
  for (const NamedSpoolFault& n : NamedSpoolFaults()) {
    listed.push_back(n.fault);
    EXPECT_TRUE(std::any_of(std::begin(kStreamFaultCases), std::end(kStreamFaultCases),
                            [&](const FaultCase& c) { return c.fault == n.fault; }))
        << "no row for the stream fault " << n.name;
  }
  // The list names every kind the peer plays.
  for (int k = static_cast<int>(SpoolFault::kNone) + 1; k < static_cast<int>(SpoolFault::kCount); ++k)
    EXPECT_NE(std::find(listed.begin(), listed.end(), static_cast<SpoolFault>(k)), listed.end())
        << "the peer's list lacks stream fault " << k;
}

class SpoolFaultTest : public ::testing::TestWithParam<FaultCase> {};

// Whatever the controller does wrong inside the stream, the stream ends
// within the watchdog and the host sends nothing the stream does not take:
// no ESC and no other byte that the peer would note (a byte at a packet
// boundary that is no packet, more than the memory, more while paused).
TEST_P(SpoolFaultTest, EndsTheStreamWithinTheWatchdog) {
  const FaultCase& f = GetParam();
  SpoolBench bench(f.wire);
  SetUpRun();
  PeerConfig config = NewestPeer();
  config.spoolKeepAliveMs = f.keepAliveMs;
  config.spoolLineRate = static_cast<int>(f.lineRate);
  bench.StartSpoolPeer(config);
  bench.peer.InjectSpool({f.fault, f.at, 2});
  std::thread stopper;
  if (f.stopDuringPause)
    stopper = std::thread([] {
      std::this_thread::sleep_for(std::chrono::milliseconds(1500));
      RequestZarnStop(ZarnStopKind::kStop);
    });
  const auto t0 = Clock::now();
  const int16_t err = RunZigZag(f.moves);
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - t0).count();
  if (stopper.joinable()) stopper.join();
  EXPECT_EQ(err, f.result);
  // The watchdog is 3 s of the link clock, 600 ms of real time; the whole
  // stream (at 2,880 bytes per second) fits in a few seconds.
  EXPECT_LT(ms, 6000);
  EXPECT_TRUE(bench.peer.WaitIdle(20, 4000));
  EXPECT_TRUE(bench.Violations().empty()) << ::testing::PrintToString(bench.Violations());
  // After the emergency-stop alert the link connects again, ESC included.
  if (f.result != kZarnEmergencyStopped) {
    EXPECT_FALSE(HostSentEscape(bench.peer));
  } else {
    EXPECT_EQ(bench.alert.captions.size(), 1u);
    EXPECT_EQ(bench.peer.SpoolLog().back(), "stop report: emergency stop") << "nothing spooled after it";
  }
}

INSTANTIATE_TEST_SUITE_P(Faults, SpoolFaultTest, ::testing::ValuesIn(kStreamFaultCases),
                         [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

TEST(SpoolStreamTest, StartSizeSettingChoosesThePrefill) {
  struct Case {
    int16_t setting;
    int32_t capacity;
    int16_t after;
  } cases[] = {{0, 1040, 0}, {1, 975, 1}, {15, 65, 15}, {16, 1040, 0}, {31, 1040, 0}};
  SpoolBench bench;
  SetUpSpoolMachine(0x0415);
  PeerConfig config = NewestPeer();
  config.flags = 0x0415;
  bench.StartSpoolPeer(config);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setting);
    gSpoolRamSetting = c.setting;
    int16_t err = 0;
    StartZarnSpool(err);
    ASSERT_EQ(err, 0);
    EXPECT_EQ(gSpoolCapacity, c.capacity);
    EXPECT_EQ(gSpoolRamSetting, c.after);
    FinishZarnSpool(err);
    EXPECT_EQ(err, 0);
  }
  EXPECT_TRUE(bench.Violations().empty()) << ::testing::PrintToString(bench.Violations());
}

TEST(SpoolStreamTest, WithoutProgramMemoryTheStartIsRefused) {
  SpoolBench bench;
  SetUpRun();
  PeerConfig config = NewestPeer();
  config.flags = 0x2017;
  bench.StartSpoolPeer(config);
  int16_t err = 0;
  StartZarnSpool(err);
  EXPECT_NE(err, 0);
  EXPECT_EQ(gSpoolStreamOpen, 0);
  int16_t finish = 0;
  FinishZarnSpool(finish);
  EXPECT_EQ(finish, 0);
}

// Over the pseudo-terminal: the peer's line runs at 28,800 baud and its
// blocks take three times their line time, so the host must keep the memory
// filled through the flow control.
TEST(SpoolStreamPtyTest, KeepsTheControllerBusyWithoutUnderruns) {
  SpoolBench bench(LinkWire::kPty);
  SetUpRun();
  gZarnLinkWatchdogMs = 30000;
  PeerConfig config = NewestPeer();
  config.spoolLineRate = static_cast<int>(kSpoolLineRate);
  config.spoolBlockLineFactor = 3;
  config.spoolBlockMs = 0;
  config.logBytes = false;
  bench.StartSpoolPeer(config);
  const std::array<int32_t, 5> before = gZarnStepPos;
  EXPECT_EQ(RunZigZag(150), 0);
  EXPECT_TRUE(bench.peer.WaitIdle());
  EXPECT_EQ(bench.peer.Spool().underruns, 0);
  EXPECT_GT(bench.peer.Spool().streamBytes, 3000u);
  EXPECT_EQ(bench.peer.Position(), before) << "an even number of moves there and back";
  EXPECT_TRUE(bench.Violations().empty()) << ::testing::PrintToString(bench.Violations());
}

// Arcs as chords with look-ahead: the joined chain goes out in one burst
// when the stream is finished. Over the pseudo-terminal, whose system output
// queue reads 0, the peer's memory takes the wire's bytes at once and runs
// them slower than the line, so it pauses and resumes the stream again and
// again; after each pause the host may send at most one more packet. The
// line runs at 14,400 baud, so that a pseudo-terminal slowed down by a busy
// machine (it hands bytes over in a kernel worker) still keeps the stream
// well within the pause limit.
TEST(SpoolStreamPtyTest, ChordChainKeepsToThePauses) {
  SpoolBench bench(LinkWire::kPty);
  // The peer runs its blocks at its own pace in real time, and the stream
  // bounds the controller's silence by the blocks' time in link time.
  bench.clock.RunInRealTime();
  SetUpRun();
  gLookAheadActive = -1;
  ResetZarnLookAhead();
  gZarnLinkWatchdogMs = 60000;
  PeerConfig config = NewestPeer();
  config.spoolLineRate = 0;
  config.spoolBlockLineFactor = 3;
  config.spoolBlockMs = 0;
  config.logBytes = false;
  bench.StartSpoolPeer(config);
  bench.qtPort->SetSettings("14400,n,8,1");
  int16_t err = 0;
  StartZarnSpool(err);
  ASSERT_EQ(err, 0);
  // Two turns of radius 4,000 steps: about 290 chords, 6 KB of blocks.
  for (int turn = 0; turn < 2 && err == 0; ++turn) SpoolZarnStepArc(1, 0x12, 0x1A, 0, 4000, 4000, 3999, 22628, err);
  EXPECT_EQ(err, 0);
  int16_t finish = 0;
  FinishZarnSpool(finish);
  EXPECT_EQ(finish, 0);
  EXPECT_TRUE(bench.peer.WaitIdle());
  const SpoolStats stats = bench.peer.Spool();
  EXPECT_TRUE(stats.lookAhead);
  EXPECT_GT(stats.streamBytes, 6000u);
  EXPECT_GE(stats.pauses, 2) << "paused, resumed and paused again";
  EXPECT_EQ(stats.underruns, 0);
  const std::array<int32_t, 5> at = bench.peer.Position();
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(at[i], gZarnStepPos[i]) << "axis " << i;
  EXPECT_TRUE(bench.Violations().empty()) << ::testing::PrintToString(bench.Violations());
}

// A keep-alive SYN that goes out as the last block ends, right before the
// end's SPACE (a busy host answers it only then): the host answers the
// keep-alive, then the report's SPACE, reads the report and acknowledges it,
// each in its turn, and the run ends sound; over the channel and the
// pseudo-terminal.
class SpoolKeepAliveAtTheEndTest : public ::testing::TestWithParam<LinkWire> {};

TEST_P(SpoolKeepAliveAtTheEndTest, TheHostAnswersItAndThenTheEndsReport) {
  SpoolBench bench(GetParam());
  SetUpRun();
  PeerConfig config = NewestPeer();
  config.spoolKeepAliveBeforeEnd = true;
  bench.StartSpoolPeer(config);
  const std::array<int32_t, 5> before = gZarnStepPos;
  EXPECT_EQ(RunZigZag(4), 0);
  EXPECT_TRUE(bench.peer.WaitIdle());
  EXPECT_EQ(bench.peer.Position(), before) << "an even number of moves there and back";
  EXPECT_EQ(gZarnStepPos, before) << "the host keeps what the end's report says";
  EXPECT_TRUE(bench.Violations().empty()) << ::testing::PrintToString(bench.Violations()) << bench.peer.Transcript();
}

INSTANTIATE_TEST_SUITE_P(Wires, SpoolKeepAliveAtTheEndTest, ::testing::Values(LinkWire::kChannel, LinkWire::kPty),
                         LinkWireName);

// The stream on the program's own clock: while the controller works off
// its blocks (150 ms each, twelve of them) the running time counts whole
// seconds of the wall clock, and the stream ends when the controller does.
TEST(SpoolRealClockTest, TheRunningTimeCountsWallSecondsWhileTheControllerWorks) {
  SpoolBench bench;
  SetUpRun();
  PeerConfig config = NewestPeer();
  config.spoolBlockMs = 150;
  bench.StartSpoolPeer(config);
  int16_t err = -1;
  const int64_t ms = WallMsOnTheLinkClock(bench, [&] { err = RunZigZag(12); }, 20000);
  EXPECT_NE(ms, -1) << "the stream never ended";
  EXPECT_EQ(err, 0);
  if (ms >= 0) {
    EXPECT_GE(ms, 12 * 150);
  }
  EXPECT_TRUE(bench.view.Has("ShowRunningTime(1)")) << ::testing::PrintToString(bench.view.events);
  EXPECT_TRUE(bench.Violations().empty()) << ::testing::PrintToString(bench.Violations());
}

// The cable pulled in the middle of the stream: the serial line hangs up,
// the USB controller leaves the bus.
class SpoolUnplugTest : public ::testing::TestWithParam<LinkWire> {};

TEST_P(SpoolUnplugTest, PulledCableEndsTheStreamAndAFreshPeerConnects) {
  SpoolBench bench(GetParam());
  SetUpRun();
  PeerConfig config = NewestPeer();
  config.spoolLineRate = static_cast<int>(kSpoolLineRate);
  bench.StartSpoolPeer(config);
  bench.peer.InjectSpool({SpoolFault::kUnplug, 300, 0});
  const auto t0 = Clock::now();
  const int16_t err = RunZigZag(60);
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - t0).count();
  EXPECT_EQ(err, kZarnSendFailed);
  EXPECT_EQ(gZarnConnected, 0);
  EXPECT_LT(ms, 3000) << "well within the watchdog of 3 s link time";
  EXPECT_EQ(Count(bench.peer.SpoolLog(), "unplugged"), 1);
  EXPECT_TRUE(bench.Violations().empty()) << ::testing::PrintToString(bench.Violations());
  if (GetParam() == LinkWire::kHid) {
    EXPECT_TRUE(bench.hid->vanished);
    EXPECT_TRUE(bench.hid->Enumerate().empty()) << "the controller has left the bus";
  }
  bench.Start(NewestPeer());
  ConnectZarnController();
  EXPECT_EQ(gZarnConnected, -1);
}

INSTANTIATE_TEST_SUITE_P(Wires, SpoolUnplugTest, ::testing::Values(LinkWire::kPty, LinkWire::kHid), LinkWireName);

}  // namespace

namespace {

// A spooled run whose controller stops dead 1.5 s in (as a simulator
// stopped by SIGSTOP: it reads nothing more and says nothing): the stream's
// waits end once the controller has been silent past the moves it was
// sent, each at its slowest rate, not at the link's one-minute watchdog;
// the run ends with the time-out.
TEST(SpoolStreamPtyTest, AControllerThatStopsDeadIsGivenUpAfterTheMovesInItsMemory) {
  SpoolBench bench(LinkWire::kPty);
  SetUpRun();
  gZarnLinkWatchdogMs = kProgramWatchdogMs;
  PeerConfig config = NewestPeer();
  config.spoolLineRate = static_cast<int>(kSpoolLineRate);
  config.spoolBlockLineFactor = 3;
  config.spoolBlockMs = 0;
  config.logBytes = false;
  bench.StartSpoolPeer(config);
  std::thread freeze([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(bench.clock.RealMs(1500)));
    bench.peer.Freeze();
  });
  const int64_t from = ZarnTickCount();
  // Twenty moves of 1 mm and back: the memory holds them all.
  const int16_t err = RunZigZag(20);
  const int64_t took = ZarnTickCount() - from;
  freeze.join();
  std::printf("| spooled run, controller stopped dead 1.5 s in | told after %lld link ms |\n",
              static_cast<long long>(took));
  EXPECT_EQ(err, kZarnTimeout);
  EXPECT_GE(took, 1500);
  EXPECT_LT(took, kProgramWatchdogMs / 2) << "waited for the watchdog";
  EXPECT_EQ(gSpoolStreamOpen, 0);
}

}  // namespace

namespace {

// A spooled stream of one block kind, with a dwell of 3.3 s (60 ticks of
// 55 ms) first, so the controller still runs it when it stops dead one
// second in. The dwell's own time is known; a block kind whose time the
// host does not know leaves the stream to the watchdog.
void Dwell(int16_t& err) { SpoolZarnDwell(60, err); }

void ShortMoves(int n, int16_t& err) {
  for (int i = 0; i < n && err == 0; ++i) SpoolZarnLinearMove(1, 0, 1, i % 2 ? 10000 : 10100, 0, 0, 0, err);
}

struct BlockKindCase {
  const char* name;
  bool lookAhead;
  void (*blocks)(int16_t& err);
  // Link ms the frozen stream may take at most: the time of its blocks at
  // their slowest rates, a quarter more, the two seconds of a move's
  // margin, a second of silence and the abort's wait for its report (the
  // braking of the uploaded ramp and a second: 4 s at most), rounded up;
  // all below half the watchdog. 0: the row runs alive only.
  int64_t frozenWithinMs;
  // Link ms the live stream takes at least (its blocks at the peer's pace).
  int64_t aliveAtLeastMs;
};

const BlockKindCase kBlockKinds[] = {
    // Chains of the look-ahead: five collinear segments out of 1 mm each
    // and five back, at most a few seconds at their slowest.
    {"LookAheadChains", true,
     [](int16_t& err) {
       Dwell(err);
       for (int i = 1; i <= 10 && err == 0; ++i)
         SpoolZarnLinearMove(1, 0, 1, 10000 + 100 * (i <= 5 ? i : 10 - i), 0, 0, 0, err);
     },
     20000, 3300},
    // Two segments of 280 mm: the live controller is silent far longer
    // than any fixed margin, so the bound must grow with the moves.
    {"LookAheadLongSegments", true,
     [](int16_t& err) {
       SpoolZarnLinearMove(1, 0, 1, 29000, 0, 0, 0, err);
       if (err == 0) SpoolZarnLinearMove(1, 0, 1, 1000, 0, 0, 0, err);
     },
     0, 8000},
    // Dwells: their own time, 3.3 s each.
    {"Dwells", false,
     [](int16_t& err) {
       for (int i = 0; i < 3 && err == 0; ++i) Dwell(err);
     },
     20000, 9900},
    // Moves coupled to the spindle: 200 steps of the lead each at a tenth of
    // the start feed of 100 (100 steps a second), 2 s a move; X 100 steps.
    {"SyncMoves", false,
     [](int16_t& err) {
       Dwell(err);
       for (int i = 0; i < 4 && err == 0; ++i) RunZarnSyncMoveSpooled(1, 1, 0, i % 2 ? -25 : 25, 0, 0, 200, err);
     },
     24000, 3300},
    // The spindle drive started: a ramp.
    {"SpindleDrive", false,
     [](int16_t& err) {
       Dwell(err);
       if (err == 0) SpoolZarnSpindle(1, 0, 50000, err);
       ShortMoves(2, err);
     },
     26000, 3300},
    // The spindle axis started: a ramp; the relay before it switches at once.
    {"SpindleAxis", false,
     [](int16_t& err) {
       Dwell(err);
       if (err == 0) SetZarnSpindleSpooled(40, 0, err);
       ShortMoves(2, err);
     },
     26000, 3300},
    // The tool outputs: the interval output and its times, the output byte.
    {"ToolOutputs", false,
     [](int16_t& err) {
       Dwell(err);
       if (err == 0) SendZarnCode53Spooled(err);
       if (err == 0) SendZarnIntervalSwitchSpooled(1, err);
       ShortMoves(2, err);
       if (err == 0) SendZarnIntervalSwitchSpooled(0, err);
       if (err == 0) SpoolZarnOutputByte(err);
     },
     14000, 3300},
};

void PrintTo(const BlockKindCase& k, std::ostream* os) { *os << k.name; }

std::string BlockKindName(const ::testing::TestParamInfo<BlockKindCase>& info) { return info.param.name; }

class SpoolBlockKindTest : public ::testing::TestWithParam<BlockKindCase> {
 protected:
  // Runs the row's stream against the peer on the pty, frozen one second
  // in or not; the result and the link ms it took.
  int16_t Run(bool freeze, int64_t& took) {
    const BlockKindCase& k = GetParam();
    SpoolBench bench(LinkWire::kPty);
    SetUpRun();
    gZarnLinkWatchdogMs = kProgramWatchdogMs;
    gLookAheadActive = k.lookAhead ? -1 : 0;
    gMoveStartFeed = 100;
    gUAxisInstalled = -1;
    PeerConfig config = NewestPeer();
    config.spoolLineRate = static_cast<int>(kSpoolLineRate);
    config.spoolBlockMs = 0;
    // The peer runs its blocks at their own pace in link time.
    config.feedTimeScale = 1.0 / kLinkTimeScale;
    config.logBytes = false;
    bench.StartSpoolPeer(config);
    // The level table the blocks' speeds refer to, as a run uploads it.
    int16_t upload = 0;
    UploadZarnRampTable(3, upload);
    EXPECT_EQ(upload, 0);
    std::thread freezer;
    if (freeze)
      freezer = std::thread([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(bench.clock.RealMs(1000)));
        bench.peer.Freeze();
      });
    const int64_t from = ZarnTickCount();
    int16_t err = 0;
    StartZarnSpool(err);
    if (err == 0) k.blocks(err);
    int16_t finish = 0;
    FinishZarnSpool(finish);
    took = ZarnTickCount() - from;
    if (freezer.joinable()) freezer.join();
    EXPECT_EQ(gSpoolStreamOpen, 0);
    gUAxisInstalled = 0;
    gLookAheadActive = 0;
    return err ? err : finish;
  }
};

// The controller stops dead a second in (as a simulator stopped by
// SIGSTOP): the stream is given up once it has been silent past the blocks
// it was sent, each at its slowest, well before the one-minute watchdog.
TEST_P(SpoolBlockKindTest, AFrozenControllerIsGivenUpAfterTheBlocksInItsMemory) {
  const BlockKindCase& k = GetParam();
  if (k.frozenWithinMs == 0) GTEST_SKIP() << "a row for the live controller";
  int64_t took = 0;
  const int16_t err = Run(true, took);
  std::printf("| %s, controller stopped dead 1 s in | told after %lld link ms |\n", k.name,
              static_cast<long long>(took));
  EXPECT_EQ(err, kZarnTimeout);
  EXPECT_GE(took, 1000);
  EXPECT_LT(took, k.frozenWithinMs) << "waited for the watchdog";
}

// The same stream with a live controller that says nothing while it runs:
// no give-up before its end, however long its blocks take.
TEST_P(SpoolBlockKindTest, ALiveControllerRunsTheStreamToItsEnd) {
  const BlockKindCase& k = GetParam();
  int64_t took = 0;
  EXPECT_EQ(Run(false, took), 0);
  std::printf("| %s, live controller | ran %lld link ms |\n", k.name, static_cast<long long>(took));
  EXPECT_GE(took, k.aliveAtLeastMs);
}

INSTANTIATE_TEST_SUITE_P(Kinds, SpoolBlockKindTest, ::testing::ValuesIn(kBlockKinds), BlockKindName);

}  // namespace
