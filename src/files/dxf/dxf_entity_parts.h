// What the DXF entity readers share: the element they start from, the
// store they append to, the group-code loop, the common scheme of the
// entities read by their codes, and the mirrored transformation of an entity
// seen from below.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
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
// An OCS entity's extrusion direction (codes 210, 220, 230).
struct Extrusion {
  double x = 0, y = 0, z = 1;
  bool Take(std::string_view code, std::string_view value) {
    // Every pair of an entity passes here: most codes are no extrusion.
    if (code.size() != 3 || code[0] != '2') return false;
    if (code == "210") x = DxfNumber(value);
    else if (code == "220") y = DxfNumber(value);
    else if (code == "230") z = DxfNumber(value);
    else return false;
    return true;
  }
};
// The transformation of an OCS entity of that name: the block's after the
// object's own plane. False (and the entity counted among the tilted ones)
// when that plane is not parallel to the drawing's.
bool ObjectTransform(DxfReadContext& ctx, const Extrusion& e, std::string_view name, DxfTransform& t);
// Group 67 of an entity: 1 puts a top-level entity into a layout.
void TakePaperSpace(const DxfReadContext& ctx, std::string_view value);
// The closed or open run of polygon sides through the n + 1 points (a side
// of no length left out); points all on one spot leave a point.
int16_t StoreOutline(int16_t layer, int16_t pattern, const int32_t* px, const int32_t* py, int n);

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

// A group code an entity reads and the number it goes into.
struct DxfCode {
  std::string_view code;
  double* value;
};

// What the common scheme found besides the numbers: the layer, the line type,
// the optional codes given (bit i for optional code i) and the extrusion.
struct Common {
  int16_t layer = 1;
  int16_t lineType = 1;
  int count = 0;  // pairs of required codes
  uint32_t given = 0;
  Extrusion extrusion;
};

// The common scheme of POINT, LINE, CIRCLE, ARC and SOLID: pairs until "0"
// (seek back) or until the entity has what it reads; codes 8 (layer), 6 (line
// type), 67 (layout) and 210..230 (extrusion) are taken on the way. Each pair of a required code
// counts one, a repeated code again; the entity is complete once the count
// reaches the number of required codes, and reading stops there unless an
// optional code is still missing (at most 32 of them). Codes after that point
// are not read. 0, or kDxfErrEndOfFile, kDxfErrIncomplete (nothing to store)
// or kDxfErrStoreFull. With `ocs` an entity that stopped early is read on for
// its extrusion.
int16_t ReadCommon(DxfReadContext& ctx, std::span<const DxfCode> required, std::span<const DxfCode> optional, bool ocs,
                   Common& c);

}  // namespace dxf_detail
