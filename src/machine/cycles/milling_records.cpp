// The field tables of the milling records.
#include "machine/cycles/milling_records.h"

#include "machine/cycles/circle_cycles.h"
#include "machine/cycles/cycle_common.h"
#include "machine/cycles/helix_cycles.h"
#include "machine/cycles/rotated_cycles.h"
#include "machine/cycles/slot_cycles.h"

namespace {

// Maps the general-purpose fields of a program record to the arguments of the milling cycle its
// code selects. Running and checking use the same converters, so a list check judges the very
// values the cycle will later receive. The arc codes 202 and 203 have no converter and use the
// record directly. Nothing is kept between calls.
int16_t LowWord(int32_t v) { return static_cast<int16_t>(v & 0xFFFF); }

CircularPocketArgs CircularPocketOf(const ProgramRecord& r) {
  // The values fill the struct by position, so their order must follow its member order; two
  // swapped fields of the same type would still compile.
  return {r.x, r.y, r.z, r.value44, r.value48, r.param2, r.param3, r.value52, LowWord(r.axisMask)};
}

// The direction differs from the LowWord used by the other converters: a mask of 65536 gives 1
// here, while its low word is 0.
SteppedPocketArgs SteppedPocketOf(const ProgramRecord& r) {
  // The direction is set by any of the mask's bits 15 to 31.
  const int16_t direction = (r.axisMask < 0 || r.axisMask > 32767) ? 1 : 0;
  return {r.x, r.y, r.z, r.u, r.value44, r.value48, r.param1, r.param2, r.param3, r.value52, direction};
}

OffsetCycleArgs OffsetCycleOf(const ProgramRecord& r) {
  return {r.x, r.y, r.z, r.value44, r.value48, r.u, r.param2, r.param3, r.value52, LowWord(r.axisMask)};
}

SlotArgs SlotOf(const ProgramRecord& r) {
  SlotArgs s;
  s.x1 = r.x;
  s.y1 = r.y;
  s.length = r.z;
  s.width = r.u;
  s.depth = r.value44;
  s.safety = r.value48;
  s.infeed = r.param2;
  // Code 316 follows the contour without a tool radius or an edge width, so both are forced to 0
  // whatever the record holds.
  s.toolRadius = r.code == 316 ? int16_t{0} : r.param3;
  s.angle = r.value52;
  s.edgeWidth = r.code == 316 ? 0 : r.value56;
  s.direction = LowWord(r.axisMask);
  // Codes 316 and 317 both get kind 3.
  s.kind = r.code == 318 ? 1 : r.code == 319 ? 2 : 3;
  return s;
}

RotatedFigureArgs FigureOf(const ProgramRecord& r) {
  // The outline codes 306 and 320 ignore param3; 300, 301 and 321 take it as the tool radius.
  const int32_t tool = (r.code == 306 || r.code == 320) ? 0 : r.param3;
  return {r.x, r.y, r.z, r.u, r.value44, r.value48, r.param2, tool, r.value52, LowWord(r.axisMask)};
}

ThreadMillingArgs ThreadOf(const ProgramRecord& r) {
  ThreadMillingArgs t;
  t.cx = r.x;
  t.cy = r.y;
  t.majorDiameter = r.z;
  t.minorDiameter = r.u;
  t.lead = r.value44;
  t.threadDepth = r.value48;
  // The thread depth occupies value48 here, so the safety height moves to value52, unlike in a
  // slot record.
  t.safety = r.value52;
  t.radialStep = r.param2;
  t.toolRadius = r.param3;
  t.chamferStep = r.param6;
  t.chamferToolRadius = r.value56;
  t.threadFlags = r.param4;
  t.chamferMode = r.param5;
  // The record has no field for this; the final radius is cut once more.
  t.springPasses = 1;
  t.ringDirection = LowWord(r.axisMask);
  return t;
}

}  // namespace

bool IsZarnMillingRecord(int16_t code) {
  // This list and the switch in RunZarnMillingRecord must name the same codes: one accepted here
  // but absent there would do nothing and still report 0.
  switch (code) {
    case 202: case 203: case 300: case 301: case 302: case 304: case 305: case 306: case 307:
    case 316: case 317: case 318: case 319: case 320: case 321: case 800:
      return true;
    default:
      return false;
  }
}

void RunZarnMillingRecord(MotionPort& port, const ProgramRecord& r, int16_t& err) {
  err = 0;
  switch (r.code) {
    case 202: case 203: RunZarnArcRecord(port, r, err); break;
    case 302: RunZarnCircularPocket(port, CircularPocketOf(r), err); break;
    case 304: RunZarnSteppedCircularPocket(port, SteppedPocketOf(r), err); break;
    // Codes 305 and 307 share their arguments and their check; this flag alone tells the two runs
    // apart.
    case 305: RunZarnOffsetCycle(port, OffsetCycleOf(r), false, err); break;
    case 307: RunZarnOffsetCycle(port, OffsetCycleOf(r), true, err); break;
    case 316: RunZarnSlotContour(port, SlotOf(r), err); break;
    case 317: case 318: case 319: RunZarnSlotPocket(port, SlotOf(r), err); break;
    case 306: RunZarnRectangleOutline(port, FigureOf(r), err); break;
    case 300: case 301: RunZarnRotatedRecord(port, FigureOf(r), err); break;
    case 320: RunZarnEllipseOutline(port, FigureOf(r), err); break;
    case 321: RunZarnEllipsePocket(port, FigureOf(r), err); break;
    case 800: RunZarnThreadMilling(port, ThreadOf(r), err); break;
    default: break;
  }
}

ZarnCycleCheck CheckZarnMillingRecord(const ProgramRecord& r, int16_t dosing) {
  switch (r.code) {
    case 202: case 203:
      // A centre straight along one axis has 0 steps in the other, so the record is refused only
      // when both offsets round to no step.
      if (ZarnLengthInSteps(r.x) == 0 && ZarnLengthInSteps(r.y) == 0) return {kCycleNoArcSteps, false};
      return {};
    case 302: {
      const CircularPocketArgs a = CircularPocketOf(r);
      // The checks take single fields rather than the struct, so a new argument that needs
      // checking must be passed on here too.
      return CheckZarnCircularPocket(a.radius, a.depth, a.infeed, a.toolRadius, dosing);
    }
    case 304: {
      const SteppedPocketArgs a = SteppedPocketOf(r);
      return CheckZarnSteppedCircularPocket(a.radius1, a.radius2, a.depth, a.stepDepth, a.infeed, a.toolRadius,
                                            dosing);
    }
    case 305: case 307: {
      const OffsetCycleArgs a = OffsetCycleOf(r);
      return CheckZarnOffsetCycle(a.radius, a.depth, a.prePassDepth, a.infeed, a.toolRadius, dosing);
    }
    case 316: {
      const SlotArgs a = SlotOf(r);
      return CheckZarnSlotContour(a.length, a.width, a.depth, a.infeed, dosing);
    }
    case 317: case 318: case 319: {
      const SlotArgs a = SlotOf(r);
      return CheckZarnSlotPocket(a.length, a.width, a.depth, a.infeed, a.toolRadius, dosing);
    }
    case 306: {
      const RotatedFigureArgs a = FigureOf(r);
      return CheckZarnRectangleOutline(a.sizeA, a.sizeB, a.depth, a.infeed, dosing);
    }
    case 300: case 301: {
      const RotatedFigureArgs a = FigureOf(r);
      return CheckZarnRotatedRecord(a.sizeA, a.sizeB, a.depth, a.infeed, a.toolRadius, dosing);
    }
    case 320: {
      const RotatedFigureArgs a = FigureOf(r);
      return CheckZarnEllipseOutline(a.sizeA, a.sizeB, a.depth, a.infeed, dosing);
    }
    case 321: {
      const RotatedFigureArgs a = FigureOf(r);
      return CheckZarnEllipsePocket(a.sizeA, a.sizeB, a.depth, a.infeed, a.toolRadius, dosing);
    }
    // The thread check takes no dosing argument, unlike the pocket, slot and outline checks.
    case 800: return CheckZarnThreadMilling(ThreadOf(r));
    // An unknown code passes with an empty result, matching the run, which skips it without an
    // error.
    default: return {};
  }
}
