// The per-type rules of mirror, move and rotate: how the copy of one element
// is turned, one function per kind of element, in one table per operation.
#include "cam/geometry/transform_rules.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>

#include "cam/geometry/geometry_hooks.h"
#include "cam/geometry/state.h"
#include "core/drawing_state.h"
#include "core/geometry/angles.h"
#include "core/geometry/rotate_point.h"
#include "core/records/element_kinds.h"
#include "core/services/view_hooks.h"
#include "files/state.h"
#include "platform/int_helpers.h"

namespace {

using Rule = TransformRule;
using RuleTable = TransformRuleTable;

// Under the default rounding mode halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4.
int32_t RoundEven(double v) { return static_cast<int32_t>(std::nearbyint(v)); }
// Callers widen to 64 bits before they add, so a sum beyond the 32-bit range is pinned to its
// limit here instead of wrapping round.
int32_t Clamp32(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

// Fills the table with the fallback first, so a type no Set call names still has a callable rule
// and no slot stays null.
RuleTable Fill(Rule fallback) {
  RuleTable t{};
  t.fill(fallback);
  return t;
}

// Overwrites what the slot held, so a type named in two calls ends with the later rule.
void Set(RuleTable& t, std::initializer_list<int16_t> types, Rule rule) {
  for (const int16_t type : types) t[TypeSlot(type)] = rule;
}

// False tells the pass not to append the copy.
bool Drop(ElementRecord&, const ElementRecord&, const TransformOp&, PendingCopy&) { return false; }
// Takes visible from the source again, whatever the copy holds by the time the rule runs.
bool KeepUnchanged(ElementRecord& c, const ElementRecord& s, const TransformOp&, PendingCopy&) {
  c.visible = s.visible;
  return true;
}

// Raises the counter before handing it out, so right after a call gMaxZoneId is the id just given.
// The rectangle zone rules rely on this when they fill newZoneId.
int32_t NextZoneId() { return ++gMaxZoneId; }

// A copied zone circle or section: the copy gets a zone of its own, and the
// source's section is copied into it once the copy is committed.
void CopyZoneSection(ElementRecord& c, const ElementRecord& s, PendingCopy& p) {
  p.zoneId = s.zoneId;
  p.section = s.zoneSection;
  // The source's zone and section are noted from s, as c loses its old zone id here.
  c.zoneId = NextZoneId();
  p.newZoneId = c.zoneId;
  p.follow = ZoneFollow::kCopySection;
}

// -- Mirror. A coordinate v becomes 2c - v; angles reflect about the axis.
constexpr float kMirrorPi = 3.1415927f;
// For angles above pi the vertical reflection subtracts from 3 pi rather than pi, which keeps the
// result from going negative: 300 degrees becomes 540 - 300 = 240.
constexpr float kMirrorThreePi = 9.424778f;
constexpr float kMirrorTwoPi = 6.2831855f;

bool Vertical(const TransformOp& op) { return op.axis == 0; }
// With c = 100, v = 30 becomes 170. Twice the axis is formed in 64 bits, since 2c alone can leave
// the 32-bit range.
int32_t Reflect(int32_t v, const TransformOp& op) { return Clamp32(2 * static_cast<int64_t>(op.c) - v); }

// Expects an angle within one turn. About a vertical axis 30 degrees becomes 150; about a
// horizontal one 90 becomes 270.
float ReflectAngle(float a, const TransformOp& op) {
  if (Vertical(op)) return a <= kMirrorPi ? kMirrorPi - a : kMirrorThreePi - a;
  // 2 pi - a, wrapped once with the same 2 pi, so 0 stays 0.
  float s = kMirrorTwoPi - a;
  if (s >= kMirrorTwoPi) s -= kMirrorTwoPi;
  // Only an angle above 2 pi gets here negative; one turn is added, so more than one turn too many
  // is not taken out.
  if (s < 0) s += kMirrorTwoPi;
  return s;
}

// Only the coordinate across the axis changes: x for a vertical axis, y for a horizontal one.
void ReflectFirst(ElementRecord& c, const TransformOp& op) {
  if (Vertical(op)) c.x1 = Reflect(c.x1, op);
  else c.y1 = Reflect(c.y1, op);
}
void ReflectSecond(ElementRecord& c, const TransformOp& op) {
  if (Vertical(op)) c.x2 = Reflect(c.x2, op);
  else c.y2 = Reflect(c.y2, op);
}
// Bit 0 records a flip about a vertical axis, bit 1 one about a horizontal axis. Being toggled, a
// second mirror of the same kind clears it again: 1 mirrored about a horizontal axis gives 3, and
// once more gives 1.
void ToggleMirrorFlag(ElementRecord& c, const TransformOp& op) {
  c.textAlign = static_cast<int16_t>(c.textAlign ^ (Vertical(op) ? 1 : 2));
}

bool MirrorBoth(ElementRecord& c, const ElementRecord&, const TransformOp& op, PendingCopy&) {
  ReflectFirst(c, op);
  ReflectSecond(c, op);
  return true;
}
bool MirrorFirst(ElementRecord& c, const ElementRecord&, const TransformOp& op, PendingCopy&) {
  ReflectFirst(c, op);
  return true;
}
// One anchor point and two directions: x2 and y2 stay as they are, and the reflected angles carry
// the change. Angles 0 and 90 degrees about a vertical axis become 180 and 90.
bool MirrorBox(ElementRecord& c, const ElementRecord&, const TransformOp& op, PendingCopy&) {
  ReflectFirst(c, op);
  c.angle1 = ReflectAngle(c.angle1, op);
  c.angle2 = ReflectAngle(c.angle2, op);
  return true;
}
bool MirrorSlot(ElementRecord& c, const ElementRecord& s, const TransformOp& op, PendingCopy& p) {
  MirrorBox(c, s, op, p);
  ToggleMirrorFlag(c, op);
  return true;
}
// The box's far corner along the mirrored side becomes its anchor.
bool MirrorRichText(ElementRecord& c, const ElementRecord&, const TransformOp& op, PendingCopy&) {
  // A vertical axis uses the side x2 along angle1, a horizontal one the side y2 along angle2. With
  // x1 = 100, x2 = 40, angle1 = 0 and c = 200 the anchor first goes to 140, then reflects to 260,
  // so the box covers 260 to 300 with its angles unchanged.
  const double side = static_cast<float>(Vertical(op) ? c.x2 : c.y2);
  const double a = Vertical(op) ? c.angle1 : c.angle2;
  c.x1 = Clamp32(static_cast<int64_t>(c.x1) + RoundEven(std::cos(a) * side));
  c.y1 = Clamp32(static_cast<int64_t>(c.y1) + RoundEven(std::sin(a) * side));
  // Must follow the shift to the far corner; reflecting the old anchor would put the box on the
  // wrong side of it.
  ReflectFirst(c, op);
  ToggleMirrorFlag(c, op);
  return true;
}
// Unlike the rich label, the anchor is not moved along a side first; the angles stay and the
// toggled flag records the flip.
bool MirrorStrokeText(ElementRecord& c, const ElementRecord&, const TransformOp& op, PendingCopy&) {
  ReflectFirst(c, op);
  ToggleMirrorFlag(c, op);
  return true;
}
// Arcs run clockwise: the reflected arc starts where the original ended.
bool MirrorArc(ElementRecord& c, const ElementRecord&, const TransformOp& op, PendingCopy&) {
  // An arc from 90 to 0 degrees, mirrored about a vertical axis, is swapped to 0 and 90 and
  // reflected to 180 and 90: still clockwise.
  std::swap(c.angle1, c.angle2);
  // The radius is measured while start point and centre still belong together; after the centre is
  // reflected the distance would be wrong.
  const double r = PythagSngL(c.x1 - c.x2, c.y1 - c.y2);
  ReflectSecond(c, op);
  c.angle1 = ReflectAngle(c.angle1, op);
  c.angle2 = ReflectAngle(c.angle2, op);
  // The start point is computed anew from the reflected centre, the new start angle and the
  // radius, so that point and angle1 agree.
  c.x1 = Clamp32(static_cast<int64_t>(c.x2) + RoundEven(std::cos(static_cast<double>(c.angle1)) * r));
  c.y1 = Clamp32(static_cast<int64_t>(c.y2) + RoundEven(std::sin(static_cast<double>(c.angle1)) * r));
  return true;
}
bool MirrorObliqueDimension(ElementRecord& c, const ElementRecord& s, const TransformOp& op, PendingCopy& p) {
  MirrorBoth(c, s, op, p);
  // For this type angle1 and angle2 hold the x and y of a point, not angles, hence Reflect instead
  // of ReflectAngle.
  float& f = Vertical(op) ? c.angle1 : c.angle2;
  f = static_cast<float>(Reflect(RoundEven(f), op));
  return true;
}
bool MirrorRadiusDimension(ElementRecord& c, const ElementRecord&, const TransformOp& op, PendingCopy&) {
  ReflectFirst(c, op);
  c.angle1 = ReflectAngle(c.angle1, op);
  return true;
}
bool MirrorPicture(ElementRecord& c, const ElementRecord&, const TransformOp& op, PendingCopy&) {
  ReflectFirst(c, op);
  // The sign of the extent carries the flip, so mirroring twice restores it. Widening first lets
  // INT32_MIN negate to a clamped INT32_MAX.
  if (Vertical(op)) c.x2 = Clamp32(-static_cast<int64_t>(c.x2));
  else c.y2 = Clamp32(-static_cast<int64_t>(c.y2));
  return true;
}
// The rectangular zone is anchored at a corner: the reflected zone's anchor
// is the far corner of the side that is reflected.
bool MirrorZoneRect(ElementRecord& c, const ElementRecord& s, const TransformOp& op, PendingCopy& p) {
  c.visible = s.visible;
  p.zoneId = s.zoneId;
  // A replacing mirror keeps the source's zone id; newZoneId is then just the highest id given so
  // far.
  if (op.copy) c.zoneId = NextZoneId();
  p.newZoneId = gMaxZoneId;
  p.axis = op.axis;
  const auto twice = 2 * static_cast<int64_t>(op.c);
  if (Vertical(op)) {
    // angle1 of 0 means side x2 runs along x. With x1 = 100, x2 = 50 and c = 200 the zone covers
    // 100 to 150, and the new anchor is 400 - 150 = 250.
    if (c.angle1 == 0) {
      c.x1 = Clamp32(twice - (static_cast<int64_t>(c.x1) + c.x2));
      p.follow = ZoneFollow::kShift;
    } else if (c.angle2 == 0) {
      // Here side y2 is the one along x, so it gives the far corner.
      c.x1 = Clamp32(twice - (static_cast<int64_t>(c.x1) + c.y2));
      p.follow = ZoneFollow::kMirror;
    }
  } else if (c.angle1 == 0) {
    c.y1 = Clamp32(twice - (static_cast<int64_t>(c.y1) + c.y2));
    p.follow = ZoneFollow::kMirror;
  } else if (c.angle2 == 0) {
    // With angle2 at 0 side x2 runs towards smaller y, hence the minus. For y1 = 100, x2 = 50 and
    // c = 200 the zone covers 50 to 100, and the anchor becomes 400 - 50 = 350.
    c.y1 = Clamp32(twice - (static_cast<int64_t>(c.y1) - c.x2));
    p.follow = ZoneFollow::kShift;
  }
  // Taken after the anchor is final: the distance from the source's anchor to the copy's, 150 in a
  // move from 100 to 250.
  p.offset = Vertical(op) ? c.x1 - s.x1 : c.y1 - s.y1;
  p.length = c.x2;
  return true;
}
bool MirrorZoneCircle(ElementRecord& c, const ElementRecord& s, const TransformOp& op, PendingCopy& p) {
  if (Vertical(op)) {
    c.x2 = Reflect(c.x2, op);
    // The first point keeps its x offset from the centre instead of being reflected: x1 = 120 and
    // x2 = 100 about c = 200 give 320 and 300, not 280 and 300. The radius is the same either way.
    c.x1 = Clamp32(static_cast<int64_t>(c.x2) - (static_cast<int64_t>(s.x2) - s.x1));
  } else {
    c.y1 = Reflect(c.y1, op);
    c.y2 = Reflect(c.y2, op);
  }
  // When replacing, the zone id stays and no follow-up is asked for.
  if (op.copy) CopyZoneSection(c, s, p);
  return true;
}

// A type not listed has its first point reflected. The move and rotation tables have other
// fallbacks, so a new element type needs a look at all three.
RuleTable BuildMirrorRules() {
  RuleTable t = Fill(MirrorFirst);
  Set(t, {kElLine, kElCircle, kElPolygon, kElCurveInterpolation, kElCurveApproximation, kElFreehand, kElEllipse,
          kElDimHorizontal, kElDimVertical, kElTechnology, kElAddTechnology, kElEdgeContour, kEl3DPolygon,
          kEl3DInterpolation},
      MirrorBoth);
  Set(t, {kElRectangle}, MirrorBox);
  Set(t, {kElSlot}, MirrorSlot);
  Set(t, {kElRichLabel}, MirrorRichText);
  Set(t, {kElRichEngraving, kElStrokeLabel, kElStrokeEngraving, kElStrokeLabelMulti, kElStrokeEngravingMulti},
      MirrorStrokeText);
  Set(t, {kElArc, kElDimAngle, kElTrueTypeOnArc, kElStrokeOnArc}, MirrorArc);
  Set(t, {kElDimAligned}, MirrorObliqueDimension);
  Set(t, {kElDimRadius}, MirrorRadiusDimension);
  Set(t, {kElPicture}, MirrorPicture);
  // The reference point never reaches the pass: the selection removes it.
  Set(t, {kElZoneRectangle}, MirrorZoneRect);
  Set(t, {kElZoneCircle}, MirrorZoneCircle);
  // Sections are not appended as elements of their own; a zone rule that wants them to follow says
  // so in p.follow.
  Set(t, {kElZoneSection}, Drop);
  return t;
}

// -- Move and copy by (dx, dy).
void ShiftFirst(ElementRecord& c, const TransformOp& op) {
  c.x1 = Clamp32(static_cast<int64_t>(c.x1) + op.dx);
  c.y1 = Clamp32(static_cast<int64_t>(c.y1) + op.dy);
}
void ShiftSecond(ElementRecord& c, const TransformOp& op) {
  c.x2 = Clamp32(static_cast<int64_t>(c.x2) + op.dx);
  c.y2 = Clamp32(static_cast<int64_t>(c.y2) + op.dy);
}
// Adds in double and rounds to float once. 1 + 16777217 gives 16777218, while a float sum would
// first round the offset and end at 16777216.
float ShiftSingle(float f, int32_t d) { return static_cast<float>(static_cast<double>(f) + d); }

bool MoveBoth(ElementRecord& c, const ElementRecord&, const TransformOp& op, PendingCopy&) {
  ShiftFirst(c, op);
  ShiftSecond(c, op);
  return true;
}
bool MoveFirst(ElementRecord& c, const ElementRecord&, const TransformOp& op, PendingCopy&) {
  ShiftFirst(c, op);
  return true;
}
bool MoveDimHorizontal(ElementRecord& c, const ElementRecord& s, const TransformOp& op, PendingCopy& p) {
  MoveBoth(c, s, op, p);
  // angle1 of a horizontal dimension holds a y coordinate, so it takes dy; the vertical one holds
  // an x and takes dx.
  c.angle1 = ShiftSingle(c.angle1, op.dy);
  return true;
}
bool MoveDimVertical(ElementRecord& c, const ElementRecord& s, const TransformOp& op, PendingCopy& p) {
  MoveBoth(c, s, op, p);
  c.angle1 = ShiftSingle(c.angle1, op.dx);
  return true;
}
bool MoveDimAligned(ElementRecord& c, const ElementRecord& s, const TransformOp& op, PendingCopy& p) {
  MoveBoth(c, s, op, p);
  c.angle1 = ShiftSingle(c.angle1, op.dx);
  c.angle2 = ShiftSingle(c.angle2, op.dy);
  return true;
}
// The visible window is held relative to the zero point: it moves with it.
bool MoveZeroPoint(ElementRecord& c, const ElementRecord&, const TransformOp& op, PendingCopy&) {
  // A copying operation adds no second zero point, and returning early also leaves the globals and
  // the view alone.
  if (op.copy) return false;
  ShiftFirst(c, op);
  gWorkpieceZeroX = c.x1;
  gWorkpieceZeroY = c.y1;
  // Moving the zero point by dx = 200 turns a window of 0 to 1000 into -200 to 800, so the same
  // part of the drawing stays in sight.
  gViewXMin -= op.dx, gViewXMax -= op.dx;
  gViewYMin -= op.dy, gViewYMax -= op.dy;
  View().ApplyDrawFrame();
  return true;
}
bool MoveOnlyFirst(ElementRecord& c, const ElementRecord&, const TransformOp& op, PendingCopy&) {
  if (op.copy) return false;
  ShiftFirst(c, op);
  return true;
}
bool MoveOnlyBoth(ElementRecord& c, const ElementRecord& s, const TransformOp& op, PendingCopy& p) {
  if (op.copy) return false;
  return MoveBoth(c, s, op, p);
}
bool MoveReferencePoint(ElementRecord& c, const ElementRecord&, const TransformOp& op, PendingCopy&) {
  if (op.copy) return false;
  ShiftFirst(c, op);
  // The globals repeat the record's position and must change with it.
  gReferencePointX = c.x1;
  gReferencePointY = c.y1;
  return true;
}
bool MoveZoneRect(ElementRecord& c, const ElementRecord& s, const TransformOp& op, PendingCopy& p) {
  p.zoneId = s.zoneId;
  if (op.copy) c.zoneId = NextZoneId();
  p.newZoneId = gMaxZoneId;
  ShiftFirst(c, op);
  // Asked for in a plain move as well as a copy, unlike the circle zone, which needs a follow-up
  // only when copied.
  p.follow = ZoneFollow::kCopySections;
  return true;
}
bool MoveZoneCircle(ElementRecord& c, const ElementRecord& s, const TransformOp& op, PendingCopy& p) {
  if (op.copy) CopyZoneSection(c, s, p);
  ShiftFirst(c, op);
  ShiftSecond(c, op);
  return true;
}

// Types not listed are passed on in place, and that holds for a copying operation too.
RuleTable BuildMoveRules() {
  RuleTable t = Fill(KeepUnchanged);
  Set(t, {kElLine, kElCircle, kElPolygon, kElArc, kElCurveInterpolation, kElCurveApproximation, kElFreehand,
          kElEllipse, kElDimAngle, kElEdgeContour, kEl3DPolygon, kEl3DInterpolation, kElTrueTypeOnArc, kElStrokeOnArc},
      MoveBoth);
  Set(t, {kElRectangle, kElPoint, kElSlot, kElDimRadius, kElClamp, kElZoneStl, kElPicture, kElThread, kElParting,
          kElInfoFileName, kElInfoOperator, kElInfoCreated, kElInfoChangeOperator, kElInfoChanged, kElInfoPrinted,
          kElInfoToday, kElRichLabel, kElRichEngraving, kElStrokeLabel, kElStrokeEngraving, kElStrokeLabelMulti,
          kElStrokeEngravingMulti},
      MoveFirst);
  Set(t, {kElDimHorizontal}, MoveDimHorizontal);
  Set(t, {kElDimVertical}, MoveDimVertical);
  Set(t, {kElDimAligned}, MoveDimAligned);
  Set(t, {kElWorkZeroPoint}, MoveZeroPoint);
  Set(t, {kElUnclampPosition}, MoveOnlyFirst);
  Set(t, {kElTechnology, kElAddTechnology}, MoveOnlyBoth);
  Set(t, {kElReferencePoint}, MoveReferencePoint);
  Set(t, {kElZoneRectangle}, MoveZoneRect);
  Set(t, {kElZoneCircle}, MoveZoneCircle);
  Set(t, {kElZoneSection}, Drop);
  return t;
}

// -- Rotation about gRotateCentreX/Y.
void TurnFirst(ElementRecord& c, const TransformOp& op) {
  // A local is handed over, so op.angle stays the same for the records still to come, whatever the
  // routine does with its argument.
  float a = op.angle;
  RotatePointAboutCentre(c.x1, c.y1, a);
}
void TurnSecond(ElementRecord& c, const TransformOp& op) {
  float a = op.angle;
  RotatePointAboutCentre(c.x2, c.y2, a);
}
// With both false angle2 is left alone, for types that turn by angle1 only.
void TurnAngles(ElementRecord& c, const TransformOp& op, bool both) {
  c.angle1 = AddAnglesRad(op.angle, c.angle1);
  if (both) c.angle2 = AddAnglesRad(op.angle, c.angle2);
}
// The centre turns; the first point keeps its offset (axis-parallel shapes).
void TurnCentreKeepOffset(ElementRecord& c, const TransformOp& op) {
  // The offset must be read before the centre turns. Half a turn about (0, 0) takes centre (100,
  // 0) to (-100, 0), and a first point at (120, 0) goes to (-80, 0), not (-120, 0).
  const int64_t ox = static_cast<int64_t>(c.x1) - c.x2, oy = static_cast<int64_t>(c.y1) - c.y2;
  TurnSecond(c, op);
  c.x1 = Clamp32(c.x2 + ox);
  c.y1 = Clamp32(c.y2 + oy);
}

bool RotateBoth(ElementRecord& c, const ElementRecord&, const TransformOp& op, PendingCopy&) {
  TurnFirst(c, op);
  TurnSecond(c, op);
  return true;
}
bool RotateFirst(ElementRecord& c, const ElementRecord&, const TransformOp& op, PendingCopy&) {
  TurnFirst(c, op);
  return true;
}
bool RotateFirstTwoAngles(ElementRecord& c, const ElementRecord&, const TransformOp& op, PendingCopy&) {
  TurnFirst(c, op);
  TurnAngles(c, op, true);
  return true;
}
bool RotateFirstOneAngle(ElementRecord& c, const ElementRecord&, const TransformOp& op, PendingCopy&) {
  TurnFirst(c, op);
  TurnAngles(c, op, false);
  return true;
}
// Start point and angle1 turn by the same amount, so an arc's start still lies at its start angle.
bool RotateBothTwoAngles(ElementRecord& c, const ElementRecord&, const TransformOp& op, PendingCopy&) {
  TurnFirst(c, op);
  TurnSecond(c, op);
  TurnAngles(c, op, true);
  return true;
}
bool RotateEllipse(ElementRecord& c, const ElementRecord&, const TransformOp& op, PendingCopy&) {
  TurnCentreKeepOffset(c, op);
  return true;
}
// The dimension-line point of an oblique dimension lives in the two single
// fields; it turns with the points.
bool RotateDimAligned(ElementRecord& c, const ElementRecord&, const TransformOp& op, PendingCopy&) {
  TurnFirst(c, op);
  TurnSecond(c, op);
  // The point routine is given whole-number coordinates, so the two floats are rounded first and
  // stored back afterwards.
  int32_t x = RoundEven(c.angle1), y = RoundEven(c.angle2);
  float a = op.angle;
  RotatePointAboutCentre(x, y, a);
  c.angle1 = static_cast<float>(x);
  c.angle2 = static_cast<float>(y);
  return true;
}
// Turned, a horizontal or vertical dimension is an oblique one.
bool RotateDimHorizontal(ElementRecord& c, const ElementRecord& s, const TransformOp& op, PendingCopy& p) {
  c.type = kElDimAligned;
  // x1 and y1 are saved as the dimension-line point before y1 is overwritten. From (10, 50) and
  // (90, 20) come the line point (10, 50) and the measured points (10, 20) and (90, 20), which
  // then turn together.
  c.angle1 = static_cast<float>(c.x1);
  c.angle2 = static_cast<float>(c.y1);
  c.y1 = c.y2;
  return RotateDimAligned(c, s, op, p);
}
bool RotateDimVertical(ElementRecord& c, const ElementRecord& s, const TransformOp& op, PendingCopy& p) {
  c.type = kElDimAligned;
  c.angle1 = static_cast<float>(c.x1);
  c.angle2 = static_cast<float>(c.y1);
  // The vertical case replaces x1 instead: (50, 10) and (20, 90) give the line point (50, 10) and
  // the measured points (20, 10) and (20, 90).
  c.x1 = c.x2;
  return RotateDimAligned(c, s, op, p);
}
bool RotateOnlyFirst(ElementRecord& c, const ElementRecord&, const TransformOp& op, PendingCopy&) {
  if (op.copy) return false;
  TurnFirst(c, op);
  return true;
}
bool RotateOnlyBoth(ElementRecord& c, const ElementRecord&, const TransformOp& op, PendingCopy&) {
  if (op.copy) return false;
  TurnFirst(c, op);
  TurnSecond(c, op);
  return true;
}
bool RotateReferencePoint(ElementRecord& c, const ElementRecord&, const TransformOp& op, PendingCopy&) {
  if (op.copy) return false;
  TurnFirst(c, op);
  gReferencePointX = c.x1;
  gReferencePointY = c.y1;
  // Called once the new reference point is in the globals.
  GeometryView().ShowCursorCoordinates();
  return true;
}
// A polar copy leaves such elements out, whereas a replacing rotation must keep them, as their
// sources are already flagged deleted.
bool RotateOtherwiseUnchanged(ElementRecord& c, const ElementRecord& s, const TransformOp& op, PendingCopy& p) {
  if (op.copy) return false;
  return KeepUnchanged(c, s, op, p);
}
bool RotateZoneRect(ElementRecord& c, const ElementRecord& s, const TransformOp& op, PendingCopy& p) {
  c.visible = s.visible;
  p.zoneId = s.zoneId;
  // Must come before newZoneId is read from the counter, or the copy's follow-up would name the
  // previous zone.
  if (op.copy) c.zoneId = NextZoneId();
  p.newZoneId = gMaxZoneId;
  TurnFirst(c, op);
  // The angles turn before the zone record is committed, so the stored
  // record and its markers agree.
  TurnAngles(c, op, true);
  p.follow = ZoneFollow::kRotate;
  return true;
}
bool RotateZoneCircle(ElementRecord& c, const ElementRecord& s, const TransformOp& op, PendingCopy& p) {
  TurnCentreKeepOffset(c, op);
  if (op.copy) CopyZoneSection(c, s, p);
  return true;
}

// Zone sections are not set here, so they take the fallback and not Drop as in the other two
// tables.
RuleTable BuildRotateRules() {
  RuleTable t = Fill(RotateOtherwiseUnchanged);
  Set(t, {kElLine, kElCircle, kElPolygon, kElCurveInterpolation, kElCurveApproximation, kElFreehand, kElEdgeContour,
          kEl3DPolygon, kEl3DInterpolation},
      RotateBoth);
  Set(t, {kElRectangle, kElSlot, kElZoneStl, kElRichLabel, kElRichEngraving, kElStrokeLabelMulti,
          kElStrokeEngravingMulti},
      RotateFirstTwoAngles);
  Set(t, {kElStrokeLabel, kElStrokeEngraving, kElDimRadius}, RotateFirstOneAngle);
  Set(t, {kElArc, kElDimAngle, kElTrueTypeOnArc, kElStrokeOnArc}, RotateBothTwoAngles);
  Set(t, {kElPoint, kElClamp, kElThread}, RotateFirst);
  Set(t, {kElEllipse}, RotateEllipse);
  Set(t, {kElDimHorizontal}, RotateDimHorizontal);
  Set(t, {kElDimVertical}, RotateDimVertical);
  Set(t, {kElDimAligned}, RotateDimAligned);
  Set(t, {kElUnclampPosition}, RotateOnlyFirst);
  Set(t, {kElTechnology, kElAddTechnology}, RotateOnlyBoth);
  Set(t, {kElReferencePoint}, RotateReferencePoint);
  Set(t, {kElZoneRectangle}, RotateZoneRect);
  Set(t, {kElZoneCircle}, RotateZoneCircle);
  return t;
}
// Filled during static initialisation, so another file's static initialiser must not count on
// these tables being ready.
const RuleTable kMirrorRules = BuildMirrorRules();
const RuleTable kMoveRules = BuildMoveRules();
const RuleTable kRotateRules = BuildRotateRules();

}  // namespace

// Returns a reference to a table that lives as long as the program. A kind other than mirror or
// move gets the rotation rules, so a new kind needs a branch here.
const TransformRuleTable& TransformRulesOf(TransformKind kind) {
  return kind == TransformKind::kMirror ? kMirrorRules : kind == TransformKind::kMove ? kMoveRules : kRotateRules;
}
