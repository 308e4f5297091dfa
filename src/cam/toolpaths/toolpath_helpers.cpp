// Conversions between path segments (hundredths of a millimetre) and the
// pocket-clearing library's records and texts (millimetres).
#include "cam/toolpaths/toolpath_helpers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include "cam/toolpaths/state.h"
#include "core/geometry/tool_angles.h"
#include "platform/contourlib/contourlib.h"

namespace {

// Turns chains of path segments into the records and technology text the clearing library reads,
// runs the library, and turns its records back into segments. The usual path is
// BuildClearingExchange, RunPocketLibrary with a technology text, then ConvertClearingResults. Arc
// centres are fitted on the way out, and degenerate arcs are dropped or straightened on the way
// back. Segments hold whole hundredths, so result coordinates are rounded before they are compared
// or stored. Apart from gResultStartsWithCircle, written by the numbered conversion, the functions
// here keep no state between calls.
constexpr double kPi = 3.14159265358979;
constexpr double kTwoPi = 6.28318530717958;
constexpr double kHalfPi = 1.570796326794895;
constexpr double kThreeHalfPi = 4.712388980384685;

}  // namespace

// Halves go towards plus infinity, also below zero: 0.125 becomes 13 and -0.125 becomes -12. A
// plain cast would truncate towards zero instead.
int32_t MmToHundredths(double x) { return static_cast<int32_t>(std::floor(x * 100 + 0.5)); }

int32_t MmTextToHundredthsMm(const std::string& text) {
  size_t a = text.find_first_not_of(' ');
  if (a == std::string::npos) return 0;
  const char* p = text.c_str() + a;
  const char* end = text.c_str() + text.size();
  // from_chars takes a leading minus but no plus, so the plus is stepped over here. It reads a
  // decimal point whatever the locale and ignores text after the number.
  if (*p == '+') ++p;
  double v = 0;
  const auto r = std::from_chars(p, end, v);
  if (r.ec != std::errc() || !std::isfinite(v)) return 0;
  return MmToHundredths(v);
}

int16_t CheckArcSegment(int32_t x1, int32_t y1, int32_t cx, int32_t cy, int32_t x2, int32_t y2) {
  const int32_t r = PythagLong(x1 - cx, y1 - cy);
  const bool same = x1 == x2 && y1 == y2;
  if (r == 0) return 0;
  // Below a radius of 0.05 mm the arc is no longer worth its shape; it survives as a line when its
  // ends differ.
  if (r < 5) return same ? 0 : 1;
  // Ends less than 9 hundredths apart (dx plus dy) belong either to a tiny arc or to an almost
  // full circle, and only the sweep tells which. About centre (0,0), (1000,0) to (1000,5) sweeps
  // 0.29 degrees and becomes a line; the reverse order sweeps 359.71 degrees and is kept.
  if (std::abs(static_cast<int64_t>(x1) - x2) + std::abs(static_cast<int64_t>(y1) - y2) < 9) {
    const int32_t a1 = static_cast<int32_t>(std::floor(VectorAngleDegrees(x1 - cx, y1 - cy) * 100.0 + 0.5));
    int32_t a2 = static_cast<int32_t>(std::floor(VectorAngleDegrees(x2 - cx, y2 - cy) * 100.0 + 0.5));
    if (a2 < a1) a2 += 36000;
    if (a2 - a1 <= 18000) return same ? 0 : 1;
  }
  return 2;
}

void FitArcCentreToEnds(const PathSegmentRecord& s, double& centreX, double& centreY) {
  const double sx = s.startX / 100.0, sy = s.startY / 100.0, ex = s.endX / 100.0, ey = s.endY / 100.0;
  const double cx = s.centreX / 100.0, cy = s.centreY / 100.0;
  // Rounded ends rarely lie at the same distance from the stored centre, so the larger radius is
  // used for both. With ends (0,0) and (6,0) and centre (2,3) the radii are 3.61 and 5; r = 5 and
  // h = 3 give a distance of 4 and the new centre (3,4).
  const double r = std::max(std::hypot(sx - cx, sy - cy), std::hypot(ex - cx, ey - cy));
  const double h = std::hypot(ex - sx, ey - sy) / 2;
  const double mx = (sx + ex) / 2, my = (sy + ey) / 2;
  // A chord as long as the diameter leaves just its middle as centre; returning here also keeps
  // the square root below from going negative.
  if (h >= r) {
    centreX = mx;
    centreY = my;
    return;
  }
  const double a1 = VectorAngleRadians(s.endX - s.startX, s.endY - s.startY);
  const double a2 = VectorAngleRadians(MmToHundredths(cx - mx), MmToHundredths(cy - my));
  double d = a2 - a1;
  while (d < 0) d += kTwoPi;
  while (d >= kTwoPi) d -= kTwoPi;
  // The new centre stays on the side of the chord where the old one lay: a quarter turn left when
  // the old centre is within the half turn left of the chord, else a quarter turn right.
  double dir = a1 + (d < kPi ? kHalfPi : kThreeHalfPi);
  if (dir >= kTwoPi) dir -= kTwoPi;
  const double dist = std::sqrt(r * r - h * h);
  centreX = mx + dist * std::cos(dir);
  centreY = my + dist * std::sin(dir);
}

void ProjectArcEndPoint(const PathSegmentRecord& s, double& x, double& y, int16_t& moved) {
  const double cx = s.centreX / 100.0, cy = s.centreY / 100.0;
  const double r = std::hypot(s.startX / 100.0 - cx, s.startY / 100.0 - cy);
  const double a = VectorAngleRadians(s.endX - s.centreX, s.endY - s.centreY);
  x = cx + r * std::cos(a);
  y = cy + r * std::sin(a);
  // moved is set but never cleared, so the caller must start it at 0 and can gather several arcs
  // in one flag.
  if (x != s.endX / 100.0 || y != s.endY / 100.0) moved = -1;
}

float GetOverlapValue(float toolRadius, float overlap) {
  float v;
  if (overlap > 0) {
    v = overlap;
  } else {
    const float c = toolRadius == 0 ? 1.0f : toolRadius;
    v = std::min(c, 60.0f) * 50.0f / c;
  }
  v = static_cast<float>(std::floor(static_cast<double>(v) * 100 + 0.5) / 100);
  // Checked after rounding to two decimals, so a given overlap of 0.004, which rounds to 0, also
  // ends as 0.01.
  if (v == 0.0f || v == 1.0f) v = 0.01f;
  return v;
}

// Adds up the signed turns between the segments' chords, left positive; a counter-clockwise square
// gives four times 90 and so sense 0. Arcs count by their chords alone. An empty range returns 0,
// and a contour showing neither a turn nor an arc is left as it is.
int16_t OrientClosedContour(std::vector<PathSegmentRecord>& c, int16_t first, int16_t last, int16_t wanted) {
  if (first > last) return 0;
  auto dir = [&](int32_t i) { return VectorAngleDegrees(c[i].endX - c[i].startX, c[i].endY - c[i].startY); };
  float sum = 0;
  bool turning = false;
  float prev = dir(first);
  auto step = [&](float a) {
    const float minus = -prev;
    const float d = AddAnglesMod360(a, minus);
    // A turn of 270 counts as -90. Turns of exactly 0 or 180 say nothing about the sense and are
    // left out.
    if (d > 0 && d < 180) { sum += d; turning = true; }
    else if (d > 180 && d < 360) { sum += d - 360; turning = true; }
    prev = a;
  };
  for (int32_t i = first + 1; i <= last; ++i) step(dir(i));
  // The turn from the last segment back to the first closes the sum.
  step(dir(first));
  int16_t sense = 0;
  bool decided = false;
  if (turning && sum != 0) {
    sense = sum > 0 ? 0 : 1;
    decided = true;
  } else {
    // Two arcs forming a circle have opposite chords and thus no usable turn; the first arc's own
    // direction then decides.
    for (int32_t i = first; i <= last; ++i)
      if (c[i].kind == kSegArcCw || c[i].kind == kSegArcCcw) {
        sense = static_cast<int16_t>(3 - c[i].kind);
        decided = true;
        break;
      }
  }
  if (sense == wanted || (!turning && !decided)) return sense;
  // Reversing the order alone would break the chain: each segment must also swap its ends, and
  // each arc its direction, or it would bulge to the other side.
  std::reverse(c.begin() + first, c.begin() + last + 1);
  for (int32_t i = first; i <= last; ++i) {
    std::swap(c[i].startX, c[i].endX);
    std::swap(c[i].startY, c[i].endY);
    if (c[i].kind == kSegArcCw) c[i].kind = kSegArcCcw;
    else if (c[i].kind == kSegArcCcw) c[i].kind = kSegArcCw;
  }
  return wanted;
}

std::string FormatTechNumber(float v) { return contourlib::FormatExchangeNumber(static_cast<double>(v), 7); }

std::string BuildPocketTechnology(bool contourParallel, float angle, float diameterMm, float overlapValue,
                                  int16_t helixOn, int32_t helixRadius) {
  std::string t = "TECH_TYP,TCA;";
  // The angle is written for angle-parallel clearing alone; contour-parallel ignores it.
  t += contourParallel ? "AVAR,12;" : "AVAR,23;WI," + FormatTechNumber(angle) + ";";
  t += "WDRM," + FormatTechNumber(diameterMm) + ";";
  t += "ULF," + FormatTechNumber(overlapValue) + ";";
  // Dividing hundredths by 200 writes half the given radius in millimetres: 300 becomes 1.5.
  if (helixOn != 0)
    t += "ETV,1;ETVR," + FormatTechNumber(static_cast<float>(helixRadius) / 200.0f) + ";ETVS,1;ETVW,30;";
  else
    t += "ETV,0;";
  return t + "UML,1;";
}

std::string BuildFollowTechnology(float diameterMm, int16_t side) {
  return "TECH_TYP,TCD;WDRM," + FormatTechNumber(diameterMm) + ";" +
         (side == 2 ? "WZLAGE,RTS;" : "WZLAGE,LKS;") + "BA,0;EV,0;START_KONTURINDEX,1;";
}

// lastRecord is the index of the last record in use, so an empty array starts at -1. A contour is
// written as one start record followed by the end point of each segment; the segments must
// therefore join end to end, since later start points of lines and arcs are not written.
void BuildClearingExchange(int32_t first, int32_t last, int32_t growStep, int32_t& upperBound, int32_t& lastRecord,
                           const std::vector<PathSegmentRecord>& contours,
                           std::vector<ClearingExchangeRecord>& exchange) {
  auto reserve = [&]() -> ClearingExchangeRecord& {
    ++lastRecord;
    if (lastRecord > upperBound) {
      upperBound += growStep;
      exchange.resize(static_cast<size_t>(upperBound) + 1);
    }
    // Covers an array shorter than upperBound claims. Any resize may move the records, so a
    // reference from reserve holds only until its next call.
    if (exchange.size() <= static_cast<size_t>(lastRecord)) exchange.resize(static_cast<size_t>(lastRecord) + 1);
    exchange[static_cast<size_t>(lastRecord)] = ClearingExchangeRecord{};
    return exchange[static_cast<size_t>(lastRecord)];
  };
  int16_t kept = 0;
  for (int32_t i = first; i <= last; ++i) {
    const PathSegmentRecord& s = contours[static_cast<size_t>(i)];
    if (i == first || static_cast<int16_t>(s.contourNo) != kept) {
      kept = static_cast<int16_t>(s.contourNo);
      // The separator of kind 4 stands between contours, also between one from an earlier call and
      // the first of this one, but not before the very first record.
      if (lastRecord + 1 > 0) reserve().kind = 4;
      ClearingExchangeRecord& start = reserve();
      start.kind = 0;
      start.x = s.startX / 100.0;
      start.y = s.startY / 100.0;
      start.cy = 1.0;
    }
    auto put = [&](int32_t kind, double x, double y, double cx, double cy) {
      ClearingExchangeRecord& r = reserve();
      r.kind = kind; r.x = x; r.y = y; r.cx = cx; r.cy = cy;
    };
    switch (s.kind) {
      case kSegArcCw:
      case kSegArcCcw: {
        double cx, cy;
        FitArcCentreToEnds(s, cx, cy);
        put(s.kind, s.endX / 100.0, s.endY / 100.0, cx, cy);
        break;
      }
      case kSegHalfCircleCw:
      case kSegHalfCircleCcw:
        // A half circle needs no stored centre: it is the middle of both ends, hence the sum
        // divided by 200.
        put(s.kind - 20, s.endX / 100.0, s.endY / 100.0, (s.startX + static_cast<double>(s.endX)) / 200.0,
            (s.startY + static_cast<double>(s.endY)) / 200.0);
        break;
      case kSegFullCircleCw:
      case kSegFullCircleCcw: {
        const int32_t k = s.kind - 40;
        // A full circle starts and ends at one point, so it goes out as two halves through the
        // opposite point. Centre x 500 and start x 800 give (1000 - 800) / 100 = 2 mm.
        const double ox = (2.0 * s.centreX - s.startX) / 100.0, oy = (2.0 * s.centreY - s.startY) / 100.0;
        put(k, ox, oy, s.centreX / 100.0, s.centreY / 100.0);
        put(k, s.startX / 100.0, s.startY / 100.0, s.centreX / 100.0, s.centreY / 100.0);
        break;
      }
      default:
        put(1, s.endX / 100.0, s.endY / 100.0, 0, 0);
    }
  }
}

// Walks the records with (px, py) as the current position. Results with no segment leave last at
// first - 1, and records beyond last are not removed from contours, so callers must go by last.
bool ConvertClearingResults(const std::vector<ClearingExchangeRecord>& results,
                            std::vector<PathSegmentRecord>& contours, int32_t first, int32_t& last,
                            ResultNumbering numbering) {
  const bool numbered = numbering == ResultNumbering::kContours;
  bool newContourOnStart = true, noStartYet = true;
  int32_t counter = -1;
  int32_t px = 0, py = 0;
  int32_t helixIndex = -1, hx = 0, hy = 0;
  if (numbered) gResultStartsWithCircle = 0;
  last = first - 1;
  bool fits = true;
  auto append = [&](const PathSegmentRecord& r) -> bool {
    if (last + 1 > kMaxRangeIndex) { fits = false; return false; }
    ++last;
    if (static_cast<size_t>(last) >= contours.size()) contours.resize(static_cast<size_t>(last) + 1);
    PathSegmentRecord& d = contours[static_cast<size_t>(last)];
    // Without numbering, the contour number already in the slot survives the overwrite.
    const int32_t keepNo = d.contourNo;
    d = r;
    d.contourNo = numbered ? counter : keepNo;
    return true;
  };
  const size_t n = results.size();
  size_t i = 0;
  while (i < n && fits) {
    const ClearingExchangeRecord& rec = results[i];
    const int32_t qx = MmToHundredths(rec.x), qy = MmToHundredths(rec.y);
    int32_t kind = rec.kind;
    if (kind == 0) {
      noStartYet = false;
      if (newContourOnStart) {
        px = qx; py = qy;
        if (numbered) ++counter;
        ++i;
        continue;
      }
      // A start record after a helix does not open a contour: it is joined by a line from the last
      // helix point, so the circle and the path after it share one number.
      newContourOnStart = true;
      kind = 1;
    }
    if (kind == 1) {
      // Points that coincide after rounding give no line, which keeps zero-length segments out.
      if (qx != px || qy != py) {
        PathSegmentRecord s;
        s.kind = kSegLine; s.startX = px; s.startY = py; s.endX = qx; s.endY = qy;
        append(s);
      }
      px = qx; py = qy;
      ++i;
      continue;
    }
    if (kind == 2 || kind == 3) {
      PathSegmentRecord s;
      s.kind = static_cast<int16_t>(kind);
      s.startX = px; s.startY = py; s.endX = qx; s.endY = qy;
      s.centreX = MmToHundredths(rec.cx); s.centreY = MmToHundredths(rec.cy);
      // CheckArcSegment measures counter-clockwise, so a clockwise arc is passed with its ends
      // swapped.
      const int16_t rate = kind == 3 ? CheckArcSegment(px, py, s.centreX, s.centreY, qx, qy)
                                     : CheckArcSegment(qx, qy, s.centreX, s.centreY, px, py);
      if (rate == 1) { s.kind = kSegLine; s.centreX = s.centreY = 0; }
      if (rate != 0) append(s);
      px = qx; py = qy;
      ++i;
      continue;
    }
    const bool helixStart = kind == 10 && newContourOnStart;
    if (helixStart) {
      newContourOnStart = false;
      px = hx = qx; py = hy = qy;
      helixIndex = static_cast<int32_t>(i);
      ++i;
      continue;
    }
    const bool helixPoint = kind == 11 || (kind == 10 && !numbered);
    if (!helixPoint) { ++i; continue; }
    // Helix points count only directly after their start record; stray ones are skipped and the
    // next start record opens a contour again.
    if (static_cast<int32_t>(i) != helixIndex + 1) {
      newContourOnStart = true;
      ++i;
      continue;
    }
    int32_t minX = hx, maxX = hx, minY = hy, maxY = hy;
    size_t j = i;
    while (j < n && results[j].kind == kind) {
      px = MmToHundredths(results[j].x); py = MmToHundredths(results[j].y);
      minX = std::min(minX, px); maxX = std::max(maxX, px);
      minY = std::min(minY, py); maxY = std::max(maxY, py);
      ++j;
    }
    if (j >= n) break;  // a helix at the very end gives nothing
    const int32_t w = maxX - minX, h = maxY - minY;
    // The box around the start and all helix points tells a circle from a straight ramp, which has
    // no width or no height. X from 600 to 1000 and y from -200 to 200 give the centre (800,0).
    const bool circle = kind == 11 ? (w != 0 && h != 0) : (w != 0 && h != 0 && w == h);
    if (!circle) {
      newContourOnStart = true;
    } else {
      if (numbered) ++counter;
      PathSegmentRecord s;
      s.kind = kSegPocketCircle;
      s.startX = hx; s.startY = hy;
      s.centreX = static_cast<int32_t>((static_cast<int64_t>(minX) + maxX) / 2);
      s.centreY = static_cast<int32_t>((static_cast<int64_t>(minY) + maxY) / 2);
      const PathSegmentRecord& old = static_cast<size_t>(last + 1) < contours.size() ? contours[static_cast<size_t>(last + 1)] : s;
      s.endX = old.endX; s.endY = old.endY;  // not written for circles
      append(s);
      if (noStartYet && numbered) gResultStartsWithCircle = -1;
      noStartYet = false;
    }
    i = j;
  }
  return fits;
}

int32_t RunPocketLibrary(const std::vector<ClearingExchangeRecord>& input, int32_t count,
                         const std::string& technology, std::vector<ClearingExchangeRecord>& results,
                         std::string& message) {
  results.clear();
  message.clear();
  // The library keeps its results between calls, so the run comes first, then the count that sizes
  // the array, then the copy.
  const int32_t rc = pocketlib::ausr(count, count > 0 ? input.data() : nullptr, technology.c_str());
  if (rc != 0) {
    char text[256];
    std::memset(text, ' ', sizeof text);
    pocketlib::geterrmsg(0, rc, text);
    std::string s(text, sizeof text);
    const size_t a = s.find_first_not_of(' '), b = s.find_last_not_of(' ');
    message = a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
    return rc;
  }
  const int32_t n = pocketlib::getresanz();
  // A run without any path still returns 0; callers must look at results as well as at the code.
  if (n < 1) return 0;
  results.resize(static_cast<size_t>(n));
  pocketlib::getreskont(results.data());
  return 0;
}
