// The chain searches on small drawings: nearness per axis, closing, entry
// ends, point groups, the mode word, and ties to the lower index; the next-part
// search's ties and exclusions; the slot and rectangle geometry.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "cam/linker/chain_geometry.h"
#include "cam/linker/chain_index.h"
#include "cam/linker/chain_search.h"
#include "cam/linker/link_chain.h"
#include "cam/linker/link_coordinates.h"
#include "cam/linker/link_io.h"
#include "cam/linker/next_part.h"
#include "cam/linker/state.h"
#include "core/state.h"
#include "linker_fixture.h"

namespace {

// A quarter turn. The angles in the element records are radians.
constexpr float kHalfPi = 1.570796f;

// Common ground of the chain tests. The searches read the element store and the link position from
// globals and write their results into the members below. GoogleTest builds a new fixture object
// for each test, so these start at 0 there, but within one test `error` carries over from call to
// call.
class LinkChainTest : public LinkerTest {
 protected:
  // Makes every element of layer 1 a candidate, as the technology order does.
  void Prepare() {
    // Call this after the last element is added, and change single states only afterwards, because
    // the loop puts every element back to candidate.
    PrepareLinkCoordinates();
    // Elements count from 1, and gElementCount is one past the last. Other layers become
    // candidates too, so a test with two layers shows that the search itself looks at the layer.
    for (int32_t i = 1; i < gElementCount; ++i) ElementAt(i).state = kLinkStateCandidate;
  }
  int16_t StateOf(int32_t i) { return ElementAt(i).state; }
  // Sets the link position, the point at which MarkContourChain looks for its first element.
  void At(int32_t x, int32_t y) {
    gLinkPosX = x;
    gLinkPosY = y;
  }
  // Appends a run of n points as n - 1 consecutive records, numbered from 1 by runSeq, and returns
  // the index of the first. Four points with the last equal to the first give a closed ring of
  // three records. The list needs at least one point, and a single point adds no record and
  // returns 0.
  int32_t Polygon(std::initializer_list<std::pair<int32_t, int32_t>> points, int16_t type = kElPolygon) {
    int32_t first = 0, seq = 1;
    auto it = points.begin();
    auto prev = *it++;
    for (; it != points.end(); ++it, ++seq) {
      ElementRecord e;
      e.type = type;
      e.layer = 1;
      e.x1 = prev.first;
      e.y1 = prev.second;
      e.x2 = it->first;
      e.y2 = it->second;
      e.runSeq = seq;
      const int32_t i = AppendElement(e);
      // Index 0 holds no element of a drawing, so it can stand for "none yet".
      if (first == 0) first = i;
      prev = *it;
    }
    return first;
  }
  int32_t sx = 0, sy = 0, ex = 0, ey = 0;
  int16_t error = 0;
};

struct NearCase {
  int32_t dx, dy;
  bool joins;
};

// The mode word of a technology's chains: for a single-part technology
// (number 0: its key is layer x 1000) it is correction x 256 + machining
// state when there is a correction or the state is 2 or 4, otherwise 0;
// search state 1. A numbered technology's chains search with state 2 (its
// mode word is read by no search: -1 leaves it unchecked).
TEST_F(LinkChainTest, ChainKeyGivesASinglePartTechnologyAModeWordOnlyWithCorrectionOrPocketState) {
  // Worked rows: correction 2 with state 1 gives 2 x 256 + 1 = 513, and correction 1 with state 3
  // gives 259. State 3 without correction gives 0, while state 2 or 4 alone gives 2 or 4. The
  // numbered technology 5 has its own number as key, not layer x 1000.
  struct Case {
    int16_t number, layer, correction, state;
    int16_t key, searchState, mode;
  } cases[] = {
      {0, 1, 0, 3, 1000, 1, 0},  {0, 1, 0, 1, 1000, 1, 0},   {0, 2, 0, 2, 2000, 1, 2},
      {0, 1, 0, 4, 1000, 1, 4},  {0, 1, 2, 1, 1000, 1, 513}, {0, 3, 1, 3, 3000, 1, 259},
      {5, 1, 0, 3, 5, 2, -1},
  };
  for (const Case& c : cases) {
    gLinkTechnoNumber = c.number;
    gLinkLayer = c.layer;
    gCorrectionSide = c.correction;
    gContourState = c.state;
    HandlerCall call;
    // A value that no row expects, so a mode word left unwritten fails the checked rows.
    int16_t mode = -7;
    EXPECT_EQ(TechnologyChainKey(call, mode), c.key) << c.number << "/" << c.layer;
    EXPECT_EQ(call.searchState, c.searchState) << c.number << "/" << c.layer;
    if (c.mode != -1) {
      EXPECT_EQ(mode, c.mode) << c.number << "/" << c.layer << " correction " << c.correction << " state " << c.state;
    }
  }
}

// The tolerance holds for x and y separately: (2, 2) joins although it is about 2.8 units away in
// a straight line, while (3, 0) does not.
TEST_F(LinkChainTest, LineEndsJoinWithinTwoUnitsPerAxis) {
  for (const NearCase c : {NearCase{2, 2, true}, NearCase{-2, 2, true}, NearCase{3, 0, false}, NearCase{0, -3, false},
                           NearCase{2, -2, true}}) {
    SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
    // The rows share one fixture object, so the store is set up anew for each; lines left from the
    // row before would lie at the same places and be picked instead.
    ResetCoreState();
    SizeRecordStoreBlocks();
    OpenElementStore();
    const int32_t a = AddElement(kElLine, 1, 0, 0, 1000, 0);
    const int32_t b = AddElement(kElLine, 1, 1000 + c.dx, c.dy, 1000, 1000);
    Prepare();
    At(0, 0);
    MarkContourChain(1, sx, sy, ex, ey, 0, error);
    EXPECT_EQ(error, 0);
    EXPECT_EQ(StateOf(a), kLinkStateChained);
    EXPECT_EQ(StateOf(b), c.joins ? kLinkStateChained : kLinkStateCandidate);
    // Both outcomes end at x 1000, so y tells them apart: the joined chain ends at (1000, 1000),
    // the single line at (1000, 0).
    EXPECT_EQ(ex, c.joins ? 1000 : 1000);
    EXPECT_EQ(ey, c.joins ? 1000 : 0);
    // Two joined lines count as a contour even when they are open; a line alone is state 0.
    EXPECT_EQ(gContourState, c.joins ? 1 : 0);
  }
}

// The chain runs through the records in the order 1, 3, 2, 4, so each step has to search the whole
// store and not just go on from the last index.
TEST_F(LinkChainTest, FourLinesFromTheLinkPositionClose) {
  AddElement(kElLine, 1, 0, 0, 1000, 0);
  AddElement(kElLine, 1, 1000, 1000, 0, 1000);  // stored against the chain's order
  AddElement(kElLine, 1, 1000, 0, 1000, 1000);
  AddElement(kElLine, 1, 0, 1000, 0, 0);
  Prepare();
  At(0, 0);
  // The mode word 0x0102 carries correction 1 in its high byte and state 2 in its low byte. The
  // correction is kept, while the state comes out as 1 for the chain that was found.
  MarkContourChain(1, sx, sy, ex, ey, 0x0102, error);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(gContourState, 1);
  EXPECT_EQ(gCorrectionSide, 1);
  EXPECT_EQ((LinkPoint{sx, sy}), (LinkPoint{0, 0}));
  EXPECT_EQ((LinkPoint{ex, ey}), (LinkPoint{0, 0}));
  for (int32_t i = 1; i <= 4; ++i) EXPECT_EQ(StateOf(i), kLinkStateChained);
}

// The second end (1, 1) lies within two units of the link position, so the line is travelled from
// there towards (5000, 0).
TEST_F(LinkChainTest, SingleOpenLineStartsAtTheNearerEnd) {
  AddElement(kElLine, 1, 5000, 0, 1, 1);
  Prepare();
  At(0, 0);
  // Correction 2 is asked for, but a single open line ends up with side 0. A circle with the same
  // mode word keeps its side, as CircleOutsidePocketModeIsASinglePart shows.
  MarkContourChain(1, sx, sy, ex, ey, 0x0201, error);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(gContourState, 0);
  EXPECT_EQ(gCorrectionSide, 0);
  // The touched end stays where the search stood; the far end is the end.
  EXPECT_EQ((LinkPoint{sx, sy}), (LinkPoint{0, 0}));
  EXPECT_EQ((LinkPoint{ex, ey}), (LinkPoint{5000, 0}));
}

// Each line misses for one reason only: the first is on the right layer but 500 units off, the
// second starts at the position but lies on layer 2.
TEST_F(LinkChainTest, NothingAtTheLinkPositionIs66) {
  AddElement(kElLine, 1, 500, 500, 900, 900);
  AddElement(kElLine, 2, 0, 0, 900, 900);  // another layer
  Prepare();
  At(0, 0);
  MarkContourChain(1, sx, sy, ex, ey, 0, error);
  EXPECT_EQ(error, kLinkErrNoElement);
}

// Both ends of the dot lie within two units of the link position. If that alone counted as closed,
// the chain would stop at the dot and never reach the line at (1, 1).
TEST_F(LinkChainTest, ZeroLengthLineDoesNotCloseAChain) {
  const int32_t dot = AddElement(kElLine, 1, 0, 0, 1, 1);
  const int32_t line = AddElement(kElLine, 1, 1, 1, 800, 0);
  Prepare();
  At(0, 0);
  MarkContourChain(1, sx, sy, ex, ey, 0, error);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(StateOf(dot), kLinkStateChained);
  EXPECT_EQ(StateOf(line), kLinkStateChained);
  EXPECT_EQ(gContourState, 1);  // an open chain of two
  EXPECT_EQ((LinkPoint{ex, ey}), (LinkPoint{800, 0}));
}

// The ring touches the link position as the first line does, but the line has the lower index and
// starts the chain. A closed run can only be a chain of its own, so it has to stay available for a
// later search.
TEST_F(LinkChainTest, ClosedPolygonMetAfterAnotherElementStaysACandidate) {
  AddElement(kElLine, 1, 0, 0, 300, 0);
  const int32_t ring = Polygon({{0, 0}, {0, 500}, {500, 500}, {0, 0}});
  const int32_t single = Polygon({{300, 0}, {300, 900}});
  Prepare();
  At(0, 0);
  MarkContourChain(1, sx, sy, ex, ey, 0, error);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(StateOf(ring), kLinkStateCandidate);
  // The run of one record starts where the line ends, yet it is taken out of the search instead of
  // extending the chain.
  EXPECT_EQ(StateOf(single), kLinkStateDone);  // a run of one record is excluded
}

// The position is one unit off the corner on both axes, which is still within the tolerance.
TEST_F(LinkChainTest, ClosedPolygonAtTheStartIsTakenWhole) {
  const int32_t ring = Polygon({{0, 0}, {0, 500}, {500, 500}, {0, 0}});
  Prepare();
  At(1, -1);
  MarkContourChain(1, sx, sy, ex, ey, 0x0300, error);
  EXPECT_EQ(error, 0);
  // The records of a run are consecutive, so marking the whole ring means ring, ring + 1 and ring
  // + 2.
  for (int32_t i = ring; i < ring + 3; ++i) EXPECT_EQ(StateOf(i), kLinkStateChained);
  EXPECT_EQ(gContourState, 1);
  EXPECT_EQ(gCorrectionSide, 3);
}

// Only the first point lies near the link position. The second, 800 units away, is marked because
// it shares layer and colour, so distance plays no part once the group is found.
TEST_F(LinkChainTest, PointMarksItsGroupOfLayerAndColour) {
  const int32_t p = AddElement(kElPoint, 1, 100, 100, 0, 0, 7);
  const int32_t same = AddElement(kElPoint, 1, 900, 900, 0, 0, 7);
  const int32_t otherColour = AddElement(kElPoint, 1, 950, 900, 0, 0, 8);
  const int32_t otherLayer = AddElement(kElPoint, 2, 990, 900, 0, 0, 7);
  Prepare();
  At(101, 99);
  MarkContourChain(1, sx, sy, ex, ey, 0, error);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(StateOf(p), kLinkStateChained);
  EXPECT_EQ(StateOf(same), kLinkStateChained);
  EXPECT_EQ(StateOf(otherColour), kLinkStateCandidate);
  EXPECT_EQ(StateOf(otherLayer), kLinkStateCandidate);
  EXPECT_EQ(gContourState, 0);
  // The start is the point's own coordinates and not the link position (101, 99).
  EXPECT_EQ((LinkPoint{sx, sy}), (LinkPoint{100, 100}));
}

// A circle is stored as a point on its circumference and then its centre, so these two have radius
// 100 and 300 about (0, 0). The last argument is the colour, which the partner must share.
TEST_F(LinkChainTest, SteppedBoreTakesTheLargerConcentricCircle) {
  const int32_t small = AddElement(kElCircle, 1, 100, 0, 0, 0, 5);
  const int32_t large = AddElement(kElCircle, 1, 300, 0, 0, 0, 5);
  Prepare();
  At(100, 0);
  MarkContourChain(1, sx, sy, ex, ey, 4, error);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(StateOf(small), kLinkStateChained);
  EXPECT_EQ(StateOf(large), kLinkStateChained);
  EXPECT_EQ(gContourState, 4);
  // The position touches the small circle, but the chain starts on the large one and ends at the
  // common centre.
  EXPECT_EQ((LinkPoint{sx, sy}), (LinkPoint{300, 0}));
  EXPECT_EQ((LinkPoint{ex, ey}), (LinkPoint{0, 0}));
}

// The second circle is concentric but has another colour, so it is no partner, and state 4 falls
// back to 2.
TEST_F(LinkChainTest, SteppedBoreWithoutPartnerBecomesAPocket) {
  AddElement(kElCircle, 1, 100, 0, 0, 0, 5);
  AddElement(kElCircle, 1, 300, 0, 0, 0, 6);  // another colour
  Prepare();
  At(100, 0);
  MarkContourChain(1, sx, sy, ex, ey, 4, error);
  EXPECT_EQ(gContourState, 2);
}

TEST_F(LinkChainTest, CircleOutsidePocketModeIsASinglePart) {
  AddElement(kElCircle, 1, 100, 0, 0, 0);
  Prepare();
  At(100, 0);
  MarkContourChain(1, sx, sy, ex, ey, 0x0201, error);
  EXPECT_EQ(gContourState, 0);
  EXPECT_EQ(gCorrectionSide, 2);
}

// The dimension lies on the same two points as the line and has the lower index, so the search
// meets it and has to put it aside to get to the line.
TEST_F(LinkChainTest, OtherTypesAreExcluded) {
  const int32_t dim = AddElement(kElDimHorizontal, 1, 0, 0, 100, 0);
  AddElement(kElLine, 1, 0, 0, 100, 0);
  Prepare();
  At(0, 0);
  MarkContourChain(1, sx, sy, ex, ey, 0, error);
  EXPECT_EQ(StateOf(dim), kLinkStateDone);
}

// The key press is latched before the call, so it is already waiting when the search asks for it.
TEST_F(LinkChainTest, EscDuringTheSearchIs126) {
  AddElement(kElLine, 1, 0, 0, 100, 0);
  Prepare();
  At(0, 0);
  LatchUserAbortPress();
  MarkContourChain(1, sx, sy, ex, ey, 0, error);
  EXPECT_EQ(error, kLinkErrUserAbort);
}

// Entry ends of FindNextChainElement by type.
struct EntryCase {
  const char* name;
  int16_t type;
  int32_t x1, y1, x2, y2;
  float a1, a2;
  int32_t atX, atY;
  int16_t entry;
};

TEST_F(LinkChainTest, NextElementIsEnteredFromTheEndAtThePosition) {
  // The meaning of x2 and y2 depends on the type. A rectangle keeps its side lengths there, so 300
  // by 200 from (0, 0) has its opposite corner at (300, 200). An ellipse is entered at the mixed
  // points (x1, y2) and (x2, y1), here (400, 0) and (100, 50).
  const EntryCase cases[] = {
      {"line at P", kElLine, 0, 0, 500, 0, 0, 0, 2, 2, 0},
      {"line at Q", kElLine, 0, 0, 500, 0, 0, 0, 498, -2, 1},
      {"arc at P", kElArc, 100, 0, 0, 0, 0, kHalfPi, 100, 0, 1},
      {"arc at its end", kElArc, 100, 0, 0, 0, 0, kHalfPi, 0, 100, 0},
      {"rectangle at the opposite corner", kElRectangle, 0, 0, 300, 200, 0, kHalfPi, 300, 200, 1},
      {"ellipse at (x1, y2)", kElEllipse, 400, 50, 100, 0, 0, 0, 400, 0, 0},
      {"ellipse at (x2, y1)", kElEllipse, 400, 50, 100, 0, 0, 0, 100, 50, 1},
      {"slot at P", kElSlot, 10, 10, 500, 100, 0, 0, 10, 10, 0},
  };
  for (const EntryCase& c : cases) {
    SCOPED_TRACE(c.name);
    ResetCoreState();
    SizeRecordStoreBlocks();
    OpenElementStore();
    ElementRecord e;
    e.type = c.type;
    e.layer = 1;
    e.x1 = c.x1;
    e.y1 = c.y1;
    e.x2 = c.x2;
    e.y2 = c.y2;
    e.angle1 = c.a1;
    e.angle2 = c.a2;
    const int32_t i = AppendElement(e);
    Prepare();
    int32_t index = 0;
    // Neither 0 as index nor -1 as entry is a valid result, so outputs left unwritten fail.
    int16_t entry = -1;
    FindNextChainElement(c.atX, c.atY, 1, index, entry, kLinkStateCandidate, -1, error);
    EXPECT_EQ(error, 0);
    EXPECT_EQ(index, i);
    EXPECT_EQ(entry, c.entry);
  }
}

// Run and line both have an end at (0, 0). The run was added first and wins, reported by its
// second record with entry 1, because that record's second point is the end that was touched.
TEST_F(LinkChainTest, NextElementTiesGoToTheLowerIndexAndRunsGiveTheirLastRecord) {
  const int32_t run = Polygon({{900, 900}, {500, 500}, {0, 0}});
  const int32_t line = AddElement(kElLine, 1, 0, 0, 100, 100);
  Prepare();
  int32_t index = 0;
  int16_t entry = 0;
  FindNextChainElement(0, 0, 1, index, entry, kLinkStateCandidate, -1, error);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(index, run + 1);
  EXPECT_EQ(entry, 1);
  // Both records of the run are finished, which leaves the line as the only candidate near (1, 1).
  ElementAt(run).state = ElementAt(run + 1).state = kLinkStateDone;
  FindNextChainElement(1, 1, 1, index, entry, kLinkStateCandidate, -1, error);
  EXPECT_EQ(index, line);
  FindNextChainElement(5000, 5000, 1, index, entry, kLinkStateCandidate, -1, error);
  EXPECT_EQ(error, kLinkErrNoElement);
}

// Neither condition is enough alone: the flag -1 without a pocket kind finds nothing, nor does a
// pocket kind with the flag 0. Only both together let an element with a contourId start a chain.
TEST_F(LinkChainTest, ContourMembersOnlyStartAChainOfAPocket) {
  const int32_t member = AddElement(kElLine, 1, 0, 0, 100, 0);
  ElementAt(member).contourId = 3;
  Prepare();
  int32_t index = 0;
  int16_t entry = 0;
  FindNextChainElement(0, 0, 1, index, entry, kLinkStateCandidate, -1, error);
  EXPECT_EQ(error, kLinkErrNoElement);
  gLinkPocketKind = 1;
  FindNextChainElement(0, 0, 1, index, entry, kLinkStateCandidate, 0, error);
  EXPECT_EQ(error, kLinkErrNoElement);
  FindNextChainElement(0, 0, 1, index, entry, kLinkStateCandidate, -1, error);
  EXPECT_EQ(index, member);
}

// All four ends are 500 away, so only a strictly smaller distance may replace the best one so far.
// The first end of the first line, (500, 0), therefore remains.
TEST_F(LinkChainTest, NearestStartTiesGoToTheFirstElementAtItsFirstTestedEnd) {
  const int32_t a = AddElement(kElLine, 1, 500, 0, 0, 500);   // both ends 500 away
  const int32_t b = AddElement(kElLine, 1, -500, 0, 0, -500);
  Prepare();
  // The lines go in as chained and are candidates again after the search, as the checks below
  // expect.
  ElementAt(a).state = ElementAt(b).state = kLinkStateChained;
  int16_t none = 0;
  FindNearestLinkStart(0, 0, 1, 0, none, error);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(none, 0);
  EXPECT_EQ((LinkPoint{gLinkPosX, gLinkPosY}), (LinkPoint{500, 0}));
  EXPECT_EQ(StateOf(a), kLinkStateCandidate);
  EXPECT_EQ(StateOf(b), kLinkStateCandidate);
}

// The arc runs about (0, 0) from (100000, 0) to (0, 100000), and its end has to be computed from
// the angle. That end is 10 units off on each axis, while the line is over 99000 away. Measured at
// its stored start or centre, the arc would lose to the line.
TEST_F(LinkChainTest, NearestStartMeasuresAnArcAtItsEndPoint) {
  AddElement(kElLine, 1, 0, 0, 0, 900);
  ElementRecord arc;
  arc.type = kElArc;
  arc.layer = 1;
  arc.x1 = 100000;
  arc.y1 = 0;
  arc.x2 = 0;
  arc.y2 = 0;
  arc.angle2 = kHalfPi;  // ends at (0, 100000)
  AppendElement(arc);
  Prepare();
  int16_t none = 0;
  FindNearestLinkStart(10, 99990, 1, 0, none, error);
  EXPECT_EQ((LinkPoint{gLinkPosX, gLinkPosY}), (LinkPoint{0, 100000}));
}

// The circle is centred on the search position, so in mode 4 its distance is 0 and it beats the
// line at 600. The new link position is still the point on its circumference. In mode 0 that point
// is what is measured, and 600 wins against 1000.
TEST_F(LinkChainTest, NearestStartOfACircleInPocketModeIsMeasuredAtTheCentre) {
  AddElement(kElLine, 1, 600, 0, 900, 0);
  AddElement(kElCircle, 1, 1000, 0, 0, 0);
  Prepare();
  int16_t none = 0;
  FindNearestLinkStart(0, 0, 1, 4, none, error);
  EXPECT_EQ((LinkPoint{gLinkPosX, gLinkPosY}), (LinkPoint{1000, 0}));
  FindNearestLinkStart(0, 0, 1, 0, none, error);
  EXPECT_EQ((LinkPoint{gLinkPosX, gLinkPosY}), (LinkPoint{600, 0}));
}

// Both nearer elements have to drop out, the run at 0 because it has one record and the circle at
// 20 because of lathe mode, before the line at 5000 can win.
TEST_F(LinkChainTest, NearestStartExcludesSingleRecordRunsAndSkipsClosedFiguresInLathe) {
  const int32_t single = Polygon({{0, 0}, {10, 0}});
  AddElement(kElCircle, 1, 20, 0, 0, 0);
  AddElement(kElLine, 1, 5000, 0, 6000, 0);
  Prepare();
  gLatheMode = -1;
  gLinkTechnoNumber = 1;
  int16_t none = 0;
  FindNearestLinkStart(0, 0, 1, 0, none, error);
  EXPECT_EQ(StateOf(single), kLinkStateDone);
  EXPECT_EQ((LinkPoint{gLinkPosX, gLinkPosY}), (LinkPoint{5000, 0}));
  gLatheMode = 0;
}

// Every kind of run (polylines, both curves, freehand and the 3D runs) is
// tested at its two outer ends only, the tail end being its last record's
// second point, also in lathe mode; a run of one record is finished instead.
TEST_F(LinkChainTest, NearestStartOfEveryRunKindIsItsNearerOuterEnd) {
  // The helper builds the same points under each type, so all kinds of run are held to the same
  // results.
  const int16_t runTypes[] = {kElPolygon, kElCurveInterpolation, kElCurveApproximation,
                              kElFreehand, kEl3DPolygon,         kEl3DInterpolation};
  for (const int16_t type : runTypes)
    for (const bool lathe : {false, true}) {
      SCOPED_TRACE(testing::Message() << "type " << type << (lathe ? " lathe" : " mill"));
      // The runs of the rows before are left finished, out of the search.
      const int32_t before = gElementCount;
      // This run is the nearest of all, at (3, 3), so the search would end on it if runs of one
      // record were not taken out.
      const int32_t single = Polygon({{3, 3}, {6, 6}}, type);
      AddElement(kElLine, 1, 300, 0, 400, 0);
      // The tail (10, 0) is the second point of the second record. A search that looked only at
      // first points would choose the line at 200.
      const int32_t run = Polygon({{900, 900}, {500, 500}, {10, 0}}, type);
      const int32_t after = AddElement(kElLine, 1, 200, 0, 250, 0);
      Prepare();
      // Prepare has just made the earlier rows' elements candidates again, so they are finished
      // here, after it and not before.
      for (int32_t i = 1; i < before; ++i) ElementAt(i).state = kLinkStateDone;
      gLatheMode = lathe ? -1 : 0;
      gLinkTechnoNumber = 1;
      int16_t none = 0;
      FindNearestLinkStart(0, 0, 1, 0, none, error);
      gLatheMode = 0;
      gLinkTechnoNumber = 0;
      EXPECT_EQ(error, 0);
      EXPECT_EQ(none, 0);
      EXPECT_EQ((LinkPoint{gLinkPosX, gLinkPosY}), (LinkPoint{10, 0}));  // 10 away; the line 200
      EXPECT_EQ(StateOf(single), kLinkStateDone);
      EXPECT_EQ(StateOf(run), kLinkStateCandidate);
      EXPECT_EQ(StateOf(run + 1), kLinkStateCandidate);
      EXPECT_EQ(StateOf(after), kLinkStateCandidate);
      // From near the head the head wins over the far line.
      FindNearestLinkStart(890, 890, 1, 0, none, error);
      // Lathe mode is off again by now, so this second search runs under the same settings in both
      // halves of a row. The head is 10 away on each axis.
      EXPECT_EQ((LinkPoint{gLinkPosX, gLinkPosY}), (LinkPoint{900, 900}));
    }
}

// When nothing is found, the link position stays as it was and looks like a valid result, so a
// caller has to test `none` before using it.
TEST_F(LinkChainTest, NoCandidateLeavesThePositionAndSaysNone) {
  AddElement(kElLine, 1, 0, 0, 10, 0);
  Prepare();
  ElementAt(1).state = kLinkStateDone;
  // A point away from the element and from the search position, so any write to the position would
  // show.
  At(77, 88);
  int16_t none = 0;
  FindNearestLinkStart(0, 0, 0, 0, none, error);
  EXPECT_EQ(none, -1);
  EXPECT_EQ((LinkPoint{gLinkPosX, gLinkPosY}), (LinkPoint{77, 88}));
}

// The indexed search must pick exactly what the plain scan picks: a crowded
// drawing of every entry kind on a small grid, so ends coincide, lie 2 or 3
// apart and tie, searched at every position of the grid in both states.
TEST_F(LinkChainTest, IndexedSearchPicksWhatTheScanPicks) {
  // A fixed seed, and remainders instead of a library distribution, give the same drawing on every
  // platform.
  std::mt19937 random(7);
  // Multiples of 3 from -6 to 27. With ends 3 apart and a tolerance of 2, a position such as 1 is
  // near both 0 and 3, which produces many ties.
  auto coord = [&random] { return static_cast<int32_t>(random() % 12) * 3 - 6; };
  const int16_t types[] = {kElLine, kElArc, kElRectangle, kElEllipse, kElCircle, kElPoint, kElSlot, kElPolygon};
  for (int n = 0; n < 300; ++n) {
    const int16_t type = types[random() % 8];
    // A polygon adds two records on layer 1, so the drawing holds more than 300 elements.
    if (type == kElPolygon) {
      Polygon({{coord(), coord()}, {coord(), coord()}, {coord(), coord()}});
      continue;
    }
    ElementRecord e;
    e.type = type;
    e.layer = static_cast<int16_t>(1 + random() % 2);
    e.x1 = coord();
    e.y1 = coord();
    // Fixed sides of 6 and 9 keep the opposite corner on the grid of 3.
    e.x2 = type == kElRectangle ? 6 : coord();
    e.y2 = type == kElRectangle ? 9 : coord();
    e.angle1 = 0;
    e.angle2 = type == kElArc ? 3.141593f : kHalfPi;
    AppendElement(e);
  }
  Prepare();
  // Every third element changes state, so both searches below have elements to find and others to
  // pass over.
  for (int32_t i = 1; i < gElementCount; i += 3) ElementAt(i).state = kLinkStateChained;
  BuildChainEndIndex();
  // Without a built index the comparison would say nothing about it.
  ASSERT_TRUE(gChainEndIndex.built);
  int compared = 0;
  for (int16_t state : {kLinkStateChained, kLinkStateCandidate})
    for (int32_t x = -12; x <= 40; ++x)
      for (int32_t y = -12; y <= 40; ++y) {
        int32_t scanIndex = 0, indexIndex = 0;
        int16_t scanEntry = 0, indexEntry = 0, scanError = 0, indexError = 0;
        FindNextChainElementScan(x, y, 1, scanIndex, scanEntry, state, -1, scanError);
        FindNextChainElement(x, y, 1, indexIndex, indexEntry, state, -1, indexError);
        // The first difference ends the test, as otherwise one wrong rule could fail at thousands
        // of the 2 x 53 x 53 positions.
        ASSERT_EQ(indexError, scanError) << x << "," << y;
        ASSERT_EQ(indexIndex, scanIndex) << x << "," << y;
        ASSERT_EQ(indexEntry, scanEntry) << x << "," << y;
        if (scanError == 0) ++compared;
      }
  // Equal errors count as agreement too, so this makes sure that enough positions really found an
  // element.
  EXPECT_GT(compared, 100);
  // The index is global and describes this test's elements, so it must not outlive them.
  ClearChainEndIndex();
}

// The function works on the link coordinates, which are filled in by hand here. The second pair
// holds the side lengths, so the corner is (100 + 300, 200 + 50) = (400, 250).
TEST(ChainGeometry, RectangleOppositeCornerOfAnAxisParallelRectangle) {
  ElementRecord r;
  r.linkX1 = 100;
  r.linkY1 = 200;
  r.linkX2 = 300;
  r.linkY2 = 50;
  r.angle1 = 0;
  r.angle2 = kHalfPi;
  int32_t x = 0, y = 0;
  RectangleOppositeCorner(r, x, y);
  EXPECT_EQ(x, 400);
  EXPECT_EQ(y, 250);
}

// Builds a slot from its first point, length, width and axis direction. It fills the drawing
// coordinates and leaves the link coordinates alone, so the containment checks work without
// PrepareLinkCoordinates.
ElementRecord Slot(int32_t x, int32_t y, int32_t length, int32_t width, float axis) {
  ElementRecord s;
  s.type = kElSlot;
  s.x1 = x;
  s.y1 = y;
  s.x2 = length;
  s.y2 = width;
  s.angle1 = axis;
  s.angle2 = axis + kHalfPi;  // the first point lies on the side, the arc centre above it
  return s;
}

// The answers are -1 for yes and 0 for no. A slot contains itself, so touching outlines count as
// inside.
TEST(ChainGeometry, SlotContainment) {
  const ElementRecord outer = Slot(0, 0, 1000, 200, 0);
  EXPECT_EQ(SlotContainsSlot(outer, outer), -1);
  EXPECT_EQ(SlotInsideSlot(outer, outer), -1);
  // Its side at y 50 and its width of 100 leave a margin of 50 on both sides of the outer slot's
  // 200. The two functions take their arguments in opposite order: container first in one, inner
  // slot first in the other.
  const ElementRecord inner = Slot(100, 50, 600, 100, 0);
  EXPECT_EQ(SlotContainsSlot(outer, inner), -1);
  EXPECT_EQ(SlotInsideSlot(inner, outer), -1);
  EXPECT_EQ(SlotContainsSlot(inner, outer), 0);
  // Narrower but longer is never inside.
  EXPECT_EQ(SlotContainsSlot(outer, Slot(0, 50, 1200, 100, 0)), 0);
  // Turned by 90 degrees: never.
  EXPECT_EQ(SlotContainsSlot(outer, Slot(400, 0, 150, 100, kHalfPi)), 0);
}

}  // namespace
