// One segment of the look-ahead planner: the move block it becomes on the
// wire and the speeds the planner works with. Speeds are step frequencies of
// the newest generation's levels (steps per second); "nominal" values are
// the requested ones in tens of that unit.
#pragma once
#include <cstdint>

struct MoveSegmentRecord {
  int16_t state = 0;         // 1 a chainable feed segment, 0 none or spooled directly
  int16_t command = 0;       // 33 (65 with U) as prepared, 208 in a chain
  int16_t leadCode = 0;      // byte 1 of the block: lead code x 3
  int16_t axisMask = 0;      // record mask (1 X, 2 Y, 4 Z, 8 U, +16 with Z in the run)
  int16_t directionBits = 0; // 1 X, 2 Y, 4 Z, 8 U negative
  int32_t startSpeed = 0;    // planned, a level speed
  int32_t topSpeed = 0;
  int32_t endSpeed = 0;
  int16_t startLevel = 0;
  int16_t topLevel = 0;
  int16_t endLevel = 0;
  int32_t constantSteps = 0;  // lead steps at the top speed
  int32_t leadSteps = 0;
  int32_t secondSteps = 0;
  int32_t thirdSteps = 0;
  int32_t fourthSteps = 0;
  int16_t nominalStart = 0;  // tens of the speed unit
  int16_t nominalTop = 0;
  int16_t nominalEnd = 0;
  int32_t xSteps = 0;        // signed step counts of the feed segment
  int32_t ySteps = 0;
  int32_t zSteps = 0;
  int32_t endLimit = 0;      // speeds of the backward pass
  int32_t topLimit = 0;
  int32_t startLimit = 0;
  float angleXY = 0;         // directions in radians, 0..2 pi
  float angleXZ = 0;
  float angleYZ = 0;
};
