// The cycle value records' fields, by their code and the bits of axisMask.
#include "core/records/cycle_values.h"

CycleRecordValues DecodeCycleRecord(const ProgramRecord& r) {
  CycleRecordValues v;
  if (!IsCycleValuesCode(r.code)) return v;
  v.kind = r.code;
  const int32_t m = r.axisMask;
  if (r.code == kCmdCycleValues) {
    if (m & 1) v.depth = r.x;
    if (m & 2) v.clearance = r.y;
    if (m & 0x10) v.feed = r.feed;
  } else if (r.code == 281) {
    v.depth = r.x;
    v.clearance = r.y;
    v.approachZ = r.z;
    v.peckStep = r.u;
    v.feed = r.feed;
  } else {
    if (m & 1) v.sizeX = r.x;
    if (m & 2) v.sizeY = r.y;
    if (m & 4) v.depth = r.z;
    if (m & 8) v.passInfeed = r.u;
    if (m & 0x10) v.clearance = r.value44;
    if (m & 0x20) v.toolRadius = r.value48;
    if (m & 0x40) v.feed = r.feed;
    if (m & 0x80) v.millingDirection = r.param2;
  }
  return v;
}
