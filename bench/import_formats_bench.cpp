// Foreign-format imports: a DXF of 100,000 mixed entities (goal under 1.5 s,
// aim 0.3 s), a DXF of 1,000,000 lines, a DXF of 2,000 INSERTs of one block,
// and an HPGL plot of 1,000,000 commands (goal under 7 s). The inputs are
// written at bench time by scripts/gen-import-corpus. Peak memory is the
// counter "peak_rss_mb". When ezdxf (python3-ezdxf) or hp2xx are installed,
// each reads the same file once and its time is printed beside ours.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/ports.h"
#include "neutral_drawing_ports.h"
#include "core/state.h"
#include "core/stores/stores.h"
#include "files/dxf/dxf_import.h"
#include "files/dxf/import_host.h"
#include "files/hpgl/hpgl_import.h"
#include "files/ports.h"
#include "files/state.h"
#include "platform/system_figures.h"
#include "startup/state.h"

namespace {


class QuietUi final : public UiServices {
 public:
  int16_t MessageBox(const std::string&, int16_t, const std::string&) override { return kAnswerNo; }
  void SetStatusPanel(int32_t, const std::string&) override {}
  void ShowProgress(const std::string&) override {}
  void SetProgress(int16_t) override {}
  void HideProgress() override {}
};

// The whole table: the fit never asks.
class WideTable final : public ForeignImportHost {
 public:
  void WorkArea(float& w, float& h) override { w = h = 1e9f; }
};

std::string Folder() {
  static const std::string folder = [] {
    const std::string pattern = bench_support::MakeBenchFolder("zarn-import-bench");
    static QuietUi ui;
    static ViewHooks view;
    static DrawingFileHooks fileHooks;
    static FileCommandHooks fileCommands;
    static WideTable host;
    UiPort().Install(&ui);
    ViewHooksPort().Install(&view);
    FileHooksPort().Install(&fileHooks);
    FileCommandPort().Install(&fileCommands);
    ForeignImportPort().Install(&host);
    gRecentListEnabled = 0;
    gDxfLayerAssignment = 0;
    gStrokeFontCount = 1;
    SizeRecordStoreBlocks();
    return pattern;
  }();
  return folder;
}

std::string Generated(const char* kind, int n) {
  const std::string path = Folder() + "/" + kind + "_" + std::to_string(n);
  if (!std::filesystem::exists(path)) {
    const std::string cmd = std::string("python3 '") + ZARN_BENCH_SOURCE_DIR + "/../scripts/gen-import-corpus' " +
                            kind + " " + std::to_string(n) + " '" + path + "'";
    if (std::system(cmd.c_str()) != 0) std::abort();
  }
  return path;
}

void FreshDrawing() {
  CloseElementStore();
  gElementCount = 1;
  gDeletedElementCount = 0;
  gElementStoreHasRoom = -1;
  gTextCount = 1;
  gTextTableHasRoom = -1;
  OpenElementStore();
}

double PeakRssMb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_maxrss) / 1024.0;
}

// Runs an outside reader once on the file when it is installed; prints its time.
void CompareWith(const char* name, const std::string& probe, const std::string& command) {
  if (std::system((probe + " >/dev/null 2>&1").c_str()) != 0) return;
  const auto start = std::chrono::steady_clock::now();
  const int rc = std::system((command + " >/dev/null 2>&1").c_str());
  const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::fprintf(stderr, "%s on the same file: %.2f s (exit %d)\n", name, s, rc);
}

// The first interpreter that has the module: the python3 first on PATH may be
// a private one without the distribution's packages. "" (said on stderr) when
// none has it.
std::string PythonWith(const char* module) {
  for (const char* python : {"python3", "/usr/bin/python3", "/usr/local/bin/python3"}) {
    const std::string probe = std::string(python) + " -c 'import " + module + "' >/dev/null 2>&1";
    if (std::system(probe.c_str()) == 0) {
      std::fprintf(stderr, "%s: read by %s\n", module, python);
      return python;
    }
  }
  std::fprintf(stderr, "%s: no python3 here has the module (tried python3 on PATH, /usr/bin/python3, "
               "/usr/local/bin/python3); no comparison\n", module);
  return std::string();
}

void RunDxf(benchmark::State& state, const char* kind, int n) {
  const std::string path = Generated(kind, n);
  static bool compared = false;
  if (!compared) {
    compared = true;
    const std::string python = PythonWith("ezdxf");
    if (!python.empty())
      CompareWith("ezdxf", "true", python + " -c 'import ezdxf,sys; ezdxf.readfile(sys.argv[1])' '" + path + "'");
  }
  for (auto _ : state) {
    state.PauseTiming();
    FreshDrawing();
    state.ResumeTiming();
    ImportDxfFile(path);
    benchmark::DoNotOptimize(gElementCount);
  }
  state.counters["elements"] = gElementCount - 1;
  state.counters["peak_rss_mb"] = PeakRssMb();
}

void BM_DxfMixed100k(benchmark::State& s) { RunDxf(s, "mixed", 100000); }
void BM_DxfLines1M(benchmark::State& s) { RunDxf(s, "lines", 1000000); }
void BM_DxfInserts2000(benchmark::State& s) { RunDxf(s, "inserts", 2000); }

void BM_Hpgl1M(benchmark::State& state) {
  const std::string path = Generated("hpgl", 1000000);
  // A file mode: the preview mode needs a display and ends at once without
  // one. The picture and the swap file stay in the bench's folder.
  CompareWith("hp2xx", "command -v hp2xx",
              "hp2xx -q -m png -f '" + Folder() + "/hp2xx.png' -s '" + Folder() + "/hp2xx.swp' '" + path + "'");
  gHpglImportInch = -1;
  for (auto _ : state) {
    state.PauseTiming();
    FreshDrawing();
    state.ResumeTiming();
    ImportHpglFile(path, 1);
    benchmark::DoNotOptimize(gElementCount);
  }
  state.counters["elements"] = gElementCount - 1;
  state.counters["peak_rss_mb"] = PeakRssMb();
}

BENCHMARK(BM_DxfMixed100k)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DxfLines1M)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DxfInserts2000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Hpgl1M)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
