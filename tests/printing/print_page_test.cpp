// Units, page metrics, the page frame and the printer check.
#include <gtest/gtest.h>

#include "print_fixture.h"
#include "support/recording_ui.h"

TEST(PrintUnitsTest, TwipsAndPixels) {
  EXPECT_EQ(TwipsToHundredths(1440), 2540);
  EXPECT_EQ(TwipsToHundredths(1), 1);
  EXPECT_EQ(TwipsToHundredths(0), 0);
  RecordingPrintDevice p600;
  struct Case {
    int32_t hundredths, pixels;
  } cases[] = {{2540, 600}, {0, 0}, {1000, 236}, {29700, 7015}};
  for (const Case& c : cases) EXPECT_EQ(HundredthsMmToPrinterPixels(p600, c.hundredths), c.pixels) << c.hundredths;
  RecordingPrintDevice p1200;
  p1200.twipsPerPixel = 1.2f;
  EXPECT_EQ(HundredthsMmToPrinterPixels(p1200, 2540), 1200);
}

TEST(PrintScaleTest, RoundsToHundredths) {
  EXPECT_FLOAT_EQ(PrintScaleOf(1, 2), 2.0f);
  EXPECT_FLOAT_EQ(PrintScaleOf(3, 1), 0.33f);
  EXPECT_FLOAT_EQ(PrintScaleOf(2, 1), 0.5f);
}

class PageFrameTest : public PrintTest {};

TEST_F(PageFrameTest, ReadsTheMetricsWithOffsets) {
  printer.offsetX = 100;
  printer.offsetY = 200;
  printer.scaleWidth = 11000;
  printer.scaleHeight = 16000;
  ASSERT_TRUE(ReadPrinterMetrics(printer));
  EXPECT_EQ(gPageWidth, 21000);
  EXPECT_EQ(gPageHeight, 29700);
  EXPECT_EQ(gPageOffsetLeft, 176);
  EXPECT_EQ(gPageOffsetTop, 352);
  EXPECT_EQ(gPrintableWidth, 19402);
  EXPECT_EQ(gPrintableHeight, 28222);
  EXPECT_EQ(gPageOffsetRight, 21000 - 176 - 19402);
  EXPECT_EQ(gPageOffsetBottom, 29700 - 352 - 28222);
}

// Margins 18, 10, 10, 10 mm; the frame stays with the sheet's edges when it
// is turned.
TEST_F(PageFrameTest, PortraitAndLandscapeFrames) {
  struct Case {
    int16_t orientation;
    int32_t offsetX, offsetY;
    // 1/100 mm before conversion: left, right, top, bottom, header text,
    // header rule, footer text, footer rule, middle.
    int32_t v[9];
  } cases[] = {
      {kPrintPortrait, 0, 0, {1800, 20000, 1000, 28700, 350, 900, 28850, 28800, 14850}},
      // Turned (W 29700, H 21000): the header right of the frame, the footer
      // left of it, the middle on the long top edge.
      {kPrintLandscape, 0, 0, {1000, 28700, 1800, 20000, 29350, 28800, 850, 900, 14850}},
      // 300 twips (529) left, 600 twips (1058) top unprintable.
      {kPrintPortrait, 300, 600, {1800 - 529, 20000 - 529, 1000 - 1058, 28700 - 1058, 350 - 1058, 900 - 1058,
                                  28850 - 1058, 28800 - 1058, 14850 - 1058}},
  };
  for (const Case& c : cases) {
    RecordingPrintDevice p;
    p.SetOrientation(c.orientation);
    p.offsetX = c.offsetX;
    p.offsetY = c.offsetY;
    ASSERT_TRUE(ComputePageFrame(p));
    const int32_t got[9] = {gPageFrameLeft,     gPageFrameRight,    gPageFrameTop,
                            gPageFrameBottom,   gPageHeaderTextPos, gPageHeaderRulePos,
                            gPageFooterTextPos, gPageFooterRulePos, gPageMiddle};
    for (int i = 0; i < 9; ++i) EXPECT_EQ(got[i], Px600(c.v[i])) << "orientation " << c.orientation << " value " << i;
  }
}

TEST_F(PageFrameTest, ColourOnlyOnAColourPrinterWithoutBlackAndWhite) {
  struct Case {
    int16_t mode, options;
    bool colour;
  } cases[] = {{kPrinterColour, 3, true}, {kPrinterColour, 3 | kPrintBlackWhite, false}, {1, 3, false}};
  for (const Case& c : cases) {
    printer.colorMode = c.mode;
    gPrintOptions = c.options;
    EXPECT_EQ(IsColourPrinting(printer), c.colour);
  }
}

TEST_F(PageFrameTest, APrinterThatDoesNotAnswerIsReportedOnce) {
  EXPECT_TRUE(CheckPrinterReady(printer));
  EXPECT_TRUE(ui.boxes.empty());
  printer.answers = false;
  EXPECT_FALSE(CheckPrinterReady(printer));
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].title, "talvo75 Fehler");
  EXPECT_FALSE(ComputePageFrame(printer));
}
