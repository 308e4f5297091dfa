// The drawing commands' work on TrueType texts: a rich-text element laid out
// in the hidden box rtbTemp, glyph by glyph, its outlines pocket-cleared,
// thinned or offset by the tool radius, the results added as lines, arcs and
// circles on a layer as one group, and the text moved to layer 9.
//
// Every entry runs inside a command that has set the undo point. A failure
// of the pocket-clearing library (or a result with no path) shows the
// library's text and takes the drawing back to the undo point; so does a
// store that refuses to grow once the text has been moved. error is then
// -1 (the user has been told); other errors are the steps' own (126 stopped,
// 34 a range past 32,767 records, the contour library's numbers).
#pragma once
#include <cstdint>
#include <string>

#include "cam/toolpaths/state.h"

// One glyph, prepared by the layout, with its origin at (xOffset, yOffset):
// each outer contour with its holes cleared (contourParallel non-zero:
// contour-parallel) with the pocket dialog's overlap. The counts come back
// lowered by one; no contours or points adds nothing and leaves error.
void ClearTrueTypeOutlines(int32_t& xOffset, int32_t& yOffset, int16_t& contourCount, int16_t& pointCount,
                           int16_t& layer, int16_t& contourParallel, float& angle, int16_t& error);
// Each contour thinned alone (its points in the drawing scale first).
void ReduceTrueTypeOutlines(int32_t& xOffset, int32_t& yOffset, int16_t& contourCount, int16_t& pointCount,
                            int16_t& layer, const ThinningSettings& settings, int16_t& error);

// The pocket command's entry for a rich-text element (type 6): clears its
// glyphs with toolRadius (1/100 mm), unscaled.
void ClearRtfTextElement(int16_t& layer, int16_t& contourParallel, float& pocketAngle, int32_t& toolRadius,
                         int32_t& elementIndex, int16_t& error);
void ClearRtfTextLine(int32_t& lineIndex, int32_t& boxX, int32_t& boxY, int32_t& boxWidth, int32_t& lineTop,
                      float& rotation, int16_t& mirrorFlags, int16_t& layer, int16_t& contourParallel,
                      float& pocketAngle, int16_t& error);
// The thinning command's entry, in the current drawing scale.
void ReduceRtfTextElement(int16_t& layer, const ThinningSettings& settings, int32_t& elementIndex, int16_t& error);
void ReduceRtfTextLine(int32_t& lineIndex, int32_t& boxX, int32_t& boxY, int32_t& boxWidth, int32_t& lineTop,
                       float& rotation, int16_t& mirrorFlags, int16_t& layer, const ThinningSettings& settings,
                       int16_t& error);

// Path correction of a rich-text element with gBahnKorrToolRadius: side 0
// ("Außen/Rechts") keeps the tool out of the letters, any other side
// ("Innen/Links") in them; the paths are lines and arcs on layer.
void OffsetRtfTextElement(int16_t& layer, int16_t& side, int32_t& toolRadius, int32_t& picked, int16_t& error);
void OffsetRtfTextLine(int32_t& lineIndex, int32_t& boxX, int32_t& boxY, int32_t& boxWidth, int32_t& lineTop,
                       float& rotation, int16_t& mirrorFlags, int16_t& side, int16_t& layer, int16_t& error);
// Texts on arcs (type 50): the picked element moved to layer 9 as with the
// frame texts, then its first line walked along the arc as the screen shows
// it, every glyph cleared or offset by itself on layer; the running numbers
// start at 1 for every text. error 34 (store full) leaves the drawing as it
// was; a failing glyph rolls the drawing back to the undo point (-1).
void ClearArcRtfTextElement(int16_t& layer, int16_t& pocketKind, float& pocketAngle, int32_t& toolRadius,
                            int32_t& picked, int16_t& error);
void OffsetArcRtfTextElement(int16_t& layer, int16_t& side, int32_t& toolRadius, int32_t& picked, int16_t& error);
// The walks of the two entries, on the arc's fields and the rich text.
void ClearArcRtfTextGlyphs(int32_t centreX, int32_t centreY, int32_t startX, int32_t startY, float startAngle,
                           float endAngle, int16_t flags, int16_t layer, int16_t pocketKind, float pocketAngle,
                           const std::string& rtfText, int16_t& error);
void OffsetArcRtfTextGlyphs(int32_t centreX, int32_t centreY, int32_t startX, int32_t startY, float startAngle,
                            float endAngle, int16_t flags, int16_t layer, int16_t side, const std::string& rtfText,
                            int16_t& error);

// One glyph offset, its counts lowered by one; the caller has set the tool
// (gLinkToolRadius) and the group counter.
void OffsetGlyphOutline(int32_t& originX, int32_t& originY, int16_t& contourCount, int16_t& pointCount,
                        int16_t& side, int16_t& layer, int16_t& error);
