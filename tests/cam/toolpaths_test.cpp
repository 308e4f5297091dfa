// The bridge to the two tool-path libraries: numbers and lines of the
// exchange files, the result reader, the private folder, the shared
// conversions, and the steps on segment arrays run against the real libraries.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "cam/linker/state.h"
#include "cam/toolpaths/clearing.h"
#include "cam/toolpaths/exchange_files.h"
#include "cam/toolpaths/state.h"
#include "cam/toolpaths/toolpath_helpers.h"
#include "core/geometry/tool_angles.h"
#include "core/services/user_abort.h"
#include "platform/contourlib/contourlib.h"
#include "platform/pocketlib/pocketlib.h"
#include "support/test_folders.h"

namespace {

namespace fs = std::filesystem;

// Takes contour segments in hundredths of a millimetre through the exchange with the tool-path
// libraries and back. On the way out they become text lines or millimetre records; on the way back
// ReadContourResultFile turns result files into records and ConvertClearingResults turns records
// into numbered segments. The later tests run whole steps such as FollowContoursWithToolSideWith,
// which change the segment array and its last index in place and must leave no files in the
// exchange folder. Forced library results and the toolpath state are global, so the fixture resets
// them for each test.
PathSegmentRecord Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t contour = 0) {
  PathSegmentRecord s;
  s.kind = kSegLine;
  s.contourNo = contour;
  s.startX = x1; s.startY = y1; s.endX = x2; s.endY = y2;
  return s;
}

// The order is start, centre, end, the same as in the exchange line; the contour number stays 0.
PathSegmentRecord Arc(int16_t kind, int32_t x1, int32_t y1, int32_t cx, int32_t cy, int32_t x2, int32_t y2) {
  PathSegmentRecord s = Line(x1, y1, x2, y2);
  s.kind = kind;
  s.centreX = cx; s.centreY = cy;
  return s;
}

std::vector<PathSegmentRecord> Square(int32_t x, int32_t y, int32_t size, bool ccw, int32_t contour = 0) {
  std::vector<PathSegmentRecord> s{Line(x, y, x + size, y, contour), Line(x + size, y, x + size, y + size, contour),
                                   Line(x + size, y + size, x, y + size, contour), Line(x, y + size, x, y, contour)};
  // Reversing the order and swapping the ends keeps the chain closed and still starting at (x, y),
  // now up the left side instead of along the bottom.
  if (!ccw) {
    std::reverse(s.begin(), s.end());
    for (auto& r : s) { std::swap(r.startX, r.endX); std::swap(r.startY, r.endY); }
  }
  return s;
}

class ToolpathTest : public ::testing::Test {
 protected:
  TestFolders folders;
  void SetUp() override {
    ResetToolpathState();
    pocketlib::ForceNextResult(0);
    pocketlib::ForceEmptyResult(false);
    contourlib::ForceNextResult(0);
    contourlib::ForceEmptyResult(false);
  }
  void TearDown() override {
    pocketlib::ForceNextResult(0);
    pocketlib::ForceEmptyResult(false);
    contourlib::ForceNextResult(0);
    contourlib::ForceEmptyResult(false);
  }
  // The iterator throws if the folder is missing, so this can be called only while the folder
  // exists.
  int FilesInExchangeFolder() {
    int n = 0;
    for (const auto& e : fs::directory_iterator(ExchangeFolder())) (void)e, ++n;
    return n;
  }
  ToolpathTool Tool(float radius) {
    ToolpathTool t;
    t.radius = radius;
    return t;
  }
};

TEST_F(ToolpathTest, ExchangeLinesWriteMillimetresWithoutSpareDigits) {
  EXPECT_EQ(SegmentExchangeLine(Line(0, 0, 1250, 75), false), "2 505 0 0 12.5 .75");
  EXPECT_EQ(ExchangeValue(-5), " -.05");
  EXPECT_EQ(ExchangeValue(100), " 1");
  EXPECT_EQ(SegmentExchangeLine(Arc(kSegArcCcw, 100, 0, 0, 0, 0, 100), false), "2 508 1 0 0 0 0 1");
  // The arc end moved onto the circle through the start (radius 1 mm).
  const std::string moved = SegmentExchangeLine(Arc(kSegArcCw, 100, 0, 0, 0, 0, -120), true);
  EXPECT_EQ(moved.substr(0, 14), "2 507 1 0 0 0 ");
  EXPECT_EQ(moved.substr(moved.size() - 3), " -1");
  // The recomputed x can be a tiny number instead of 0, so the word is parsed and rounded rather
  // than compared as text.
  EXPECT_EQ(MmTextToHundredthsMm(ExchangeWords(moved)[6]), 0);
  // Two segments give four lines, since 512 opens and 513 closes the contour.
  const auto lines = SegmentExchangeLines({Line(0, 0, 100, 0), Line(100, 0, 100, 100)}, 0, 1, false);
  EXPECT_EQ(lines.front(), "2 512");
  EXPECT_EQ(lines.back(), "2 513");
  EXPECT_EQ(lines.size(), 4u);
}

TEST_F(ToolpathTest, ResultReaderMakesStartLinesAndEnd) {
  const std::string path = folders.WriteFile("r.cad", "11 505 1 2 3 4\r\n");
  std::vector<ClearingExchangeRecord> recs(1024);
  // capacity is the highest usable index, one less than the size of the array; last is the index
  // of the last record written.
  int32_t capacity = 1023, last = -1;
  ASSERT_TRUE(ReadContourResultFile(path, recs, 1024, capacity, last));
  ASSERT_EQ(last, 2);
  EXPECT_EQ(recs[0].kind, 0);
  EXPECT_EQ(double{recs[0].x}, 1);
  EXPECT_EQ(double{recs[0].y}, 2);
  // In a start record cx and cy hold no centre; cy is 1 there and 0 in the line that follows.
  EXPECT_EQ(double{recs[0].cx}, 0);
  EXPECT_EQ(double{recs[0].cy}, 1);
  EXPECT_EQ(recs[1].kind, 1);
  EXPECT_EQ(double{recs[1].x}, 3);
  EXPECT_EQ(double{recs[1].y}, 4);
  EXPECT_EQ(double{recs[1].cy}, 0);
  EXPECT_EQ(recs[2].kind, 4);

  // Contour marks, an empty line, a line that is too short and the unknown code 999 yield no
  // geometry, so only the closing record of kind 4 is left.
  const std::string none = folders.WriteFile("n.cad", "2 512\r\n\r\n7\r\n2 999 1 2\r\n2 513\r\n");
  last = -1;
  ASSERT_TRUE(ReadContourResultFile(none, recs, 1024, capacity, last));
  EXPECT_EQ(last, 0);
  EXPECT_EQ(recs[0].kind, 4);
  EXPECT_FALSE(ReadContourResultFile(folders.root() + "/missing.cad", recs, 1024, capacity, last));
}

TEST_F(ToolpathTest, ResultReaderSplitsAtGapsAndGrowsInSteps) {
  std::string text;
  for (int i = 0; i < 1100; ++i)
    text += "2\t505  " + std::to_string(i) + " 0 " + std::to_string(i + 1) + " 0\r\n";
  text += "2 507 50 50 50 60 50 70\r\n";  // starts away from the last end
  const std::string path = folders.WriteFile("big.cad", text);
  std::vector<ClearingExchangeRecord> recs(1024);
  int32_t capacity = 1023, last = -1;
  ASSERT_TRUE(ReadContourResultFile(path, recs, 1024, capacity, last));
  EXPECT_EQ(capacity, 2047);
  // One start, 1100 lines, an end and a new start at the gap, the arc and the final end make 1105
  // records, so the last index is 1104. One step of 1024 on top of 1023 is enough to hold them.
  ASSERT_EQ(last, 1 + 1100 + 2 + 1);
  EXPECT_EQ(recs[1101].kind, 4);
  EXPECT_EQ(recs[1102].kind, 0);
  EXPECT_EQ(double{recs[1102].x}, 50);
  EXPECT_EQ(recs[1103].kind, 2);
  EXPECT_EQ(double{recs[1103].cy}, 60);
  EXPECT_EQ(double{recs[1103].y}, 70);
}

TEST_F(ToolpathTest, ExchangeFilesLiveInAPrivateFolderAndAreExclusive) {
  std::string p, i, o;
  ASSERT_TRUE(MakeExchangeFileNames(p, i, o));
  struct stat st {};
  ASSERT_EQ(::stat(ExchangeFolder().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  EXPECT_EQ(fs::path(ExchangeFolder()).parent_path().string(), folders.temp());
  EXPECT_EQ(fs::path(i).extension(), ".cad");
  EXPECT_EQ(fs::path(o).extension(), ".cad");
  EXPECT_EQ(fs::path(p).extension(), ".tmp");
  // The call creates the three files as well as naming them, so a second call finds those names
  // taken.
  EXPECT_TRUE(fs::is_empty(p) && fs::is_empty(i) && fs::is_empty(o));
  // A planted file under the next name is skipped, never reused.
  std::string p2, i2, o2;
  ASSERT_TRUE(MakeExchangeFileNames(p2, i2, o2));
  EXPECT_NE(p2, p);
  EXPECT_TRUE(DeleteExchangeFiles(p, i, o));
  EXPECT_TRUE(DeleteExchangeFiles(p2, i2, o2));
  EXPECT_TRUE(DeleteExchangeFiles(p2, i2, o2));  // missing files are skipped
  std::ofstream(ExchangeFolder() + "/ausr_2fl.tmp") << "x";
  DeleteClearingTempFile();
  EXPECT_EQ(FilesInExchangeFolder(), 0);
  RemoveExchangeFolder();
  EXPECT_FALSE(fs::exists(fs::path(p).parent_path()));
}

TEST_F(ToolpathTest, AnglesAndArcChecks) {
  struct A { int32_t dx, dy; float deg; };
  // Along +X the direction is 0, never 360: also just below the axis, where
  // the rounded arc tangent is 0 and the base 360 wraps once (atan(-1e-5)
  // is -0.00057 degrees; atan(-0.01) is -0.5729, rounded -0.57).
  for (const A& a : {A{0, 0, 0}, A{5, 0, 0}, A{100000, -1, 0}, A{1000, -10, 359.43f}, A{-5, 0, 180},
                     A{0, -5, 270}, A{100, -100, 315}, A{0, 7, 90}, A{100, 100, 45}})
    EXPECT_FLOAT_EQ(VectorAngleDegrees(a.dx, a.dy), a.deg) << a.dx << " " << a.dy;
  // One turn is added or removed at most: 800 becomes 440 and -400 becomes -40, so a result within
  // 0 to 360 needs inputs whose sum is less than a turn outside it.
  struct S { float a, b, sum; };
  for (const S& s : {S{350, 20, 10}, S{10, -20, 350}, S{180, 180, 0}, S{800, 0, 440}, S{-400, 0, -40}})
    EXPECT_FLOAT_EQ(AddAnglesMod360(s.a, s.b), s.sum);
  EXPECT_DOUBLE_EQ(VectorAngleRadians(0, 5), 2 * std::atan(1.0));
  EXPECT_EQ(GetHelixRadius(150, 100), 150);
  EXPECT_EQ(GetHelixRadius(0, 100), 20);
  // Radius 4 with distinct ends: a line; equal ends: dropped; radius 0: dropped.
  EXPECT_EQ(CheckArcSegment(4, 0, 0, 0, 0, 4), 1);
  EXPECT_EQ(CheckArcSegment(4, 0, 0, 0, 4, 0), 0);
  EXPECT_EQ(CheckArcSegment(0, 0, 0, 0, 5, 5), 0);
  // A short chord: a line below half a turn, an arc above it.
  EXPECT_EQ(CheckArcSegment(1000, 0, 0, 0, 1000, 4), 1);
  // Counter-clockwise from (1000, 4) to (1000, 0) is nearly a full turn. The chord is as short as
  // in the check above, yet a line here would lose almost the whole circle.
  EXPECT_EQ(CheckArcSegment(1000, 4, 0, 0, 1000, 0), 2);
  EXPECT_EQ(CheckArcSegment(1000, 0, 0, 0, 0, 1000), 2);
  EXPECT_EQ(MmTextToHundredthsMm("  12.345 "), 1235);
  EXPECT_EQ(MmTextToHundredthsMm("6.1E-17"), 0);
  EXPECT_EQ(MmTextToHundredthsMm("-.05"), -5);
  EXPECT_EQ(MmTextToHundredthsMm("abc"), 0);
}

TEST_F(ToolpathTest, TechnologyTextsAndOverlap) {
  // With the first argument false the angle is written as WI; with true, in the next check, AVAR
  // is 12 and the angle 30 is left out. ETVR, ETVS and ETVW come with ETV,1 and are missing with
  // ETV,0.
  EXPECT_EQ(BuildPocketTechnology(false, 45, 3, GetOverlapValue(150, 0), 1, GetHelixRadius(150, 100)),
            "TECH_TYP,TCA;AVAR,23;WI,45;WDRM,3;ULF,20;ETV,1;ETVR,.75;ETVS,1;ETVW,30;UML,1;");
  EXPECT_EQ(BuildPocketTechnology(true, 30, 0.0002f, 50, 0, 0), "TECH_TYP,TCA;AVAR,12;WDRM,.0002;ULF,50;ETV,0;UML,1;");
  EXPECT_EQ(BuildFollowTechnology(3, 2), "TECH_TYP,TCD;WDRM,3;WZLAGE,RTS;BA,0;EV,0;START_KONTURINDEX,1;");
  EXPECT_EQ(BuildFollowTechnology(3, 1), "TECH_TYP,TCD;WDRM,3;WZLAGE,LKS;BA,0;EV,0;START_KONTURINDEX,1;");
  EXPECT_FLOAT_EQ(GetOverlapValue(30, 0), 50);
  EXPECT_FLOAT_EQ(GetOverlapValue(0, 0), 50);
  EXPECT_FLOAT_EQ(GetOverlapValue(100, 1), 0.01f);
}

TEST_F(ToolpathTest, OrientationReversesOnlyWhatTurnsTheOtherWay) {
  auto ccw = Square(0, 0, 1000, true);
  // The last argument is the wanted direction, 1 for clockwise. The reversal changes both the
  // order of the segments and their ends, so the path still starts at (0, 0).
  EXPECT_EQ(OrientClosedContour(ccw, 0, 3, 1), 1);
  EXPECT_EQ(ccw[0].startX, 0);
  EXPECT_EQ(ccw[0].startY, 0);
  EXPECT_EQ(ccw[0].endY, 1000);  // now up the left side first
  auto again = ccw;
  EXPECT_EQ(OrientClosedContour(again, 0, 3, 1), 1);
  EXPECT_EQ(again, ccw);
  // A circle of two half arcs: the first arc's kind decides.
  std::vector<PathSegmentRecord> circle{Arc(kSegArcCw, 100, 0, 0, 0, -100, 0), Arc(kSegArcCw, -100, 0, 0, 0, 100, 0)};
  EXPECT_EQ(OrientClosedContour(circle, 0, 1, 0), 0);
  EXPECT_EQ(circle[0].kind, kSegArcCcw);
  // A straight run without arcs stays as it is.
  std::vector<PathSegmentRecord> straight{Line(0, 0, 100, 0), Line(100, 0, 200, 0)};
  EXPECT_EQ(OrientClosedContour(straight, 0, 1, 1), 0);
  EXPECT_EQ(straight[0].endX, 100);
}

TEST_F(ToolpathTest, ExchangeArrayOpensContoursAndSplitsCircles) {
  std::vector<PathSegmentRecord> c = Square(0, 0, 1000, true, 0);
  PathSegmentRecord full = Arc(kSegFullCircleCcw, 3000, 500, 2500, 500, 3000, 500);
  full.contourNo = 1;
  // The centre passed in is (0, 0), but the record is expected to hold (5, 20) mm: for a half
  // circle the centre is the midpoint of its ends, here (500, 2000).
  PathSegmentRecord half = Arc(kSegHalfCircleCw, 0, 2000, 0, 0, 1000, 2000);
  half.contourNo = 2;
  c.push_back(full);
  c.push_back(half);
  std::vector<ClearingExchangeRecord> ex(4);
  int32_t upper = 3, last = -1;
  BuildClearingExchange(0, 5, 4, upper, last, c, ex);
  // Indices 0 to 5 hold the square with its start and end, 6 to 9 the circle cut into two halves,
  // 10 and 11 the half circle. The last contour gets no end record. The upper index grows from 3
  // in steps of 4, over 7 to 11.
  ASSERT_EQ(last, 11);
  EXPECT_EQ(upper, 11);
  EXPECT_EQ(ex[0].kind, 0);
  EXPECT_EQ(double{ex[0].cy}, 1.0);
  EXPECT_EQ(ex[5].kind, 4);
  EXPECT_EQ(ex[6].kind, 0);
  EXPECT_EQ(ex[7].kind, 3);
  EXPECT_DOUBLE_EQ(double{ex[7].x}, 20);
  EXPECT_EQ(ex[8].kind, 3);
  EXPECT_DOUBLE_EQ(double{ex[8].x}, 30);
  EXPECT_EQ(ex[9].kind, 4);
  EXPECT_EQ(ex[11].kind, 2);
  EXPECT_DOUBLE_EQ(double{ex[11].cx}, 5);
  EXPECT_DOUBLE_EQ(double{ex[11].cy}, 20);
}

// Positions are in millimetres. Kind 0 starts a contour, 1 is a line, 2 and 3 are clockwise and
// counter-clockwise arcs, and 10 and 11 are the first and the further points of a helix.
ClearingExchangeRecord Res(int32_t kind, double x, double y, double cx = 0, double cy = 0) {
  ClearingExchangeRecord r;
  r.kind = kind; r.x = x; r.y = y; r.cx = cx; r.cy = cy;
  return r;
}

TEST_F(ToolpathTest, ResultConversionNumbersContoursAndFindsHelixCircles) {
  std::vector<ClearingExchangeRecord> results{Res(10, 12, 10)};
  // 36 steps of 10 degrees run once around (10, 10) at radius 2 and end where they began, at (12,
  // 10).
  for (int k = 1; k <= 36; ++k) results.push_back(Res(11, 10 + 2 * std::cos(k * M_PI / 18), 10 + 2 * std::sin(k * M_PI / 18)));
  results.push_back(Res(0, 15, 10));
  results.push_back(Res(1, 20, 10));
  results.push_back(Res(3, 20.04, 10.04, 20.02, 10.02));  // tiny arc: a line
  results.push_back(Res(0, 30, 30));
  results.push_back(Res(1, 30, 30));                     // zero length: gone
  results.push_back(Res(2, 40, 30, 35, 30));
  std::vector<PathSegmentRecord> c(2);
  int32_t last = 1;
  ASSERT_TRUE(ConvertClearingResults(results, c, 0, last, ResultNumbering::kContours));
  EXPECT_EQ(gResultStartsWithCircle, -1);
  // Circle, joining line, line, the tiny arc as a line and the clockwise arc make five segments,
  // since the zero-length line is dropped.
  ASSERT_EQ(last, 4);
  EXPECT_EQ(c[0].kind, kSegPocketCircle);
  EXPECT_EQ(c[0].startX, 1200);
  EXPECT_EQ(c[0].centreX, 1000);
  EXPECT_EQ(c[0].centreY, 1000);
  EXPECT_EQ(c[1].kind, kSegLine);  // the helix joined to the contour by a line
  EXPECT_EQ(c[1].contourNo, 0);
  EXPECT_EQ(c[1].endX, 1500);
  EXPECT_EQ(c[2].endX, 2000);
  EXPECT_EQ(c[3].kind, kSegLine);  // the tiny arc
  EXPECT_EQ(c[3].contourNo, 0);
  EXPECT_EQ(c[4].kind, kSegArcCw);
  EXPECT_EQ(c[4].contourNo, 1);
  EXPECT_EQ(c.size(), 5u);  // the array grew

  // A helix whose points lie on one line gives nothing; the contour is plain.
  std::vector<ClearingExchangeRecord> flat{Res(10, 0, 0), Res(11, 1, 0), Res(11, 2, 0), Res(0, 5, 5), Res(1, 6, 5)};
  ASSERT_TRUE(ConvertClearingResults(flat, c, 0, last, ResultNumbering::kContours));
  EXPECT_EQ(gResultStartsWithCircle, 0);
  ASSERT_EQ(last, 0);
  EXPECT_EQ(c[0].startX, 500);
  EXPECT_EQ(c[0].contourNo, 0);
}

TEST_F(ToolpathTest, FollowingReversesACounterClockwiseContourAndSwapsTheSide) {
  auto c = Square(0, 0, 2000, true);
  int16_t last = 3, side = 1, error = -1;
  FollowContoursWithToolSideWith(Tool(150), c, 0, last, side, 1, error, nullptr);
  EXPECT_EQ(error, 0);
  // The caller's side is changed together with the direction: after the reversal to clockwise the
  // inside lies on the right, so side 1 becomes 2 and the technology says RTS.
  EXPECT_EQ(side, 2);
  EXPECT_NE(pocketlib::LastTechnology().find("WZLAGE,RTS;"), std::string::npos);
  ASSERT_GE(last, 3);
  for (int i = 0; i <= last; ++i) {
    // Side 1 of an oriented closed contour is its inside: the square's
    // corners less the tool radius.
    const auto& s = c[static_cast<size_t>(i)];
    EXPECT_TRUE(s.endX == 150 || s.endX == 1850) << s.endX;
    EXPECT_TRUE(s.endY == 150 || s.endY == 1850) << s.endY;
  }
  EXPECT_EQ(FilesInExchangeFolder(), 0);

  std::vector<PathSegmentRecord> open{Line(0, 0, 1000, 0), Line(1000, 0, 1000, 1000)};
  last = 1;
  side = 1;
  // An open contour keeps its direction and side. Left of travel along +X is +Y, so the start (0,
  // 0) moves by the radius to (0, 100).
  FollowContoursWithToolSideWith(Tool(100), open, 0, last, side, 1, error, nullptr);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(side, 1);
  EXPECT_NE(pocketlib::LastTechnology().find("WZLAGE,LKS;"), std::string::npos);
  EXPECT_EQ(open[0].startX, 0);
  EXPECT_EQ(open[0].startY, 100);
  EXPECT_EQ(FilesInExchangeFolder(), 0);
}

TEST_F(ToolpathTest, FollowingWithoutSideOnlyScalesAndCleans) {
  std::vector<PathSegmentRecord> c{Line(0, 0, 100, 0), Line(100, 0, 100, 0), Line(100, 0, 100, 50)};
  c[0].contourNo = 7;
  ToolpathTool t = Tool(150);
  t.scale = 2;
  int16_t last = 2, side = 0, error = 0;
  // With side 0 the radius of 150 has no effect: the points are doubled by the scale, the
  // zero-length segment is removed, last drops from 2 to 1 and contour 7 is numbered 0.
  FollowContoursWithToolSideWith(t, c, 0, last, side, 1, error, nullptr);
  EXPECT_EQ(error, 0);
  ASSERT_EQ(last, 1);
  EXPECT_EQ(c[0].endX, 200);
  EXPECT_EQ(c[0].contourNo, 0);
  EXPECT_EQ(c[1].endY, 100);
}

TEST_F(ToolpathTest, LibraryFailuresKeepThePreparedRange) {
  auto c = Square(0, 0, 2000, true);
  int16_t last = 3, side = 1, error = 0;
  contourlib::ForceNextResult(-2);
  FollowContoursWithToolSideWith(Tool(150), c, 0, last, side, 1, error, nullptr);
  EXPECT_EQ(error, kErrChainNegative);
  EXPECT_EQ(last, 3);
  EXPECT_EQ(FilesInExchangeFolder(), 0);
  contourlib::ForceNextResult(3);
  // Preparation can reverse the contour and change the side in place even when the library then
  // fails, so both are set afresh for the next call.
  c = Square(0, 0, 2000, true);
  side = 1;
  FollowContoursWithToolSideWith(Tool(150), c, 0, last, side, 1, error, nullptr);
  EXPECT_EQ(error, kErrChainPositive);
  contourlib::ForceNextResult(0);

  pocketlib::ForceNextResult(2);
  c = Square(0, 0, 2000, true);
  ToolpathRun run;
  int32_t last32 = 3;
  ClearContourPocketsWith(Tool(150), c, 0, last32, -1, 50, 0, error, &run);
  // A pocket library failure is reported through run, not through error, and the segments stay as
  // they were passed in.
  EXPECT_EQ(error, 0);
  EXPECT_EQ(run.libraryCode, 2);
  EXPECT_NE(run.message.find("Technologie"), std::string::npos);
  EXPECT_EQ(last32, 3);
  EXPECT_EQ(c, Square(0, 0, 2000, true));
}

TEST_F(ToolpathTest, OutlinePocketsDropClosedRecordsAndSendAZeroDiameter) {
  std::vector<PathSegmentRecord> c = Square(0, 0, 2000, true);
  // The zero-length record at index 2 must go, which takes last from 4 to 3 and moves the top edge
  // to index 2.
  c.insert(c.begin() + 2, Line(2000, 2000, 2000, 2000));
  gLinkToolRadius = 0;
  int16_t last = 4, error = 0;
  ClearOutlineContourPockets(c, 0, last, -1, 50, 0, error);
  EXPECT_EQ(error, 0);
  EXPECT_NE(pocketlib::LastTechnology().find("WDRM,0;"), std::string::npos);
  // The library refuses a zero tool: the range keeps the cleaned input.
  EXPECT_EQ(last, 3);
  EXPECT_EQ(c[2].startY, 2000);
  EXPECT_EQ(c[2].endX, 0);
}

TEST_F(ToolpathTest, UserStopEndsThePreparationAtOnce) {
  auto c = Square(0, 0, 2000, true);
  int16_t last = 3, side = 1, error = 0;
  SetUserAbortPumpInterval(1);
  ClearUserAbortLatch();
  // A press before the call is forgotten; one while it prepares stops it.
  LatchUserAbortPress();
  SetUserAbortKeyDown(27, true);  // Escape held
  FollowContoursWithToolSideWith(Tool(150), c, 0, last, side, 1, error, nullptr);
  SetUserAbortKeyDown(27, false);
  EXPECT_EQ(error, kErrUserStop);
  EXPECT_EQ(FilesInExchangeFolder(), 0);
  SetUserAbortPumpInterval(4096);
}

TEST_F(ToolpathTest, PickedPartPocketChainsAndClears) {
  // Segments out of order and direction: the contour library chains them.
  std::vector<PathSegmentRecord> c{Line(0, 0, 3000, 0), Line(3000, 2000, 0, 2000), Line(3000, 0, 3000, 2000),
                                   Line(0, 0, 0, 2000)};
  int16_t last = 3, error = 0;
  gPocketOverlapPercent = 50;
  ToolpathRun run;
  ChainAndClearContoursWith(Tool(300), c, 0, last, -1, 0, error, &run);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(run.libraryCode, 0);
  EXPECT_EQ(gCurrentPosX, 0);
  EXPECT_EQ(gCurrentPosY, 2000);
  // The radius 300 is 3 mm and is sent as the diameter, WDRM,6.
  EXPECT_EQ(pocketlib::LastTechnology(), "TECH_TYP,TCA;AVAR,12;WDRM,6;ULF,50;ETV,0;UML,1;");
  ASSERT_GT(last, 3);
  // The tool centre must stay one radius away from the side walls at 0 and 3000, hence 300 to
  // 2700.
  for (int i = 0; i <= last; ++i) {
    EXPECT_GE(c[static_cast<size_t>(i)].endX, 300);
    EXPECT_LE(c[static_cast<size_t>(i)].endX, 2700);
  }
  EXPECT_EQ(FilesInExchangeFolder(), 0);
}

TEST_F(ToolpathTest, PointReductionThinsAndWritesItsSettings) {
  std::vector<PathSegmentRecord> c;
  // The ten segments zigzag by a hundredth of a millimetre, which the default settings treat as
  // straight, so one line from 0 to 1000 remains.
  for (int i = 0; i < 10; ++i) c.push_back(Line(i * 100, i % 2, (i + 1) * 100, (i + 1) % 2));
  c.push_back(Line(1000, 1, 1000, 1));  // zero length
  int16_t last = 10, error = 0;
  ThinningSettings s;
  ReducePointsViaContourLib(c, 0, last, s, error);
  EXPECT_EQ(error, 0);
  ASSERT_EQ(last, 0);
  EXPECT_EQ(c[0].startX, 0);
  EXPECT_EQ(c[0].endX, 1000);
  EXPECT_EQ(FilesInExchangeFolder(), 0);

  contourlib::ForceNextResult(-1);
  last = 1;
  std::vector<PathSegmentRecord> two{Line(0, 0, 0, 0), Line(0, 0, 100, 0)};
  ReducePointsViaContourLib(two, 0, last, s, error);
  EXPECT_EQ(error, kErrReduceNegative);
  EXPECT_EQ(last, 0);  // the input without its zero-length segments
  EXPECT_EQ(two[0].endX, 100);
  contourlib::ForceNextResult(5);
  ReducePointsViaContourLib(two, 0, last, s, error);
  EXPECT_EQ(error, kErrReducePositive);
}

}  // namespace
