// Text units and the font record of the TrueType calls.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/richtext/text_outlines.h"
#include "text/text_units.h"

namespace {

// 2540 hundredths of a millimetre are one inch, which is 1440 twips, 96 pixels or 72 points; 127
// is a twentieth of that, hence 72 twips.
TEST(TextUnitsTest, ConversionsBetweenHundredthsPointsTwipsAndPixels) {
  EXPECT_EQ(HundredthsMmToTwips(127), 72);
  EXPECT_EQ(HundredthsMmToTwips(2540), 1440);
  EXPECT_EQ(HundredthsMmToTwips(-127), -72);
  EXPECT_EQ(HundredthsMmToPixels(2540), 96);
  EXPECT_EQ(PointsToHundredthsMm(72.0f), 2540);
  EXPECT_EQ(HundredthsMmToPoints(2540), 72.0f);
  // Halves go to the even neighbour.
  EXPECT_EQ(PointsToHundredthsMm(9.0f), 318);   // 317.5
  // This case tells the rounding apart: half up would give 953, while 317.5 above becomes 318
  // under either rule.
  EXPECT_EQ(PointsToHundredthsMm(27.0f), 952);  // 952.5
  // A pixel is 26.46 hundredths.
  EXPECT_EQ(HundredthsMmToPixels(26), 1);
  EXPECT_EQ(HundredthsMmToPixels(13), 0);
}

TEST(TextUnitsTest, FontRecordCutsTheFaceNameAt32Bytes) {
  TrueTypeFontRecord r;
  // Blanks around the name are trimmed before it is stored. The last two arguments are flags for
  // bold and italic; any nonzero value such as 5 below is stored as italic 1.
  FillTrueTypeFontRecord(r, "  DejaVu Sans  ", 1, 0);
  EXPECT_STREQ(std::string(r.faceName, 11).c_str(), "DejaVu Sans");
  EXPECT_EQ(r.faceName[11], '\0');
  EXPECT_EQ(r.weight, 700);
  EXPECT_EQ(r.italic, 0);
  EXPECT_EQ(r.height, 0);
  EXPECT_EQ(r.size1, 10000);
  EXPECT_EQ(r.size3, 10000);
  const std::string longName(40, 'x');
  FillTrueTypeFontRecord(r, longName, 0, 5);
  // A name that fills all 32 bytes leaves no room for a terminating zero, so it must be read with
  // an explicit length.
  EXPECT_EQ(std::string(r.faceName, 32), std::string(32, 'x'));
  EXPECT_EQ(r.height, 0) << "the height after the name is as filled";
  EXPECT_EQ(r.weight, 400);
  EXPECT_EQ(r.italic, 1);
  EXPECT_EQ(TrueTypeFaceName(r), std::string(32, 'x'));
  FillTrueTypeFontRecord(r, "Übung", 0, 0);
  // One byte 0xDC instead of the two bytes of UTF-8; the reader below converts it back.
  EXPECT_EQ(static_cast<unsigned char>(r.faceName[0]), 0xDC) << "the name in the ANSI code page";
  EXPECT_EQ(TrueTypeFaceName(r), "Übung");
}

// A library that answers fixed sizes and remembers what it was asked.
class FixedFonts final : public FontOutlines {
 public:
  bool GetTTTextSize(const std::string& font, int16_t height, const std::string& text, int32_t& advance,
                     int32_t& cellHeight, int32_t& ascent) override {
    asked = font + "/" + std::to_string(height) + "/" + text;
    advance = 1234;
    cellHeight = 560;
    ascent = 450;
    // Just "Arial" is known, so another face name exercises the failure path.
    return font == "Arial";
  }
  bool GetTTData(const std::string& font, int16_t, const std::string& character, float, int16_t& contourCount,
                 int16_t& pointCount) override {
    asked = font + "/" + character;
    contourCount = 2;
    pointCount = 30;
    return true;
  }
  int16_t GetTTArrays(OutlineContourRecord*, OutlinePointRecord*) override { return 0; }
  std::string asked;
};

TEST(TextUnitsTest, FontRecordCallsGiveTheSizeRecordAndPrepareOneCharacter) {
  FixedFonts lib;
  TrueTypeFontRecord r;
  FillTrueTypeFontRecord(r, "Arial", 0, 0);
  // Filling leaves the height at 0, so the caller sets it afterwards.
  r.height = 500;
  TrueTypeTextSize size;
  ASSERT_EQ(GetTTTextSize(lib, r, "M\xE4", size), 0);
  // The byte 0xE4 goes in as code page text and reaches the library as UTF-8.
  EXPECT_EQ(lib.asked, "Arial/500/Mä");
  // The record is read by byte offset, not by member name, so reordering or resizing its fields
  // fails here: advance at 8, cell height at 16, ascent at 20.
  unsigned char bytes[sizeof size];
  std::memcpy(bytes, &size, sizeof size);
  int32_t at8 = 0, at16 = 0, at20 = 0;
  std::memcpy(&at8, bytes + 8, 4);
  std::memcpy(&at16, bytes + 16, 4);
  std::memcpy(&at20, bytes + 20, 4);
  EXPECT_EQ(at8, 1234);
  EXPECT_EQ(at16, 560);
  EXPECT_EQ(at20, 450);
  int16_t contours = 0, points = 0;
  EXPECT_EQ(GetTTData(lib, r, 'A', 0.0f, contours, points), 0);
  EXPECT_EQ(contours, 2);
  FillTrueTypeFontRecord(r, "Nirgends", 0, 0);
  // The library's false becomes -1 and its true 0, so the result must not be tested as a boolean.
  EXPECT_EQ(GetTTTextSize(lib, r, "x", size), -1);
}

}  // namespace
