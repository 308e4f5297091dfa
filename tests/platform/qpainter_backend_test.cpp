// The painting backend, on real images: strokes, dash steps, XOR and copy
// modes, the overlay composition, clipping, arcs, ellipses, arrows, grid.
#include <gtest/gtest.h>
#include <sched.h>

#include <QImage>
#include <QPixmap>
#include <array>
#include <bit>
#include <gnu/libc-version.h>
#include <string_view>
#include <cmath>
#include <limits>
#include <random>
#include <cstring>
#include <optional>
#include <vector>

#include "platform/system_figures.h"
#include "platform_qt/qpainter_backend.h"
#include "platform_qt/qpainter_backend_parts.h"

namespace {

constexpr int32_t kRed = 0x0000FF;
constexpr QRgb kWhite = 0xFFFFFFFFu;

// The calling thread (and the threads it starts) on its first `cores` cores
// for the scope; more than it has leaves it as it is. On two cores a list's
// last band is painted by the recording thread itself.
class OnCores {
 public:
  explicit OnCores(size_t cores) {
    CPU_ZERO(&all_);
    if (sched_getaffinity(0, sizeof all_, &all_) != 0) return;
    cpu_set_t some;
    CPU_ZERO(&some);
    size_t taken = 0;
    for (int c = 0; c < CPU_SETSIZE && taken < cores; ++c)
      if (CPU_ISSET(c, &all_)) {
        CPU_SET(c, &some);
        ++taken;
      }
    set_ = taken == cores && sched_setaffinity(0, sizeof some, &some) == 0;
  }
  ~OnCores() {
    if (set_) sched_setaffinity(0, sizeof all_, &all_);
  }
  OnCores(const OnCores&) = delete;
  OnCores& operator=(const OnCores&) = delete;
  bool Set() const { return set_; }

 private:
  cpu_set_t all_;
  bool set_ = false;
};

class QPainterBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    image = QImage(120, 120, QImage::Format_RGB32);
    image.fill(kWhite);
    // One pixel per hundredth over a 100 by 100 frame from (0, 0).
    SetDrawFrame(100, 100, 0, 100, 0, 100, 1.0f);
    backend.SetTarget(&image);
  }
  void TearDown() override {
    backend.End();
    ResetDrawFrameMapping();
  }
  // Pixel at (px, py) after the backend finished.
  QRgb At(int px, int py) {
    backend.End();
    return image.pixel(px, py) | 0xFF000000u;
  }
  bool Red(int px, int py) { return At(px, py) == qRgb(255, 0, 0); }
  // Red at the pixel or at one of its eight neighbours (curves are polygons).
  bool NearRed(int px, int py) {
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (Red(px + dx, py + dy)) return true;
    return false;
  }

  QImage image;
  QPainterBackend backend;
};

TEST_F(QPainterBackendTest, SolidLineInDrawingUnits) {
  backend.WinLongLineVE(10, 50, 90, 50, kRed, -1, 1);
  for (int x = 10; x < 90; ++x) EXPECT_TRUE(Red(x, 50)) << x;
  EXPECT_FALSE(Red(9, 50));
  EXPECT_FALSE(Red(91, 50));
  EXPECT_FALSE(Red(50, 49));
  EXPECT_FALSE(Red(50, 51));
}

TEST_F(QPainterBackendTest, DashBitsAreThreePixelsPerPenWidthFromBit15) {
  struct Case {
    int16_t pattern, width;
    std::vector<int> on, off;  // columns
  };
  const Case cases[] = {
      {static_cast<int16_t>(0xF0F0), 1, {0, 5, 11, 24, 35}, {12, 17, 23, 36}},
      {static_cast<int16_t>(0xF0F0), 2, {0, 23, 48}, {24, 47}},
      {static_cast<int16_t>(0x0FFF), 1, {12, 47}, {0, 11}},
      {0, 1, {0, 30, 60, 90}, {}},  // a mask of 0 draws solid, never an invisible stroke
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern);
    image.fill(kWhite);
    backend.WinLongLineVE(0, 50, 99, 50, kRed, c.pattern, c.width);
    for (int x : c.on) EXPECT_TRUE(Red(x, 50)) << x;
    for (int x : c.off) EXPECT_FALSE(Red(x, 50)) << x;
  }
}

TEST_F(QPainterBackendTest, XorTwiceRestoresTheImage) {
  image.fill(qRgb(12, 200, 40));
  const QImage before = image.copy();
  backend.SetMode(QPainterBackend::Mode::Xor);
  for (int pass = 0; pass < 2; ++pass) {
    backend.WinLongLineVE(0, 0, 100, 100, kRed, -1, 1);
    backend.WinLongCircleVE(50, 50, 30, 0x00FF00, 0.0f, 0.5f, static_cast<int16_t>(0xCF27), 1);
    backend.WinLongRectVE(10, 10, 50, 30, 0.3f, 1.8707964f, 0xFF0000, -1, 2);
    backend.DrawArrow(50, 50, 25, 40, 4500, kRed);
  }
  backend.End();
  EXPECT_TRUE(image == before);
  // One pass does change it: XOR of red over (12, 200, 40).
  backend.WinLongLineVE(10, 50, 90, 50, kRed, -1, 1);
  EXPECT_EQ(At(50, 50), qRgb(12 ^ 255, 200, 40));
}

TEST_F(QPainterBackendTest, CopyOntoAnXorOverlayShowsTheColourItself) {
  QImage base(120, 120, QImage::Format_RGB32);
  base.fill(qRgb(192, 192, 192));
  image.fill(0xFF000000u);  // an empty overlay
  backend.SetTarget(&image, &base);
  backend.SetMode(QPainterBackend::Mode::Copy);
  backend.WinLongLineVE(10, 50, 90, 50, kRed, -1, 1);
  backend.SetMode(QPainterBackend::Mode::Xor);
  backend.SetPixel(5, 5, kRed);  // setting a pixel ignores the XOR pen
  backend.End();
  const auto composed = [&](int x, int y) { return (base.pixel(x, y) ^ image.pixel(x, y)) & 0xFFFFFF; };
  EXPECT_EQ(composed(50, 50), 0xFF0000u);
  EXPECT_EQ(composed(5, 5), 0xFF0000u);
  EXPECT_EQ(composed(50, 60), 0xC0C0C0u);
}

TEST_F(QPainterBackendTest, ClipsToTheFrameAndSurvivesHugeCoordinates) {
  // The frame is 100 by 100; the image is larger.
  backend.WinLongLineVE(0, 50, 119, 50, kRed, -1, 1);
  EXPECT_TRUE(Red(100, 50));
  EXPECT_FALSE(Red(101, 50));
  SetDrawFrame(100, 100, 0, 5, 0, 5, 20.0f);
  image.fill(kWhite);
  backend.WinLongLineVE(-100000000, 2, 100000000, 2, kRed, static_cast<int16_t>(0xF0F0), 1);
  backend.WinLongCircleVE(2, 2, 50000000, kRed, 0.0f, 0.0f, -1, 1);
  backend.End();
  int reds = 0;
  for (int x = 0; x <= 100; ++x) reds += Red(x, 60) ? 1 : 0;
  EXPECT_GT(reds, 20);
  EXPECT_LT(reds, 90);
}

TEST_F(QPainterBackendTest, AShortSteepDashPieceKeepsToItsSide) {
  // A dashed rectangle whose long side is almost upright and ends just past
  // a column's middle: the side's last piece is short, its rounded ends one
  // column and one row apart, its line steep. Its walk starts at the rounded
  // end and once followed that line back half a column, about 200 rows,
  // writing a pixel into the gap the pattern leaves at the side's start.
  image = QImage(400, 400, QImage::Format_RGB32);
  SetDrawFrame(399, 399, 0, 399, 0, 399, 1.0f);
  backend.SetTarget(&image);
  for (const float lean : {0.00252f, -0.00252f}) {
    SCOPED_TRACE(lean);
    image.fill(kWhite);
    const float up = 1.5707964f + lean;
    backend.WinLongRectVE(100, 100, 199, 30, up, up + 1.5707964f, kRed, static_cast<int16_t>(0x7FFF), 1);
    EXPECT_FALSE(Red(100, 299));  // the first cell is off, and the closing side stops short of the corner
    EXPECT_FALSE(Red(100, 297));
    EXPECT_TRUE(Red(100, 296));  // the side's first dash
    EXPECT_TRUE(Red(100, 150));
  }
}

TEST_F(QPainterBackendTest, ArcsRunCounterClockwiseAndEqualAnglesMakeACircle) {
  backend.WinLongArcVE(50, 50, 30, kRed, 0.0f, 1.5707964f, -1, 1);
  EXPECT_TRUE(NearRed(80, 50));   // 0 degrees
  EXPECT_TRUE(NearRed(50, 20));   // 90 degrees (pixel rows grow downwards)
  EXPECT_TRUE(NearRed(71, 29));   // 45 degrees
  EXPECT_FALSE(NearRed(20, 50));  // 180 degrees
  EXPECT_FALSE(NearRed(50, 80));
  image.fill(kWhite);
  backend.WinLongArcVE(50, 50, 30, kRed, 1.0f, 1.0f, -1, 1);
  for (auto [x, y] : {std::pair{80, 50}, {50, 20}, {20, 50}, {50, 80}}) EXPECT_TRUE(NearRed(x, y)) << x << "," << y;
}

TEST_F(QPainterBackendTest, EllipseRatiosScaleTheirHalfAxis) {
  backend.WinLongCircleVE(50, 50, 40, kRed, 0.0f, 0.5f, -1, 1);
  EXPECT_TRUE(NearRed(90, 50));
  EXPECT_TRUE(NearRed(10, 50));
  EXPECT_TRUE(NearRed(50, 30));
  EXPECT_TRUE(NearRed(50, 70));
  EXPECT_FALSE(NearRed(50, 10));
  EXPECT_FALSE(NearRed(50, 50));
}

TEST_F(QPainterBackendTest, ATextFrameHangsFromItsTopLeftCorner) {
  // The first point is the top left corner of the text box: the width runs
  // along the angle, the height down from there. Upright: x 20..70, y 70
  // down to 40, pixel rows 30 to 60.
  backend.WinLongRectText(20, 70, 50, 30, 0.0f, 0, kRed, -1, 1);
  EXPECT_TRUE(NearRed(45, 30));  // the top side through the corner
  EXPECT_TRUE(NearRed(45, 60));  // the bottom side, below it
  EXPECT_TRUE(NearRed(20, 45));
  EXPECT_TRUE(NearRed(70, 45));
  EXPECT_FALSE(NearRed(45, 45));  // an outline
  for (int py = 1; py < 28; ++py) EXPECT_FALSE(NearRed(45, py)) << "above the corner, row " << py;
  for (int py = 62; py < 100; ++py) EXPECT_FALSE(NearRed(45, py)) << "below the box, row " << py;
  // Turned by a quarter: the width runs up from (20, 20) to (20, 70), the
  // text's down is to the right, x 20..50.
  image.fill(kWhite);
  backend.WinLongRectText(20, 20, 50, 30, 1.5707964f, 0, kRed, -1, 1);
  EXPECT_TRUE(NearRed(20, 55));
  EXPECT_TRUE(NearRed(50, 55));
  EXPECT_TRUE(NearRed(35, 30));
  EXPECT_TRUE(NearRed(35, 80));
  EXPECT_FALSE(NearRed(10, 55));  // left of the corner
  EXPECT_FALSE(NearRed(35, 55));
}

TEST_F(QPainterBackendTest, ArrowPointMarkAndGrid) {
  // Tip at (20, 50), body to the right: 40 long, 24 wide at its base.
  backend.DrawArrow(20, 50, 24, 40, 0, kRed);
  EXPECT_TRUE(Red(50, 50));
  EXPECT_TRUE(Red(58, 45));
  EXPECT_FALSE(Red(15, 50));
  EXPECT_FALSE(Red(30, 40));
  image.fill(kWhite);
  backend.DrawVarPointVE(50, 50, kRed, 3);
  EXPECT_TRUE(Red(47, 50));
  EXPECT_TRUE(Red(50, 53));
  EXPECT_TRUE(Red(50, 50));
  EXPECT_FALSE(Red(48, 48));
  image.fill(kWhite);
  backend.foreColor = kRed;
  backend.cRasterZeichnen(10, 10, 20, 0, 1);
  EXPECT_TRUE(Red(10, 90));
  EXPECT_TRUE(Red(30, 70));
  EXPECT_FALSE(Red(20, 80));
  EXPECT_TRUE(Red(90, 10));
}

TEST_F(QPainterBackendTest, TextAndItsSize) {
  SetDrawFrame(100, 100, 0, 1000, 0, 1000, 0.1f);
  backend.foreColor = kRed;
  backend.cTextOut(50, 300, 300, 0, "HHHH", 4, "Sans");
  backend.End();
  int reds = 0;
  for (int y = 60; y <= 72; ++y)
    for (int x = 4; x <= 40; ++x) reds += Red(x, y) ? 1 : 0;
  EXPECT_GT(reds, 10);
  int32_t w = 0, h = 0;
  backend.GetTextSize(300, "HHHH", 4, "Sans", w, h);
  EXPECT_GT(w, 300);
  EXPECT_GT(h, 250);
  int32_t w2 = 0, h2 = 0;
  backend.GetTextSize(300, "HHHHHHHH", 4, "Sans", w2, h2);
  EXPECT_EQ(w2, w);  // only `length` characters count
}

// Arrow heads are filled by the image writer on an image and by the QPainter
// on any other device: both must cover the same pixels, in copy and in XOR
// mode, at any size and angle, cut by the frame and by the painter's own
// limit on any side (an edge starting above the limit starts at its top row;
// an edge past a side becomes a piece on the side, split where the QPainter
// splits it), and too small to show.
TEST(ArrowHeadFill, TheImageWriterFillsThePixelsThePainterFills) {
  struct Frame {
    const char* name;
    float scale;
    QRect clip;
  };
  const Frame frames[] = {{"one pixel a hundredth", 1.0f, QRect()},
                          {"a third", 0.37f, QRect()},
                          {"enlarged", 3.0f, QRect()},
                          {"limited", 1.0f, QRect(13, 17, 61, 52)},
                          {"enlarged, cut at both sides", 3.0f, QRect(31, 4, 23, 83)},
                          {"a third, in a narrow strip", 0.37f, QRect(40, 0, 5, 100)}};
  for (const auto mode : {QPainterBackend::Mode::Copy, QPainterBackend::Mode::Xor}) {
    for (const Frame& f : frames) {
      SCOPED_TRACE(f.name);
      SCOPED_TRACE(mode == QPainterBackend::Mode::Xor ? "xor" : "copy");
      SetDrawFrame(100, 90, 0, 100, 0, 90, f.scale);
      QImage image(110, 100, QImage::Format_RGB32);
      image.fill(qRgb(90, 140, 200));
      QPixmap pixmap(110, 100);
      pixmap.fill(QColor(90, 140, 200));
      QPainterBackend onImage, onPixmap;
      onImage.SetTarget(&image);
      onPixmap.SetTarget(&pixmap);
      for (QPainterBackend* b : {&onImage, &onPixmap}) {
        b->SetMode(mode);
        b->SetClip(f.clip);
        uint32_t s = 99;
        const auto next = [&](int32_t lo, int32_t hi) {
          s = s * 1103515245u + 12345u;
          return lo + static_cast<int32_t>((s >> 8) % static_cast<uint32_t>(hi - lo + 1));
        };
        // Heads of every size, some with the tip or the base past the
        // frame's edges, and the painters' slim head, flat and steep.
        for (int i = 0; i < 300; ++i)
          b->DrawArrow(next(-20, 120), next(-20, 110), next(0, 40), next(0, 60), next(0, 35999), next(0, 0xFFFFFF));
        for (const int32_t direction : {0, 4500, 9000, 13500, 18000, 2000, 33000})
          b->DrawArrow(50, 45, 25, 75, direction, 0x0000FF);
        b->DrawArrow(50, 2, 30, 40, 27000, 0x00FF00);  // the tip above the frame
        b->End();
      }
      const QImage painted = pixmap.toImage().convertToFormat(QImage::Format_RGB32);
      int differ = 0;
      for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
          if ((image.pixel(x, y) & 0xFFFFFF) != (painted.pixel(x, y) & 0xFFFFFF) && ++differ <= 3)
            ADD_FAILURE() << "pixel " << x << "," << y;
      EXPECT_EQ(differ, 0);
    }
  }
  ResetDrawFrameMapping();
}

}  // namespace

TEST(PolylinePoints, ManyAtOnceMapLikeOneAtATime) {
  // Polylines map their points in one go: each must land on the pixel the
  // single-point mapping gives, halves, far-off points and odd frames included.
  struct Frame {
    int32_t w, h, xMin, xMax, yMin, yMax;
    float scale;
  };
  const std::vector<CurvePoint> points = {{0, 0},         {50, 150},      {-50, -150},     {25, 75},
                                          {1, 3},         {12345, -6789}, {INT32_MAX, 0},  {0, INT32_MIN},
                                          {INT32_MIN, INT32_MAX}, {333, 333}, {-333, 999}, {2147483000, -2147483000}};
  for (const Frame& f : {Frame{300, 200, 0, 3000, 0, 2000, 0.1f}, Frame{459, 224, -1000, 91000, -500, 44500, 0.005f},
                         Frame{100, 100, 7, 107, -3, 97, 1.0f}, Frame{1920, 1080, 0, 1, 0, 1, 3.3e9f},
                         Frame{10, 10, 0, 0, 0, 0, 0.0f}}) {
    SCOPED_TRACE(f.scale);
    SetDrawFrame(f.w, f.h, f.xMin, f.xMax, f.yMin, f.yMax, f.scale);
    std::vector<int32_t> xy(2 * points.size());
    qpainter_parts::MillimeterToPixels(points.data(), static_cast<int32_t>(points.size()), xy.data());
    for (size_t i = 0; i < points.size(); ++i) {
      int32_t px = 0, py = 0;
      MillimeterToPixel(points[i].x, points[i].y, px, py);
      EXPECT_EQ(xy[2 * i], px) << i;
      EXPECT_EQ(xy[2 * i + 1], py) << i;
    }
  }
  ResetDrawFrameMapping();
}

TEST(PathLength, IsTheLibraryHypotToTheLastBit) {
  // A dash falls where the summed lengths say: one bit off moves a dash
  // edge by a pixel now and then. The branches of the sum (sides alike or
  // far apart), the ends of the range and what is not a number, then many
  // lengths as paths have them: whole pixels and fractions, either sign.
  // The steps are those of the C library this system ships; another C
  // library may round its last bit its own way, and is held to one unit in
  // the last place (the pictures then follow this routine, not that one).
  const bool ownLibrary = std::string_view(gnu_get_libc_version()) == "2.36";
  const auto same = [ownLibrary](double x, double y) {
    const double want = std::hypot(x, y), got = qpainter_parts::PathLength(x, y);
    if (std::isnan(want)) return std::isnan(got);
    if (ownLibrary || std::isinf(want)) return std::bit_cast<uint64_t>(want) == std::bit_cast<uint64_t>(got);
    return std::abs(got - want) <= want - std::nextafter(want, 0.0);
  };
  const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
  const std::vector<std::pair<double, double>> edges = {
      {0, 0}, {-0.0, 0}, {3, 4}, {-3, 4}, {0, 7.5}, {1, 1}, {1, 1e-17}, {1e-17, 1}, {1, 0x1p-54}, {1, 0x1.0000000000001p-54},
      {0x1p511, 1}, {0x1.0000000000001p511, 1}, {1, 0x1p-459}, {1, 0x1.fffffffffffffp-460}, {1e300, 1e300},
      {1e-300, 1e-300}, {5e-324, 0}, {inf, nan}, {nan, 1}, {1, -inf}, {1e7, -1e7}, {2147483647.0, 2147483647.0}};
  for (const auto& [x, y] : edges) EXPECT_TRUE(same(x, y)) << x << ", " << y;
  std::mt19937_64 rnd(7);
  std::uniform_real_distribution<double> pixels(-4000.0, 4000.0), near(0.5, 1.0);
  std::uniform_int_distribution<int> whole(-4000, 4000);
  int wrong = 0;
  for (int i = 0; i < 1000000 && wrong < 10; ++i) {
    const double x = pixels(rnd), y = pixels(rnd);
    const double cases[][2] = {{x, y}, {x, x * near(rnd)}, {double(whole(rnd)), double(whole(rnd))}, {x, y * 1e-9}};
    for (const auto& c : cases)
      if (!same(c[0], c[1])) {
        ++wrong;
        ADD_FAILURE() << c[0] << ", " << c[1];
      }
  }
}

// The same mixed strokes painted at once, batched on one thread and batched
// in bands on four: the images agree pixel for pixel, in copy mode, in XOR
// mode and as copy strokes on an XOR overlay. A stroke crossing band borders
// and the frame's edge must come out whole, an XOR pixel must see its strokes
// in order.
class BandedPaintingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetDrawFrame(300, 200, 0, 3000, 0, 2000, 0.1f);
  }
  void TearDown() override { ResetDrawFrameMapping(); }

  // About 2,000 strokes over the frame and past its edges.
  static void PaintMix(DrawDevice& d) {
    uint32_t s = 12345;
    const auto next = [&](int32_t lo, int32_t hi) {
      s = s * 1103515245u + 12345u;
      return lo + static_cast<int32_t>((s >> 8) % static_cast<uint32_t>(hi - lo + 1));
    };
    const int16_t patterns[] = {-1, -1, static_cast<int16_t>(0xF0F0), static_cast<int16_t>(0xFF18), 0x0F0F};
    for (int i = 0; i < 400; ++i) {
      const int32_t colour = next(0, 0xFFFFFF);
      const int16_t pattern = patterns[next(0, 4)];
      const int16_t width = static_cast<int16_t>(next(1, 3));
      const int32_t x = next(-300, 3300), y = next(-300, 2300);
      d.WinLongLineVE(x, y, x + next(-900, 900), y + next(-900, 900), colour, pattern, width);
      d.WinLongCircleVE(x, y, next(10, 700), colour, 0.0f, static_cast<float>(next(0, 10)) / 10.0f, pattern, width);
      d.WinLongArcVE(x, y, next(10, 700), colour, static_cast<float>(next(0, 628)) / 100.0f,
                     static_cast<float>(next(0, 628)) / 100.0f, pattern, width);
      d.WinLongRectVE(x, y, next(-500, 500), next(-500, 500), 0.3f, 1.8707964f, colour, pattern, width);
      d.DrawVarPointVE(x, y, colour, static_cast<int16_t>(next(0, 4)));
      const int32_t px = next(-5, 305), py = next(-5, 205);
      d.SetPixelBlock(px, px + 2, py, py + 2, colour);
      // An arrow head across band borders now and then; some too small to show.
      d.DrawArrow(x, y, next(5, 400), next(5, 1200), next(0, 35999), colour);
      // A curve's run of short segments, some of no length, some past the
      // frame's edge, every second one in another colour.
      CurvePoint run[24];
      run[0] = {x, y};
      for (int k = 1; k < 24; ++k)
        run[k] = {run[k - 1].x + next(-120, 120) * (k % 5 != 0), run[k - 1].y + next(-400, 400) * (k % 5 != 0)};
      d.WinLongPolylineVE(run, 24, colour, next(0, 0xFFFFFF), pattern, width);
    }
  }

  QImage Paint(QPainterBackend::Mode mode, bool batched, int threads, bool overlay, const QRect& clip = QRect()) {
    QImage base(305, 205, QImage::Format_RGB32);
    base.fill(qRgb(200, 220, 240));
    QImage image(305, 205, QImage::Format_RGB32);
    image.fill(overlay ? 0xFF000000u : qRgb(200, 220, 240));
    QPainterBackend b;
    b.SetTarget(&image, overlay ? &base : nullptr);
    b.SetMode(mode);
    b.SetBandThreads(threads);
    b.SetBatching(batched);
    b.SetClip(clip);
    PaintMix(b);
    b.End();
    return image;
  }
};

TEST_F(BandedPaintingTest, BandsOnThreadsPaintWhatImmediateStrokesPaint) {
  struct Case {
    const char* name;
    QPainterBackend::Mode mode;
    bool overlay;
  };
  // On all cores every band has a thread; on two the recording thread paints
  // the last band once the list is recorded.
  for (const bool twoCores : {false, true}) {
    std::optional<OnCores> on;
    if (twoCores && !on.emplace(2).Set()) continue;
    SCOPED_TRACE(twoCores ? "two cores" : "all cores");
    for (const Case& c : {Case{"copy", QPainterBackend::Mode::Copy, false},
                          Case{"xor", QPainterBackend::Mode::Xor, false},
                          Case{"copy on overlay", QPainterBackend::Mode::Copy, true}}) {
      SCOPED_TRACE(c.name);
      const QImage at = Paint(c.mode, false, 1, c.overlay);
      EXPECT_EQ(Paint(c.mode, true, 1, c.overlay), at);
      EXPECT_EQ(Paint(c.mode, true, 2, c.overlay), at);
      EXPECT_EQ(Paint(c.mode, true, 4, c.overlay), at);
    }
  }
}

TEST_F(BandedPaintingTest, FramesAfterFramesKeepTheirPixelsWhileTheBandsMove) {
  // The recording thread's band grows or shrinks after every list by what
  // the threads' times say: frame after frame on one painter, the bands cut
  // elsewhere each time, every frame must be the one painted at once. The
  // mix three times over makes a list long enough to be measured.
  const OnCores on(2);
  if (!on.Set()) GTEST_SKIP() << "fewer than two cores";
  QImage at(305, 205, QImage::Format_RGB32);
  {
    QPainterBackend b;
    b.SetTarget(&at);
    b.FillImage(qRgb(200, 220, 240));
    for (int i = 0; i < 3; ++i) PaintMix(b);
    b.End();
  }
  QImage image(305, 205, QImage::Format_RGB32);
  QPainterBackend b;
  b.SetTarget(&image);
  b.SetBandThreads(2);
  b.SetBatching(true);
  for (int frame = 0; frame < 12; ++frame) {
    b.FillImage(qRgb(200, 220, 240));
    for (int i = 0; i < 3; ++i) PaintMix(b);
    b.End();
    ASSERT_EQ(image, at) << "frame " << frame;
  }
}

TEST_F(BandedPaintingTest, AClipCutsStrokesWithoutMovingTheirPixels) {
  // Strokes crossing a clip's edges (and the bands' edges inside it) are cut
  // short there: inside the clip every pixel is the unclipped one, outside
  // it nothing changes, whichever way and pen a stroke runs.
  const QRect clip(37, 23, 181, 117);
  struct Case {
    const char* name;
    QPainterBackend::Mode mode;
    bool overlay, batched;
    int threads;
  };
  for (const Case& c : {Case{"copy", QPainterBackend::Mode::Copy, false, false, 1},
                        Case{"xor", QPainterBackend::Mode::Xor, false, false, 1},
                        Case{"copy on overlay", QPainterBackend::Mode::Copy, true, false, 1},
                        Case{"copy in bands", QPainterBackend::Mode::Copy, false, true, 4},
                        Case{"xor in bands", QPainterBackend::Mode::Xor, false, true, 4}}) {
    SCOPED_TRACE(c.name);
    const QImage whole = Paint(c.mode, false, 1, c.overlay);
    const QImage cut = Paint(c.mode, c.batched, c.threads, c.overlay, clip);
    const QRgb background = c.overlay ? 0xFF000000u : qRgb(200, 220, 240);
    int wrong = 0;
    for (int y = 0; y < cut.height(); ++y)
      for (int x = 0; x < cut.width(); ++x)
        if (cut.pixel(x, y) != (clip.contains(x, y) ? whole.pixel(x, y) : background)) ++wrong;
    EXPECT_EQ(wrong, 0);
  }
}

TEST_F(BandedPaintingTest, WaitingStrokesKeepTheirFrameAndOrderWithTexts) {
  // A frame change, a fill and a mode change between strokes: each stroke
  // is painted under its own frame and before what came after it.
  const auto run = [](bool batched) {
    QImage image(305, 205, QImage::Format_RGB32);
    image.fill(0xFFFFFFFFu);
    QPainterBackend b;
    b.SetTarget(&image);
    b.SetBatching(batched);
    b.SetBandThreads(4);
    b.WinLongLineVE(0, 1000, 3000, 1000, kRed, -1, 3);
    SetDrawFrame(300, 200, 1000, 4000, 0, 2000, 0.1f);
    b.WinLongLineVE(1000, 500, 4000, 500, 0x00FF00, -1, 1);
    b.DrawArrow(2000, 1000, 250, 750, 0, 0xFF0000);
    b.WinLongCircleVE(2000, 1000, 300, kRed, 0.0f, 0.0f, -1, 2);
    b.SetMode(QPainterBackend::Mode::Xor);
    b.WinLongLineVE(1000, 1500, 4000, 1500, 0xFFFFFF, -1, 1);
    b.End();
    SetDrawFrame(300, 200, 0, 3000, 0, 2000, 0.1f);
    return image;
  };
  const QImage batched = run(true);
  EXPECT_EQ(batched, run(false));
  // The first line, under the first frame, runs across the whole width.
  EXPECT_EQ(batched.pixel(10, 100) & 0xFFFFFF, 0xFF0000u);
}

TEST_F(BandedPaintingTest, WaitingTextsPaintWhatImmediateTextsPaint) {
  // Texts across band borders in turns of font, size, colour and angle, with
  // lines between them: each band's painter keeps what the texts before
  // wanted, and must still draw each one as the whole picture's painter does.
  const auto run = [](bool batched, int threads) {
    QImage image(305, 205, QImage::Format_RGB32);
    image.fill(qRgb(200, 220, 240));
    QPainterBackend b;
    b.SetTarget(&image);
    b.SetBandThreads(threads);
    b.SetBatching(batched);
    uint32_t s = 777;
    const auto next = [&](int32_t lo, int32_t hi) {
      s = s * 1103515245u + 12345u;
      return lo + static_cast<int32_t>((s >> 8) % static_cast<uint32_t>(hi - lo + 1));
    };
    const char* fonts[] = {"Sans", "Serif", "Monospace"};
    const char* texts[] = {"12.5", "Ausschnitt", "R 40", "WgM"};
    for (int i = 0; i < 700; ++i) {
      b.foreColor = next(0, 3) == 0 ? next(0, 0xFFFFFF) : 0x0000FF;
      const char* text = texts[next(0, 3)];
      const int32_t height = next(0, 4) == 0 ? next(40, 300) : 90;
      const int32_t escapement = std::array{0, 0, 900, 450, 2700}[static_cast<size_t>(next(0, 4))];
      b.cTextOut(next(-200, 3100), next(-100, 2100), height, escapement, text, static_cast<int32_t>(std::strlen(text)),
                 fonts[next(0, 3) == 0 ? next(1, 2) : 0]);
      const int32_t x = next(0, 3000), y = next(0, 2000);
      b.WinLongLineVE(x, y, x + next(-300, 300), y + next(-300, 300), next(0, 0xFFFFFF), -1, 1);
    }
    b.End();
    return image;
  };
  const QImage at = run(false, 1);
  EXPECT_EQ(run(true, 1), at);
  EXPECT_EQ(run(true, 4), at);
  // The recording thread's own band draws its texts with a painter of its own.
  const OnCores on(2);
  if (on.Set()) {
    EXPECT_EQ(run(true, 2), at);
  }
}

TEST_F(BandedPaintingTest, APixelBlockBeforeALineKeepsItsPlaceFrameAndOrder) {
  // A marker block waits for the stroke after it: the line over it must
  // still come second, a frame change in between must not move it, and a
  // fill after it must still clear it.
  const auto run = [](bool batched, bool fillLast) {
    QImage image(305, 205, QImage::Format_RGB32);
    image.fill(0xFFFFFFFFu);
    QPainterBackend b;
    b.SetTarget(&image);
    b.SetBatching(batched);
    b.SetBandThreads(4);
    for (int i = 0; i < 300; ++i) {
      const int32_t y = 100 + 60 * (i % 30);
      b.SetPixelBlock(20, 24, 198 - y / 10, 202 - y / 10, 0x00FFFF);
      b.WinLongLineVE(0, y, 3000, y, 0xFF00FF, -1, 2);
    }
    b.SetPixelBlock(100, 110, 20, 30, 0x0000FF);
    SetDrawFrame(300, 200, 1000, 4000, 0, 2000, 0.1f);
    b.WinLongLineVE(1000, 1750, 4000, 1750, 0x00FF00, -1, 1);
    if (fillLast) b.FillImage(0xFF102030u);
    b.SetPixelBlock(200, 205, 100, 105, 0xFF0000);
    b.End();
    SetDrawFrame(300, 200, 0, 3000, 0, 2000, 0.1f);
    return image;
  };
  for (const bool fillLast : {false, true}) {
    SCOPED_TRACE(fillLast ? "fill last" : "no fill");
    const QImage at = run(false, fillLast);
    EXPECT_EQ(run(true, fillLast), at);
    if (fillLast) {
      EXPECT_EQ(at.pixel(105, 25), 0xFF102030u);
    } else {
      EXPECT_EQ(at.pixel(22, 190) & 0xFFFFFF, 0xFF00FFu);  // the line over the block
    }
  }
}

// The default number of band threads follows the cores this process may run
// on (a taskset, a container's CPU set), not the machine's: bands beyond
// them would only take turns. One core paints alone, two or three paint as
// many bands, with the recording thread painting the last one; more keep a
// core for the recording thread, at most eight bands.
TEST(BandThreads, FollowTheCoresTheProcessMayRunOn) {
  cpu_set_t all;
  CPU_ZERO(&all);
  ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
  std::vector<int> cpus;
  for (int c = 0; c < CPU_SETSIZE; ++c)
    if (CPU_ISSET(c, &all)) cpus.push_back(c);
  struct Case {
    size_t cores;
    int bands;
    bool recorderPaints;  // with the default bands
  };
  for (const Case c : {Case{1, 1, false}, Case{2, 2, true}, Case{3, 3, true}, Case{4, 3, false},
                       Case{12, 8, false}}) {
    if (c.cores > cpus.size()) continue;
    cpu_set_t some;
    CPU_ZERO(&some);
    for (size_t i = 0; i < c.cores; ++i) CPU_SET(cpus[i], &some);
    ASSERT_EQ(sched_setaffinity(0, sizeof some, &some), 0);
    EXPECT_EQ(UsableCores(), static_cast<int>(c.cores));
    EXPECT_EQ(QPainterBackend::DefaultBandThreads(), c.bands) << c.cores << " cores";
    EXPECT_EQ(QPainterBackend::RecorderPaintsBand(c.bands), c.recorderPaints) << c.cores << " cores";
    // As many bands as cores: the recording thread's core is taken.
    EXPECT_EQ(QPainterBackend::RecorderPaintsBand(static_cast<int>(c.cores)), c.cores > 1) << c.cores << " cores";
  }
  ASSERT_EQ(sched_setaffinity(0, sizeof all, &all), 0);
}
