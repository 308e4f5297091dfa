// The command table: the rows of ui/command_rows.inc with their texts, input
// modes, pick kinds, flags and steps.
#include "drawing/commands/command_table.h"

#include <algorithm>
#include <array>

#include "drawing/commands/annotation_steps.h"
#include "drawing/commands/command_actions.h"
#include "drawing/commands/command_steps.h"
#include "drawing/commands/delete_command.h"
#include "drawing/commands/editing_steps.h"
#include "drawing/commands/service_steps.h"

namespace {

// clang-format off
#define COMMAND(id, title, prompt, mode, pick, flags, setUp, firstClick, laterClick, tool, icon) \
  DrawingCommand{id, title, prompt, InputMode::mode, pick, flags, setUp, firstClick, laterClick, tool},
// A tool row gets titleText 0, the value IsCommand() tests, so FindCadFunctionRow answers nullptr
// for it. The icon argument is accepted but not stored in this table.
#define TOOL(id, tool, flags, icon) \
  DrawingCommand{id, 0, 0, InputMode::kLineFromAnchor, kNoPick, flags, nullptr, nullptr, nullptr, tool},
constexpr std::array kRows = std::to_array<DrawingCommand>({
#include "ui/command_rows.inc"
});
#undef COMMAND
#undef TOOL
// clang-format on
static_assert(IdsAscending(kRows), "ui/command_rows.inc must list its ids in ascending order");
// A command bar table with more or fewer rows than this one stops the build.
static_assert(kRows.size() == kCommandBarRows.size());

}  // namespace

std::span<const DrawingCommand> DrawingCommands() { return kRows; }

const DrawingCommand* FindDrawingCommand(int32_t id) {
  const auto it =
      std::lower_bound(kRows.begin(), kRows.end(), id, [](const DrawingCommand& r, int32_t v) { return r.id < v; });
  // lower_bound relies on the ascending ids asserted above and stops at the first id not below the
  // one asked for. With ids 10, 20 and 30, asking for 25 lands on 30 and the comparison rejects
  // it; 40 lands on end(), which must be tested before it is dereferenced.
  return it != kRows.end() && it->id == id ? &*it : nullptr;
}

const DrawingCommand* FindCadFunctionRow(int32_t id) {
  const DrawingCommand* row = FindDrawingCommand(id);
  return row != nullptr && row->IsCommand() ? row : nullptr;
}
