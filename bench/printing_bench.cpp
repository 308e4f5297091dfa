// Printing a drawing of 100,000 mixed elements (lines, circles, arcs,
// rectangles, points) into the recording printer (the store walk and the
// renderer without pixels) and into a PDF file, and a program text into a
// PDF file. Goal: the recording print under 1 s.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdint>
#include <cstdio>
#include <string>

#include "core/state.h"
#include "core/ports.h"
#include "core/stores/stores.h"
#include "drawing/state.h"
#include "platform/recording_print_device.h"
#include "platform_qt/richtext/qt_rich_text_lines.h"
#include "printing/drawing_print.h"
#include "printing/print_page.h"
#include "printing/ui/printer_services.h"

namespace {

constexpr int32_t kElements = 100000;
// The program text's lines; its PDF holds every glyph as outlines and is
// removed after the run.
constexpr int kProgramLines = 100000;

// Stores r at index gElementCount, which the seek turns into a slot, then commits it.
// BuildDrawing's loop ends only because this commit moves gElementCount on.
void Append(const ElementRecord& r) {
  int16_t slot = 0, block = 0, full = 0;
  SeekElementRecord(gElementCount, slot, block, -1, full);
  gElementStore[slot] = r;
  gElementStore.MarkCurrentBlockChanged();
  CommitNewElement();
}

void BuildDrawing() {
  ResetCoreState();
  ResetDrawingState();
  SizeRecordStoreBlocks();
  OpenElementStore();
  uint64_t s = 0x9E3779B97F4A7C15ull;
  // Draws from lo to hi, both included. The shift drops the low 33 bits, which repeat with short
  // periods in a generator modulo 2^64. The fixed seed gives each run the same drawing, so adding
  // or reordering draws changes all later elements.
  auto next = [&s](int32_t lo, int32_t hi) {
    s = s * 6364136223846793005ull + 1442695040888963407ull;
    return lo + static_cast<int32_t>((s >> 33) % static_cast<uint64_t>(hi - lo + 1));
  };
  const int16_t types[] = {kElLine, kElCircle, kElArc, kElRectangle, kElPoint};
  while (gElementCount <= kElements) {
    ElementRecord r;
    r.type = types[next(0, 4)];
    r.layer = 1;
    r.color = 255;
    r.visible = -1;
    r.lineWidth = 1;
    r.linePattern = -1;
    r.x1 = next(0, 90000), r.y1 = next(0, 45000);
    // The second point is relative to the first and is not clamped: x1 = 1000 with a draw of -3000
    // gives x2 = -2000.
    r.x2 = r.x1 + next(-3000, 3000), r.y2 = r.y1 + next(-3000, 3000);
    r.angle1 = 0.5f, r.angle2 = 2.0f;
    Append(r);
  }
  gPrintScaleMode = 0;
  gPrintAreaWidth = 18200;
  gPrintAreaHeight = 27700;
}

// QApplication keeps references to argc and argv, so they are static like the application itself.
QApplication& App() {
  static int argc = 1;
  static char name[] = "printing_bench";
  static char* argv[] = {name, nullptr};
  static QApplication app(argc, argv);
  return app;
}

void PrintDrawingRecording(benchmark::State& state) {
  BuildDrawing();
  RecordingPrintDevice printer;
  for (auto _ : state) {
    // Without this the log would grow with each iteration, and the size below would cover more
    // than one print.
    printer.log.Clear();
    PrintDrawing(printer, 0, 0, 0, 90000, 45000);
    benchmark::DoNotOptimize(printer.log.calls.size());
  }
  state.SetItemsProcessed(state.iterations() * kElements);
}
BENCHMARK(PrintDrawingRecording)->Unit(benchmark::kMillisecond);

void PrintDrawingPdf(benchmark::State& state) {
  App();
  BuildDrawing();
  const std::string pdf = "/tmp/printing_bench_drawing.pdf";
  PrinterServices services(pdf);
  PrinterPageMetrics m;
  services.ReadPrinterMetrics(m);
  for (auto _ : state) services.PrintDrawing(0, 0, 0, 90000, 45000);
  std::remove("/tmp/printing_bench_drawing-1.pdf");
}
BENCHMARK(PrintDrawingPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

void PrintProgramPdf(benchmark::State& state) {
  App();
  QtRichTextLines lines;
  RichTextLinesPort().Install(&lines);
  std::string text;
  for (int i = 1; i <= kProgramLines; ++i) text += "N" + std::to_string(i * 10) + " G01 X" + std::to_string(i % 500) + " Y-3\r\n";
  PrinterServices services("/tmp/printing_bench_program.pdf");
  for (auto _ : state) benchmark::DoNotOptimize(services.PrintProgram(text));
  std::remove("/tmp/printing_bench_program-1.pdf");
  // The port holds the address of the local lines, so it is emptied before they go out of scope.
  RichTextLinesPort().Install(nullptr);
}
BENCHMARK(PrintProgramPdf)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

// This main creates no QApplication, so benches that need one call App() first.
BENCHMARK_MAIN();
