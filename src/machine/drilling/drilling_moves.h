// The drilling mode's axis moves: planning (travel check, steps, lead axis,
// speed, ramp) for the controller variants and the wait for the end.
//   newest: capability 0x2000; its moves are manual control's typed moves
//      (the move output with its ramp planning and backlash move), its
//      reference run manual control's
//   A: capability 0x04, motor steps, 16-bit speeds on the ramp table
//   B: capability 0x20 (without 0x04), motor steps, linear ramp, X Y Z only
//   C: none of these, hundredths on the wire, 8-bit speed codes
#pragma once
#include <cstdint>
#include <vector>

enum class BohrVariant { kNewest, kA, kB, kC };
// Every variant the mode tells apart, in the order the bits are tested.
inline constexpr BohrVariant kBohrVariants[] = {BohrVariant::kNewest, BohrVariant::kA, BohrVariant::kB,
                                                 BohrVariant::kC};
BohrVariant BohrenVariantOf(int32_t featureFlags);
// The variant of the connected controller.
BohrVariant BohrenVariant();

// Moves the axes of axisMask (1 X, 2 Y, 4 Z, 8 U) to coordinates relative
// to the work zero point, or by distances when relative is non-zero; rapid
// unless feedMove. err: 0 done (or nothing to move), 18 U without
// capability 0x01, travel bits 1..7 (U failing: +124), link errors.
void BohrenMoveAxes(int16_t axisMask, int16_t relative, int16_t feedMove, int32_t x, int32_t y,
                    int32_t z, int32_t u, int16_t& err);
// Waits for the end of an acknowledged move; ends on a key stop or abort.
void BohrenWaitMoveDone(int16_t& err);
// A speed brought into what the variant's wire carries (1..250 or 1..1000).
int32_t BohrenClampSpeed(int32_t speed, BohrVariant v);
