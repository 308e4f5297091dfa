// Group A goes off for every turning drawing, group B only on a lathe.
#include "ui/machine_mode.h"

#include "core/state.h"
#include "ui/icon_bar.h"
#include "ui/state.h"

namespace {

constexpr int32_t kGroupA[] = {1034, 1117, 1128, 1058, 1059, 1060, 1061, 1062};
// After 1137 the CAD 3D group is hidden as well when B goes off.
constexpr int32_t kGroupBTools[] = {1077, 1111, 1112, 1113, 1114, 1031, 1051, 1084, 1134, 1136, 1137};
constexpr int32_t kGroupB3D[] = {907, 1085, 1086, 1110, 1089, 1090, 1131};

void SwitchGroupA(CommandBarModel& bar, bool on) {
  for (int32_t id : kGroupA) SetToolAndCopyEnabled(bar, id, on);
}

void SwitchGroupB(CommandBarModel& bar, bool on, bool hide3D) {
  for (int32_t id : kGroupBTools) SetToolAndCopyEnabled(bar, id, on);
  if (hide3D) ShowCad3DToolGroup(bar, false);
  for (int32_t id : kGroupB3D) SetToolAndCopyEnabled(bar, id, on);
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
