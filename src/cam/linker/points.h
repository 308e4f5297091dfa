// Points: the drilling records of a point and of the drill group of its
// layer and colour, drilled in nearest-neighbour order.
#pragma once
#include <cstdint>
#include <vector>

// A point of a drill group: its link coordinates (1/100 mm) and index.
struct DrillEntry {
  int32_t x = 0;
  int32_t y = 0;
  int32_t index = 0;
};

// The handler of type 8; endX, endY get the last drilled point (unscaled).
// Returns false when it gave the point back (records of a chain wait).
bool LinkPointElement(int32_t& index, int16_t& searchState, int32_t& endX, int32_t& endY, int16_t& error);
void LinkDrillPointGroup(int32_t& index, int16_t& searchState, int32_t& endX, int32_t& endY, int16_t& error);
// Moves entries index + 1 .. count (1-based) down by one.
void RemoveDrillPoint(std::vector<DrillEntry>& entries, int32_t index, int32_t count);
// Reorders entries 1 .. count (by x, then y, then index).
void SortDrillPoint(std::vector<DrillEntry>& entries, int32_t count);
