// What the DXF entity readers share: the element they start from, the
// store they append to, the group-code loop and the mirrored transformation
// of an entity seen from below.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/records/element_record.h"
#include "files/dxf/dxf_reader.h"

namespace dxf_detail {

// The colour of a drawing layer; 0 outside the layer table.
int32_t LayerColour(int16_t layer);
// The dash pattern of a mapped line type.
int16_t DashOf(int16_t lineType);
// Appends the current element at gElementCount: 0, or the store's failure.
int16_t StoreElement(const ElementRecord& r);
// A visible element of that type on the layer, in its colour.
ElementRecord Blank(int16_t type, int16_t layer, int16_t pattern);
// The transformation for an OCS entity whose extrusion points down: the
// object's x axis is the drawing's -x.
DxfTransform Mirrored(const DxfTransform& t);

inline bool Is(std::string_view code, const char* want) { return code == want; }

// How the pairs of an entity ended.
enum class PairsEnd { kZero, kStopped, kEndOfFile };

// The group-code loop of every entity: reads pairs until the next "0", which
// is left for the caller to read again, or until onPair(code, value) returns
// false. at is where the last pair read began: the "0", the pair that
// stopped the loop, or the end of the file.
template <class OnPair>
inline PairsEnd ReadPairs(DxfSource& src, size_t& at, OnPair&& onPair) {
  for (;;) {
    at = src.Position();
    std::string_view code, value;
    if (!src.ReadPair(code, value)) return PairsEnd::kEndOfFile;
    if (Is(code, "0")) {
      src.Seek(at);
      return PairsEnd::kZero;
    }
    if (!onPair(code, value)) return PairsEnd::kStopped;
  }
}

}  // namespace dxf_detail
