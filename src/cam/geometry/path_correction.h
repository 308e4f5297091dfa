// The tool-radius path correction of a picked part and the rounding or
// chamfering of a whole contour or of the corner of two picked lines. The
// drawn geometry of a corrected or rounded contour moves to layer 9; the
// result takes the picked element's layer and colour. Each command runs after
// the click stage has set nothing: it sets its own undo point (undo kind 1),
// repaints, reports its error number and shows its next prompt.
#pragma once
#include <cstdint>

// Errors of the offsets: an inside offset larger than the element.
constexpr int16_t kErrOffsetTooLarge = 78;

// The path of the tool centre around the picked part with gBahnKorrSide and
// gBahnKorrToolRadius: circles, rectangles, slots and ellipses change their
// own sizes, TrueType texts are offset glyph by glyph, lines, arcs and runs
// are chained and offset through the libraries. An element on layer 9 or
// above is left alone (picked keeps its value); otherwise picked becomes 0.
// A library failure tells the user and leaves the drawing as it was.
void CorrectContourPath(int32_t& picked, int16_t& error);

// The per-type offsets of the element picked (side 0 outside, any other
// inside; toolRadius 1/100 mm, 0 or less rewrites the element unchanged):
// the drawn element moves to layer 9 (a grouped one stays, its group
// dissolved) and the corrected one is written on layer. An inside offset
// larger than the element is error 78 and writes nothing.
void OffsetCircleElement(int16_t layer, int16_t side, int32_t toolRadius, int32_t picked, int16_t& error);
void OffsetRectangleElement(int16_t layer, int16_t side, int32_t toolRadius, int32_t picked, int16_t& error);
void OffsetSlotElement(int16_t layer, int16_t side, int32_t toolRadius, int32_t picked, int16_t& error);
void OffsetEllipseElement(int16_t layer, int16_t side, int32_t toolRadius, int32_t picked, int16_t& error);

// Every corner between two straight pieces of the chain around picked
// rounded with gFilletRadius (round) or chamfered with gChamferLength; a
// rectangle counts as four lines. A corner that cannot take the value leaves
// the contour's geometry as it was (written anew, the drawn one on layer 9)
// and reports 159 or 160. Layer 10 and above are left alone.
void RoundContourCorners(int32_t& picked, bool round, int16_t& error);

// The corner of the two picked lines rounded or chamfered: both lines are
// replaced by the trimmed lines and the arc or bevel, loose elements on the
// first line's layer. Both picks become 0 unless the first lies on layer 10
// or above.
void JoinTwoLinesCorner(int32_t& first, int32_t& second, bool round, int16_t& error);
