// The program-start values of the settings and the start-up.
#include "startup/state.h"

#include "startup/techno_state.h"

void ResetStartupState() {
  gFileSettings = {};
  gSettings = {};
  gStartup = {};
  gStartupTechno = {};
  gSettingsSaveFailuresTold.clear();
}
