// The command line of the manual-control window: the case rule of typed
// blocks and the history of the blocks that ran. Plain.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

inline constexpr size_t kManualHistorySize = 20;

// ResetMachineState (machine/state.h) puts the block back as at program start.
// The last block typed on the command line that ran without error.
inline std::string gLastManualBlock;

// Upper case, except a block beginning with G61 (its engraving text keeps
// the case typed).
std::string ManualBlockCase(const std::string& text);
// A block that ran: at the top unless an equal one is listed, the oldest
// beyond twenty dropped. False when the list stays as it was.
bool AddManualHistory(std::vector<std::string>& history, const std::string& block);
