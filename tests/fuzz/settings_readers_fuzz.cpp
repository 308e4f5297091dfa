// libFuzzer targets of the files the start-up and the editors read, chosen
// when the target is built (ZARN_SETTINGS_FUZZ):
//   1 the settings files: the input split at a line "%%%" into the common
//     and the per-user file, read (and completed) by the start-up's reader,
//     then imported, then read as an older "talvo4.ini";
//   2 a bar-layout file (".tlc") loaded into the default main bars;
//   3 a technology defaults file of the kind the first byte picks;
//   4 a DIN program loaded into the CNC editor, and appended by G23.
// Nothing may crash; a refused bar layout leaves the bars as they were.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "core/path_helpers.h"
#include "core/state.h"
#include "files/din_program_file.h"
#include "files/ports.h"
#include "machine/ports.h"
#include "machine/run/din_text_loader.h"
#include "platform/commandbar/command_bar_model.h"
#include "startup/ports.h"
#include "startup/settings/settings_files.h"
#include "startup/state.h"
#include "startup/techno_defaults.h"
#include "ui/bar_layout_file.h"
#include "ui/main_bars.h"
#include "ui/state.h"
#include "fuzz_support.h"

#ifndef ZARN_SETTINGS_FUZZ
#define ZARN_SETTINGS_FUZZ 1
#endif

namespace {

std::string gFolder;

// The editor side of a DIN load: keeps the text's size.
class QuietFileHooks final : public DrawingFileHooks {
 public:
  void SetCncEditorText(const std::string& text) override { editorText = text; }
  std::string CncEditorText() override { return editorText; }
  std::string editorText;
};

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

void Setup() {
  static SettingsHooks settings;
  static QuietFileHooks fileHooks;
  static FileCommandHooks fileCommands;
  static QuietCncEditor editor;
  SettingsHooksPort().Install(&settings);
  FileHooksPort().Install(&fileHooks);
  FileCommandPort().Install(&fileCommands);
  InstallZarnCncEditor(&editor);
  gFolder = PrepareFuzzTarget("settings-fuzz");
  setenv("ZARN_COMMON_DIR", (gFolder + "/common").c_str(), 1);
  setenv("ZARN_USER_DIR", (gFolder + "/user").c_str(), 1);
  setenv("XDG_PICTURES_DIR", (gFolder + "/pictures").c_str(), 1);
}

void WriteFile(const std::string& path, std::string_view bytes) {
  if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
    if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = (Setup(), true);
  (void)ready;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  ResetCoreState();
  ResetStartupState();
#if ZARN_SETTINGS_FUZZ == 1
  InitSettingsFilePaths();
  CreateFolderPath(std::filesystem::path(gCommonIniPath).parent_path().string());
  CreateFolderPath(std::filesystem::path(gUserIniPath).parent_path().string());
  const size_t split = bytes.find("\n%%%\n");
  WriteFile(gCommonIniPath, bytes.substr(0, split));
  WriteFile(gUserIniPath, split == std::string_view::npos ? std::string_view() : bytes.substr(split + 5));
  const std::string imported = gFolder + "/import.ini";
  WriteFile(imported, bytes);
  gRecentListEnabled = -1;
  int16_t errorFlag = 0;
  SetSettingsDefaults();
  LoadAllSettings(errorFlag);
  ImportSettingsFile(imported, 0);
  int16_t oldFlag = 0;
  ReadVersion4Settings(imported, oldFlag);
#elif ZARN_SETTINGS_FUZZ == 2
  const std::string path = gFolder + "/input.tlc";
  WriteFile(path, bytes);
  ResetUiState();
  CommandBarModel bar;
  ApplyMainBarLayout(bar, 0);
  const std::string before = bar.Dump();
  BarLayoutFile file;
  const bool read = ReadBarLayoutFile(path, file);
  const bool applied = LoadCommandBarConfiguration(bar, path);
  if (applied && !read) std::abort();  // the load takes nothing the reader refuses
  if (!applied && bar.Dump() != before) std::abort();
#elif ZARN_SETTINGS_FUZZ == 3
  if (size == 0) return 0;
  const int16_t index = static_cast<int16_t>(data[0] % 3);
  setenv("ZARN_USER_DIR", (gFolder + "/user").c_str(), 1);
  const std::string path = TechnoDefaultsPath(index, TechnoDefaultsUse::kWrite);
  CreateFolderPath(std::filesystem::path(path).parent_path().string());
  WriteFile(path, bytes.substr(1));
  TechnoRecord record;
  LoadTechnoDefaults(index, record);
#else
  const std::string path = gFolder + "/input.znc";
  WriteFile(path, bytes);
  const int16_t options = static_cast<int16_t>(size % 4);
  LoadCncProgramText(path, options);
  std::string appended;
  LoadDinProgramTextUpTo(path, options, 1 << 20, appended);
#endif
  return 0;
}
