// Record conversions of the older binary drawing formats: the 128-byte
// element record, the 96- and 128-byte technology records, and the normal of
// a triangle recomputed from its corners.
#pragma once
#include <cstdint>

#include "core/records/element_record.h"
#include "core/records/store_records.h"
#include "core/records/techno_record.h"

inline constexpr int32_t kOldElementSize = 128;
inline constexpr int32_t kOldTechnoSize96 = 96;
inline constexpr int32_t kOldTechnoSize128 = 128;

// Copies the fields of the 128-byte record into a zero ElementRecord at their
// new offsets and gives dimensions, unclamp positions, technology markers,
// additional technologies and information texts the label height 600.
void ConvertOldElementRecord(const uint8_t* old, ElementRecord& element);
// The old bytes 0..95 (or 0..123) at the same offsets of a zero TechnoRecord;
// the 96-byte form also takes its feed as float and the neutral suction and
// U-axis words. Both end with the helix and lathe upgrades.
void ConvertTechnoRecord96(const uint8_t* old, TechnoRecord& techno);
void ConvertTechnoRecord128(const uint8_t* old, TechnoRecord& techno);
// The label height 600 of the types that carry one.
bool TypeHasLabelHeight(int16_t type);

// The unit normal of the facet from its three corners: the mean of the two
// normalised cross products, (0, 0, 0) for a degenerate triangle.
void CalcTriangleNormal(TriangleRecord& triangle);
