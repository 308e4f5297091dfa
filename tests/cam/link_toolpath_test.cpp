// The linker's steps over the tool-path libraries, run against the real
// libraries on a real program store: link contours followed with the tool
// radius or cleared as pockets, the contour module's pockets with islands,
// and TrueType glyphs cleared or followed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <vector>

#include "cam/linker/arc_encoding.h"
#include "cam/linker/link_io.h"
#include "cam/linker/state.h"
#include "cam/toolpaths/exchange_files.h"
#include "cam/toolpaths/link_contours.h"
#include "cam/toolpaths/link_records.h"
#include "cam/toolpaths/link_text_outlines.h"
#include "cam/toolpaths/state.h"
#include "core/state.h"
#include "linker_fixture.h"
#include "machine/cycles/cycle_state.h"
#include "platform/pocketlib/pocketlib.h"
#include "toolpath_outline_source.h"

namespace {

constexpr int16_t kApproach = 324, kContourStart = 396, kGroupEnd = 397, kLift = 398, kHelix = 696;

struct Move {
  int16_t code;  // 1 line, 2 / 3 arc
  int32_t x, y;  // line end, or arc start
  int32_t cx = 0, cy = 0, ex = 0, ey = 0;
};

class LinkToolpathTest : public LinkerTest {
 protected:
  void SetUp() override {
    LinkerTest::SetUp();
    ResetToolpathState();
    pocketlib::ForceNextResult(0);
    pocketlib::ForceEmptyResult(false);
    gLinkTechnoNumber = 7;
    gLinkElementNo = 3;
    gLinkFeedCode = 20;
    gLinkFeed = 100;
    gLinkTotalDepth = 500;
    gLinkInfeed = 100;
    gLinkSafeZ = 200;
    gStepFactor = 1;
  }
  void TearDown() override {
    pocketlib::ForceNextResult(0);
    pocketlib::ForceEmptyResult(false);
    // Every run leaves the private folder empty.
    const std::string folder = ExchangeFolder();
    if (!folder.empty()) {
      EXPECT_TRUE(std::filesystem::is_empty(folder));
    }
    LinkerTest::TearDown();
  }

  // The moves as the linker writes them, from record 0, starting at (sx, sy).
  void WriteMoves(int32_t sx, int32_t sy, const std::vector<Move>& moves) {
    gLinkAppendIndex = 0;
    gProgramRecordIndex = -1;
    gLinkPosX = sx;
    gLinkPosY = sy;
    int16_t error = 0;
    for (const Move& m : moves) {
      AdvanceProgramRecordIndex(error);
      ProgramRecord* r = WriteLinkRecordAt(gProgramRecordIndex, m.code, error);
      ASSERT_NE(r, nullptr);
      r->axisMask = kAxisX | kAxisY;
      r->x = m.x;
      r->y = m.y;
      r->z = m.cx;
      r->u = m.cy;
      r->value44 = m.ex;
      r->value48 = m.ey;
    }
  }
  std::vector<ProgramRecord> Written() {
    std::vector<ProgramRecord> out;
    for (int32_t i = gLinkAppendIndex; i <= gProgramRecordIndex; ++i) out.push_back(RecordAt(i));
    return out;
  }
  static std::vector<int16_t> Codes(const std::vector<ProgramRecord>& list) {
    std::vector<int16_t> c;
    for (const ProgramRecord& r : list) c.push_back(r.code);
    return c;
  }
  int16_t Follow() {
    int16_t error = 0;
    float overlap = 0, angle = 0;
    FollowLinkContoursWithToolSide(0, overlap, angle, error);
    return error;
  }
  int16_t Pocket(int16_t mode, float angle = 0) {
    int16_t error = 0;
    float overlap = 0;
    FollowLinkContoursWithToolSide(mode, overlap, angle, error);
    return error;
  }
};

// A 40 x 30 mm rectangle counter-clockwise from (0, 0), as line moves.
std::vector<Move> Rectangle(int32_t w = 4000, int32_t h = 3000) {
  return {{1, w, 0}, {1, w, h}, {1, 0, h}, {1, 0, 0}};
}

TEST_F(LinkToolpathTest, WithoutToolSideTheMovesComeBackCleanedWithoutLibrary) {
  // A zero-length line and an arc that starts where it ends are voided before
  // the file is written; the arc would otherwise come back as a full circle.
  pocketlib::ForceNextResult(pocketlib::kErrTechType);  // would fail if called
  WriteMoves(0, 0,
             {{1, 4000, 0}, {1, 4000, 0}, {3, 4000, 0, 4000, 1000, 4000, 0}, {1, 4000, 3000}, {1, 0, 3000}, {1, 0, 0}});
  gLinkToolRadius = 300;
  gCorrectionSide = 0;
  ASSERT_EQ(Follow(), 0);
  const std::vector<ProgramRecord> out = Written();
  EXPECT_EQ(Codes(out), (std::vector<int16_t>{1, 1, 1, 1}));
  const std::vector<std::pair<int32_t, int32_t>> ends{{4000, 0}, {4000, 3000}, {0, 3000}, {0, 0}};
  for (size_t i = 0; i < out.size() && i < ends.size(); ++i) {
    EXPECT_EQ(out[i].x, ends[i].first) << i;
    EXPECT_EQ(out[i].y, ends[i].second) << i;
    EXPECT_EQ(out[i].stepNo, 7);
    EXPECT_EQ(out[i].elementNo, 3);
    EXPECT_EQ(out[i].param1, 20);
  }
  EXPECT_EQ(gLinkPosX, 0);
  EXPECT_EQ(gLinkPosY, 0);
}

// The moves go to the libraries in memory, with or without a tool side: the
// link works where the temp folder cannot take a file, and makes none.
TEST_F(LinkToolpathTest, NoExchangeFileIsNeededOnEitherSide) {
  RemoveExchangeFolder();
  const char* saved = std::getenv("TMPDIR");
  const std::string savedValue = saved != nullptr ? saved : "";
  const std::string missing = (std::filesystem::temp_directory_path() / "zarn-no-such-folder/sub").string();
  setenv("TMPDIR", missing.c_str(), 1);
  struct Case {
    int16_t side;
    std::vector<int16_t> codes;  // outside, the corners are rounded
  };
  const std::vector<Case> cases{{0, {1, 1, 1, 1}}, {1, {1, 1, 1, 1}}, {2, {1, 3, 1, 3, 1, 3, 1, 3}}};
  for (const Case& c : cases) {
    WriteMoves(0, 0, Rectangle());
    gLinkToolRadius = 300;
    gCorrectionSide = c.side;
    EXPECT_EQ(Follow(), 0) << "side " << c.side;
    EXPECT_EQ(Codes(Written()), c.codes) << "side " << c.side;
  }
  EXPECT_FALSE(std::filesystem::exists(missing));
  if (saved != nullptr) setenv("TMPDIR", savedValue.c_str(), 1);
  else unsetenv("TMPDIR");
}

struct OrientCase {
  const char* name;
  std::vector<Move> moves;
  int16_t clockwise;
  bool reversed;
  int16_t sideAfter;
};

TEST_F(LinkToolpathTest, ClosedContoursTakeTheMillingDirectionAndSwapTheSide) {
  const std::vector<OrientCase> cases = {
      // Counter-clockwise with clockwise milling: reversed, side 1 becomes 2.
      {"ccw, milled clockwise", Rectangle(), 1, true, 2},
      {"ccw, milled counter-clockwise", Rectangle(), 0, false, 1},
      // A straight run has no sense: neither reversed nor swapped.
      {"straight run", {{1, 2000, 0}, {1, 4000, 0}}, 1, false, 1},
  };
  for (const OrientCase& c : cases) {
    WriteMoves(0, 0, c.moves);
    gContourState = 1;
    gLinkClockwise = c.clockwise;
    gCorrectionSide = 1;
    gLinkToolRadius = 0;  // the orientation alone, no library
    ASSERT_EQ(Follow(), 0) << c.name;
    const std::vector<ProgramRecord> out = Written();
    ASSERT_EQ(out.size(), c.moves.size()) << c.name;
    EXPECT_EQ(gCorrectionSide, c.sideAfter) << c.name;
    if (c.reversed) {
      // The reversed rectangle runs (0,0) -> (0,30) -> (40,30) -> (40,0) -> (0,0).
      EXPECT_EQ(out[0].x, 0) << c.name;
      EXPECT_EQ(out[0].y, 3000) << c.name;
    } else {
      EXPECT_EQ(out[0].x, c.moves[0].x) << c.name;
      EXPECT_EQ(out[0].y, c.moves[0].y) << c.name;
    }
  }
}

TEST_F(LinkToolpathTest, FactorTwoDoublesEveryCoordinateAndArcVector) {
  const std::vector<Move> moves{{1, 4000, 0}, {3, 4000, 0, 4000, 1000, 4000, 2000}, {1, 0, 2000}, {1, 0, 0}};
  WriteMoves(0, 0, moves);
  gStepFactor = 1;
  ASSERT_EQ(Follow(), 0);
  const std::vector<ProgramRecord> single = Written();
  WriteMoves(0, 0, moves);
  gStepFactor = 2;
  ASSERT_EQ(Follow(), 0);
  const std::vector<ProgramRecord> twice = Written();
  ASSERT_EQ(Codes(single), Codes(twice));
  for (size_t i = 0; i < twice.size(); ++i) {
    if (twice[i].code == 1) {
      EXPECT_EQ(twice[i].x, 2 * single[i].x) << i;
      EXPECT_EQ(twice[i].y, 2 * single[i].y) << i;
    } else {
      // The arc is encoded from the doubled vector from start to centre.
      ProgramRecord expected;
      int16_t error = 0;
      EncodeLinkArc(expected, 3, 4000, 0, 4000, 1000, 4000, 2000, 2, error);
      EXPECT_EQ(twice[i].x, expected.x);
      EXPECT_EQ(twice[i].z, expected.z);
      EXPECT_EQ(twice[i].value44, expected.value44);
      EXPECT_EQ(twice[i].param2, expected.param2);
    }
  }
  EXPECT_EQ(gLinkPosX, 0);
}

TEST_F(LinkToolpathTest, ToolSideOffsetsTheContourByTheRadius) {
  // Side 1 on a closed contour is its inner side: turned clockwise, the
  // tool runs right of the travel, 3 mm inside the rectangle.
  WriteMoves(0, 0, Rectangle());
  gContourState = 1;
  gLinkClockwise = 1;
  gCorrectionSide = 1;  // left of the counter-clockwise drawing: swapped to 2
  gLinkToolRadius = 300;
  ASSERT_EQ(Follow(), 0);
  EXPECT_EQ(gCorrectionSide, 2);
  EXPECT_NE(pocketlib::LastTechnology().find("WZLAGE,RTS;"), std::string::npos);
  const std::vector<ProgramRecord> out = Written();
  ASSERT_FALSE(out.empty());
  for (const ProgramRecord& r : out) EXPECT_TRUE(r.code == 1 || r.code == 2 || r.code == 3) << r.code;
  // The start lies on the offset path: 3 mm from the nearest edge, inside.
  const int32_t nearest = std::min({gLinkPosX, 4000 - gLinkPosX, gLinkPosY, 3000 - gLinkPosY});
  EXPECT_NEAR(nearest, 300, 1) << gLinkPosX << "," << gLinkPosY;
}

TEST_F(LinkToolpathTest, AResultOfTwoContoursIsJoinedByLiftAndApproach) {
  // A dumbbell: two 4 mm squares joined by a 0.4 mm neck; the inner offset
  // of a 1 mm tool falls apart in two contours.
  WriteMoves(0, 0, {{1, 400, 0}, {1, 400, 180}, {1, 600, 180}, {1, 600, 0}, {1, 1000, 0}, {1, 1000, 400},
                    {1, 600, 400}, {1, 600, 220}, {1, 400, 220}, {1, 400, 400}, {1, 0, 400}, {1, 0, 0}});
  gContourState = 1;
  gLinkClockwise = 0;
  gCorrectionSide = 1;  // left of the counter-clockwise outline: inside
  gLinkToolRadius = 50;
  gStepFactor = 1;
  ASSERT_EQ(Follow(), 0);
  const std::vector<ProgramRecord> out = Written();
  const auto lift = std::find_if(out.begin(), out.end(), [](const ProgramRecord& r) { return r.code == kLift; });
  ASSERT_NE(lift, out.end());
  ASSERT_NE(lift + 1, out.end());
  EXPECT_EQ(std::count_if(out.begin(), out.end(), [](const ProgramRecord& r) { return r.code == kLift; }), 1);
  const ProgramRecord& approach = *(lift + 1);
  EXPECT_EQ(approach.code, kApproach);
  EXPECT_EQ(approach.z, 500);
  EXPECT_EQ(approach.u, 100);
  EXPECT_EQ(approach.value44, 200);
  // The two parts lie on either side of the neck.
  EXPECT_LT(gLinkPosX < 500 ? gLinkPosX : approach.x, 500);
  EXPECT_GT(gLinkPosX < 500 ? approach.x : gLinkPosX, 500);
}

TEST_F(LinkToolpathTest, LibraryFailuresStopWith150) {
  struct Case {
    const char* name;
    int16_t pocketMode;
    int32_t forced;
    bool empty;
  };
  const std::vector<Case> cases = {{"following fails", 0, pocketlib::kErrTechValue, false},
                                   {"clearing fails", 2, pocketlib::kErrTechValue, false},
                                   // An empty clearing must not machine the outline as a path.
                                   {"clearing gives nothing", 1, 0, true}};
  for (const Case& c : cases) {
    WriteMoves(0, 0, Rectangle());
    gContourState = 1;
    gCorrectionSide = 1;
    gLinkToolRadius = 300;
    pocketlib::ForceNextResult(c.forced);
    pocketlib::ForceEmptyResult(c.empty);
    EXPECT_EQ(c.pocketMode == 0 ? Follow() : Pocket(c.pocketMode), 150) << c.name;
    pocketlib::ForceNextResult(0);
    pocketlib::ForceEmptyResult(false);
  }
}

TEST_F(LinkToolpathTest, PocketsGoFromContourToContourByContourStarts) {
  WriteMoves(0, 0, Rectangle());
  gLinkToolRadius = 300;
  gLinkClockwise = 0;
  ASSERT_EQ(Pocket(2), 0);
  const std::string& text = pocketlib::LastTechnology();
  EXPECT_EQ(text.rfind("TECH_TYP,TCA;AVAR,12;", 0), 0u) << text;
  EXPECT_NE(text.find("UML,0;"), std::string::npos) << text;
  const std::vector<ProgramRecord> out = Written();
  const std::vector<int16_t> codes = Codes(out);
  EXPECT_EQ(std::count(codes.begin(), codes.end(), kLift), 0);
  EXPECT_EQ(std::count(codes.begin(), codes.end(), kApproach), 0);
  EXPECT_GE(std::count(codes.begin(), codes.end(), kContourStart), 1);
  EXPECT_NE(codes.front(), kContourStart);
  EXPECT_EQ(gPathEntryWritten, 0);
  // Angle-parallel at 45 degrees, clockwise milling.
  WriteMoves(0, 0, Rectangle());
  gLinkClockwise = 1;
  ASSERT_EQ(Pocket(1, 45), 0);
  EXPECT_EQ(pocketlib::LastTechnology().rfind("TECH_TYP,TCA;AVAR,23;WI,45;WDRM,6;", 0), 0u)
      << pocketlib::LastTechnology();
  EXPECT_NE(pocketlib::LastTechnology().find("UML,1;"), std::string::npos);
}

TEST_F(LinkToolpathTest, AHelixEntryBecomesOneHelixRecordFirst) {
  WriteMoves(0, 0, Rectangle());
  gLinkToolRadius = 300;
  gLinkClockwise = 1;
  gCurrentHelixOn = 1;
  gCurrentHelixPercent = 100;
  ASSERT_EQ(Pocket(2), 0);
  const std::vector<ProgramRecord> out = Written();
  ASSERT_GE(out.size(), 2u);
  EXPECT_EQ(out[0].code, kHelix);
  EXPECT_EQ(out[0].axisMask, 1);
  EXPECT_EQ(gPathEntryWritten, -1);
  EXPECT_EQ(gLinkPosX, out[0].x);
  EXPECT_EQ(gLinkPosY, out[0].y);
  // The helix joins its contour by a line, not by a contour start.
  EXPECT_EQ(out[1].code, 1);
}

// ---- The contour module's pockets ----

class KonturPocketTest : public LinkToolpathTest {
 protected:
  int32_t AddSquare(int32_t x, int32_t y, int32_t size, int32_t contour, int32_t island = 0) {
    const int32_t pts[5][2] = {{x, y}, {x + size, y}, {x + size, y + size}, {x, y + size}, {x, y}};
    int32_t first = 0;
    for (int k = 0; k < 4; ++k) {
      ElementRecord e;
      e.type = kElLine;
      e.layer = 1;
      e.x1 = pts[k][0];
      e.y1 = e.linkY1 = pts[k][1];
      e.x2 = pts[k + 1][0];
      e.y2 = e.linkY2 = pts[k + 1][1];
      e.contourId = contour;
      e.contourSeq = k + 1;
      e.islandOf = island;
      e.state = kLinkStateCandidate;
      const int32_t i = AppendElement(e);
      if (k == 0) first = i;
    }
    return first;
  }
  int16_t Clear(int32_t element, int16_t kind) {
    gLinkAppendIndex = 0;
    gProgramRecordIndex = -1;
    int16_t error = 0;
    float overlap = 0, angle = 0;
    ClearKonturPockets(element, kind, overlap, angle, error);
    return error;
  }
};

TEST_F(KonturPocketTest, AContourWithTwoIslandsIsClearedAroundThem) {
  const int32_t outer = AddSquare(0, 0, 6000, 1);
  AddSquare(1000, 1000, 1000, 2, 1);
  const int32_t island = AddSquare(4000, 4000, 1000, 3, 1);
  gLinkToolRadius = 200;
  // Picking an island clears its outer contour all the same.
  ASSERT_EQ(Clear(island, 2), 0);
  const std::vector<ProgramRecord> out = Written();
  ASSERT_FALSE(out.empty());
  // The path begins with a move; its start is the link position.
  EXPECT_NE(out.front().code, kContourStart);
  EXPECT_EQ(gPathEntryWritten, 0);
  for (const ProgramRecord& r : out) {
    EXPECT_TRUE(r.code == 1 || r.code == 2 || r.code == 3 || r.code == kContourStart) << r.code;
    // No path crosses an island: no point inside either island square.
    if (r.code == 1 || r.code == kContourStart) {
      const bool inFirst = r.x > 1000 && r.x < 2000 && r.y > 1000 && r.y < 2000;
      const bool inSecond = r.x > 4000 && r.x < 5000 && r.y > 4000 && r.y < 5000;
      EXPECT_FALSE(inFirst || inSecond) << r.x << "," << r.y;
    }
  }
  (void)outer;
}

TEST_F(KonturPocketTest, HelixFirstThenTheContourWithoutAContourStart) {
  const int32_t outer = AddSquare(0, 0, 4000, 1);
  gLinkToolRadius = 300;
  gCurrentHelixOn = 1;
  gCurrentHelixPercent = 50;
  gStepFactor = 2;
  ASSERT_EQ(Clear(outer, 2), 0);
  const std::vector<ProgramRecord> out = Written();
  ASSERT_GE(out.size(), 2u);
  EXPECT_EQ(out[0].code, kHelix) << pocketlib::LastTechnology();
  EXPECT_EQ(out[1].code, 1);
  EXPECT_EQ(gPathEntryWritten, -1);
  EXPECT_EQ(gLinkPosX, out[0].x);  // in program units, as the helix record
}

TEST_F(KonturPocketTest, FailuresOfTheStep) {
  // An island whose outer contour is gone: 175.
  AddSquare(1000, 1000, 1000, 2, 9);
  EXPECT_EQ(Clear(1, 2), 175);
  // A library failure or an empty result: 150, nothing machined.
  const int32_t outer = AddSquare(0, 0, 4000, 1);
  gLinkToolRadius = 300;
  pocketlib::ForceEmptyResult(true);
  EXPECT_EQ(Clear(outer, 2), 150);
  pocketlib::ForceEmptyResult(false);
  pocketlib::ForceNextResult(pocketlib::kErrTechValue);
  EXPECT_EQ(Clear(outer, 2), 150);
}

// ---- TrueType glyphs ----

class LinkTextOutlineTest : public LinkToolpathTest {
 protected:
  ScriptedTextOutlines source;
  ScopedPort<TextOutlines> outlinesScope{TextOutlinesPort(), &source};

  int16_t ClearGlyph(char letter, int32_t x = 1000, int32_t y = 2000) {
    int16_t contours = 0, points = 0, error = 0;
    source.Prepare(letter, contours, points);
    float overlap = 0, angle = 0;
    gLinkAppendIndex = 0;
    gProgramRecordIndex = -1;
    ClearLinkTextOutlines(x, y, contours, points, 2, overlap, angle, error);
    return error;
  }
  int16_t FollowGlyph(char letter, int32_t x = 1000, int32_t y = 2000) {
    int16_t contours = 0, points = 0, error = 0;
    source.Prepare(letter, contours, points);
    gLinkAppendIndex = 0;
    gProgramRecordIndex = -1;
    FollowLinkTextOutlines(x, y, contours, points, error);
    return error;
  }
};

TEST_F(LinkTextOutlineTest, AClearedOIsOneGroupFramedByStartAndEnd) {
  gLinkToolRadius = 50;
  ASSERT_EQ(ClearGlyph('O'), 0);
  const std::vector<ProgramRecord> out = Written();
  ASSERT_GE(out.size(), 3u);
  EXPECT_EQ(out.front().code, kApproach);
  EXPECT_EQ(out.front().x, gLinkPosX);
  EXPECT_EQ(out.front().z, 500);
  EXPECT_EQ(out.back().code, kGroupEnd);
  const std::vector<int16_t> codes = Codes(out);
  EXPECT_EQ(std::count(codes.begin(), codes.end(), kApproach), 1);
  EXPECT_EQ(std::count(codes.begin(), codes.end(), kGroupEnd), 1);
  // The ring's paths: more than one contour, each further one opened by 396,
  // and none inside the counter of the O (x 1150..1550, y 2150..2650).
  EXPECT_GE(std::count(codes.begin(), codes.end(), kContourStart), 1);
  for (const ProgramRecord& r : out)
    if (r.code == 1 || r.code == kContourStart) {
      const bool inCounter = r.x > 1200 && r.x < 1500 && r.y > 2200 && r.y < 2600;
      EXPECT_FALSE(inCounter) << r.x << "," << r.y;
    }
}

TEST_F(LinkTextOutlineTest, GroupsPerLetter) {
  gLinkToolRadius = 25;
  struct Case {
    char letter;
    long groups;
  };
  for (const Case& c : {Case{'i', 2}, Case{'B', 1}}) {
    ASSERT_EQ(ClearGlyph(c.letter), 0) << c.letter;
    const std::vector<int16_t> codes = Codes(Written());
    EXPECT_EQ(std::count(codes.begin(), codes.end(), kApproach), c.groups) << c.letter;
    EXPECT_EQ(std::count(codes.begin(), codes.end(), kGroupEnd), c.groups) << c.letter;
    EXPECT_EQ(codes.back(), kGroupEnd) << c.letter;
  }
}

TEST_F(LinkTextOutlineTest, AClearingThatFailsStopsTheLink) {
  gLinkToolRadius = 50;
  pocketlib::ForceNextResult(pocketlib::kErrTechValue);
  EXPECT_EQ(ClearGlyph('O'), 150);
  EXPECT_TRUE(Written().empty());
}

TEST_F(LinkTextOutlineTest, FollowedResultsAreFramedPerContour) {
  gLinkToolRadius = 50;
  gCorrectionSide = 1;
  gLinkClockwise = 0;
  // The dumbbell's inner offset has two contours: 324 moves 398 324 moves 398.
  ASSERT_EQ(FollowGlyph('D'), 0);
  std::vector<int16_t> frame;
  for (int16_t c : Codes(Written()))
    if (c == kApproach || c == kLift) frame.push_back(c);
  EXPECT_EQ(frame, (std::vector<int16_t>{kApproach, kLift, kApproach, kLift}));
  // A contour the offset removes entirely writes only its 398.
  ASSERT_EQ(FollowGlyph('.'), 0);
  EXPECT_EQ(Codes(Written()), (std::vector<int16_t>{kLift}));
}

struct SideCase {
  const char* name;
  int16_t side;
  int32_t radius;
  // Whether the outer path lies inside the outer outline, and the hole's
  // path inside the hole.
  bool outerInside, holeInside;
  bool onContour;
};

TEST_F(LinkTextOutlineTest, TheSideFollowsTheLetter) {
  // "O" at (1000, 2000): outer x 1000..1700, hole x 1150..1550.
  const std::vector<SideCase> cases = {{"inside the letter", 1, 30, true, false, false},
                                       {"outside the letter", 2, 30, false, true, false},
                                       {"no side", 0, 30, false, false, true},
                                       {"no radius", 1, 0, false, false, true}};
  for (const SideCase& c : cases) {
    gCorrectionSide = c.side;
    gLinkToolRadius = c.radius;
    ASSERT_EQ(FollowGlyph('O'), 0) << c.name;
    // Each contour's path: between its 324 and 398, its smallest and largest x.
    std::vector<std::pair<int32_t, int32_t>> spans;
    for (const ProgramRecord& r : Written()) {
      if (r.code == kApproach) spans.push_back({r.x, r.x});
      if ((r.code == 1 || r.code == kApproach) && !spans.empty()) {
        spans.back().first = std::min(spans.back().first, r.x);
        spans.back().second = std::max(spans.back().second, r.x);
      }
    }
    ASSERT_EQ(spans.size(), 2u) << c.name;
    if (c.onContour) {
      EXPECT_EQ(spans[0].first, 1000) << c.name;
      EXPECT_EQ(spans[1].first, 1150) << c.name;
      continue;
    }
    EXPECT_EQ(spans[0].first > 1000, c.outerInside) << c.name << " " << spans[0].first;
    EXPECT_EQ(spans[1].first > 1150, c.holeInside) << c.name << " " << spans[1].first;
  }
}

TEST_F(LinkTextOutlineTest, FactorTwoDoublesThePoints) {
  gLinkToolRadius = 0;
  ASSERT_EQ(FollowGlyph('i'), 0);
  const std::vector<ProgramRecord> single = Written();
  gStepFactor = 2;
  ASSERT_EQ(FollowGlyph('i'), 0);
  const std::vector<ProgramRecord> twice = Written();
  ASSERT_EQ(Codes(single), Codes(twice));
  for (size_t i = 0; i < single.size(); ++i) {
    EXPECT_EQ(twice[i].x, 2 * single[i].x) << i;
    EXPECT_EQ(twice[i].y, 2 * single[i].y) << i;
  }
}

TEST_F(LinkTextOutlineTest, AGlyphWithoutOutlineWritesNothing) {
  int16_t error = 7;
  gLinkAppendIndex = 0;
  gProgramRecordIndex = -1;
  FollowLinkTextOutlines(0, 0, 0, 0, error);
  float overlap = 0, angle = 0;
  ClearLinkTextOutlines(0, 0, 0, 5, 2, overlap, angle, error);
  EXPECT_EQ(error, 7);
  EXPECT_EQ(gProgramRecordIndex, -1);
}

}  // namespace
