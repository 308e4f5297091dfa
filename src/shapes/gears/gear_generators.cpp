// The gear profile is built for one tooth (or, for the internal gear, one
// tooth space) symmetric about the +y axis and turned into place for every
// tooth. The construction runs in single precision with pi as 3.141593.
#include "shapes/gears/gear_generators.h"

#include <array>
#include <cmath>
#include <vector>

#include "cam/geometry/geometry_hooks.h"
#include "shapes/new_elements.h"
#include "shapes/state.h"

namespace {

constexpr float kPi = 3.141593f;
constexpr float kPressureAngle = kPi / 9;

int32_t Round(double v) { return static_cast<int32_t>(std::nearbyint(v)); }

struct Pt {
  float x = 0, y = 0;
  bool Dropped() const { return y == 0; }
  float Length() const { return std::sqrt(x * x + y * y); }
  // The angle from the +y axis, positive towards +x.
  float Offset() const { return std::atan(x / y); }
};

struct Profile {
  int16_t n = 0;
  float ri = 0, ro = 0;
  std::vector<Pt> p;  // 0 .. 2n: left flank 0 .. n-1, its mirror n .. 2n-1
  float alpha = 0;    // offset angle of the left flank's end on ro
  float betaR = 0;    // offset angle of the right flank's end on ri
};

// The point where the segment a -> b crosses the circle of radius r about the
// centre (a inside, b outside).
Pt OntoCircle(Pt a, Pt b, float r) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double qa = dx * dx + dy * dy, qb = 2 * (a.x * dx + a.y * dy), qc = double{a.x} * a.x + double{a.y} * a.y - double{r} * r;
  const double disc = qb * qb - 4 * qa * qc;
  if (qa == 0 || disc < 0) return b;
  const double s = (-qb + std::sqrt(disc)) / (2 * qa);
  return {static_cast<float>(a.x + s * dx), static_cast<float>(a.y + s * dy)};
}

bool BuildProfile(bool internal, Profile& out) {
  const float m = gGearModule;
  const int16_t n = gGearResolution;
  if (n < 2 || gGearToothCount < 1 || !(m > 0)) return false;
  const float r = static_cast<float>(gGearToothCount) * m / 2;
  const float hf = 1.166f * m;
  out.n = n;
  out.ri = internal ? r - m : r - hf;
  out.ro = internal ? r + hf : r + m;
  const float rb = r * std::cos(kPressureAngle);
  const float l = r * std::sin(kPressureAngle);
  const float psi = std::asin(kPi * m / (4 * r));
  const int k1 = n - 1;
  const float delta = 2 * std::asin((l / static_cast<float>(k1)) / (2 * rb));
  const float theta0 = kPressureAngle - static_cast<float>(k1) * delta;
  std::vector<Pt>& p = out.p;
  p.assign(static_cast<size_t>(2 * n + 1), Pt{});
  for (int i = 0; i <= k1; ++i) {
    const float theta = theta0 + 2 * static_cast<float>(i) * delta;
    const float t = static_cast<float>(i) * (l / (static_cast<float>(k1) / 2));
    const float qx = rb * std::sin(theta) - t * std::cos(theta);
    const float qy = rb * std::cos(theta) + t * std::sin(theta);
    // Turned anticlockwise by psi.
    p[static_cast<size_t>(i)] = {qx * std::cos(psi) - qy * std::sin(psi), qx * std::sin(psi) + qy * std::cos(psi)};
  }
  if (p[static_cast<size_t>(k1)].Length() < out.ro) return false;
  // Outer end: cut at ro, the rest dropped.
  int outer = k1;
  for (int i = 0; i <= k1; ++i) {
    if (p[static_cast<size_t>(i)].Length() > out.ro) {
      outer = i;
      break;
    }
  }
  for (int i = outer + 1; i <= n; ++i) p[static_cast<size_t>(i)] = Pt{};
  if (outer > 0) p[static_cast<size_t>(outer)] = OntoCircle(p[static_cast<size_t>(outer - 1)], p[static_cast<size_t>(outer)], out.ro);
  // Inner end: the points inside ri dropped (point 0 always), the first one
  // left moved onto ri along its radius.
  int inner = 0;
  while (inner <= k1 && p[static_cast<size_t>(inner)].Length() < out.ri) ++inner;
  for (int i = 0; i < inner; ++i) p[static_cast<size_t>(i)] = Pt{};
  p[0] = Pt{};
  for (int i = 0; i <= n; ++i) {
    Pt& q = p[static_cast<size_t>(i)];
    if (q.Dropped()) continue;
    const float beta = q.Offset();
    q = {out.ri * std::sin(beta), out.ri * std::cos(beta)};
    break;
  }
  for (int i = n; i >= 0; --i) {
    if (!p[static_cast<size_t>(i)].Dropped()) {
      out.alpha = p[static_cast<size_t>(i)].Offset();
      break;
    }
  }
  for (int i = 0; i <= k1; ++i) {
    const Pt& src = p[static_cast<size_t>(k1 - i)];
    p[static_cast<size_t>(n + i)] = src.Dropped() ? Pt{} : Pt{-src.x, src.y};
  }
  for (int i = 2 * n; i >= 0; --i) {
    if (!p[static_cast<size_t>(i)].Dropped()) {
      out.betaR = p[static_cast<size_t>(i)].Offset();
      break;
    }
  }
  return true;
}

// Writes records until the store refuses one; the status stays.
class Writer {
 public:
  explicit Writer(const ElementRecord& base) : base_(base) {}
  bool Put(const ElementRecord& r) {
    if (status_ != 0) return false;
    return AppendGeneratedElement(r, status_);
  }
  bool Line(int16_t type, bool construction, int16_t dash, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
            int32_t seq = 0) {
    ElementRecord r = construction ? ConstructionElement(base_, type, dash) : OutlineElement(base_, type);
    r.x1 = x1, r.y1 = y1, r.x2 = x2, r.y2 = y2;
    r.runSeq = seq;
    return Put(r);
  }
  int16_t status() const { return status_; }
  const ElementRecord& base() const { return base_; }

 private:
  const ElementRecord& base_;
  int16_t status_ = 0;
};

struct IPt {
  int32_t x = 0, y = 0;
  bool operator==(const IPt&) const = default;
};

// A profile point turned by rot about the centre, in 1/100 mm.
IPt Turned(const Pt& p, float rot) {
  if (p.Dropped()) return {};
  const float d = p.Length();
  const float a = kPi / 2 - p.Offset() + rot;
  return {Round(100.0f * d * std::cos(a)), Round(100.0f * d * std::sin(a))};
}

// One flank: segments between consecutive turned points from..to; a run of
// one segment is a plain line.
bool WriteFlank(Writer& w, const Profile& pr, int from, int to, float rot, int32_t x, int32_t y) {
  std::vector<std::array<IPt, 2>> segments;
  IPt prev = Turned(pr.p[static_cast<size_t>(from)], rot);
  for (int i = from + 1; i <= to; ++i) {
    const IPt cur = Turned(pr.p[static_cast<size_t>(i)], rot);
    if (!(cur == prev) && !(prev == IPt{}) && !(cur == IPt{})) segments.push_back({prev, cur});
    prev = cur;
  }
  const bool single = segments.size() == 1;
  for (size_t k = 0; k < segments.size(); ++k) {
    const auto& s = segments[k];
    if (!w.Line(single ? kElLine : kElPolygon, false, 0, x + s[0].x, y + s[0].y, x + s[1].x, y + s[1].y,
                single ? 0 : static_cast<int32_t>(k + 1)))
      return false;
  }
  return true;
}

// An arc about the centre from the point at the offset angle on the radius,
// turned by rot, over the angles end .. start.
bool WriteArc(Writer& w, float radius, float offset, float rot, float start, float end, int32_t x, int32_t y) {
  const IPt p = Turned(Pt{radius * std::sin(offset), radius * std::cos(offset)}, rot);
  ElementRecord r = OutlineElement(w.base(), kElArc);
  r.x1 = x + p.x, r.y1 = y + p.y;
  r.x2 = x, r.y2 = y;
  r.angle1 = start;
  r.angle2 = end;
  return w.Put(r);
}

int16_t GenerateGear(bool internal, int32_t x, int32_t y, const ElementRecord& base) {
  Profile pr;
  GeometryViewHooks& view = GeometryView();
  if (!BuildProfile(internal, pr)) return kGearProfileTooShort;
  view.SuspendHoverSearch();
  Writer w(base);
  const float r = static_cast<float>(gGearToothCount) * gGearModule / 2;
  const int16_t pitchDash = view.LineDashPattern(6);
  const int32_t bore = static_cast<int32_t>(std::floor(gGearDiameter / 2.0));
  bool ok = w.Line(kElCircle, true, pitchDash, x + Round(100.0f * r), y, x, y) &&
            w.Line(kElLine, true, -1, x - 500, y, x + 500, y) && w.Line(kElLine, true, -1, x, y - 500, x, y + 500) &&
            (bore <= 2 || w.Line(kElCircle, false, 0, x + bore, y, x, y));
  const int16_t z = gGearToothCount;
  const int n = pr.n;
  for (int k = 0; ok && k < z; ++k) {
    const float rot = 2 * kPi - static_cast<float>(k) * 2 * kPi / static_cast<float>(z);
    ok = WriteFlank(w, pr, 0, n - 1, rot, x, y) &&
         WriteArc(w, pr.ro, pr.alpha, rot, kPi / 2 - pr.alpha + rot, kPi / 2 + pr.alpha + rot, x, y) &&
         WriteFlank(w, pr, n, 2 * n - 1, rot, x, y) &&
         WriteArc(w, pr.ri, pr.betaR, rot, kPi / 2 - pr.betaR + rot,
                  kPi / 2 - (2 * kPi / static_cast<float>(z) - pr.betaR) + rot, x, y);
  }
  view.PaintElementsFromIndex();
  view.ResumeHoverSearch();
  return w.status();
}

}  // namespace

int16_t GenerateExternalGear(int32_t x, int32_t y, const ElementRecord& base) { return GenerateGear(false, x, y, base); }

int16_t GenerateInternalGear(int32_t x, int32_t y, const ElementRecord& base) { return GenerateGear(true, x, y, base); }

int16_t GenerateGearRack(int32_t x, int32_t y, const ElementRecord& base) {
  GeometryViewHooks& view = GeometryView();
  view.SuspendHoverSearch();
  const float m = gGearModule;
  const float hf = 1.166f * m, h = m + hf, p = kPi * m;
  const float tan20 = std::tan(kPressureAngle);
  const int32_t lr = Round(100.0f * static_cast<float>(gGearToothCount) * p);
  const int32_t b = Round(200.0f * m), hp = Round(100.0f * (2 * m + hf)), ht = Round(100.0f * h);
  const bool horizontal = gRackHorizontal != 0;
  Writer w(base);
  const auto line = [&](bool construction, int16_t dash, int32_t u1, int32_t v1, int32_t u2, int32_t v2) {
    if (horizontal) return w.Line(kElLine, construction, dash, x + u1, y + v1, x + u2, y + v2);
    return w.Line(kElLine, construction, dash, x - v1, y + u1, x - v2, y + u2);
  };
  bool ok = line(true, view.LineDashPattern(6), 0, hp, lr, hp) && line(false, 0, 0, 0, lr, 0) &&
            line(false, 0, 0, 0, 0, b) && line(false, 0, lr, 0, lr, b);
  for (int i = 0; ok && i < gGearToothCount; ++i) {
    const float s = static_cast<float>(i) * p;
    const int32_t u0 = Round(100.0f * s), u1 = Round(100.0f * (s + h * tan20));
    const int32_t u2 = Round(100.0f * (s + (hf - m) * tan20 + p / 2));
    const int32_t u3 = Round(100.0f * (s + p / 2 + 2 * hf * tan20)), u4 = Round(100.0f * (s + p));
    ok = line(false, 0, u0, b, u1, b + ht) && line(false, 0, u1, b + ht, u2, b + ht) &&
         line(false, 0, u2, b + ht, u3, b) && line(false, 0, u3, b, u4, b);
  }
  view.PaintElementsFromIndex();
  view.ResumeHoverSearch();
  return w.status();
}
