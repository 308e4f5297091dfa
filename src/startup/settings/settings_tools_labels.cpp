// Sections ToolChanger (the tool table, the tool in the spindle and the
// changer turns), Turning (reversal backlash), Labels (the user's names of
// relays, inputs and voltage outputs) and Operating Times.
#include <string>
#include <vector>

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
    if (r.Int32(kCommon, kToolChanger, NumberedKey(word, n), gToolTable[n].*field, kRounded, v))
      gToolTable[n].*field = v;
}

void WriteToolField(SettingsWriter& w, const char* word, int32_t ToolEntryRecord::*field) {
  for (int n = 1; n <= kToolCount; ++n) w.Put(kCommon, kToolChanger, NumberedKey(word, n), IntText(gToolTable[n].*field));
}

std::string BacklashText() {
  return ListText({IntText(gStoredAxisBacklash[0]), IntText(gStoredAxisBacklash[1]), IntText(gStoredAxisBacklash[2])});
}

struct LabelKey {
  std::string key;
  std::string* text;
};

// Relays 1..8, inputs 1..5, then the two voltage outputs.
std::vector<LabelKey> LabelKeys() {
  std::vector<LabelKey> keys;
  for (int n = 1; n <= 8; ++n) keys.push_back({"Relais" + std::to_string(n) + "Text", &gRelayNameTexts[n]});
  for (int n = 1; n <= 5; ++n) keys.push_back({"DIN" + std::to_string(n) + "Text", &gInputNameTexts[n]});
  keys.push_back({"SpannungU1", &gStoredVoltageOutputNames[1]});
  keys.push_back({"SpannungU1k", &gStoredVoltageOutputNames[2]});
  return keys;
}

}  // namespace

void SetToolChangerDefaults() {
  gStoredToolChangerOn = 0;
  gActiveTool = 0;
  gStoredToolCorrectionMemoryOn = 0;
  for (int n = 1; n <= kToolCount; ++n) {
    gToolTable[n].radius = 0;
    gToolTable[n].length = 0;
  }
  gStoredAxisBacklash = {};
  for (auto& s : gRelayNameTexts) s.clear();
  for (auto& s : gInputNameTexts) s.clear();
  for (auto& s : gStoredVoltageOutputNames) s.clear();
  gStoredMachiningTime = 0;
}

void SetChangerPositionDefaults() {
  for (int n = 1; n <= kToolCount; ++n) gToolTable[n].uPosition = ((n - 1) * kChangerPlaceStep) % kFullTurn;
  gChangerOvertravel = 5000;
  gChangerBacktravel = 6000;
}

void ReadToolChangerSection(SettingsReader& r) {
  int16_t v16 = 0;
  int32_t v32 = 0;
  if (r.Int16(kCommon, kToolChanger, "ToolChangerPresent", gStoredToolChangerOn, kRounded, v16))
    gStoredToolChangerOn = v16;
  if (r.Int32(kCommon, kToolChanger, "ActiveTool", gActiveTool, kRounded, v32)) {
    // The table has tools 0..20 only: another number means no tool.
    if (v32 >= 0 && v32 <= kToolCount) {
      gActiveTool = v32;
    } else {
      gActiveTool = 0;
      r.Fault();
    }
  }
  ReadToolField(r, "Tool", &ToolEntryRecord::radius);
  if (r.Int16(kCommon, kToolChanger, "FixedToolCorrection", gStoredToolCorrectionMemoryOn, kRounded, v16))
    gStoredToolCorrectionMemoryOn = v16;
  ReadToolField(r, "ToolLength", &ToolEntryRecord::length);
  ReadToolField(r, "UPos", &ToolEntryRecord::uPosition);
  if (r.Int32(kCommon, kToolChanger, "UPosFor", gChangerOvertravel, kRounded, v32)) gChangerOvertravel = v32;
  if (r.Int32(kCommon, kToolChanger, "UPosBack", gChangerBacktravel, kRounded, v32)) gChangerBacktravel = v32;
  gActiveToolSize = gToolTable[gActiveTool].radius;
}

void WriteToolChangerSection(SettingsWriter& w) {
  w.Put(kCommon, kToolChanger, "ToolChangerPresent", IntText(gStoredToolChangerOn));
  w.Put(kCommon, kToolChanger, "ActiveTool", IntText(gActiveTool));
  WriteToolField(w, "Tool", &ToolEntryRecord::radius);
  w.Put(kCommon, kToolChanger, "FixedToolCorrection", IntText(gStoredToolCorrectionMemoryOn));
  WriteToolField(w, "ToolLength", &ToolEntryRecord::length);
  WriteToolField(w, "UPos", &ToolEntryRecord::uPosition);
  w.Put(kCommon, kToolChanger, "UPosFor", IntText(gChangerOvertravel));
  w.Put(kCommon, kToolChanger, "UPosBack", IntText(gChangerBacktravel));
}

void ReadTurningSection(SettingsReader& r) {
  std::vector<std::string> w;
  if (r.Words(kCommon, kTurning, "SpindleFailure", BacklashText(), 3, w)) {
    WordParser p(w);
    const std::array<int32_t, 3> backlash{p.Int32(0), p.Int32(1), p.Int32(2)};
    if (p.ok()) gStoredAxisBacklash = backlash;
    else r.Fault();
  }
  if (!r.version4()) gAxisBacklash = gStoredAxisBacklash;
}

void WriteTurningSection(SettingsWriter& w) { w.Put(kCommon, kTurning, "SpindleFailure", BacklashText()); }

void ReadLabelsSection(SettingsReader& r) {
  for (const LabelKey& k : LabelKeys()) r.Text(kCommon, kLabels, k.key, *k.text);
}

void WriteLabelsSection(SettingsWriter& w) {
  for (const LabelKey& k : LabelKeys()) w.Put(kCommon, kLabels, k.key, *k.text);
}

void WriteOperatingTimesSection(SettingsWriter& w) {
  w.Put(kCommon, kOperatingTimes, "MachiningTime", DoubleText(gStoredMachiningTime));
}
