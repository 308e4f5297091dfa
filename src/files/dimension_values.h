// The measures a dimension is drawn by, shared by the screen painter and the
// plot writer: the foot of its position point, the side test of an aligned
// dimension and the value as text.
#pragma once
#include <cstdint>
#include <string>

#include "core/records/element_record.h"

// The foot of the perpendicular from P onto the line through A and B; out
// stays as it was when A and B coincide (or the slopes cannot be told apart).
void IntersectLines(int32_t& outX, int32_t& outY, const int32_t& ax, const int32_t& ay, const int32_t& bx,
                    const int32_t& by, const int32_t& px, const int32_t& py);
// +1 when direction b lies within 30 degrees (in 10-degree sectors) of
// direction a turned counter-clockwise by 90 degrees, else -1.
int32_t IsAngleNearPerpendicular(const float& a, const float& b);
// The value / 100 as text by the rule of gDimensionDecimals: 0 whole numbers,
// 1 one decimal, 2 and more unchanged, without trailing zeros; -1 exactly
// one decimal, -2 and below exactly two.
std::string FormatDimensionValue(const int32_t& value);
// The value text of a dimension: empty for value 0, the angle's with "°",
// the radius' after "R".
std::string DimensionValueText(const ElementRecord& r);
// "ZE " and the unclamp height / 100 (1250 gives "ZE 12.5").
std::string UnclampText(int32_t measure);
// The technology marker's number and, above layer 1, "/" layer; the
// additional technology's "S" and number; "?" where the index names no entry.
std::string TechnologyLabel(const ElementRecord& r);
std::string AddTechnologyLabel(const ElementRecord& r);
// The drawing-information text of types 36 to 42 (42 today's short date).
std::string InformationText(int16_t type);

struct DimPoint {
  int32_t x = 0, y = 0;
};

// What a dimension is drawn with: lines, arrows (direction in hundredths of
// a degree, the body running from the tip that way), texts from their lower
// left corner (angle in tenths), their measure, and counter-clockwise arcs.
class DimensionPen {
 public:
  virtual ~DimensionPen() = default;
  virtual void Line(DimPoint a, DimPoint b) = 0;
  virtual void Arrow(DimPoint tip, int32_t direction) = 0;
  virtual void Text(DimPoint at, int32_t angle, const std::string& text) = 0;
  virtual void Measure(const std::string& text, int32_t& width, int32_t& height) = 0;
  virtual void Arc(DimPoint centre, int32_t radius, float from, float to) = 0;
};

// The five dimension kinds (types 14 to 18) drawn with pen: a text that does
// not fit between the arrows puts them outside and itself beyond the second.
void LayOutDimension(const ElementRecord& r, DimensionPen& pen);
