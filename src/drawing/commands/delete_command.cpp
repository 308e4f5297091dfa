// The delete command and its deletion operations.
#include "drawing/commands/delete_command.h"

#include <algorithm>

#include "cam/geometry/kontur.h"
#include "core/drawing_state.h"
#include "core/port.h"
#include "core/records/element_kinds.h"
#include "core/records/techno_record.h"
#include "core/services/message_services.h"
#include "core/services/status_bar.h"
#include "core/services/view_hooks.h"
#include "core/stores/record_access.h"
#include "core/stores/store_state.h"
#include "core/stores/store_walk.h"
#include "core/stores/stores.h"
#include "core/stores/undo_point.h"
#include "core/techno_state.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "drawing/commands/engine.h"
#include "drawing/commands/state.h"
#include "drawing/display/draw_frame.h"
#include "drawing/display/view_host.h"
#include "drawing/mainwindow/neighbours.h"
#include "drawing/ports.h"
#include "drawing/state.h"

namespace {

// The base class carries out the zone deletions itself, so the port does real work with nothing
// else installed.
ZoneDeletions gPlainZoneDeletions;
constinit Port<ZoneDeletions> gZonePort("ZoneDeletions", gPlainZoneDeletions);

// Flags the record deleted since the undo point. Records deleted already are
// left alone: a final deletion must not come back with the next undo, and no
// record counts twice.
bool Mark(ElementRecord& r) {
  if (r.deleted != kElementPresent) return false;
  r.deleted = kElementDeletedUndoable;
  ++gDeletedElementCount;
  return true;
}

// The same through the store; out gets the record as it is now.
bool MarkAt(int32_t index, ElementRecord* out = nullptr) {
  ElementRecord* r = SeekElement(index);
  if (r == nullptr) return false;
  const bool marked = Mark(*r);
  // Applies to the block SeekElement has just made current, so it must come before any other seek.
  if (marked) gElementStore.MarkCurrentBlockChanged();
  // Filled whenever the index exists, even if the record was deleted earlier; only the return
  // value tells whether this call set the flag.
  if (out != nullptr) *out = *r;
  return marked;
}

// Hands out a copy because a pointer from SeekElement belongs to the current block, and the loops
// that use this seek again on every round.
bool Read(int32_t index, ElementRecord& out) {
  ElementRecord* r = SeekElement(index);
  if (r == nullptr) return false;
  out = *r;
  return true;
}

bool IsText(int16_t type) {
  switch (type) {
    case kElRichLabel: case kElRichEngraving: case kElStrokeLabel: case kElStrokeEngraving:
    case kElStrokeLabelMulti: case kElStrokeEngravingMulti:
      return true;
    default:
      return false;
  }
}

template <typename Table>
void SetSlotState(Table& table, int32_t index, int16_t state) {
  // An index outside the table, such as -1, is passed over silently.
  if (index >= 0 && static_cast<size_t>(index) < table.size()) table[static_cast<size_t>(index)].slotState = state;
}

// What deleting a record of a type with a table slot does besides the mark
// (the record itself, in hand): the release mark, the table entry removed.
void ReleaseSlot(ElementRecord& r) {
  // Writes to the record in hand only; the caller has to report its block as changed afterwards.
  if (IsText(r.type)) {
    r.ownsRef = 1;
  } else if (r.type == kElTechnology) {
    r.ownsRef = 1;
    // The entry is flagged and not erased, so the refIndex of every other record still fits.
    SetSlotState(gTechnoTable, r.refIndex, kSlotRemoved);
  } else if (r.type == kElAddTechnology) {
    r.ownsRef = 1;
    SetSlotState(gAddTechnoTable, r.refIndex, kSlotRemoved);
  }
}

// Must cover the same types as ReleaseSlot: callers ask here first, so a type added only there
// would never be released.
bool HasSlot(int16_t type) { return IsText(type) || type == kElTechnology || type == kElAddTechnology; }

// The view limits are relative to the workpiece zero, so the offset is added to them before it is
// cleared. With a zero at X 50, a view from -50 to 150 becomes 0 to 200 and shows the same area.
void DeleteWorkZeroPoint() {
  gViewXMin += gWorkpieceZeroX;
  gViewXMax += gWorkpieceZeroX;
  gViewYMin += gWorkpieceZeroY;
  gViewYMax += gWorkpieceZeroY;
  View().ApplyDrawFrame();
  gWorkpieceZeroX = gWorkpieceZeroY = 0;
  // The three markers share this word: 1 work zero point, 2 reference point, 4 unclamp position.
  // Masking one bit keeps the others, so 7 becomes 6 here.
  gMarkerFlags = static_cast<int16_t>(gMarkerFlags & ~1);
  View().UpdateZeroPointTools();
}

// Section 12 lowers the first counter and 10003 the second; numbers up to 10, and 10000 itself,
// change neither.
void AdjustSectionCounters(int16_t n) {
  if (n >= 11 && n <= 9999) --gInterpolatedSectionCounter;
  else if (n > 10000) --gModelSectionCounter;
}

// Has to run before anything is marked: the run deletions and the window walk take gUndoMark, the
// last index at this moment, as their end.
void StartDeletion() {
  gDrawingModified = -1;
  gProgramOutdated = -1;
  gUndoKind = kUndoDeleted;
  gUndoMark = gElementCount - 1;
}

// The record at index (a copy in r) deleted by its type's rule. The record is
// marked through the store; `window` selects the window's rules, which take a
// symbol member or contour member whole and ask before section A or E.
void DeleteByType(int32_t index, ElementRecord r, bool window) {
  const int32_t last = gUndoMark;
  auto composite = [&]() {
    // A scratch copy, because DeleteSymbolRun moves the index it is given. Symbol membership is
    // tested before contour membership, so a record with both goes with its symbol.
    int32_t j = index;
    if (window && r.groupSeq > 0) {
      DeleteSymbolRun(j, last);
    } else if (window && r.contourId > 0) {
      int16_t error = 0;
      DeleteKontur(index, error);
    } else {
      MarkAt(index);
    }
  };
  if (IsRunElementType(r.type)) {
    if (window) {
      // The first record takes the whole run with it, so later members have nothing left to do.
      if (r.runSeq != 1) return;
      int32_t j = index;
      if (r.groupSeq > 0) DeleteSymbolRun(j, last);
      else if (r.contourId > 0) {
        int16_t error = 0;
        DeleteKontur(index, error);
      } else {
        DeleteEntityRun(j, last);
      }
      return;
    }
    // runSeq counts from 1, so a pick on record 57 with runSeq 4 finds the head at 54.
    const int32_t first = index - r.runSeq + 1;
    ElementRecord head;
    if (!Read(first, head)) return;
    MarkAt(first);
    for (int32_t j = first + 1; j < gElementCount; ++j) {
      ElementRecord next;
      // A following run of the same type starts again at runSeq 1, which ends the loop just as a
      // change of type does.
      if (!Read(j, next) || next.type != head.type || next.runSeq < 2) break;
      MarkAt(j);
    }
    return;
  }
  if (HasSlot(r.type)) {
    // Works on the stored record, since r is a copy and the release mark must reach the store.
    ElementRecord* rec = SeekElement(index);
    if (rec == nullptr) return;
    // A record deleted earlier stops here, before its table entry is flagged as removed again.
    if (!Mark(*rec)) return;
    ReleaseSlot(*rec);
    gElementStore.MarkCurrentBlockChanged();
    return;
  }
  switch (r.type) {
    case kElWorkZeroPoint:
      // Tested ahead of the side effects: a record deleted earlier must not reset a zero point
      // that has been set since.
      if (r.deleted != kElementPresent) return;
      DeleteWorkZeroPoint();
      MarkAt(index);
      return;
    case kElUnclampPosition:
      if (r.deleted != kElementPresent) return;
      gMarkerFlags = static_cast<int16_t>(gMarkerFlags & ~4);
      View().UpdateZeroPointTools();
      MarkAt(index);
      return;
    case kElReferencePoint:
      if (r.deleted != kElementPresent) return;
      gReferencePointX = gReferencePointY = 0;
      gMarkerFlags = static_cast<int16_t>(gMarkerFlags & ~2);
      MarkAt(index);
      if (window) MainViewControls().ShowCursorCoordinates();
      return;
    case kElSection: {
      const int16_t n = r.section;
      if (window && n <= 0) return;
      // Sections above 3 go without a question, and one already deleted returns before its counter
      // could drop twice. Lower numbers need the answer 1 first.
      if (n > 3) {
        if (!MarkAt(index)) return;
        AdjustSectionCounters(n);
        DeleteSectionContents(n);
        return;
      }
      int16_t answer = 0;
      ConfirmSchnittDelete(n, answer);
      if (answer != 1) return;
      if (window) MarkAt(index);
      DeleteSectionContents(n);
      return;
    }
    case kElZoneRectangle:
      // Refreshes r from the store, so the zone deletion works with current ids; a zone deleted
      // earlier ends here.
      if (!MarkAt(index, &r)) return;
      ZoneDeletionsInForce().DeletePlasticZoneSections(r);
      return;
    case kElZoneCircle:
    case kElZoneSection:
      if (!MarkAt(index, &r)) return;
      ZoneDeletionsInForce().DeleteZoneSectionElements(r);
      return;
    default:
      if (window) composite();
      else MarkAt(index);
      return;
  }
}

bool LayerSelectable(int16_t layer) {
  // Both low bits must be set: flags of 3 or 7 pass, 1 or 2 do not. The range tests come first
  // because they guard the table access.
  return layer >= 1 && static_cast<size_t>(layer) < gLayerFlags.size() &&
         (gLayerFlags[static_cast<size_t>(layer)] & 3) == 3;
}

// The window's reference point of a record.
void ReferencePoint(const ElementRecord& r, int32_t& x, int32_t& y) {
  // This single point decides whether a record lies in the window, so a line that starts outside
  // and ends inside is not taken.
  if (r.type == kElWorkZeroPoint) {
    x = r.x2;
    y = r.y2;
  } else if (r.type == kElEllipse) {
    x = r.x1;
    y = r.y2;
  } else {
    x = r.x1;
    y = r.y1;
  }
}

// Types whose window rule needs nothing but the mark: done in place by the walk.
bool PlainInWindow(const ElementRecord& r) {
  // Any type with a case of its own in DeleteByType must be refused here too; otherwise the window
  // would only mark it and skip its side effects.
  if (IsRunElementType(r.type) || HasSlot(r.type) || r.groupSeq > 0 || r.contourId > 0) return false;
  switch (r.type) {
    case kElWorkZeroPoint: case kElUnclampPosition: case kElReferencePoint: case kElSection:
    case kElZoneRectangle: case kElZoneCircle: case kElZoneSection:
      return false;
    default:
      return true;
  }
}

void RedrawCursorCross() {
  DrawFrame& frame = PicDrawFrame();
  frame.Cls();
  DrawCursorCrossAt(gLastCursorPixelX, gLastCursorPixelY);
  // Callers set gPickFlags before calling, as bit 1 decides whether the hover timer starts; with
  // the bit clear the timer stays as it is.
  if ((gPickFlags & 1) != 0) DrawingAreaHostInForce().SetHoverTimerEnabled(true);
  gCrossShown = -1;
  frame.Refresh();
}

}  // namespace

Port<ZoneDeletions>& ZoneDeletionsPort() { return gZonePort; }
ZoneDeletions& ZoneDeletionsInForce() { return gZonePort.Get(); }

void ZoneDeletions::DeletePlasticZoneSections(const ElementRecord& zone) {
  // Sections are collected first and emptied after the walk, because DeleteZoneSectionElements
  // walks the same store itself and would move the current block under this one.
  std::vector<ElementRecord> sections;
  WalkPagedRecords(gElementStore, 1, gElementCount - 1, [&](ElementRecord& r, int32_t) {
    if (r.type != kElZoneSection || r.zoneId != zone.zoneId || !Mark(r)) return WalkStep::kNext;
    sections.push_back(r);
    return WalkStep::kChanged;
  });
  for (const ElementRecord& s : sections) DeleteZoneSectionElements(s);
}

void ZoneDeletions::DeleteZoneSectionElements(const ElementRecord& section) {
  WalkPagedRecords(gElementStore, 1, gElementCount - 1, [&](ElementRecord& r, int32_t) {
    // The zone's rectangle carries the same zoneId and is kept out explicitly. The section passed
    // in is marked already, so Mark refuses it and it is not counted again.
    if (r.type == kElZoneRectangle || r.zoneId != section.zoneId || r.zoneSection != section.zoneSection)
      return WalkStep::kNext;
    return Mark(r) ? WalkStep::kChanged : WalkStep::kNext;
  });
}

void DeleteSymbolRun(int32_t& index, const int32_t& last) {
  ElementRecord at;
  if (!Read(index, at)) return;
  const int32_t first = index - at.groupSeq + 1;
  for (int32_t j = first; j <= last; ++j) {
    ElementRecord r;
    // Member numbers from 2 up continue the symbol and a 1 begins the next. The type is not
    // compared, since a symbol may mix types.
    if (!Read(j, r) || (j > first && r.groupSeq < 2)) break;
    if (j == gSelectedElement) gSelectedElement = 0;
    MarkAt(j);
    // Leaves the caller's index on the last member reached.
    index = j;
  }
}

void DeleteEntityRun(int32_t& index, const int32_t& last) {
  ElementRecord at;
  if (!Read(index, at)) return;
  // Steps back to the head, so any member may be passed in: index 12 with runSeq 3 starts at 10.
  const int32_t first = index - at.runSeq + 1;
  int32_t reached = first;
  for (int32_t j = first; j <= last; ++j) {
    ElementRecord r;
    if (!Read(j, r) || r.type != at.type || (j > first && r.runSeq < 2)) break;
    if (j == gSelectedElement) gSelectedElement = 0;
    MarkAt(j);
    reached = j;
  }
  index = reached;
}

void DeleteSectionContents(int16_t s) {
  const int32_t last = gElementCount - 1;
  WalkPagedRecords(gElementStore, 1, last, [&](ElementRecord& r, int32_t i) {
    if (r.deleted != kElementPresent || r.section != s) return WalkStep::kNext;
    if (IsRunElementType(r.type)) {
      // Through the store: the run may reach into the next block.
      int32_t j = i;
      // Ends at gUndoMark, so StartDeletion must have run before this function is called.
      DeleteEntityRun(j, gUndoMark);
      // No kChanged although records were marked: MarkAt has reported each block it touched.
      return WalkStep::kNext;
    }
    if (HasSlot(r.type)) {
      Mark(r);
      ReleaseSlot(r);
      return WalkStep::kChanged;
    }
    // Other contents only when drawn in the sectional view with section data present.
    if (r.viewCode != -2) return WalkStep::kNext;
    Mark(r);
    return WalkStep::kChanged;
  });
  // Sections below 10 keep fixed numbers, so no gap is closed after them.
  if (s < 10) return;
  WalkPagedRecords(gElementStore, 1, last, [&](ElementRecord& r, int32_t) {
    const int16_t e = r.section;
    if (r.deleted != kElementPresent || e == s) return WalkStep::kNext;
    // Closes the gap within one number band: deleting 12 turns 13 into 12 and 14 into 13 but
    // leaves 10001 alone, while deleting 10002 moves only the numbers above it. Deleted records
    // keep their old number.
    const bool follows = (s <= 10000 && e > s && e <= 10000) || (s > 10000 && e > s);
    if (!follows) return WalkStep::kNext;
    r.section = static_cast<int16_t>(e - 1);
    return WalkStep::kChanged;
  });
}

void DeletePickedElement() {
  View().SetBusyPointer(true);
  const bool inSection = gSurfSchnittOpen != 0;
  // While the section window is open its own selection counts, and only that view is redrawn at
  // the end.
  const int32_t index = inSection ? gSurfSchnittSelectedElement : gSelectedElement;
  StartDeletion();
  ElementRecord r;
  // Without a valid pick nothing is marked, but the redraw and the pointer reset below still run.
  if (index >= 1 && index < gElementCount && Read(index, r)) {
    if (r.groupSeq > 0) {
      const int32_t first = index - r.groupSeq + 1;
      MarkAt(first);
      for (int32_t j = first + 1; j < gElementCount; ++j) {
        ElementRecord next;
        if (!Read(j, next) || next.groupSeq < 2) break;
        MarkAt(j);
      }
    } else if (r.contourId > 0) {
      int16_t error = 0;
      DeleteKontur(index, error);
    } else {
      DeleteByType(index, r, false);
    }
  }
  if (inSection) {
    gSurfSchnittSelectedElement = 0;
    View().RedrawSurfSchnittView();
  } else {
    gSelectedElement = 0;
    View().RedrawDrawing();
  }
  View().SetBusyPointer(false);
}

void DeleteElementsInWindow(const int32_t& x1, const int32_t& y1, const int32_t& x2, const int32_t& y2) {
  View().SetBusyPointer(true);
  // A window without width or height returns before StartDeletion, so the modified flag and the
  // undo state stay as they were.
  if (x1 == x2 || y1 == y2) {
    View().SetBusyPointer(false);
    return;
  }
  StartDeletion();
  const int32_t xmin = std::min(x1, x2), xmax = std::max(x1, x2);
  const int32_t ymin = std::min(y1, y2), ymax = std::max(y1, y2);
  const int16_t section = gCurrentSection;
  WalkPagedRecords(gElementStore, 1, gUndoMark, [&](ElementRecord& r, int32_t i) {
    if (r.visible == 0 || r.deleted != kElementPresent || r.pickLock != 0 || r.section != section ||
        !LayerSelectable(r.layer))
      return WalkStep::kNext;
    int32_t x = 0, y = 0;
    ReferencePoint(r, x, y);
    if (x < xmin || x > xmax || y < ymin || y > ymax) return WalkStep::kNext;
    // A run is judged by its first record alone: if that lies outside, the run stays even when
    // later points are inside.
    if (IsRunElementType(r.type) && r.runSeq != 1) return WalkStep::kNext;
    if (i == gSelectedElement) gSelectedElement = 0;
    if (PlainInWindow(r)) {
      Mark(r);
      return WalkStep::kChanged;
    }
    // Rules that reach other records or ask the user go through the store;
    // records they mark ahead are deleted by the time the walk gets there.
    DeleteByType(i, r, true);
    return WalkStep::kNext;
  });
  View().RedrawDrawing();
  View().SetBusyPointer(false);
}

void RunDeleteCommandStep() {
  // The first click either deletes the hover pick at once and clears the running flag, or keeps
  // the flag set and stores a corner, which sends the next click to the window deletion below.
  if (gCadFunctionRunning == 0) {
    gCadFunctionRunning = 1;
    // Set on the first click only, so a window deletion shares one undo point across both clicks.
    SetUndoPoint();
    gPickFlags = 0;
    DrawingAreaHostInForce().SetHoverTimerEnabled(false);
    Neighbours().SetInfoPanelVisible(false);
    if (gSelectedElement >= 1) {
      SetStatusPrompt(LoadResText(texts::kPleaseWait));
      DeletePickedElement();
      SetStatusPrompt(LoadResText(texts::kPickOrFirstCorner));
      gCadFunctionRunning = 0;
      gPickKind = 4;
      // Flags 3 make the hover search start over at its next tick, so it finds a new pick after
      // the deletion.
      gPickFlags = 3;
    } else {
      gAnchorX = gCursorX;
      gAnchorY = gCursorY;
      SetStatusPrompt(LoadResText(texts::kSecondCorner));
      // With construction snap the second corner snaps onto element points.
      if ((gGridFlags & 8) != 0) {
        gPickKind = 0;
        gPickFlags = 1;
      }
    }
    RedrawCursorCross();
    return;
  }
  SetStatusPrompt(LoadResText(texts::kPleaseWait));
  const int32_t ax = gAnchorX, ay = gAnchorY;
  DeleteElementsInWindow(ax, ay, gCursorX, gCursorY);
  gCadFunctionRunning = 0;
  SetStatusPrompt(LoadResText(texts::kPickOrFirstCorner));
  gPickKind = 4;
  gPickFlags = 3;
  RedrawCursorCross();
}
