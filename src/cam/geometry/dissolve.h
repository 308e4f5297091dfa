// Dissolving compound elements and changing element properties: commands 1143
// "KONVERTIERUNG IN POLYGON", 1144 "KONVERTIERUNG IN GERADE" and 1047
// "EIGENSCHAFTEN ÄNDERN" share one engine. The picked element, or every
// eligible element in a window, is marked (selected and deleted); the engine
// appends one changed copy per marked element, or the chords, edges or
// segments that replace it, after gCadPropsOptions.
#pragma once
#include <cstdint>
#include <vector>

#include "core/records/element_record.h"
#include "platform/curve_point.h"

// A point with height, 1/100 mm.
struct Point3D {
  int32_t x = 0;
  int32_t y = 0;
  int32_t z = 0;
};

// Works on the picked element (GeometryView().SelectedElement()); clears the
// pick when it succeeded.
void DissolvePickedElement(int16_t& error);
// Every eligible element whose reference point lies in the window (corners in
// any order).
void DissolveElementsInWindow(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
// The engine over the marked records below the undo mark; a refused append
// rolls the drawing back to the undo point (error -1).
void ApplyPropsToMarkedElements(int16_t& error);

// A curve run (types 9, 10) holding index replaced by segments through its
// curve points, each a copy of tmpl (sequence numbers 1, 2 ... for a polygon
// template, else 0); index becomes the run's last index.
void DissolveCurveToLines(int32_t& index, int32_t& last, ElementRecord& tmpl, int16_t& error);
// A 3D interpolation run replaced by 3D polygon segments of its curve.
void Dissolve3DCurveToPolygon(int32_t& index, int32_t& last, ElementRecord& tmpl, int16_t& error);
// Heights along the curve points: linear in path length between consecutive
// vertices found on the curve (vertices 0 .. vertexCount, points 0 .. pointCount).
void SpreadVertexHeightsOverPoints(int32_t vertexCount, int16_t& pointCount, const std::vector<CurvePoint>& points,
                                   const std::vector<Point3D>& vertices, std::vector<Point3D>& result);
