// Next, Back, Cancel and closing over the transition table.
#include "wizard/page_engine.h"

#include <string>

#include "wizard/model_defaults.h"
#include "wizard/state.h"

namespace {

// Only the page numbers are used in this file: IsWizardPage tests against them and ShowPage
// receives the number, not the procedure name. A page missing here cannot be reached by Next.
constexpr WizardPageEntry kPages[] = {
    {4, "ShowWizardPagePartKind"},
    {5, "ShowWizardPageFormKind"},
    {10, "ShowWizardPageShapeChoice"},
    {12, "ShowWizardPageReferencePoint"},
    {13, "ShowWizardPageDesignMore"},
    {40, "ShowWizardPageCircleCentre"},
    {41, "ShowWizardPageCircleRadius"},
    {100, "ShowWizardPageBrowserHint"},
    {101, "ShowWizardPageUseMachine"},
    {102, "ShowWizardPageMachineKind"},
    {103, "ShowWizardPageLatheSetup"},
    {104, "ShowWizardPageMachineModel"},
    {105, "ShowWizardPageConnectMachine"},
    {106, "ShowWizardPageSerialNumber"},
    {107, "ShowWizardPagePowerLed"},
    {108, "ShowWizardPageEStopCheck"},
    {109, "ShowWizardPagePortChoice"},
    {110, "ShowWizardPageEStopRetry"},
    {111, "ShowWizardPageCableHint"},
    {112, "ShowWizardPageConnectionTest"},
    {113, "ShowWizardPageConnectionHotline"},
    {114, "ShowWizardPageHomingTest"},
    {115, "ShowWizardPageEStopNotice"},
    {116, "ShowWizardPageDustExtraction"},
    {117, "ShowWizardPageGuardShield"},
    {118, "ShowWizardPageSpindleChoice"},
    {119, "ShowWizardPageSpindleTest"},
    {120, "ShowWizardPageSpindleQuestion"},
    {121, "ShowWizardPageSpecialSpindleDone"},
    {122, "ShowWizardPageSpindleHotline"},
    {123, "ShowWizardPageSpeedHint"},
    {124, "ShowWizardPageHomingDecision"},
    {125, "ShowWizardPageStatusPanel"},
    {126, "ShowWizardPageHomingNotice"},
    {127, "ShowWizardPagePortNotFound"},
    {128, "ShowWizardPageSpindleTestNotice"},
    {129, "ShowWizardPageMotorSwitch"},
    {130, "ShowWizardPageSuccess"},
    {131, "ShowWizardPageAborted"},
};

constexpr int32_t kAbortedPage = 131;

// The first slot, the 0 that a start or a close puts there, is kept.
void DropLastHistorySlot() {
  if (WizardHistoryUpper() > 0) gWizardHistory.pop_back();
}

// Runs after WizardNextPage has pushed the page being left. kDrop therefore removes that page, so
// that Back later skips it: leaving page 5 with history 0, 4 makes it 0, 4, 5, and the drop makes
// it 0, 4 again.
void RunEffect(WizardPageView& view, const WizardEffectStep& step, const WizardChoice& choice) {
  const int32_t p = choice.listIndex;
  switch (step.effect) {
    case WizardEffect::kNone: break;
    case WizardEffect::kDrop: DropLastHistorySlot(); break;
    case WizardEffect::kShapeType: gWizardShapeType = step.value; break;
    case WizardEffect::kModelFromList:
      // List positions 0 to 9 stand for models 1 to 10; with any other position the model chosen
      // earlier stays.
      if (p >= 0 && p <= 9) gWizardModel = WizardModelName(p + 1);
      break;
    case WizardEffect::kSerialNumber: gWizardSerialNumber = static_cast<int16_t>(step.value); break;
    case WizardEffect::kPortFromList: gWizardPort = static_cast<int16_t>(p + 1); break;
    case WizardEffect::kSpindleKind: gWizardSpindleKind = step.text; break;
    case WizardEffect::kClearTestStopped: gWizardTestStopped = 0; break;
    // Both default steps go through the view, so a derived view can replace what they save.
    case WizardEffect::kApplyModelDefaults: view.ApplyMachineModelDefaults(); break;
    case WizardEffect::kSaveTechnoDefaults: view.SaveWizardTechnoDefaults(); break;
  }
}

}  // namespace

// The leading :: picks the free function; without it the member would call itself endlessly.
void WizardPageView::ApplyMachineModelDefaults() { ::ApplyMachineModelDefaults(); }
void WizardPageView::SaveWizardTechnoDefaults() { ::SaveWizardTechnoDefaults(); }

std::span<const WizardPageEntry> WizardDispatcherTable() { return kPages; }

bool IsWizardPage(int32_t page) {
  for (const WizardPageEntry& e : kPages)
    if (e.page == page) return true;
  return false;
}

// StartWizardMachineJob sets the flag to -1 and its end callback sets it back to 0.
bool WizardNavigationLocked() { return gWizardMachineBusy != 0; }

void ShowWizardPage(WizardPageView& view, int32_t page) {
  if (IsWizardPage(page)) view.ShowPage(page);
}

// The order matters: the choice is read while the controls still show it, the page is pushed
// before the effects that may drop it, and answer and effects are stored before the next page is
// shown. The page number is held in a local, so the way back at the end does not depend on
// gWizardPage staying unchanged.
void WizardNextPage(WizardPageView& view) {
  if (WizardNavigationLocked()) return;
  const WizardChoice choice = view.ReadChoice();
  const int32_t page = gWizardPage;
  WizardHistoryUpper();
  gWizardHistory.push_back(page);
  view.HideWizardPageControls();
  view.HideWindow();
  int32_t optionFound = -1;
  const WizardTransition* row = FindWizardTransition(page, choice, optionFound);
  if (row != nullptr) {
    // kKeep leaves the answer stored earlier for this page; kOptionFound stores the option index
    // that the table lookup reported through optionFound.
    switch (row->answer) {
      case WizardAnswerRule::kKeep: break;
      case WizardAnswerRule::kValue: SetWizardAnswer(page, row->value); break;
      case WizardAnswerRule::kListPosition: SetWizardAnswer(page, static_cast<int16_t>(choice.listIndex)); break;
      case WizardAnswerRule::kOptionFound: SetWizardAnswer(page, static_cast<int16_t>(optionFound)); break;
    }
    for (const WizardEffectStep& step : row->effects) RunEffect(view, step, choice);
    // CloseWizard has already reset the history, so nothing after it may run.
    if (row->next == kWizardNextClose) {
      CloseWizard(view);
      return;
    }
    // The page is tested here although ShowWizardPage tests it too: the window is already hidden,
    // and an unknown number would otherwise show nothing.
    if (row->next != kWizardNextNone && IsWizardPage(row->next)) {
      ShowWizardPage(view, row->next);
      return;
    }
  }
  // A choice that leads nowhere: the page comes back as it was, off the
  // history, so the user can choose again or cancel.
  if (WizardHistoryUpper() > 0 && gWizardHistory.back() == page) gWizardHistory.pop_back();
  // The test for page before the pop is needed because a kDrop effect may have removed it already,
  // and a blind pop would then lose an earlier page.
  ShowWizardPage(view, page);
}

// The page being left is not kept. From page 10 with history 0, 4, 5, Back shows 5 and leaves 0,
// 4. Stored answers and effects are not undone.
void WizardPreviousPage(WizardPageView& view) {
  if (WizardNavigationLocked() || WizardHistoryUpper() <= 0) return;
  view.HideWizardPageControls();
  view.HideWindow();
  const int32_t page = gWizardHistory.back();
  gWizardHistory.pop_back();
  ShowWizardPage(view, page);
}

void CancelWizard(WizardPageView& view) {
  if (WizardNavigationLocked()) return;
  view.HideWizardPageControls();
  if (gWizardKind == kWizardKindPartDesign) {
    CloseWizard(view);
    return;
  }
  if (gWizardKind != kWizardKindCommissioning) return;
  // Cancel on the aborted page has to close, or it would only show the same page again.
  if (gWizardPage == kAbortedPage)
    CloseWizard(view);
  else
    ShowWizardPage(view, kAbortedPage);
}

void CloseWizard(WizardPageView& view) {
  view.UnloadWindows();
  view.RestoreMainToolStates();
  // The same single 0 that the starters set, which Back treats as empty.
  gWizardHistory.assign(1, 0);
}
