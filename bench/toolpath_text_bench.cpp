// Linking a TrueType text of 100 glyphs (DejaVu Sans, 36 points, laid out by
// Qt): each glyph followed with the tool on its side, or cleared as a
// pocket, and apart from that the contour library's file exchange alone
// (exchange file written, chained, read back, files deleted) for every
// contour of the glyphs. Figures per glyph. Goal: the exchange under 20 ms
// per glyph.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <string>
#include <vector>

#include "cam/linker/state.h"
#include "cam/ports.h"
#include "cam/toolpaths/exchange_files.h"
#include "cam/toolpaths/glyph_outlines.h"
#include "cam/toolpaths/link_text_outlines.h"
#include "cam/toolpaths/state.h"
#include "link_bench_support.h"
#include "platform/contourlib/contourlib.h"
#include "platform_qt/richtext/qt_text_outlines.h"

namespace {

constexpr int kGlyphs = 100;

void NeedGuiApplication() {
  if (QCoreApplication::instance() != nullptr) return;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "toolpath_text_bench";
  static char* argv[] = {name, nullptr};
  static QGuiApplication app(argc, argv);
}

struct TextBench {
  LinkBenchPorts ports;
  QtTextOutlines outlines;
  TextBench() {
    NeedGuiApplication();
    OpenLinkBenchStores();
    ResetToolpathState();
    TextOutlinesPort().Install(&outlines);
    std::string text;
    for (int i = 0; i < kGlyphs; ++i) text += static_cast<char>('A' + i % 26);
    rtbTemp.SetTextRTF("{\\rtf1\\ansi{\\fonttbl{\\f0 DejaVu Sans;}}\\pard\\f0\\fs72 " + text + "\\par}");
    gStepFactor = 1;
    gLinkToolRadius = 40;
    gCorrectionSide = 1;
    gLinkTechnoNumber = 1;
  }
  ~TextBench() {
    TextOutlinesPort().Install(nullptr);
    rtbTemp = RichTextBox();
  }
  // Prepares glyph i; its counts.
  void Prepare(int32_t i, int16_t& contours, int16_t& points) {
    int32_t advance = 0;
    outlines.cRtfGetTTData(rtbTemp, i, advance, contours, points, 0, 0.0f);
  }
};

// Seconds of wall time per glyph (the file exchange waits on the file
// system, so CPU time would hide it).
void PerGlyph(benchmark::State& state) {
  state.counters["per_glyph"] = benchmark::Counter(
      static_cast<double>(kGlyphs), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_FollowTextGlyphs(benchmark::State& state) {
  TextBench bench;
  for (auto _ : state) {
    gProgramRecordIndex = -1;
    int16_t error = 0;
    for (int32_t i = 0; i < kGlyphs && error == 0; ++i) {
      int16_t contours = 0, points = 0;
      bench.Prepare(i, contours, points);
      FollowLinkTextOutlines(i * 1000, 0, contours, points, error);
    }
    if (error != 0) state.SkipWithError("follow failed");
  }
  PerGlyph(state);
}

void BM_ClearTextGlyphs(benchmark::State& state) {
  TextBench bench;
  for (auto _ : state) {
    gProgramRecordIndex = -1;
    int16_t error = 0;
    for (int32_t i = 0; i < kGlyphs && error == 0; ++i) {
      int16_t contours = 0, points = 0;
      bench.Prepare(i, contours, points);
      float overlap = 0, angle = 0;
      ClearLinkTextOutlines(i * 1000, 0, contours, points, 2, overlap, angle, error);
    }
    if (error != 0) state.SkipWithError("clear failed");
  }
  PerGlyph(state);
}

// The file exchange of the following alone: per contour of each glyph the
// three files made, the contour written, chained and read back, the files
// deleted.
void BM_TextGlyphFileExchange(benchmark::State& state) {
  TextBench bench;
  std::vector<FlatGlyph> glyphs(kGlyphs);
  for (int32_t i = 0; i < kGlyphs; ++i) {
    int16_t contours = 0, points = 0;
    bench.Prepare(i, contours, points);
    FetchFlatGlyph(bench.outlines, i * 1000, 0, contours, points, 1.0f, glyphs[static_cast<size_t>(i)]);
  }
  for (auto _ : state) {
    for (const FlatGlyph& g : glyphs)
      for (const SegmentRange& r : g.ranges) {
        std::string param, input, output;
        if (!MakeExchangeFileNames(param, input, output)) {
          state.SkipWithError("no exchange files");
          return;
        }
        WriteExchangeLines(input, SegmentExchangeLines(g.segs, r.first, r.first + r.count - 1, true));
        WriteExchangeLines(param, ChainParameterLines(input));
        contourlib::_cadfdb(param.c_str());
        std::vector<ClearingExchangeRecord> records(1024);
        int32_t capacity = 1023, last = -1;
        ReadContourResultFile(input, records, 1024, capacity, last);
        DeleteExchangeFiles(param, input, output);
        benchmark::DoNotOptimize(last);
      }
  }
  PerGlyph(state);
}

BENCHMARK(BM_FollowTextGlyphs)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ClearTextGlyphs)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TextGlyphFileExchange)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
