// Factory values of the machine parameters.
#pragma once
#include <cstdint>

// toDialog 0: sets the stored machine parameters to their factory values;
// non-zero: fills one tab of the machine-parameter window.
void SetZarnParaMachineDefaults(int16_t toDialog, int16_t tab);
