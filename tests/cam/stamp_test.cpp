// Stamp machining: the crossing store, the frame and the shapes taken, the
// crossings of the shapes with the fill lines, and the fill the linker
// writes for an "Invers" technology.
#include "cam/toolpaths/stamp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "cam/linker/link_driver.h"
#include "cam/linker/link_io.h"
#include "cam/linker/state.h"
#include "cam/toolpaths/exchange_files.h"
#include "cam/toolpaths/link_text_outlines.h"
#include "core/geometry/angles.h"
#include "core/state.h"
#include "linker_fixture.h"
#include "platform/system_figures.h"
#include "toolpath_outline_source.h"

namespace {

// The defaulted comparison lets whole vectors of points be compared in one expectation.
struct Pt {
  int32_t x, y;
  bool operator==(const Pt&) const = default;
};

// Gives the crossings in the order the store hands them out. A walk that reports failure fails the
// test as well, so a short list is not mistaken for a complete one.
std::vector<Pt> StoredCrossings() {
  std::vector<Pt> out;
  EXPECT_TRUE(ForEachStampCrossing([&](int32_t x, int32_t y) { out.push_back({x, y}); }));
  return out;
}

// Keeps the stored order. Comparisons that do not sort afterwards therefore also fix the order in
// which a shape's crossings on one line are stored.
std::vector<Pt> OnLine(const std::vector<Pt>& all, int32_t y) {
  std::vector<Pt> out;
  for (const Pt& p : all)
    if (p.y == y) out.push_back(p);
  return out;
}

// Turns points into text so that a failed comparison prints readable coordinates.
std::string Show(const std::vector<Pt>& pts) {
  std::string s;
  for (const Pt& p : pts) s += "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
  return s;
}

// An empty path counts as empty too. It has to be tested first, because is_empty throws for a path
// that does not exist.
bool PrivateFolderEmpty() {
  const std::string folder = ExchangeFolder();
  return folder.empty() || std::filesystem::is_empty(folder);
}

// Base of the stamp tests. Some drive the store and the shape routines directly on a grid set
// through globals; others draw a stamp, link it and read the fill back from the program.
// AppendElement and ElementAt are made public because the case lambdas reach them through a
// StampTest reference.
class StampTest : public LinkerTest {
 public:
  using LinkerTest::AppendElement;
  using LinkerTest::ElementAt;

 protected:
  void SetUp() override {
    LinkerTest::SetUp();
    // Four crossings a block: every stamp here crosses blocks.
    gCrossingBlockLimit = 4;
  }
  void TearDown() override {
    // A test that stops at a failed ASSERT leaves its store open, so it is closed here. The block
    // limit is a global and must go back to its full size, or later tests would run with blocks of
    // four.
    CloseCrossingStore();
    gCrossingBlockLimit = 16384;
    LinkerTest::TearDown();
  }

 public:
  // A stamp technology (number 1000 on layer 1) with its frame, an upright
  // rectangle from (x, y), and its marker on the frame's first point.
  void Stamp(int32_t x, int32_t y, int32_t length, int32_t width, int32_t toolDiameter = 300) {
    TechnoRecord t = PlainTechno(1000, 1);
    t.toolDiameter = toolDiameter;
    t.totalDepth = 200;
    t.partialInfeed = 100;
    t.safetyDistance = 300;
    AddMarker(AddTechno(t), x, y);
    // The frame is appended last, so directly after this call it is element gElementCount - 1; the
    // failure cases rely on that to spoil it. x2 and y2 hold the side lengths, not a corner, and
    // the two angles give the directions of those sides.
    ElementRecord frame;
    frame.type = kElRectangle;
    frame.layer = 1;
    frame.x1 = x;
    frame.y1 = y;
    frame.x2 = length;
    frame.y2 = width;
    frame.angle1 = 0;
    frame.angle2 = kHalfPiSingle;
    AppendElement(frame);
  }
  // The first point lies on the circle, to the right of the centre; the second is the centre. The
  // radius is the distance between them.
  void Circle(int32_t cx, int32_t cy, int32_t r) { AddElement(kElCircle, 1, cx + r, cy, cx, cy); }

  // Links the drawing; the fill from its start record to its end record:
  // S start, F feed, R rapid, L lift, D lower, E end.
  std::vector<std::string> LinkFill() {
    // Runs a full link, then scans the program from record 0. Nothing is collected before code
    // 324, so a link that fails ahead of the fill returns an empty list. The cap of 4000 records
    // bounds the scan.
    error = 0;
    LinkDrawingToProgram(error);
    std::vector<std::string> fill;
    bool in = false;
    for (int32_t i = 0; i < gLinkAppendIndex + 2 && i < 4000; ++i) {
      const ProgramRecord r = RecordAt(i);
      const std::string at = " " + std::to_string(r.x) + "," + std::to_string(r.y);
      if (r.code == 324) in = true;
      if (!in) continue;
      switch (r.code) {
        case 324: fill.push_back("S" + at); break;
        case 1: fill.push_back("F" + at); break;
        case 0: fill.push_back("R" + at); break;
        case 312: fill.push_back("L"); break;
        case 313: fill.push_back("D"); break;
        case 398: fill.push_back("E"); break;
        // An unexpected code is kept with its number, so it shows up in a comparison instead of
        // vanishing.
        default: fill.push_back("?" + std::to_string(r.code)); break;
      }
      if (r.code == 398) break;
    }
    return fill;
  }

  // The entries from the first that equals `from`, n of them.
  static std::vector<std::string> Slice(const std::vector<std::string>& fill, const std::string& from, size_t n) {
    // A missing `from` gives an empty list, and a fill that ends early gives fewer than n entries.
    // Both make the comparison with the expected moves fail.
    for (size_t i = 0; i < fill.size(); ++i)
      if (fill[i] == from) return {fill.begin() + static_cast<std::ptrdiff_t>(i),
                                   fill.begin() + static_cast<std::ptrdiff_t>(std::min(fill.size(), i + n))};
    return {};
  }

  // The grid of the emitter tests: a frame 0..1000 by 0..1000 (scale 1),
  // tool radius 100, lines along X at 140, 280, ..., 980.
  void Grid() {
    // Sets by hand the globals the shape routines read, so no link is needed. It also opens a new
    // store; tests that call it in a loop close the store at the end of each round.
    gStampXMin = gStampYMin = 0;
    gStampXMax = gStampYMax = 1000;
    gStampFillAlongX = -1;
    gLinkToolRadius = 100;
    gStepFactor = 1;
    ASSERT_TRUE(OpenCrossingStore());
  }

  int16_t error = 0;
  // The scope below installs this object for the linker to call. Members are destroyed in reverse
  // order, so the scope ends before the object it points to.
  ToolpathLinkMachining toolpaths;
  ScopedPort<LinkMachining> toolpathScope{LinkMachiningPort(), &toolpaths};
};

// ---- Crossing store ----

TEST_F(StampTest, StoreStartsAtOneAndCrossesBlocksIntoZeroedBlocks) {
  // gCrossingCount is the next free index and starts at 1, so it stands one above the number of
  // crossings stored. With four slots a block, indexes 1 to 3 fall in block 0, 4 to 7 in block 1
  // and 8 to 11 in block 2.
  ASSERT_TRUE(OpenCrossingStore());
  EXPECT_EQ(gCrossingCount, 1);
  EXPECT_EQ(gCrossingStore.blockLength, 4);
  std::vector<Pt> written;
  for (int32_t i = 1; i <= 10; ++i) {
    AddStampCrossing(i * 10, -i, error);
    ASSERT_EQ(error, 0);
    written.push_back({i * 10, -i});
  }
  EXPECT_EQ(gCrossingCount, 11);
  EXPECT_EQ(gCrossingStore.lastBlock, 2);
  EXPECT_EQ(StoredCrossings(), written);
  // The first index's slot is slot 1 of block 0; the slots behind the last
  // crossing of the new block are zeros.
  int16_t slot = 0, block = 0, status = 0;
  // Index 11 is the next free one: 11 / 4 = 2, so it shares block 2 with the crossings 8 to 10 and
  // must still read as zeros.
  SeekCrossingRecord(11, slot, block, status);
  EXPECT_EQ(block, 2);
  EXPECT_EQ(gCrossingStore[slot].x, 0);
  EXPECT_EQ(gCrossingStore[slot].y, 0);
  // Copied before the close, so that the check afterwards still has the file's name.
  const std::string path = gCrossingStore.tempFileName;
  EXPECT_TRUE(std::filesystem::exists(path));
  CloseCrossingStore();
  EXPECT_FALSE(std::filesystem::exists(path));
  CloseCrossingStore();  // closing twice is harmless
  EXPECT_TRUE(PrivateFolderEmpty());
}

TEST_F(StampTest, RefusedDiskRoomGives105AndKeepsEarlierCrossings) {
  ASSERT_TRUE(OpenCrossingStore());
  for (int32_t i = 1; i <= 3; ++i) AddStampCrossing(i, i, error);
  ASSERT_EQ(error, 0);
  // Reports a disk without one free cluster. The first three crossings were stored before this and
  // fit into block 0, so it is the next block that is refused.
  CurrentSystemFigures().diskAllocation = [](const std::string&, DiskAllocation& a) {
    a.bytesPerCluster = 4096;
    a.freeClusters = 0;
    return true;
  };
  AddStampCrossing(4, 4, error);  // index 4 opens block 1
  EXPECT_EQ(error, kStampErrCrossings);
  // The refused append does not advance the count. It stays on 4, the index that could not be
  // filled, and a walk through the store ends at crossing 3.
  EXPECT_EQ(gCrossingCount, 4);
  EXPECT_EQ(StoredCrossings(), (std::vector<Pt>{{1, 1}, {2, 2}, {3, 3}}));
}

TEST_F(StampTest, AppendPollsTheStopRequest) {
  ASSERT_TRUE(OpenCrossingStore());
  LatchUserAbortPress();
  // The stop is already latched, so the append must give the abort error and store nothing; the
  // count stays at its starting value of 1.
  AddStampCrossing(1, 1, error);
  EXPECT_EQ(error, kLinkErrUserAbort);
  EXPECT_EQ(gCrossingCount, 1);
}

TEST_F(StampTest, LineCrossingsSortByValueKeepingEqualOnesInOrder) {
  // The value alone decides the order. The two 5s keep direction 1 before -1 and the two 3s keep
  // -1 before 1, just as they were put in; a sort that also compared directions or was not stable
  // would fail.
  std::vector<LineCrossingRecord> v = {{5, 1}, {3, -1}, {5, -1}, {3, 1}, {1, 0}};
  SortLineCrossings(v);
  const std::vector<std::pair<int32_t, int16_t>> want = {{1, 0}, {3, -1}, {3, 1}, {5, 1}, {5, -1}};
  ASSERT_EQ(v.size(), want.size());
  for (size_t i = 0; i < v.size(); ++i) EXPECT_EQ(std::make_pair(v[i].value, v[i].direction), want[i]) << i;
}

// ---- Frame and shapes taken ----

TEST_F(StampTest, ShapesAreTakenByTheirOwnTest) {
  struct Case {
    const char* name;
    std::function<void(ElementRecord&)> make;
    bool taken;
  };
  // The line past the corner is taken although it misses the frame: at x = 0 it is already at y =
  // 150. Its extent, x -100 to 50 and y 50 to 200, overlaps the frame, and that is enough for a
  // line.
  const auto line = [](int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    return [=](ElementRecord& e) {
      e.type = kElLine;
      e.x1 = x1, e.y1 = y1, e.x2 = x2, e.y2 = y2;
    };
  };
  // Touching is not enough for a circle: centre -50 with radius 50 reaches x = 0 and is left out,
  // radius 51 reaches x = 1 and is taken. A circle around the whole frame is left out as well,
  // since its outline does not enter it.
  const auto circle = [](int32_t cx, int32_t cy, int32_t r) {
    return [=](ElementRecord& e) {
      e.type = kElCircle;
      e.x1 = cx + r, e.y1 = cy, e.x2 = cx, e.y2 = cy;
    };
  };
  // The first point is a corner of the box around the ellipse, so its distance from the centre
  // gives both half axes at once.
  const auto ellipse = [](int32_t cx, int32_t cy, int32_t a, int32_t b) {
    return [=](ElementRecord& e) {
      e.type = kElEllipse;
      e.x1 = cx + a, e.y1 = cy + b, e.x2 = cx, e.y2 = cy;
    };
  };
  // Arc about (50, 65), radius 40 (its top point (50, 105) lies above the
  // frame), from the start angle at 44 clockwise to the end angle at 48.
  const auto arc = [](float start, float end) {
    // Clockwise from 0.1 to 3.0 the arc passes the bottom at y = 25 and stays within the frame.
    // With the angles swapped it passes the top at y = 105, above the frame's 100, and is not
    // taken.
    return [=](ElementRecord& e) {
      e.type = kElArc;
      e.x2 = 50, e.y2 = 65;
      e.x1 = 50 + static_cast<int32_t>(std::lround(40 * std::cos(start)));
      e.y1 = 65 + static_cast<int32_t>(std::lround(40 * std::sin(start)));
      e.angle1 = start;
      e.angle2 = end;
    };
  };
  const Case cases[] = {
      {"line past the upper left corner", line(-100, 50, 50, 200), true},
      {"line with both ends left", line(-100, 10, -1, 90), false},
      {"line across the frame", line(-50, 50, 150, 50), true},
      {"circle inside", circle(50, 50, 10), true},
      {"circle touching the left edge from outside", circle(-50, 50, 50), false},
      {"circle reaching in from the left", circle(-50, 50, 51), true},
      {"circle enclosing the frame", circle(50, 50, 200), false},
      {"ellipse inside", ellipse(50, 50, 20, 10), true},
      {"ellipse enclosing the frame", ellipse(50, 50, 300, 300), false},
      {"arc through the bottom, its top in its gap", arc(0.1f, 3.0f), true},
      {"arc through the top", arc(3.0f, 0.1f), false},
      {"circle of another layer", [&](ElementRecord& e) { circle(50, 50, 10)(e); e.layer = 2; }, false},
      {"deleted circle", [&](ElementRecord& e) { circle(50, 50, 10)(e); e.deleted = 1; }, false},
  };
  gStampXMin = gStampYMin = 0;
  gStampXMax = gStampYMax = 100;
  gLinkLayer = 1;
  std::vector<int32_t> index;
  for (const Case& c : cases) {
    ElementRecord e;
    // Layer and state are set before make runs, so that the last two cases can spoil a circle
    // which would otherwise be taken.
    e.layer = 1;
    e.state = kStampFree;
    c.make(e);
    index.push_back(AppendElement(e));
  }
  // One call judges the whole drawing. The indexes saved above tie each element back to its case.
  MarkStampElements(0, error);
  ASSERT_EQ(error, 0);
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(ElementAt(index[i]).state == kStampMember, cases[i].taken) << cases[i].name;
}

TEST_F(StampTest, FrameIsTheFirstRectangleOnTheMarkerPoint) {
  // Index 1 is found only through its opposite corner, index 2 and 3 on
  // their first point: the first pass wins, and the lower index in it.
  ElementRecord r;
  r.type = kElRectangle;
  r.layer = 3;
  r.state = kStampFree;
  r.angle2 = kHalfPiSingle;
  // The opposite corner is -1000 + 1000, -500 + 500, which is the marker point (0, 0).
  r.x1 = -1000, r.y1 = -500, r.x2 = 1000, r.y2 = 500;
  const int32_t byCorner = AppendElement(r);
  r.x1 = 0, r.y1 = 0, r.x2 = 400, r.y2 = 300;
  const int32_t first = AppendElement(r);
  // Differs from the rectangle before it in length alone, so gStampXMax of 400 and not 800 shows
  // which one was chosen.
  r.x2 = 800;
  AppendElement(r);
  // The search starts from the current link position, which stands for the marker here.
  gLinkPosX = gLinkPosY = 0;
  int32_t frame = 0;
  FindStampFrame(frame, error);
  ASSERT_EQ(error, 0);
  EXPECT_EQ(frame, first);
  EXPECT_EQ(gStampXMax, 400);
  EXPECT_EQ(gStampYMax, 300);
  // Marked as a member already, the rectangles on the point are passed
  // over; the one whose opposite corner lies there remains.
  ElementAt(first).state = kStampMember;
  ElementAt(first + 1).state = kStampMember;
  FindStampFrame(frame, error);
  ASSERT_EQ(error, 0);
  EXPECT_EQ(frame, byCorner);
  EXPECT_EQ(gStampXMin, -1000);
  EXPECT_EQ(gStampYMin, -500);
}

// ---- Crossings of the shapes ----

TEST_F(StampTest, CircleCrossingsLeaveTheTangentLineOut) {
  Grid();
  // The line at 280 is 140 below the centre: half the chord is sqrt(280^2 - 140^2) = 242.5, which
  // gives 742 and 258 after rounding.
  AddCircleStampCrossings(780, 420, 500, 420, error);  // radius 280 about (500, 420)
  ASSERT_EQ(error, 0);
  const std::vector<Pt> all = StoredCrossings();
  EXPECT_EQ(OnLine(all, 140), std::vector<Pt>{}) << "the line at exactly r is a tangent";
  EXPECT_EQ(OnLine(all, 420), (std::vector<Pt>{{780, 420}, {220, 420}}));
  EXPECT_EQ(OnLine(all, 280), (std::vector<Pt>{{742, 280}, {258, 280}}));
  EXPECT_EQ(all.size(), 6u);
}

// Crossings switch the fill between cutting and lifted, so their number on a line must match how
// often the outline really changes sides. A vertex on the line counted twice, or a peak counted
// once, would turn the rest of the line around.
TEST_F(StampTest, PolygonVerticesCountOnceWhereTheOutlinePassesAndNotAtAPeak) {
  struct Case {
    const char* name;
    std::vector<Pt> corners;
    std::vector<Pt> onLine420;
  };
  const Case cases[] = {
      {"passes through (300, 420)", {{100, 100}, {300, 420}, {100, 700}}, {{100, 420}, {300, 420}}},
      {"peak at (300, 420)", {{100, 100}, {300, 420}, {500, 100}}, {}},
      {"edge along the line", {{100, 100}, {100, 420}, {500, 420}, {500, 100}}, {{100, 420}, {500, 420}}},
  };
  for (const Case& c : cases) {
    Grid();
    // Elements from earlier cases stay in the drawing, so each run is addressed by its own first
    // and last index.
    const int32_t first = gElementCount;
    for (size_t k = 0; k < c.corners.size(); ++k) {
      // The modulo joins the last corner to the first: with three corners, edge 2 runs from corner
      // 2 back to corner 0. The run is thus closed.
      const Pt a = c.corners[k], b = c.corners[(k + 1) % c.corners.size()];
      ElementRecord e;
      e.type = kElPolygon;
      e.layer = 1;
      e.runSeq = static_cast<int32_t>(k + 1);
      e.x1 = a.x, e.y1 = a.y, e.x2 = b.x, e.y2 = b.y;
      AppendElement(e);
    }
    AddPolygonStampCrossings(first, gElementCount - 1, error);
    ASSERT_EQ(error, 0) << c.name;
    EXPECT_EQ(Show(OnLine(StoredCrossings(), 420)), Show(c.onLine420)) << c.name;
    CloseCrossingStore();
  }
}

TEST_F(StampTest, OverlongCurveRunGives105AndStoresNothing) {
  Grid();
  // A run of 32001 elements is refused for its length; none are placed here. A count of 1 is that
  // of a store with nothing in it.
  AddCurveStampCrossings(1, 32001, error);
  EXPECT_EQ(error, kStampErrCrossings);
  EXPECT_EQ(gCrossingCount, 1);
}

TEST_F(StampTest, AngleInArcWrapsThroughZero) {
  struct Case {
    float a, b, t;
    bool in;
  };
  // The range runs from a upward to b. From 5 to 1 it passes 2 pi, about 6.28, so 6 and 0.5 lie
  // inside and 3 outside. A range with equal ends still holds that one angle.
  const Case cases[] = {
      {1.0f, 2.0f, 1.5f, true}, {1.0f, 2.0f, 2.5f, false}, {1.0f, 1.0f, 1.0f, true},
      {5.0f, 1.0f, 0.5f, true}, {5.0f, 1.0f, 6.0f, true},  {5.0f, 1.0f, 3.0f, false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsAngleInArc(c.a, c.b, c.t), c.in) << c.a << " " << c.b << " " << c.t;
}

TEST_F(StampTest, StrokeGlyphsPairTheCrossingsOfEachClosedStroke) {
  // Font 0 of design height 60: text height 600 gives 10 units a font unit.
  // "O" is one closed square (x 10..50, y 0..60 from the top), "B" a square
  // with a second square inside it, "U" an open stroke down, across, up.
  SetTestStrokeFont(0, 60, 60);
  SetTestGlyph(0, 'O', {60, 0, 128 + 10, 128 + 0, 50, 0, 50, 60, 10, 60, 10, 0});
  SetTestGlyph(0, 'B', {60, 0, 128 + 10, 128 + 0, 50, 0, 50, 60, 10, 60, 10, 0, 128 + 20, 128 + 10, 40, 10, 40, 50,
                        20, 50, 20, 10});
  SetTestGlyph(0, 'U', {60, 0, 128 + 10, 128 + 0, 10, 60, 50, 60, 50, 0});
  struct Case {
    const char* text;
    int16_t mirror;
    std::vector<Pt> onLine280;
  };
  // At ten units a font unit the outer square crosses at 100 and 500 and the inner one at 200 and
  // 400. The open "U" still gives a pair, one from each upright. Mirroring turns the x values
  // negative.
  const Case cases[] = {
      {"O", 0, {{100, 280}, {500, 280}}},
      {"B", 0, {{100, 280}, {200, 280}, {400, 280}, {500, 280}}},
      {"U", 0, {{100, 280}, {500, 280}}},
      {"O", 1, {{-500, 280}, {-100, 280}}},
  };
  for (const Case& c : cases) {
    Grid();
    // The mirrored text lies left of 0, so the frame has to reach there or its crossings would
    // fall outside it.
    gStampXMin = -1000;
    AddStrokeTextStampCrossings(0, 0, c.text, 0, 0, 0, 600, 0, c.mirror, error);
    ASSERT_EQ(error, 0) << c.text;
    std::vector<Pt> line = OnLine(StoredCrossings(), 280);
    // Sorted by x because the expected lists name positions, not the order in which the strokes
    // were drawn.
    std::sort(line.begin(), line.end(), [](const Pt& a, const Pt& b) { return a.x < b.x; });
    EXPECT_EQ(Show(line), Show(c.onLine280)) << c.text << " mirror " << c.mirror;
    CloseCrossingStore();
  }
}

TEST_F(StampTest, SpreadingASingleLineKeepsItAtTheTop) {
  SetTestStrokeFont(0, 60, 60);
  SetTestGlyph(0, 'I', {40, 0, 128 + 20, 128 + 0, 20, 60, 30, 60, 30, 0, 20, 0});
  gTextTable[1] = "I";
  ElementRecord e;
  e.type = kElStrokeEngravingMulti;
  e.x1 = 200, e.y1 = 900, e.x2 = 600, e.y2 = 800;
  e.refIndex = 1, e.size = 1, e.value104 = 300, e.value108 = 400;
  std::vector<std::vector<Pt>> results;
  for (const int16_t vertical : {0, 3}) {  // top; spread
    Grid();
    // The vertical placement is stored above the two lowest bits of plane: spread is 3 << 2 = 12,
    // top is 0.
    e.plane = static_cast<int16_t>(vertical << 2);
    AddMultiLineTextStampCrossings(e, error);
    ASSERT_EQ(error, 0);
    results.push_back(StoredCrossings());
    CloseCrossingStore();
  }
  // Two empty results would also be equal, so the first is checked for content. With one line
  // there is no gap to share the rest of the box among, and spread must give the same as top.
  EXPECT_FALSE(results[0].empty());
  EXPECT_EQ(Show(results[1]), Show(results[0]));
}

// Two lines spread over a box: text 300 high on a pitch of 400 in a box 900
// high leaves 900 - 2 * 400 = 100 to put between them, so the second line's
// top is 900 - 400 - 100 = 400 (the "I" stroke covers y 100..400, the first
// line's y 600..900). The stroke runs x 100..150 behind the start x 200.
TEST_F(StampTest, SpreadingTwoLinesPutsTheRestOfTheBoxBetweenThem) {
  SetTestStrokeFont(0, 60, 60);
  SetTestGlyph(0, 'I', {40, 0, 128 + 20, 128 + 0, 20, 60, 30, 60, 30, 0, 20, 0});
  // The line break splits the text in two, and size below is set to match.
  gTextTable[1] = "I\r\nI";
  ElementRecord e;
  e.type = kElStrokeEngravingMulti;
  e.x1 = 200, e.y1 = 900, e.x2 = 600, e.y2 = 900;
  e.refIndex = 1, e.size = 2, e.value104 = 300, e.value108 = 400;
  e.plane = 3 << 2;
  Grid();
  AddMultiLineTextStampCrossings(e, error);
  ASSERT_EQ(error, 0);
  std::vector<Pt> all = StoredCrossings();
  CloseCrossingStore();
  std::sort(all.begin(), all.end(), [](const Pt& a, const Pt& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
  // Of the grid lines, 140 and 280 fall in y 100 to 400, and 700 and 840 in y 600 to 900; 420, 560
  // and 980 miss both strokes. The x values are the start 200 plus 100 and 150.
  EXPECT_EQ(Show(all), Show({{300, 140}, {350, 140}, {300, 280}, {350, 280},
                             {300, 700}, {350, 700}, {300, 840}, {350, 840}}));
}

TEST_F(StampTest, GlyphContourEndingOnAControlPointEndsOnTheCurve) {
  // Both objects are declared ahead of the scopes that install them, so they outlive the time in
  // which the routines can reach them.
  ScriptedTextOutlines letters;
  OutlineLinkTextLayout layout;
  ScopedPort<TextOutlines> lettersScope(TextOutlinesPort(), &letters);
  ScopedPort<LinkTextLayout> layoutScope(LinkTextLayoutPort(), &layout);
  // The same square, its closing point once a control point, once on the
  // line.
  letters.glyphs['Q'] = {700, {{P(0, 0), P(400, 0), P(400, 400), P(0, 400), P(0, 0, kOutlineControl)}}};
  letters.glyphs['R'] = {700, {{P(0, 0), P(400, 0), P(400, 400), P(0, 400), P(0, 0)}}};
  ElementRecord e;
  e.type = kElRichEngraving;
  e.x1 = 100, e.y1 = 1000, e.x2 = 900, e.y2 = 1000, e.size = 1000;
  e.refIndex = 1;
  std::vector<std::vector<Pt>> results;
  for (const char* text : {"Q", "R"}) {
    Grid();
    gTextTable[1] = text;
    AddRtfTextStampCrossings(e, error);
    ASSERT_EQ(error, 0) << text;
    results.push_back(StoredCrossings());
    CloseCrossingStore();
  }
  // "R" is checked against worked numbers first: the glyph's 0 to 400 starts at x = 100. Comparing
  // "Q" with it afterwards then proves more than that the two agree.
  EXPECT_EQ(OnLine(results[1], 420), (std::vector<Pt>{{100, 420}, {500, 420}}));
  EXPECT_EQ(Show(results[0]), Show(results[1]));
}

// ---- The fill ----

TEST_F(StampTest, CircleInTheMiddleOfTheFrameIsLiftedOver) {
  Stamp(0, 0, 10000, 6000);
  Circle(5000, 3000, 1000);
  const std::vector<std::string> fill = LinkFill();
  ASSERT_EQ(error, 0);
  ASSERT_FALSE(fill.empty());
  EXPECT_EQ(fill.front(), "S 0,240");
  EXPECT_EQ(fill.back(), "E");
  EXPECT_EQ(Slice(fill, "F 4007,3120", 6),
            (std::vector<std::string>{"F 4007,3120", "L", "R 5993,3120", "D", "F 10000,3120", "F 10000,3360"}));
  // 24 lines along X: the last, at 5760, runs backward to x = 0.
  EXPECT_EQ(Slice(fill, "F 0,5760", 2), (std::vector<std::string>{"F 0,5760", "E"}));
  EXPECT_EQ(Slice(fill, "F 10000,240", 2), (std::vector<std::string>{"F 10000,240", "F 10000,480"}));
  // After the fill the link position is back at the start point, not at the last cut point (0,
  // 5760).
  EXPECT_EQ(gLinkPosX, 0);
  EXPECT_EQ(gLinkPosY, 240);
  EXPECT_TRUE(PrivateFolderEmpty());
}

TEST_F(StampTest, TwoCirclesOnOneLineGiveTwoLifts) {
  Stamp(0, 0, 10000, 6000);
  Circle(3000, 3000, 1000);
  Circle(7000, 3000, 1000);
  const std::vector<std::string> fill = LinkFill();
  ASSERT_EQ(error, 0);
  // The same half chord of 993 around 3000 and 7000: lifted from 2007 to 3993 and from 6007 to
  // 7993, cutting in between.
  EXPECT_EQ(Slice(fill, "F 2007,3120", 10),
            (std::vector<std::string>{"F 2007,3120", "L", "R 3993,3120", "D", "F 6007,3120", "L", "R 7993,3120", "D",
                                      "F 10000,3120", "F 10000,3360"}));
}

TEST_F(StampTest, LineWithAnOddCountKeepsTheToolUpToItsEndAndTheNextStartsDown) {
  // A stray line beside the circle adds one crossing to the lines it spans.
  Stamp(0, 0, 10000, 6000);
  Circle(5000, 3000, 1000);
  AddElement(kElLine, 1, 8000, 2000, 8000, 4000);
  const std::vector<std::string> fill = LinkFill();
  ASSERT_EQ(error, 0);
  EXPECT_EQ(Slice(fill, "F 4007,3120", 10),
            (std::vector<std::string>{"F 4007,3120", "L", "R 5993,3120", "D", "F 8000,3120", "L", "R 10000,3120",
                                      "R 10000,3360", "D", "F 8000,3360"}));
  // Lines away from the stray line keep their even counts and plain moves.
  EXPECT_EQ(Slice(fill, "F 10000,240", 2), (std::vector<std::string>{"F 10000,240", "F 10000,480"}));
}

TEST_F(StampTest, FactorTwoDoublesEveryCoordinate) {
  gStepFactor = 2;
  Stamp(100, 100, 10000, 6000);
  Circle(5100, 3100, 1000);
  const std::vector<std::string> fill = LinkFill();
  ASSERT_EQ(error, 0);
  ASSERT_FALSE(fill.empty());
  // The start is x = 100 and y = 100 + 240, both doubled. The spacing doubles too: the next line
  // after 6440 is at 6920, not 6680.
  EXPECT_EQ(fill.front(), "S 200,680");
  EXPECT_EQ(Slice(fill, "F 8214,6440", 6),
            (std::vector<std::string>{"F 8214,6440", "L", "R 12186,6440", "D", "F 20200,6440", "F 20200,6920"}));
}

TEST_F(StampTest, FrameNoWiderThanTheSpacingHasNoLine) {
  // The first line would lie at 240, exactly on the frame's upper side, and is not cut. The fill
  // still gets its start and end records.
  Stamp(0, 0, 10000, 240);  // tool 3 mm: s = 240
  Circle(5000, 120, 100);
  EXPECT_EQ(LinkFill(), (std::vector<std::string>{"S 0,240", "E"}));
  EXPECT_EQ(error, 0);
}

TEST_F(StampTest, FailuresStopBeforeTheFill) {
  struct Case {
    const char* name;
    std::function<void(StampTest&)> build;
    int16_t error;
  };
  const Case cases[] = {
      {"no tool", [](StampTest& t) { t.Stamp(0, 0, 10000, 6000, 0); }, kStampErrNoTool},
      {"frame narrower than the tool radius", [](StampTest& t) { t.Stamp(0, 0, 100, 6000); },
       kStampErrFrameTooSmall},
      {"no rectangle on the marker",
       [](StampTest& t) {
         t.Stamp(0, 0, 10000, 6000);
         // Moves the rectangle off the marker: its first point is now (5, 0) and its opposite
         // corner (10005, 6000), so neither pass of the search finds it.
         t.ElementAt(gElementCount - 1).x1 = 5;
       },
       kStampErrNoFrame},
      {"length side vertical",
       [](StampTest& t) {
         t.Stamp(0, 0, 6000, 10000);
         // Turns the frame by a quarter: the length side points up and the width side to the left.
         t.ElementAt(gElementCount - 1).angle1 = kHalfPiSingle;
         t.ElementAt(gElementCount - 1).angle2 = kPiSingle;
       },
       kStampErrFrameNotUpright},
      {"open polygon run",
       [](StampTest& t) {
         t.Stamp(0, 0, 10000, 6000);
         const Pt p[] = {{1000, 1000}, {2000, 1000}, {2000, 2000}, {1000, 2000}};
         // Places three of the four edges. The run ends at (1000, 2000) and does not come back to
         // its start at (1000, 1000).
         for (int k = 0; k < 3; ++k) {
           ElementRecord e;
           e.type = kElPolygon;
           e.layer = 1;
           e.runSeq = k + 1;
           e.x1 = p[k].x, e.y1 = p[k].y, e.x2 = p[k + 1].x, e.y2 = p[k + 1].y;
           t.AppendElement(e);
         }
       },
       kStampErrOpenRun},
  };
  for (const Case& c : cases) {
    // Gives each case an empty drawing. The framework's own SetUp comes before the first round and
    // its TearDown after the last, so the calls stay paired.
    TearDown();
    SetUp();
    c.build(*this);
    const std::vector<std::string> fill = LinkFill();
    // An error can arrive in the global or in the argument of the link call; the global is used
    // when it is set.
    EXPECT_EQ(gLinkReportedError != 0 ? gLinkReportedError : error, c.error) << c.name;
    EXPECT_TRUE(fill.empty()) << c.name;
    EXPECT_TRUE(PrivateFolderEmpty()) << c.name;
  }
}

TEST_F(StampTest, StopRequestInTheCrossingsOrTheFillGives126AndRemovesTheFile) {
  struct Case {
    const char* name;
    std::function<bool()> when;
  };
  const Case cases[] = {
      {"while the crossings are stored", [] { return gCrossingCount > 6; }},
      {"while the fill is written", [] { return gCrossingStore.IsOpen() && gProgramRecordIndex > 40; }},
  };
  for (const Case& c : cases) {
    TearDown();
    SetUp();
    Stamp(0, 0, 10000, 6000);
    Circle(5000, 3000, 1000);
    // The abort is latched from inside the running link, once the case's condition holds: first
    // with more than five crossings stored, then with the store still open and over 40 program
    // records written.
    pump.when = c.when;
    pump.action = [] { LatchUserAbortPress(); };
    LinkFill();
    EXPECT_EQ(gLinkReportedError != 0 ? gLinkReportedError : error, kLinkErrUserAbort) << c.name;
    // Checked before TearDown closes the store, so this shows that the link itself closed it and
    // removed its file on the way out.
    EXPECT_FALSE(gCrossingStore.IsOpen()) << c.name;
    EXPECT_TRUE(PrivateFolderEmpty()) << c.name;
  }
}

}  // namespace
