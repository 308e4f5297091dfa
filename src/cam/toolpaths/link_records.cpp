// Program records of computed tool paths.
#include "cam/toolpaths/link_records.h"

#include "cam/linker/arc_encoding.h"
#include "cam/linker/handler_records.h"
#include "cam/linker/link_io.h"
#include "cam/linker/state.h"
#include "core/geometry/angles.h"
#include "core/stores/record_access.h"
#include "core/stores/store_state.h"
#include "core/stores/stores.h"

// Fetches, appends and finishes the program records of a path. A move can be appended in working
// form with both ends in drawing units and finished later, or encoded directly into the record
// just appended. Both routes share the line and arc encoders, which apply the coordinate factor.
ProgramRecord* LinkPathRecordAt(int32_t index, int16_t& error) {
  ProgramRecord* r = SeekStoreRecord(gProgramStore, index);
  if (r == nullptr) {
    error = -1;
    return nullptr;
  }
  gProgramStore.MarkCurrentBlockChanged();
  return r;
}

ProgramRecord* AppendLinkPathRecord(int16_t code, int16_t& error) { return NextHandlerRecord(code, true, error); }

void EncodeLinkLine(ProgramRecord& rec, int32_t ex, int32_t ey, int32_t f) {
  rec.code = kCmdLinear;
  rec.axisMask = kAxisX | kAxisY;
  rec.x = ex * f;
  rec.y = ey * f;
  // Clears the working centre and end. The coordinates come in by value, so a record's own end may
  // be passed in.
  rec.z = rec.u = rec.value44 = rec.value48 = 0;
  rec.param2 = 0;
}

void EncodeLinkArc(ProgramRecord& rec, int16_t kind, int32_t sx, int32_t sy, int32_t cx, int32_t cy, int32_t ex,
                   int32_t ey, int32_t f, int16_t& error) {
  const int16_t t = static_cast<int16_t>(3 - kind);
  const int32_t dx = (cx - sx) * f, dy = (cy - sy) * f;
  if (!StartVectorInSteps(ArcPlaneXY(), dx, dy)) {
    // Too small to step as an arc: the controller gets the chord.
    EncodeLinkLine(rec, ex, ey, f);
    return;
  }
  const float a1 = CalcVectorAngle(-dx, -dy);
  const float a2 = CalcVectorAngle((ex - cx) * f, (ey - cy) * f);
  // Both angles are seen from the centre. A clockwise arc from 90 to 0 degrees has t = 1 and
  // sweeps a1 - a2 = 90 degrees.
  float sweep = t == 1 ? AddAnglesRad(a1, -a2) : AddAnglesRad(a2, -a1);
  ArcCodes arc;
  EncodeArcOctants(t, sweep, dx, dy, arc, error);
  if (error != 0) return;
  rec.stepNo = gLinkTechnoNumber;
  rec.elementNo = gLinkElementNo;
  CopyArcCodes(arc, rec);
  rec.feed = gLinkFeed;
}

// Must run once per record: a finished line keeps its code but has value44 and value48 at 0, so a
// second pass would send it to the origin.
void FinishLinkPathRecord(ProgramRecord& rec, int32_t f, int16_t& error) {
  if (rec.code == kCmdLinear) {
    EncodeLinkLine(rec, rec.value44, rec.value48, f);
  } else if (rec.code == kCmdArcCw || rec.code == kCmdArcCcw) {
    EncodeLinkArc(rec, rec.code, rec.x, rec.y, rec.z, rec.u, rec.value44, rec.value48, f, error);
  }
}

int32_t LinkCoordinateFactor() { return AxisUnitFactor() == 0 ? 1 : AxisUnitFactor(); }

float LinkToolRadiusHundredths() {
  return static_cast<float>(gLinkToolRadius) / static_cast<float>(LinkCoordinateFactor());
}
