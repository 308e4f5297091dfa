// The machining markers' operations that callers outside the click steps
// need: the start of a turning drawing and the technology a picked element
// gets.
#pragma once
#include <cstdint>

#include "core/records/element_record.h"
#include "core/records/techno_record.h"

// A new turning drawing (lathe mode only): the workpiece zero point beside
// the stock and the stock outline at plus and minus the stock radius (and
// the inner radius on a lathe), written straight into the store.
void PlaceLatheZeroAndStockLines();

// The technology a new marker on `picked` starts from: the defaults for its
// type, numbered, keyed and sized as the picked element asks.
TechnoRecord NewTechnoForElement(const ElementRecord& picked);

// The height of an STL zone (1/100 mm): its rotated triangles' z extent.
int32_t StlZoneHeight(const ElementRecord& zone);
