// The section window's trim and extend commands and the construction point
// move, on the shared click steps.
#include "model3d/section/commands/section_command_steps.h"
#include "model3d/section/commands/section_commands.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "cam/geometry/element_edit.h"
#include "cam/geometry/trim_extend.h"
#include "core/command_ids.h"
#include "core/drawing_state.h"
#include "core/geometry/angles.h"
#include "core/geometry/arc_centre_fit.h"
#include "core/mode_state.h"
#include "core/records/element_record.h"
#include "core/services/error_report.h"
#include "core/services/ui_services.h"
#include "core/stores/store_state.h"
#include "core/stores/stores.h"
#include "core/stores/undo_point.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "drawing/commands/editing_steps.h"
#include "drawing/commands/selection.h"
#include "drawing/commands/state.h"
#include "drawing/display/draw_frame.h"
#include "drawing/pointer/state.h"
#include "drawing/state.h"
#include "model3d/section/commands/section_routines.h"
#include "model3d/section/section_events.h"
#include "model3d/section/section_state.h"
#include "model3d/section/section_view.h"
#include "platform/draw_library.h"
#include "platform/int_helpers.h"

namespace section_steps {

// ---- Trim and extend (1048, 1139 to 1142)

struct TrimPrompts {
  // Text id of the prompt that asks for the first element. TrimFirst also goes back to it after a
  // refused pick and after the cut.
  int32_t first;
  int32_t second;
};
// The two extend commands and the two trim commands each share a pair of prompts. Any other id,
// such as 1048, gets the default pair, whose first text is the one trimming uses.
TrimPrompts TrimPromptsOf(int32_t id) {
  switch (id) {
    case kCmdExtend:
    case kCmdExtendTwoParts: return {5001, 5005};
    case kCmdTrim:
    case kCmdTrimTwoParts: return {5000, 5006};
    default: return {5000, 5001};
  }
}

// An element that can't be read or isn't an arc gives false, so the pick counts as an ordinary
// one. For arcs x2, y2 is the centre, which is why the second-point test answers the question.
bool PickedAtArcCentre(int32_t element, int32_t x, int32_t y) {
  ElementRecord r;
  if (!ReadRecord(element, r) || r.type != kElArc) return false;
  int16_t result = 0;
  IsPickAtSecondPoint(element, x, y, result);
  return result != 0;
}

// The selection is dropped before painting, so nothing is drawn as picked. gMainWindowMode is 0
// only while the frame and picture are rebuilt and then gets its former value back. A return added
// between the two would leave it at 0.
void RedrawSection(SurfSchnittHost& host) {
  gSurfSchnittSelectedElement = 0;
  host.SetBusy(true);
  const int16_t mode = gMainWindowMode;
  gMainWindowMode = 0;
  ApplySurfSchnittFrame();
  RedrawSurfSchnittPicture(host.Picture());
  gMainWindowMode = mode;
  host.Picture().Refresh();
  host.SetBusy(false);
}

// Runs once per click and keeps its place in gSurfSchnittStep. Step 0 stores the first element in
// gTrimElement1 and its click point in the anchor; step 1 takes the second element and cuts. The
// click points matter as much as the elements, since both go to CutPickedPairAndMove.
void TrimFirst(SurfSchnittHost& host) {
  const int32_t id = gSurfSchnittFunction;
  const TrimPrompts prompts = TrimPromptsOf(id);
  if (gSurfSchnittStep == 0) {
    BeginPick(host, true);
    gSurfSchnittPickKind = 25;
    gSurfSchnittPickFlags = 3;
    gSurfSchnittFunctionRunning = 0;
    if (Picked()) {
      Prompt(host, prompts.second);
      gSurfSchnittStep = 1;
      gTrimElement1 = gSurfSchnittSelectedElement;
      gAnchorX = PX();
      gAnchorY = PY();
      // An arc's centre is no end that could be trimmed, so the step just taken is undone: notice,
      // highlight off, first prompt, step 0. The stale gTrimElement1 does no harm because the next
      // first pick overwrites it.
      if (PickedAtArcCentre(gTrimElement1, gAnchorX, gAnchorY)) {
        Notice(texts::kNoEnd);
        HighlightSurfSchnittSelection(host, false);
        Prompt(host, prompts.first);
        gSurfSchnittStep = 0;
      }
    }
    DrawCross(host);
    return;
  }
  StopHover(host);
  gSurfSchnittPickKind = 25;
  gSurfSchnittPickFlags = 3;
  gSurfSchnittFunctionRunning = 0;
  // A click on nothing or on the first element again leaves the step at 1, so the user can simply
  // click once more.
  if (!Picked() || gSurfSchnittSelectedElement == gTrimElement1) {
    DrawCross(host);
    return;
  }
  gTrimElement2 = gSurfSchnittSelectedElement;
  const int32_t p2x = PX(), p2y = PY();
  if (PickedAtArcCentre(gTrimElement2, p2x, p2y)) {
    Notice(texts::kNoEnd);
    HighlightSurfSchnittSelection(host, false);
    Prompt(host, prompts.first);
    gSurfSchnittStep = 0;
    DrawCross(host);
    return;
  }
  int16_t error = 0;
  CutPickedPairAndMove(id, gTrimElement1, gAnchorX, gAnchorY, gTrimElement2, p2x, p2y, error, kMbIconStop, true);
  // Has to come before RedrawSection, which sets gSurfSchnittSelectedElement to 0.
  if (error != 0) HighlightSurfSchnittSelection(host, false);
  RedrawSection(host);
  Prompt(host, prompts.first);
  gSurfSchnittStep = 0;
  gTrimElement2 = 0;
  DrawCross(host);
}

// ---- Construction point move (1075), the pick

void MovePointFirst(SurfSchnittHost& host) {
  // Decides which point of the picked element moves and stores it for MovePointSecond.
  // gMovePointKind is 1 for the first point, 2 for the end and 3 for an arc's centre. The points
  // that stay put go into the anchors, from which the input mode draws the preview.
  if (!StoreRoom()) return;
  gSurfSchnittFunctionRunning = 0;
  SetAnchor(PX(), PY());
  if (!Picked()) return;
  host.SetHoverTimer(false);
  host.SetInfoVisible(false);
  const int32_t picked = gSurfSchnittSelectedElement;
  ElementRecord r;
  // With -1 left standing, MovePointSecond returns at once, so a pick of an unsuitable element
  // changes nothing.
  gTrimElement1 = -1;
  gTrimElement2 = -1;
  gMovePointKind = 0;
  bool taken = false;
  // Records with a groupSeq other than 0 belong to a group and are not taken apart by moving one
  // of their points.
  if (ReadRecord(picked, r) && r.groupSeq == 0) {
    // Exact comparison in drawing units: a pick that doesn't hit x1, y1 to the unit counts as
    // another point.
    const bool atFirst = r.x1 == PX() && r.y1 == PY();
    switch (r.type) {
      case kElLine:
        SetUndoPoint();
        gTrimElement1 = picked;
        gUndoKind = kUndoDeletedAndAppended;
        gMovePointKind = atFirst ? 1 : 2;
        // The anchor is the end that stays. For a line from (0,0) to (100,0) picked at (0,0), the
        // kind is 1 and the anchor (100,0).
        SetAnchor(atFirst ? r.x2 : r.x1, atFirst ? r.y2 : r.y1);
        gSurfSchnittInputMode = SurfSchnittInputMode::kLineFromAnchor;
        taken = true;
        break;
      case kElArc: {
        SetUndoPoint();
        gTrimElement1 = picked;
        gUndoKind = kUndoDeletedAndAppended;
        // An arc record holds its start, centre and angles but not its end, so the end is computed
        // from radius and angle2. With centre (0,0), start (1000,0) and angle2 a quarter turn, it
        // is (0,1000).
        const int32_t radius = PythagLong(r.x1 - r.x2, r.y1 - r.y2);
        const int32_t ex = r.x2 + static_cast<int32_t>(std::nearbyint(radius * std::cos(r.angle2)));
        const int32_t ey = r.y2 + static_cast<int32_t>(std::nearbyint(radius * std::sin(r.angle2)));
        gArcEndX = ex;
        gArcEndY = ey;
        if (atFirst) {
          gMovePointKind = 1;
          gArcCentreX = r.x2;
          gArcCentreY = r.y2;
          gSurfSchnittInputMode = SurfSchnittInputMode::kArcMoveStart;
        } else if (ex == PX() && ey == PY()) {
          gMovePointKind = 2;
          gArcStartX = r.x1;
          gArcStartY = r.y1;
          gArcCentreX = r.x2;
          gArcCentreY = r.y2;
          gSurfSchnittInputMode = SurfSchnittInputMode::kArcMoveEnd;
        } else {
          // Neither the start nor the rounded end was hit, so the centre is what moves.
          gMovePointKind = 3;
          gArcStartX = r.x1;
          gArcStartY = r.y1;
          gArcCentreX = r.x2;
          gArcCentreY = r.y2;
          SetAnchor(r.x1, r.y1);
          gSurfSchnittInputMode = SurfSchnittInputMode::kArcMoveCentre;
        }
        taken = true;
        break;
      }
      case kElPolygon:
      case kElCurveInterpolation:
      case kElCurveApproximation: {
        SetUndoPoint();
        gTrimElement1 = picked;
        gUndoKind = kUndoDeletedAndAppended;
        int32_t first = 0, last = 0;
        int16_t error = 0;
        GetElementRunRange(picked, first, last, error);
        ElementRecord other;
        // The first point of a run belongs to one segment only, so a single line from its other
        // end is enough.
        if (atFirst && r.runSeq <= 1) {
          gMovePointKind = 1;
          SetAnchor(r.x2, r.y2);
          gSurfSchnittInputMode = SurfSchnittInputMode::kLineFromAnchor;
        } else if (atFirst && ReadRecord(picked - 1, other)) {
          // An inner corner is the end of one record and the start of the next, so both must move.
          // Picking the start of record 12 gives gTrimElement1 = 11 and gTrimElement2 = 12. The
          // two anchors are the far ends of these segments.
          gTrimElement2 = picked;
          gTrimElement1 = picked - 1;
          gMovePointKind = 2;
          gSecondAnchorX = r.x2;
          gSecondAnchorY = r.y2;
          SetAnchor(other.x1, other.y1);
          gSurfSchnittInputMode = SurfSchnittInputMode::kTwoLinesToCursor;
        } else if (error != 0 || picked == last || !ReadRecord(picked + 1, other)) {
          // No following segment shares this end, so gTrimElement2 stays -1 and only the picked
          // record changes.
          gMovePointKind = 2;
          SetAnchor(r.x1, r.y1);
          gSurfSchnittInputMode = SurfSchnittInputMode::kLineFromAnchor;
        } else {
          SetAnchor(r.x1, r.y1);
          // The same corner picked from the other side: the picked record gives up its end and the
          // next one its start, hence kind 2 again.
          gTrimElement2 = picked + 1;
          gSecondAnchorX = other.x2;
          gSecondAnchorY = other.y2;
          gMovePointKind = 2;
          gSurfSchnittInputMode = SurfSchnittInputMode::kTwoLinesToCursor;
        }
        taken = true;
        break;
      }
      default: break;
    }
  }
  if (taken) {
    gSurfSchnittRelOriginX = gSurfSchnittAnchorX;
    gSurfSchnittRelOriginY = gSurfSchnittAnchorY;
    gSurfSchnittFunctionRunning = 1;
    gSurfSchnittPickFlags = 0;
    Prompt(host, texts::kNewPointPosition);
  }
  // Runs after the block above, so with this grid bit set the pick flags become 1 even when that
  // block has just set them to 0.
  if ((gGridFlags & 8) != 0) gSurfSchnittPickFlags = 1;
  DrawCross(host);
}

// ================= Second stage =================

// Replaces the record at index by its copy changed by change(copy); the copy
// is not appended when change says no.
template <typename F>
bool ReplaceRecord(int32_t index, F&& change) {
  int16_t error = 0;
  ElementRecord* r = SeekElement(index, error);
  if (r == nullptr) return false;
  // Copied before the record is marked deleted, so the appended copy still counts as present.
  ElementRecord copy = *r;
  MarkElementDeleted(*r);
  gElementStore.MarkCurrentBlockChanged();
  copy.state = 0;
  // Returns true although nothing was appended: a refused copy is a plain deletion, not a failure.
  if (!change(copy)) return true;
  gCurrentElement = copy;
  return AppendElement(copy, error);
}

// Takes over what MovePointFirst stored. Records are never changed in place: the old one is marked
// deleted and a changed copy appended, which is what lets undo bring the old shape back.
void MovePointSecond(SurfSchnittHost& host) {
  if (!StoreRoom()) return;
  if (gTrimElement1 < 1) return;
  ElementRecord r;
  if (!ReadRecord(gTrimElement1, r)) return;
  const int32_t px = PX(), py = PY();
  switch (r.type) {
    case kElLine:
      ReplaceRecord(gTrimElement1, [&](ElementRecord& c) {
        if (gMovePointKind == 1) {
          c.x1 = px;
          c.y1 = py;
        } else {
          c.x2 = px;
          c.y2 = py;
        }
        // A line whose ends now coincide is not appended, so the move amounts to deleting it.
        return c.x1 != c.x2 || c.y1 != c.y2;
      });
      break;
    case kElArc:
      ReplaceRecord(gTrimElement1, [&](ElementRecord& c) {
        int32_t ax = c.x1, ay = c.y1, cx = c.x2, cy = c.y2;
        const int32_t radius = PythagLong(ax - cx, ay - cy);
        // The end must be computed from the old centre and angle2 before any point is replaced;
        // afterwards the record no longer yields it.
        int32_t bx = cx + static_cast<int32_t>(std::nearbyint(radius * std::cos(c.angle2)));
        int32_t by = cy + static_cast<int32_t>(std::nearbyint(radius * std::sin(c.angle2)));
        if (gMovePointKind == 1) ax = px, ay = py;
        else if (gMovePointKind == 2) bx = px, by = py;
        else cx = px, cy = py;
        c.x1 = ax;
        c.y1 = ay;
        c.x2 = cx;
        c.y2 = cy;
        if ((ax == bx && ay == by) || (cx == bx && cy == by)) {
          c.type = kElCircle;
        } else if (cx == ax && cy == ay) {
          // A start lying on the centre leaves no radius, so only the point x1, y1 remains.
          c.type = kElPoint;
          c.x2 = c.y2 = 0;
        } else {
          // The moved point seldom leaves both ends equally far from the centre. With start
          // (1000,0) and end (0,1000), a centre moved to (100,0) is 900 from one and about 1005
          // from the other. FitArcCentre therefore corrects the centre, starting from the given
          // one, and both angles are taken from the result.
          int32_t mx = cx, my = cy;
          FitArcCentre(ax, ay, bx, by, mx, my);
          c.x2 = mx;
          c.y2 = my;
          c.angle1 = CalcVectorAngle(ax - mx, ay - my);
          c.angle2 = CalcVectorAngle(bx - mx, by - my);
        }
        return true;
      });
      break;
    case kElPolygon:
    case kElCurveInterpolation:
    case kElCurveApproximation: {
      int32_t first = 0, last = 0;
      int16_t error = 0;
      GetElementRunRange(gTrimElement1, first, last, error);
      if (error != 0) break;
      // The whole run is rewritten, not just the touched segments, so that its copies again lie
      // one after another; neighbours are found by index. The bounds were read beforehand, so the
      // appended copies aren't visited.
      for (int32_t i = first; i <= last; ++i) {
        if (!StoreRoom()) break;
        const bool ok = ReplaceRecord(i, [&](ElementRecord& c) {
          if (i == gTrimElement1) {
            if (gMovePointKind == 1) c.x1 = px, c.y1 = py;
            else c.x2 = px, c.y2 = py;
          } else if (i == gTrimElement2) {
            // For a corner between 11 and 12, record 11 gets the new point as its end and record
            // 12 as its start, which keeps the run closed there.
            if (gMovePointKind == 2) c.x1 = px, c.y1 = py;
            else c.x2 = px, c.y2 = py;
          }
          return true;
        });
        if (!ok) break;
      }
      break;
    }
    default: break;
  }
  // Only deleted, nothing appended: undo brings the deleted back.
  if (gElementCount == gUndoMark) {
    gUndoKind = kUndoDeleted;
    // With 50 records and the mark at 50, a line moved to zero length leaves the mark at 49, the
    // same setting DeleteSurfSchnittWindowElements uses for a pure deletion.
    gUndoMark = gElementCount - 1;
  }
  gSurfSchnittFunctionRunning = 0;
  gSurfSchnittInputMode = SurfSchnittInputMode::kLineFromAnchor;
  gSurfSchnittSelectedElement = 0;
  RedrawSurfSchnittView(host);
  // Sets up the next pick; the hover timer stopped by MovePointFirst starts again below.
  gSurfSchnittPickKind = 4;
  gSurfSchnittPickFlags = 3;
  Prompt(host, texts::kPickPart);
  host.SetHoverTimer(true);
}

}  // namespace section_steps
