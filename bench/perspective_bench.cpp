// The perspective view's whole picture of a model drawing: 10,000 elements
// (lines, circles, arcs, points and short curves) spread over the plain
// drawing and 20 upright sections, into the window's 281 x 369 picture in
// the oblique and the isometric view. Goal: under 100 ms per picture.
#include <benchmark/benchmark.h>

#include "link_bench_support.h"

#include "core/state.h"
#include "drawing/state.h"
#include "model3d/perspective/perspective_wireframe.h"
#include "view3d/perspective_projection.h"
#include "view3d/raster_surface.h"

namespace {

constexpr int32_t kSections = 20;
// Includes the section elements that BuildModel appends first, so 9,980 are left for the drawn
// shapes.
constexpr int32_t kElements = 10000;

// Sets what the kinds share; arc angles and runSeq are left for the caller to fill in before
// appending.
ElementRecord Element(int16_t type, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int16_t section) {
  ElementRecord e;
  e.type = type;
  e.layer = 1;
  e.visible = -1;
  e.color = 0x0000FF;
  e.lineWidth = 1;
  e.linePattern = -1;
  e.x1 = x1, e.y1 = y1, e.x2 = x2, e.y2 = y2;
  e.section = section;
  return e;
}

void BuildModel() {
  OpenLinkBenchStores();
  gWorkAreaWidth = 32000;
  gWorkAreaHeight = 20000;
  gCurrentSection = 11;
  for (int32_t s = 0; s < kSections; ++s) {
    const int32_t y = 1000 + s * 900;
    AppendBenchElement(Element(kElSection, 0, y, 30000, y, static_cast<int16_t>(10 + s)));
  }
  int32_t n = 0;
  while (gElementCount <= kElements) {
    // A third on the plain drawing, the rest shared by the sections.
    const int16_t section = n % 3 == 0 ? int16_t{0} : static_cast<int16_t>(10 + n % kSections);
    // The multipliers scatter the start points repeatably, so runs stay comparable. Each pass adds
    // at least one element, so n stays below 10,000 and n * 104729 fits in int32_t; a much larger
    // kElements could overflow it.
    const int32_t x = 1000 + (n * 7919) % 28000, y = 500 + (n * 104729) % 18000;
    // n % 20 also fixes n % 10, so a section gets one kind of shape: section 11 takes n = 1, 41,
    // 61, all arcs.
    switch (n % 10) {
      case 0:
        AppendBenchElement(Element(kElCircle, x + 300 + n % 900, y, x, y, section));
        break;
      case 1: {
        ElementRecord a = Element(kElArc, x + 600, y, x, y, section);
        a.angle1 = 2.5f, a.angle2 = 0.3f;
        AppendBenchElement(a);
        break;
      }
      case 2:
        AppendBenchElement(Element(kElPoint, x, y, x, y, section));
        break;
      case 3:
        // A curve run is added whole or not at all. At gElementCount 9998 the sum is 10001, so a
        // single line is added instead.
        if (gElementCount + 3 <= kElements) {
          for (int i = 0; i < 3; ++i) {
            // Each piece starts where the previous one ended, zigzagging between y and y + 700.
            ElementRecord c = Element(kElCurveInterpolation, x + 800 * i, y + (i % 2) * 700, x + 800 * (i + 1),
                                      y + ((i + 1) % 2) * 700, section);
            c.runSeq = i + 1;
            AppendBenchElement(c);
          }
          break;
        }
        [[fallthrough]];
      default:
        // The far end wraps around: n = 7 starts at x = 28433 and ends at 3433, giving a long line
        // back across the drawing.
        AppendBenchElement(Element(kElLine, x, y, (x + 5000) % 30000, (y + 3000) % 19000, section));
        break;
    }
    ++n;
  }
}

void BM_PerspectivePicture(benchmark::State& state) {
  LinkBenchPorts ports;
  BuildModel();
  RasterView3DSurface picture(281, 369, 0xFFFFFF);
  FitPerspectiveBase(0, 281, 0, 369, gWorkAreaWidth, gWorkAreaHeight);
  ChoosePerspectiveView(static_cast<int16_t>(state.range(0)), gWorkAreaWidth, gWorkAreaHeight, 281, 369);
  for (auto _ : state) {
    int16_t error = 0;
    DrawPerspectiveView(picture, error);
    if (error != 0) state.SkipWithError("store failure");
    benchmark::DoNotOptimize(picture.Bits());
  }
  // gElementCount is one above the number of stored elements, hence the minus one.
  state.counters["elements"] = gElementCount - 1;
  // Counted after the timed loop; zero would mean the picture stayed blank and the timing says
  // nothing.
  int32_t inked = 0;
  for (int32_t y = 0; y < picture.Height(); ++y)
    for (int32_t x = 0; x < picture.Width(); ++x) inked += picture.Pixel(x, y) != 0xFFFFFF;
  state.counters["inked"] = inked;
}
BENCHMARK(BM_PerspectivePicture)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
