// Loading a large DIN program into the CNC editor of the main window, and
// what the program does with the loaded text afterwards. Generated programs
// of typical lines ("N10 G01 X12.34 Y56.78 F500", optionally with a comment
// of n characters) are written to files once, then loaded through the file
// reader into a shown frmMain, offscreen.
// Goal: the largest program the editor accepts (core/text/cnc_program_size.h)
// loads in under 10 s, and the program stays under 1 GB of memory while the
// editor holds it, lays it out after a change of its width, compiles it and
// starts a simulation of it (BM_ProgramAtTheLimits; run it alone under
// /usr/bin/time -v for the peak). A program above a limit is refused at once.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/resource.h>

#include "core/ports.h"
#include "core/state.h"
#include "core/stores/stores.h"
#include "core/text/cnc_program_size.h"
#include "core/ui/qt_event_pump.h"
#include "drawing/mainwindow/main_services.h"
#include "drawing/ui/frm_main.h"
#include "files/din_program_file.h"
#include "files/file_hooks.h"
#include "files/ports.h"
#include "machine/ports.h"
#include "machine/run/din_interpreter.h"
#include "machine/run/din_state.h"
#include "machine/settings_names.h"
#include "machine/state.h"
#include "neutral_drawing_ports.h"
#include "platform/system_figures.h"
#include "sim/sim_run.h"
#include "sim/state.h"
#include "startup/state.h"

namespace {

// The file reader's view of the main window: the real editor.
class EditorHooks final : public DrawingFileHooks {
 public:
  explicit EditorHooks(frmMain& window) : window_(window) {}
  std::string CncEditorText() override { return window_.CncEditorText(); }
  void SetCncEditorText(const std::string& text) override { window_.SetCncEditorText(text); }
  void BeginCncEditorFill() override { window_.BeginCncEditorFill(); }
  void AppendCncEditorFill(std::string_view piece) override { window_.AppendCncEditorFill(piece); }
  void EndCncEditorFill(bool complete) override { window_.EndCncEditorFill(complete); }
  void FitCncEditor() override { window_.SetCncEditorVisible(true); }

 private:
  frmMain& window_;
};

class NullEditor final : public ZarnCncEditor {
 public:
  void SelectCncLine(int32_t) override {}
  void ShowCncSelection(bool) override {}
  void AppendCncText(const std::string&) override {}
  std::string StatusPromptText() override { return std::string(); }
  void ShowStatusPrompt(const std::string&) override {}
  void ShowInfoPanel(bool) override {}
};

struct Rig {
  Rig() {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    folder = bench_support::MakeBenchFolder("cnc-load-bench");
    static int argc = 1;
    static char name[] = "cnc_program_load_bench";
    static char* argv[] = {name, nullptr};
    app = new QApplication(argc, argv);
    ports = new bench_support::NeutralDrawingPorts;
    // The real event turn between the pieces of a load.
    EventPumpPort().Install(&pump);
    window = new frmMain(services);
    window->resize(1280, 720);
    window->show();
    window->SetCncEditorVisible(true);
    hooks = new EditorHooks(*window);
    FileHooksPort().Install(hooks);
    InstallZarnCncEditor(&editor);
    QCoreApplication::processEvents();
  }
  std::string folder;
  QApplication* app = nullptr;
  bench_support::NeutralDrawingPorts* ports = nullptr;
  QtEventPump pump;
  MainServices services;
  frmMain* window = nullptr;
  EditorHooks* hooks = nullptr;
  NullEditor editor;
};

Rig& TheRig() {
  static Rig* rig = new Rig;
  return *rig;
}

// A program of `lines` lines after the two header lines, in CR LF; with
// `comment` above 0 every line ends in a comment of that many characters.
// With `width` above 0 every line is padded by its comment to width bytes,
// its CR LF included.
std::string WriteProgram(int64_t lines, int64_t comment, int64_t width = 0) {
  const std::string path = TheRig().folder + "/p" + std::to_string(lines) + "-" + std::to_string(comment) + "-" +
                           std::to_string(width) + ".znc";
  if (std::FILE* existing = std::fopen(path.c_str(), "rb")) {
    std::fclose(existing);
    return path;
  }
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) std::abort();
  std::fputs("01.01.2024\r\nBench\r\n", f);
  const std::string fixedComment = comment > 0 ? " ;" + std::string(static_cast<size_t>(comment), 'x') : "";
  char line[128];
  for (int64_t i = 0; i < lines; ++i) {
    const int n = std::snprintf(line, sizeof line, "N%lld G01 X%lld.%02lld Y%lld.%02lld F500",
                                static_cast<long long>((i + 1) * 10), static_cast<long long>(i % 400),
                                static_cast<long long>(i % 100), static_cast<long long>(i * 7 % 300),
                                static_cast<long long>(i * 3 % 100));
    std::string text(line, static_cast<size_t>(n));
    if (width > 0 && static_cast<int64_t>(text.size()) + 4 <= width)
      text += " ;" + std::string(static_cast<size_t>(width - 4) - text.size(), 'x');
    else
      text += fixedComment;
    text += "\r\n";
    if (std::fwrite(text.data(), 1, text.size(), f) != text.size()) std::abort();
  }
  if (std::fclose(f) != 0) std::abort();
  return path;
}

// The largest program the editor accepts: as many lines as it holds, each as
// wide as the byte limit allows.
std::string WriteProgramAtTheLimits() {
  const int64_t lines = kCncEditorMaxLines - 3;  // the two header lines, the empty one after the last line end
  return WriteProgram(lines, 0, (kCncEditorMaxBytes - 32) / lines);
}

void ClearEditor() {
  TheRig().window->SetCncEditorText("");
  QCoreApplication::processEvents();
}

bool Load(const std::string& path) {
  const bool loaded = LoadCncProgramText(path, kCncFromOemCodePage);
  QCoreApplication::processEvents();
  return loaded;
}

// The window made narrower and wide again: the editor lays out every line
// anew, which gives each line a layout of its own that it keeps from then on.
void ResizeWindow() {
  frmMain& window = *TheRig().window;
  window.resize(1000, 720);
  QCoreApplication::processEvents();
  window.resize(1280, 720);
  QCoreApplication::processEvents();
}

void OpenCncStores() {
  ResetMachineState();
  ResetSystemFigures();
  gCutMaxFeed[0] = 1000;  // the lines' F500 in range
  SizeRecordStoreBlocks();
  OpenProgramStore();
  OpenDinLabelStores();
}

void CloseCncStores() {
  CloseDinLabelStores();
  CloseProgramStore();
}

// Resident memory now and at its peak so far, in MB.
double ResidentMb() {
  long pages = 0, resident = 0;
  if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return static_cast<double>(resident) * 4096.0 / 1e6;
}
double PeakMb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) * 1024.0 / 1e6;
}

double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Load only: lines and comment length as arguments. Beyond a limit the load
// is a refusal and takes no time.
void BM_Load(benchmark::State& state) {
  const std::string path = WriteProgram(state.range(0), state.range(1));
  bool loaded = false;
  for (auto _ : state) {
    state.PauseTiming();
    ClearEditor();
    state.ResumeTiming();
    loaded = Load(path);
  }
  state.counters["loaded"] = loaded ? 1 : 0;
  state.counters["lines"] = TheRig().window->txtCNCEdit->document()->blockCount();
}
BENCHMARK(BM_Load)
    ->Args({100000, 0})
    ->Args({1000000, 0})
    ->Args({1199997, 0})   // as many lines as the editor holds
    ->Args({760, 65500})   // 50 MB in long lines
    ->Args({1, 40000000})  // one line of 40 MB: refused
    ->Args({1500000, 0})   // refused
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The largest program accepted, and what follows a load: the layout after a
// change of the editor's width, a compilation from the editor's text, the
// simulation's copy of the lines. The peak memory of the whole sequence is
// the goal's figure.
void BM_ProgramAtTheLimits(benchmark::State& state) {
  const std::string path = WriteProgramAtTheLimits();
  OpenCncStores();
  int16_t err = 0;
  for (auto _ : state) {
    state.PauseTiming();
    ClearEditor();
    state.ResumeTiming();
    auto start = std::chrono::steady_clock::now();
    if (!Load(path)) state.SkipWithError("not loaded");
    state.counters["load_s"] = SecondsSince(start);
    state.counters["load_mb"] = ResidentMb();
    state.counters["load_peak_mb"] = PeakMb();
    start = std::chrono::steady_clock::now();
    ResizeWindow();
    state.counters["relayout_s"] = SecondsSince(start);
    state.counters["relayout_mb"] = ResidentMb();
    start = std::chrono::steady_clock::now();
    {
      gProgramOutdated = -1;
      std::string text = TheRig().window->CncEditorText();
      InterpretCncProgram(text, err);
    }
    state.counters["compile_s"] = SecondsSince(start);
    state.counters["compile_mb"] = ResidentMb();
    state.counters["compile_peak_mb"] = PeakMb();
    start = std::chrono::steady_clock::now();
    TakeSimCncLines(TheRig().window->CncEditorText());
    state.counters["sim_lines_s"] = SecondsSince(start);
    state.counters["sim_lines_mb"] = ResidentMb();
    state.counters["peak_mb"] = PeakMb();
  }
  if (err != 0) {
    const std::string why = "compile error " + std::to_string(err) + " in line " + std::to_string(gRunErrorLine);
    state.SkipWithError(why.c_str());
  }
  state.counters["lines"] = TheRig().window->txtCNCEdit->document()->blockCount();
  state.counters["records"] = gProgramLastIndex;
  CloseCncStores();
}
BENCHMARK(BM_ProgramAtTheLimits)->Iterations(1)->Unit(benchmark::kMillisecond);

// The editor's text as the interpreter, the simulation and the save take it.
void BM_EditorSnapshot(benchmark::State& state) {
  const std::string path = WriteProgram(state.range(0), 0);
  ClearEditor();
  Load(path);
  size_t bytes = 0;
  for (auto _ : state) bytes = TheRig().window->CncEditorText().size();
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_EditorSnapshot)->Arg(1000000)->Iterations(1)->Unit(benchmark::kMillisecond);

// A program far beyond the limits (500 MB, the file mostly a hole) is
// refused before a byte of it is read.
void BM_RefuseHugeProgram(benchmark::State& state) {
  const std::string path = TheRig().folder + "/huge.znc";
  if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
    if (std::fseek(f, 500LL * 1000 * 1000 - 1, SEEK_SET) != 0 || std::fputc('\n', f) == EOF) std::abort();
    std::fclose(f);
  }
  bool loaded = true;
  for (auto _ : state) loaded = Load(path);
  state.counters["loaded"] = loaded ? 1 : 0;
}
BENCHMARK(BM_RefuseHugeProgram)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
