// The main window's one command dispatcher: every tool click of the command
// bar runs here by the tool's command number, and so does closing the window
// (tool 2112). Also the command bar's customise events.
#pragma once
#include <cstdint>
#include <string>

#include "drawing/mainwindow/modes.h"

void abMain_ToolClick(MainWindowContext& ctx, CommandTool& tool);
// True when a click with that command number runs a row of the dispatcher:
// a category header, a drawing tool or further function (an id 1000 to 1999
// whose command-table row names a tool action or kFurtherFunction) or a menu
// command.
bool HasCommandRow(int32_t commandNumber);
// The same for a tool found by its key ("2112"); a missing key does nothing.
void RunToolByKey(MainWindowContext& ctx, const std::string& key);

void abMain_CustomizeBegin(MainWindowContext& ctx);
void abMain_CustomizeEnd(MainWindowContext& ctx, bool modified);
void abMain_CustomizeToolClick(MainWindowContext& ctx, CommandTool& tool);
void abMain_Reset(MainWindowContext& ctx, const std::string& bandName);

// The rows of the drawing-area format list (frmZeichPara.Combo1) and the
// row of a machine type (type 7 becomes 1 first).
const char* const* DrawingAreaFormatRows(int& count);
int DrawingAreaRowOfMachineType(int16_t& machineType);

// Runs the exit in its fixed order; after it no further command runs.
void ExitProgram(MainWindowContext& ctx);
