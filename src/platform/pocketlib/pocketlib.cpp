// The library's four calls, the technology text and the input contours.
#include "platform/pocketlib/pocketlib.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <string_view>

#include "platform/library_texts.h"
#include "platform/pocketlib/pocket_paths.h"

namespace pocketlib {
namespace {

// Shared by all callers. ausr empties it first and fills it only on success, so the order is ausr,
// then getresanz to size the buffer, then getreskont; another ausr replaces the records.
std::vector<ClearingExchangeRecord> gResults;
// The forced settings stay in force for every later ausr until they are set back.
int32_t gForcedResult = 0;
bool gForcedEmpty = false;
bool gForcedClipper = false;
std::string gLastTechnology;

// First message text of the library's own; code n has text kFirstText + n.
constexpr int32_t kFirstText = 9660;

// from_chars takes no leading plus, so one is stripped. The whole text must be used up, which
// rejects "12mm" or a trailing blank, and infinity and NaN fail too.
bool ParseNumber(std::string_view s, double& v) {
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty()) return false;
  const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  return r.ec == std::errc() && r.ptr == s.data() + s.size() && std::isfinite(v);
}

std::string Upper(std::string_view s) {
  std::string out(s);
  for (char& c : out) if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

}  // namespace

int32_t ausr(int32_t count, const ClearingExchangeRecord* records, const char* technology) {
  gResults.clear();
  gLastTechnology = technology == nullptr ? "" : technology;
  if (gForcedResult != 0) return gForcedResult;
  detail::Technology tech;
  int32_t rc = detail::ParseTechnology(technology, tech);
  if (rc != 0) return rc;
  tech.clipperFollowing = gForcedClipper;
  std::vector<detail::InputContour> contours;
  rc = detail::ParseContours(count, records, contours);
  if (rc != 0) return rc;
  // Filled locally, so records from a computation that fails midway never reach the results.
  std::vector<ClearingExchangeRecord> out;
  rc = tech.contourFollowing ? detail::FollowContours(tech, contours, out)
                             : detail::ClearPocket(tech, contours, out);
  if (rc != 0) return rc;
  // The computation has run by now, so its errors are still returned when an empty result is
  // forced.
  if (!gForcedEmpty) gResults = std::move(out);
  return 0;
}

int32_t getresanz() { return static_cast<int32_t>(gResults.size()); }

int32_t getreskont(ClearingExchangeRecord* records) {
  // The records are packed, so three of them are exactly 108 bytes. With a null pointer only the
  // number is returned.
  if (records != nullptr && !gResults.empty())
    std::memcpy(records, gResults.data(), gResults.size() * sizeof(ClearingExchangeRecord));
  return static_cast<int32_t>(gResults.size());
}

void geterrmsg(int32_t, int32_t code, char* text) {
  if (text == nullptr) return;
  // Code 4 reads text 9664. A code outside 1 to 6, or one whose text is empty, gets the general
  // text followed by its number.
  std::string msg = code >= 1 && code <= kErrNothingLeft ? LibraryText(kFirstText + code) : std::string();
  if (msg.empty()) msg = LibraryText(kFirstText) + " " + std::to_string(code);
  std::memset(text, ' ', 256);
  std::memcpy(text, msg.data(), std::min<size_t>(msg.size(), 256));
}

void ForceNextResult(int32_t code) { gForcedResult = code; }
void ForceEmptyResult(bool empty) { gForcedEmpty = empty; }
void ForceClipperFollowing(bool on) { gForcedClipper = on; }
const std::string& LastTechnology() { return gLastTechnology; }

namespace detail {

int32_t ParseTechnology(const char* text, Technology& tech) {
  std::map<std::string, std::string> items;
  std::string_view all(text == nullptr ? "" : text);
  while (!all.empty()) {
    const size_t semi = all.find(';');
    // The last item needs its semicolon as well; a text ending without one is refused.
    if (semi == std::string_view::npos) return kErrTechSyntax;
    std::string_view item = all.substr(0, semi);
    all.remove_prefix(semi + 1);
    if (item.empty()) continue;
    const size_t comma = item.find(',');
    if (comma == std::string_view::npos || comma == 0) return kErrTechSyntax;
    // emplace keeps the first value when a key is repeated. Keys are upper-cased, so their case
    // does not matter.
    items.emplace(Upper(item.substr(0, comma)), std::string(item.substr(comma + 1)));
  }
  // Gives 0 when read, -1 when the key is absent. Required keys test for anything but 0; optional
  // ones refuse only kErrTechValue and so keep their default when absent.
  auto number = [&](const char* key, double& v) -> int32_t {
    auto it = items.find(key);
    if (it == items.end()) return -1;
    return ParseNumber(it->second, v) ? 0 : kErrTechValue;
  };
  auto type = items.find("TECH_TYP");
  if (type == items.end()) return kErrTechType;
  const std::string kind = Upper(type->second);
  if (kind == "TCD") tech.contourFollowing = true;
  else if (kind != "TCA") return kErrTechType;

  if (number("WDRM", tech.diameter) != 0 || !(tech.diameter > 0)) return kErrTechValue;
  double v = 0;
  int32_t rc = number("UML", v);
  if (rc == kErrTechValue) return rc;
  if (rc == 0) tech.clockwise = v == 1;

  if (tech.contourFollowing) {
    auto side = items.find("WZLAGE");
    const std::string s = side == items.end() ? std::string("AUF") : Upper(side->second);
    if (s == "RTS") tech.side = Side::kRight;
    else if (s == "LKS") tech.side = Side::kLeft;
    else if (s == "AUF") tech.side = Side::kOn;
    else return kErrTechValue;
    // Contour following ends here, so AVAR, WI, ULF, ETV and ETVR are not even checked for it.
    return 0;
  }
  rc = number("AVAR", v);
  if (rc != 0 || (v != 12 && v != 23)) return kErrTechValue;
  tech.angleParallel = v == 23;
  if (tech.angleParallel && number("WI", tech.angleDeg) != 0) return kErrTechValue;
  rc = number("ULF", tech.overlapPercent);
  if (rc == kErrTechValue || (rc == 0 && !(tech.overlapPercent > 0 && tech.overlapPercent < 100)))
    return kErrTechValue;
  rc = number("ETV", v);
  if (rc == kErrTechValue) return rc;
  // The test of rc matters: without ETV, v still holds the 12 or 23 read for AVAR and would switch
  // the helix on.
  tech.helix = rc == 0 && v != 0;
  if (tech.helix && (number("ETVR", tech.helixRadius) != 0 || !(tech.helixRadius > 0))) return kErrTechValue;
  return 0;
}

namespace {

ClipperLib::IntPoint ToUnits(double x, double y) {
  return {static_cast<ClipperLib::cInt>(std::llround(x * kUnitsPerMm)),
          static_cast<ClipperLib::cInt>(std::llround(y * kUnitsPerMm))};
}

void AddPoint(ClipperLib::Path& path, const ClipperLib::IntPoint& p) {
  if (path.empty() || !(path.back() == p)) path.push_back(p);
}

// The arc from (x0, y0) to (x1, y1) around (cx, cy), in mm, as points within
// the arc tolerance (the end point included, the start not).
void FlattenArc(ClipperLib::Path& path, double x0, double y0, double x1, double y1, double cx, double cy,
                bool clockwise) {
  const double r = std::hypot(x0 - cx, y0 - cy) * kUnitsPerMm;
  double a0 = std::atan2(y0 - cy, x0 - cx);
  double a1 = std::atan2(y1 - cy, x1 - cx);
  // The sweep is made positive in the direction of travel: from 90 to 0 degrees it is 90 clockwise
  // and 270 counter-clockwise. Equal start and end angles give a full circle.
  double sweep = clockwise ? a0 - a1 : a1 - a0;
  while (sweep <= 0) sweep += 2 * M_PI;
  if (r > 1) {
    // A chord over this angle strays from the arc by just the tolerance. For r = 1000 units the
    // step is about 0.0447 rad, so a quarter circle takes 36 chords.
    const double step = 2 * std::acos(std::max(-1.0, 1 - kArcTolerance / r));
    const int n = std::max(1, static_cast<int>(std::ceil(sweep / step)));
    for (int i = 1; i < n; ++i) {
      const double a = a0 + (clockwise ? -1 : 1) * sweep * i / n;
      AddPoint(path, ToUnits(cx + r / kUnitsPerMm * std::cos(a), cy + r / kUnitsPerMm * std::sin(a)));
    }
  }
  // The end is taken as given rather than computed from the angle, so the next element joins
  // exactly.
  AddPoint(path, ToUnits(x1, y1));
}

}  // namespace

int32_t ParseContours(int32_t count, const ClearingExchangeRecord* records, std::vector<InputContour>& out) {
  // A contour counts as closed when its end lies within 0.03 mm of its start.
  constexpr double kCloseMm = 0.03;
  // Elements shorter than this are left out (mm).
  constexpr double kShortestMm = 1e-9;
  out.clear();
  int32_t i = 0;
  while (i < count) {
    if (records[i].kind == 4) { ++i; continue; }
    // Outside a contour only a start or a stray end record is accepted.
    if (records[i].kind != 0) return kErrContour;
    InputContour c;
    double sx = records[i].x, sy = records[i].y, px = sx, py = sy;
    AddPoint(c.points, ToUnits(sx, sy));
    // Each element starts where the one before ends, arc ends moved onto
    // their circles, so the chain has no gaps.
    Vec at{sx, sy};
    // Stops at an end or a new start without consuming it, so a contour may lack its end record.
    for (++i; i < count && records[i].kind != 4 && records[i].kind != 0; ++i) {
      const ClearingExchangeRecord& r = records[i];
      if (r.kind == 1) {
        AddPoint(c.points, ToUnits(r.x, r.y));
        // When an element is skipped, at stays put and the next one starts from there, so tiny
        // steps are not lost.
        if (std::hypot(r.x - at.x, r.y - at.y) > kShortestMm) {
          c.elements.push_back(LineElement(at, {r.x, r.y}));
          at = c.elements.back().b;
        }
      } else if (r.kind == 2 || r.kind == 3) {
        FlattenArc(c.points, px, py, r.x, r.y, r.cx, r.cy, r.kind == 2);
        if (std::hypot(at.x - r.cx, at.y - r.cy) > kShortestMm) {
          c.elements.push_back(ArcElement(at, {r.x, r.y}, {r.cx, r.cy}, r.kind == 2));
          at = c.elements.back().b;
        }
      } else {
        return kErrContour;
      }
      px = r.x;
      py = r.y;
    }
    c.closed = std::hypot(px - sx, py - sy) <= kCloseMm + 1e-9;
    // Three units are the 0.03 mm closing distance. The near-duplicate last point goes, since a
    // closed path returns to its first point by itself.
    if (c.closed && c.points.size() > 1 && std::llabs(c.points.back().X - c.points.front().X) <= 3 &&
        std::llabs(c.points.back().Y - c.points.front().Y) <= 3)
      c.points.pop_back();
    if (c.closed && !c.elements.empty()) {
      // An end 0.02 mm off gets a short closing line; one within 1e-7 mm is set onto the start, so
      // the elements meet exactly.
      const double gap = std::hypot(at.x - sx, at.y - sy);
      if (gap > 1e-7) c.elements.push_back(LineElement(at, {sx, sy}));
      else c.elements.back().b = {sx, sy};
    }
    // A contour that shrinks to a single point is dropped without an error, unless no contour
    // remains at all.
    if (c.points.size() >= 2) out.push_back(std::move(c));
  }
  return out.empty() ? kErrContour : 0;
}

}  // namespace detail
}  // namespace pocketlib
