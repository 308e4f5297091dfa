// The preview of every input mode, in one place: what pointer tracking draws
// for a running command (tracking.cpp) is PreviewOf(mode). Its switch names
// every InputMode and has no default, and a missing case fails the build, so
// an input mode added to the command table does not compile until it has its
// preview here.
#pragma once
#include <cstdint>

#include "drawing/commands/command_table.h"

// How pointer tracking treats a mode's figure: on a move (the figure removed at
// gPreviewX/Y, drawn at gCursorX/Y), after a click (drawn once), on a snap and
// on the frame's repaint (drawn at the cursor).
enum class PreviewKind : uint8_t {
  kRubberBand,          // the figure alone
  kRubberBandAtCursor,  // after a click drawn at the cursor, the grabbed point:
                        // the arc bands store the arc they draw
  kGuide,               // a guide line across the frame and no cross; a click
                        // or snap moves the line from the anchor, the repaint
                        // clears the frame first
  kLimitLines,          // the two height limit lines by gModelLineMode, no cross
  kPlotRectangle,       // the figure and the plot scale it gives in the info panel
  kTangentLine,         // the line from the tangent point, which the pointer moves
  kPlacement,           // the stored box, rescaled by the pointer while gPreviewToggle is on
  kFreehand,            // each move stores a segment; no cross while recording
};

// The figure at a position (1/100 mm), drawn once with the frame's pen.
using PreviewFigure = void (*)(int32_t x, int32_t y);

struct InputPreview {
  PreviewKind kind = PreviewKind::kRubberBand;
  PreviewFigure figure = nullptr;  // never nullptr
  // The command's own steps draw the figure at a click, so the tail every
  // click runs leaves it to them (the repaint's figure would be a second one).
  bool stepsDrawAtClick = false;
  // A set-up that starts the command running shows the figure at the cursor
  // at once, before the first move.
  bool shownOnActivation = false;
};

InputPreview PreviewOf(InputMode mode);
