// The pocket of a contour with its islands, contour tracing and the import
// of a result file: element records to segments and library lines, and the
// results back to elements, every change by copy after one undo point.
#include "cam/toolpaths/pocket_commands.h"

#include <cmath>
#include <fstream>

#include "cam/geometry/busy_command.h"
#include "cam/geometry/element_edit.h"
#include "cam/geometry/geometry_hooks.h"
#include "cam/geometry/kontur.h"
#include "cam/geometry/state.h"
#include "cam/linker/state.h"
#include "cam/toolpaths/clearing.h"
#include "cam/toolpaths/exchange_files.h"
#include "cam/toolpaths/state.h"
#include "cam/toolpaths/toolpath_helpers.h"
#include "core/drawing_state.h"
#include "core/geometry/angles.h"
#include "core/geometry/chord_points.h"
#include "core/geometry/curve_points.h"
#include "core/path_helpers.h"
#include "core/services/error_report.h"
#include "core/services/status_bar.h"
#include "core/services/ui_services.h"
#include "core/services/user_abort.h"
#include "core/services/view_hooks.h"
#include "core/stores/store_state.h"
#include "core/stores/stores.h"
#include "core/stores/undo_point.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "machine/cycles/cycle_state.h"
#include "platform/c_numbers.h"
#include "platform/contourlib/contourlib.h"
#include "startup/state.h"

namespace {

// The state of an element whose geometry has been collected. GenerateTasche relies on it twice: to
// pass over islands already taken, and to find the originals that move to layer 9.
constexpr int16_t kCollectedMark = 255;

// Halves go up here, so 2.5 gives 3 and -2.5 gives -2. RoundEven sends them to the even neighbour
// in the default rounding mode, so 2.5 gives 2.
int32_t Round(double v) { return static_cast<int32_t>(std::floor(v + 0.5)); }
int32_t RoundEven(double v) { return static_cast<int32_t>(std::nearbyint(v)); }

// capacity is the highest usable index, not a count, so the list holds capacity + 1 records. With
// capacity 100, the record at index 101 raises it to 200 and the list to 201 entries. The segment
// comes by value so that its contour number can be set without touching the caller's.
void Append(std::vector<PathSegmentRecord>& list, int32_t& capacity, int32_t& last, PathSegmentRecord s,
            int32_t contourNo) {
  ++last;
  if (last > capacity) capacity += 100;
  if (list.size() < static_cast<size_t>(capacity) + 1) list.resize(static_cast<size_t>(capacity) + 1);
  s.contourNo = contourNo;
  list[static_cast<size_t>(last)] = s;
}

// The store is told about its current block, so this must be called while r belongs to the element
// sought last, before another seek.
void Mark(ElementRecord& r) {
  r.state = kCollectedMark;
  gElementStore.MarkCurrentBlockChanged();
}

// The library's text, or ours for an empty result, in a box.
void ShowLibraryFailure(const ToolpathRun& run) {
  const std::string text = run.libraryCode != 0 ? run.message : LoadResText(texts::kNoPath);
  ShowMessageBox(text, kMbOk, FormatResText1(texts::kErrorTitle, kProductName));
}

// A new element as the drawing commands give it.
ElementRecord NewElement(int16_t type, int16_t layer) {
  ElementRecord e;
  e.type = type;
  e.layer = layer;
  // The clamp keeps the table index between 0 and 10, while e.layer itself keeps the value passed
  // in.
  e.color = gLayerColors[static_cast<size_t>(std::clamp<int16_t>(layer, 0, 10))];
  e.visible = -1;
  e.section = gCurrentSection;
  return e;
}

}  // namespace

// Turns the contour around element into segments with the given contour number and marks the
// elements it used. px and py follow the end of the path so that arcs can be given the right
// direction. When it returns with an error, segments already appended and marks already set stay;
// the caller has to discard them.
void CollectKonturSegments(int32_t element, int32_t contourNo, std::vector<PathSegmentRecord>& list,
                           int32_t& capacity, int32_t& last, int16_t planeFlag, int16_t& error) {
  int32_t first = 0, lastIndex = 0;
  FindKonturRange(element, first, lastIndex, error);
  if (error != 0) return;
  int32_t px = 0, py = 0;
  for (int32_t i = first; i <= lastIndex; ++i) {
    ElementRecord* p = SeekElement(i, error);
    if (p == nullptr) return;
    // The copy keeps type, points and angles at hand while the run case below seeks other
    // elements.
    const ElementRecord r = *p;
    // planeFlag swaps the Y values alone for linkY1 and linkY2; X is the same in both cases.
    const int32_t ax = r.x1, ay = planeFlag != 0 ? r.linkY1 : r.y1;
    const int32_t bx = r.x2, by = planeFlag != 0 ? r.linkY2 : r.y2;
    switch (r.type) {
      case kElLine:
        Append(list, capacity, last, MakePathSegment(kSegLine, ax, ay, bx, by), contourNo);
        px = bx; py = by;
        Mark(*p);
        break;
      case kElCircle:
        // Point 1 lies on the circle and point 2 is its centre, so the segment starts and ends at
        // the same point.
        Append(list, capacity, last, MakePathSegment(kSegFullCircleCw, ax, ay, ax, ay, bx, by), contourNo);
        Mark(*p);
        break;
      case kElRectangle: {
        // For a rectangle x2 and y2 hold length and width, and the two angles give the directions
        // of the sides. Corner (0, 0), length 1000, width 500 and angles of 0 and 90 degrees give
        // (0, 0), (1000, 0), (1000, 500), (0, 500); the modulo 4 closes the last side.
        const double L = bx, W = by;
        const int32_t ux = RoundEven(L * std::cos(r.angle1)), uy = RoundEven(L * std::sin(r.angle1));
        const int32_t vx = RoundEven(W * std::cos(r.angle2)), vy = RoundEven(W * std::sin(r.angle2));
        const int32_t c[4][2] = {{ax, ay}, {ax + ux, ay + uy}, {ax + ux + vx, ay + uy + vy}, {ax + vx, ay + vy}};
        for (int k = 0; k < 4; ++k)
          Append(list, capacity, last,
                 MakePathSegment(kSegLine, c[k][0], c[k][1], c[(k + 1) % 4][0], c[(k + 1) % 4][1]), contourNo);
        Mark(*p);
        break;
      }
      case kElPolygon:
      case kElFreehand:
      case kElCurveInterpolation:
      case kElCurveApproximation: {
        int32_t runFirst = 0, runLast = 0;
        // The entire run is handled at once, whichever member was reached first.
        GetElementRunRange(i, runFirst, runLast, error);
        if (error != 0) return;
        std::vector<CurvePoint> control;
        int16_t lastType = r.type;
        for (int32_t k = runFirst; k <= runLast; ++k) {
          ElementRecord* m = SeekElement(k, error);
          if (m == nullptr) return;
          const int32_t my1 = planeFlag != 0 ? m->linkY1 : m->y1, my2 = planeFlag != 0 ? m->linkY2 : m->y2;
          if (r.type == kElPolygon || r.type == kElFreehand) {
            Append(list, capacity, last, MakePathSegment(kSegLine, m->x1, my1, m->x2, my2), contourNo);
          } else {
            // Curve members give their start points, and the last one its end point too, so a run
            // of three members yields four control points. The curve is computed after the loop,
            // when the set is complete.
            control.push_back({m->x1, my1});
            if (k == runLast) control.push_back({m->x2, my2});
          }
          lastType = m->type;
          px = m->x2; py = my2;
          Mark(*m);
        }
        if (!control.empty() && runLast - runFirst + 1 <= 32000) {
          const int16_t n = CountCurvePoints(control);
          if (n > 0) {
            // The points lie at indices 0 to 2n: with n = 10 the buffer has 21 entries and the
            // last index is 20.
            std::vector<CurvePoint> pts(static_cast<size_t>(2 * n + 1));
            int16_t count = static_cast<int16_t>(2 * n);
            if (lastType == kElCurveInterpolation) Curves().ComputeInterpolationCurve(control, pts, count);
            else Curves().ComputeApproximationCurve(control, pts, count);
            CurvePoint from = pts[0];
            for (int32_t k = 1; k <= count && k < static_cast<int32_t>(pts.size()); ++k) {
              // Rounded curve points can coincide. Skipping a repeat avoids a line of length zero
              // and loses nothing, since from already holds the same point.
              if (pts[static_cast<size_t>(k)].x == pts[static_cast<size_t>(k - 1)].x &&
                  pts[static_cast<size_t>(k)].y == pts[static_cast<size_t>(k - 1)].y)
                continue;
              Append(list, capacity, last, MakePathSegment(kSegLine, from.x, from.y, pts[static_cast<size_t>(k)].x,
                                               pts[static_cast<size_t>(k)].y), contourNo);
              from = pts[static_cast<size_t>(k)];
            }
          }
        }
        // Moves on to the run's end so that the outer loop does not collect its remaining members
        // a second time.
        i = runLast;
        break;
      }
      case kElArc: {
        // Point 1 is the arc's start, point 2 its centre, and the other end is worked out from
        // angle2 and the radius. Rounding it to whole hundredths matters, because the next test
        // compares for exact equality.
        const float rad = std::hypot(static_cast<float>(ax - bx), static_cast<float>(ay - by));
        const int32_t ex = bx + Round(rad * std::cos(r.angle2)), ey = by + Round(rad * std::sin(r.angle2));
        // An arc is stored clockwise from point 1. If the path has already arrived at its far end,
        // the arc is run backwards, counter-clockwise. With centre (0, 0), point 1 at (0, 1000)
        // and angle2 = 0 the far end is (1000, 0): a path standing there goes counter-clockwise to
        // (0, 1000), otherwise the arc goes clockwise from (0, 1000).
        if (px == ex && py == ey) {
          Append(list, capacity, last, MakePathSegment(kSegArcCcw, ex, ey, ax, ay, bx, by), contourNo);
          px = ax; py = ay;
        } else {
          Append(list, capacity, last, MakePathSegment(kSegArcCw, ax, ay, ex, ey, bx, by), contourNo);
          px = ex; py = ey;
        }
        Mark(*p);
        break;
      }
      case kElSlot: {
        // The length includes both round ends, so the straight sides measure length less width.
        // Length 3000 and width 1000 from (0, 0), with angles of 0 and 90 degrees, give sides from
        // (0, 0) to (2000, 0) and from (2000, 1000) to (0, 1000), with half circles about (2000,
        // 500) and (0, 500).
        const double L = bx, W = by;
        const int32_t c0x = ax, c0y = ay;
        const int32_t c1x = c0x + Round((L - W) * std::cos(r.angle1)), c1y = c0y + Round((L - W) * std::sin(r.angle1));
        const int32_t wx = Round(W * std::cos(r.angle2)), wy = Round(W * std::sin(r.angle2));
        const int32_t c2x = c1x + wx, c2y = c1y + wy, c3x = c0x + wx, c3y = c0y + wy;
        // Adding in double keeps the sum of two large coordinates from overflowing. The floor
        // rounds downwards for negative sums too: -3 gives -2.
        auto half = [](int32_t a, int32_t b) { return static_cast<int32_t>(std::floor((a + static_cast<double>(b)) / 2)); };
        Append(list, capacity, last, MakePathSegment(kSegLine, c0x, c0y, c1x, c1y), contourNo);
        Append(list, capacity, last,
               MakePathSegment(kSegHalfCircleCcw, c1x, c1y, c2x, c2y, half(c1x, c2x), half(c1y, c2y)), contourNo);
        Append(list, capacity, last, MakePathSegment(kSegLine, c2x, c2y, c3x, c3y), contourNo);
        Append(list, capacity, last,
               MakePathSegment(kSegHalfCircleCcw, c3x, c3y, c0x, c0y, half(c0x, c3x), half(c0y, c3y)), contourNo);
        Mark(*p);
        break;
      }
      case kElEllipse: {
        // Point 2 is the centre, and the distances to point 1 in X and Y are the half axes. The
        // outline becomes 72 chords, one per 5 degrees.
        const float a = static_cast<float>(std::abs(ax - bx)), b = static_cast<float>(std::abs(ay - by));
        int32_t qx = bx + std::abs(ax - bx), qy = by;
        const int32_t q0x = qx, q0y = qy;
        for (int k = 1; k <= 71; ++k) {
          const float t = TenthDegreesToRadians(static_cast<int16_t>(50 * k));
          const int32_t nx = bx + Round(a * std::cos(t)), ny = by + Round(b * std::sin(t));
          Append(list, capacity, last, MakePathSegment(kSegLine, qx, qy, nx, ny), contourNo);
          qx = nx; qy = ny;
        }
        // The last chord, from 355 degrees, goes to the stored first point instead of a computed
        // one, so the outline closes exactly.
        Append(list, capacity, last, MakePathSegment(kSegLine, qx, qy, q0x, q0y), contourNo);
        px = q0x; py = q0y;
        Mark(*p);
        break;
      }
      // Other types give no segment and get no mark, so GenerateTasche leaves them on their layer.
      default:
        break;
    }
  }
}

// Collects the outer contour as number 0 and its islands as 1, 2 and so on, has the library clear
// them, moves the originals to layer 9 and adds the paths on the picked layer. Originals are
// touched only after the library has succeeded. The picked element may belong to the outer contour
// or to an island.
void GenerateTasche(int32_t& picked, int16_t& error) {
  error = 0;
  BusyCommand busy;
  const int32_t layer9Colour = gLayerColors[9];
  // Marks left from an earlier command would hide islands from the search below or send unrelated
  // elements to layer 9.
  ResetAllElementStates();
  ElementRecord* p = SeekElement(picked, error);
  if (p == nullptr) return;
  const ElementRecord pickedRec = *p;
  SetStatusPrompt(LoadResText(texts::kPleaseWait));
  const int16_t L = pickedRec.layer;
  // Leaves before the undo point is set, so a pick on layer 9 or above changes no geometry and
  // picked keeps its value.
  if (L >= 9) {
    ResetAllElementStates();
    SetStatusPrompt(LoadResText(texts::kPickPart));
    return;
  }
  const int32_t colour = gLayerColors[static_cast<size_t>(L)];
  int32_t K = pickedRec.contourId;
  int32_t start = picked;
  // An island names its outer contour in islandOf. The search takes the first present element with
  // that contourId; indices begin at 1, so a start of 0 means none was found.
  if (pickedRec.islandOf != 0) {
    K = pickedRec.islandOf;
    start = 0;
    for (int32_t i = 1; i < gElementCount && error == 0; ++i) {
      const ElementRecord* r = SeekElement(i, error);
      if (r != nullptr && r->deleted == kElementPresent && r->contourId == K) { start = i; break; }
    }
    if (error == 0 && start == 0) error = kErrIslandWithoutOuter;
  }
  bool ran = false;
  if (error == 0) {
    SetUndoPoint();
    gUndoKind = 1;
    // 101 records match a capacity of 100, which Append reads as the highest index.
    std::vector<PathSegmentRecord> list(101);
    int32_t capacity = 100, last = -1;
    CollectKonturSegments(start, 0, list, capacity, last, 0, error);
    int32_t count = 0;
    // Islands belong to a contour; an element outside every contour has none.
    while (error == 0 && K != 0) {
      int32_t found = 0;
      // Collecting an island sets its state to 255, so the test for state 0 finds a different one
      // on each pass, and the loop ends when none is left.
      for (int32_t i = 1; i < gElementCount && error == 0; ++i) {
        const ElementRecord* r = SeekElement(i, error);
        if (r != nullptr && r->deleted == kElementPresent && r->state == 0 && r->islandOf == K) { found = i; break; }
      }
      if (found == 0 || error != 0) break;
      CollectKonturSegments(found, ++count, list, capacity, last, 0, error);
    }
    ToolpathRun run;
    if (error == 0) {
      ToolpathTool tool;
      tool.radius = static_cast<float>(gBahnKorrToolRadius);
      tool.scale = 1.0f;
      tool.helixOn = gCurrentHelixOn;
      tool.helixPercent = gCurrentHelixPercent;
      ran = true;
      // On return list and last hold the tool paths. The source segments are gone from then on,
      // but the elements still carry their marks.
      ClearContourPocketsWith(tool, list, 0, last, gPocketKind, gPocketOverlapPercent, gPocketAngle, error, &run);
      // The library's failure leaves error at 0. It is shown in its own box, the drawing is rolled
      // back, and clearing ran skips the remaining steps and keeps the pick.
      if (error == 0 && (run.libraryCode != 0 || run.emptyResult)) {
        ShowLibraryFailure(run);
        RollBackToUndoPoint();
        ran = false;
      }
    }
    if (error == 0 && ran) {
      // The contour and its islands move to layer 9, keeping their links.
      for (int32_t i = 1; i <= gUndoMark && error == 0; ++i) {
        ElementRecord* r = SeekElement(i, error);
        if (r == nullptr || r->state != kCollectedMark) continue;
        // Copied before the original is marked deleted, so that the copy stays a present element.
        // Its state is cleared as well, which keeps it from being taken for an uncollected
        // original.
        ElementRecord copy = *r;
        MarkElementDeleted(*r);
        r->state = 0;
        // The change to the original is flagged before the append, while its block is still the
        // current one.
        gElementStore.MarkCurrentBlockChanged();
        copy.layer = 9;
        copy.color = layer9Colour;
        copy.state = 0;
        if (!AppendCommandCopy(copy, error)) break;
      }
    }
    if (error == 0 && ran) {
      gPartCounter = 0;
      for (int32_t i = 0; i <= last && error == 0; ++i) {
        const PathSegmentRecord& s = list[static_cast<size_t>(i)];
        ElementRecord e;
        if (s.kind == kSegLine) {
          e = NewElement(kElLine, L);
          e.x1 = s.startX; e.y1 = s.startY; e.x2 = s.endX; e.y2 = s.endY;
        } else if (s.kind == kSegArcCw || s.kind == kSegArcCcw) {
          e = NewElement(kElArc, L);
          // Arc elements run clockwise from point 1, so a counter-clockwise segment is stored from
          // its end. One from (1000, 0) to (0, 1000) about (0, 0) gets point 1 = (0, 1000), and
          // angle2 points to (1000, 0). CollectKonturSegments relies on the same order when it
          // reads arcs.
          const bool cw = s.kind == kSegArcCw;
          e.x1 = cw ? s.startX : s.endX;
          e.y1 = cw ? s.startY : s.endY;
          e.x2 = s.centreX; e.y2 = s.centreY;
          e.angle1 = CalcVectorAngle(e.x1 - s.centreX, e.y1 - s.centreY);
          e.angle2 = cw ? CalcVectorAngle(s.endX - s.centreX, s.endY - s.centreY)
                        : CalcVectorAngle(s.startX - s.centreX, s.startY - s.centreY);
        } else if (s.kind == kSegPocketCircle) {
          e = NewElement(kElCircle, 10);
          e.color = 255;
          e.x1 = s.startX; e.y1 = s.startY; e.x2 = s.centreX; e.y2 = s.centreY;
        } else {
          // Segments of other kinds leave no element and use up no group number, so the numbers in
          // the group stay consecutive.
          continue;
        }
        // Helix circles on layer 10 keep their own colour; the paths take that of the picked
        // layer.
        if (e.layer != 10) e.color = colour;
        e.lineWidth = 1;
        e.linePattern = -1;
        e.groupSeq = ++gPartCounter;
        if (!AppendCommandCopy(e, error)) break;
      }
    }
  }
  // The pick is dropped once the library has delivered, even if adding an element failed
  // afterwards, and also when an island has no outer contour. After a library failure it stays, so
  // the user can change the settings and try again.
  if (ran || error == kErrIslandWithoutOuter) {
    picked = 0;
    GeometryView().SetSelectedElement(0);
  }
  View().RedrawDrawing();
  ResetAllElementStates();
  if (error > 0) ReportControllerError(error);
  SetStatusPrompt(LoadResText(texts::kPickPart));
}

namespace {

std::string Mm(int32_t v) { return ExchangeValue(v); }
// The leading blank parts the number from the word before it, since the callers join the pieces
// without one.
std::string MmD(double v) { return " " + contourlib::FormatExchangeNumber(v); }

// The element's new layer pattern: the current line type's on layer 9.
int16_t PatternFor(int16_t layer) { return layer == 9 ? GeometryView().LineDashPattern(gCurrentLineType) : -1; }

ElementRecord ResultElement(int16_t layer) {
  ElementRecord e = NewElement(kElLine, layer);
  e.lineWidth = gCurrentLineWidth;
  e.linePattern = PatternFor(layer);
  e.viewCode = 0;
  return e;
}

// A result line as a new element: a line, an arc kept or turned into a line,
// nothing. 507 and 508 are rated as the readers of these files do.
bool ResultLineToElement(const std::vector<std::string>& w, int16_t layer, bool circlesOnLayer9, ElementRecord& e) {
  // The words are the layer, the record code and then coordinates in millimetres. A missing
  // coordinate reads as 0, but w[1] is used unchecked, so the caller must pass at least two words.
  auto at = [&](size_t k) { return k < w.size() ? MmTextToHundredthsMm(w[k]) : 0; };
  e = ResultElement(layer);
  if (w[1] == "505") {
    // A line with equal ends is refused; the caller then skips it without an error.
    e.x1 = at(2); e.y1 = at(3); e.x2 = at(4); e.y2 = at(5);
    return !(e.x1 == e.x2 && e.y1 == e.y2);
  }
  if (w[1] == "547" || w[1] == "548") {
    e.type = kElCircle;
    e.x1 = at(2); e.y1 = at(3); e.x2 = at(4); e.y2 = at(5);
    return !(e.x1 == e.x2 && e.y1 == e.y2);
  }
  const bool cw = w[1] == "507";
  const int32_t sx = at(2), sy = at(3), cx = at(4), cy = at(5), ex = at(6), ey = at(7);
  // The ends of a 507 arc are swapped so that both directions reach the check in counter-clockwise
  // order. Rating 0 gives a full circle or nothing, 1 a straight line, and other ratings keep the
  // arc.
  const int16_t rate = cw ? CheckArcSegment(ex, ey, cx, cy, sx, sy) : CheckArcSegment(sx, sy, cx, cy, ex, ey);
  if (rate == 0) {
    // A full circle survives only for the file import and only on layer 9; tracing passes false
    // and drops it.
    if (!circlesOnLayer9 || layer != 9 || (sx == cx && sy == cy)) return false;
    e.type = kElCircle;
    e.x1 = sx; e.y1 = sy; e.x2 = cx; e.y2 = cy;
    return true;
  }
  if (rate == 1) {
    e.x1 = sx; e.y1 = sy; e.x2 = ex; e.y2 = ey;
    return true;
  }
  e.type = kElArc;
  e.x1 = cw ? sx : ex;
  e.y1 = cw ? sy : ey;
  e.x2 = cx; e.y2 = cy;
  e.angle1 = CalcVectorAngle(e.x1 - cx, e.y1 - cy);
  e.angle2 = cw ? CalcVectorAngle(ex - cx, ey - cy) : CalcVectorAngle(sx - cx, sy - cy);
  return true;
}

}  // namespace

// Writes the waiting loose elements as text lines, deletes them, lets the contour library join
// them and adds its result. Deleting comes before the library run, so the undo point set at the
// start is what brings the elements back if the run fails.
void TraceElementsToContours() {
  int16_t error = 0;
  BusyCommand busy;
  SetUndoPoint();
  gUndoKind = 1;
  std::vector<std::string> lines, output;
  // Must be called after an element's coordinates have been written to lines.
  auto take = [&](ElementRecord& r) {
    MarkElementDeleted(r);
    r.state = 0;
    gElementStore.MarkCurrentBlockChanged();
  };
  for (int32_t i = 1; i < gElementCount && error == 0; ++i) {
    ElementRecord* p = SeekElement(i, error);
    if (p == nullptr) break;
    // State -1 picks out the elements to trace, so the states may not be reset before this loop.
    // Grouped elements and those already in a contour are left alone.
    if (p->deleted != kElementPresent || p->groupSeq != 0 || p->contourId != 0 || p->state != -1) continue;
    const std::string layer = std::to_string(p->layer);
    if (p->type == kElLine) {
      lines.push_back(layer + " 505" + Mm(p->x1) + Mm(p->y1) + Mm(p->x2) + Mm(p->y2));
      take(*p);
    } else if (p->type == kElArc) {
      // The stored values are hundredths of a millimetre. The arc's end is computed in millimetres
      // and passed on without rounding to hundredths first.
      const double r = std::hypot((p->x1 - p->x2) / 100.0, (p->y1 - p->y2) / 100.0);
      lines.push_back(layer + " 507" + Mm(p->x1) + Mm(p->y1) + Mm(p->x2) + Mm(p->y2) +
                      MmD(p->x2 / 100.0 + r * std::cos(p->angle2)) + MmD(p->y2 / 100.0 + r * std::sin(p->angle2)));
      take(*p);
    } else if ((p->type == kElPolygon || p->type == kElFreehand || p->type == kElCurveInterpolation ||
                p->type == kElCurveApproximation) && p->runSeq == 1) {
      // Only the first member of a run gets here. The whole run is then read in one go, and i
      // jumps to its last member.
      const int16_t type = p->type;
      int32_t first = 0, last = 0;
      GetElementRunRange(i, first, last, error);
      if (error != 0) break;
      const ElementRecord* f = SeekElement(first, error);
      if (f == nullptr) break;
      const int32_t fx = f->x1, fy = f->y1;
      const ElementRecord* l = SeekElement(last, error);
      if (l == nullptr) break;
      if (l->x2 == fx && l->y2 == fy) { i = last; continue; }  // closed runs stay
      std::vector<CurvePoint> control;
      std::string runLayer;
      for (int32_t k = first; k <= last && error == 0; ++k) {
        ElementRecord* m = SeekElement(k, error);
        if (m == nullptr) break;
        runLayer = std::to_string(m->layer);
        if (type == kElPolygon || type == kElFreehand) {
          lines.push_back(runLayer + " 505" + Mm(m->x1) + Mm(m->y1) + Mm(m->x2) + Mm(m->y2));
        } else {
          control.push_back({m->x1, m->y1});
          if (k == last) control.push_back({m->x2, m->y2});
        }
        take(*m);
      }
      if (!control.empty() && last - first + 1 <= 32000) {
        const int16_t n = CountCurvePoints(control);
        if (n > 0) {
          std::vector<CurvePoint> pts(static_cast<size_t>(4 * n + 1));
          int16_t count = static_cast<int16_t>(2 * n);
          if (type == kElCurveInterpolation) Curves().ComputeInterpolationCurve(control, pts, count);
          else Curves().ComputeApproximationCurve(control, pts, count);
          for (int32_t k = 1; k <= count && k < static_cast<int32_t>(pts.size()); ++k) {
            const CurvePoint& a = pts[static_cast<size_t>(k - 1)];
            const CurvePoint& b = pts[static_cast<size_t>(k)];
            // Points that coincide after rounding would send the library a line of length zero.
            if (a.x == b.x && a.y == b.y) continue;
            lines.push_back(runLayer + " 505" + Mm(a.x) + Mm(a.y) + Mm(b.x) + Mm(b.y));
          }
        }
      }
      i = last;
    }
  }
  const std::vector<std::string> params{"[CAD-parameter]", "Funktion=Verfolge", "FANGRAD=" + std::string(gTraceCaptureRadius < 0 ? "" : " ") +
                                            FormatTechNumber(gTraceCaptureRadius),
                                        "LAYERMODUS=1"};
  if (error == 0) {
    // The pocket-clearing library's work file goes before every contour run.
    DeleteClearingTempFile();
    const int32_t rc = contourlib::RunLines(params, lines, output);
    // Negative and positive return codes become two different errors; 0 is success.
    if (rc < 0) error = kErrReduceNegative;
    else if (rc > 0) error = kErrReducePositive;
    // A failed run gives the taken elements back instead of leaving them
    // deleted behind the message.
    if (error != 0) RollBackToUndoPoint();
  }
  // Set when AppendCommandCopy has failed, because the store has then told the user and a second
  // report at the end would repeat it.
  bool told = false;
  if (error == 0) {
    for (const std::string& line : output) {
      if (error != 0) break;
      const std::vector<std::string> w = ExchangeWords(line);
      if (w.size() < 2 || (w[1] != "505" && w[1] != "507" && w[1] != "508")) continue;
      if (gElementStoreHasRoom == 0) { error = kErrStoreFull; break; }
      double lv = CNumber(w[0]);
      if (!std::isfinite(lv)) lv = 0;
      // The layer is rounded and held between 1 and 9, so 2.6 gives 3 and 12 gives 9. Text that is
      // no finite number was set to 0 above and lands on layer 1.
      const int16_t layer = static_cast<int16_t>(std::clamp<int32_t>(RoundEven(lv), 1, 9));
      ElementRecord e;
      if (!ResultLineToElement(w, layer, false, e)) continue;
      if (!AppendCommandCopy(e, error)) {
        told = true;
        break;
      }
    }
  }
  if (gSurfSchnittOpen == -1) View().RedrawSurfSchnittView();
  else View().RedrawDrawing();
  // Resetting the states at the end also drops the selection of elements that were not taken.
  ResetAllElementStates();
  if (error > 0 && !told) ReportControllerError(error);
}

// Adds the lines, arcs and circles of the result file as one group, then shifts them into the work
// area. A missing file is reported before the undo point is set, so that case leaves the undo
// state alone.
void ImportClearingResultFile(float workAreaWidth, float workAreaHeight, int16_t& error) {
  error = 0;
  if (DoesFileExist(gContourResultFile) == 0) {
    error = kErrNoResultFile;
    ReportControllerError(error);
    return;
  }
  SetUndoPoint();
  gUndoKind = 1;
  std::ifstream in(gContourResultFile, std::ios::binary);
  std::string line;
  int32_t imported = 0;
  bool haveCentre = false;
  int32_t refX = 0, refY = 0;
  double radius = 0;
  while (error == 0 && std::getline(in, line)) {
    const std::vector<std::string> w = ExchangeWords(line);
    if (w.size() < 2) continue;
    if (w[1] != "505" && w[1] != "507" && w[1] != "508" && w[1] != "547" && w[1] != "548") continue;
    double lv = CNumber(w[0]);
    if (!std::isfinite(lv)) lv = 0;
    // The layer is cut down here, not rounded as in tracing: 2.6 gives 2.
    const int16_t layer = static_cast<int16_t>(std::clamp<double>(std::floor(lv), 1, 9));
    ElementRecord e;
    if (!ResultLineToElement(w, layer, true, e)) continue;
    if (e.type == kElArc || e.type == kElCircle) {
      // The first arc or circle fixes the reference centre, while radius grows to the largest one
      // in the file. A file of lines alone leaves all three at 0.
      if (!haveCentre) { refX = e.x2; refY = e.y2; haveCentre = true; }
      radius = std::max(radius, std::hypot(static_cast<double>(e.x1 - e.x2), static_cast<double>(e.y1 - e.y2)));
    }
    // Skipped lines do not count, so the group is numbered 1, 2, 3 without gaps.
    e.groupSeq = imported + 1;
    if (!AppendCommandCopy(e, error)) return;  // rolled back, the store has told the user
    ++imported;
  }
  // Into the work area, each axis by itself, from the box round the arcs.
  auto shift = [](double lo, double hi, double min, double max) {
    // The lower limit is tested first, so a box wider than the area is aligned at its lower edge.
    // With an area from 0 to 1000, a box from -50 to 300 moves by 50 and one from 700 to 1200 by
    // -200.
    if (lo < min) return min - lo;
    if (hi > max) return max - hi;
    return 0.0;
  };
  // The area is expressed relative to the workpiece zero: width 5000 with the zero at 1000 allows
  // -1000 to 4000.
  const double dx = shift(refX - radius, refX + radius, -gWorkpieceZeroX, std::floor(workAreaWidth) - gWorkpieceZeroX);
  const double dy = shift(refY - radius, refY + radius, -gWorkpieceZeroY, std::floor(workAreaHeight) - gWorkpieceZeroY);
  const int32_t sx = RoundEven(dx), sy = RoundEven(dy);
  if (sx != 0 || sy != 0) {
    for (int32_t i = gUndoMark; i < gElementCount && error == 0; ++i) {
      ElementRecord* r = SeekElement(i, error);
      if (r == nullptr) break;
      // Point 2 is an end of a line or the centre of an arc or circle. Moving both points by the
      // same amount keeps radii and leaves the stored angles valid.
      r->x1 += sx; r->y1 += sy;
      r->x2 += sx; r->y2 += sy;
      gElementStore.MarkCurrentBlockChanged();
    }
  }
  View().RedrawDrawing();
}
