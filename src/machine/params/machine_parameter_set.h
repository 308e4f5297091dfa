// The machine parameter set as the machine area names it. The table lives
// with the settings, whose readers and writers walk the same rows.
#pragma once
#include "startup/settings/machine_parameter_table.h"
