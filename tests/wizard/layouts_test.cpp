// The page layouts as numbers: rows, pictures, labels, the window height and
// the button row, the window's shape and the pointer's rectangle.
#include <gtest/gtest.h>

#include <algorithm>

#include "wizard/layouts.h"

namespace {

// Row i gets caption "o<i>" and picture "p<i>.gif", so a swapped row shows up in the checks. The
// numbers are the option's left edge 30, its width 100 and the picture's left edge 144.
std::vector<WizardOptionRow> OptionRows(int n) {
  std::vector<WizardOptionRow> rows;
  for (int i = 0; i < n; ++i) rows.push_back({"o" + std::to_string(i), 30, 100, "p" + std::to_string(i) + ".gif", 144});
  return rows;
}

// The arguments page 101 lays itself out with: two rows, question at 45 with
// 50 pixels below it.
TEST(OptionLayout, TwoRowsOfTheUseMachinePage) {
  const WizardPageLayout l = LayoutWizardOptionPage(OptionRows(2), "Frage", 45, 50, {}, 1);
  // The first picture's top is the question's top plus the room below it, 45 + 50 = 95; each
  // further row lies 66 lower, so the second is at 161.
  EXPECT_EQ(l.Bild[0].rect, (WizardRect{144, 95, 100, 50}));
  EXPECT_EQ(l.Bild[1].rect, (WizardRect{144, 161, 100, 50}));
  // An option starts 5 below its picture's top (95 + 5 = 100), and its row's HGOption 6 above it
  // (89).
  EXPECT_EQ(l.Option[0].rect, (WizardRect{30, 100, 100, 41}));
  EXPECT_EQ(l.Option[1].rect, (WizardRect{30, 166, 100, 41}));
  EXPECT_EQ(l.HGOption[0].rect, (WizardRect{8, 89}));
  EXPECT_EQ(l.HGOption[1].rect, (WizardRect{8, 155}));
  // The label is 29 taller than the 50 pixels of room, so it ends at 124 and overlaps the first
  // row's picture, which starts at 95. That makes the front order matter.
  EXPECT_EQ(l.FrageLabel[0].rect, (WizardRect{10, 45, 256, 79}));
  EXPECT_EQ(l.FrageLabel[0].caption, "Frage");
  // 45 + 50 + 2 * 66 + 34 = 261. The button row hangs on this height: bottomY is 30 less, and
  // ButtonTop() 4 below that.
  EXPECT_EQ(l.windowHeight, 261);
  EXPECT_EQ(l.buttons.bottomY, 231);
  EXPECT_EQ(l.buttons.ButtonTop(), 235);
  EXPECT_EQ(l.Bild[1].picture, "p1.gif");
  EXPECT_EQ(l.Option[1].caption, "o1");
  EXPECT_FALSE(l.Option[2].shown);
  // The pictures come to the front row by row, the question last.
  EXPECT_EQ(l.front, (std::vector<WizardFrontStep>{{WizardArray::kBild, 0}, {WizardArray::kBild, 1},
                                                   {WizardArray::kFrageLabel, 0}}));
}

TEST(OptionLayout, HeightsOfThePartDesignPagesAndAnEmptyPage) {
  // The same sum with 50 + 35 as its start: no rows give 85 + 34 = 119, and each row adds 66, so
  // five give 449.
  for (auto [rows, height] : {std::pair{2, 251}, {5, 449}, {3, 317}, {0, 119}})
    EXPECT_EQ(LayoutWizardOptionPage(OptionRows(rows), "", 50, 35, {}, 0).windowHeight, height) << rows;
  // Rows past the controls' eleven are not laid out.
  EXPECT_EQ(LayoutWizardOptionPage(OptionRows(13), "", 50, 35, {}, 0).windowHeight, 50 + 35 + 66 * 11 + 34);
}

TEST(OptionLayout, WithPictureOffsetsAndTheLargePictureLast) {
  const WizardPageLayout l =
      LayoutWizardOptionPageWithPicture(OptionRows(2), 200, "F", 50, "big.gif", 80, 110, 380, {}, 0);
  // Here the rows count from the 200 passed in, not from the question: 200 + 66 = 266. Picture and
  // option sit 5 and 8 below that, closer than the 6 and 11 of the plain option page.
  EXPECT_EQ(l.HGOption[1].rect, (WizardRect{8, 266}));
  EXPECT_EQ(l.Bild[1].rect, (WizardRect{144, 271, 100, 50}));
  EXPECT_EQ(l.Option[1].rect, (WizardRect{30, 274, 100, 41}));
  // The large picture takes slot 10, the last of the eleven, and ends at 80 + 110 = 190, just
  // above the first row at 200.
  EXPECT_EQ(l.Bild[10].rect, (WizardRect{14, 80, 250, 110}));
  EXPECT_EQ(l.FrageLabel[0].rect, (WizardRect{10, 50, 256, 29}));
  // The height is the 380 passed in, not a sum over the rows.
  EXPECT_EQ(l.windowHeight, 380);
  EXPECT_EQ(l.buttons.bottomY, 350);
  EXPECT_EQ(l.front.back(), (WizardFrontStep{WizardArray::kBild, 10}));
}

// Page 40: the circle's centre over its picture.
TEST(InputLayout, TheCircleCentrePage) {
  const std::vector<WizardInputRow> rows = {{36, 97, "X:", 12, 50, "mm", 30}, {36, 122, "Y:", 12, 50, "mm", 30}};
  const WizardPageLayout l = LayoutWizardInputPage(rows, "KreisMP.gif", 250, "Frage", 56, {}, 1);
  // The picture starts 42 below the question's top, 56 + 42 = 98, and the input rows are measured
  // from its top left corner.
  EXPECT_EQ(l.Bild[0].rect, (WizardRect{14, 98, 250, 250}));
  // Left is 14 + 36 = 50; top is 98 + 97 + 4 = 199, the label standing 4 lower than its input
  // field.
  EXPECT_EQ(l.Label[0].rect, (WizardRect{50, 199, 12, 19}));
  // Each control follows the one before with a gap of 3: 50 + 12 + 3 = 65, then 65 + 50 + 3 = 118
  // for the unit.
  EXPECT_EQ(l.EingabeDbl[0].rect, (WizardRect{65, 195, 50, 19}));
  EXPECT_EQ(l.LabelEinheit[0].rect, (WizardRect{118, 199, 30, 19}));
  EXPECT_EQ(l.Label[1].rect.top, 224);
  EXPECT_EQ(l.FrageLabel[0].rect, (WizardRect{10, 56, 256, 29}));
  // Picture top, picture height and 42 below it: 98 + 250 + 42 = 390.
  EXPECT_EQ(l.windowHeight, 390);
  EXPECT_EQ(l.buttons.bottomY, 360);
  // The picture first, the row labels above it, the question last.
  EXPECT_EQ(l.front.front(), (WizardFrontStep{WizardArray::kBild, 0}));
  EXPECT_EQ(l.front.back(), (WizardFrontStep{WizardArray::kFrageLabel, 0}));
}

TEST(InputLayout, TwoTextsMoveEverything80Lower) {
  const WizardPageLayout l = LayoutWizardInputPageTwoTexts({}, "p.gif", 250, "a", "b", 40, 70, 30, {}, 0);
  // 30 + 80 + 42 = 152: the 42 of the page with one text, moved down by 80.
  EXPECT_EQ(l.Bild[0].rect, (WizardRect{14, 152, 250, 250}));
  EXPECT_EQ(l.FrageLabel[0].rect, (WizardRect{10, 40, 256, 29}));
  EXPECT_EQ(l.FrageLabel[1].rect, (WizardRect{10, 70, 256, 29}));
  EXPECT_EQ(l.FrageLabel[1].caption, "b");
  EXPECT_FALSE(l.EingabeDbl[0].shown);
  EXPECT_EQ(l.windowHeight, 444);
  const std::vector<WizardInputRow> rows = {{107, 84, "Radius:", 36, 50, "mm", 30}};
  EXPECT_EQ(LayoutWizardInputPageTwoTexts(rows, "p.gif", 250, "a", "b", 40, 70, 30, {}, 0).Label[0].rect.top,
            30 + 80 + 84 + 46);
}

TEST(PictureLayout, APictureRoomSmallerThanTheBoxCutsTheWindow) {
  const WizardPageLayout l = LayoutWizardPicturePage("p.gif", 20, "Hinweis", 60, 95, {}, 0);
  // The box keeps its 250 pixels although only 95 are given as room, so it would end at 362, well
  // past the window's height of 249.
  EXPECT_EQ(l.Bild[0].rect, (WizardRect{14, 112, 250, 250}));
  EXPECT_EQ(l.FrageLabel[0].rect, (WizardRect{10, 52, 256, 60}));
  EXPECT_EQ(l.windowHeight, 20 + 60 + 95 + 74);
  EXPECT_EQ(l.windowHeight - l.Bild[0].rect.top, 95 + 42);
}

TEST(Buttons, BackOnlyWithAHistory) {
  // Back needs both its flag and a history above zero; the three calls fail on the history, pass,
  // and fail on the flag.
  EXPECT_FALSE(PlaceWizardButtons(100, true, true, true, true, 0).back);
  EXPECT_TRUE(PlaceWizardButtons(100, true, true, true, true, 1).back);
  EXPECT_FALSE(PlaceWizardButtons(100, true, false, true, true, 3).back);
  const WizardButtonPlacement b = PlaceWizardButtons(100, false, true, false, true, 2);
  EXPECT_FALSE(b.next);
  EXPECT_FALSE(b.help);
  EXPECT_TRUE(b.cancel);
}

// Spans are half open: x0 belongs to the window, x1 no longer does.
bool Inside(const std::vector<WizardSpan>& spans, int x, int y) {
  return std::any_of(spans.begin(), spans.end(), [&](const WizardSpan& s) { return s.y == y && x >= s.x0 && x < s.x1; });
}

TEST(WindowShape, RoundedCornersAndAStraightMiddle) {
  const std::vector<WizardSpan> spans = WizardWindowRegion(261);
  // The corner points fail by the rounding, since (5, 5) is within the outer bounds; the last two
  // fail by lying one column outside the straight edges at 2 and 276.
  for (auto [x, y] : {std::pair{2, 2}, {0, 0}, {276, 2}, {2, 260}, {276, 260}, {5, 5}, {277, 100}, {1, 100}})
    EXPECT_FALSE(Inside(spans, x, y)) << x << "," << y;
  for (auto [x, y] : {std::pair{2, 130}, {276, 130}, {138, 2}, {138, 260}, {14, 22}, {262, 240}})
    EXPECT_TRUE(Inside(spans, x, y)) << x << "," << y;
  EXPECT_EQ(spans.front().y, 2);
  EXPECT_EQ(spans.back().y, 260);
}

TEST(PointerRectangle, OnlyOnTheTwoTestPages) {
  const WizardRect button{40, 120, 200, 60};
  // The button's rectangle is shifted by the window's origin and turned into edges: left 300 + 40
  // = 340, right 340 + 200 = 540.
  EXPECT_EQ(WizardConfinementRect(114, 300, 200, button), (WizardScreenRect{340, 320, 540, 380}));
  EXPECT_EQ(WizardConfinementRect(119, 0, 0, button), (WizardScreenRect{40, 120, 240, 180}));
  for (int32_t page : {4, 112, 120}) EXPECT_FALSE(WizardConfinementRect(page, 0, 0, button)) << page;
}

}  // namespace
