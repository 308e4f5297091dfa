// Cycle records over the real link: the direct forms over a pseudo-terminal
// against the controller peer with its motion model, the spooled twins into
// a stream the peer executes. The peer must end where the recorded calls of
// the same record lead, with one arc command per recorded arc.
#include <gtest/gtest.h>

#include <algorithm>

#include "cycle_fixture.h"
#include "machine/cycles/cycle_state.h"
#include "machine/settings_names.h"
#include "support/test_stroke_font.h"
#include "core/state.h"
#include "machine/cycles/cycle_records.h"
#include "machine/cycles/point_state.h"
#include "machine/spool/spool_stream.h"
#include "machine/state.h"
#include "move_fixture.h"
#include "spool_fixture.h"

namespace {

struct PeerCase {
  const char* name;
  const char* record;
  // The modal values the record runs with (point cycle, font, machine kind).
  void (*prepare)() = nullptr;
};

void PointCycle(int16_t code) {
  gActiveCycleCode = code;
  gCycleDepth = 500;
  gCycleClearance = 300;
  gCyclePrevClearance = gCycleRefZ = 0;
  gCycleParamX = 800;
  gCycleParamK = 250;
  gCycleParamT = 300;
}

void Engraving() {
  LoadTestStrokeFont({"font-height 40", "glyph 73 10 m5,0 l5,40", "glyph 65 30 m0,40 l15,0 l30,40 m7,20 l23,20"});
  gTextTable.assign(501, std::string());
  gTextTable[1] = "AI";
  gEngraveHeight = 500;
  gEngraveDepth = 300;
  gEngraveInfeed = 150;
  gEngraveSafeZ = 400;
  gEngraveAngle = 0.5f;
}

void Turning() {
  gMachineIsLathe = -1;
  gZarnFeatureFlags |= 0x1000;
}

const PeerCase kCases[] = {
    {"circular pocket", "302 x=0 y=0 z=1000 value1=400 value2=500 param2=200 param3=300 value3=100 axisMask=0"},
    {"slot pocket", "317 x=-1500 y=0 z=4000 u=1200 value1=300 value2=500 param2=150 param3=200 value4=50"},
    {"elliptic pocket", "321 x=0 y=0 z=3000 u=2000 value1=200 value2=500 value3=3000 param2=200 param3=300"},
    {"thread", "800 x=0 y=0 z=2000 u=1700 value1=250 value2=300 value3=500 param2=100 param3=400"},
    {"drilling at a point", "79 axisMask=3 x=-3000 y=2000", [] { PointCycle(81); }},
    {"pecking at a point", "79 axisMask=3 x=3000 y=-2000", [] {
       PointCycle(281);
       gCycleClearance = -1500;
       gCycleApproachZ = -100;
       gCycleInfeedStep = 200;
     }},
    {"pocket at a point", "79 axisMask=3 x=-2000 y=-2000", [] { PointCycle(89); }},
    {"text", "61 axisMask=1", Engraving},
    {"text record", "261 axisMask=1 param1=2 x=-4000 y=3000 z=3000 u=1000 value1=1000 value2=1", Engraving},
    {"glyph", "361 axisMask=33 x=3000 value1=500 value2=600 y=200 u=100 z=300 param4=2", Engraving},
    {"groove", "85 axisMask=1 x=-800 y=300 z=50 u=1200 param5=150 value1=500 param2=50", Turning},
    {"thread turning", "700 x=0 y=-2000 value2=30000 z=120 u=40 value1=500 value3=40 axisMask=41", Turning},
};

void Prepare(const PeerCase& c) {
  if (c.prepare) c.prepare();
}

// The recorded calls of the record from the machine's present state.
RecordingMotion Recorded(const PeerCase& c, const ProgramRecord& r, bool spooled) {
  const float feed = gZarnFeed;
  const auto machine = gZarnMachinePos;
  Prepare(c);
  RecordingMotion port(spooled);
  // A thread's helices are chords on the link too.
  port.expandHelices = true;
  int16_t err = 0;
  RunZarnCycleRecord(port, r, 0, err);
  EXPECT_EQ(err, 0);
  EXPECT_FALSE(port.lines.empty());
  ResetCycleState();
  gZarnFeed = feed;
  gZarnMachinePos = machine;
  Prepare(c);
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
  const RecordingMotion expected = Recorded(GetParam(), r, false);
  DirectMotion port;
  int16_t err = 0;
  RunZarnCycleRecord(port, r, 0, err);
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
    const RecordingMotion expected = Recorded(GetParam(), r, true);
    int16_t err = 0;
    StartZarnSpool(err);
    ASSERT_EQ(err, 0);
    SpooledMotion port;
    RunZarnCycleRecord(port, r, 0, err);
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
