// Cuts of the carriers of two picked elements for the trim and extend
// commands: the infinite line through a line's two points and the full circle
// of an arc. Results go to gCutPoint1/2 and the cut flags (cam/geometry/
// state.h); the classifiers tell where a cut lies on a segment or an arc.
#pragma once
#include <cstdint>

// Cut of the two lines' carriers into cut point 1; found -1, or 0 for
// parallel, collinear or two vertical lines. The cut flags stay as they are.
void IntersectLineWithLine(int32_t& line1, int32_t& line2, int16_t& found);
// Cuts of the line's carrier with the arc's full circle. A line that ends on
// the circle (within 1/100 mm of the radius) and is tangent there gives that
// end as the one cut, whatever the rounded discriminant says.
void IntersectLineWithArc(int32_t& line, int32_t& arc, int16_t& found);
// Cuts of the two full circles; two arcs on one circle give the notice
// "Die Bögen liegen auf einem Kreis." and unique 0.
void IntersectArcWithArc(int32_t& arc1, int32_t& arc2, int16_t& found, int16_t& unique);

// out := the cut nearer to (x, y); when that is cut point 2 (or both are
// equally far) the former cut point 1 becomes cut point 2. Called with cut
// point 1 as out, the two cuts end ordered nearer first.
void PickNearerCutPoint(int32_t x, int32_t y, int32_t& outX, int32_t& outY);

// Where p lies against the segment from (x1, y1) to (x2, y2), decided on one
// coordinate (x, or y for a vertical segment): -1 before the first point, 0
// strictly inside, 1 beyond the second point, 2 at one of them.
int16_t LinePointPosition(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t px, int32_t py);
// Where p lies against a clockwise arc (first point, computed end point,
// centre, start and end angle): 1 exactly at an end, 0 on the arc, -1 in its
// gap (the counterclockwise sweep from the start to the end angle).
int16_t ArcPointPosition(int32_t x1, int32_t y1, int32_t ex, int32_t ey, int32_t cx, int32_t cy, int32_t r,
                         float startAngle, float endAngle, int32_t& px, int32_t& py);

// -1 when the line from q through p touches the circle (centre c, radius r)
// at p, within 1/100 mm; 0 otherwise, and always when q is not outside.
int16_t IsPointTangentFromOtherEnd(int32_t r, float rSingle, int32_t cx, int32_t cy, int32_t px, int32_t py,
                                   int32_t qx, int32_t qy);
// The point where a tangent from p touches the circle: side 0 at the
// direction of p plus arccos(r / d), side -1 minus it. Nothing is written
// when p is not outside the circle.
void TangentPointFromPoint(int32_t& outX, int32_t& outY, int32_t px, int32_t py, int32_t cx, int32_t cy, float r,
                           int32_t rInteger, int16_t side);
