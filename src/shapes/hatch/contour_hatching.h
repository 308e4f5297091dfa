// Hatching a closed contour picked by one of its elements: the contour is
// followed from the pick through elements whose end points meet (within two
// hundredths of a millimetre), turned into straight, arc and circle segments
// and handed to the scan lines. Islands inside the contour are not looked
// for. Every element's selection state is cleared before and after.
#pragma once
#include <cstdint>
#include <vector>

#include "core/records/element_record.h"
#include "shapes/hatch/hatch_scan_lines.h"

// The contour through element `picked` (its layer bit and those of the
// elements joined must be set in layerMask, bit 0 layer 1) hatched with the
// hatch settings; new lines copy base (the section words). An open contour
// or a pick outside the mask writes nothing and says nothing.
HatchOutcome HatchPickedContour(int32_t picked, int16_t layerMask, const ElementRecord& base);

// The closed contour through `picked` as segments with their bounding box;
// false when the contour is open, the pick is outside the mask or a store
// read failed (status).
bool CollectHatchContour(int32_t picked, int16_t layerMask, std::vector<HatchSegment>& segments, HatchBox& box,
                         int16_t& status);
