// The spool stream against a controller that misbehaves: stop requests, a
// pause that never ends, a lost byte, error, emergency-stop and limit
// reports, a pulled cable, and a line kept busy without underruns.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "machine/link/connection.h"
#include "machine/link/link_env.h"
#include "machine/link/protocol.h"
#include "machine/settings_names.h"
#include "machine/spool/look_ahead.h"
#include "machine/spool/spool_arcs.h"
#include "machine/spool/spool_moves.h"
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
};

class SpoolFaultTest : public ::testing::TestWithParam<FaultCase> {};

TEST_P(SpoolFaultTest, EndsTheStreamWithinTheWatchdog) {
  const FaultCase& f = GetParam();
  SpoolBench bench;
  SetUpRun();
  PeerConfig config = NewestPeer();
  config.spoolKeepAliveMs = f.keepAliveMs;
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

INSTANTIATE_TEST_SUITE_P(
    Faults, SpoolFaultTest,
    ::testing::Values(FaultCase{"LostByte", SpoolFault::kLostByte, 100, 60, kZarnStopReport, 0, false},
                      FaultCase{"ErrorReport", SpoolFault::kErrorReport, 3, 20, kZarnProtocolError, 0, false},
                      FaultCase{"EmergencyStop", SpoolFault::kEmergencyStop, 3, 20, kZarnEmergencyStopped, 0, false},
                      FaultCase{"LimitStop", SpoolFault::kLimitStop, 5, 20, kZarnStopReport, 0, false},
                      FaultCase{"PauseForever", SpoolFault::kPauseForever, 1, 120, kZarnTimeout, 0, false},
                      FaultCase{"PauseForeverKeptAlive", SpoolFault::kPauseForever, 1, 120, kZarnStopped, 100, true}),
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
