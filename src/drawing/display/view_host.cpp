/*
 * Puts a port in front of each neutral object and lets callers reach the implementation through
 * it. The accessors ask the port on every call instead of keeping a reference.
 */
#include "drawing/display/view_host.h"

#include "core/port.h"
#include "drawing/mainwindow/main_services.h"
#include "drawing/ports.h"

void ViewDialogs::ShowViewSectionWindow() { ShowNotAvailableYet("ShowFormAusschnitt"); }
void ViewDialogs::ShowGridDialog() { ShowNotAvailableYet("frmRaster"); }
void ViewDialogs::ShowDrawingAreaFormatDialog() { ShowNotAvailableYet("frmZeichPara"); }
void ViewDialogs::ShowSimViewRangeDialog() { ShowNotAvailableYet("frmAnsicht"); }

namespace {
ViewDialogs gNeutralDialogs;
DrawingAreaHost gNeutralHost;
// constinit demands constant initialisation, so the ports are ready before any dynamic initialiser
// runs.
constinit Port<ViewDialogs> gDialogsPort("ViewDialogs", gNeutralDialogs);
constinit Port<DrawingAreaHost> gHostPort("DrawingAreaHost", gNeutralHost);
}  // namespace

Port<ViewDialogs>& ViewDialogsPort() { return gDialogsPort; }
Port<DrawingAreaHost>& DrawingAreaHostPort() { return gHostPort; }
ViewDialogs& ViewDialogsInForce() { return gDialogsPort.Get(); }
DrawingAreaHost& DrawingAreaHostInForce() { return gHostPort.Get(); }
