// Start values of the program run's state.
#include "machine/run/run_state.h"

void ResetRunState() {
  gRunActive = 0;
  gRunMessageActive = 0;
  gRunMainWindowMode = 0;
  gZarnAnalogValue = 0;
  gSavedAnalogValue = 0;
  gCAxisSpindleDir = 0;
  gCAxisSpindleSpeed = 0;
  gZarnFeedAtAbort = 5;
  gProgramZShift = 0;
  gListZShift = 0;
  gProbeActive = 0;
}
