// TRIMMEN-VERLÄNGERN, VERLÄNGERN, TRIMMEN, TRIMMEN 2 ZEICHNUNGSTEILE and
// VERLÄNGERN 2 ZEICHNUNGSTEILE: two lines or arcs picked at an end, their
// carriers cut, and the picked ends moved by the end-moving operations of the
// 2D geometry. Which operation runs is one table by command and by the pair
// of types and the number of cuts.
#include <cstdint>

#include "cam/geometry/element_edit.h"
#include "cam/geometry/intersections.h"
#include "cam/geometry/state.h"
#include "cam/geometry/trim_extend.h"
#include "core/mode_state.h"
#include "core/records/element_kinds.h"
#include "core/services/status_bar.h"
#include "core/services/ui_services.h"
#include "core/services/view_hooks.h"
#include "core/stores/stores.h"
#include "core/stores/undo_point.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "drawing/commands/command_steps.h"
#include "drawing/commands/editing_steps.h"
#include "drawing/commands/engine.h"
#include "drawing/commands/state.h"
#include "drawing/display/draw_frame.h"
#include "drawing/display/redraw.h"
#include "drawing/state.h"

namespace {

constexpr int16_t kTrimPickKind = 25;

constexpr int32_t kTrimExtend = 1048;
constexpr int32_t kExtend = 1139;
constexpr int32_t kTrim = 1140;
constexpr int32_t kTrimBoth = 1141;
constexpr int32_t kExtendBoth = 1142;

// The first and the second prompt of each command.
struct TrimPrompts {
  int32_t id;
  int32_t first;
  int32_t second;
};
constexpr TrimPrompts kPrompts[] = {
    {kTrimExtend, 5000, 5001}, {kExtend, 5001, 5005}, {kTrim, 5000, 5006},
    {kTrimBoth, 5000, 5006},   {kExtendBoth, 5001, 5005},
};

const TrimPrompts& PromptsOf(int32_t id) {
  for (const TrimPrompts& p : kPrompts)
    if (p.id == id) return p;
  return kPrompts[0];
}

void Prompt(int32_t id) { SetStatusPrompt(LoadResText(id)); }

// The notices' icon: the main drawing warns, the section window's commands
// show them as errors.
int16_t gNoticeIcon = kMbIconExclamation;

void Notice(int32_t id) {
  ShowMessageBox(LoadResText(id), static_cast<int16_t>(kMbOk | gNoticeIcon),
                 FormatResText1(texts::kNoticeTitle, kProductName));
}

// An element and the point it was picked at.
struct Pick {
  int32_t element;
  int32_t x;
  int32_t y;
};

// The pair of types and the number of cuts: the columns of the table.
enum class Pair : uint8_t { kLineLine, kLineArc1, kLineArc2, kArcLine1, kArcLine2, kArcArc1, kArcArc2 };

// The type of the element; 0 when the store could not reach it.
int16_t TypeOf(int32_t element, int16_t& error) {
  const ElementRecord* r = SeekElement(element, error);
  return r != nullptr ? r->type : int16_t{0};
}

// An arc picked exactly at its centre has no end to move: the notice, and the
// pick is refused.
bool RefusedAtCentre(Pick p, int16_t& error) {
  const int16_t type = TypeOf(p.element, error);
  if (error != 0) return true;
  if (type != kElArc) return false;
  int16_t atCentre = 0;
  IsPickAtSecondPoint(p.element, p.x, p.y, atCentre);
  if (atCentre == 0) return false;
  Notice(texts::kNoEnd);
  error = -1;
  return true;
}

using Op1 = void (*)(int32_t&, int32_t&, int32_t&, int16_t&);
using Op2 = void (*)(int32_t&, int32_t&, int32_t&, int32_t&, int32_t&, int32_t&, int16_t&);

void Run(Op1 op, Pick p, int16_t& err) {
  if (err == 0) op(p.element, p.x, p.y, err);
}
void Run(Op2 op, Pick a, Pick b, int16_t& err) {
  if (err == 0) op(a.element, a.x, a.y, b.element, b.x, b.y, err);
}

// The operation of the command for the pair. F is the first pick, S the
// second; a line and an arc always reach a pair routine line first. A second
// operation runs only when the first did not stop on a full store.
void RunOperation(int32_t id, Pair pair, Pick f, Pick s, int16_t& err) {
  const bool fLine = pair == Pair::kLineLine || pair == Pair::kLineArc1 || pair == Pair::kLineArc2;
  const bool sLine = pair == Pair::kLineLine || pair == Pair::kArcLine1 || pair == Pair::kArcLine2;
  const bool twoCuts = pair == Pair::kLineArc2 || pair == Pair::kArcLine2 || pair == Pair::kArcArc2;
  switch (id) {
    case kTrimExtend:
      if (twoCuts) return Run(TrimExtendLineArcAtNearerCut, f, s, err);
      Run(fLine ? ShortenLineEndToCut : ShortenArcEndToCut, f, err);
      Run(sLine ? LengthenLineEndToCut : LengthenArcEndToCut, s, err);
      return;
    case kExtend:
      if (fLine) return Run(twoCuts ? LengthenLineEndToNearerCut : LengthenLineEndToCut, f, err);
      return Run(twoCuts ? LengthenArcEndToNearerCut : LengthenArcEndToCut, f, err);
    case kTrim:
      if (fLine) return Run(twoCuts ? ShortenLineEndToNearerCut : ShortenLineEndToCut, f, err);
      return Run(twoCuts ? ShortenArcEndToNearerCut : ShortenArcEndToCut, f, err);
    case kTrimBoth:
      switch (pair) {
        case Pair::kLineLine: return Run(TrimLinePairToCut, f, s, err);
        case Pair::kLineArc1: return Run(TrimLineArcPairToCut, f, s, err);
        case Pair::kLineArc2: return Run(TrimLineArcPairAtNearerCut, f, s, err);
        case Pair::kArcLine1: return Run(TrimLineArcPairToCut, s, f, err);
        case Pair::kArcLine2: return Run(TrimLineArcPairAtNearerCut, s, f, err);
        case Pair::kArcArc1: return Run(TrimArcPairToCut, f, s, err);
        case Pair::kArcArc2: return Run(TrimArcPairAtNearerCut, f, s, err);
      }
      return;
    case kExtendBoth:
      switch (pair) {
        case Pair::kLineLine: return ExtendLinePairToCut(f.element, s.element, err);
        case Pair::kLineArc1: return ExtendLineArcPairToCut(f.element, s.element, s.x, s.y, err);
        case Pair::kLineArc2: return Run(ExtendLineArcPairToNearerCut, f, s, err);
        case Pair::kArcLine1: return ExtendLineArcPairToCut(s.element, f.element, f.x, f.y, err);
        case Pair::kArcLine2: return Run(ExtendLineArcPairToNearerCut, s, f, err);
        case Pair::kArcArc1: return Run(ExtendArcPairToCut, f, s, err);
        case Pair::kArcArc2: return Run(ExtendArcPairToNearerCut, f, s, err);
      }
      return;
    default:
      return;
  }
}

// One cut, two cuts (ordered nearer to `order` first) or none usable.
enum class Cuts : uint8_t { kNone, kOne, kTwo };
Cuts ReadCuts(Pick order) {
  if (gSingleCutFlag == -1 && gDoubleCutFlag == 0) return Cuts::kOne;
  if (gSingleCutFlag == 0 && gDoubleCutFlag == -1) {
    PickNearerCutPoint(order.x, order.y, gCutPoint1X, gCutPoint1Y);
    return Cuts::kTwo;
  }
  return Cuts::kNone;
}

// Cuts the two carriers and runs the command's operation; err -1 after a
// notice or a full store. With lineOrders, "TRIMMEN 2 ZEICHNUNGSTEILE" also
// takes the nearer of two cuts by the line's pick when the arc came first.
void CutAndMove(int32_t id, Pick f, Pick s, int16_t& err, bool lineOrders = false) {
  const int16_t t1 = TypeOf(f.element, err);
  const int16_t t2 = err == 0 ? TypeOf(s.element, err) : int16_t{0};
  if (err != 0) return;
  const bool l1 = t1 == kElLine, l2 = t2 == kElLine;
  const bool a1 = t1 == kElArc, a2 = t2 == kElArc;
  int16_t found = 0;
  if (l1 && l2) {
    IntersectLineWithLine(f.element, s.element, found);
    if (found == 0) {
      Notice(texts::kNoCut);
      err = -1;
      return;
    }
    RunOperation(id, Pair::kLineLine, f, s, err);
    return;
  }
  if ((l1 && a2) || (a1 && l2)) {
    if (l1) IntersectLineWithArc(f.element, s.element, found);
    else IntersectLineWithArc(s.element, f.element, found);
    if (found == 0) {
      Notice(texts::kNoCut);
      err = -1;
      return;
    }
    // "TRIMMEN" with the arc first orders the cuts by the boundary's pick.
    const Pick order = a1 && (id == kTrim || (lineOrders && id == kTrimBoth)) ? s : f;
    const Cuts cuts = ReadCuts(order);
    if (cuts == Cuts::kNone) return;
    const Pair pair = l1 ? (cuts == Cuts::kOne ? Pair::kLineArc1 : Pair::kLineArc2)
                         : (cuts == Cuts::kOne ? Pair::kArcLine1 : Pair::kArcLine2);
    RunOperation(id, pair, f, s, err);
    return;
  }
  if (a1 && a2) {
    int16_t unique = 0;
    IntersectArcWithArc(f.element, s.element, found, unique);
    if (found == 0) {
      Notice(unique == 0 ? texts::kNoUniqueCut : texts::kNoCut);
      err = -1;
      return;
    }
    const Cuts cuts = ReadCuts(f);
    if (cuts == Cuts::kNone) return;
    RunOperation(id, cuts == Cuts::kOne ? Pair::kArcArc1 : Pair::kArcArc2, f, s, err);
  }
}

// The hover search off while the click works, on again for the next pick.
void RestartSearch(int16_t step) {
  StopHoverSearch();
  gPickKind = kTrimPickKind;
  gPickFlags = 3;
  gCadFunctionRunning = 0;
  gCommandStep = step;
}

void BackToFirstPick() {
  HighlightSelectedElement(0);
  Prompt(PromptsOf(gCadFunction).first);
  gCommandStep = 0;
}

void RepaintAndStartOver() {
  gSelectedElement = 0;
  View().SetBusyPointer(true);
  gMainWindowMode = 0;
  DrawFrame& frame = PicDrawFrame();
  frame.Cls();
  frame.SetDrawMode(kDrawModeCopyPen);
  frame.SetAutoRedraw(true);
  RedrawDrawing();
  frame.SetAutoRedraw(false);
  frame.SetDrawMode(kDrawModeXorPen);
  frame.Refresh();
  gMainWindowMode = 1;
  View().SetBusyPointer(false);
  Prompt(PromptsOf(gCadFunction).first);
  gCommandStep = 0;
  gSecondPickedElement = 0;
}

void FirstPick() {
  SetUndoPoint();
  ResetAllElementStates();
  RestartSearch(0);
  if (gSelectedElement < 1) return;
  Prompt(PromptsOf(gCadFunction).second);
  gCommandStep = 1;
  gFirstPickedElement = gSelectedElement;
  gAnchorX = gCursorX;
  gAnchorY = gCursorY;
  int16_t err = 0;
  if (RefusedAtCentre({gFirstPickedElement, gAnchorX, gAnchorY}, err)) BackToFirstPick();
}

void SecondPick() {
  RestartSearch(1);
  if (gSelectedElement < 1 || gSelectedElement == gFirstPickedElement) return;
  gSecondPickedElement = gSelectedElement;
  const Pick s{gSecondPickedElement, gCursorX, gCursorY};
  int16_t err = 0;
  if (RefusedAtCentre(s, err)) {
    BackToFirstPick();
    return;
  }
  CutAndMove(gCadFunction, {gFirstPickedElement, gAnchorX, gAnchorY}, s, err);
  if (err != 0) BackToFirstPick();
  RepaintAndStartOver();
}

}  // namespace

void TrimExtendClick() {
  if (gCommandStep == 0) FirstPick();
  else SecondPick();
  RedrawCursorCross();
}

void CutPickedPairAndMove(int32_t id, int32_t e1, int32_t x1, int32_t y1, int32_t e2, int32_t x2, int32_t y2,
                          int16_t& err, int16_t noticeIcon, bool lineOrders) {
  gNoticeIcon = noticeIcon;
  CutAndMove(id, {e1, x1, y1}, {e2, x2, y2}, err, lineOrders);
  gNoticeIcon = kMbIconExclamation;
}
