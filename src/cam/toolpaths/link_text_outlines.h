// The linker's TrueType glyphs: the outline the text layout prepared last,
// flattened, then cleared as pockets (each outer contour with its holes) or
// followed contour by contour with the tool on the side that keeps it in or
// out of the letter. Records go behind gProgramRecordIndex in program units.
#pragma once
#include <cstdint>

#include "cam/ports.h"

// Per pocket group: 324 (334 when the clearing begins with a helix) at its
// first point, its paths with 396 at each further contour (696 for a helix),
// then 397. pocketMode 2 contour-parallel, else angle-parallel. A failed or
// empty clearing stops with 150, a range past 32,767 records with 81.
void ClearLinkTextOutlines(int32_t xOffset, int32_t yOffset, int16_t contourCount, int16_t pointCount,
                           int16_t pocketMode, float& overlap, float& angle, int16_t& error);
// Per contour: 324 and the moves of each result contour, 398 after each; an
// empty result writes only the 398.
void FollowLinkTextOutlines(int32_t xOffset, int32_t yOffset, int16_t contourCount, int16_t pointCount,
                            int16_t& error);

// The machining the linker hands contour pockets, TrueType glyphs, stamp
// technologies and edge height lines to; the other items keep the base class's answer.
class ToolpathLinkMachining : public LinkMachining {
 public:
  void ClearKonturPockets(int32_t element, int16_t pocketKind, float& overlap, float& angle,
                          int16_t& error) override;
  void ClearLinkTextOutlines(int32_t x, int32_t y, int16_t contours, int16_t points, int16_t pocketKind,
                             float& overlap, float& angle, int16_t& error) override;
  void FollowLinkTextOutlines(int32_t x, int32_t y, int16_t contours, int16_t points, int16_t& error) override;
  void LinkStampTechnology(int16_t& error) override;
  void LinkPolylinePasses(int32_t element, int16_t& error) override;
};

// The linker's text layout over the drawing library's outline calls and the
// hidden layout box rtbTemp.
class OutlineLinkTextLayout final : public LinkTextLayout {
 public:
  void Load(const std::string& rtf, int32_t rightMarginPx, int16_t& error) override;
  int32_t LineCount() override;
  RichLinkLine Line(int32_t line) override;
  RichLinkGlyph Glyph(int32_t position, int16_t mirror, float angle) override;
  int32_t NextTabStop(int32_t line, int32_t x) override;
  void Clear() override;
};
