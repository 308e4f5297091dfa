// Opening each modal CAD dialog on its model: the circular array and milling
// scale loads, the thread figure (lists and the computed core), the layer
// boxes, the line samples, the element properties and the marker size, as
// the dialogs' loads run them. Goal: under 2 ms each.
#include <benchmark/benchmark.h>

#include "cam/geometry/state.h"
#include "core/state.h"
#include "drawing/commands/state.h"
#include "drawing/dialogs/cad_props_dialog.h"
#include "drawing/dialogs/circular_array.h"
#include "drawing/dialogs/layer_dialog.h"
#include "drawing/dialogs/line_type_dialog.h"
#include "drawing/dialogs/mark_point_dialog.h"
#include "drawing/dialogs/measure.h"
#include "drawing/dialogs/mill_scale.h"
#include "drawing/dialogs/thread_figure.h"
#include "startup/state.h"

namespace {

void BM_CircularArray(benchmark::State& state) {
  ResetGeometryState();
  for (auto _ : state) {
    CircularArrayModel m = LoadCircularArray();
    m.angle.value = 90;
    CircularArrayAngleLeft(m);
    benchmark::DoNotOptimize(m);
  }
}
BENCHMARK(BM_CircularArray);

void BM_MillScale(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(LoadMillScale());
}
BENCHMARK(BM_MillScale);

void BM_ThreadFigure(benchmark::State& state) {
  ResetCommandState();
  gThreadParams = {0, 1, 10, 800, 646, 125};
  for (auto _ : state) benchmark::DoNotOptimize(LoadThreadFigure());
}
BENCHMARK(BM_ThreadFigure);

void BM_Layers(benchmark::State& state) {
  ResetCoreState();
  for (auto _ : state) {
    LayerDialogModel m = LoadLayerDialog();
    benchmark::DoNotOptimize(VisibleTip(m.visible[0]));
    benchmark::DoNotOptimize(ReleasedTip(m.released[0]));
    benchmark::DoNotOptimize(m);
  }
}
BENCHMARK(BM_Layers);

void BM_LineType(benchmark::State& state) {
  ResetStartupState();
  for (auto _ : state) {
    benchmark::DoNotOptimize(LoadLineType());
    benchmark::DoNotOptimize(WidthSamples());
    benchmark::DoNotOptimize(TypeSamples());
  }
}
BENCHMARK(BM_LineType);

void BM_CadProps(benchmark::State& state) {
  gCadPropsOptions = {1, 1, 0, 1, 2, 1};
  for (auto _ : state) benchmark::DoNotOptimize(LoadCadProps());
}
BENCHMARK(BM_CadProps);

void BM_MarkPointSize(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(LoadMarkPointSize());
}
BENCHMARK(BM_MarkPointSize);

void BM_Measure(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(LoadMeasure(0, 0, 3000, 4000));
}
BENCHMARK(BM_Measure);

}  // namespace

BENCHMARK_MAIN();
