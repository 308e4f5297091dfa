// The model table and the defaults the end of commissioning saves.
#include "wizard/model_defaults.h"

#include "core/records/techno_record.h"
#include "core/services/error_report.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "startup/settings/settings_files.h"
#include "startup/state.h"
#include "startup/techno_defaults.h"
#include "startup/techno_state.h"
#include "wizard/state.h"

namespace {

struct ModelTableRow {
  int32_t model;           // 1 .. 10
  int16_t serialNumber;    // 1: any value; -1 or 0: only that value ("Modell 1")
  WizardModelRow values;
};

constexpr int16_t kAny = 1;

constexpr ModelTableRow kModels[] = {
    {1, -1, {265, 330, 106, 7, 80, 80, 80, 100}},
    {1, kAny, {250, 315, 92, 7, 80, 80, 80, 100}},
    {2, kAny, {108, 330, 106, 8, 80, 80, 80, 100}},
    {3, kAny, {265, 330, 106, 4, 80, 80, 60, 100}},
    {4, kAny, {320, 520, 106, 6, 80, 80, 80, 100}},
    {5, kAny, {320, 520, 106, 4, 80, 80, 60, 100}},
    {6, kAny, {320, 820, 106, 4, 80, 70, 80, 60}},
    {7, kAny, {620, 820, 160, 3, 70, 70, 80, 80}},
    {8, kAny, {320, 1170, 160, 3, 70, 70, 80, 80}},
    {9, kAny, {620, 1170, 160, 3, 70, 70, 80, 80}},
    {10, kAny, {920, 1170, 160, 3, 70, 70, 80, 70}},
};

// Values common to every model.
constexpr int16_t kSpeedFactorZ = 50;
constexpr int16_t kSpeedFactorU = 50;
constexpr std::array<int16_t, 4> kCutMaxFeed{250, 250, 200, 200};
constexpr int16_t kArcMaxFeed = 200;
constexpr std::array<int16_t, 4> kRapidMaxFeed{450, 450, 350, 350};
// Hundredths of a degree: a window of 0.40 to 0.50 degrees, as the model
// defaults have always given it.
constexpr int32_t kAngleWindowFrom = 40;
constexpr int32_t kAngleWindowTo = 50;

// Runtime error of a call with an argument the routine does not know.
constexpr int16_t kInvalidCall = 5;
// Runtime error of a file that could not be written.
constexpr int16_t kFileAccessError = 75;

void PutModel(SettingsSections& s, const WizardModelRow& row) {
  s.coordinates.specialTableFormat = -1;
  s.coordinates.tableTravel[0] = row.travelX * 100;
  s.coordinates.tableTravel[1] = row.travelY * 100;
  s.coordinates.tableTravel[2] = row.travelZ * 100;
  s.coordinates.speedFactorAll = row.speedFactorAll;
  s.coordinates.speedFactorZ = kSpeedFactorZ;
  s.coordinates.speedFactorU = kSpeedFactorU;
  s.coordinates.serialPort = gWizardPort;
  s.advanced.moveRampIndex = static_cast<int16_t>(row.ramp - 1);
  s.advanced.moveStartFeed = row.startFeed;
  s.advanced.cutMaxFeed = kCutMaxFeed;
  s.advanced.arcMaxFeed = kArcMaxFeed;
  s.advanced.rapidMaxFeed = kRapidMaxFeed;
  s.advanced.angleWindowFrom = kAngleWindowFrom;
  s.advanced.angleWindowTo = kAngleWindowTo;
  s.advanced.angleWindowPercent = row.angleWindowPercent;
  s.advanced.angleWindowStartFeed = row.angleWindowStartFeed;
}

// Relay `on` switched (its bit cleared, with the upper byte), relay `off` not.
void SwitchSpindleRelay(TechnoRecord& r, int16_t onBit, int16_t offBit, int16_t pause) {
  SetInvertedMaskBit(onBit, -1, r.relaysBefore);
  SetInvertedMaskBit(onBit, -1, r.relaysAfter);
  SetInvertedMaskBit(offBit, 0, r.relaysBefore);
  SetInvertedMaskBit(offBit, 0, r.relaysAfter);
  r.pauseBefore = pause;
}

void AdaptAndSave(int16_t index, TechnoRecord& r) {
  if (gWizardSpindleRelay == 6) SwitchSpindleRelay(r, 5, 1, 15);    // 825 ms
  else if (gWizardSpindleRelay == 2) SwitchSpindleRelay(r, 1, 5, 100);  // 5500 ms
  if (!SaveTechnoDefaults(index, r)) ReportRuntimeError(kFileAccessError);
}

}  // namespace

std::string WizardModelName(int32_t n) { return LoadResText(texts::kFirstModel + n - 1); }

std::optional<WizardModelRow> FindWizardModelRow(const std::string& model, int16_t serialNumber) {
  for (const ModelTableRow& row : kModels) {
    if (model != WizardModelName(row.model)) continue;
    if (row.serialNumber == kAny || row.serialNumber == serialNumber) return row.values;
  }
  return std::nullopt;
}

void ApplyMachineModelDefaults() {
  const std::optional<WizardModelRow> row = FindWizardModelRow(gWizardModel, gWizardSerialNumber);
  if (!row) {
    ReportRuntimeError(kInvalidCall);
    return;
  }
  PutModel(gSettings, *row);
  // The stored flag too: the travel just given is a special format, and a
  // restart must keep it so.
  PutModel(gFileSettings, *row);
  SaveAllSettings();
}

void SaveWizardTechnoDefaults() {
  AdaptAndSave(kTechnoDefaultMill, gTechnoDefaultMill);
  AdaptAndSave(kTechnoDefaultStlMill, gTechnoDefaultStlMill);
}
