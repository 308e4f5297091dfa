// Program text and run protocol printing into the recording printer, with
// lines of a fixed height.
#include <gtest/gtest.h>

#include <sstream>

#include "core/ports.h"
#include "core/services/status_bar.h"
#include "core/state.h"
#include "files/file_commands.h"
#include "platform/richtext/rich_text_lines.h"
#include "print_fixture.h"
#include "printing/program_print.h"
#include "support/test_ports.h"

namespace {

// Every hard line is 5 mm high and prints as one text; `silentFrom` and on
// print nothing.
class FixedLines final : public UnlaidRichTextLines {
 public:
  int32_t silentFrom = 1 << 30;
  // The status prompt as each line was printed.
  std::vector<std::string> promptsWhilePrinting;
  int16_t cRtfDrawSingleLineB(const RichTextBox& box, DrawDevice* hdc, int32_t line, int32_t xLeft, int32_t,
                              int32_t& y, int32_t, float) override {
    promptsWhilePrinting.push_back(GetStatusPanelText(kPanelPrompt));
    if (line >= silentFrom || line >= box.LineCount()) return 0;
    std::istringstream in(box.Text());
    std::string text;
    for (int32_t i = 0; i <= line; ++i) std::getline(in, text);
    cTextOut(hdc, xLeft, y, 500, 0, text, static_cast<int32_t>(text.size()), "");
    y -= 500;
    return 1;
  }
};

std::string Lines(int n) {
  std::string s;
  for (int i = 1; i <= n; ++i) s += "N" + std::to_string(i) + " G01 X10\r\n";
  return s;
}

class ProgramPrintTest : public PrintTest {
 protected:
  FixedLines lines;
  ScopedPort<RichTextLines> linesScope{RichTextLinesPort(), &lines};
};

TEST_F(ProgramPrintTest, OneLineOnePageAndTheChangeFlagsKept) {
  gDrawingModified = -1;
  gProgramOutdated = 0;
  gCurrentFileName = "teil.nc";
  EXPECT_EQ(PrintCncProgram(printer, "N10 G00 X0"), 1);
  EXPECT_EQ(printer.documents, 1);
  EXPECT_EQ(Named("cTextOut"), "cTextOut(0, 27700, 500, 0, \"N10 G00 X0\", 10, \"\")\n");
  EXPECT_EQ(gDrawingModified, -1);
  EXPECT_EQ(gProgramOutdated, 0);
  const std::string texts = Named("PrintTextDirect");
  EXPECT_NE(texts.find("\"NC-Programm : teil.nc\""), std::string::npos) << texts;
  EXPECT_NE(texts.find("\"Seite 1\""), std::string::npos);
  // The text's window is the frame inside the default margins.
  EXPECT_NE(Named("SetPrintFrame").find(", 0, 18200, 0, 27700, "), std::string::npos) << Named("SetPrintFrame");
}

// 27.7 mm of frame take 55 lines of 5 mm: the page is full once the next
// line would reach its bottom.
TEST_F(ProgramPrintTest, PagesFollowTheLineHeights) {
  EXPECT_EQ(PrintCncProgram(printer, Lines(120)), 3);
  // The text's closing line end leaves an empty last line.
  EXPECT_EQ(printer.log.Named("cTextOut").size(), 121u);
  EXPECT_EQ(printer.log.Named("NewPage").size(), 2u);
  EXPECT_EQ(printer.documents, 1);
}

TEST_F(ProgramPrintTest, ProtocolCountsItsOwnPagesAndHasNoRightHeader) {
  gCurrentFileName = "lauf.nc";
  EXPECT_EQ(PrintRunProtocol(printer, Lines(60)), 2);
  const std::string texts = Named("PrintTextDirect");
  EXPECT_NE(texts.find("\"Seite 2\""), std::string::npos) << texts;
  EXPECT_EQ(texts.find("Datum : \"") , std::string::npos);
  EXPECT_EQ(texts.find("Bearbeiter"), std::string::npos);
  EXPECT_NE(texts.find("\"NC-Programm : lauf.nc\""), std::string::npos);
}

TEST_F(ProgramPrintTest, APageThatPrintsNothingEndsTheJob) {
  lines.silentFrom = 0;
  EXPECT_EQ(PrintCncProgram(printer, Lines(3)), 1);
  EXPECT_EQ(printer.log.Named("NewPage").size(), 0u);
  // A line that cannot be printed ends its page; the fresh page after it
  // prints nothing either and ends the job.
  lines.silentFrom = 2;
  printer.log.Clear();
  EXPECT_EQ(PrintCncProgram(printer, Lines(100)), 2);
  EXPECT_EQ(printer.log.Named("cTextOut").size(), 2u);
}

// While the technology sheet prints, the status line asks to wait and the
// progress window says what prints; afterwards the prompt of before is back.
TEST_F(ProgramPrintTest, TheTechnologySheetAsksToWaitAndGivesThePromptBack) {
  SetStatusPrompt("Element wählen");
  EXPECT_EQ(PrintTechnologyText(printer, "Nummer :   1\nLayer :   1\n"), 1);
  ASSERT_FALSE(lines.promptsWhilePrinting.empty());
  for (const std::string& prompt : lines.promptsWhilePrinting) EXPECT_EQ(prompt, "Bitte warten");
  EXPECT_EQ(GetStatusPanelText(kPanelPrompt), "Element wählen");
  EXPECT_EQ(ui.progressCaptions, std::vector<std::string>{"Drucken Technologie"});
  EXPECT_FALSE(ui.progressVisible);
}

TEST_F(ProgramPrintTest, ALandscapePrinterIsTurnedForTheJobAndBack) {
  printer.SetOrientation(kPrintLandscape);
  gPrintOptions = 0;
  EXPECT_EQ(PrintCncProgram(printer, Lines(2)), 1);
  EXPECT_EQ(printer.orientation, kPrintLandscape);
  EXPECT_EQ(Named("PrintTextDirect"), "");
  EXPECT_EQ(Named("PrintLineDirect"), "");
}

}  // namespace
