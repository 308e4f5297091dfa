// The main status bar with its attention panel, the drawing area's popup
// menu and the refresh of the ten recent-file entries.
#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "platform/commandbar/command_bar_model.h"

inline constexpr const char* kBandMainStatusBar = "bMainStatusBar";
inline constexpr int32_t kPanelAttention = 803;
inline constexpr int32_t kAttentionPicture = 600;

void BuildMainStatusBar(CommandBarModel& bar);
// A status bar's panel: a label whose caption is a resource text.
struct StatusPanelRow {
  int32_t id;
  const char* name;
  int32_t textId;
  int16_t style;
  int32_t picture;  // kStylePicture: the panel's picture; 0 for none
  int16_t look;
  bool visible;
};
// The band of a status bar (caption "Haupt-Statuszeile", not customised)
// with its panels in order; the main window's and the section window's.
void BuildStatusBar(CommandBarModel& bar, const std::string& bandName, std::span<const StatusPanelRow> panels);
void BuildCadPopupMenu(CommandBarModel& bar, const std::string& name, const std::string& caption);
// Enables the recent-files entry and gives entry 3200 + i the file i of
// gRecentFiles (caption "&n name", description the full path), hiding the
// entries without a file; stops quietly at the first missing tool.
void RefreshRecentFileMenu(CommandBarModel& bar);
