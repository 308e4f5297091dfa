// Store access and the shared small steps of the linker.
#include "cam/linker/link_io.h"

#include <cmath>

#include "cam/linker/state.h"
#include "cam/ports.h"
#include "core/services/user_abort.h"
#include "core/stores/record_access.h"
#include "core/stores/store_state.h"
#include "core/stores/stores.h"
#include "core/techno_state.h"

// Gives the linker its access to elements and program records, plus the shared scale and key
// arithmetic. Element pointers lead into the block in memory, so a change must be marked before
// another seek makes a different block current. Program records pass through ClearedSlot, either
// at the append index or at a given one. ChainPassCandidate combines the seek, the abort poll and
// the set-aside list to filter what a chain pass may take.
ElementRecord* LinkElement(int32_t index, int16_t& error) {
  return SeekElement(index, error);
}

void MarkLinkElementChanged() { gElementStore.MarkCurrentBlockChanged(); }

void SetLinkState(ElementRecord& rec, int16_t state) {
  rec.state = state;
  gElementStore.MarkCurrentBlockChanged();
}

bool TakeLinkElement(int32_t index, ElementRecord& out, int16_t& error) {
  ElementRecord* e = LinkElement(index, error);
  if (e == nullptr) return false;
  SetLinkState(*e, kLinkStateDone);
  // Copied after the state change, so out already carries kLinkStateDone and survives later seeks.
  out = *e;
  return true;
}

bool IsSetAside(int32_t index) {
  return index >= 0 && static_cast<size_t>(index) < gLinkSetAside.size() && gLinkSetAside[static_cast<size_t>(index)] != 0;
}

void SetAside(int32_t index) {
  if (index < 0) return;
  // The list grows on demand: index 12 in a list of 10 makes it 13 long with zeros between.
  // IsSetAside treats indexes past the end as not set aside.
  if (static_cast<size_t>(index) >= gLinkSetAside.size()) gLinkSetAside.resize(static_cast<size_t>(index) + 1, 0);
  gLinkSetAside[static_cast<size_t>(index)] = 1;
}

int16_t AxisUnitFactor() { return gStepFactor; }

float LinkScaleFactor() { return LinkView().DrawingScale() * static_cast<float>(AxisUnitFactor()); }

// Under the default rounding mode 5 x 0.5 gives 2 and 7 x 0.5 gives 4. Single precision holds
// whole numbers exactly only up to 16777216.
int32_t ScaleLinkCoordinate(int32_t v, float scale) {
  return static_cast<int32_t>(std::nearbyint(static_cast<float>(v) * scale));
}

// Number 0 on layer 3 gives 3000, 45 stays 45, and 1200 becomes 10200.
int16_t TechnoKey(int16_t number, int16_t layer) {
  if (number == 0) return static_cast<int16_t>(layer * 1000);
  if (number > 999) return static_cast<int16_t>(number + 9000);
  return number;
}

namespace {

ProgramRecord* ClearedSlot(int32_t index, int16_t code, int16_t& error) {
  ProgramRecord* r = SeekStoreRecord(gProgramStore, index);
  if (r == nullptr) {
    error = -1;
    return nullptr;
  }
  gProgramStore.MarkCurrentBlockChanged();
  ProgramRecord& rec = *r;
  // No byte of an earlier list may survive into this record.
  rec = ProgramRecord{};
  rec.stepNo = gLinkTechnoNumber;
  rec.elementNo = gLinkElementNo;
  rec.code = code;
  return &rec;
}

}  // namespace

ProgramRecord* AppendLinkRecord(int16_t code, int16_t& error, bool checkRoom) {
  if (checkRoom && gProgramStoreHasRoom == 0) {
    error = kLinkErrStoreFull;
    return nullptr;
  }
  ProgramRecord* rec = ClearedSlot(gLinkAppendIndex, code, error);
  // Advances only on success, so a failed append leaves no gap.
  if (rec != nullptr) ++gLinkAppendIndex;
  return rec;
}

ProgramRecord* WriteLinkRecordAt(int32_t index, int16_t code, int16_t& error) {
  return ClearedSlot(index, code, error);
}

void AdvanceProgramRecordIndex(int16_t& error) {
  // Clears any earlier error, so callers must check theirs first. The index advances even when the
  // store is full.
  error = 0;
  ++gProgramRecordIndex;
  if (gProgramStoreHasRoom == 0) error = kLinkErrStoreFullElements;
  PollUserAbort(error);
}

const TechnoRecord& LinkedTechnoRecord() {
  const size_t p = gLinkOrderPos >= 1 && static_cast<size_t>(gLinkOrderPos) < gTechnoOrder.size()
                       ? static_cast<size_t>(gLinkOrderPos)
                       : 0;
  const int16_t index = p != 0 ? gTechnoOrder[p] : 0;
  return gTechnoTable[index >= 0 && static_cast<size_t>(index) < gTechnoTable.size() ? static_cast<size_t>(index)
                                                                                        : 0];
}

ElementRecord* ChainPassCandidate(int32_t index, int16_t layer, bool& goOn, int16_t& error) {
  goOn = false;
  ElementRecord* rec = LinkElement(index, error);
  if (rec == nullptr) return nullptr;
  PollUserAbort(error);
  if (error != 0) return nullptr;
  if (rec->state != kLinkStateCandidate || rec->layer != layer || (gLinkPocketKind == 0 && rec->contourId != 0) ||
      IsSetAside(index)) {
    // A skipped element sets goOn; a found record leaves it false, so test the pointer first.
    goOn = true;
    return nullptr;
  }
  return rec;
}
