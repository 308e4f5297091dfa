// The HPGL reader. The file is one buffer, taken in upper case from its
// start (a plotter needs no IN); characters build command tokens (two letters
// start a new one even without a separator), label texts, comments, encoded
// polylines and printer escapes are passed over, and each finished command
// runs against one pen state. User units (SC) are mapped onto the scaling
// points P1 and P2 (IP) as HPGL defines it.
#include "files/hpgl/hpgl_import.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <map>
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

std::string Trim(const std::string& s) {
  size_t a = 0, b = s.size();
  while (a < b && s[a] == ' ') ++a;
  while (b > a && s[b - 1] == ' ') --b;
  return s.substr(a, b - a);
}

// value x factor to the nearest integer (halves to even); false beyond 32 bits.
bool Scaled(const std::string& text, double factor, int32_t& out) {
  const double v = std::nearbyint(DxfNumber(text) * factor);
  if (!(v >= -2147483648.0 && v <= 2147483647.0)) return false;
  out = static_cast<int32_t>(v);
  return true;
}

void TakePair(std::string& params, double fx, double fy, int32_t& x, int32_t& y, int16_t& count) {
  const std::string t = Trim(params);
  std::string xs, ys;
  const size_t c1 = t.find(',');
  if (c1 == std::string::npos) {
    count = 1;
    xs = t;
    params.clear();
  } else {
    count = 2;
    xs = t.substr(0, c1);
    const size_t c2 = t.find(',', c1 + 1);
    if (c2 == std::string::npos) {
      ys = t.substr(c1 + 1);
      params.clear();
    } else {
      ys = t.substr(c1 + 1, c2 - c1 - 1);
      params = t.substr(c2 + 1);
    }
  }
  x = y = 0;
  if (!Scaled(xs, fx, x) || !Scaled(ys, fy, y)) {
    count = 0;
    params.clear();
  }
}

double UnitFactor() { return gHpglImportInch != 0 ? 10.0 / 4.0 : 100.0; }

// The numbers of a comma-separated parameter list.
std::vector<double> Numbers(const std::string& params) {
  std::vector<double> out;
  if (Trim(params).empty()) return out;
  size_t from = 0;
  for (;;) {
    const size_t comma = params.find(',', from);
    out.push_back(DxfNumber(Trim(params.substr(from, comma == std::string::npos ? std::string::npos : comma - from))));
    if (comma == std::string::npos) return out;
    from = comma + 1;
  }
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

// One import's pen state and the elements it makes.
class HpglPlotter {
 public:
  explicit HpglPlotter(int32_t step) : step_(step), number_(step) { Init(); }

  void Run(const std::string& command) {
    if (command.size() < 2 || damaged_) return;
    const std::string name = command.substr(0, 2);
    std::string params = command.substr(2);
    const bool hasParams = !params.empty();
    if (name == "IN") {
      Init();
      current_ = {0, 0};
    } else if (name == "SC") {
      scaling_.Scale(Numbers(params));
      Rescale();
    } else if (name == "IP") {
      scaling_.Points(Numbers(params));
      Rescale();
    } else if (name == "PS") {
      scaling_.Sheet(Numbers(params));
      Rescale();
    } else if (name == "SP") {
      const double v = std::nearbyint(DxfNumber(params) - 1);
      const int32_t pen = static_cast<int32_t>(std::clamp(v, 0.0, 32767.0));
      pen_ = static_cast<int16_t>((pen % 8) + 1);
      colour_ = gLayerColors[static_cast<size_t>(pen_)];
    } else if (name == "PD") {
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
    } else if (name == "PU") {
      if (barePenDown_ && previous_ == current_) MakePoint(previous_);
      barePenDown_ = false;
      penUp_ = true;
      if (hasParams) Pairs(params, [](Point) {});
      previous_ = current_;
      hasPrevious_ = true;
    } else if (name == "PA" || name == "PR") {
      absolute_ = name == "PA";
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
    } else if (name == "AA" || name == "AR") {
      absolute_ = name == "AA";
      if (hasParams) {
        Arc(params);
        barePenDown_ = false;
      }
      previous_ = current_;
      hasPrevious_ = true;
    } else if (name == "CI") {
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
    } else {
      if (std::isalpha(static_cast<unsigned char>(name[0])) && std::isalpha(static_cast<unsigned char>(name[1])))
        ++ignored_[name];
    }
  }

  const std::map<std::string, int32_t>& ignored() const { return ignored_; }
  // A number or a point beyond the drawing's 32-bit range was met: the file
  // is damaged, and nothing after it is read.
  bool damaged() const { return damaged_; }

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
  void Pairs(std::string& params, F&& f) {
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

  void Arc(std::string& params) {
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

  ElementRecord Blank(int16_t type, int16_t pattern) const {
    ElementRecord r;
    r.type = type;
    r.layer = pen_;
    r.color = colour_;
    r.visible = -1;
    r.lineWidth = 1;
    r.linePattern = pattern;
    r.section = gCurrentSection;
    return r;
  }
  void Store(ElementRecord r) {
    if (gElementStoreHasRoom == 0) return;
    int16_t slot = 0, block = 0, full = 0;
    SeekElementRecord(gElementCount, slot, block, -1, full);
    if (full != 0) return;
    r.groupSeq = number_;
    gElementStore[slot] = r;
    gElementStore.MarkCurrentBlockChanged();
    CommitNewElement();
    number_ += step_;
  }
  void Line(Point a, Point b) {
    ElementRecord r = Blank(kElLine, pattern_);
    r.x1 = a.x, r.y1 = a.y, r.x2 = b.x, r.y2 = b.y;
    Store(r);
  }
  void MakePoint(Point p) {
    ElementRecord r = Blank(kElPoint, -1);
    r.x1 = p.x, r.y1 = p.y;
    Store(r);
  }
  void Circle(Point centre, Point on) {
    ElementRecord r = Blank(kElCircle, pattern_);
    r.x1 = on.x, r.y1 = on.y, r.x2 = centre.x, r.y2 = centre.y;
    Store(r);
  }
  void MakeArc(Point centre, Point first, float angle1, float angle2) {
    ElementRecord r = Blank(kElArc, pattern_);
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
  std::map<std::string, int32_t> ignored_;
  HpglScaling scaling_;
  double fx_ = 100, fy_ = 100;  // hundredths of a millimetre per user unit
};

// The position of the next c after position i (the last one when there is
// none).
size_t SkipTo(const std::string& text, size_t i, char c) {
  const size_t at = text.find(c, i + 1);
  return at == std::string::npos ? text.size() - 1 : at;
}

// The last position of the escape sequence at i: device control (ESC . and
// a letter, with numbers up to a colon for those that take them), PCL and
// PJL switches (ESC % or ESC & ... up to their closing letter), or ESC and
// one character.
size_t SkipEscape(const std::string& text, size_t i) {
  const size_t n = text.size();
  if (i + 1 >= n) return i;
  const char kind = text[i + 1];
  if (kind == '.') {
    if (i + 2 >= n) return n - 1;
    size_t j = i + 2;
    if (std::string_view("@HIMNST").find(text[j]) == std::string_view::npos) return j;
    ++j;
    while (j < n && (std::isdigit(static_cast<unsigned char>(text[j])) || text[j] == ';' || text[j] == ' ')) ++j;
    return j < n && text[j] == ':' ? j : j - 1;
  }
  if (kind == '%' || kind == '&' || kind == '*' || kind == '(' || kind == ')') {
    size_t j = i + 2;
    if (kind != '%' && j < n && text[j] >= 'A' && text[j] <= 'Z') ++j;  // the group letter
    while (j < n && !(text[j] >= 'A' && text[j] <= 'Z') && text[j] != kEsc) ++j;
    return j < n && text[j] != kEsc ? j : j - 1;
  }
  return i + 1;
}

// Walks the characters from the start of the file and hands each finished
// command to the plotter.
void ParsePlot(const std::string& upper, size_t start, HpglPlotter& plotter, bool showProgress) {
  const int64_t length = static_cast<int64_t>(upper.size());
  int16_t lastPercent = -1;
  std::string token;
  char terminator = kEtx;
  const auto finish = [&]() {
    if (token.empty()) return;
    const std::string command = NormalizeHpglCommand(token);
    token.clear();
    plotter.Run(command);
  };
  for (size_t i = start; i < upper.size(); ++i) {
    const char c = upper[i];
    if (c == kEsc || (c == '@' && upper.compare(i, 4, "@PJL") == 0)) {
      // Printer language around the plot: no commands of it.
      finish();
      i = c == kEsc ? SkipEscape(upper, i) : SkipTo(upper, i, '\n');
    } else if (c == ' ' && token.empty()) {
      // Blanks between commands ("IN; SP1; PA0,0") start none: the two
      // letters after them are the next command's name.
    } else if ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == ',' || c == '.' || c == ' ') {
      token += c;
    } else if (c >= 'A' && c <= 'Z') {
      token += c;
      if (token.size() > 2) {
        const char keep = token.back();
        token.pop_back();
        finish();
        token = keep;
      }
    } else {
      finish();
    }
    // A label's text is no command: pass over it up to its terminator; so
    // are a comment (quoted, or up to the semicolon) and the characters of an
    // encoded polyline.
    if (token == "LB" || token == "BL") {
      finish();
      ++i;
      while (i < upper.size() && upper[i] != terminator) ++i;
    } else if (token == "CO") {
      finish();
      size_t j = i + 1;
      while (j < upper.size() && upper[j] == ' ') ++j;
      i = j < upper.size() && upper[j] == '"' ? SkipTo(upper, j, '"') : SkipTo(upper, i, ';');
    } else if (token == "PE") {
      finish();
      i = SkipTo(upper, i, ';');
    } else if (token == "DT") {
      token.clear();
      if (i + 1 < upper.size()) {
        const char t = upper[++i];
        terminator = t == ';' ? kEtx : t;
      }
    }
    if (showProgress) {
      const int16_t p = static_cast<int16_t>(static_cast<int64_t>(i) * 100 / length);
      if (p != lastPercent) {
        SetProgressPercent(p);
        lastPercent = p;
      }
    }
  }
  // The last command counts without a terminator too.
  finish();
}

// Runs of lines that join end to start on one layer become polygon runs.
void JoinLines(int32_t first) {
  int32_t chainFirst = 0, chainLast = 0;
  int16_t chainLayer = 0;
  int32_t endX = 0, endY = 0;
  bool open = false;
  const auto close = [&]() {
    if (open && chainLast > chainFirst) {
      int32_t seq = 0;
      for (int32_t i = chainFirst; i <= chainLast; ++i) {
        int16_t slot = 0, block = 0, full = 0;
        SeekElementRecord(i, slot, block, -1, full);
        if (full != 0) return;
        gElementStore[slot].type = kElPolygon;
        gElementStore[slot].runSeq = ++seq;
        gElementStore.MarkCurrentBlockChanged();
      }
    }
    open = false;
  };
  for (int32_t i = first; i < gElementCount; ++i) {
    int16_t slot = 0, block = 0, full = 0;
    SeekElementRecord(i, slot, block, -1, full);
    if (full != 0) return;
    const ElementRecord r = gElementStore[slot];
    if (r.type != kElLine) {
      close();
      continue;
    }
    if (open && r.layer == chainLayer && r.x1 == endX && r.y1 == endY) {
      chainLast = i;
      endX = r.x2;
      endY = r.y2;
      continue;
    }
    close();
    open = true;
    chainFirst = chainLast = i;
    chainLayer = r.layer;
    endX = r.x2;
    endY = r.y2;
  }
  close();
}

void PointsForZeroLines(int32_t first) {
  for (int32_t i = first; i < gElementCount; ++i) {
    int16_t slot = 0, block = 0, full = 0;
    SeekElementRecord(i, slot, block, -1, full);
    if (full != 0) return;
    ElementRecord& r = gElementStore[slot];
    if (r.type == kElLine && r.x1 == r.x2 && r.y1 == r.y2) {
      r.type = kElPoint;
      r.x2 = r.y2 = 0;
      gElementStore.MarkCurrentBlockChanged();
    }
  }
}

bool ReadAll(const std::string& path, std::string& bytes) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return false;
  std::vector<char> chunk(1 << 16);
  size_t n = 0;
  while ((n = std::fread(chunk.data(), 1, chunk.size(), f)) > 0) bytes.append(chunk.data(), n);
  const bool ok = std::ferror(f) == 0;
  std::fclose(f);
  return ok;
}

}  // namespace

std::string NormalizeHpglCommand(const std::string& command) {
  const std::string t = Trim(command);
  if (t.size() < 3) return t;
  const std::string name = t.substr(0, 2);
  const std::string rest = Trim(t.substr(2));
  std::string out;
  if (rest.find(',') != std::string::npos) {
    for (char c : rest)
      if (c != ' ') out += c;
  } else if (rest.find(' ') != std::string::npos) {
    for (char c : rest) out += c == ' ' ? ',' : c;
  } else {
    for (size_t i = 0; i < rest.size(); ++i) {
      if ((rest[i] == '+' || rest[i] == '-') && i > 0) out += ',';
      out += rest[i];
    }
  }
  std::string result = name + out;
  if (!result.empty() && result.back() == ',') result.pop_back();
  return result;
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
  HpglPlotter plotter(step);
  std::string bytes;
  const bool read = ReadAll(path, bytes);
  if (read && bytes.size() > 4) {
    std::transform(bytes.begin(), bytes.end(), bytes.begin(),
                   [](char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); });
    // A plot needs no IN: it is read from its first byte, as a plotter that
    // was just initialised would draw it.
    plotter.Run("IN");
    ParsePlot(bytes, 0, plotter, !minimized);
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
  if (gElementCount - gUndoMark > 2) JoinLines(first);
  PointsForZeroLines(first);
  gUndoKind = kUndoAppended;
  if (!plotter.ignored().empty()) {
    std::string names;
    for (const auto& [name, count] : plotter.ignored()) {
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
  for (const auto& [name, count] : plotter.ignored())
    if (DrawsWhatIsLeftOut(name)) lost[name] = count;
  ReportImportOutcome(path, gElementCount <= first, lost, kTextImportTitle);
}
