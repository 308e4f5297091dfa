// The section window's commands driven through its click dispatch: a zone
// with one section is built in code, the window is open offscreen, clicks,
// double clicks and keys are given in section coordinates (with the element
// the hover search would have found), and the element store is read back.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "cam/linker/state.h"
#include "cam/toolpaths/state.h"
#include "core/geometry/angles.h"
#include "core/state.h"
#include "core/stores/store_walk.h"
#include "core/stores/stores.h"
#include "drawing/commands/state.h"
#include "drawing/state.h"
#include "files/state.h"
#include "model3d/section/commands/section_commands.h"
#include "model3d/section/commands/section_routines.h"
#include "model3d/section/section_events.h"
#include "model3d/section/section_state.h"
#include "cam/ui/frm_ncs_kontur.h"
#include "drawing/commands/cad_dialogs.h"
#include "model3d/section/section_view.h"
#include "drawing/ports.h"
#include "drawing/ui/paint_surface.h"
#include "drawing/commands/command_host.h"
#include "section_symbol_buffer.h"
#include "support/test_ports.h"
#include "cam/ui/frm_runden_fasen.h"
#include "model3d/ui/frm_surface_schnitt.h"
#include "model3d/zones/surface_state.h"
#include "section_commands_fixture.h"
#include "core/techno_state.h"

namespace {

using Pts = std::vector<std::string>;

// ---- Dispatch and the template

TEST_F(SectionCommandsTest, ALineTakesTheSectionTemplateAndAClickOnItsStartMakesNone) {
  // Command 1012 takes two points. The first click must leave the store unchanged, so the section
  // is still empty after it.
  Select(1012);
  Click(100, 200);
  EXPECT_EQ(Prompt(), "Endpunkt wählen");
  EXPECT_TRUE(Section().empty());
  Click(1100, 700);
  ASSERT_EQ(Section().size(), 1u);
  const ElementRecord r = Section()[0];
  EXPECT_EQ(Points(r), "1:100,200-1100,700#0");
  EXPECT_EQ(r.layer, 2);
  EXPECT_EQ(r.color, 255);
  EXPECT_EQ(r.lineWidth, 1);
  EXPECT_EQ(r.linePattern, gLineDashPatterns[1]);
  EXPECT_EQ(r.visible, -1);
  EXPECT_EQ(Prompt(), "Startpunkt wählen");
  // The end of the line becomes the last input point.
  EXPECT_EQ(gSurfSchnittRelOriginX, 1100);
  // A line back onto its own start point appends nothing.
  Click(300, 300);
  Click(300, 300);
  EXPECT_EQ(Section().size(), 1u);
}

// The new line is drawn into the section picture as its second point is
// clicked, in its colour (255: red), not only at the next redraw.
TEST_F(SectionCommandsTest, ALineShowsInThePictureAsItsEndIsClicked) {
  // Counts the pure red pixels of the image the picture keeps.
  const auto red = [&] {
    const QImage image = window->picSurfSchnitt->PersistentImage();
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) == qRgb(255, 0, 0) ? 1 : 0;
    return n;
  };
  Select(1012);
  Click(100, 200);
  // Taken after the first click, so that red already in the picture is not credited to the new
  // line.
  const int before = red();
  // The line spans nine tenths of the zone's width, so it covers far more than the 20 pixels asked
  // for below.
  Click(9100, 3700);
  ASSERT_EQ(Section().size(), 1u);
  EXPECT_GT(red(), before + 20) << "the line is in the picture";
}

TEST_F(SectionCommandsTest, WithNoCommandAClickOnlyMovesTheLastInputPoint) {
  const int32_t before = gElementCount;
  Click(1234, 567);
  EXPECT_EQ(gSurfSchnittRelOriginX, 1234);
  EXPECT_EQ(gSurfSchnittRelOriginY, 567);
  EXPECT_EQ(gElementCount, before);
  // A click without a command must not leave one waiting for further points.
  EXPECT_EQ(gSurfSchnittFunctionRunning, 0);
}

TEST_F(SectionCommandsTest, AFullStoreRefusesTheFirstPointAndChangesNothing) {
  Select(1012);
  // Set after the command is chosen, so the refusal has to come from the click.
  gElementStoreHasRoom = 0;
  Click(100, 100);
  EXPECT_EQ(gSurfSchnittFunctionRunning, 0);
  ASSERT_FALSE(ui.boxes.empty());
  // The flag is global; -1 is its value while the store has room.
  gElementStoreHasRoom = -1;
}

// ---- Three-point arc

TEST_F(SectionCommandsTest, TheArcCentreComesFromTheThirdClick) {
  // The distance from the first point to the third click serves as radius, and the centre goes on
  // the chord's bisector on the clicked side. (0, -600) gives 600, and sqrt(600² - 500²) = 331.7
  // puts the centre at y -332. (100, 5) is only about 100 away, less than half the chord, so the
  // centre falls on the midpoint (500, 0).
  struct Case {
    const char* name;
    int32_t cx, cy;
    int32_t mx, my;
  } cases[] = {
      {"on the bisector", 500, 300, 500, 300},
      {"much nearer than half the chord", 100, 5, 500, 0},
      {"off the bisector below the chord", 0, -600, 500, -332},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Select(1014);
    Click(0, 0);
    EXPECT_EQ(Prompt(), "Endpunkt wählen");
    Click(1000, 0);
    EXPECT_EQ(Prompt(), "Mittelpunkt wählen");
    const int32_t before = gElementCount;
    Click(c.cx, c.cy);
    // Stops here when nothing was appended, since back() below would then read an older arc or an
    // empty list.
    ASSERT_EQ(gElementCount, before + 1);
    const ElementRecord r = Section().back();
    EXPECT_EQ(r.type, kElArc);
    EXPECT_EQ(r.x1, 0);
    EXPECT_EQ(r.x2, c.mx);
    EXPECT_EQ(r.y2, c.my);
    // The angles run from the centre outwards, so the centre is subtracted from each end point: in
    // the first case the vectors are (-500, -300) and (500, -300).
    EXPECT_FLOAT_EQ(r.angle1, CalcVectorAngle(0 - c.mx, 0 - c.my));
    EXPECT_FLOAT_EQ(r.angle2, CalcVectorAngle(1000 - c.mx, 0 - c.my));
    EXPECT_EQ(gSurfSchnittStep, 0);
    EXPECT_EQ(Prompt(), "Startpunkt wählen");
  }
  // A third click on the start point makes no arc.
  Select(1014);
  Click(0, 0);
  Click(1000, 0);
  const int32_t before = gElementCount;
  // The distance to the start point is 0 here, which leaves no radius.
  Click(0, 0);
  EXPECT_EQ(gElementCount, before);
}

// ---- Polygon and curves, ended by a repeated click or a double click

TEST_F(SectionCommandsTest, RunsEndByRepeatedClickOrDoubleClick) {
  struct Case {
    const char* name;
    int32_t id;
    std::vector<std::pair<int32_t, int32_t>> clicks;
    bool doubleClick;  // the last point given as a double click
    // Type 4 is the polygon, 9 the curve and 1 the line. A run that ends with one record turns
    // into a line; the polygon's goes back to run number 0, while the curve's keeps its 1.
    Pts expected;
  } cases[] = {
      {"polygon by repeat", 1028, {{0, 0}, {1000, 0}, {1000, 1000}, {1000, 1000}}, false,
       {"4:0,0-1000,0#1", "4:1000,0-1000,1000#2"}},
      {"polygon of one segment becomes a line", 1028, {{0, 0}, {1000, 0}, {1000, 0}}, false, {"1:0,0-1000,0#0"}},
      {"polygon by double click on the last vertex", 1028, {{0, 0}, {1000, 0}, {1000, 1000}}, true,
       {"4:0,0-1000,0#1", "4:1000,0-1000,1000#2"}},
      {"one segment by double click", 1028, {{0, 0}, {1000, 0}}, true, {"1:0,0-1000,0#0"}},
      {"curve by repeat", 1065, {{0, 0}, {500, 500}, {1000, 0}, {1000, 0}}, false,
       {"9:0,0-500,500#1", "9:500,500-1000,0#2"}},
      {"curve of one segment becomes a line", 1066, {{0, 0}, {500, 500}, {500, 500}}, false, {"1:0,0-500,500#1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Select(c.id);
    // The section is not emptied between cases, so only records from this index on belong to the
    // current one.
    const int32_t before = gElementCount;
    for (const auto& [x, y] : c.clicks) Click(x, y);
    // The plain click has already placed this point, so the double click adds no record and only
    // ends the run.
    if (c.doubleClick) DoubleClick(c.clicks.back().first, c.clicks.back().second);
    EXPECT_EQ(gSurfSchnittFunctionRunning, 0);
    EXPECT_EQ(Prompt(), "Startpunkt wählen");
    Pts got;
    WalkPagedRecords(gElementStore, before, gElementCount - 1, [&](ElementRecord& r, int32_t) {
      if (r.deleted == kElementPresent) got.push_back(Points(r));
      return WalkStep::kNext;
    });
    EXPECT_EQ(got, c.expected);
    // The mark is an index into the store and must not lie past its end once the run is closed.
    EXPECT_LE(gUndoMark, gElementCount);
  }
}

// The double click lies at (1000, 800), away from the last vertex (1000, 0), so it has to place
// one more segment before it ends the run.
TEST_F(SectionCommandsTest, ADoubleClickAfterThePointerMovedKeepsTheSegmentInTheRun) {
  Select(1028);
  Click(0, 0);
  Click(1000, 0);
  // The pointer moved between the click and the double click.
  DoubleClick(1000, 800);
  EXPECT_EQ(SectionPoints(), (Pts{"4:0,0-1000,0#1", "4:1000,0-1000,800#2"}));
  // Without a command waiting the double click does nothing.
  const int32_t before = gElementCount;
  DoubleClick(5000, 5000);
  EXPECT_EQ(gElementCount, before);
  // A command that is no run keeps waiting for its point.
  Select(1012);
  Click(0, 5000);
  // This neither ends the line nor places its end at x 100: the next click still sets x2 to 1000.
  DoubleClick(100, 5000);
  EXPECT_EQ(gSurfSchnittFunctionRunning, 1);
  Click(1000, 5000);
  EXPECT_EQ(Section().back().x2, 1000);
}

TEST_F(SectionCommandsTest, F11TakesBackTheLastPointOfTheRun) {
  Select(1028);
  Click(0, 0);
  Click(1000, 0);
  Click(1000, 1000);
  // Takes back the vertex (1000, 1000). The next click then continues from (1000, 0), and the new
  // segment gets run number 2 again, so the run has no gap.
  EXPECT_TRUE(SurfSchnittKeyDown(*window, kSurfKeyF11, false, false, false));
  Click(0, 1000);
  Click(0, 1000);
  EXPECT_EQ(SectionPoints(), (Pts{"4:0,0-1000,0#1", "4:1000,0-0,1000#2"}));
}

// ---- Tangents

TEST_F(SectionCommandsTest, TangentsTouchTheirCircles) {
  const int32_t c1 = AddInSection("2 x1=1000 y1=0 x2=0 y2=0");     // radius 1000 about 0,0
  const int32_t c2 = AddInSection("2 x1=6000 y1=0 x2=5000 y2=0");  // radius 1000 about 5000,0
  // The two-circle tangent of equal radii is the line of centres moved by the radius.
  Select(1073);
  Click(1000, 0, c1);
  EXPECT_EQ(Prompt(), "Zweiten Kreis oder Bogen wählen");
  Click(6000, 0, c2);
  ASSERT_EQ(Section().size(), 3u);
  const ElementRecord outer = Section().back();
  // The tangents at y 1000 and y -1000 are both valid, so only the distance from the line of
  // centres is checked. The length equals the 5000 between the centres.
  EXPECT_EQ(std::abs(outer.y1), 1000);
  EXPECT_EQ(outer.y1, outer.y2);
  EXPECT_EQ(std::abs(outer.x2 - outer.x1), 5000);
  EXPECT_EQ(Prompt(), "Ersten Kreis oder Bogen wählen");
  // Overlapping circles have no inner tangent.
  const int32_t c3 = AddInSection("2 x1=1500 y1=0 x2=1000 y2=0");
  // c3 has radius 500 about (1000, 0). The centres lie 1000 apart, less than 1000 + 500, so the
  // circles cut each other.
  Select(1074);
  const int32_t before = gElementCount;
  Click(1000, 0, c1);
  Click(1500, 0, c3);
  EXPECT_EQ(gElementCount, before);
  // From a point: the line from the touching point to the clicked end.
  Select(1035);
  Click(0, 1000, c1);
  Click(3000, 0);
  const ElementRecord t = Section().back();
  EXPECT_EQ(t.x2, 3000);
  const double d = std::hypot(t.x1, t.y1);
  // c1 is centred on the origin, so the length of (x1, y1) is the distance from its centre, up to
  // rounding to whole units. The limit of 3000 below has the same cause: near (333, 943), half a
  // unit in both x and y can shift that product by about 2100.
  EXPECT_NEAR(d, 1000, 1.5);
  // The radius is perpendicular to the tangent at the touching point.
  EXPECT_NEAR(static_cast<double>(t.x1) * (3000 - t.x1) + static_cast<double>(t.y1) * (0 - t.y1), 0, 3000);
}

// ---- Selection editing

TEST_F(SectionCommandsTest, CopyMakesOneCopyPerTargetFromTheSameBase) {
  const int32_t line = AddLine(0, 0, 1000, 0);
  Select(1023);
  Click(0, 0, line);
  EXPECT_EQ(Prompt(), "Von Punkt");
  Click(0, 0);
  // Each target is measured from the base point (0, 0) and not from the target before, so the
  // copies lie at y 1000, 2000 and 3000.
  for (int32_t k = 1; k <= 3; ++k) Click(0, 1000 * k);
  EXPECT_EQ(SectionPoints(), (Pts{"1:0,0-1000,0#0", "1:0,1000-1000,1000#0", "1:0,2000-1000,2000#0",
                                  "1:0,3000-1000,3000#0"}));
  // The last input point stays at the base, not at the last target (0, 3000).
  EXPECT_EQ(gSurfSchnittRelOriginX, 0);
  EXPECT_EQ(gSurfSchnittRelOriginY, 0);
  // Each copy is its own undo step.
  Undo();
  EXPECT_EQ(Section().size(), 3u);
}

TEST_F(SectionCommandsTest, MoveByPickAndByWindowAndUndo) {
  const int32_t line = AddLine(0, 0, 1000, 0);
  AddLine(5000, 5000, 6000, 5000);
  // Another section's line inside the same window never moves.
  AddInSection("1 x1=5000 y1=5500 x2=6000 y2=5500", 2);
  // 1006 moves one element when the first click has a pick and otherwise takes that click as a
  // window corner. A base point and a target follow in both cases.
  Select(1006);
  Click(0, 0, line);
  Click(0, 0);
  Click(200, 300);
  // The moved line comes last, because a move deletes the original and appends a shifted record.
  // After the undo the original is back in its old place.
  EXPECT_EQ(SectionPoints(), (Pts{"1:5000,5000-6000,5000#0", "1:200,300-1200,300#0"}));
  EXPECT_EQ(Prompt(), "Teil oder erste Ecke wählen");
  Undo();
  EXPECT_EQ(SectionPoints(), (Pts{"1:0,0-1000,0#0", "1:5000,5000-6000,5000#0"}));
  // No element under the cursor: a window; only what it holds moves.
  Select(1006);
  Click(4000, 4000);
  EXPECT_EQ(Prompt(), "Zweite Ecke wählen");
  // The window reaches from (4000, 4000) to (7000, 6000) and so also covers the line of section 2
  // at y 5500, which is read back at the end.
  Click(7000, 6000);
  EXPECT_EQ(Prompt(), "Von Punkt");
  Click(5000, 5000);
  Click(5000, 4000);
  EXPECT_EQ(SectionPoints(), (Pts{"1:0,0-1000,0#0", "1:5000,4000-6000,4000#0"}));
  EXPECT_EQ(SectionPoints(2), (Pts{"1:5000,5500-6000,5500#0"}));
}

// 1042 and 1044 replace the line, while 1043 and 1045 keep it beside the mirrored one. About x =
// 500 an x becomes 1000 - x, which swaps the ends; about y = 500 the line at 100 goes to 900.
TEST_F(SectionCommandsTest, TheFourMirrors) {
  struct Case {
    int32_t id;
    Pts expected;
  } cases[] = {
      {1042, {"1:1000,100-0,100#0"}},                      // about x = 500
      {1043, {"1:0,100-1000,100#0", "1:1000,100-0,100#0"}},
      {1044, {"1:0,900-1000,900#0"}},                      // about y = 500
      {1045, {"1:0,100-1000,100#0", "1:0,900-1000,900#0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    const int32_t line = AddLine(0, 100, 1000, 100);
    Select(c.id);
    Click(0, 100, line);
    Click(500, 500);
    EXPECT_EQ(SectionPoints(), c.expected);
    EXPECT_EQ(Prompt(), "Teil oder erste Ecke wählen");
    Undo();
    EXPECT_EQ(SectionPoints(), (Pts{"1:0,100-1000,100#0"}));
    // The next case starts from an empty section.
    WalkPagedRecords(gElementStore, 1, gElementCount - 1, [](ElementRecord& r, int32_t) {
      // Only lines are marked. The zone and its section records share the store and must stay for
      // the next case.
      if (r.type != kElLine) return WalkStep::kNext;
      r.deleted = kElementDeletedFinal;
      // kChanged reports a record that was written, kNext one that was only looked at.
      return WalkStep::kChanged;
    });
  }
}

TEST_F(SectionCommandsTest, MirrorWithCopyOfAWindowLeavesTheReferencePointInPlace) {
  AddLine(0, 100, 1000, 100);
  // Type 23 is the reference point; it lies inside the window drawn below.
  const int32_t ref = AddInSection("23 x1=200 y1=200");
  Select(1043);
  Click(-100, -100);
  Click(2000, 2000);
  // A mirror that keeps its originals must mark nothing as deleted when the window is closed.
  EXPECT_EQ(gDeletedElementCount, 0);
  Click(2000, 0);
  EXPECT_EQ(ElementAt(ref).deleted, kElementPresent);
  // The three are the line, its mirrored copy and the reference point, so the point was not copied
  // either.
  EXPECT_EQ(Section().size(), 3u);
}

TEST_F(SectionCommandsTest, RotateAboutTheClickedCentreByTheDirectionOfTheAngleClick) {
  struct Case {
    int32_t ax, ay;
    // Only labels the case, in hundredths of a degree: 9000 is 90 degrees. The rotation itself
    // comes from the direction between the centre and the click at (ax, ay).
    int32_t angle;
    const char* rotated;
  } cases[] = {
      {2000, 0, 0, "1:0,0-1000,0#0"},
      {0, 2000, 9000, "1:0,0-0,1000#0"},
      {-2000, 0, 18000, "1:0,0--1000,0#0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle);
    const int32_t line = AddLine(0, 0, 1000, 0);
    Select(1022);
    Click(500, 0, line);
    EXPECT_EQ(Prompt(), "Drehpunkt wählen");
    Click(0, 0);
    EXPECT_EQ(Prompt(), "Winkel wählen");
    // The centre is (0, 0), so (0, 2000) points straight up and turns the end (1000, 0) to (0,
    // 1000).
    Click(c.ax, c.ay);
    EXPECT_EQ(SectionPoints(), (Pts{c.rotated}));
    Undo();
    EXPECT_EQ(SectionPoints(), (Pts{"1:0,0-1000,0#0"}));
    WalkPagedRecords(gElementStore, 1, gElementCount - 1, [](ElementRecord& r, int32_t) {
      if (r.type != kElLine) return WalkStep::kNext;
      r.deleted = kElementDeletedFinal;
      return WalkStep::kChanged;
    });
  }
}

TEST_F(SectionCommandsTest, DeleteByPickAndByWindow) {
  const int32_t line = AddLine(0, 0, 1000, 0);
  AddPolygon({{2000, 0}, {3000, 0}, {3000, 1000}});  // first record inside the window
  AddPolygon({{9000, 0}, {2500, 500}, {9000, 900}});   // first record outside
  AddInSection("13 x1=2500 y1=100 x2=2600 y2=200");    // an ellipse stays
  AddInSection("1 x1=2200 y1=200 x2=2300 y2=200", 2);  // another section
  Select(1007);
  Click(0, 0, line);
  // Two records for each of the two polygons and the ellipse remain.
  EXPECT_EQ(Section().size(), 5u);
  // A window drawn as a line deletes nothing.
  Click(1500, -500);
  // Both corners have x 1500, so the window has no width.
  Click(1500, 2000);
  EXPECT_EQ(Section().size(), 5u);
  Click(1500, -500);
  Click(4000, 2000);
  // A run goes or stays by its first record. The first polygon starts with (2000, 0) to (3000, 0),
  // inside the window, and goes whole; the second starts at (9000, 0) and stays, though its vertex
  // (2500, 500) lies inside.
  EXPECT_EQ(SectionPoints(), (Pts{"4:9000,0-2500,500#1", "4:2500,500-9000,900#2", "13:2500,100-2600,200#0"}));
  EXPECT_EQ(Section(2).size(), 1u);
  EXPECT_EQ(Prompt(), "Teil oder erste Ecke wählen");
  Undo();
  // Only the window's deletion is taken back; the line deleted by the pick stays gone.
  EXPECT_EQ(Section().size(), 5u);
}

// ---- Trim and extend

TEST_F(SectionCommandsTest, TrimAndExtendWithTheirNotices) {
  struct Case {
    const char* name;
    int32_t id;
    std::vector<std::string> elements;  // first and second
    // p1 picks the first element at the end to be moved, p2 picks the second element, which sets
    // the limit.
    int32_t p1x, p1y, p2x, p2y;
    const char* notice;  // text of the notice, "" none
    // The changed line is appended anew and so follows its limit. In the first case y = 0 meets x
    // = 1000, and the picked end moves from 2000 to 1000. With a notice both elements stay as they
    // were, in store order.
    Pts expected;
  } cases[] = {
      {"trim a line at another", 1140, {"1 x1=0 y1=0 x2=2000 y2=0", "1 x1=1000 y1=-500 x2=1000 y2=500"}, 2000, 0, 1000,
       500, "", {"1:1000,-500-1000,500#0", "1:0,0-1000,0#0"}},
      {"extend a line to another", 1139, {"1 x1=0 y1=0 x2=500 y2=0", "1 x1=1000 y1=-500 x2=1000 y2=500"}, 500, 0, 1000,
       500, "", {"1:1000,-500-1000,500#0", "1:0,0-1000,0#0"}},
      {"parallel lines", 1140, {"1 x1=0 y1=0 x2=2000 y2=0", "1 x1=0 y1=500 x2=2000 y2=500"}, 2000, 0, 2000, 500,
       "Kein Schnittpunkt vorhanden!", {"1:0,0-2000,0#0", "1:0,500-2000,500#0"}},
      {"two arcs of one circle", 1141,
       {"7 x1=1000 y1=0 x2=0 y2=0 angle1=0 angle2=4.712389", "7 x1=-1000 y1=0 x2=0 y2=0 angle1=3.141593 angle2=1.570796"},
       1000, 0, -1000, 0, "Kein eindeutiger Schnittpunkt vorhanden!",
       {"7:1000,0-0,0#0", "7:-1000,0-0,0#0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this the notice of an earlier case could be taken for one of this case.
    ui.boxes.clear();
    const int32_t e1 = AddInSection(c.elements[0]);
    const int32_t e2 = AddInSection(c.elements[1]);
    Select(c.id);
    Click(c.p1x, c.p1y, e1);
    EXPECT_EQ(gSurfSchnittStep, 1);
    Click(c.p2x, c.p2y, e2);
    EXPECT_EQ(gSurfSchnittStep, 0);
    EXPECT_EQ(SectionPoints(), c.expected);
    if (*c.notice != 0) {
      ASSERT_FALSE(ui.boxes.empty());
      EXPECT_EQ(ui.boxes.back().prompt, c.notice);
      EXPECT_EQ(ui.boxes.back().title, "talvo75 Hinweis");
    } else {
      EXPECT_TRUE(ui.boxes.empty());
    }
    Undo();
    WalkPagedRecords(gElementStore, 1, gElementCount - 1, [](ElementRecord& r, int32_t) {
      // Goes by section and not by type, as the cases hold arcs as well as lines. The test on -1
      // spares the zone's own record for section 1.
      if (r.zoneSection != 1 || r.section != -1) return WalkStep::kNext;
      r.deleted = kElementDeletedFinal;
      return WalkStep::kChanged;
    });
  }
}

TEST_F(SectionCommandsTest, ATrimPickOnAnArcCentreIsRefusedAndASecondPickOnTheFirstWaits) {
  const int32_t arc = AddInSection("7 x1=1000 y1=0 x2=0 y2=0 angle1=0 angle2=4.712389");
  const int32_t line = AddLine(0, 0, 2000, 0);
  Select(1140);
  // The click lies on the arc's centre, which belongs to the element but is not one of its ends.
  Click(0, 0, arc);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].prompt, "Kein Ende eines Zeichnungsteils!");
  EXPECT_EQ(gSurfSchnittStep, 0);
  Click(2000, 0, line);
  // The same line cannot limit itself, so the command keeps waiting for a second element, as it
  // does after the click on empty space below.
  Click(2000, 0, line);
  EXPECT_EQ(gSurfSchnittStep, 1);
  Click(500, 500);
  EXPECT_EQ(gSurfSchnittStep, 1);
}

// ---- Construction point move

TEST_F(SectionCommandsTest, MovingAConstructionPoint) {
  // The end of a line onto its start deletes the line.
  const int32_t line = AddLine(0, 0, 1000, 0);
  Select(1075);
  Click(1000, 0, line);
  EXPECT_EQ(Prompt(), "Neue Position des Punktes wählen");
  Click(0, 0);
  EXPECT_TRUE(Section().empty());
  EXPECT_EQ(Prompt(), "Teil wählen");
  Undo();
  EXPECT_EQ(SectionPoints(), (Pts{"1:0,0-1000,0#0"}));
  // An inner vertex of a polygon: the whole run re-appended in order.
  const int32_t poly = AddPolygon({{0, 2000}, {1000, 2000}, {1000, 3000}, {0, 3000}});
  Select(1075);
  // The pick names the second record, but (1000, 2000) is also the end of the first, so both have
  // to take the new vertex.
  Click(1000, 2000, poly + 1);
  Click(1500, 1500);
  const Pts moved{"1:0,0-1000,0#0", "4:0,2000-1500,1500#1", "4:1500,1500-1000,3000#2", "4:1000,3000-0,3000#3"};
  EXPECT_EQ(SectionPoints(), moved);
  // The arc's centre onto its start point makes a point.
  const int32_t arc = AddInSection("7 x1=1000 y1=5000 x2=0 y2=5000 angle1=0 angle2=3.141593");
  Select(1075);
  Click(0, 5000, arc);
  // A pick on the centre of an arc gives kind 3.
  EXPECT_EQ(gMovePointKind, 3);
  Click(1000, 5000);
  EXPECT_EQ(Section().back().type, kElPoint);
}

// ---- Round, chamfer and thin

TEST_F(SectionCommandsTest, RoundingAClosedPolygonRoundsEveryCornerAndLeavesTheProgramAlone) {
  // The last point repeats the first, which makes four records and a closed run.
  const int32_t poly = AddPolygon({{0, 0}, {2000, 0}, {2000, 2000}, {0, 2000}, {0, 0}});
  gFilletRadius = 300;
  // A value set only so that a change by the command would show.
  gProgramRecordIndex = 7;
  // An empty flag table counts as 0, since reading its first entry would go out of bounds.
  const int16_t programBlockFlags = static_cast<int16_t>(gProgramStore.blockFlags.empty() ? 0 : gProgramStore.blockFlags[0]);
  Select(1080);
  Click(2000, 0, poly);
  EXPECT_EQ(Prompt(), "Teil wählen");
  int arcs = 0, lines = 0, copies = 0;
  for (const ElementRecord& r : Section()) {
    // Layer 9 is tested before the type, so a copy is not also counted as an arc or a line.
    if (r.layer == 9) ++copies;
    else if (r.type == kElArc) ++arcs;
    else if (r.type == kElLine) ++lines;
  }
  // The corner at (0, 0), where the run starts and ends, is rounded too; an open run would have
  // only three inner corners.
  EXPECT_EQ(arcs, 4);
  EXPECT_EQ(lines, 4);
  EXPECT_EQ(copies, 4);
  EXPECT_EQ(gProgramRecordIndex, 7);
  EXPECT_EQ(static_cast<int16_t>(gProgramStore.blockFlags.empty() ? 0 : gProgramStore.blockFlags[0]), programBlockFlags);
  Undo();
  // The four polygon records are back, and the arcs, lines and copies no longer count.
  EXPECT_EQ(Section().size(), 4u);
  // A picked circle collects nothing.
  const int32_t circle = AddInSection("2 x1=1000 y1=5000 x2=0 y2=5000");
  const int32_t before = gElementCount;
  Click(1000, 5000, circle);
  EXPECT_EQ(gElementCount, before);
}

TEST_F(SectionCommandsTest, ThinningReplacesTheChainByFewerPoints) {
  // Four loose collinear lines meeting end to end.
  const int32_t first = AddLine(0, 0, 500, 0);
  for (int32_t k = 1; k < 4; ++k) AddLine(k * 500, 0, (k + 1) * 500, 0);
  Select(1079);
  Click(0, 0, first);
  const auto lines = Section();
  ASSERT_FALSE(lines.empty());
  // How many points remain is left open; the chain only has to become shorter.
  EXPECT_LT(lines.size(), 4u);
  // The new chain may run either way, so x 0 can be the start of its first record or the end of
  // its last.
  EXPECT_EQ(lines.front().x1 == 0 || lines.back().x2 == 0, true);
  Undo();
  EXPECT_EQ(Section().size(), 4u);
}

// ---- F10

TEST_F(SectionCommandsTest, F10RemovesTheLastElementOfTheShownSectionOnly) {
  Select(1065);
  Click(0, 0);
  Click(500, 500);
  Click(1000, 0);
  Click(1000, 0);
  // Leaves the curve command, so that F10 finds no run in progress.
  Select(0);
  EXPECT_EQ(Section().size(), 2u);
  // One key press takes both records, since the curve run counts as one element.
  EXPECT_TRUE(SurfSchnittKeyDown(*window, kSurfKeyF10, false, false, false));
  EXPECT_TRUE(Section().empty());
  // The store's last element belongs to another section: nothing goes.
  AddLine(0, 0, 100, 0);
  AddLine(0, 0, 100, 0);
  // Moves the last record to section 2. The command looks only at the store's end and must not
  // reach back to the line of section 1 before it.
  ElementAt(gElementCount - 1).zoneSection = 2;
  const int32_t before = gElementCount;
  DeleteLastSurfSchnittElement(*window);
  EXPECT_EQ(gElementCount, before);
  EXPECT_EQ(Section().size(), 1u);
}

}  // namespace

namespace {

TEST_F(SectionCommandsTest, TheCornerDialogsShowOverTheSectionWindowAndCancelOnlyHides) {
  Select(1080);
  ASSERT_FALSE(window->rundenFasen.isNull());
  EXPECT_TRUE(window->rundenFasen->isVisible());
  EXPECT_EQ(window->rundenFasen->parentWidget(), window.get());
  // Index 1 is the cancel button. It hides the dialog but leaves the command chosen and waiting
  // for its pick.
  window->rundenFasen->Command1_Click(1);
  EXPECT_FALSE(window->rundenFasen->isVisible());
  EXPECT_EQ(gSurfSchnittFunction, 1080);
  EXPECT_EQ(Prompt(), "Teil wählen");
  Select(1078);
  ASSERT_FALSE(window->ncsKontur.isNull());
  EXPECT_TRUE(window->ncsKontur->isVisible());
  window->ncsKontur->Command1_Click(1);
  EXPECT_EQ(gSurfSchnittFunction, 1078);
  EXPECT_EQ(Prompt(), "Erste Ecke wählen");
}

}  // namespace

namespace {

// A section drawn and edited by script, saved as a picture when
// ZARN_SURFACE_SCREENSHOTS names a folder (looked at by hand).
TEST_F(SectionCommandsTest, WritesADrawnAndEditedSectionWhenAskedTo) {
  const char* dir = std::getenv("ZARN_SURFACE_SCREENSHOTS");
  if (dir == nullptr) GTEST_SKIP() << "ZARN_SURFACE_SCREENSHOTS names no folder";
  window->show();
  // Lets the window handle its pending show, layout and paint events before the view is changed.
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
  // The view rectangle is written straight into the stack entry and then applied, which takes the
  // place of two corner clicks.
  gSurfSchnittViewStack[2] = {0, 500, 10000, -5500};
  ZoomSurfSchnittWindow(*window);
  // A closed polygon, rounded.
  Select(1028);
  const int32_t first = gElementCount;
  // The fifth point closes the square on its start, and the sixth repeats it to end the run.
  for (const auto& [x, y] : std::vector<std::pair<int32_t, int32_t>>{
           {1000, -4500}, {4500, -4500}, {4500, -1000}, {1000, -1000}, {1000, -4500}, {1000, -4500}})
    Click(x, y);
  gFilletRadius = 500;
  Select(1080);
  // Choosing 1080 opened this dialog. It is only hidden, as the radius has been set above.
  window->rundenFasen->hide();
  Click(1000, -4500, first);
  // A three-point arc.
  Select(1014);
  Click(5500, -4500);
  Click(9000, -4500);
  Click(7250, -2800);
  // The arc was appended last, so its index is one below the count; the tangent needs it as the
  // pick.
  const int32_t arc = gElementCount - 1;
  // A tangent from the arc to a point.
  Select(1035);
  Click(5500, -4500, arc);
  Click(9800, 300);
  Select(1012);
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
  EXPECT_TRUE(window->grab().save(QString::fromUtf8(dir) + "/frmSurfaceSchnitt_edited.png"));
}

}  // namespace

namespace {

// The value dialog answering with an angle.
class AngleDialogs final : public CadDialogs {
 public:
  explicit AngleDialogs(double degrees, bool ok) : degrees_(degrees), ok_(ok) {}
  bool EditValue(ValueDialogCall& call) override {
    asked = call.caption;
    // The angle is written even when the answer is false, so the cancelled case shows that the
    // command goes by the answer and not by the value.
    call.value = degrees_;
    return ok_;
  }
  std::string asked;

 private:
  double degrees_;
  bool ok_;
};

TEST_F(SectionCommandsTest, WAtTheAngleStepRotatesByTheTypedAngle) {
  struct Case {
    double degrees;
    bool ok;
    const char* expected;
  } cases[] = {{90, true, "1:0,0-0,1000#0"}, {-90, true, "1:0,0-0,-1000#0"}, {45, false, "1:0,0-1000,0#0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.degrees);
    AngleDialogs dialogs(c.degrees, c.ok);
    // Declared after dialogs and so destroyed before it, which keeps the port from pointing at a
    // dead object between rounds.
    ScopedPort<CadDialogs> scope{CadDialogsPort(), &dialogs};
    const int32_t line = AddLine(0, 0, 1000, 0);
    Select(1022);
    // Before the centre the key is not the command's.
    EXPECT_FALSE(SurfSchnittKeyPress(*window, 'w'));
    Click(500, 0, line);
    Click(0, 0);
    EXPECT_TRUE(SurfSchnittKeyPress(*window, 'w'));
    EXPECT_EQ(dialogs.asked, "Radeza");
    EXPECT_EQ(SectionPoints(), (Pts{c.expected}));
    // A cancelled dialog ends the command in the same way as a typed angle; only the line stays as
    // it was.
    EXPECT_EQ(gSurfSchnittStep, 0);
    EXPECT_EQ(gSurfSchnittFunctionRunning, 0);
    EXPECT_EQ(Prompt(), "Teil oder erste Ecke wählen");
    WalkPagedRecords(gElementStore, 1, gElementCount - 1, [](ElementRecord& r, int32_t) {
      if (r.type != kElLine) return WalkStep::kNext;
      r.deleted = kElementDeletedFinal;
      return WalkStep::kChanged;
    });
  }
}

TEST_F(SectionCommandsTest, TheZoomWindowStaysActiveAndLeavesTheInputPointWhereTheZoomPutIt) {
  Select(1019);
  Click(1000, -1000);
  EXPECT_EQ(Prompt(), "Zweite Ecke wählen");
  Click(5000, -4000);
  EXPECT_TRUE(SurfSchnittZoomed());
  EXPECT_EQ(gSurfSchnittFunction, 1019);
  // No corner is pending, yet 1019 stays chosen, so the next click starts another zoom window.
  EXPECT_EQ(gSurfSchnittFunctionRunning, 0);
  EXPECT_EQ(Prompt(), "Erste Ecke wählen");
  // The corners in either order give the same view.
  const int32_t xMin = gSurfSchnittViewXMin, xMax = gSurfSchnittViewXMax;
  DispatchSurfSchnittTool(*window, 1002);
  Select(1019);
  Click(5000, -4000);
  Click(1000, -1000);
  EXPECT_EQ(gSurfSchnittViewXMin, xMin);
  EXPECT_EQ(gSurfSchnittViewXMax, xMax);
}

TEST_F(SectionCommandsTest, F10DropsDeletedRecordsAtTheEndFirstAndItsUndoBringsBackWhatItCut) {
  const int32_t keep = AddLine(0, 0, 100, 0);
  const int32_t gone = AddLine(0, 100, 100, 100);
  // The store now ends with a record already deleted. F10 has to cut this one first and then take
  // the last live line, keep.
  ElementAt(gone).deleted = kElementDeletedUndoable;
  gDeletedElementCount = 1;
  gElementStoreHasRoom = 0;
  EXPECT_TRUE(SurfSchnittKeyDown(*window, kSurfKeyF10, false, false, false));
  // Both records are cut, so the count falls back to the index of the first.
  EXPECT_EQ(gElementCount, keep);
  EXPECT_TRUE(Section().empty());
  EXPECT_EQ(gDeletedElementCount, 0);
  // The records freed lie in blocks the store has: room again.
  EXPECT_EQ(gElementStoreHasRoom, -1);
  // The undo brings back the line F10 took, not the one deleted before it.
  Undo();
  EXPECT_EQ(SectionPoints(), Pts{"1:0,0-100,0#0"});
  // Only one record returns, because the line deleted earlier was dropped for good.
  EXPECT_EQ(gElementCount, keep + 1);
  // A zone section marker is never taken.
  const int32_t before = gElementCount;
  AddInSection("34");
  DeleteLastSurfSchnittElement(*window);
  // The count has grown by the marker just added and was not reduced again.
  EXPECT_EQ(gElementCount, before + 1);
}

// F10 on a text or a technology entry: the entry is held while an undo can
// bring the element back, and freed once the next command makes the deletion
// final, so the table does not fill with entries of elements long gone.
TEST_F(SectionCommandsTest, F10FreesTheEntryOfATextOrTechnologyAtTheNextUndoPoint) {
  enum class Table { kText, kTechno, kAddTechno };
  struct Case {
    const char* what;
    const char* type;
    Table table;
  } cases[] = {
      {"stroke label", "25", Table::kText},
      {"rich-text label", "5", Table::kText},
      {"multi-line stroke engraving", "30", Table::kText},
      {"technology marker", "22", Table::kTechno},
      {"additional technology", "35", Table::kAddTechno},
  };
  constexpr int32_t kSlot = 3;
  // Turns an entry into words, so that one comparison serves all three tables. A text entry has no
  // state field: an empty string is free.
  const auto entry = [](Table t) -> std::string {
    switch (t) {
      case Table::kText: return gTextTable[kSlot].empty() ? "free" : "text " + gTextTable[kSlot];
      case Table::kTechno: return "state " + std::to_string(gTechnoTable[kSlot].slotState);
      case Table::kAddTechno: return "state " + std::to_string(gAddTechnoTable[kSlot].slotState);
    }
    return "?";
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gTextTable[kSlot] = "Gravur";
    // A count of 4 makes slot 3 the last entry in use.
    gTextCount = kSlot + 1;
    gTechnoTable[kSlot].slotState = kSlotInUse;
    gTechnoCount = kSlot + 1;
    gAddTechnoTable[kSlot].slotState = kSlotInUse;
    gAddTechnoCount = kSlot + 1;
    const std::string inUse = c.table == Table::kText ? "text Gravur" : "state " + std::to_string(kSlotInUse);
    // A text keeps its words until it is freed, so only the technology tables show a removed state
    // in between.
    const std::string removed = c.table == Table::kText ? "text Gravur" : "state " + std::to_string(kSlotRemoved);
    const std::string freed = c.table == Table::kText ? "free" : "state " + std::to_string(kSlotFree);
    AddInSection(std::string(c.type) + " x1=500 y1=500 refIndex=" + std::to_string(kSlot));
    // Lines drawn in earlier cases are still in the section, so sizes are compared with this count
    // and not with fixed numbers.
    const size_t shown = Section().size();

    EXPECT_TRUE(SurfSchnittKeyDown(*window, kSurfKeyF10, false, false, false));
    EXPECT_EQ(Section().size(), shown - 1);
    EXPECT_EQ(entry(c.table), removed) << "held for the undo";
    Undo();
    EXPECT_EQ(Section().size(), shown);
    EXPECT_EQ(entry(c.table), inUse) << "back with its element";

    // Deletes the element a second time, now to follow what happens when no undo comes.
    EXPECT_TRUE(SurfSchnittKeyDown(*window, kSurfKeyF10, false, false, false));
    EXPECT_EQ(entry(c.table), removed);
    // The next element drawn makes the deletion final.
    Select(1012);
    Click(100, 200);
    Click(1100, 700);
    // Leaves the line command, so that the next case starts with none running.
    Select(0);
    EXPECT_EQ(entry(c.table), freed);
    EXPECT_EQ(Section().size(), shown);  // the line in the text's place
  }
}
TEST_F(SectionCommandsTest, DeletingAPickRedrawsTheSectionWindowAndIsUndone) {
  const int32_t poly = AddPolygon({{0, 0}, {1000, 0}, {1000, 1000}});
  Select(1007);
  // The pick names the second record, yet the whole run has to go.
  Click(1000, 0, poly + 1);
  EXPECT_TRUE(Section().empty());
  // The picked index must not go on naming a deleted record.
  EXPECT_EQ(gSurfSchnittSelectedElement, 0);
  Undo();
  EXPECT_EQ(Section().size(), 2u);
}

}  // namespace

namespace {

// The symbol file dialog answering with a one-line symbol (or cancelled).
class SymbolHost final : public CommandHost {
 public:
  explicit SymbolHost(bool loads) : loads_(loads) {}
  bool LoadFileForPlacement(int16_t kind) override {
    // Noted before the answer, so that a cancelled request is recorded too.
    kinds.push_back(kind);
    if (!loads_) return false;
    ElementRecord line;
    line.type = kElLine;
    // Differs from the section's layer 2, so the placed line shows that its layer was replaced.
    line.layer = 1;
    line.x2 = 1000;
    // The last four numbers are the symbol's bounds, here 1000 wide and without height.
    FillSectionSymbolBuffer({line}, 0, 0, 1000, 0);
    return true;
  }
  std::vector<int16_t> kinds;

 private:
  bool loads_;
};

TEST_F(SectionCommandsTest, ASymbolIsPlacedByPositionAndSizeIntoTheSection) {
  SymbolHost cancelled(false);
  {
    ScopedPort<CommandHost> scope{CommandHostPort(), &cancelled};
    // Choosing the command asks for the file at once, so the host must be in place before this
    // call.
    Select(1053);
  }
  EXPECT_EQ(cancelled.kinds, std::vector<int16_t>{5});
  EXPECT_EQ(gSurfSchnittFunctionRunning, 0);
  EXPECT_EQ(Prompt(), "Symbol auswählen");
  SymbolHost loads(true);
  ScopedPort<CommandHost> scope{CommandHostPort(), &loads};
  Select(1053);
  EXPECT_EQ(Prompt(), "Position wählen");
  EXPECT_EQ(gSurfSchnittFunctionRunning, 1);
  Click(2000, -1000);
  EXPECT_EQ(Prompt(), "Größe wählen");
  EXPECT_EQ(gSurfSchnittInputMode, SurfSchnittInputMode::kStoredBox);
  // The size click lies 1000 to the right of the position, equal to the symbol's width, so the
  // line keeps its length.
  Click(3000, -1000);
  EXPECT_EQ(Prompt(), "Position wählen");
  EXPECT_EQ(gSurfSchnittStep, 0);
  // The symbol stays loaded, and the command waits for the next position without asking for a file
  // again.
  EXPECT_EQ(gSurfSchnittFunctionRunning, 1);
  ASSERT_EQ(Section().size(), 1u);
  const ElementRecord r = Section()[0];
  EXPECT_EQ(Points(r), "1:2000,-1000-3000,-1000#0");
  EXPECT_EQ(r.layer, 2);
  EXPECT_EQ(r.zoneSection, 1);
  Undo();
  EXPECT_TRUE(Section().empty());
}

}  // namespace
