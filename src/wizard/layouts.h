// The page layouts as pure functions: from a page's row records to where each
// control of the wizard window stands, what it shows, which controls come to
// the front in which order, the window's height and the button row. The window
// applies the result; nothing here touches a widget. All values are pixels.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

inline constexpr int32_t kWizardWindowWidth = 277;
inline constexpr int32_t kWizardRows = 11;
// Fixed twips per pixel of the program's layouts.
inline constexpr int32_t kWizardTwipsPerPixel = 15;

struct WizardOptionRow {
  std::string OptionCaption;
  int32_t OptionLeft = 0;
  int32_t OptionWidth = 0;
  std::string PictureFile;
  int32_t PictureLeft = 0;
};

struct WizardInputRow {
  int32_t RowLeft = 0;
  int32_t RowTop = 0;
  std::string LabelCaption;
  int32_t LabelWidth = 0;
  int32_t InputWidth = 0;
  std::string UnitCaption;
  int32_t UnitWidth = 0;
};

// -1 in width or height: the control keeps its design size.
struct WizardRect {
  int32_t left = 0, top = 0, width = -1, height = -1;
  bool operator==(const WizardRect&) const = default;
};

struct WizardPlacement {
  bool shown = false;
  WizardRect rect;
  std::optional<std::string> caption;  // set when the layout gives one
  std::optional<std::string> picture;  // full file name to load
  bool enable = false;                 // made enabled too
};

// The control arrays a layout places.
enum class WizardArray : uint8_t { kOption, kBild, kHGOption, kLabel, kEingabeDbl, kLabelEinheit, kFrageLabel };

struct WizardFrontStep {
  WizardArray array;
  int32_t index;
  bool operator==(const WizardFrontStep&) const = default;
};

// PlaceWizardButtons: the head and foot strips and the four buttons.
struct WizardButtonPlacement {
  int32_t bottomY = 0;
  bool back = false, cancel = false, help = false, next = false;
  static constexpr int32_t kBackLeft = 14, kCancelLeft = 117, kHelpLeft = 147, kNextLeft = 243;
  int32_t ButtonTop() const { return bottomY + 4; }
};
WizardButtonPlacement PlaceWizardButtons(int32_t bottomY, bool showNext, bool showBack, bool showHelp,
                                         bool showCancel, int32_t historyUpper);

struct WizardNavFlags {
  bool next = true, back = true, help = true, cancel = true;
};

struct WizardPageLayout {
  std::array<WizardPlacement, kWizardRows> Option, Bild, HGOption, Label, EingabeDbl, LabelEinheit;
  std::array<WizardPlacement, 2> FrageLabel;
  std::vector<WizardFrontStep> front;  // brought to the front in this order
  int32_t windowHeight = 0;
  WizardButtonPlacement buttons;
  WizardPlacement& At(WizardArray a, int32_t i);
};

WizardPageLayout LayoutWizardOptionPage(std::span<const WizardOptionRow> rows, const std::string& questionText,
                                        int32_t questionTop, int32_t questionSpace, WizardNavFlags nav,
                                        int32_t historyUpper);
WizardPageLayout LayoutWizardOptionPageWithPicture(std::span<const WizardOptionRow> rows, int32_t rowsTop,
                                                   const std::string& questionText, int32_t questionTop,
                                                   const std::string& pictureFile, int32_t pictureTop,
                                                   int32_t pictureHeight, int32_t windowHeight, WizardNavFlags nav,
                                                   int32_t historyUpper);
WizardPageLayout LayoutWizardPicturePage(const std::string& pictureFile, int32_t contentTop,
                                         const std::string& questionText, int32_t textHeight, int32_t pictureRoom,
                                         WizardNavFlags nav, int32_t historyUpper);
WizardPageLayout LayoutWizardInputPage(std::span<const WizardInputRow> rows, const std::string& pictureFile,
                                       int32_t pictureRoom, const std::string& questionText, int32_t contentTop,
                                       WizardNavFlags nav, int32_t historyUpper);
WizardPageLayout LayoutWizardInputPageTwoTexts(std::span<const WizardInputRow> rows, const std::string& pictureFile,
                                               int32_t pictureRoom, const std::string& firstText,
                                               const std::string& secondText, int32_t firstTextTop,
                                               int32_t secondTextTop, int32_t contentTop, WizardNavFlags nav,
                                               int32_t historyUpper);

// The window's shape: the rounded rectangle (2, 2)-(right, height) with corner
// ellipses 25 wide and 40 high, as one span [x0, x1) per row y.
struct WizardSpan {
  int32_t y, x0, x1;
};
std::vector<WizardSpan> WizardWindowRegion(int32_t height, int32_t right = kWizardWindowWidth);

// The screen rectangle the pointer is kept in while the stop button of page
// 114 or 119 is on show (window and button in pixels, the sums taken in
// twips and divided back, truncating); none on any other page.
struct WizardScreenRect {
  int32_t left, top, right, bottom;
  bool operator==(const WizardScreenRect&) const = default;
};
std::optional<WizardScreenRect> WizardConfinementRect(int32_t page, int32_t windowLeft, int32_t windowTop,
                                                      const WizardRect& button);
