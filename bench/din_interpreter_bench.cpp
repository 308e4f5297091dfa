// Compile speed of the DIN interpreter: a generated program of 1,000,000 lines
// from text through the real paged stores, closing pass included, and the
// label resolution of 100,000 references.
// Goal: >= 440,000 lines/s (ten times the best open interpreter measured on
// this machine, 44,000 lines/s).
#include <benchmark/benchmark.h>

#include <string>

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

}  // namespace

BENCHMARK_MAIN();
