// The neutral surface windows and the port accessor.
#include "model3d/zones/surface_windows.h"

#include "core/drawing_state.h"
#include "core/services/status_bar.h"
#include "drawing/mainwindow/main_services.h"
#include "model3d/zones/surface_state.h"

namespace {
// Supplies the default windows object and the port through which the surface model reaches its
// windows, and holds the starting values of the shared surface state. SurfaceWindowsInForce hands
// out whatever the port gives at that moment. The neutral object's methods do nothing, show a
// notice or pass on to the main window's status bar.
SurfaceWindows gNeutralSurfaceWindows;
// constinit rules out run-time initialisation, so static constructors elsewhere can already use
// the port.
constinit Port<SurfaceWindows> gSurfaceWindowsPort("SurfaceWindows", gNeutralSurfaceWindows);
}  // namespace

Port<SurfaceWindows>& SurfaceWindowsPort() { return gSurfaceWindowsPort; }
SurfaceWindows& SurfaceWindowsInForce() { return gSurfaceWindowsPort.Get(); }

void SurfaceWindows::ShowSurfaceView() { ShowNotAvailableYet("frmSurfaceView"); }
void SurfaceWindows::UnloadSurfaceView() {}
void SurfaceWindows::ShowOpenGLView() { ShowNotAvailableYet("frmOpenGLView"); }
void SurfaceWindows::UnloadOpenGLView() {}
// Until the section window exists: the notice, and the main window back as
// the window's unload would leave it.
void SurfaceWindows::ShowSurfSchnitt(const WindowPlace&) {
  ShowNotAvailableYet("frmSurfaceSchnitt");
  gSurfSchnittOpen = 0;
  SetMainWindowEnabled(true);
  FocusDrawFrame();
}
std::string SurfaceWindows::StatusText(int32_t panel) { return GetStatusPanelText(panel); }
// The leading :: selects the free function; without it the method would call itself without end.
void SurfaceWindows::SetStatusTitleAndPrompt(const std::string& title, const std::string& prompt) {
  ::SetStatusTitleAndPrompt(title, prompt);
}

void ResetSurfaceState() {
  gSurfImportElementKind = 0;
  gSurfImportOptimize = 0;
  gSurfImportNegative = 0;
  gSurfImportAlongY = 0;
  gSurfImportSizeAcross = 0;
  gSurfaceGrid.clear();
  // The Last values are highest indices, not counts, so an empty list has -1 beside its cleared
  // vector.
  gSurfaceGridLast = -1;
  gSurfaceGridLines.clear();
  gSurfaceGridLinesLast = -1;
  gSurfaceSectionLines.clear();
  gSurfaceSectionLinesLast = -1;
  gSurfaceGridDiagonal = 0;
  gSurfaceViewScale = 1;
  gSurfaceGridResolution = 250;
  // The label counts angle X the other way: 345 shows as (360 - 345) mod 360 = 15.
  gSurfaceViewAngles = {345, 0, 15};
  gSurfaceViewZoom = {1, 1, 1};
  gSurfaceViewCentreX = gSurfaceViewCentreY = 0;
  gSurfaceViewScrollX = gSurfaceViewScrollY = 0;
  gSurfaceViewPanX = gSurfaceViewPanY = 0;
  gSurfaceViewStep = 5;
  gSurfaceViewPictureWidth = 323;
  gSurfaceViewPictureHeight = 233;
  gSurfaceViewBackBuffer = 1;
  gSurfaceViewShowSections = 0;
  gZoneSections.clear();
  gZoneSectionLast = -1;
  gZoneSectionIndex = gZoneSectionShown = 0;
}
