// The input modes of the drawing commands, apart from the command table so
// that the engine state (state.h) can hold one without the table.
#pragma once
#include <cstdint>

// What pointer tracking draws while a command runs (gInputMode holds the one
// in force). The anchor is gAnchorX/Y, the cursor gCursorX/Y. Each mode's
// preview is its case of PreviewOf (drawing/pointer/input_previews.cpp); a
// mode without one does not compile.
enum class InputMode : int16_t {
  kLineFromAnchor = 0,
  kCircleAroundAnchor = 1,
  kRectangleFromAnchor = 2,
  kFreehand = 4,
  kCircleAroundCursor = 5,
  kEllipseFromAnchor = 6,
  kCircleStoredRadius = 7,    // the gears' pitch circle at the cursor
  kBoxAtCursor = 8,           // the rack's box at the cursor
  kHorizontalGuide = 9,       // a model section's guide line
  kLimitLines = 10,           // the section interpolation's height limits
  kPlotRectangle = 11,        // a rectangle with the plot scale it gives
  kTangentLine = 12,
  kOffsetBox = 13,            // a placed symbol's or picture's box at the cursor
  kStoredBox = 14,
  kTwoLinesToCursor = 15,
  kPlotFrameAtCursor = 16,
  kPlotFrameFromAnchor = 17,
  kVerticalGuide = 18,        // the turning axis
  kThreadCircle = 19,
  kArcMoveCentre = 20,
  kArcMoveStart = 21,
  kArcMoveEnd = 22,
  // One past the last mode, no mode itself: a new mode goes above it, with
  // the next number, and this moves up by one.
  kModeCount,
};
