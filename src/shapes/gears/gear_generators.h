// Gears and racks as ordinary drawing elements, from the values of the gear
// dialog (shapes/state.h): involute gears with a pressure angle of 20
// degrees, an addendum of 1 m and a dedendum of 1.166 m, and racks with
// straight flanks. The centre (gears) or the start of the back edge (rack)
// is the picked point; new elements copy base, which carries the section
// words. The elements are written first and painted together at the end.
#pragma once
#include <cstdint>

#include "core/records/element_record.h"

// Status of a generator: 0, 200 when the involute cannot reach the outer
// limit circle (nothing written), or the element store's error (the part
// written so far stays).
inline constexpr int16_t kGearProfileTooShort = 200;

int16_t GenerateExternalGear(int32_t x, int32_t y, const ElementRecord& base);
int16_t GenerateInternalGear(int32_t x, int32_t y, const ElementRecord& base);
int16_t GenerateGearRack(int32_t x, int32_t y, const ElementRecord& base);
