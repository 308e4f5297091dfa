// The milling-simulation viewer: the calls of its drawing library (an
// interface; the window holds our implementation, tests a recorder), the
// viewer's state, and what its window and its workpiece dialog do with them.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/port.h"
#include "files/legacy/state.h"
#include "platform/draw_library.h"
#include "sim/tool_profile.h"

// Lengths in millimetres; every call after MillSimOpen names the handle.
class MillSimLibrary {
 public:
  virtual ~MillSimLibrary() = default;
  virtual int32_t MillSimOpen(std::function<void()> yield, std::function<void(int32_t, int32_t)> yield2) = 0;
  virtual void MillSimClose(int32_t handle) = 0;
  virtual void MillSimResize(int32_t handle) = 0;
  virtual void MillSimMachine(int32_t handle, int32_t a, int32_t b, int32_t c, const std::array<double, 3>& table,
                              double d1, double d2) = 0;
  virtual void MillSimClampPart(int32_t handle, int32_t a, int32_t b, const std::array<double, 3>& size,
                                const std::array<double, 3>& position, const std::array<double, 3>& further,
                                double resolution) = 0;
  // The tool as its record's numbers (milling or turning, by the viewer's mode).
  virtual void MillSimClampTool(int32_t handle, const MillingToolRecord* milling, const TurningToolRecord* turning,
                                int32_t value) = 0;
  virtual void MillSimSettings(int32_t handle, const std::array<int32_t, 10>& settings) = 0;
  virtual void MillSimSetViewerMode(int32_t handle, int32_t mode) = 0;
  virtual void MillSimZoomAll(int32_t handle) = 0;
  virtual void MillSimSpeed(int32_t handle, double factor) = 0;
  virtual void MillSimSetUpdate(int32_t handle, int32_t on) = 0;
  virtual void MillSimUpdate(int32_t handle, int32_t value) = 0;
  virtual void MillSimStop(int32_t handle) = 0;
  virtual void MillSimSetZero(int32_t handle, const std::array<double, 3>& zero) = 0;
  virtual void MillSimMoveSkip(int32_t handle, const std::array<double, 3>& position) = 0;
};

inline int32_t gViewerHandle = 0;
inline int16_t gViewerOpen = 0;
inline int16_t gViewerMillingMode = 0;             // nothing sets it: turning
inline std::array<int32_t, 11> gViewerSettings{};  // settings 1..10 (entry 0 unused)
inline int32_t gViewerKeptSetting9 = 0, gViewerKeptSetting7 = 0;
// Size X, Y, Z, position X, Y, Z, three further values, resolution (1..10).
inline std::array<double, 11> gViewerWorkpiece{};
inline std::array<double, 3> gViewerStartPosition{};
inline MillingToolRecord gViewerMillingTool;
inline TurningToolRecord gViewerTurningTool;
// The window's tool picture (picToolProfile).
inline ToolPicture gViewerProfilePicture;

void ResetViewerState();
MillingToolRecord DefaultViewerMillingTool();
TurningToolRecord DefaultViewerTurningTool();

// The load of frmGlSimulation after its controls exist: default tools,
// library open, machine, tool, workpiece, settings, mode, zoom, speed,
// update, zero and start position, in that order. Returns the tool list
// ("T<n>  <name>" per named place) whose first entry the window selects.
std::vector<std::string> LoadMillSimViewer(MillSimLibrary& library);
void UnloadMillSimViewer(MillSimLibrary& library);
// A chosen tool entry; n <= 0 after its first character changes nothing.
void ChooseViewerTool(MillSimLibrary& library, const std::string& entry);
void ClampViewerMillingTool(MillSimLibrary& library, int32_t handle, int32_t value, const MillingToolRecord& tool);
void ClampViewerTurningTool(MillSimLibrary& library, int32_t handle, int32_t value, const TurningToolRecord& tool);
// The current tool drawn into the tool picture (after a resize).
void DrawViewerCurrentTool();
// KeyDown: number-pad plus (107) and minus (109) change the speed by 1, 5
// (Shift, state 1) or 20 (Ctrl, state 2). continueVisible: the key becomes
// the operator's choice; else Escape during a run stops it.
void ViewerKeyDown(MillSimLibrary& library, int16_t key, int16_t shift, bool continueVisible);
// KeyPress: B, R, P, Z, T, A, N, O (any case).
void ViewerKeyPress(MillSimLibrary& library, char key);

// The workpiece dialog's resolution: sqrt(x y / 2,000,000), cut to 0.01 mm,
// at least 0.05 mm.
double ViewerWorkpieceResolution(double sizeX, double sizeY);
// Its OK: sizes, zero fields and positions (mm) stored, the simulation's zero
// moved, and (only while the viewer is open) the zero and the start
// position handed to it.
void AcceptViewerWorkpiece(MillSimLibrary& library, const std::array<double, 3>& size,
                           const std::array<double, 2>& zero, const std::array<double, 2>& position);
// The number after the entry's first character ("T12  Fräser" gives 12).
int32_t ViewerToolNumber(const std::string& entry);
