// Text units and the TrueType font record.
#include "text/text_units.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/codepage.h"
#include "platform/richtext/text_outlines.h"

// Converts text heights between 1/100 mm and points, and builds and reads the font record that the
// two measuring calls hand to the outline library. The record holds its face name as ANSI bytes,
// while the library is given UTF-8, so names and texts are converted on the way through. The
// factors 72 / 2540 and 635 / 18 are inverses, but the way back rounds: 12 points become 423.
float HundredthsMmToPoints(int32_t x) {
  return static_cast<float>(static_cast<double>(static_cast<float>(x)) * 72.0 / 2540.0);
}

int32_t PointsToHundredthsMm(float p) {
  return static_cast<int32_t>(std::nearbyint(static_cast<double>(p) * 635.0 / 18.0));
}

void FillTrueTypeFontRecord(TrueTypeFontRecord& record, const std::string& faceName, int16_t bold, int16_t italic) {
  // Clears the whole record, height included, so a height has to be set after this call.
  record = TrueTypeFontRecord{};
  const size_t a = faceName.find_first_not_of(' ');
  const size_t b = faceName.find_last_not_of(' ');
  const std::string trimmed = a == std::string::npos ? std::string() : faceName.substr(a, b - a + 1);
  const std::string ansi = Utf8ToAnsi(trimmed);
  // A name of 32 bytes or more fills the field and leaves no NUL, which is why TrueTypeFaceName
  // bounds its search by the field size.
  std::memcpy(record.faceName, ansi.data(), std::min(ansi.size(), sizeof(record.faceName)));
  record.weight = bold != 0 ? 700 : 400;
  record.italic = italic != 0 ? 1 : 0;
}

std::string TrueTypeFaceName(const TrueTypeFontRecord& record) {
  const char* end = static_cast<const char*>(std::memchr(record.faceName, 0, sizeof(record.faceName)));
  const size_t n = end == nullptr ? sizeof(record.faceName) : static_cast<size_t>(end - record.faceName);
  return AnsiToUtf8(std::string(record.faceName, n));
}

int16_t GetTTTextSize(FontOutlines& library, const TrueTypeFontRecord& record, const std::string& ansiText,
                      TrueTypeTextSize& size) {
  size = TrueTypeTextSize{};
  return library.GetTTTextSize(TrueTypeFaceName(record), record.height, AnsiToUtf8(ansiText), size.advance,
                               size.cellHeight, size.ascent)
             ? int16_t{0}
             : int16_t{-1};
}

int16_t GetTTData(FontOutlines& library, const TrueTypeFontRecord& record, char ansiChar, float angle,
                  int16_t& contourCount, int16_t& pointCount) {
  // The single byte is converted as a string of its own, since a byte from 128 up can need several
  // bytes in UTF-8.
  return library.GetTTData(TrueTypeFaceName(record), record.height, AnsiToUtf8(std::string(1, ansiChar)), angle,
                           contourCount, pointCount)
             ? int16_t{0}
             : int16_t{-1};
}
