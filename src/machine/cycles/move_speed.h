// Speed and ramp planning of a direct move: from the feed choice, the axes,
// lengths and step counts of the move and the machine's speed settings, the
// speed of the leading axis as the connected controller generation takes it,
// the ramp fields of its move command and the path speed the manual-control
// window shows. Pure: reads the settings, sends nothing.
#pragma once
#include <cstdint>

// The move encodings, chosen from the capability word in this order.
enum class ZarnGeneration : uint8_t { kNewest, kDecimal, kTable, kLinear, kOldest };
ZarnGeneration ZarnGenerationOf(int32_t featureFlags);
// The generation of the connected controller.
ZarnGeneration ZarnMoveGeneration();

// Axis indices X 0, Y 1, Z 2, U 3, C 4; mask bits 1, 2, 4, 8, 0x20.
constexpr int kZarnMoveAxes = 5;
constexpr int16_t kZarnAxisBit[kZarnMoveAxes] = {1, 2, 4, 8, 0x20};

// Number of moving axes for the speed caps: 1..4 (five count as four).
int ZarnAxisCountClass(int16_t mask);

struct ZarnSpeedInput {
  ZarnGeneration generation = ZarnGeneration::kNewest;
  bool feedMove = false;  // cutting move at feed, else rapid
  float feed = 0;         // tenths of a millimetre a second; the run's gZarnFeed
  int16_t mask = 0;       // the axes left after the step conversion
  int lead = 0;           // leading axis index
  int32_t leadCount = 0;  // steps of the leading axis (oldest: machine units)
  int32_t halfCount = 0;  // leadCount / 2
  // Lengths per axis: machine units for X, Y, Z, U steps times their length,
  // C in 1/100 degree; on the oldest generation the counts themselves.
  float length[kZarnMoveAxes] = {};
  float leadLength = 0;
  float pathLength = 0;        // single precision
  double pathLengthOldest = 0; // oldest generation: counts, double precision
  int32_t angle[3] = {};       // to the first three other counts, 1/100 degree
};

struct ZarnSpeedPlan {
  // Newest generation: the values handed to the level planner and its result.
  int32_t plannedStart = 0, plannedTop = 0;  // speed x 10 as handed over
  int32_t constantSteps = 0;
  int16_t startLevel = 0, topLevel = 0, endLevel = 0;
  // Older generations: ramp mode 0 ramped, 3 none; rates; divisor (decimal).
  int16_t rampMode = 3;
  int32_t startRate = 0;
  int32_t topRate = 0;
  int16_t divisor = 1;
  int32_t rampSteps = 0;  // oldest generation
  // The final speed of the leading axis (newest: the level speed / 10).
  int32_t speed = 0;
  // Oldest rapid moves above 2500: sent as command 32 or 64.
  bool fastRapid = false;
  int32_t fastRapidFrequency = 0;
  // The path speed to show; ShowRealFeedThreeDecimals on the decimal generation.
  float realFeed = 0;
  // Newest generation, level and table generations: the same unrounded, in
  // millimetres a second.
  double runPathSpeed = 0;
  bool realFeedThreeDecimals = false;
};

void PlanZarnMoveSpeed(const ZarnSpeedInput& in, ZarnSpeedPlan& out);

// Rounding of the decimal generation: Int(v x 100 + 0.5) / 100.
float RoundZarnTwoDecimals(float v);

// The ramp rules shared with the arc output. limit is the distance the ramp
// may take (the half count of a move, the steps of an arc); speed in/out.
// Older generations' host ramp table: FindZarnRampIndex from the start feed.
void PlanZarnTableRamp(int32_t& speed, int32_t limit, ZarnSpeedPlan& out);
// The linear generation: one rate step per step from the start feed.
void PlanZarnLinearRamp(int32_t& speed, int32_t limit, ZarnSpeedPlan& out);
// The oldest generation: one rate step per step from rate 100.
void PlanZarnRampFrom100(int32_t& speed, int32_t limit, ZarnSpeedPlan& out);
