// The section window's two click stages and the double click. One table
// gives every command its first-stage and second-stage handler; the steps
// they share are in section_command_steps, the trim and point-move
// commands in section_edit_commands.
#include "model3d/section/commands/section_commands.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "cam/geometry/element_edit.h"
#include "cam/geometry/tangent_lines.h"
#include "cam/geometry/transform.h"
#include "cam/geometry/trim_extend.h"
#include "cam/toolpaths/pocket_commands.h"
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
#include "drawing/commands/delete_command.h"
#include "drawing/commands/editing_steps.h"
#include "drawing/commands/selection.h"
#include "drawing/commands/shape_generators.h"
#include "drawing/commands/state.h"
#include "drawing/display/draw_frame.h"
#include "drawing/pointer/state.h"
#include "drawing/state.h"
#include "files/state.h"
#include "model3d/section/commands/section_contours.h"
#include "model3d/section/commands/section_routines.h"
#include "model3d/section/section_events.h"
#include "model3d/section/section_state.h"
#include "model3d/section/section_view.h"
#include "platform/draw_library.h"
#include "platform/int_helpers.h"
#include "shapes/symbols/symbol_buffer.h"

#include "core/text/text_ids.h"
#include "model3d/section/commands/section_command_steps.h"

using namespace section_steps;

namespace {

// A polygon that ends with one segment: that record becomes a line, or goes
// when both its points are equal.
void EndOneSegmentPolygon() {
  ElementRecord r;
  // A count of 1 or less means there is no element record to look at, as drawn elements start at
  // index 1.
  if (gElementCount <= 1 || !ReadRecord(gElementCount - 1, r)) return;
  if (r.x1 == r.x2 && r.y1 == r.y2) {
    DropLastRecord();
    return;
  }
  r.type = kElLine;
  // A line belongs to no run, so the sequence number goes together with the polygon type.
  r.runSeq = 0;
  WriteRecord(gElementCount - 1, r);
}

// The radius of a circle or arc record as the tangent commands keep it.
void TakeTangentCircle(const ElementRecord& r) {
  // The centre is in (x2, y2) and (x1, y1) lies on the circle. The whole-number radius serves to
  // compare two circles, the float one to construct the tangent.
  gTangentCentreX = r.x2;
  gTangentCentreY = r.y2;
  gTangentRadius = PythagLong(r.x1 - r.x2, r.y1 - r.y2);
  gTangentRadiusF = PythagSngL(r.x1 - r.x2, r.y1 - r.y2);
  gTangentRadiusSq = gTangentRadiusF * gTangentRadiusF;
}

// ================= First stage =================

// Line, polygon and the two curves: the first point.
void LineOrRunFirst(SurfSchnittHost& host) {
  // Without room the click is dropped before any state changes, so the command stays in its first
  // stage.
  if (!StoreRoom()) return;
  const int32_t id = gSurfSchnittFunction;
  // From here on RunSurfSchnittClick sends the clicks to the second-stage handler until that one
  // sets the flag back to 0.
  gSurfSchnittFunctionRunning = 1;
  SetAnchor(PX(), PY());
  SetUndoPoint();
  const int16_t type = id == kCmdLine                 ? kElLine
                       : id == kCmdPolygon            ? kElPolygon
                       : id == kCmdCurveInterpolation ? kElCurveInterpolation
                                                      : kElCurveApproximation;
  // The counter holds the number the next stored record of the run will get, so it is always one
  // more than the segments entered so far.
  if (id != kCmdLine) gRunSequence = 1;
  OpenSurfSchnittElement(type, PX(), PY());
  Prompt(host, id == kCmdLine ? texts::kPickEndPoint : texts::kNextPoint);
  DrawCross(host);
}

// Three-point arc: the start point, then the end point; the centre is the
// second stage's.
void ArcFirst(SurfSchnittHost& host) {
  if (!StoreRoom()) return;
  gSurfSchnittFunctionRunning = 1;
  SetAnchor(PX(), PY());
  // Two clicks pass through here. The first sets the running flag back to 0 with step 1, so the
  // next click comes here again; the second leaves the flag at 1, which hands the third click to
  // ArcSecond.
  if (gSurfSchnittStep == 0) {
    SetUndoPoint();
    OpenSurfSchnittElement(kElArc, PX(), PY());
    gSurfSchnittFunctionRunning = 0;
    gSurfSchnittStep = 1;
  } else {
    // The end point is parked in (x2, y2) for now; ArcSecond reads it from there and then puts the
    // centre in its place.
    gCurrentElement.x2 = PX();
    gCurrentElement.y2 = PY();
  }
  const int16_t mode = gMainWindowMode;
  gMainWindowMode = 0;
  PlotMarker(host, PX(), PY());
  gMainWindowMode = mode;
  PaintSurfSchnitt(host);
  // The step is 1 after both clicks, so the running flag has to tell them apart: 0 after the start
  // point, 1 after the end point.
  Prompt(host, gSurfSchnittStep == 1 && gSurfSchnittFunctionRunning == 0 ? texts::kPickEndPoint : texts::kPickCentre);
}

// The tangent commands: the (first) circle or arc picked. From a point
// (1035) the hover search stops and the tangent side starts at 0; the two
// circle tangents keep both and ask for the second circle.
void TangentFirst(SurfSchnittHost& host) {
  if (!StoreRoom()) return;
  const bool fromPoint = gSurfSchnittFunction == kCmdTangent;
  // The flag stays 0 until a circle has been read, so a click that hits nothing leaves the command
  // waiting for its first circle.
  gSurfSchnittFunctionRunning = 0;
  SetAnchor(PX(), PY());
  if (!Picked()) return;
  ElementRecord circle;
  if (!ReadRecord(gSurfSchnittSelectedElement, circle)) return;
  if (fromPoint) {
    // The second click of this command is a free point, so picking is switched off here. The
    // circle tangents still need their pick flags, so they only pause the timer; DrawCross starts
    // it again at the end while bit 0 of the flags is set.
    StopHover(host);
    gSurfSchnittPickKind = 0;
    gSurfSchnittTangentSide = 0;
  } else {
    host.SetHoverTimer(false);
    host.SetInfoVisible(false);
  }
  SetUndoPoint();
  // The start point is provisional. The second stage replaces it with the touching point before
  // the line is stored.
  OpenSurfSchnittElement(kElLine, PX(), PY());
  TakeTangentCircle(circle);
  Prompt(host, fromPoint ? texts::kPickEndPoint : texts::kSecondCircle);
  if ((gGridFlags & 8) != 0) gSurfSchnittPickFlags = 1;
  gSurfSchnittFunctionRunning = 1;
  gSurfSchnittInputMode = SurfSchnittInputMode::kTangentLine;
  DrawCross(host);
}

void FormulaFrameFirst(SurfSchnittHost& host) {
  if (!StoreRoom()) return;
  gSurfSchnittFunctionRunning = 1;
  SetAnchor(PX(), PY());
  SetUndoPoint();
  // The current element merely carries the two corners of the frame to FormulaFrameSecond; it is
  // not appended by either stage.
  gCurrentElement = gBlankElement;
  gCurrentElement.x1 = PX();
  gCurrentElement.y1 = PY();
  gSurfSchnittInputMode = SurfSchnittInputMode::kRectangleFromAnchor;
  Prompt(host, texts::kSecondCorner);
  DrawCross(host);
}

void ZoomFirst(SurfSchnittHost& host) {
  gSurfSchnittFunctionRunning = 1;
  gSurfSchnittInputMode = SurfSchnittInputMode::kRectangleFromAnchor;
  SetAnchor(PX(), PY());
  // Entry 2 of the view stack takes the window being drawn: its first corner here, the second in
  // ZoomSecond.
  gSurfSchnittViewStack[2].xMin = PX();
  gSurfSchnittViewStack[2].yMin = PY();
  Prompt(host, texts::kSecondCorner);
  DrawCross(host);
}

void AutoTrimFirst(SurfSchnittHost& host) {
  gSurfSchnittFunctionRunning = 1;
  gSurfSchnittInputMode = SurfSchnittInputMode::kRectangleFromAnchor;
  SetAnchor(PX(), PY());
  Prompt(host, texts::kSecondCorner);
  DrawCross(host);
}

// Step 0 of move, copy, rotate and the mirrors: the picked part selected
// (step 1 with the next prompt), or with nothing picked a window's first corner.
template <typename Select>
void PickOrWindow(SurfSchnittHost& host, bool clearSelection, int32_t nextPrompt, Select select) {
  // StopHover within this call leaves the selected element's number alone, so the pick can still
  // be tested afterwards.
  BeginPick(host, clearSelection);
  if (!Picked()) {
    // The running flag is now 1 and the step still 0. The next click goes to the command's window
    // handler, which selects and sets step 1 itself, so both ways meet in the same state.
    WindowStart(host);
  } else {
    Wait(host);
    select();
    gSurfSchnittFunctionRunning = 0;
    gSurfSchnittStep = 1;
    Prompt(host, nextPrompt);
  }
  // This has to follow BeginPick, which clears the pick flags and would wipe out the fallback.
  SnapFallback();
}

// Move (1006) and copy (1023).
void MoveCopyFirst(SurfSchnittHost& host) {
  const bool copy = gSurfSchnittFunction == kCmdCopy;
  switch (gSurfSchnittStep) {
    // Step 0 selects, step 1 takes the from point and step 2 the to point. Apart from a window's
    // second corner these clicks come through this first-stage handler, because the running flag
    // stays 0.
    case 0:
      PickOrWindow(host, copy, texts::kFromPoint, [] { SelectWholeSymbolOrEntity(); });
      break;
    case 1:
      gSurfSchnittFunctionRunning = 0;
      gSurfSchnittStep = 2;
      // The anchor is the from point; the shift is measured against it, so from (100, 100) a click
      // at (150, 120) shifts by (50, 20).
      SetAnchor(PX(), PY());
      gSurfSchnittRelOriginX = PX();
      gSurfSchnittRelOriginY = PY();
      Prompt(host, texts::kToPoint);
      break;
    default:
      Wait(host);
      // Copying stays in step 2 with the same anchor, so each further click sets another copy
      // measured from the same from point, with an undo point of its own. Moving ends after one
      // click and returns to step 0.
      if (copy) {
        SetUndoPoint();
        MoveCopySelection(PX() - gSurfSchnittAnchorX, PY() - gSurfSchnittAnchorY, -1);
        Prompt(host, texts::kToPoint);
      } else {
        gSurfSchnittSelectedElement = 0;
        MoveCopySelection(PX() - gSurfSchnittAnchorX, PY() - gSurfSchnittAnchorY, 0);
        gSurfSchnittStep = 0;
        Prompt(host, texts::kPickOrFirstCorner);
        gSurfSchnittPickKind = 4;
        // Bit 0 of the flags makes the DrawCross below start the hover search again.
        gSurfSchnittPickFlags = 3;
      }
      break;
  }
  DrawCross(host);
}

void RotateFirst(SurfSchnittHost& host) {
  if (gSurfSchnittStep == 0) {
    PickOrWindow(host, true, texts::kRotationCentre, [] { SelectWholeSymbolOrEntity(); });
  } else {
    // Flag 1 together with step 2 leads the next click to the angle branch of RotateSecond. With
    // step 0 that handler would take the click as a window corner.
    gSurfSchnittFunctionRunning = 1;
    gSurfSchnittStep = 2;
    gSurfSchnittInputMode = SurfSchnittInputMode::kLineFromAnchor;
    SetAnchor(PX(), PY());
    gRotateCentreX = gSurfSchnittRelOriginX = PX();
    gRotateCentreY = gSurfSchnittRelOriginY = PY();
    Prompt(host, texts::kRotateAngle);
  }
  DrawCross(host);
}

void DeleteFirst(SurfSchnittHost& host) {
  // Set in advance for the window way; the branch for a picked element sets it back to 0, as the
  // deletion is finished with this one click.
  gSurfSchnittFunctionRunning = 1;
  BeginPick(host, false);
  if (!Picked()) {
    WindowStart(host);
    SnapFallback();
  } else {
    Wait(host);
    DeletePickedElement();
    Prompt(host, texts::kPickOrFirstCorner);
    gSurfSchnittFunctionRunning = 0;
    gSurfSchnittPickKind = 4;
    gSurfSchnittPickFlags = 3;
  }
  DrawCross(host);
}

struct MirrorParams {
  // Both flags are -1 for yes and 0 for no. The copying horizontal mirror gives -1, -1 and the
  // prompt for a horizontal axis.
  int16_t copy;
  int16_t horizontal;
  int32_t prompt;
};
MirrorParams MirrorOf(int32_t id) {
  const bool copy = id == kCmdMirrorVerticalCopy || id == kCmdMirrorHorizontalCopy;
  const bool horizontal = id == kCmdMirrorHorizontal || id == kCmdMirrorHorizontalCopy;
  return {static_cast<int16_t>(copy ? -1 : 0), static_cast<int16_t>(horizontal ? -1 : 0),
          horizontal ? kHorizontalAxis : kVerticalAxis};
}

void MirrorFirst(SurfSchnittHost& host) {
  const MirrorParams m = MirrorOf(gSurfSchnittFunction);
  if (gSurfSchnittStep == 0) {
    // Capturing by reference holds because PickOrWindow calls the selection before it returns and
    // doesn't keep it.
    PickOrWindow(host, true, m.prompt, [&m] { SelectPickedPartForMirror(m.copy, m.horizontal); });
  } else {
    Wait(host);
    // One coordinate fixes the axis: a click at (200, 80) mirrors about y = 80 when horizontal and
    // about x = 200 when vertical.
    MirrorSelection(m.copy, m.horizontal, m.horizontal != 0 ? PY() : PX());
    gSurfSchnittStep = 0;
    Prompt(host, texts::kPickOrFirstCorner);
    gSurfSchnittPickKind = 4;
    gSurfSchnittPickFlags = 3;
  }
  DrawCross(host);
}

void SaveSymbolFirst(SurfSchnittHost& host) {
  // The first click opens the window and sets step 1 at once. SaveSymbolWindow takes the second
  // and clears the running flag, so the third comes back here with step 1 and is the insertion
  // point.
  if (gSurfSchnittStep != 1) {
    gSurfSchnittFunctionRunning = 1;
    gSurfSchnittStep = 1;
    gSurfSchnittInputMode = SurfSchnittInputMode::kRectangleFromAnchor;
    SetUndoPoint();
    StopHover(host);
    SetAnchor(PX(), PY());
    Prompt(host, texts::kSecondCorner);
  } else {
    gSurfSchnittStep = 0;
    gSurfSchnittFunctionRunning = 0;
    Wait(host);
    // The insertion point is stored before the symbol is saved.
    gPlaceOffsetX = PX();
    gPlaceOffsetY = PY();
    SaveSelectionAsSymbolFile();
    Prompt(host, texts::kFirstCorner);
  }
  SnapFallback();
  DrawCross(host);
}

void DissolveFirst(SurfSchnittHost& host) {
  // The flag is right for the window way; after a picked group has been dissolved it goes back to
  // 0, so the next click starts anew.
  gSurfSchnittFunctionRunning = 1;
  SetUndoPoint();
  StopHover(host);
  if (!Picked()) {
    WindowStart(host);
    SnapFallback();
  } else {
    Wait(host);
    int16_t error = 0;
    ExplodeGroupAtElement(gSurfSchnittSelectedElement, error);
    Prompt(host, texts::kSymbolOrFirstCorner);
    gSurfSchnittFunctionRunning = 0;
    // The picked number is dropped once its group is dissolved, so a click before the next hover
    // hit can't use it again.
    gSurfSchnittSelectedElement = 0;
    gSurfSchnittPickKind = 6;
    gSurfSchnittPickFlags = 3;
  }
  DrawCross(host);
}

// Thinning, rounding and chamfering of the contour at the pick.
void ContourFirst(SurfSchnittHost& host) {
  if (!StoreRoom()) return;
  if (Picked()) {
    Wait(host);
    SetUndoPoint();
    int16_t error = 0;
    if (gSurfSchnittFunction == kCmdThin) ThinSurfSchnittContour(host, gSurfSchnittSelectedElement, error);
    else FilletSurfSchnittContour(host, gSurfSchnittSelectedElement, error);
    host.Picture().Refresh();
    Prompt(host, texts::kPickPart);
  }
  // These commands have no second stage. The flag must be 0, or the next click would find an empty
  // slot in the table.
  gSurfSchnittFunctionRunning = 0;
}

void LineSecond(SurfSchnittHost& host) {
  if (!StoreRoom()) return;
  gSurfSchnittFunctionRunning = 0;
  gCurrentElement.x2 = PX();
  gCurrentElement.y2 = PY();
  // Two clicks on the same point store nothing, and the command asks for a new start point all the
  // same.
  if (gCurrentElement.x1 != gCurrentElement.x2 || gCurrentElement.y1 != gCurrentElement.y2) AppendCurrent(host);
  Prompt(host, texts::kPickStartPoint);
}

void ArcSecond(SurfSchnittHost& host) {
  if (!StoreRoom()) return;
  const int32_t ax = gCurrentElement.x1, ay = gCurrentElement.y1;
  const int32_t bx = gCurrentElement.x2, by = gCurrentElement.y2;
  const int32_t cx = PX(), cy = PY();
  // The two ends and the centre click must differ pairwise. Otherwise nothing is stored and the
  // command starts over at step 0.
  const bool distinct = !(ax == bx && ay == by) && !(cx == ax && cy == ay) && !(cx == bx && cy == by);
  if (distinct) {
    // The clicked point is where the fit starts from; mx and my are then used as the centre. The
    // angles are measured from that centre and not from the click, so they agree with the record.
    int32_t mx = cx, my = cy;
    FitArcCentre(ax, ay, bx, by, mx, my);
    gCurrentElement.angle1 = CalcVectorAngle(ax - mx, ay - my);
    gCurrentElement.angle2 = CalcVectorAngle(bx - mx, by - my);
    // Now (x2, y2) changes from the end point to the centre, the layout other code here expects of
    // an arc; the start point stays in (x1, y1).
    gCurrentElement.x2 = mx;
    gCurrentElement.y2 = my;
    PlotMarker(host, ax, ay);
    AppendCurrent(host);
  }
  gSurfSchnittFunctionRunning = 0;
  gSurfSchnittStep = 0;
  Prompt(host, texts::kPickStartPoint);
}

// The next record of the run being entered, from the template.
void ContinueRun(int16_t type) {
  // The new record starts at the point just clicked, where the previous one ended, which keeps the
  // run closed up. Moving the anchor there as well lets a second click on the spot be recognised
  // as the end of the run.
  OpenSurfSchnittElement(type, PX(), PY());
  SetAnchor(PX(), PY());
}

void PolygonSecond(SurfSchnittHost& host) {
  if (!StoreRoom()) return;
  // A click away from the last point adds a segment and the command goes on; a click on the same
  // point ends the polygon.
  if (PX() != gSurfSchnittAnchorX || PY() != gSurfSchnittAnchorY) {
    gCurrentElement.x2 = PX();
    gCurrentElement.y2 = PY();
    // Records are numbered 1, 2, 3 and so on, so after one segment the counter stands at 2.
    gCurrentElement.runSeq = gRunSequence++;
    AppendCurrent(host);
    ContinueRun(kElPolygon);
    return;
  }
  gSurfSchnittFunctionRunning = 0;
  Prompt(host, texts::kPickStartPoint);
  // The value 2 means exactly one stored segment, which isn't kept as a polygon. The view is
  // redrawn because its record has changed or gone.
  if (gRunSequence == 2) {
    EndOneSegmentPolygon();
    RedrawSurfSchnittView(host);
  }
}

void CurveSecond(SurfSchnittHost& host) {
  if (!StoreRoom()) return;
  if (PX() == gSurfSchnittAnchorX && PY() == gSurfSchnittAnchorY) {
    gSurfSchnittFunctionRunning = 0;
    // Above 1 at least one record of this run is stored. Without the test the finishing step would
    // work on an older element.
    if (gRunSequence > 1) FinishSurfSchnittCurveRun(host);
    Prompt(host, texts::kPickStartPoint);
    return;
  }
  // Read before ContinueRun, which resets the current element to the blank template.
  const int16_t type = gCurrentElement.type;
  gCurrentElement.x2 = PX();
  gCurrentElement.y2 = PY();
  gCurrentElement.runSeq = gRunSequence++;
  // The record isn't drawn as an element, since the curve depends on points still to come; its
  // control segment shows meanwhile.
  if (!AppendCurrent(host, false)) return;
  DrawControlSegment(host, gCurrentElement);
  ContinueRun(type);
}

void TangentSecond(SurfSchnittHost& host) {
  if (!StoreRoom()) return;
  gSurfSchnittFunctionRunning = 0;
  gSurfSchnittInputMode = SurfSchnittInputMode::kLineFromAnchor;
  // The touching point for the clicked end, on the side chosen.
  int32_t tx = gSurfSchnittAnchorX, ty = gSurfSchnittAnchorY;
  const bool outside = ComputePointAtRadiusBeside(tx, ty, PX(), PY(), gTangentCentreX, gTangentCentreY,
                                                  gTangentRadiusF, gSurfSchnittTangentSide) != 0;
  // When the call reports 0 there is no touching point to use, so nothing is stored and the
  // command asks for a circle again.
  if (outside) {
    gCurrentElement.x1 = tx;
    gCurrentElement.y1 = ty;
    gCurrentElement.x2 = PX();
    gCurrentElement.y2 = PY();
    if (tx != PX() || ty != PY()) AppendCurrent(host);
  }
  RestartHover(host, 2, 3);
  Prompt(host, texts::kCircleOrArc);
}

void TwoCircleSecond(SurfSchnittHost& host) {
  if (!StoreRoom()) return;
  // With no circle under the cursor the running flag stays 1, so the command goes on waiting for
  // the second circle.
  if (!Picked()) return;
  ElementRecord c2;
  if (!ReadRecord(gSurfSchnittSelectedElement, c2)) return;
  const int16_t s = gSurfSchnittTangentSide;
  // The bitwise complement swaps the two side values: 0 becomes -1 and -1 becomes 0.
  const int16_t notS = static_cast<int16_t>(~s);
  gSurfSchnittFunctionRunning = 0;
  gSurfSchnittInputMode = SurfSchnittInputMode::kLineFromAnchor;
  const int32_t c1x = gTangentCentreX, c1y = gTangentCentreY;
  const int32_t r1i = gTangentRadius;
  const float r1 = gTangentRadiusF;
  const int32_t c2x = c2.x2, c2y = c2.y2;
  const int32_t r2i = PythagLong(c2.x1 - c2x, c2.y1 - c2y);
  const float r2 = PythagSngL(c2.x1 - c2x, c2.y1 - c2y);
  int32_t ax = c1x, ay = c1y, bx = c2x, by = c2y;
  // The radius of circle 2 is the shift when circle 1 is the larger or both are equal; the
  // branches for a larger circle 2 change it to that of circle 1.
  float offset = r2;
  int16_t side = s;
  bool ok = true;
  // The larger circle is shrunk by the smaller radius, the tangent to it is taken from the smaller
  // one's centre, and the line is then shifted out by the smaller radius. With radii 50 and 20 the
  // helper circle has radius 30 and the shift is 20. Equal radii need no helper circle: the line
  // between the centres is shifted directly.
  if (gSurfSchnittFunction == kCmdOuterTangent) {
    if (r2i > r1i) {
      // Seen from circle 1 instead of circle 2 the sides change places, so this case takes the
      // inverted side.
      ok = ComputePointAtRadiusBeside(bx, by, c1x, c1y, c2x, c2y, r2 - r1, notS) != 0;
      offset = r1;
    } else if (r2i < r1i) {
      ok = ComputePointAtRadiusBeside(ax, ay, c2x, c2y, c1x, c1y, r1 - r2, s) != 0;
    }
  } else if (r2i > r1i) {
    ok = ComputePointAtRadiusBeside(bx, by, c1x, c1y, c2x, c2y, r2 + r1, s) != 0;
    offset = r1;
  } else {
    ok = ComputePointAtRadiusBeside(ax, ay, c2x, c2y, c1x, c1y, r1 + r2, s) != 0;
    side = notS;
  }
  if (ok) {
    OffsetLineParallel(ax, ay, bx, by, offset, side);
    gCurrentElement.x1 = ax;
    gCurrentElement.y1 = ay;
    gCurrentElement.x2 = bx;
    gCurrentElement.y2 = by;
    // Ends that fall together would make a line without length, which isn't stored.
    if (ax != bx || ay != by) AppendCurrent(host);
  }
  RestartHover(host, 2, 3);
  Prompt(host, texts::kFirstCircle);
}

void FormulaFrameSecond(SurfSchnittHost& host) {
  if (!StoreRoom()) return;
  gCurrentElement.x2 = PX();
  gCurrentElement.y2 = PY();
  gSurfSchnittFunctionRunning = 0;
  // A frame without width or height is refused. The running flag is already 0, so the next click
  // is a first corner again.
  if (gCurrentElement.x1 == gCurrentElement.x2 || gCurrentElement.y1 == gCurrentElement.y2) {
    Prompt(host, texts::kFirstCorner);
    return;
  }
  host.SetTitleAndPrompt(LoadResText(texts::kTitleFormulaCurve), LoadResText(texts::kEnterParameters));
  // The corners are handed over as clicked, not sorted by size.
  ShapeGeneratorsPort().Get().ShowFormMathe(gCurrentElement.x1, gCurrentElement.y1, gCurrentElement.x2,
                                            gCurrentElement.y2);
}

void MoveCopyWindow(SurfSchnittHost& host) {
  gSurfSchnittFunctionRunning = 0;
  // Only step 0 has a window to close. The later steps keep the running flag at 0 and are served
  // by MoveCopyFirst.
  if (gSurfSchnittStep != 0) return;
  Wait(host);
  SelectSurfSchnittWindow(host, gSurfSchnittAnchorX, gSurfSchnittAnchorY, PX(), PY());
  // Same state as after a picked part, so MoveCopyFirst goes on with the from point.
  gSurfSchnittStep = 1;
  Prompt(host, texts::kFromPoint);
}

void DeleteWindow(SurfSchnittHost& host) {
  Wait(host);
  DeleteSurfSchnittWindowElements(host, gSurfSchnittAnchorX, gSurfSchnittAnchorY, PX(), PY());
  gSurfSchnittFunctionRunning = 0;
  Prompt(host, texts::kPickOrFirstCorner);
  // The hover search is set up as after deleting a single picked element, so the two ways can
  // alternate.
  RestartHover(host, 4, 3);
}

void ZoomSecond(SurfSchnittHost& host) {
  // The second corner is stored as clicked. When the window is drawn from right to left, xMax is
  // smaller than xMin at this point.
  gSurfSchnittViewStack[2].xMax = PX();
  gSurfSchnittViewStack[2].yMax = PY();
  gSurfSchnittFunctionRunning = 0;
  host.SetBusy(true);
  ZoomSurfSchnittWindow(host);
  host.SetBusy(false);
  Prompt(host, texts::kFirstCorner);
}

void RotateSecond(SurfSchnittHost& host) {
  gSurfSchnittFunctionRunning = 0;
  if (gSurfSchnittStep == 0) {
    Wait(host);
    SelectSurfSchnittWindow(host, gSurfSchnittAnchorX, gSurfSchnittAnchorY, PX(), PY());
    gSurfSchnittStep = 1;
    Prompt(host, texts::kRotationCentre);
  } else if (gSurfSchnittStep == 2) {
    Wait(host);
    // The angle must be set before the selection is rotated.
    SetSurfSchnittRotateAngleTowards(PX(), PY());
    gSurfSchnittSelectedElement = 0;
    RotateSurfSchnittSelection(host);
    gSurfSchnittStep = 0;
    // The rubber line of the angle gives way to the rectangle, since the next selection may start
    // with a window.
    gSurfSchnittInputMode = SurfSchnittInputMode::kRectangleFromAnchor;
    Prompt(host, texts::kPickOrFirstCorner);
    RestartHover(host, 8, 3);
  }
}

void MirrorWindow(SurfSchnittHost& host) {
  gSurfSchnittFunctionRunning = 0;
  if (gSurfSchnittStep != 0) return;
  const MirrorParams m = MirrorOf(gSurfSchnittFunction);
  Wait(host);
  // Only the copy flag matters for selecting; the direction of the axis comes into play with the
  // click that MirrorFirst handles.
  SelectSurfSchnittWindowForMirror(gSurfSchnittAnchorX, gSurfSchnittAnchorY, PX(), PY(), m.copy);
  gSurfSchnittStep = 1;
  Prompt(host, m.prompt);
}

void InsertSymbolSecond(SurfSchnittHost& host) {
  if (!StoreRoom()) return;
  // Puts the symbol at the cursor in its original size: scale 1 and the target box equal to the
  // source box.
  auto resetPlacement = [] {
    gPlaceOffsetX = PX();
    gPlaceOffsetY = PY();
    gPlaceScaleX = gPlaceScaleY = 1.0f;
    gPlaceDstX1 = gPlaceSrcX1;
    gPlaceDstY1 = gPlaceSrcY1;
    gPlaceDstX2 = gPlaceSrcX2;
    gPlaceDstY2 = gPlaceSrcY2;
    gSurfSchnittTangentSide = 0;
  };
  Wait(host);
  // Both clicks of this command arrive in the second stage, as its row has no first handler: step
  // 0 fixes the position, step 1 the size. The running flag therefore stays 1 throughout, also
  // after an insertion, so symbols can be set one after the other.
  if (gSurfSchnittStep == 0) {
    SetUndoPoint();
    resetPlacement();
    gSurfSchnittInputMode = SurfSchnittInputMode::kStoredBox;
    gSurfSchnittStep = 1;
    gSurfSchnittFunctionRunning = 1;
    Prompt(host, texts::kChooseSize);
    return;
  }
  InsertSymbolBufferInSection(1, gLineDashPatterns[1], gCurrentZoneElement.layer, gCurrentZoneElement.color,
                              gCurrentZoneElement.zoneId, gSurfSchnittSection);
  Prompt(host, texts::kPickPosition);
  // Follows the insertion and prepares the next symbol, which starts in its original size again.
  resetPlacement();
  gSurfSchnittInputMode = SurfSchnittInputMode::kOffsetBox;
  gSurfSchnittStep = 0;
  gSurfSchnittFunctionRunning = 1;
}

void SaveSymbolWindow(SurfSchnittHost& host) {
  Wait(host);
  SelectSurfSchnittWindow(host, gSurfSchnittAnchorX, gSurfSchnittAnchorY, PX(), PY());
  gSurfSchnittFunctionRunning = 0;
  // Flag 0 with step 1 brings the next click to the saving branch of SaveSymbolFirst.
  gSurfSchnittStep = 1;
  Prompt(host, texts::kInsertionPoint);
  SnapFallback();
}

void DissolveWindow(SurfSchnittHost& host) {
  Wait(host);
  ExplodeGroupsInWindow(gSurfSchnittAnchorX, gSurfSchnittAnchorY, PX(), PY());
  gSurfSchnittFunctionRunning = 0;
  Prompt(host, texts::kSymbolOrFirstCorner);
  RestartHover(host, 6, 3);
}

void AutoTrimSecond(SurfSchnittHost& host) {
  gSurfSchnittFunctionRunning = 0;
  Wait(host);
  // The window is selected before the contours are traced, and the view is redrawn last so that it
  // shows the result.
  SelectSurfSchnittWindow(host, gSurfSchnittAnchorX, gSurfSchnittAnchorY, PX(), PY());
  TraceElementsToContours();
  RedrawSurfSchnittView(host);
  Prompt(host, texts::kFirstCorner);
}

// ================= The table =================

using Handler = void (*)(SurfSchnittHost&);
// A null handler means that a click in that stage does nothing for the command.
struct CommandRow {
  int32_t id;
  Handler first;
  Handler second;
};

// A command without a second handler must leave the running flag at 0, or its next clicks go
// nowhere; one without a first handler reacts only while the flag is set. The numbers must agree
// with the command constants the handlers compare against, and the first row with a number wins.
constexpr CommandRow kCommands[] = {
    {1006, MoveCopyFirst, MoveCopyWindow},
    {1007, DeleteFirst, DeleteWindow},
    {1012, LineOrRunFirst, LineSecond},
    {1014, ArcFirst, ArcSecond},
    {1019, ZoomFirst, ZoomSecond},
    {1022, RotateFirst, RotateSecond},
    {1023, MoveCopyFirst, MoveCopyWindow},
    {1028, LineOrRunFirst, PolygonSecond},
    {1035, TangentFirst, TangentSecond},
    {1042, MirrorFirst, MirrorWindow},
    {1043, MirrorFirst, MirrorWindow},
    {1044, MirrorFirst, MirrorWindow},
    {1045, MirrorFirst, MirrorWindow},
    {1048, TrimFirst, nullptr},
    {1053, nullptr, InsertSymbolSecond},
    {1054, SaveSymbolFirst, SaveSymbolWindow},
    {1055, DissolveFirst, DissolveWindow},
    {1065, LineOrRunFirst, CurveSecond},
    {1066, LineOrRunFirst, CurveSecond},
    {1067, FormulaFrameFirst, FormulaFrameSecond},
    {1073, TangentFirst, TwoCircleSecond},
    {1074, TangentFirst, TwoCircleSecond},
    {1075, MovePointFirst, MovePointSecond},
    {1078, AutoTrimFirst, AutoTrimSecond},
    {1079, ContourFirst, nullptr},
    {1080, ContourFirst, nullptr},
    {1081, ContourFirst, nullptr},
    {1139, TrimFirst, nullptr},
    {1140, TrimFirst, nullptr},
    {1141, TrimFirst, nullptr},
    {1142, TrimFirst, nullptr},
};

const CommandRow* RowOf(int32_t id) {
  for (const CommandRow& row : kCommands)
    if (row.id == id) return &row;
  // Unknown commands give null, which both click paths test before calling a handler.
  return nullptr;
}

// The commands whose clicks leave the last input point where it was.
bool KeepsLastPoint(int32_t id) {
  // Moving, copying and rotating set the relative origin themselves at the from point or the
  // centre; updating it after the click as well would overwrite that with the later points.
  switch (id) {
    case kCmdMove: case kCmdDelete: case kCmdDetail: case kCmdRotate: case kCmdCopy:
    case kCmdMirrorVertical: case kCmdMirrorVerticalCopy: case kCmdMirrorHorizontal: case kCmdMirrorHorizontalCopy:
    case kCmdTrimExtend: case kCmdSymbolLoad: case kCmdSymbolDissolve: case kCmdFormulaFrame: case kCmdMovePoint:
    case kCmdAutoTrimExtendFollow: case kCmdThin: case kCmdRound: case kCmdChamfer:
      return true;
    default: return false;
  }
}

}  // namespace

void OpenSurfSchnittElement(int16_t type, int32_t x, int32_t y) {
  // Starting from the blank record keeps values of the previous element out. The second point and
  // the sequence number stay as in the blank one, so the caller has to fill them in before
  // appending.
  gCurrentElement = gBlankElement;
  gCurrentElement.type = type;
  gCurrentElement.x1 = x;
  gCurrentElement.y1 = y;
  gCurrentElement.layer = gCurrentZoneElement.layer;
  gCurrentElement.color = gCurrentZoneElement.color;
  gCurrentElement.zoneId = gCurrentZoneElement.zoneId;
  // The section shown in the window goes into zoneSection, while the section field itself gets -1.
  gCurrentElement.zoneSection = gSurfSchnittSection;
  gCurrentElement.lineWidth = 1;
  const bool curve = type == kElCurveInterpolation || type == kElCurveApproximation;
  // Curves are given the solid pattern, the other types the current dash pattern.
  gCurrentElement.linePattern = curve ? int16_t{-1} : gLineDashPatterns[1];
  gCurrentElement.section = -1;
  gCurrentElement.viewCode = gSectionState1;
  gCurrentElement.viewFlag = gSectionState2;
  gCurrentElement.visible = -1;
}

void RunSurfSchnittClick(SurfSchnittHost& host) {
  // The running flag alone chooses the stage, so a handler decides with its last value of the flag
  // where the next click goes.
  if (gSurfSchnittFunctionRunning != 0) {
    HandleSurfSchnittSecondClick(host);
  } else if (const CommandRow* row = RowOf(gSurfSchnittFunction); row != nullptr && row->first != nullptr) {
    row->first(host);
  }
  // Done after the handler, so the handlers still see the previous point; the coordinate texts
  // follow, so they are built with the updated origin.
  if (!KeepsLastPoint(gSurfSchnittFunction)) {
    gSurfSchnittRelOriginX = PX();
    gSurfSchnittRelOriginY = PY();
  }
  host.SetCoordinateTexts(SurfSchnittCoordinateTexts());
}

void HandleSurfSchnittSecondClick(SurfSchnittHost& host) {
  gMainWindowMode = 0;
  // Automatic redraw goes off before the clearing, which is meant for the temporary drawing and
  // not for the persistent image.
  host.Picture().SetAutoRedraw(false);
  host.Picture().Cls();
  if (const CommandRow* row = RowOf(gSurfSchnittFunction); row != nullptr && row->second != nullptr) row->second(host);
  // The mode goes back to 1 before the cross is painted, also when no handler was found.
  gMainWindowMode = 1;
  PaintSurfSchnitt(host);
}

void HandleSurfSchnittDoubleClick(SurfSchnittHost& host) {
  // A double click has something to finish only while a run is being entered.
  if (gSurfSchnittFunctionRunning != 1) return;
  gMainWindowMode = 0;
  host.Picture().SetAutoRedraw(false);
  host.Picture().Cls();
  const int32_t id = gSurfSchnittFunction;
  // Usually the cursor still rests on the last point, and then no further segment is stored.
  const bool moved = PX() != gSurfSchnittAnchorX || PY() != gSurfSchnittAnchorY;
  if (id == kCmdPolygon) {
    if (!StoreRoom()) {
    } else if (moved) {
      // This path doesn't go through RunSurfSchnittClick, so the last input point is updated here.
      gSurfSchnittRelOriginX = PX();
      gSurfSchnittRelOriginY = PY();
      gCurrentElement.x2 = PX();
      gCurrentElement.y2 = PY();
      // The closing segment belongs to the run, whatever its length so far.
      gCurrentElement.runSeq = gRunSequence++;
      AppendCurrent(host);
    } else if (gRunSequence == 2) {
      EndOneSegmentPolygon();
      RedrawSurfSchnittView(host);
    }
    // The polygon ends in any case, also when the store is full; the segments already stored
    // remain.
    gSurfSchnittFunctionRunning = 0;
    Prompt(host, texts::kPickStartPoint);
  } else if (id == kCmdCurveInterpolation || id == kCmdCurveApproximation) {
    // The room is checked first, so a full store is reported even when the cursor hasn't moved.
    if (StoreRoom() && moved) {
      gSurfSchnittRelOriginX = PX();
      gSurfSchnittRelOriginY = PY();
      gCurrentElement.x2 = PX();
      gCurrentElement.y2 = PY();
      gCurrentElement.runSeq = gRunSequence++;
      AppendCurrent(host, false);
    }
    gSurfSchnittFunctionRunning = 0;
    // Also runs when the last point found no room, because the records stored before it still need
    // finishing.
    if (gRunSequence > 1) FinishSurfSchnittCurveRun(host);
    Prompt(host, texts::kPickStartPoint);
  }
  // Any other command goes on waiting for its point.
  host.SetCoordinateTexts(SurfSchnittCoordinateTexts());
  gMainWindowMode = 1;
  PaintSurfSchnitt(host);
}

void FinishSurfSchnittCurveRun(SurfSchnittHost& host) {
  if (gElementCount <= 1) return;
  int32_t first = 0, last = 0;
  int16_t error = 0;
  GetElementRunRange(gElementCount - 1, first, last, error);
  // A curve of one segment has nothing to bend: it becomes a line, or goes when both points are
  // equal. Longer runs keep their records unchanged.
  if (error == 0 && last - first + 1 == 1) {
    ElementRecord r;
    if (ReadRecord(last, r)) {
      if (r.x1 == r.x2 && r.y1 == r.y2) {
        DropLastRecord();
      } else {
        r.type = kElLine;
        WriteRecord(last, r);
      }
    }
  }
  // The persistent image anew: the curve in place of its control segments
  // (drawn or not as the construction lines say).
  RedrawSurfSchnittView(host);
}

void RestartSurfSchnittRotation(SurfSchnittHost& host) {
  // With flag and step at 0 the next click selects a part or opens a window, whatever stage the
  // rotation had reached.
  gSurfSchnittFunctionRunning = 0;
  gSurfSchnittStep = 0;
  gSurfSchnittInputMode = SurfSchnittInputMode::kRectangleFromAnchor;
  Prompt(host, texts::kPickOrFirstCorner);
  // Comes before DrawCross, which reads the flags set here.
  RestartHover(host, 8, 3);
  DrawCross(host);
}

void TakeBackSurfSchnittRunPoint(SurfSchnittHost& host) {
  // Below 3 fewer than two segments are stored, so the first segment of a run can't be taken back.
  if (gSurfSchnittFunctionRunning == 0 || gRunSequence < 3 || gElementCount <= 1) return;
  ElementRecord r;
  // The last record has to be the one this run stored last. With the counter at 4 it must carry
  // number 3 and the run's type; otherwise an element outside the run would be dropped.
  if (!ReadRecord(gElementCount - 1, r) || r.type != gCurrentElement.type || r.runSeq != gRunSequence - 1) return;
  DropLastRecord();
  --gRunSequence;
  // The open segment now starts where the dropped one did. Anchor and relative origin move along,
  // or the rubber line and the test for the end of the run would still use the removed point.
  gCurrentElement.x1 = r.x1;
  gCurrentElement.y1 = r.y1;
  SetAnchor(r.x1, r.y1);
  gSurfSchnittRelOriginX = r.x1;
  gSurfSchnittRelOriginY = r.y1;
  RedrawSurfSchnittView(host);
}
