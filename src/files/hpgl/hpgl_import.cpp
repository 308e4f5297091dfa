// The HPGL reader. The file is one buffer, read once from its start (a
// plotter needs no IN) with a cursor: characters build command tokens (two
// letters start a new one even without a separator, letters in either case),
// label texts, comments, encoded polylines and printer escapes are passed
// over, and each finished command runs against one pen state with its
// parameters read in place. User units (SC) are mapped onto the scaling
// points P1 and P2 (IP) as HPGL defines it. The elements go straight into the
// element store's block at its end, and lines that join are made polygon runs
// as they come.
#include "files/hpgl/hpgl_import.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "core/geometry/angles.h"
#include "core/records/element_record.h"
#include "core/services/message_services.h"
#include "core/services/status_bar.h"
#include "core/services/ui_services.h"
#include "core/services/view_hooks.h"
#include "core/state.h"
#include "core/stores/stores.h"
#include "core/stores/undo_point.h"
#include "core/text/res_text.h"
#include "files/drawing_load.h"
#include "files/dxf/dxf_reader.h"
#include "files/file_hooks.h"
#include "files/file_progress.h"
#include "files/import_outcome.h"
#include "startup/state.h"

namespace {

constexpr int32_t kTextLoading = 3541;
constexpr int32_t kTextIgnored = 9384;
constexpr int32_t kTextImportTitle = 11303;
constexpr char kEtx = '\x03';
constexpr char kEsc = '\x1b';

struct Point {
  int32_t x = 0, y = 0;
  bool operator==(const Point&) const = default;
};

// base + (dx, dy), worked out in 64 bits; false when the point leaves the
// drawing's 32-bit range.
bool Offset(Point base, int64_t dx, int64_t dy, Point& out) {
  const int64_t x = base.x + dx, y = base.y + dy;
  if (x < INT32_MIN || x > INT32_MAX || y < INT32_MIN || y > INT32_MAX) return false;
  out = {static_cast<int32_t>(x), static_cast<int32_t>(y)};
  return true;
}

// Letters in either case: the file is read as a plotter reads it, without a
// case. Only ASCII letters count; every other byte is what it is.
constexpr bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
constexpr char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// What may follow a command's name: numbers, their signs and points, commas
// and blanks; the last three also by kind, for the list's normalisation.
constexpr uint8_t kParam = 1, kComma = 2, kBlank = 4, kSign = 8;
constexpr std::array<uint8_t, 256> kParamChars = [] {
  std::array<uint8_t, 256> t{};
  for (char c : std::string_view("0123456789+-,. ")) t[static_cast<unsigned char>(c)] = kParam;
  t[','] |= kComma;
  t[' '] |= kBlank;
  t['+'] |= kSign;
  t['-'] |= kSign;
  return t;
}();
inline uint8_t ParamKind(char c) { return kParamChars[static_cast<unsigned char>(c)]; }
inline bool IsParamChar(char c) { return ParamKind(c) != 0; }

std::string_view Trim(std::string_view s) {
  size_t a = 0, b = s.size();
  while (a < b && s[a] == ' ') ++a;
  while (b > a && s[b - 1] == ' ') --b;
  return s.substr(a, b - a);
}

// A plain decimal at p (a sign, then up to 15 digits with or without a
// point) into v; the position after it, or nullptr for anything else, which
// DxfNumber reads. The digits' integer divided by a power of ten rounds as
// the full conversion does: both are exact doubles and one division rounds
// once.
inline const char* ReadPlainDecimal(const char* p, const char* end, double& v) {
  static constexpr double kPow10[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                      1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  bool negative = false;
  if (p < end && (*p == '+' || *p == '-')) negative = *p++ == '-';
  uint64_t m = 0;
  int digits = 0, fraction = 0;
  for (; p < end && IsDigit(*p); ++p, ++digits) m = m * 10 + static_cast<uint64_t>(*p - '0');
  if (p < end && *p == '.')
    for (++p; p < end && IsDigit(*p); ++p, ++digits, ++fraction) m = m * 10 + static_cast<uint64_t>(*p - '0');
  if (digits == 0 || digits > 15) return nullptr;
  v = fraction == 0 ? static_cast<double>(m) : static_cast<double>(m) / kPow10[fraction];
  if (negative) v = -v;
  return p;
}

// The position of the first comma of t from `from` on, npos when none (the
// lists are short: a loop beats a library search).
size_t FindComma(std::string_view t, size_t from) {
  for (size_t i = from; i < t.size(); ++i)
    if (t[i] == ',') return i;
  return std::string_view::npos;
}

// DxfNumber of the piece of t from `from` up to the next comma, into v; the
// comma's position, npos when the piece runs to the end. A plain decimal that
// fills the piece is read in the same pass that finds its end.
size_t ReadPiece(std::string_view t, size_t from, double& v) {
  const char* const begin = t.data();
  const char* const end = begin + t.size();
  const char* const at = ReadPlainDecimal(begin + from, end, v);
  if (at != nullptr && (at == end || *at == ',')) return at == end ? std::string_view::npos : static_cast<size_t>(at - begin);
  const size_t comma = FindComma(t, at != nullptr ? static_cast<size_t>(at - begin) : from);
  v = DxfNumber(t.substr(from, comma == std::string_view::npos ? comma : comma - from));
  return comma;
}

// DxfNumber of the text (its number up to the first character that is none).
double PlotNumber(std::string_view t) {
  double v = 0;
  ReadPiece(t, 0, v);
  return v;
}

// value x factor to the nearest integer (halves to even); false beyond 32 bits.
// The rounding is nearbyint's, done inline: below 2^51, adding and taking off
// 1.5 x 2^52 leaves the nearest integer (ties to even), and anything larger
// is out of range anyway.
bool Scaled(double value, double factor, int32_t& out) {
  double v = value * factor;
  if (std::fabs(v) < 0x1p51) v = (v + 0x1.8p52) - 0x1.8p52;
  if (!(v >= -2147483648.0 && v <= 2147483647.0)) return false;
  out = static_cast<int32_t>(v);
  return true;
}

// Takes the next pair off the front of params (a view into the command).
void TakePair(std::string_view& params, double fx, double fy, int32_t& x, int32_t& y, int16_t& count) {
  const std::string_view t = Trim(params);
  double vx = 0, vy = 0;
  const size_t c1 = ReadPiece(t, 0, vx);
  if (c1 == std::string_view::npos) {
    count = 1;
    params = {};
  } else {
    count = 2;
    const size_t c2 = ReadPiece(t, c1 + 1, vy);
    params = c2 == std::string_view::npos ? std::string_view() : t.substr(c2 + 1);
  }
  x = y = 0;
  if (!Scaled(vx, fx, x) || !Scaled(vy, fy, y)) {
    count = 0;
    params = {};
  }
}

void TakePair(std::string& params, double fx, double fy, int32_t& x, int32_t& y, int16_t& count) {
  std::string_view rest = params;
  TakePair(rest, fx, fy, x, y, count);
  params = std::string(rest);
}

double UnitFactor() { return gHpglImportInch != 0 ? 10.0 / 4.0 : 100.0; }

// The numbers of a comma-separated parameter list.
std::vector<double> Numbers(std::string_view params) {
  std::vector<double> out;
  if (Trim(params).empty()) return out;
  size_t from = 0;
  for (;;) {
    const size_t comma = params.find(',', from);
    out.push_back(DxfNumber(Trim(params.substr(from, comma == std::string_view::npos ? comma : comma - from))));
    if (comma == std::string_view::npos) return out;
    from = comma + 1;
  }
}

// The parameter list of a command as the pairs are taken from it: with a
// comma, blanks go; with blanks only, each blank is a comma; with neither, a
// sign after the first character starts a new number. One trailing comma
// goes. rest has no blanks at either end. The result is rest itself where
// nothing changes, else scratch.
std::string_view NormalizeParams(std::string_view rest, std::string& scratch) {
  if (rest.empty()) return rest;
  bool comma = false, blank = false, sign = false;
  for (size_t i = 0; i < rest.size(); ++i) {
    const char c = rest[i];
    comma |= c == ',';
    blank |= c == ' ';
    sign |= i > 0 && (c == '+' || c == '-');
  }
  std::string_view out = rest;
  if (comma ? blank : blank || sign) {
    scratch.clear();
    for (size_t i = 0; i < rest.size(); ++i) {
      const char c = rest[i];
      if (comma) {
        if (c != ' ') scratch += c;
      } else if (blank) {
        scratch += c == ' ' ? ',' : c;
      } else {
        if ((c == '+' || c == '-') && i > 0) scratch += ',';
        scratch += c;
      }
    }
    out = scratch;
  }
  if (out.back() == ',') out.remove_suffix(1);
  return out;
}

// Two letters as one number, for the command table below.
constexpr uint32_t Code(char a, char b) {
  return static_cast<uint32_t>(static_cast<uint8_t>(a)) << 8 | static_cast<uint8_t>(b);
}

// Commands that draw what this import does not take over: labels, three-point
// arcs, Bezier curves, encoded polylines, rectangles and wedges. The import
// names them when it is done; the others only set what it does not keep
// (pen widths, line types, text sizes, fills).
bool DrawsWhatIsLeftOut(const std::string& name) {
  static const char* const kNames[] = {"LB", "BL", "PB", "AT", "RT", "BZ", "BR", "PE",
                                       "EA", "ER", "RA", "RR", "EW", "WG"};
  for (const char* n : kNames)
    if (name == n) return true;
  return false;
}
// The scaling points and the user units mapped onto them. Both points are in
// the file's own numbers (plotter units, or millimetres with that setting).
// Where they stand before IP depends on the plotter. A plot that gives
// neither IP nor PS was made for a plotter whose scaling points span its
// user window, so the window's lower corner is the origin and a user unit is
// one plotter unit (gnuplot's plots come out at their drawn size); after PS
// they are the sheet's corners; IP with two numbers moves P1 and P2 along
// from there, or from the largest sheet plotters take (about A0, 840 x 1188
// mm) when there was no PS.
class HpglScaling {
 public:
  HpglScaling() { Reset(); }
  void Reset() {
    const double perMm = gHpglImportInch != 0 ? 40.0 : 1.0;
    sheetX_ = 840 * perMm;
    sheetY_ = 1188 * perMm;
    DefaultPoints();
    placed_ = false;
    on_ = false;
  }
  // PS length, width: a new sheet, and the scaling points at its corners.
  void Sheet(const std::vector<double>& v) {
    if (!v.empty() && v[0] > 0) sheetX_ = v[0];
    if (v.size() >= 2 && v[1] > 0) sheetY_ = v[1];
    DefaultPoints();
    placed_ = true;
  }
  // IP: no numbers, the default points; two, P1 there and P2 moved along;
  // four, both.
  void Points(const std::vector<double>& v) {
    if (v.empty()) {
      DefaultPoints();
      placed_ = false;
    } else if (v.size() >= 2) {
      const double dx = v[0] - p1x_, dy = v[1] - p1y_;
      p1x_ = v[0], p1y_ = v[1];
      if (v.size() >= 4) p2x_ = v[2], p2y_ = v[3];
      else p2x_ += dx, p2y_ += dy;
      placed_ = true;
    }
  }
  // SC: none, plotter units again; xmin, xmax, ymin, ymax [, type [, left,
  // bottom]] with type 0 anisotropic, 1 isotropic, or xorigin, xfactor,
  // yorigin, yfactor, 2. A window of no width is refused.
  void Scale(const std::vector<double>& v) {
    if (v.empty()) {
      on_ = false;
      return;
    }
    if (v.size() < 4) return;
    const int type = v.size() >= 5 ? static_cast<int>(v[4]) : 0;
    if (type != 2 && (v[0] == v[1] || v[2] == v[3])) return;
    if (type == 2 && (v[1] == 0 || v[3] == 0)) return;
    sc_ = v;
    type_ = type;
    on_ = true;
  }
  // User units to the file's own numbers: number = origin + factor x user.
  void Map(double& fx, double& fy, double& ox, double& oy) const {
    if (!on_) {
      fx = fy = 1;
      ox = oy = 0;
      return;
    }
    if (type_ == 2) {
      fx = sc_[1], fy = sc_[3];
      ox = p1x_ - sc_[0] * fx, oy = p1y_ - sc_[2] * fy;
      return;
    }
    if (!placed_) {
      fx = sc_[1] < sc_[0] ? -1 : 1, fy = sc_[3] < sc_[2] ? -1 : 1;
      ox = -sc_[0] * fx, oy = -sc_[2] * fy;
      return;
    }
    fx = (p2x_ - p1x_) / (sc_[1] - sc_[0]);
    fy = (p2y_ - p1y_) / (sc_[3] - sc_[2]);
    if (type_ != 1) {
      ox = p1x_ - sc_[0] * fx, oy = p1y_ - sc_[2] * fy;
      return;
    }
    // Isotropic: one factor, the window placed in the P1-P2 rectangle at the
    // left and bottom shares of the room left over (centred by default).
    const double k = std::min(std::fabs(fx), std::fabs(fy));
    fx = fx < 0 ? -k : k;
    fy = fy < 0 ? -k : k;
    const double left = sc_.size() >= 6 ? sc_[5] : 50, bottom = sc_.size() >= 7 ? sc_[6] : 50;
    ox = Place(p1x_, p2x_, sc_[0], sc_[1], fx, left);
    oy = Place(p1y_, p2y_, sc_[2], sc_[3], fy, bottom);
  }

 private:
  void DefaultPoints() {
    p1x_ = p1y_ = 0;
    p2x_ = sheetX_;
    p2y_ = sheetY_;
  }
  static double Place(double p1, double p2, double umin, double umax, double f, double share) {
    const double lo = std::min(p1, p2), room = std::fabs(p2 - p1) - std::fabs(f * (umax - umin));
    const double start = lo + std::max(0.0, room) * std::clamp(share, 0.0, 100.0) / 100;
    // The end of the window that lies lowest: umin when the factor keeps the
    // direction of the window, umax when it turns it.
    return f * (umax - umin) >= 0 ? start - f * umin : start - f * umax;
  }

  double sheetX_ = 0, sheetY_ = 0;
  double p1x_ = 0, p1y_ = 0, p2x_ = 0, p2y_ = 0;
  bool placed_ = false;  // IP or PS has set the scaling points
  bool on_ = false;
  int type_ = 0;
  std::vector<double> sc_;
};


// Appends the plot's elements at the element store's end, straight into the
// store's block there (seeking only when a block is full), and joins them as
// they come: a line that starts where the line before it on the same layer
// ended continues a polygon run with it (kElPolygon, runSeq 1, 2, ...), and a
// line that joins nothing and has no length is a point. A run can only grow
// at its end, so besides the record being written only the one before it
// ever changes, and nothing is read back. A plot of two elements or fewer is
// not joined.
class ElementWriter {
 public:
  explicit ElementWriter(int32_t first) : first_(first) {}

  // Appends r; false when the store had no room for it.
  bool Put(const ElementRecord& r) {
    if (room_ == 0) {
      roomFirst_ = gElementCount;
      next_ = roomBase_ = ElementAppendRoom(room_);
      if (next_ == nullptr) return false;
    }
    const int32_t index = gElementCount;
    ElementRecord& out = *next_++ = r;
    --room_;
    bool secondOfRun = false;
    int32_t lone = -1;  // a line left alone by r
    if (r.type == kElLine && open_ && r.layer == layer_ && r.x1 == endX_ && r.y1 == endY_) {
      out.type = kElPolygon;
      out.runSeq = ++length_;
      secondOfRun = length_ == 2;
    } else {
      if (open_ && length_ == 1) lone = runFirst_;
      open_ = r.type == kElLine;
      runFirst_ = index;
      length_ = 1;
      layer_ = r.layer;
    }
    endX_ = r.x2;
    endY_ = r.y2;
    gElementStore.MarkCurrentBlockChanged();
    CommitNewElement();
    if (secondOfRun) {
      ElementRecord& head = At(runFirst_);
      head.type = kElPolygon;
      head.runSeq = 1;
      gElementStore.MarkCurrentBlockChanged();
    }
    if (lone >= 0) EndLoneLine(lone);
    return true;
  }

  // After the plot's last element.
  void Finish() {
    if (open_ && length_ == 1) EndLoneLine(runFirst_);
    open_ = false;
    if (gElementCount - first_ > 2) return;
    for (int32_t i = first_; i < gElementCount; ++i) {
      ElementRecord& r = At(i);
      if (r.type == kElPolygon) {
        r.type = kElLine;
        r.runSeq = 0;
        gElementStore.MarkCurrentBlockChanged();
      }
      EndLoneLine(i);
    }
  }

 private:
  // The record of index, already appended. Within the block being filled it
  // is at hand; else the seek makes its block current and the room is sought
  // again for the next element.
  ElementRecord& At(int32_t index) {
    if (room_ > 0 && index >= roomFirst_ && index < gElementCount) return roomBase_[index - roomFirst_];
    room_ = 0;
    int16_t slot = 0, block = 0, full = 0;
    SeekElementRecord(index, slot, block, -1, full);
    if (full != 0) {
      // The block could not be brought in: the record stays as it is.
      unreachable_ = ElementRecord{};
      return unreachable_;
    }
    return gElementStore[slot];
  }
  void EndLoneLine(int32_t index) {
    ElementRecord& r = At(index);
    if (r.type == kElLine && r.x1 == r.x2 && r.y1 == r.y2) {
      r.type = kElPoint;
      r.x2 = r.y2 = 0;
      gElementStore.MarkCurrentBlockChanged();
    }
  }

  int32_t first_;
  ElementRecord* roomBase_ = nullptr;  // the slot of roomFirst_ in the block being filled
  ElementRecord* next_ = nullptr;      // the slot of gElementCount
  int32_t room_ = 0;                   // free slots from next_ on
  int32_t roomFirst_ = 0;
  // The run the last element belongs to, while it is a line.
  bool open_ = false;
  int32_t runFirst_ = 0, length_ = 0;
  int16_t layer_ = 0;
  int32_t endX_ = 0, endY_ = 0;
  ElementRecord unreachable_;
};

// One import's pen state and the elements it makes.
class HpglPlotter {
 public:
  HpglPlotter(int32_t step, int32_t first) : step_(step), number_(step), writer_(first) { Init(); }

  // A command: its two upper-case letters and its normalised parameters.
  void Run(char a, char b, std::string_view params) {
    if (damaged_) return;
    const bool hasParams = !params.empty();
    switch (Code(a, b)) {
      case Code('I', 'N'):
        Init();
        current_ = {0, 0};
        break;
      case Code('S', 'C'):
        scaling_.Scale(Numbers(params));
        Rescale();
        break;
      case Code('I', 'P'):
        scaling_.Points(Numbers(params));
        Rescale();
        break;
      case Code('P', 'S'):
        scaling_.Sheet(Numbers(params));
        Rescale();
        break;
      case Code('S', 'P'): {
        const double v = std::nearbyint(PlotNumber(params) - 1);
        const int32_t pen = static_cast<int32_t>(std::clamp(v, 0.0, 32767.0));
        pen_ = static_cast<int16_t>((pen % 8) + 1);
        colour_ = gLayerColors[static_cast<size_t>(pen_)];
        break;
      }
      case Code('P', 'D'):
        penUp_ = false;
        if (!hasParams) {
          barePenDown_ = true;
          return;
        }
        Pairs(params, [&](Point c) {
          if (hasPrevious_) Line(previous_, c);
          hasPrevious_ = true;
          previous_ = c;
        });
        barePenDown_ = false;
        break;
      case Code('P', 'U'):
        if (barePenDown_ && previous_ == current_) MakePoint(previous_);
        barePenDown_ = false;
        penUp_ = true;
        if (hasParams) Pairs(params, [](Point) {});
        previous_ = current_;
        hasPrevious_ = true;
        break;
      case Code('P', 'A'):
      case Code('P', 'R'):
        absolute_ = b == 'A';
        if (hasParams) {
          Pairs(params, [&](Point c) {
            if (!penUp_ && hasPrevious_) Line(previous_, c);
            previous_ = c;
            hasPrevious_ = true;
          });
          barePenDown_ = false;
        }
        previous_ = current_;
        hasPrevious_ = true;
        break;
      case Code('A', 'A'):
      case Code('A', 'R'):
        absolute_ = b == 'A';
        if (hasParams) {
          Arc(params);
          barePenDown_ = false;
        }
        previous_ = current_;
        hasPrevious_ = true;
        break;
      case Code('C', 'I'):
        if (hasParams) {
          int32_t r = 0, unused = 0;
          int16_t n = 0;
          TakePair(params, std::fabs(fx_), std::fabs(fx_), r, unused, n);
          Point on;
          if (n == 0 || !Offset(current_, r, 0, on)) return Damaged();
          Circle(current_, on);
          barePenDown_ = false;
        }
        previous_ = current_;
        hasPrevious_ = true;
        break;
      default:
        ++ignored_[static_cast<size_t>((a - 'A') * 26 + (b - 'A'))];
    }
  }

  // The commands left alone with their counts, by name.
  std::map<std::string, int32_t> ignored() const {
    std::map<std::string, int32_t> out;
    for (size_t i = 0; i < ignored_.size(); ++i)
      if (ignored_[i] != 0)
        out[std::string{static_cast<char>('A' + i / 26), static_cast<char>('A' + i % 26)}] = ignored_[i];
    return out;
  }
  // A number or a point beyond the drawing's 32-bit range was met: the file
  // is damaged, and nothing after it is read.
  bool damaged() const { return damaged_; }
  // After the last command.
  void Finish() { writer_.Finish(); }

 private:
  // The factors and the origin that take user units (or plotter units while
  // scaling is off) to hundredths of a millimetre.
  void Rescale() {
    double fx = 1, fy = 1, ox = 0, oy = 0;
    scaling_.Map(fx, fy, ox, oy);
    const double u = UnitFactor();
    fx_ = fx * u;
    fy_ = fy * u;
    origin_ = {static_cast<int32_t>(std::clamp(std::nearbyint(ox * u), -2e9, 2e9)),
               static_cast<int32_t>(std::clamp(std::nearbyint(oy * u), -2e9, 2e9))};
  }
  void Init() {
    scaling_.Reset();
    Rescale();
    penUp_ = true;
    absolute_ = true;
    pen_ = 1;
    colour_ = gLayerColors[1];
    pattern_ = FileHooks().LineDashPattern(1);
    hasPrevious_ = false;
    barePenDown_ = false;
  }

  void Damaged() { damaged_ = true; }

  template <class F>
  void Pairs(std::string_view params, F&& f) {
    while (!params.empty()) {
      if (gElementStoreHasRoom == 0) return;
      int32_t x = 0, y = 0;
      int16_t n = 0;
      TakePair(params, fx_, fy_, x, y, n);
      if (n == 0) return Damaged();
      if (n != 2) continue;
      if (!Offset(absolute_ ? origin_ : current_, x, y, current_)) return Damaged();
      f(current_);
    }
  }

  void Arc(std::string_view params) {
    int32_t x = 0, y = 0;
    int16_t n = 0;
    TakePair(params, fx_, fy_, x, y, n);
    if (n == 0) return Damaged();
    if (n != 2) return;
    Point m;
    if (!Offset(absolute_ ? origin_ : current_, x, y, m)) return Damaged();
    int32_t angle = 0, chord = 0;
    TakePair(params, 100.0, 100.0, angle, chord, n);
    if (n == 0) return Damaged();
    // The radius vector must fit as well as the end point: an arc wider than
    // the drawing's range is no drawing.
    Point toStart;
    if (!Offset(current_, -static_cast<int64_t>(m.x), -static_cast<int64_t>(m.y), toStart)) return Damaged();
    const float sweep = static_cast<float>(angle) * 3.141593f / 18000.0f;
    const float r = std::sqrt(static_cast<float>(toStart.x) * static_cast<float>(toStart.x) +
                              static_cast<float>(toStart.y) * static_cast<float>(toStart.y));
    const float a0 = CalcVectorAngle(toStart.x, toStart.y);
    const float a1 = AddAnglesRad(sweep, a0);
    Point e;
    const auto along = [](float v) { return static_cast<int64_t>(std::nearbyint(v)); };
    if (!Offset(m, along(r * std::cos(a1)), along(r * std::sin(a1)), e)) return Damaged();
    if (angle == 36000) {
      Circle(m, current_);
    } else if (angle >= 0) {
      MakeArc(m, e, a1, a0);
    } else {
      MakeArc(m, current_, a0, a1);
    }
    current_ = e;
  }

  // The next element, in a record kept for it: every field an element of
  // this import can differ in is set here, the others never change (zeroing
  // a whole record per element costs more than the rest of its making).
  ElementRecord& Blank(int16_t type, int16_t pattern) {
    ElementRecord& r = made_;
    r.type = type;
    r.layer = pen_;
    r.color = colour_;
    r.visible = -1;
    r.lineWidth = 1;
    r.linePattern = pattern;
    r.section = gCurrentSection;
    r.x1 = r.y1 = r.x2 = r.y2 = 0;
    r.angle1 = r.angle2 = 0;
    return r;
  }
  void Store(ElementRecord& r) {
    if (gElementStoreHasRoom == 0) return;
    r.groupSeq = number_;
    if (writer_.Put(r)) number_ += step_;
  }
  void Line(Point a, Point b) {
    ElementRecord& r = Blank(kElLine, pattern_);
    r.x1 = a.x, r.y1 = a.y, r.x2 = b.x, r.y2 = b.y;
    Store(r);
  }
  void MakePoint(Point p) {
    ElementRecord& r = Blank(kElPoint, -1);
    r.x1 = p.x, r.y1 = p.y;
    Store(r);
  }
  void Circle(Point centre, Point on) {
    ElementRecord& r = Blank(kElCircle, pattern_);
    r.x1 = on.x, r.y1 = on.y, r.x2 = centre.x, r.y2 = centre.y;
    Store(r);
  }
  void MakeArc(Point centre, Point first, float angle1, float angle2) {
    ElementRecord& r = Blank(kElArc, pattern_);
    r.x1 = first.x, r.y1 = first.y, r.x2 = centre.x, r.y2 = centre.y;
    r.angle1 = angle1;
    r.angle2 = angle2;
    Store(r);
  }

  int32_t step_, number_;
  Point origin_, current_{-2000000000, -2000000000}, previous_;
  bool hasPrevious_ = false, penUp_ = true, absolute_ = true, barePenDown_ = false, damaged_ = false;
  int16_t pen_ = 1, pattern_ = -1;
  int32_t colour_ = 0;
  std::array<int32_t, 26 * 26> ignored_{};  // by the two letters
  HpglScaling scaling_;
  double fx_ = 100, fy_ = 100;  // hundredths of a millimetre per user unit
  ElementRecord made_;
  ElementWriter writer_;
};

// The position of the next c after position i (the last one when there is
// none).
size_t SkipTo(std::string_view text, size_t i, char c) {
  const size_t at = text.find(c, i + 1);
  return at == std::string_view::npos ? text.size() - 1 : at;
}

// The last position of the escape sequence at i: device control (ESC . and
// a letter, with numbers up to a colon for those that take them), PCL and
// PJL switches (ESC % or ESC & ... up to their closing letter), or ESC and
// one character.
size_t SkipEscape(std::string_view text, size_t i) {
  const size_t n = text.size();
  if (i + 1 >= n) return i;
  const char kind = text[i + 1];
  if (kind == '.') {
    if (i + 2 >= n) return n - 1;
    size_t j = i + 2;
    if (std::string_view("@HIMNST").find(Upper(text[j])) == std::string_view::npos) return j;
    ++j;
    while (j < n && (IsDigit(text[j]) || text[j] == ';' || text[j] == ' ')) ++j;
    return j < n && text[j] == ':' ? j : j - 1;
  }
  if (kind == '%' || kind == '&' || kind == '*' || kind == '(' || kind == ')') {
    size_t j = i + 2;
    if (kind != '%' && j < n && IsLetter(text[j])) ++j;  // the group letter
    while (j < n && !IsLetter(text[j]) && text[j] != kEsc) ++j;
    return j < n && text[j] != kEsc ? j : j - 1;
  }
  return i + 1;
}

// Printer language around the plot at i: an escape or a PJL line.
bool IsPrinterLanguage(std::string_view text, size_t i) {
  const char c = text[i];
  return c == kEsc || (c == '@' && i + 3 < text.size() && Upper(text[i + 1]) == 'P' &&
                       Upper(text[i + 2]) == 'J' && Upper(text[i + 3]) == 'L');
}

// The progress window's percentage of the positions the reader has reached,
// told each time it changes. The next position at which it changes is kept,
// so a position costs one comparison.
class ReadProgress {
 public:
  ReadProgress(size_t length, bool shown) : length_(length), shown_(shown && length > 0) {}
  // The reader went through the positions from .. to, one by one.
  void Reached(size_t from, size_t to) {
    if (!shown_ || to < next_) return;
    for (size_t at = std::max(from, next_); at <= to; at = next_) {
      const int64_t p = static_cast<int64_t>(at) * 100 / static_cast<int64_t>(length_);
      SetProgressPercent(static_cast<int16_t>(p));
      // The first position with a larger percentage.
      next_ = static_cast<size_t>(((p + 1) * static_cast<int64_t>(length_) + 99) / 100);
    }
  }
  void Reached(size_t at) { Reached(at, at); }

 private:
  size_t length_;
  bool shown_;
  size_t next_ = 0;
};

// Walks the bytes once from the start of the file and hands each finished
// command to the plotter. A command token is its first character (a letter
// or a number character), its second (a letter too) and then numbers, signs,
// points, commas and blanks; a letter after that starts the next token, any
// other byte ends it. Only a token whose first two characters are letters is
// a command. Blanks before a token belong to none.
void ParsePlot(std::string_view text, HpglPlotter& plotter, bool showProgress) {
  const size_t n = text.size();
  ReadProgress progress(n, showProgress);
  std::string scratch;
  char terminator = kEtx;  // of a label, in upper case
  // The command of the token from .. end; kinds: what its list holds.
  const auto run = [&](size_t from, size_t end, uint8_t kinds) {
    if (!IsLetter(text[from]) || !IsLetter(text[from + 1])) return;
    std::string_view params = text.substr(from + 2, end - from - 2);
    if ((kinds & kBlank) == 0 && ((kinds & kComma) != 0 || (kinds & kSign) == 0)) {
      // Nothing to normalise but a trailing comma (the common case).
      if (!params.empty() && params.back() == ',') params.remove_suffix(1);
    } else {
      params = NormalizeParams(Trim(params), scratch);
    }
    plotter.Run(Upper(text[from]), Upper(text[from + 1]), params);
  };
  size_t i = 0;
  while (i < n) {
    const char c = text[i];
    if (IsPrinterLanguage(text, i)) {
      // Printer language around the plot: no commands of it.
      i = c == kEsc ? SkipEscape(text, i) : SkipTo(text, i, '\n');
      progress.Reached(i);
      ++i;
      continue;
    }
    if (c == ' ' || !(IsParamChar(c) || IsLetter(c))) {
      progress.Reached(i);
      ++i;
      continue;
    }
    const size_t from = i;
    progress.Reached(i);
    if (++i == n) break;
    const char second = text[i];
    if (IsLetter(second) && IsLetter(c)) {
      // A label's text is no command: pass over it up to its terminator; so
      // are a comment (quoted, or up to the semicolon) and the characters of
      // an encoded polyline. DT sets the label terminator.
      const uint32_t name = Code(Upper(c), Upper(second));
      bool passed = true;
      if (name == Code('L', 'B') || name == Code('B', 'L')) {
        plotter.Run(Upper(c), Upper(second), {});
        ++i;
        while (i < n && Upper(text[i]) != terminator) ++i;
      } else if (name == Code('C', 'O')) {
        plotter.Run('C', 'O', {});
        size_t j = i + 1;
        while (j < n && text[j] == ' ') ++j;
        i = j < n && text[j] == '"' ? SkipTo(text, j, '"') : SkipTo(text, i, ';');
      } else if (name == Code('P', 'E')) {
        plotter.Run('P', 'E', {});
        i = SkipTo(text, i, ';');
      } else if (name == Code('D', 'T')) {
        if (i + 1 < n) {
          const char t = Upper(text[++i]);
          terminator = t == ';' ? kEtx : t;
        }
      } else {
        passed = false;
      }
      if (passed) {
        progress.Reached(i);
        ++i;
        continue;
      }
    } else if (!IsParamChar(second) && !IsLetter(second)) {
      // One character alone is no command; the byte after it is read anew.
      continue;
    }
    size_t end = i + 1;
    uint8_t kinds = 0;
    for (uint8_t k = 0; end < n && (k = ParamKind(text[end])) != 0; ++end) kinds |= k;
    progress.Reached(i, end - 1);
    run(from, end, kinds);
    i = end;
  }
}

// The file's bytes. A buffer of the file's size (and one byte more, to see
// the end without growing) is read in one go, without the zero fill a
// string's resize would do first: a plot can be tens of megabytes.
struct PlotBytes {
  std::unique_ptr<char[]> data;
  size_t size = 0;
  std::string_view View() const { return {data.get(), size}; }
};

bool ReadAll(const std::string& path, PlotBytes& bytes) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return false;
  size_t capacity = size_t{1} << 16;
  struct stat st {};
  if (fstat(fileno(f), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0)
    capacity = static_cast<size_t>(st.st_size) + 1;
  bytes.data.reset(new char[capacity]);
  for (;;) {
    if (bytes.size == capacity) {
      // The file grew since its size was taken, or it has none.
      std::unique_ptr<char[]> more(new char[capacity * 2]);
      std::memcpy(more.get(), bytes.data.get(), bytes.size);
      bytes.data = std::move(more);
      capacity *= 2;
    }
    const size_t got = std::fread(bytes.data.get() + bytes.size, 1, capacity - bytes.size, f);
    bytes.size += got;
    if (got == 0) break;
  }
  const bool ok = std::ferror(f) == 0;
  std::fclose(f);
  return ok;
}

}  // namespace

std::string NormalizeHpglCommand(const std::string& command) {
  const std::string_view t = Trim(command);
  if (t.size() < 3) return std::string(t);
  std::string scratch;
  return std::string(t.substr(0, 2)) += NormalizeParams(Trim(t.substr(2)), scratch);
}

void ReadHpglCoordPair(std::string& params, int32_t& x, int32_t& y, int16_t& count) {
  TakePair(params, UnitFactor(), UnitFactor(), x, y, count);
}

void ReadHpglArcParams(std::string& params, int32_t& angle, int32_t& chord, int16_t& count) {
  TakePair(params, 100.0, 100.0, angle, chord, count);
}

void ImportHpglFile(const std::string& path, int32_t step) {
  View().SetBusyPointer(true);
  const bool minimized = FileHooks().IsMainWindowMinimized();
  ShowProgressWindow(LoadResText(kTextLoading));
  ResetAllElementStates();
  SetUndoPoint();
  const int32_t first = gUndoMark;
  const int16_t modifiedBefore = gDrawingModified, outdatedBefore = gProgramOutdated;
  HpglPlotter plotter(step, first);
  PlotBytes bytes;
  const bool read = ReadAll(path, bytes);
  if (read && bytes.size > 4) {
    // A plot needs no IN: it is read from its first byte, as a plotter that
    // was just initialised would draw it.
    plotter.Run('I', 'N', {});
    ParsePlot(bytes.View(), plotter, !minimized);
  }
  if (plotter.damaged()) {
    // A damaged plot adds nothing: what it made so far goes again.
    gElementCount = first;
    gDrawingModified = modifiedBefore;
    gProgramOutdated = outdatedBefore;
    CloseProgress(minimized);
    View().SetBusyPointer(false);
    ShowCannotLoadFileMessage(path);
    return;
  }
  plotter.Finish();
  gUndoKind = kUndoAppended;
  const std::map<std::string, int32_t> ignored = plotter.ignored();
  if (!ignored.empty()) {
    std::string names;
    for (const auto& [name, count] : ignored) {
      if (!names.empty()) names += ", ";
      names += name + " (" + std::to_string(count) + ")";
    }
    SetStatusPrompt(FormatResText1(kTextIgnored, names));
  }
  CloseProgress(minimized);
  View().SetBusyPointer(false);
  if (!read) {
    ShowCannotLoadFileMessage(path);
    return;
  }
  ImportSkips lost;
  for (const auto& [name, count] : ignored)
    if (DrawsWhatIsLeftOut(name)) lost[name] = count;
  ReportImportOutcome(path, gElementCount <= first, lost, kTextImportTitle);
}
