// The symbol buffer's extents and the window selection of the symbol and
// scaling commands.
#pragma once
#include <cstdint>

// The function id of "SKALIEREN": only then does a window take pictures.
constexpr int32_t kCadFunctionScale = 1132;

// Widens the box by every element of the symbol buffer (records 2 ..
// gSymbolRecordCount - 1) by its true outline. error: the first store error,
// which ends the walk.
void CalcSymbolBufferExtents(int32_t& minX, int32_t& minY, int32_t& maxX, int32_t& maxY, int16_t& error);
// The run of the symbol buffer holding index: control points and curve.
void ExtendLimitsBySymbolRun(int32_t index, int32_t& minX, int32_t& minY, int32_t& maxX, int32_t& maxY,
                             int16_t& error);
void GetSymbolRunRange(int32_t index, int32_t& first, int32_t& last, int16_t& error);

// Selects (and paints in the selection colour) every element whose reference
// point lies in the window, bounds included; runs and placed symbols whole.
// A window of zero width or height changes nothing.
void MarkElementsInsideWindow(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
