// Machining paths of circular plastic zones (surfaces of revolution): the
// roughed profile either repeated in passes turned step by step about the
// axis, or cut as concentric full circles that step radially and follow the
// profile in depth. Errors as for rectangular zones.
#pragma once
#include <cstdint>

#include "model3d/zonepaths/zone_records.h"

void LinkCircleZoneRotatedPaths(const ZonePathParams& params, int16_t& error);
// direction -1: rings from the outer edge inwards, 0: from the axis outwards.
void LinkCircleZoneRowPaths(const ZonePathParams& params, int16_t direction, int16_t& error);

// Keeps the part of the chain at or left of axisX: mode -1 for a chain
// running towards larger x, any other value towards smaller x.
void ClipSegmentsAtAxis(SegmentChain& chain, int32_t& last, int32_t axisX, int16_t mode);

// Rings along a horizontal piece from x1 to x2 one row step apart; first -1
// cuts a ring at x1 first (and becomes 0).
void WriteFlatRingRow(ZoneRecordWriter& w, int32_t x1, int32_t x2, int32_t axisX, int32_t rowStep, int16_t& first);
// Rings along a sloped piece, a ring whenever a row step across or an
// infeed in depth has been covered.
void WriteSlopedRingRow(ZoneRecordWriter& w, int32_t x1, int32_t h1, int32_t x2, int32_t h2, int32_t axisX,
                        int32_t rowStep, int32_t infeed, int16_t& first);
