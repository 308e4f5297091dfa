// Whole-entity selection: window selection of runs by their first point,
// symbols and contours whole, the types a window never takes, windows
// without area, and the selection of a picked element's whole part.
#include <gtest/gtest.h>

#include "drawing/commands/selection.h"
#include "pick_fixture.h"

namespace {

class SelectionTest : public PickTest {
 protected:
  void Window(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t fn = 1006) {
    gCadFunction = fn;
    SelectPartsInWindow(x1, y1, x2, y2);
  }
  static std::vector<int32_t> Range(int32_t first, int32_t last) {
    std::vector<int32_t> v;
    for (int32_t i = first; i <= last; ++i) v.push_back(i);
    return v;
  }
};

TEST_F(SelectionTest, APolygonCountsByItsFirstPointOnly) {
  const int32_t in = AppendRun(kElPolygon, {{100, 100}, {900, 100}, {900, 900}});
  const int32_t out = AppendRun(kElPolygon, {{50, 500}, {200, 500}, {200, 600}, {150, 650}});
  Window(80, 80, 300, 700);
  EXPECT_EQ(Selected(), Range(in, in + 1));
  // Everything selected was painted in the selection colour.
  EXPECT_TRUE(HighlightedLines().count(Line(900, 100, 900, 900)));
  (void)out;
}

TEST_F(SelectionTest, AWindowNeverTakesTheZeroPointOrAModelSectionAndPicturesOnlyForMoveAndCopy) {
  ElementRecord zero = Element(kElWorkZeroPoint, 100, 100, 100, 100);
  Append(zero);
  Append(Element(kElSection, 120, 120, 300, 120));
  const int32_t picture = Append(Element(kElPicture, 150, 150, 50, 50));
  const int32_t line = Append(Element(kElLine, 160, 160, 170, 170));
  for (int32_t fn : {1006, 1023}) {
    Window(0, 0, 400, 400, fn);
    EXPECT_EQ(Selected(), (std::vector<int32_t>{picture, line})) << fn;
  }
  Window(0, 0, 400, 400, 1046);
  EXPECT_EQ(Selected(), (std::vector<int32_t>{line}));
}

TEST_F(SelectionTest, SymbolsAndContoursAreTakenWholeAndTheWalkGoesOnAfterThem) {
  int32_t first = 0;
  for (int k = 0; k < 3; ++k) {
    ElementRecord r = Element(kElLine, 100 + 300 * k, 100, 150 + 300 * k, 100);
    r.groupSeq = k + 1;
    const int32_t i = Append(r);
    if (k == 0) first = i;
  }
  const int32_t lone = Append(Element(kElLine, 120, 120, 130, 130));
  Window(0, 0, 200, 200);  // only the symbol's first line inside
  EXPECT_EQ(Selected(), (std::vector<int32_t>{first, first + 1, first + 2, lone}));
  // The second record of the symbol in the window takes the first too.
  Window(350, 0, 450, 200);
  EXPECT_EQ(Selected(), Range(first, first + 2));
}

TEST_F(SelectionTest, HiddenLockedDeletedAndOtherSectionElementsStayOutAndEitherCornerOrderWorks) {
  const int32_t keep = Append(Element(kElPoint, 100, 100, 0, 0));
  ElementRecord e = Element(kElPoint, 110, 110, 0, 0);
  e.layer = 2;
  Append(e);  // layer 2 visible, not selectable
  e.layer = 1;
  e.pickLock = -1;
  Append(e);
  e.pickLock = 0;
  e.deleted = 1;
  Append(e);
  e.deleted = 0;
  e.section = 3;
  Append(e);
  gLayerFlags[2] = 1;
  const std::vector<int32_t> only{keep};
  Window(0, 0, 200, 200);
  EXPECT_EQ(Selected(), only);
  Window(200, 200, 0, 0);
  EXPECT_EQ(Selected(), only);
  Window(0, 200, 200, 0);
  EXPECT_EQ(Selected(), only);
}

TEST_F(SelectionTest, AWindowWithoutAreaClearsEarlierMarksAndSelectsNothing) {
  const int32_t p = Append(Element(kElPoint, 100, 100, 0, 0));
  Window(0, 0, 200, 200);
  ASSERT_EQ(Selected(), (std::vector<int32_t>{p}));
  Window(0, 0, 0, 200);
  EXPECT_TRUE(Selected().empty());
  Window(0, 0, 200, 200);
  Window(50, 100, 150, 100);
  EXPECT_TRUE(Selected().empty());
}

TEST_F(SelectionTest, APickedElementSelectsItsWholePartSymbolBeforeRun) {
  const int32_t poly = AppendRun(kElPolygon, {{100, 100}, {200, 100}, {200, 200}, {100, 200}});
  Append(Element(kElLine, 0, 0, 10, 10));
  int32_t symbolFirst = 0;
  for (int k = 0; k < 2; ++k) {
    ElementRecord r = Element(kElPolygon, 500, 500 + k, 600, 500 + k);
    r.runSeq = k + 1;
    r.groupSeq = k + 1;
    const int32_t i = Append(r);
    if (k == 0) symbolFirst = i;
  }
  ElementRecord tail = Element(kElLine, 700, 700, 710, 710);
  tail.groupSeq = 3;
  Append(tail);
  struct Case {
    int32_t picked;
    std::vector<int32_t> selected;
  } cases[] = {
      {poly + 2, Range(poly, poly + 2)},
      {poly, Range(poly, poly + 2)},
      {symbolFirst + 1, Range(symbolFirst, symbolFirst + 2)},
      {poly + 3, {poly + 3}},  // the lone line
      {0, {}},
  };
  for (const Case& c : cases) {
    gSelectedElement = c.picked;
    SelectWholeSymbolOrEntity();
    EXPECT_EQ(Selected(), c.selected) << c.picked;
  }
}

}  // namespace
