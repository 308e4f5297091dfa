// One real print of texts on arcs: the printing twins through the painter
// backend onto a QPrinter writing a PDF file.
#include <QPrinter>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/ports.h"
#include "platform/draw_library.h"
#include "platform_qt/qpainter_backend.h"
#include "platform_qt/richtext/qt_rich_text_lines.h"
#include "support/test_folders.h"
#include "support/test_ports.h"
#include "text/arc_text_painters.h"
#include "text/state.h"

namespace {

// Prints the text on an arc, and a short line, into a PDF; its size in bytes.
uintmax_t PrintToPdf(const std::filesystem::path& file, const std::string& rtf) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(file.string()));
  const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
  // The page shows 0 .. 20 cm across.
  SetDrawFrame(page.width(), page.height(), 0, 20000, 0, 20000 * page.height() / page.width(),
               static_cast<float>(page.width()) / 20000.0f);
  QPainterBackend device;
  device.SetTarget(&printer);
  device.WinLongLine(1000, 1000, 1100, 1000, 0);
  PrintRtfTextOnArc(&device, 10000, 5000, 10000, 12000, 2.6f, 0.5f, 0, 2, rtf);
  device.End();
  device.SetTarget(nullptr);
  ResetDrawFrameMapping();
  return std::filesystem::exists(file) ? std::filesystem::file_size(file) : 0;
}

TEST(ArcTextPrintTest, PrintsTheGlyphsIntoAPdf) {
  ResetTextState();
  QtRichTextLines lines;
  ScopedPort<RichTextLines> scope{RichTextLinesPort(), &lines};
  TestFolders folders;
  const std::filesystem::path dir = folders.root();
  const uintmax_t empty = PrintToPdf(dir / "empty.pdf", "{\\rtf1 }");
  const uintmax_t text =
      PrintToPdf(dir / "text.pdf", "{\\rtf1\\ansi{\\fonttbl{\\f0 DejaVu Sans;}}\\f0\\fs48 Gravur am Bogen}");
  std::ifstream in(dir / "text.pdf", std::ios::binary);
  std::string head(5, '\0');
  in.read(head.data(), 5);
  EXPECT_EQ(head, "%PDF-");
  EXPECT_GT(empty, 0u);
  EXPECT_GT(text, empty + 1000) << "the glyph outlines are on the page";
  EXPECT_EQ(rtbTempSL.Text(), "");
}

}  // namespace
