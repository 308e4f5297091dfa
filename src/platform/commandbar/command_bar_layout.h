// The saved layout of a command-bar control: a format line with its version,
// then the control's dump (interface texts, tools, bands with placements).
// The reader checks a block whole before it touches the control, so a broken
// or foreign block leaves the bars as they were.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/commandbar/command_bar_model.h"

inline constexpr std::string_view kLayoutFormatLine = "zarn-command-bar-layout 1";
// A layout block larger than this is refused unread.
inline constexpr size_t kMaxLayoutBytes = 8u * 1024u * 1024u;

// A band a layout must hold, with the tools that must stand on it (the main
// window's status bar and its three text panels).
struct LayoutRequirement {
  std::string band;
  std::vector<int32_t> tools;
};

// The whole control as a layout block.
std::string SaveLayout(const CommandBarModel& bar);

// Checks a block: size, format line and version, every record and field and
// its range, unique tool ids and band names, every placement naming a tool
// of the block, every sub-band a band of the block, and the requirement when
// one is given. On a refusal reason (when given) says why, for the log.
bool CheckLayout(std::string_view block, const LayoutRequirement* required, std::string* reason = nullptr);

// Replaces every band, tool and interface text of the control by the block's;
// false, with the control untouched, when CheckLayout refuses it.
bool LoadLayout(CommandBarModel& bar, std::string_view block, const LayoutRequirement* required,
                std::string* reason = nullptr);
