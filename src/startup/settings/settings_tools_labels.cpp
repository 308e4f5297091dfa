// Sections ToolChanger (the tool table, the tool in the spindle and the
// changer turns), Turning (reversal backlash), Labels (the user's names of
// relays, inputs and voltage outputs) and Operating Times.
#include <string>

#include "startup/settings/machine_parameter_keys.h"
#include "startup/settings/settings_io.h"
#include "startup/settings/settings_sections.h"
#include "startup/state.h"

namespace {

// Ties the keys of four settings sections to the globals that hold their values, one key table per
// section. Reading and writing a section pass the same table to ReadKeys and WriteKeys, so a key
// added to a table takes part in both. Each table is built on first use and then kept. The
// defaults are set apart from the tables, so a new value needs a line there too.
constexpr const char* kToolChanger = "ToolChanger";
constexpr const char* kTurning = "Turning";
constexpr const char* kLabels = "Labels";
constexpr const char* kOperatingTimes = "Operating Times";

// The eight changer places lie 45 degrees apart, in 1/100 degree.
constexpr int32_t kChangerPlaceStep = 4500;
constexpr int32_t kFullTurn = 36000;

// One key a tool, for tools 1..20.
void AddToolField(KeyTable& keys, const char* word, int32_t ToolEntryRecord::*field) {
  // Entry 0 of the tool table stands for no tool and gets no key.
  for (int n = 1; n <= kToolCount; ++n) keys.push_back(Int32Row(NumberedKey(word, n), gStartup.toolTable[n].*field));
}

const KeyTable& ToolChangerKeys() {
  static const KeyTable keys = [] {
    KeyTable k = {
        MachineParameterRow(kToolChanger, "ToolChangerPresent"),
        CustomRow("ActiveTool", [] { return IntText(gStartup.activeTool); },
                  [](SettingsReader& r, const KeyPlace& at) {
                    int32_t v = 0;
                    // On a false result the active tool stays as it was; the 0 in v is only a
                    // start value and must not be stored.
                    if (!r.Int32(at.home, at.section, at.key, gStartup.activeTool, kRounded, v)) return;
                    // The table has tools 0..20 only: another number means no tool.
                    if (v >= 0 && v <= kToolCount) {
                      gStartup.activeTool = v;
                    } else {
                      // ReadToolChangerSection indexes the tool table with this number unchecked,
                      // so it must be in range here: 20 is kept, while 21 or -1 becomes 0 and is
                      // reported as a fault.
                      gStartup.activeTool = 0;
                      r.Fault();
                    }
                  }),
    };
    // The rows are grouped by field, not by tool, and the plain word "Tool" carries the radius.
    AddToolField(k, "Tool", &ToolEntryRecord::radius);
    k.push_back(MachineParameterRow(kToolChanger, "FixedToolCorrection"));
    AddToolField(k, "ToolLength", &ToolEntryRecord::length);
    AddToolField(k, "UPos", &ToolEntryRecord::uPosition);
    k.push_back(Int32Row("UPosFor", gStartup.changerOvertravel));
    k.push_back(Int32Row("UPosBack", gStartup.changerBacktravel));
    return k;
  }();
  return keys;
}

// The reversal backlash of X, Y, Z: machine parameters, described by their
// table; the working copy follows at once.
const KeyTable& TurningKeys() {
  static const KeyTable keys = {ListRow(MachineParameterKey(kTurning, "SpindleFailure")).Follows([] {
    gSettings.turning.axisBacklash = gFileSettings.turning.axisBacklash;
  })};
  return keys;
}

// Relays 1..8, inputs 1..5, then the two voltage outputs.
const KeyTable& LabelsKeys() {
  static const KeyTable keys = [] {
    KeyTable k;
    // Both name arrays are used from index 1; slot 0 has no key.
    for (int n = 1; n <= 8; ++n)
      k.push_back(TextRow("Relais" + std::to_string(n) + "Text", gStartup.relayNameTexts[n]));
    for (int n = 1; n <= 5; ++n) k.push_back(TextRow("DIN" + std::to_string(n) + "Text", gStartup.inputNameTexts[n]));
    k.push_back(TextRow("SpannungU1", gFileSettings.labels.voltageOutputNames[1]));
    k.push_back(TextRow("SpannungU1k", gFileSettings.labels.voltageOutputNames[2]));
    return k;
  }();
  return keys;
}

// Written only.
const KeyTable& OperatingTimesKeys() {
  // The null reader is never called from here, because no function passes this table to ReadKeys.
  static const KeyTable keys = {
      CustomRow("MachiningTime", [] { return DoubleText(gFileSettings.operatingTimes.machiningTime); }, nullptr)};
  return keys;
}

}  // namespace

// Resets the stored copy of Turning, Labels and Operating Times as well as ToolChanger; the
// working copy in gSettings is not touched. The tools' U positions keep their values, since
// SetChangerPositionDefaults sets those separately.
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

// Tools beyond the eighth share the places of the first eight: tool 1 gets 0, tool 2 gets 4500 and
// tool 8 gets 31500, then tool 9 comes to 36000, which wraps to 0. Tool 20 comes to 85500 and
// wraps to 13500, the place of tool 4.
void SetChangerPositionDefaults() {
  // A fresh StartupValues supplies the two turns, so their defaults stay written in that type
  // alone.
  static const StartupValues defaults;
  for (int n = 1; n <= kToolCount; ++n) gStartup.toolTable[n].uPosition = ((n - 1) * kChangerPlaceStep) % kFullTurn;
  gStartup.changerOvertravel = defaults.changerOvertravel;
  gStartup.changerBacktravel = defaults.changerBacktravel;
}

void ReadToolChangerSection(SettingsReader& r) {
  ReadKeys(r, kToolChanger, ToolChangerKeys());
  // The size is derived only after all keys are read, because it needs both the final tool number
  // and that tool's radius.
  gStartup.activeToolSize = gStartup.toolTable[gStartup.activeTool].radius;
}

void WriteToolChangerSection(SettingsWriter& w) { WriteKeys(w, kToolChanger, ToolChangerKeys()); }

void ReadTurningSection(SettingsReader& r) { ReadKeys(r, kTurning, TurningKeys()); }

void WriteTurningSection(SettingsWriter& w) { WriteKeys(w, kTurning, TurningKeys()); }

void ReadLabelsSection(SettingsReader& r) { ReadKeys(r, kLabels, LabelsKeys()); }

void WriteLabelsSection(SettingsWriter& w) { WriteKeys(w, kLabels, LabelsKeys()); }

void WriteOperatingTimesSection(SettingsWriter& w) { WriteKeys(w, kOperatingTimes, OperatingTimesKeys()); }
