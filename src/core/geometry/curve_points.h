// Curve runs turned into points: the point-count rule, and the interpolation
// and approximation builders that the drawing library supplies.
#pragma once
#include "platform/curve_point.h"
#include <cstdint>
#include <vector>

// A point in hundredths of a millimetre.

// Points of the curve of a control polygon (indexes 0..n): the larger of its
// length in millimetres, rounded half to even, and 3 n; -1 above 16,000.
int16_t CountCurvePoints(const std::vector<CurvePoint>& points);

// Both builders fill out[0 .. count] with the curve through (interpolation) or
// attracted by (approximation) the control points and leave in count the index
// of the last point; out has room for 2 * CountCurvePoints + 1 points.
class CurveBuilder {
 public:
  virtual ~CurveBuilder() = default;
  virtual void ComputeInterpolationCurve(const std::vector<CurvePoint>& points, std::vector<CurvePoint>& out,
                                         int16_t& count) = 0;
  virtual void ComputeApproximationCurve(const std::vector<CurvePoint>& points, std::vector<CurvePoint>& out,
                                         int16_t& count) = 0;
};

// Returns the control polygon itself as the curve.
class PolygonCurveBuilder final : public CurveBuilder {
 public:
  void ComputeInterpolationCurve(const std::vector<CurvePoint>& points, std::vector<CurvePoint>& out,
                                 int16_t& count) override;
  void ComputeApproximationCurve(const std::vector<CurvePoint>& points, std::vector<CurvePoint>& out,
                                 int16_t& count) override;
};

// The builders in force (installed through CurveBuilderPort(), core/ports.h).
CurveBuilder& Curves();
