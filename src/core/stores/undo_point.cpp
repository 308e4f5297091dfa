// Undo point.
#include "core/stores/undo_point.h"

#include <algorithm>

#include "core/text/res_text.h"
#include "core/state.h"
#include "core/services/status_bar.h"
#include "core/stores/stores.h"
#include "core/services/view_hooks.h"

namespace {

bool IsTextType(int16_t type) {
  switch (type) {
    case kElRichLabel: case kElRichEngraving: case kElStrokeLabel: case kElStrokeEngraving:
    case kElStrokeLabelMulti: case kElStrokeEngravingMulti: case kElTrueTypeOnArc: case kElStrokeOnArc:
      return true;
    default:
      return false;
  }
}

template <typename Table>
bool InTable(const Table& table, int32_t index) {
  return index >= 0 && static_cast<size_t>(index) < table.size();
}

// Positions the element store on index; false when the block could not be
// brought in (the slot then belongs to another record).
bool Seek(int32_t index, int16_t& slot) {
  int16_t block = 0, full = 0;
  SeekElementRecord(index, slot, block, -1, full);
  return full == 0;
}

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

// What a final deletion releases.
void FinalRelease(const ElementRecord& r) {
  if (IsTextType(r.type)) {
    if (InTable(gTextTable, r.refIndex)) gTextTable[static_cast<size_t>(r.refIndex)].clear();
  } else if (r.type == kElTechnology) {
    if (InTable(gTechnoTable, r.refIndex)) gTechnoTable[static_cast<size_t>(r.refIndex)].slotState = kSlotFree;
  } else if (r.type == kElAddTechnology) {
    if (InTable(gAddTechnoTable, r.refIndex)) gAddTechnoTable[static_cast<size_t>(r.refIndex)].slotState = kSlotFree;
  }
}

// Brings record `slot` back into the drawing: flags cleared, then its marker
// or table entry registered again.
void RestoreRecord(int16_t slot) {
  ElementRecord& rec = gElementStore[slot];
  rec.deleted = kElementPresent;
  rec.ownsRef = 0;
  gElementStore.MarkCurrentBlockChanged();
  const ElementRecord r = rec;
  switch (r.type) {
    case kElWorkZeroPoint: {
      gMarkerFlags = static_cast<int16_t>(gMarkerFlags | 1);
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
      break;
    }
    case kElUnclampPosition:
      gMarkerFlags = static_cast<int16_t>(gMarkerFlags | 4);
      View().UpdateZeroPointTools();
      break;
    case kElTechnology:
      if (InTable(gTechnoTable, r.refIndex)) gTechnoTable[static_cast<size_t>(r.refIndex)].slotState = kSlotInUse;
      break;
    case kElReferencePoint:
      gMarkerFlags = static_cast<int16_t>(gMarkerFlags | 2);
      gReferencePointX = r.x1;
      gReferencePointY = r.y1;
      break;
    case kElSection:
      AdjustSectionCounter(r.section, 1);
      break;
    case kElAddTechnology:
      if (InTable(gAddTechnoTable, r.refIndex)) gAddTechnoTable[static_cast<size_t>(r.refIndex)].slotState = kSlotInUse;
      break;
    default:
      break;
  }
}

// Takes back what an appended record brought into the drawing.
void DropRecord(const ElementRecord& r) {
  if (IsTextType(r.type)) {
    if (InTable(gTextTable, r.refIndex) && r.refIndex >= 1) {
      gTextTable[static_cast<size_t>(r.refIndex)].clear();
      if (r.refIndex == gTextCount - 1) --gTextCount;
    }
    gTextTableHasRoom = -1;
    return;
  }
  switch (r.type) {
    case kElWorkZeroPoint:
      gMarkerFlags = static_cast<int16_t>(gMarkerFlags & ~1);
      View().UpdateZeroPointTools();
      gViewXMin += gWorkpieceZeroX;
      gViewXMax += gWorkpieceZeroX;
      gViewYMin += gWorkpieceZeroY;
      gViewYMax += gWorkpieceZeroY;
      gWorkpieceZeroX = gWorkpieceZeroY = 0;
      View().ApplyDrawFrame();
      break;
    case kElUnclampPosition:
      gMarkerFlags = static_cast<int16_t>(gMarkerFlags & ~4);
      View().UpdateZeroPointTools();
      break;
    case kElTechnology:
      ReleaseTechnoEntry(gTechnoTable, gTechnoCount, r.refIndex);
      gTechnoTableHasRoom = -1;
      break;
    case kElReferencePoint:
      gMarkerFlags = static_cast<int16_t>(gMarkerFlags & ~2);
      gReferencePointX = gReferencePointY = 0;
      break;
    case kElSection:
      AdjustSectionCounter(r.section, -1);
      break;
    case kElAddTechnology:
      ReleaseTechnoEntry(gAddTechnoTable, gAddTechnoCount, r.refIndex);
      break;
    default:
      break;
  }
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
  const int32_t last = std::min(gUndoMark, gElementCount - 1);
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

void RestoreUndoPoint() {
  if (gUndoMark == gElementCount) return;
  View().SetBusyPointer(true);
  const bool inSection = gSurfSchnittOpen != 0;
  const std::string savedPrompt = inSection ? View().SurfSchnittStatusPrompt() : GetStatusPanelText(kPanelPrompt);
  const std::string wait = LoadResText(4322);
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
