// The DXF reader's pairs of lines, numbers and block index, and the
// import's names: layer names mapped to drawing layers through the
// assignment table (with a cache of the import in progress), line types,
// text codes, angles and bulges, and the progress shown while reading.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "core/geometry/angles.h"
#include "core/services/message_services.h"
#include "core/text/strings.h"
#include "files/dxf/dxf_layers.h"
#include "files/dxf/dxf_reader.h"
#include "files/dxf/dxf_text.h"
#include "files/dxf/state.h"
#include "files/file_hooks.h"
#include "platform/codepage.h"
#include "startup/state.h"

using dxf_detail::IsBlank;
using dxf_detail::kPiF;
using dxf_detail::kTwoPiF;
using dxf_detail::RoundHalfUp;
using dxf_detail::TrimView;

namespace {

// ---- Layer-name cache and index of the import in progress.
std::unordered_map<std::string, int16_t> gLayerIndex;  // name -> first table index
std::unordered_set<std::string> gOverflowNames;
std::string gLastLayerName;
int16_t gLastLayerResult = 0;
bool gLastLayerValid = false;

int16_t FindLayerEntry(const std::string& name) {
  const auto it = gLayerIndex.find(name);
  return it == gLayerIndex.end() ? int16_t{-1} : it->second;
}

// Appends a name; false when the table is full.
bool AppendLayerEntry(const std::string& name, int16_t& index) {
  if (gDxfLayerCount >= kDxfLayerTableLast) return false;
  index = ++gDxfLayerCount;
  DxfLayerEntry& e = gDxfLayerTable[static_cast<size_t>(index)];
  e.name = name;
  e.key = 0;
  e.target = 0;
  gLayerIndex.emplace(name, index);
  return true;
}

int16_t NoteOverflow(const std::string& name, int16_t result) {
  gOverflowNames.insert(name);
  gDxfLayerOverflowCount = static_cast<int32_t>(gOverflowNames.size());
  return result;
}

int16_t MapLayerName(const std::string& name) {
  if (gDxfImportType <= 0) {
    const std::string upper = UpperAscii(std::string(TrimView(name)));
    static constexpr const char* kColours[] = {"GREEN", "BLUE", "CYAN", "MAGENTA", "YELLOW", "WHITE", "RED", "BLACK"};
    for (int16_t i = 0; i < 8; ++i)
      if (upper == kColours[i]) return static_cast<int16_t>(i + 1);
    const double v = std::nearbyint(DxfNumber(upper));
    if (!(v >= -32768.0 && v <= 32767.0)) return 1;
    const int n = static_cast<int>(v);
    return n > 0 ? static_cast<int16_t>(((n - 1) % 8) + 1) : int16_t{1};
  }
  if (gDxfImportType == 1) {
    int16_t i = FindLayerEntry(name);
    if (i < 0 && !AppendLayerEntry(name, i)) return NoteOverflow(name, 1);
    return static_cast<int16_t>((i % 8) + 1);
  }
  int16_t i = FindLayerEntry(name);
  if (i >= 0) return gDxfLayerTable[static_cast<size_t>(i)].key;
  gDxfNewLayerFound = -1;
  if (!AppendLayerEntry(name, i)) return NoteOverflow(name, kDxfOverflowKey);
  DxfLayerEntry& e = gDxfLayerTable[static_cast<size_t>(i)];
  e.key = static_cast<int16_t>(-(i + 1));
  e.target = e.key;
  return e.key;
}

}  // namespace

// ---- Names.

void ResetDxfLayerMapping() {
  gLayerIndex.clear();
  gOverflowNames.clear();
  gDxfLayerOverflowCount = 0;
  gLastLayerValid = false;
  for (int16_t i = 0; i <= gDxfLayerCount && i <= kDxfLayerTableLast; ++i)
    gLayerIndex.emplace(gDxfLayerTable[static_cast<size_t>(i)].name, i);
}

int16_t MapDxfLayer(std::string_view raw, DxfCharset charset) {
  // Entities of one layer follow each other; the same name maps the same way.
  if (gLastLayerValid && raw == gLastLayerName) return gLastLayerResult;
  const int16_t result = MapLayerName(DxfTextToUtf8(TrimView(raw), charset));
  gLastLayerName.assign(raw.data(), raw.size());
  gLastLayerResult = result;
  gLastLayerValid = true;
  return result;
}

int16_t MapDxfLineType(std::string_view name) {
  const std::string_view n = TrimView(name);
  struct Row {
    const char* name;
    int16_t type;
  };
  static constexpr Row kTypes[] = {{"GESTRICHELT", 2}, {"VERDECKT", 3}, {"MITTE", 4}, {"PHANTOM", 4},
                                   {"PUNKT", 5},       {"STRICHPUNKT", 6}, {"RAND", 7}, {"GETRENNT", 8}};
  for (const Row& r : kTypes)
    if (n == r.name) return r.type;
  return 1;
}

std::string ReplaceTextRange(const std::string& text, const std::string& replacement, int first, int last) {
  if (text.empty() || replacement.empty() || last < first || first < 1) return text;
  const size_t a = static_cast<size_t>(first - 1);
  if (a >= text.size()) return text;
  const size_t len = std::min(text.size() - a, static_cast<size_t>(last - first + 1));
  return text.substr(0, a) + replacement + text.substr(a + len);
}

std::string ConvertDxfTextCodes(std::string text) {
  size_t p = text.find("%%");
  while (p != std::string::npos) {
    if (p + 2 < text.size() && (text[p + 2] == 'u' || text[p + 2] == 'c' || text[p + 2] == 'd')) {
      text = ReplaceTextRange(text, " ", static_cast<int>(p + 1), static_cast<int>(p + 3));
      p = text.find("%%", p + 1);
    } else {
      p = text.find("%%", p + 2);
    }
  }
  p = text.find("\\P");
  while (p != std::string::npos) {
    text.replace(p, 2, "\r\n");
    p = text.find("\\P", p + 2);
  }
  return text;
}

float DxfAngleToRadians(double degrees) {
  // In double precision: files write angles such as 269.99999427, which a
  // single-precision division would round onto their neighbour 270.
  constexpr double kPi = 3.14159265358979323846, kTwoPi = 2 * kPi;
  double a = degrees / 180.0 * kPi;
  if (a >= kTwoPi) a -= kTwoPi;
  else if (a < 0) a += kTwoPi;
  const float f = static_cast<float>(a);
  // A value just below a full turn rounds up to it in 32 bits: that is 0.
  return f >= static_cast<float>(kTwoPi) && a < kTwoPi ? 0.0f : f;
}

double DxfArcSweepDegrees(double startDegrees, double endDegrees) {
  if (startDegrees == endDegrees) return 0;
  double sweep = std::fmod(endDegrees - startDegrees, 360.0);
  if (sweep <= 0) sweep += 360.0;
  return sweep;
}

bool CalcBulgeArcCentre(double bulge, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t& cx, int32_t& cy) {
  const double mx = (static_cast<double>(x1) + x2) / 2, my = (static_cast<double>(y1) + y2) / 2;
  if (bulge == 1) {
    cx = RoundHalfUp(mx);
    cy = RoundHalfUp(my);
    return true;
  }
  const double t = std::tan(2 * std::atan(bulge));
  const double dx = static_cast<double>(x2) - x1, dy = static_cast<double>(y2) - y1;
  const double h = std::sqrt(dx * dx + dy * dy) / 2;
  const double dist = t != 0 ? h / t : 0;
  // The chord's direction as VectorAngleRadians gives it, on doubles: the
  // chord of two coordinates may be longer than an int32 holds.
  const double halfPi = 2 * std::atan(1.0);
  double a = dy == 0 ? (dx >= 0 ? 0.0 : 2 * halfPi)
             : dx == 0 ? (dy > 0 ? halfPi : 3 * halfPi)
                       : std::atan(dy / dx) + (dx < 0 ? 2 * halfPi : (dy < 0 ? 4 * halfPi : 0.0));
  a += 1.570796326794895;
  if (a > 6.28318530717958) a -= 6.28318530717958;
  const double x = mx + dist * std::cos(a), y = my + dist * std::sin(a);
  cx = RoundHalfUp(x);
  cy = RoundHalfUp(y);
  // A bulge so small that the centre lies beyond the coordinate range.
  return std::isfinite(x) && std::isfinite(y) && std::fabs(x) < 2147483647.0 && std::fabs(y) < 2147483647.0;
}

void UpdateDxfProgress() {
  if (gDxfFileLength <= 0 || FileHooks().IsMainWindowMinimized()) return;
  const int64_t pos = std::max<int64_t>(0, gDxfProgressPos);
  const double share = static_cast<double>(pos) * 100.0 / static_cast<double>(gDxfFileLength);
  const int16_t percent = static_cast<int16_t>(std::min(100.0, std::floor(share)));
  gDxfProgressPercent = percent;
  if (percent > gDxfProgressShown) {
    SetProgressPercent(percent);
    gDxfProgressShown = percent;
  }
}

// ---- Lines and pairs.

bool DxfSource::ReadRawLine(std::string_view& text) {
  const size_t n = data_.size();
  if (pos_ >= n) {
    text = {};
    return false;
  }
  const char* base = data_.data();
  size_t i = pos_;
  while (i < n && base[i] != '\r' && base[i] != '\n') ++i;
  text = TrimView(std::string_view(base + pos_, i - pos_));
  if (i < n) {
    if (base[i] == '\r' && i + 1 < n && base[i + 1] == '\n') ++i;
    ++i;
  }
  pos_ = i;
  if (pos_ >= n) {
    text = {};
    return false;
  }
  return true;
}

bool DxfSource::ReadPair(std::string_view& code, std::string_view& value) {
  return ReadRawLine(code) && ReadRawLine(value);
}

int16_t DxfSource::SeekGroup(std::string_view code, std::string_view& value) {
  std::string_view c, v;
  while (ReadPair(c, v)) {
    if (c == code) {
      value = v;
      return 0;
    }
  }
  return kDxfErrEndOfFile;
}

std::string DxfTextToUtf8(std::string_view raw, DxfCharset charset) {
  const bool ascii = std::all_of(raw.begin(), raw.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  std::string s(raw);
  if (ascii) return s;
  switch (charset) {
    case DxfCharset::kUtf8: return IsValidUtf8(s) ? s : AnsiToUtf8(s);
    case DxfCharset::kAnsi1252: return AnsiToUtf8(s);
    default: return OemToUtf8(s);
  }
}

double DxfNumber(std::string_view t) {
  size_t i = 0;
  while (i < t.size() && IsBlank(t[i])) ++i;
  bool negative = false;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) negative = t[i++] == '-';
  const size_t digits = i;
  while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i;
  bool any = i > digits;
  if (i < t.size() && t[i] == '.') {
    ++i;
    const size_t frac = i;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i;
    any = any || i > frac;
  }
  if (!any) return 0;
  size_t end = i;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    size_t j = i + 1;
    if (j < t.size() && (t[j] == '+' || t[j] == '-')) ++j;
    const size_t ed = j;
    while (j < t.size() && t[j] >= '0' && t[j] <= '9') ++j;
    if (j > ed) end = j;
  }
  double v = 0;
  const char* first = t.data() + digits;
  const auto r = std::from_chars(first, t.data() + end, v, std::chars_format::general);
  if (r.ec != std::errc()) return 0;
  return negative ? -v : v;
}

int32_t DxfInteger(std::string_view text) {
  const double v = std::nearbyint(DxfNumber(text));
  if (!(v > -2147483648.0)) return v < 0 ? INT32_MIN : 0;
  if (!(v < 2147483647.0)) return INT32_MAX;
  return static_cast<int32_t>(v);
}

bool DxfTransform::Finite() const {
  return std::isfinite(a) && std::isfinite(b) && std::isfinite(c) && std::isfinite(d) && std::isfinite(tx) &&
         std::isfinite(ty) && std::isfinite(Det());
}

double DxfTransform::LengthFactor() const { return std::sqrt(std::fabs(Det())); }

double DxfTransform::Spread() const {
  // The difference of the two singular values, without the cancellation of
  // subtracting them: (s1 - s2)^2 = a^2 + b^2 + c^2 + d^2 - 2 |det|.
  return Det() >= 0 ? std::hypot(a - d, b + c) : std::hypot(a + d, b - c);
}

bool DxfTransform::KeepsRound(double r) const {
  // The ellipse's axes are r s1 and r s2; the circle kept lies between them.
  return Plain() || std::fabs(r) * Spread() <= kDxfChordTolerance;
}

double DxfTransform::LargestFactor() const {
  // The larger singular value of the 2 x 2 matrix.
  const double s = a * a + b * b + c * c + d * d, det = Det();
  return std::sqrt((s + std::sqrt(std::max(0.0, s * s - 4 * det * det))) / 2);
}

bool DxfObjectPlane(double nx, double ny, double nz, DxfTransform& out) {
  out = DxfTransform{};
  const double len = std::sqrt(nx * nx + ny * ny + nz * nz);
  if (!(len > 0) || !std::isfinite(len)) return true;
  nx /= len, ny /= len, nz /= len;
  // Parallel up to the rounding of the direction written: a tilt of a
  // millionth of a radian moves no point of a drawing ten metres wide by a
  // hundredth.
  if (nx * nx + ny * ny > 1e-12) return false;
  // The arbitrary axis algorithm: x = (world y or world z) x N, y = N x x.
  double ax = 0, ay = 0, az = 0;
  if (std::fabs(nx) < 1.0 / 64 && std::fabs(ny) < 1.0 / 64) ax = nz, ay = 0, az = -nx;
  else ax = -ny, ay = nx, az = 0;
  const double al = std::sqrt(ax * ax + ay * ay + az * az);
  ax /= al, ay /= al, az /= al;
  const double bx = ny * az - nz * ay, by = nz * ax - nx * az;
  // Seen from above: the x and y parts of the two axes. The elevation moves
  // a parallel plane by nothing the drawing can show.
  out.a = ax, out.b = bx, out.c = ay, out.d = by;
  // The two planes the files write are the exact identity and mirror.
  if (nx == 0 && ny == 0) out.b = out.c = 0, out.a = nz > 0 ? 1 : -1, out.d = 1;
  return true;
}

int32_t DxfChordCount(double r, double sweep) {
  const double turns = std::fabs(sweep) / (2 * 3.14159265358979323846);
  double n = std::ceil(turns * 4);
  if (r > kDxfChordTolerance) {
    const double step = 2 * std::acos(1 - kDxfChordTolerance / r);
    n = std::max(n, std::ceil(std::fabs(sweep) / step));
  }
  // Past some thousands of chords on a turn none is longer than the
  // tolerance anywhere on a drawing.
  return static_cast<int32_t>(std::clamp(n, 1.0, 4096.0 * std::max(1.0, std::ceil(turns))));
}

void DxfTransform::Apply(double x, double y, int32_t& ox, int32_t& oy) const {
  ox = RoundHalfUp(a * x + b * y + tx);
  oy = RoundHalfUp(c * x + d * y + ty);
}

float DxfTransform::Angle(float radians) const {
  if (Plain()) return radians;
  const double dx = std::cos(static_cast<double>(radians)), dy = std::sin(static_cast<double>(radians));
  double r = std::atan2(c * dx + d * dy, a * dx + b * dy);
  if (r < 0) r += 2 * 3.14159265358979323846;
  float f = static_cast<float>(r);
  if (f >= kTwoPiF) f -= kTwoPiF;
  return f;
}

DxfTransform DxfTransform::Compose(const DxfTransform& in) const {
  DxfTransform r;
  r.a = a * in.a + b * in.c;
  r.b = a * in.b + b * in.d;
  r.c = c * in.a + d * in.c;
  r.d = c * in.b + d * in.d;
  r.tx = a * in.tx + b * in.ty + tx;
  r.ty = c * in.tx + d * in.ty + ty;
  return r;
}

void BuildDxfBlockIndex(DxfSource& src, size_t blocksPos, DxfBlockIndex& index) {
  const size_t keep = src.Position();
  src.Seek(blocksPos);
  std::string_view value;
  while (src.SeekGroup("0", value) == 0) {
    if (value != "BLOCK") continue;
    std::string name;
    bool named = false;
    DxfBlockInfo info;
    for (;;) {
      const size_t at = src.Position();
      std::string_view code, v;
      if (!src.ReadPair(code, v)) {
        src.Seek(keep);
        return;
      }
      if (code == "0") {
        info.contents = at;
        src.Seek(at);
        break;
      }
      if (code == "2" && !named) {
        name = std::string(v);
        named = true;
      } else if (code == "10") {
        info.baseX = DxfNumber(v);
      } else if (code == "20") {
        info.baseY = DxfNumber(v);
      }
    }
    if (named) index.emplace(name, info);
  }
  src.Seek(keep);
}
