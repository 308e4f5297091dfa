// The surface section window's bars in its own control: the status bar with
// four panels, the icon bar with seven categories, the hidden band of
// customise copies, the categories' open and close routines, and applying
// and capturing the window's stored layout.
#pragma once
#include <cstdint>
#include <string>

#include "platform/commandbar/command_bar_model.h"

inline constexpr const char* kBandSectionStatusBar = "bSurfSchnittStatusBar";
inline constexpr const char* kBandSectionIconMenu = "bSurfSchnittIconMenu";
inline constexpr const char* kBandSectionDummyIconMenu = "bDummySurfSchnittIconMenu";

void BuildSectionStatusBar(CommandBarModel& bar);
// Delimiters, headers, command tools, both bands and the copies; opens only
// the CAD standard category, whose header 904 is checked.
void BuildSectionIconMenu(CommandBarModel& bar);

void CreateSectionSettingTools(CommandBarModel& bar, CommandBand& band, const std::string& category);
void CreateSectionViewTools(CommandBarModel& bar, CommandBand& band, const std::string& category);
void CreateSectionEditTools(CommandBarModel& bar, CommandBand& band, const std::string& category);
void CreateSectionConvertTools(CommandBarModel& bar, CommandBand& band, const std::string& category);
void CreateSectionCadTools(CommandBarModel& bar, CommandBand& band, const std::string& category);
void CreateSectionCadSpecialTools(CommandBarModel& bar, CommandBand& band, const std::string& category);
void CreateSectionSymbolTools(CommandBarModel& bar, CommandBand& band, const std::string& category);

// Each shows or hides its category's tools (missing ones skipped) and
// recomputes the layout.
void ShowSectionSettingToolGroup(CommandBarModel& bar, bool show);
void ShowSectionViewToolGroup(CommandBarModel& bar, bool show);
void ShowSectionEditToolGroup(CommandBarModel& bar, bool show);
void ShowSectionConvertToolGroup(CommandBarModel& bar, bool show);
void ShowSectionCadToolGroup(CommandBarModel& bar, bool show);
void ShowSectionCadSpecialToolGroup(CommandBarModel& bar, bool show);
void ShowSectionSymbolToolGroup(CommandBarModel& bar, bool show);

// The open and close routine of a header's command number; nullptr for none.
using SectionGroupFunction = void (*)(CommandBarModel& bar, bool show);
SectionGroupFunction FindSectionToolGroup(int32_t headerCommand);

// At the end of customising: copies (id above 20000) placed on the icon bar
// stand for their source tool again, without a category.
void ResetCustomizedSectionTools(CommandBarModel& bar);

// Rebuilds every bar of the section control from gSectionBarLayout, or the
// default bars; the same texts and user-level rule as the main control.
void ApplySectionBarLayout(CommandBarModel& bar, int16_t userLevel);
// While the section window is open, its live layout becomes gSectionBarLayout.
void CaptureSectionBarLayout(const CommandBarModel& bar);
