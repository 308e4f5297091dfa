// The closing step of the full readers: every working value from its stored
// value, the values derived from several settings, the current workpiece zero
// point and the default tool magazines.
#include "startup/settings/settings_apply.h"

#include <cmath>
#include <filesystem>
#include <string>

#include "core/drawing_state.h"
#include "core/geometry/chord_points.h"
#include "core/mode_state.h"
#include "core/path_helpers.h"
#include "platform/file_system.h"
#include "platform/folders.h"
#include "startup/settings/settings_hooks.h"
#include "startup/state.h"

namespace fs = std::filesystem;

namespace {

// Serial-port numbers above this one belong to the newer machine generation.
constexpr int16_t kLowPortLimit = 8;
// Travels of the newer generation's table in 1/100 mm.
constexpr std::array<int32_t, 3> kNewGenerationTravel{50000, 64000, 20000};
constexpr const char* kDefaultMagazine = "Default.mgz";

bool IsInside(const std::string& path, const std::string& folder) {
  const std::string prefix = AddTrailingBackslash(folder);
  return path.size() > prefix.size() && path.compare(0, prefix.size(), prefix) == 0;
}

// The shipped examples of the program folder go into the user's own examples
// folder when it is made; nothing there is overwritten.
void CopyShippedExamples(const std::string& examples) {
  const fs::path shipped = fs::path(GetProgramFolder()) / "Beispiele";
  std::error_code ec;
  if (!fs::is_directory(shipped, ec) || fs::equivalent(shipped, examples, ec)) return;
  fs::copy(shipped, examples, fs::copy_options::recursive | fs::copy_options::skip_existing, ec);
}

// The working folder of a stored one. The program's own folders in the user's
// data folder are made when missing; any other folder that is not there
// falls back to the user's documents, so no file dialog opens on a folder
// that does not exist. The stored value stays.
std::string WorkingFolder(const std::string& stored) {
  if (stored.empty() || IsFolder(stored)) return stored;
  const std::string data = GetProgramDataFolder();
  if (IsInside(stored, data) && CreateFolderPath(stored) != 0) {
    if (stored == AddTrailingBackslash(data) + "Beispiele") CopyShippedExamples(stored);
    return stored;
  }
  const std::string documents = GetSpecialFolderPath(kFolderMyDocuments, 0, 0);
  return documents.empty() ? stored : documents;
}

void ApplyFolders() {
  // The examples folder first: its subfolders would make it before the
  // examples could be copied into it.
  gDrawingFolder = WorkingFolder(gDefaultPathCad);
  gCncFolder = WorkingFolder(gDefaultPathCnc);
  gListFolder = WorkingFolder(gDefaultPathList);
  gDxfFolder = WorkingFolder(gDefaultPathDxf);
  gSymbolFolder = WorkingFolder(gDefaultPathSymbol);
  gHpglFolder = WorkingFolder(gDefaultPathHpgl);
  gSurfaceFolder = WorkingFolder(gDefaultPathSurface);
  gStlFolder = WorkingFolder(gDefaultPathStl);
  gDxfLayerOrderFolder = WorkingFolder(gDefaultPathDxfLayerOrder);
  gPictureFolder = gDefaultPathBmp;
  gTemplateFolder = WorkingFolder(gDefaultPathTemplate);
  gToolsFolder = WorkingFolder(gDefaultPathTools);
  gMillingToolFolder = AddTrailingBackslash(gToolsFolder) + "Milling";
  gTurningToolFolder = AddTrailingBackslash(gToolsFolder) + "Turning";
  if (IsInside(gToolsFolder, GetProgramDataFolder())) {
    CreateFolderPath(gMillingToolFolder);
    CreateFolderPath(gTurningToolFolder);
  }
}

// Each section in one assignment, at the point where the readers' closing
// step takes its first value; the hooks in between see the new values of the
// sections before them.
void ApplyCoordinatesAndRelated() {
  gSettings.coordinates = gFileSettings.coordinates;
  gSettings.toolChanger = gFileSettings.toolChanger;
  gSettings.simulation = gFileSettings.simulation;
  gGlSimSpeedValue = 5 * static_cast<int32_t>(gGlSimSpeedSlider);
  StartupHooks().UpdateSimSpeedFactor();
  gSettings.printing = gFileSettings.printing;
  gMachineIsLathe = gFileSettings.machineIsLathe;
  gSettings.miscellaneous = gFileSettings.miscellaneous;
  // The chord routines' active settings follow the "Arc" key.
  gChordFixedStep = gSettings.miscellaneous.arcFixedStep;
  gChordTolerance = gSettings.miscellaneous.arcChordTolerance;
  gChordFixedStepOn = gSettings.miscellaneous.arcUseFixedStep;
  gSerialStep = gFileSettings.serialStep;
}

void ApplyMachineGeneration() {
  if (gSettings.coordinates.serialPort > kLowPortLimit) {
    gStartup.lowPortFlag = 0;
    gStartup.stepFactor = 2;
    gStartup.stepBase = 100;
    for (size_t i = 0; i < 3; ++i) gSettings.coordinates.tableTravel[i] = kNewGenerationTravel[i];
  } else {
    gStartup.lowPortFlag = -1;
    gStartup.stepFactor = 1;
    gStartup.stepBase = 100;
  }
}

void ApplyRampsFeedsAndUnits() {
  gSettings.advanced = gFileSettings.advanced;
  gSettings.machiningUnits = gFileSettings.machiningUnits;
  // Only the units driven through a control voltage have a characteristic.
  switch (gSettings.machiningUnits.machiningUnit) {
    case 3: gStartup.activeSpindleCurve = gSettings.machiningUnits.osadaSpindle; break;
    case 4: gStartup.activeSpindleCurve = gSettings.machiningUnits.highFrequencySpindle; break;
    case 5: gStartup.activeSpindleCurve = gSettings.machiningUnits.threePhaseSpindle; break;
    default: break;
  }
}

void ApplyPrintScaleAndDrawingDefaults() {
  // A drawing side of 0 would divide by zero: the scale then counts as 1:1.
  if (gPrintScaleDrawing > 0)
    gPrintScaleFactor = static_cast<float>(
        std::floor(static_cast<double>(gPrintScalePrinter) / gPrintScaleDrawing * 100 + 0.5) / 100);
  else
    gPrintScaleFactor = 1;
  gSettings.drawingDefaults = gFileSettings.drawingDefaults;
  gFileSettings.savedLineWidth = gCurrentLineWidth;
  gFileSettings.savedLineType = gCurrentLineType;
}

}  // namespace

void ComputeCurrentWorkZeroPoint() {
  const ZeroPointRecord& base = gZeroPointTable[1];
  // Only 1..20 are ever selected; anything else would index past the table.
  if (gCurrentZeroPointNo <= 1 || gCurrentZeroPointNo > kZeroPointCount) {
    gWorkZeroX = base.x;
    gWorkZeroY = base.y;
    gWorkZeroZ = base.z;
    gWorkZeroU = base.u;
    gWorkZeroC = base.c;
    return;
  }
  const ZeroPointRecord& e = gZeroPointTable[gCurrentZeroPointNo];
  gWorkZeroX = base.x + e.x;
  gWorkZeroY = base.y + e.y;
  gWorkZeroZ = base.z + e.z;
  gWorkZeroU = base.u + e.u;
  gWorkZeroC = base.c + e.c;
}

void ApplySettingsAfterReading(bool startupReader) {
  SettingsHooks& hooks = StartupHooks();
  ApplyFolders();
  ApplyCoordinatesAndRelated();
  ApplyMachineGeneration();
  gSettings.colors = gFileSettings.colors;
  hooks.SetWorkAreaByMachineType();
  hooks.ShowCurrentLineStyle();
  hooks.ShowCurrentLayer();
  ComputeCurrentWorkZeroPoint();
  ApplyRampsFeedsAndUnits();
  gSettings.turning = gFileSettings.turning;
  hooks.ComputeZarnDriveRatios();
  if (startupReader) {
    const MachiningUnitsSettings& units = gFileSettings.machiningUnits;
    if (units.cAxis.activated == -1 || units.highPowerCAxis.activated == -1) gSettings.coordinates.cAxisPresent = -1;
    gStartup.lookAheadActive = gFileSettings.miscellaneous.lookAheadOn != 0 ? -1 : 0;
    gSettings.labels = gFileSettings.labels;
  }
  ApplyPrintScaleAndDrawingDefaults();
  hooks.SetZarnDisconnected();
  hooks.ReadToolMagazineFile(0, AddTrailingBackslash(gMillingToolFolder) + kDefaultMagazine);
  hooks.ReadToolMagazineFile(1, AddTrailingBackslash(gTurningToolFolder) + kDefaultMagazine);
}
