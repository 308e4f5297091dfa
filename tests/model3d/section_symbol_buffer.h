// The symbol buffer filled for the section window's placement tests (kept
// apart from the section state: the two headers both hold the placement
// values).
#pragma once
#include <vector>

#include "core/records/element_record.h"

// Opens the symbol store and puts the header and records into the buffer,
// relative to its reference point (0, 0); the extents are those given.
void FillSectionSymbolBuffer(const std::vector<ElementRecord>& records, int32_t x1, int32_t y1, int32_t x2,
                             int32_t y2);
