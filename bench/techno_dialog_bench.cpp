// Opening the standard milling technology dialog, the turning and
// thread-turning dialogs and the STL milling dialog, on their models: the unit
// selected (calibration and spindle section), the fill, the lists and the
// field layout, as PrepareTechnoDialog runs them for one opening; and the
// same with the window showing the model. Goal: under 2 ms for the model.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>

#include "cam/techno/state.h"
#include "cam/techno/techno_filler.h"
#include "cam/techno/techno_gewinde.h"
#include "cam/techno/techno_stl.h"
#include "cam/techno/techno_stl_zudida.h"
#include "core/techno_state.h"
#include "files/state.h"
#include "cam/techno/techno_zudida.h"
#include "cam/ui/frm_techno_rel7.h"
#include "core/state.h"
#include "machine/settings_names.h"
#include "startup/state.h"

namespace {

void Setup() {
  ResetCoreState();
  ResetStartupState();
  ResetTechnoDialogState();
  gThreePhaseSpindle = SpindleCurve{1000, 1, 24000, 24};
  gOsadaSpindle = SpindleCurve{3000, 3, 18000, 18};
  gSpindleMaxControlVoltage = 25;
  gSpindleHardwareDivider = 1;
  // A table of 40 technologies for the sort position.
  for (int16_t i = 1; i <= 40; ++i) {
    TechnoRecord& t = gTechnoTable[static_cast<size_t>(i)];
    t.number = i;
    t.layer = 1;
    t.sortKey = i;
    t.slotState = kSlotInUse;
  }
  gTechnoCount = 41;
}

TechnoRecord Edited(int16_t unit) {
  TechnoRecord r;
  r.number = 12;
  r.layer = 1;
  r.sortKey = 12;
  r.machiningKind = 8;
  r.machiningUnit = unit;
  r.feed = 50;
  r.toolDiameter = 600;
  r.totalDepth = 500;
  r.relaysBefore = r.relaysAfter = 223;
  r.databaseRecordId = -1;
  return r;
}

// Each opening changes the unit, so the unit list's handler runs too.
void BM_OpenModel(benchmark::State& state) {
  Setup();
  int16_t unit = 3;
  for (auto _ : state) {
    gEditTechno = Edited(unit);
    unit = unit == 3 ? 5 : 3;
    benchmark::DoNotOptimize(&PrepareTechnoDialog());
  }
}
BENCHMARK(BM_OpenModel)->Unit(benchmark::kMicrosecond);

void BM_OpenWindow(benchmark::State& state) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  static int argc = 1;
  static char name[] = "techno_dialog_bench";
  static char* argv[] = {name, nullptr};
  static QApplication app(argc, argv);
  Setup();
  FrmTechnoRel7 window;
  window.show();
  int16_t unit = 3;
  for (auto _ : state) {
    gEditTechno = Edited(unit);
    unit = unit == 3 ? 5 : 3;
    PrepareTechnoDialog();
    window.Refresh();
    QApplication::processEvents();
  }
}
BENCHMARK(BM_OpenWindow)->Unit(benchmark::kMillisecond);

// The turning dialogs as their opening runs them: the load (every opening
// loads them anew), the unit selected, the fill, the lists, the field layout
// and the spindle section.
void BM_OpenTurningModel(benchmark::State& state) {
  Setup();
  gLatheMode = -1;
  for (auto _ : state) {
    gEditTechno = Edited(3);
    gEditTechno.machiningKind = 64;
    TechnoZudidaFormLoad();
    benchmark::DoNotOptimize(&PrepareTechnoDialog());
  }
  gLatheMode = 0;
}
BENCHMARK(BM_OpenTurningModel)->Unit(benchmark::kMicrosecond);

void BM_OpenThreadTurningModel(benchmark::State& state) {
  Setup();
  gLatheMode = -1;
  for (auto _ : state) {
    gEditTechno = Edited(3);
    gEditTechno.isThread = 1;
    TechnoGewindeFormLoad(frmTechnoZudidaGewinde);
    benchmark::DoNotOptimize(&PrepareThreadTechnoDialog());
  }
  gLatheMode = 0;
}
BENCHMARK(BM_OpenThreadTurningModel)->Unit(benchmark::kMicrosecond);

// The STL milling dialog as its opening runs it: the load (every opening
// loads it anew), the unit selected, the fill with both passes' step lists
// (a 10 mm tool: 36 entries each), the first tab.
void BM_OpenStlModel(benchmark::State& state) {
  Setup();
  for (auto _ : state) {
    gEditTechno = Edited(5);
    gEditTechno.targetKind = 3;
    gEditTechno.toolDiameter = gEditTechno.stlFinishToolDiameter = 1000;
    gEditTechno.stlFinishFeed = 20;
    gEditTechno.stlFinishDatabaseRecordId = -1;
    PrepareStlTechnoDialog();
    benchmark::DoNotOptimize(frmTechnoSTL.Selection("cboTeilerX(1)"));
  }
}
BENCHMARK(BM_OpenStlModel)->Unit(benchmark::kMicrosecond);

// The STL turning dialog as its opening runs it, in lathe mode: number 1
// with a U factor of 0.01 (3.6 million divisor candidates of one turn for
// each path-distance list), and a form number, which builds no such list.
void BM_OpenStlTurningModel(benchmark::State& state) {
  Setup();
  gLatheMode = -1;
  gStockOuterRadius = 1000;
  const float factor = gAxisTravelPerStep[3];
  gAxisTravelPerStep[3] = 0.01f;
  for (auto _ : state) {
    gEditTechno = Edited(static_cast<int16_t>(state.range(0)));
    gEditTechno.targetKind = 3;
    gEditTechno.toolDiameter = gEditTechno.stlFinishToolDiameter = 1000;
    gEditTechno.stlFinishFeed = 20;
    gEditTechno.stlFinishDatabaseRecordId = -1;
    PrepareStlTurningTechnoDialog();
    benchmark::DoNotOptimize(frmTechnoSTLZudida.Items("cboTeilerY(1)").size());
  }
  gAxisTravelPerStep[3] = factor;
  gLatheMode = 0;
}
BENCHMARK(BM_OpenStlTurningModel)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
