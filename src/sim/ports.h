// What the table simulation needs of its window and of the main window. The
// run's window-side steps call SimHost on the window thread; the simulation
// thread reaches the window only through the coalesced display posts
// (sim_display.h) and draws into the three picture devices it was given.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "core/port.h"
#include "platform/draw_library.h"

// Everything frmSimulation shows of a run, as the simulation thread left it.
struct SimDisplay {
  std::string xPos = "0.00", yPos = "0.00", zPos = "0.00", uPos = "0.00";
  std::string spg = "0", speed = "5", runTime = "00:00:00";
  std::array<std::string, 3> commandLines;  // Label1(0..2)
  std::string message1, message2;           // txtCNC1, txtCNC2
  int16_t relays = 255;                     // SSCheck1(n) checked when bit n is clear
  int16_t relaysGreyed = 0;                 // SSCheck1(n) disabled when bit n is set
  // comZarnF5 .. comZarnF8: bit n visible, bit n + 4 enabled.
  int16_t runModeButtons = 0;
  bool continueVisible = false;             // comRunRun
  int32_t cncLine = 0;                      // CNC editor line to select, 0 none
};

class SimHost {
 public:
  virtual ~SimHost() = default;
  // The three picture boxes (0 PictureYX, 1 PictureYZ, 2 PictureZX) and
  // their sizes in pixels (ScaleWidth, ScaleHeight).
  virtual DrawDevice* View(int16_t view) = 0;
  virtual void ViewSize(int16_t view, int32_t& width, int32_t& height) = 0;
  // frmSimulation shown at the right screen edge (wide: with the machine
  // frame), or hidden; the main window disabled while it is shown.
  virtual void ShowSimulationWindow(bool wide) = 0;
  virtual void HideSimulationWindow() = 0;
  virtual void ShowDisplay(const SimDisplay& display) = 0;
  // "Programm wiederholen?" shown; answered(1 Ja, 2 Nein) on a click.
  virtual void AskRepeat(std::function<void(int16_t)> answered) = 0;
  virtual void SetDrawFrameEnabled(bool enabled) = 0;
  // The main window repainted and focused again after a run.
  virtual void RestoreMainWindow() = 0;
  // The CNC editor: its text, and a line marked while its error shows.
  virtual std::string CncEditorText() = 0;
  virtual void MarkCncLine(int32_t line, bool marked) = 0;
};

// The neutral host has no pictures and no window; it cancels the dialogs.
class NeutralSimHost : public SimHost {
 public:
  DrawDevice* View(int16_t) override { return nullptr; }
  void ViewSize(int16_t, int32_t& width, int32_t& height) override {
    width = 0;
    height = 0;
  }
  void ShowSimulationWindow(bool) override {}
  void HideSimulationWindow() override {}
  void ShowDisplay(const SimDisplay&) override {}
  void AskRepeat(std::function<void(int16_t)> answered) override { answered(2); }
  void SetDrawFrameEnabled(bool) override {}
  void RestoreMainWindow() override {}
  std::string CncEditorText() override { return {}; }
  void MarkCncLine(int32_t, bool) override {}
};

Port<SimHost>& SimHostPort();
SimHost& SimWindow();

// Posts a call to the window thread (the machine's window-thread port).
void PostToSimWindow(std::function<void()> call);

// The tool-path 3D view (frmView3D): shown modeless over the hand-over's
// prepared model (view3d/toolpath_model.h); closed() runs on the window thread when the user
// closes it.
class ToolPath3DView {
 public:
  virtual ~ToolPath3DView() = default;
  // Size of its picture (ScaleWidth, ScaleHeight of picBuff3D(0)).
  virtual void PictureSize(int32_t& width, int32_t& height) = 0;
  virtual void Show(std::function<void()> closed) = 0;
};

// Until the 3D view window exists: says so (text 9100) and counts as closed.
class PendingToolPath3DView final : public ToolPath3DView {
 public:
  void PictureSize(int32_t& width, int32_t& height) override;
  void Show(std::function<void()> closed) override;
};

Port<ToolPath3DView>& ToolPath3DViewPort();
