// Generated geometry. The formula evaluator on SIN and EXP formulas of 50 to
// 200 characters (evaluations per second); a 200-character formula drawn over
// a 220 mm frame with its element writes (goal: under 0.1 s); the largest
// external gear, z = 731 with 40 points per involute (goal: under 0.5 s),
// and gears with full flanks;
// hatching a closed contour of 500 segments in a drawing of 100,000 elements
// at 1 mm spacing (goal: under 1 s).
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "core/ports.h"
#include "core/state.h"
#include "core/stores/stores.h"
#include "core/text/formula.h"
#include "files/state.h"
#include "platform/system_figures.h"
#include "shapes/formula/formula_curve.h"
#include "shapes/gears/gear_generators.h"
#include "shapes/hatch/contour_hatching.h"
#include "shapes/state.h"
#include "neutral_drawing_ports.h"

namespace {

void FreshDrawing() {
  static bench_support::NeutralDrawingPorts ports;
  static const std::string folder = bench_support::MakeBenchFolder("zarn-bench");
  ResetCoreState();
  ResetFilesState();
  ResetShapesState();
  ResetSystemFigures();
  CloseElementStore();
  SizeRecordStoreBlocks();
  OpenElementStore();
  gElementCount = 1;
}

// SIN and EXP terms joined until the formula is about `length` characters.
std::string LongFormula(size_t length) {
  std::string f = "SIN(X/3)";
  for (int i = 1; f.size() < length; ++i)
    f += (i % 2 == 0 ? "+" : "-") + std::string(i % 3 == 0 ? "EXP(X/" : "2*SIN(X*") + std::to_string(i) + ")";
  return f;
}

void BM_EvaluateFormula(benchmark::State& state) {
  const std::string formula = SubstituteFormulaX(NormalizeFormulaText(LongFormula(static_cast<size_t>(state.range(0)))), 0.75f);
  for (auto _ : state) {
    std::string text = formula;
    benchmark::DoNotOptimize(EvaluateFormula(text));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EvaluateFormula)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_FormulaCurve200Chars220mm(benchmark::State& state) {
  const std::string formula = LongFormula(200);
  for (auto _ : state) {
    state.PauseTiming();
    FreshDrawing();
    state.ResumeTiming();
    const int16_t e = GenerateFormulaCurve(formula, {0, 0, 22000, 10000, -10, -20, 10, 20}, nullptr, "Arial", ElementRecord{});
    if (e != 0) state.SkipWithError("curve failed");
  }
}
BENCHMARK(BM_FormulaCurve200Chars220mm)->Unit(benchmark::kMillisecond);

// Module in tenths, tooth count, resolution. The largest gear the dialog
// allows (0.3, 731, 40) keeps one point per flank between its limit circles,
// so it is arcs; smaller tooth counts give full flanks of 38 parts.
void BM_ExternalGear(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    FreshDrawing();
    gGearModule = static_cast<float>(state.range(0)) / 10.0f;
    gGearToothCount = static_cast<int16_t>(state.range(1));
    gGearResolution = static_cast<int16_t>(state.range(2));
    state.ResumeTiming();
    if (GenerateExternalGear(0, 0, ElementRecord{}) != 0) state.SkipWithError("gear failed");
  }
  state.counters["elements"] = static_cast<double>(gElementCount - 1);
}
BENCHMARK(BM_ExternalGear)->Args({3, 731, 40})->Args({10, 100, 40})->Args({50, 40, 40})->Unit(benchmark::kMillisecond);

// 100,000 short lines scattered over the table, then a closed polygon of 500
// sides (a circle of 100 mm radius) picked at its first side.
int32_t HatchDrawing() {
  FreshDrawing();
  for (int32_t i = 0; i < 100000; ++i) {
    ElementRecord r;
    r.type = kElLine;
    r.layer = 1;
    r.x1 = 30000 + (i * 37) % 20000, r.y1 = (i * 53) % 20000;
    r.x2 = r.x1 + 50, r.y2 = r.y1 + 70;
    bench_support::AppendRecord(r);
  }
  const int32_t first = gElementCount;
  for (int32_t k = 0; k < 500; ++k) {
    const double a0 = 2 * M_PI * k / 500, a1 = 2 * M_PI * (k + 1) / 500;
    ElementRecord r;
    r.type = kElPolygon;
    r.layer = 1;
    r.runSeq = k + 1;
    r.x1 = static_cast<int32_t>(std::lround(10000 * std::cos(a0))), r.y1 = static_cast<int32_t>(std::lround(10000 * std::sin(a0)));
    r.x2 = static_cast<int32_t>(std::lround(10000 * std::cos(a1))), r.y2 = static_cast<int32_t>(std::lround(10000 * std::sin(a1)));
    bench_support::AppendRecord(r);
  }
  return first;
}

void BM_Hatch500SegmentsIn100kDrawing(benchmark::State& state) {
  int32_t lines = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const int32_t picked = HatchDrawing();
    gHatchSpacing = 100;
    state.ResumeTiming();
    const HatchOutcome o = HatchPickedContour(picked, 511, ElementRecord{});
    if (o.status != 0 || o.linesWritten == 0) state.SkipWithError("hatch failed");
    lines = o.linesWritten;
  }
  state.counters["lines"] = lines;
}
BENCHMARK(BM_Hatch500SegmentsIn100kDrawing)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
