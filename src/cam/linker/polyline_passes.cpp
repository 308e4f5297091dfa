// Edge height-line passes for the linker.
#include "cam/linker/polyline_passes.h"

#include <algorithm>
#include <cmath>

#include "cam/linker/emitters.h"
#include "cam/linker/handler_records.h"
#include "cam/linker/link_io.h"
#include "cam/linker/state.h"
#include "core/records/element_record.h"
#include "core/records/program_record.h"
#include "core/services/user_abort.h"
#include "core/stores/stores.h"
#include "machine/state.h"

namespace {

constexpr int16_t kErrOutOfRange = 19;

bool Stopped(int16_t err) { return err != 0 || gZarnAbortRequested != 0; }

void AppendMove(int32_t x, int32_t y, int32_t z, int16_t code, int32_t mask, int16_t& error) {
  ProgramRecord* rec = NextHandlerRecord(code, true, error);
  if (rec == nullptr) return;
  rec->x = x, rec->y = y, rec->z = z, rec->u = 0;
  rec->axisMask = mask;
}

void MirrorX(SegmentList& s, int32_t minX, int32_t maxX) {
  for (PathSegmentRecord& r : s) {
    r.startX = minX + maxX - r.startX;
    r.endX = minX + maxX - r.endX;
  }
}

}  // namespace

void GetPathSegmentExtents(const SegmentList& s, int32_t& minX, int32_t& maxX, int32_t& minY, int32_t& maxY,
                           int32_t& minZ, int32_t& maxZ) {
  minX = minY = minZ = INT32_MAX;
  maxX = maxY = maxZ = INT32_MIN;
  for (const PathSegmentRecord& r : s) {
    minX = std::min(minX, r.startX), maxX = std::max(maxX, r.startX);
    minY = std::min(minY, r.startY), maxY = std::max(maxY, r.startY);
    minZ = std::min(minZ, r.centreX), maxZ = std::max(maxZ, r.centreX);
  }
  if (s.empty()) minX = maxX = minY = maxY = minZ = maxZ = 0;
}

void RaisePassToSurface(SegmentList& passes, const SegmentList& probed, int32_t toolDiameter, int32_t floorZ,
                        int32_t level, int16_t& allOnSurface) {
  const int64_t r = static_cast<int64_t>(std::floor(toolDiameter / 2.0 + 0.5));
  allOnSurface = -1;
  for (PathSegmentRecord& p : passes) {
    int32_t h = floorZ;
    for (const PathSegmentRecord& q : probed) {
      if (p.startX - r - 1 < q.startX && q.startX < p.startX + r + 1 && p.startY - r - 1 < q.startY &&
          q.startY < p.startY + r + 1)
        h = std::max(h, q.centreX);
    }
    if (h < level) {
      p.centreX = level;
      allOnSurface = 0;
    } else {
      p.centreX = h;
    }
  }
}

void LinkPolylinePasses(int32_t element, int16_t& error) {
  error = 0;
  int32_t first = 0, last = 0;
  GetElementRunRange(element, first, last, error);
  if (error != 0) return;
  ElementRecord* head = LinkElement(element, error);
  if (head == nullptr) return;
  // The drawing's lengths in program units, as every element handler takes them.
  const float scale = LinkScaleFactor();
  const int32_t unit = AxisUnitFactor();
  const int32_t m = head->refIndex, b = head->size * unit, c = head->measure * unit, d = head->value108 * unit;
  const int16_t side = head->word112;
  if (gLinkInfeed <= 0 || c < 2) {
    error = kErrOutOfRange;
    return;
  }
  SegmentList outline, probed;
  const int32_t count = last - first;
  for (int32_t t = 0; t <= count; ++t) {
    ElementRecord* e = LinkElement(element + t, error);
    if (e == nullptr) return;
    SetLinkState(*e, 0);
    PathSegmentRecord seg = ElementToPathSegment(*e);
    seg.startX = ScaleLinkCoordinate(seg.startX, scale), seg.startY = ScaleLinkCoordinate(seg.startY, scale);
    seg.endX = ScaleLinkCoordinate(seg.endX, scale), seg.endY = ScaleLinkCoordinate(seg.endY, scale);
    seg.centreX *= unit, seg.centreY *= unit;
    (t <= m ? outline : probed).push_back(seg);
  }
  int32_t minX = 0, maxX = 0, minY = 0, maxY = 0, minZ = 0, maxZ = 0;
  const bool mirrored = gLinkMachiningKind == 1;
  GetPathSegmentExtents(outline, minX, maxX, minY, maxY, minZ, maxZ);
  if (mirrored) {
    MirrorX(outline, minX, maxX);
    for (PathSegmentRecord& r : outline) r.centreX = minZ - r.centreX - gLinkTotalDepth;
  }
  GetPathSegmentExtents(probed, minX, maxX, minY, maxY, minZ, maxZ);
  const int32_t floorZ = minZ - 2 * maxZ - gLinkTotalDepth;
  if (mirrored) {
    MirrorX(probed, minX, maxX);
    for (PathSegmentRecord& r : probed) r.centreX = minZ - r.centreX - gLinkTotalDepth;
  } else {
    for (PathSegmentRecord& r : probed) r.centreX = r.centreX - maxZ - gLinkTotalDepth;
  }
  PollUserAbort(error);
  if (Stopped(error)) return;
  SubdivideLongSegments(probed, static_cast<int32_t>(std::floor(c / 3.0 + 0.5)));
  SegmentList passes;
  BuildOutlinePassesFromSegments(side, b, c, d, passes, outline, error);
  if (Stopped(error)) return;
  if (passes.empty()) return;
  SubdivideLongSegments(passes, c);
  AppendTechnologyChange(passes[0].startX, passes[0].startY, error);
  if (Stopped(error)) return;
  int32_t level = 0;
  int16_t allOnSurface = 0;
  do {
    level -= gLinkInfeed;
    RaisePassToSurface(passes, probed, 2 * gLinkToolRadius, floorZ, level, allOnSurface);
    AppendMove(passes[0].endX, passes[0].endY, 0, kCmdLinear, 3, error);
    for (size_t i = 0; i + 1 < passes.size() && error == 0; ++i)
      AppendMove(passes[i].startX, passes[i].startY, -passes[i].centreX, kCmdLinear, 7, error);
    if (error == 0) AppendMove(passes.back().endX, passes.back().endY, -passes.back().centreX, kCmdLinear, 7, error);
    PollUserAbort(error);
    if (Stopped(error)) return;
  } while (allOnSurface != -1);
  AppendMove(0, 0, -gLinkSafeZ, kCmdRapid, 4, error);
  if (error != 0) return;
  // As the other element procedures: the run is done.
  gZarnAbortRequested = -1;
}
