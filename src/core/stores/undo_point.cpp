// Undo point.
#include "core/stores/undo_point.h"

#include <algorithm>
#include <array>

#include "core/drawing_state.h"
#include "core/records/element_kinds.h"
#include "core/services/status_bar.h"
#include "core/services/view_hooks.h"
#include "core/stores/record_access.h"
#include "core/stores/store_state.h"
#include "core/stores/stores.h"
#include "core/techno_state.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"

namespace {

template <typename Table>
bool InTable(const Table& table, int32_t index) {
  return index >= 0 && static_cast<size_t>(index) < table.size();
}

// Positions the element store on index; false when the block could not be
// brought in (the slot then belongs to another record).
bool Seek(int32_t index, int16_t& slot) { return SeekStoreRecord(gElementStore, index, slot) != nullptr; }

void AdjustSectionCounter(int16_t section, int16_t delta) {
  if (section >= 11 && section <= 9999) gInterpolatedSectionCounter = static_cast<int16_t>(gInterpolatedSectionCounter + delta);
  else if (section > 10000) gModelSectionCounter = static_cast<int16_t>(gModelSectionCounter + delta);
}

// An entry dropped with its element is free again; the counter shrinks only
// when the entry is the last one, so entries in the middle never leave the
// used range.
template <typename Table>
void ReleaseTechnoEntry(Table& table, int16_t& count, int32_t index) {
  if (!InTable(table, index) || index < 1) return;
  table[static_cast<size_t>(index)].slotState = kSlotFree;
  if (index == count - 1) --count;
}

// What a final deletion releases: the table entry its refIndex names.
void FinalRelease(const ElementRecord& r) {
  switch (KindOf(r.type).ref) {
    case ElementRef::kText:
      if (InTable(gTextTable, r.refIndex)) gTextTable[static_cast<size_t>(r.refIndex)].clear();
      break;
    case ElementRef::kTechno:
      if (InTable(gTechnoTable, r.refIndex)) gTechnoTable[static_cast<size_t>(r.refIndex)].slotState = kSlotFree;
      break;
    case ElementRef::kAddTechno:
      if (InTable(gAddTechnoTable, r.refIndex)) gAddTechnoTable[static_cast<size_t>(r.refIndex)].slotState = kSlotFree;
      break;
    default:
      break;
  }
}

// ---- What bringing an element back, or taking an appended one away, does
// to the drawing-wide state, by type.
using UndoFn = void (*)(const ElementRecord& r);

void RestoreZeroPoint(const ElementRecord& r) {
  gMarkerFlags = static_cast<int16_t>(gMarkerFlags | KindOf(r.type).markerFlag);
  View().UpdateZeroPointTools();
  // The visible window is held relative to the zero point.
  const int64_t dx = static_cast<int64_t>(gWorkpieceZeroX) - r.x1;
  const int64_t dy = static_cast<int64_t>(gWorkpieceZeroY) - r.y1;
  gWorkpieceZeroX = r.x1;
  gWorkpieceZeroY = r.y1;
  gViewXMin = static_cast<int32_t>(gViewXMin + dx);
  gViewXMax = static_cast<int32_t>(gViewXMax + dx);
  gViewYMin = static_cast<int32_t>(gViewYMin + dy);
  gViewYMax = static_cast<int32_t>(gViewYMax + dy);
  View().ApplyDrawFrame();
}

void RestoreUnclampPosition(const ElementRecord& r) {
  gMarkerFlags = static_cast<int16_t>(gMarkerFlags | KindOf(r.type).markerFlag);
  View().UpdateZeroPointTools();
}

void RestoreReferencePoint(const ElementRecord& r) {
  gMarkerFlags = static_cast<int16_t>(gMarkerFlags | KindOf(r.type).markerFlag);
  gReferencePointX = r.x1;
  gReferencePointY = r.y1;
}

void RestoreTechnology(const ElementRecord& r) {
  if (InTable(gTechnoTable, r.refIndex)) gTechnoTable[static_cast<size_t>(r.refIndex)].slotState = kSlotInUse;
}

void RestoreAddTechnology(const ElementRecord& r) {
  if (InTable(gAddTechnoTable, r.refIndex)) gAddTechnoTable[static_cast<size_t>(r.refIndex)].slotState = kSlotInUse;
}

void RestoreSection(const ElementRecord& r) { AdjustSectionCounter(r.section, 1); }

void DropText(const ElementRecord& r) {
  if (InTable(gTextTable, r.refIndex) && r.refIndex >= 1) {
    gTextTable[static_cast<size_t>(r.refIndex)].clear();
    if (r.refIndex == gTextCount - 1) --gTextCount;
  }
  gTextTableHasRoom = -1;
}

void DropZeroPoint(const ElementRecord& r) {
  gMarkerFlags = static_cast<int16_t>(gMarkerFlags & ~KindOf(r.type).markerFlag);
  View().UpdateZeroPointTools();
  gViewXMin += gWorkpieceZeroX;
  gViewXMax += gWorkpieceZeroX;
  gViewYMin += gWorkpieceZeroY;
  gViewYMax += gWorkpieceZeroY;
  gWorkpieceZeroX = gWorkpieceZeroY = 0;
  View().ApplyDrawFrame();
}

void DropUnclampPosition(const ElementRecord& r) {
  gMarkerFlags = static_cast<int16_t>(gMarkerFlags & ~KindOf(r.type).markerFlag);
  View().UpdateZeroPointTools();
}

void DropReferencePoint(const ElementRecord& r) {
  gMarkerFlags = static_cast<int16_t>(gMarkerFlags & ~KindOf(r.type).markerFlag);
  gReferencePointX = gReferencePointY = 0;
}

void DropTechnology(const ElementRecord& r) {
  ReleaseTechnoEntry(gTechnoTable, gTechnoCount, r.refIndex);
  gTechnoTableHasRoom = -1;
}

void DropAddTechnology(const ElementRecord& r) { ReleaseTechnoEntry(gAddTechnoTable, gAddTechnoCount, r.refIndex); }

void DropSection(const ElementRecord& r) { AdjustSectionCounter(r.section, -1); }

struct UndoTables {
  std::array<UndoFn, kElementTypeSlots> restore{};
  std::array<UndoFn, kElementTypeSlots> drop{};
};

UndoTables BuildUndoTables() {
  UndoTables t;
  t.restore[TypeSlot(kElWorkZeroPoint)] = RestoreZeroPoint;
  t.restore[TypeSlot(kElUnclampPosition)] = RestoreUnclampPosition;
  t.restore[TypeSlot(kElReferencePoint)] = RestoreReferencePoint;
  t.restore[TypeSlot(kElTechnology)] = RestoreTechnology;
  t.restore[TypeSlot(kElAddTechnology)] = RestoreAddTechnology;
  t.restore[TypeSlot(kElSection)] = RestoreSection;
  for (const ElementKind& k : ElementKinds())
    if (k.ref == ElementRef::kText) t.drop[TypeSlot(k.type)] = DropText;
  t.drop[TypeSlot(kElWorkZeroPoint)] = DropZeroPoint;
  t.drop[TypeSlot(kElUnclampPosition)] = DropUnclampPosition;
  t.drop[TypeSlot(kElReferencePoint)] = DropReferencePoint;
  t.drop[TypeSlot(kElTechnology)] = DropTechnology;
  t.drop[TypeSlot(kElAddTechnology)] = DropAddTechnology;
  t.drop[TypeSlot(kElSection)] = DropSection;
  return t;
}

const UndoTables kUndoByType = BuildUndoTables();

// Brings record `slot` back into the drawing: flags cleared, then its marker
// or table entry registered again.
void RestoreRecord(int16_t slot) {
  ElementRecord& rec = gElementStore[slot];
  rec.deleted = kElementPresent;
  rec.ownsRef = 0;
  gElementStore.MarkCurrentBlockChanged();
  const ElementRecord r = rec;
  if (const UndoFn f = kUndoByType.restore[TypeSlot(r.type)]) f(r);
}

// Takes back what an appended record brought into the drawing.
void DropRecord(const ElementRecord& r) {
  if (const UndoFn f = kUndoByType.drop[TypeSlot(r.type)]) f(r);
}

// Restores every record up to the mark that was deleted since it.
void RestoreDeletedUpToMark(bool countDeleted) {
  const int32_t last = std::min(gUndoMark, gElementCount - 1);
  for (int32_t i = 1; i <= last; ++i) {
    int16_t slot = 0;
    if (!Seek(i, slot) || gElementStore[slot].deleted != kElementDeletedUndoable) continue;
    RestoreRecord(slot);
    if (countDeleted) --gDeletedElementCount;
  }
}

}  // namespace

void SetUndoPoint() {
  // A mark beyond the count means records were cut from the end since it
  // (delete-last): they are deletions of this step too and must release
  // their entries now, before the next append writes over them.
  const int32_t last = gUndoMark < gElementCount ? gUndoMark : gUndoMark - 1;
  for (int32_t i = 1; i <= last; ++i) {
    int16_t slot = 0;
    if (!Seek(i, slot)) continue;
    ElementRecord& r = gElementStore[slot];
    if (r.deleted != kElementDeletedUndoable) continue;
    r.deleted = kElementDeletedFinal;
    gElementStore.MarkCurrentBlockChanged();
    if (r.ownsRef == 1) FinalRelease(r);
  }
  gUndoKind = kUndoAppended;
  gUndoMark = gElementCount;
  int16_t slot = 0;
  Seek(gElementCount, slot);
}

void RollBackToUndoPoint() {
  RestoreDeletedUpToMark(true);
  gElementCount = gUndoMark;
  gElementStoreHasRoom = -1;
}

void RestoreUndoPoint() {
  if (gUndoMark == gElementCount) return;
  View().SetBusyPointer(true);
  const bool inSection = gSurfSchnittOpen != 0;
  const std::string savedPrompt = inSection ? View().SurfSchnittStatusPrompt() : GetStatusPanelText(kPanelPrompt);
  const std::string wait = LoadResText(texts::kPleaseWait);
  if (inSection) View().SetSurfSchnittStatusPrompt(wait);
  else SetStatusPrompt(wait);

  switch (gUndoKind) {
    case kUndoDeleted:
      RestoreDeletedUpToMark(true);
      break;
    case kUndoDeletedAndAppended:
      // The appended records are dropped without releasing what they hold.
      RestoreDeletedUpToMark(true);
      gElementCount = gUndoMark;
      gElementStoreHasRoom = -1;
      break;
    case kUndoAppended:
      if (gUndoMark < gElementCount) {
        for (int32_t i = gElementCount - 1; i >= std::max<int32_t>(gUndoMark, 1); --i) {
          int16_t slot = 0;
          if (!Seek(i, slot)) continue;
          DropRecord(gElementStore[slot]);
        }
      } else {
        // Elements were cut from the end since the mark: bring them back.
        for (int32_t i = std::max<int32_t>(gElementCount, 1); i <= gUndoMark - 1; ++i) {
          int16_t slot = 0;
          if (!Seek(i, slot)) continue;
          RestoreRecord(slot);
        }
      }
      gElementCount = gUndoMark;
      gElementStoreHasRoom = -1;
      break;
    default:
      gElementCount = gUndoMark;
      gElementStoreHasRoom = -1;
      break;
  }

  if (inSection) {
    View().RedrawSurfSchnittView();
    View().SetSurfSchnittStatusPrompt(savedPrompt);
  } else {
    View().RedrawDrawing();
    SetStatusPrompt(savedPrompt);
  }
  View().SetBusyPointer(false);
}
