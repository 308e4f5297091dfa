// Descriptions of found elements.
#include "drawing/pointer/hover_status.h"

#include <array>
#include <cctype>
#include <cstdio>

#include "core/text/number_text.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "platform/c_numbers.h"

namespace {

// Resource text of each type's name; 0 where the record composes it (24,
// 47), where the name is no resource (52, 53) or where it stays unknown.
constexpr std::array<int32_t, 54> kTypeTexts = {
    0,    1224, 1228, 1240, 1236, 1372, 1252, 1232, 1244, 1276,  // 0..9
    1280, 1288, 1248, 1312, 1352, 1356, 1360, 1368, 1364, 1056,  // 10..19
    1060, 1064, 1052, 1104, 0,    1376, 1256, 0,    3343, 1380,  // 20..29
    1260, 1320, 1324, 0,    3346, 1068, 1384, 1388, 1396, 1392,  // 30..39
    1400, 1408, 1404, 0,    4441, 4442, 4604, 0,    0,    1472,  // 40..49
    1468, 1476, 0,    0,                                         // 50..53
};

// The two number ranges carry an offset: 13 is shown as number 3, 10005 as number 5. Values
// outside every case, such as 0, 3 to 10 and 10000, end as unknown.
std::string SectionName(int16_t n) {
  if (n == 1) return LoadResText(texts::kSectionA);
  if (n == 2) return LoadResText(texts::kSectionE);
  if (n == -1000) return LoadResText(texts::kPageBoundary);
  if (n == -2000) return LoadResText(texts::kHorizon);
  if (n >= 11 && n <= 9999) return FormatResText1(texts::kSectionNumber, std::to_string(n - 10));
  if (n >= 10001) return FormatResText1(texts::kSectionZNumber, std::to_string(n - 10000));
  return LoadResText(texts::kUnknown);
}

// Bit 0 of value104 chooses external over internal, bit 1 left-hand over right-hand. For a thread
// x2 holds the diameter in 1/100 and no coordinate: 800 with value108 at 3 gives " [M8]". A
// value108 outside 0 to 18 leaves the size out.
std::string ThreadName(const ElementRecord& r) {
  std::string s = LoadResText((r.value104 & 1) != 0 ? texts::kExternalThread : texts::kInternalThread);
  s += LoadResText((r.value104 & 2) != 0 ? texts::kLeftHand : texts::kRightHand);
  const float diameter = static_cast<float>(r.x2) / 100.0f;
  if (r.value108 == 0) {
    s += " [" + PlainSingleText(diameter) + " x " + FormatSingleText(static_cast<float>(r.size) / 100.0f) + "]";
  } else if (r.value108 >= 1 && r.value108 <= 18) {
    s += " [M" + PlainSingleText(diameter) + "]";
  }
  return s;
}

std::string TypeName(const ElementRecord& r) {
  switch (r.type) {
    case kElSection: return SectionName(r.section);
    case kElThread: return ThreadName(r);
    case kEl3DPolygon: return "3D-Polygon";
    case kEl3DInterpolation: return "3D-Interpolation";
    default: break;
  }
  // The range test keeps a type such as -1 or 54 from indexing outside the table; such a type and
  // a 0 entry both give the unknown text.
  const int32_t id = r.type >= 0 && r.type <= 53 ? kTypeTexts[static_cast<size_t>(r.type)] : 0;
  return LoadResText(id != 0 ? id : texts::kUnknown);
}

}  // namespace

std::string PlainSingleText(float value) {
  std::string s = CGeneralText(static_cast<double>(value), 7);
  // The upper case also matters below, where the exponent is looked for as 'E'.
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));  // %G
  // %G keeps no trailing zeros, except in the exponent form's mantissa.
  if (s.find('.') != std::string::npos && s.find('E') == std::string::npos) {
    while (!s.empty() && s.back() == '0') s.pop_back();
    // 8.000 loses its zeros above and its bare point here; 100 has no point and so keeps its
    // zeros.
    if (!s.empty() && s.back() == '.') s.pop_back();
  }
  // -0.5 becomes -.5, while a plain 0 has no point and stays.
  if (s.rfind("0.", 0) == 0) s.erase(0, 1);
  else if (s.rfind("-0.", 0) == 0) s.erase(1, 1);
  return s;
}

std::string DescribeHoverElement(const ElementRecord& r) {
  std::string s = TypeName(r);
  // Each word goes in front of the text so far, so the contour, tested last, is read first,
  // followed by island, symbol and type.
  if (r.groupSeq != 0) s = LoadResText(texts::kSymbol) + s;
  if (r.islandOf != 0) s = LoadResText(texts::kIsland) + s;
  if (r.contourId != 0) s = LoadResText(texts::kContour) + s;
  return s + "  (" + FormatResText1(texts::kLayerNumber, std::to_string(r.layer)) + ")";
}
