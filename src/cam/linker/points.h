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
// The drill group of the point at head (the other points of its layer and
// colour in link state `state`), each painted and marked linked as it is
// collected, then drilled nearest next from the head; x, y end at the last
// point drilled (link coordinates). They move to the head at once when
// atHeadFirst is set, else only when the group has a member.
void LinkDrillGroup(int32_t head, int16_t state, int32_t& x, int32_t& y, bool atHeadFirst, int16_t& error);
// Moves entries index + 1 .. count (1-based) down by one.
void RemoveDrillPoint(std::vector<DrillEntry>& entries, int32_t index, int32_t count);
// Reorders entries 1 .. count (by x, then y, then index).
void SortDrillPoint(std::vector<DrillEntry>& entries, int32_t count);
