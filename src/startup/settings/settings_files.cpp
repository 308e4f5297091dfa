// The settings routines and the order in which they run through the sections.
//
// Every reader and the writer run inside one IniBatch, so each settings file
// is read once and written at most once per routine, through a temporary file
// that replaces the old one: a crash in the middle of a save never leaves a
// half-written file.
#include "startup/settings/settings_files.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "core/geometry/angles.h"
#include "core/paths_state.h"
#include "core/services/registry_help.h"
#include "core/services/ui_services.h"
#include "core/text/res_text.h"
#include "core/text/strings.h"
#include "core/text/text_ids.h"
#include "platform/folders.h"
#include "platform/ini_file.h"
#include "startup/machine_defaults.h"
#include "startup/settings/settings_apply.h"
#include "startup/settings/settings_hooks.h"
#include "startup/settings/settings_io.h"
#include "startup/settings/settings_ranges.h"
#include "startup/settings/settings_sections.h"
#include "startup/state.h"

namespace fs = std::filesystem;

namespace {

void ReadComputerName() {
  std::string workgroup;
  ReadNetworkComputerName(gComputerName, workgroup);
}

}  // namespace

std::string FindFileIgnoringCase(const std::string& folder, const std::string& name) {
  std::error_code ec;
  const std::string wanted = UpperAscii(name);
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (UpperAscii(it->path().filename().string()) != wanted) continue;
    std::error_code typeEc;
    if (it->is_regular_file(typeEc)) return it->path().string();
  }
  return "";
}

void SetSettingsDefaults() {
  static const StartupValues defaults;
  gStartup.lookAheadAngle = defaults.lookAheadAngle;
  gStartup.lookAheadMinAngle = gStartup.lookAheadAngle * kPiSingle / 180.0f;
  gStartup.lookAheadMaxAngle = (360.0f - gStartup.lookAheadAngle) * kPiSingle / 180.0f;
  gStartup.lookAheadActive = defaults.lookAheadActive;
  gStartup.jogSteps = defaults.jogSteps;
  SetDefaultPathDefaults();
  SetCoordinatesDefaults();
  SetMiscellaneousDefaults();
  SetAdvancedDefaults();
  SetMachiningUnitsDefaults();
  SetToolChangerDefaults();
  SetAdministratorDefaults();
  ReadComputerName();
  ClearRecentFiles();
  SetZeroPointDefaults();
  SetColorsPrintingSimulationDefaults();
  SetZarnParaMachineDefaults(0, 0);
  SetChangerPositionDefaults();
}

void LoadStartupSettings() {
  SetSettingsDefaults();
  // What a value no field would accept is replaced by.
  SettingsDefaults defaults{gFileSettings, gStartup.userDefinedRamp};
  int16_t errorFlag = 0;
  const std::string programFolder = GetProgramFolder();
  if (std::string v4 = FindFileIgnoringCase(programFolder, kVersion4IniName); !v4.empty())
    ReadVersion4Settings(v4, errorFlag);
  if (std::string zarn3 = FindFileIgnoringCase(programFolder, kZarn3IniName); !zarn3.empty())
    ImportSettingsFile(zarn3, 0);
  std::vector<std::string> noNumber;
  const std::vector<std::string> replaced = LoadAllSettings(errorFlag, &defaults, &noNumber);
  // One message for everything that had to go, whatever made it go: a text
  // that is no number said as such, the others (a malformed key, a number
  // beyond its width, a value out of its range) as outside the valid range.
  if (!replaced.empty()) {
    std::string outside, words;
    for (const std::string& k : replaced) {
      std::string& list = std::find(noNumber.begin(), noNumber.end(), k) != noNumber.end() ? words : outside;
      list += (list.empty() ? "" : "\n") + k;
    }
    std::string prompt;
    if (!outside.empty()) prompt = FormatResText1(texts::kSettingsReplacedByDefaults, outside);
    if (!words.empty())
      prompt += (prompt.empty() ? "" : "\n\n") + FormatResText1(texts::kSettingsNoNumberReplaced, words);
    ShowMessageBox(prompt, kMbOk | kMbIconExclamation, FormatResText1(texts::kWarningTitle, kProductName));
  }
}

namespace {

// The sections in the readers' order. The previous generation's file has no
// machining units, and labels come only from the program's own files.
void ReadSettingsSections(SettingsReader& r) {
  ReadDefaultPathSection(r);
  ReadRecentFilesSection(r);
  ReadCoordinatesSection(r);
  ReadColorsSection(r);
  ReadPrintingSection(r);
  ReadSimulationSection(r);
  ReadMiscellaneousSection(r);
  ReadAdvancedSection(r);
  if (!r.version4()) ReadMachiningUnitsSection(r);
  ReadToolChangerSection(r);
  ReadTurningSection(r);
  if (r.loading()) ReadLabelsSection(r);
  ReadAdministratorSection(r);
}

// A settings file that holds some of the keys the start always writes into it
// but lacks others was cut short (a full disk, a crash during a save) or lost
// lines otherwise: completing it silently would replace whatever it held in
// its lost part by defaults. Before anything is written, the file as it was is kept beside
// it, and what is left of a line cut in two is dropped, so a number that
// lost its last digits is not taken; the file is named in the start's
// message. A file of no text is the broken case, handled apart.
std::vector<std::string> KeepIncompleteFiles() {
  std::vector<SettingsKeyName> listed;
  SettingsReader lister(&listed);
  ReadSettingsSections(lister);
  std::vector<std::string> named;
  for (IniHome home : {kCommon, kUser}) {
    const std::string& file = home == kUser ? gUserIniPath : gCommonIniPath;
    if (file.empty() || ProfileFileReadError(file) != 0 || ProfileFileHoldsNoText(file)) continue;
    if (home == kUser && file == gCommonIniPath) continue;
    bool holds = false, lacks = false;
    for (const SettingsKeyName& k : listed) {
      if ((k.home == kUser ? gUserIniPath : gCommonIniPath) != file) continue;
      (ProfileKeyExists(k.section, k.key, file) ? holds : lacks) = true;
    }
    // A file with none of the keys was no settings file of the program's:
    // completing it loses nothing.
    if (!holds || !lacks) continue;
    int err = 0;
    const std::string copy = KeepProfileFileCopy(file, &err);
    if (!copy.empty()) {
      named.push_back(FormatResText2(texts::kSettingsFileIncomplete, file, copy));
    } else if (err != 0) {
      // Without a copy the file is not touched: the lost part may still be
      // had from it by hand.
      named.push_back(FormatResText2(texts::kSettingsFileIncompleteNotKept, file, std::strerror(err)));
      HoldProfileFileInBatch(file);
      continue;
    } else {
      named.push_back(FormatResText1(texts::kSettingsFileIncompleteUnchanged, file));
    }
    if (ProfileFileEndsInsideLine(file)) DropProfileFileLastLine(file);
  }
  return named;
}

}  // namespace

std::vector<std::string> LoadAllSettings(int16_t& errorFlag, SettingsDefaults* defaults,
                                         std::vector<std::string>* noNumber) {
  IniBatch batch;
  ReadComputerName();
  const std::vector<std::string> incomplete = KeepIncompleteFiles();
  SettingsReader r(SettingsPass::Load, "", &errorFlag);
  ReadSettingsSections(r);
  std::vector<std::string> replaced = r.FaultedKeys();
  if (noNumber) *noNumber = r.NoNumberKeys();
  // A file broken on the disk (not text, and not one key of ours in it) is
  // no settings file: completed, it would keep its bytes in front of the
  // keys. It is written anew from the values in hand, as at a first start,
  // and named among the values replaced.
  std::vector<std::string> broken;
  for (IniHome home : {kCommon, kUser}) {
    const std::string& file = r.File(home);
    if (!r.ReadAnyKey(home) && ProfileFileHoldsNoText(file) && ClearProfileFile(file)) broken.push_back(file);
  }
  if (!broken.empty()) {
    SettingsReader again(SettingsPass::Load, "", &errorFlag);
    ReadSettingsSections(again);
    for (const std::string& k : again.FaultedKeys())
      if (std::find(replaced.begin(), replaced.end(), k) == replaced.end()) replaced.push_back(k);
    for (const std::string& file : broken) replaced.push_back(FormatResText1(texts::kSettingsFileUnreadable, file));
    errorFlag = -1;
  }
  if (defaults) {
    for (std::string& k : ReplaceSettingsOutsideFieldRanges(*defaults))
      if (std::find(replaced.begin(), replaced.end(), k) == replaced.end()) replaced.push_back(std::move(k));
    if (replaced.size() > r.FaultedKeys().size()) errorFlag = -1;
  }
  // The missing keys are written back as any missing key is; the files are
  // named where the start names what it replaced.
  replaced.insert(replaced.end(), incomplete.begin(), incomplete.end());
  if (errorFlag != 0) SaveAllSettings();
  ApplySettingsAfterReading(true);
  return replaced;
}

void ImportSettingsFile(const std::string& path, int16_t saveFlag) {
  IniBatch batch;
  ReadComputerName();
  SettingsReader r(SettingsPass::Import, path, nullptr);
  ReadSettingsSections(r);
  if (saveFlag != 0) SaveAllSettings();
  ApplySettingsAfterReading(false);
}

void ReadVersion4Settings(const std::string& path, int16_t& errorFlag) {
  IniBatch batch;
  ReadComputerName();
  SettingsReader r(SettingsPass::Version4, path, &errorFlag);
  ReadSettingsSections(r);
}

bool SaveAllSettings() {
  gStartup.machiningTimeVerifyValue =
      StartupHooks().ComputeMachiningTimeVerifyValue(gFileSettings.operatingTimes.machiningTime);
  IniBatch batch;
  SettingsWriter w;
  WriteDefaultPathSection(w);
  WriteCoordinatesSection(w);
  WriteCAxisSection(w);
  WriteRecentFilesSection(w);
  WriteColorsSection(w);
  WritePrintingSection(w);
  WriteSimulationSection(w);
  WriteMiscellaneousSection(w);
  WriteAdvancedSection(w);
  WriteMachiningUnitsSection(w);
  WriteToolChangerSection(w);
  WriteTurningSection(w);
  WriteAdministratorSection(w);
  WriteLabelsSection(w);
  WriteOperatingTimesSection(w);
  std::vector<IniWriteFailure> failures;
  const bool saved = batch.Commit(&failures);
  // A file that failed no more is forgotten: should it fail again, that is news.
  std::vector<std::pair<std::string, int>>& told = gSettingsSaveFailuresTold;
  std::erase_if(told, [&](const std::pair<std::string, int>& t) {
    return std::none_of(failures.begin(), failures.end(), [&](const IniWriteFailure& f) { return f.file == t.first; });
  });
  // The old files stay as they were; the user learns that the changes are
  // lost, once for each file and reason: a full disk would otherwise ask for
  // an OK at every window that saves.
  for (const IniWriteFailure& f : failures) {
    const std::pair<std::string, int> failure{f.file, f.error};
    if (std::find(told.begin(), told.end(), failure) != told.end()) continue;
    told.push_back(failure);
    ShowMessageBox(FormatResText2(texts::kSettingsNotSaved, f.file, std::strerror(f.error)),
                   kMbOk | kMbIconExclamation, LoadResText(texts::kSettingsNotSavedTitle));
  }
  return saved;
}
