// The editing-by-copy steps every geometry command shares: reaching a record,
// flagging it deleted, appending a changed copy, and going back to the undo
// point when the store refuses to grow part-way.
#pragma once
#include <cstdint>

#include "core/records/element_record.h"
#include "core/stores/record_access.h"  // SeekElement, AppendElement
#include "platform/curve_point.h"

// Flags r (in the current block) deleted since the undo point and counts it.
void MarkElementDeleted(ElementRecord& r);

// End point of an arc: centre plus the radius (single length of first point
// minus centre) along the end angle, rounded half to even.
CurvePoint ArcEndPoint(const ElementRecord& r);
// Both coordinate differences below 3 hundredths of a millimetre.
inline bool PointsMeet(int32_t ax, int32_t ay, int32_t bx, int32_t by) {
  const int64_t dx = static_cast<int64_t>(ax) - bx;
  const int64_t dy = static_cast<int64_t>(ay) - by;
  return dx > -3 && dx < 3 && dy > -3 && dy < 3;
}
inline bool PointsMeet(CurvePoint a, CurvePoint b) { return PointsMeet(a.x, a.y, b.x, b.y); }

// AppendElement for the loops of a command: when the store has no room or
// refuses to grow, the drawing goes back to the command's undo point at once,
// the user has been told once, and error is -1.
bool AppendCommandCopy(const ElementRecord& r, int16_t& error);
