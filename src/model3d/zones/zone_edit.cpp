// The zone edit operations.
#include "model3d/zones/zone_edit.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>
#include <vector>

#include "cam/geometry/element_edit.h"
#include "core/geometry/rotate_point.h"
#include "core/services/error_report.h"
#include "core/stores/paged_store.h"
#include "core/stores/store_state.h"
#include "core/stores/store_walk.h"
#include "platform/int_helpers.h"
#include "platform/temp_blocks.h"

namespace {

// Carries a plastic zone's sections and contents through copying, moving, turning, mirroring,
// shifting and dissolving. Existing elements are not altered in place except for their deleted
// flag: changed copies are appended, and a move also flags the sources. The free functions
// describe the job in a ZoneEdit, and RunZoneEdit does it for all of them with the help of
// ChangeSection and ChangeContent. ZoneEditRoutines calls the free functions for the geometry
// commands and translates their flags. The element store, its room flag and gUndoMark are shared
// state.
constexpr float kPi = 3.141593f;
constexpr float kThreePi = 9.424778f;

enum class SectionChange { kMove, kRotate, kMirror, kShift, kDissolve };
enum class ContentChange { kKeep, kCopy, kMirror, kDissolve };

// What one operation does to the section elements and to their contents.
struct ZoneEdit {
  SectionChange sections = SectionChange::kMove;
  ContentChange contents = ContentChange::kKeep;
  int32_t zoneId = 0;
  int32_t newZoneId = 0;      // the zone id of copied records
  int32_t contentZoneId = 0;  // the zone id of the new contents
  bool copy = false;          // sources stay
  bool deleteContents = false;
  int32_t dx = 0, dy = 0;
  float angle = 0;
  int16_t axis = 0;           // non-zero: along Y
  int32_t value = 0;          // mirror sum, shift offset
  int32_t mirrorValue = 0;    // contents: X becomes mirrorValue - X
  int32_t colour = 0;
  int16_t layer = 0;
};

// A source record copied out of the store with its index there, so flagging and appending later do
// not disturb it. Index 0 belongs to the marker that stands in for a section whose own element is
// not handled.
struct Held {
  int32_t index = 0;
  ElementRecord record;
};

// The zone's own rectangle or circle and its section elements carry the same zone id, so they are
// excluded by type; whatever else has the id counts as contents.
bool IsContent(const ElementRecord& r, int32_t zoneId) {
  return r.deleted == kElementPresent && r.zoneId == zoneId && r.type != kElZoneRectangle &&
         r.type != kElZoneCircle && r.type != kElZoneSection;
}
bool IsSection(const ElementRecord& r, int32_t zoneId) {
  return r.deleted == kElementPresent && r.type == kElZoneSection && r.zoneId == zoneId;
}

// The difference is taken in 64 bits and clamped, because m - x can leave the 32-bit range when
// the two have opposite signs.
int32_t Mirrored(int32_t m, int32_t x) {
  const int64_t v = static_cast<int64_t>(m) - x;
  return static_cast<int32_t>(v < INT32_MIN ? INT32_MIN : v > INT32_MAX ? INT32_MAX : v);
}

// Mirrors a direction about the vertical and keeps it within 0 to 2 pi for input in that range. In
// degrees, 30 becomes 180 - 30 = 150, while 300 becomes 540 - 300 = 240, where 180 - 300 would be
// negative.
float MirrorAngle(float a) { return a <= kPi ? kPi - a : kThreePi - a; }

// A content record mirrored in X about m; circles, texts and points stay.
void MirrorContentInX(ElementRecord& r, int32_t m) {
  switch (r.type) {
    case kElLine: case kElPolygon: case kElCurveInterpolation: case kElCurveApproximation: case kElFreehand:
      r.x1 = Mirrored(m, r.x1);
      r.x2 = Mirrored(m, r.x2);
      return;
    case kElArc: {
      // Point 2 is the centre, so the radius has to be measured before x2 is mirrored.
      const float radius = PythagSngL(r.x1 - r.x2, r.y1 - r.y2);
      // Mirroring reverses the sense of turn, so the old end gives the new start. An arc from 0 to
      // 90 degrees becomes one from 90 to 180, not from 180 to 90. Both values are computed before
      // either field is overwritten.
      const float start = MirrorAngle(r.angle2), end = MirrorAngle(r.angle1);
      r.angle1 = start;
      r.angle2 = end;
      r.x2 = Mirrored(m, r.x2);
      // Point 1 is the arc's start, which after the swap lies at the other end, so it is rebuilt
      // from the centre, radius and new start angle instead of being mirrored.
      r.x1 = r.x2 + static_cast<int32_t>(std::nearbyint(radius * std::cos(start)));
      r.y1 = r.y2 + static_cast<int32_t>(std::nearbyint(radius * std::sin(start)));
      return;
    }
    default: return;
  }
}

void ChangeSection(ElementRecord& r, const ZoneEdit& e) {
  switch (e.sections) {
    case SectionChange::kMove:
      r.x1 += e.dx, r.y1 += e.dy, r.x2 += e.dx, r.y2 += e.dy;
      return;
    case SectionChange::kRotate:
      RotatePointAboutCentre(r.x1, r.y1, e.angle);
      RotatePointAboutCentre(r.x2, r.y2, e.angle);
      return;
    case SectionChange::kMirror:
      if (e.axis != 0) r.y1 = Mirrored(e.value, r.y1), r.y2 = Mirrored(e.value, r.y2);
      else r.x1 = Mirrored(e.value, r.x1), r.x2 = Mirrored(e.value, r.x2);
      return;
    case SectionChange::kShift:
      if (e.axis != 0) r.y1 += e.value, r.y2 += e.value;
      else r.x1 += e.value, r.x2 += e.value;
      return;
    case SectionChange::kDissolve:
      // Section elements take just the new layer; the colour is given to the contents in
      // ChangeContent.
      r.layer = e.layer;
      return;
  }
}

void ChangeContent(ElementRecord& r, const ZoneEdit& e) {
  switch (e.contents) {
    // The section number stays, so a copied content belongs to the section of the same number in
    // the new zone.
    case ContentChange::kCopy: r.zoneId = e.contentZoneId; return;
    case ContentChange::kMirror:
      r.zoneId = e.contentZoneId;
      MirrorContentInX(r, e.mirrorValue);
      return;
    case ContentChange::kDissolve:
      r.layer = e.layer;
      r.color = e.colour;
      return;
    case ContentChange::kKeep: return;
  }
}

// Appends r; false (full -1) when the store refused.
bool AppendZoneRecord(const ElementRecord& r, int16_t& done, int16_t& full) {
  // done is left alone on failure, so it keeps -1 when earlier records of the same operation went
  // in; done and full can both be set.
  if (gElementStoreHasRoom == 0) {
    ShowStoreFullMessage();
    full = -1;
    return false;
  }
  int16_t error = 0;
  if (!AppendElement(r, error)) {
    full = -1;
    return false;
  }
  done = -1;
  return true;
}

// Flags the records at the (ascending) indices deleted in one walk.
void MarkDeleted(const std::vector<int32_t>& indices) {
  if (indices.empty()) return;
  // The indices must be ascending and free of repeats, because k moves on only at a match. With 3,
  // 3, 7 it would wait for a second 3 after passing it, and 7 would stay unflagged.
  size_t k = 0;
  WalkPagedRecords(gElementStore, indices.front(), indices.back(), [&](ElementRecord& r, int32_t i) {
    if (k >= indices.size() || i != indices[k]) return WalkStep::kNext;
    ++k;
    r.deleted = kElementDeletedUndoable;
    // The count of deleted elements has to rise together with the flag; gElementCount is not
    // lowered.
    ++gDeletedElementCount;
    return WalkStep::kChanged;
  });
}

ElementRecord Fresh(const ElementRecord& r) {
  ElementRecord c = r;
  c.state = 0;
  c.visible = -1;
  return c;
}

// The operation over the given sections (all of the zone when section is
// omitted) and their contents.
void RunZoneEdit(const ZoneEdit& e, bool withSections, int32_t onlySection, int16_t& done, int16_t& full) {
  done = 0;
  // The walk covers 1 to gUndoMark - 1, which is empty for a mark of 1 or less. The operation then
  // ends with both flags unset, provided full came in as 0.
  if (gUndoMark <= 1) return;
  std::vector<Held> sections;
  std::map<int32_t, std::vector<Held>> contents;
  // With kKeep the contents are not even collected, so they are neither counted nor flagged and
  // stay as they are.
  const bool wantContents = e.contents != ContentChange::kKeep;
  const WalkResult walk = WalkPagedRecords(gElementStore, 1, gUndoMark - 1, [&](ElementRecord& r, int32_t i) {
    // With sections, the contents of the whole zone are gathered; without them, just those of
    // onlySection. The map groups them by section number so that they can follow their section
    // later.
    if (withSections && IsSection(r, e.zoneId)) sections.push_back({i, r});
    else if (wantContents && IsContent(r, e.zoneId) && (withSections || r.zoneSection == onlySection))
      contents[r.zoneSection].push_back({i, r});
    return WalkStep::kNext;
  });
  if (walk.failed) {
    full = -1;
    return;
  }
  if (!withSections) {
    ElementRecord marker;
    marker.zoneSection = onlySection;
    sections.push_back({0, marker});
  }
  // Everything that will be appended must fit before a source is flagged.
  int64_t count = 0;
  std::vector<int32_t> doomed;
  for (const Held& s : sections) {
    if (withSections) {
      // Counts the records to append, not those to delete. Copying two sections with 3 and 4
      // contents needs 2 + 3 + 4 = 9 places.
      ++count;
      if (!e.copy) doomed.push_back(s.index);
    }
    const auto it = contents.find(s.record.zoneSection);
    // Contents are reached through a section in the list, so those whose number matches no
    // collected section element are left untouched.
    if (it == contents.end()) continue;
    count += static_cast<int64_t>(it->second.size());
    if (e.deleteContents)
      for (const Held& c : it->second) doomed.push_back(c.index);
  }
  if (count == 0) return;
  if (!ElementStoreHasRoomFor(count)) {
    full = -1;
    return;
  }
  // Contents were added section by section, so their indices can jump back and forth, while
  // MarkDeleted needs them ascending.
  std::sort(doomed.begin(), doomed.end());
  MarkDeleted(doomed);
  for (const Held& s : sections) {
    if (withSections) {
      // The held copy was taken before flagging, so it still has the source's values and just its
      // state and visibility are reset.
      ElementRecord c = Fresh(s.record);
      c.deleted = kElementPresent;
      if (e.copy && e.sections != SectionChange::kDissolve) c.zoneId = e.newZoneId;
      ChangeSection(c, e);
      if (!AppendZoneRecord(c, done, full)) return;
    }
    const auto it = contents.find(s.record.zoneSection);
    if (it == contents.end()) continue;
    for (const Held& h : it->second) {
      ElementRecord c = Fresh(h.record);
      c.deleted = kElementPresent;
      ChangeContent(c, e);
      if (!AppendZoneRecord(c, done, full)) return;
    }
  }
}

}  // namespace

// Checks room for count further records without appending any. It clears gElementStoreHasRoom on
// failure, after which both this check and AppendZoneRecord refuse at once. A count of zero or
// less succeeds as long as that flag is set.
bool ElementStoreHasRoomFor(int64_t count) {
  if (gElementStoreHasRoom != 0 && count > 0) {
    // The next record goes to index gElementCount, so with 100 there and 5 to add the last index
    // is 104. The sum is made in 64 bits so that the limit can be tested before narrowing.
    const int64_t lastIndex = static_cast<int64_t>(gElementCount) + count - 1;
    if (lastIndex > INT32_MAX) {
      gElementStoreHasRoom = 0;
    } else {
      int16_t slot = 0, block = 0;
      GetIndexBlock(static_cast<int32_t>(lastIndex), gElementStore.blockLength, slot, block);
      // A block that already exists needs no more disk space.
      if (block <= gElementStore.lastBlock) return true;
      const int64_t blockBytes = static_cast<int64_t>(gElementStore.recordSize) * gElementStore.blockLength;
      // Blocks count from 0, hence the + 1 on both sizes: with lastBlock 2 and block 4 needed, the
      // temporary file must be able to grow from 3 to 5 blocks.
      if (HasDiskRoomForGrowth(gElementStore.tempFileName, (static_cast<int64_t>(block) + 1) * blockBytes,
                               (static_cast<int64_t>(gElementStore.lastBlock) + 1) * blockBytes))
        return true;
      gElementStoreHasRoom = 0;
    }
  } else if (count <= 0 && gElementStoreHasRoom != 0) {
    return true;
  }
  ShowStoreFullMessage();
  return false;
}

// Copies one section's contents without its section element; deleteContents stays false, so the
// sources remain.
void CopyZoneSectionElements(int32_t zoneId, int32_t newZoneId, int32_t section, int16_t& done, int16_t& full) {
  ZoneEdit e;
  e.contents = ContentChange::kCopy;
  e.zoneId = zoneId;
  e.contentZoneId = newZoneId;
  e.copy = true;
  RunZoneEdit(e, false, section, done, full);
}

void MirrorZoneSectionElements(int32_t mirrorValue, int32_t zoneId, int32_t targetZoneId, int32_t section,
                               int16_t copy, int16_t& done, int16_t& full) {
  ZoneEdit e;
  e.contents = ContentChange::kMirror;
  e.zoneId = zoneId;
  e.contentZoneId = targetZoneId;
  e.copy = copy != 0;
  // A move is the mirrored copy plus deletion of the sources; the new records get targetZoneId
  // either way.
  e.deleteContents = copy == 0;
  e.mirrorValue = mirrorValue;
  RunZoneEdit(e, false, section, done, full);
}

// The appended contents keep their zone id and section number and change just layer and colour.
// The sources are flagged in every case, as there is no copy variant.
void DissolveZoneSectionElements(int32_t zoneId, int32_t section, int32_t colour, int16_t layer, int16_t& done,
                                 int16_t& full) {
  ZoneEdit e;
  e.contents = ContentChange::kDissolve;
  e.zoneId = zoneId;
  e.deleteContents = true;
  e.colour = colour;
  e.layer = layer;
  RunZoneEdit(e, false, section, done, full);
}

namespace {

// In a move newZoneId is ignored and the zone keeps its own id; callers add the geometry to the
// result.
ZoneEdit SectionEdit(SectionChange change, int32_t zoneId, int32_t newZoneId, int16_t copy) {
  ZoneEdit e;
  e.sections = change;
  e.zoneId = zoneId;
  e.copy = copy != 0;
  e.newZoneId = e.copy ? newZoneId : zoneId;
  // Copied sections take their contents along; moved ones leave them as
  // they are (they are in the section's own coordinates).
  e.contents = e.copy ? ContentChange::kCopy : ContentChange::kKeep;
  e.contentZoneId = e.newZoneId;
  return e;
}

}  // namespace

void CopyPlasticZoneSections(int32_t zoneId, int32_t newZoneId, int32_t dx, int32_t dy, int16_t copy, int16_t& done,
                             int16_t& full) {
  ZoneEdit e = SectionEdit(SectionChange::kMove, zoneId, newZoneId, copy);
  e.dx = dx;
  e.dy = dy;
  RunZoneEdit(e, true, 0, done, full);
}

void RotatePlasticZoneSections(int32_t zoneId, int32_t newZoneId, float angle, int16_t copy, int16_t& done,
                               int16_t& full) {
  ZoneEdit e = SectionEdit(SectionChange::kRotate, zoneId, newZoneId, copy);
  e.angle = angle;
  RunZoneEdit(e, true, 0, done, full);
}

// mirrorSum is twice the axis position: for an axis at 500 it is 1000, and a coordinate of 300
// becomes 1000 - 300 = 700. Just the coordinate chosen by axis changes.
void MirrorPlasticZoneSections(int16_t axis, int32_t zoneId, int32_t newZoneId, int32_t mirrorSum, int16_t copy,
                               int16_t& done, int16_t& full) {
  ZoneEdit e = SectionEdit(SectionChange::kMirror, zoneId, newZoneId, copy);
  e.axis = axis;
  e.value = mirrorSum;
  RunZoneEdit(e, true, 0, done, full);
}

void ShiftPlasticZoneSections(int16_t axis, int32_t zoneId, int32_t newZoneId, int32_t offset, int32_t mirrorValue,
                              int16_t copy, int16_t& done, int16_t& full) {
  ZoneEdit e = SectionEdit(SectionChange::kShift, zoneId, newZoneId, copy);
  e.axis = axis;
  e.value = offset;
  // Mirrored along its sections: every section's contents are mirrored
  // within the zone, in a move as in a copy.
  e.contents = ContentChange::kMirror;
  // The mirrored contents are appended as new records, so in a move the originals must go, or the
  // section would hold both. contentZoneId, set by SectionEdit, is then the zone's own id.
  e.deleteContents = !e.copy;
  e.mirrorValue = mirrorValue;
  RunZoneEdit(e, true, 0, done, full);
}

void DissolvePlasticZone(int32_t zoneId, int32_t colour, int16_t layer, int16_t& done, int16_t& full) {
  ZoneEdit e;
  e.sections = SectionChange::kDissolve;
  e.contents = ContentChange::kDissolve;
  // The ids stay the same, and as copy is false the section elements are replaced along with their
  // contents.
  e.zoneId = e.newZoneId = e.contentZoneId = zoneId;
  e.deleteContents = true;
  e.colour = colour;
  e.layer = layer;
  RunZoneEdit(e, true, 0, done, full);
}

// ---- The geometry commands' port.

bool ZoneEditRoutines::Available(const std::string&) { return true; }

namespace {

// Runs op with the port's flags: error -1 when the store was full.
template <typename Op>
void WithFlags(int16_t& appended, int16_t& error, Op op) {
  int16_t done = 0, full = 0;
  op(done, full);
  appended = done;
  // error is written just on a full store, so the caller's earlier value survives success.
  if (full != 0) error = -1;
}

}  // namespace

void ZoneEditRoutines::DissolvePlasticZone(int32_t zoneId, int32_t colour, int16_t layer, int32_t& appended,
                                           int16_t& error) {
  // The flags tell only that something was appended, so the number comes from the growth of
  // gElementCount: 120 before and 127 after gives 7. Flagging sources does not disturb this, as it
  // leaves that count alone.
  const int32_t before = gElementCount;
  int16_t done = 0;
  WithFlags(done, error, [&](int16_t& d, int16_t& f) { ::DissolvePlasticZone(zoneId, colour, layer, d, f); });
  appended = gElementCount - before;
}

void ZoneEditRoutines::DissolveZoneSectionElements(int32_t zoneId, int32_t section, int32_t colour, int16_t layer,
                                                   int32_t& appended, int16_t& error) {
  const int32_t before = gElementCount;
  int16_t done = 0;
  WithFlags(done, error,
            [&](int16_t& d, int16_t& f) { ::DissolveZoneSectionElements(zoneId, section, colour, layer, d, f); });
  appended = gElementCount - before;
}

void ZoneEditRoutines::CopyZoneSectionElements(int32_t zoneId, int32_t newZoneId, int32_t section, int16_t& appended,
                                               int16_t& error) {
  WithFlags(appended, error,
            [&](int16_t& d, int16_t& f) { ::CopyZoneSectionElements(zoneId, newZoneId, section, d, f); });
}

void ZoneEditRoutines::CopyPlasticZoneSections(int32_t zoneId, int32_t newZoneId, int32_t dx, int32_t dy,
                                               int16_t& copy, int16_t& appended, int16_t& error) {
  WithFlags(appended, error,
            [&](int16_t& d, int16_t& f) { ::CopyPlasticZoneSections(zoneId, newZoneId, dx, dy, copy, d, f); });
}

void ZoneEditRoutines::ShiftPlasticZoneSections(int16_t axis, int32_t zoneId, int32_t newZoneId, int32_t offset,
                                                int32_t zoneLength, int16_t& copy, int16_t& appended,
                                                int16_t& error) {
  // The zone length serves as the mirror value for the contents: with a length of 1000, an X of
  // 200 within the section becomes 800.
  WithFlags(appended, error, [&](int16_t& d, int16_t& f) {
    ::ShiftPlasticZoneSections(axis, zoneId, newZoneId, offset, zoneLength, copy, d, f);
  });
}

void ZoneEditRoutines::MirrorPlasticZoneSections(int16_t axis, int32_t zoneId, int32_t newZoneId, int32_t twiceAxis,
                                                 int16_t& copy, int16_t& appended, int16_t& error) {
  WithFlags(appended, error, [&](int16_t& d, int16_t& f) {
    ::MirrorPlasticZoneSections(axis, zoneId, newZoneId, twiceAxis, copy, d, f);
  });
}

void ZoneEditRoutines::RotatePlasticZoneSections(int32_t zoneId, int32_t newZoneId, float angle, int16_t& copy,
                                                 int16_t& appended, int16_t& error) {
  WithFlags(appended, error,
            [&](int16_t& d, int16_t& f) { ::RotatePlasticZoneSections(zoneId, newZoneId, angle, copy, d, f); });
}
