// Highlight and un-highlight of gSelectedElement and of a picked corner.
#include "drawing/pointer/highlight.h"

#include <vector>

#include "cam/geometry/kontur.h"
#include "core/command_ids.h"
#include "core/mode_state.h"
#include "core/stores/record_access.h"
#include "core/stores/store_state.h"
#include "core/stores/store_walk.h"
#include "core/stores/stores.h"
#include "drawing/commands/state.h"
#include "drawing/display/draw_frame.h"
#include "drawing/display/element_painter.h"
#include "drawing/pointer/state.h"
#include "drawing/state.h"

namespace {

// Repaints the picked element in the selection colour or its own, widened to the entity it belongs
// to. HighlightSelectedElement chooses the extent from gPickKind and the record's membership:
// symbol, contour or single entity. PaintEntity then widens a single entity to its run or curve,
// and Read and PaintRecord handle one record at a time. Painting happens inside a PersistentPaint
// scope, which switches the frame's drawing state and puts it back. A call with flag 0 also clears
// the selection, so it has to follow the call that highlighted.
bool Read(int32_t index, ElementRecord& out, int16_t& slot) {
  if (index < 1 || index >= gElementCount) return false;
  const ElementRecord* r = SeekStoreRecord(gElementStore, index, slot);
  if (r == nullptr) return false;
  out = *r;
  return true;
}

// Paints one record in the selection colour (flag non-zero) or its own.
// False when it could not be read.
bool PaintRecord(int32_t index, int16_t flag, ElementRecord* read = nullptr) {
  ElementRecord r;
  int16_t slot = 0;
  if (!Read(index, r, slot)) return false;
  int32_t colour = flag != 0 ? gSelectionColor : r.color;
  int16_t status = 0;
  // The painter takes the slot that Read has just obtained, not the element index, so each paint
  // needs its own Read first.
  DrawElementRecord(slot, colour, status);
  if (read != nullptr) *read = r;
  return true;
}

// Copy pen into the persistent image, with the window's own handlers idle.
class PersistentPaint {
 public:
  PersistentPaint() : mode_(gMainWindowMode) {
    gMainWindowMode = 0;
    DrawFrame& f = PicDrawFrame();
    f.Cls();
    f.SetDrawMode(kDrawModeCopyPen);
    f.SetAutoRedraw(true);
  }
  ~PersistentPaint() {
    DrawFrame& f = PicDrawFrame();
    // Ends in XOR mode whatever the mode was before. The refresh comes last, when the window mode
    // is restored.
    f.SetAutoRedraw(false);
    f.SetDrawMode(kDrawModeXorPen);
    gMainWindowMode = mode_;
    f.Refresh();
  }
  // A copy would run the destructor twice and end the painting state early.
  PersistentPaint(const PersistentPaint&) = delete;
  PersistentPaint& operator=(const PersistentPaint&) = delete;

 private:
  int16_t mode_;
};

bool IsPaintedRun(int16_t type) {
  return type == kElPolygon || type == kElFreehand || type == kElEdgeContour || type == kEl3DPolygon;
}
bool IsCurveRun(int16_t type) {
  return type == kElCurveInterpolation || type == kElCurveApproximation || type == kEl3DInterpolation;
}

// The record as the entity of its type.
void PaintEntity(int32_t index, const ElementRecord& r, int16_t flag) {
  if (IsPaintedRun(r.type)) {
    // runSeq counts from 1, so record 42 with runSeq 3 belongs to a run starting at 40.
    const int32_t first = index - r.runSeq + 1;
    ElementRecord head;
    if (!PaintRecord(first, flag, &head)) return;
    for (int32_t i = first + 1; i < gElementCount; ++i) {
      ElementRecord next;
      int16_t slot = 0;
      // A runSeq below 2 is the head of the next run, even if it has the same type.
      if (!Read(i, next, slot) || next.type != head.type || next.runSeq < 2) break;
      PaintRecord(i, flag);
    }
    return;
  }
  if (IsCurveRun(r.type)) {
    // The painter draws the whole curve from its first record.
    PaintRecord(index - r.runSeq + 1, flag);
    return;
  }
  PaintRecord(index, flag);
  if ((r.type == kElZoneRectangle || r.type == kElZoneCircle) && flag == 0) {
    // The zone's section markers, which the highlight painted over.
    std::vector<int32_t> sections;
    // The indices are collected first and painted after the walk, so PaintRecord does not seek in
    // the same store while the walk is under way.
    WalkPagedRecords(gElementStore, 1, gElementCount - 1, [&](ElementRecord& s, int32_t i) {
      if (s.type == kElZoneSection && s.deleted == kElementPresent && s.zoneId == r.zoneId) sections.push_back(i);
      return WalkStep::kNext;
    });
    for (int32_t i : sections) PaintRecord(i, flag);
  }
}

bool SymbolKind(int16_t kind) { return kind == 4 || kind == 5 || kind == 6 || kind == 8; }

}  // namespace

void HighlightSelectedElement(int16_t flag) {
  ElementRecord r;
  int16_t slot = 0;
  if (gSelectedElement > 0 && Read(gSelectedElement, r, slot)) {
    const int32_t selected = gSelectedElement;
    PersistentPaint paint;
    if (SymbolKind(gPickKind) && r.groupSeq != 0) {
      // groupSeq also counts from 1: selected 25 with groupSeq 4 gives base 21, so the symbol
      // starts at 22 and runs until a record with groupSeq below 2.
      const int32_t base = selected - r.groupSeq;
      PaintRecord(base + 1, flag);
      for (int32_t i = base + 2; i < gElementCount; ++i) {
        ElementRecord next;
        int16_t s = 0;
        if (!Read(i, next, s) || next.groupSeq < 2) break;
        PaintRecord(i, flag);
      }
    } else if (gPickKind == 15 || gPickKind == 16 || gPickKind == 17) {
      MarkKonturWithInseln(selected, flag, 0);
    } else if (r.contourId != 0) {
      // Deleting takes a contour without its islands; the others with them.
      const int16_t islands = SymbolKind(gPickKind) && gCadFunction == kCmdDelete ? 0 : -1;
      MarkKonturWithInseln(selected, flag, islands);
    } else {
      PaintEntity(selected, r, flag);
    }
  }
  if (gPickKind == 18 && (gPickedCornerFirst > 0 || gPickedCornerSecond > 0)) {
    {
      // The inner block ends the paint before the corner is cleared. The scope above has closed
      // too, so the two never nest; a nested one would switch off auto-redraw for the outer.
      PersistentPaint paint;
      for (int32_t line : {gPickedCornerFirst, gPickedCornerSecond}) {
        ElementRecord l;
        int16_t s = 0;
        if (line > 0 && Read(line, l, s)) PaintEntity(line, l, flag);
      }
    }
    if (flag == 0) gPickedCornerFirst = gPickedCornerSecond = 0;
  }
  // Cleared even if the record could not be read. With a non-zero flag it stays, because the call
  // that removes the highlight needs it.
  if (flag == 0) gSelectedElement = 0;
}
