// The section window's two click stages and the double click. One table
// gives every command its first-stage and second-stage handler; the steps
// they share (the start of a pick, the window start, the cross, the append
// of the element being entered) are the helpers at the top.
#include "model3d/section/commands/section_commands.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "cam/geometry/element_edit.h"
#include "cam/geometry/tangent_lines.h"
#include "cam/geometry/trim_extend.h"
#include "cam/geometry/transform.h"
#include "cam/toolpaths/pocket_commands.h"
#include "core/geometry/angles.h"
#include "core/geometry/arc_centre_fit.h"
#include "core/records/element_record.h"
#include "core/services/error_report.h"
#include "core/services/ui_services.h"
#include "core/state.h"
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

namespace {

// Prompts (resource texts).
constexpr int32_t kPickPart = 3148;             // "Teil wählen"
constexpr int32_t kPickOrFirstCorner = 3150;    // "Teil oder erste Ecke wählen"
constexpr int32_t kNextPoint = 3153;            // "Nächsten Punkt wählen"
constexpr int32_t kNewPointPosition = 3154;     // "Neue Position des Punktes wählen"
constexpr int32_t kFirstCorner = 3155;          // "Erste Ecke wählen"
constexpr int32_t kSecondCorner = 3156;         // "Zweite Ecke wählen"
constexpr int32_t kPosition = 3161;             // "Position wählen"
constexpr int32_t kStartPoint = 3163;           // "Startpunkt wählen"
constexpr int32_t kCentrePoint = 3164;          // "Mittelpunkt wählen"
constexpr int32_t kEndPoint = 3165;             // "Endpunkt wählen"
constexpr int32_t kCircleOrArc = 3167;          // "Kreis oder Bogen wählen"
constexpr int32_t kFirstCircle = 3169;          // "Ersten Kreis oder Bogen wählen"
constexpr int32_t kSecondCircle = 3170;         // "Zweiten Kreis oder Bogen wählen"
constexpr int32_t kEnterParameters = 3171;      // "Parameter eingeben"
constexpr int32_t kSymbolOrFirstCorner = 3174;  // "Symbol oder erste Ecke wählen"
constexpr int32_t kFromPoint = 3185;            // "Von Punkt"
constexpr int32_t kToPoint = 3186;              // "Nach Punkt"
constexpr int32_t kRotationCentre = 3187;       // "Drehpunkt wählen"
constexpr int32_t kAngle = 3188;                // "Winkel wählen"
constexpr int32_t kVerticalAxis = 3189;
constexpr int32_t kHorizontalAxis = 3190;
constexpr int32_t kSize = 3200;                 // "Größe wählen"
constexpr int32_t kInsertionPoint = 3201;       // "Einfügepunkt wählen"
constexpr int32_t kPleaseWait = 4322;           // "Bitte warten"
constexpr int32_t kFormulaTitle = 1285;         // "MATHEMATISCHE FUNKTIONEN"
constexpr int32_t kNoticeTitle = 4099;          // "%1 Hinweis"
constexpr int32_t kNoEnd = 5002;                // "Kein Ende eines Zeichnungsteils!"

int32_t& PX() { return gSurfSchnittCursorX; }
int32_t& PY() { return gSurfSchnittCursorY; }

void Prompt(SurfSchnittHost& host, int32_t id) { host.SetPrompt(LoadResText(id)); }
void Wait(SurfSchnittHost& host) { Prompt(host, kPleaseWait); }

bool Picked() { return gSurfSchnittSelectedElement > 0; }

// The cross with the pick box; the hover search runs while the box shows.
void DrawCross(SurfSchnittHost& host) {
  PaintSurfSchnitt(host);
  if ((gSurfSchnittPickFlags & 1) != 0) host.SetHoverTimer(true);
}

void StopHover(SurfSchnittHost& host) {
  gSurfSchnittPickFlags = 0;
  host.SetHoverTimer(false);
  host.SetInfoVisible(false);
}

// The first click of every selecting, trimming and extending command.
void BeginPick(SurfSchnittHost& host, bool clearSelection) {
  SetUndoPoint();
  if (clearSelection) ResetAllElementStates();
  StopHover(host);
}

void SnapFallback() {
  if ((gGridFlags & 8) == 0) return;
  gSurfSchnittPickKind = 0;
  gSurfSchnittPickFlags = 1;
}

void SetAnchor(int32_t x, int32_t y) {
  gSurfSchnittAnchorX = gSurfSchnittRubberEndX = x;
  gSurfSchnittAnchorY = gSurfSchnittRubberEndY = y;
}

// No element under the cursor: the click is a window's first corner.
void WindowStart(SurfSchnittHost& host) {
  gSurfSchnittFunctionRunning = 1;
  gSurfSchnittInputMode = 2;
  SetAnchor(PX(), PY());
  Prompt(host, kSecondCorner);
}

void RestartHover(SurfSchnittHost& host, int16_t kind, int16_t flags) {
  gSurfSchnittPickKind = kind;
  gSurfSchnittPickFlags = flags;
  if ((flags & 1) != 0) host.SetHoverTimer(true);
}

bool StoreRoom() {
  if (gElementStoreHasRoom != 0) return true;
  ShowStoreFullMessage();
  return false;
}

void Notice(int32_t id) {
  ShowMessageBox(LoadResText(id), kMbOk | kMbIconStop, FormatResText1(kNoticeTitle, kProductName));
}

// Copy pen with the persistent image on while f paints, then XOR again.
template <typename F>
void PaintPersistent(SurfSchnittHost& host, F&& f) {
  DrawFrame& picture = host.Picture();
  picture.SetDrawMode(kDrawModeCopyPen);
  picture.SetAutoRedraw(true);
  f(picture);
  picture.SetAutoRedraw(false);
  picture.SetDrawMode(kDrawModeXorPen);
}

// Appends gCurrentElement; draws it unless told not to.
bool AppendCurrent(SurfSchnittHost& host, bool draw = true) {
  int16_t error = 0;
  if (!AppendElement(gCurrentElement, error)) return false;
  if (draw) {
    const ElementRecord r = gCurrentElement;
    const int32_t index = gElementCount - 1;
    PaintPersistent(host, [&](DrawFrame& picture) { DrawSurfSchnittElement(picture, r, index, r.color); });
  }
  return true;
}

void PlotMarker(SurfSchnittHost& host, int32_t x, int32_t y) {
  PaintPersistent(host, [&](DrawFrame& picture) { picture.hDC()->DrawVarPointVE(x, y, gSelectionColor, 3); });
}

// The control segment of a curve record, drawn as it is entered.
void DrawControlSegment(SurfSchnittHost& host, const ElementRecord& r) {
  PaintPersistent(host, [&](DrawFrame& picture) { picture.hDC()->WinLongLineVE(r.x1, r.y1, r.x2, r.y2, r.color, -1, 1); });
}

bool ReadRecord(int32_t index, ElementRecord& out) {
  int16_t error = 0;
  const ElementRecord* r = SeekElement(index, error);
  if (r == nullptr) return false;
  out = *r;
  return true;
}

bool WriteRecord(int32_t index, const ElementRecord& r) {
  int16_t error = 0;
  ElementRecord* slot = SeekElement(index, error);
  if (slot == nullptr) return false;
  *slot = r;
  gElementStore.MarkCurrentBlockChanged();
  return true;
}

// Drops the store's last record by stepping the count back; the undo mark
// never points beyond the end afterwards.
void DropLastRecord() {
  gElementCount = std::max(1, gElementCount - 1);
  gUndoMark = std::min(gUndoMark, gElementCount);
}

// A polygon that ends with one segment: that record becomes a line, or goes
// when both its points are equal.
void EndOneSegmentPolygon() {
  ElementRecord r;
  if (gElementCount <= 1 || !ReadRecord(gElementCount - 1, r)) return;
  if (r.x1 == r.x2 && r.y1 == r.y2) {
    DropLastRecord();
    return;
  }
  r.type = kElLine;
  r.runSeq = 0;
  WriteRecord(gElementCount - 1, r);
}

// The radius of a circle or arc record as the tangent commands keep it.
void TakeTangentCircle(const ElementRecord& r) {
  gTangentCentreX = r.x2;
  gTangentCentreY = r.y2;
  gTangentRadius = PythagLong(r.x1 - r.x2, r.y1 - r.y2);
  gTangentRadiusF = PythagSngL(r.x1 - r.x2, r.y1 - r.y2);
  gTangentRadiusSq = gTangentRadiusF * gTangentRadiusF;
}

// ================= First stage =================

// Line, polygon and the two curves: the first point.
void LineOrRunFirst(SurfSchnittHost& host) {
  if (!StoreRoom()) return;
  const int32_t id = gSurfSchnittFunction;
  gSurfSchnittFunctionRunning = 1;
  SetAnchor(PX(), PY());
  SetUndoPoint();
  const int16_t type = id == 1012 ? kElLine : id == 1028 ? kElPolygon : id == 1065 ? kElCurveInterpolation
                                                                                    : kElCurveApproximation;
  if (id != 1012) gRunSequence = 1;
  OpenSurfSchnittElement(type, PX(), PY());
  Prompt(host, id == 1012 ? kEndPoint : kNextPoint);
  DrawCross(host);
}

// Three-point arc: the start point, then the end point; the centre is the
// second stage's.
void ArcFirst(SurfSchnittHost& host) {
  if (!StoreRoom()) return;
  gSurfSchnittFunctionRunning = 1;
  SetAnchor(PX(), PY());
  if (gSurfSchnittStep == 0) {
    SetUndoPoint();
    OpenSurfSchnittElement(kElArc, PX(), PY());
    gSurfSchnittFunctionRunning = 0;
    gSurfSchnittStep = 1;
  } else {
    gCurrentElement.x2 = PX();
    gCurrentElement.y2 = PY();
  }
  const int16_t mode = gMainWindowMode;
  gMainWindowMode = 0;
  PlotMarker(host, PX(), PY());
  gMainWindowMode = mode;
  PaintSurfSchnitt(host);
  Prompt(host, gSurfSchnittStep == 1 && gSurfSchnittFunctionRunning == 0 ? kEndPoint : kCentrePoint);
}

// The tangent commands: the (first) circle or arc picked. From a point
// (1035) the hover search stops and the tangent side starts at 0; the two
// circle tangents keep both and ask for the second circle.
void TangentFirst(SurfSchnittHost& host) {
  if (!StoreRoom()) return;
  const bool fromPoint = gSurfSchnittFunction == 1035;
  gSurfSchnittFunctionRunning = 0;
  SetAnchor(PX(), PY());
  if (!Picked()) return;
  ElementRecord circle;
  if (!ReadRecord(gSurfSchnittSelectedElement, circle)) return;
  if (fromPoint) {
    StopHover(host);
    gSurfSchnittPickKind = 0;
    gSurfSchnittTangentSide = 0;
  } else {
    host.SetHoverTimer(false);
    host.SetInfoVisible(false);
  }
  SetUndoPoint();
  OpenSurfSchnittElement(kElLine, PX(), PY());
  TakeTangentCircle(circle);
  Prompt(host, fromPoint ? kEndPoint : kSecondCircle);
  if ((gGridFlags & 8) != 0) gSurfSchnittPickFlags = 1;
  gSurfSchnittFunctionRunning = 1;
  gSurfSchnittInputMode = 12;
  DrawCross(host);
}

void FormulaFrameFirst(SurfSchnittHost& host) {
  if (!StoreRoom()) return;
  gSurfSchnittFunctionRunning = 1;
  SetAnchor(PX(), PY());
  SetUndoPoint();
  gCurrentElement = gBlankElement;
  gCurrentElement.x1 = PX();
  gCurrentElement.y1 = PY();
  gSurfSchnittInputMode = 2;
  Prompt(host, kSecondCorner);
  DrawCross(host);
}

void ZoomFirst(SurfSchnittHost& host) {
  gSurfSchnittFunctionRunning = 1;
  gSurfSchnittInputMode = 2;
  SetAnchor(PX(), PY());
  gSurfSchnittViewStack[2].xMin = PX();
  gSurfSchnittViewStack[2].yMin = PY();
  Prompt(host, kSecondCorner);
  DrawCross(host);
}

void AutoTrimFirst(SurfSchnittHost& host) {
  gSurfSchnittFunctionRunning = 1;
  gSurfSchnittInputMode = 2;
  SetAnchor(PX(), PY());
  Prompt(host, kSecondCorner);
  DrawCross(host);
}

// Step 0 of move, copy, rotate and the mirrors: the picked part selected
// (step 1 with the next prompt), or with nothing picked a window's first corner.
template <typename Select>
void PickOrWindow(SurfSchnittHost& host, bool clearSelection, int32_t nextPrompt, Select select) {
  BeginPick(host, clearSelection);
  if (!Picked()) {
    WindowStart(host);
  } else {
    Wait(host);
    select();
    gSurfSchnittFunctionRunning = 0;
    gSurfSchnittStep = 1;
    Prompt(host, nextPrompt);
  }
  SnapFallback();
}

// Move (1006) and copy (1023).
void MoveCopyFirst(SurfSchnittHost& host) {
  const bool copy = gSurfSchnittFunction == 1023;
  switch (gSurfSchnittStep) {
    case 0:
      PickOrWindow(host, copy, kFromPoint, [] { SelectWholeSymbolOrEntity(); });
      break;
    case 1:
      gSurfSchnittFunctionRunning = 0;
      gSurfSchnittStep = 2;
      SetAnchor(PX(), PY());
      gSurfSchnittRelOriginX = PX();
      gSurfSchnittRelOriginY = PY();
      Prompt(host, kToPoint);
      break;
    default:
      Wait(host);
      if (copy) {
        SetUndoPoint();
        MoveCopySelection(PX() - gSurfSchnittAnchorX, PY() - gSurfSchnittAnchorY, -1);
        Prompt(host, kToPoint);
      } else {
        gSurfSchnittSelectedElement = 0;
        MoveCopySelection(PX() - gSurfSchnittAnchorX, PY() - gSurfSchnittAnchorY, 0);
        gSurfSchnittStep = 0;
        Prompt(host, kPickOrFirstCorner);
        gSurfSchnittPickKind = 4;
        gSurfSchnittPickFlags = 3;
      }
      break;
  }
  DrawCross(host);
}

void RotateFirst(SurfSchnittHost& host) {
  if (gSurfSchnittStep == 0) {
    PickOrWindow(host, true, kRotationCentre, [] { SelectWholeSymbolOrEntity(); });
  } else {
    gSurfSchnittFunctionRunning = 1;
    gSurfSchnittStep = 2;
    gSurfSchnittInputMode = 0;
    SetAnchor(PX(), PY());
    gRotateCentreX = gSurfSchnittRelOriginX = PX();
    gRotateCentreY = gSurfSchnittRelOriginY = PY();
    Prompt(host, kAngle);
  }
  DrawCross(host);
}

void DeleteFirst(SurfSchnittHost& host) {
  gSurfSchnittFunctionRunning = 1;
  BeginPick(host, false);
  if (!Picked()) {
    WindowStart(host);
    SnapFallback();
  } else {
    Wait(host);
    DeletePickedElement();
    Prompt(host, kPickOrFirstCorner);
    gSurfSchnittFunctionRunning = 0;
    gSurfSchnittPickKind = 4;
    gSurfSchnittPickFlags = 3;
  }
  DrawCross(host);
}

struct MirrorParams {
  int16_t copy;
  int16_t horizontal;
  int32_t prompt;
};
MirrorParams MirrorOf(int32_t id) {
  const bool copy = id == 1043 || id == 1045;
  const bool horizontal = id == 1044 || id == 1045;
  return {static_cast<int16_t>(copy ? -1 : 0), static_cast<int16_t>(horizontal ? -1 : 0),
          horizontal ? kHorizontalAxis : kVerticalAxis};
}

void MirrorFirst(SurfSchnittHost& host) {
  const MirrorParams m = MirrorOf(gSurfSchnittFunction);
  if (gSurfSchnittStep == 0) {
    PickOrWindow(host, true, m.prompt, [&m] { SelectPickedPartForMirror(m.copy, m.horizontal); });
  } else {
    Wait(host);
    MirrorSelection(m.copy, m.horizontal, m.horizontal != 0 ? PY() : PX());
    gSurfSchnittStep = 0;
    Prompt(host, kPickOrFirstCorner);
    gSurfSchnittPickKind = 4;
    gSurfSchnittPickFlags = 3;
  }
  DrawCross(host);
}

void SaveSymbolFirst(SurfSchnittHost& host) {
  if (gSurfSchnittStep != 1) {
    gSurfSchnittFunctionRunning = 1;
    gSurfSchnittStep = 1;
    gSurfSchnittInputMode = 2;
    SetUndoPoint();
    StopHover(host);
    SetAnchor(PX(), PY());
    Prompt(host, kSecondCorner);
  } else {
    gSurfSchnittStep = 0;
    gSurfSchnittFunctionRunning = 0;
    Wait(host);
    gPlaceOffsetX = PX();
    gPlaceOffsetY = PY();
    SaveSelectionAsSymbolFile();
    Prompt(host, kFirstCorner);
  }
  SnapFallback();
  DrawCross(host);
}

void DissolveFirst(SurfSchnittHost& host) {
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
    Prompt(host, kSymbolOrFirstCorner);
    gSurfSchnittFunctionRunning = 0;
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
    if (gSurfSchnittFunction == 1079) ThinSurfSchnittContour(host, gSurfSchnittSelectedElement, error);
    else FilletSurfSchnittContour(host, gSurfSchnittSelectedElement, error);
    host.Picture().Refresh();
    Prompt(host, kPickPart);
  }
  gSurfSchnittFunctionRunning = 0;
}

// ---- Trim and extend (1048, 1139 to 1142)

struct TrimPrompts {
  int32_t first;
  int32_t second;
};
TrimPrompts TrimPromptsOf(int32_t id) {
  switch (id) {
    case 1139:
    case 1142: return {5001, 5005};
    case 1140:
    case 1141: return {5000, 5006};
    default: return {5000, 5001};
  }
}

bool PickedAtArcCentre(int32_t element, int32_t x, int32_t y) {
  ElementRecord r;
  if (!ReadRecord(element, r) || r.type != kElArc) return false;
  int16_t result = 0;
  IsPickAtSecondPoint(element, x, y, result);
  return result != 0;
}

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
      if (PickedAtArcCentre(gTrimElement1, gAnchorX, gAnchorY)) {
        Notice(kNoEnd);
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
  if (!Picked() || gSurfSchnittSelectedElement == gTrimElement1) {
    DrawCross(host);
    return;
  }
  gTrimElement2 = gSurfSchnittSelectedElement;
  const int32_t p2x = PX(), p2y = PY();
  if (PickedAtArcCentre(gTrimElement2, p2x, p2y)) {
    Notice(kNoEnd);
    HighlightSurfSchnittSelection(host, false);
    Prompt(host, prompts.first);
    gSurfSchnittStep = 0;
    DrawCross(host);
    return;
  }
  int16_t error = 0;
  CutPickedPairAndMove(id, gTrimElement1, gAnchorX, gAnchorY, gTrimElement2, p2x, p2y, error, kMbIconStop, true);
  if (error != 0) HighlightSurfSchnittSelection(host, false);
  RedrawSection(host);
  Prompt(host, prompts.first);
  gSurfSchnittStep = 0;
  gTrimElement2 = 0;
  DrawCross(host);
}

// ---- Construction point move (1075), the pick

void MovePointFirst(SurfSchnittHost& host) {
  if (!StoreRoom()) return;
  gSurfSchnittFunctionRunning = 0;
  SetAnchor(PX(), PY());
  if (!Picked()) return;
  host.SetHoverTimer(false);
  host.SetInfoVisible(false);
  const int32_t picked = gSurfSchnittSelectedElement;
  ElementRecord r;
  gTrimElement1 = -1;
  gTrimElement2 = -1;
  gMovePointKind = 0;
  bool taken = false;
  if (ReadRecord(picked, r) && r.groupSeq == 0) {
    const bool atFirst = r.x1 == PX() && r.y1 == PY();
    switch (r.type) {
      case kElLine:
        SetUndoPoint();
        gTrimElement1 = picked;
        gUndoKind = kUndoDeletedAndAppended;
        gMovePointKind = atFirst ? 1 : 2;
        SetAnchor(atFirst ? r.x2 : r.x1, atFirst ? r.y2 : r.y1);
        gSurfSchnittInputMode = 0;
        taken = true;
        break;
      case kElArc: {
        SetUndoPoint();
        gTrimElement1 = picked;
        gUndoKind = kUndoDeletedAndAppended;
        const int32_t radius = PythagLong(r.x1 - r.x2, r.y1 - r.y2);
        const int32_t ex = r.x2 + static_cast<int32_t>(std::nearbyint(radius * std::cos(r.angle2)));
        const int32_t ey = r.y2 + static_cast<int32_t>(std::nearbyint(radius * std::sin(r.angle2)));
        gArcEndX = ex;
        gArcEndY = ey;
        if (atFirst) {
          gMovePointKind = 1;
          gArcCentreX = r.x2;
          gArcCentreY = r.y2;
          gSurfSchnittInputMode = 21;
        } else if (ex == PX() && ey == PY()) {
          gMovePointKind = 2;
          gArcStartX = r.x1;
          gArcStartY = r.y1;
          gArcCentreX = r.x2;
          gArcCentreY = r.y2;
          gSurfSchnittInputMode = 22;
        } else {
          gMovePointKind = 3;
          gArcStartX = r.x1;
          gArcStartY = r.y1;
          gArcCentreX = r.x2;
          gArcCentreY = r.y2;
          SetAnchor(r.x1, r.y1);
          gSurfSchnittInputMode = 20;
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
        if (atFirst && r.runSeq <= 1) {
          gMovePointKind = 1;
          SetAnchor(r.x2, r.y2);
          gSurfSchnittInputMode = 0;
        } else if (atFirst && ReadRecord(picked - 1, other)) {
          gTrimElement2 = picked;
          gTrimElement1 = picked - 1;
          gMovePointKind = 2;
          gSecondAnchorX = r.x2;
          gSecondAnchorY = r.y2;
          SetAnchor(other.x1, other.y1);
          gSurfSchnittInputMode = 15;
        } else if (error != 0 || picked == last || !ReadRecord(picked + 1, other)) {
          gMovePointKind = 2;
          SetAnchor(r.x1, r.y1);
          gSurfSchnittInputMode = 0;
        } else {
          SetAnchor(r.x1, r.y1);
          gTrimElement2 = picked + 1;
          gSecondAnchorX = other.x2;
          gSecondAnchorY = other.y2;
          gMovePointKind = 2;
          gSurfSchnittInputMode = 15;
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
    Prompt(host, kNewPointPosition);
  }
  if ((gGridFlags & 8) != 0) gSurfSchnittPickFlags = 1;
  DrawCross(host);
}

// ================= Second stage =================

void LineSecond(SurfSchnittHost& host) {
  if (!StoreRoom()) return;
  gSurfSchnittFunctionRunning = 0;
  gCurrentElement.x2 = PX();
  gCurrentElement.y2 = PY();
  if (gCurrentElement.x1 != gCurrentElement.x2 || gCurrentElement.y1 != gCurrentElement.y2) AppendCurrent(host);
  Prompt(host, kStartPoint);
}

void ArcSecond(SurfSchnittHost& host) {
  if (!StoreRoom()) return;
  const int32_t ax = gCurrentElement.x1, ay = gCurrentElement.y1;
  const int32_t bx = gCurrentElement.x2, by = gCurrentElement.y2;
  const int32_t cx = PX(), cy = PY();
  const bool distinct = !(ax == bx && ay == by) && !(cx == ax && cy == ay) && !(cx == bx && cy == by);
  if (distinct) {
    int32_t mx = cx, my = cy;
    FitArcCentre(ax, ay, bx, by, mx, my);
    gCurrentElement.angle1 = CalcVectorAngle(ax - mx, ay - my);
    gCurrentElement.angle2 = CalcVectorAngle(bx - mx, by - my);
    gCurrentElement.x2 = mx;
    gCurrentElement.y2 = my;
    PlotMarker(host, ax, ay);
    AppendCurrent(host);
  }
  gSurfSchnittFunctionRunning = 0;
  gSurfSchnittStep = 0;
  Prompt(host, kStartPoint);
}

// The next record of the run being entered, from the template.
void ContinueRun(int16_t type) {
  OpenSurfSchnittElement(type, PX(), PY());
  SetAnchor(PX(), PY());
}

void PolygonSecond(SurfSchnittHost& host) {
  if (!StoreRoom()) return;
  if (PX() != gSurfSchnittAnchorX || PY() != gSurfSchnittAnchorY) {
    gCurrentElement.x2 = PX();
    gCurrentElement.y2 = PY();
    gCurrentElement.runSeq = gRunSequence++;
    AppendCurrent(host);
    ContinueRun(kElPolygon);
    return;
  }
  gSurfSchnittFunctionRunning = 0;
  Prompt(host, kStartPoint);
  if (gRunSequence == 2) {
    EndOneSegmentPolygon();
    RedrawSurfSchnittView(host);
  }
}

void CurveSecond(SurfSchnittHost& host) {
  if (!StoreRoom()) return;
  if (PX() == gSurfSchnittAnchorX && PY() == gSurfSchnittAnchorY) {
    gSurfSchnittFunctionRunning = 0;
    if (gRunSequence > 1) FinishSurfSchnittCurveRun(host);
    Prompt(host, kStartPoint);
    return;
  }
  const int16_t type = gCurrentElement.type;
  gCurrentElement.x2 = PX();
  gCurrentElement.y2 = PY();
  gCurrentElement.runSeq = gRunSequence++;
  if (!AppendCurrent(host, false)) return;
  DrawControlSegment(host, gCurrentElement);
  ContinueRun(type);
}

void TangentSecond(SurfSchnittHost& host) {
  if (!StoreRoom()) return;
  gSurfSchnittFunctionRunning = 0;
  gSurfSchnittInputMode = 0;
  // The touching point for the clicked end, on the side chosen.
  int32_t tx = gSurfSchnittAnchorX, ty = gSurfSchnittAnchorY;
  const bool outside = ComputePointAtRadiusBeside(tx, ty, PX(), PY(), gTangentCentreX, gTangentCentreY,
                                                  gTangentRadiusF, gSurfSchnittTangentSide) != 0;
  if (outside) {
    gCurrentElement.x1 = tx;
    gCurrentElement.y1 = ty;
    gCurrentElement.x2 = PX();
    gCurrentElement.y2 = PY();
    if (tx != PX() || ty != PY()) AppendCurrent(host);
  }
  RestartHover(host, 2, 3);
  Prompt(host, kCircleOrArc);
}

void TwoCircleSecond(SurfSchnittHost& host) {
  if (!StoreRoom()) return;
  if (!Picked()) return;
  ElementRecord c2;
  if (!ReadRecord(gSurfSchnittSelectedElement, c2)) return;
  const int16_t s = gSurfSchnittTangentSide;
  const int16_t notS = static_cast<int16_t>(~s);
  gSurfSchnittFunctionRunning = 0;
  gSurfSchnittInputMode = 0;
  const int32_t c1x = gTangentCentreX, c1y = gTangentCentreY;
  const int32_t r1i = gTangentRadius;
  const float r1 = gTangentRadiusF;
  const int32_t c2x = c2.x2, c2y = c2.y2;
  const int32_t r2i = PythagLong(c2.x1 - c2x, c2.y1 - c2y);
  const float r2 = PythagSngL(c2.x1 - c2x, c2.y1 - c2y);
  int32_t ax = c1x, ay = c1y, bx = c2x, by = c2y;
  float offset = r2;
  int16_t side = s;
  bool ok = true;
  if (gSurfSchnittFunction == 1073) {
    if (r2i > r1i) {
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
    if (ax != bx || ay != by) AppendCurrent(host);
  }
  RestartHover(host, 2, 3);
  Prompt(host, kFirstCircle);
}

void FormulaFrameSecond(SurfSchnittHost& host) {
  if (!StoreRoom()) return;
  gCurrentElement.x2 = PX();
  gCurrentElement.y2 = PY();
  gSurfSchnittFunctionRunning = 0;
  if (gCurrentElement.x1 == gCurrentElement.x2 || gCurrentElement.y1 == gCurrentElement.y2) {
    Prompt(host, kFirstCorner);
    return;
  }
  host.SetTitleAndPrompt(LoadResText(kFormulaTitle), LoadResText(kEnterParameters));
  ShapeGeneratorsPort().Get().ShowFormMathe(gCurrentElement.x1, gCurrentElement.y1, gCurrentElement.x2,
                                            gCurrentElement.y2);
}

void MoveCopyWindow(SurfSchnittHost& host) {
  gSurfSchnittFunctionRunning = 0;
  if (gSurfSchnittStep != 0) return;
  Wait(host);
  SelectSurfSchnittWindow(host, gSurfSchnittAnchorX, gSurfSchnittAnchorY, PX(), PY());
  gSurfSchnittStep = 1;
  Prompt(host, kFromPoint);
}

void DeleteWindow(SurfSchnittHost& host) {
  Wait(host);
  DeleteSurfSchnittWindowElements(host, gSurfSchnittAnchorX, gSurfSchnittAnchorY, PX(), PY());
  gSurfSchnittFunctionRunning = 0;
  Prompt(host, kPickOrFirstCorner);
  RestartHover(host, 4, 3);
}

void ZoomSecond(SurfSchnittHost& host) {
  gSurfSchnittViewStack[2].xMax = PX();
  gSurfSchnittViewStack[2].yMax = PY();
  gSurfSchnittFunctionRunning = 0;
  host.SetBusy(true);
  ZoomSurfSchnittWindow(host);
  host.SetBusy(false);
  Prompt(host, kFirstCorner);
}

void RotateSecond(SurfSchnittHost& host) {
  gSurfSchnittFunctionRunning = 0;
  if (gSurfSchnittStep == 0) {
    Wait(host);
    SelectSurfSchnittWindow(host, gSurfSchnittAnchorX, gSurfSchnittAnchorY, PX(), PY());
    gSurfSchnittStep = 1;
    Prompt(host, kRotationCentre);
  } else if (gSurfSchnittStep == 2) {
    Wait(host);
    SetSurfSchnittRotateAngleTowards(PX(), PY());
    gSurfSchnittSelectedElement = 0;
    RotateSurfSchnittSelection(host);
    gSurfSchnittStep = 0;
    gSurfSchnittInputMode = 2;
    Prompt(host, kPickOrFirstCorner);
    RestartHover(host, 8, 3);
  }
}

void MirrorWindow(SurfSchnittHost& host) {
  gSurfSchnittFunctionRunning = 0;
  if (gSurfSchnittStep != 0) return;
  const MirrorParams m = MirrorOf(gSurfSchnittFunction);
  Wait(host);
  SelectSurfSchnittWindowForMirror(gSurfSchnittAnchorX, gSurfSchnittAnchorY, PX(), PY(), m.copy);
  gSurfSchnittStep = 1;
  Prompt(host, m.prompt);
}

void InsertSymbolSecond(SurfSchnittHost& host) {
  if (!StoreRoom()) return;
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
  if (gSurfSchnittStep == 0) {
    SetUndoPoint();
    resetPlacement();
    gSurfSchnittInputMode = 14;
    gSurfSchnittStep = 1;
    gSurfSchnittFunctionRunning = 1;
    Prompt(host, kSize);
    return;
  }
  InsertSymbolBufferInSection(1, gLineDashPatterns[1], gCurrentZoneElement.layer, gCurrentZoneElement.color,
                              gCurrentZoneElement.zoneId, gSurfSchnittSection);
  Prompt(host, kPosition);
  resetPlacement();
  gSurfSchnittInputMode = 13;
  gSurfSchnittStep = 0;
  gSurfSchnittFunctionRunning = 1;
}

void SaveSymbolWindow(SurfSchnittHost& host) {
  Wait(host);
  SelectSurfSchnittWindow(host, gSurfSchnittAnchorX, gSurfSchnittAnchorY, PX(), PY());
  gSurfSchnittFunctionRunning = 0;
  gSurfSchnittStep = 1;
  Prompt(host, kInsertionPoint);
  SnapFallback();
}

void DissolveWindow(SurfSchnittHost& host) {
  Wait(host);
  ExplodeGroupsInWindow(gSurfSchnittAnchorX, gSurfSchnittAnchorY, PX(), PY());
  gSurfSchnittFunctionRunning = 0;
  Prompt(host, kSymbolOrFirstCorner);
  RestartHover(host, 6, 3);
}

// Replaces the record at index by its copy changed by change(copy); the copy
// is not appended when change says no.
template <typename F>
bool ReplaceRecord(int32_t index, F&& change) {
  int16_t error = 0;
  ElementRecord* r = SeekElement(index, error);
  if (r == nullptr) return false;
  ElementRecord copy = *r;
  MarkElementDeleted(*r);
  gElementStore.MarkCurrentBlockChanged();
  copy.state = 0;
  if (!change(copy)) return true;
  gCurrentElement = copy;
  return AppendElement(copy, error);
}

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
        return c.x1 != c.x2 || c.y1 != c.y2;
      });
      break;
    case kElArc:
      ReplaceRecord(gTrimElement1, [&](ElementRecord& c) {
        int32_t ax = c.x1, ay = c.y1, cx = c.x2, cy = c.y2;
        const int32_t radius = PythagLong(ax - cx, ay - cy);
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
          c.type = kElPoint;
          c.x2 = c.y2 = 0;
        } else {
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
      for (int32_t i = first; i <= last; ++i) {
        if (!StoreRoom()) break;
        const bool ok = ReplaceRecord(i, [&](ElementRecord& c) {
          if (i == gTrimElement1) {
            if (gMovePointKind == 1) c.x1 = px, c.y1 = py;
            else c.x2 = px, c.y2 = py;
          } else if (i == gTrimElement2) {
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
    gUndoMark = gElementCount - 1;
  }
  gSurfSchnittFunctionRunning = 0;
  gSurfSchnittInputMode = 0;
  gSurfSchnittSelectedElement = 0;
  RedrawSurfSchnittView(host);
  gSurfSchnittPickKind = 4;
  gSurfSchnittPickFlags = 3;
  Prompt(host, kPickPart);
  host.SetHoverTimer(true);
}

void AutoTrimSecond(SurfSchnittHost& host) {
  gSurfSchnittFunctionRunning = 0;
  Wait(host);
  SelectSurfSchnittWindow(host, gSurfSchnittAnchorX, gSurfSchnittAnchorY, PX(), PY());
  TraceElementsToContours();
  RedrawSurfSchnittView(host);
  Prompt(host, kFirstCorner);
}

// ================= The table =================

using Handler = void (*)(SurfSchnittHost&);
struct CommandRow {
  int32_t id;
  Handler first;
  Handler second;
};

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
  return nullptr;
}

// The commands whose clicks leave the last input point where it was.
bool KeepsLastPoint(int32_t id) {
  switch (id) {
    case 1006: case 1007: case 1019: case 1022: case 1023: case 1042: case 1043: case 1044: case 1045:
    case 1048: case 1053: case 1055: case 1067: case 1075: case 1078: case 1079: case 1080: case 1081:
      return true;
    default: return false;
  }
}

}  // namespace

void OpenSurfSchnittElement(int16_t type, int32_t x, int32_t y) {
  gCurrentElement = gBlankElement;
  gCurrentElement.type = type;
  gCurrentElement.x1 = x;
  gCurrentElement.y1 = y;
  gCurrentElement.layer = gCurrentZoneElement.layer;
  gCurrentElement.color = gCurrentZoneElement.color;
  gCurrentElement.zoneId = gCurrentZoneElement.zoneId;
  gCurrentElement.zoneSection = gSurfSchnittSection;
  gCurrentElement.lineWidth = 1;
  const bool curve = type == kElCurveInterpolation || type == kElCurveApproximation;
  gCurrentElement.linePattern = curve ? int16_t{-1} : gLineDashPatterns[1];
  gCurrentElement.section = -1;
  gCurrentElement.viewCode = gSectionState1;
  gCurrentElement.viewFlag = gSectionState2;
  gCurrentElement.visible = -1;
}

void RunSurfSchnittClick(SurfSchnittHost& host) {
  if (gSurfSchnittFunctionRunning != 0) {
    HandleSurfSchnittSecondClick(host);
  } else if (const CommandRow* row = RowOf(gSurfSchnittFunction); row != nullptr && row->first != nullptr) {
    row->first(host);
  }
  if (!KeepsLastPoint(gSurfSchnittFunction)) {
    gSurfSchnittRelOriginX = PX();
    gSurfSchnittRelOriginY = PY();
  }
  host.SetCoordinateTexts(SurfSchnittCoordinateTexts());
}

void HandleSurfSchnittSecondClick(SurfSchnittHost& host) {
  gMainWindowMode = 0;
  host.Picture().SetAutoRedraw(false);
  host.Picture().Cls();
  if (const CommandRow* row = RowOf(gSurfSchnittFunction); row != nullptr && row->second != nullptr) row->second(host);
  gMainWindowMode = 1;
  PaintSurfSchnitt(host);
}

void HandleSurfSchnittDoubleClick(SurfSchnittHost& host) {
  if (gSurfSchnittFunctionRunning != 1) return;
  gMainWindowMode = 0;
  host.Picture().SetAutoRedraw(false);
  host.Picture().Cls();
  const int32_t id = gSurfSchnittFunction;
  const bool moved = PX() != gSurfSchnittAnchorX || PY() != gSurfSchnittAnchorY;
  if (id == 1028) {
    if (!StoreRoom()) {
    } else if (moved) {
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
    gSurfSchnittFunctionRunning = 0;
    Prompt(host, kStartPoint);
  } else if (id == 1065 || id == 1066) {
    if (StoreRoom() && moved) {
      gSurfSchnittRelOriginX = PX();
      gSurfSchnittRelOriginY = PY();
      gCurrentElement.x2 = PX();
      gCurrentElement.y2 = PY();
      gCurrentElement.runSeq = gRunSequence++;
      AppendCurrent(host, false);
    }
    gSurfSchnittFunctionRunning = 0;
    if (gRunSequence > 1) FinishSurfSchnittCurveRun(host);
    Prompt(host, kStartPoint);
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
  gSurfSchnittFunctionRunning = 0;
  gSurfSchnittStep = 0;
  gSurfSchnittInputMode = 2;
  Prompt(host, kPickOrFirstCorner);
  RestartHover(host, 8, 3);
  DrawCross(host);
}

void TakeBackSurfSchnittRunPoint(SurfSchnittHost& host) {
  if (gSurfSchnittFunctionRunning == 0 || gRunSequence < 3 || gElementCount <= 1) return;
  ElementRecord r;
  if (!ReadRecord(gElementCount - 1, r) || r.type != gCurrentElement.type || r.runSeq != gRunSequence - 1) return;
  DropLastRecord();
  --gRunSequence;
  gCurrentElement.x1 = r.x1;
  gCurrentElement.y1 = r.y1;
  SetAnchor(r.x1, r.y1);
  gSurfSchnittRelOriginX = r.x1;
  gSurfSchnittRelOriginY = r.y1;
  RedrawSurfSchnittView(host);
}
