// Points and drill groups.
#include "cam/linker/points.h"

#include <algorithm>

#include "cam/linker/alt_searches.h"
#include "cam/linker/emitters.h"
#include "cam/linker/link_io.h"
#include "cam/linker/link_paint.h"
#include "cam/linker/state.h"
#include "core/services/user_abort.h"
#include "core/stores/store_state.h"
#include "machine/state.h"
#include "startup/state.h"

namespace {

constexpr int16_t kCodeDrillParams = 281;

// The head is excluded by its index, as its own drill record is not written by the group.
bool IsGroupMember(int32_t i, const ElementRecord& e, int16_t state, int16_t layer, int32_t colour, int32_t first) {
  return i != first && e.deleted == 0 && e.type == kElPoint && e.state == state && e.layer == layer &&
         e.color == colour && !IsSetAside(i);
}

// Writes at the current program index without moving it, so the caller has to advance first or the
// previous record is overwritten.
bool WriteDrill(int32_t x, int32_t y, float scale, bool groupMask, int16_t& error) {
  ProgramRecord* rec = WriteLinkRecordAt(gProgramRecordIndex, kCmdDrill, error);
  if (rec == nullptr) return false;
  rec->param1 = gLinkFeedCode;
  rec->feed = gLinkFeed;
  rec->x = ScaleLinkCoordinate(x, scale);
  rec->y = ScaleLinkCoordinate(y, scale);
  rec->param5 = static_cast<int16_t>(gLinkToolRadius & 0xFFFF);
  if (groupMask) rec->axisMask = kAxisX | kAxisY;
  return true;
}

}  // namespace

// The vector keeps its size and the old last slot stays behind as a duplicate, so the caller has
// to lower its own count. With index 2 and count 4, entries 3 and 4 move to 2 and 3.
void RemoveDrillPoint(std::vector<DrillEntry>& entries, int32_t index, int32_t count) {
  for (int32_t k = index; k < count; ++k) entries[static_cast<size_t>(k)] = entries[static_cast<size_t>(k + 1)];
}

void SortDrillPoint(std::vector<DrillEntry>& entries, int32_t count) {
  std::stable_sort(entries.begin() + 1, entries.begin() + 1 + count, [](const DrillEntry& a, const DrillEntry& b) {
    return a.x != b.x ? a.x < b.x : a.y != b.y ? a.y < b.y : a.index < b.index;
  });
}

// Writes the parameter record, the technology change and the drill of this point, then lets the
// group search add the related points before the after-part closes the sequence. An error also
// returns true, so the caller has to check error as well as the result.
bool LinkPointElement(int32_t& index, int16_t& searchState, int32_t& endX, int32_t& endY, int16_t& error) {
  error = 0;
  PaintElementLinkState(index, kPaintLinking, error);
  if (error != 0) return true;
  // Comes before the link state is set to done, so a point that is given back can still be found
  // later.
  if (gProgramRecordIndex >= gLinkAppendIndex) return false;
  ElementRecord* e = LinkElement(index, error);
  if (e == nullptr) return true;
  SetLinkState(*e, kLinkStateDone);
  const int32_t px = e->linkX1, py = e->linkY1;
  gZarnAbortRequested = -1;

  AdvanceProgramRecordIndex(error);
  if (error != 0) return true;
  ProgramRecord* rec = WriteLinkRecordAt(gProgramRecordIndex, kCodeDrillParams, error);
  if (rec == nullptr) return true;
  rec->param1 = gLinkFeedCode;
  rec->feed = gLinkFeed;
  rec->x = gLinkTotalDepth;
  // Both safe heights are stored with the opposite sign to the depth in x.
  rec->y = -gLinkSafeZ;
  rec->z = -gLinkSafeGap;
  rec->u = gLinkInfeed;
  rec->param5 = static_cast<int16_t>(gLinkToolRadius & 0xFFFF);
  // The append position goes directly behind the parameter record, so the technology change and
  // the first drill follow it.
  gLinkAppendIndex = gProgramRecordIndex + 1;

  const float scale = LinkScaleFactor();
  gLinkPosX = ScaleLinkCoordinate(px, scale);
  gLinkPosY = ScaleLinkCoordinate(py, scale);
  AppendTechnologyChange(gLinkPosX, gLinkPosY, error);
  if (error != 0) return true;

  rec = AppendLinkRecord(kCmdDrill, error, false);
  if (rec == nullptr) return true;
  rec->param1 = gLinkFeedCode;
  rec->feed = gLinkFeed;
  rec->x = gLinkPosX;
  rec->y = gLinkPosY;
  rec->param5 = static_cast<int16_t>(gLinkToolRadius & 0xFFFF);
  // Steps back onto the drill just appended. The group advances the index by one before each
  // record, so its first drill lands directly behind this one.
  gProgramRecordIndex = gLinkAppendIndex - 1;

  PaintElementLinkState(index, kPaintLinked, error);
  if (error != 0) return true;
  if (gBcfLevel > 0) LinkDrillPointGroupAlt(index, searchState, endX, endY, error);
  else LinkDrillPointGroup(index, searchState, endX, endY, error);
  if (error != 0) return true;
  AppendTechnologyStart(0, error);
  gContourState = 0;
  return true;
}

void LinkDrillPointGroup(int32_t& index, int16_t& searchState, int32_t& endX, int32_t& endY, int16_t& error) {
  LinkDrillGroup(index, searchState, endX, endY, false, error);
}

// Works in two passes: the first collects and marks all members, the second drills them. A seek
// error or a user abort during collection therefore leaves the points met so far marked done
// without a drill record.
void LinkDrillGroup(int32_t head, int16_t state, int32_t& x, int32_t& y, bool atHeadFirst, int16_t& error) {
  error = 0;
  const ElementRecord* first = LinkElement(head, error);
  if (first == nullptr) return;
  const int16_t layer = first->layer;
  const int32_t colour = first->color;
  const int32_t hx = first->linkX1, hy = first->linkY1;
  if (atHeadFirst) {
    x = hx;
    y = hy;
  }
  // One pass collects the group in element order: each member is painted in
  // the link colour, stored and marked linked as it is met.
  std::vector<DrillEntry> entries(1);
  // Slot 0 of entries is a filler, which makes positions run from 1 to m as the sort and remove
  // helpers expect.
  for (int32_t i = 1; i < gElementCount; ++i) {
    ElementRecord* e = LinkElement(i, error);
    if (e == nullptr) return;
    PollUserAbort(error);
    if (error != 0) return;
    if (!IsGroupMember(i, *e, state, layer, colour, head)) continue;
    const DrillEntry entry{e->linkX1, e->linkY1, i};
    PaintElementLinkState(i, kPaintLinking, error);
    if (error != 0) return;
    // The element is fetched again after painting instead of using the earlier pointer; the
    // coordinates were copied beforehand for the same reason.
    e = LinkElement(i, error);
    if (e == nullptr) return;
    SetLinkState(*e, kLinkStateDone);
    entries.push_back(entry);
  }
  const int32_t m = static_cast<int32_t>(entries.size()) - 1;
  // A point without partners writes nothing here, and x and y keep the caller's values unless
  // atHeadFirst moved them.
  if (m == 0) return;
  x = hx;
  y = hy;
  const float scale = LinkScaleFactor();
  // Each point drilled is the remaining one nearest the last, by the sum of
  // the axis distances; the sort decides between equally near ones.
  const auto drill = [&](int32_t at) {
    const DrillEntry d = entries[static_cast<size_t>(at)];
    x = d.x;
    y = d.y;
    AdvanceProgramRecordIndex(error);
    if (error != 0) return false;
    if (!WriteDrill(x, y, scale, true, error)) return false;
    PaintElementLinkState(d.index, kPaintLinked, error);
    return error == 0;
  };
  if (m > 1) SortDrillPoint(entries, m);
  // With the head at (0,0) and points (0,5), (5,0) and (6,0), the first two are both 5 away; the
  // strict comparison keeps (0,5), which the sort put first. From there (5,0) is 10 away and (6,0)
  // 11, so (5,0) follows.
  for (int32_t r = m; r > 1; --r) {
    int32_t bestAt = 1;
    int64_t best = INT64_MAX;
    for (int32_t j = 1; j <= r; ++j) {
      const DrillEntry& d = entries[static_cast<size_t>(j)];
      // Widened to 64 bits before subtracting, as the difference of two 32-bit coordinates can
      // overflow.
      const int64_t dist = std::llabs(static_cast<int64_t>(d.x) - x) + std::llabs(static_cast<int64_t>(d.y) - y);
      if (dist < best) {
        best = dist;
        bestAt = j;
      }
    }
    if (!drill(bestAt)) return;
    RemoveDrillPoint(entries, bestAt, r);
  }
  // The loop stops with one entry left, which the removals have moved to slot 1; a group of one
  // member comes straight here.
  drill(1);
}
