// State of the drawing-command engine: the active command, its step, the
// preview kind pointer tracking draws, what the hover search may pick, the
// anchor and previous click point, and the element being assembled. One owner
// for all of it; ResetCommandState puts it back as at program start.
#pragma once
#include <cstdint>

#include "core/records/element_record.h"
#include "core/records/add_techno_record.h"
#include "drawing/commands/input_mode.h"

// Id of the active command; 0 = no command.
inline int32_t gCadFunction = 0;
// 0 while the active command waits for its first input, 1 once it took it.
inline int16_t gCadFunctionRunning = 0;
// Step counter inside a running command; 0 at activation.
inline int16_t gCommandStep = 0;
// Which rubber band pointer tracking draws between clicks.
inline InputMode gInputMode = InputMode::kLineFromAnchor;
// What the hover search may pick for the active command; 0 = anything (only
// with construction snap on).
inline int16_t gPickKind = 0;
// Global index of the element the hover search found last (< 1: none).
inline int32_t gSelectedElement = 0;
// Last input point of the running command (start of most previews), 1/100 mm.
inline int32_t gAnchorX = 0;
inline int32_t gAnchorY = 0;
// Point of the previous click (the relative coordinate boxes count from it), 1/100 mm.
inline int32_t gPrevPointX = 0;
inline int32_t gPrevPointY = 0;
// Pixel of the drawing frame where the cursor cross and pick box stand.
inline int32_t gLastCursorPixelX = 0;
inline int32_t gLastCursorPixelY = 0;
// -1 while the full-frame cursor cross is drawn; the repaint draws it again only then.
inline int16_t gCrossShown = -1;
// -1 while a text or technology dialog edits a picked element instead of a new one.
inline int16_t gCorrectingElement = 0;
// Sequence number of the next segment of a polygon, curve or freehand run.
inline int32_t gRunSequence = 0;
// An all-zero record copied over gCurrentElement to clear it; never written.
inline const ElementRecord gBlankElement{};
// Purpose of the value dialogs (gears: 0 external, 1 internal, 2 rack; -1 cancelled).
inline int16_t gValueEditKind = 0;
// 1 conversion into polygon, 2 into line.
inline int16_t gConversionKind = 0;
// -1 while the split command splits at the foot point.
inline int16_t gSplitAtFootPoint = 0;
// The elements an editing command works on (global indices): the two picks
// of trim and extend, the record being reshaped and, for a vertex inside a
// run, the record starting there; the line being split.
inline int32_t gFirstPickedElement = 0;
inline int32_t gSecondPickedElement = 0;
// Which construction point of gFirstPickedElement moves (0 none).
inline int16_t gMovePointIndex = 0;
// Which guide line input mode 10 moves: 0 both symmetric, 1 the lower, 2 the
// upper, 3 both together.
inline int16_t gModelLineMode = 0;
// The two model state words every new element of the model commands carries
// (the record's view code and view flag).
inline int16_t gSectionState1 = 0;
inline int16_t gSectionState2 = 0;
// The dash-pattern word new elements get, computed on entry of every click
// stage: the current line type's pattern on layer 9, solid elsewhere.
inline int16_t gDashWord = -1;
// What the thread dialog stores and every thread element takes: status 0
// confirmed, -1 cancelled; flags bit 0 outside thread, bit 1 left-hand; the
// standard thread chosen (0 none); diameters and pitch in 1/100 mm.
struct ThreadParams {
  int16_t status = 0;
  int16_t flags = 0;
  int16_t standardThread = 0;
  int16_t nominalDiameter = 0;
  int16_t coreDiameter = 0;
  int16_t pitch = 0;
};
inline ThreadParams gThreadParams;
// The gear values are the shape generators' (shapes/state.h).
// -1 while a scaled set waits in the symbol buffer for its size click (its
// records are out of the drawing until then).
inline int16_t gScaleSetInBuffer = 0;
// The section interpolation's wait for its height limits: 0 waiting, -1
// confirmed by the click of 1071, 1 given up (1071 was left otherwise).
constexpr int16_t kHeightLimitsWaiting = 0;
constexpr int16_t kHeightLimitsConfirmed = -1;
constexpr int16_t kHeightLimitsGivenUp = 1;
inline int16_t gHeightLimitConfirmed = kHeightLimitsConfirmed;
// Lowest and highest y of the 3D model, where 1070 may place a section (1/100 mm).
inline int32_t gModelMinY = 0;
inline int32_t gModelMaxY = 0;
// Pixels per inch of the printer the plot window prints on.
inline float gPrinterPixelsPerInch = 0;
// The additional technology being edited in its dialog.
inline AddTechnoRecord gEditAddTechno;
// -1 while a stored rich text is loaded into an editor (its change events wait).
inline int16_t gSuppressRtfChange = 0;

void ResetCommandState();
