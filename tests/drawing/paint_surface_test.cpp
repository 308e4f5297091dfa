// The drawing frame widget and the drawing area, offscreen: the two surfaces
// and their composition, and a whole drawing painted into the area and
// written to a PNG (ZARN_DRAWING_PNG names the file to keep).
#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>
#include <QScrollBar>
#include <cstdlib>
#include <filesystem>

#include "core/geometry/stroke_fonts.h"
#include "drawing/ui/drawing_area.h"
#include "drawing/display/frame_markers.h"
#include "drawing/ui/paint_surface.h"
#include "drawing/display/redraw.h"
#include "drawing/display/view_window.h"
#include "drawing_fixture.h"
#include "drawing/ports.h"
#include "platform/draw_library.h"

namespace {

constexpr int32_t kWhite = 0xFFFFFF;

class PaintSurfaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetDrawingState();
    surface.resize(103, 103);
    surface.SetBackColor(kWhite);
    ApplyDrawFrame(100, 100, 0, 100, 0, 100, 1.0f);
  }
  void TearDown() override { ResetDrawingState(); }
  QRgb At(int x, int y) { return surface.ComposedImage().pixel(x, y) & 0xFFFFFF; }
  void Line(int32_t y, int32_t colour) { WinLongLineVE(surface.hDC(), 0, y, 100, y, colour, -1, 1); }
  void Column(int32_t x, int32_t colour) { WinLongLineVE(surface.hDC(), x, 0, x, 100, colour, -1, 1); }

  PaintSurface surface;
};

// A picture stretched into a rectangle given from its far corner (negative
// width or height, as a mirrored picture element is) lands in the same
// rectangle, mirrored: left half red and right half blue, drawn from x 60
// with width -40, gives blue at 20..39 and red at 40..59.
TEST_F(PaintSurfaceTest, APictureGivenFromItsFarCornerIsMirroredInPlace) {
  QImage picture(4, 2, QImage::Format_RGB32);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) picture.setPixel(x, y, x < 2 ? 0xFF0000u : 0x0000FFu);
  struct Case {
    QRect dst;
    QPoint red, blue;  // a pixel inside each half as it must land
  };
  const Case cases[] = {
      {QRect(20, 10, 40, 20), {25, 20}, {55, 20}},   // as given
      {QRect(60, 10, -40, 20), {55, 20}, {25, 20}},  // mirrored left to right
      {QRect(20, 30, 40, -20), {25, 20}, {55, 20}},  // upside down, same sides
  };
  surface.SetAutoRedraw(true);
  for (const Case& c : cases) {
    surface.Cls();
    surface.StretchPicture(picture, c.dst, picture.rect(), false);
    const QRect area = c.dst.normalized();
    EXPECT_EQ(At(c.red.x(), c.red.y()), 0xFF0000u) << c.dst.x() << " " << c.dst.width();
    EXPECT_EQ(At(c.blue.x(), c.blue.y()), 0x0000FFu) << c.dst.x() << " " << c.dst.width();
    // Nothing beside the rectangle.
    EXPECT_EQ(At(area.left() - 3, 20), 0xFFFFFFu) << c.dst.x();
    EXPECT_EQ(At(area.right() + 3, 20), 0xFFFFFFu) << c.dst.x();
    EXPECT_EQ(At(40, area.top() - 3), 0xFFFFFFu) << c.dst.y();
    EXPECT_EQ(At(40, area.bottom() + 3), 0xFFFFFFu) << c.dst.y();
  }
}

TEST_F(PaintSurfaceTest, PersistentImageAndScreenOnlyStrokes) {
  surface.SetAutoRedraw(true);
  surface.SetDrawMode(kDrawModeCopyPen);
  Line(50, 0x0000FF);  // red into the persistent image
  surface.SetAutoRedraw(false);
  surface.SetDrawMode(kDrawModeXorPen);
  Column(30, 0xFF0000);  // blue rubber band on the screen only
  // (Pixels are Qt values, red in the high byte.) The XOR pen shows as it
  // does on the white background, over the red line too: the stroke lies over
  // the picture and never mixes with it.
  EXPECT_EQ(At(10, 50), 0xFF0000u);
  EXPECT_EQ(At(30, 20), 0xFFFFFFu ^ 0x0000FFu);
  EXPECT_EQ(At(30, 50), 0xFFFFFFu ^ 0x0000FFu);
  EXPECT_EQ(surface.PersistentImage().pixel(30, 20) & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_EQ(surface.PersistentImage().pixel(30, 50) & 0xFFFFFF, 0xFF0000u);
  // The widget's own paint shows the same composition.
  const QImage grabbed = surface.grab().toImage();
  EXPECT_EQ(grabbed.pixel(30, 50) & 0xFFFFFF, 0xFFFFFFu ^ 0x0000FFu);
  EXPECT_EQ(grabbed.pixel(10, 50) & 0xFFFFFF, 0xFF0000u);
  // Drawn again it is gone.
  Column(30, 0xFF0000);
  EXPECT_EQ(At(30, 20), 0xFFFFFFu);
  EXPECT_EQ(At(30, 50), 0xFF0000u);
  // Clearing with persistent drawing off removes only screen strokes.
  Column(60, 0xFF0000);
  surface.Cls();
  EXPECT_EQ(At(60, 20), 0xFFFFFFu);
  EXPECT_EQ(At(60, 50), 0xFF0000u);
  // A copy-pen stroke on the screen shows its own colour, over anything.
  surface.SetDrawMode(kDrawModeCopyPen);
  Column(70, 0x00FF00);
  EXPECT_EQ(At(70, 50), 0x00FF00u);
  EXPECT_EQ(surface.PersistentImage().pixel(70, 50) & 0xFFFFFF, 0xFF0000u);
  surface.Cls();
  EXPECT_EQ(At(70, 50), 0xFF0000u);
  // With persistent drawing on, clearing empties the picture.
  surface.SetAutoRedraw(true);
  surface.Cls();
  EXPECT_EQ(At(10, 50), 0xFFFFFFu);
}

TEST_F(PaintSurfaceTest, PrintLinesAndPng) {
  surface.SetAutoRedraw(true);
  surface.SetForeColor(0x800000);
  surface.Print(5, 5, "DRAUFSICHT");
  surface.SetLine(1, 10, 90, 10, 70);
  surface.SetLinesVisible(true);
  const QImage shown = surface.ComposedImage();
  int blue = 0;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 100; ++x) blue += (shown.pixel(x, y) & 0xFFFFFF) == 0x000080 ? 1 : 0;
  EXPECT_GT(blue, 10);
  EXPECT_EQ(shown.pixel(10, 80) & 0xFFFFFF, 0x000080u);
  surface.SetLinesVisible(false);
  EXPECT_EQ(At(10, 80), 0xFFFFFFu);
  EXPECT_GT(surface.TextWidth("DRAUFSICHT"), 20);
  const std::string path = (std::filesystem::temp_directory_path() / "zarn-surface-test.png").string();
  ASSERT_TRUE(surface.SavePng(QString::fromStdString(path)));
  QImage back(QString::fromStdString(path));
  EXPECT_EQ(back.size(), QSize(103, 103));
  std::filesystem::remove(path);
}

class DrawingAreaTest : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    folders.CopyProgramDataFile("ZARN.QFN");
    LoadQfnFonts();
    area.resize(1000, 760);
    DrawFramePort().Install(area.frame());
    ViewControlsPort().Install(&area);
    area.show();
    gMainWindowMode = 1;
    gGridFlags = 2 | 4;
    SetWorkAreaByMachineType();
    ResetGridSpacing();
    InitDrawFrameFullView();
  }
  void TearDown() override {
    area.hide();
    DrawingTest::TearDown();
    frame.Install();
  }
  void AddDemoDrawing();
  void AddManyElements(int count);
  // A view at a quarter pixel per hundredth from (4000, 6000), painted.
  static void ShowAtQuarterPixelScale() {
    const float scale = 0.25f;
    gViewScale = scale;
    gViewXMin = 4000;
    gViewYMin = 6000;
    gViewXMax = gViewXMin + static_cast<int32_t>(gFrameWidthPx / scale);
    gViewYMax = gViewYMin + static_cast<int32_t>(gFrameHeightPx / scale);
    ApplyCurrentViewFrame();
    RedrawDrawing();
  }
  static void SaveIfAsked(PaintSurface* s, const char* suffix) {
    if (const char* path = std::getenv("ZARN_DRAWING_PNG")) {
      std::string p = path;
      if (*suffix) p = p.substr(0, p.size() - 4) + suffix + ".png";
      s->SavePng(QString::fromStdString(p));
    }
  }
  int CountColour(const QImage& img, int32_t colour) {
    const QRgb want = ColorFromWin(colour).rgb() & 0xFFFFFF;
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) n += (img.pixel(x, y) & 0xFFFFFF) == want ? 1 : 0;
    return n;
  }

  DrawingArea area;
};

// A drawing of every type of the display's own painters, one layer colour
// per kind.
void DrawingAreaTest::AddDemoDrawing() {
  auto add = [&](ElementRecord r, int16_t layer) {
    r.layer = layer;
    r.color = gLayerColors[layer];
    return Append(r);
  };
  // A frame around the part as a polygon, on layer 9 (black).
  {
    const std::vector<std::pair<int32_t, int32_t>> pts = {
        {1000, 1000}, {19000, 1000}, {19000, 31000}, {1000, 31000}, {1000, 1000}};
    for (size_t k = 1; k < pts.size(); ++k) {
      ElementRecord r = Element(kElPolygon, pts[k - 1].first, pts[k - 1].second, pts[k].first, pts[k].second);
      r.runSeq = static_cast<int32_t>(k);
      r.lineWidth = 2;
      add(r, 9);
    }
  }
  // Lines in every dash pattern and the three widths.
  for (int k = 1; k <= 8; ++k) {
    ElementRecord r = Element(kElLine, 2000, 30000 - 700 * k, 9000, 30000 - 700 * k);
    r.linePattern = gLineDashPatterns[k];
    r.lineWidth = static_cast<int16_t>(1 + (k - 1) % 3);
    add(r, 1);
  }
  add(Element(kElCircle, 15000, 27000, 13000, 27000), 2);          // r = 20 mm
  ElementRecord arc = Element(kElArc, 13000, 20000, 13000, 17000);  // clockwise from 90 to 0 degrees
  arc.angle1 = 1.5707964f;
  arc.angle2 = 0.0f;
  add(arc, 3);
  ElementRecord arc2 = Element(kElArc, 16000, 17000, 13000, 17000);  // the other three quarters, dashed
  arc2.angle1 = 0.0f;
  arc2.angle2 = 1.5707964f;
  arc2.linePattern = gLineDashPatterns[2];
  add(arc2, 4);
  ElementRecord rect = Element(kElRectangle, 3000, 14000, 5000, 3000);
  rect.angle1 = 0.3f;
  rect.angle2 = 0.3f + 1.5707964f;
  add(rect, 5);
  add(Element(kElEllipse, 11000, 11000, 7000, 12500), 6);  // 40 by 15 mm
  add(Element(kElEllipse, 18000, 12500, 16000, 12500), 6);  // flat: a line
  add(Element(kElPoint, 9000, 16000, 0, 0), 1);
  ElementRecord slot = Element(kElSlot, 3000, 8000, 8000, 1500);
  slot.angle1 = 0.5f;
  slot.angle2 = 0.5f + 1.5707964f;
  add(slot, 7);
  const std::vector<std::pair<int32_t, int32_t>> control = {{3000, 2500}, {6000, 6500}, {9000, 2500}, {12000, 6500}};
  for (int16_t type : {kElCurveApproximation, kElCurveInterpolation}) {
    const int32_t dx = type == kElCurveInterpolation ? 5000 : 0;
    for (size_t k = 1; k < control.size(); ++k) {
      ElementRecord r =
          Element(type, control[k - 1].first + dx, control[k - 1].second, control[k].first + dx, control[k].second);
      r.runSeq = static_cast<int32_t>(k);
      add(r, type == kElCurveInterpolation ? 2 : 8);
    }
  }
}

TEST_F(DrawingAreaTest, WholeDrawingAtFullViewAndZoomed) {
  gShowHelpLines = -1;
  AddDemoDrawing();
  RelayoutDrawFrame();
  PaintSurface* s = area.frame();
  EXPECT_EQ(s->width(), gFrameWidthPx + 3);
  EXPECT_EQ(s->height(), gFrameHeightPx + 3);
  const QImage full = s->ComposedImage();
  SaveIfAsked(s, "");
  EXPECT_GT(CountColour(full, gLayerColors[9]), 500);  // the frame polygon and the ruler
  EXPECT_GT(CountColour(full, gLayerColors[2]), 200);  // circle and one curve
  EXPECT_GT(CountColour(full, gLayerColors[6]), 100);  // ellipses
  EXPECT_GT(CountColour(full, gSelectionColor), 50);   // point markers
  EXPECT_GT(CountColour(full, gLayerColors[10]), 50);  // auxiliary lines
  // The ruler's ticks stand at the left edge, in black.
  int black = 0;
  for (int y = 0; y < gFrameHeightPx; ++y) black += (full.pixel(3, y) & 0xFFFFFF) == 0 ? 1 : 0;
  EXPECT_GT(black, 20);

  // Zoom into the circle and scroll with the bar.
  gViewStack[2] = {12000, 30000, 18000, 24000};
  ZoomToViewWindow(1);
  EXPECT_GT(gViewScale, gFullViewScale);
  EXPECT_TRUE(area.horizontalBar()->isEnabled());
  SaveIfAsked(s, "-zoomed");
  const int32_t before = gViewXMin;
  area.horizontalBar()->setValue(area.horizontalBar()->value() - 5000);
  EXPECT_LT(gViewXMin, before);
  EXPECT_EQ(gScrollStateX, 0);
}


// Many elements of every kind the display paints itself, spread over the
// table, so a frame waits with thousands of strokes.
void DrawingAreaTest::AddManyElements(int count) {
  uint32_t s = 99;
  const auto next = [&](int32_t lo, int32_t hi) {
    s = s * 1103515245u + 12345u;
    return lo + static_cast<int32_t>((s >> 8) % static_cast<uint32_t>(hi - lo + 1));
  };
  const int16_t types[] = {kElLine, kElCircle, kElArc, kElRectangle, kElEllipse, kElPoint, kElSlot};
  for (int i = 0; i < count; ++i) {
    const int32_t x = next(0, 32000), y = next(0, 20000);
    ElementRecord r = Element(types[next(0, 6)], x, y, x + next(-2500, 2500), y + next(-2500, 2500));
    r.layer = static_cast<int16_t>(next(1, 9));
    r.color = gLayerColors[r.layer];
    r.lineWidth = static_cast<int16_t>(next(1, 3));
    r.linePattern = next(0, 2) == 0 ? gLineDashPatterns[next(2, 8)] : int16_t{-1};
    r.angle1 = static_cast<float>(next(0, 628)) / 100.0f;
    r.angle2 = r.type == kElArc ? static_cast<float>(next(0, 628)) / 100.0f : r.angle1 + 1.5707964f;
    if (r.type == kElRectangle || r.type == kElSlot) {
      r.y2 = next(200, 1500);
      r.x2 = r.y2 + next(0, 3000);
    }
    Append(r);
    if (i % 16 == 0) {
      // A curve of three records: their extent shows only once the curve is worked out.
      r.type = i % 32 == 0 ? kElCurveInterpolation : kElCurveApproximation;
      r.linePattern = -1;
      for (int32_t k = 1; k <= 3; ++k) {
        r.runSeq = k;
        r.x1 = r.x2;
        r.y1 = r.y2;
        r.x2 = r.x1 + next(-2500, 2500);
        r.y2 = r.y1 + next(-2500, 2500);
        Append(r);
      }
    }
  }
}

int CountDifferences(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return -1;
  int n = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) n += (a.pixel(x, y) & 0xFFFFFF) != (b.pixel(x, y) & 0xFFFFFF);
  return n;
}

TEST_F(DrawingAreaTest, ThreadedAndSingleThreadedFramesAreTheSame) {
  gShowHelpLines = -1;
  AddDemoDrawing();
  AddManyElements(3000);
  PaintSurface* s = area.frame();
  s->SetBandThreads(1);
  RelayoutDrawFrame();
  const QImage single = s->ComposedImage();
  for (int threads : {2, 4, 7}) {
    SCOPED_TRACE(threads);
    s->SetBandThreads(threads);
    RedrawDrawing();
    EXPECT_EQ(CountDifferences(s->ComposedImage(), single), 0);
  }
  EXPECT_GT(CountColour(single, gLayerColors[2]), 1000);
}

// A list longer than the room the band threads follow is finished part-way
// and begun again; the next frame has the room. Both give the same picture.
TEST_F(DrawingAreaTest, ALongListPaintedInPiecesIsTheSamePicture) {
  AddManyElements(70000);
  PaintSurface* s = area.frame();
  s->SetBandThreads(3);
  std::vector<QImage> threaded;
  for (int frame = 0; frame < 2; ++frame) {
    RedrawDrawing();
    threaded.push_back(s->ComposedImage());
  }
  s->SetBandThreads(1);
  RedrawDrawing();
  const QImage single = s->ComposedImage();
  for (const QImage& image : threaded) EXPECT_EQ(CountDifferences(image, single), 0);
}

// At a scale of a quarter pixel per hundredth a scroll by 800 hundredths
// moves the picture by exactly 200 pixels: the moved image with its strip
// painted is the picture a whole repaint gives.
TEST_F(DrawingAreaTest, ScrollMovesTheImageAndPaintsOnlyTheStrip) {
  gGridFlags = 2;  // grid points, no ruler (it stands still on the frame)
  gGridStepActive = 1000;
  AddDemoDrawing();
  AddManyElements(1500);
  PaintSurface* s = area.frame();
  ShowAtQuarterPixelScale();
  struct Step {
    int32_t dx, dy;
  };
  for (const Step step : {Step{800, 0}, Step{-1600, 0}, Step{0, 800}, Step{0, -400}}) {
    SCOPED_TRACE(std::to_string(step.dx) + ", " + std::to_string(step.dy));
    ScrollDrawFrameBy(step.dx, step.dy);
    const QImage scrolled = s->ComposedImage();
    RedrawDrawing();
    EXPECT_EQ(CountDifferences(scrolled, s->ComposedImage()), 0);
  }
}

// The strip after a scroll shows the drawing as it is now: an element changed
// in place and one appended since the last scroll are painted where they lie.
TEST_F(DrawingAreaTest, ScrollAfterAnEditPaintsTheElementWhereItIsNow) {
  gGridFlags = 0;
  const int32_t away = Append(Element(kElLine, -50000, -50000, -49000, -50000));
  // Lines along the axes only: a slanted line cut at the frame's edge may
  // take a pixel of its neighbour row, which a whole repaint would not.
  for (int i = 0; i < 400; ++i) {
    const int32_t x = 3000 + (i * 379) % 9000, y = 5000 + (i * 613) % 9000, d = 200 + (i * 97) % 1500;
    ElementRecord r = i % 2 ? Element(kElLine, x, y, x + d, y) : Element(kElLine, x, y, x, y + d);
    r.layer = static_cast<int16_t>(1 + i % 2);
    r.color = gLayerColors[r.layer];
    r.lineWidth = static_cast<int16_t>(1 + i % 3);
    Append(r);
  }
  PaintSurface* s = area.frame();
  ShowAtQuarterPixelScale();
  ScrollDrawFrameBy(800, 0);  // the strips from here on are painted from the index
  const int32_t yMid = (gViewYMin + gViewYMax) / 2;
  for (int edit = 0; edit < 2; ++edit) {
    SCOPED_TRACE(edit);
    // A thick line across the strip the next scroll uncovers.
    ElementRecord line = Element(kElLine, gViewXMax + 100, yMid + edit * 900, gViewXMax + 700, yMid + edit * 900);
    line.layer = 3;
    line.color = gLayerColors[3];
    line.lineWidth = 3;
    if (edit == 0) {
      int16_t slot = 0, block = 0, full = 0;
      SeekElementRecord(away, slot, block, -1, full);
      ASSERT_EQ(full, 0);
      gElementStore[slot] = line;
      gElementStore.MarkCurrentBlockChanged();
    } else {
      Append(line);
    }
    ScrollDrawFrameBy(800, 0);
    const QImage scrolled = s->ComposedImage();
    RedrawDrawing();
    const QImage whole = s->ComposedImage();
    EXPECT_EQ(CountDifferences(scrolled, whole), 0);
    EXPECT_GT(CountColour(whole, gLayerColors[3]), 100);
  }
}

}  // namespace
