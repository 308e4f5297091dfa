// Whole-entity selection.
#include "drawing/commands/selection.h"

#include <algorithm>

#include "cam/geometry/kontur.h"
#include "core/command_ids.h"
#include "core/drawing_state.h"
#include "core/records/element_record.h"
#include "core/services/view_hooks.h"
#include "core/stores/record_access.h"
#include "core/stores/store_state.h"
#include "core/stores/store_walk.h"
#include "core/stores/stores.h"
#include "drawing/commands/state.h"
#include "drawing/display/draw_frame.h"
#include "drawing/display/element_painter.h"
#include "drawing/state.h"
#include "platform/temp_blocks.h"

namespace {

// Paints the record in slot of the current block in the selection colour.
void PaintSelected(int16_t slot) {
  // Colour and status go into named variables before the call. The slot counts within the store's
  // current block, so this must run while that block is still the one in memory.
  int32_t colour = gSelectionColor;
  int16_t status = 0;
  DrawElementRecord(slot, colour, status);
}

// Selects the record at index (through the store) and paints it when asked.
bool SelectAt(int32_t index, ElementRecord& out, bool paint) {
  // The seek makes the record's block current and yields its slot. The mark is set through the
  // reference, so the block has to be flagged as changed before anything moves the store on. The
  // copy to out is taken before painting for the same reason: afterwards the reference may no
  // longer show this record.
  int16_t slot = 0;
  ElementRecord* at = SeekStoreRecord(gElementStore, index, slot);
  if (at == nullptr) return false;
  ElementRecord& r = *at;
  r.state = -1;
  gElementStore.MarkCurrentBlockChanged();
  out = r;
  if (paint) PaintSelected(slot);
  return true;
}

// Copies the record out, so the caller's copy stays valid when a later seek brings another block
// into memory.
bool Read(int32_t index, ElementRecord& out) {
  const ElementRecord* r = SeekElement(index);
  if (r == nullptr) return false;
  out = *r;
  return true;
}

// The records first .. up to last that `belongs` accepts (the first always
// is tried), selected; the last one selected comes back, 0 when none.
template <typename F>
int32_t SelectFrom(int32_t first, int32_t last, bool paint, F&& belongs) {
  int32_t selected = 0;
  // Stops at the first record that cannot be read or does not belong, so a part has to lie in
  // consecutive records. Each record is tested on a copy before it is marked.
  for (int32_t i = first; i <= last; ++i) {
    ElementRecord r;
    if (!Read(i, r) || !belongs(r, i)) break;
    SelectAt(i, r, paint);
    selected = i;
  }
  return selected;
}

bool LayerSelectable(int16_t layer) {
  // Both low flag bits must be set: a layer with flags 1 or 2 is refused, one with 3 or 7 passes.
  // Layer 0 and numbers beyond the table are refused before the table is read.
  return layer >= 1 && static_cast<size_t>(layer) < gLayerFlags.size() &&
         (gLayerFlags[static_cast<size_t>(layer)] & 3) == 3;
}

bool InRange(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }

}  // namespace

void SelectEntityRun(int32_t& index, int32_t last) {
  ElementRecord at;
  if (!Read(index, at)) return;
  // runSeq counts from 1, so the start follows from any member: index 12 with runSeq 3 gives 12 -
  // 3 + 1 = 10. From there the run goes on while the type stays the same and runSeq is 2 or more;
  // a record with runSeq 1 begins the next run and ends this one.
  const int32_t first = index - at.runSeq + 1;
  const int16_t type = at.type;
  const int32_t end = SelectFrom(first, last, true, [&](const ElementRecord& r, int32_t i) {
    return r.type == type && (i == first || r.runSeq >= 2);
  });
  // When nothing was selected, index keeps the caller's value.
  if (end != 0) index = end;
}

void SelectSymbolRun(int32_t& index, int32_t last) {
  ElementRecord at;
  if (!Read(index, at)) return;
  // Same arithmetic as for a run, but on groupSeq and without comparing types, since one symbol
  // may hold elements of different types.
  const int32_t first = index - at.groupSeq + 1;
  const int32_t end = SelectFrom(first, last, true, [&](const ElementRecord& r, int32_t i) {
    return i == first || r.groupSeq >= 2;
  });
  if (end != 0) index = end;
}

void SelectPartsInWindow(int32_t& x1, int32_t& y1, int32_t& x2, int32_t& y2) {
  if (x1 == x2 || y1 == y2) {
    // Marks left by an earlier command must not be taken for this window's.
    ResetAllElementStates();
    return;
  }
  View().SetBusyPointer(true);
  DrawFrame& frame = PicDrawFrame();
  // Copy pen lets the selection colour replace what is in the image. XOR mode and the auto-redraw
  // setting are put back at the end, so an early return added in between would have to restore
  // them as well as the pointer.
  frame.SetDrawMode(kDrawModeCopyPen);
  frame.SetAutoRedraw(true);
  const int32_t xmin = std::min(x1, x2), xmax = std::max(x1, x2);
  const int32_t ymin = std::min(y1, y2), ymax = std::max(y1, y2);
  ResetAllElementStates();
  const int32_t last = gElementCount - 1;
  const int16_t section = gCurrentSection;
  const int32_t fn = gCadFunction;
  const int16_t blockLength = gElementStore.blockLength;
  // Index up to which a run, symbol or contour was taken whole already.
  int32_t takenUpTo = 0;
  WalkPagedRecords(gElementStore, 1, last, [&](ElementRecord& r, int32_t i) {
    // Members of a part already taken are passed over, so they are not selected and painted a
    // second time.
    if (i <= takenUpTo) return WalkStep::kNext;
    if (r.visible == 0 || r.deleted != kElementPresent || r.pickLock != 0 || r.section != section ||
        !LayerSelectable(r.layer) || !InRange(r.x1, xmin, xmax))
      return WalkStep::kNext;
    const int16_t type = r.type;
    if (type == kElWorkZeroPoint || type == kElSection) return WalkStep::kNext;
    // An ellipse is judged by x1 together with y2, the other types by x1 and y1.
    const int32_t y = type == kElEllipse ? r.y2 : r.y1;
    if (!InRange(y, ymin, ymax)) return WalkStep::kNext;
    // A run is judged by its first record alone: if that lies outside the window, later segments
    // inside do not select it.
    if (IsRunElementType(type) && r.runSeq != 1) return WalkStep::kNext;
    const bool alone = type == kElPicture || type == kElParting;
    // Pictures and parting elements are taken only by the move and copy commands, and then singly,
    // whatever their group or contour numbers say.
    if (alone && fn != kCmdMove && fn != kCmdCopy) return WalkStep::kNext;
    int32_t j = i;
    // The order decides what counts as the whole part: symbol before contour before run. A run
    // inside a symbol therefore takes the complete symbol with it.
    if (!alone && r.groupSeq > 0) {
      SelectSymbolRun(j, last);
    } else if (!alone && r.contourId > 0) {
      HighlightKontur(j);
    } else if (!alone && IsRunElementType(type)) {
      SelectEntityRun(j, last);
    } else {
      r.state = -1;
      // Flagged now, while its block is the one in memory: painting may move
      // the store to another block before the walk flags it.
      gElementStore.MarkCurrentBlockChanged();
      int16_t slot = 0, block = 0;
      GetIndexBlock(i, blockLength, slot, block);
      PaintSelected(slot);
      return WalkStep::kChanged;
    }
    // The maximum keeps the mark from moving back when a part ends before one taken earlier.
    takenUpTo = std::max(takenUpTo, j);
    return WalkStep::kNext;
  });
  frame.SetAutoRedraw(false);
  frame.SetDrawMode(kDrawModeXorPen);
  View().SetBusyPointer(false);
}

void SelectWholeSymbolOrEntity() {
  // While the surface section is open, its own selected element is used instead of the drawing's.
  const int32_t index = gSurfSchnittOpen != 0 ? gSurfSchnittSelectedElement : gSelectedElement;
  ResetAllElementStates();
  ElementRecord at;
  // Valid indices run from 1 to gElementCount - 1. With any other index the marks are still
  // cleared and nothing is selected.
  if (index >= 1 && index < gElementCount && Read(index, at)) {
    const int32_t last = gElementCount - 1;
    if (at.groupSeq > 0) {
      const int32_t first = index - at.groupSeq + 1;
      SelectFrom(first, last, false, [&](const ElementRecord& r, int32_t i) { return i == first || r.groupSeq >= 2; });
    } else if (at.contourId == 0) {
      if (IsRunElementType(at.type)) {
        const int32_t first = index - at.runSeq + 1;
        // The same membership rule as in SelectEntityRun, but without painting, and the picked
        // index is left alone.
        SelectFrom(first, last, false, [&](const ElementRecord& r, int32_t i) {
          return r.type == at.type && (i == first || r.runSeq >= 2);
        });
      } else {
        ElementRecord r;
        SelectAt(index, r, false);
      }
    } else {
      int32_t j = index;
      SelectKonturWithInseln(j, 0);
    }
  }
  View().SetBusyPointer(false);
}
