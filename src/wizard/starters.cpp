// The starters' settings and the saved tool states.
#include "wizard/starters.h"

#include "wizard/state.h"

namespace {

// Disabled by the commissioning start only; the part design leaves them alone.
constexpr int32_t kMachineTools[] = {2001, 2202, 2400};

// The given position counts only for the first start; later starts keep gWizardLeft and
// gWizardTop, while kind, folder and history are set anew each time.
void Begin(const char* kind, const std::string& pictureFolder, int32_t left, int32_t top) {
  gWizardKind = kind;
  gWizardPictureFolder = pictureFolder;
  gWizardHistory.assign(1, 0);
  if (!gWizardPlaced) {
    gWizardLeft = left;
    gWizardTop = top;
    gWizardPlaced = true;
  }
}

}  // namespace

std::span<const int32_t> WizardMachineToolIds() { return kMachineTools; }

void PrepareCommissioningWizard(const std::string& pictureFolder, WizardToolAccess& tools, int32_t defaultLeft,
                                int32_t defaultTop) {
  Begin(kWizardKindCommissioning, pictureFolder, defaultLeft, defaultTop);
  for (int32_t id : kMachineTools) {
    const std::optional<bool> enabled = tools.ToolEnabled(id);
    // A tool without a reported state is neither saved nor disabled, so the restore does not touch
    // it.
    if (!enabled) continue;
    // A state saved by an earlier start that never closed stays the one to restore.
    gWizardToolStates.emplace(id, static_cast<int16_t>(*enabled ? -1 : 0));
    // Must follow the query above, which would otherwise read the disabled state.
    tools.SetToolEnabled(id, false);
  }
}

void PreparePartDesignWizard(const std::string& pictureFolder, int32_t defaultLeft, int32_t defaultTop) {
  Begin(kWizardKindPartDesign, pictureFolder, defaultLeft, defaultTop);
}

void RestoreWizardToolStates(WizardToolAccess& tools) {
  for (const auto& [id, flag] : gWizardToolStates) tools.SetToolEnabled(id, flag == -1);
  // Emptied so that the next start can save fresh states; emplace would keep the old ones.
  gWizardToolStates.clear();
}
