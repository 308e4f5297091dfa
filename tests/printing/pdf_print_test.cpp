// One job of each kind into a real PDF printer: the files, their page count
// and page size.
#include <gtest/gtest.h>

#include <QPrinter>
#include <filesystem>
#include <regex>

#include "core/ports.h"
#include "core/records/techno_record.h"
#include "core/state.h"
#include "core/techno_state.h"
#include "platform_qt/richtext/qt_rich_text_lines.h"
#include "print_fixture.h"
#include "files/file_commands.h"
#include "platform_qt/qt_print_device.h"
#include "printing/ui/printer_services.h"
#include "support/test_folders.h"
#include "support/test_ports.h"

namespace {

// What ReadPdfPages found; the values stay 0 where the file has no match, so the page checks fail.
struct PdfPages {
  int count = 0;
  double width = 0, height = 0;  // points, of the first page
};

// Qt writes each page object with its type and media box in plain text.
PdfPages ReadPdfPages(const std::string& path) {
  PdfPages p;
  const std::string bytes = ReadWholeFile(path);
  // The last class keeps out "/Type /Pages", the node of the page tree, which would otherwise
  // count as one page more.
  const std::regex page(R"(/Type\s*/Page[^s])");
  p.count = static_cast<int>(std::distance(std::sregex_iterator(bytes.begin(), bytes.end(), page), {}));
  std::smatch m;
  const std::regex box(R"(/MediaBox\s*\[\s*0\s+0\s+([0-9.]+)\s+([0-9.]+)\s*\])");
  // regex_search stops at the first match, hence the size of the first page alone.
  if (std::regex_search(bytes, m, box)) p.width = std::stod(m[1]), p.height = std::stod(m[2]);
  return p;
}

class PdfPrintTest : public PrintTest {
 protected:
  void SetUp() override {
    PrintTest::SetUp();
    pdf = folders.root() + "/job.pdf";
  }
  // Given one path, PrinterServices numbers its jobs: job.pdf becomes job-1.pdf for the first and
  // job-2.pdf for the second.
  std::string Job(int n) const { return folders.root() + "/job-" + std::to_string(n) + ".pdf"; }
  std::string pdf;
  QtRichTextLines lines;
  // Declared after lines, so the port is given back before the object it points to is destroyed.
  ScopedPort<RichTextLines> linesScope{RichTextLinesPort(), &lines};
};

// A4 in points of 1/72 inch: 210 / 25.4 * 72 = 595.3 and 297 / 25.4 * 72 = 841.9. The checks allow
// one point for the rounding.
constexpr double kA4Width = 595.0, kA4Height = 842.0;

TEST_F(PdfPrintTest, ADrawingIsOnePageTurnedToItsSection) {
  PrinterServices services(pdf);
  PrinterPageMetrics m;
  ASSERT_TRUE(services.ReadPrinterMetrics(m));
  EXPECT_NEAR(m.pageWidth, 21000, 5);
  EXPECT_GT(gPrintAreaWidth, 0);
  Append(Element(kElLine, 0, 0, 20000, 10000));
  Append(Element(kElCircle, 5000, 5000, 4000, 5000));
  ElementRecord arc = Element(kElArc, 3000, 0, 0, 0);
  arc.angle1 = 0, arc.angle2 = 3.0f;
  Append(arc);
  ElementRecord dim = Element(kElDimHorizontal, 0, 0, 20000, 0);
  dim.measure = 20000;
  // Its text in the label font, which a fresh start leaves without a face.
  dim.value104 = 500;
  Append(dim);
  // The window runs from (0, -1000) to (20000, 10000), that is 200 mm wide and 110 mm high. Mode 0
  // turns the page to the window's shape, so the sheet's width below is the long side of A4.
  services.PrintDrawing(0, 0, -1000, 20000, 10000);
  ASSERT_TRUE(std::filesystem::exists(Job(1)));
  const PdfPages p = ReadPdfPages(Job(1));
  EXPECT_EQ(p.count, 1);
  // Wider than high: landscape.
  EXPECT_NEAR(p.width, kA4Height, 1);
  EXPECT_NEAR(p.height, kA4Width, 1);
  EXPECT_FALSE(std::filesystem::exists(Job(2)));
}

TEST_F(PdfPrintTest, TheTechnologySheetIsASecondJob) {
  // The records start at index 1 and gTechnoCount is one past the last, so after thirty records it
  // stands at 31.
  gTechnoTable.assign(100, TechnoRecord{});
  gTechnoCount = 1;
  for (int16_t n = 1; n <= 30; ++n) {
    TechnoRecord t;
    t.number = t.sortKey = n;
    t.layer = 1;
    t.machiningKind = 1;
    t.relaysBefore = t.relaysAfter = 255;
    t.databaseRecordId = -1;
    gTechnoTable[static_cast<size_t>(gTechnoCount++)] = t;
  }
  // Content 1 adds the technology sheet to the drawing; it comes out as a job of its own with its
  // own page orientation.
  gPrintContent = 1;
  Append(Element(kElLine, 0, 0, 10000, 10000));
  PrinterServices services(pdf);
  PrinterPageMetrics m;
  ASSERT_TRUE(services.ReadPrinterMetrics(m));
  services.PrintDrawing(0, 0, 0, 10000, 10000);
  EXPECT_EQ(ReadPdfPages(Job(1)).count, 1);
  const PdfPages sheet = ReadPdfPages(Job(2));
  // Thirty technologies of some twenty lines each take several portrait pages.
  EXPECT_GE(sheet.count, 3);
  EXPECT_NEAR(sheet.width, kA4Width, 1);
}

TEST_F(PdfPrintTest, AProgramTextFillsItsPages) {
  std::string text;
  // The lines run from "N10 G01 X1 Y5" to "N1500 G01 X150 Y5". At some sixty lines a page, 150 of
  // them need two and a half pages, so three.
  for (int i = 1; i <= 150; ++i) text += "N" + std::to_string(i * 10) + " G01 X" + std::to_string(i) + " Y5\r\n";
  PrinterServices services(pdf);
  const int32_t pages = services.PrintProgram(text);
  // Some sixty lines of 10 points fit the frame: every line is laid out,
  // however long the text.
  EXPECT_GE(pages, 3);
  const PdfPages p = ReadPdfPages(Job(1));
  // The returned count has to match the pages really written to the file.
  EXPECT_EQ(p.count, pages);
  EXPECT_NEAR(p.width, kA4Width, 1);
  EXPECT_NEAR(p.height, kA4Height, 1);
}

TEST_F(PdfPrintTest, ARunProtocolIsPrintedInPortrait) {
  PrinterServices services(pdf);
  // The printer is left in landscape on purpose: the protocol must switch to portrait for its own
  // page and put the landscape setting back afterwards, which the last check reads from the same
  // printer.
  services.Printer().setPageOrientation(QPageLayout::Landscape);
  EXPECT_EQ(services.PrintProtocol("Satz 1 ausgeführt\r\nSatz 2 ausgeführt\r\n"), 1);
  const PdfPages p = ReadPdfPages(Job(1));
  EXPECT_EQ(p.count, 1);
  EXPECT_NEAR(p.width, kA4Width, 1);
  EXPECT_EQ(services.Printer().pageLayout().orientation(), QPageLayout::Landscape);
}

// A system without any printer set up: each print asks for a PDF file and
// goes into it, the technology sheet beside it.
class NoPrinterTest : public PdfPrintTest {
 protected:
  void SetUp() override {
    PdfPrintTest::SetUp();
    // The file choice proposes this name with its extension replaced: "Beispiel Linien.cad" is
    // offered as "Beispiel Linien.pdf".
    gCurrentFileName = folders.root() + "/Beispiel Linien.cad";
  }
  void TearDown() override {
    gCurrentFileName.clear();
    PdfPrintTest::TearDown();
  }
  std::string File(const std::string& name) const { return folders.root() + "/" + name; }
  // One object serves the whole test, so a second print can offer the folder chosen for the first.
  // It is built with the fixture, before SetUp names the drawing.
  PrinterServices services{"", {}};
};

TEST_F(NoPrinterTest, ADrawingGoesIntoTheFileTheUserNames) {
  EXPECT_TRUE(services.CheckReady());
  // Until a file has been chosen the device has this general name; after the print it carries the
  // chosen path in brackets, as the last check shows.
  EXPECT_EQ(services.Device().DeviceName(), "PDF-Datei");
  PrinterPageMetrics m;
  ASSERT_TRUE(services.ReadPrinterMetrics(m));
  Append(Element(kElLine, 0, 0, 20000, 10000));
  // The answer must be waiting before the print starts, because the dialog is opened inside
  // PrintDrawing.
  ui.ScriptFiles({File("Zeichnung.pdf")});
  services.PrintDrawing(0, 0, -1000, 20000, 10000);
  // One dialog in all: neither the ready check nor reading the metrics asks for a file.
  ASSERT_EQ(ui.fileDialogs.size(), 1u);
  const FileDialogRequest& asked = ui.fileDialogs[0];
  EXPECT_EQ(asked.title, "In PDF-Datei drucken");
  EXPECT_EQ(asked.fileName, "Beispiel Linien.pdf");
  EXPECT_EQ(asked.filter, "PDF-Dateien (*.pdf)|*.pdf");
  EXPECT_TRUE(asked.save);
  const PdfPages p = ReadPdfPages(File("Zeichnung.pdf"));
  EXPECT_EQ(p.count, 1);
  EXPECT_NEAR(p.width, kA4Height, 1);
  EXPECT_NEAR(p.height, kA4Width, 1);
  EXPECT_TRUE(ui.boxes.empty());
  EXPECT_EQ(services.Device().DeviceName(), "PDF-Datei (" + File("Zeichnung.pdf") + ")");
}

TEST_F(NoPrinterTest, AProgramTextAndThenATechnologySheetEachAskForTheirFile) {
  std::string text;
  for (int i = 1; i <= 150; ++i) text += "N" + std::to_string(i * 10) + " G01 X" + std::to_string(i) + " Y5\r\n";
  // Two answers for three files: the program takes the first, and the drawing and its technology
  // sheet share the second.
  ui.ScriptFiles({File("Programm.pdf"), File("Technologie.pdf")});
  const int32_t pages = services.PrintProgram(text);
  EXPECT_GE(pages, 3);
  const PdfPages program = ReadPdfPages(File("Programm.pdf"));
  EXPECT_EQ(program.count, pages);
  EXPECT_NEAR(program.width, kA4Width, 1);
  EXPECT_NEAR(program.height, kA4Height, 1);

  gTechnoTable.assign(100, TechnoRecord{});
  gTechnoCount = 1;
  for (int16_t n = 1; n <= 30; ++n) {
    TechnoRecord t;
    t.number = t.sortKey = n;
    t.layer = 1;
    t.machiningKind = 1;
    t.relaysBefore = t.relaysAfter = 255;
    t.databaseRecordId = -1;
    gTechnoTable[static_cast<size_t>(gTechnoCount++)] = t;
  }
  gPrintContent = 1;
  Append(Element(kElLine, 0, 0, 10000, 10000));
  PrinterPageMetrics m;
  ASSERT_TRUE(services.ReadPrinterMetrics(m));
  services.PrintDrawing(0, 0, 0, 10000, 10000);
  // The next folder offered is the one chosen last.
  ASSERT_EQ(ui.fileDialogs.size(), 2u);
  EXPECT_EQ(ui.fileDialogs[1].initialFolder, folders.root());
  EXPECT_EQ(ReadPdfPages(File("Technologie.pdf")).count, 1);
  // The sheet gets the drawing's file name with "-2" added and no dialog of its own. The drawing
  // itself keeps the name exactly as chosen.
  const PdfPages sheet = ReadPdfPages(File("Technologie-2.pdf"));
  EXPECT_GE(sheet.count, 3);
  EXPECT_NEAR(sheet.width, kA4Width, 1);
  EXPECT_NEAR(sheet.height, kA4Height, 1);
}

// No file is scripted, so the dialogs come back cancelled.
TEST_F(NoPrinterTest, ACancelledFileChoicePrintsNothingAndReportsNothing) {
  Append(Element(kElLine, 0, 0, 20000, 10000));
  PrinterPageMetrics m;
  ASSERT_TRUE(services.ReadPrinterMetrics(m));
  services.PrintDrawing(0, 0, 0, 20000, 10000);
  EXPECT_EQ(services.PrintProgram("N10 G01 X1\r\n"), 0);
  EXPECT_EQ(services.PrintProtocol("Satz 1 ausgeführt\r\n"), 0);
  // One dialog for each of the three prints: a cancelled choice is not remembered, and the next
  // print asks again.
  EXPECT_EQ(ui.fileDialogs.size(), 3u);
  EXPECT_TRUE(ui.boxes.empty());
  for (const auto& entry : std::filesystem::directory_iterator(folders.root()))
    EXPECT_NE(entry.path().extension(), ".pdf") << entry.path();
}

}  // namespace
