// The page set-up window as a user opens it: Datei > Seite einrichten of the
// main window, the active margins shown, a margin changed, OK or Abbrechen,
// and the margin the next printout uses.
#include <gtest/gtest.h>

#include <QPushButton>
#include <ostream>

#include "core/path_helpers.h"
#include "drawing/commands/state.h"
#include "drawing/user_windows_fixture.h"
#include "platform_qt/controls/numeric_edit.h"
#include "printing/print_page.h"
#include "printing/ui/printer_services.h"

namespace {

using namespace user_windows;

struct PrintingRoad {
  const char* name;
  const char* button;  // the button pressed after the change
  int32_t topMargin;   // 1/100 mm, after the window closed
};

void PrintTo(const PrintingRoad& r, std::ostream* os) { *os << r.name; }

const PrintingRoad kPrintingRoads[] = {
    {"OkTakesTheNewTopMargin", "Command2(0)", 2000},
    {"CancelKeepsTheTopMargin", "Command2(2)", 1250},
};

class PrintingWindowsAsTheUserOpensThem : public UserWindowsTestOf<::testing::TestWithParam<PrintingRoad>> {
 protected:
  void SetUp() override {
    UserWindowsTestOf::SetUp();
    InitSettingsFilePaths();
    printing = std::make_unique<PrinterServices>(folders.root() + "/job.pdf");
    // As the program's entry point: the page set-up over the main window.
    services.printerReady = [this] { return printing->CheckReady(); };
    services.entries["frmPrinterPara"] = [this] { printing->ShowPageSetup(window.get()); };
  }
  void TearDown() override {
    printing.reset();
    UserWindowsTestOf::TearDown();
  }
  std::unique_ptr<PrinterServices> printing;
};

TEST_P(PrintingWindowsAsTheUserOpensThem, PresetChangedButtonEffect) {
  const PrintingRoad& road = GetParam();
  gPrintMarginTop = 1250;
  gPrintMarginLeft = 1800;
  const std::string before = ReadWholeFile(gCommonIniPath);
  bool answered = false;
  Answer("frmPrinterPara", [&](QWidget* d) {
    answered = true;
    auto* top = d->findChild<NumericEdit*>("sidbMargin(2)");
    ASSERT_NE(top, nullptr);
    EXPECT_DOUBLE_EQ(top->Value(), 12.5);
    EXPECT_DOUBLE_EQ(d->findChild<NumericEdit*>("sidbMargin(0)")->Value(), 18.0);
    top->setFocus();
    top->setText("20");
    Press(d, road.button);
  });
  Choose(2110);  // Datei > Seite einrichten...
  ASSERT_TRUE(answered);
  EXPECT_EQ(TopDialog(), nullptr);
  EXPECT_EQ(gPrintMarginTop, road.topMargin);
  EXPECT_EQ(gPrintMarginLeft, 1800);
  EXPECT_EQ(ReadWholeFile(gCommonIniPath), before) << "neither OK nor Abbrechen writes the settings";
  EXPECT_TRUE(services.unhandled.empty());
}

INSTANTIATE_TEST_SUITE_P(Roads, PrintingWindowsAsTheUserOpensThem, ::testing::ValuesIn(kPrintingRoads),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
