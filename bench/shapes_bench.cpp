// Symbol files and pictures. Load and save of a ".sym" file of 50,000
// records (goal: the store walk's rate of at least 10 million records per
// second plus the file transfer), and a repaint of a drawing holding 64
// pictures of 4000 by 3000 pixels after the first one (goal: within the
// redraw budget, 30 frames per second).
#include <benchmark/benchmark.h>

#include "bench_temp.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "core/ports.h"
#include "core/state.h"
#include "core/stores/stores.h"
#include "drawing/display/frame_markers.h"
#include "drawing/display/painters/display_painters.h"
#include "drawing/display/redraw.h"
#include "drawing/display/view_window.h"
#include "drawing/ports.h"
#include "drawing/state.h"
#include "drawing/ui/frame_pictures.h"
#include "drawing/ui/paint_surface.h"
#include "files/legacy/state.h"
#include "files/ports.h"
#include "files/state.h"
#include "platform/system_figures.h"
#include "platform_qt/picture_cache.h"
#include "shapes/ports.h"
#include "shapes/symbols/symbol_files.h"

namespace {

constexpr int32_t kSymbolRecords = 50000;
constexpr int kPictures = 64;

std::string Folder() {
  return bench_support::MakeBenchFolder("zarn-bench");
}

class QuietUi final : public UiServices {
 public:
  int16_t MessageBox(const std::string&, int16_t flags, const std::string&) override {
    // Answers at once from the flags, so no dialog can hold up a timed loop.
    return DefaultAnswerOfFlags(flags);
  }
  void SetStatusPanel(int32_t, const std::string&) override {}
  void ShowProgress(const std::string&) override {}
  void SetProgress(int16_t) override {}
  void HideProgress() override {}
};

void InstallQuietPorts() {
  // The ports receive addresses, so these objects are static and outlive this call. Both symbol
  // benchmarks and the picture benchmark can call the function again and install the same objects.
  static QuietUi ui;
  static ViewHooks view;
  static DrawingFileHooks fileHooks;
  static ShapesHost shapes;
  static PolygonCurveBuilder curves;
  static NullViewControls controls;
  UiPort().Install(&ui);
  ViewHooksPort().Install(&view);
  FileHooksPort().Install(&fileHooks);
  ShapesHostPort().Install(&shapes);
  CurveBuilderPort().Install(&curves);
  ViewControlsPort().Install(&controls);
}

void FillSymbolBuffer() {
  ResetCoreState();
  ResetSystemFigures();
  Folder();
  SizeRecordStoreBlocks();
  OpenSymbolStore();
  // The count runs one ahead of the records: it starts at 1, serves as the index of the next
  // record and ends at 50,001. The load benchmark therefore compares it with kSymbolRecords + 1.
  gSymbolRecordCount = 1;
  for (int32_t i = 1; i <= kSymbolRecords; ++i) {
    int16_t slot = 0, block = 0, full = 0;
    // The seek turns the running index into a slot of the store, so it has to come before the
    // reference below is taken, and that reference is used only until the next seek.
    SeekSymbolRecord(gSymbolRecordCount, slot, block, -1, full);
    ElementRecord& r = gSymbolStore[slot];
    r = ElementRecord{};
    // Only the first record is the header, with 750 in visible and state; the rest are lines with
    // -1 there. For i = 2 the line runs from (2, -2) to (102, 2).
    r.type = i == 1 ? kElSymbolHeader : kElLine;
    r.visible = r.state = i == 1 ? 750 : -1;
    r.x1 = i, r.y1 = -i, r.x2 = i + 100, r.y2 = i;
    gSymbolStore.MarkCurrentBlockChanged();
    ++gSymbolRecordCount;
  }
}

std::string SymbolPath() { return Folder() + "/gross.sym"; }

void BM_SaveSymbolFile50k(benchmark::State& state) {
  InstallQuietPorts();
  FillSymbolBuffer();
  for (auto _ : state)
    if (SaveSymbolFile(SymbolPath()) != kSymbolRecords) state.SkipWithError("save failed");
  state.SetItemsProcessed(state.iterations() * kSymbolRecords);
  state.SetBytesProcessed(state.iterations() * int64_t{kSymbolRecords} * ElementRecord::kSize);
}
BENCHMARK(BM_SaveSymbolFile50k)->Unit(benchmark::kMillisecond);

void BM_LoadSymbolFile50k(benchmark::State& state) {
  InstallQuietPorts();
  FillSymbolBuffer();
  // Writes the input file itself, outside the timed loop, so this benchmark also works when it is
  // run alone through a filter.
  SaveSymbolFile(SymbolPath());
  for (auto _ : state) {
    int16_t ok = 0;
    LoadSymbolFile200(SymbolPath(), ok);
    // Success is -1, not 1. The count is checked as well, so a load that reports success but
    // brings in too few or too many records still fails the run.
    if (ok != -1 || gSymbolRecordCount != kSymbolRecords + 1) state.SkipWithError("load failed");
  }
  state.SetItemsProcessed(state.iterations() * kSymbolRecords);
  state.SetBytesProcessed(state.iterations() * int64_t{kSymbolRecords} * ElementRecord::kSize);
}
BENCHMARK(BM_LoadSymbolFile50k)->Unit(benchmark::kMillisecond);

QApplication& App() {
  // QApplication keeps references to argc and argv for its whole life, so they are static like the
  // application itself.
  static int argc = 1;
  static char name[] = "shapes_bench";
  static char* argv[] = {name, nullptr};
  // Has to be set before the application is constructed, because Qt picks its platform plugin at
  // that moment; offscreen lets the benchmark run without a display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication app(argc, argv);
  return app;
}

// 64 JPEG files of 4000 by 3000 pixels, each a gradient of its own, placed in
// an 8 by 8 grid over the table, the odd ones in front of the drawing.
void BuildPictureDrawing() {
  ResetCoreState();
  ResetFilesState();
  ResetDrawingState();
  Folder();
  SizeRecordStoreBlocks();
  OpenElementStore();
  const int32_t w = 92000, h = 45000, cellW = w / 8, cellH = h / 8;
  for (int k = 0; k < kPictures; ++k) {
    const std::string path = Folder() + "/bild" + std::to_string(k) + ".jpg";
    // A picture already on disk is used as it is, which saves the slow encoding. Changes to the
    // size, gradient or quality below do not reach existing files.
    if (!std::filesystem::exists(path)) {
      QImage image(4000, 3000, QImage::Format_RGB32);
      QPainter p(&image);
      QLinearGradient g(0, 0, 4000, 3000);
      g.setColorAt(0, QColor::fromHsv(k * 5, 200, 255));
      g.setColorAt(1, QColor::fromHsv(k * 5 + 120, 255, 120));
      p.fillRect(image.rect(), g);
      // Ends painting before the image is saved, while the painter would otherwise stay active on
      // it until the end of the block.
      p.end();
      image.save(QString::fromStdString(path), "JPG", 85);
    }
    // The picture tables are filled from index 1, and refIndex below uses the same k + 1; the two
    // must stay in step.
    gPictureFiles[static_cast<size_t>(k + 1)] = path;
    gPictureInfo[static_cast<size_t>(k + 1)] = PictureInfoRecord{kPictureJpg, 0};
    gPictureCount = static_cast<int16_t>(k + 1);
    int16_t slot = 0, block = 0, full = 0;
    SeekElementRecord(gElementCount, slot, block, -1, full);
    ElementRecord& r = gElementStore[slot];
    r = ElementRecord{};
    r.type = kElPicture;
    r.layer = 9;
    r.visible = -1;
    // Cells are 11500 by 5625 units, and taking 400 off each size leaves a 200-unit margin all
    // round. For k = 9 this gives x1 = 11700, x2 = 11100, y2 = 5225 and y1 = 5625 + 200 + 5225 =
    // 11050. As y1 adds r.y2, y2 must be assigned first.
    r.x1 = (k % 8) * cellW + 200;
    r.x2 = cellW - 400;
    r.y2 = cellH - 400;
    r.y1 = (k / 8) * cellH + 200 + r.y2;
    r.angle2 = 4.712389f;
    r.refIndex = k + 1;
    r.plane = static_cast<int16_t>(k % 2);
    r.value104 = 105833, r.value108 = 79375;
    gElementStore.MarkCurrentBlockChanged();
    CommitNewElement();
  }
  gViewXMin = 0, gViewYMin = 0, gViewXMax = w, gViewYMax = h;
  // The smaller ratio wins so that the whole area fits: 1077 / 45000 is about 0.0239 and 1917 /
  // 92000 about 0.0208, so the width decides and the frame comes out near 1917 by 937 pixels.
  gViewScale = std::min(1077.0f / h, 1917.0f / w);
  gFrameWidthPx = static_cast<int32_t>(w * gViewScale);
  gFrameHeightPx = static_cast<int32_t>(h * gViewScale);
  ApplyDrawFrame(gFrameWidthPx, gFrameHeightPx, gViewXMin, gViewXMax, gViewYMin, gViewYMax, gViewScale);
}

void BM_RedrawWith64LargePictures(benchmark::State& state) {
  App();
  InstallQuietPorts();
  BuildPictureDrawing();
  PaintSurface surface;
  surface.resize(1920, 1080);
  DrawFramePort().Install(&surface);
  DisplayPainters painters;
  DeferredPaintersPort().Install(&painters);
  QtFramePictures pictures(&surface);
  PictureCanvasPort().Install(&pictures);
  RedrawDrawing();  // the first repaint decodes every picture
  // Taken after the warm-up repaint, so any later rise means that a timed repaint decoded a
  // picture again, which fails the run below.
  const int64_t decodes = DrawingPictureCache().decodes();
  for (auto _ : state) {
    RedrawDrawing();
    benchmark::DoNotOptimize(surface.PersistentImage().constBits());
  }
  if (DrawingPictureCache().decodes() != decodes) state.SkipWithError("a repaint decoded a picture again");
  // The ports still point at the local surface, painters and pictures, so they are cleared before
  // those objects go out of scope.
  PictureCanvasPort().Install(nullptr);
  DeferredPaintersPort().Install(nullptr);
  DrawFramePort().Install(nullptr);
  // kIsRate divides the number of repaints by the measured time, which gives frames per second.
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["decodes"] = static_cast<double>(decodes);
  ResetCoreState();
}
BENCHMARK(BM_RedrawWith64LargePictures)->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace

BENCHMARK_MAIN();
