// Repaint of 200 TrueType labels and 200 TrueType texts on arcs (DejaVu Sans,
// laid out by Qt) onto a 1600 x 1000 image: cold (every text read and laid
// out again, as before the layout cache) and warm (texts unchanged since
// the last frame). Goal: the warm repaint adds under 20 ms to a redraw.
// Also the arc walk alone, in glyphs per second.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <memory>
#include <string>
#include <vector>

#include "core/ports.h"
#include "platform/draw_library.h"
#include "platform_qt/qpainter_backend.h"
#include "platform_qt/richtext/qt_rich_text_lines.h"
#include "text/arc_text_painters.h"
#include "text/arc_text_walk.h"
#include "text/layout_cache.h"
#include "text/rtf_text_elements.h"
#include "text/state.h"

namespace {

constexpr int kTexts = 200;

void NeedGuiApplication() {
  if (QCoreApplication::instance() != nullptr) return;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "text_repaint_bench";
  static char* argv[] = {name, nullptr};
  static QGuiApplication app(argc, argv);
}

std::string Rtf(int i, const char* words) {
  return "{\\rtf1\\ansi{\\fonttbl{\\f0 DejaVu Sans;}}\\pard" + std::string(i % 3 == 0 ? "\\qc" : "") + "\\f0\\fs" +
         std::to_string(20 + 2 * (i % 10)) + (i % 2 ? "\\b " : " ") + words + " " + std::to_string(i) + "\\par}";
}

struct TextDrawing {
  QImage image{1600, 1000, QImage::Format_RGB32};
  QPainterBackend device;
  std::unique_ptr<QtRichTextLines> lines = std::make_unique<QtRichTextLines>();
  std::vector<std::string> labels, arcs;
  TextDrawing() {
    NeedGuiApplication();
    ResetTextState();
    RichTextLinesPort().Install(lines.get());
    SetDrawFrame(1600, 1000, 0, 160000, 0, 100000, 0.01f);
    image.fill(Qt::white);
    device.SetTarget(&image);
    for (int i = 0; i < kTexts; ++i) {
      labels.push_back(Rtf(i, "Beschriftung im Rahmen"));
      arcs.push_back(Rtf(i, "Gravurtext am Bogen"));
    }
  }
  ~TextDrawing() {
    device.End();
    RichTextLinesPort().Install(nullptr);
    ResetTextState();
  }
  void Paint() {
    for (int i = 0; i < kTexts; ++i) {
      const int32_t x = (i % 20) * 8000, y = 10000 + (i / 20) * 9000;
      DrawRtfTextElement(&device, x, y + 4000, 7000, 3000, 0.0f, labels[static_cast<size_t>(i)], 1000, 0, 0);
      DrawRtfTextOnArc(&device, x + 4000, y - 3000, x + 4000, y + 1000, 2.6f, 0.5f, 255,
                       static_cast<int16_t>(i % 32), arcs[static_cast<size_t>(i)]);
    }
    device.End();
  }
};

void BM_TextRepaintCold(benchmark::State& state) {
  TextDrawing d;
  for (auto _ : state) {
    state.PauseTiming();
    ClearRtfLayoutCache();
    d.lines = std::make_unique<QtRichTextLines>();
    RichTextLinesPort().Install(d.lines.get());
    state.ResumeTiming();
    d.Paint();
  }
}
BENCHMARK(BM_TextRepaintCold)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TextRepaintWarm(benchmark::State& state) {
  TextDrawing d;
  d.Paint();
  for (auto _ : state) d.Paint();
}
BENCHMARK(BM_TextRepaintWarm)->Unit(benchmark::kMillisecond)->UseRealTime();

// The warm repaint as the drawing's redraw paints: strokes recorded and
// painted by the band threads (argument: their number; 1 paints them on the
// recording thread after the list closes).
void BM_TextRepaintWarmBanded(benchmark::State& state) {
  TextDrawing d;
  d.device.SetBandThreads(static_cast<int>(state.range(0)));
  d.device.SetBatching(true);
  d.Paint();
  for (auto _ : state) d.Paint();
  d.device.SetBatching(false);
}
BENCHMARK(BM_TextRepaintWarmBanded)
    ->Arg(QPainterBackend::DefaultBandThreads())
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

struct Count final : ArcGlyphSink {
  int64_t n = 0;
  void Glyph(const PlacedGlyph&) override { ++n; }
};

// The walk over a laid-out text, the glyphs going nowhere.
void BM_ArcWalk(benchmark::State& state) {
  TextDrawing d;
  const std::string rtf = Rtf(1, "Ein Gravurtext auf dem Bogen mit vielen Zeichen");
  Count sink;
  WalkRtfTextOnArc(0, 0, 0, 20000, 3.0f, 0.1f, 2, rtf, sink);
  int64_t total = 0;
  for (auto _ : state) {
    Count c;
    WalkRtfTextOnArc(0, 0, 0, 20000, 3.0f, 0.1f, 2, rtf, c);
    total += c.n;
  }
  state.counters["glyphs_per_s"] = benchmark::Counter(static_cast<double>(total), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ArcWalk)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
