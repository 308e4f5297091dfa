// The wizard's state and its checked accessors.
#include "wizard/state.h"

namespace {

// Both accessors go through this one bounds check, so no page number can index outside the array:
// 0 and 131 pass, -1 and 132 do not.
bool InRange(int32_t page) { return page >= 0 && page < kWizardPageSlots; }

}  // namespace

int16_t WizardAnswer(int32_t page) { return InRange(page) ? gWizardAnswers[static_cast<size_t>(page)] : 0; }

void SetWizardAnswer(int32_t page, int16_t answer) {
  if (InRange(page)) gWizardAnswers[static_cast<size_t>(page)] = answer;
}

int32_t WizardHistoryUpper() {
  // An emptied history gets its pageless slot back first; otherwise the result would be -1.
  if (gWizardHistory.empty()) gWizardHistory.push_back(0);
  return static_cast<int32_t>(gWizardHistory.size()) - 1;
}

void ResetWizardState() {
  gWizardKind.clear();
  gWizardPage = 0;
  gWizardAnswers.fill(0);
  // One slot, not none, so that the upper bound is 0 straight after a reset.
  gWizardHistory.assign(1, 0);
  gWizardPictureFolder.clear();
  gWizardLeft = gWizardTop = 0;
  gWizardPlaced = false;
  gWizardToolStates.clear();
  gWizardModel.clear();
  gWizardSerialNumber = 0;
  gWizardPort = 0;
  gWizardSpindleKind.clear();
  gWizardShapeType = 0;
  gWizardControllerFound = 0;
  gWizardPort1Tried = gWizardPort2Tried = gWizardPort3Tried = gWizardPort4Tried = 0;
  gWizardTestStopped = 0;
  gWizardSpindleRelay = 0;
  gWizardSavedOutputs = 0;
  gWizardSpindleOffFailed = 0;
  gWizardMachineBusy = 0;
}
