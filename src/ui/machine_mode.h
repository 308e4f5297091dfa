// Tools that switch off for turning drawings: the machine mode word and the
// two groups of mode-dependent tools with their customise copies.
#pragma once
#include <cstdint>

#include "platform/commandbar/command_bar_model.h"

// 0 milling work, 1 turning drawing on a machine that is no lathe, 2 turning
// drawing on a lathe.
int16_t MachineModeWord(int16_t latheMode, int16_t latheMachine);
// Applies the mode of gLatheMode and gMachineIsLathe when it differs from
// gToolMachineMode; every failing step is skipped.
void UpdateToolsForMachineMode(CommandBarModel& bar);
// Tools that a bar layout file brought, with the enabled states they were
// saved with in whatever mode: back to milling work's state (both groups
// on), then the current mode applied to them.
void ApplyMachineModeToLoadedTools(CommandBarModel& bar);
// The tool and its customise copy (id + 20000), each skipped when missing.
void SetToolAndCopyEnabled(CommandBarModel& bar, int32_t id, bool enabled);
