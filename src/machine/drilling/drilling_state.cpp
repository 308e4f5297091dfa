/*
 * Holds the installed view and sets the mode's shared variables to their load or program-start
 * values. Until a view is installed, or after a null one, callers get gSilentView and need no null
 * check.
 */
#include "machine/drilling/drilling_state.h"

#include <cmath>

#include "machine/ports.h"
#include "machine/settings_names.h"

namespace {
DrillingView gSilentView;
DrillingView* gView = nullptr;
}  // namespace

void DrillingView::ReportError(int16_t code) {
  int16_t c = code;
  ZarnErrorReporter().ReportControllerError(c);
}

void InstallDrillingView(DrillingView* view) { gView = view; }
DrillingView& TheDrillingView() { return gView ? *gView : gSilentView; }

void InitDrillingModeState() {
  gBohrZLimit = gZarnAxisTravel[2];
  gBohrTiefeActive = 0;
  gBohrState = -1;
  gBohrbetrieb = -1;
  gJoyZone = gJoyLastZone = 5;
  gJoyButtons = gJoyLastButtons = 0;
  gJoyRelayMask = 1;
}

void ResetDrillingModeState() {
  gBohrTiefe = 0;
  InitDrillingModeState();
  // Has to follow InitDrillingModeState, which sets the limit to the Z travel.
  gBohrZLimit = 0;
  gManualRapidFeed = 500;
  gBohrLinkUp = -1;
  gBohrLinkWasUp = -1;
  gBohrLoopExit = 0;
  gBohrActive = 0;
  gBohrKeyStop = false;
  gBohrStopping = 0;
}

int32_t TypedHundredths(double millimetres) {
  // 0.125 gives 13, while -0.125 gives -12.
  return static_cast<int32_t>(std::floor(millimetres * 100 + 0.5));
}
