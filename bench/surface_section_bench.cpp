// The section window in a drawing of 100,000 elements.
// BM_SectionRedraw: the section picture rebuilt (raster, axes and the one
// section's 1,000 lines, found by a walk over every record; goal: the walk
// at 10 million records per second or more). BM_HoverFirstCandidate: the
// hover search's first slice at a pointer whose candidate lies at the end of
// the store (goal under 5 ms). BM_SectionWindowSelect and
// BM_SectionWindowDelete: a window over the section selected and deleted
// (goal: the store walk at 10 million records per second or more).
#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdlib>
#include <string>

#include "core/ports.h"
#include "core/state.h"
#include "core/stores/stores.h"
#include "drawing/state.h"
#include "drawing/ui/paint_surface.h"
#include "files/ports.h"
#include "files/state.h"
#include "core/stores/store_walk.h"
#include "model3d/section/commands/section_routines.h"
#include "model3d/section/section_events.h"
#include "model3d/section/section_hover.h"
#include "model3d/section/section_state.h"
#include "model3d/section/section_view.h"
#include "model3d/zones/surface_state.h"
#include "neutral_drawing_ports.h"
#include "platform/system_figures.h"

namespace {

constexpr int32_t kElements = 100000;

void Build() {
  static bool built = false;
  if (built) return;
  built = true;
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  static bench_support::QuietUi ui;
  static ViewHooks view;
  static DrawingFileHooks fileHooks;
  (void)bench_support::MakeBenchFolder("zarn-section-bench");
  UiPort().Install(&ui);
  ViewHooksPort().Install(&view);
  FileHooksPort().Install(&fileHooks);
  ResetCoreState();
  ResetFilesState();
  ResetSystemFigures();
  SizeRecordStoreBlocks();
  OpenElementStore();
  auto add = [](const ElementRecord& r) {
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
  zone.x2 = 100000;
  zone.y2 = 30000;
  zone.visible = -1;
  add(zone);
  gCurrentZoneElement = zone;
  gSurfSchnittSection = 1;
  ElementRecord line;
  line.type = kElLine;
  line.layer = 1;
  line.visible = -1;
  line.lineWidth = 1;
  line.linePattern = -1;
  while (gElementCount <= kElements) {
    const int32_t i = gElementCount;
    const bool inSection = i % 100 == 0;
    line.zoneId = inSection ? 1 : 0;
    line.section = inSection ? -1 : 0;
    line.zoneSection = inSection ? 1 : 0;
    line.x1 = (i * 7) % 100000;
    line.y1 = -(i % 5000);
    line.x2 = line.x1 + 500;
    line.y2 = line.y1 - 300;
    add(line);
  }
}

void BM_SectionRedraw(benchmark::State& state) {
  Build();
  static int argc = 1;
  static char name[] = "surface_section_bench";
  static char* argv[] = {name, nullptr};
  if (QApplication::instance() == nullptr) new QApplication(argc, argv);
  PaintSurface picture;
  picture.resize(600, 400);
  gSurfSchnittWidthPx = 596;
  gSurfSchnittHeightPx = 396;
  ComputeSurfSchnittFullView(7000, 200000);
  SetSurfSchnittFullView();
  for (auto _ : state) RedrawSurfSchnittPicture(picture);
  state.counters["records_per_s"] =
      benchmark::Counter(static_cast<double>(gElementCount - 1), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_SectionRedraw)->Unit(benchmark::kMillisecond);

void BM_HoverFirstCandidate(benchmark::State& state) {
  Build();
  gSurfSchnittScale = 1;
  gSurfSchnittPickKind = 0;
  gSurfSchnittPickFlags = 1;
  // The last section line of the store.
  int32_t x = 0, y = 0;
  for (int32_t i = kElements; i > 0; --i)
    if (i % 100 == 0) {
      x = (i * 7) % 100000;
      y = -(i % 5000);
      break;
    }
  SurfSchnittHoverWalk walk;
  for (auto _ : state) {
    gSurfSchnittSelectedElement = 0;
    walk.Begin(x, y);
    // One slice of the window's timer tests as many records as it likes
    // within 5 ms; here the slice is the whole store.
    if (walk.Run(kElements) != SurfSchnittHoverWalk::State::kFound) state.SkipWithError("no candidate");
  }
}
BENCHMARK(BM_HoverFirstCandidate)->Unit(benchmark::kMillisecond);

// The section window's side without a window: a picture and nothing else.
class BenchHost final : public SurfSchnittHost {
 public:
  PaintSurface picture;
  DrawFrame& Picture() override { return picture; }
  void SetTitleAndPrompt(const std::string&, const std::string&) override {}
  void SetPrompt(const std::string&) override {}
  std::string PromptText() const override { return {}; }
  void SetInfo(const std::string&) override {}
  void SetInfoVisible(bool) override {}
  void SetCoordinateTexts(const std::array<std::string, 4>&) override {}
  void SetHoverTimer(bool) override {}
  void WarpPointer(int32_t, int32_t) override {}
  void SizePicture(int32_t, int32_t) override {}
  void SetZoomChecked(bool) override {}
  bool ZoomChecked() const override { return false; }
  void SetBusy(bool) override {}
  void Beep() override {}
  void FocusPicture() override {}
  void ShowNotice(const std::string&, const std::string&) override {}
  void ShowFunctionNotAvailable() override {}
  void ShowGridDialog() override {}
  void ShowZone3DView() override {}
  void ShowHelp(int32_t) override {}
  void ShowParameterDialog(int32_t) override {}
  void DeleteLastSectionElement() override {}
  void MarkZoneSectionInDrawing(int32_t, int32_t) override {}
  void GiveBackMainWindow() override {}
};

BenchHost& Host() {
  Build();
  static int argc = 1;
  static char name[] = "surface_section_bench";
  static char* argv[] = {name, nullptr};
  if (QApplication::instance() == nullptr) new QApplication(argc, argv);
  static BenchHost host;
  host.picture.resize(600, 400);
  gSurfSchnittWidthPx = 596;
  gSurfSchnittHeightPx = 396;
  ComputeSurfSchnittFullView(7000, 200000);
  SetSurfSchnittFullView();
  return host;
}

void BM_SectionWindowSelect(benchmark::State& state) {
  BenchHost& host = Host();
  // A tenth of the section's lines lie in the window.
  for (auto _ : state) SelectSurfSchnittWindow(host, 0, 0, 10000, -5000);
  state.counters["records_per_s"] =
      benchmark::Counter(static_cast<double>(gElementCount - 1), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_SectionWindowSelect)->Unit(benchmark::kMillisecond);

void BM_SectionWindowDelete(benchmark::State& state) {
  BenchHost& host = Host();
  for (auto _ : state) {
    DeleteSurfSchnittWindowElements(host, 0, 0, 10000, -5000);
    state.PauseTiming();
    WalkPagedRecords(gElementStore, 1, gElementCount - 1, [](ElementRecord& r, int32_t) {
      if (r.deleted == 0) return WalkStep::kNext;
      r.deleted = 0;
      return WalkStep::kChanged;
    });
    state.ResumeTiming();
  }
  state.counters["records_per_s"] =
      benchmark::Counter(static_cast<double>(gElementCount - 1), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_SectionWindowDelete)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
