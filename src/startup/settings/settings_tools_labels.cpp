// Sections ToolChanger (the tool table, the tool in the spindle and the
// changer turns), Turning (reversal backlash), Labels (the user's names of
// relays, inputs and voltage outputs) and Operating Times.
#include <string>
#include <vector>

#include "startup/settings/machine_parameter_keys.h"
#include "startup/settings/settings_io.h"
#include "startup/settings/settings_sections.h"
#include "startup/state.h"

namespace {

constexpr const char* kToolChanger = "ToolChanger";
constexpr const char* kTurning = "Turning";
constexpr const char* kLabels = "Labels";
constexpr const char* kOperatingTimes = "Operating Times";

// The eight changer places lie 45 degrees apart, in 1/100 degree.
constexpr int32_t kChangerPlaceStep = 4500;
constexpr int32_t kFullTurn = 36000;

void ReadToolField(SettingsReader& r, const char* word, int32_t ToolEntryRecord::*field) {
  int32_t v = 0;
  for (int n = 1; n <= kToolCount; ++n)
    if (r.Int32(kCommon, kToolChanger, NumberedKey(word, n), gStartup.toolTable[n].*field, kRounded, v))
      gStartup.toolTable[n].*field = v;
}

void WriteToolField(SettingsWriter& w, const char* word, int32_t ToolEntryRecord::*field) {
  for (int n = 1; n <= kToolCount; ++n)
    w.Put(kCommon, kToolChanger, NumberedKey(word, n), IntText(gStartup.toolTable[n].*field));
}

// The reversal backlash of X, Y, Z: machine parameters, described by their table.
const ListKey& BacklashKey() {
  static const ListKey key = MachineParameterKey(kTurning, "SpindleFailure");
  return key;
}

struct LabelKey {
  std::string key;
  std::string* text;
};

// Relays 1..8, inputs 1..5, then the two voltage outputs.
std::vector<LabelKey> LabelKeys() {
  std::vector<LabelKey> keys;
  for (int n = 1; n <= 8; ++n) keys.push_back({"Relais" + std::to_string(n) + "Text", &gStartup.relayNameTexts[n]});
  for (int n = 1; n <= 5; ++n) keys.push_back({"DIN" + std::to_string(n) + "Text", &gStartup.inputNameTexts[n]});
  keys.push_back({"SpannungU1", &gFileSettings.labels.voltageOutputNames[1]});
  keys.push_back({"SpannungU1k", &gFileSettings.labels.voltageOutputNames[2]});
  return keys;
}

}  // namespace

void SetToolChangerDefaults() {
  gFileSettings.toolChanger = {};
  gStartup.activeTool = 0;
  for (int n = 1; n <= kToolCount; ++n) {
    gStartup.toolTable[n].radius = 0;
    gStartup.toolTable[n].length = 0;
  }
  gFileSettings.turning = {};
  for (auto& s : gStartup.relayNameTexts) s.clear();
  for (auto& s : gStartup.inputNameTexts) s.clear();
  gFileSettings.labels = {};
  gFileSettings.operatingTimes = {};
}

void SetChangerPositionDefaults() {
  static const StartupValues defaults;
  for (int n = 1; n <= kToolCount; ++n) gStartup.toolTable[n].uPosition = ((n - 1) * kChangerPlaceStep) % kFullTurn;
  gStartup.changerOvertravel = defaults.changerOvertravel;
  gStartup.changerBacktravel = defaults.changerBacktravel;
}

void ReadToolChangerSection(SettingsReader& r) {
  int32_t v32 = 0;
  ReadMachineParameterKey(r, kToolChanger, "ToolChangerPresent");
  if (r.Int32(kCommon, kToolChanger, "ActiveTool", gStartup.activeTool, kRounded, v32)) {
    // The table has tools 0..20 only: another number means no tool.
    if (v32 >= 0 && v32 <= kToolCount) {
      gStartup.activeTool = v32;
    } else {
      gStartup.activeTool = 0;
      r.Fault();
    }
  }
  ReadToolField(r, "Tool", &ToolEntryRecord::radius);
  ReadMachineParameterKey(r, kToolChanger, "FixedToolCorrection");
  ReadToolField(r, "ToolLength", &ToolEntryRecord::length);
  ReadToolField(r, "UPos", &ToolEntryRecord::uPosition);
  if (r.Int32(kCommon, kToolChanger, "UPosFor", gStartup.changerOvertravel, kRounded, v32))
    gStartup.changerOvertravel = v32;
  if (r.Int32(kCommon, kToolChanger, "UPosBack", gStartup.changerBacktravel, kRounded, v32))
    gStartup.changerBacktravel = v32;
  gStartup.activeToolSize = gStartup.toolTable[gStartup.activeTool].radius;
}

void WriteToolChangerSection(SettingsWriter& w) {
  WriteMachineParameterKey(w, kToolChanger, "ToolChangerPresent");
  w.Put(kCommon, kToolChanger, "ActiveTool", IntText(gStartup.activeTool));
  WriteToolField(w, "Tool", &ToolEntryRecord::radius);
  WriteMachineParameterKey(w, kToolChanger, "FixedToolCorrection");
  WriteToolField(w, "ToolLength", &ToolEntryRecord::length);
  WriteToolField(w, "UPos", &ToolEntryRecord::uPosition);
  w.Put(kCommon, kToolChanger, "UPosFor", IntText(gStartup.changerOvertravel));
  w.Put(kCommon, kToolChanger, "UPosBack", IntText(gStartup.changerBacktravel));
}

void ReadTurningSection(SettingsReader& r) {
  ReadListKeys(r, kTurning, {BacklashKey()});
  if (!r.version4()) gSettings.turning.axisBacklash = gFileSettings.turning.axisBacklash;
}

void WriteTurningSection(SettingsWriter& w) { w.Put(kCommon, kTurning, "SpindleFailure", BacklashKey().text()); }

void ReadLabelsSection(SettingsReader& r) {
  for (const LabelKey& k : LabelKeys()) r.Text(kCommon, kLabels, k.key, *k.text);
}

void WriteLabelsSection(SettingsWriter& w) {
  for (const LabelKey& k : LabelKeys()) w.Put(kCommon, kLabels, k.key, *k.text);
}

void WriteOperatingTimesSection(SettingsWriter& w) {
  w.Put(kCommon, kOperatingTimes, "MachiningTime", DoubleText(gFileSettings.operatingTimes.machiningTime));
}
