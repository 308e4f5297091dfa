// State of the main window: activations, revision, caption parts and the
// run flag. The mode itself (gMainWindowMode) is the drawing area's.
#pragma once
#include <array>
#include <cstdint>
#include <string>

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
inline int16_t gInputMode = 0;
inline int32_t gCadFunction = 0;
inline int16_t gCadFunctionRunning = 0;
// What the hover search may pick for the active command (0: nothing asked
// for) and the element it highlighted last (0: none).
inline int16_t gPickKind = 0;
inline int32_t gSelectedElement = 0;
inline int16_t gCrossShown = -1;
inline int16_t gProgramFromEditor = 0;
inline int16_t gOpen3DView = 0;  // 1 surface view, 2 OpenGL view
inline int16_t gLastWindowState = 0;
inline std::array<int16_t, 51> gHiddenWithMain{};
inline int16_t gSimViewSection = 0;
inline int16_t gSimDinExport = 0;
inline int16_t gParamsLoadedNotice = 0;

void ResetMainWindowState();
