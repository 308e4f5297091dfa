// Pictures to look at: the page set-up window, a drawing page holding the
// element types, and a page of program text, as PNG files in the folder that
// ZARN_PRINT_PNG_DIR names.
#include <gtest/gtest.h>

#include <QImage>
#include <QPrinter>
#include <cstdlib>
#include <memory>

#include "core/ports.h"
#include "core/state.h"
#include "core/techno_state.h"
#include "files/file_commands.h"
#include "files/state.h"
#include "platform_qt/qt_print_device.h"
#include "platform_qt/richtext/qt_rich_text_lines.h"
#include "print_fixture.h"
#include "printing/drawing_print.h"
#include "printing/program_print.h"
#include "printing/technology_sheet.h"
#include "core/records/techno_record.h"
#include "printing/ui/frm_printer_para.h"
#include "support/test_ports.h"

namespace {

// The window needs a chooser to be built; its answer is a refusal.
class NoChooser final : public PrinterChooser {
 public:
  bool Choose() override { return false; }
};

class PrintPicturesTest : public PrintTest {
 protected:
  void SetUp() override {
    PrintTest::SetUp();
    dir_ = std::getenv("ZARN_PRINT_PNG_DIR");
    // GTEST_SKIP leaves SetUp at once and the test's body does not run, so device and dir_ are not
    // used while they are null.
    if (!dir_) GTEST_SKIP() << "pictures only when asked";
    qprinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // Printing into a file needs no real printer; the pictures come from the page image, not from
    // this PDF.
    qprinter->setOutputFormat(QPrinter::PdfFormat);
    qprinter->setOutputFileName(QString::fromStdString(folders.root() + "/look.pdf"));
    // At 150 dots per inch an A4 sheet measures about 1240 by 1754 dots.
    qprinter->setResolution(150);
    device = std::make_unique<QtPrintDevice>(*qprinter);
    // The device draws into this member, which the tests save once the print has returned.
    device->SetPageImage(&page);
  }
  std::string Path(const char* name) const { return std::string(dir_) + "/" + name + ".png"; }

  const char* dir_ = nullptr;
  // Declared before device, which is built on it, so the device is destroyed first.
  std::unique_ptr<QPrinter> qprinter;
  std::unique_ptr<QtPrintDevice> device;
  QImage page;
  QtRichTextLines lines;
  ScopedPort<RichTextLines> linesScope{RichTextLinesPort(), &lines};
};

TEST_F(PrintPicturesTest, PageSetUpWindow) {
  NoChooser chooser;
  frmPrinterPara w(*device, chooser);
  w.show();
  // Lets the show and layout events run, so that the grabbed picture has the controls in their
  // final places.
  QApplication::processEvents();
  EXPECT_TRUE(w.grab().save(QString::fromStdString(Path("frmPrinterPara"))));
}

TEST_F(PrintPicturesTest, DrawingPageWithTheElementTypes) {
  gInfoOperator = "Schulz";
  gInfoCreatedDate = "01.02.2026";
  gCurrentFileName = "alle_typen.zrn";
  // With all three set, the page also shows the operator, date and file name given above and the
  // punch mark.
  gPrintOptions = kPrintHeader | kPrintFooter | kPrintPunchMark;
  Append(Element(kElLine, 0, 0, 20000, 0));
  Append(Element(kElCircle, 3000, 2000, 2000, 2000));
  ElementRecord rect = Element(kElRectangle, 5000, 500, 4000, 2500);
  // Half of pi: a quarter turn in radians.
  rect.angle2 = 1.5707964f;
  Append(rect);
  ElementRecord arc = Element(kElArc, 11000, 2000, 10000, 2000);
  arc.angle1 = 0, arc.angle2 = 2.5f;
  Append(arc);
  Append(Element(kElPoint, 13000, 2000, 0, 0));
  AppendRun(kElCurveInterpolation, {{14000, 1000}, {15000, 3000}, {16000, 1000}, {17000, 3000}});
  Append(Element(kElEllipse, 3000, 6000, 2000, 5000));
  ElementRecord slot = Element(kElSlot, 5000, 5000, 4000, 1000);
  Append(slot);
  ElementRecord dim = Element(kElDimHorizontal, 0, 0, 20000, 0);
  dim.measure = 20000;
  // Puts the dimension below the drawing's base line, at a negative y that the printed window has
  // to take in.
  dim.y2 = -1500;
  dim.value104 = 500;
  Append(dim);
  Append(Element(kElClamp, 11000, 6000, 0, 0));
  Append(Element(kElReferencePoint, 13000, 6000, 0, 0));
  ElementRecord zone = Element(kElZoneRectangle, 14500, 5000, 3000, 2000);
  zone.angle2 = 1.5707964f;
  Append(zone);
  ElementRecord thread = Element(kElThread, 3000, 9500, 1600, 1300);
  Append(thread);
  ElementRecord unclamp = Element(kElUnclampPosition, 8000, 9500, 0, 0);
  unclamp.measure = 50;
  unclamp.value104 = 350;
  Append(unclamp);
  ElementRecord dashed = Element(kElLine, 0, 12000, 20000, 12000);
  // The pattern's bits are 1111100000011111: five on, six off, five on, so repeated it gives
  // dashes of ten and gaps of six. The cast is needed because the value exceeds the positive range
  // of int16_t.
  dashed.linePattern = static_cast<int16_t>(0xF81F);
  dashed.lineWidth = 3;
  Append(dashed);
  // A picture behind the drawing: a blue square with a yellow corner.
  QImage square(64, 64, QImage::Format_RGB32);
  square.fill(Qt::blue);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) square.setPixel(x, y, qRgb(255, 220, 0));
  const std::string file = folders.root() + "/bild.png";
  // The picture has to be on disk before the print, since the drawing refers to it by its path.
  ASSERT_TRUE(square.save(QString::fromStdString(file)));
  // Slot 1 is the one that refIndex names in the picture element below; gPictureCount is the
  // number of pictures, here 1.
  gPictureFiles[1] = file;
  gPictureCount = 1;
  ElementRecord picture = Element(kElPicture, 17000, 9000, 2500, 2500);
  picture.angle2 = -1.5707964f;
  picture.refIndex = 1;
  Append(picture);
  gPrintAreaWidth = 18200;
  gPrintAreaHeight = 27700;
  // The window is 210 mm wide, from -500 to 20500, and 160 mm high, from -3000 to 13000. It holds
  // the dimension at -1500 and the dashed line at 12000 with room to spare.
  ASSERT_EQ(PrintDrawing(*device, 0, -500, -3000, 20500, 13000), PrintResult::Printed);
  EXPECT_TRUE(page.save(QString::fromStdString(Path("drawing_page"))));
}

TEST_F(PrintPicturesTest, ProgramTextPage) {
  gCurrentFileName = "fraesen.nc";
  gInfoOperator = "Schulz";
  std::string text;
  for (int i = 1; i <= 40; ++i) text += "N" + std::to_string(i * 10) + " G01 X" + std::to_string(i) + ".5 Y-3 F200\r\n";
  // Forty lines fit on one page, so the image holds the whole text.
  EXPECT_EQ(PrintCncProgram(*device, text), 1);
  EXPECT_TRUE(page.save(QString::fromStdString(Path("program_page"))));
}

TEST_F(PrintPicturesTest, TechnologySheetPage) {
  gCurrentFileName = "alle_typen.zrn";
  gTechnoTable.assign(100, TechnoRecord{});
  // Counting starts at 1 and ends one past the last record, so three records leave it at 4.
  gTechnoCount = 1;
  for (int16_t n = 1; n <= 3; ++n) {
    TechnoRecord t;
    t.number = t.sortKey = n;
    t.layer = n;
    // The third record gets another kind of machining than the first two, so the sheet shows both.
    t.machiningKind = n == 3 ? 8 : 1;
    t.pathCorrection = 2;
    // 0xFE has its lowest bit clear while the other relay fields have all eight set, so one relay
    // differs on the page.
    t.relaysBefore = static_cast<int16_t>(0xFE);
    t.relaysAfter = t.intervalRelaysBefore = t.intervalRelaysAfter = t.dosingRelays = t.suctionRelays = 255;
    t.databaseRecordId = -1;
    t.feed = 1200;
    t.toolDiameter = 300;
    t.totalDepth = 500;
    t.partialInfeed = 100;
    gTechnoTable[static_cast<size_t>(gTechnoCount++)] = t;
  }
  EXPECT_TRUE(PrintTechnologySheet(*device, true));
  EXPECT_TRUE(page.save(QString::fromStdString(Path("technology_page"))));
}

}  // namespace
