// MainServices with the drawing display's own routines (repaint, view, grid)
// and the display's sides of the core and settings ports, which
// app/compose.cpp installs; the program derives from it to add the file
// commands and the controller link.
#pragma once
#include "drawing/display/display_hooks.h"
#include "drawing/mainwindow/main_services.h"

class DrawingMainServices : public MainServices {
 public:
  void RedrawDrawing() override;
  void InitDrawFrameFullView() override;
  void SetWorkAreaByMachineType() override;
  void ResetGridSpacing() override;

  DisplayViewHooks viewHooks;
  DisplaySettingsHooks settingsHooks;
};
