// The direct move output: every straight move of up to four axes (and the
// five-axis form with the C axis) checked against the travel, turned into
// step counts, planned and encoded as one command for the connected
// controller generation, sent and awaited; the newest generation's backlash
// move in front of it; and the move output port the machine functions use.
// Errors: 18 function missing, 1-7 / 132-139 / 203-218 travel, the link's.
#pragma once
#include <cstdint>

#include "machine/cycles/move_speed.h"
#include "machine/ports.h"

// mask 1 X, 2 Y, 4 Z, 8 U; relative: distances, else targets relative to the
// work zero (machine units, U in steps); useFeed: 0 rapid, else at gZarnFeed.
void StreamZarnMove(int16_t mask, int16_t relative, int16_t useFeed, int32_t x, int32_t y, int32_t z, int32_t u,
                    int16_t& err);
// The same with the C axis (mask bit 0x20, c in C steps).
void StreamZarnMoveMulti(int16_t mask, int16_t relative, int16_t useFeed, int32_t x, int32_t y, int32_t z,
                         int32_t u, int32_t c, int16_t& err);
// Whether the connected generation reports X, Y and Z in its own steps and
// the host keeps them (gZarnStepPos): the newest and the intermediate ones.
bool ZarnKeepsStepCounts();
// The controller's step count of a machine position of X, Y or Z (machine
// units), as a move to that position counts it from 0.
int32_t ZarnStepsOfPosition(int axis, int32_t machinePos);
// A move of X, Y and Z to step counts of the controller (x, y, z: its
// counters, not machine units) and of U to its target relative to the work
// zero: it ends on those counts whatever the host's machine units, the
// steps rounded, make of where it starts. Only where ZarnKeepsStepCounts.
void StreamZarnMoveToSteps(int16_t mask, int16_t useFeed, int32_t xSteps, int32_t ySteps, int32_t zSteps, int32_t u,
                           int16_t& err);
// Five axes to machine coordinates (values handed on unchanged while
// gToolProgramRelative is set).
void MoveZarnAbsoluteMulti(int16_t mask, int16_t moveMode, int32_t x, int32_t y, int32_t z, int32_t u, int32_t c,
                           int16_t& err);
// Newest generation: every base axis of the mask whose direction differs
// from its last one first travels its backlash (command 209). Directions -1
// negative, 0 positive.
void StreamZarnBufferFill(int16_t mask, int16_t xDirection, int16_t yDirection, int16_t zDirection, int16_t& err);
// The speed plan StreamZarnMove / StreamZarnMoveMulti make on the connected
// generation for a move along the axes of mask (kZarnAxisBit) by distance
// (magnitudes: machine units, U and C in steps), at gZarnFeed (feed) or
// rapid. False when nothing of it would be sent. Sends nothing and leaves
// every global as it was.
bool PlanZarnDirectMove(bool feed, int16_t mask, const int32_t (&distance)[kZarnMoveAxes], ZarnSpeedPlan& plan);
// The same at feedValue (tenths of a millimetre a second) in place of
// gZarnFeed, with Z kept (withZ) or dropped as the answer to "Mit Z-Achse ?"
// drops it, and the steps of the leading axis. Writes no global on the
// older generations, so the simulation may ask it while a machine job runs.
bool PlanZarnDirectMoveAt(float feedValue, bool withZ, bool feed, int16_t mask,
                          const int32_t (&distance)[kZarnMoveAxes], ZarnSpeedPlan& plan, int32_t& leadSteps);
// The steps a second the leading axis of a plan runs at on an older
// generation: ten a second per unit of its speed (over the fine-feed
// divisor), the oldest generation's fast rapid moves at their frequency.
double ZarnOlderPlanLeadRate(const ZarnSpeedPlan& plan);


// The port the machine functions call.
class CycleMoveOutput final : public ZarnMoveOutput {
 public:
  void StreamZarnMove(int16_t axisMask, int16_t relative, int16_t atFeed, int32_t x, int32_t y, int32_t z,
                      int32_t u, int16_t& status) override;
  void SendZarnBacklashMove(int16_t axisMask, int16_t xNegative, int16_t yNegative, int16_t zNegative,
                            int16_t& err) override;
};
