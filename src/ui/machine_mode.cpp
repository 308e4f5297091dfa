// Group A (the rows flagged kOffForTurning) goes off for every turning
// drawing, group B (kOffOnLathe, with the CAD 3D header) only on a lathe.
#include "ui/machine_mode.h"

#include "core/mode_state.h"
#include "ui/command_rows.h"
#include "ui/icon_bar.h"
#include "ui/state.h"

namespace {

// The header of the CAD 3D category, switched with group B.
constexpr int32_t kCad3DHeader = 907;

void SwitchFlagged(CommandBarModel& bar, uint32_t flag, bool on) {
  for (const CommandBarRow& row : kCommandBarRows)
    if (row.Has(flag)) SetToolAndCopyEnabled(bar, row.id, on);
}

void SwitchGroupA(CommandBarModel& bar, bool on) { SwitchFlagged(bar, kOffForTurning, on); }

// When B goes off on a lathe the CAD 3D category is hidden as well.
void SwitchGroupB(CommandBarModel& bar, bool on, bool hide3D) {
  SwitchFlagged(bar, kOffOnLathe, on);
  if (hide3D) ShowCad3DToolGroup(bar, false);
  SetToolAndCopyEnabled(bar, kCad3DHeader, on);
}

}  // namespace

int16_t MachineModeWord(int16_t latheMode, int16_t latheMachine) {
  if (latheMode == 0) return 0;
  return latheMachine != 0 ? 2 : 1;
}

void SetToolAndCopyEnabled(CommandBarModel& bar, int32_t id, bool enabled) {
  bar.SetEnabled(id, enabled);
  bar.SetEnabled(id + kCustomiseCopyOffset, enabled);
}

void UpdateToolsForMachineMode(CommandBarModel& bar) {
  const int16_t mode = MachineModeWord(gLatheMode, gMachineIsLathe);
  if (mode == gToolMachineMode) return;
  if (gLatheMode != 0) {
    if (gToolMachineMode == 0) SwitchGroupA(bar, false);
    if (gMachineIsLathe != 0)
      SwitchGroupB(bar, false, true);
    else if (gToolMachineMode == 2)
      SwitchGroupB(bar, true, false);
  } else {
    SwitchGroupA(bar, true);
    if (gToolMachineMode == 2) SwitchGroupB(bar, true, false);
  }
  if (const CommandTool* cam = bar.FindTool(900); cam != nullptr && cam->checked) ShowCamToolGroup(bar, true);
  bar.RecalcLayout();
  gToolMachineMode = mode;
}

void ApplyMachineModeToLoadedTools(CommandBarModel& bar) {
  SwitchGroupA(bar, true);
  SwitchGroupB(bar, true, false);
  gToolMachineMode = 0;
  UpdateToolsForMachineMode(bar);
}
