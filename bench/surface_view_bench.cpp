// The surface views' hot paths. BM_ImportSurfacePoints800x800: a point file
// of 800 x 800 points (640,000 lines) read, sorted and turned into a zone
// with its sections and lines (goal under 1.5 s), with the process's peak
// memory. BM_ProjectAndRedrawZone300mm: the grid of a 300 x 300 mm zone at
// 0.5 mm (601 x 601 points) projected and drawn into the 3D view's back
// buffer (goal under 100 ms, the repeat interval of a held button).
#include <benchmark/benchmark.h>

#include <QApplication>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "core/ports.h"
#include "neutral_drawing_ports.h"
#include "core/state.h"
#include "core/stores/stores.h"
#include "files/ports.h"
#include "files/state.h"
#include "model3d/ui/frm_surface_view.h"
#include "model3d/zones/surface_import.h"
#include "model3d/zones/surface_projection.h"
#include "model3d/zones/surface_state.h"
#include "model3d/zones/surface_windows.h"
#include "model3d/zones/zone_grid.h"
#include "platform/system_figures.h"

namespace {


// Both dialog calls return at once, so the import runs through without a window and goes on with
// the settings it already has.
class KeepSettings final : public SurfaceImportDialogs {
 public:
  void ShowFrmSurface() override {}
  void ShowFrmSurfImport() override {}
};

// The ports are installed once, on the first call. The hook objects are static because Install
// gets their addresses and the ports are used long after the lambda has returned.
std::string Folder() {
  static const std::string folder = [] {
    const std::string pattern = bench_support::MakeBenchFolder("zarn-surface-bench");
    static bench_support::QuietUi ui;
    static ViewHooks view;
    static DrawingFileHooks fileHooks;
    static SurfaceWindows windows;
    UiPort().Install(&ui);
    ViewHooksPort().Install(&view);
    FileHooksPort().Install(&fileHooks);
    SurfaceWindowsPort().Install(&windows);
    return pattern;
  }();
  return folder;
}

// Written on the first call only. Points lie 0.25 apart, so x and y run from 0 to 799 * 0.25 =
// 199.75, row by row with x changing fastest.
std::string PointFile() {
  static const std::string path = [] {
    const std::string p = Folder() + "/surface800.txt";
    std::FILE* f = std::fopen(p.c_str(), "wb");
    for (int y = 0; y < 800; ++y)
      for (int x = 0; x < 800; ++x)
        std::fprintf(f, "%.2f, %.2f, %.3f\r\n", x * 0.25, y * 0.25, 5 * std::sin(x / 40.0) * std::cos(y / 55.0));
    std::fclose(f);
    return p;
  }();
  return path;
}

// The order matters: the figures are reset before the blocks are sized, as block length depends on
// free memory, and the store is opened only once its block length is set.
void OpenStores() {
  ResetCoreState();
  ResetFilesState();
  ResetSystemFigures();
  Folder();
  SizeRecordStoreBlocks();
  OpenElementStore();
}

// Reads word by word and drops the rest of each line that does not match. The figure covers the
// whole process so far, not just the last import; 0 means the entry was not found.
double PeakMiB() {
  std::ifstream status("/proc/self/status");
  std::string key;
  while (status >> key) {
    if (key == "VmHWM:") {
      double kb = 0;
      status >> kb;
      return kb / 1024.0;
    }
    status.ignore(1 << 12, '\n');
  }
  return 0;
}

void BM_ImportSurfacePoints800x800(benchmark::State& state) {
  const std::string path = PointFile();
  KeepSettings keep;
  int32_t elements = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // Each iteration starts from an empty store, otherwise the element count checked below would
    // include the previous import.
    CloseAllStores();
    OpenStores();
    state.ResumeTiming();
    ImportSurfacePointFile(path, keep);
    elements = gElementCount - 1;
  }
  // One zone, 800 sections and 799 lines joining the 800 points of each section: 1 + 800 + 639,200
  // = 640,001 elements.
  if (elements != 1 + 800 + 800 * 799) state.SkipWithError("import incomplete");
  state.counters["elements"] = elements;
  state.counters["peak_MiB"] = PeakMiB();
}
BENCHMARK(BM_ImportSurfacePoints800x800)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ProjectAndRedrawZone300mm(benchmark::State& state) {
  // Must be set before the QApplication is constructed, which picks its platform then. argc and
  // argv are static because Qt keeps referring to them.
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  static int argc = 1;
  static char name[] = "surface_view_bench";
  static char* argv[] = {name, nullptr};
  static QApplication app(argc, argv);
  CloseAllStores();
  OpenStores();
  ResetSurfaceState();
  auto add = [](ElementRecord r) {
    int16_t slot = 0, block = 0, full = 0;
    SeekElementRecord(gElementCount, slot, block, -1, full);
    gElementStore[slot] = r;
    gElementStore.MarkCurrentBlockChanged();
    CommitNewElement();
  };
  ElementRecord zone;
  zone.type = kElZoneRectangle;
  zone.layer = 1;
  zone.zoneId = 1;
  zone.x2 = 30000;
  zone.y2 = 30000;
  zone.angle2 = 1.570796f;
  zone.word112 = 50;
  zone.visible = -1;
  add(zone);
  // Two sections at opposite edges of the zone, y = 0 and y = 30000 (300 mm in hundredths). Their
  // lines fall to -500 and -2500, so the surface between them is twisted rather than flat.
  for (int s = 0; s < 2; ++s) {
    ElementRecord section = zone;
    section.type = kElZoneSection;
    section.zoneSection = s + 1;
    section.y1 = section.y2 = s * 30000;
    section.x1 = 0;
    section.x2 = 30000;
    add(section);
    ElementRecord line = section;
    line.type = kElLine;
    line.section = -1;
    line.x1 = 0, line.y1 = 0, line.x2 = 30000, line.y2 = s == 0 ? -500 : -2500;
    add(line);
  }
  gCurrentZoneElement = zone;
  frmSurfaceView view(nullptr);
  view.resize(800, 600);
  view.Form_Load();
  view.resize(800, 600);
  // This holds the last index, not a count, so a negative value means there are no lines; the
  // counters below add 1 for the same reason.
  if (gSurfaceGridLinesLast < 0) state.SkipWithError("no grid");
  int16_t angle = 0;
  for (auto _ : state) {
    // Turning 5 degrees per iteration makes each projection differ from the one before; the angle
    // wraps to 0 after 72 steps.
    gSurfaceViewAngles[2] = angle = static_cast<int16_t>((angle + 5) % 360);
    ProjectSurfaceGrid();
    view.DrawSurfaceViewWireframe();
  }
  state.counters["points"] = gSurfaceGridLast + 1;
  state.counters["lines"] = gSurfaceGridLinesLast + 1;
  view.Form_Unload();
}
BENCHMARK(BM_ProjectAndRedrawZone300mm)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
