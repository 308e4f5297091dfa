// The program-start values of the settings and the start-up.
#include "startup/state.h"

void ResetStartupState() {
  gFileSettings = {};
  gSettings = {};
  gStartup = {};
}
