// What a real printer receives: a drawing printed through the Qt print device
// into a PDF, the page rendered to pixels (pdftoppm), and the drawing's lines
// looked for on the sheet where the plot frame puts them at the chosen scale,
// in both orientations; nothing of the drawing may land outside the frame.
#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <cmath>
#include <filesystem>
#include <functional>
#include <tuple>
#include <utility>
#include <vector>

#include "core/ports.h"
#include "core/records/element_record.h"
#include "core/state.h"
#include "core/stores/record_access.h"
#include "core/stores/stores.h"
#include "drawing/pointer/rubber_bands.h"
#include "drawing/pointer/state.h"
#include "drawing/pointer/tracking.h"
#include "files/drawing_file.h"
#include "files/dxf/dxf_import.h"
#include "files/state.h"
#include "platform_qt/qt_print_device.h"
#include "platform_qt/richtext/qt_rich_text_lines.h"
#include "print_fixture.h"
#include "printing/drawing_print.h"
#include "printing/ui/printer_services.h"
#include "startup/state.h"
#include "support/test_ports.h"
#include "support/build_paths.h"

namespace {

namespace fs = std::filesystem;

// Rendering resolution of the checks: a pixel is a quarter millimetre.
constexpr double kDpi = 100;
double MmToPx(double mm) { return mm / 25.4 * kDpi; }

// A drawing point (1/100 mm) to the sheet, in millimetres from its top left.
using SheetMap = std::function<QPointF(double x, double y)>;

struct Sheet {
  QImage image;
  // The page frame inside the margins, millimetres from the top left.
  double left = 0, top = 0, right = 0, bottom = 0;
  bool portrait = true;
};

bool Ink(QRgb c) { return std::min({qRed(c), qGreen(c), qBlue(c)}) < 160; }

// The page as pixels: pdftoppm without anti-aliasing, so a thin line is ink.
QImage RenderFirstPage(const std::string& pdf, const std::string& pngBase) {
  QProcess p;
  p.start("pdftoppm", {"-r", QString::number(kDpi), "-aa", "no", "-aaVector", "no", "-png", "-singlefile",
                       QString::fromStdString(pdf), QString::fromStdString(pngBase)});
  if (!p.waitForFinished(30000) || p.exitCode() != 0) return {};
  return QImage(QString::fromStdString(pngBase + ".png"));
}

class PrintedPageTest : public PrintTest {
 protected:
  void SetUp() override {
    PrintTest::SetUp();
    ASSERT_FALSE(QStandardPaths::findExecutable("pdftoppm").isEmpty())
        << "pdftoppm (poppler-utils, scripts/setup) renders the printed page";
    OpenProgramStore();
    OpenTriangleStore();
    gLayerFlags.fill(3);
  }

  // Prints through the program's printer into a PDF and renders its page.
  Sheet Print(int16_t mode, int32_t ax, int32_t ay, int32_t cx, int32_t cy) {
    const std::string pdf = folders.root() + "/page.pdf";
    PrinterServices services(pdf);
    PrinterPageMetrics m;
    EXPECT_TRUE(services.ReadPrinterMetrics(m));
    services.PrintDrawing(mode, ax, ay, cx, cy);
    Sheet s;
    s.image = RenderFirstPage(folders.root() + "/page-1.pdf", folders.root() + "/page");
    s.portrait = s.image.height() > s.image.width();
    const double l = gPrintMarginLeft / 100.0, t = gPrintMarginTop / 100.0;
    const double r = gPrintMarginRight / 100.0, b = gPrintMarginBottom / 100.0;
    // The margins stay with the sheet's edges; turned, the bottom margin is
    // the frame's left.
    if (s.portrait) s.left = l, s.top = t, s.right = 210 - r, s.bottom = 297 - b;
    else s.left = b, s.top = l, s.right = 297 - t, s.bottom = 210 - r;
    return s;
  }

  // Every visible line and circle of the drawing, in sample points: each one
  // inside the printed section must have ink within half a millimetre.
  static int CheckLinesOnSheet(const Sheet& s, const SheetMap& map, int32_t xMin, int32_t xMax, int32_t yMin,
                               int32_t yMax) {
    int checked = 0, missing = 0;
    auto look = [&](double x, double y) {
      if (x < xMin || x > xMax || y < yMin || y > yMax) return;
      const QPointF mm = map(x, y);
      const int px = static_cast<int>(std::lround(MmToPx(mm.x()))), py = static_cast<int>(std::lround(MmToPx(mm.y())));
      ++checked;
      for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
          if (s.image.valid(px + dx, py + dy) && Ink(s.image.pixel(px + dx, py + dy))) return;
      if (++missing <= 5) ADD_FAILURE() << "no ink at drawing (" << x << ", " << y << "), sheet " << mm.x() << " mm, "
                                        << mm.y() << " mm";
    };
    for (int32_t i = 1; i < gElementCount; ++i) {
      int16_t slot = 0;
      const ElementRecord* r = SeekStoreRecord(gElementStore, i, slot);
      if (r == nullptr || r->deleted != 0 || r->layer < 1 || r->layer > 9) continue;
      for (int k = 0; k <= 40; ++k) {
        const double f = k / 40.0;
        if (r->type == kElLine) {
          look(r->x1 + (r->x2 - r->x1) * f, r->y1 + (r->y2 - r->y1) * f);
        } else if (r->type == kElCircle) {
          const double radius = std::hypot(r->x1 - r->x2, r->y1 - r->y2), a = f * 2 * M_PI;
          look(r->x2 + radius * std::cos(a), r->y2 + radius * std::sin(a));
        }
      }
    }
    return checked;
  }

  // Ink outside the frame, besides the header and footer strips along the
  // frame's top and bottom (portrait) or right and left (landscape).
  static int InkOutsideFrame(const Sheet& s) {
    const double headRoom = 7, footRoom = 5;
    QRectF allowed = s.portrait ? QRectF(QPointF(s.left, s.top - headRoom), QPointF(s.right, s.bottom + footRoom))
                                : QRectF(QPointF(s.left - footRoom, s.top), QPointF(s.right + headRoom, s.bottom));
    const QRectF px(QPointF(MmToPx(allowed.left()) - 2, MmToPx(allowed.top()) - 2),
                    QPointF(MmToPx(allowed.right()) + 2, MmToPx(allowed.bottom()) + 2));
    int n = 0;
    for (int y = 0; y < s.image.height(); ++y)
      for (int x = 0; x < s.image.width(); ++x)
        if (!px.contains(x, y) && Ink(s.image.pixel(x, y))) ++n;
    return n;
  }

  static int InkInsideFrame(const Sheet& s) {
    int n = 0;
    for (int y = static_cast<int>(MmToPx(s.top)) + 2; y < MmToPx(s.bottom) - 2; ++y)
      for (int x = static_cast<int>(MmToPx(s.left)) + 2; x < MmToPx(s.right) - 2; ++x)
        if (Ink(s.image.pixel(x, y))) ++n;
    return n;
  }

  // The drawing's extents over its visible lines and circles.
  static void Extents(int32_t& xMin, int32_t& xMax, int32_t& yMin, int32_t& yMax) {
    xMin = yMin = INT32_MAX, xMax = yMax = INT32_MIN;
    for (int32_t i = 1; i < gElementCount; ++i) {
      int16_t slot = 0;
      const ElementRecord* r = SeekStoreRecord(gElementStore, i, slot);
      if (r == nullptr || r->deleted != 0 || (r->type != kElLine && r->type != kElCircle)) continue;
      const int32_t reach = r->type == kElCircle ? static_cast<int32_t>(std::hypot(r->x1 - r->x2, r->y1 - r->y2)) : 0;
      const int32_t xs[2] = {r->type == kElCircle ? r->x2 - reach : r->x1, r->type == kElCircle ? r->x2 + reach : r->x2};
      const int32_t ys[2] = {r->type == kElCircle ? r->y2 - reach : r->y1, r->type == kElCircle ? r->y2 + reach : r->y2};
      for (int32_t v : xs) xMin = std::min(xMin, v), xMax = std::max(xMax, v);
      for (int32_t v : ys) yMin = std::min(yMin, v), yMax = std::max(yMax, v);
    }
  }

  void ImportSampleDxf() {
    // A plate of 150 by 100 mm with a diagonal and a bore of 40 mm.
    const std::vector<std::vector<double>> lines = {
        {0, 0, 150, 0}, {150, 0, 150, 100}, {150, 100, 0, 100}, {0, 100, 0, 0}, {0, 0, 150, 100}};
    std::string text = "0\r\nSECTION\r\n2\r\nENTITIES\r\n";
    for (const auto& l : lines)
      text += "0\r\nLINE\r\n8\r\n0\r\n10\r\n" + std::to_string(l[0]) + "\r\n20\r\n" + std::to_string(l[1]) +
              "\r\n11\r\n" + std::to_string(l[2]) + "\r\n21\r\n" + std::to_string(l[3]) + "\r\n";
    text += "0\r\nCIRCLE\r\n8\r\n0\r\n10\r\n110\r\n20\r\n40\r\n40\r\n20\r\n0\r\nENDSEC\r\n0\r\nEOF\r\n";
    ImportDxfFile(folders.WriteFile("platte.dxf", text));
    ASSERT_TRUE(ui.boxes.empty()) << ui.boxes[0].prompt;
  }

  void LoadExample() {
    const fs::path example = fs::path(TestBuiltProgramDir()) / "Beispiele" / "Beispiel Drehteil.cad";
    ASSERT_TRUE(LoadCadDrawingFile(example.string()));
    ASSERT_TRUE(ui.boxes.empty()) << ui.boxes[0].prompt;
  }

  QtRichTextLines lines;
  ScopedPort<RichTextLines> linesScope{RichTextLinesPort(), &lines};
};

// A label prints filled, as the screen shows it; an engraving text prints
// character by character as the glyphs' outlines. A capital I of 50 mm in
// each, the label left, the engraving right: half way down, the label's
// stem is ink all across, the engraving's only at its two edges.
TEST_F(PrintedPageTest, ALabelPrintsFilledAndAnEngravingTextOutlined) {
  gTextTable[1] = "{\\rtf1\\ansi{\\fonttbl{\\f0 DejaVu Sans;}}\\pard\\f0\\fs400 I\\par}";
  gTextCount = 2;
  for (const auto& [type, x] : {std::pair{kElRichLabel, 1000}, std::pair{kElRichEngraving, 8000}}) {
    ElementRecord r;
    r.type = type;
    r.layer = 1;
    r.visible = -1;
    r.lineWidth = 1;
    r.linePattern = -1;
    r.x1 = x;       // the frame's top left corner
    r.y1 = 9000;
    r.x2 = 6000;    // its width and height
    r.y2 = 8000;
    r.size = 1000;
    r.refIndex = 1;
    ASSERT_TRUE(AppendElement(r));
  }
  gLayerColors[1] = 0;
  gPrintPortrait = -1;
  gPrintScale = 1;
  const Sheet s = Print(1, 0, 0, 0, 0);
  ASSERT_FALSE(s.image.isNull());
  // The two frames' columns on the sheet, in pixels.
  const auto column = [&](int32_t x) {
    return std::pair{static_cast<int>(MmToPx(s.left + x / 100.0)),
                     static_cast<int>(MmToPx(s.left + (x + 6000) / 100.0))};
  };
  for (const auto& [name, x, filled] : {std::tuple{"label", 1000, true}, std::tuple{"engraving", 8000, false}}) {
    SCOPED_TRACE(name);
    const auto [x0, x1] = column(x);
    // Inside the frame, clear of the header's and the footer's rules.
    int top = -1, bottom = -1;
    for (int y = static_cast<int>(MmToPx(s.top)) + 4; y < MmToPx(s.bottom) - 4; ++y)
      for (int px = x0; px < x1; ++px)
        if (Ink(s.image.pixel(px, y))) {
          if (top < 0) top = y;
          bottom = y;
          break;
        }
    ASSERT_GT(bottom - top, MmToPx(30)) << "the capital";
    const int y = (top + bottom) / 2;
    int left = -1, right = -1;
    for (int px = x0; px < x1; ++px)
      if (Ink(s.image.pixel(px, y))) {
        if (left < 0) left = px;
        right = px;
      }
    ASSERT_GT(right - left, 10) << "the stem, some 7 mm wide";
    int inside = 0, ink = 0;
    for (int px = left + 2; px <= right - 2; ++px, ++inside)
      if (Ink(s.image.pixel(px, y))) ++ink;
    EXPECT_EQ(ink, filled ? inside : 0);
  }
}

// A fixed scale and section: the section's corner at the picked point is
// the frame's lower left corner, the drawing at the scale from there.
struct FixedCase {
  const char* name;
  bool example;
  bool portrait;
  float scale;  // printer : drawing
};

class FixedSectionTest : public PrintedPageTest, public ::testing::WithParamInterface<FixedCase> {};

TEST_P(FixedSectionTest, TheLinesLieWhereTheFramePutsThemAtTheScale) {
  const FixedCase& c = GetParam();
  if (c.example) LoadExample();
  else ImportSampleDxf();
  int32_t xMin = 0, xMax = 0, yMin = 0, yMax = 0;
  Extents(xMin, xMax, yMin, yMax);
  ASSERT_LT(xMin, xMax);
  gPrintPortrait = c.portrait ? int16_t{-1} : int16_t{0};
  gPrintScale = c.scale;
  // The frame's corner five millimetres of paper below and left of the drawing.
  const int32_t cx = xMin - static_cast<int32_t>(500 / c.scale), cy = yMin - static_cast<int32_t>(500 / c.scale);
  const Sheet s = Print(1, 0, 0, cx, cy);
  ASSERT_FALSE(s.image.isNull());
  EXPECT_EQ(s.portrait, c.portrait);
  const SheetMap map = [&](double x, double y) {
    return QPointF(s.left + (x - cx) / 100.0 * c.scale, s.bottom - (y - cy) / 100.0 * c.scale);
  };
  EXPECT_GT(CheckLinesOnSheet(s, map, INT32_MIN, INT32_MAX, INT32_MIN, INT32_MAX), 100);
  EXPECT_GT(InkInsideFrame(s), 200);
  EXPECT_EQ(InkOutsideFrame(s), 0);
}

INSTANTIATE_TEST_SUITE_P(Pages, FixedSectionTest,
                         ::testing::Values(FixedCase{"DxfPortraitOneToOne", false, true, 1.0f},
                                           FixedCase{"DxfLandscapeOneToTwo", false, false, 0.5f},
                                           FixedCase{"ExamplePortraitTwoToOne", true, true, 2.0f},
                                           FixedCase{"ExampleLandscapeThreeToOne", true, false, 3.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// The ink of a strip of the sheet (millimetres): its extent across, and
// whether there is any.
struct StripInk {
  int count = 0;
  double first = 1e9, last = -1e9;  // along the strip, mm
};
StripInk InkIn(const Sheet& s, const QRectF& mm, bool across) {
  StripInk ink;
  for (int y = static_cast<int>(MmToPx(mm.top())); y < MmToPx(mm.bottom()); ++y)
    for (int x = static_cast<int>(MmToPx(mm.left())); x < MmToPx(mm.right()); ++x)
      if (s.image.valid(x, y) && Ink(s.image.pixel(x, y))) {
        ++ink.count;
        const double along = (across ? x : y) * 25.4 / kDpi;
        ink.first = std::min(ink.first, along);
        ink.last = std::max(ink.last, along);
      }
  return ink;
}

// The page texts where the sheet's own edges put them: upright, the header
// above the frame, the footer below it and the punch mark on the left edge;
// turned, the header down the right side (angle 2700, between its rule 1 mm
// and the text's top 5 mm right of the frame), the footer down the left
// (1.5 to 4.5 mm left of the frame, its rule at 1 mm) and the punch mark on
// the long top edge, each text run from the frame's one end to its other.
TEST_F(PrintedPageTest, HeaderFooterAndPunchMarkKeepToTheSheetsEdges) {
  ImportSampleDxf();
  gPrintOptions = kPrintHeader | kPrintFooter | kPrintPunchMark;
  gInfoOperator = "Meier";
  gInfoCreatedDate = "28.12.2026";
  gCurrentFileName = "welle.cad";
  for (const bool portrait : {false, true}) {
    SCOPED_TRACE(portrait ? "portrait" : "landscape");
    gPrintPortrait = portrait ? int16_t{-1} : int16_t{0};
    gPrintScale = 1;
    const Sheet s = Print(1, 0, 0, -500, -500);
    ASSERT_FALSE(s.image.isNull());
    ASSERT_EQ(s.portrait, portrait);
    const double h = s.image.height() * 25.4 / kDpi, w = s.image.width() * 25.4 / kDpi;
    // Strips beside the frame, 0.3 mm clear of its edge and of the rules
    // (1 mm from the frame), along the frame's whole length.
    struct Strip {
      const char* name;
      QRectF rule, text, beyond;  // the rule, where the text lies, what lies past it
    };
    std::vector<Strip> strips;
    if (portrait) {
      strips = {{"header", QRectF(QPointF(s.left, s.top - 1.3), QPointF(s.right, s.top - 0.7)),
                 QRectF(QPointF(s.left, s.top - 5.3), QPointF(s.right, s.top - 1.7)),
                 QRectF(QPointF(s.left, 0), QPointF(s.right, s.top - 5.7))},
                {"footer", QRectF(QPointF(s.left, s.bottom + 0.7), QPointF(s.right, s.bottom + 1.3)),
                 QRectF(QPointF(s.left, s.bottom + 1.4), QPointF(s.right, s.bottom + 4.9)),
                 QRectF(QPointF(s.left, s.bottom + 5.2), QPointF(s.right, h))}};
    } else {
      strips = {{"header", QRectF(QPointF(s.right + 0.7, s.top), QPointF(s.right + 1.3, s.bottom)),
                 QRectF(QPointF(s.right + 1.7, s.top), QPointF(s.right + 5.3, s.bottom)),
                 QRectF(QPointF(s.right + 5.7, 0), QPointF(w, h))},
                {"footer", QRectF(QPointF(s.left - 1.3, s.top), QPointF(s.left - 0.7, s.bottom)),
                 QRectF(QPointF(s.left - 4.9, s.top), QPointF(s.left - 1.4, s.bottom)),
                 QRectF(QPointF(0, s.top), QPointF(s.left - 5.2, s.bottom))}};
    }
    for (const Strip& strip : strips) {
      SCOPED_TRACE(strip.name);
      const double length = portrait ? s.right - s.left : s.bottom - s.top;
      const double from = portrait ? s.left : s.top, to = portrait ? s.right : s.bottom;
      const StripInk rule = InkIn(s, strip.rule, portrait);
      EXPECT_GT(rule.last - rule.first, length * 0.98) << "the rule runs the frame's length";
      // "Bearbeiter : Meier" or "Zeichnung : welle.cad" at the frame's one
      // end, the date or the page at its other.
      const StripInk text = InkIn(s, strip.text, portrait);
      ASSERT_GT(text.count, 50);
      EXPECT_LT(text.first - from, 1.5);
      EXPECT_LT(to - text.last, 1.5);
      EXPECT_GT(text.last - text.first, length * 0.8);
      EXPECT_EQ(InkIn(s, strip.beyond, portrait).count, 0) << "nothing past the text";
    }
    // The punch mark: 10 mm long from the printable area's edge, at the
    // middle of the punch edge; nothing else on that edge's margin, and the
    // opposite edge's margin stays clean.
    const QRectF punch = portrait ? QRectF(QPointF(0, h / 2 - 1), QPointF(s.left - 0.3, h / 2 + 1))
                                  : QRectF(QPointF(w / 2 - 1, 0), QPointF(w / 2 + 1, s.top - 0.3));
    const StripInk mark = InkIn(s, punch, portrait);
    const double unprintable = (portrait ? gPageOffsetLeft : gPageOffsetTop) / 100.0;
    EXPECT_NEAR(mark.first, unprintable, 0.5);
    EXPECT_NEAR(mark.last - mark.first, 10, 0.5);
    const QRectF punchEdge = portrait ? QRectF(QPointF(0, 0), QPointF(s.left - 0.3, h))
                                      : QRectF(QPointF(0, 0), QPointF(w, s.top - 0.3));
    EXPECT_EQ(InkIn(s, punchEdge, !portrait).count, mark.count) << "the punch edge holds the mark alone";
    const QRectF opposite = portrait ? QRectF(QPointF(s.right + 0.3, 0), QPointF(w, h))
                                     : QRectF(QPointF(0, s.bottom + 0.3), QPointF(w, h));
    EXPECT_EQ(InkIn(s, opposite, portrait).count, 0);
  }
}

// A picked window at a fitted scale: its centre in the frame's centre, the
// page turned to the window's shape.
TEST_F(PrintedPageTest, APickedWindowFillsThePageAroundItsCentre) {
  for (const bool example : {false, true}) {
    SCOPED_TRACE(example ? "example" : "dxf");
    ResetCoreState();
    CloseAllStores();
    OpenElementStore();
    OpenProgramStore();
    OpenTriangleStore();
    gLayerFlags.fill(3);
    if (example) LoadExample();
    else ImportSampleDxf();
    int32_t xMin = 0, xMax = 0, yMin = 0, yMax = 0;
    Extents(xMin, xMax, yMin, yMax);
    // A window a little larger than the drawing.
    xMin -= 500, yMin -= 500, xMax += 500, yMax += 500;
    const Sheet s = Print(0, xMin, yMin, xMax, yMax);
    ASSERT_FALSE(s.image.isNull());
    EXPECT_EQ(s.portrait, xMax - xMin <= yMax - yMin);
    const float scale = ComputePlotScale(xMax - xMin, yMax - yMin);
    ASSERT_GT(scale, 0);
    const double mx = (xMin + xMax) / 2.0, my = (yMin + yMax) / 2.0;
    const SheetMap map = [&](double x, double y) {
      return QPointF((s.left + s.right) / 2 + (x - mx) / 100.0 * scale, (s.top + s.bottom) / 2 - (y - my) / 100.0 * scale);
    };
    EXPECT_GT(CheckLinesOnSheet(s, map, xMin, xMax, yMin, yMax), 100);
    EXPECT_EQ(InkOutsideFrame(s), 0);
  }
}

// The frame the fixed-scale plot window shows on the screen is the section
// the print takes: upright in "Hochformat", across in "Querformat", at the
// page set-up's scale.
TEST_F(PrintedPageTest, TheFrameOnTheScreenIsThePrintedSection) {
  PrinterServices services(folders.root() + "/page.pdf");
  for (const bool portrait : {true, false})
    for (const float scale : {1.0f, 0.5f, 2.0f}) {
      SCOPED_TRACE(std::string(portrait ? "Hochformat " : "Querformat ") + std::to_string(scale));
      gPrintPortrait = portrait ? int16_t{-1} : int16_t{0};
      gPrintScale = scale;
      PrinterPageMetrics m;
      ASSERT_TRUE(services.ReadPrinterMetrics(m));
      frame.log.Clear();
      XorPlotFrameAtCursor(1000, 2000);
      int x1 = 0, y1 = 0, x2 = 0, y2 = 0, colour = 0;
      ASSERT_EQ(std::sscanf(Calls().c_str(), "WinLongLineB(%d, %d, %d, %d, %d)", &x1, &y1, &x2, &y2, &colour), 5)
          << Calls();
      EXPECT_EQ(x2 - x1 < y2 - y1, portrait);
      const DrawingPrintPlan plan = PlanDrawingPrint(services.Device(), 1, 0, 0, 1000, 2000);
      ASSERT_TRUE(plan.print);
      EXPECT_EQ(plan.landscape, !portrait);
      EXPECT_NEAR(plan.xMin, x1, 1);
      EXPECT_NEAR(plan.yMin, y1, 1);
      EXPECT_NEAR(plan.xMax, x2, 1);
      EXPECT_NEAR(plan.yMax, y2, 1);
    }
}

}  // namespace
