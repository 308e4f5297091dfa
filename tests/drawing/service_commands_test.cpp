// The commands over other modules beyond their golden traces: the gear
// label's text and size, the usable paper of a printer's page, the scale
// command's refusals and rollbacks, and the plot option change.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "command_script.h"
#include "core/state.h"
#include "core/stores/stores.h"
#include "drawing/commands/engine.h"
#include "drawing/commands/plot_printing.h"
#include "drawing/commands/service_steps.h"
#include "drawing/commands/state.h"
#include "shapes/state.h"
#include "drawing/state.h"
#include "drawing_fixture.h"
#include "platform/richtext/rich_text.h"

namespace {

class ServiceCommandsTest : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    script = std::make_unique<CommandScript>(ui);
  }
  void TearDown() override {
    script.reset();
    DrawingTest::TearDown();
  }
  // The label's text lines as stored (rich text read back).
  static std::vector<std::string> LabelLines() {
    const std::string rtf = gTextTable[static_cast<size_t>(gCurrentElement.refIndex)];
    std::istringstream in(ReadRtf(rtf).PlainText());
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) {
      if (!l.empty() && l.back() == '\r') l.pop_back();
      if (!l.empty()) lines.push_back(l);
    }
    return lines;
  }
  static size_t Chars(const std::string& s) {
    size_t n = 0;
    for (char c : s) n += (c & 0xC0) != 0x80;
    return n;
  }
  std::unique_ptr<CommandScript> script;
};

struct GearCase {
  const char* name;
  int16_t kind;  // 0 external, 1 internal, 2 rack
  float module;
  int32_t teeth;
  int16_t horizontal;
  int32_t dim1, dim2;
  std::vector<std::string> rowStarts;  // each row's label and value, blanks squeezed
};

std::string Squeezed(const std::string& line) {
  std::string out;
  std::istringstream in(line);
  for (std::string w; in >> w;) out += (out.empty() ? "" : " ") + w;
  return out;
}

TEST_F(ServiceCommandsTest, TheGearLabelLinesUpItsValuesAndTakesItsSizeFromItsRows) {
  const GearCase kCases[] = {
      {"external", 0, 2.0f, 20, -1, 1000, 0,
       {"ZAHNRAD AUSSENVERZAHNT", "Modul : 2", "Zähnezahl : 20", "Teilkreisdurchmesser : 40.00",
        "Bohrungsdurchmesser : 10.00", "Auflösung : 10"}},
      {"pitch cut to hundredths", 1, 0.75f, 13, -1, 25000, 0,
       {"ZAHNRAD INNENVERZAHNT", "Modul : 0.75", "Zähnezahl : 13", "Teilkreisdurchmesser : 9.75",
        "Außendurchmesser : 250.00", "Auflösung : 10"}},
      {"vertical rack", 2, 1.5f, 30, 0, 5000, -12345,
       {"ZAHNSTANGE", "Modul : 1.5", "Zähnezahl : 30", "Länge : 123.45", "Vertikal"}},
      {"horizontal rack", 2, 1.0f, 8, -1, 5000, 700,
       {"ZAHNSTANGE", "Modul : 1", "Zähnezahl : 8", "Länge : 50.00", "Horizontal"}},
  };
  for (const GearCase& c : kCases) {
    SCOPED_TRACE(c.name);
    gValueEditKind = c.kind;
    gGearModule = c.module;
    gGearToothCount = static_cast<int16_t>(c.teeth);
    gGearResolution = 10;
    gRackHorizontal = c.horizontal;
    gGearDiameter = c.dim1;
    gGearPreviewSize = c.dim2;
    gCurrentElement = gBlankElement;
    BuildGearInfoText();
    const std::vector<std::string> lines = LabelLines();
    ASSERT_EQ(lines.size(), c.rowStarts.size());
    for (size_t i = 0; i < lines.size(); ++i) {
      EXPECT_EQ(Squeezed(lines[i]), c.rowStarts[i]);
      // Every line has the width of the widest label and value and a blank.
      EXPECT_EQ(Chars(lines[i]), Chars(lines[0]));
    }
    EXPECT_EQ(gCurrentElement.type, kElRichLabel);
    EXPECT_EQ(gCurrentElement.layer, 9);
    EXPECT_EQ(gCurrentElement.x2, static_cast<int32_t>(Chars(lines[0])) * 220);
    EXPECT_EQ(gCurrentElement.y2, static_cast<int32_t>(lines.size()) * 400);
    EXPECT_FLOAT_EQ(gCurrentElement.angle2, 4.712389f);
    EXPECT_NE(gTextTable[static_cast<size_t>(gCurrentElement.refIndex)].find("Courier New"), std::string::npos);
  }
}

TEST_F(ServiceCommandsTest, TheUsablePaperIsThePageLessItsMarginsWithinThePrintablePart) {
  struct Case {
    float page, printable, before, after;
    float usable;
  };
  const Case kCases[] = {
      {21000, 20000, 1000, 1000, 19000},   // the margins decide
      {21000, 18000, 500, 500, 18000},     // the printable part decides
      {21000, 20000, 15000, 15000, 9000},  // margins beyond the page: the absolute difference
      {21000, 8000, 15000, 15000, 8000},   // ... limited by the printable width
  };
  for (const Case& c : kCases) {
    PrinterPageMetrics m;
    m.pageWidth = m.pageHeight = c.page;
    m.printableWidth = m.printableHeight = c.printable;
    m.marginLeft = m.marginTop = c.before;
    m.marginRight = m.marginBottom = c.after;
    EXPECT_EQ(UsablePaperWidth(m), c.usable);
    EXPECT_EQ(UsablePaperHeight(m), c.usable);
  }
  PrinterPageMetrics m;
  m.pixelsPerInchX = 600;
  m.pixelsPerInchY = 300;
  EXPECT_EQ(PrinterPixelsPerInch(m), 300);
  m.pixelsPerInchX = 599.6f;
  m.pixelsPerInchY = 600.4f;
  EXPECT_EQ(PrinterPixelsPerInch(m), 600);
}

// A size click that gives no factor leaves the set in the buffer and the
// frame up; leaving the command then brings the set back unchanged.
TEST_F(ServiceCommandsTest, ScalingRefusesAClickWithoutFactorAndBringsTheSetBackWhenLeft) {
  const int32_t line = Append(Element(kElLine, 400, 500, 800, 700));
  const std::vector<std::string> lines = {"tool 1132", "click 300 400", "click 900 800", "click 500 500",
                                          "click 500 500"};
  script->Run(lines);
  EXPECT_EQ(gCommandStep, 3);
  EXPECT_EQ(CommandScript::Record(line).deleted, kElementDeletedUndoable);
  EXPECT_EQ(script->host.calls.back(), "beep");
  SetActiveCadFunction(1012);
  EXPECT_EQ(CommandScript::Record(line).deleted, kElementPresent);
  EXPECT_EQ(gElementCount, line + 1);
  EXPECT_EQ(gScaleSetInBuffer, 0);
}

// A tool that sets its undo point first (the scale tool again, the delete
// of the last element) must not make the set that waits for its size final
// while it is out.
TEST_F(ServiceCommandsTest, ToolsBringAWaitingSetBackFirst) {
  for (const char* action : {"tool 1132", "tool 1041"}) {
    SCOPED_TRACE(action);
    const int32_t line = Append(Element(kElLine, 400, 500, 800, 700));
    // The last-element tool takes this one, outside the window.
    Append(Element(kElPoint, 1500, 1500, 0, 0));
    script->Run({"tool 1132", "click 300 400", "click 900 800", "click 500 500", action});
    EXPECT_EQ(CommandScript::Record(line).deleted, kElementPresent);
    EXPECT_EQ(gScaleSetInBuffer, 0);
    SetActiveCadFunction(1012);
  }
}

// A store that fills while the scaled set goes back leaves nothing half
// scaled: the drawing is back at the undo point with the set unchanged.
TEST_F(ServiceCommandsTest, AStoreFillingWhileScalingRollsTheSetBack) {
  const int32_t first = Append(Element(kElLine, 400, 500, 800, 700));
  Append(Element(kElLine, 800, 700, 900, 500));
  script->Run({"tool 1132", "click 300 400", "click 950 800", "click 500 500", "move 700 900"});
  gElementStoreHasRoom = 0;
  script->Run({"click 700 900"});
  EXPECT_EQ(gElementCount, first + 2);
  EXPECT_EQ(CommandScript::Record(first).deleted, kElementPresent);
  EXPECT_EQ(CommandScript::Record(first + 1).deleted, kElementPresent);
  EXPECT_EQ(gCommandStep, 0);
}

TEST_F(ServiceCommandsTest, APlotOptionChangeRestartsOnlyAPlotWindowCommand) {
  script->Run({"tool 1012", "activate 1999"});
  PlotOptionChanged(2);
  EXPECT_EQ(gCadFunction, 2001);
  EXPECT_EQ(gCadFunctionRunning, 0);
  EXPECT_EQ(gPreviousCadFunction, 1999);
  PlotOptionChanged(1);
  EXPECT_EQ(gCadFunction, 2000);
  EXPECT_EQ(gCadFunctionRunning, 1);
  SetActiveCadFunction(1012);
  PlotOptionChanged(0);
  EXPECT_EQ(gCadFunction, 1012);
}

}  // namespace
