// The table of the drawing commands and bar tools as the engine reads it: for
// every id its title and first prompt (resource texts), the rubber band
// pointer tracking draws (input mode), what the hover search may pick, its
// flags, and its steps: the set-up run when it becomes active, its first and
// later clicks, and the action of the tool that starts it. The rows are
// ui/command_rows.inc; ui/command_rows.h holds the flags.
#pragma once
#include <cstdint>
#include <span>

#include "drawing/commands/input_mode.h"
#include "ui/command_rows.h"

// The hover search stays off for the row (unless construction snap is on).
inline constexpr int16_t kNoPick = -1;

using CommandStep = void (*)();
using ToolAction = void (*)(int32_t id);

struct DrawingCommand {
  int32_t id = 0;
  int32_t titleText = 0;   // 0: a bar tool that is no command
  int32_t promptText = 0;
  InputMode inputMode = InputMode::kLineFromAnchor;
  int16_t pickKind = kNoPick;
  uint32_t flags = 0;
  CommandStep setUp = nullptr;       // nullptr: nothing further
  CommandStep firstClick = nullptr;  // nullptr: the click only runs the tail
  CommandStep laterClick = nullptr;
  ToolAction toolAction = nullptr;   // nullptr: no tool starts it

  constexpr bool IsCommand() const { return titleText != 0; }
  constexpr bool Has(uint32_t flag) const { return (flags & flag) != 0; }
};

// Every row, ascending by id.
std::span<const DrawingCommand> DrawingCommands();
// The row of id, command or tool; nullptr for an id without one.
const DrawingCommand* FindDrawingCommand(int32_t id);
// The row of a command the engine can make active; nullptr for any other id.
const DrawingCommand* FindCadFunctionRow(int32_t id);
