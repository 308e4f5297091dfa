// Start values of the main window's state.
#include "drawing/mainwindow/state.h"

// Restores the same start values that the header gives these globals, so a changed default must be
// entered in both places; the command state is reset along with them.
void ResetMainWindowState() {
  gFirstActivation = -1;
  gRevisionMajor = 2;
  gRevisionMinor = 31;
  gCaptionToolChange = 0;
  gCaptionSuffix.clear();
  gAppRunning = 0;
  gAlwaysOpenManualControl = 0;
  gTcpSendComplete = -1;
  gMouseCode = 0;
  gSizeFrameLastWidth = gSizeFrameLastHeight = 0;
  gF1Pressed = 0;
  ResetCommandState();
  gProgramFromEditor = 0;
  gOpen3DView = 0;
  gLastWindowState = 0;
  gHiddenWithMain.fill(0);
  gSimRecord3D = 0;
  gSimDinOutput = 0;
}
