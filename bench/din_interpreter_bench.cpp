// Compile speed of the DIN interpreter: a generated program of 1,000,000 lines
// from text through the real paged stores, closing pass included, the label
// resolution of 100,000 references, and the G00-G03 program of 10k, 100k and
// 1M lines against LinuxCNC's standalone interpreter rs274 on the same file.
// Goal: ten times rs274's speed, measured in the same run (rs274 comes with
// Debian's linuxcnc-uspace; without it the comparison says so and only ours
// is timed). An rs274 that fails, or whose canonical calls are not the
// program's feeds, arcs and traverses, fails the bench (exit code 1), as a
// missed goal does.
#include <benchmark/benchmark.h>

#include "peer_runs.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "bench_temp.h"

#include "core/ports.h"
#include "core/state.h"
#include "core/stores/stores.h"
#include "machine/ports.h"
#include "machine/run/din_interpreter.h"
#include "machine/state.h"
#include "platform/system_figures.h"
#include "startup/state.h"

namespace {

class NullEditor final : public ZarnCncEditor {
 public:
  void SelectCncLine(int32_t) override {}
  void ShowCncSelection(bool) override {}
  void AppendCncText(const std::string&) override {}
  std::string StatusPromptText() override { return std::string(); }
  void ShowStatusPrompt(const std::string&) override {}
  void ShowInfoPanel(bool) override {}
};

// The abort poll turns the (absent) window events now and then.
EventPump gEvents;

void Prepare(NullEditor& editor) {
  ResetCoreState();
  ResetStartupState();
  ResetMachineState();
  ResetSystemFigures();
  SizeRecordStoreBlocks();
  OpenProgramStore();
  OpenDinLabelStores();
  gMachineIsLathe = 0;
  InstallZarnCncEditor(&editor);
  EventPumpPort().Install(&gEvents);
}

void Finish() {
  InstallZarnCncEditor(nullptr);
  EventPumpPort().Install(nullptr);
  CloseDinLabelStores();
  CloseProgramStore();
  ResetCoreState();
}

std::string Number(int32_t hundredths) {
  std::string s = hundredths < 0 ? "-" : "";
  const int32_t v = hundredths < 0 ? -hundredths : hundredths;
  s += std::to_string(v / 100);
  if (v % 100) s += "." + std::to_string(v % 100 / 10) + std::to_string(v % 10);
  return s;
}

// Per 100 lines: 70 three-axis G01, 20 G02/G03 with I, J and end point, 5
// rapid moves, a G81 set-up with four G79 positions; a block label on every line.
std::string MakeProgram(int32_t lines) {
  std::string text;
  text.reserve(static_cast<size_t>(lines) * 32);
  for (int32_t i = 0; i < lines; ++i) {
    const int32_t k = i % 100;
    const int32_t x = (i * 37) % 20000, y = (i * 53) % 15000, z = (i % 7) * 10;
    text += "N" + std::to_string(i + 1) + " ";
    if (k < 70) {
      text += "G01 X" + Number(x) + " Y" + Number(y) + " Z" + Number(-z);
      if (k == 0) text += " F20";
    } else if (k < 90) {
      text += (k % 2 ? "G02 X" : "G03 X") + Number(x) + " Y" + Number(y) + " I" + Number(500) + " J" + Number(-250);
    } else if (k < 95) {
      text += "G00 X" + Number(x) + " Y" + Number(y) + " Z" + Number(500);
    } else if (k == 95) {
      text += "G81 Z2 B1 F5";
    } else {
      text += "G79 X" + Number(x) + " Y" + Number(y);
    }
    text += "\n";
  }
  return text;
}

void BM_CompileMillionLines(benchmark::State& state) {
  NullEditor editor;
  Prepare(editor);
  constexpr int32_t kLines = 1000000;
  std::string text = MakeProgram(kLines);
  for (auto _ : state) {
    gProgramOutdated = -1;
    int16_t err = 0;
    InterpretCncProgram(text, err);
    if (err != 0) state.SkipWithError("compilation failed");
  }
  state.SetItemsProcessed(state.iterations() * kLines);
  Finish();
}
BENCHMARK(BM_CompileMillionLines)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// 100,000 lines, each a labelled subprogram call to another line's label.
void BM_ResolveHundredThousandReferences(benchmark::State& state) {
  NullEditor editor;
  Prepare(editor);
  constexpr int32_t kLines = 100000;
  std::string text;
  for (int32_t i = 0; i < kLines; ++i)
    text += "A" + std::to_string(i) + " G22 A" + std::to_string((static_cast<int64_t>(i) * 7919) % kLines) + "\n";
  for (auto _ : state) {
    gProgramOutdated = -1;
    int16_t err = 0;
    InterpretCncProgram(text, err);
    if (err != 0) state.SkipWithError("compilation failed");
  }
  state.SetItemsProcessed(state.iterations() * kLines);
  Finish();
}
BENCHMARK(BM_ResolveHundredThousandReferences)->Unit(benchmark::kMillisecond);

// ---- Against rs274 -------------------------------------------------------------

// A program both interpreters read as it stands: per 100 lines 70 three-axis
// G01, 20 G02/G03 in the XY plane with I, J and an end point exactly on the
// circle (rs274 checks the radius at both ends), 10 rapid moves, an N word on
// every line (a block label for us, a line number for rs274), F on the first
// line, and M02 as the last line (the program end rs274 asks for; for us a
// spindle stop without words). The only difference of dialect that matters
// is thus the last line.
std::string MakeSharedProgram(int32_t lines) {
  // Centre offsets of radius 5 mm; the end point is the start turned a
  // quarter round the centre, so every coordinate stays whole hundredths.
  static constexpr int32_t kCentre[4][2] = {{500, 0}, {300, 400}, {0, -500}, {-400, 300}};
  std::string text;
  text.reserve(static_cast<size_t>(lines) * 32);
  int32_t x = 0, y = 0;
  for (int32_t i = 0; i < lines; ++i) {
    const int32_t k = i % 100;
    text += "N" + std::to_string(i + 1) + " ";
    if (k < 70 || k >= 90) {
      x = (i * 37) % 20000;
      y = (i * 53) % 15000;
      if (k < 70) {
        text += "G01 X" + Number(x) + " Y" + Number(y) + " Z" + Number(-(i % 7) * 10);
        if (k == 0) text += " F20";
      } else {
        text += "G00 X" + Number(x) + " Y" + Number(y) + " Z" + Number(500);
      }
    } else {
      const int32_t a = kCentre[i % 4][0], b = kCentre[i % 4][1];
      const bool clockwise = k % 2 != 0;
      // From the centre the start lies at (-a, -b); a quarter turn clockwise
      // takes it to (-b, a), anticlockwise to (b, -a).
      x += a + (clockwise ? -b : b);
      y += b + (clockwise ? a : -a);
      text += (clockwise ? "G02 X" : "G03 X") + Number(x) + " Y" + Number(y) + " I" + Number(a) + " J" + Number(b);
    }
    text += "\n";
  }
  text += "M02\n";
  return text;
}

std::string SharedProgramFile(int32_t lines) {
  const std::string path = bench_support::MakeBenchFolder("zarn-bench") + "/din_" + std::to_string(lines) + ".ngc";
  if (!std::filesystem::exists(path)) {
    std::ofstream(path, std::ios::binary) << MakeSharedProgram(lines);
  }
  return path;
}

// The rs274 command for a file, or "" (said once on stderr) when it is not
// installed. Its canonical calls go to a file beside the program (on the
// bench folder's disk), so that the run can be checked; the tool table is a
// file of one tool, as a standalone run wants one.
std::string Rs274Output() { return bench_support::MakeBenchFolder("zarn-bench") + "/rs274.out"; }
std::string Rs274Command(const std::string& path) {
  if (!bench_support::PeerPresent("rs274", "Debian package linuxcnc-uspace")) return std::string();
  const std::string table = bench_support::MakeBenchFolder("zarn-bench") + "/rs274.tbl";
  if (!std::filesystem::exists(table)) std::ofstream(table) << "T1 P1 D6.0 Z0 ;bench tool\n";
  return "rs274 -g -t '" + table + "' '" + path + "' '" + Rs274Output() + "'";
}

// The moves of each kind a program of `lines` lines holds (see
// MakeSharedProgram), and those an rs274 run wrote as canonical calls.
struct MoveCounts {
  int64_t feeds = 0, arcs = 0, traverses = 0, ends = 0;
  bool operator==(const MoveCounts&) const = default;
  std::string Text() const {
    return std::to_string(feeds) + " feeds, " + std::to_string(arcs) + " arcs, " + std::to_string(traverses) +
           " traverses, " + std::to_string(ends) + " program ends";
  }
};
MoveCounts ProgramMoves(int32_t lines) {
  MoveCounts c;
  for (int32_t i = 0; i < lines; ++i) {
    const int32_t k = i % 100;
    ++(k < 70 ? c.feeds : k < 90 ? c.arcs : c.traverses);
  }
  c.ends = 1;
  return c;
}
MoveCounts Rs274Moves(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  const std::string text = all.str();
  MoveCounts c;
  for (size_t at = 0; (at = text.find('(', at)) != std::string::npos; ++at) {
    // The call's name runs back from its parenthesis over capitals and
    // underscores: a line number of six digits and more leaves no blank
    // between it and the name ("N100001STRAIGHT_FEED(").
    size_t from = at;
    while (from > 0 && ((text[from - 1] >= 'A' && text[from - 1] <= 'Z') || text[from - 1] == '_')) --from;
    const std::string_view name(text.data() + from, at - from);
    if (name == "STRAIGHT_FEED") ++c.feeds;
    else if (name == "ARC_FEED") ++c.arcs;
    else if (name == "STRAIGHT_TRAVERSE") ++c.traverses;
    else if (name == "PROGRAM_END") ++c.ends;
  }
  return c;
}

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0.0 : v[v.size() / 2];
}

// Each round compiles the file's text with ours, then runs rs274 on the same
// file: the two alternate in one run, so their ratio holds under the load of
// a shared machine. The benchmark's own time is ours.
void BM_DinAgainstRs274(benchmark::State& state) {
  NullEditor editor;
  Prepare(editor);
  const int32_t lines = static_cast<int32_t>(state.range(0));
  const std::string path = SharedProgramFile(lines);
  std::string text;
  {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    text = all.str();
  }
  const std::string peer = Rs274Command(path);
  std::vector<double> ours, theirs;
  for (auto _ : state) {
    gProgramOutdated = -1;
    int16_t err = 0;
    const auto start = std::chrono::steady_clock::now();
    InterpretCncProgram(text, err);
    const double s = Seconds(start);
    state.SetIterationTime(s);
    ours.push_back(s);
    if (err != 0) {
      state.SkipWithError("compilation failed");
      break;
    }
    if (peer.empty()) continue;
    std::filesystem::remove(Rs274Output());
    const bench_support::PeerRun run = bench_support::RunPeer(peer);
    if (!bench_support::PeerSucceeded(state, "rs274", run)) break;
    // A run that exits 0 without doing the work (not reading the program,
    // stopping at an error it does not report by its exit code) is no
    // time to compare with: its moves must be the program's.
    const MoveCounts did = Rs274Moves(Rs274Output()), asked = ProgramMoves(lines);
    if (!(did == asked)) {
      bench_support::Problem(&state, "rs274 did not run the program: wrote " + did.Text() + " for " + asked.Text());
      break;
    }
    theirs.push_back(run.seconds);
  }
  state.SetItemsProcessed(state.iterations() * (lines + 1));
  state.counters["ours_min_s"] = *std::min_element(ours.begin(), ours.end());
  state.counters["ours_med_s"] = Median(ours);
  if (!theirs.empty() && theirs.size() == ours.size()) {
    state.counters["rs274_min_s"] = *std::min_element(theirs.begin(), theirs.end());
    state.counters["rs274_med_s"] = Median(theirs);
    bench_support::AtLeast(state, "x_rs274", Median(theirs) / Median(ours), 10.0);
  }
  Finish();
}
BENCHMARK(BM_DinAgainstRs274)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

ZARN_BENCH_MAIN_WITH_GOALS()
