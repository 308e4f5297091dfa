// The end-point index of a link: the entry points of every element in cells
// of 8 x 8 units (1/100 mm), built once the link coordinates are prepared and
// kept while the link runs (the link coordinates do not change meanwhile), so
// the chain-element search reads only the elements near its position.
#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

struct ChainEndIndex {
  bool built = false;
  // Cell key -> element indexes (run heads for the ends of runs).
  std::unordered_map<uint64_t, std::vector<int32_t>> cells;
};

// Builds gChainEndIndex from the elements' link coordinates.
void BuildChainEndIndex();
void ClearChainEndIndex();
// The elements with an entry point within 2 units per axis of (x, y),
// ascending and without repeats (a superset of the matches).
void ChainEndCandidates(int32_t x, int32_t y, std::vector<int32_t>& out);
