// Argument checks of the milling cycles.
#include "machine/cycles/cycle_checks.h"

#include <algorithm>
#include <cmath>

#include "machine/cycles/cycle_common.h"
#include "platform/int_helpers.h"

namespace {

// Each check takes the plain values of one record and returns an error number, or a default result
// with error 0 when the cycle may run. The tests run in sequence and the first that fails decides
// the error, so their order is part of the behaviour. Nearly all of them share PassesNeverEnd,
// which refuses depths the pass loop could not reach. The thread check also works out its entry
// chamfer with ComputeThreadChamfer, to see whether that loop can end. Nothing here moves the
// machine or changes shared state.
ZarnCycleCheck Refuse(int16_t error, bool afterRetract = false) { return ZarnCycleCheck{error, afterRetract}; }

// A pass loop adds the infeed until it reaches its target from where it
// starts; without an infeed it never gets there. Dosing makes one pass.
bool PassesNeverEnd(int32_t from, int32_t target, int32_t infeed, int16_t dosing) {
  // From 0 to 500 with infeed 0 this is true. With target equal to from it is false even without
  // an infeed, because NextCycleDepth clamps to target and the loop ends after one pass.
  return dosing == 0 && infeed <= 0 && target > from;
}

// Rounds toward minus infinity where integer division would round toward zero: 5 gives 2, but -3
// gives -2, not -1.
int32_t HalfDown(int32_t v) { return static_cast<int32_t>(std::floor(v / 2.0)); }

}  // namespace

ZarnCycleCheck CheckZarnArcRecord(int32_t i, int32_t j, int32_t relEndA, int32_t relEndB, int32_t radius) {
  // The end minus the centre, both taken relative to the start. With i = 100, j = 0 and the end at
  // (200, 0) the distance is 100, so radii from 97 to 103 pass.
  const int32_t distance = PythagLong(relEndA - i, relEndB - j);
  if (radius < distance - 3 || radius > distance + 3) return Refuse(kCycleArcRadius);
  // Tested in steps, not machine units, with the same rounding as ComputeZarnStepArc, so an offset
  // that is non-zero but rounds to no step is refused as well.
  if (ZarnLengthInSteps(i) == 0 && ZarnLengthInSteps(j) == 0) return Refuse(kCycleNoArcSteps);
  return {};
}

ZarnCycleCheck CheckZarnCircularPocket(int32_t radius, int32_t depth, int32_t infeed, int32_t toolRadius,
                                       int16_t dosing) {
  // Comes first and reports without the retract; the two tests below ask for it.
  if (PassesNeverEnd(0, depth, infeed, dosing)) return Refuse(kCycleBadRecord);
  if (radius < toolRadius) return Refuse(kCycleFigureTooSmall, true);
  // A positive radius passes the test above when the tool radius is 0, so that case needs its own
  // error.
  if (toolRadius == 0) return Refuse(kCycleNoToolRadius, true);
  return {};
}

ZarnCycleCheck CheckZarnSteppedCircularPocket(int32_t radius1, int32_t radius2, int32_t depth, int32_t stepDepth,
                                              int32_t infeed, int32_t toolRadius, int16_t dosing) {
  // Both stages must hold the tool; a radius equal to the tool radius still passes.
  if (radius1 < toolRadius || radius2 < toolRadius) return Refuse(kCycleFigureTooSmall);
  // No stepover without a tool radius.
  if (toolRadius == 0) return Refuse(kCycleNoToolRadius);
  // The passes run in two stages, each tested over its own range. With stepDepth 0, depth 500 and
  // no infeed the first range is empty and the second one refuses.
  if (PassesNeverEnd(0, stepDepth, infeed, dosing) || PassesNeverEnd(stepDepth, depth, infeed, dosing))
    return Refuse(kCycleBadRecord);
  return {};
}

ZarnCycleCheck CheckZarnOffsetCycle(int32_t radius, int32_t depth, int32_t prePassDepth, int32_t infeed,
                                    int32_t toolRadius, int16_t dosing) {
  if (radius < toolRadius) return Refuse(kCycleFigureTooSmall);
  // The pre-pass ends where the main passes begin, so a record without an infeed passes only if
  // neither range has depth left to cut.
  if (PassesNeverEnd(0, prePassDepth, infeed, dosing) || PassesNeverEnd(prePassDepth, depth, infeed, dosing))
    return Refuse(kCycleBadRecord);
  return {};
}

ZarnCycleCheck CheckZarnSlotContour(int32_t length, int32_t width, int32_t depth, int32_t infeed, int16_t dosing) {
  // The width brought down to an even number, so that both halves are equal: 41 becomes 40.
  const int32_t evenWidth = 2 * HalfDown(width);
  // Catches negative sizes that the difference below would let through: length -1 with width -5
  // gives 4 there.
  if (length <= 0 && evenWidth < 0) return Refuse(kCycleFigureTooSmall);
  // Both end circles on one centre, or the second behind the first.
  if (length - width <= 0) return Refuse(kCycleFigureTooSmall);
  if (PassesNeverEnd(0, depth, infeed, dosing)) return Refuse(kCycleBadRecord);
  return {};
}

ZarnCycleCheck CheckZarnSlotPocket(int32_t length, int32_t width, int32_t depth, int32_t infeed, int32_t toolRadius,
                                   int16_t dosing) {
  const int32_t evenWidth = 2 * HalfDown(width);
  if (evenWidth > length) return Refuse(kCycleTooNarrow);
  // The length must exceed the tool diameter, but the width may equal it, which leaves a single
  // straight path. With tool radius 20, width 41 counts as 40 and passes, while 39 counts as 38
  // and is refused.
  if (length - 2 * toolRadius <= 0 || evenWidth - 2 * toolRadius < 0) return Refuse(kCycleTooNarrow);
  if (toolRadius == 0) return Refuse(kCycleNoToolRadius);
  if (PassesNeverEnd(0, depth, infeed, dosing)) return Refuse(kCycleBadRecord);
  return {};
}

ZarnCycleCheck CheckZarnRectangleOutline(int32_t width, int32_t height, int32_t depth, int32_t infeed,
                                         int16_t dosing) {
  // Only a figure with no extent at all is refused; with one side 0 a line remains.
  if (width == 0 && height == 0) return Refuse(kCycleFigureTooSmall);
  if (PassesNeverEnd(0, depth, infeed, dosing)) return Refuse(kCycleBadRecord);
  return {};
}

ZarnCycleCheck CheckZarnRotatedRecord(int32_t sideA, int32_t sideB, int32_t depth, int32_t infeed,
                                      int32_t toolRadius, int16_t dosing) {
  if (toolRadius == 0) return Refuse(kCycleNoToolRadius);
  if (PassesNeverEnd(0, depth, infeed, dosing)) return Refuse(kCycleBadRecord);
  // The shorter side must take the tool diameter; an exact fit passes. This is the only refusal
  // here that retracts first.
  if (std::min(sideA, sideB) < 2 * toolRadius) return Refuse(kCycleTooNarrow, true);
  return {};
}

ZarnCycleCheck CheckZarnEllipseOutline(int32_t axisA, int32_t axisB, int32_t depth, int32_t infeed, int16_t dosing) {
  if (axisA == 0 || axisB == 0) return Refuse(kCycleFigureTooSmall);
  if (PassesNeverEnd(0, depth, infeed, dosing)) return Refuse(kCycleBadRecord);
  return {};
}

ZarnCycleCheck CheckZarnEllipsePocket(int32_t axisA, int32_t axisB, int32_t depth, int32_t infeed,
                                      int32_t toolRadius, int16_t dosing) {
  if (axisA == 0 || axisB == 0) return Refuse(kCycleFigureTooSmall);
  // Strictly larger than the tool radius, after halving downward: with tool radius 20 an axis of
  // 41 gives 20 and is refused, 42 gives 21 and passes.
  if (std::min(HalfDown(axisA), HalfDown(axisB)) <= toolRadius) return Refuse(kCycleFigureTooSmall);
  // Without a tool radius the ellipses would never grow.
  if (toolRadius == 0) return Refuse(kCycleNoToolRadius);
  if (PassesNeverEnd(0, depth, infeed, dosing)) return Refuse(kCycleBadRecord);
  return {};
}

ThreadChamferValues ComputeThreadChamfer(const ThreadMillingArgs& a) {
  ThreadChamferValues v;
  const int32_t c = a.chamferToolRadius;
  // Bit 0 set means an outside thread. The radii are those of the tool centre, so the chamfer
  // tool's radius is subtracted inside and added outside. With minor 800, major 1000 and tool
  // radius 100, inside gives innerStart 550 - 100 = 450 and ringStart 300; outside gives 460 and
  // 600.
  if ((a.threadFlags & 1) == 0) {
    v.innerStart = static_cast<int32_t>(std::floor(static_cast<double>(static_cast<float>(a.majorDiameter) * 1.1f) +
                                                   0.5)) / 2 - c;
    v.ringStart = a.minorDiameter / 2 - c;
  } else {
    v.innerStart = static_cast<int32_t>(std::floor(static_cast<double>(static_cast<float>(a.minorDiameter) * 0.9f) +
                                                   0.5)) / 2 + c;
    v.ringStart = a.majorDiameter / 2 + c;
  }
  const bool steep = a.chamferMode == 2;
  // In mode 2 the radius moves 1.732051 times as far as the depth: a chamferStep of 100 gives a
  // radius step of 173, and a radial span of 150 a depth of 87. Both use the same factor and must
  // change together.
  v.radiusStep = steep ? static_cast<int32_t>(std::floor(
                             static_cast<double>(static_cast<float>(a.chamferStep) * 1.732051f) + 0.5))
                       : a.chamferStep;
  // Larger minus smaller, because innerStart lies above ringStart inside and below it outside.
  int32_t span = std::max(v.innerStart, v.ringStart) - std::min(v.innerStart, v.ringStart);
  if (steep) span = static_cast<int32_t>(std::floor(span / 1.732051 + 0.5));
  v.depthSpan = span;
  return v;
}

ZarnCycleCheck CheckZarnThreadMilling(const ThreadMillingArgs& a) {
  if (a.toolRadius == 0) return Refuse(kCycleNoToolRadius);
  // The chamfer tool's radius matters only when a chamfer is cut.
  if (a.chamferMode != 0 && a.chamferToolRadius == 0) return Refuse(kCycleNoToolRadius);
  if (a.lead <= 0) return Refuse(kCycleBadRecord);
  const bool outside = (a.threadFlags & 1) != 0;
  // The thread passes step the radius from the core to the major diameter
  // (inside) or back (outside).
  const int32_t from = outside ? a.majorDiameter / 2 : a.minorDiameter / 2;
  const int32_t to = outside ? a.minorDiameter / 2 : a.majorDiameter / 2;
  // A step is demanded only if there is radius left to cover. Minor 800 and major 1000 run from
  // 400 to 500 inside and from 500 to 400 outside.
  const bool radiusToGo = outside ? from > to : from < to;
  if (a.radialStep <= 0 && radiusToGo) return Refuse(kCycleBadRecord);
  if (a.chamferMode != 0) {
    const ThreadChamferValues ch = ComputeThreadChamfer(a);
    // The chamfer radius shrinks toward ringStart inside and grows toward it outside, the reverse
    // of the thread passes.
    const bool chamferToGo = outside ? ch.innerStart < ch.ringStart : ch.innerStart > ch.ringStart;
    if (ch.radiusStep <= 0 && chamferToGo) return Refuse(kCycleBadRecord);
  }
  // Only an inside thread needs room for the tool in its core. It stands last, so an endless
  // record is reported without the retract.
  if (!outside && a.minorDiameter / 2 < a.toolRadius) return Refuse(kCycleFigureTooSmall, true);
  return {};
}
