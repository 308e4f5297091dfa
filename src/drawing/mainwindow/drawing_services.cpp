// The display's routines behind the main window's services.
#include "drawing/mainwindow/drawing_services.h"

#include "drawing/commands/engine.h"
#include "drawing/display/redraw.h"
#include "drawing/display/view_window.h"

void DrawingMainServices::RedrawDrawing() { ::RedrawDrawing(); }
void DrawingMainServices::InitDrawFrameFullView() { ::InitDrawFrameFullView(); }
void DrawingMainServices::SetWorkAreaByMachineType() { ::SetWorkAreaByMachineType(); }
void DrawingMainServices::ResetGridSpacing() { ::ResetGridSpacing(); }
void CommandViewHooks::UpdateZeroPointTools() { ::UpdateZeroPointTools(); }
