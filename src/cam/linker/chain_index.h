// The end-point index of a link: the entry points of every element in cells
// of 8 x 8 units (1/100 mm), built once the link coordinates are prepared and
// kept while the link runs (the link coordinates do not change meanwhile), so
// the chain searches read only the elements near their position. Beside it,
// the lists the chain marking and the next-part search need so that neither
// has to read the whole drawing per step: the elements every pass of the
// chain marking acts on wherever they lie, circles by centre, points by
// layer and colour, and per mode class a grid of the starts the next-part
// search measures.
#pragma once
#include <array>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/records/element_record.h"

// One start the next-part search measures: the tested point, the start the
// link position takes, the element it belongs to (a run's head) and its
// place among the element's tested points.
struct NearestStart {
  int32_t x = 0, y = 0;
  int32_t startX = 0, startY = 0;
  int32_t element = 0;
  int16_t sub = 0;
  int16_t type = 0;
  // The element's layer (a link never changes it), so a search for one layer
  // passes over the others without reading the element store.
  int16_t layer = 0;
};

// A grid of starts: cells of `cell` units from (originX, originY), the
// entries of each cell contiguous (cellFirst[c] .. cellFirst[c + 1]).
struct NearestStartGrid {
  bool built = false;
  int32_t originX = 0, originY = 0;
  int32_t cell = 1;
  int32_t columns = 0, rows = 0;
  std::vector<uint32_t> cellFirst;
  // The end of each cell's live entries: the search moves an entry whose
  // element it found finished behind it, so later searches do not read it
  // again (the order within a cell does not matter to the search).
  std::vector<uint32_t> cellEnd;
  std::vector<NearestStart> entries;
};

struct ChainEndIndex {
  bool built = false;
  // Cell key -> element indexes (run heads for the ends of runs): the
  // occupied cells' keys ascending (column by column), the elements of cell
  // k at cellFirst[k] .. cellFirst[k + 1]. Searches step along contours, so
  // each looks near the last one found (cellHint) and reads the memory the
  // last one read, instead of a hash table's scattered buckets.
  std::vector<uint64_t> cellKeys;
  std::vector<uint32_t> cellFirst;
  std::vector<int32_t> cellEntries;
  size_t cellHint = 0;
  // While building: (cell key, element) in the order added.
  std::vector<std::pair<uint64_t, int32_t>> cellsAdded;
  // Per layer, ascending: elements the chain marking sets done wherever they
  // lie (types it does not chain, runs of one record). Both lists drop an
  // element once it is done or not involved: a link never makes it a
  // candidate again.
  std::unordered_map<int16_t, std::vector<int32_t>> passedOver;
  // Per layer, ascending: heads of the runs that are not 3D (a chain closed
  // by a single figure ends its pass at the next one), and heads of runs of
  // one record.
  std::unordered_map<int16_t, std::vector<int32_t>> planeRunHeads;
  // Per layer: heads of runs of one record.
  std::unordered_map<int16_t, std::vector<int32_t>> singleRuns;
  // Circles by their centre, points by layer and colour, ascending.
  std::unordered_map<uint64_t, std::vector<int32_t>> circlesByCentre;
  std::unordered_map<uint64_t, std::vector<int32_t>> pointsByColour;
  // Elements the chain marking put in link state 1 since the last next-part
  // search: the only elements that search changes besides the runs of one
  // record (the link's other steps set elements done or candidates).
  std::vector<int32_t> chained;
  // The next-part search's starts by mode class (bit 1 / bits 1 and 2 of
  // the mode word), built on first use.
  std::array<NearestStartGrid, 3> nearest;
  // The same by layer, for the searches of one layer (built on first use).
  std::array<std::unordered_map<int16_t, NearestStartGrid>, 3> nearestByLayer;
  // Per element, set by the next-part search when it met the element done or
  // not involved: a link never makes such an element a candidate again, so
  // later searches pass over it without reading the element store (the
  // grids keep every start, and at a million elements those reads went to
  // blocks long written out).
  std::vector<uint8_t> finished;
};

// Drops the listed elements that are done or not involved from a list.
void DropFinishedElements(std::vector<int32_t>& list, const std::vector<int32_t>& finished);
// Builds gChainEndIndex from the elements' link coordinates.
void BuildChainEndIndex();
void ClearChainEndIndex();
// The elements with an entry point within 2 units per axis of (x, y),
// ascending and without repeats (a superset of the matches).
void ChainEndCandidates(int32_t x, int32_t y, std::vector<int32_t>& out);
// The grid of the next-part search for a mode word and a layer (0: every
// layer), built when first asked; nullptr when the index is not built or an
// element could not be read.
NearestStartGrid* NearestStartsFor(int16_t mode, int16_t layer);
// 0 for mode words without bits 1 and 2, 1 with bit 2 alone, 2 with bit 1.
int NearestModeClass(int16_t mode);
// The tested points of one element record for a mode class, in the order
// the search tests them (none for runs, which the caller adds itself).
void NearestStartsOf(const ElementRecord& e, int32_t index, int modeClass, std::vector<NearestStart>& out);
