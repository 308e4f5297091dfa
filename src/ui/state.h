// State of the bars: the machine mode last applied to the mode-dependent
// tools.
#pragma once
#include <cstdint>

// 0 milling work, 1 turning drawing on a machine that is no lathe, 2 turning
// drawing on a lathe; 0 at program start.
inline int16_t gToolMachineMode = 0;

void ResetUiState();
