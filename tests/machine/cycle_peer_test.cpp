// Milling records over the real link: the direct forms over a pseudo-terminal
// against the controller peer with its motion model, the spooled twins into
// a stream the peer executes. The peer must end where the recorded calls of
// the same record lead, with one arc command per recorded arc.
#include <gtest/gtest.h>

#include <algorithm>

#include "cycle_fixture.h"
#include "machine/cycles/milling_records.h"
#include "machine/spool/spool_stream.h"
#include "machine/state.h"
#include "move_fixture.h"
#include "spool_fixture.h"

namespace {

struct PeerCase {
  const char* name;
  const char* record;
};

const PeerCase kCases[] = {
    {"circular pocket", "302 x=0 y=0 z=1000 value1=400 value2=500 param2=200 param3=300 value3=100 axisMask=0"},
    {"slot pocket", "317 x=-1500 y=0 z=4000 u=1200 value1=300 value2=500 param2=150 param3=200 value4=50"},
    {"elliptic pocket", "321 x=0 y=0 z=3000 u=2000 value1=200 value2=500 value3=3000 param2=200 param3=300"},
    {"thread", "800 x=0 y=0 z=2000 u=1700 value1=250 value2=300 value3=500 param2=100 param3=400"},
};

// The recorded calls of the record from the machine's present state.
RecordingMotion Recorded(const ProgramRecord& r, bool spooled) {
  const float feed = gZarnFeed;
  const auto machine = gZarnMachinePos;
  RecordingMotion port(spooled);
  // A thread's helices are chords on the link too.
  port.expandHelices = true;
  int16_t err = 0;
  RunZarnMillingRecord(port, r, err);
  EXPECT_EQ(err, 0);
  ResetCycleState();
  gZarnFeed = feed;
  gZarnMachinePos = machine;
  return port;
}

size_t Arcs(const std::vector<std::string>& lines) {
  return static_cast<size_t>(
      std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("arc ", 0) == 0; }));
}

class CyclePeerTest : public CycleTest, public ::testing::WithParamInterface<PeerCase> {};

void PrintTo(const PeerCase& c, std::ostream* out) { *out << c.name; }

TEST_P(CyclePeerTest, DirectFormEndsWhereItsCallsLead) {
  MoveBench bench(LinkWire::kPty);
  bench.StartAs(kMoveTable, {20000, 20000, 3000, 0, 0});
  gWorkZeroX = 20000;
  gWorkZeroY = 20000;
  gWorkZeroZ = 4000;
  ProgramRecord r;
  ASSERT_TRUE(ParseCycleRecord(GetParam().record, r));
  const RecordingMotion expected = Recorded(r, false);
  DirectMotion port;
  int16_t err = 0;
  RunZarnMillingRecord(port, r, err);
  ASSERT_EQ(err, 0);
  EXPECT_TRUE(bench.peer.WaitIdle());
  const auto at = bench.peer.Position();
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(gZarnMachinePos[i], expected.position[i]) << "axis " << i;
    EXPECT_EQ(at[i], static_cast<int32_t>(expected.position[i] / gAxisTravelPerStep[i])) << "axis " << i;
  }
  size_t arcs = 0;
  for (const std::string& c : bench.Decoded()) arcs += c.rfind("34 ", 0) == 0 ? 1 : 0;
  EXPECT_EQ(arcs, Arcs(expected.lines));
  EXPECT_TRUE(bench.Violations().empty()) << ::testing::PrintToString(bench.Violations());
}

TEST_P(CyclePeerTest, SpooledTwinEndsWhereItsCallsLead) {
  // Arcs run by the controller (0x0415) over the pseudo-terminal, and as
  // chords on the newest generation (0x2417) over the in-process line at a
  // high rate (the chords are many bytes).
  for (const char* caps : {"capabilities 0x0415", "capabilities 0x2417"}) {
    SCOPED_TRACE(caps);
    const bool newest = std::string(caps).find("2417") != std::string::npos;
    SpoolBench bench(newest ? LinkWire::kChannel : LinkWire::kPty);
    const SpoolCase c = ParseSpoolCase({caps, "steps 80000 40000 8000 0 0", "work-zero 20000 10000 3000 0 0"});
    ASSERT_EQ(c.error, "");
    // Memory for the whole record: what is tested here is where the moves
    // lead, not the stream's flow control.
    PeerConfig peer = c.peer;
    peer.spoolMemory = 65535;
    bench.StartSpoolPeer(peer, newest ? 200000 : kSpoolLineRate);
    ProgramRecord r;
    ASSERT_TRUE(ParseCycleRecord(GetParam().record, r));
    const RecordingMotion expected = Recorded(r, true);
    int16_t err = 0;
    StartZarnSpool(err);
    ASSERT_EQ(err, 0);
    SpooledMotion port;
    RunZarnMillingRecord(port, r, err);
    ASSERT_EQ(err, 0);
    const auto tracked = gZarnStepPos;
    FinishZarnSpool(err);
    ASSERT_EQ(err, 0);
    EXPECT_TRUE(bench.peer.WaitIdle());
    const auto at = bench.peer.Position();
    for (size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(at[i], tracked[i]) << "axis " << i;
      EXPECT_EQ(tracked[i], static_cast<int32_t>(expected.position[i] / gAxisTravelPerStep[i])) << "axis " << i;
    }
    if (!newest) {
      size_t arcs = 0;
      for (const std::string& l : bench.peer.SpoolLog()) arcs += l.rfind("block 34:", 0) == 0 ? 1 : 0;
      EXPECT_EQ(arcs, Arcs(expected.lines));
    }
    EXPECT_TRUE(bench.Violations().empty()) << ::testing::PrintToString(bench.Violations());
  }
}

INSTANTIATE_TEST_SUITE_P(Records, CyclePeerTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<PeerCase>& info) {
                           std::string n = info.param.name;
                           std::replace(n.begin(), n.end(), ' ', '_');
                           return n;
                         });

}  // namespace
