// Machining paths of rectangular plastic zones. The zone is cut in rows
// parallel to its sections, one row step apart; a row between two sections
// is interpolated from the two profiles matched by relative path length.
// Each row is roughed in layers and followed; a single section is swept
// across the zone, or cut in lengthwise zig-zag rows (machining kind 1).
// The zone is gCurrentZoneElement as the linker copied it; the records go to
// the linker's program list. error: 0, 64 the store is full (-1 it cannot
// grow), 126 a user stop, 154 from the roughing, 239 no row step.
#pragma once
#include <cstdint>

#include "model3d/zonepaths/zone_records.h"

void LinkRectZonePaths(const ZonePathParams& params, int16_t& error);
// The single-section zone in lengthwise rows; directionFlag -1 trims the
// chain in mode 1, any other value in mode 0.
void LinkRectZoneLengthwiseRows(const ZonePathParams& params, int16_t directionFlag, int16_t& error);

// Matched row r: section A's path resampled at the vertices of both A and B
// at equal relative path lengths (B's lengths times ratio). Returns the
// row's last point index; the row's pieces are lines.
int32_t BuildMatchedSectionRow(const ProfileRow& a, int32_t lastA, const ProfileRow& b, int32_t lastB,
                               double ratio, ProfileRow& row);

// The row state of the lengthwise rows, handed through both row writers.
struct LengthwiseRowState {
  int16_t first = -1;         // -1: cut a row at the next start before anything else
  int16_t direction = -1;     // -1: the next row runs to the far edge, 0 to the near edge
  int32_t currentY = 0;
  int32_t nearY = 0, farY = 0;
};
void WriteFlatLengthwiseRows(ZoneRecordWriter& w, int32_t x1, int32_t x2, int32_t rowStep, LengthwiseRowState& s);
void WriteSlopedLengthwiseRows(ZoneRecordWriter& w, int32_t x1, int32_t h1, int32_t x2, int32_t h2, int32_t rowStep,
                               int32_t infeed, LengthwiseRowState& s);
