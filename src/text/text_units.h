// Lengths of texts in the units the rich-text layout and the font calls
// take (points, twips, screen pixels), and the font record of the drawing
// library's TrueType calls.
#pragma once
#include <cstdint>
#include <string>

#include "platform/richtext/rich_text.h"  // HundredthsMmToPixels
#include "platform/richtext/twips.h"      // HundredthsMmToTwips

// x x 72 / 2540, the product and quotient in double, the result a single.
float HundredthsMmToPoints(int32_t x);
// p x 635 / 18 to the nearest, halves to the even neighbour.
int32_t PointsToHundredthsMm(float p);

// The 44-byte font record of the TrueType calls that take no layout box.
struct TrueTypeFontRecord {
  char faceName[32] = {};  // ANSI, NUL-padded, cut at 32
  int16_t height = 0;      // 1/100 mm; the callers set it on a copy
  int16_t weight = 400;    // 700 bold
  int16_t italic = 0;
  int16_t size1 = 10000, size2 = 10000, size3 = 10000;
};
static_assert(sizeof(TrueTypeFontRecord) == 44);

// The face name without leading and trailing blanks, in the ANSI code page,
// cut at 32 bytes; weight and italic from the flags; height 0.
void FillTrueTypeFontRecord(TrueTypeFontRecord& record, const std::string& faceName, int16_t bold, int16_t italic);
// The record's face name as UTF-8, up to its first NUL.
std::string TrueTypeFaceName(const TrueTypeFontRecord& record);

// What GetTTTextSize gives: the advance width at byte 8, the cell height at
// 16 and the ascent at 20, 1/100 mm; the other words are 0.
struct TrueTypeTextSize {
  int32_t word0 = 0, word4 = 0;
  int32_t advance = 0;
  int32_t word12 = 0;
  int32_t cellHeight = 0;
  int32_t ascent = 0;
};
static_assert(sizeof(TrueTypeTextSize) == 24);

class FontOutlines;
// The drawing library's calls on a font record: an ANSI text measured at the
// record's height, and one ANSI character prepared as an outline turned by
// angle for GetTTArrays. 0 on success, -1 when the font cannot measure it.
int16_t GetTTTextSize(FontOutlines& library, const TrueTypeFontRecord& record, const std::string& ansiText,
                      TrueTypeTextSize& size);
int16_t GetTTData(FontOutlines& library, const TrueTypeFontRecord& record, char ansiChar, float angle,
                  int16_t& contourCount, int16_t& pointCount);
