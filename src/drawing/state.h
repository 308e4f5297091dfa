// Global state of the drawing display: the view window's scale and frame,
// the stored views, grid and snap steps, scroll bars, the drawing frame of the
// primitives, the pointer position, and the drawing-wide display values the
// painters read. ResetDrawingState puts everything back as at program start.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "core/lathe_flags.h"
#include "startup/drawing_defaults.h"

// A stored view: left (smallest x), top (largest y), right, bottom, 1/100 mm.
struct ViewRecord {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
};

// The frame last handed to the primitives: the pixel clip rectangle (both
// edges inside), the visible window and the scale.
struct DrawFrameRecord {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
  int32_t xMin = 0;
  int32_t xMax = 0;
  int32_t yMin = 0;
  int32_t yMax = 0;
  float scale = 0;
};

// ---- View (the visible window itself is gViewXMin .. gViewYMax of the core) ----

inline float gViewScale = 0;      // pixels per 1/100 mm
inline float gFullViewScale = 0;  // scale at which the whole work area fits
// Usable size of the drawing frame; the frame itself is 3 pixels larger.
inline int32_t gFrameWidthPx = 0;
inline int32_t gFrameHeightPx = 0;
// Extent of the machine table in y and x, 1/100 mm, from gMachineType.
inline float gWorkAreaHeight = 32000;
inline float gWorkAreaWidth = 20000;
// Slots 0 and 1: the view shown and the previous one; slot 2: the request.
inline std::array<ViewRecord, 3> gViewStack{};
inline int16_t gViewIndex = 0;
// 0 while the view code changes the check mark of the view tools.
inline int16_t gToolClicksEnabled = -1;

// Grid and snap steps (1/100 mm) for the whole table, for a zoomed view, and
// the ones in force.
inline int32_t gGridStepTable = 1000;
inline int32_t gGridStepZoomed = 1000;
inline int32_t gGridStepActive = 1000;
inline int32_t gSnapStepTable = 1000;
inline int32_t gSnapStepZoomed = 100;
inline int32_t gSnapStep = 1000;
// Bit 0 snap to grid, bit 1 grid shown, bit 2 ruler shown, bit 3 construction snap.
inline int16_t gGridFlags = 0;

// Scroll positions 0 .. 0xFFFE over the table; bar value = pos - 0x7FFF
// (horizontal) and 0x7FFF - pos (vertical).
inline int32_t gScrollPosX = 0x7FFF;
inline int32_t gScrollPosY = 0x7FFF;
// 0 idle, 2 while the program sets a bar's value, 1 (x only) while the view
// follows the bars.
inline int16_t gScrollStateX = 0;
inline int16_t gScrollStateY = 0;

inline DrawFrameRecord gDrawFrame{};

// The grid message is shown once each time the grid becomes too fine, after
// the repaint: true while the grid is too fine and that was told, or is to be.
inline bool gGridTooFine = false;
inline bool gGridNoticePending = false;

// The view range of the 2D table simulation, 1/100 mm: X and Y are the
// extent of its YX picture, Z that of its ZX picture. A new work area resets
// it (SetWorkAreaByMachineType).
inline int32_t gSimViewXFrom = 0;
inline int32_t gSimViewXTo = 0;
inline int32_t gSimViewYFrom = 0;
inline int32_t gSimViewYTo = 0;
inline int32_t gSimViewZFrom = 0;
inline int32_t gSimViewZTo = 0;

// ---- Pointer and window state ----

// Pointer position in 1/100 mm and in frame pixels.
inline int32_t gCursorX = 0;
inline int32_t gCursorY = 0;
inline int32_t gCursorPixelX = 0;
inline int32_t gCursorPixelY = 0;
// Bit 0 hover search on, bit 1 pointer moved, bit 2 candidate highlighted.
inline int16_t gPickFlags = 0;
// The main window's mode gMainWindowMode: core/state.h.
// 0 while the drawing frame is being laid out or zoomed; the drawing tools
// wait for -1.
inline int16_t gDrawFrameReady = -1;

// ---- Drawing-wide display values ----
// Set at start-up by the drawing defaults (through the settings hooks), by
// the dialogs and the drawing commands; the painters read them. (The layer
// and table colours, the machine type, the marker size and the text font are
// the settings' values, startup/state.h.)

// Colour of highlighted elements and of every point marker (RGB 128, 0, 0).
inline int32_t gSelectionColor = kSelectionColor;
// Dash masks 1..8 (0 unused); 7 is the auxiliary-line pattern.
inline std::array<int16_t, 9> gLineDashPatterns = LineDashPatternDefaults();
// -1 while auxiliary lines are shown.
inline int16_t gShowHelpLines = 0;
// Drawing scale factor, 1.0 = 1:1.
inline float gDrawingScale = 1.0f;
// gLatheFlags, the turning view's orientation: core/lathe_flags.h.
// Set when the drawing holds sections of a 3D model; -1 while one is shown.
inline int16_t gHasModelSections = 0;
inline int16_t gModelSectionalView = 0;
// True while the clipboard picture is painted: the element painters leave
// out their point markers (but the lathe auxiliary axis's) and the 3D types.
inline bool gClipboardPainting = false;
// Layer of the lathe view's material display; the lathe repaint sets 0, which
// switches that display off.
inline int32_t gLatheContourLayer = 0;

// Resets the values above as at program start.
void ResetDrawingState();
