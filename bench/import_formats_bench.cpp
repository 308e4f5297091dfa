// Foreign-format imports: a DXF of 100,000 mixed entities (goal under 1.5 s,
// aim 0.3 s), a DXF of 1,000,000 lines, a DXF of 2,000 INSERTs of one block,
// HPGL plots of 10,000, 100,000 and 1,000,000 commands (goal: ten times
// hp2xx's speed) and a mixed HPGL plot of about 80 MB (same goal). The
// inputs are written at bench time by scripts/gen-import-corpus, the mixed
// plot here. Peak memory is the counter "peak_rss_mb". The peers read the
// same files once per iteration, alternating with ours: ezdxf
// (python3-ezdxf) each DXF ("x_ezdxf" its median time over ours; goal ten
// times on the 100k drawing, ahead of it on the others), LibreCAD the 100k
// drawing (goal five times, "x_librecad"), hp2xx each plot ("ratio_min",
// "ratio_median"; goal ten times, from a fresh process's first import too).
// A peer that is not installed is said once and its ratio left out; one that
// fails, or a missed goal, fails the bench (exit code 1).
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>
#include <algorithm>
#include <optional>

#include "core/ports.h"
#include "neutral_drawing_ports.h"
#include "core/state.h"
#include "core/stores/stores.h"
#include "files/dxf/dxf_import.h"
#include "files/dxf/import_host.h"
#include "files/hpgl/hpgl_import.h"
#include "files/ports.h"
#include "files/state.h"
#include "fresh_process.h"
#include "peer_runs.h"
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
    // The generator is ours: the distribution's interpreter when there is
    // one, so a stand-in python3 on PATH (a failing peer) leaves it alone.
    const char* python = std::filesystem::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
    const std::string cmd = std::string(python) + " '" + ZARN_BENCH_SOURCE_DIR + "/../scripts/gen-import-corpus' " +
                            kind + " " + std::to_string(n) + " '" + path + "'";
    if (std::system(cmd.c_str()) != 0) {
      std::fprintf(stderr, "gen-import-corpus failed: %s\n", cmd.c_str());
      std::abort();
    }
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

// The ezdxf run on a file: it prints the model space's entity count, which
// a good run must show as the generator's.
std::string EzdxfCommand(const std::string& path) {
  static const std::string python = bench_support::PythonWith("ezdxf");
  if (python.empty()) return std::string();
  return python + " -c 'import ezdxf,sys; d = ezdxf.readfile(sys.argv[1]); print(\"entities\", len(d.modelspace()))' '" +
         path + "'";
}

// LibreCAD's load of a DXF, as its command line gives one: dxf2pdf prints
// the drawing, fitted to the page, into a PDF beside it (named after it, so
// the file is linked under a name ending in ".dxf"). The same run on a
// drawing of one line (the program's start-up, an almost empty page) is
// taken off its time: what is left is its load of the drawing and the
// printing of its elements. A good run leaves a PDF that is larger than the
// one-line drawing's by more than a byte an element.
struct LibreCadPeer {
  std::string drawing, drawingPdf, oneLine, oneLinePdf;
  int elements = 0;
  std::string Command(const std::string& dxf) const {
    return "QT_QPA_PLATFORM=offscreen librecad dxf2pdf -a '" + dxf + "'";
  }
  // One round: the one-line drawing, then the drawing; their difference is
  // added to theirs. False when a run failed (said, and the bench failed).
  bool Round(benchmark::State& state, std::vector<double>& theirs) const {
    std::filesystem::remove(drawingPdf);
    std::filesystem::remove(oneLinePdf);
    bench_support::PeerRun empty = bench_support::RunPeer(Command(oneLine));
    bench_support::PeerRun full = bench_support::RunPeer(Command(drawing));
    std::error_code ec1, ec2;
    const auto emptySize = std::filesystem::file_size(oneLinePdf, ec1);
    const auto fullSize = std::filesystem::file_size(drawingPdf, ec2);
    if (empty.exitCode == 0 && (ec1 || emptySize == 0)) empty.exitCode = -1;
    if (full.exitCode == 0 && (ec2 || ec1 || fullSize < emptySize + static_cast<uintmax_t>(elements)))
      full.exitCode = -1;
    if (!bench_support::PeerSucceeded(state, "librecad (one line)", empty) ||
        !bench_support::PeerSucceeded(state, "librecad", full))
      return false;
    theirs.push_back(std::max(0.0, full.seconds - empty.seconds));
    return true;
  }
};

// The LibreCAD peer for the drawing, or none (said once) when it is not
// installed.
std::optional<LibreCadPeer> LibreCadFor(const std::string& path, int elements) {
  if (!bench_support::PeerPresent("librecad", "Debian package librecad")) return std::nullopt;
  LibreCadPeer p;
  const std::string base = Folder() + "/librecad_" + std::filesystem::path(path).filename().string();
  p.drawing = base + ".dxf";
  p.drawingPdf = base + ".pdf";
  p.oneLine = Folder() + "/librecad_one_line.dxf";
  p.oneLinePdf = Folder() + "/librecad_one_line.pdf";
  p.elements = elements;
  std::error_code ec;
  std::filesystem::remove(p.drawing, ec);
  std::filesystem::create_symlink(path, p.drawing, ec);
  if (ec) std::abort();
  std::FILE* f = std::fopen(p.oneLine.c_str(), "wb");
  if (f == nullptr) std::abort();
  std::fputs("0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n0\n20\n0\n11\n10\n21\n10\n0\nENDSEC\n0\nEOF\n", f);
  std::fclose(f);
  return p;
}

// Ours and the peers alternate on the file, one run each per iteration.
// Goals: ours under goalSeconds (0: none), ezdxf's median time at least
// ezdxfGoal times ours, LibreCAD's (when librecadGoal is not 0) at least
// librecadGoal times ours.
void RunDxf(benchmark::State& state, const char* kind, int n, double goalSeconds, double ezdxfGoal,
            double librecadGoal) {
  const std::string path = Generated(kind, n);
  const std::string peer = EzdxfCommand(path);
  const std::optional<LibreCadPeer> librecad = librecadGoal > 0 ? LibreCadFor(path, n) : std::nullopt;
  std::vector<double> ours, theirs, librecads;
  for (auto _ : state) {
    state.PauseTiming();
    if (!peer.empty()) {
      const bench_support::PeerRun run = bench_support::RunPeer(peer);
      // A good run read every entity of the model space: the generator wrote n.
      if (!bench_support::PeerSucceeded(state, "ezdxf", run, "entities " + std::to_string(n) + "\n")) break;
      theirs.push_back(run.seconds);
    }
    if (librecad && !librecad->Round(state, librecads)) break;
    FreshDrawing();
    const auto start = std::chrono::steady_clock::now();
    state.ResumeTiming();
    ImportDxfFile(path);
    benchmark::DoNotOptimize(gElementCount);
    ours.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  state.counters["elements"] = gElementCount - 1;
  state.counters["peak_rss_mb"] = PeakRssMb();
  if (ours.empty()) return;
  state.counters["ours_min_ms"] = bench_support::Min(ours) * 1e3;
  if (goalSeconds > 0) bench_support::AtMost(state, "ours_median_ms", bench_support::Median(ours) * 1e3, goalSeconds * 1e3);
  else state.counters["ours_median_ms"] = bench_support::Median(ours) * 1e3;
  if (theirs.size() == ours.size()) {
    state.counters["ezdxf_min_s"] = bench_support::Min(theirs);
    state.counters["ezdxf_median_s"] = bench_support::Median(theirs);
    bench_support::AtLeast(state, "x_ezdxf", bench_support::Median(theirs) / bench_support::Median(ours), ezdxfGoal);
  }
  if (librecad && librecads.size() == ours.size()) {
    state.counters["librecad_min_s"] = bench_support::Min(librecads);
    state.counters["librecad_median_s"] = bench_support::Median(librecads);
    bench_support::AtLeast(state, "x_librecad", bench_support::Median(librecads) / bench_support::Median(ours),
                           librecadGoal);
  }
}

// The 100k drawing: ten times ezdxf, five times LibreCAD; the others at
// least ezdxf's speed.
void BM_DxfMixed100k(benchmark::State& s) { RunDxf(s, "mixed", 100000, 1.5, 10.0, 5.0); }
void BM_DxfLines1M(benchmark::State& s) { RunDxf(s, "lines", 1000000, 0, 1.0, 0); }
void BM_DxfInserts2000(benchmark::State& s) { RunDxf(s, "inserts", 2000, 0, 1.0, 0); }

// A mixed plot of about `bytes` bytes, as plotting programs write them: pen
// changes, moves, polylines of absolute and relative pairs (some of them
// blank-separated or signed), circles and labels, in plotter units.
std::string MixedPlot(size_t bytes) {
  const std::string path = Folder() + "/hpgl_mixed_" + std::to_string(bytes >> 20) + "mb";
  if (std::filesystem::exists(path)) return path;
  std::string out = "IN;SP1;";
  out.reserve(bytes + 256);
  char line[256];
  for (uint32_t i = 0; out.size() < bytes; ++i) {
    const int x = static_cast<int>(i * 37 % 30000), y = static_cast<int>(i * 101 % 20000);
    int n = 0;
    switch (i % 8) {
      case 0: n = std::snprintf(line, sizeof line, "SP%u;PU%d,%d;", i / 8 % 8 + 1, x, y); break;
      case 1: n = std::snprintf(line, sizeof line, "PD%d,%d,%d,%d,%d,%d;", x + 40, y, x + 40, y + 40, x, y + 40); break;
      case 2: n = std::snprintf(line, sizeof line, "PA%d,%d;PU;", x, y); break;
      case 3: n = std::snprintf(line, sizeof line, "PR%d,%d;PD;PR%d,%d,-%d,%d;PU;", 15, -7, 120, 0, 60, 35); break;
      case 4: n = std::snprintf(line, sizeof line, "PA%d,%d;CI%d;", x, y, 10 + static_cast<int>(i % 90)); break;
      case 5: n = std::snprintf(line, sizeof line, "PA%d,%d;LBPart %u, row %u\x03", x, y, i, i / 30000); break;
      case 6: n = std::snprintf(line, sizeof line, "PU%d %d;PD%d %d %d %d;", x, y, x + 25, y + 5, x + 50, y); break;
      default: n = std::snprintf(line, sizeof line, "PA%d,%d;PD;PA%d,%d,%d,%d;PU;", x, y, x + 8, y + 8, x + 16, y); break;
    }
    out.append(line, static_cast<size_t>(n));
  }
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr || std::fwrite(out.data(), 1, out.size(), f) != out.size() || std::fclose(f) != 0) std::abort();
  return path;
}

using bench_support::Median;
using bench_support::Min;

// One run of hp2xx on the plot, its time added to theirs; false when it
// failed (said, and the bench failed). A file mode: the preview mode needs a
// display and ends at once without one. The picture and the swap file stay
// in the bench's folder. hp2xx exits 0 on a file it cannot open: a good run
// also leaves its picture and says nothing.
bool Hp2xxRun(benchmark::State& state, const std::string& path, std::vector<double>& theirs) {
  const std::string picture = Folder() + "/hp2xx.png";
  const std::string command = "hp2xx -q -m png -f '" + picture + "' -s '" + Folder() + "/hp2xx.swp' '" + path + "'";
  std::filesystem::remove(picture);
  bench_support::PeerRun run = bench_support::RunPeer(command);
  std::error_code ec;
  if (run.exitCode == 0 && (!run.output.empty() || std::filesystem::file_size(picture, ec) == 0 || ec))
    run.exitCode = -1;
  if (!bench_support::PeerSucceeded(state, "hp2xx", run)) return false;
  theirs.push_back(run.seconds);
  return true;
}

// Ours and hp2xx alternate on the same file, one run each per iteration, so
// both see the same load; the counters give min and median of each and the
// ratios of hp2xx's time over ours.
void RunHpgl(benchmark::State& state, const std::string& path) {
  const bool peer = bench_support::PeerPresent("hp2xx", "Debian package hp2xx");
  gHpglImportInch = -1;
  std::vector<double> ours, theirs;
  for (auto _ : state) {
    state.PauseTiming();
    if (peer && !Hp2xxRun(state, path, theirs)) break;
    FreshDrawing();
    const auto start = std::chrono::steady_clock::now();
    state.ResumeTiming();
    ImportHpglFile(path, 1);
    benchmark::DoNotOptimize(gElementCount);
    ours.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  state.counters["elements"] = gElementCount - 1;
  state.counters["mb"] = static_cast<double>(std::filesystem::file_size(path)) / 1e6;
  state.counters["peak_rss_mb"] = PeakRssMb();
  state.counters["ours_min_ms"] = Min(ours) * 1e3;
  state.counters["ours_median_ms"] = Median(ours) * 1e3;
  if (!theirs.empty() && theirs.size() == ours.size()) {
    state.counters["hp2xx_min_s"] = Min(theirs);
    state.counters["hp2xx_median_s"] = Median(theirs);
    state.counters["ratio_min"] = Min(theirs) / Min(ours);
    bench_support::AtLeast(state, "ratio_median", Median(theirs) / Median(ours), 10.0);
  }
}

// The user's first import in a fresh process against repeats here. Goal:
// the first within 1.3 x of a repeat.
template <typename Import>
void FirstImport(benchmark::State& state, const std::string& row, const std::string& path, Import&& import) {
  if (bench_support::IsFreshChild()) {
    FreshDrawing();
    bench_support::FreshChildRow(state, [&] { import(bench_support::FreshInput()); });
    return;
  }
  bench_support::FreshParentRow(state, row, path, FreshDrawing, [&] { import(path); }, 1.3);
  state.counters["peak_rss_mb"] = PeakRssMb();
}

void BM_DxfMixed100kFirst(benchmark::State& state) {
  Folder();
  const std::string path = bench_support::IsFreshChild() ? std::string() : Generated("mixed", 100000);
  FirstImport(state, "BM_DxfMixed100kFirst", path, [](const std::string& p) { ImportDxfFile(p); });
}

// The plot of 1M commands as a user meets it: the first import of a fresh
// process, against repeats (goal: within 1.3 x) and against hp2xx, run once
// a round before the fresh process (goal: ten times its speed, "x_hp2xx"
// its median over the first imports').
void BM_Hpgl1MFirst(benchmark::State& state) {
  Folder();
  gHpglImportInch = -1;
  const auto import = [](const std::string& p) { ImportHpglFile(p, 1); };
  if (bench_support::IsFreshChild()) {
    FreshDrawing();
    bench_support::FreshChildRow(state, [&] { import(bench_support::FreshInput()); });
    return;
  }
  const std::string path = Generated("hpgl", 1000000);
  const bool peer = bench_support::PeerPresent("hp2xx", "Debian package hp2xx");
  std::vector<double> theirs;
  const std::vector<double> firsts = bench_support::FreshParentRow(
      state, "BM_Hpgl1MFirst", path, FreshDrawing, [&] { import(path); }, 1.3,
      [&] { return !peer || Hp2xxRun(state, path, theirs); });
  state.counters["peak_rss_mb"] = PeakRssMb();
  if (!firsts.empty() && theirs.size() == firsts.size()) {
    state.counters["hp2xx_min_s"] = Min(theirs);
    state.counters["hp2xx_median_s"] = Median(theirs);
    bench_support::AtLeast(state, "x_hp2xx", Median(theirs) / Median(firsts), 10.0);
  }
}

void BM_Hpgl(benchmark::State& state) { RunHpgl(state, Generated("hpgl", static_cast<int>(state.range(0)))); }
void BM_Hpgl1M(benchmark::State& state) { RunHpgl(state, Generated("hpgl", 1000000)); }
void BM_HpglMixed80MB(benchmark::State& state) { RunHpgl(state, MixedPlot(size_t{80} << 20)); }

BENCHMARK(BM_DxfMixed100k)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DxfLines1M)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DxfInserts2000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Hpgl)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Hpgl1M)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_HpglMixed80MB)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DxfMixed100kFirst)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Hpgl1MFirst)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

ZARN_BENCH_MAIN_WITH_GOALS()
