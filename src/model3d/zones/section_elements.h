// The records of one zone section, copied out of the element store in one
// walk so that the model queries and the tracing can work on them in memory,
// and the profile marks written back in a second walk.
#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "core/records/element_record.h"

struct SectionElement {
  int32_t index = 0;  // global element index
  ElementRecord rec;
};

// Every element that is not deleted and carries the zone id and the section
// index, in index order (layer 9 included). failed: a block could not be read;
// the list holds what came before it.
std::vector<SectionElement> LoadSectionElements(int32_t zoneId, int32_t sectionIndex, bool& failed);

// The last entry of the run that starts at entry i: the following entries of
// the same type with sequence numbers 2 and up at consecutive indices.
size_t SectionRunEnd(const std::vector<SectionElement>& elements, size_t i);

// Sets the state word of each (global index, mark) pair, ascending indices;
// the blocks whose records change are flagged modified.
void WriteProfileMarks(const std::vector<std::pair<int32_t, int16_t>>& marks);
