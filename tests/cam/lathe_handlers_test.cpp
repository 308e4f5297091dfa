// The turning handlers of runs and arcs: the plain X/Z moves of a turning
// contour's chain, and the refusal of a chain that closes; and the chains of
// a milling technology linked in lathe mode.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cam/linker/lathe_handlers.h"
#include "cam/linker/link_coordinates.h"
#include "cam/linker/link_driver.h"
#include "cam/linker/state.h"
#include "core/records/program_record.h"
#include "core/state.h"
#include "files/state.h"
#include "linker_fixture.h"
#include "machine/state.h"

namespace {

struct Move {
  int16_t code;
  int32_t x, z;
  bool operator==(const Move&) const = default;
};

void PrintTo(const Move& m, std::ostream* os) { *os << "{" << m.code << ", " << m.x << ", " << m.z << "}"; }

class LatheHandlersTest : public LinkerTest {
 protected:
  void SetUp() override {
    LinkerTest::SetUp();
    gLatheMode = -1;
    techno = AddTechno(PlainTechno(2, 1));
    gTechnoOrder = {0, techno};
    gLinkOrderPos = 1;
    gLinkTechnoNumber = 2;
    gLinkElementNo = 7;
    gLinkFeedCode = 200;
    gLinkFeed = 100;
    gLinkToolRadius = 150;
    gLinkAppendIndex = 0;
    gProgramRecordIndex = -1;
    gZarnAbortRequested = 0;
  }
  // A polygon run through the points, first record returned.
  int32_t AddPolygon(const std::vector<std::pair<int32_t, int32_t>>& points, int16_t type = kElPolygon) {
    int32_t first = 0;
    for (size_t i = 0; i + 1 < points.size(); ++i) {
      ElementRecord e;
      e.type = type;
      e.layer = 1;
      e.x1 = points[i].first;
      e.y1 = points[i].second;
      e.x2 = points[i + 1].first;
      e.y2 = points[i + 1].second;
      e.runSeq = static_cast<int32_t>(i + 1);
      const int32_t at = AppendElement(e);
      if (i == 0) first = at;
    }
    return first;
  }
  std::vector<Move> Moves() {
    std::vector<Move> out;
    for (int32_t i = 0; i <= gProgramRecordIndex; ++i) {
      const ProgramRecord r = RecordAt(i);
      out.push_back({r.code, r.x, r.z});
    }
    return out;
  }
  int16_t techno = 0;
};

struct PolygonCase {
  const char* name;
  bool atLastPoint;
  int16_t firstElement;
  std::vector<Move> moves;
  int32_t linkX, linkY;  // the link position afterwards
};

TEST_F(LatheHandlersTest, PolygonRunsForwardAndBackwardAsFirstOrLaterElement) {
  const PolygonCase cases[] = {
      {"second element at its first point", false, 0,
       {{1, 0, 1000}, {1, 1000, 1000}, {1, 1000, 500}, {1, 2000, 500}}, 9000, 9000},
      {"first element at its first point", false, -1, {{1, 1000, 1000}, {1, 1000, 500}, {1, 2000, 500}}, 0, 1000},
      {"second element at its last point", true, 0,
       {{1, 2000, 500}, {1, 1000, 500}, {1, 1000, 1000}, {1, 0, 1000}}, 9000, 9000},
  };
  for (const PolygonCase& c : cases) {
    SCOPED_TRACE(c.name);
    const int32_t first = AddPolygon({{0, 1000}, {1000, 1000}, {1000, 500}, {2000, 500}});
    PrepareLinkCoordinates();
    gProgramRecordIndex = -1;
    gZarnAbortRequested = 0;
    gLinkPosX = gLinkPosY = 9000;
    int32_t index = c.atLastPoint ? first + 2 : first;
    int16_t flag = c.firstElement, error = 0;
    LinkTurningPolygonElement(index, flag, error);
    ASSERT_EQ(error, 0);
    EXPECT_EQ(Moves(), c.moves);
    EXPECT_EQ(gLinkPosX, c.linkX);
    EXPECT_EQ(gLinkPosY, c.linkY);
    EXPECT_EQ(gChainPosX, c.moves.back().x);
    EXPECT_EQ(gChainPosY, c.moves.back().z);
    for (int32_t i = first; i <= first + 2; ++i) EXPECT_EQ(ElementAt(i).state, 0) << i;
    EXPECT_EQ(gZarnAbortRequested, 0);
  }
}

TEST_F(LatheHandlersTest, TurningAxisAlongYPutsTheDrawingYIntoX) {
  host.latheFlags = 1;
  const int32_t first = AddPolygon({{0, 0}, {1000, 250}});
  PrepareLinkCoordinates();
  int32_t index = first;
  int16_t flag = -1, error = 0;
  LinkTurningPolygonElement(index, flag, error);
  ASSERT_EQ(error, 0);
  const ProgramRecord r = RecordAt(0);
  EXPECT_EQ(r.axisMask, 5);
  EXPECT_EQ(r.x, 250);
  EXPECT_EQ(r.z, 1000);
  EXPECT_EQ(r.param1, 200);
  EXPECT_EQ(r.param5, 150);
  EXPECT_EQ(gChainPosX, 1000) << "the chain position stays in drawing coordinates";
  EXPECT_EQ(gChainPosY, 250);
}

TEST_F(LatheHandlersTest, ClosedRunsAndChainsBackAtTheirStartAreRefused) {
  // A run closed in itself: 132 before any record.
  const int32_t closed = AddPolygon({{0, 0}, {1000, 0}, {1000, 1000}, {0, 0}});
  // An open run that ends at the chain's start.
  const int32_t back = AddPolygon({{5000, 0}, {6000, 0}, {5001, 1}}, kElFreehand);
  PrepareLinkCoordinates();
  int32_t index = closed;
  int16_t flag = 0, error = 0;
  LinkTurningPolygonElement(index, flag, error);
  EXPECT_EQ(error, kLinkErrTurningClosed);
  EXPECT_EQ(gProgramRecordIndex, -1);
  EXPECT_EQ(gZarnAbortRequested, -1);

  gZarnAbortRequested = 0;
  gLinkPosX = 5000;
  gLinkPosY = 0;
  index = back;
  flag = 0;
  LinkTurningPolygonElement(index, flag, error);
  EXPECT_EQ(error, kLinkErrTurningClosed);
  EXPECT_EQ(gZarnAbortRequested, -1);
}

TEST_F(LatheHandlersTest, ArcCodeFollowsTheEntryAndTheAxisDirection) {
  // Quarter arc about (1000, 0) from (2000, 0) (angle 0) to (1000, 1000) (angle 90).
  struct Case {
    const char* name;
    int16_t latheFlags, entry;
    int16_t code;
    int32_t x, y, z, u, e44, e48;
    int32_t chainX, chainY;
  } cases[] = {
      {"at its first point", 0, 1, 2, 2000, 0, 1000, 0, 1000, 1000, 1000, 1000},
      {"at its end point", 0, 0, 3, 1000, 1000, 1000, 0, 2000, 0, 2000, 0},
      {"at its first point, axis along y", 1, 1, 3, 0, 2000, 0, 1000, 1000, 1000, 1000, 1000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ElementRecord e;
    e.type = kElArc;
    e.layer = 1;
    e.x1 = 2000;
    e.y1 = 0;
    e.x2 = 1000;
    e.y2 = 0;
    e.angle1 = 0.0f;
    e.angle2 = 1.5707964f;
    const int32_t arc = AppendElement(e);
    PrepareLinkCoordinates();
    host.latheFlags = c.latheFlags;
    gProgramRecordIndex = -1;
    gLinkPosX = gLinkPosY = 9000;
    int16_t entry = c.entry, error = 0;
    LinkTurningArcElement(arc, entry, error);
    ASSERT_EQ(error, 0);
    const ProgramRecord r = RecordAt(0);
    EXPECT_EQ(r.code, c.code);
    EXPECT_EQ(r.x, c.x);
    EXPECT_EQ(r.y, c.y);
    EXPECT_EQ(r.z, c.z);
    EXPECT_EQ(r.u, c.u);
    EXPECT_EQ(r.value44, c.e44);
    EXPECT_EQ(r.value48, c.e48);
    EXPECT_EQ(r.param5, 150);
    EXPECT_EQ(gChainPosX, c.chainX);
    EXPECT_EQ(gChainPosY, c.chainY);
    EXPECT_EQ(ElementAt(arc).state, 0);
  }
}

TEST_F(LatheHandlersTest, CurveWritesEachComputedPointOnce) {
  // The polygon builder gives the control points themselves: the repeated
  // point is written once.
  const int32_t first =
      AddPolygon({{0, 1000}, {1000, 1000}, {1000, 1000}, {2000, 500}}, kElCurveApproximation);
  PrepareLinkCoordinates();
  int16_t flag = 0, error = 0;
  LinkTurningCurveElement(first, flag, error);
  ASSERT_EQ(error, 0);
  const std::vector<Move> moves = Moves();
  ASSERT_FALSE(moves.empty());
  EXPECT_EQ(moves.front(), (Move{1, 0, 1000}));
  EXPECT_EQ(moves.back(), (Move{1, 2000, 500}));
  for (size_t i = 1; i < moves.size(); ++i)
    EXPECT_FALSE(moves[i].x == moves[i - 1].x && moves[i].z == moves[i - 1].z) << i;
  for (int32_t i = first; i <= first + 2; ++i) EXPECT_EQ(ElementAt(i).state, 0) << i;
}

}  // namespace

namespace {

// A milling technology in lathe mode without pocket clearing: an open path
// of two lines and then a closed square on its layer. Without a tool-side
// correction the tool runs on the drawn lines, the square as drawn too: the
// open path before it must not turn it into a cleared pocket.
TEST_F(LinkerTest, LatheMillingFollowsAClosedChainAfterAnOpenPathAsDrawn) {
  gLatheMode = -1;
  gStockOuterRadius = 2000;
  gStockInnerRadius = 0;
  TechnoRecord t = PlainTechno(0, 1);
  t.toolDiameter = 200;
  t.safetyDistance = 2500;
  t.totalDepth = 100;
  t.partialInfeed = 50;
  AddMarker(AddTechno(t), 0, 1000);
  AddElement(kElLine, 1, 0, 1000, 1000, 1000);
  AddElement(kElLine, 1, 1000, 1000, 1000, 2000);
  AddElement(kElLine, 1, 5000, 5000, 6000, 5000);
  AddElement(kElLine, 1, 6000, 5000, 6000, 6000);
  AddElement(kElLine, 1, 6000, 6000, 5000, 6000);
  AddElement(kElLine, 1, 5000, 6000, 5000, 5000);
  int16_t error = 0;
  LinkDrawingToProgram(error);
  ASSERT_EQ(error, 0);
  // The passes: their start (code 324), their linear moves and their end (398).
  std::string passes;
  bool in = false;
  for (int32_t i = 0; i <= gProgramLastIndex; ++i) {
    const ProgramRecord r = RecordAt(i);
    const std::string at = std::to_string(r.x) + "," + std::to_string(r.y);
    if (r.code == 324) in = true;
    if (!in) continue;
    if (r.code == 324) passes += "S " + at + " ";
    else if (r.code == kCmdLinear) passes += at + " ";
    else if (r.code == 398) passes += "E ";
    else passes += "?" + std::to_string(r.code) + " ";
    if (r.code == 398) in = false;
  }
  EXPECT_EQ(passes, "S 0,1000 1000,1000 1000,2000 E S 5000,5000 6000,5000 6000,6000 5000,6000 5000,5000 E ")
      << ListText(gProgramLastIndex);
}

}  // namespace
