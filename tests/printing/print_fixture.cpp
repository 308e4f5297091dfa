#include "print_fixture.h"

#include <algorithm>

#include "files/file_commands.h"
#include "files/state.h"
#include "startup/state.h"

void PrintTest::SetUp() {
  DrawingTest::SetUp();
  gSettings.printing = PrintingSettings{};
  gPrintScale = 1;
  gPrintAreaWidth = 18200;
  gPrintAreaHeight = 27700;
  gInfoOperator = gInfoCreatedDate = gInfoChangeOperator = gInfoChangedDate = "";
  gCurrentFileName.clear();
  gPictureCount = 0;
}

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
