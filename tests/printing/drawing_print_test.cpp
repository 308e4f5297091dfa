// The drawing print job and its element renderer, into the recording printer.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "core/records/element_record.h"
#include "core/services/status_bar.h"
#include "core/state.h"
#include "drawing/commands/engine.h"
#include "drawing/commands/plot_printing.h"
#include "drawing/commands/state.h"
#include "drawing/ports.h"
#include "drawing/state.h"
#include "files/file_commands.h"
#include "files/state.h"
#include "print_fixture.h"
#include "printing/drawing_print.h"
#include "printing/print_element.h"
#include "support/test_ports.h"
#include "support/test_stroke_font.h"

namespace {

class DrawingPrintTest : public PrintTest {
 protected:
  // Prints element `index` alone on a page at 1 pixel per 1/100 mm.
  std::string PrintOne(int32_t index, int32_t colour = kRed) {
    printer.SetPrintFrame({0, 0, 10000, 10000, 0, 10000, 0, 10000, 1.0f});
    printer.log.Clear();
    PrinterDrawFrame pframe(printer);
    PrintPaintScope scope(pframe, true);
    int16_t slot = 0, block = 0, full = 0;
    SeekElementRecord(index, slot, block, -1, full);
    int16_t error = 0;
    PrintElementRecord(printer, slot, colour, error);
    return Printed();
  }
};

// The printer is the painters' frame for the scope's length and the colours
// come back; the drawing frame's port keeps the screen's frame throughout.
TEST_F(DrawingPrintTest, PaintScopeLaysThePrinterOverTheScreensFrame) {
  DrawFrame* screen = DrawFramePort().Installed();
  gLayerColors[9] = 0x00FF00;
  {
    PrinterDrawFrame pframe(printer);
    PrintPaintScope scope(pframe, false);
    EXPECT_EQ(&PicDrawFrame(), &pframe);
    EXPECT_EQ(DrawFramePort().Installed(), screen);
    EXPECT_TRUE(gClipboardPainting);
    EXPECT_EQ(gLayerColors[9], 0);
  }
  EXPECT_EQ(&PicDrawFrame(), screen);
  EXPECT_FALSE(gClipboardPainting);
  EXPECT_EQ(gLayerColors[9], 0x00FF00);
}

TEST_F(DrawingPrintTest, ScaleTexts) {
  EXPECT_EQ(PrintScaleText(0.5f), "Druck-Maßstab 1 : 2");
  EXPECT_EQ(PrintScaleText(2.5f), "Druck-Maßstab 2.5 : 1");
  EXPECT_EQ(PrintScaleText(1.0f), "Druck-Maßstab 1 : 1");
}

TEST_F(DrawingPrintTest, LastChangeOperatorOnlyWhenItIsNotThePlaceholder) {
  struct Case {
    const char* op;
    bool has;
  } cases[] = {{"", false},
               {"BEARBEITER LETZTE ÄNDERUNG", false},
               {"  Bearbeiter letzte Änderung ", false},
               {"BEARBEITER", false},
               {"BEARBEITER LETZTE ÄNDERUNG 2", false},
               {"Meier", true}};
  for (const Case& c : cases) {
    gInfoChangeOperator = c.op;
    EXPECT_EQ(HasLastChangeOperator(), c.has) << c.op;
  }
}

// Mode 0: a 100 by 50 mm window on an area 200 by 250 mm fits at 2.5 in
// landscape, enlarged around its centre.
TEST_F(DrawingPrintTest, PlansOfTheThreeModes) {
  gPrintAreaWidth = 20000;
  gPrintAreaHeight = 25000;
  DrawingPrintPlan p = PlanDrawingPrint(printer, 0, 0, 0, 10000, 5000);
  ASSERT_TRUE(p.print);
  EXPECT_FLOAT_EQ(p.scale, 2.5f);
  EXPECT_EQ(p.xMax - p.xMin, 10000);
  EXPECT_EQ(p.yMax - p.yMin, 8000);
  EXPECT_EQ(p.xMin, 0);
  EXPECT_EQ(p.yMin, 2500 - 4000);
  EXPECT_TRUE(p.landscape);

  // Mode 1, portrait, scale 0.5, area 180 by 267 mm: 360 by 534 mm from the click.
  gPrintAreaWidth = 18000;
  gPrintAreaHeight = 26700;
  gPrintScale = 0.5f;
  gPrintPortrait = -1;
  p = PlanDrawingPrint(printer, 1, 0, 0, 1000, 2000);
  ASSERT_TRUE(p.print);
  EXPECT_EQ(p.xMin, 1000);
  EXPECT_EQ(p.xMax, 1000 + 36000);
  EXPECT_EQ(p.yMin, 2000);
  EXPECT_EQ(p.yMax, 2000 + 53400);
  EXPECT_FALSE(p.landscape);

  // Mode 2 at scale 1: a larger window is cut to the area from the first
  // corner, keeping its direction; a smaller one keeps its size.
  gPrintScale = 1;
  p = PlanDrawingPrint(printer, 2, 50000, 50000, 0, 0);
  ASSERT_TRUE(p.print);
  EXPECT_EQ(p.xMin, 50000 - 18000);
  EXPECT_EQ(p.xMax, 50000);
  EXPECT_EQ(p.yMin, 50000 - 26700);
  p = PlanDrawingPrint(printer, 2, 0, 0, 5000, 4000);
  EXPECT_EQ(p.xMax - p.xMin, 5000);
  EXPECT_EQ(p.imageWidth, Px600(5000));
  EXPECT_EQ(p.imageHeight, Px600(4000));
}

TEST_F(DrawingPrintTest, DegenerateSectionOrScaleLeavesThePrinterUntouched) {
  constexpr int32_t kMin = INT32_MIN, kMax = INT32_MAX;
  struct Case {
    int16_t mode;
    int32_t x1, y1, x2, y2;
    float scale;
  } cases[] = {{0, 0, 0, 0, 5000, 1}, {0, 0, 0, 5000, 0, 1}, {1, 0, 0, 100, 100, 0}, {2, 0, 0, 100, 100, 1001},
               {2, 0, 0, 100, 100, -1},
               // Sections wider than the drawing's range, and scales that make one.
               {0, kMin, 0, kMax, 5000, 1}, {0, 0, kMin, 5000, 100, 1}, {1, 0, 0, kMax, kMax, 1},
               {1, 0, 0, 100, 100, 1e-9f}, {2, kMin, kMin, kMax, kMax, 1e-9f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.mode << " " << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2 << " 1:"
                                      << c.scale);
    gPrintScale = c.scale;
    printer.log.Clear();
    EXPECT_EQ(PrintDrawing(printer, c.mode, c.x1, c.y1, c.x2, c.y2), PrintResult::NothingToPrint);
    EXPECT_TRUE(printer.log.calls.empty()) << Printed();
    EXPECT_EQ(printer.orientation, kPrintPortrait);
  }
}

TEST_F(DrawingPrintTest, APageWithHeaderFooterAndTheElements) {
  gInfoOperator = " Schulz ";
  gInfoCreatedDate = "01.02.2026";
  gCurrentFileName = "teil.zrn";
  gPrintOptions = kPrintHeader | kPrintFooter | kPrintPunchMark;
  gPrintScale = 0.5f;
  Append(Element(kElLine, 0, 0, 1000, 0));
  ElementRecord hidden = Element(kElLine, 5, 5, 6, 6);
  hidden.layer = 2;
  gLayerFlags[2] = 0;
  Append(hidden);
  ElementRecord gone = Element(kElLine, 7, 7, 8, 8);
  gone.deleted = kElementDeletedUndoable;
  Append(gone);
  ASSERT_EQ(PrintDrawing(printer, 1, 0, 0, 0, 0), PrintResult::Printed);
  const std::string texts = Named("PrintTextDirect");
  const int32_t th = Px600(300);
  const std::string font = "\"Liberation Sans\"";
  EXPECT_NE(texts.find("\"Bearbeiter : Schulz\""), std::string::npos) << texts;
  EXPECT_NE(texts.find("\"Datum : 01.02.2026\""), std::string::npos);
  EXPECT_NE(texts.find("\"Zeichnung : teil.zrn\""), std::string::npos);
  const std::string right = "Druck-Maßstab 1 : 2        Seite 1";
  // The right footer ends at the frame's right edge (fixed metric: 6/10 of
  // the height per byte).
  const int32_t width = th * static_cast<int32_t>(right.size()) * 6 / 10;
  EXPECT_NE(texts.find("PrintTextDirect(" + std::to_string(Px600(20000) - width) + ", " +
                       std::to_string(Px600(28850)) + ", " + std::to_string(th) + ", 0, \"" + right + "\", " + font +
                       ")"),
            std::string::npos)
      << texts;
  // Punch mark: 10 mm long (the frame's edge at 18 mm allows it).
  EXPECT_NE(Named("PrintLineDirect").find("PrintLineDirect(0, " + std::to_string(Px600(14850)) + ", " +
                                          std::to_string(Px600(1000)) + ", " + std::to_string(Px600(14850)) + ")"),
            std::string::npos);
  // Only the visible, live element, in its colour.
  EXPECT_EQ(Named("WinLongLineVE"), "WinLongLineVE(0, 0, 1000, 0, 255, -1, 1)\n");
  EXPECT_EQ(printer.documents, 1);
  EXPECT_EQ(printer.drawMode, 7);
}

TEST_F(DrawingPrintTest, WithoutPageOptionsOnlyTheDrawing) {
  gPrintOptions = 0;
  Append(Element(kElCircle, 100, 0, 0, 0));
  ASSERT_EQ(PrintDrawing(printer, 0, -1000, -1000, 1000, 1000), PrintResult::Printed);
  EXPECT_EQ(Named("PrintTextDirect"), "");
  EXPECT_EQ(Named("PrintLineDirect"), "");
  EXPECT_EQ(Named("WinLongCircleVE"), "WinLongCircleVE(0, 0, 100, 255, 0, 0, -1, 1)\n");
}

TEST_F(DrawingPrintTest, BlackAndWhitePrintsEverythingBlackAndRestoresTheColours) {
  gPrintOptions = kPrintBlackWhite;
  const int32_t aux = gLayerColors[10];
  ElementRecord zone = Element(kElZoneSection, 0, 0, 100, 0);
  Append(zone);
  ASSERT_EQ(PrintDrawing(printer, 0, -1000, -1000, 1000, 1000), PrintResult::Printed);
  EXPECT_EQ(Named("WinLongLineVE"), "WinLongLineVE(0, 0, 100, 0, 0, -1, 1)\n");
  EXPECT_EQ(gLayerColors[10], aux);
}

TEST_F(DrawingPrintTest, AFailingPrinterIsReportedOnceAndRestored) {
  printer.answers = false;
  EXPECT_EQ(PrintDrawing(printer, 0, 0, 0, 1000, 1000), PrintResult::PrinterFailed);
  EXPECT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(printer.orientation, kPrintPortrait);
}

// What the user reads in the status line while the page prints: at every
// call that puts the page on paper, from its opening through each element to
// the footer, the prompt asks to wait; the job shows that one text.
TEST_F(DrawingPrintTest, TheStatusLineAsksToWaitWhileThePagePrints) {
  gPrintOptions = kPrintHeader | kPrintFooter;
  Append(Element(kElLine, 0, 0, 1000, 0));
  Append(Element(kElCircle, 100, 0, 0, 0));
  SetStatusPrompt("Element wählen");
  ui.panelHistory.clear();
  PromptWatchingPrinter watching(printer);
  ASSERT_EQ(PrintDrawing(watching, 0, -1000, -1000, 1000, 1000), PrintResult::Printed);

  ASSERT_FALSE(watching.seen.empty());
  std::multiset<std::string> calls;
  for (const PromptWatchingPrinter::Seen& s : watching.seen) {
    calls.insert(s.call);
    EXPECT_EQ(s.prompt, "Bitte warten") << "at " << s.call;
  }
  EXPECT_EQ(watching.seen.front().call, "OpenPage");
  EXPECT_EQ(calls.count("SetPrintFrame"), 1u);
  EXPECT_GE(calls.count("Painter"), 2u);  // each element
  EXPECT_EQ(calls.count("ResetClippingRect"), 1u);
  EXPECT_EQ(watching.seen.back().call, "PrintTextDirect");  // the footer's last text
  EXPECT_EQ(ui.panelHistory[kPanelPrompt], std::vector<std::string>{"Bitte warten"});
}

// The plot window's road: the two corners, the print, and the line command
// in force after it. The line command's prompt replaces the wait at once, so
// only the panel's texts in order show that the print asked to wait, and the
// page shows that it did so while it printed.
TEST_F(DrawingPrintTest, ThePlotWindowAsksToWaitWhileItPrintsThenTheLineCommandPromptsAgain) {
  class Plotter final : public PlotPrinting {
   public:
    explicit Plotter(PrintDevice& p) : printer_(p) {}
    bool ReadPrinterMetrics(PrinterPageMetrics&) override { return false; }
    void PrintDrawing(int16_t option, int32_t x1, int32_t y1, int32_t x2, int32_t y2) override {
      ::PrintDrawing(printer_, option, x1, y1, x2, y2);
    }

   private:
    PrintDevice& printer_;
  };
  Append(Element(kElLine, 0, 0, 1000, 0));
  PromptWatchingPrinter watching(printer);
  Plotter plotter(watching);
  ScopedPort<PlotPrinting> scope(PlotPrintingPort(), &plotter);
  // A click where the pointer stands, as the pointer's tracking left it.
  const auto clickAt = [](int32_t x, int32_t y) {
    gCursorX = x;
    gCursorY = y;
    HandleDrawingClick();
  };
  SetActiveCadFunction(1999);
  ui.panelHistory.clear();
  clickAt(-1000, -1000);
  clickAt(1000, 1000);

  EXPECT_EQ(gCadFunction, 1012);
  EXPECT_EQ(ui.panelHistory[kPanelPrompt],
            (std::vector<std::string>{"Zweite Ecke wählen", "Bitte warten", "Startpunkt wählen"}));
  ASSERT_FALSE(watching.seen.empty());
  for (const PromptWatchingPrinter::Seen& s : watching.seen) EXPECT_EQ(s.prompt, "Bitte warten") << "at " << s.call;
  EXPECT_EQ(Named("WinLongLineVE"), "WinLongLineVE(0, 0, 1000, 0, 255, -1, 1)\n");
}

TEST_F(DrawingPrintTest, MachineTypeSevenDoesNotPrint) {
  gMachineType = 7;
  EXPECT_EQ(PrintDrawing(printer, 0, 0, 0, 1000, 1000), PrintResult::NotAvailable);
  EXPECT_TRUE(printer.log.calls.empty());
}

// Pictures behind the elements, then those in front; one outside the section
// and one on a hidden layer are left out.
TEST_F(DrawingPrintTest, PicturesBehindAndInFront) {
  gPictureFiles[1] = "/bilder/hinten.bmp";
  gPictureFiles[2] = "/bilder/vorne.jpg";
  gPictureCount = 2;
  auto picture = [](int16_t plane, int32_t ref, int32_t x, int32_t y) {
    ElementRecord p = Element(kElPicture, x, y, 2000, 1000);
    p.angle1 = 0;
    p.angle2 = -1.5707964f;
    p.plane = plane;
    p.refIndex = ref;
    return p;
  };
  Append(picture(1, 2, 0, 1000));
  Append(Element(kElLine, 0, 0, 1000, 0));
  Append(picture(0, 1, 0, 1000));
  Append(picture(0, 1, 90000, 90000));
  ElementRecord hidden = picture(0, 1, 0, 1000);
  hidden.layer = 3;
  gLayerFlags[3] = 0;
  Append(hidden);
  ASSERT_EQ(PrintDrawing(printer, 0, -5000, -5000, 5000, 5000), PrintResult::Printed);
  std::string order;
  for (const RecordedCall& c : printer.log.calls)
    if (c.name == "PrintPicture" || c.name == "WinLongLineVE") order += c.ToString() + "\n";
  EXPECT_EQ(order,
            "PrintPicture(\"/bilder/hinten.bmp\", 0, 1000, 2000, 1000)\n"
            "WinLongLineVE(0, 0, 1000, 0, 255, -1, 1)\n"
            "PrintPicture(\"/bilder/vorne.jpg\", 0, 1000, 2000, 1000)\n");
  gPictureCount = 0;
  printer.log.Clear();
  PrintDrawing(printer, 0, -5000, -5000, 5000, 5000);
  EXPECT_EQ(printer.log.Named("PrintPicture").size(), 0u);
}

TEST_F(DrawingPrintTest, CurveRunPrintsOnceFromItsFirstRecord) {
  const int32_t first = AppendRun(kElCurveInterpolation, {{0, 0}, {1000, 1000}, {2000, 0}});
  const std::string whole = PrintOne(first);
  EXPECT_NE(whole.find("WinLongLineVE"), std::string::npos) << whole;
  EXPECT_EQ(PrintOne(first + 1), "");
}

TEST_F(DrawingPrintTest, GeometryOfTheSimpleTypes) {
  struct Case {
    ElementRecord r;
    const char* printed;
  };
  ElementRecord ellipse = Element(kElEllipse, 300, 100, 0, 0);
  ElementRecord arc = Element(kElArc, 100, 0, 0, 0);
  arc.angle1 = 0.5f;
  arc.angle2 = 1.5f;
  ElementRecord rect = Element(kElRectangle, 100, 200, 3000, 1500);
  rect.angle1 = 0.5f;
  rect.angle2 = 2.07079625f;
  ElementRecord clamp = Element(kElClamp, 0, 0, 0, 0);
  ElementRecord other = Element(kElLine, 0, 0, 10, 10);
  other.section = 3;
  ElementRecord polygon3d = Element(kEl3DPolygon, 0, 0, 10, 0);
  polygon3d.zoneSection = 4;
  const Case cases[] = {
      {Element(kElCircle, 0, 0, 0, 0), "WinLongCircleVE(0, 0, 0, 255, 0, 0, -1, 1)\n"},
      {ellipse, "WinLongCircleVE(0, 0, 300, 255, 0, 0.333333343, -1, 1)\n"},
      {arc, "WinLongArcVE(0, 0, 100, 255, 1.5, 0.5, -1, 1)\n"},
      {other, ""},
      {polygon3d, ""},
      {Element(kElPoint, 5, 6, 0, 0), "DrawVarPointVE(5, 6, 255, 3)\n"},
      // A rectangle by its corner, sides and angles; each record of a
      // polygon, a freehand run and an edge contour is its own line.
      {rect, "WinLongRectVE(100, 200, 3000, 1500, 0.5, 2.07079625, 255, -1, 1)\n"},
      {Element(kElPolygon, 0, 0, 10, 0), "WinLongLineVE(0, 0, 10, 0, 255, -1, 1)\n"},
      {Element(kElFreehand, 0, 5, 10, 5), "WinLongLineVE(0, 5, 10, 5, 255, -1, 1)\n"},
      {Element(kElEdgeContour, 1, 2, 3, 4), "WinLongLineVE(1, 2, 3, 4, 255, -1, 1)\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(PrintOne(Append(c.r)), c.printed) << c.r.type;
  const std::string octagon = PrintOne(Append(clamp));
  EXPECT_NE(octagon.find("WinLongLineVE(-600, -249, -600, 249, 255, -1, 1)"), std::string::npos) << octagon;
  // The reference point: its octagon and a cross of 3.7 mm arms.
  const std::string reference = PrintOne(Append(Element(kElReferencePoint, 1000, 2000, 0, 0)));
  EXPECT_NE(reference.find("WinLongLineVE(630, 2000, 1370, 2000, 255, -1, 1)"), std::string::npos) << reference;
  EXPECT_NE(reference.find("WinLongLineVE(1000, 1630, 1000, 2370, 255, -1, 1)"), std::string::npos) << reference;
}

// A turning drawing's stock lines (section 0) print as the screen shows
// them: along the turning axis from the view's edge to its edge, whatever
// their points; a line of another section as it lies, solid.
TEST_F(DrawingPrintTest, LatheStockLinesSpanTheView) {
  gLatheMode = -1;
  gViewXMin = -2000, gViewXMax = 8000, gViewYMin = -1000, gViewYMax = 9000;
  const std::string dashed = std::to_string(gLineDashPatterns[2]);
  struct Case {
    int16_t latheFlags, section;
    int32_t x1, y1, x2, y2;
    const char* printed;
  };
  const Case cases[] = {{0, 0, -3000, 1500, 0, 1500, "WinLongLineVE(-2000, 1500, 8000, 1500, 255, "},
                        {1, 0, 1500, -3000, 1500, 0, "WinLongLineVE(1500, -1000, 1500, 9000, 255, "},
                        {0, 3, -3000, 1500, 0, 1500, "WinLongLineVE(-3000, 1500, 0, 1500, 255, -1,"},
                        {1, 3, 1500, -3000, 1500, 0, "WinLongLineVE(1500, -3000, 1500, 0, 255, -1,"}};
  for (const Case& c : cases) {
    gLatheFlags = c.latheFlags;
    ElementRecord r = Element(kElSection, c.x1, c.y1, c.x2, c.y2);
    r.section = c.section;
    const std::string printed = PrintOne(Append(r));
    const std::string want = std::string(c.printed) + (c.section == 0 ? dashed : "");
    EXPECT_NE(printed.find(want), std::string::npos) << want << "\n" << printed;
  }
  gLatheFlags = 0;
  gLatheMode = 0;
}

TEST_F(DrawingPrintTest, UnclampMarkerAndDimensionTexts) {
  ElementRecord unclamp = Element(kElUnclampPosition, 0, 0, 0, 0);
  unclamp.measure = 50;
  EXPECT_NE(PrintOne(Append(unclamp)).find("\"ZE 0.5\""), std::string::npos) << PrintOne(gElementCount - 1);
  unclamp.measure = -50;
  EXPECT_NE(PrintOne(Append(unclamp)).find("\"ZE -.5\""), std::string::npos) << PrintOne(gElementCount - 1);
  ElementRecord dim = Element(kElDimHorizontal, 0, 0, 1000, 0);
  dim.measure = 0;
  const std::string zero = PrintOne(Append(dim));
  EXPECT_NE(zero.find("DrawArrow"), std::string::npos) << zero;
  EXPECT_EQ(zero.find("cTextOut"), std::string::npos) << zero;
}

// Characters below the blank print glyph 0 (the blank's cell); without a
// stroke font nothing is printed.
TEST_F(DrawingPrintTest, StrokeTextControlCharactersPrintGlyphZero) {
  ElementRecord text = Element(kElStrokeLabel, 1000, 1000, 400, 0);
  text.refIndex = 1;
  gTextTable[1] = "\x01";
  const int32_t control = Append(text);
  gTextTable[2] = " ";
  text.refIndex = 2;
  const int32_t blank = Append(text);
  EXPECT_EQ(PrintOne(control), "");
  LoadTestStrokeFont({"font-height 40", "glyph 32 20 m0,0 l10,40", "glyph 73 10 m5,0 l5,40"});
  const std::string printed = PrintOne(control);
  EXPECT_NE(printed.find("WinLongLine"), std::string::npos) << printed;
  EXPECT_EQ(printed, PrintOne(blank));
}

TEST_F(DrawingPrintTest, AnObliqueDimensionWithoutLengthPrintsNothing) {
  ElementRecord dim = Element(kElDimAligned, 500, 500, 500, 500);
  dim.measure = 0;
  dim.value104 = 350;
  EXPECT_EQ(PrintOne(Append(dim)), "");
}

}  // namespace
