// MainServices with the drawing display's own routines (repaint, view, grid)
// and the display's sides of the core and settings ports, which
// app/compose.cpp installs; the program derives from it to add the file
// commands and the controller link.
#pragma once
#include "drawing/display/display_hooks.h"
#include "drawing/mainwindow/main_services.h"

// The display's view hooks with the zero-point tools the commands keep.
class CommandViewHooks : public DisplayViewHooks {
 public:
  void UpdateZeroPointTools() override;
};

class DrawingMainServices : public MainServices {
 public:
  void RedrawDrawing() override;
  void InitDrawFrameFullView() override;
  void SetWorkAreaByMachineType() override;
  void ResetGridSpacing() override;

  CommandViewHooks viewHooks;
  DisplaySettingsHooks settingsHooks;
};
