// Texts on arcs in the link.
#include "cam/linker/arc_texts.h"

#include <algorithm>
#include <cmath>

#include "cam/linker/emitters.h"
#include "cam/linker/link_io.h"
#include "cam/linker/link_paint.h"
#include "cam/linker/state.h"
#include "cam/linker/text_handlers.h"
#include "cam/ports.h"
#include "core/geometry/angles.h"
#include "core/state.h"
#include "machine/state.h"
#include "platform/codepage.h"

namespace {

// The value of pi the arc layout uses (fourteen decimals).
constexpr double kLayoutPi = 3.14159265358979;
// The glyph record's angles divide by pi rounded to single precision.
constexpr float kGlyphPi = 3.1415929794311523f;
constexpr int16_t kCodeGlyph = 361;

int32_t HalfUp(double v) { return static_cast<int32_t>(std::floor(v + 0.5)); }
int32_t Nearest(float v) { return static_cast<int32_t>(std::nearbyint(v)); }
int16_t Low16(int32_t v) { return static_cast<int16_t>(v & 0xFFFF); }
int32_t CentiDegrees(float radians) {
  return HalfUp(static_cast<double>(radians * 45.0f / std::atan(1.0f)) * 100.0);
}


void CloseArcText(int32_t element, int16_t& error) {
  AppendTechnologyStart(0, error);
  if (error == 0) PaintElementLinkState(element, kPaintLinked, error);
}

// Half the angle a width takes at the radius, in 1/100 degree.
int32_t HalfAngle(double h, double r) { return HalfUp(std::atan(h / r) * 18000.0 / kLayoutPi); }

}  // namespace

double VectorLengthLong(int32_t dx, int32_t dy) {
  const double x = dx, y = dy;
  return std::sqrt(x * x + y * y);
}

double HundredthDegToRad(int32_t angle) { return angle / 18000.0 * kLayoutPi; }

int32_t GetStrokeTextArcAngle(double radius, float slant, int32_t height, int16_t spacing, int16_t font,
                              const std::string& oemText) {
  (void)slant;
  if (oemText.empty() || !StrokeFontUsable(font) || radius <= 0) return 0;
  const size_t f = static_cast<size_t>(font);
  const double s = static_cast<double>(height) / gStrokeFont[f].designHeight;
  const auto part = [&](int32_t units) { return HalfUp(std::atan((units / 2) * s / radius) * 36000.0 / kLayoutPi); };
  const int32_t gap = part(spacing);
  int32_t sum = 0;
  for (const char ch : oemText) {
    const size_t g = static_cast<size_t>(std::clamp(static_cast<unsigned char>(ch) - 32, 0, 223));
    sum += part(gStrokeGlyphs[f][g].advance) + gap;
  }
  return std::max(0, sum - gap);
}

void ArcTextWalk::Begin(int32_t cx, int32_t cy, int32_t px, int32_t py, float startAngle, float endAngle,
                        int16_t flags, double bandHeight, double offset) {
  cx_ = cx;
  cy_ = cy;
  flags_ = flags;
  radius_ = VectorLengthLong(px - cx, py - cy);
  s_ = CentiDegrees(startAngle);
  e_ = CentiDegrees(endAngle);
  if (s_ == e_) m_ = AddAnglesCentiDeg(s_, 18000);
  else if (s_ < e_) m_ = AddAnglesCentiDeg((s_ + e_) / 2, 18000);
  else m_ = (s_ + e_) / 2;
  ccw_ = (flags & 16) != 0;
  if (ccw_) std::swap(s_, e_);
  const int v = flags & 12;
  bandRadius_ = v == 4 ? radius_ - bandHeight : v == 8 ? radius_ - bandHeight / 2 : radius_;
  if (!ccw_) place_ = bandRadius_ + bandHeight - offset;
  else place_ = bandRadius_ + offset;
}

void ArcTextWalk::Align(int32_t total) {
  const int h = flags_ & 3;
  const int32_t sign = ccw_ ? -1 : 1;
  if (h == 1) theta_ = AddAnglesCentiDeg(e_, sign * total);
  else if (h == 2) theta_ = AddAnglesCentiDeg(m_, sign * (total / 2));
  else theta_ = s_;
  previous_ = 0;
}

void ArcTextWalk::Advance(int32_t a) { theta_ = AddAnglesCentiDeg(theta_, ccw_ ? a : -a); }

void ArcTextWalk::Step(double h, int32_t& x, int32_t& y, int32_t& tangent) {
  const int32_t a = bandRadius_ > 0 ? HalfAngle(h, bandRadius_) : 0;
  Advance(previous_ + a);
  previous_ = a;
  tangent = AddAnglesCentiDeg(theta_, ccw_ ? 9000 : -9000);
  const double t = HundredthDegToRad(theta_), u = HundredthDegToRad(tangent);
  x = cx_ + HalfUp(place_ * std::cos(t)) - HalfUp(h * std::cos(u));
  y = cy_ + HalfUp(place_ * std::sin(t)) - HalfUp(h * std::sin(u));
}

bool LinkRtfArcTextElement(int32_t& element, int16_t& error) {
  error = 0;
  bool gave = false;
  if (!OpenLinkText(element, gave, error)) return !gave;
  const ElementRecord* rec = LinkElement(element, error);
  if (rec == nullptr) return true;
  const ElementRecord e = *rec;
  const float f = LinkScaleFactor();
  gLinkPosX = ScaleLinkCoordinate(e.linkX1, f);
  gLinkPosY = ScaleLinkCoordinate(e.linkY1, f);
  gLinkAppendIndex = gProgramRecordIndex + 1;
  AppendTechnologyChange(gLinkPosX, gLinkPosY, error);
  if (error != 0) return true;
  PlaceRtfArcTextOutlines(e.linkX2, e.linkY2, e.linkX1, e.linkY1, e.angle1, e.angle2, e.plane, LinkTextOf(e),
                          error);
  if (error != 0) return true;
  CloseArcText(element, error);
  return true;
}

void PlaceRtfArcTextOutlines(int32_t cx, int32_t cy, int32_t px, int32_t py, float startAngle, float endAngle,
                             int16_t flags, const std::string& rtf, int16_t& error) {
  LinkTextLayout& layout = LinkTextLayoutInForce();
  layout.Load(rtf, 0, error);
  if (error != 0) {
    layout.Clear();
    return;
  }
  const RichLinkLine line = layout.Line(0);
  const int32_t last = line.first + line.count;
  // The line's angle: each character by its half widths, tabs by the way to
  // their stop.
  const auto total = [&](double r) {
    if (r <= 0) return 0;
    int32_t sum = 0, x = 0;
    for (int32_t i = line.first; i < last; ++i) {
      const RichLinkGlyph g = layout.Glyph(i, 0, 0.0f);
      int32_t w = g.advance;
      if (g.code == 9 || g.code == -2) {
        const int32_t stop = layout.NextTabStop(0, x);
        w = stop - x;
        x = stop;
      } else if (g.code < 32) {
        continue;
      } else {
        x += w;
      }
      sum += 2 * HalfAngle(w / 2.0, r);
    }
    return sum;
  };
  ArcTextWalk walk(cx, cy, px, py, startAngle, endAngle, flags, line.height, line.ascent, total);
  LinkMachining& machining = LinkMachiningInForce();
  int32_t x = 0;
  for (int32_t i = line.first; i < last && error == 0; ++i) {
    const RichLinkGlyph g = layout.Glyph(i, 0, 0.0f);
    int32_t gx = 0, gy = 0, tangent = 0;
    if (g.code == 9 || g.code == -2) {
      const int32_t stop = layout.NextTabStop(0, x);
      walk.Step((stop - x) / 2.0, gx, gy, tangent);
      x = stop;
      continue;
    }
    if (g.code < 32) continue;
    walk.Step(g.advance / 2.0, gx, gy, tangent);
    const RichLinkGlyph outline = layout.Glyph(i, 0, static_cast<float>(HundredthDegToRad(tangent)));
    if (gLinkPocketKind > 0)
      machining.ClearLinkTextOutlines(gx, gy, outline.contours, outline.points, gLinkPocketKind, gLinkOverlap,
                                      gLinkPocketAngle, error);
    else
      machining.FollowLinkTextOutlines(gx, gy, outline.contours, outline.points, error);
    x += g.advance;
  }
  layout.Clear();
}

bool LinkStrokeArcTextElement(int32_t& element, int16_t& error) {
  error = 0;
  bool gave = false;
  if (!OpenLinkText(element, gave, error)) return !gave;
  const ElementRecord* rec = LinkElement(element, error);
  if (rec == nullptr) return true;
  const ElementRecord e = *rec;
  const float f = LinkScaleFactor();
  const int32_t cx = ScaleLinkCoordinate(e.linkX2, f), cy = ScaleLinkCoordinate(e.linkY2, f);
  const int32_t px = ScaleLinkCoordinate(e.linkX1, f), py = ScaleLinkCoordinate(e.linkY1, f);
  const int32_t height = Nearest(LinkView().DrawingScale() * static_cast<float>(e.value104));
  const int16_t font = e.word112, spacing = e.textFlags, flags = e.plane;
  const float slant = e.real100;
  const std::string& stored = LinkTextOf(e);
  // An empty text is linked without a record.
  if (stored.empty()) return true;
  if (!StrokeFontUsable(font)) {
    error = kLinkErrUnknownFont;
    return true;
  }
  const std::string text = Utf8ToOem(stored);
  const size_t fi = static_cast<size_t>(font);
  const double unit = static_cast<double>(height) / gStrokeFont[fi].designHeight;
  const double r = VectorLengthLong(px - cx, py - cy);
  const int32_t gap = r > 0 ? HalfUp(std::atan((spacing / 2) * unit / r) * 36000.0 / kLayoutPi) : 0;
  const double band = HalfUp(unit * gStrokeFont[fi].fullHeight);
  const auto total = [&](double radius) {
    return GetStrokeTextArcAngle(radius, slant, height, spacing, font, text);
  };
  ArcTextWalk walk(cx, cy, px, py, e.angle1, e.angle2, flags, band, height, total);
  bool firstGlyph = true;
  for (const char ch : text) {
    const size_t g = static_cast<size_t>(std::clamp(static_cast<unsigned char>(ch) - 32, 0, 223));
    const StrokeGlyphRecord& glyph = gStrokeGlyphs[fi][g];
    int32_t x = 0, y = 0, tangent = 0;
    walk.Step(glyph.advance * unit / 2.0, x, y, tangent);
    walk.Advance(gap);
    if (glyph.count < 3) continue;
    if (firstGlyph) {
      firstGlyph = false;
      gLinkPosX = x;
      gLinkPosY = y;
      gLinkAppendIndex = gProgramRecordIndex + 1;
      AppendTechnologyChange(x, y, error);
      if (error != 0) return true;
    } else {
      ProgramRecord* rapid = AppendLinkRecord(kCmdRapid, error);
      if (rapid == nullptr) return true;
      rapid->axisMask = kAxisX | kAxisY;
      rapid->x = x;
      rapid->y = y;
      rapid->param5 = Low16(gLinkToolRadius);
    }
    ProgramRecord* rec61 = AppendLinkRecord(kCodeGlyph, error, false);
    if (rec61 == nullptr) return true;
    rec61->axisMask = static_cast<int32_t>(g);
    rec61->param1 = font;
    rec61->param2 = gLinkFeedCode;
    rec61->param3 = flags;
    rec61->param4 = spacing;
    rec61->param5 = Low16(gLinkToolRadius);
    rec61->param6 = e.textAlign;
    const float tau = static_cast<float>(HundredthDegToRad(tangent));
    rec61->x = HalfUp(static_cast<double>(tau / kGlyphPi * 18000.0f));
    rec61->y = gLinkTotalDepth;
    rec61->z = gLinkSafeZ;
    rec61->u = gLinkInfeed;
    rec61->value44 = HalfUp(static_cast<double>(slant / kGlyphPi * 18000.0f));
    rec61->value48 = height;
    rec61->feed = gLinkFeed;
    gProgramRecordIndex = gLinkAppendIndex - 1;
  }
  CloseArcText(element, error);
  return true;
}
