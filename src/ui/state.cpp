// Start values of the bars' state.
#include "ui/state.h"

void ResetUiState() {
  gToolMachineMode = 0;
  MakeLayoutEmpty(gMainBarLayout);
  MakeLayoutEmpty(gSectionBarLayout);
  gSectionWindowHost = nullptr;
}
