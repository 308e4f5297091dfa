// The failure roads of the manual jog against the controller peer with its
// motion model: whatever makes a jog fail (its ACK lost, a byte out of place
// where the ACK belongs, a raised level that is not taken), the box that
// tells why blocks as the real one does, and while it stands the peer's
// axes stand; afterwards the host holds the position the peer reports.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "machine/link/link_env.h"
#include "machine/manual/jog.h"
#include "machine/manual/manual_state.h"
#include "machine/ports.h"
#include "machine/state.h"
#include "move_fixture.h"

namespace {

using Clock = std::chrono::steady_clock;

// A box that stands for a while, as the operator reads it: what the peer's
// axes did while it stood is taken down.
class StandingBox final : public ControllerErrorReporter {
 public:
  explicit StandingBox(ControllerPeer& p) : peer(p) {}
  void ReportControllerError(int16_t& status) override {
    reported.push_back(status);
    const auto before = peer.Position();
    const bool jogging = peer.Jogging() || peer.MotionRunning();
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    const auto after = peer.Position();
    if (jogging || peer.Jogging() || peer.MotionRunning() || before != after) movedBehind.push_back(status);
  }
  ControllerPeer& peer;
  std::vector<int16_t> reported;
  // The reports behind which an axis moved.
  std::vector<int16_t> movedBehind;
};

// The key 37 held; once the peer has jogged for the hold, a hook may run
// (a fault planted for the next command) and the key is still held for
// the rest.
class HeldLeft final : public ZarnKeyStates {
 public:
  bool IsKeyDown(int key) override {
    if (key != 37) return false;
    const Clock::time_point now = Clock::now();
    if (peer && !jogSeen && peer->Jogging()) {
      jogSeen = true;
      if (onJog) onJog();
    }
    return now < until;
  }
  ControllerPeer* peer = nullptr;
  Clock::time_point until = Clock::now() + std::chrono::seconds(3);
  std::function<void()> onJog;
  bool jogSeen = false;
};

struct FailureCase {
  const char* name;
  int32_t flags;
  // Plants the fault before the jog's key is pressed.
  std::function<void(ControllerPeer&, HeldLeft&)> plant;
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }
std::string CaseName(const ::testing::TestParamInfo<FailureCase>& info) { return info.param.name; }

class JogFailureRoads : public ::testing::TestWithParam<FailureCase> {
 protected:
  void SetUp() override {
    PeerConfig c;
    c.feedTimeScale = 1;
    c.travelEnd = {30000, 30000, 8000, -1};
    c.keepAliveMs = 0;  // a stop crossing a keep-alive is a race of its own
    bench.StartAs(GetParam().flags, kMoveHome, c);
    bench.view.visible = true;
    InstallZarnErrorReporter(&box);
    keys.peer = &bench.peer;
    InstallZarnKeyStates(&keys);
    gJogStepIndex = 0;
    gZarnLinkLossShown = false;
  }
  void TearDown() override {
    InstallZarnKeyStates(nullptr);
    InstallZarnErrorReporter(&bench.reporter);
  }
  MoveBench bench{LinkWire::kPty};
  StandingBox box{bench.peer};
  HeldLeft keys;
};

TEST_P(JogFailureRoads, TheAxisStandsWhileTheBoxStandsAndTheHostKeepsThePeersPosition) {
  GetParam().plant(bench.peer, keys);
  const int16_t err = RunJogKey(37);
  EXPECT_NE(err, 0) << "the jog failed";
  ASSERT_FALSE(box.reported.empty()) << "the operator hears why; jog log "
                                     << ::testing::PrintToString(bench.peer.JogLog());
  EXPECT_TRUE(box.movedBehind.empty()) << "an axis moved behind the box of "
                                       << ::testing::PrintToString(box.movedBehind) << "; jog log "
                                       << ::testing::PrintToString(bench.peer.JogLog());
  ASSERT_TRUE(bench.peer.WaitIdle());
  EXPECT_FALSE(bench.peer.Jogging());
  const std::vector<std::string> log = bench.peer.JogLog();
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back(), "jog end ESC") << ::testing::PrintToString(log);
  EXPECT_EQ(log.front().rfind("jog 36", 0), 0u) << "the controller ran the jog; " << ::testing::PrintToString(log);
  // Half a hundredth of a millimetre per step; an odd count rounds up.
  const int32_t steps = bench.peer.Position()[0];
  EXPECT_EQ(gZarnMachinePos[0], (steps + 1) / 2) << "the host holds where the peer stands";
  EXPECT_EQ(gZarnJogKey, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, JogFailureRoads,
    ::testing::Values(
        // The parameters taken and the jog running, its ACK lost on the way.
        FailureCase{"AckLostOlder", kMoveTable,
                    [](ControllerPeer& p, HeldLeft&) { p.Inject(PeerFaultCase(PeerFault::kNoAck, 36)); }},
        FailureCase{"AckLostNewest", kMoveNewest,
                    [](ControllerPeer& p, HeldLeft&) { p.Inject(PeerFaultCase(PeerFault::kNoAck, 36)); }},
        // A byte out of place where the ACK belongs.
        FailureCase{"GarbageForTheAckOlder", kMoveTable,
                    [](ControllerPeer& p, HeldLeft&) {
                      p.Inject(PeerFaultCase(PeerFault::kNoAck, 36, false, {0x41}));
                    }},
        // The jog runs at its first level; the raise to the second gets no
        // ACK, and the first level still runs.
        FailureCase{"RaisedLevelsAckLostOlder", kMoveTable,
                    [](ControllerPeer& p, HeldLeft& k) {
                      k.onJog = [&p] { p.Inject(PeerFaultCase(PeerFault::kNoAck, 36)); };
                    }}),
    CaseName);

}  // namespace
