// Copying a section's profile into another section: the target's width comes
// from where its section line meets the top view, its height range from the
// caller; every element of the source profile on layers 1 to 8 is appended
// to the target as its layer's option says (scaled, moved, taken over as it
// is, or left out).
#pragma once
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "core/records/element_record.h"
#include "model3d/sections/model_sections.h"

enum InterpolationLayerOption : int16_t {
  kLayerScale = 1,
  kLayerOrient = 2,
  kLayerTakeOver = 3,
  kLayerIgnore = 4,
};
// Per layer 1..8 (entry 0 and 9, 10 unused).
using LayerOptions = std::array<int16_t, 11>;

// Error word of a full element store.
constexpr int16_t kErrStoreFull = 34;

// The mapping of one copy: source box corner, factors and target origin.
struct SectionMapping {
  int32_t minX = 0, minY = 0;
  float sx = 1, sz = 1;
  int32_t cutMin = 0, base = 0;
  int16_t target = 0;
  int32_t MapX(int32_t x) const;
  int32_t MapY(int32_t y) const;
  // The smaller factor (sx when they are equal).
  float Uniform() const { return sz < sx ? sz : sx; }
};

// What the copies of one section into many targets share: the cut cache,
// the source profile and its box, gathered at the first copy (the copies
// land in other sections, so neither changes meanwhile).
struct SectionCopyCache {
  SideLimitCache limits;
  bool ready = false;
  int16_t source = 0;
  std::vector<std::pair<int32_t, ElementRecord>> profile;
  int32_t minX = 0, minY = 0, maxX = 0, maxY = 0;
};

// Copies section source into target, whose section line is targetLine.
// lower and upper are the target's height range (swapped in place when
// upper < lower). false when the target's line meets no top-view geometry:
// then nothing is copied. error 34 when the store ran full.
bool CopySectionToTarget(int16_t source, int16_t target, ElementRecord& targetLine, int32_t& lower, int32_t& upper,
                         const LayerOptions& options, int16_t& error, SectionCopyCache* cache = nullptr);

// The run holding element: first = element - sequence + 1, last the record
// before the next one of another type or with a sequence below 2.
void GetModelRunRange(int32_t element, int32_t& first, int32_t& last, int16_t& error);
