// libFuzzer targets of the program texts the machine side reads, chosen when
// the target is built (ZARN_MACHINE_FUZZ):
//   1 the DIN interpreter over the editor's text with the files it includes:
//     the first byte sets the machine (lathe, probe, U axis, tool changer),
//     the rest is split at lines "%%%" into the editor text, "sub.znc" and
//     "list.cnc" of the program folder, which "G23 sub.znc" and
//     "G23 list.cnc" read;
//   2 a program list file (".cnc") read by G23 behind ten records;
//   3 the tool-change program "Tools.znc" (two header lines, then the text).
// Nothing may crash, and a compiled list must have its end record.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "core/state.h"
#include "core/stores/stores.h"
#include "machine/ports.h"
#include "machine/run/din_interpreter.h"
#include "machine/run/din_state.h"
#include "machine/run/program_list_reader.h"
#include "machine/settings_names.h"
#include "machine/state.h"
#include "machine/toolchange/tool_change_program.h"
#include "platform/system_figures.h"
#include "startup/state.h"
#include "fuzz_support.h"

#ifndef ZARN_MACHINE_FUZZ
#define ZARN_MACHINE_FUZZ 1
#endif

namespace {

std::string gFolder;

// The editor of the interpreter: takes what an include appends, shows nothing.
class QuietCncEditor final : public ZarnCncEditor {
 public:
  void SelectCncLine(int32_t) override {}
  void ShowCncSelection(bool) override {}
  void AppendCncText(const std::string& text) override { appended += text.size(); }
  std::string StatusPromptText() override { return std::string(); }
  void ShowStatusPrompt(const std::string&) override {}
  void ShowInfoPanel(bool) override {}
  size_t appended = 0;
};
QuietCncEditor gEditor;

void Setup() {
  setenv("ZARN_ABORT_ON_MISSING_PORT", "1", 1);
  gFolder = PrepareFuzzTarget("machine-fuzz");
  InstallZarnCncEditor(&gEditor);
}

[[maybe_unused]] void WriteFile(const std::string& path, std::string_view bytes) {
  if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
    if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
}

// A fresh start of the stores and the machine values for every input.
void ResetForInput() {
  CloseDinLabelStores();
  CloseProgramStore();
  ResetCoreState();
  ResetStartupState();
  ResetMachineState();
  SizeRecordStoreBlocks();
  OpenProgramStore();
  OpenDinLabelStores();
  gCncFolder = gFolder;
  gListFolder = gFolder;
}

[[maybe_unused]] std::vector<std::string_view> SplitParts(std::string_view text) {
  std::vector<std::string_view> parts;
  for (;;) {
    const size_t at = text.find("\n%%%\n");
    if (at == std::string_view::npos) break;
    parts.push_back(text.substr(0, at));
    text.remove_prefix(at + 5);
  }
  parts.push_back(text);
  return parts;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = (Setup(), true);
  (void)ready;
  ResetForInput();
#if ZARN_MACHINE_FUZZ == 1
  if (size == 0) return 0;
  const uint8_t machine = data[0];
  gMachineIsLathe = (machine & 1) ? -1 : 0;
  gProbeInstalled = (machine & 2) ? -1 : 0;
  gUAxisInstalled = (machine & 4) ? -1 : 0;
  gToolChangerOn = (machine & 8) ? -1 : 0;
  gToolLengthSensorMounted = (machine & 16) ? -1 : 0;
  gStrokeFontCount = 2;
  const std::vector<std::string_view> parts =
      SplitParts(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
  WriteFile(gFolder + "/sub.znc", parts.size() > 1 ? parts[1] : std::string_view());
  WriteFile(gFolder + "/list.cnc", parts.size() > 2 ? parts[2] : std::string_view());
  std::string text(parts[0]);
  gProgramOutdated = -1;
  int16_t err = 0;
  InterpretCncProgram(text, err);
  if (err == 0 && gProgramLastIndex < 0) std::abort();
#elif ZARN_MACHINE_FUZZ == 2
  WriteFile(gFolder + "/list.cnc", std::string_view(reinterpret_cast<const char*>(data), size));
  int32_t last = 10;
  int16_t err = 0;
  ReadProgramListFile("list.cnc", 4, last, err);
  // The index of the last record appended: 9 when every record of the file
  // was one the list skips.
  if (err == 0 && last < 9) std::abort();
#else
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const int32_t lines = CountTextLines(text);
  // The compiler gets the text after the two header lines, as the start-up's load does.
  int32_t start = 1;
  for (int i = 0; i < 2 && lines > 0; ++i) {
    const std::string line = GetTextLineAt(start, text);
    start += static_cast<int32_t>(line.size()) + 2;
  }
  const std::string_view body = static_cast<size_t>(start - 1) <= text.size() ? text.substr(start - 1) : "";
  int16_t result = 0;
  CompileToolChangeProgram(body, result);
  if (result == 0 && (gToolChangeLastRecord < 0 || gToolChangeLastRecord >= kToolChangeRecords)) std::abort();
#endif
  return 0;
}
