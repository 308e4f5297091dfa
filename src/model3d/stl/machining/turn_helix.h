// The helical turn-milling strategy: the rotary axis turns continuously while
// the tool advances one step along the axis per turn, repeated at depth
// levels one infeed apart down to the axis, every point lifted onto the
// model surface seen at its own angle.
#pragma once
#include <cstdint>
#include <vector>

#include "model3d/stl/machining/height_strips.h"

struct HelixPass {
  int32_t stockDiameter = 0;
  int32_t infeed = 1;
  int32_t revolution = 36000;
  int32_t allowance = 0;
  int16_t orientation = kTurnAlongX;
  int32_t stepAlong = 100;
  int32_t accuracy = 100;
  int32_t angularStep = 1;
  int32_t returnLevel = 0;
  int32_t toolDiameter = 0;
  int16_t kind = 0;
  int32_t axisLevel = 0;
};

// u reduced by whole turns while above n.
int32_t WrapAngleUnits(int32_t n, int32_t u);
// The first strip with that angle; the last strip when none has it.
size_t FindStripByAngle(const std::vector<HeightStrip>& strips, int32_t angle);
// One turn at one depth (x counts hundredths from the turn's start).
StlPath BuildHelixTurn(int32_t depth, int32_t angularStep, int32_t revolution, double stepAlongMm,
                       int16_t orientation);
StlPath RepeatHelixAlongAxis(const StlPath& pattern, int32_t length, int16_t orientation, int32_t returnLevel);
StlPath BuildHelicalRoughingPath(double stepAlongMm, int32_t revolution, int32_t angularStep, int32_t bottom,
                                 int32_t length, int32_t infeed, int32_t returnLevel, int16_t orientation);
// The whole strategy on the placed facet array; the path comes out in the
// pass frame (along the axis from the strip start, z from the stock top).
void RunHelicalTurnMillPass(FacetArray& a, const HelixPass& p, FacetExtents& e, const std::vector<HeightBand>& bands,
                            StlPath& path, int16_t& error);
