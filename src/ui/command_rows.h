// The rows of the drawing commands and bar tools (ui/command_rows.inc) as the
// bars read them: the title, the flags and the tool a bar creates for an id.
// The drawing engine expands the same rows with their steps.
#pragma once
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "core/command_ids.h"
#include "core/text/text_ids.h"

// ---- Flags of a row (bits).
// A click leaves the previous point (gPrevPointX/Y) where it was.
inline constexpr uint32_t kKeepsPreviousPoint = 1u << 0;
// The first click takes the extended stage (the dash word handed on, no
// preview drawn by the tail).
inline constexpr uint32_t kExtendedFirstClick = 1u << 1;
// Chosen again while it is active, the command is set up afresh; every other
// command is left alone then.
inline constexpr uint32_t kSetUpAfresh = 1u << 2;
// No bar tool starts it: its entry among the further functions makes it the
// active command.
inline constexpr uint32_t kFurtherFunction = 1u << 3;
// Off for every turning drawing (machine-mode group A).
inline constexpr uint32_t kOffForTurning = 1u << 4;
// Off on a lathe (machine-mode group B).
inline constexpr uint32_t kOffOnLathe = 1u << 5;
// Its category's show operation shows it only while it is enabled.
inline constexpr uint32_t kShownWhileEnabled = 1u << 6;

// The tool the bars create for an id.
struct CommandIcon {
  const char* name = nullptr;  // nullptr: no bar creates a tool for the id
  int32_t captionId = 0;       // resource text
  int32_t tooltipId = 0;       // resource text
  int32_t picture = 0;         // resource picture; 0: the tool shows its caption
  // The header of a category whose show operation walks the tool although
  // the category does not create it; 0 for none.
  int32_t showWith = 0;
};

struct CommandBarRow {
  int32_t id = 0;
  int32_t titleText = 0;  // resource text; 0 for a tool that is no command
  uint32_t flags = 0;
  CommandIcon icon;

  constexpr bool Has(uint32_t flag) const { return (flags & flag) != 0; }
};

// True when the rows' ids rise strictly: the lookups search by halving.
template <class Row, size_t N>
constexpr bool IdsAscending(const std::array<Row, N>& rows) {
  for (size_t i = 1; i < N; ++i)
    if (!(rows[i - 1].id < rows[i].id)) return false;
  return true;
}

// clang-format off
#define COMMAND(id, title, prompt, mode, pick, flags, setUp, firstClick, laterClick, tool, icon) \
  CommandBarRow{id, title, flags, icon},
#define TOOL(id, tool, flags, icon) CommandBarRow{id, 0, flags, icon},
#define ICON(name, caption, tooltip, picture, showWith) CommandIcon{name, caption, tooltip, picture, showWith}
#define NO_ICON CommandIcon{}
inline constexpr std::array kCommandBarRows = std::to_array<CommandBarRow>({
#include "ui/command_rows.inc"
});
#undef COMMAND
#undef TOOL
#undef ICON
#undef NO_ICON
// clang-format on
static_assert(IdsAscending(kCommandBarRows), "ui/command_rows.inc must list its ids in ascending order");

// Every command the code names by its id has its row.
constexpr bool HasCommandBarRow(int32_t id) {
  return std::ranges::any_of(kCommandBarRows, [id](const CommandBarRow& row) { return row.id == id; });
}
#define ZARN_COMMAND_HAS_ROW(name, id) static_assert(HasCommandBarRow(name), #name " names an id without a row");
ZARN_NAMED_COMMANDS(ZARN_COMMAND_HAS_ROW)
#undef ZARN_COMMAND_HAS_ROW

// Every tool a row creates names its caption and its tool tip.
static_assert(std::ranges::none_of(kCommandBarRows,
                                   [](const CommandBarRow& row) {
                                     return row.icon.name != nullptr &&
                                            (row.icon.captionId == 0 || row.icon.tooltipId == 0);
                                   }),
              "an ICON in ui/command_rows.inc names no caption or no tool tip");

// The index of id's row; kCommandBarRows.size() for an id without one.
// Indices, not pointers, so that the compile-time checks stay constant
// expressions under the sanitizers too (GCC does not fold a comparison of an
// instrumented array element's address with nullptr).
constexpr size_t FindCommandBarIndex(int32_t id) {
  size_t lo = 0, hi = kCommandBarRows.size();
  while (lo < hi) {
    const size_t mid = lo + (hi - lo) / 2;
    if (kCommandBarRows[mid].id < id)
      lo = mid + 1;
    else
      hi = mid;
  }
  return lo < kCommandBarRows.size() && kCommandBarRows[lo].id == id ? lo : kCommandBarRows.size();
}

// The row of id; nullptr for an id without one.
constexpr const CommandBarRow* FindCommandBarRow(int32_t id) {
  const size_t i = FindCommandBarIndex(id);
  return i < kCommandBarRows.size() ? &kCommandBarRows[i] : nullptr;
}

// True when a bar can create a tool for id from its row.
constexpr bool HasCommandIcon(int32_t id) {
  const size_t i = FindCommandBarIndex(id);
  return i < kCommandBarRows.size() && kCommandBarRows[i].icon.name != nullptr;
}
