// The display's routines behind the main window's services.
#include "drawing/mainwindow/drawing_services.h"

#include "drawing/redraw.h"
#include "drawing/view_window.h"

DrawingMainServices::DrawingMainServices() {
  SetViewHooks(&viewHooks_);
  SetSettingsHooks(&settingsHooks_);
}

DrawingMainServices::~DrawingMainServices() {
  SetViewHooks(nullptr);
  SetSettingsHooks(nullptr);
}

void DrawingMainServices::RedrawDrawing() { ::RedrawDrawing(); }
void DrawingMainServices::InitDrawFrameFullView() { ::InitDrawFrameFullView(); }
void DrawingMainServices::SetWorkAreaByMachineType() { ::SetWorkAreaByMachineType(); }
void DrawingMainServices::ResetGridSpacing() { ::ResetGridSpacing(); }
