// The zone path builders' shared steps.
#include "model3d/zonepaths/zone_records.h"

#include <algorithm>
#include <cmath>

#include "cam/linker/emitters.h"
#include "cam/linker/link_io.h"
#include "cam/linker/state.h"
#include "cam/ports.h"
#include "core/mode_state.h"
#include "core/services/user_abort.h"
#include "platform/int_helpers.h"

namespace {

// Keeps the low 16 bits, so a value beyond the signed range wraps instead of being clamped: 40000
// becomes -25536.
int16_t Low16(int32_t v) { return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(v) & 0xFFFF)); }

double Length(const PathSegmentRecord& s) {
  const double dx = static_cast<double>(s.endX) - s.startX, dy = static_cast<double>(s.endY) - s.startY;
  return std::sqrt(dx * dx + dy * dy);
}

}  // namespace

// The factor is held at 1 or more so that none of the divisions can be by zero. Dividing back to
// hundredths drops the remainder: with a factor of 10, a stored 1005 gives 100.
ZonePathParams ZonePathParamsFromLink(float overlapPercent) {
  ZonePathParams p;
  const int16_t v = std::max<int16_t>(AxisUnitFactor(), 1);
  p.overlapPercent = overlapPercent;
  p.unitFactor = v;
  p.toolRadius = gLinkToolRadius / v;
  p.safety = gLinkSafeZ / v;
  p.layerStep = gLinkTotalDepth / v;
  p.infeed = gLinkInfeed / v;
  p.pathCorrection = gCorrectionSide;
  p.machiningKind = gContourState;
  p.arcDirection = gLinkClockwise;
  p.latheMode = gLatheMode;
  p.drawingScale = LinkView().DrawingScale();
  return p;
}

// With a radius of 500, an overlap of 20 gives 500 x 80 / 50 = 800, and 50 gives the radius
// itself. An overlap of 100 gives 0 and more gives a negative step, so the result has to be tested
// before a loop advances by it.
int32_t ZoneRowStep(float overlapPercent, int32_t toolRadius) {
  if (overlapPercent > 0.0f)
    return static_cast<int32_t>(std::floor(static_cast<double>(static_cast<float>(toolRadius)) *
                                           (100.0 - static_cast<double>(overlapPercent)) / 50.0));
  return toolRadius;
}

// A safety of 250 gives 25, 125 gives 12 (12.5 goes to the even neighbour), and 40 is lifted from
// 4 to 10.
int32_t ZoneApproachDistance(int32_t safety) {
  return cMaxLong(static_cast<int32_t>(std::nearbyint(static_cast<double>(safety) / 10.0)), 10);
}

// Halves go upwards for negative values too: 2.5 becomes 3 and -2.5 becomes -2.
int32_t ScaleZoneValue(double v, float scale) {
  return static_cast<int32_t>(std::floor(v * static_cast<double>(scale) + 0.5));
}

// Heights 200, 500, 300 become 0, -300, -100. Only k is checked against the array; lastIndex must
// lie inside the row.
void InvertSectionHeights(int32_t k, int32_t lastIndex, ProfileArray& paths) {
  if (k < 0 || k >= static_cast<int32_t>(paths.size()) || lastIndex < 0) return;
  ProfileRow& row = paths[static_cast<size_t>(k)];
  int32_t lowest = 2000000000;
  // The start heights and the last end cover the whole profile only because each piece begins
  // where the one before it ended.
  for (int32_t i = 0; i <= lastIndex; ++i) lowest = cMinLong(lowest, row[static_cast<size_t>(i)].segment.startY);
  lowest = cMinLong(lowest, row[static_cast<size_t>(lastIndex)].segment.endY);
  for (int32_t i = 0; i <= lastIndex; ++i) {
    PathSegmentRecord& s = row[static_cast<size_t>(i)].segment;
    s.startY = lowest - s.startY;
    s.endY = lowest - s.endY;
  }
}

// The steps build on each other: the trace works in drawing units, scaling follows, and the tool
// radius is applied last because it is in scaled units. A read error does not stop the
// preparation, so the caller has to test error afterwards. It should be 0 on entry, as the trace
// follows no further elements when it is above 0.
void PrepareSectionPath(const ZonePathParams& p, int32_t zoneId, SectionProfileRecord& entry, int32_t k,
                        const SectionPathOptions& options, ProfileArray& paths, SegmentChain& chain, int32_t& last,
                        int16_t& error) {
  // The row must exist before the trace, which refuses a row index outside the array. Growing the
  // array can move its rows, so the reference to this row is taken only afterwards.
  if (static_cast<int32_t>(paths.size()) <= k) paths.resize(static_cast<size_t>(k) + 1);
  int32_t lx = 0, ly = 0, rx = 0, ry = 0, le = 0, re = 0;
  FindSectionEndpoints(zoneId, entry.sectionIndex, lx, ly, rx, ry, le, re);
  int32_t n = -1;
  TraceSectionProfile(zoneId, entry.sectionIndex, le, lx, ly, k, entry.profileLength, n, paths, error);
  ProfileRow& row = paths[static_cast<size_t>(k)];
  for (int32_t i = 0; i <= n; ++i) {
    PathSegmentRecord& s = row[static_cast<size_t>(i)].segment;
    s.startX = ScaleZoneValue(static_cast<double>(s.startX) + options.offsetX, p.drawingScale);
    s.endX = ScaleZoneValue(static_cast<double>(s.endX) + options.offsetX, p.drawingScale);
    s.startY = ScaleZoneValue(s.startY, p.drawingScale);
    s.endY = ScaleZoneValue(s.endY, p.drawingScale);
  }
  if (options.orient) OrientProfileRow(row, 0, n, options.orientMode);
  if ((p.pathCorrection & 1) != 0) InvertSectionHeights(k, n, paths);

  chain.clear();
  if (n < 0) {
    last = -1;
  } else if (options.slots) {
    // Pieces go to the odd slots, leaving an empty one on both sides of each for the joining step.
    // With n = 2 there are 8 slots: pieces at 1, 3 and 5, and last = 7.
    chain.assign(static_cast<size_t>(2 * n + 4), MakePathSegment(kSegEmpty, 0, 0, 0, 0));
    for (int32_t i = 0; i <= n; ++i) chain[static_cast<size_t>(2 * i + 1)] = row[static_cast<size_t>(i)].segment;
    last = 2 * n + 3;
    if ((p.pathCorrection & 2) == 0) {
      // The end points are read from the row, which still holds the unmoved profile while the call
      // rewrites the chain.
      const PathSegmentRecord& first = row.front().segment;
      const PathSegmentRecord& end = row[static_cast<size_t>(n)].segment;
      ResolvePathSegmentIntersections(chain, last, options.mode, first.startX, first.startY, end.endX, end.endY,
                                      p.toolRadius);
    }
    // Also needed when the radius move was skipped, since the empty slots are still between the
    // pieces.
    last = CompactPathSegments(chain, last);
    RemoveBackwardPathSegments(chain, last, options.mode);
  } else {
    chain.resize(static_cast<size_t>(n) + 2);
    for (int32_t i = 0; i <= n; ++i) chain[static_cast<size_t>(i)] = row[static_cast<size_t>(i)].segment;
    last = CompactPathSegments(chain, n + 1);
    RemoveBackwardPathSegments(chain, last, options.mode);
  }

  // The chain may now have more or fewer pieces than were traced, so the row is resized and the
  // traced length replaced by the sum over the final pieces. With last = -1 the row becomes empty
  // and the length 0.
  row.resize(static_cast<size_t>(last + 1));
  entry.profileLength = 0;
  for (int32_t i = 0; i <= last; ++i) {
    ProfileSegmentRecord& r = row[static_cast<size_t>(i)];
    r.segment = chain[static_cast<size_t>(i)];
    r.length = Length(r.segment);
    entry.profileLength += r.length;
  }
  entry.lastSegment = last;
}

// Clears error before the call, so an earlier error must be handled before coming here. The
// single-pass result is not passed on.
bool RoughZoneChain(const ZonePathParams& p, SegmentChain& chain, int32_t& last, int16_t& error) {
  RoughingParams r;
  r.clearance = p.safety;
  r.approach = ZoneApproachDistance(p.safety);
  r.startLevel = 0;
  r.step = p.layerStep;
  int16_t single = 0;
  error = 0;
  p.roughing(chain, last, r, single, error);
  if (error != 0) return false;
  // Lifts the end of the final piece to the safety height, so the roughed chain ends clear of the
  // work.
  if (last >= 0) chain[static_cast<size_t>(last)].endY = p.safety;
  return true;
}

// Parameters and error are held by reference and must outlive the writer. toolWord_ is computed
// from factor_, which works because factor_ is declared before it.
ZoneRecordWriter::ZoneRecordWriter(const ZonePathParams& p, int16_t& err)
    : error(err), p_(p), factor_(std::max<int16_t>(p.unitFactor, 1)), toolWord_(Low16(p.toolRadius * factor_)) {}

void ZoneRecordWriter::SetTurn(const Matrix4x4& m, int32_t cx, int32_t cy) {
  turned_ = true;
  m_ = m;
  cx_ = cx;
  cy_ = cy;
}

// The rounding is done on the offset from the centre. With centre (100, 100) and a matrix taking
// (50, 0) to (0, 50), the point (150, 100) becomes (100, 150).
void ZoneRecordWriter::Turn(int32_t x, int32_t y, int32_t& tx, int32_t& ty) const {
  if (!turned_) {
    tx = x;
    ty = y;
    return;
  }
  Vector3D q{static_cast<double>(x - cx_), static_cast<double>(y - cy_), 0};
  TransformPoint3D(q, q, m_);
  tx = static_cast<int32_t>(std::floor(q.x + 0.5)) + cx_;
  ty = static_cast<int32_t>(std::floor(q.y + 0.5)) + cy_;
}

// Once error is set nothing more is written, so a sequence of calls stops at its first failure.
ProgramRecord* ZoneRecordWriter::Raw(int16_t code, int32_t mask, int32_t x, int32_t y, int32_t z, bool motion) {
  if (error != 0) return nullptr;
  ProgramRecord* rec = AppendLinkRecord(code, error);
  if (rec == nullptr) return nullptr;
  gProgramRecordIndex = gLinkAppendIndex - 1;
  rec->axisMask = mask;
  rec->param1 = gLinkFeedCode;
  rec->feed = gLinkFeed;
  rec->x = x;
  rec->y = y;
  rec->z = z;
  if (motion) rec->param5 = toolWord_;
  return rec;
}

// An axis missing from the mask is written as 0. With a turn set, both x and y must be given even
// for one axis, because the turned value depends on both. At a factor of 10, a height of 200 is
// written as -2000.
bool ZoneRecordWriter::Move(int16_t code, int32_t mask, int32_t x, int32_t y, int32_t h) {
  int32_t tx = 0, ty = 0;
  Turn(x, y, tx, ty);
  return Raw(code, mask, (mask & kAxisX) != 0 ? factor_ * tx : 0, (mask & kAxisY) != 0 ? factor_ * ty : 0,
             (mask & kAxisZ) != 0 ? -(factor_ * h) : 0, true) != nullptr;
}

// The linker's position is the turned point, the same one the technology change receives.
bool ZoneRecordWriter::Start(int32_t x, int32_t y) {
  int32_t tx = 0, ty = 0;
  Turn(x, y, tx, ty);
  gLinkPosX = factor_ * tx;
  gLinkPosY = factor_ * ty;
  AppendTechnologyChange(factor_ * tx, factor_ * ty, error);
  gProgramRecordIndex = gLinkAppendIndex - 1;
  if (error != 0) return false;
  return Raw(322, 0, 0, 0, 0, false) != nullptr;
}

// After an earlier error the first write already fails, so the closing records are not appended.
bool ZoneRecordWriter::Finish() {
  if (Raw(323, 0, 0, 0, 0, false) == nullptr) return false;
  AppendTechnologyStart(0, error);
  return error == 0;
}

bool ZoneRecordWriter::Poll() {
  PollUserAbort(error);
  return error == 0;
}
