// Opening the machine parameter dialog: the fill of all nine pages, in the
// control model alone and with the window showing it. Goal: under 50 ms.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>

#include "core/state.h"
#include "machine/params/zarn_para.h"
#include "machine/ui/frm_zarn_para.h"
#include "startup/state.h"

namespace {

void BM_FillModel(benchmark::State& state) {
  ResetCoreState();
  ResetStartupState();
  ZarnParaDialog d;
  ZarnParaFormLoad(d);
  ZarnParaFormPaint(d);
  for (auto _ : state) {
    InitFormZarnPara(d);
    benchmark::DoNotOptimize(d.m.Controls().data());
  }
}
BENCHMARK(BM_FillModel)->Unit(benchmark::kMillisecond);

void BM_OpenWindow(benchmark::State& state) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  static int argc = 1;
  static char name[] = "zarn_para_bench";
  static char* argv[] = {name, nullptr};
  static QApplication app(argc, argv);
  ResetCoreState();
  ResetStartupState();
  frmZarnPara window;
  for (auto _ : state) {
    window.InitFormZarnPara();
    QApplication::processEvents();
  }
}
BENCHMARK(BM_OpenWindow)->Unit(benchmark::kMillisecond);

// The first opening builds the window: load and fill together.
void BM_FirstOpening(benchmark::State& state) {
  ResetCoreState();
  ResetStartupState();
  for (auto _ : state) {
    frmZarnPara window;
    window.InitFormZarnPara();
  }
}
BENCHMARK(BM_FirstOpening)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
