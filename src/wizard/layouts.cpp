// The five page layouts, the button row, the window shape and the pointer's
// confinement rectangle.
#include "wizard/layouts.h"

#include <algorithm>
#include <cmath>

namespace {

// Corner ellipse of the window shape.
constexpr double kCornerWidth = 25;
constexpr double kCornerHeight = 40;
constexpr int32_t kShapeLeft = 2, kShapeTop = 2;
// Distance from row to row; a picture 50 high leaves 16 pixels free.
constexpr int32_t kRowPitch = 66;
constexpr int32_t kButtonRowAboveBottom = 30;

template <class T>
int32_t Rows(std::span<const T> rows, int32_t most) {
  // Rows beyond the limit are dropped silently, so the indices stay within the arrays.
  return std::clamp<int32_t>(static_cast<int32_t>(rows.size()), 0, most);
}

void Show(WizardPageLayout& l, WizardArray a, int32_t i, WizardRect r, bool enable, bool front) {
  WizardPlacement& p = l.At(a, i);
  p.shown = true;
  p.rect = r;
  p.enable = enable;
  if (front) l.front.push_back({a, i});
}

// The button row hangs on the window's height: 400 gives a bottomY of 370.
void Finish(WizardPageLayout& l, int32_t height, WizardNavFlags nav, int32_t historyUpper) {
  l.windowHeight = height;
  l.buttons = PlaceWizardButtons(height - kButtonRowAboveBottom, nav.next, nav.back, nav.help, nav.cancel,
                                 historyUpper);
}

// Each row's parts share the row top r, and the three offsets shift them against it. With firstTop
// 100, row 2 has r = 232, and an optionDy of 5 puts its option at 237.
void OptionRows(WizardPageLayout& l, std::span<const WizardOptionRow> rows, int32_t count, int32_t firstTop,
                int32_t backgroundDy, int32_t pictureDy, int32_t optionDy) {
  for (int32_t i = 0; i < count; ++i) {
    const WizardOptionRow& row = rows[static_cast<size_t>(i)];
    const int32_t r = firstTop + kRowPitch * i;
    Show(l, WizardArray::kOption, i, {row.OptionLeft, r + optionDy, row.OptionWidth, 41}, false, false);
    l.Option[static_cast<size_t>(i)].caption = row.OptionCaption;
    Show(l, WizardArray::kBild, i, {row.PictureLeft, r + pictureDy, 100, 50}, true, true);
    l.Bild[static_cast<size_t>(i)].picture = row.PictureFile;
    // Only left and top are given; the size fields keep their defaults.
    Show(l, WizardArray::kHGOption, i, {8, r + backgroundDy}, true, false);
  }
}

// k must be 0 or 1: the caption is stored by direct index, without the limit that At applies.
void Question(WizardPageLayout& l, int32_t k, WizardRect r, const std::string& text) {
  Show(l, WizardArray::kFrageLabel, k, r, true, true);
  l.FrageLabel[static_cast<size_t>(k)].caption = text;
}

void LargePicture(WizardPageLayout& l, int32_t i, WizardRect r, const std::string& file) {
  Show(l, WizardArray::kBild, i, r, false, true);
  l.Bild[static_cast<size_t>(i)].picture = file;
}

void InputRows(WizardPageLayout& l, std::span<const WizardInputRow> rows, int32_t base) {
  const int32_t count = Rows(rows, kWizardRows);
  for (int32_t i = 0; i < count; ++i) {
    const WizardInputRow& row = rows[static_cast<size_t>(i)];
    // RowTop counts from the page's base, so moving the base moves all rows together.
    const int32_t t = base + row.RowTop;
    Show(l, WizardArray::kLabel, i, {row.RowLeft + 14, t + 46, row.LabelWidth, 19}, true, true);
    l.Label[static_cast<size_t>(i)].caption = row.LabelCaption;
    // The columns follow each other with gaps of 3 pixels. RowLeft 0, label width 100 and input
    // width 60 put the label at 14, the input at 117 and the unit at 180. The input sits 4 pixels
    // higher than the texts beside it.
    Show(l, WizardArray::kEingabeDbl, i, {row.RowLeft + row.LabelWidth + 17, t + 42, row.InputWidth, 19}, true,
         false);
    Show(l, WizardArray::kLabelEinheit, i,
         {row.RowLeft + row.LabelWidth + row.InputWidth + 20, t + 46, row.UnitWidth, 19}, true, true);
    l.LabelEinheit[static_cast<size_t>(i)].caption = row.UnitCaption;
  }
}

}  // namespace

WizardPlacement& WizardPageLayout::At(WizardArray a, int32_t i) {
  const auto k = static_cast<size_t>(i);
  switch (a) {
    case WizardArray::kOption: return Option[k];
    case WizardArray::kBild: return Bild[k];
    case WizardArray::kHGOption: return HGOption[k];
    case WizardArray::kLabel: return Label[k];
    case WizardArray::kEingabeDbl: return EingabeDbl[k];
    case WizardArray::kLabelEinheit: return LabelEinheit[k];
    // Any index above 1 gives the second label.
    case WizardArray::kFrageLabel: return FrageLabel[std::min<size_t>(k, 1)];
  }
  return Option[k];
}

WizardButtonPlacement PlaceWizardButtons(int32_t bottomY, bool showNext, bool showBack, bool showHelp,
                                         bool showCancel, int32_t historyUpper) {
  WizardButtonPlacement b;
  b.bottomY = bottomY;
  // Back needs the page's flag and a historyUpper of at least 1, so it stays hidden at 0 even when
  // the page asks for it.
  b.back = showBack && historyUpper >= 1;
  b.cancel = showCancel;
  b.help = showHelp;
  b.next = showNext;
  return b;
}

// The height grows with the number of rows: questionTop 50, questionSpace 40 and three rows give
// 50 + 40 + 198 + 34 = 322, with the rows starting at 90.
WizardPageLayout LayoutWizardOptionPage(std::span<const WizardOptionRow> rows, const std::string& questionText,
                                        int32_t questionTop, int32_t questionSpace, WizardNavFlags nav,
                                        int32_t historyUpper) {
  WizardPageLayout l;
  const int32_t count = Rows(rows, kWizardRows);
  OptionRows(l, rows, count, questionTop + questionSpace, -6, 0, 5);
  Question(l, 0, {10, questionTop, 256, questionSpace + 29}, questionText);
  Finish(l, questionTop + questionSpace + kRowPitch * count + 34, nav, historyUpper);
  return l;
}

// The window height is taken as given here, while the other layouts work it out from their
// content. One row fewer is allowed, because the large picture also takes a place in Bild.
WizardPageLayout LayoutWizardOptionPageWithPicture(std::span<const WizardOptionRow> rows, int32_t rowsTop,
                                                   const std::string& questionText, int32_t questionTop,
                                                   const std::string& pictureFile, int32_t pictureTop,
                                                   int32_t pictureHeight, int32_t windowHeight, WizardNavFlags nav,
                                                   int32_t historyUpper) {
  WizardPageLayout l;
  // Bild(10) holds the large picture.
  OptionRows(l, rows, Rows(rows, kWizardRows - 1), rowsTop, 0, 5, 8);
  Question(l, 0, {10, questionTop, 256, 29}, questionText);
  LargePicture(l, 10, {14, pictureTop, 250, pictureHeight}, pictureFile);
  Finish(l, windowHeight, nav, historyUpper);
  return l;
}

// The text pushes the picture down: contentTop 20 and textHeight 60 put the text at 52 and the
// picture directly below it at 112. With a pictureRoom of 250 the window is 404 high.
WizardPageLayout LayoutWizardPicturePage(const std::string& pictureFile, int32_t contentTop,
                                         const std::string& questionText, int32_t textHeight, int32_t pictureRoom,
                                         WizardNavFlags nav, int32_t historyUpper) {
  WizardPageLayout l;
  LargePicture(l, 0, {14, contentTop + textHeight + 32, 250, 250}, pictureFile);
  Question(l, 0, {10, contentTop + 32, 256, textHeight}, questionText);
  Finish(l, contentTop + textHeight + pictureRoom + 74, nav, historyUpper);
  return l;
}

// The rows lie over the picture's area: an input with RowTop 0 is level with the picture's top at
// contentTop + 42.
WizardPageLayout LayoutWizardInputPage(std::span<const WizardInputRow> rows, const std::string& pictureFile,
                                       int32_t pictureRoom, const std::string& questionText, int32_t contentTop,
                                       WizardNavFlags nav, int32_t historyUpper) {
  WizardPageLayout l;
  LargePicture(l, 0, {14, contentTop + 42, 250, 250}, pictureFile);
  InputRows(l, rows, contentTop);
  Question(l, 0, {10, contentTop, 256, 29}, questionText);
  Finish(l, contentTop + pictureRoom + 84, nav, historyUpper);
  return l;
}

// Picture, rows and height sit 80 pixels lower than on the page with one text. The two texts have
// their own tops and do not move with contentTop.
WizardPageLayout LayoutWizardInputPageTwoTexts(std::span<const WizardInputRow> rows, const std::string& pictureFile,
                                               int32_t pictureRoom, const std::string& firstText,
                                               const std::string& secondText, int32_t firstTextTop,
                                               int32_t secondTextTop, int32_t contentTop, WizardNavFlags nav,
                                               int32_t historyUpper) {
  WizardPageLayout l;
  LargePicture(l, 0, {14, contentTop + 122, 250, 250}, pictureFile);
  InputRows(l, rows, contentTop + 80);
  Question(l, 0, {10, firstTextTop, 256, 29}, firstText);
  Question(l, 1, {10, secondTextTop, 256, 29}, secondText);
  Finish(l, contentTop + pictureRoom + 164, nav, historyUpper);
  return l;
}

// Gives one span per pixel row, shortened at both ends near the top and bottom by a quarter
// ellipse with half axes 12.5 and 20. For the first row, y = 2, the centre 2.5 lies 19.5 above the
// ellipse's middle, the inset is about 9.7, and 10 pixels are cut from each side.
std::vector<WizardSpan> WizardWindowRegion(int32_t height, int32_t right) {
  std::vector<WizardSpan> spans;
  const double a = kCornerWidth / 2, b = kCornerHeight / 2;
  for (int32_t y = kShapeTop; y < height; ++y) {
    const double yc = y + 0.5;
    double dy = 0;
    if (yc < kShapeTop + b) dy = kShapeTop + b - yc;
    else if (yc > height - b) dy = yc - (height - b);
    double inset = 0;
    if (dy > 0) {
      // The limit of 1 keeps the root's argument from going negative.
      const double q = std::min(1.0, dy / b);
      inset = a - a * std::sqrt(1 - q * q);
    }
    const auto cut = static_cast<int32_t>(std::lround(inset));
    const int32_t x0 = kShapeLeft + cut, x1 = right - cut;
    // x1 is exclusive; a row with no width left gets no span.
    if (x1 > x0) spans.push_back({y, x0, x1});
  }
  return spans;
}

std::optional<WizardScreenRect> WizardConfinementRect(int32_t page, int32_t windowLeft, int32_t windowTop,
                                                      const WizardRect& button) {
  // Only these two pages confine the pointer; the others get no rectangle.
  if (page != 114 && page != 119) return std::nullopt;
  const int32_t t = kWizardTwipsPerPixel;
  const int32_t left = windowLeft * t + button.left * t;
  const int32_t top = windowTop * t + button.top * t;
  // The last two values are the right and bottom edges, not a size: a window at 100 with a button
  // at 20 and width 70 gives 120 to 190. All terms are multiples of t, so the divisions leave no
  // remainder.
  return WizardScreenRect{left / t, top / t, (left + button.width * t) / t, (top + button.height * t) / t};
}
