// The model sections' long runs, in a drawing of 100,000 elements with 1000
// sections: the export as a plain drawing (one bucketing walk over the
// store, then the records in pass order), and a linear interpolation of 498
// new sections between A and E with 500 placed sections already between
// them, so that about 1000 targets each get A's profile. Goal: under 0.5 s
// each.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "link_bench_support.h"
#include "neutral_drawing_ports.h"

#include "core/ports.h"
#include "drawing/commands/command_host.h"
#include "drawing/commands/service_steps.h"
#include "drawing/display/curve_painter.h"
#include "drawing/pointer/state.h"
#include "drawing/ports.h"
#include "drawing/state.h"
#include "files/file_hooks.h"
#include "files/ports.h"
#include "model3d/sections/model_export.h"
#include "model3d/sections/model_sections.h"
#include "model3d/sections/section_commands.h"
#include "model3d/sections/section_dialogs.h"

namespace {

// The interpolation dialog answered: A to E, any number (498), linear, all scaled.
class BenchDialogs final : public SectionDialogs {
 public:
  bool ShowSectionCount(std::string& text) override {
    text = "498";
    return true;
  }
  bool ShowInterpolation(InterpolationDialog& d) override {
    d.from = 0;
    d.to = static_cast<int32_t>(d.sections.size()) - 1;
    d.count = 4;
    d.kind = 0;
    d.options.fill(1);
    return true;
  }
  void Message(const std::string&, int16_t, const std::string&) override {}
};

struct ModelBenchPorts {
  LinkBenchPorts link;
  bench_support::NeutralDrawingPorts drawing;
  CommandHost host;
  BenchDialogs dialogs;
  DrawingFileHooks files;
  ModelBenchPorts() {
    UiPort().Install(&drawing.ui);
    CommandHostPort().Install(&host);
    SectionDialogsPort().Install(&dialogs);
    FileHooksPort().Install(&files);
    CurveBuilderPort().Install(&LibraryCurves());
  }
};

ElementRecord Element(int16_t type, int16_t layer, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int16_t section,
                      int16_t view) {
  ElementRecord e;
  e.type = type;
  e.layer = layer;
  e.visible = -1;
  e.x1 = x1, e.y1 = y1, e.x2 = x2, e.y2 = y2;
  e.section = section;
  e.viewCode = view;
  return e;
}

// A trapezoid top view 0..100 mm in Y, A with a four-element profile,
// sections placed at 1000 lines between A and E, each with a profile, and
// profiles filling the drawing up to 100,000 elements.
void BuildModel(int32_t placed) {
  OpenLinkBenchStores();
  gHasModelSections = -1;
  gModelSectionalView = 0;
  gModelSectionCounter = gInterpolatedSectionCounter = 0;
  SyncModelViewCode();
  AppendBenchElement(Element(kElLine, 1, 1000, 0, 3000, 0, 0, -1));
  AppendBenchElement(Element(kElLine, 1, 3000, 0, 4000, 100000, 0, -1));
  AppendBenchElement(Element(kElLine, 1, 4000, 100000, 0, 100000, 0, -1));
  AppendBenchElement(Element(kElLine, 1, 0, 100000, 1000, 0, 0, -1));
  AppendBenchElement(Element(kElSection, 10, 0, 0, 0, 0, 1, -1));
  AppendBenchElement(Element(kElSection, 10, 0, 100000, 0, 100000, 2, -1));
  AppendBenchElement(Element(kElLine, 1, 0, 0, 1000, 500, 1, -2));
  AppendBenchElement(Element(kElCircle, 2, 600, 250, 500, 250, 1, -2));
  AppendBenchElement(Element(kElLine, 3, 0, 500, 1000, 0, 1, -2));
  AppendBenchElement(Element(kElPoint, 4, 200, 100, 200, 100, 1, -2));
  for (int32_t s = 1; s <= placed; ++s) {
    const int32_t y = s * 100000 / (placed + 1);
    AppendBenchElement(Element(kElSection, 10, 0, y, 0, y, static_cast<int16_t>(10000 + s), -1));
  }
  int32_t s = 1;
  while (gElementCount <= 100000) {
    AppendBenchElement(Element(kElLine, 1, gElementCount % 977, 0, 500, gElementCount % 313,
                               static_cast<int16_t>(10000 + s), -2));
    s = s % placed + 1;
  }
}

void BM_ExportModelDrawing(benchmark::State& state) {
  ModelBenchPorts ports;
  BuildModel(998);
  const std::string path = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") +
                           "/model_sections_bench_2D.cad";
  for (auto _ : state) {
    if (ExportModelDrawing(path) != 0) state.SkipWithError("export failed");
  }
  std::remove(path.c_str());
}
BENCHMARK(BM_ExportModelDrawing)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_LinearInterpolation(benchmark::State& state) {
  ModelBenchPorts ports;
  for (auto _ : state) {
    state.PauseTiming();
    BuildModel(500);
    state.ResumeTiming();
    int16_t error = 0;
    RunSectionInterpolation(error);
    gModelLowerLineY = 1000;
    gModelUpperLineY = 3000;
    HeightLimitsClick();
    ResumeSectionInterpolation();
    state.PauseTiming();
    CollectModelSections(gModelSectionList);
    if (gModelSectionCount != 1000) state.SkipWithError("not 1000 sections");
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LinearInterpolation)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
