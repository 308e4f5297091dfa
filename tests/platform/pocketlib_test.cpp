// The pocket-clearing library: golden cases (tests/golden/pockets/<case>/),
// its errors, and properties of its paths on generated contours.
//
// Golden input lines ("#" lines are comments):
//   tech <technology text>
//   <kind> <x> <y> [<cx> <cy>]     one exchange record, millimetres
// Expected: "rc <code>", then one line per result record "<kind> <x> <y> [<cx> <cy>]"
// with four decimals.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <sstream>

#include "platform/pocketlib/pocketlib.h"
#include "platform/pocketlib/region_offset.h"
#include "support/golden.h"
#include "support/build_paths.h"

namespace {

const std::string kGoldenDir = std::string(TestSourceDir()) + "/tests/golden/pockets";

using Records = std::vector<ClearingExchangeRecord>;

// Kinds that carry no centre leave cx and cy at zero. Kinds 0 and 1 set the current point or draw
// a line to it, and kinds 2 and 3 are arcs that end at x, y round cx, cy.
ClearingExchangeRecord R(int32_t kind, double x, double y, double cx = 0, double cy = 0) {
  ClearingExchangeRecord r;
  r.kind = kind; r.x = x; r.y = y; r.cx = cx; r.cy = cy;
  return r;
}

// Closes the contour by repeating the first point, so n corners give n + 1 records: a square gives
// one start and four lines. pts must hold at least one point, because pts[0] is read unchecked.
Records Polygon(const std::vector<std::pair<double, double>>& pts) {
  Records out{R(0, pts[0].first, pts[0].second, 0, 1)};
  for (size_t i = 1; i < pts.size(); ++i) out.push_back(R(1, pts[i].first, pts[i].second));
  out.push_back(R(1, pts[0].first, pts[0].second));
  return out;
}

// The kind 4 record goes between contours, never before the first or after the last. The two
// arguments must be different vectors, since inserting a vector's own range into itself is
// undefined.
void Append(Records& to, const Records& more) {
  if (!to.empty()) to.push_back(R(4, 0, 0));
  to.insert(to.end(), more.begin(), more.end());
}

// The three calls depend on each other through state the library keeps: ausr computes, getresanz
// gives the count of that run, and getreskont writes that many records into the caller's buffer.
// The buffer must therefore be sized before the copy. The out vector is replaced on failure too,
// so nothing of an earlier run stays in it.
int32_t RunLibrary(const Records& in, const std::string& tech, Records& out) {
  const int32_t rc = pocketlib::ausr(static_cast<int32_t>(in.size()), in.data(), tech.c_str());
  out.assign(static_cast<size_t>(pocketlib::getresanz()), ClearingExchangeRecord{});
  pocketlib::getreskont(out.data());
  return rc;
}

// Values that would round to zero are set to plain 0.0 first, since a small negative such as
// -0.00003 would otherwise print as "-0.0000" and break a text comparison over noise in the last
// bits.
std::string Fmt(double v) {
  char b[32];
  std::snprintf(b, sizeof b, "%.4f", std::fabs(v) < 5e-5 ? 0.0 : v);
  return b;
}

class PocketGolden : public ::testing::TestWithParam<std::string> {};

TEST_P(PocketGolden, MatchesExpected) {
  const std::string dir = kGoldenDir + "/" + GetParam();
  std::vector<std::string> lines;
  ASSERT_TRUE(ReadGoldenLines(dir + "/input", lines));
  std::string tech;
  Records in;
  for (const std::string& l : lines) {
    std::istringstream s(l);
    std::string w;
    // A blank line yields no word and is skipped. Apart from tech lines, the rest must start with
    // a number, because std::stoi throws on other words.
    if (!(s >> w)) continue;
    // Extraction stops at white space, so the technology text has to be written without blanks.
    // With several tech lines the last one counts.
    if (w == "tech") { s >> tech; continue; }
    ClearingExchangeRecord r;
    r.kind = std::stoi(w);
    // Into locals: the record is packed, its doubles can't be bound by reference.
    double x = 0, y = 0, cx = 0, cy = 0;
    // A line without a centre, such as "1 10 0", ends after y; the failed reads leave cx and cy at
    // 0.
    s >> x >> y >> cx >> cy;
    r.x = x;
    r.y = y;
    r.cx = cx;
    r.cy = cy;
    in.push_back(r);
  }
  Records out;
  const int32_t rc = RunLibrary(in, tech, out);
  std::string text = "rc " + std::to_string(rc) + "\n";
  for (const ClearingExchangeRecord& r : out) {
    text += std::to_string(r.kind) + " " + Fmt(r.x) + " " + Fmt(r.y);
    // Centres are printed for arcs alone, so values left in cx and cy of other kinds do not affect
    // the comparison.
    if (r.kind == 2 || r.kind == 3) text += " " + Fmt(r.cx) + " " + Fmt(r.cy);
    text += "\n";
  }
  EXPECT_TRUE(MatchesGolden(dir, text));
}

INSTANTIATE_TEST_SUITE_P(Pockets, PocketGolden, ::testing::ValuesIn(GoldenCases(kGoldenDir)), GoldenCaseName);

// ---- Errors and hooks ----

TEST(PocketLibrary, RefusesBadTechnologiesAndContours) {
  const Records square = Polygon({{0, 0}, {20, 0}, {20, 20}, {0, 20}});
  // Ends at (10, 10) without returning to (0, 0), which clearing must refuse as a contour.
  const Records open{R(0, 0, 0, 0, 1), R(1, 10, 0), R(1, 10, 10)};
  struct Case { const char* tech; Records in; int32_t rc; };
  // Each refused row has one thing wrong. The first has no TECH_TYP at all, the second an unknown
  // one, and the fifth lacks the closing semicolon. WDRM is a diameter: 25 means a radius of 12.5,
  // while the middle of the 20 mm square is only 10 from its sides.
  const Case cases[] = {
      {"AVAR,12;WDRM,3;", square, pocketlib::kErrTechType},
      {"TECH_TYP,TCX;WDRM,3;", square, pocketlib::kErrTechType},
      {"TECH_TYP,TCA;AVAR,12;WDRM,0;", square, pocketlib::kErrTechValue},
      {"TECH_TYP,TCA;AVAR,13;WDRM,3;", square, pocketlib::kErrTechValue},
      {"TECH_TYP,TCA;AVAR,12;WDRM,3", square, pocketlib::kErrTechSyntax},
      {"TECH_TYP,TCA;AVAR,12;WDRM,3;", open, pocketlib::kErrContour},
      {"TECH_TYP,TCA;AVAR,12;WDRM,25;", square, pocketlib::kErrNothingLeft},
      {"TECH_TYP,TCD;WDRM,3;WZLAGE,XYZ;", square, pocketlib::kErrTechValue},
      // Unknown keys are accepted, keys in any case.
      {"TECH_TYP,TCA;avar,12;WDRM,3;ULF,50;FOO,1;", square, 0},
      {"TECH_TYP,TCA;AVAR,12;WDRM,3E+00;ULF,.5E2;", square, 0},
  };
  for (const Case& c : cases) {
    Records out;
    EXPECT_EQ(RunLibrary(c.in, c.tech, out), c.rc) << c.tech;
    if (c.rc != 0) {
      // Callers size their buffer from this count, so a refused run has to report zero rather than
      // the count of an earlier result.
      EXPECT_EQ(pocketlib::getresanz(), 0) << c.tech;
    }
  }
}

TEST(PocketLibrary, GivesGermanMessagesInTheBlankBuffer) {
  char text[256];
  pocketlib::geterrmsg(0, pocketlib::kErrNothingLeft, text);
  // Takes the full 256 bytes and not a C string, because the buffer is filled up with blanks and
  // its last byte must be a blank, not a terminator. The array starts uninitialised, so the check
  // relies on the call writing to the very end.
  const std::string s(text, sizeof text);
  EXPECT_NE(s.find("Werkzeug"), std::string::npos);
  EXPECT_EQ(s.back(), ' ');
  pocketlib::geterrmsg(0, 77, text);
  EXPECT_NE(std::string(text, sizeof text).find("77"), std::string::npos);
}

TEST(PocketLibrary, TestHooksForceCodesAndEmptyResults) {
  const Records square = Polygon({{0, 0}, {20, 0}, {20, 20}, {0, 20}});
  Records out;
  // The hooks change state inside the library that outlives a single call. The test therefore
  // switches the empty result off again, and its last run shows that normal results are back for
  // the tests that follow.
  pocketlib::ForceNextResult(9);
  EXPECT_EQ(RunLibrary(square, "TECH_TYP,TCA;AVAR,12;WDRM,3;", out), 9);
  pocketlib::ForceNextResult(0);
  pocketlib::ForceEmptyResult(true);
  EXPECT_EQ(RunLibrary(square, "TECH_TYP,TCA;AVAR,12;WDRM,3;", out), 0);
  EXPECT_TRUE(out.empty());
  pocketlib::ForceEmptyResult(false);
  EXPECT_EQ(RunLibrary(square, "TECH_TYP,TCA;AVAR,12;WDRM,3;", out), 0);
  EXPECT_FALSE(out.empty());
}

// ---- Properties ----

struct Pt { double x, y; };
using Ring = std::vector<Pt>;

// The result records as polylines (arcs flattened), one per contour.
std::vector<Ring> Paths(const Records& out, bool helixToo = false) {
  std::vector<Ring> paths;
  // An arc record holds just its end and centre, so its start has to be remembered from the record
  // before.
  Pt p{0, 0};
  for (const ClearingExchangeRecord& r : out) {
    if (r.kind == 0 || (helixToo && r.kind == 10)) { paths.push_back({{r.x, r.y}}); p = {r.x, r.y}; continue; }
    // Records ahead of the first start belong to no path. This is how the helix records are
    // dropped when helixToo is false.
    if (paths.empty()) continue;
    if (r.kind == 1 || (helixToo && r.kind == 11)) paths.back().push_back({r.x, r.y});
    else if (r.kind == 2 || r.kind == 3) {
      const double rad = std::hypot(p.x - r.cx, p.y - r.cy);
      const double a0 = std::atan2(p.y - r.cy, p.x - r.cx), a1 = std::atan2(r.y - r.cy, r.x - r.cx);
      // Kind 2 turns clockwise and kind 3 counter-clockwise; the sweep is measured in the sense of
      // travel and lifted above zero. From 170 to -170 degrees, kind 3 gives -340, then 20. Equal
      // start and end angles give 0, then a full turn, so a circle in one record is not lost.
      double sweep = r.kind == 2 ? a0 - a1 : a1 - a0;
      while (sweep <= 0) sweep += 2 * M_PI;
      // Starts at 1 because the arc's start is already in the path. The 32 points lie on the arc
      // itself, with the chords slightly inside it. The last one is computed from the angle, not
      // copied from the record, which is why closed loops are compared with a tolerance.
      for (int k = 1; k <= 32; ++k) {
        const double a = a0 + (r.kind == 2 ? -1 : 1) * sweep * k / 32;
        paths.back().push_back({r.cx + rad * std::cos(a), r.cy + rad * std::sin(a)});
      }
    }
    p = {r.x, r.y};
  }
  return paths;
}

// Projects p onto the line through a and b and clamps the foot to the segment. For p (5, 3) and
// the segment (0, 0) to (4, 0), t is 20 / 16, clamped to 1, so the distance is to the end (4, 0):
// about 3.16. A segment of no length counts as a point, which happens when a ring repeats its
// first point.
double SegDist(Pt p, Pt a, Pt b) {
  const double dx = b.x - a.x, dy = b.y - a.y, l2 = dx * dx + dy * dy;
  const double t = l2 == 0 ? 0 : std::max(0.0, std::min(1.0, ((p.x - a.x) * dx + (p.y - a.y) * dy) / l2));
  return std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
}

// With closed set, the last point is joined back to the first, as the shapes need, since they do
// not repeat it. Without it that closing segment is left out. If there is no segment at all the
// result is 1e18, which meets every lower bound.
double BoundaryDist(Pt p, const std::vector<Ring>& rings, bool closed = true) {
  double best = 1e18;
  for (const Ring& r : rings)
    for (size_t i = 0; i + (closed ? 0 : 1) < r.size(); ++i)
      best = std::min(best, SegDist(p, r[i], r[(i + 1) % r.size()]));
  return best;
}

// Even-odd rule: counts the edges crossed by a ray from p towards larger x, so holes work
// whichever way round they run. In the plate with the hole, (15, 15) crosses x = 20 and x = 50 and
// is outside. Using > for both ends counts a corner on the ray once and skips level edges, so the
// division is never by zero.
bool Inside(Pt p, const std::vector<Ring>& rings) {
  bool in = false;
  for (const Ring& r : rings)
    for (size_t i = 0, j = r.size() - 1; i < r.size(); j = i++)
      if ((r[i].y > p.y) != (r[j].y > p.y) && p.x < (r[j].x - r[i].x) * (p.y - r[i].y) / (r[j].y - r[i].y) + r[i].x)
        in = !in;
  return in;
}

Records FromRings(const std::vector<Ring>& rings) {
  Records in;
  for (const Ring& r : rings) {
    std::vector<std::pair<double, double>> pts;
    for (const Pt& p : r) pts.push_back({p.x, p.y});
    Append(in, Polygon(pts));
  }
  return in;
}

// Gives 2n corners, r0 on the even ones and r1 on the odd, counter-clockwise. Star(20, 20, 18, 9,
// 7) has 14 corners and starts at (38, 20).
Ring Star(double cx, double cy, double r0, double r1, int n) {
  Ring r;
  for (int k = 0; k < 2 * n; ++k) {
    const double a = M_PI * k / n, rad = k % 2 ? r1 : r0;
    // On the library's grid, so only its own rounding counts.
    r.push_back({std::round((cx + rad * std::cos(a)) * 100) / 100, std::round((cy + rad * std::sin(a)) * 100) / 100});
  }
  return r;
}

// The order and the addresses matter: tests pick shapes by index, and one recognises the star by
// comparing its address with Shapes()[2]. Being static, the table is the same object on each call.
// The hole in the last shape runs the same way round as its outer ring.
const std::vector<std::vector<Ring>>& Shapes() {
  static const std::vector<std::vector<Ring>> shapes = {
      {{{0, 0}, {40, 0}, {40, 25}, {0, 25}}},
      {{{0, 0}, {40, 0}, {40, 10}, {15, 10}, {15, 30}, {0, 30}}},
      {Star(20, 20, 18, 9, 7)},
      {{{0, 0}, {50, 0}, {50, 40}, {0, 40}}, {{10, 10}, {20, 10}, {20, 20}, {10, 20}}},
  };
  return shapes;
}

// One unit of the library is 1/100 mm.
constexpr double kUnit = 0.01;

TEST(PocketLibraryProperties, FollowingKeepsTheToolRadiusFromTheContour) {
  const double r = 1.5;
  // Exactly, and through Clipper, which stands in when the exact offset fails.
  for (bool clipper : {false, true}) {
    for (const auto& shape : Shapes()) {
      if (shape.size() > 1) continue;
      for (const char* side : {"LKS", "RTS"}) {
        Records out;
        pocketlib::ForceClipperFollowing(clipper);
        const int32_t rc = RunLibrary(FromRings(shape), std::string("TECH_TYP,TCD;WDRM,3;WZLAGE,") + side + ";", out);
        // Reset before the assertion, because a failing ASSERT leaves the test at once and would
        // keep Clipper switched on for the tests after it.
        pocketlib::ForceClipperFollowing(false);
        ASSERT_EQ(rc, 0);
        for (const ClearingExchangeRecord& rec : out) {
          const double d = BoundaryDist({rec.x, rec.y}, shape);
          EXPECT_NEAR(d, r, kUnit) << side << " at " << rec.x << " " << rec.y << (clipper ? " (Clipper)" : "");
        }
        // The record ends above must lie at the radius within one unit. The points along the arcs
        // are held to the lower bound alone, which is what keeps the tool from cutting into the
        // contour.
        for (const Ring& path : Paths(out))
          for (const Pt& p : path) EXPECT_GE(BoundaryDist(p, shape), r - kUnit) << side << (clipper ? " (Clipper)" : "");
      }
    }
  }
}

// Contour following is exact: line offsets are parallel, arc offsets
// concentric, joins arcs of the tool radius round a corner, and loops where
// the contour is narrower than the tool are gone.
TEST(PocketLibraryFollowing, OffsetsLinesAndArcsExactly) {
  // A slot: two lines and two half circles, counter-clockwise.
  const Records slot{R(0, 0, 0, 0, 1), R(1, 30, 0), R(3, 30, 10, 30, 5), R(1, 0, 10), R(3, 0, 0, 0, 5)};
  struct Case { const char* side; double radius; size_t records; };
  // Left of a counter-clockwise contour is inside: radius 5 - 2; right is outside: 5 + 2.
  for (const Case& c : {Case{"LKS", 3, 5}, Case{"RTS", 7, 5}}) {
    Records out;
    ASSERT_EQ(RunLibrary(slot, std::string("TECH_TYP,TCD;WDRM,4;WZLAGE,") + c.side + ";", out), 0) << c.side;
    // The slot's lines run tangentially into its half circles, so the offset needs no joining arcs
    // and keeps the five records of the input.
    ASSERT_EQ(out.size(), c.records) << c.side;
    EXPECT_EQ(out[0].kind, 0);
    for (size_t k = 1; k < out.size(); ++k) {
      const ClearingExchangeRecord& prev = out[k - 1];
      if (out[k].kind == 1) {
        EXPECT_NEAR(out[k].y, prev.y, 1e-9) << c.side;  // parallel to the slot's sides
        // The sides at y = 0 and y = 10 move to 2 and 8 inside, and to -2 and 12 outside, always 3
        // or 7 from the middle line y = 5.
        EXPECT_NEAR(std::fabs(out[k].y - 5), c.radius, 1e-9) << c.side;
      } else {
        ASSERT_EQ(out[k].kind, 3) << c.side;  // the sense of travel is kept
        EXPECT_NEAR(out[k].cy, 5, 1e-9);
        EXPECT_TRUE(std::fabs(out[k].cx) < 1e-9 || std::fabs(out[k].cx - 30) < 1e-9) << out[k].cx;
        // Both ends of the arc are measured, because a record stores no radius: an end at another
        // distance from the centre would be a spiral, not an arc.
        EXPECT_NEAR(std::hypot(out[k].x - out[k].cx, out[k].y - out[k].cy), c.radius, 1e-9);
        EXPECT_NEAR(std::hypot(prev.x - out[k].cx, prev.y - out[k].cy), c.radius, 1e-9);
      }
    }
    EXPECT_NEAR(out.back().x, out[0].x, 1e-12);
    EXPECT_NEAR(out.back().y, out[0].y, 1e-12);
  }
  // Outside a square: a quarter circle of the tool radius round each corner.
  Records out;
  ASSERT_EQ(RunLibrary(Polygon({{0, 0}, {20, 0}, {20, 20}, {0, 20}}), "TECH_TYP,TCD;WDRM,4;WZLAGE,RTS;", out), 0);
  int joins = 0;
  for (const ClearingExchangeRecord& r : out)
    if (r.kind == 3) {
      ++joins;
      EXPECT_TRUE((r.cx == 0 || r.cx == 20) && (r.cy == 0 || r.cy == 20)) << r.cx << " " << r.cy;
      EXPECT_NEAR(std::hypot(r.x - r.cx, r.y - r.cy), 2, 1e-9);
    }
  EXPECT_EQ(joins, 4);
  // One start, four sides and four corner arcs.
  EXPECT_EQ(out.size(), 9u);
}

TEST(PocketLibraryFollowing, OnTheContourGivesTheElementsBack) {
  struct Case { Records in; Records expected; };
  // With AUF the path runs on the contour itself, so the tool diameter of 3 must not show in the
  // result.
  const Case cases[] = {
      // A line and a clockwise arc, as given.
      {{R(0, 0, 0), R(1, 10, 0), R(2, 15, -5, 10, -5)}, {R(0, 0, 0), R(1, 10, 0), R(2, 15, -5, 10, -5)}},
      // A full circle in one record comes back in two halves.
      {{R(0, 10, 0), R(3, 10, 0, 0, 0)}, {R(0, 10, 0), R(3, -10, 0, 0, 0), R(3, 10, 0, 0, 0)}},
  };
  for (const Case& c : cases) {
    Records out;
    ASSERT_EQ(RunLibrary(c.in, "TECH_TYP,TCD;WDRM,3;WZLAGE,AUF;", out), 0);
    // Must stop the test on a mismatch, since the loop below indexes the expected records by the
    // size of the result.
    ASSERT_EQ(out.size(), c.expected.size());
    for (size_t k = 0; k < out.size(); ++k) {
      EXPECT_EQ(out[k].kind, c.expected[k].kind) << k;
      EXPECT_NEAR(out[k].x, c.expected[k].x, 1e-9) << k;
      EXPECT_NEAR(out[k].y, c.expected[k].y, 1e-9) << k;
      if (out[k].kind >= 2) {
        EXPECT_NEAR(out[k].cx, c.expected[k].cx, 1e-9) << k;
        EXPECT_NEAR(out[k].cy, c.expected[k].cy, 1e-9) << k;
      }
    }
  }
}

TEST(PocketLibraryFollowing, DropsWhatIsCloserThanTheRadius) {
  // Two 20 mm squares joined by a 2 mm wide channel, counter-clockwise.
  const Records dumbbell = Polygon({{0, 0}, {20, 0}, {20, 9}, {40, 9}, {40, 0}, {60, 0}, {60, 20},
                                    {40, 20}, {40, 11}, {20, 11}, {20, 20}, {0, 20}});
  const std::vector<Ring> outline = {{{0, 0}, {20, 0}, {20, 9}, {40, 9}, {40, 0}, {60, 0}, {60, 20},
                                      {40, 20}, {40, 11}, {20, 11}, {20, 20}, {0, 20}}};
  struct Case { const char* tech; size_t loops; int32_t rc; };
  // The channel's walls are 2 mm apart, so a radius of 0.5 passes and a radius of 2 does not. With
  // a diameter of 24 the radius is 12, more than the 10 from the middle of a square to its sides,
  // so no loop is left.
  const Case cases[] = {
      {"TECH_TYP,TCD;WDRM,1;WZLAGE,LKS;", 1, 0},   // fits through the channel
      {"TECH_TYP,TCD;WDRM,4;WZLAGE,LKS;", 2, 0},   // does not: one loop per square
      {"TECH_TYP,TCD;WDRM,4;WZLAGE,RTS;", 1, 0},   // outside
      {"TECH_TYP,TCD;WDRM,24;WZLAGE,LKS;", 0, pocketlib::kErrNothingLeft},
  };
  for (const Case& c : cases) {
    Records out;
    ASSERT_EQ(RunLibrary(dumbbell, c.tech, out), c.rc) << c.tech;
    const std::vector<Ring> loops = Paths(out);
    EXPECT_EQ(loops.size(), c.loops) << c.tech;
    double r = 0;
    // Reads the diameter out of the row's own text, so the expected distance can't drift from the
    // technology: "WDRM,4" gives 4, then a radius of 2. Each row must contain WDRM, as strstr
    // returns null otherwise.
    std::sscanf(std::strstr(c.tech, "WDRM,") + 5, "%lf", &r);
    r /= 2;
    for (const Ring& loop : loops) {
      EXPECT_NEAR(loop.front().x, loop.back().x, 1e-9) << c.tech;
      EXPECT_NEAR(loop.front().y, loop.back().y, 1e-9) << c.tech;
      // Checked in both directions, unlike the other property tests: a loop that strays too far
      // from the outline fails as well as one too near.
      for (const Pt& p : loop) EXPECT_NEAR(BoundaryDist(p, outline), r, 1e-6) << c.tech << " " << p.x << " " << p.y;
    }
  }
}

// The distance of p from the contour of the records, arcs taken exactly.
double ContourDist(Pt p, const Records& in) {
  double best = 1e18;
  Pt at{0, 0};
  for (const ClearingExchangeRecord& r : in) {
    if (r.kind == 1) best = std::min(best, SegDist(p, at, {r.x, r.y}));
    if (r.kind == 2 || r.kind == 3) {
      const double rad = std::hypot(at.x - r.cx, at.y - r.cy);
      const double a0 = std::atan2(at.y - r.cy, at.x - r.cx), a1 = std::atan2(r.y - r.cy, r.x - r.cx);
      const double ap = std::atan2(p.y - r.cy, p.x - r.cx);
      // Brings the turn from one angle to another into the range from 0 to below a full turn.
      auto ccwFrom = [](double from, double to) { double d = to - from; while (d < 0) d += 2 * M_PI; return d; };
      // A clockwise arc covers the same points as the counter-clockwise one from its end to its
      // start, hence the swapped angles. For kind 2 from 90 to 0 degrees, a point at 45 gives 45
      // <= 90 and is within. Arcs have to be shorter than a full circle here, because equal ends
      // give a span of 0.
      const bool within = r.kind == 3 ? ccwFrom(a0, ap) <= ccwFrom(a0, a1) : ccwFrom(a1, ap) <= ccwFrom(a1, a0);
      // Opposite the arc the distance is the difference of the radii; beyond its span the nearest
      // point is one of the two ends.
      best = std::min(best, within ? std::fabs(std::hypot(p.x - r.cx, p.y - r.cy) - rad)
                                   : std::min(std::hypot(p.x - at.x, p.y - at.y), std::hypot(p.x - r.x, p.y - r.y)));
    }
    at = {r.x, r.y};
  }
  return best;
}

TEST(PocketLibraryFollowing, KeepsTheRadiusOnGeneratedFlowers) {
  // Petals of arcs round the middle with V-shaped notches between them, for
  // tools from well below to above the notches' size, inside and out.
  for (int n = 3; n <= 12; n += 3)
    for (double tool : {0.5, 2.0, 5.0}) {
      Records in;
      // A petal takes 60 percent of each step and the notch sits in the middle of the rest. For n
      // = 3 the petal runs from 0 to 72 degrees, the notch is at 96 and the next petal starts at
      // 120.
      const double step = 2 * M_PI / n, petal = 0.6 * step;
      auto at = [](double rad, double a) { return Pt{20 + rad * std::cos(a), 20 + rad * std::sin(a)}; };
      for (int k = 0; k < n; ++k) {
        const Pt p0 = at(15, k * step), p1 = at(15, k * step + petal), notch = at(6, k * step + (petal + step) / 2);
        // Only the first petal needs a start record; the later ones begin where the second notch
        // line ended. The last such line returns to the start at a full turn, equal up to
        // floating-point rounding.
        if (k == 0) in.push_back(R(0, p0.x, p0.y));
        in.push_back(R(3, p1.x, p1.y, 20, 20));
        in.push_back(R(1, notch.x, notch.y));
        const Pt next = at(15, (k + 1) * step);
        in.push_back(R(1, next.x, next.y));
      }
      for (const char* side : {"LKS", "RTS"}) {
        Records out;
        // Here tool is the radius, while WDRM takes the diameter.
        const std::string tech = "TECH_TYP,TCD;WDRM," + std::to_string(2 * tool) + ";WZLAGE," + side + ";";
        const int32_t rc = RunLibrary(in, tech, out);
        ASSERT_EQ(rc, 0) << tech;
        for (const ClearingExchangeRecord& rec : out)
          EXPECT_NEAR(ContourDist({rec.x, rec.y}, in), tool, 1e-6) << tech << " n " << n;
        const std::vector<Ring> loops = Paths(out);
        // Without a loop the checks below would pass without testing anything.
        ASSERT_FALSE(loops.empty());
        for (const Ring& loop : loops) {
          EXPECT_NEAR(loop.front().x, loop.back().x, 1e-9);
          EXPECT_NEAR(loop.front().y, loop.back().y, 1e-9);
          for (const Pt& p : loop) EXPECT_GE(ContourDist(p, in), tool - 1e-6) << tech << " n " << n;
        }
      }
    }
}

TEST(PocketLibraryProperties, FollowingAnOpenContourStaysOnItsSide) {
  const std::vector<Ring> path = {{{0, 0}, {30, 0}, {30, 20}, {50, 20}}};
  Records in{R(0, 0, 0, 0, 1), R(1, 30, 0), R(1, 30, 20), R(1, 50, 20)};
  for (const char* side : {"LKS", "RTS"}) {
    Records out;
    ASSERT_EQ(RunLibrary(in, std::string("TECH_TYP,TCD;WDRM,2;WZLAGE,") + side + ";", out), 0);
    const std::vector<Ring> result = Paths(out);
    ASSERT_EQ(result.size(), 1u);
    const bool left = std::string(side) == "LKS";
    EXPECT_NEAR(result[0].front().x, 0, kUnit);
    // Travel starts along +x, so left is +y: the path begins at (0, 1) or (0, -1), straight beside
    // the contour's first point, and ends likewise beside (50, 20).
    EXPECT_NEAR(result[0].front().y, left ? 1 : -1, kUnit);
    EXPECT_NEAR(result[0].back().x, 50, kUnit);
    EXPECT_NEAR(result[0].back().y, left ? 21 : 19, kUnit);
    // Measured with closed off, as a segment from (50, 20) back to (0, 0) would count as a wall
    // that is not there.
    for (const Pt& p : result[0]) EXPECT_GE(BoundaryDist(p, path, false), 1 - kUnit);
  }
}

TEST(PocketLibraryProperties, ClearingStaysInsideAndCoversTheRegion) {
  const double r = 1.5;
  for (const auto& shape : Shapes()) {
    Records out;
    ASSERT_EQ(RunLibrary(FromRings(shape), "TECH_TYP,TCA;AVAR,12;WDRM,3;ULF,50;ETV,0;UML,1;", out), 0);
    for (const ClearingExchangeRecord& rec : out) {
      ASSERT_TRUE(Inside({rec.x, rec.y}, shape));
      EXPECT_GE(BoundaryDist({rec.x, rec.y}, shape), r - kUnit);
    }
    // Coverage of the region by discs of radius r along the path, on a grid;
    // the star's tips are narrower than the tool, so it counts only above.
    if (&shape == &Shapes()[2]) continue;
    const std::vector<Ring> paths = Paths(out);
    int inside = 0, covered = 0;
    // The grid starts at 0.125 so that no sample falls on an edge at a whole millimetre. It spans
    // 50 by 40, the largest of the shapes tested here.
    for (double x = 0.125; x < 50; x += 0.25)
      for (double y = 0.125; y < 40; y += 0.25) {
        if (!Inside({x, y}, shape)) continue;
        ++inside;
        if (BoundaryDist({x, y}, paths) <= r) ++covered;
      }
    // A round tool can't reach into square corners: each leaves about 0.48 square millimetres at
    // this radius, some 0.2 percent of the 40 by 25 rectangle for all four. The 2 percent
    // allowance covers that and the grid's coarseness.
    EXPECT_GE(covered, 0.98 * inside) << covered << " of " << inside << " in shape " << (&shape - &Shapes()[0]);
  }
}

// Shoelace formula, positive for a counter-clockwise ring. A 20 mm square from (0, 0) sums to 400
// + 400, halved to 400. A repeated first point adds nothing, so closed paths can be passed as they
// are.
double SignedArea(const Ring& r) {
  double a = 0;
  for (size_t i = 0; i < r.size(); ++i) {
    const Pt& p = r[i];
    const Pt& q = r[(i + 1) % r.size()];
    a += p.x * q.y - q.x * p.y;
  }
  return a / 2;
}

TEST(PocketLibraryProperties, LoopSenseFollowsUml) {
  for (int uml : {0, 1}) {
    Records out;
    ASSERT_EQ(RunLibrary(FromRings(Shapes()[1]), "TECH_TYP,TCA;AVAR,12;WDRM,3;ULF,50;UML," + std::to_string(uml) + ";", out),
              0);
    const std::vector<Ring> loops = Paths(out);
    ASSERT_GT(loops.size(), 2u);
    for (const Ring& loop : loops) {
      EXPECT_NEAR(loop.front().x, loop.back().x, 1e-9);
      EXPECT_NEAR(loop.front().y, loop.back().y, 1e-9);
      // UML,1 asks for clockwise loops and UML,0 for counter-clockwise ones, and this holds for
      // each loop, not just the outermost.
      if (uml == 1) EXPECT_LT(SignedArea(loop), 0);
      else EXPECT_GT(SignedArea(loop), 0);
    }
  }
}

TEST(PocketLibraryProperties, HelixComesFirstWhereItsDiscFits) {
  Records out;
  ASSERT_EQ(RunLibrary(FromRings(Shapes()[0]), "TECH_TYP,TCA;AVAR,12;WDRM,3;ULF,50;ETV,1;ETVR,.75;UML,1;", out), 0);
  // Ensures that records 0 to 37 exist before they are indexed: the helix start, its 36 points and
  // the start of the first loop.
  ASSERT_GT(out.size(), 37u);
  EXPECT_EQ(out[0].kind, 10);
  // The mean of the points stands for the helix's centre, which holds when they are spread evenly
  // over whole turns. The start record is left out so that it doesn't add weight to one side.
  double cx = 0, cy = 0;
  for (int k = 1; k <= 36; ++k) {
    ASSERT_EQ(out[static_cast<size_t>(k)].kind, 11);
    cx += out[static_cast<size_t>(k)].x / 36;
    cy += out[static_cast<size_t>(k)].y / 36;
  }
  EXPECT_EQ(out[37].kind, 0);
  // The disc swept by the tool reaches the helix radius plus the tool radius, 2.25 mm, from the
  // centre. In the narrow pocket below that is 3.5, but the middle is only 3 from the walls.
  EXPECT_GE(BoundaryDist({cx, cy}, Shapes()[0]), 1.5 + 0.75 - kUnit);
  // A helix wider than the pocket is left out.
  ASSERT_EQ(RunLibrary(FromRings({{{0, 0}, {6, 0}, {6, 40}, {0, 40}}}),
                "TECH_TYP,TCA;AVAR,12;WDRM,3;ULF,50;ETV,1;ETVR,2;UML,1;", out), 0);
  EXPECT_EQ(out[0].kind, 0);
}

}  // namespace

// ---- Region offsets of the clearing levels ----

namespace region {

using ClipperLib::IntPoint;
using ClipperLib::Path;
using ClipperLib::Paths;

// Coordinates are in units of 1/100 mm. A hole is reversed to clockwise, so its area is negative
// and it cancels the ring round it under the non-zero fill rule.
Path Square(ClipperLib::cInt x, ClipperLib::cInt y, ClipperLib::cInt side, bool hole) {
  Path p{IntPoint(x, y), IntPoint(x + side, y), IntPoint(x + side, y + side), IntPoint(x, y + side)};
  if (hole) std::reverse(p.begin(), p.end());
  return p;
}

double AreaOf(const Paths& p) {
  double a = 0;
  for (const Path& q : p) a += ClipperLib::Area(q);
  return a;
}

// Measures how far two regions differ, whatever their points or ring order: equal regions give 0,
// and a shifted edge adds its length times the shift.
double XorArea(const Paths& a, const Paths& b) {
  ClipperLib::Clipper c;
  c.AddPaths(a, ClipperLib::ptSubject, true);
  c.AddPaths(b, ClipperLib::ptClip, true);
  Paths out;
  c.Execute(ClipperLib::ctXor, out, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
  return std::fabs(AreaOf(out));
}

double Perimeter(const Paths& p) {
  double l = 0;
  for (const Path& q : p)
    for (size_t i = 0; i < q.size(); ++i) {
      const IntPoint& a = q[i];
      const IntPoint& b = q[(i + 1) % q.size()];
      l += std::hypot(static_cast<double>(b.X - a.X), static_cast<double>(b.Y - a.Y));
    }
  return l;
}

// Clipper's own offset, as pieces: the hole count of each outer ring, sorted.
std::vector<size_t> ClipperPieceHoles(const Paths& region, double delta) {
  ClipperLib::ClipperOffset off(2.0, 0.25);
  off.AddPaths(region, ClipperLib::jtRound, ClipperLib::etClosedPolygon);
  ClipperLib::PolyTree tree;
  off.Execute(tree, delta);
  std::vector<size_t> holes;
  // The tree alternates: outer rings at the top, their holes below, and islands below those. An
  // island is a piece of its own, so the walk steps over each hole to its children. A plate with
  // one hole holding an island gives 0 and 1.
  std::vector<const ClipperLib::PolyNode*> todo(tree.Childs.begin(), tree.Childs.end());
  while (!todo.empty()) {
    const ClipperLib::PolyNode* n = todo.back();
    todo.pop_back();
    holes.push_back(n->Childs.size());
    for (const ClipperLib::PolyNode* h : n->Childs) todo.insert(todo.end(), h->Childs.begin(), h->Childs.end());
  }
  // The walk's order means nothing, so both sides are sorted before they are compared.
  std::sort(holes.begin(), holes.end());
  return holes;
}

Paths ClipperOffset(const Paths& region, double delta) {
  ClipperLib::ClipperOffset off(2.0, 0.25);
  off.AddPaths(region, ClipperLib::jtRound, ClipperLib::etClosedPolygon);
  Paths out;
  off.Execute(out, delta);
  return out;
}

}  // namespace region

TEST(PocketRegionOffset, AgreesWithClipperAcrossClustersNestingAndDenseRings) {
  using ClipperLib::IntPoint;
  using region::Square;
  // A plate with a grid of square holes 6 mm apart, some holding an island.
  ClipperLib::Paths plate{Square(0, 0, 10000, false)};
  for (int i = 0; i < 8; ++i)
    for (int j = 0; j < 8; ++j) {
      // A hole 400 wide with an island 100 wide set 150 in leaves a gap of 150 units on each side.
      // 21 of the 64 holes get an island.
      plate.push_back(Square(1000 + i * 1000, 1000 + j * 1000, 400, true));
      if ((i + j) % 3 == 0) plate.push_back(Square(1150 + i * 1000, 1150 + j * 1000, 100, false));
    }
  // A circle of radius 30 mm in 20,000 points rounded to the unit.
  ClipperLib::Paths dense(1);
  // The points are about 0.94 units apart, so some neighbours coincide after rounding: numbers 8
  // and 9 both become (3000, 8). The offset has to cope with such segments of no length.
  for (int k = 0; k < 20000; ++k)
    dense[0].push_back(IntPoint(std::llround(3000 * std::cos(2 * M_PI * k / 20000)),
                                std::llround(3000 * std::sin(2 * M_PI * k / 20000))));
  struct Case { const char* name; const ClipperLib::Paths* region; double delta; };
  // Grown by 100, island and plate close the gap of 150, leaving one piece with 43 holes. Shrunk
  // by 150, the islands vanish and all 64 holes stay apart. At 350 the holes meet across their
  // gaps of 600, but the point between four of them is 424 from their corners, so 49 small pieces
  // remain inside a frame with one hole.
  const Case cases[] = {
      {"plate grown", &plate, 100},    // the islands grow, the holes shrink
      {"plate shrunk", &plate, -150},  // the holes grow apart from each other
      {"plate merged", &plate, -350},  // the holes run into each other
      {"dense grown", &dense, 100},
      {"dense shrunk", &dense, -150},
  };
  for (const Case& c : cases) {
    const ClipperLib::Paths ours = pocketlib::detail::OffsetRegion(*c.region, c.delta, 0.25);
    const ClipperLib::Paths theirs = region::ClipperOffset(*c.region, c.delta);
    // Within a band of two units along the boundary.
    EXPECT_LT(region::XorArea(ours, theirs), 2.5 * region::Perimeter(theirs)) << c.name;
    // The same pieces with the same holes.
    std::vector<size_t> holes;
    // A piece is its outer ring together with its holes, so one ring is taken off the count. An
    // empty piece would wrap round to a huge number.
    for (const ClipperLib::Paths& piece : pocketlib::detail::OffsetRegionPieces(*c.region, c.delta, 0.25))
      holes.push_back(piece.size() - 1);
    std::sort(holes.begin(), holes.end());
    EXPECT_EQ(holes, region::ClipperPieceHoles(*c.region, c.delta)) << c.name;
  }
  // Never nearer the dense ring than the offset less one unit (the rounding
  // of the result and the chords of the round joins), though the ring is
  // thinned before; Clipper's own offset comes 1.3 units nearer here.
  const ClipperLib::Path& ring = dense[0];
  for (double delta : {100.0, -150.0})
    for (const ClipperLib::Path& p : pocketlib::detail::OffsetRegion(dense, delta, 0.25))
      for (const IntPoint& q : p) {
        const double x = static_cast<double>(q.X), y = static_cast<double>(q.Y);
        // Finds the ring point at the same angle as q, so that 81 segments are searched instead of
        // 20,000. The ring is centred on the origin, so the nearest segment lies close to that
        // angle; 40 steps either way are about 0.7 degrees.
        const long k = std::lround(std::atan2(y, x) / (2 * M_PI) * 20000);
        double nearest = 1e18;
        for (long i = k - 40; i <= k + 40; ++i) {
          // The remainder keeps the sign of i in C++, so 20000 is added before the second one: -3
          // becomes 19997.
          const IntPoint& a = ring[static_cast<size_t>((i % 20000 + 20000) % 20000)];
          const IntPoint& b = ring[static_cast<size_t>(((i + 1) % 20000 + 20000) % 20000)];
          nearest = std::min(nearest, SegDist({x, y}, {static_cast<double>(a.X), static_cast<double>(a.Y)},
                                              {static_cast<double>(b.X), static_cast<double>(b.Y)}));
        }
        EXPECT_GE(nearest, std::fabs(delta) - 1.0) << delta << " at " << x << " " << y;
      }
}
