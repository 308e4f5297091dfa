// The preview of every input mode.
#include "drawing/pointer/input_previews.h"

#include "drawing/pointer/guide_lines.h"
#include "drawing/pointer/rubber_bands.h"

namespace {

void StoredBox(int32_t, int32_t) { XorStoredBoxAtAnchor(); }
void HorizontalGuide(int32_t, int32_t y) { DrawModelHorizontalGuide(y); }
void VerticalGuide(int32_t x, int32_t) { DrawModelVerticalGuide(x); }

}  // namespace

// A mode without a case here is a build error, not a silent line.
#pragma GCC diagnostic push
#pragma GCC diagnostic error "-Wswitch"

InputPreview PreviewOf(InputMode mode) {
  using enum InputMode;
  using P = PreviewKind;
  switch (mode) {
    case kLineFromAnchor: return {P::kRubberBand, XorLineFromAnchor};
    case kCircleAroundAnchor: return {P::kRubberBand, XorCircleAroundAnchor};
    case kRectangleFromAnchor: return {P::kRubberBand, XorRectFromAnchor};
    // The recorded stroke is drawn by the steps themselves.
    case kFreehand: return {.kind = P::kFreehand, .figure = XorLineFromAnchor, .stepsDrawAtClick = true};
    case kCircleAroundCursor: return {P::kRubberBand, XorCircleAroundCursor};
    case kEllipseFromAnchor: return {P::kRubberBand, XorEllipseFromAnchor};
    case kCircleStoredRadius: return {P::kRubberBand, XorCircleStoredRadius};
    case kBoxAtCursor: return {P::kRubberBand, XorBoxAtCursor};
    case kHorizontalGuide:
      return {.kind = P::kGuide, .figure = HorizontalGuide, .stepsDrawAtClick = true, .shownOnActivation = true};
    // The limit lines are drawn by their line mode; a click moves the line from the anchor.
    case kLimitLines: return {.kind = P::kLimitLines, .figure = XorLineFromAnchor, .stepsDrawAtClick = true};
    case kPlotRectangle: return {P::kPlotRectangle, XorRectFromAnchor};
    case kTangentLine: return {P::kTangentLine, XorLineFromAnchor};
    // The placement's steps draw its boxes at a click themselves.
    case kOffsetBox:
      return {.kind = P::kRubberBand, .figure = XorOffsetBoxAtCursor, .stepsDrawAtClick = true,
              .shownOnActivation = true};
    case kStoredBox: return {.kind = P::kPlacement, .figure = StoredBox, .stepsDrawAtClick = true};
    case kTwoLinesToCursor: return {P::kRubberBand, XorTwoLinesToCursor};
    case kPlotFrameAtCursor:
      return {.kind = P::kRubberBand, .figure = XorPlotFrameAtCursor, .shownOnActivation = true};
    case kPlotFrameFromAnchor: return {P::kRubberBand, XorPlotFrameFromAnchor};
    case kVerticalGuide:
      return {.kind = P::kGuide, .figure = VerticalGuide, .stepsDrawAtClick = true, .shownOnActivation = true};
    case kThreadCircle: return {P::kRubberBand, XorThreadCircleAtCursor};
    case kArcMoveCentre: return {P::kRubberBandAtCursor, XorArcMoveCentre};
    case kArcMoveStart: return {P::kRubberBandAtCursor, XorArcMoveStart};
    case kArcMoveEnd: return {P::kRubberBandAtCursor, XorArcMoveEnd};
    case kModeCount: break;
  }
  // Only a value no mode names comes here (the count among them): the line.
  return {P::kRubberBand, XorLineFromAnchor};
}

#pragma GCC diagnostic pop
