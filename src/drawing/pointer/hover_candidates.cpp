// The pick rules of every pick kind as tables by element type.
#include "drawing/pointer/hover_candidates.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <initializer_list>

#include "core/command_ids.h"
#include "core/drawing_state.h"
#include "core/geometry/stroke_font_state.h"
#include "core/records/element_kinds.h"
#include "drawing/commands/state.h"
#include "drawing/state.h"
#include "platform/int_helpers.h"

namespace {

// The points a test looks at.
enum class At : uint8_t {
  // P1 and P2 are the record's own points. C0 to C3 are four derived points and must stay
  // consecutive, because TestPoint computes their pool offset from kC0. E is the first derived
  // point of a type that has at least one.
  kP1, kP2, kC0, kC1, kC2, kC3, kE,
  kA,          // ellipse (P1.x, P2.y)
  kB,          // ellipse (P2.x, P1.y)
  kM,          // thread (P1.x + a / 2, P1.y), a the second point's x word
  kN,          // thread (P1.x + b / 2, P1.y), b the second point's y word
  kOrigin,     // the workpiece zero point's own place (0, 0)
  kDim,        // the dimension test
  kLatheAxis,  // the turning help axis at the edges of the visible window
  kSideLimit,  // x alone: a model section's side limit
  kHorizon,    // y alone: a model section's horizon
};

// Conditions on the active function and the view options.
enum class When : uint8_t {
  kAlways,
  kNotFillet,       // not rounding or chamfering
  kNotCorrOrFillet, // not path correction, rounding or chamfering
  kTechno,          // the technology command
  kNotMovePoint,    // not moving a point
  kMoveHelp,        // moving a point with help lines shown
  kHelp,            // help lines shown
  kDelete,          // the delete command
  kFonts,           // a stroke font is loaded
  kUnrotated,       // the element's rotation is exactly 0
};

// Which records of a multi-part run are candidates.
enum class Run : uint8_t {
  kAny,
  kHead,      // only the run's first record
  kHelpRule,  // with help lines every record and both points, else the head's first point
};

// One point to compare with the pointer. The tests of a rule are tried in order and the first hit
// ends the rule.
struct Test {
  At at = At::kP1;
  // The point handed back on a hit; it may differ from the one tested, as when a circle's P2 snaps
  // to P1.
  At snap = At::kP1;
  // Switches off this test alone, while the condition in Rule rejects the whole element.
  When when = When::kAlways;
  int8_t lineEnd = 0;  // 1 or 2: the match records that end of a line
};

// What one element type offers to one pick kind. A type that no Put has entered keeps used = false
// and is never a candidate for that kind.
struct Rule {
  bool used = false;
  When when = When::kAlways;
  Run run = Run::kAny;
  uint8_t count = 0;
  // Sized for the longest rule, the slot in Kind4 with P1 and C0 to C3.
  std::array<Test, 5> tests{};
};

using KindRules = std::array<Rule, kElementTypeSlots>;

Test T(At a) { return {a, a, When::kAlways, 0}; }
Test T(At a, At snap) { return {a, snap, When::kAlways, 0}; }
Test T(At a, When w) { return {a, a, w, 0}; }
Test End(At a, int8_t end) { return {a, a, When::kAlways, end}; }

// Builds a rule with the tests in the order given, which is also their priority. The list must not
// exceed the size of Rule::tests, as nothing checks it here.
Rule R(std::initializer_list<Test> tests, When w = When::kAlways, Run run = Run::kAny) {
  Rule r;
  r.used = true;
  r.when = w;
  r.run = run;
  for (const Test& t : tests) r.tests[r.count++] = t;
  return r;
}

// A later entry for the same type replaces the earlier one. The type is used directly as the table
// slot, so it must be below kElementTypeSlots.
void Put(KindRules& k, std::initializer_list<int16_t> types, const Rule& r) {
  for (int16_t t : types) k[static_cast<size_t>(t)] = r;
}
// Both ends are included, so this relies on the element types in between being numbered without
// foreign ones among them.
void PutRange(KindRules& k, int16_t from, int16_t to, const Rule& r) {
  for (int16_t t = from; t <= to; ++t) k[static_cast<size_t>(t)] = r;
}

// The shared rules are initialised at run time in the order written. kKinds copies them through
// BuildKinds, so they must stay above it; otherwise the tables would take over empty rules. C0 is
// not tested in the outline, P1 takes its place.
const Rule kOutline = R({T(At::kP1), T(At::kC1), T(At::kC2), T(At::kC3)});
const Rule kEnds = R({T(At::kP1), T(At::kP2)});
const Rule kFirst = R({T(At::kP1)});
const Rule kArc = R({T(At::kP1), T(At::kE), T(At::kP2)});
// With help lines every record of the run offers P1 and P2, without them only the head offers P1.
const Rule kHelpRun = R({T(At::kP1), T(At::kP2)}, When::kAlways, Run::kHelpRule);
const Rule kHead = R({T(At::kP1)}, When::kAlways, Run::kHead);
// Pointing at B also selects the ellipse, but the snap goes to A in both cases.
const Rule kEllipseToA = R({T(At::kA), T(At::kB, At::kA)});
const Rule kEllipse = R({T(At::kA), T(At::kB)});
const Rule kDimension = R({T(At::kDim)});

// Several tests here hand back another point than the one touched, so the snap can lie away from
// the pointer.
KindRules Kind1() {
  KindRules k{};
  Put(k, {kElLine}, kEnds);
  // With P1 (0, 0) and P2 (50, 0), a pointer at (50, 0) snaps to (0, 0).
  Put(k, {kElCircle, kElZoneCircle}, R({T(At::kP1), T(At::kP2, At::kP1)}, When::kNotFillet));
  // The four corners lead to two snap points: C1 and C2 give C2, P1 and C3 give P1.
  Put(k, {kElRectangle, kElZoneRectangle, kElZoneStl},
      R({T(At::kP1), T(At::kC1, At::kC2), T(At::kC2), T(At::kC3, At::kP1)}));
  Put(k, {kElPolygon, kElCurveInterpolation, kElCurveApproximation, kElFreehand}, kHead);
  Put(k, {kElRichEngraving, kElSlot}, R({T(At::kP1)}, When::kNotFillet));
  Put(k, {kElArc}, R({T(At::kP1), T(At::kE)}));
  Put(k, {kElPoint, kElUnclampPosition, kElStrokeEngraving, kElStrokeEngravingMulti},
      R({T(At::kP1)}, When::kNotCorrOrFillet));
  Put(k, {kElEllipse}, R({T(At::kA), T(At::kB, At::kA)}, When::kNotFillet));
  Put(k, {kElTechnology, kElAddTechnology}, R({T(At::kP2)}, When::kNotCorrOrFillet));
  // Outside the technology command these runs are no candidates, and within it only through their
  // first record.
  Put(k, {kElEdgeContour, kEl3DPolygon, kEl3DInterpolation}, R({T(At::kP1)}, When::kTechno, Run::kHead));
  // Both tests snap to M. With P1 (100, 0) and a = -40 that is (80, 0).
  Put(k, {kElThread}, R({T(At::kP1, At::kM), T(At::kM)}, When::kTechno));
  Put(k, {kElParting}, R({T(At::kP1)}, When::kTechno));
  Put(k, {kElTrueTypeOnArc, kElStrokeOnArc}, R({T(At::kP1), T(At::kE)}, When::kNotFillet));
  return k;
}

KindRules Kind2() {
  KindRules k{};
  Put(k, {kElCircle}, kEnds);
  Put(k, {kElArc}, kArc);
  return k;
}

KindRules Kind3() {
  KindRules k{};
  Put(k, {kElRichLabel, kElRichEngraving, kElUnclampPosition}, kFirst);
  PutRange(k, kElInfoFileName, kElInfoToday, kFirst);
  PutRange(k, kElDimHorizontal, kElDimRadius, kDimension);
  // Without a loaded stroke font these texts cannot be picked with this kind.
  Put(k, {kElStrokeLabel, kElStrokeEngraving, kElStrokeLabelMulti, kElStrokeEngravingMulti},
      R({T(At::kP1)}, When::kFonts));
  Put(k, {kElTrueTypeOnArc, kElStrokeOnArc}, R({T(At::kP1), T(At::kE)}));
  return k;
}

KindRules Kind4() {
  KindRules k{};
  Put(k, {kElLine, kElCircle, kElPolygon, kElTechnology, kElZoneCircle, kElZoneSection, kElAddTechnology,
          kElEdgeContour, kEl3DPolygon},
      kEnds);
  Put(k, {kElRectangle, kElZoneRectangle, kElZoneStl, kElPicture, kElParting}, kOutline);
  // P1 works for any function; the other corners count only while a point is moved with help lines
  // on.
  Put(k, {kElRichLabel, kElRichEngraving, kElStrokeLabelMulti, kElStrokeEngravingMulti},
      R({T(At::kP1), T(At::kC1, When::kMoveHelp), T(At::kC2, When::kMoveHelp), T(At::kC3, When::kMoveHelp)}));
  Put(k, {kElArc, kElTrueTypeOnArc, kElStrokeOnArc}, kArc);
  Put(k, {kElPoint, kElUnclampPosition, kElClamp, kElReferencePoint, kElStrokeLabel, kElStrokeEngraving}, kFirst);
  PutRange(k, kElInfoFileName, kElInfoToday, kFirst);
  Put(k, {kElCurveInterpolation, kElCurveApproximation, kEl3DInterpolation}, kHelpRun);
  Put(k, {kElFreehand}, kHead);
  // The conditions sit on the single tests. While a point is moved with help lines off none of
  // them holds, so the slot is then no candidate.
  Put(k, {kElSlot}, R({T(At::kP1, When::kNotMovePoint), T(At::kC0, When::kHelp), T(At::kC1, When::kHelp),
                       T(At::kC2, When::kHelp), T(At::kC3, When::kHelp)}));
  Put(k, {kElEllipse}, kEllipse);
  PutRange(k, kElDimHorizontal, kElDimRadius, kDimension);
  Put(k, {kElWorkZeroPoint}, R({T(At::kOrigin)}));
  // Only the delete command can pick the axis, at the places where it meets the window's edges.
  Put(k, {kElTurningAxis}, R({T(At::kLatheAxis)}, When::kDelete));
  Put(k, {kElThread}, R({T(At::kP1), T(At::kM)}, When::kNotMovePoint));
  return k;
}

// One table for two kinds; BuildKinds assigns it to kind 5 and copies that entry to kind 8.
KindRules Kind5And8() {
  KindRules k{};
  Put(k, {kElLine, kElCircle, kElPolygon, kElZoneCircle, kElEdgeContour, kEl3DPolygon, kElTechnology,
          kElAddTechnology},
      kEnds);
  Put(k, {kElRectangle, kElZoneRectangle, kElZoneStl}, kOutline);
  Put(k, {kElRichLabel, kElRichEngraving, kElPoint, kElSlot, kElUnclampPosition, kElClamp, kElReferencePoint,
          kElStrokeLabel, kElStrokeEngraving, kElStrokeLabelMulti, kElStrokeEngravingMulti},
      kFirst);
  Put(k, {kElArc, kElTrueTypeOnArc, kElStrokeOnArc}, kArc);
  Put(k, {kElCurveInterpolation, kElCurveApproximation, kEl3DInterpolation}, kHelpRun);
  Put(k, {kElFreehand}, kHead);
  Put(k, {kElEllipse}, kEllipse);
  PutRange(k, kElDimHorizontal, kElDimRadius, kDimension);
  Put(k, {kElThread}, R({T(At::kP1), T(At::kM)}));
  return k;
}

KindRules Kind6() {
  KindRules k{};
  Put(k, {kElLine, kElCircle, kElPolygon, kElEdgeContour, kEl3DPolygon}, kEnds);
  Put(k, {kElRectangle, kElParting}, kOutline);
  Put(k, {kElArc}, kArc);
  Put(k, {kElPoint, kElSlot}, kFirst);
  Put(k, {kElCurveInterpolation, kElCurveApproximation, kEl3DInterpolation}, kHelpRun);
  Put(k, {kElFreehand}, kHead);
  Put(k, {kElEllipse}, kEllipseToA);
  return k;
}

KindRules Kind7() {
  KindRules k{};
  Put(k, {kElLine, kElCircle, kElPolygon, kElZoneCircle, kElEdgeContour, kEl3DPolygon}, kEnds);
  Put(k, {kElRectangle, kElZoneRectangle, kElZoneStl, kElPicture, kElParting}, kOutline);
  Put(k, {kElRichLabel, kElRichEngraving, kElPoint, kElSlot, kElStrokeLabel, kElStrokeEngraving,
          kElStrokeLabelMulti, kElStrokeEngravingMulti},
      kFirst);
  Put(k, {kElArc, kElTrueTypeOnArc, kElStrokeOnArc}, kArc);
  Put(k, {kElCurveInterpolation, kElCurveApproximation, kEl3DInterpolation}, kHelpRun);
  Put(k, {kElFreehand}, kHead);
  Put(k, {kElEllipse}, kEllipseToA);
  Put(k, {kElThread}, R({T(At::kP1), T(At::kM)}));
  return k;
}

KindRules Kind9() {
  KindRules k{};
  // The end numbers reach the caller through lineEnd, which tells it whether P1 or P2 of the line
  // was hit.
  Put(k, {kElLine}, R({End(At::kP1, 1), End(At::kP2, 2)}));
  return k;
}

KindRules Kind25() {
  KindRules k{};
  // Lines report the end that was hit; arcs leave the caller's lineEnd as it was.
  Put(k, {kElLine}, R({End(At::kP1, 1), End(At::kP2, 2)}));
  Put(k, {kElArc}, kArc);
  return k;
}

KindRules Kind10() {
  KindRules k{};
  Put(k, {kElLine, kElCircle, kElPolygon, kEl3DPolygon}, kEnds);
  Put(k, {kElRectangle}, kOutline);
  Put(k, {kElArc}, kArc);
  Put(k, {kElCurveInterpolation, kElCurveApproximation, kEl3DInterpolation}, kHelpRun);
  Put(k, {kElFreehand}, kHead);
  Put(k, {kElSlot}, kFirst);
  return k;
}

KindRules Kind11() {
  KindRules k{};
  // The same points as kOutline, but a rectangle with any rotation other than 0 is rejected.
  Put(k, {kElZoneRectangle}, R({T(At::kP1), T(At::kC1), T(At::kC2), T(At::kC3)}, When::kUnrotated));
  return k;
}

KindRules Kind12() {
  KindRules k{};
  Put(k, {kElZoneCircle, kElZoneSection}, kEnds);
  return k;
}

// The fallback for hover kinds without a table of their own, which includes kind 0 and, through
// it, kinds out of range.
KindRules LastTable() {
  KindRules k{};
  Put(k, {kElLine, kElCircle, kElPolygon, kElTechnology, kElZoneCircle, kElZoneSection, kElAddTechnology,
          kElEdgeContour, kEl3DPolygon},
      kEnds);
  Put(k, {kElRectangle, kElZoneRectangle, kElZoneStl, kElPicture, kElParting}, kOutline);
  Put(k, {kElRichLabel, kElRichEngraving, kElPoint, kElSlot, kElReferencePoint, kElStrokeLabel,
          kElStrokeEngraving, kElStrokeLabelMulti, kElStrokeEngravingMulti},
      kFirst);
  PutRange(k, kElInfoFileName, kElInfoToday, kFirst);
  Put(k, {kElArc, kElTrueTypeOnArc, kElStrokeOnArc}, kArc);
  Put(k, {kElCurveInterpolation, kElCurveApproximation, kEl3DInterpolation}, kHelpRun);
  Put(k, {kElFreehand}, kHead);
  Put(k, {kElEllipse}, kEllipseToA);
  // M and N each take half of one word of the second point as an x offset: P1 (100, 0) with a = 20
  // and b = 60 gives (110, 0) and (130, 0).
  Put(k, {kElThread}, R({T(At::kP1), T(At::kM), T(At::kN)}));
  return k;
}

// Elements of another section in the last table: model sections' side
// limits and horizons, by one coordinate.
const Rule kSideLimit = R({T(At::kSideLimit)});
// These rules compare one axis only and take the other snap coordinate from the pointer.
const Rule kHorizon = R({T(At::kHorizon)});
// Used by kind 4 with the delete command, where a section of another section number is picked by
// either end.
const Rule kOtherSectionForDelete = kEnds;

// Pick kinds 13 to 20 (the element hit test).
KindRules Hit13() {
  KindRules k{};
  Put(k, {kElZoneCircle, kElZoneSection}, kEnds);
  Put(k, {kElZoneRectangle, kElZoneStl}, kOutline);
  return k;
}

// Kinds 14 to 17 share these rules; their filters in BuildKinds separate contour, island and free
// elements.
KindRules HitContour() {
  KindRules k{};
  Put(k, {kElLine, kElCircle, kElPolygon}, kEnds);
  Put(k, {kElRectangle}, kOutline);
  Put(k, {kElArc}, kArc);
  Put(k, {kElCurveInterpolation, kElCurveApproximation}, kHelpRun);
  Put(k, {kElFreehand}, kHead);
  Put(k, {kElSlot}, kFirst);
  Put(k, {kElEllipse}, kEllipse);
  return k;
}

KindRules Hit18() {
  KindRules k{};
  Put(k, {kElLine}, kEnds);
  return k;
}

KindRules Hit19() {
  KindRules k{};
  Put(k, {kElPolygon}, kEnds);
  return k;
}

KindRules Hit20() {
  KindRules k{};
  Put(k, {kElZoneRectangle}, kOutline);
  return k;
}

// What a kind asks of an element besides visible layer, pickable, present
// and in the current section.
enum class Further : uint8_t {
  kNone,
  kNotLayer9,
  kSymbolOnly,        // symbol part counter above 0
  kFree,              // in no symbol and no contour
  kOutsideContour,    // contour membership 0
  kInContour,         // contour membership above 0
  kOuterContour,      // in a contour, in no island
  kIsland,            // in a contour and an island
};

// The per-kind conditions on an element, checked before its rule so that a rejected element costs
// no point tests.
struct KindFilter {
  // When set, the layer needs both low flag bits, otherwise bit 0 is enough.
  bool selectable = false;  // layer bit 1 too
  bool lockFree = false;    // pick lock 0
  Further further = Further::kNone;
};

// Filter and rules of one pick kind; the rules are indexed by element type.
struct KindTable {
  KindFilter filter;
  KindRules rules{};
};

// Pick kinds 0 .. 25 of the hover search; 13 to 20 are the hit test's.
struct AllKinds {
  // Indexed directly by the kind, hence 26 slots for 0 to 25.
  std::array<KindTable, 26> hover{};
  // Slots outside 13 to 20 stay empty, and MatchHitCandidate turns such kinds away before it looks
  // here.
  std::array<KindTable, 26> hit{};
};

AllKinds BuildKinds() {
  AllKinds a;
  const KindTable last{{false, false, Further::kNone}, LastTable()};
  // All hover slots get the fallback first and the special tables replace it afterwards. In the
  // opposite order the special tables would be lost.
  for (auto& t : a.hover) t = last;
  a.hover[1] = {{true, true, Further::kNotLayer9}, Kind1()};
  a.hover[2] = {{false, true, Further::kNone}, Kind2()};
  a.hover[3] = {{true, true, Further::kNone}, Kind3()};
  a.hover[4] = {{true, true, Further::kNone}, Kind4()};
  a.hover[5] = {{true, true, Further::kNone}, Kind5And8()};
  // Must come after kind 5 is filled, as it copies the finished entry.
  a.hover[8] = a.hover[5];
  a.hover[6] = {{true, true, Further::kSymbolOnly}, Kind6()};
  a.hover[7] = {{true, true, Further::kFree}, Kind7()};
  a.hover[9] = {{true, true, Further::kFree}, Kind9()};
  a.hover[10] = {{false, true, Further::kNone}, Kind10()};
  a.hover[11] = {{true, true, Further::kNone}, Kind11()};
  a.hover[12] = {{true, true, Further::kNone}, Kind12()};
  // Unlike the other hover kinds with their own table, this one accepts elements with a pick lock.
  a.hover[25] = {{true, false, Further::kFree}, Kind25()};
  a.hit[13] = {{false, true, Further::kNone}, Hit13()};
  a.hit[14] = {{true, true, Further::kOutsideContour}, HitContour()};
  a.hit[15] = {{true, true, Further::kInContour}, HitContour()};
  a.hit[16] = {{true, true, Further::kOuterContour}, HitContour()};
  a.hit[17] = {{true, true, Further::kIsland}, HitContour()};
  a.hit[18] = {{true, true, Further::kFree}, Hit18()};
  a.hit[19] = {{true, true, Further::kNone}, Hit19()};
  a.hit[20] = {{false, true, Further::kNone}, Hit20()};
  return a;
}

// Built once at start-up and only read afterwards. It has to stay below the shared rules, whose
// values it copies.
const AllKinds kKinds = BuildKinds();

// Strict comparison: with tol 5 a difference of 4 matches and 5 does not. The 64-bit difference
// covers coordinates at opposite ends of the range.
bool Near(int32_t a, int32_t b, int32_t tol) { return std::abs(static_cast<int64_t>(a) - b) < tol; }

// Evaluates a condition against the context snapshot, not the live globals, so one search sees the
// same function and view options throughout. Only kUnrotated looks at the element.
bool Holds(When w, const PickContext& c, const PickEntry& e) {
  switch (w) {
    case When::kAlways: return true;
    case When::kNotFillet: return c.function != kCmdRound && c.function != kCmdChamfer;
    case When::kNotCorrOrFillet:
      return c.function != kCmdPathCorrection && c.function != kCmdRound && c.function != kCmdChamfer;
    case When::kTechno: return c.function == kCmdTechnology;
    case When::kNotMovePoint: return c.function != kCmdMovePoint;
    case When::kMoveHelp: return c.function == kCmdMovePoint && c.helpLines;
    case When::kHelp: return c.helpLines;
    case When::kDelete: return c.function == kCmdDelete;
    case When::kFonts: return c.strokeFonts;
    case When::kUnrotated: return e.rotation == 0.0f;
  }
  return false;
}

bool LayerFlags(int16_t layer, int16_t bits) {
  // Layers count from 1. Layer 0, a negative one or one beyond the table has no flags and so fails
  // every test.
  if (layer < 1 || static_cast<size_t>(layer) >= gLayerFlags.size()) return false;
  // All requested bits must be set: a layer with flag 1 passes for bits 1 but not for bits 3.
  return (gLayerFlags[static_cast<size_t>(layer)] & bits) == bits;
}

bool PassesFurther(Further f, const PickEntry& e) {
  switch (f) {
    case Further::kNone: return true;
    case Further::kNotLayer9: return e.layer != 9;
    case Further::kSymbolOnly: return e.symbolSeq > 0;
    // Symbol counter and contour number must both be 0; an element in either is excluded.
    case Further::kFree: return e.symbolSeq == 0 && e.contour == 0;
    case Further::kOutsideContour: return e.contour == 0;
    case Further::kInContour: return e.contour > 0;
    case Further::kOuterContour: return e.contour > 0 && e.island == 0;
    case Further::kIsland: return e.contour > 0 && e.island > 0;
  }
  return false;
}

// Whether point `at` of the element lies in the box; snap gets the point `to`.
bool TestPoint(const Test& t, const PickEntry& e, const PickPoint* p, const PickContext& c, PickPoint& snap) {
  // Fetches one point from the entry's pool slice or derives it. False means that the element has
  // no such point, which the caller treats as no hit.
  auto point = [&](At a, PickPoint& out) {
    switch (a) {
      case At::kP1: out = p[0]; return true;
      case At::kP2: out = p[kPoolP2]; return true;
      case At::kC0: case At::kC1: case At::kC2: case At::kC3:
        // The four corners come as a set; with fewer derived points none of them may be read. C2,
        // for instance, is at kPoolExtra + 2.
        if (e.extraCount < 4) return false;
        out = p[kPoolExtra + (static_cast<int>(a) - static_cast<int>(At::kC0))];
        return true;
      case At::kE:
        if (e.extraCount < 1) return false;
        out = p[kPoolExtra];
        return true;
      case At::kA: out = {p[0].x, p[kPoolP2].y}; return true;
      case At::kB: out = {p[kPoolP2].x, p[0].y}; return true;
      // Integer division drops the fraction towards zero, so an a of 5 adds 2 and an a of -5 adds
      // -2.
      case At::kM: out = {p[0].x + p[kPoolP2].x / 2, p[0].y}; return true;
      case At::kN: out = {p[0].x + p[kPoolP2].y / 2, p[0].y}; return true;
      case At::kOrigin: out = {0, 0}; return true;
      // The remaining values have no single point and are handled by their own cases below.
      default: return false;
    }
  };
  switch (t.at) {
    // The dimension picks its own snap, so the snap field of the test plays no part here.
    case At::kDim:
      return MatchDimensionPoints(e.type, p[0], p[kPoolP2], p + kPoolExtra, e.extraCount, c.px, c.py, c.tol, snap);
    case At::kLatheAxis: {
      // The axis reaches across the view; its ends are where it meets the edges.
      const bool vertical = (c.latheFlags & 1) != 0;
      const PickPoint first = vertical ? PickPoint{p[0].x, c.viewYMin} : PickPoint{c.viewXMin, p[0].y};
      const PickPoint second = vertical ? PickPoint{p[0].x, c.viewYMax} : PickPoint{c.viewXMax, p[0].y};
      // Compares along the axis only, to choose an end; the check below then needs both
      // coordinates. If both ends are in reach, the first one is taken.
      const bool firstOwn = vertical ? Near(first.y, c.py, c.tol) : Near(first.x, c.px, c.tol);
      const PickPoint q = firstOwn ? first : second;
      if (!Near(q.x, c.px, c.tol) || !Near(q.y, c.py, c.tol)) return false;
      snap = q;
      return true;
    }
    case At::kSideLimit:
      // Only x has to fit. With P1.x = 100, tol 5 and the pointer at (102, 57), the snap is (100,
      // 57).
      if (Near(p[0].x, c.px, c.tol)) return snap = {p[0].x, c.py}, true;
      if (Near(p[kPoolP2].x, c.px, c.tol)) return snap = {p[kPoolP2].x, c.py}, true;
      return false;
    case At::kHorizon:
      // The same with the axes exchanged: y comes from the element, x from the pointer.
      if (Near(p[0].y, c.py, c.tol)) return snap = {c.px, p[0].y}, true;
      if (Near(p[kPoolP2].y, c.py, c.tol)) return snap = {c.px, p[kPoolP2].y}, true;
      return false;
    default: {
      PickPoint q;
      if (!point(t.at, q) || !Near(q.x, c.px, c.tol) || !Near(q.y, c.py, c.tol)) return false;
      PickPoint s = q;
      // If the snap point differs and the element lacks it, the test fails instead of falling back
      // to the tested point.
      if (t.snap != t.at && !point(t.snap, s)) return false;
      snap = s;
      return true;
    }
  }
}

// Applies a rule to one element: first the conditions on the whole element, then the tests in
// order up to the first hit. snap and lineEnd are written only on a hit.
bool RunRule(const Rule& r, const PickEntry& e, const PickPoint* p, const PickContext& c, PickPoint& snap,
             int16_t& lineEnd) {
  if (!r.used || !Holds(r.when, c, e)) return false;
  uint8_t count = r.count;
  if (r.run == Run::kHead && e.runSeq != 1) return false;
  // Without help lines the help rule shrinks to its first test on the head of the run; with them
  // all tests apply to every record.
  if (r.run == Run::kHelpRule && !c.helpLines) {
    if (e.runSeq != 1) return false;
    count = 1;
  }
  for (uint8_t k = 0; k < count; ++k) {
    const Test& t = r.tests[k];
    // A condition that fails skips this test alone; the later ones still get their turn.
    if (!Holds(t.when, c, e)) continue;
    if (TestPoint(t, e, p, c, snap)) {
      // Written only by tests that name an end, so for other hits the caller's value stays.
      if (t.lineEnd != 0) lineEnd = t.lineEnd;
      return true;
    }
  }
  return false;
}

// Cheap rejection before the filters and rules. The entry's box must therefore cover every place
// its rule can accept, including the ends of the lathe axis and the free coordinate of a limit or
// horizon; a hit beyond it would be lost. With minX = 100 and tol 5, px = 95 is outside and 96
// inside.
bool OutsideBox(const PickEntry& e, const PickContext& c) {
  // Strictly within tol of a point means within tol - 1 of the box.
  return static_cast<int64_t>(c.px) <= static_cast<int64_t>(e.minX) - c.tol ||
         static_cast<int64_t>(c.px) >= static_cast<int64_t>(e.maxX) + c.tol ||
         static_cast<int64_t>(c.py) <= static_cast<int64_t>(e.minY) - c.tol ||
         static_cast<int64_t>(c.py) >= static_cast<int64_t>(e.maxY) + c.tol;
}

}  // namespace

// Five units divided by the view scale, so the tolerance in drawing units grows as the view
// shrinks: scale 0.1 gives 50, scale 20 gives 0.25, which rounds to 0 and is raised to 1. A
// tolerance of 0 could never match, as the comparison is strict.
int32_t PickTolerance() {
  const float scale = gViewScale;
  // Written as a negation so that a scale that is not a number ends here too, as do zero and
  // negative ones.
  if (!(scale > 0)) return 1;
  const double t = std::nearbyint(5.0 / static_cast<double>(scale));
  // Capped before the cast, because a double outside the 32-bit range cannot be converted.
  if (t >= 2e9) return 2000000000;
  return cMaxLong(1, static_cast<int32_t>(t));
}

// Copies the state the matching depends on into one value, so the match functions read the layer
// flags as their only live global. skipIndex and cornerLayer keep their defaults; the hit test
// sets them for its second search.
PickContext CurrentPickContext(int16_t kind, int32_t px, int32_t py, int32_t tol) {
  PickContext c;
  c.kind = kind;
  c.function = gCadFunction;
  c.helpLines = gShowHelpLines != 0;
  c.strokeFonts = gStrokeFontCount != 0;
  c.currentSection = gCurrentSection;
  c.sectionalView = gModelSectionalView;
  c.modelSections = gHasModelSections;
  c.latheFlags = gLatheFlags;
  c.viewXMin = gViewXMin;
  c.viewXMax = gViewXMax;
  c.viewYMin = gViewYMin;
  c.viewYMax = gViewYMax;
  c.tol = tol;
  c.px = px;
  c.py = py;
  return c;
}

// Decides whether the pointer is on one of the element's points under the rules of the current
// kind. Elements of the current section go through the kind's table, those of other sections only
// through the few rules at the end. On false, snap and lineEnd are unchanged.
bool MatchHoverCandidate(const PickEntry& e, const PickPoint* points, const PickContext& c, PickPoint& snap,
                         int16_t& lineEnd) {
  if (OutsideBox(e, c)) return false;
  // A kind out of range uses slot 0, which holds the fallback table; lastTable below treats it the
  // same way.
  const size_t kindSlot = c.kind >= 0 && c.kind <= 25 ? static_cast<size_t>(c.kind) : 0;
  const KindTable& table = kKinds.hover[kindSlot];
  if (e.pickable == 0 || !LayerFlags(e.layer, table.filter.selectable ? 3 : 1)) return false;
  if (table.filter.lockFree && e.pickLock != 0) return false;
  if (!PassesFurther(table.filter.further, e)) return false;
  if (e.section == c.currentSection)
    return RunRule(table.rules[TypeSlot(e.type)], e, points, c, snap, lineEnd);
  // Two kinds reach into other sections, and only with model sections.
  if (e.type != kElSection) return false;
  if (c.kind == 4) {
    // Kind 4 reaches other sections only for deleting, outside the sectional view, and only where
    // the section state is -1.
    if (c.function != kCmdDelete || c.sectionalView == -1 || e.sectionState != -1) return false;
    return RunRule(kOtherSectionForDelete, e, points, c, snap, lineEnd);
  }
  // Repeats which kinds BuildKinds gives a table of their own. A kind that gets or loses one there
  // must be changed here as well.
  const bool lastTable = !((c.kind >= 1 && c.kind <= 12) || c.kind == 25);
  if (!lastTable) return false;
  // The state has to equal the sum of the two view values: 0 and -1 ask for -1, -1 and -1 for -2.
  if (e.sectionState != static_cast<int16_t>(c.sectionalView + c.modelSections)) return false;
  if (e.section == -1000 && e.layer == 10) return RunRule(kSideLimit, e, points, c, snap, lineEnd);
  if (e.section == -2000) return RunRule(kHorizon, e, points, c, snap, lineEnd);
  return false;
}

// The counterpart for kinds 13 to 20, limited to the current section. skipIndex leaves out the
// first line of a corner while its partner is sought.
bool MatchHitCandidate(const PickEntry& e, const PickPoint* points, const PickContext& c, PickPoint& snap) {
  if (c.kind < 13 || c.kind > 20 || e.index == c.skipIndex) return false;
  if (OutsideBox(e, c)) return false;
  const KindTable& table = kKinds.hit[static_cast<size_t>(c.kind)];
  // The pick lock is tested for every kind here, without asking the filter's lockFree.
  if (e.pickable == 0 || e.pickLock != 0 || e.section != c.currentSection) return false;
  if (!LayerFlags(e.layer, table.filter.selectable ? 3 : 1)) return false;
  if (!PassesFurther(table.filter.further, e)) return false;
  // 0 means any layer; the search for the second corner line sets the first line's layer.
  if (c.cornerLayer != 0 && e.layer != c.cornerLayer) return false;
  // RunRule needs somewhere to put a line end; no rule in the hit tables names one.
  int16_t unused = 0;
  return RunRule(table.rules[TypeSlot(e.type)], e, points, c, snap, unused);
}
