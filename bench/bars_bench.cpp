// Building the default main bars (about 250 tools on 24 bands) and resetting
// each main band, as start-up and customising do. Goal: well under 100 ms.
#include <QApplication>
#include <QMainWindow>
#include <benchmark/benchmark.h>

#include "drawing/mainwindow/command_dispatcher.h"
#include "platform_qt/commandbar/command_bar_view.h"
#include "ui/icon_bar.h"
#include "ui/main_bars.h"
#include "ui/menu_bar.h"
#include "ui/status_popup.h"

namespace {

void BM_BuildDefaultBars(benchmark::State& state) {
  for (auto _ : state) {
    CommandBarModel bar;
    ApplyMainBarLayout(bar, 0);
    benchmark::DoNotOptimize(bar.ToolCount());
  }
}
BENCHMARK(BM_BuildDefaultBars)->Unit(benchmark::kMillisecond);

void BM_ResetEachMainBand(benchmark::State& state) {
  CommandBarModel bar;
  ApplyMainBarLayout(bar, 0);
  MainWindowView view;
  MainServices services;
  MainWindowContext ctx{bar, view, services};
  for (auto _ : state) {
    for (const char* band : {kBandMainIconMenu, kBandMainMenu, kBandMainStatusBar}) abMain_Reset(ctx, band);
    benchmark::DoNotOptimize(bar.BandCount());
  }
}
BENCHMARK(BM_ResetEachMainBand)->Unit(benchmark::kMillisecond);

// The widgets of all bars built again from the model, as after a reset or a
// loaded layout.
void BM_ViewRebuild(benchmark::State& state) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "bars_bench";
  static char* argv[] = {name, nullptr};
  static QApplication* app = new QApplication(argc, argv);
  (void)app;
  CommandBarModel bar;
  ApplyMainBarLayout(bar, 0);
  QMainWindow window;
  CommandBarView view(bar, window);
  for (auto _ : state) {
    view.Rebuild();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}
BENCHMARK(BM_ViewRebuild)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
