// Window selection, window deletion, the last element taken back, the
// rotation and the painting of new elements, on the shown section.
#include "model3d/section/commands/section_routines.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "cam/geometry/element_edit.h"
#include "cam/geometry/state.h"
#include "cam/geometry/transform.h"
#include "core/drawing_state.h"
#include "core/geometry/angles.h"
#include "core/mode_state.h"
#include "core/records/element_record.h"
#include "core/services/view_hooks.h"
#include "core/stores/store_state.h"
#include "core/stores/store_walk.h"
#include "core/stores/undo_point.h"
#include "core/techno_state.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "drawing/commands/cad_dialogs.h"
#include "drawing/commands/delete_command.h"
#include "drawing/commands/selection.h"
#include "drawing/dialogs/value_entry.h"
#include "drawing/display/draw_frame.h"
#include "drawing/state.h"
#include "files/state.h"
#include "model3d/section/commands/section_commands.h"
#include "model3d/section/section_events.h"
#include "model3d/section/section_functions.h"
#include "model3d/section/section_view.h"

namespace {

// Both parts are needed: section numbers are compared only within the zone of gCurrentZoneElement.
bool OfShownSection(const ElementRecord& r) {
  return r.zoneId == gCurrentZoneElement.zoneId && r.zoneSection == gSurfSchnittSection;
}

// Both low bits must be set: flags of 7 pass, flags of 1 or 2 don't. A layer number outside the
// table counts as not selectable instead of reading past its end.
bool LayerVisibleSelectable(int16_t layer) {
  return layer >= 0 && static_cast<size_t>(layer) < gLayerFlags.size() &&
         (gLayerFlags[static_cast<size_t>(layer)] & 3) == 3;
}

// These types are stored as several records in a row, with runSeq counting from 1. The window
// routines act on the first record and take the rest along.
bool IsRunType(int16_t t) {
  return t == kElPolygon || t == kElCurveInterpolation || t == kElCurveApproximation || t == kElFreehand;
}

struct Window {
  int32_t xmin, xmax, ymin, ymax;
  // The edges belong to the window: with xmin 0 and xmax 100, a point at x = 100 is inside.
  bool Holds(int32_t x, int32_t y) const { return x >= xmin && x <= xmax && y >= ymin && y <= ymax; }
};
// Lets the window be dragged in any direction; Holds needs the smaller value first.
Window Normalised(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  return {std::min(x1, x2), std::max(x1, x2), std::min(y1, y2), std::max(y1, y2)};
}
// Texts and technology entries free their table slot when the deletion
// becomes final.
bool IsReleasingType(int16_t t) {
  return t == kElRichLabel || t == kElRichEngraving || t == kElStrokeLabel || t == kElStrokeEngraving ||
         t == kElStrokeLabelMulti || t == kElStrokeEngravingMulti || t == kElTechnology || t == kElAddTechnology;
}

// A deleted element's technology entry, removed until the undo point frees it.
template <typename Table>
void SetSlotRemoved(Table& table, int32_t index) {
  // An index outside the table is ignored. The entry is only marked, so an undo can still use it.
  if (index >= 0 && static_cast<size_t>(index) < table.size()) table[static_cast<size_t>(index)].slotState = kSlotRemoved;
}

// Ellipses are tested by y2, all other types by y1, while x1 serves for both.
int32_t ReferenceY(const ElementRecord& r) { return r.type == kElEllipse ? r.y2 : r.y1; }

// The picture in copy pen with the persistent image on, and back.
void BeginPaint(DrawFrame& picture) {
  picture.SetDrawMode(kDrawModeCopyPen);
  picture.SetAutoRedraw(true);
}
void EndPaint(DrawFrame& picture) {
  picture.SetAutoRedraw(false);
  // Leaves XOR pen as the resting state; the mode before BeginPaint isn't remembered.
  picture.SetDrawMode(kDrawModeXorPen);
}

}  // namespace

void SelectSurfSchnittWindow(SurfSchnittHost& host, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  // A window without width or height does nothing at all, so the existing selection also survives.
  if (x1 == x2 || y1 == y2) return;
  host.SetBusy(true);
  DrawFrame& picture = host.Picture();
  BeginPaint(picture);
  const Window w = Normalised(x1, y1, x2, y2);
  // Fixed before the loop and also passed on as the limit for the run selections.
  const int32_t last = gElementCount - 1;
  for (int32_t i = 1; i <= last; ++i) {
    int16_t error = 0;
    ElementRecord* r = SeekElement(i, error);
    if (r == nullptr) break;
    // Cleared before the filters below, so records of other sections lose an earlier selection
    // too.
    r->state = 0;
    gElementStore.MarkCurrentBlockChanged();
    if (!OfShownSection(*r) || r->deleted != kElementPresent || r->section != -1) continue;
    if (r->x1 < w.xmin || r->x1 > w.xmax) continue;
    const int16_t type = r->type;
    if (type == kElWorkZeroPoint || type == kElSection) continue;
    if (!w.Holds(r->x1, ReferenceY(*r))) continue;
    if (IsRunType(type)) {
      // Only the first record's point decides about a run; later points lying in the window don't
      // select it.
      if (r->runSeq != 1) continue;
      if (r->groupSeq <= 0) SelectEntityRun(i, last);
      else SelectSymbolRun(i, last);
      continue;
    }
    if (r->groupSeq <= 0) {
      r->state = -1;
      const ElementRecord copy = *r;
      DrawSurfSchnittElement(picture, copy, i, gSelectionColor);
    } else {
      SelectSymbolRun(i, last);
    }
  }
  EndPaint(picture);
  picture.Refresh();
  host.SetBusy(false);
}

// Selects what a mirror will work on, without painting. It is stricter than
// SelectSurfSchnittWindow: layer and visibility count as well, and some types are left out. copy
// tells whether the sources stay (undo covers appended records only) or are replaced (deleted and
// appended).
void SelectSurfSchnittWindowForMirror(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int16_t copy) {
  if (x1 == x2 || y1 == y2) return;
  const int16_t savedFlags = gSurfSchnittPickFlags;
  gSurfSchnittPickFlags = 0;
  gUndoKind = copy == 0 ? kUndoDeletedAndAppended : kUndoAppended;
  const int16_t step = gUndoKind;
  const Window w = Normalised(x1, y1, x2, y2);
  const int32_t last = gElementCount - 1;
  // Selects from first on while more() holds for the following records;
  // the index of the last one selected.
  auto selectFrom = [&](int32_t first, auto more) {
    // The first record is taken without asking more(). The returned index is assigned to the outer
    // loop's i, which therefore skips the records just selected; visiting them again would reset
    // their state to 0.
    int32_t end = first;
    for (int32_t j = first; j <= last; ++j) {
      int16_t error = 0;
      ElementRecord* e = SeekElement(j, error);
      if (e == nullptr || (j > first && !more(*e))) break;
      e->state = -1;
      gElementStore.MarkCurrentBlockChanged();
      gDeletedElementCount += step;
      end = j;
    }
    return end;
  };
  for (int32_t i = 1; i <= last; ++i) {
    int16_t error = 0;
    ElementRecord* r = SeekElement(i, error);
    if (r == nullptr) break;
    r->state = 0;
    gElementStore.MarkCurrentBlockChanged();
    if (!LayerVisibleSelectable(r->layer) || !OfShownSection(*r) || r->deleted != kElementPresent ||
        r->section != -1 || r->visible == 0)
      continue;
    if (!w.Holds(r->x1, ReferenceY(*r))) continue;
    const ElementRecord rec = *r;
    if (IsRunType(rec.type) && rec.runSeq != 1) continue;
    if (rec.groupSeq != 0) {
      // Any group member can trigger this, so the start is found by counting back: at i = 20 with
      // groupSeq 3 the group begins at 18. Members follow while groupSeq is 2 or more, so a
      // neighbouring group, which starts again at 1, isn't taken. The lower limit is 1 because
      // element records begin there.
      i = selectFrom(std::max(1, i - rec.groupSeq + 1), [](const ElementRecord& e) { return e.groupSeq >= 2; });
    } else if (IsRunType(rec.type)) {
      const int16_t type = rec.type;
      // Stops at a different type or at a runSeq of 1, where the next run begins. A run in records
      // 30 to 34 returns 34 and the loop goes on at 35.
      i = selectFrom(i, [type](const ElementRecord& e) { return e.type == type && e.runSeq >= 2; });
    } else if (rec.type == kElWorkZeroPoint || rec.type == kElUnclampPosition || rec.type == kElReferencePoint) {
      // The machine's own points stay where they are; a mirror copy of a
      // reference point would be a second one.
    } else if ((rec.type == kElTechnology || rec.type == kElAddTechnology) && copy != 0) {
    } else {
      // The condition is false at once, so exactly one record is selected. Technology entries get
      // here only when copy is 0.
      selectFrom(i, [](const ElementRecord&) { return false; });
    }
  }
  gSurfSchnittPickFlags = savedFlags;
}

void DeleteSurfSchnittWindowElements(SurfSchnittHost& host, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  if (x1 == x2 || y1 == y2) return;
  host.SetBusy(true);
  gDrawingModified = -1;
  gProgramOutdated = -1;
  gUndoKind = kUndoDeleted;
  // Nothing is appended by a deletion, so the mark is set by hand to the last record instead of
  // through SetUndoPoint.
  gUndoMark = gElementCount - 1;
  const Window w = Normalised(x1, y1, x2, y2);
  const int32_t last = gElementCount - 1;
  for (int32_t i = 1; i <= last; ++i) {
    int16_t error = 0;
    ElementRecord* r = SeekElement(i, error);
    if (r == nullptr) break;
    // Deletes only what is present, visible and on a selectable layer of the shown section.
    // Ellipses and reference points are passed over, which is why the window test below can use y1
    // directly.
    if (!LayerVisibleSelectable(r->layer) || r->visible == 0 || r->deleted != kElementPresent ||
        !OfShownSection(*r) || r->section != -1 || r->type == kElEllipse || r->type == kElReferencePoint)
      continue;
    if (!w.Holds(r->x1, r->y1)) continue;
    if (IsRunType(r->type)) {
      if (r->runSeq != 1) continue;
      if (r->groupSeq > 0) DeleteSymbolRun(i, last);
      else DeleteEntityRun(i, last);
      continue;
    }
    // The pick must not go on naming a record that is about to be deleted.
    if (i == gSurfSchnittSelectedElement) gSurfSchnittSelectedElement = 0;
    if (r->groupSeq < 1) MarkElementDeleted(*r);
    else DeleteSymbolRun(i, last);
  }
  RedrawSurfSchnittView(host);
  host.SetBusy(false);
}

// Takes back the newest element by shortening the store: gElementCount goes down while the
// record's contents stay in place for undo. The undo point has to be set first, since it fixes the
// mark the undo works from.
void DeleteLastSurfSchnittElement(SurfSchnittHost& host) {
  if (gElementCount <= 1) return;
  host.SetBusy(true);
  SetUndoPoint();
  gDrawingModified = -1;
  gProgramOutdated = -1;
  // Records deleted at the store's end go for good first.
  for (;;) {
    // With 10 records of which 8 and 9 are deleted, the count and the mark both end at 8. The loop
    // never goes below 1, where the first element record lies.
    if (gElementCount <= 1) break;
    int16_t error = 0;
    const ElementRecord* r = SeekElement(gElementCount - 1, error);
    if (r == nullptr || r->deleted == kElementPresent) break;
    --gElementCount;
    gUndoMark = gElementCount;
    gDeletedElementCount = std::max(0, gDeletedElementCount - 1);
  }
  int16_t error = 0;
  ElementRecord* r = gElementCount > 1 ? SeekElement(gElementCount - 1, error) : nullptr;
  // If the last remaining record belongs to another section nothing is taken back; the search
  // doesn't go further down the store.
  if (r != nullptr && OfShownSection(*r)) {
    bool removed = true;
    switch (r->type) {
      case kElZoneRectangle:
      case kElZoneCircle:
      case kElZoneSection:
      // Zone outlines and section records carry the drawing's structure and can't be taken back
      // this way.
      case kElSection: removed = false; break;
      // Polygons are not listed here, so they lose one segment per call through the default case,
      // while these types go as a whole.
      case kElCurveInterpolation:
      case kElCurveApproximation:
      case kElFreehand: {
        // The whole run goes, back to its first record.
        r->deleted = kElementDeletedUndoable;
        gElementStore.MarkCurrentBlockChanged();
        // The last record's runSeq is the run's length: with a count of 40 and runSeq 5, records
        // 35 to 39 go and the count becomes 35. The inner limit removes at least one record, the
        // outer one keeps the count from falling below 1.
        gElementCount = std::max(1, gElementCount - std::max(1, r->runSeq));
        break;
      }
      case kElUnclampPosition:
      case kElReferencePoint:
        // Clears bit 2 for a reference point and bit 4 for the unclamp position: flags of 7 become
        // 5 or 3. The fallthrough then deletes the record like any other.
        gMarkerFlags = static_cast<int16_t>(gMarkerFlags & ~(r->type == kElReferencePoint ? 2 : 4));
        [[fallthrough]];
      default:
        r->deleted = kElementDeletedUndoable;
        if (IsReleasingType(r->type)) {
          r->ownsRef = 1;
          // Only the two technology tables have their slot marked here; for the label types
          // ownsRef alone is set.
          if (r->type == kElTechnology) SetSlotRemoved(gTechnoTable, r->refIndex);
          if (r->type == kElAddTechnology) SetSlotRemoved(gAddTechnoTable, r->refIndex);
        }
        gElementStore.MarkCurrentBlockChanged();
        --gElementCount;
        break;
    }
    (void)removed;
    // The mark stays where the undo point put it: the record cut off lies
    // before it, so an undo brings it back and the next undo point releases
    // its entry.
    RedrawSurfSchnittView(host);
  }
  // Room is there again when the freed records lie in blocks the store
  // already has; otherwise the store keeps what its last growth said.
  const int64_t slots = static_cast<int64_t>(gElementStore.lastBlock + 1) * gElementStore.blockLength;
  // lastBlock counts from 0, so 2 with a block length of 100 means 300 slots, and a count of 299
  // still has room. The flag is only ever switched on here, never off.
  if (gElementCount < slots) gElementStoreHasRoom = -1;
  host.SetBusy(false);
}

// Marks the selected sources deleted, lets RotateSelection work on the selection and clears it
// afterwards. The caller must have set gUndoMark and gRotateAngle: the mark separates the sources
// before it from the copies appended behind it.
void RotateSurfSchnittSelection(SurfSchnittHost& host) {
  host.SetBusy(true);
  const int16_t saved = gSurfSchnittPickFlags;
  host.SetHoverTimer(false);
  gSurfSchnittPickFlags = 0;
  gUndoKind = kUndoDeletedAndAppended;
  bool failed = false;
  for (int32_t i = 1; i < gUndoMark; ++i) {
    int16_t error = 0;
    ElementRecord* r = SeekElement(i, error);
    if (r == nullptr) {
      failed = true;
      break;
    }
    // The state is left set here, since it is what identifies the sources; zone section records
    // aren't marked deleted.
    if (r->state == 0 || r->deleted != kElementPresent || r->type == kElZoneSection) continue;
    MarkElementDeleted(*r);
  }
  // Skipped after a failed seek or with a full store; the cleanup below still runs, so selection,
  // flags and busy state are always put back.
  if (!failed && gElementStoreHasRoom != 0) {
    // gRotateAngle is in hundredths of a degree and becomes radians: 9000 / 18000 * 3.141593 is
    // about 1.5708, a quarter turn.
    float angle = static_cast<float>(gRotateAngle) / 18000.0f * 3.141593f;
    int16_t mode = 1;
    RotateSelection(angle, mode);
  }
  // The sources lose their selection; the view shows the rotated copies.
  WalkPagedRecords(gElementStore, 1, std::max(1, gUndoMark) - 1, [](ElementRecord& r, int32_t) {
    // Unselected records report no change; kChanged tells the walk that a record was written.
    if (r.state == 0) return WalkStep::kNext;
    r.state = 0;
    return WalkStep::kChanged;
  });
  RedrawSurfSchnittView(host);
  gSurfSchnittPickFlags = saved;
  // The flags are back in force before the timer starts, and it starts only if bit 1 was set.
  if ((saved & 1) != 0) host.SetHoverTimer(true);
  host.SetBusy(false);
}

void SetSurfSchnittRotateAngleTowards(int32_t x, int32_t y) {
  const float a = CalcVectorAngle(x - gRotateCentreX, y - gRotateCentreY);
  // The reverse of the conversion in RotateSurfSchnittSelection, rounded to the nearest hundredth
  // of a degree: about 1.5708 radians gives 9000.
  gRotateAngle = static_cast<int32_t>(std::floor(a * 18000.0f / 3.141593f + 0.5f));
}

void DrawNewSurfSchnittElements(SurfSchnittHost& host) {
  DrawFrame& picture = host.Picture();
  picture.SetAutoRedraw(false);
  picture.Cls();
  BeginPaint(picture);
  // Records from the undo mark on are the ones added since the last undo point. If there are none,
  // first lies beyond the last index and the walk is left out.
  const int32_t first = std::max(1, gUndoMark);
  if (first <= gElementCount - 1) {
    WalkPagedRecords(gElementStore, first, gElementCount - 1, [&](ElementRecord& r, int32_t i) {
      if (r.deleted == kElementPresent && r.zoneId == gCurrentZoneElement.zoneId && InShownSurfSchnittSection(r))
        DrawSurfSchnittElement(picture, r, i, r.color);
      return WalkStep::kNext;
    });
  }
  EndPaint(picture);
  picture.Refresh();
  PaintSurfSchnitt(host);
}

void AskSurfSchnittRotationAngle(SurfSchnittHost& host) {
  // A cancelled dialog therefore leaves an angle of 0 and not the one from the previous rotation.
  gRotateAngle = 0;
  ValueDialogCall call = RotationAngleCall();
  gMainWindowMode = 0;
  const bool confirmed = CadDialogsInForce().EditValue(call);
  gMainWindowMode = 1;
  if (confirmed) {
    host.SetPrompt(LoadResText(texts::kPleaseWait));
    // Must be set before the rotation runs, which reads the angle from this global and not from a
    // parameter.
    gRotateAngle = RotationAngleHundredths(call.value);
    gSurfSchnittSelectedElement = 0;
    RotateSurfSchnittSelection(host);
  }
  // Reached after confirming and after cancelling, so the command is ready for another rotation
  // either way.
  RestartSurfSchnittRotation(host);
}
