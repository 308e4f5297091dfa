// Turn-milling of an STL zone in a lathe drawing: the model along the
// rotation axis, the stock turned step by step and the tool taking material
// down to the model surface from above, in a roughing and an optional
// finishing pass, with face grooves at the chuck and tailstock sides.
#pragma once
#include <cstdint>

#include "core/records/element_record.h"
#include "model3d/stl/machining/turn_path.h"

struct TurnMillPass {
  int32_t feed = 0;
  int32_t toolDiameter = 0;
  int32_t stepAlong = 1;
  int32_t angularStep = 0;
  int32_t infeed = 0;
  int32_t allowance = 0;
  int16_t strategy = 0;  // 0 alternating, 1 one way, 2 one way reversed, 3 helical
  int16_t kind = 0;      // bit 0 groove at the chuck side, bit 1 at the tailstock side
  int32_t accuracy = 100;
  int32_t cylinderRadius = 0;
  int32_t cylinderLength = 0;
  int32_t chuckDepth = 0, tailDepth = 0;
  int16_t orientation = kTurnAlongX;
  int32_t stockDiameter = 0;
  int32_t revolution = 36000;
};

// Axis units of the turn whose chord on the stock circle is the path distance.
int32_t CalcTurnAngleStep(int32_t revolution, int32_t diameter, int32_t distance);
// A face groove: full turns at every position across its width, one infeed
// deeper each round down to the depth, then up to the return height.
StlPath BuildFaceGroovePath(int32_t start, int16_t orientation, int32_t width, int32_t depth, int32_t toolDiameter,
                            int32_t infeed, int32_t revolution, int32_t returnHeight);
// One pass on the zone in gCurrentZoneElement; passFlags bit 2 marks the finishing pass.
void RunTurnMillPass(const TurnMillPass& p, int16_t passFlags, int16_t& error);
// The passes of the current technology on gCurrentZoneElement.
void LinkStlZonePaths(int16_t& error);
