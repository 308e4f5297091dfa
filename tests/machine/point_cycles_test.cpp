// The point, engraving and turning cycles in parts: which records run on
// this machine and which are refused before their first move, the move to
// machine coordinates, the drilling's stop above the surface, the thread's
// pass depths, the approach gap of the engraving and the OEM characters of
// an engraved text.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "core/state.h"
#include "cycle_fixture.h"
#include "machine/cycles/cycle_state.h"
#include "machine/settings_names.h"
#include "support/test_stroke_font.h"
#include "machine/cycles/cycle_records.h"
#include "machine/cycles/engrave_cycles.h"
#include "machine/cycles/point_cycles.h"
#include "machine/cycles/turning_cycles.h"
#include "machine/cycles/point_state.h"
#include "machine/state.h"
#include "startup/state.h"

namespace {

// Runs single cycle records, or the cycle functions directly, against a RecordingMotion that logs
// each move as a line of text, and compares those lines with moves worked out by hand. The inputs
// come partly from the record and partly from machine globals, so the table loops set the globals
// they depend on again before each run. Results come back the same way: an error code, the logged
// lines, and globals the cycle leaves behind, such as the approach gap. Z counts downwards in the
// cycles, so a negative Z in an expected line lies above the work zero and a growing one cuts
// deeper.
class PointCyclesTest : public CycleTest {
 protected:
  // The base fixture goes first so that these values are the ones left standing. One travel unit
  // per step leaves no scaling between the two, and the X and Y travel is far larger than any
  // coordinate used below.
  void SetUp() override {
    CycleTest::SetUp();
    gAxisTravelPerStep = {1, 1, 1, 1};
    gZarnAxisTravel[0] = gZarnAxisTravel[1] = 1000000;
  }
};

// Uses EXPECT because a function that returns a value cannot use ASSERT: a text that does not
// parse is reported with its wording, and the test goes on with whatever the record then holds.
ProgramRecord Record(const char* text) {
  ProgramRecord r;
  EXPECT_TRUE(ParseCycleRecord(text, r)) << text;
  return r;
}

// Keeps the lines that begin with head and returns what follows it, in order: "feed Z 40" with
// head "feed Z " gives "40". A line such as "feed rel Z 40" does not match, so relative moves stay
// out.
std::vector<std::string> Starting(const std::vector<std::string>& lines, const std::string& head) {
  std::vector<std::string> out;
  for (const std::string& l : lines)
    if (l.rfind(head, 0) == 0) out.push_back(l.substr(head.size()));
  return out;
}

const std::vector<std::string> kFont = {"font-height 40", "glyph 73 10 m5,0 l5,40"};

TEST_F(PointCyclesTest, RecordsThatCannotRunHereAreRefusedBeforeAnyMove) {
  struct Case {
    const char* what;
    const char* record;
    // -1 stands for a lathe and 0 for none, as with the other flags of this table.
    int16_t lathe;
    int32_t caps;
    int16_t activeCycle;
    bool font;
    int16_t dosing;
    // Whether the record runs on this machine and what the check says are separate answers: a
    // position record without a point cycle does run here, yet the check gives 42.
    int16_t runsHere;
    int16_t check;
  };
  // Neighbouring cases mostly differ in one input. The two grooves with param5=40 and param2=1
  // differ in u: at 1000 the stepover of 0 is needed and gives 19, at 80 it is never used and the
  // record passes. A glyph with u=0 passes only when dosing is on or its depth is 0.
  const Case cases[] = {
      {"grooving on a lathe", "85 axisMask=1 x=-500 u=1000 param5=150 value1=500 param2=50", -1, 0, 0, false, 0, 1, 0},
      {"grooving off a lathe", "85 axisMask=1 x=-500 u=1000 param5=150 value1=500 param2=50", 0, 0, 0, false, 0, 0,
       18},
      {"grooving with a negative peck", "85 axisMask=1 y=-1 u=300 param5=150", -1, 0, 0, false, 0, 1, 19},
      {"grooving with a stepover of 0", "85 axisMask=1 u=1000 param5=40 param2=1", -1, 0, 0, false, 0, 1, 19},
      {"narrow groove, stepover never used", "85 axisMask=1 u=80 param5=40 param2=1", -1, 0, 0, false, 0, 1, 0},
      {"thread turning with the synchronised move", "700 x=5000 y=1000 value2=4000 z=220 u=40", -1, 0x1000, 0, false,
       0, 1, 0},
      {"thread turning without it", "700 x=5000 y=1000 value2=4000 z=220 u=40", -1, 0x0117, 0, false, 0, 0, 18},
      {"thread turning off a lathe", "700 x=5000 y=1000 value2=4000 z=220 u=40", 0, 0x1000, 0, false, 0, 0, 18},
      {"position record with drilling", "79 axisMask=3", 0, 0, 81, false, 0, 1, 0},
      {"position record with the linker's drilling", "79 axisMask=3", 0, 0, 281, false, 0, 1, 0},
      {"position record without a point cycle", "79 axisMask=3", 0, 0, 0, false, 0, 1, 42},
      {"glyph", "361 axisMask=41 value2=400 y=300 u=100 z=300", 0, 0, 0, true, 0, 1, 0},
      {"glyph without infeed", "361 axisMask=41 value2=400 y=300 u=0 z=300", 0, 0, 0, true, 0, 1, 19},
      {"glyph without infeed, dosing", "361 axisMask=41 value2=400 y=300 u=0 z=300", 0, 0, 0, true, -1, 1, 0},
      {"glyph of depth 0 without infeed", "361 axisMask=41 value2=400 y=0 u=0 z=300", 0, 0, 0, true, 0, 1, 0},
      {"glyph index beyond the font", "361 axisMask=224 value2=400 y=300 u=100 z=300", 0, 0, 0, true, 0, 1, 19},
      {"glyph without a font loaded", "361 axisMask=41 value2=400 y=300 u=100 z=300", 0, 0, 0, false, 0, 1, 33},
      {"glyph of a font not loaded", "361 param1=1 axisMask=41 value2=400 y=300 u=100", 0, 0, 0, true, 0, 1, 33},
      {"text", "61 axisMask=1", 0, 0, 0, true, 0, 1, 0},
      {"text without a font", "61 axisMask=1", 0, 0, 0, false, 0, 1, 33},
      {"empty text without a font", "61 axisMask=2", 0, 0, 0, false, 0, 1, 0},
      {"text record without a font", "261 axisMask=1", 0, 0, 0, false, 0, 1, 33},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // An empty list stands for no font, so a font loaded for the case before cannot carry over.
    LoadTestStrokeFont(c.font ? kFont : std::vector<std::string>{});
    gMachineIsLathe = c.lathe;
    gZarnFeatureFlags = c.caps;
    gActiveCycleCode = c.activeCycle;
    // Only entry 1 has text. The records with axisMask=1 therefore need a font, while axisMask=2
    // picks an empty text and passes without one.
    gTextTable.assign(501, std::string());
    gTextTable[1] = "I";
    gEngraveDepth = 300;
    gEngraveInfeed = 100;
    const ProgramRecord r = Record(c.record);
    // The code alone makes it a cycle record, even where this machine cannot run it.
    EXPECT_TRUE(IsZarnCycleRecord(r.code));
    EXPECT_EQ(ZarnRecordRunsHere(r.code) ? 1 : 0, c.runsHere);
    EXPECT_EQ(CheckZarnCycleRecord(r, c.dosing).error, c.check);
    if (c.runsHere == 0) {
      // The executors pass such a record over.
      RecordingMotion port;
      // Starts at -1 so that the 0 expected below has to be written by the executor. The check
      // gives 18 for these records, but the executor reports no error.
      int16_t err = -1;
      RunZarnCycleRecord(port, r, 0, err);
      EXPECT_EQ(err, 0);
      EXPECT_TRUE(port.lines.empty());
    } else if (c.check != 0 && c.dosing == 0) {
      // Here the executor itself must stop with the code the check gave, before it logs a move.
      // Records that pass the check are not run in this test.
      RecordingMotion port;
      int16_t err = 0;
      RunZarnCycleRecord(port, r, 0, err);
      EXPECT_EQ(err, c.check);
      // The message is only built when the expectation fails, that is when there is a line, so
      // front() is never called on an empty list.
      EXPECT_TRUE(port.lines.empty()) << port.lines.front();
    }
  }
}

TEST_F(PointCyclesTest, MoveToMachineCoordinates) {
  struct Case {
    const char* what;
    int16_t relativeFlag;
    // The mask adds 1 for X, 2 for Y, 4 for Z and 8 for U, so 9 moves X and U. Mode 0 is a rapid,
    // 1 a feed.
    int16_t mask, mode;
    int32_t x, y, z, u;
    const char* expected;
  };
  // Absolute targets have the work zero taken off: X 20000 - 1000 = 19000 and U 300 - 50 = 250. In
  // relative mode the numbers go out unchanged as distances, so a Z of 0 means no movement.
  const Case cases[] = {
      {"Z to machine 0 whatever the work zero", 0, 4, 0, 0, 0, 0, 0, "rapid Z -1500"},
      {"the relative flag: Z does not move", -1, 4, 0, 0, 0, 0, 0, "rapid rel Z 0"},
      {"X and U at feed", 0, 9, 1, 20000, 0, 0, 300, "feed XU 19000 250"},
      {"distances while relative", -1, 3, 1, 100, -200, 0, 0, "feed rel XY 100 -200"},
  };
  // Four different work zeros, so that taking the wrong axis's zero would change the expected
  // numbers.
  gWorkZeroX = 1000;
  gWorkZeroY = 2000;
  gWorkZeroZ = 1500;
  gWorkZeroU = 50;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gToolProgramRelative = c.relativeFlag;
    gZarnMachinePos = {7000, 7000, 400, 0, 0};
    RecordingMotion port;
    int16_t err = -1;
    MoveZarnAbsolute(port, c.mask, c.mode, c.x, c.y, c.z, c.u, err);
    EXPECT_EQ(err, 0);
    ASSERT_EQ(port.lines.size(), 1u);
    EXPECT_EQ(port.lines[0], c.expected);
    // The absolute move ends at machine 0, since -1500 counts from a work zero at 1500; the
    // relative one stays at the starting 400.
    if (c.mask == 4) {
      EXPECT_EQ(port.position[2], c.relativeFlag ? 400 : 0);
    }
  }
}

TEST_F(PointCyclesTest, DrillingStopsATenthOfTheClearanceAboveTheSurface) {
  struct Case {
    int32_t clearance;
    int16_t unitScale;
    int32_t drop;  // the rapid below the clearance level
  };
  // 1.00 mm: the minimum 0.50 mm; 12.50 mm: 1.25 mm; 1.25 mm: 12.5 rounds
  // to 12 and the minimum applies; unit scale 2 doubles the minimum.
  const Case cases[] = {{100, 1, 50}, {1250, 1, 1125}, {125, 1, 75}, {1250, 2, 1125}, {400, 2, 300}, {1000, 1, 900}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clearance);
    gStepFactor = c.unitScale;
    gActiveCycleCode = 81;
    gCycleClearance = c.clearance;
    gCycleDepth = 500;
    // The run leaves its clearance level in gCycleRefZ, so the levels and the position go back to
    // 0 or the next case would not start from the surface.
    gCyclePrevClearance = gCycleRefZ = 0;
    gZarnMachinePos = {0, 0, 0, 0, 0};
    RecordingMotion port;
    int16_t err = 0;
    RunZarnCycleRecord(port, Record("79 axisMask=3 x=100 y=100"), 0, err);
    ASSERT_EQ(err, 0);
    // The height of the stop above the surface. For a clearance of 1250 it is 125: Z goes to
    // -1250, rapids down 1125 to -125, feeds 625 to the depth of 500 and retracts 1750 to -1250
    // again.
    const int32_t t = c.clearance - c.drop;
    const std::vector<std::string> expected = {"rapid rel Z " + std::to_string(-c.clearance), "rapid XY 100 100",
                                               "rapid rel Z " + std::to_string(c.drop),
                                               "feed rel Z " + std::to_string(500 + t),
                                               "rapid rel Z " + std::to_string(-(c.clearance + 500))};
    EXPECT_EQ(port.lines, expected);
    // Counted from the stop, not from the surface, so it equals the feed distance.
    EXPECT_EQ(gCycleCurrentDepth, 500 + t);
    EXPECT_EQ(gCycleRefZ, -c.clearance);
  }
}

TEST_F(PointCyclesTest, ThreadPassDepthsShrinkWithDepth) {
  struct Case {
    int32_t infeed, depth;
    std::vector<int> passes;  // main passes, then the two spring passes
  };
  // With an infeed of 40 the step is 40 down to 80, 20 down to 100, 10 down to 200 and 5 from
  // there. An infeed of 3 drops to 1 after 51, half of it in whole numbers. An infeed of 0 still
  // advances by 1, and one larger than the depth is cut back to the depth.
  const Case cases[] = {
      {40, 220, {40, 80, 100, 110, 120, 130, 140, 150, 160, 170, 180, 190, 200, 205, 210, 215, 220, 220, 220}},
      {3, 55, {3, 6, 9, 12, 15, 18, 21, 24, 27, 30, 33, 36, 39, 42, 45, 48, 51, 52, 53, 54, 55, 55, 55}},
      {400, 220, {220, 220, 220}},
      {0, 3, {1, 2, 3, 3, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.infeed);
    RecordingMotion port;
    int16_t err = 0;
    RunZarnThreadTurning(port, {5000, 1000, 4000, c.depth, c.infeed, 500, 0, 41}, err);
    ASSERT_EQ(err, 0);
    std::vector<int> depths;
    for (const std::string& z : Starting(port.lines, "feed Z ")) depths.push_back(std::stoi(z));
    EXPECT_EQ(depths, c.passes);
    // One synchronised move for each pass, the spring passes included.
    EXPECT_EQ(Starting(port.lines, "sync ").size(), c.passes.size());
    // A tenth of the 500 passed in above.
    EXPECT_EQ(gCycleApproachHeight, 50);
  }
}

// The passes go from the work zero in force, which the thread's zero shift
// has put onto the thread: a thread 0.92 mm deep is cut 0.20, 0.40, ... 0.92
// below it, and the retract is the safety distance above it. The record's
// fourth value is none of the cycle's (a radius there once counted twice).
TEST_F(PointCyclesTest, ThreadPassesGoFromTheWorkZeroTheShiftPutOnTheThread) {
  RecordingMotion port;
  int16_t err = 0;
  RunZarnThreadTurning(
      port, ThreadTurningOf(Record("700 axisMask=41 x=0 y=-1500 value2=4000 z=92 u=20 value1=2000 value4=-1000")), err);
  ASSERT_EQ(err, 0);
  std::vector<int> feeds, rapids;
  for (const std::string& z : Starting(port.lines, "feed Z ")) feeds.push_back(std::stoi(z));
  for (const std::string& z : Starting(port.lines, "rapid Z ")) rapids.push_back(std::stoi(z));
  // The step of 20 halves after 60, and the last one is shortened from 100 to the full depth of
  // 92, which the two spring passes repeat.
  EXPECT_EQ(feeds, (std::vector<int>{20, 40, 60, 70, 80, 90, 92, 92, 92}));
  // Each approach a gap of 200 above the previous depth, each retract to the safety distance.
  EXPECT_EQ(rapids.front(), -200);
  // Approaches and retracts alternate, so the even entries are approaches: the second starts from
  // the 20 already cut and stops at -180.
  EXPECT_EQ(rapids.at(2), 20 - 200);
  EXPECT_EQ(rapids.at(1), -2000);
  EXPECT_EQ(rapids.back(), -2000);
}

TEST_F(PointCyclesTest, EngravingApproachGapIsATenthOfTheSafeHeight) {
  struct Case {
    int32_t safe;
    int16_t unitScale;
    int32_t gap;
  };
  // The gap does not fall below 10 times the unit scale: 50 would give 5 and gets 10, and 150 at
  // scale 2 would give 15 and gets 20.
  const Case cases[] = {{1250, 1, 125}, {50, 1, 10}, {300, 1, 30}, {60, 1, 10}, {150, 2, 20}, {250, 1, 25}};
  LoadTestStrokeFont(kFont);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.safe);
    gStepFactor = c.unitScale;
    gEngraveHeight = 400;
    gEngraveDepth = gEngraveInfeed = 100;
    gEngraveSafeZ = c.safe;
    // Both ways into the engraving must give the same gap. The glyph has its height, depth, infeed
    // and safe height in its record, the text takes them from the globals set above.
    for (bool glyph : {false, true}) {
      RecordingMotion port;
      int16_t err = 0;
      // Cleared so that the gap left by the run before cannot satisfy the check.
      gEngraveApproachHeight = 0;
      if (glyph)
        RunZarnGlyphRecord(port, Record(("361 axisMask=41 value2=400 y=100 u=100 z=" + std::to_string(c.safe)).c_str()),
                           err);
      else
        RunZarnQfnTextCycle(port, "I", 0, 0, 0, 20, err);
      ASSERT_EQ(err, 0);
      EXPECT_EQ(gEngraveApproachHeight, c.gap);
      EXPECT_EQ(Starting(port.lines, "rapid Z ").at(2), std::to_string(-c.gap)) << (glyph ? "glyph" : "text");
    }
  }
}

TEST_F(PointCyclesTest, EngravedCharactersAreOemCodes) {
  // One glyph per character, a dot at its own X, so the rapid moves to the
  // strokes tell which glyph each character took.
  struct Char {
    const char* utf8;
    int oem;
  };
  // The umlauts and ß have codes above 127, plain ASCII keeps its own, and the control character
  // is engraved as a space, 32.
  const Char chars[] = {{"ä", 0x84}, {"ö", 0x94}, {"ü", 0x81}, {"Ä", 0x8E}, {"Ö", 0x99},
                        {"Ü", 0x9A}, {"ß", 0xE1}, {"\x01", 32}, {"A", 65}, {"~", 126}};
  std::vector<std::string> font = {"font-height 40"};
  for (size_t i = 0; i < std::size(chars); ++i)
    font.push_back("glyph " + std::to_string(chars[i].oem) + " 0 m" + std::to_string(i) + ",40 l" +
                   std::to_string(i) + ",39");
  LoadTestStrokeFont(font);
  gEngraveHeight = 400;
  gEngraveDepth = gEngraveInfeed = 100;
  gEngraveSafeZ = 300;
  std::string text;
  // The seven German letters take two bytes each in UTF-8, so the text has 17 bytes but must give
  // ten characters.
  for (const Char& c : chars) text += c.utf8;
  RecordingMotion port;
  int16_t err = 0;
  RunZarnQfnTextCycle(port, text, 0, 0, 0, 0, err);
  ASSERT_EQ(err, 0);
  std::vector<std::string> expected;
  // Height 400 over a font height of 40 scales by 10, and no character moves the next one on, so X
  // depends on the glyph alone: ß, at index 6, starts at 60. The font's top, 40, comes out at Y 0.
  // Comparing the whole list also catches a dropped or doubled character.
  for (size_t i = 0; i < std::size(chars); ++i) expected.push_back(std::to_string(10 * i) + " 0");
  EXPECT_EQ(Starting(port.lines, "rapid XY "), expected);
}

}  // namespace
