// The main window's start-up checks, activations and dropped files.
#pragma once
#include <string>
#include <vector>

#include "drawing/mainwindow/modes.h"

// USB ids of the controller and the one-machine message (text 9001).
constexpr uint16_t kZarnUsbVendorId = 0x0E20;
constexpr uint16_t kZarnUsbProductId = 0x0100;

// ResetDrawingState (drawing/state.h) puts the line back as at program start.
// Failing line of the tool-change program, 0 after its message.
inline int32_t gToolChangeErrorLine = 0;

// The tool-change program check of the start-up, then the enabled state of
// the tool store (3702) and the configuration save (2114) by user level.
void CheckToolChangeProgramAtStart(MainWindowContext& ctx);
// The message of a failed tool-change program load (result -2, -1 or an
// interpreter error).
std::string ToolChangeProgramMessage(int16_t result, int32_t errorLine);
// At most one controller on USB; true when the link runs over USB.
bool RunUsbCheckAtStart(MainWindowContext& ctx);
// Counts the activation, unloads the start window on the second one and
// lets the drawing frame take input again unless the command line locked it.
void Form_Activate(MainWindowContext& ctx);
// The user's first click, key or menu choice in the main window: it counts
// as the second activation, which an X11 desktop (or none) may never send.
void CountFirstInputAsActivation(MainWindowContext& ctx);
// Opens the first of the dropped files like a file named on the command line.
void CSForm1_DropFiles(MainWindowContext& ctx, const std::vector<std::string>& paths);
