// The hover search over a real element store: which candidates each pick
// kind finds and where the pointer snaps, the cycling through candidates,
// the refusals by the active command, the interruption by a pointer move,
// the tolerance box and the information panel.
#include <gtest/gtest.h>

#include <string>

#include "core/services/status_bar.h"
#include "core/services/user_abort.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "drawing/commands/engine.h"
#include "drawing/pointer/hover_candidates.h"
#include "pick_fixture.h"

namespace {

class HoverSearchTest : public PickTest {
 protected:
  // The search with the pointer at (x, y) and the given pick kind, as the
  // timer runs it; returns what it returns.
  int32_t SearchAt(int32_t x, int32_t y, int16_t kind) {
    gPickKind = kind;
    gPickFlags = 1;
    gCursorX = x;
    gCursorY = y;
    const int32_t found = IdentifyElementUnderCursor(gCursorX, gCursorY);
    gSelectedElement = found;
    return found;
  }
  std::string Info() const { return GetStatusPanelText(kPanelInfo); }
};

TEST_F(HoverSearchTest, KindOneSnapsACircleCentreAndRectangleCornersOntoTheirTablePoints) {
  const int32_t circle = Append(Element(kElCircle, 100, 100, 200, 100));  // centre (200, 100)
  ElementRecord rect = Element(kElRectangle, 500, 500, 100, 50);
  rect.angle1 = 0;
  rect.angle2 = 1.570796f;
  const int32_t r = Append(rect);  // corners (500,500) (600,500) (600,550) (500,550)
  struct Case {
    int32_t x, y, element, snapX, snapY;
  } cases[] = {
      {201, 99, circle, 100, 100},  // centre -> first point
      {101, 101, circle, 100, 100},
      {502, 501, r, 500, 500},      // corner 0
      {599, 502, r, 600, 550},      // corner 1 -> corner 2
      {601, 548, r, 600, 550},      // corner 2
      {503, 551, r, 500, 500},      // corner 3 -> first point
  };
  for (const Case& c : cases) {
    gSelectedElement = 0;
    EXPECT_EQ(SearchAt(c.x, c.y, 1), c.element) << c.x << "," << c.y;
    EXPECT_EQ(gCursorX, c.snapX) << c.x << "," << c.y;
    EXPECT_EQ(gCursorY, c.snapY) << c.x << "," << c.y;
  }
  // The pointer itself went there.
  ASSERT_FALSE(host.pointer.empty());
  int32_t px = 0, py = 0;
  MillimeterToPixel(500, 500, px, py);
  EXPECT_EQ(host.pointer.back(), std::make_pair(px, py));
}

// An arc and the texts on an arc are found, and the pointer snaps, at their
// start and at their far end (the centre plus the radius along the end
// angle), by the snap kind and by the text pick.
TEST_F(HoverSearchTest, ArcsAndTextsOnArcsAreFoundAtBothEnds) {
  struct Case {
    int16_t type, kind;
  } cases[] = {{kElArc, 1}, {kElTrueTypeOnArc, 1}, {kElStrokeOnArc, 1}, {kElTrueTypeOnArc, 3}, {kElStrokeOnArc, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE("type " + std::to_string(c.type) + " kind " + std::to_string(c.kind));
    ResetCoreState();
    OpenElementStore();
    ElementRecord arc = Element(c.type, 700, 500, 500, 500);  // radius 200 about (500, 500)
    arc.angle1 = 0;
    arc.angle2 = 1.570796f;                                   // ends at (500, 700)
    const int32_t a = Append(arc);
    const struct {
      int32_t x, y, snapX, snapY;
    } at[] = {{702, 498, 700, 500}, {498, 702, 500, 700}};
    for (const auto& p : at) {
      gSelectedElement = 0;
      EXPECT_EQ(SearchAt(p.x, p.y, c.kind), a) << p.x << "," << p.y;
      EXPECT_EQ(gCursorX, p.snapX) << p.x << "," << p.y;
      EXPECT_EQ(gCursorY, p.snapY) << p.x << "," << p.y;
    }
  }
}

TEST_F(HoverSearchTest, FilletAndChamferFindOnlyTheElementsTheyCanRound) {
  struct Case {
    int16_t type;
    bool found;
  } cases[] = {
      {kElLine, true}, {kElRectangle, true}, {kElArc, true}, {kElCircle, false},
      {kElSlot, false}, {kElEllipse, false}, {kElPoint, false}, {kElZoneCircle, false},
      {kElRichEngraving, false}, {kElTrueTypeOnArc, false},
  };
  for (int32_t fn : {1080, 1081}) {
    for (const Case& c : cases) {
      ResetCoreState();
      OpenElementStore();
      ElementRecord e = Element(c.type, 300, 300, 400, 300);
      if (c.type == kElArc || c.type == kElTrueTypeOnArc) e.angle2 = 3.141593f;
      Append(e);
      gCadFunction = fn;
      gSelectedElement = 0;
      EXPECT_EQ(SearchAt(301, 301, 1) != 0, c.found) << fn << " type " << c.type;
    }
  }
  // Without the fillet the circle is found.
  gCadFunction = 1001;
  gSelectedElement = 0;
  EXPECT_NE(SearchAt(301, 301, 1), 0);
}

TEST_F(HoverSearchTest, APickLockedLineIsACandidateForTrimmingButNotForSplitting) {
  ElementRecord line = Element(kElLine, 100, 100, 300, 100);
  line.pickLock = -1;
  const int32_t i = Append(line);
  EXPECT_EQ(SearchAt(299, 102, 9), 0);
  gSelectedElement = 0;
  EXPECT_EQ(SearchAt(299, 102, 25), i);
  EXPECT_EQ(gHoverLineEnd, 2);
  gSelectedElement = 0;
  EXPECT_EQ(SearchAt(101, 100, 25), i);
  EXPECT_EQ(gHoverLineEnd, 1);
}

TEST_F(HoverSearchTest, ANewSectionTakesOnlyAnUnrotatedRectangularZone) {
  ElementRecord zone = Element(kElZoneRectangle, 100, 100, 200, 100);
  zone.angle2 = 1.570796f;
  const int32_t straight = Append(zone);
  zone.x1 = 600;
  zone.angle1 = 0.3f;
  zone.angle2 = 1.870796f;
  Append(zone);
  gCadFunction = 1089;
  EXPECT_EQ(SearchAt(101, 101, 11), straight);
  gSelectedElement = 0;
  EXPECT_EQ(SearchAt(601, 101, 11), 0);
  EXPECT_EQ(Info(), LoadResText(texts::kNothing));
}

TEST_F(HoverSearchTest, CandidatesUnderOnePointCycleInIndexOrderWithTheSpaceKey) {
  const int32_t a = Append(Element(kElLine, 0, 0, 500, 500));
  const int32_t b = Append(Element(kElLine, 500, 500, 900, 100));
  Append(Element(kElLine, 10, 900, 20, 900));
  EXPECT_EQ(SearchAt(501, 499, 21), a);
  EXPECT_EQ(gPickFlags & 7, 5);
  // The space key searches again from the element found last.
  EXPECT_EQ(SearchAt(501, 499, 21), b);
  EXPECT_EQ(SearchAt(501, 499, 21), a);
  // After a move the search starts at the first element again.
  HighlightSelectedElement(0);
  EXPECT_EQ(gSelectedElement, 0);
  EXPECT_EQ(SearchAt(501, 499, 21), a);
}

TEST_F(HoverSearchTest, TheToleranceBoxIsStrictAndNeverBelowOne) {
  Append(Element(kElPoint, 400, 400, 0, 0));
  struct Case {
    float scale;
    int32_t dx, dy;
    bool found;
  } cases[] = {
      {1.0f, 4, 4, true}, {1.0f, 5, 0, false}, {1.0f, 0, -5, false}, {1.0f, -4, 0, true},
      {0.5f, 9, 9, true}, {0.5f, 10, 0, false}, {20.0f, 0, 0, true}, {20.0f, 1, 0, false},
  };
  for (const Case& c : cases) {
    gViewScale = c.scale;
    gSelectedElement = 0;
    EXPECT_EQ(SearchAt(400 + c.dx, 400 + c.dy, 21) != 0, c.found) << c.scale << " " << c.dx << "," << c.dy;
  }
  gViewScale = 0.01f;
  EXPECT_EQ(PickTolerance(), 500);
}

TEST_F(HoverSearchTest, ACommandThatRefusesTheElementGetsNothingAndNoSnap) {
  ElementRecord line = Element(kElLine, 100, 100, 300, 100);
  line.contourId = 7;
  Append(line);
  ElementRecord island = Element(kElLine, 600, 600, 700, 600);
  island.contourId = 8;
  island.islandOf = 7;
  Append(island);
  struct Case {
    int32_t fn, x, y;
  } cases[] = {{1080, 101, 99}, {1052, 101, 99}, {1079, 101, 99}, {1001, 601, 599}};
  for (const Case& c : cases) {
    gCadFunction = c.fn;
    gSelectedElement = 0;
    host.pointer.clear();
    EXPECT_EQ(SearchAt(c.x, c.y, 1), 0) << c.fn;
    EXPECT_EQ(gCursorX, c.x) << c.fn;
    EXPECT_TRUE(host.pointer.empty()) << c.fn;
    EXPECT_EQ(Info(), LoadResText(texts::kNothing)) << c.fn;
  }
}

TEST_F(HoverSearchTest, AnEmptyDrawingOrAStartBeyondTheEndStillSearchesWhatThereIs) {
  EXPECT_EQ(SearchAt(10, 10, 21), 0);
  EXPECT_EQ(Info(), "Nichts");
  const int32_t p = Append(Element(kElPoint, 10, 10, 0, 0));
  gSelectedElement = 40;  // an element that is gone
  gPickKind = 21;
  gPickFlags = 1;
  gCursorX = gCursorY = 11;
  EXPECT_EQ(IdentifyElementUnderCursor(gCursorX, gCursorY), p);
  EXPECT_EQ(Info(), "Punkt  (Layer 1)");
}

TEST_F(HoverSearchTest, DeletedHiddenAndOtherSectionElementsAreNeverFound) {
  ElementRecord e = Element(kElPoint, 10, 10, 0, 0);
  e.deleted = 1;
  Append(e);
  e = Element(kElPoint, 10, 10, 0, 0);
  e.layer = 4;
  Append(e);
  e.layer = 1;
  e.section = 5;
  Append(e);
  gLayerFlags[4] = 0;
  EXPECT_EQ(SearchAt(10, 10, 21), 0);
  gLayerFlags[4] = 1;  // visible suffices in the last table
  EXPECT_EQ(SearchAt(10, 10, 21), 2);
  gSelectedElement = 0;
  EXPECT_EQ(SearchAt(10, 10, 4), 0);  // kind 4 wants it selectable too
}

// An event pump that plays a pointer move while the search runs.
struct MovingPointer final : EventPump {
  void ProcessPendingEvents() override {
    ++turns;
    gPickFlags = static_cast<int16_t>((gPickFlags & 1) | 2);
  }
  int turns = 0;
};

TEST_F(HoverSearchTest, APointerMoveDuringTheSearchStopsItWithThePanelHidden) {
  for (int k = 0; k < 50; ++k) Append(Element(kElPoint, 10 * k, 0, 0, 0));
  const int32_t last = Append(Element(kElPoint, 900, 900, 0, 0));
  MovingPointer pump;
  ScopedPort<EventPump> scope(EventPumpPort(), &pump);
  SetPickScanPolling(1, std::chrono::microseconds(0));
  gCursorX = gCursorY = 900;
  gPickKind = 21;
  gPickFlags = 1;
  EXPECT_EQ(IdentifyElementUnderCursor(gCursorX, gCursorY), 0);
  EXPECT_GT(pump.turns, 0);
  EXPECT_EQ(gPickFlags & 4, 0);
  ASSERT_FALSE(panel.shown.empty());
  EXPECT_FALSE(panel.shown.back());
  // Undisturbed, the same search finds the element.
  ScopedPort<EventPump> quiet(EventPumpPort(), &DefaultTestPorts().events);
  gPickFlags = 1;
  EXPECT_EQ(IdentifyElementUnderCursor(gCursorX, gCursorY), last);
  EXPECT_TRUE(panel.shown.back());
}

TEST_F(HoverSearchTest, TheTableFollowsChangesOfTheStore) {
  const int32_t p = Append(Element(kElPoint, 100, 100, 0, 0));
  EXPECT_EQ(SearchAt(100, 100, 21), p);
  Change(p, [](ElementRecord& r) { r.x1 = 700; });
  gSelectedElement = 0;
  EXPECT_EQ(SearchAt(100, 100, 21), 0);
  EXPECT_EQ(SearchAt(700, 100, 21), p);
}

TEST_F(HoverSearchTest, PickKindsUseTheirTablesForRunsCurvesAndThreads) {
  const int32_t poly = AppendRun(kElPolygon, {{100, 100}, {300, 100}, {300, 300}});
  const int32_t curve = AppendRun(kElCurveInterpolation, {{600, 100}, {700, 150}, {800, 100}});
  ElementRecord thread = Element(kElThread, 100, 800, 600, 100);  // M at x + 300, N at x + 50
  const int32_t t = Append(thread);
  struct Case {
    int16_t kind;
    int16_t help;
    int32_t fn;
    int32_t x, y;
    int32_t element;
  } cases[] = {
      {1, 0, 1001, 300, 100, 0},          // kind 1: a polygon only at its first point
      {1, 0, 1001, 100, 100, poly},
      {4, 0, 1006, 300, 300, poly + 1},   // kind 4: every point of every segment
      {4, 0, 1006, 700, 150, 0},          // a curve only at its start without help lines
      {4, -1, 1006, 700, 150, curve},     // with them at every point
      {4, -1, 1006, 800, 100, curve + 1},
      {21, 0, 0, 400, 800, t},            // thread M
      {21, 0, 0, 150, 800, t},            // thread N, last table only
      {4, 0, 1006, 150, 800, 0},
      {1, 0, 1001, 400, 800, t},          // technology: the thread's M
      {1, 0, 1077, 400, 800, 0},
  };
  for (const Case& c : cases) {
    gShowHelpLines = c.help;
    gCadFunction = c.fn;
    gSelectedElement = 0;
    EXPECT_EQ(SearchAt(c.x, c.y, c.kind), c.element) << "kind " << c.kind << " at " << c.x << "," << c.y;
  }
  // Kind 1 snaps onto M also from the thread's first point.
  gCadFunction = 1001;
  gSelectedElement = 0;
  EXPECT_EQ(SearchAt(101, 801, 1), t);
  EXPECT_EQ(gCursorX, 400);
}

// Circular array (kind 5) and rotation (kind 8) take a dimension's points
// as centre: a horizontal dimension offers its two x positions at the
// heights of both its points.
TEST_F(HoverSearchTest, ArrayAndRotationPicksSnapOntoADimensionsPoints) {
  const int32_t dim = Append(Element(kElDimHorizontal, 100, 100, 400, 200));
  struct Case {
    int16_t kind;
    int32_t fn;
    int32_t x, y, snapX, snapY;
  } cases[] = {
      {5, 1046, 101, 99, 100, 100}, {5, 1046, 399, 201, 400, 200}, {5, 1046, 101, 201, 100, 200},
      {8, 1022, 399, 101, 400, 100}, {8, 1022, 102, 199, 100, 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " at " << c.x << "," << c.y);
    gCadFunction = c.fn;
    gSelectedElement = 0;
    EXPECT_EQ(SearchAt(c.x, c.y, c.kind), dim);
    EXPECT_EQ(gCursorX, c.snapX);
    EXPECT_EQ(gCursorY, c.snapY);
  }
}

TEST_F(HoverSearchTest, ACornerPickSnapsNamesAndLightsBothLinesButSelectsNothing) {
  const int32_t a = Append(Element(kElLine, 100, 100, 500, 500));
  const int32_t b = Append(Element(kElLine, 500, 500, 900, 100));
  gPickKind = 18;
  gPickFlags = 1;
  gCursorX = 503;
  gCursorY = 502;
  frame.log.calls.clear();
  EXPECT_EQ(IdentifyElementUnderCursor(gCursorX, gCursorY), b);
  EXPECT_EQ(gSelectedElement, 0);
  EXPECT_EQ(gPickedCornerFirst, a);
  EXPECT_EQ(gPickedCornerSecond, b);
  EXPECT_EQ(gCursorX, 500);
  EXPECT_EQ(HighlightedLines().size(), 2u);
  EXPECT_EQ(Info(), "Gerade  (Layer 1)");
}

TEST_F(HoverSearchTest, ModelSectionsOfOtherSectionsArePickedForDeletionAndByOneAxis) {
  gHasModelSections = -1;
  ElementRecord side = Element(kElSection, 300, 0, 700, 1000);
  side.section = -1000;
  side.layer = 10;
  side.viewCode = -1;  // the sectional view's state: 0 + -1
  const int32_t s = Append(side);
  ElementRecord horizon = Element(kElSection, 0, 800, 1000, 900);
  horizon.section = -2000;
  horizon.viewCode = -1;
  const int32_t h = Append(horizon);
  struct Case {
    int16_t kind;
    int32_t fn, x, y, element, snapX, snapY;
    int16_t sectionalView = 0;
  } cases[] = {
      {21, 0, 302, 455, s, 300, 455},   // the side limit by x alone
      {21, 0, 698, 10, s, 700, 10},
      {21, 0, 40, 897, h, 40, 900},     // the horizon by y alone
      {4, 1007, 301, 2, s, 300, 0},     // deletion: its two points
      {4, 1006, 301, 2, 0, 301, 2},
      // While a section is shown, other sections' lines are not deleted,
      // and their state -1 no longer matches the sum -1 + -1.
      {4, 1007, 301, 2, 0, 301, 2, -1},
      {21, 0, 302, 455, 0, 302, 455, -1},
  };
  for (const Case& c : cases) {
    gCadFunction = c.fn;
    gModelSectionalView = c.sectionalView;
    gSelectedElement = 0;
    EXPECT_EQ(SearchAt(c.x, c.y, c.kind), c.element) << c.kind << " " << c.x << "," << c.y << " view " << c.sectionalView;
    EXPECT_EQ(gCursorX, c.snapX);
    EXPECT_EQ(gCursorY, c.snapY);
  }
}

}  // namespace
