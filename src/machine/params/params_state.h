// Global state of the machine parameter dialog.
#pragma once
#include <cstdint>

// ---- Machine parameter dialog -----------------------------------------------
// 1 while frmZarnPara is a read-only view; its sub-windows then open
// restricted too. ResetMachineParamsDialogState puts it back.
inline int16_t gZarnParaReadOnly = 0;
// Test mode of the machine settings window: -1 on (manual control and the
// simulation offer their step-by-step runs), 0 off; never saved.
inline int16_t gTestMode = 0;
void ResetMachineParamsDialogState();
