// The status line's state changes and texts, apart from its widgets: the
// layer, line-type and line-width steps, the construction-snap toggle, the
// picture numbers of the layer, line-style, lock and snap indicators, the
// four coordinate texts, and a point typed into a coordinate box.
#pragma once
#include <array>
#include <cstdint>
#include <string>

// Up from 9 gives 1, down from 1 gives 9 (line type 1..8, width 1..3 alike).
void StepCurrentLayer(bool up);
void StepCurrentLineType(bool up);
void StepCurrentLineWidth(bool up);
// Construction snap on or off (nothing while the plot window 1999 is active);
// the hover search follows unless the running command picks elements itself.
// The caller shows the new state and refreshes the frame.
void ToggleConstructionSnap();
// Flips the lock (selectable bit) of the current layer.
void ToggleCurrentLayerLock();

// Picture numbers: the layer (301..309), the line style (400..423, 0 outside
// the ranges), the lock icon (300 selectable, 299 locked), construction snap
// (311 on, 310 off).
int32_t LayerPictureId(int16_t layer);
int32_t LineStylePictureId(int16_t width, int16_t type);
int32_t LayerLockIconId();
int32_t ConstructionSnapPictureId();
// Tool-tip text numbers of the width (3467..3469) and type (3470..3477); 0
// outside the range (the tooltips then stay).
int32_t LineWidthToolTipId(int16_t width);
int32_t LineTypeToolTipId(int16_t type);

// The four display texts KA, KR, PA, PR of the pointer position.
std::array<std::string, 4> CursorCoordinateTexts();

// Enter in cell 0..3 (0 KA, 1 KR, 2 PA, 3 PR) with the typed text and the
// cell's display text: sets gCursorX/Y and its pixel and hands the point to
// the click handler and the tracking. Nothing is done when neither part gave
// a number, or when a part is a formula that cannot be evaluated (a point at
// the origin would be taken for it).
enum class TypedCoordinate { kTaken, kNoNumber, kBadFormula };
TypedCoordinate TakeTypedCoordinate(int16_t cell, const std::string& typed, const std::string& display);

// What a character typed into a coordinate cell does.
enum class CellKey { kAccept, kNextCell, kTake, kClose, kToKartesian, kToPolar, kBeep };
CellKey ClassifyCellKey(int32_t ch);
// The cell K or P switches to from `cell` (K: 1 from 0, else 0; P: 2 from 3, else 3).
int16_t CellForLetter(bool polar, int16_t cell);
