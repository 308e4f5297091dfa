// Turn-milling layers: each height strip cut one infeed deeper a layer,
// riding on the surface plus the allowance where it is higher, and the layers
// of all strips emitted in the order of the strategy with the rotary axis
// positioned before each.
#pragma once
#include <cstdint>
#include <vector>

#include "model3d/stl/machining/height_strips.h"

struct TurnLayerPass {
  int32_t stepAlong = 1;
  int32_t infeed = 1;
  int32_t allowance = 0;
  int32_t width = 0;   // tool diameter + 2 x allowance
  int32_t start = 0;   // of the strip coordinates
  int32_t length = 0;
  int16_t orientation = kTurnAlongX;
};

void AppendStripLayer(HeightStrip& s, const TurnLayerPass& p, const StripCoordinates& c, const FacetExtents& e);
// Rounds of one layer per unfinished strip until every strip is done.
void BuildTurnMillLayers(std::vector<HeightStrip>& strips, const TurnLayerPass& p, const StripCoordinates& c,
                         const FacetExtents& e);
// Keeps the ends and every point where the slope changes.
void RemoveCollinearLayerPoints(std::vector<std::array<int32_t, 2>>& layer);
void EmitTurnMillLayers(std::vector<HeightStrip>& strips, int16_t strategy, int16_t orientation, int32_t feed,
                        int32_t zoneX, int32_t zoneY, int32_t stockRadius, int16_t& error);
