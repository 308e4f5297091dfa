// The display's routines behind the main window's services.
#include "drawing/mainwindow/drawing_services.h"

#include "core/geometry/curve_points.h"
#include "drawing/display/curve_painter.h"
#include "drawing/display/redraw.h"
#include "drawing/display/view_window.h"

DrawingMainServices::DrawingMainServices() {
  SetViewHooks(&viewHooks_);
  SetSettingsHooks(&settingsHooks_);
  // Curves are drawn with the drawing library's spline maths, not the
  // control-polygon stand-in.
  InstallLibraryCurveBuilder();
}

DrawingMainServices::~DrawingMainServices() {
  SetCurveBuilder(nullptr);
  SetViewHooks(nullptr);
  SetSettingsHooks(nullptr);
}

void DrawingMainServices::RedrawDrawing() { ::RedrawDrawing(); }
void DrawingMainServices::InitDrawFrameFullView() { ::InitDrawFrameFullView(); }
void DrawingMainServices::SetWorkAreaByMachineType() { ::SetWorkAreaByMachineType(); }
void DrawingMainServices::ResetGridSpacing() { ::ResetGridSpacing(); }
