// The painters on the real drawing area, offscreen: a drawing with stroke
// texts, dimensions, markers, a thread, zones and an STL zone; a lathe
// drawing with its chuck; generated gears, a rack, a formula curve and a
// hatch; the colour dialog. ZARN_PAINTERS_PNG_DIR names a
// folder to keep the pictures in.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QDateTime>
#include <QImage>
#include <QPixmap>
#include <cstdlib>
#include <string>

#include "core/geometry/stroke_fonts.h"
#include "core/techno_state.h"
#include "drawing/display/frame_markers.h"
#include "drawing/display/painters/clipboard_picture.h"
#include "drawing/display/painters/display_painters.h"
#include "drawing/display/redraw.h"
#include "drawing/display/view_window.h"
#include "drawing/mainwindow/main_services.h"
#include "drawing/ports.h"
#include "drawing/ui/color_picker.h"
#include "drawing/ui/drawing_area.h"
#include "drawing/ui/frame_pictures.h"
#include "drawing/ui/frm_farb_wahl2.h"
#include "drawing/ui/paint_surface.h"
#include "command_script.h"
#include "drawing_fixture.h"
#include "files/state.h"
#include "platform/draw_library.h"
#include "platform_qt/richtext/qt_rich_text_lines.h"
#include "core/ports.h"
#include "drawing/display/painters/paint_common.h"
#include "drawing/ui/shape_operations.h"
#include "shapes/formula/formula_curve.h"
#include "shapes/gears/gear_generators.h"
#include "shapes/hatch/contour_hatching.h"
#include "shapes/state.h"

namespace {

// Redraws whole drawings through the real painters and judges them by counting the pixels of a
// given colour. The fixture puts the area's frame, the painters and the picture canvas into their
// ports. The drawing tests then fill the element table, redraw and take an image, and as Add gives
// each record the colour of its layer, kinds of elements on different layers can be counted apart.
// Keep writes an image out when the folder variable is set, and then holds the window if a time in
// milliseconds is given too; without the folder it returns at once and ignores the hold.
void Keep(QWidget& w, const QImage& image, const char* name) {
  const char* dir = std::getenv("ZARN_PAINTERS_PNG_DIR");
  if (!dir) return;
  image.save(QString::fromStdString(std::string(dir) + "/" + name + ".png"));
  // Held on the screen a moment when asked, for a screenshot of the display.
  if (const char* hold = std::getenv("ZARN_PAINTERS_HOLD_MS")) {
    w.raise();
    const qint64 until = QDateTime::currentMSecsSinceEpoch() + std::atoll(hold);
    while (QDateTime::currentMSecsSinceEpoch() < until) QApplication::processEvents(QEventLoop::AllEvents, 50);
  }
}

class PaintersPictureTest : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    // The font file has to be in the program data folder before LoadQfnFonts runs, as the stroke
    // texts are drawn with the fonts loaded there.
    folders.CopyProgramDataFile("ZARN.QFN");
    LoadQfnFonts();
    area.resize(1000, 760);
    DrawFramePort().Install(area.frame());
    ViewControlsPort().Install(&area);
    area.show();
    gMainWindowMode = 1;
    gGridFlags = 2;
    gShowHelpLines = -1;
    SetWorkAreaByMachineType();
    ResetGridSpacing();
    InitDrawFrameFullView();
  }
  // Puts the base fixture's own frame back into the port at the end: area is a member of this
  // class and is destroyed before the members of the base, so its frame must not stay installed.
  void TearDown() override {
    area.hide();
    DrawingTest::TearDown();
    frame.Install();
  }
  // Works on a copy, so the caller's record keeps its own layer and colour. The colour is taken
  // from the layer table because the tests look for that colour afterwards; layer must be a valid
  // index there. The result is what Append returns, which the hatch test uses as its starting
  // element.
  int32_t Add(ElementRecord r, int16_t layer) {
    r.layer = layer;
    r.color = gLayerColors[static_cast<size_t>(layer)];
    return Append(r);
  }
  // Stores the text at the current count and returns that index for refIndex, then moves the count
  // on: with 5 texts it fills slot 5, returns 5 and leaves the count at 6. The table must have a
  // slot at that index.
  int32_t AddText(const std::string& text) {
    gTextTable[static_cast<size_t>(gTextCount)] = text;
    return gTextCount++;
  }
  // Compares the red, green and blue parts exactly and masks out the alpha. A pixel blended with
  // the background by smoothing does not count, which is why the tests ask for a lower limit and
  // not for an exact number.
  int Count(const QImage& img, int32_t colour) {
    const QRgb want = ColorFromWin(colour).rgb() & 0xFFFFFF;
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) n += (img.pixel(x, y) & 0xFFFFFF) == want ? 1 : 0;
    return n;
  }
  // The order of these members matters. The pictures are built on area.frame(), so area comes
  // first, and each port scope follows the object it installs. Destruction runs backwards, so a
  // scope ends before its object is gone.
  DrawingArea area;
  DisplayPainters painters;
  ScopedPort<DeferredPainters> deferredScope{DeferredPaintersPort(), &painters};
  QtFramePictures pictures{area.frame()};
  ScopedPort<PictureCanvas> pictureScope{PictureCanvasPort(), &pictures};
};

TEST_F(PaintersPictureTest, DrawingWithTextsDimensionsSymbolsAndZones) {
  // Stroke texts on layer 2.
  ElementRecord label = Element(kElStrokeLabel, 2000, 28000, 800, 0);
  label.refIndex = AddText("Beschriftung 123");
  Add(label, 2);
  ElementRecord turned = Element(kElStrokeEngraving, 2000, 18000, 600, 0);
  turned.refIndex = AddText("Gravur schräg");
  turned.angle1 = 0.5f;
  turned.angle2 = 0.2f;
  Add(turned, 2);
  ElementRecord multi = Element(kElStrokeLabelMulti, 9000, 30000, 9000, 3000);
  multi.refIndex = AddText("Zeile eins\r\nZweite\r\nDrei");
  multi.size = 3;
  multi.value104 = 500;
  multi.value108 = 800;
  multi.plane = 2 | 8;  // centred both ways
  Add(multi, 2);
  // Dimensions on layer 1.
  ElementRecord h = Element(kElDimHorizontal, 2000, 14000, 8000, 12000);
  // The records carry their measured value ready made: here 8000 - 2000 = 6000 across, and in the
  // vertical dimension below 10000 - 2000 = 8000.
  h.measure = 6000;
  h.value104 = 400;
  Add(h, 1);
  ElementRecord v = Element(kElDimVertical, 1500, 2000, 3000, 10000);
  v.measure = 8000;
  v.value104 = 400;
  Add(v, 1);
  ElementRecord aligned = Element(kElDimAligned, 4000, 3000, 8000, 7000);
  aligned.angle1 = 5000;
  aligned.angle2 = 3000;
  // The distance from (4000, 3000) to (8000, 7000) is the root of 4000² + 4000², rounded to 5657.
  aligned.measure = 5657;
  aligned.value104 = 400;
  Add(aligned, 1);
  ElementRecord angle = Element(kElDimAngle, 14000, 4000, 10000, 4000);
  angle.angle1 = 0.0f;
  angle.angle2 = 0.0f;
  angle.angle1 = 1.0f;
  // An angle is given in hundredths of a degree: 1 radian is 57.30 degrees, hence 5730.
  angle.measure = 5730;
  angle.value104 = 400;
  Add(angle, 1);
  ElementRecord radius = Element(kElDimRadius, 15000, 12000, 3000, 0);
  radius.angle1 = 2.356f;
  radius.measure = 3000;
  radius.value104 = 400;
  Add(radius, 1);
  // The first point lies on the circle and the second is its centre, so the radius is 18000 -
  // 15000 = 3000, the same centre and measure as the radius dimension above.
  Add(Element(kElCircle, 18000, 12000, 15000, 12000), 1);
  // Markers and symbols.
  ElementRecord unclamp = Element(kElUnclampPosition, 17000, 30000, 0, 0);
  unclamp.measure = 250;
  unclamp.value104 = 400;
  Add(unclamp, 3);
  Add(Element(kElClamp, 17000, 25000, 0, 0), 3);
  Add(Element(kElReferencePoint, 17000, 21000, 0, 0), 3);
  gTechnoTable[1].number = 12;
  gTechnoTable[1].layer = 3;
  // The count covers slots 0 and 1, so that entry 1, to which the technology element's refIndex
  // points, lies within the table's used part.
  gTechnoCount = 2;
  ElementRecord techno = Element(kElTechnology, 8000, 14000, 9500, 16000);
  techno.refIndex = 1;
  techno.value104 = 400;
  Add(techno, 3);
  ElementRecord today = Element(kElInfoToday, 2000, 500, 0, 0);
  today.value104 = 400;
  Add(today, 9);
  ElementRecord thread = Element(kElThread, 6000, 23000, 2000, 1600);
  thread.value104 = 1;
  thread.lineWidth = 2;
  Add(thread, 4);
  // Zones: rectangular, circular, and an STL zone.
  ElementRecord zone = Element(kElZoneRectangle, 11000, 20000, 4000, 3000);
  // The two sides of the zone have a direction each. A quarter turn sets the second side upright;
  // with both directions equal the rectangle would collapse to a line.
  zone.angle2 = 1.570796f;
  zone.linePattern = gLineDashPatterns[2];
  Add(zone, 5);
  Add(Element(kElZoneCircle, 14000, 9000, 12000, 9000), 5);
  ElementRecord stl = Element(kElZoneStl, 3000, 8000, 2500, 1500);
  stl.angle2 = 1.570796f;
  stl.linePattern = gLineDashPatterns[2];
  Add(stl, 6);
  Add(Element(kElWorkZeroPoint, 0, 0, 0, 0), 9);
  gMarkerFlags = 1;
  RedrawDrawing();
  const QImage img = area.frame()->ComposedImage();
  Keep(area, img, "drawing");
  EXPECT_GT(Count(img, gLayerColors[2]), 300) << "stroke texts";
  EXPECT_GT(Count(img, gLayerColors[1]), 300) << "dimensions";
  EXPECT_GT(Count(img, gLayerColors[4]), 100) << "thread";
  // No element was added on layer 10. The zones lie on layers 5 and 6, but their frames are drawn
  // in the colour of layer 10, so that is the colour to look for.
  EXPECT_GT(Count(img, gLayerColors[10]), 100) << "zone frames and help lines";
  EXPECT_GT(Count(img, gLayerColors[6]), 20) << "STL zone";
}

TEST_F(PaintersPictureTest, TrueTypeTextsAndTextsOnArcs) {
  QtRichTextLines lines;
  ScopedPort<RichTextLines> linesScope{RichTextLinesPort(), &lines};
  // Builds a one-paragraph RTF text. The format words must follow \pard, which resets the
  // paragraph, and each begins with its own backslash, so an empty format fits in as well. The
  // size \fs48 is in half points, so 24 points.
  const auto rtf = [](const char* font, const char* format, const char* text) {
    return std::string("{\\rtf1\\ansi{\\fonttbl{\\f0 ") + font + ";}}\\pard" + format + "\\f0\\fs48 " + text +
           "\\par}";
  };
  // Labels (layer 7) and engraving texts (layer 8) in two fonts.
  struct Frame {
    int16_t type;
    int32_t x, y;
    const char* font;
    const char* format;
    const char* text;
    float angle;
    int16_t mirror;
  } frames[] = {
      {kElRichLabel, 1000, 31000, "DejaVu Sans", "", "Beschriftung", 0.0f, 0},
      {kElRichLabel, 1000, 28500, "DejaVu Serif", "\\qc\\b", "fett zentriert", 0.0f, 0},
      {kElRichLabel, 1000, 24500, "DejaVu Sans", "\\i", "kursiv gedreht", 0.2f, 0},
      {kElRichEngraving, 11000, 31000, "DejaVu Serif", "", "Gravurtext", 0.0f, 0},
      {kElRichEngraving, 20000, 28500, "DejaVu Sans", "\\b", "gespiegelt", 0.0f, 1},
      {kElRichEngraving, 20000, 22500, "DejaVu Serif", "\\qr\\i", "auf dem Kopf", 0.0f, 3},
  };
  for (const Frame& f : frames) {
    ElementRecord r = Element(f.type, f.x, f.y, 9000, 2000);
    r.refIndex = AddText(rtf(f.font, f.format, f.text));
    r.angle1 = f.angle;
    r.angle2 = 4.712389f;
    r.size = 1000;
    // The row's mirror number goes into textAlign: 0 for the plain texts, 1 for the mirrored one
    // and 3 for the one standing on its head.
    r.textAlign = f.mirror;
    Add(r, f.type == kElRichLabel ? 7 : 8);
  }
  // Texts on arcs, centred: placements 0, 4, 8 from left to right, reading
  // clockwise on top, counter-clockwise below; TrueType on layer 1, stroke
  // texts on layer 2 on the same circles.
  for (int16_t dir : {int16_t{0}, int16_t{16}})
    for (int k = 0; k < 3; ++k) {
      // The centres lie at x = 3500, 10000 and 16500. With a radius of 2000 this leaves 2500
      // between neighbouring circles, so the texts of one circle do not run into the next.
      const int32_t cx = 3500 + 6500 * k, cy = dir == 0 ? 16000 : 6000, r = 2000;
      ElementRecord tt = Element(kElTrueTypeOnArc, cx, cy + r, cx, cy);
      tt.angle1 = 2.8f;
      tt.angle2 = 0.35f;
      // The parts use separate bits: 2 centres the text, 4 * k gives 0, 4 or 8 for the placement,
      // and 16 turns the reading direction. The last circle of the lower row gets 2 + 8 + 16 = 26.
      tt.plane = static_cast<int16_t>(2 | 4 * k | dir);
      tt.refIndex = AddText(rtf("DejaVu Sans", "", "Bogentext"));
      Add(tt, 1);
      ElementRecord st = Element(kElStrokeOnArc, cx, cy - r, cx, cy);
      // From 5.9 to 3.5 radians is about 338 to 200 degrees, the lower half of the circle. The
      // TrueType text above has 2.8 to 0.35, about 160 to 20 degrees, the upper half, so the two
      // share a circle without covering each other.
      st.angle1 = 5.9f;
      st.angle2 = 3.5f;
      st.plane = tt.plane;
      st.value104 = 400;
      st.textFlags = 4;
      st.refIndex = AddText("pel/ez Bogen");
      Add(st, 2);
    }
  RedrawDrawing();
  const QImage img = area.frame()->ComposedImage();
  Keep(area, img, "truetype_texts");
  EXPECT_GT(Count(img, gLayerColors[7]), 300) << "labels";
  EXPECT_GT(Count(img, gLayerColors[8]), 300) << "engraving texts";
  EXPECT_GT(Count(img, gLayerColors[1]), 300) << "TrueType texts on arcs";
  EXPECT_GT(Count(img, gLayerColors[2]), 300) << "stroke texts on arcs";
}

TEST_F(PaintersPictureTest, LatheDrawingShowsItsChuck) {
  gLatheMode = -1;
  gMarkerFlags = 1;
  gStockOuterRadius = 2500;
  // The turning axis through the middle of the view, the chuck at its left.
  gViewXMin = -2000, gViewXMax = 18000, gViewYMin = -16000, gViewYMax = 16000;
  // SetUp has already set a full view, so the limits assigned above have to be applied before the
  // redraw.
  ApplyCurrentViewFrame();
  Add(Element(kElWorkZeroPoint, 0, 0, 0, 0), 9);
  const std::vector<std::pair<int32_t, int32_t>> contour = {
      {-1000, 2500}, {3000, 2500}, {3000, 1800}, {8000, 1800}, {9000, 1000}, {9000, 0}};
  // Each line joins a point to the one before it, so k starts at 1 and six points give five lines.
  // The contour begins at the height of the stock radius, 2500, and ends on the turning axis at y
  // = 0.
  for (size_t k = 1; k < contour.size(); ++k)
    Add(Element(kElLine, contour[k - 1].first, contour[k - 1].second, contour[k].first, contour[k].second), 1);
  Add(Element(kElTurningAxis, 0, 0, 3000, 0), 9);
  RedrawDrawing();
  const QImage img = area.frame()->ComposedImage();
  Keep(area, img, "lathe");
  // Windows colours hold blue in the high byte and red in the low one, so 0x00FFFF is full red and
  // green without blue.
  EXPECT_GT(Count(img, 0x00FFFF), 30) << "the chuck in light yellow";
}

TEST_F(PaintersPictureTest, ClipboardGetsTheFramePictureWithoutMarkers) {
  // The same object already serves as the picture canvas; here it takes the clipboard port as
  // well, until the end of the test.
  ScopedPort<DrawingClipboard> clipboardScope(DrawingClipboardPort(), &pictures);
  Add(Element(kElLine, 2000, 10000, 15000, 10000), 2);
  gGridFlags = 2;
  // An image left on the clipboard from before could otherwise pass for the copy.
  QGuiApplication::clipboard()->clear();
  CopyDrawingToClipboard();
  const QImage copied = QGuiApplication::clipboard()->image();
  ASSERT_FALSE(copied.isNull());
  EXPECT_EQ(copied.size(), area.frame()->PersistentImage().size());
  EXPECT_GT(Count(copied, gLayerColors[2]), 100) << "the line";
  EXPECT_EQ(Count(copied, gSelectionColor), 0) << "no point markers";
  // Black must be missing from the whole picture, so this check also relies on the line's layer
  // colour not being black.
  EXPECT_EQ(Count(copied, 0), 0) << "no grid points";
  // No redraw is asked for here, so the markers can be on the screen only if the copy itself left
  // the display repainted.
  const QImage screen = area.frame()->ComposedImage();
  EXPECT_GT(Count(screen, gSelectionColor), 0) << "the repaint after the copy has its markers again";
  Keep(area, copied, "clipboard");
}

// Keeps the base class's own version of every service, which is enough to construct the dialog.
class NoServices final : public MainServices {};

TEST_F(PaintersPictureTest, ColourDialog) {
  NoServices services;
  QtColorPicker picker;
  frmFarbWahl2 dialog(services, picker);
  dialog.show();
  // Lets the pending show and layout events run, so that the grab gets the dialog as it stands on
  // the screen.
  QApplication::processEvents();
  const QImage img = dialog.grab().toImage();
  Keep(dialog, img, "colours");
  EXPECT_GT(img.width(), 200);
  dialog.Command2_Click(2);
}

// Tangents, every dimension kind, texts and the markers as the commands
// place them (the editors and the height dialog answered by the script).
TEST_F(PaintersPictureTest, DrawingMadeByTheAnnotationCommands) {
  CommandScript script(ui);
  SetWorkAreaByMachineType();
  InitDrawFrameFullView();
  gDimensionTextHeight = 400;
  // The two appended elements become records 1 and 2, the numbers the pick lines use, so they have
  // to stay at the front. Each tool line starts a command, and the lines up to the next tool feed
  // it; an answer stands ahead of the points so that it is ready when the command asks for its
  // text or height.
  const std::string trace = script.Run({
      "append 2 3000 20000 2000 20000", "append 2 8000 20000 6000 20000",
      "tool 1073", "pick 1", "type 3000 20000", "pick 2", "type 8000 20000",
      "tool 1074", "pick 1", "type 3000 20000", "pick 2", "type 8000 20000",
      "tool 1035", "pick 2", "type 8000 20000", "move 12000 26000", "type 12000 26000",
      "tool 1036", "type 2000 14000", "type 8000 12000", "type 0 15500",
      "tool 1037", "type 10000 12000", "type 11000 17000", "type 12500 0",
      "tool 1038", "type 2000 3000", "type 8000 8000", "type 4500 6500",
      "tool 1040", "type 18000 4000", "type 14000 8000", "type 14000 4000", "type 17000 5500",
      "tool 1039", "pick 2", "type 8000 20000", "type 9500 22500",
      "tool 1051", "answer ok Gravur am Punkt", "type 2000 27000",
      "tool 1083", "answer ok Zwei Zeilen", "type 14000 30000", "type 22000 26000",
      "tool 1137", "answer ok Am Bogen", "type 14000 14000", "type 22000 14000", "type 18000 17000",
      "tool 1119", "type 2000 500",
      "tool 1010", "type 9000 24000",
      "tool 1034", "type 10500 24000",
      "tool 1033", "answer ok 25", "type 12000 24000",
  });
  EXPECT_EQ(trace.find("??"), std::string::npos) << trace;
  RedrawDrawing();
  const QImage img = area.frame()->ComposedImage();
  Keep(area, img, "annotations");
  // Nothing here goes through Add: the commands choose the layers themselves, and the two counts
  // rest on that choice.
  EXPECT_GT(Count(img, gLayerColors[9]), 300) << "dimensions and labels";
  EXPECT_GT(Count(img, gLayerColors[1]), 300) << "tangents and the engraving texts\n" << trace;
}

}  // namespace

namespace {

TEST_F(PaintersPictureTest, GeneratedGearsRackCurveAndHatch) {
  QtRichTextLines lines;
  ScopedPort<RichTextLines> linesScope{RichTextLinesPort(), &lines};
  // One base record serves all the generators. It is made before the layers are switched, so the
  // layer of each figure comes from gCurrentLayer, which must be set ahead of each call.
  const ElementRecord base = NewGeneratedElementBase();
  gCurrentLayer = 1;
  // A formula curve with its axes and labels in the lower left.
  GenerateFormulaCurve("2*sin(x)+cos(3*x)", {1000, 1000, 9000, 6000, -3.2f, -3.2f, 3.2f, 3.2f}, area.frame()->hDC(),
                       LabelFontName(), base);
  gCurrentLayer = 2;
  gGearModule = 2;
  gGearToothCount = 17;
  gGearResolution = 20;
  gGearDiameter = 1000;
  GenerateExternalGear(15000, 5000, base);
  // Module and resolution are globals and carry over from the external gear. Module times teeth
  // gives the pitch diameter: 2 * 24 = 48 mm, or 4800 units, which lies inside the 6000 set below;
  // for the external gear 2 * 17 = 34 mm, or 3400, lies outside its 1000.
  gCurrentLayer = 3;
  gGearToothCount = 24;
  gGearDiameter = 6000;
  GenerateInternalGear(15000, 17000, base);
  gCurrentLayer = 4;
  gGearModule = 1.5f;
  gGearToothCount = 12;
  gRackHorizontal = -1;
  GenerateGearRack(1000, 15000, base);
  // A contour of lines and an arc, hatched at 45 degrees on layer 9.
  gCurrentLayer = 5;
  // The index of this line is kept because the hatching starts from it and follows the contour.
  // The four elements must therefore close exactly, each beginning where the last one ends.
  const int32_t first = Add(Element(kElLine, 2000, 8000, 10000, 8000), 5);
  ElementRecord arc = Element(kElArc, 10000, 8000, 10000, 10000);
  // Minus to plus a quarter turn around (10000, 10000) with radius 2000 runs from (10000, 8000)
  // through (12000, 10000) to (10000, 12000), the ends of the two long lines.
  arc.angle1 = -1.5707964f;
  arc.angle2 = 1.5707964f;
  arc.x1 = 10000, arc.y1 = 8000;
  Add(arc, 5);
  Add(Element(kElLine, 10000, 12000, 2000, 12000), 5);
  Add(Element(kElLine, 2000, 12000, 2000, 8000), 5);
  gHatchSpacing = 400;
  gHatchDirection = 2;
  const HatchOutcome hatch = HatchPickedContour(first, 511, base);
  // The limit is set low: across lines at 45 degrees the 8000 by 4000 rectangle alone measures
  // 12000 / 1.414, about 8485, which at a spacing of 400 makes some 21 lines.
  EXPECT_GT(hatch.linesWritten, 10);
  RedrawDrawing();
  const QImage img = area.frame()->ComposedImage();
  Keep(area, img, "generated");
  EXPECT_GT(Count(img, gLayerColors[2]), 300) << "external gear";
  EXPECT_GT(Count(img, gLayerColors[3]), 300) << "internal gear";
  EXPECT_GT(Count(img, gLayerColors[4]), 100) << "rack";
  // Layer 9 was never the current layer, yet hatch, axes and pitch circles all land there. This
  // count cannot tell them apart, so the hatch has its own check through linesWritten.
  EXPECT_GT(Count(img, gLayerColors[9]), 300) << "hatch, axes and pitch circles";
}

}  // namespace
