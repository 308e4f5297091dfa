// Factory values of the machine parameters.
#include "startup/machine_defaults.h"

void SetZarnParaMachineDefaults(int16_t toDialog, int16_t tab) {
  (void)toDialog;
  (void)tab;
}
