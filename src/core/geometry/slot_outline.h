// The four corners of the rotated rectangle an element spans from its first
// point: its second-point fields are the side lengths along its two angles.
#pragma once
#include <array>
#include <cstdint>

#include "core/records/element_record.h"

// For a slot (type 12) the rectangle starts half the width back from the first
// point, so that it encloses the rounded ends; for every other type at the
// first point. The outline runs 0 -> 1 -> 2 -> 3 and back to 0.
void ComputeSlotOutline(const ElementRecord& r, std::array<int32_t, 4>& xs, std::array<int32_t, 4>& ys);
// The same for the record in slot `slot` of the element store's current block,
// as SeekElementRecord returned it.
void ComputeSlotOutline(int16_t slot, std::array<int32_t, 4>& xs, std::array<int32_t, 4>& ys);
