// The milling-simulation viewer's logic: what its window's load, keys and
// tool choice and its workpiece dialog hand to the viewer library.
#include "sim/viewer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "files/state.h"
#include "machine/settings_names.h"
#include "sim/displays.h"
#include "sim/sim_run.h"
#include "sim/sim_settings.h"
#include "sim/state.h"
#include "sim/tool_profile.h"
#include "startup/state.h"

namespace {

// Drives the viewer library from shared gViewer state: loading opens it and hands over machine,
// tool, workpiece, settings and zero, and key presses and the workpiece dialog then change parts
// of that state and pass them on. gViewerMillingMode decides throughout between the milling and
// the turning tool, with their own zero and start position. The library's handle comes from
// LoadMillSimViewer, so that has to run before the calls that use it. Table values are held in
// hundredths of a millimetre and divided by 100 for the library.
constexpr int16_t kKeyPlus = 107, kKeyMinus = 109, kKeyEscape = 27;

int32_t Toggle(int32_t v) { return v == 0 ? 1 : 0; }

// Shifts the numbering by one: setting 1 becomes element 0 and setting 10 element 9.
std::array<int32_t, 10> Settings() {
  std::array<int32_t, 10> s{};
  for (size_t i = 0; i < 10; ++i) s[i] = gViewerSettings[i + 1];
  return s;
}

// The library gets all ten settings at once; a change in gViewerSettings does not reach it before
// this call.
void SendSettings(MillSimLibrary& library) { library.MillSimSettings(gViewerHandle, Settings()); }

}  // namespace

void DrawViewerCurrentTool() {
  if (gViewerMillingMode != 0) DrawToolProfileMirrored(gViewerProfilePicture, gViewerMillingTool);
  else DrawToolOutline(gViewerProfilePicture, gViewerTurningTool);
}

// Forgets the handle without closing it, so an open viewer has to go through UnloadMillSimViewer
// first.
void ResetViewerState() {
  gViewerHandle = 0;
  gViewerOpen = 0;
  gViewerMillingMode = 0;
  gViewerSettings = {};
  gViewerKeptSetting9 = gViewerKeptSetting7 = 0;
  gViewerWorkpiece = {};
  gViewerStartPosition = {};
  gViewerMillingTool = {};
  gViewerTurningTool = {};
  gViewerProfilePicture = {};
}

MillingToolRecord DefaultViewerMillingTool() {
  MillingToolRecord t;
  t.diameter = 0.8;
  t.tipDiameter = 0.8;
  t.innerDiameter = 0;
  t.shankDiameter = 3;
  t.angle = 0;
  t.length = 40;
  t.clampLength = 26.5;
  t.bevelLength = 1.5;
  t.freeLength = 10;
  t.cuttingLength = 10;
  return t;
}

TurningToolRecord DefaultViewerTurningTool() {
  TurningToolRecord t;
  t.angleL1 = 117.5;
  t.angleL2 = 62.5;
  t.angleR2 = 62.5;
  t.angleR1 = 117.7;
  t.lengthL1 = 11.6;
  t.lengthL2 = 11.6;
  t.lengthR2 = 11.6;
  t.lengthR1 = 5;
  t.orientation = 45;
  t.freeAngle = 0;
  t.cutAngle = 0;
  t.height = 3.97;
  return t;
}

// atoi stops at the blanks after the digits and gives 0 when no digit follows the first character.
// ChooseViewerTool refuses that 0.
int32_t ViewerToolNumber(const std::string& entry) {
  if (entry.size() < 2) return 0;
  return std::atoi(entry.c_str() + 1);
}

// Does nothing in turning mode. The library tells the kind of tool by which of the two pointers is
// set.
void ClampViewerMillingTool(MillSimLibrary& library, int32_t handle, int32_t value, const MillingToolRecord& tool) {
  if (gViewerMillingMode == 0) return;
  library.MillSimClampTool(handle, &tool, nullptr, value);
  DrawToolProfileMirrored(gViewerProfilePicture, tool);
}

// Does not look at the mode itself; ChooseViewerTool and LoadMillSimViewer ask before they call
// it.
void ClampViewerTurningTool(MillSimLibrary& library, int32_t handle, int32_t value, const TurningToolRecord& tool) {
  library.MillSimClampTool(handle, nullptr, &tool, value);
  DrawToolOutline(gViewerProfilePicture, tool);
}

void ChooseViewerTool(MillSimLibrary& library, const std::string& entry) {
  const int32_t n = ViewerToolNumber(entry);
  // The tool tables are indexed by place number from 1, so the number must be checked before it is
  // used as an index.
  if (n <= 0 || n > kMagazinePlaces) return;
  if (gViewerMillingMode != 0) {
    gViewerMillingTool = gMillingTools[static_cast<size_t>(n)];
    ClampViewerMillingTool(library, gViewerHandle, 0, gViewerMillingTool);
  } else {
    gViewerTurningTool = gTurningTools[static_cast<size_t>(n)];
    ClampViewerTurningTool(library, gViewerHandle, 0, gViewerTurningTool);
  }
}

std::vector<std::string> LoadMillSimViewer(MillSimLibrary& library) {
  gViewerStartPosition = {};
  // The defaults go in before the magazine is read, so they remain the current tools when no place
  // has a name.
  gViewerMillingTool = DefaultViewerMillingTool();
  gViewerTurningTool = DefaultViewerTurningTool();
  gViewerHandle = library.MillSimOpen([] {}, [](int32_t, int32_t) {});
  gViewerOpen = -1;
  gViewerSettings = {0, 0, 0, 0, 1, 1, 1, 1, 0, 1, 0};
  // A travel of 30000 goes to the library as 300.0 mm.
  const std::array<double, 3> table = {gTableTravel[0] / 100.0, gTableTravel[1] / 100.0, gTableTravel[2] / 100.0};
  std::vector<std::string> entries;
  for (int32_t place = 1; place <= kMagazinePlaces; ++place) {
    const std::string& name = gViewerMillingMode != 0 ? gMillingTools[static_cast<size_t>(place)].name
                                                      : gTurningTools[static_cast<size_t>(place)].name;
    if (!name.empty()) entries.push_back("T" + std::to_string(place) + "  " + name);
  }
  if (!entries.empty()) ChooseViewerTool(library, entries.front());
  if (gViewerMillingMode != 0) {
    library.MillSimMachine(gViewerHandle, 0, 0, 0, table, 20.0, 50.0);
    // When the magazine has no named place, ChooseViewerTool was not called and this is the first
    // clamping, with the default tool.
    ClampViewerMillingTool(library, gViewerHandle, 0, gViewerMillingTool);
  } else {
    // Has to come before SendSettings below, or the library would not learn of the bore in the
    // stock.
    if (gStockInnerRadius > 0) gViewerSettings[8] = 1;
    library.MillSimMachine(gViewerHandle, 1, 1, 0, table, 50.0, 20.0);
    ClampViewerTurningTool(library, gViewerHandle, 0, gViewerTurningTool);
  }
  const std::array<double, 3> size = {gViewerWorkpiece[1], gViewerWorkpiece[2], gViewerWorkpiece[3]};
  const std::array<double, 3> position = {gViewerWorkpiece[4], gViewerWorkpiece[5], gViewerWorkpiece[6]};
  const std::array<double, 3> further = {gViewerWorkpiece[7], gViewerWorkpiece[8], gViewerWorkpiece[9]};
  library.MillSimClampPart(gViewerHandle, 0, 0, size, position, further, gViewerWorkpiece[10]);
  SendSettings(library);
  library.MillSimSetViewerMode(gViewerHandle, 0);
  library.MillSimZoomAll(gViewerHandle);
  UpdateSimSpeedFactor();
  library.MillSimSpeed(gViewerHandle, gViewerSpeedFactor);
  library.MillSimSetUpdate(gViewerHandle, 1);
  std::array<double, 3> zero{};
  if (gViewerMillingMode != 0) {
    // Starts above the workpiece by the clamp length and 5 mm more: a height of 20 with the
    // default tool gives 20 + 26.5 + 5 = 51.5.
    gViewerStartPosition = {0, 0, gViewerWorkpiece[3] + gViewerMillingTool.clampLength + 5};
    // The Z zero goes as the settings hold it, as the library has always had it.
    zero = {gSimZeroX / 100.0, gSimZeroY / 100.0, static_cast<double>(gSimZeroPoint[2])};
  } else {
    // Dividing the radius in hundredths by 50 gives the diameter in millimetres: 2500 gives 50,
    // and the start lies at 60. The zero stays at the origin.
    gViewerStartPosition = {gStockOuterRadius / 50.0 + 10, 0, 0};
  }
  library.MillSimSetZero(gViewerHandle, zero);
  library.MillSimMoveSkip(gViewerHandle, gViewerStartPosition);
  return entries;
}

// The flag falls before the library is closed, so a second call, even one made during the close,
// returns at once.
void UnloadMillSimViewer(MillSimLibrary& library) {
  if (gViewerOpen == 0) return;
  gViewerOpen = 0;
  library.MillSimClose(gViewerHandle);
}

void ViewerKeyDown(MillSimLibrary& library, int16_t key, int16_t shift, bool continueVisible) {
  if (key == kKeyPlus || key == kKeyMinus) {
    // Another shift state, such as Shift and Ctrl together, gives step 0 and leaves the speed
    // alone.
    const int32_t step = shift == 0 ? 1 : shift == 1 ? 5 : shift == 2 ? 20 : 0;
    if (step != 0) {
      const int32_t value = gViewerSpeedSlider + (key == kKeyPlus ? step : -step);
      // Held within 0 to 200: from 195, plus with Ctrl ends at 200. The factor must be worked out
      // again before it is sent.
      gViewerSpeedSlider = static_cast<int16_t>(std::clamp(value, 0, 200));
      UpdateSimSpeedFactor();
      library.MillSimSpeed(gViewerHandle, gViewerSpeedFactor);
    }
  }
  // While the operator is asked, Escape is an answer and does not stop the run. Plus and minus
  // count as answers too, after changing the speed above.
  if (continueVisible) {
    gSimOperatorChoice = key;
  } else if (gSimRunActive == -1 && key == kKeyEscape) {
    library.MillSimStop(gViewerHandle);
    RequestSimulationStop();
  }
}

void ViewerKeyPress(MillSimLibrary& library, char key) {
  switch (key >= 'a' && key <= 'z' ? static_cast<char>(key - 'a' + 'A') : key) {
    case 'B':
      gViewerSettings[3] = Toggle(gViewerSettings[3]);
      SendSettings(library);
      break;
    case 'R': library.MillSimSetViewerMode(gViewerHandle, 0); break;
    case 'P': library.MillSimSetViewerMode(gViewerHandle, 1); break;
    case 'Z': library.MillSimSetViewerMode(gViewerHandle, 2); break;
    case 'T':
      gViewerSettings[7] = Toggle(gViewerSettings[7]);
      SendSettings(library);
      break;
    case 'A':
      gViewerSettings[9] = Toggle(gViewerSettings[9]);
      SendSettings(library);
      break;
    case 'N': library.MillSimZoomAll(gViewerHandle); break;
    case 'O':
      // Continuous update off keeps the two slow displays, and gives them back.
      if (gViewerSettings[6] != 0) {
        library.MillSimSetUpdate(gViewerHandle, 0);
        gViewerSettings[6] = gViewerSettings[5] = 0;
        // Both values must be saved before they are cleared. If T or A is pressed while the update
        // is off, the next O overwrites that change with the saved values.
        gViewerKeptSetting9 = gViewerSettings[9];
        gViewerKeptSetting7 = gViewerSettings[7];
        gViewerSettings[9] = gViewerSettings[7] = 0;
      } else {
        library.MillSimSetUpdate(gViewerHandle, 1);
        gViewerSettings[6] = gViewerSettings[5] = 1;
        gViewerSettings[9] = gViewerKeptSetting9;
        gViewerSettings[7] = gViewerKeptSetting7;
      }
      SendSettings(library);
      library.MillSimUpdate(gViewerHandle, 0);
      break;
    default: break;
  }
}

double ViewerWorkpieceResolution(double sizeX, double sizeY) {
  // 300 by 200 mm gives the root of 0.03, about 0.173, cut to 0.17. The 1e-9 keeps a value such as
  // 0.1 from falling to 0.09 through rounding error. A negative product counts as 0 and ends at
  // 0.05.
  const double r = std::sqrt(std::max(0.0, sizeX * sizeY) / 2000000.0);
  return std::max(0.05, std::floor(r * 100.0 + 1e-9) / 100.0);
}

// The values are stored even while the viewer is closed; LoadMillSimViewer passes the stored
// workpiece on when it next opens.
void AcceptViewerWorkpiece(MillSimLibrary& library, const std::array<double, 3>& size,
                           const std::array<double, 2>& zero, const std::array<double, 2>& position) {
  gViewerWorkpiece[1] = size[0];
  gViewerWorkpiece[2] = size[1];
  gViewerWorkpiece[3] = size[2];
  // To the nearest integer, halves to the even one.
  auto hundredths = [](double mm) { return static_cast<int32_t>(std::nearbyint(mm * 100.0)); };
  if (gViewerMillingMode != 0) {
    gSimZeroX = hundredths(zero[0]);
    gSimZeroY = hundredths(zero[1]);
    // The zero lies on top of the workpiece: with a travel of 10000 and a height of 20 mm it
    // becomes 8000. Turning takes the travel unchanged.
    gSimZeroZ = gTableTravel[2] - hundredths(size[2]);
  } else {
    gSimZeroX = hundredths(zero[0]);
    gSimZeroY = 0;
    gSimZeroZ = gTableTravel[2];
  }
  gViewerWorkpiece[4] = zero[0] + position[0];
  gViewerWorkpiece[5] = zero[1] + position[1];
  std::array<double, 3> viewerZero{};
  if (gViewerMillingMode != 0) {
    gViewerWorkpiece[10] = ViewerWorkpieceResolution(size[0], size[1]);
    viewerZero = {gSimZeroX / 100.0, gSimZeroY / 100.0, size[2]};
    gViewerStartPosition = {0, 0, size[2] + gViewerMillingTool.clampLength + 5};
  } else {
    // In turning, the dialog's first zero field is handed over as the third coordinate, along
    // which the start position is shifted too.
    viewerZero = {0, 0, gSimZeroX / 100.0};
    gViewerStartPosition = {size[0] + 10, 0, gSimZeroX / 100.0};
  }
  // A closed viewer has no handle to take them.
  if (gViewerOpen == 0) return;
  library.MillSimSetZero(gViewerHandle, viewerZero);
  library.MillSimMoveSkip(gViewerHandle, gViewerStartPosition);
}
