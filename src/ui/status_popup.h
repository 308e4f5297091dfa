// The main status bar with its attention panel, the drawing area's popup
// menu and the refresh of the ten recent-file entries.
#pragma once
#include <string>

#include "platform/commandbar/command_bar_model.h"

inline constexpr const char* kBandMainStatusBar = "bMainStatusBar";
inline constexpr int32_t kPanelAttention = 803;
inline constexpr int32_t kAttentionPicture = 600;

void BuildMainStatusBar(CommandBarModel& bar);
void BuildCadPopupMenu(CommandBarModel& bar, const std::string& name, const std::string& caption);
// Enables the recent-files entry and gives entry 3200 + i the file i of
// gRecentFiles (caption "&n name", description the full path), hiding the
// entries without a file; stops quietly at the first missing tool.
void RefreshRecentFileMenu(CommandBarModel& bar);
