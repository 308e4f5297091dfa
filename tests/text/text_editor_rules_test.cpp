// The text windows' rules without a window: the height lists and readers,
// the placement words and their buttons, the content tests and the fields a
// stroke window writes.
#include <gtest/gtest.h>

#include <climits>

#include <cmath>
#include <string>
#include <vector>

#include "core/records/element_record.h"
#include "text/editors/editor_fields.h"
#include "text/editors/placement_words.h"
#include "text/editors/text_heights.h"

namespace {

TEST(TextHeightsTest, ListHasSixteenAlignedEntriesInEitherUnit) {
  const std::vector<std::string> points = TextHeightEntries(false);
  const std::vector<std::string> mm = TextHeightEntries(true);
  ASSERT_EQ(points.size(), 16u);
  ASSERT_EQ(mm.size(), 16u);
  EXPECT_EQ(points[0], "  8");
  EXPECT_EQ(points[2], " 10");
  EXPECT_EQ(points[15], " 72");
  const std::vector<std::string> expectedMm = {" 2.82", " 3.18", " 3.53", " 3.88", " 4.23", " 4.94", " 5.64", " 6.35",
                                               " 7.06", " 7.76", " 8.47", " 9.17", " 9.88", "12.70", "16.93", "25.40"};
  EXPECT_EQ(mm, expectedMm);
  EXPECT_EQ(TextHeightUnitLabelText(true), 4327);
  EXPECT_EQ(TextHeightUnitLabelText(false), 1244);
}

TEST(TextHeightsTest, TypedHeightsBecomePoints) {
  // The editor's combo: millimetres through hundredths to single points.
  EXPECT_FLOAT_EQ(EditorHeightToPoints("3.5", true), static_cast<float>(350.0 * 72.0 / 2540.0));
  // 3.5 mm becomes 350 hundredths, and 350 x 72 / 2540 = 9.921 points; nothing is rounded to a
  // list entry.
  EXPECT_NEAR(EditorHeightToPoints("3.5", true), 9.92f, 0.005f);
  EXPECT_FLOAT_EQ(EditorHeightToPoints(" 12", false), 12.0f);
  // A new text's preset rounds half up to 1/100 point.
  EXPECT_FLOAT_EQ(NewTextHeightPoints(" 3.53", true), 10.01f);
  EXPECT_FLOAT_EQ(NewTextHeightPoints(" 10", false), 10.0f);
  // The limits belong to the accepted range: 4 and 750 pass. The refused values are 3.9 and 800,
  // so an upper limit moved to somewhere between 750 and 800 would go unnoticed here.
  EXPECT_TRUE(EditorHeightAccepted(4.0f));
  EXPECT_TRUE(EditorHeightAccepted(750.0f));
  EXPECT_FALSE(EditorHeightAccepted(800.0f));
  EXPECT_FALSE(EditorHeightAccepted(3.9f));
}

TEST(TextHeightsTest, LeadingNumberReadsWithAPointAndStopsAtTheRest) {
  // Leading blanks are skipped, which the padded list entries need. Reading ends at the first
  // character that cannot continue the number, so a comma cuts "10,5" to 10 and a second point
  // cuts "1.2.3" to 1.2. A text without a leading number gives 0, not an error.
  struct Case {
    const char* text;
    double value;
  } cases[] = {{"10.5", 10.5}, {"  3.53", 3.53}, {"10,5", 10}, {"12pt", 12}, {"", 0}, {"abc", 0}, {"1.2.3", 1.2}};
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(LeadingNumber(c.text), c.value) << c.text;
  EXPECT_TRUE(HeightKeyPasses(U'7'));
  EXPECT_TRUE(HeightKeyPasses(U'.'));
  // The comma is refused as a key because the reader would drop what follows it.
  EXPECT_FALSE(HeightKeyPasses(U','));
  EXPECT_FALSE(HeightKeyPasses(U'\b'));
}

TEST(TextHeightsTest, StrokeHeightsBothWays) {
  EXPECT_EQ(StrokeHeightToHundredths(" 3.53", true), 353);
  // 18 x 2540 / 72 is exactly 635, so this height survives the way there and back, as the table
  // below shows.
  EXPECT_EQ(StrokeHeightToHundredths(" 18", false), 635);
  EXPECT_EQ(StrokeHeightToHundredths("", false), 0);
  // The index is the place in the list, or -1 when the height is shown as typed text. In points a
  // height stored in whole hundredths often misses its entry: 282 x 72 / 2540 = 7.99, so 8 points
  // come back as free text, while 635 gives 18 again and finds index 7.
  struct Case {
    int32_t hundredths;
    bool mm;
    int index;
    const char* text;
  } cases[] = {
      {353, true, 2, " 3.53"},      {1000, true, -1, "10.00"},  {100000, true, -1, "1000.00"},
      {635, false, 7, " 18"},       {282, false, -1, "7.99"},   {353, false, -1, "10.01"},
  };
  for (const Case& c : cases) {
    const HeightShown shown = StrokeHeightShown(c.hundredths, c.mm, TextHeightEntries(c.mm));
    EXPECT_EQ(shown.index, c.index) << c.hundredths;
    EXPECT_EQ(shown.text, c.text) << c.hundredths;
  }
  // 9 points are 3.175 mm, rounded to 3.18. Unlike the list entries these texts carry no leading
  // blank.
  EXPECT_EQ(PointsToMillimeterText(9.0f), "3.18");
  EXPECT_EQ(CaretHeightText(10.0f, true), "3.53");
  EXPECT_EQ(CaretHeightText(10.5f, false), "10.5");
}

TEST(TextHeightsTest, StrokeElementsKeepTheirHeightByType) {
  for (const int16_t type : {kElStrokeLabel, kElStrokeEngraving, kElStrokeLabelMulti, kElStrokeEngravingMulti,
                             kElStrokeOnArc}) {
    // The two candidate fields get different values, so reading the wrong one for a type shows up
    // as 28 against 104.
    ElementRecord e;
    e.type = type;
    e.x2 = 28;
    e.value104 = 104;
    const bool single = type == kElStrokeLabel || type == kElStrokeEngraving;
    EXPECT_EQ(StrokeElementHeight(e), single ? 28 : 104) << type;
  }
}

TEST(TextHeightsTest, SpacingsAndSlants) {
  EXPECT_DOUBLE_EQ(PresetLineSpacing(10), 13);
  // The preset is 1.3 times the height. 3.53 x 1.3 = 4.589 is cut to 4.58; rounding would give
  // 4.59.
  EXPECT_DOUBLE_EQ(PresetLineSpacing(3.53), 4.58);
  // 0.2618 radians are slightly more than 15 degrees, so the exact comparison holds only because
  // the result is rounded.
  EXPECT_DOUBLE_EQ(SlantDegrees(0.2618f), 15);
  EXPECT_NEAR(SlantRadians(15), 0.2618f, 1e-4f);
  EXPECT_EQ(LineSpacingToHundredths(4.58, true), 458);
  // Beyond what the element holds: the largest it holds.
  for (const bool mm : {true, false}) EXPECT_EQ(LineSpacingToHundredths(1e9, mm), INT32_MAX) << mm;
  EXPECT_DOUBLE_EQ(LineSpacingShown(458, true), 4.58);
}

// Placement words and the buttons that show them, both ways.
TEST(PlacementWordsTest, ButtonsOfEachWindow) {
  // A word packs up to three choices: bits 0-1 the alignment, bits 2-3 the side or vertical
  // placement, bit 4 the direction. Word 22 = 2 + 4 + 16 selects buttons 13, 3 and 2. Button
  // numbers do not follow the values: alignment 0, 1, 2 in the rtf arc window are buttons 12, 14,
  // 13.
  struct Case {
    const char* window;
    const ButtonGroup* groups[3];
    int16_t word;
    int buttons[3];
  } cases[] = {
      {"rtf arc", {&kRtfArcAlign, &kRtfArcSide, &kRtfArcDirection}, 22, {13, 3, 2}},
      {"rtf arc", {&kRtfArcAlign, &kRtfArcSide, &kRtfArcDirection}, 26, {13, 2, 2}},
      {"rtf arc", {&kRtfArcAlign, &kRtfArcSide, &kRtfArcDirection}, 0, {12, 1, 1}},
      {"rtf arc", {&kRtfArcAlign, &kRtfArcSide, &kRtfArcDirection}, 1, {14, 1, 1}},
      {"stroke arc", {&kStrokeArcAlign, &kStrokeArcSide, &kStrokeArcDirection}, 9, {9, 2, 1}},
      {"stroke arc", {&kStrokeArcAlign, &kStrokeArcSide, &kStrokeArcDirection}, 3, {7, 1, 1}},
      {"stroke arc", {&kStrokeArcAlign, &kStrokeArcSide, &kStrokeArcDirection}, 16, {7, 1, 2}},
      {"stroke arc", {&kStrokeArcAlign, &kStrokeArcSide, &kStrokeArcDirection}, 12, {7, 1, 1}},
      {"stroke multi", {&kStrokeMultiAlign, &kStrokeMultiVertical, nullptr}, 14, {8, 4, 0}},
      {"stroke multi", {&kStrokeMultiAlign, &kStrokeMultiVertical, nullptr}, 7, {10, 3, 0}},
      {"rtf frame", {&kRtfFrameVertical, nullptr, nullptr}, 2, {2, 0, 0}},
      {"rtf frame", {&kRtfFrameVertical, nullptr, nullptr}, 1, {3, 0, 0}},
      {"rtf frame", {&kRtfFrameVertical, nullptr, nullptr}, 0, {1, 0, 0}},
  };
  for (const Case& c : cases) {
    int16_t back = 0;
    for (int g = 0; g < 3 && c.groups[g] != nullptr; ++g) {
      EXPECT_EQ(ButtonForWord(*c.groups[g], c.word), c.buttons[g]) << c.window << " word " << c.word << " group " << g;
      // The parts can be joined with OR because the groups of one window occupy separate bits.
      back = static_cast<int16_t>(back | WordPart(*c.groups[g], c.buttons[g]));
    }
    // Words a window can show come back unchanged; the others (3 in an arc
    // window, bits 2-3 = 3) fall back to the first button.
    if (c.word != 3 && c.word != 12) {
      EXPECT_EQ(back, c.word) << c.window << " word " << c.word;
    }
  }
  EXPECT_EQ(ArcWord(kRtfArcAlign, kRtfArcSide, kRtfArcDirection, 13, 3, 2), 22);
  EXPECT_EQ(ArcWord(kRtfArcAlign, kRtfArcSide, kRtfArcDirection, 12, 1, 1), 0);
}

TEST(PlacementWordsTest, VerticalJustifyNeedsMoreThanOneLine) {
  // The arguments are alignment button, vertical button and line count. Vertical button 4 stands
  // for 12 in the word, but with a single line that part is dropped and 0 remains; button 2 keeps
  // its 8 even then.
  EXPECT_EQ(StrokeMultiWord(7, 4, 1), 0);
  EXPECT_EQ(StrokeMultiWord(7, 4, 2), 12);
  EXPECT_EQ(StrokeMultiWord(8, 2, 1), 2 + 8);
}

TEST(EditorFieldsTest, ContentTests) {
  struct Case {
    const char* text;
    bool multi, single;
  } cases[] = {{"", false, false},   {"   ", false, true},   {" \r\n \r\n", false, true},
               {"\t", false, true},  {" a ", true, true},     {"x\r\n", true, true}};
  for (const Case& c : cases) {
    EXPECT_EQ(StrokeTextHasContent(c.text), c.multi) << '"' << c.text << '"';
    EXPECT_EQ(SingleLineTextHasContent(c.text), c.single) << '"' << c.text << '"';
  }
  EXPECT_EQ(TextLineCount("a"), 1);
  EXPECT_EQ(TextLineCount("a\r\nb"), 2);
  // A text ending in a line break counts the empty line after it.
  EXPECT_EQ(TextLineCount("a\r\nb\r\n"), 3);
}

TEST(EditorFieldsTest, StrokeSettingsRoundTripThroughTheElement) {
  for (const bool mm : {false, true}) {
    for (const int16_t type : {kElStrokeLabel, kElStrokeLabelMulti, kElStrokeOnArc}) {
      ElementRecord e;
      e.type = type;
      StrokeSettings s = NewStrokeSettings(1, mm);
      // A new text starts with list entry 2, 10 points or 3.53 mm, and the line spacing preset
      // derived from it.
      EXPECT_EQ(s.heightText, TextHeightEntries(mm)[2]);
      EXPECT_DOUBLE_EQ(s.lineSpacing, mm ? 4.58 : 13);
      s.slantDegrees = 15;
      s.letterSpacing = 33;
      s.alignButton = 8;
      s.verticalButton = 2;
      s.directionButton = 2;
      ApplyStrokeSettings(e, s, "eins\r\nzwei", mm, 30, 20);
      const StrokeSettings back = StrokeSettingsFromElement(e, mm);
      EXPECT_EQ(back.font, 1) << type;
      // 10 points are stored as 353 hundredths, which read back as 10.01.
      EXPECT_EQ(back.heightText, mm ? s.heightText : std::string("10.01")) << type;
      EXPECT_DOUBLE_EQ(back.slantDegrees, 15) << type;
      EXPECT_EQ(back.letterSpacing, 33) << type;
      // A single-line label keeps its height in x2 and has no line spacing or placement to
      // compare, so the remaining checks are skipped.
      if (type == kElStrokeLabel) {
        EXPECT_EQ(e.x2, 353);
        continue;
      }
      // The spacing is stored in whole hundredths of a millimetre: 13 points are 458.6, and either
      // neighbour reads back within 0.02 points.
      EXPECT_NEAR(back.lineSpacing, s.lineSpacing, 0.02) << type;
      EXPECT_EQ(back.alignButton, 8) << type;
      EXPECT_EQ(back.verticalButton, 2) << type;
      if (type == kElStrokeOnArc) {
        EXPECT_EQ(back.directionButton, 2);
        // Alignment button 8 gives 2, vertical button 2 gives 8 and direction button 2 gives 16.
        EXPECT_EQ(e.plane, 2 + 8 + 16);
        // floor(fullHeight x height / designHeight + 0.5)
        EXPECT_EQ(e.size, static_cast<int32_t>(std::floor(30.0 * (353.0 / 20.0) + 0.5)));
      } else {
        // For this type size holds the number of lines, two in "eins\r\nzwei", not a measure as on
        // an arc.
        EXPECT_EQ(e.size, 2);
        // The direction button was set to 2 here as well, but a multi-line label has no direction,
        // so bit 4 stays clear.
        EXPECT_EQ(e.plane, 2 + 8);
      }
    }
  }
}

}  // namespace
