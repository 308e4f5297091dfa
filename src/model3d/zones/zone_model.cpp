// Zone sections and their profile ends.
#include "model3d/zones/zone_model.h"

#include <algorithm>
#include <cmath>

#include "core/geometry/mesh_matrix.h"
#include "core/stores/store_state.h"
#include "core/stores/store_walk.h"
#include "model3d/zones/section_elements.h"
#include "platform/int_helpers.h"

namespace {

constexpr int16_t kIgnoredLayer = 9;

void EnsureRoom(SectionList& list, int32_t n) {
  while (static_cast<int32_t>(list.size()) <= n) list.resize(list.size() + 10);
}

bool IsProfileRunType(int16_t type) {
  return type == kElPolygon || type == kElCurveInterpolation || type == kElCurveApproximation;
}

bool IsContent(const ElementRecord& r, int32_t zoneId) {
  return r.deleted == kElementPresent && r.zoneId == zoneId && r.layer < kIgnoredLayer &&
         IsProfileElementType(r.type);
}

}  // namespace

bool IsProfileElementType(int16_t type) { return type == kElLine || type == kElArc || IsProfileRunType(type); }

std::vector<SectionElement> LoadSectionElements(int32_t zoneId, int32_t sectionIndex, bool& failed) {
  std::vector<SectionElement> out;
  const WalkResult walk = WalkPagedRecords(gElementStore, 1, gElementCount - 1, [&](ElementRecord& r, int32_t i) {
    if (r.deleted == kElementPresent && r.zoneId == zoneId && r.zoneSection == sectionIndex)
      out.push_back({i, r});
    return WalkStep::kNext;
  });
  failed = walk.failed;
  return out;
}

size_t SectionRunEnd(const std::vector<SectionElement>& elements, size_t i) {
  size_t j = i;
  while (j + 1 < elements.size() && elements[j + 1].rec.type == elements[i].rec.type &&
         elements[j + 1].rec.runSeq >= 2 && elements[j + 1].index == elements[j].index + 1)
    ++j;
  return j;
}

void WriteProfileMarks(const std::vector<std::pair<int32_t, int16_t>>& marks) {
  if (marks.empty()) return;
  size_t k = 0;
  WalkPagedRecords(gElementStore, marks.front().first, marks.back().first, [&](ElementRecord& r, int32_t i) {
    WalkStep step = WalkStep::kNext;
    while (k < marks.size() && marks[k].first == i) {
      if (r.state != marks[k].second) {
        r.state = marks[k].second;
        step = WalkStep::kChanged;
      }
      ++k;
    }
    return step;
  });
}

void ArcElementEndPoint(const ElementRecord& arc, int32_t& x, int32_t& y) {
  const float r = PythagSngL(arc.x1 - arc.x2, arc.y1 - arc.y2);
  x = arc.x2 + static_cast<int32_t>(std::nearbyint(r * std::cos(arc.angle2)));
  y = arc.y2 + static_cast<int32_t>(std::nearbyint(r * std::sin(arc.angle2)));
}

void CollectZoneSections(int16_t lathe, int32_t zoneId, int32_t turnX, int32_t turnY, float turnAngle,
                         SectionList& list, int32_t& last) {
  // One walk finds the section elements and which section indices hold
  // profile content; the content test does not depend on the order.
  std::vector<SectionProfileRecord> found;
  std::vector<int32_t> withContent;
  WalkPagedRecords(gElementStore, 1, gElementCount - 1, [&](ElementRecord& r, int32_t) {
    if (r.deleted != kElementPresent || r.zoneId != zoneId) return WalkStep::kNext;
    if (r.type == kElZoneSection) {
      SectionProfileRecord s;
      s.sectionIndex = r.zoneSection;
      s.position = lathe != 0 ? r.linkY1 : r.y1;
      s.crossCoordinate = lathe != 0 ? r.linkX1 : r.x1;
      found.push_back(s);
    } else if (IsContent(r, zoneId)) {
      withContent.push_back(r.zoneSection);
    }
    return WalkStep::kNext;
  });
  std::sort(withContent.begin(), withContent.end());
  int32_t n = 0;
  for (const SectionProfileRecord& s : found) {
    if (!std::binary_search(withContent.begin(), withContent.end(), s.sectionIndex)) continue;
    EnsureRoom(list, n);
    list[static_cast<size_t>(n)] = s;
    ++n;
  }
  last = n - 1;
  if (turnAngle != 0.0f) {
    Matrix4x4 m;
    BuildZRotationMatrix(static_cast<double>(turnAngle), m);
    for (int32_t i = 0; i <= last; ++i) {
      SectionProfileRecord& s = list[static_cast<size_t>(i)];
      Vector3D p{static_cast<double>(s.crossCoordinate - turnX), static_cast<double>(s.position - turnY), 0};
      TransformPoint3D(p, p, m);
      s.position = static_cast<int32_t>(std::floor(p.y + 0.5)) + turnY;
    }
  }
  std::stable_sort(list.begin(), list.begin() + (last + 1),
                   [](const SectionProfileRecord& a, const SectionProfileRecord& b) { return a.position < b.position; });
}

void CollectCircleZoneSection(int16_t lathe, int32_t zoneId, SectionList& list, int32_t& last) {
  bool zoneFound = false, content = false;
  int32_t position = 0;
  WalkPagedRecords(gElementStore, 1, gElementCount - 1, [&](ElementRecord& r, int32_t) {
    if (r.deleted != kElementPresent || r.zoneId != zoneId) return WalkStep::kNext;
    if (!zoneFound && r.type == kElZoneCircle && r.layer < kIgnoredLayer) {
      zoneFound = true;
      position = lathe != 0 ? r.linkY1 : r.y1;
    } else if (r.zoneSection == 1 && IsContent(r, zoneId)) {
      content = true;
    }
    return WalkStep::kNext;
  });
  if (!zoneFound) {
    last = -1;
    return;
  }
  EnsureRoom(list, 0);
  list[0].sectionIndex = 1;
  list[0].position = position;
  last = content ? 0 : -1;
  if (content && list.size() < 2) list.resize(11);
}

void FindSectionEndpoints(int32_t zoneId, int32_t sectionIndex, int32_t& leftX, int32_t& leftY, int32_t& rightX,
                          int32_t& rightY, int32_t& leftElement, int32_t& rightElement) {
  leftX = 2000000000;
  rightX = -2000000000;
  leftElement = rightElement = 0;
  bool failed = false;
  const std::vector<SectionElement> elements = LoadSectionElements(zoneId, sectionIndex, failed);
  std::vector<std::pair<int32_t, int16_t>> marks;
  auto candidate = [&](int32_t x, int32_t y, int32_t owner) {
    if (leftX >= x) leftX = x, leftY = y, leftElement = owner;
    if (x >= rightX) rightX = x, rightY = y, rightElement = owner;
  };
  for (size_t i = 0; i < elements.size(); ++i) {
    const ElementRecord& r = elements[i].rec;
    const int32_t index = elements[i].index;
    if (r.layer == kIgnoredLayer) continue;
    if (r.type == kElLine) {
      candidate(r.x1, r.y1, index);
      candidate(r.x2, r.y2, index);
      marks.emplace_back(index, 1);
    } else if (r.type == kElArc) {
      int32_t ex = 0, ey = 0;
      ArcElementEndPoint(r, ex, ey);
      candidate(r.x1, r.y1, index);
      candidate(ex, ey, index);
      marks.emplace_back(index, 1);
    } else if (IsProfileRunType(r.type)) {
      if (r.runSeq != 1) continue;  // marked with its run
      const size_t j = SectionRunEnd(elements, i);
      const ElementRecord& e = elements[j].rec;
      const bool closed = r.x1 == e.x2 && r.y1 == e.y2;
      if (!closed) {
        candidate(r.x1, r.y1, index);
        candidate(e.x2, e.y2, elements[j].index);
      }
      for (size_t k = i; k <= j; ++k) marks.emplace_back(elements[k].index, closed ? 0 : 1);
      i = j;
    } else {
      marks.emplace_back(index, 0);
    }
  }
  WriteProfileMarks(marks);
}
