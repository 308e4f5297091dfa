/*
 * Notes the status prompt around the recording printer's page calls, and resets and reads back
 * what the printing tests share. Watch runs before the call is passed on, so an entry in seen
 * holds the prompt as the caller left it. PrintTest::SetUp gives the page settings, the drawing's
 * name and its pictures a known start; Printed and Named then turn the recorder's log into text
 * that a test can compare.
 */
#include "print_fixture.h"

#include <algorithm>

#include "core/services/status_bar.h"
#include "files/file_commands.h"
#include "files/state.h"
#include "startup/state.h"

void PromptWatchingPrinter::Watch(const char* call) { seen.push_back({call, GetStatusPanelText(kPanelPrompt)}); }

bool PromptWatchingPrinter::OpenPage() {
  Watch("OpenPage");
  return inner_.OpenPage();
}

void PromptWatchingPrinter::NewPage() {
  Watch("NewPage");
  inner_.NewPage();
}

void PromptWatchingPrinter::PrintLineDirect(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  Watch("PrintLineDirect");
  inner_.PrintLineDirect(x1, y1, x2, y2);
}

void PromptWatchingPrinter::PrintTextDirect(int32_t x, int32_t y, int32_t height, int32_t angle,
                                            const std::string& text, const std::string& font) {
  Watch("PrintTextDirect");
  inner_.PrintTextDirect(x, y, height, angle, text, font);
}

void PromptWatchingPrinter::SetClippingRect(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  Watch("SetClippingRect");
  inner_.SetClippingRect(left, top, right, bottom);
}

void PromptWatchingPrinter::ResetClippingRect() {
  Watch("ResetClippingRect");
  inner_.ResetClippingRect();
}

void PromptWatchingPrinter::SetPrintFrame(const PrintTransform& t) {
  Watch("SetPrintFrame");
  inner_.SetPrintFrame(t);
}

DrawDevice* PromptWatchingPrinter::Painter() {
  Watch("Painter");
  return inner_.Painter();
}

void PromptWatchingPrinter::PrintPicture(const std::string& path, int32_t x, int32_t y, int32_t w, int32_t h) {
  Watch("PrintPicture");
  inner_.PrintPicture(path, x, y, w, h);
}

void PrintTest::SetUp() {
  DrawingTest::SetUp();
  gSettings.printing = PrintingSettings{};
  gPrintScale = 1;
  // A4 less the margins, in 1/100 mm: 21000 - 1800 - 1000 = 18200 and 29700 - 1000 - 1000 = 27700.
  gPrintAreaWidth = 18200;
  gPrintAreaHeight = 27700;
  gInfoOperator = gInfoCreatedDate = gInfoChangeOperator = gInfoChangedDate = "";
  gCurrentFileName.clear();
  gPictureCount = 0;
}

// Calls stay in the order of the log; pixel calls are left out even with an empty skip list.
std::string PrintTest::Printed(const std::vector<std::string>& skip) const {
  std::string s;
  for (const RecordedCall& c : printer.log.WithoutPixels())
    if (std::find(skip.begin(), skip.end(), c.name) == skip.end()) s += c.ToString() + "\n";
  return s;
}

std::string PrintTest::Named(const std::string& name) const {
  std::string s;
  for (const RecordedCall& c : printer.log.Named(name)) s += c.ToString() + "\n";
  return s;
}
