// One row per tool of a built bar: the builders walk such tables, so a menu
// or a category is its table and nothing else.
#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "platform/commandbar/command_bar_model.h"
#include "ui/command_rows.h"

// Fills the popup band a menu tool opens: band name and caption text.
using SubBandBuilder = void (*)(CommandBarModel& bar, const std::string& bandName, const std::string& caption);

enum RowCategory : int16_t {
  kCategoryGiven = 0,     // the category text the builder was given
  kCategoryNone = 1,      // the empty text
  kCategorySubBand = 2,   // the caption of the band the tool opens
};

// A menu entry's key: a Windows virtual-key code (0 for none) and the shift
// state with it (1 Shift, 2 Ctrl, 4 Alt). The main window runs the entry on
// it as its click does, whatever control has the focus.
struct MenuKey {
  int16_t key = 0;
  int16_t shift = 0;
};

struct BarRow {
  int32_t id = 0;
  // nullptr: the row places the existing tool of that id again (the shared
  // separator 999, a delimiter line).
  const char* name = nullptr;
  int32_t captionId = 0;      // resource text; 0 for none
  int32_t tooltipId = 0;      // resource text; 0 for none
  int32_t picture = 0;        // resource picture; 0 for none
  bool enabled = true;
  bool visible = true;
  const char* subBand = nullptr;  // band the tool opens
  int32_t subCaptionId = 0;       // caption of that band; 0 for the empty text
  SubBandBuilder builder = nullptr;
  int16_t category = kCategoryGiven;
  const char* fixedCaption = nullptr;  // a caption that is no resource text
  MenuKey key = {};
};

// Adds a popup band: caption, type popup, the flag word, customising off.
CommandBand& AddPopupBand(CommandBarModel& bar, const std::string& name, const std::string& caption, int32_t flags);
// Menu tools: type button, style text, unchecked, command number = id; each
// is appended to the band with all its properties set, then its sub-band is
// built where the row names a builder.
void AddMenuRows(CommandBarModel& bar, const std::string& bandName, const std::string& category,
                 std::span<const BarRow> rows);
// A place in an icon category: a tool created from the command row of its id,
// or an existing tool (a delimiter line) placed again.
struct IconPlace {
  int32_t id = 0;
  bool placeAgain = false;
  const char* name = nullptr;  // a name other than the row's; nullptr: the row's
};
constexpr IconPlace Tool(int32_t id) { return IconPlace{.id = id}; }
constexpr IconPlace RenamedTool(int32_t id, const char* name) { return IconPlace{.id = id, .name = name}; }
constexpr IconPlace Delimiter(int32_t id) { return IconPlace{.id = id, .placeAgain = true}; }

// True when every tool of a category has a command row with an icon; the
// bars check their categories with it at compile time, so a list with an id
// the rows do not know fails to build.
constexpr bool EveryToolHasAnIcon(std::span<const IconPlace> places) {
  for (const IconPlace& place : places)
    if (!place.placeAgain && !HasCommandIcon(place.id)) return false;
  return true;
}

// Icon tools of a category from their command rows: caption, tool tip, type
// button, style picture, unchecked and hidden.
void AddIconRows(CommandBarModel& bar, CommandBand& band, const std::string& category,
                 std::span<const IconPlace> places);

inline constexpr int32_t kPopupFlags = 611;       // 0x263
inline constexpr int32_t kPopupFlagsNoBit20 = 579;  // 0x243
