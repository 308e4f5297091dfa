// Link coordinates: a copy pass in block order, and the lathe pass that makes
// the coordinates across a turning axis's band relative to the axis.
#include "cam/linker/link_coordinates.h"

#include <array>

#include "cam/linker/link_io.h"
#include "cam/ports.h"
#include "core/mode_state.h"
#include "core/records/element_kinds.h"
#include "core/stores/store_state.h"
#include "core/stores/stores.h"

namespace {

constexpr int16_t kAuxLayer = 10;
constexpr int32_t kBandHalfWidth = 500;  // 5 mm either side of the axis

// Which point sets a type belongs to, one row per type.
enum : uint8_t { kLinkableBelow9 = 1, kLinkableLayer10 = 2, kLatheBoth = 4, kLatheFirst = 8 };

constexpr std::array<uint8_t, kElementTypeSlots> BuildSets() {
  std::array<uint8_t, kElementTypeSlots> sets{};
  for (int t = 1; t <= 13; ++t) sets[t] |= kLinkableBelow9;
  for (int t : {25, 26, 29, 30, 31, 32, 33, 34, 44, 45, 47, 49, 50, 51, 52, 53}) sets[t] |= kLinkableBelow9;
  for (int t : {22, 35}) sets[t] |= kLinkableLayer10;
  for (int t : {1, 2, 4, 7, 9, 10, 11, 13, 45, 50, 51, 52, 53}) sets[t] |= kLatheBoth;
  for (int t : {3, 5, 6, 8, 12, 25, 26, 29, 30, 44, 49}) sets[t] |= kLatheFirst;
  return sets;
}
constexpr std::array<uint8_t, kElementTypeSlots> kSets = BuildSets();

bool IsLinkable(const ElementRecord& r) {
  const uint8_t sets = kSets[TypeSlot(r.type)];
  if (r.layer < 9) return (sets & kLinkableBelow9) != 0;
  if (r.layer == kAuxLayer) return (sets & kLinkableLayer10) != 0;
  return false;
}

struct Band {
  int32_t lo, hi, c;
};

// The coordinate across the band and its link field, by the lathe axis's direction.
int32_t Across1(const ElementRecord& r, bool alongY) { return alongY ? r.x1 : r.y1; }
int32_t Across2(const ElementRecord& r, bool alongY) { return alongY ? r.x2 : r.y2; }
void SetAcross(ElementRecord& r, bool alongY, int32_t l1, int32_t l2) {
  if (alongY) {
    r.linkX1 = l1;
    r.linkX2 = l2;
  } else {
    r.linkY1 = l1;
    r.linkY2 = l2;
  }
}

bool InBand(const Band& b, int32_t v) { return b.lo <= v && v <= b.hi; }

void MoveZoneSections(int32_t zoneId, const Band& band, bool alongY) {
  for (int32_t j = 1; j < gElementCount; ++j) {
    int16_t err = 0;
    ElementRecord* s = LinkElement(j, err);
    if (s == nullptr) return;
    if (s->deleted != 0 || s->type != kElZoneSection || s->zoneId != zoneId) continue;
    SetAcross(*s, alongY, Across1(*s, alongY) - band.c, Across2(*s, alongY) - band.c);
    MarkLinkElementChanged();
  }
}

void ApplyBand(const Band& band, bool alongY) {
  for (int32_t i = 1; i < gElementCount; ++i) {
    int16_t err = 0;
    ElementRecord* e = LinkElement(i, err);
    if (e == nullptr) return;
    if (e->deleted != 0 || !(e->layer < 9 || e->layer == kAuxLayer)) continue;
    const int32_t a1 = Across1(*e, alongY), a2 = Across2(*e, alongY);
    const uint8_t sets = kSets[TypeSlot(e->type)];
    if (e->layer == kAuxLayer) {
      if ((sets & kLinkableLayer10) != 0 && InBand(band, a1)) {
        SetAcross(*e, alongY, a1 - band.c, a2 - band.c);
        MarkLinkElementChanged();
      }
      continue;
    }
    if (e->type == kElZoneRectangle || e->type == kElZoneCircle) {
      const bool hit = e->type == kElZoneRectangle ? InBand(band, a1) : InBand(band, a1) && InBand(band, a2);
      if (!hit) continue;
      SetAcross(*e, alongY, a1 - band.c, e->type == kElZoneRectangle ? a2 : a2 - band.c);
      MarkLinkElementChanged();
      MoveZoneSections(e->zoneId, band, alongY);
      continue;
    }
    if ((sets & kLatheBoth) != 0) {
      if (InBand(band, a1) && InBand(band, a2)) {
        SetAcross(*e, alongY, a1 - band.c, a2 - band.c);
        MarkLinkElementChanged();
      }
    } else if ((sets & kLatheFirst) != 0) {
      if (InBand(band, a1)) {
        SetAcross(*e, alongY, a1 - band.c, a2);
        MarkLinkElementChanged();
      }
    }
  }
}

}  // namespace

void PrepareLinkCoordinates() {
  // The copy pass walks the blocks in order and marks each block once.
  for (int32_t i = 1; i < gElementCount; ++i) {
    int16_t err = 0;
    ElementRecord* e = LinkElement(i, err);
    if (e == nullptr) return;
    if (e->deleted != 0 || !IsLinkable(*e)) continue;
    e->linkX1 = e->x1;
    e->linkY1 = e->y1;
    e->linkX2 = e->x2;
    e->linkY2 = e->y2;
    MarkLinkElementChanged();
  }
  if (gLatheMode == 0) return;
  const bool alongY = (LinkView().LatheFlags() & 1) != 0;
  for (int32_t a = 1; a < gElementCount; ++a) {
    int16_t err = 0;
    ElementRecord* axis = LinkElement(a, err);
    if (axis == nullptr) return;
    if (axis->deleted != 0 || axis->type != kElTurningAxis) continue;
    // The band is the axis's coordinate 5 mm either side, both bounds in:
    // an axis at (400, 2000) takes 1500 .. 2500 across y.
    const int32_t c = alongY ? axis->x1 : axis->y1;
    ApplyBand(Band{c - kBandHalfWidth, c + kBandHalfWidth, c}, alongY);
  }
}
