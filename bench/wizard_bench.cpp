// The wizard window offscreen. Goals: one page change (an 11-row option
// page: hiding the last page, placing rows, pictures from the cache, the
// window's shape and the buttons) under 50 ms; the reference-point page of a
// drawing of 100,000 elements (the walk, the list filled, the window laid
// out) under 50 ms.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "core/state.h"
#include "core/stores/stores.h"
#include "neutral_drawing_ports.h"
#include "../tests/wizard/quiet_host.h"
#include "wizard/layouts.h"
#include "wizard/state.h"
#include "wizard/ui/wizard_controller.h"

namespace {

QApplication& App() {
  static int argc = 1;
  static char name[] = "wizard_bench";
  static char* argv[] = {name, nullptr};
  static QApplication* app = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return new QApplication(argc, argv);
  }();
  return *app;
}

std::vector<WizardOptionRow> Rows(int n, const std::string& folder) {
  static const char* kPictures[] = {"Kreis2.gif", "Ellipse.gif", "Langloch.gif", "Bogen2.gif", "Punkt2.gif"};
  std::vector<WizardOptionRow> rows;
  for (int i = 0; i < n; ++i)
    rows.push_back({"Option " + std::to_string(i), 30, 120, folder + kPictures[i % 5], 150});
  return rows;
}

void BM_WizardPageChange(benchmark::State& state) {
  App();
  QuietWizardHost host;
  WizardController wizard(host, nullptr, nullptr);
  frmWizard1& w = wizard.LoadedWindow();
  const std::string folder = std::string(ZARN_BENCH_SOURCE_DIR) + "/../resources/wizard/";
  const auto eleven = Rows(11, folder), two = Rows(2, folder);
  w.show();
  bool big = false;
  for (auto _ : state) {
    big = !big;
    w.ApplyLayout(LayoutWizardOptionPage(big ? eleven : two, "Frage", 50, 35, {}, 1));
    QApplication::processEvents();
  }
}
BENCHMARK(BM_WizardPageChange)->Unit(benchmark::kMillisecond);

void BM_WizardReferencePage(benchmark::State& state) {
  App();
  static bench_support::NeutralDrawingPorts neutral;
  ResetCoreState();
  SizeRecordStoreBlocks();
  OpenElementStore();
  for (int32_t i = 0; i < 100000; ++i) {
    ElementRecord r;
    r.type = static_cast<int16_t>(i % 10 == 0 ? 4 : 1 + i % 3);
    r.runSeq = r.type == 4 ? 1 : 0;
    r.visible = -1;
    r.layer = 1;
    bench_support::AppendRecord(r);
  }
  QuietWizardHost host;
  WizardController wizard(host, nullptr, nullptr);
  gWizardKind = kWizardKindPartDesign;
  for (auto _ : state) {
    wizard.ShowPage(12);
    benchmark::DoNotOptimize(wizard.Window()->Combo[0]->count());
  }
  state.SetItemsProcessed(state.iterations() * 100000);
  ResetCoreState();
}
BENCHMARK(BM_WizardReferencePage)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
