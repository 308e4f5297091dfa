// Technology order, link candidates and the change words.
#include "cam/linker/techno_order.h"

#include <algorithm>

#include "cam/linker/link_io.h"
#include "cam/linker/link_paint.h"
#include "cam/linker/state.h"
#include "core/drawing_state.h"
#include "core/geometry/stroke_font_state.h"
#include "core/mode_state.h"
#include "core/stores/record_slots.h"
#include "core/stores/store_state.h"
#include "core/techno_state.h"

namespace {

// Decides which technologies take part in a link and in what order, which elements may be linked,
// and what has to be switched between neighbouring technologies. BuildTechnoOrder sorts the
// technology indexes, then scans the elements once, setting each link state and dropping
// technologies whose marker lies on a hidden layer or in another section. Only the order that
// remains is checked for equal keys and handed to ComputeTechnoChangeFlags. That step compares
// each technology with the one before it, so it has to run again whenever the order changes.
constexpr int16_t kAuxLayer = 10;
constexpr int16_t kStopForManual = 0x4000;

TechnoRecord& Techno(int16_t index) { return gTechnoTable[static_cast<size_t>(index)]; }

bool KeyIsSinglePart(int16_t key) { return key >= 1000 && key <= 9999; }

// Relay patterns are active low (255 all off); in lathe mode relay 7 (bit 6)
// belongs to the spindle and never counts.
int16_t RelayBits(int16_t pattern) { return gLatheMode != 0 ? (pattern & 191) : pattern; }
// Both sides pass through the mask, so in lathe mode 255 and 191 both read as all off, while
// elsewhere 191 means that relay 7 is on.
bool RelaysSet(int16_t pattern) { return RelayBits(pattern) != RelayBits(255); }
bool RelaysDiffer(int16_t a, int16_t b) { return RelayBits(a) != RelayBits(b); }

// Closes the gap and lowers the caller's count, but leaves the vector's size alone. With n = 4,
// taking 7 out of 5, 7, 3, 9 gives 5, 3, 9, 9 and n = 3; the stale last entry goes when the caller
// resizes.
void RemoveFromOrder(int16_t techno, int16_t& n) {
  for (int16_t j = 1; j <= n; ++j) {
    if (gTechnoOrder[static_cast<size_t>(j)] != techno) continue;
    for (int16_t k = j; k < n; ++k) gTechnoOrder[static_cast<size_t>(k)] = gTechnoOrder[static_cast<size_t>(k + 1)];
    --n;
    return;
  }
}

bool HasAddTechnologies(int16_t number) {
  for (int16_t i = 1; i < gAddTechnoCount; ++i) {
    const AddTechnoRecord& a = gAddTechnoTable[static_cast<size_t>(i)];
    if (a.slotState == kSlotInUse && a.technoNumber == number) return true;
  }
  return false;
}

// With no technology before it, the relay patterns are compared with all off and the times and
// voltage with 0. The manual stop bit is carried over from stopFlags, which is overwritten with
// the result, so it survives repeated runs.
int16_t FirstActionWord(const TechnoRecord& t) {
  int16_t w = static_cast<int16_t>(t.stopFlags & kStopForManual);
  if (RelaysSet(t.relaysBefore)) w |= 0x0001;
  if (RelaysDiffer(t.relaysAfter, t.relaysBefore)) w |= 0x0002;
  if (RelaysSet(t.intervalRelaysBefore)) w |= 0x0040;
  if (RelaysDiffer(t.intervalRelaysAfter, t.intervalRelaysBefore)) w |= 0x0080;
  if (t.dosingWait != 0) w |= 0x0400;
  if (RelaysSet(t.dosingRelays)) w |= 0x0800;
  if (t.intervalOnTime != 0 || t.intervalOffTime != 0) w |= 0x1100;
  if (t.controlVoltage != 0.0f) w |= 0x2000;
  return w;
}

// What the previous technology left behind is the starting state, so its "after" patterns are
// compared with this one's "before" patterns. If both are 254, bit 1 stays clear; with a manual
// stop it is set all the same, because 254 has a relay on.
int16_t LaterActionWord(const TechnoRecord& t, const TechnoRecord& p) {
  int16_t w = static_cast<int16_t>(t.stopFlags & kStopForManual);
  if (RelaysDiffer(t.relaysBefore, p.relaysAfter) || ((w & kStopForManual) != 0 && RelaysSet(t.relaysBefore)))
    w |= 0x0001;
  if (RelaysDiffer(t.relaysAfter, t.relaysBefore)) w |= 0x0002;
  if (RelaysDiffer(t.intervalRelaysBefore, p.intervalRelaysAfter)) w |= 0x0040;
  if (RelaysDiffer(t.intervalRelaysAfter, t.intervalRelaysBefore)) w |= 0x0080;
  // A wait that drops to 0 raises no bit, whereas the interval times below count every difference,
  // a return to 0 included.
  if (t.dosingWait != p.dosingWait && t.dosingWait != 0) w |= 0x0400;
  if (RelaysDiffer(t.dosingRelays, p.dosingRelays) && RelaysSet(t.dosingRelays)) w |= 0x0800;
  if (t.intervalOnTime != p.intervalOnTime || t.intervalOffTime != p.intervalOffTime) w |= 0x1100;
  if (t.controlVoltage != p.controlVoltage) w |= 0x2000;
  return w;
}

// These bits depend on this technology alone and are ones the two functions above leave clear, so
// the results can be joined with OR.
int16_t OwnActionBits(const TechnoRecord& t) {
  int16_t w = 0;
  if (t.inputsBeforeOpen != 0 || t.inputsBeforeClosed != 0) w |= 0x0004;
  if (t.inputsAfterOpen != 0 || t.inputsAfterClosed != 0) w |= 0x0008;
  if (t.pauseBefore != 0) w |= 0x0010;
  if (t.pauseAfter != 0) w |= 0x0020;
  return w;
}

// Active low: a set bit 6 means that the relay is off.
bool Relay7Off(int16_t pattern) { return (pattern & 0x40) != 0; }

// Marks one element; pointers into the store are not kept across the nested
// scans and paints, which move its block.
void MarkElement(int32_t i, int16_t layerMask, int16_t& n, int16_t& error) {
  ElementRecord* e = LinkElement(i, error);
  if (e == nullptr) return;
  // Done before any test, so that deleted, hidden and foreign elements also lose the state an
  // earlier link gave them.
  SetLinkState(*e, kLinkStateNotInvolved);
  if (e->deleted != 0) return;
  const bool auxVisible = (gLayerFlags[kAuxLayer] & 1) != 0;
  // Layers below 9 hold the geometry to be linked; from 9 up only technology markers and unclamp
  // positions matter here.
  if (e->layer < 9) {
    if (e->layer < 0 || (layerMask & (1 << e->layer)) == 0 || e->section != gCurrentSection) return;
    if (e->islandOf != 0) {
      SetLinkState(*e, kLinkStateDone);
    } else if (e->type == kElZoneRectangle || e->type == kElZoneCircle) {
      const int32_t zone = e->zoneId;
      const int16_t layer = e->layer;
      // A zone frame becomes a candidate only if the zone has a contour to link on the same layer.
      // Its members stay not involved, so the frame alone stands for them.
      if (ZoneHasLinkableContour(zone, layer) != 0) {
        e = LinkElement(i, error);
        if (e != nullptr) SetLinkState(*e, kLinkStateCandidate);
      }
    } else if (e->type == kElZoneSection || e->zoneId != 0) {
      // Zone sections and zone members are linked with their zone.
    } else if (e->type == kElStrokeEngraving || e->type == kElStrokeEngravingMulti) {
      if (gStrokeFontCount != 0) SetLinkState(*e, kLinkStateCandidate);
    } else {
      SetLinkState(*e, kLinkStateCandidate);
    }
    return;
  }
  if (e->type == kElTechnology) {
    const int32_t t = e->refIndex;
    if (t < 1 || t >= gTechnoCount || static_cast<size_t>(t) >= gTechnoTable.size()) return;
    const TechnoRecord& techno = Techno(static_cast<int16_t>(t));
    const int16_t layer = techno.layer;
    // The range test comes before the shift. The mask has bits for layers 0 to 10 only, so a
    // technology on layers 11 to 15 is dropped too. The section test that follows spares
    // technologies with number 0.
    if (layer < 0 || layer > 15 || (layerMask & (1 << layer)) == 0) {
      RemoveFromOrder(static_cast<int16_t>(t), n);
    } else if (techno.number != 0 && e->section != gCurrentSection) {
      RemoveFromOrder(static_cast<int16_t>(t), n);
    } else if (!auxVisible) {
      // BuildTechnoOrder turns the auxiliary layer on after the scan, so a marker that was hidden
      // until now is painted here.
      PaintElementLinkState(i, kPaintOwnColour, error);
    }
  } else if (e->type == kElUnclampPosition && !auxVisible) {
    PaintElementLinkState(i, kPaintOwnColour, error);
  }
}

}  // namespace

// Low byte first: 0x4001 is held as 0x01, 0x40. SetTechnoSpindleWord writes the same layout.
int16_t TechnoSpindleWord(const TechnoRecord& t) {
  return static_cast<int16_t>(t.further188[0] | (t.further188[1] << 8));
}

void SetTechnoSpindleWord(TechnoRecord& t, int16_t word) {
  t.further188[0] = static_cast<uint8_t>(word & 0xFF);
  t.further188[1] = static_cast<uint8_t>((word >> 8) & 0xFF);
}

// Stops at the first match and answers -1 for yes, 0 for no; only members with a positive
// zoneSection count.
int16_t ZoneHasLinkableContour(int32_t zoneId, int16_t layer) {
  for (int32_t i = 1; i < gElementCount; ++i) {
    int16_t err = 0;
    const ElementRecord* e = LinkElement(i, err);
    if (e == nullptr) return 0;
    if (e->deleted != 0 || e->layer != layer || e->zoneId != zoneId || e->zoneSection <= 0) continue;
    const int16_t t = e->type;
    if (t == kElLine || t == kElPolygon || t == kElArc || t == kElCurveInterpolation || t == kElCurveApproximation)
      return -1;
  }
  return 0;
}

void BuildTechnoOrder(int16_t& error) {
  error = 0;
  // The sort has to come first, because the scan removes entries from the finished order and the
  // duplicate check looks at neighbours only.
  SortTechnoIndex(gTechnoOrder);
  int16_t n = 0;
  for (int16_t i = 1; i < gTechnoCount; ++i)
    if (Techno(i).slotState == kSlotInUse) ++n;
  if (n == 0) {
    error = kLinkErrNoTechno;
    return;
  }
  gTechnoOrder.resize(static_cast<size_t>(n) + 1);
  if (gLatheMode != 0) gTechnoKindByOrder.assign(static_cast<size_t>(n) + 1, 0);
  int16_t layerMask = 0;
  for (int16_t i = 1; i < gTechnoCount; ++i) {
    const TechnoRecord& t = Techno(i);
    if (t.slotState != kSlotInUse || t.layer < 0 || t.layer > 10) continue;
    // One bit for each visible layer that holds a technology: layers 0 and 3 give 1 + 8 = 9.
    // Elements on a visible layer without a technology therefore never become candidates.
    if ((gLayerFlags[static_cast<size_t>(t.layer)] & 1) != 0) layerMask = static_cast<int16_t>(layerMask | (1 << t.layer));
  }
  const int16_t before = n;
  // MarkElement lowers n through the reference with each technology it removes, so from here on n
  // and the vector's size can differ.
  for (int32_t i = 1; i < gElementCount && error == 0; ++i) MarkElement(i, layerMask, n, error);
  if (error != 0) return;
  // Must follow the scan, which reads this flag to find out whether the markers still need
  // painting.
  gLayerFlags[kAuxLayer] = static_cast<int16_t>(gLayerFlags[kAuxLayer] | 1);
  for (int16_t k = 2; k <= n; ++k) {
    const int16_t a = Techno(gTechnoOrder[static_cast<size_t>(k - 1)]).sortKey;
    const int16_t b = Techno(gTechnoOrder[static_cast<size_t>(k)]).sortKey;
    if (a == b) {
      // The order keeps its length from before the removals.
      gTechnoOrder.resize(static_cast<size_t>(before) + 1);
      // Leaves the position of the second of the two equal keys for whoever reports the error.
      gLinkOrderPos = k;
      error = KeyIsSinglePart(a) ? kLinkErrDuplicateLayer : kLinkErrDuplicateKey;
      return;
    }
  }
  gTechnoOrder.resize(static_cast<size_t>(n) + 1);
  if (gLatheMode != 0) gTechnoKindByOrder.resize(static_cast<size_t>(n) + 1, 0);
  ComputeTechnoChangeFlags();
}

// The fields rewritten here are not among those read from the previous technology, so working in
// place from front to back does not disturb the comparisons. An order with only the unused entry 0
// gives n = 0 and no work.
void ComputeTechnoChangeFlags() {
  const size_t n = gTechnoOrder.size() - 1;
  for (size_t k = 1; k <= n; ++k) {
    TechnoRecord& t = Techno(gTechnoOrder[k]);
    const TechnoRecord* p = k > 1 ? &Techno(gTechnoOrder[k - 1]) : nullptr;
    int16_t action = p == nullptr ? FirstActionWord(t) : LaterActionWord(t, *p);
    t.stopFlags = static_cast<int16_t>(action | OwnActionBits(t));

    int16_t dosing = 0;
    if (RelaysSet(t.suctionRelays)) dosing |= 1;
    if (t.dosingWaitOff != 0) dosing |= 2;
    if (t.suctionTime != 0) dosing |= 4;
    if (t.suctionRetract != 0) dosing |= 8;
    t.further108 = dosing;

    // Bit 2 is worked out afresh from the additional technologies in use; the other bits stay as
    // they are.
    int16_t second = static_cast<int16_t>(t.uAxisFlags & ~2);
    if (HasAddTechnologies(t.number)) second |= 2;
    t.uAxisFlags = second;

    int16_t relay7 = 0;
    if (gLatheMode == 0) {
      // The first technology sets bit 1 if relay 7 is to be on, a later one if its state differs
      // from what the previous technology left. In lathe mode the word stays 0.
      if (p == nullptr ? !Relay7Off(t.relaysBefore) : Relay7Off(t.relaysBefore) != Relay7Off(p->relaysAfter))
        relay7 |= 1;
      if (Relay7Off(t.relaysAfter) != Relay7Off(t.relaysBefore)) relay7 |= 2;
    }
    t.further122 = relay7;
  }
  for (size_t k = 1; k <= n; ++k) {
    TechnoRecord& t = Techno(gTechnoOrder[k]);
    // Everything but the manual stop bit is dropped before bit 1 is set from the speed: 0x4006
    // with a speed other than 0 becomes 0x4001.
    int16_t word = static_cast<int16_t>(TechnoSpindleWord(t) & kStopForManual);
    if (t.spindleRpm != 0) word |= 1;
    SetTechnoSpindleWord(t, word);
  }
}
