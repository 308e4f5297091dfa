// State of the main window: activations, revision, caption parts and the
// run flag. The mode itself (gMainWindowMode) is the drawing area's.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "drawing/commands/state.h"

// -1 after the load, 0 after the first activation, 1 once the start window
// has been unloaded.
inline int16_t gFirstActivation = -1;
inline int16_t gRevisionMajor = 2;
inline int16_t gRevisionMinor = 31;
// -1 while the caption carries the tool-change marker "WW".
inline int16_t gCaptionToolChange = 0;
inline std::string gCaptionSuffix;
// 0 once the exit has begun (dialog hide routines do nothing from then on).
inline int16_t gAppRunning = 0;
inline int16_t gAlwaysOpenManualControl = 0;
inline int16_t gTcpSendComplete = -1;
// The last mouse button pressed (1 left, 2 right, 4 middle); on release over
// the drawing frame (button AND released) + 16 x modifiers (1 Shift, 2 Ctrl,
// 4 Alt). The click handlers read it and set it to 0.
inline int16_t gMouseCode = 0;
// The container's inner size at its last resize (the same size lays out nothing).
inline int16_t gSizeFrameLastWidth = 0;
inline int16_t gSizeFrameLastHeight = 0;
// -1 after F1 went down without a modifier; its release shows the help.
inline int16_t gF1Pressed = 0;
inline int16_t gProgramFromEditor = 0;
inline int16_t gOpen3DView = 0;  // 1 surface view, 2 OpenGL view
inline int16_t gLastWindowState = 0;
inline std::array<int16_t, 51> gHiddenWithMain{};
inline int16_t gSimRecord3D = 0;
inline int16_t gSimDinOutput = 0;

void ResetMainWindowState();
