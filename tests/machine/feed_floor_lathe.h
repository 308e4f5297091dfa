// The lathe the slow-feed tests run on: 400 steps a millimetre, the speed
// factor "Alle Achsen" at 80 %, the zero point Z 100.00 from the switch with
// the turning axis at machine Z 40.00 (the carriage is placed by each test).
#pragma once

#include "core/mode_state.h"
#include "machine/settings_names.h"
#include "startup/state.h"

inline void UseFeedFloorLathe() {
  gMachineIsLathe = -1;
  gStepFactor = 1;
  gAxisTravelPerStep = {0.25f, 0.25f, 0.25f, 7.5f};
  gZarnAxisTravel = {21000, 23000, 7000, 4000, 100000};
  gSpeedFactorAll = 80;
  gSpeedFactorZ = 100;
  gMoveStartFeed = 80;
  gCutMaxFeed = {400, 400, 400, 400};
  gRapidMaxFeed = {800, 800, 800, 800};
  gWorkZeroX = 10000, gWorkZeroY = 0, gWorkZeroZ = 4000;
}
