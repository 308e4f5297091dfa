// Building the default main bars (about 250 tools on 24 bands) and resetting
// each main band, as start-up and customising do, and saving, reading and
// applying the whole main layout as a bar-layout file. Goal: well under
// 100 ms each.
#include <QApplication>
#include <QMainWindow>
#include <benchmark/benchmark.h>

#include <cstdio>

#include "drawing/mainwindow/command_dispatcher.h"
#include "platform_qt/commandbar/command_bar_view.h"
#include "core/path_helpers.h"
#include "platform/commandbar/command_bar_layout.h"
#include "ui/bar_layout_file.h"
#include "ui/icon_bar.h"
#include "ui/state.h"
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

// The live main bars written as a ".tlc" file (block, header, temporary file
// renamed over the target).
void BM_SaveMainLayoutFile(benchmark::State& state) {
  CommandBarModel bar;
  ApplyMainBarLayout(bar, 0);
  const std::string path = MakeTempFileName();
  for (auto _ : state) benchmark::DoNotOptimize(SaveCommandBarConfiguration(bar, path));
  std::remove(path.c_str());
}
BENCHMARK(BM_SaveMainLayoutFile)->Unit(benchmark::kMillisecond);

// A saved file read and checked whole, then applied to the control.
void BM_ReadAndApplyMainLayoutFile(benchmark::State& state) {
  CommandBarModel bar;
  ApplyMainBarLayout(bar, 0);
  const std::string path = MakeTempFileName();
  SaveCommandBarConfiguration(bar, path);
  for (auto _ : state) {
    BarLayoutFile file;
    if (!ReadBarLayoutFile(path, file)) state.SkipWithError("file refused");
    gMainBarLayout = std::move(file.mainLayout);
    ApplyMainBarLayout(bar, 0);
    benchmark::DoNotOptimize(bar.ToolCount());
  }
  MakeLayoutEmpty(gMainBarLayout);
  std::remove(path.c_str());
}
BENCHMARK(BM_ReadAndApplyMainLayoutFile)->Unit(benchmark::kMillisecond);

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
