// The main menu bar and every menu below it: File with import, recent files,
// export and templates; Machine; Simulation; View; Parameters with its five
// submenus; Database; Help; and the hidden carrier of the drawing-area popup.
#pragma once
#include <string>

#include "platform/commandbar/command_bar_model.h"

inline constexpr const char* kBandMainMenu = "bMainMenu";
inline constexpr const char* kBandFileMenu = "bFileMenu";
inline constexpr const char* kBandFileRecent = "bFileRecent";
inline constexpr const char* kBandCadPopup = "bCadPopUpMenu";

void BuildMainMenuBar(CommandBarModel& bar);
// Each builder adds its popup band (name, caption) and its entries, whose
// category is the caption.
void BuildFileMenu(CommandBarModel& bar, const std::string& name, const std::string& caption);
void BuildFileImportMenu(CommandBarModel& bar, const std::string& name, const std::string& caption);
void BuildRecentFileMenu(CommandBarModel& bar, const std::string& name, const std::string& caption);
void BuildFileExportMenu(CommandBarModel& bar, const std::string& name, const std::string& caption);
void BuildViewMenu(CommandBarModel& bar, const std::string& name, const std::string& caption);
void BuildRunMenu(CommandBarModel& bar, const std::string& name, const std::string& caption);
void BuildParameterMenu(CommandBarModel& bar, const std::string& name, const std::string& caption);
void BuildHelpMenu(CommandBarModel& bar, const std::string& name, const std::string& caption);
void BuildMachineParameterMenu(CommandBarModel& bar, const std::string& name, const std::string& caption);
void BuildSimulationParameterMenu(CommandBarModel& bar, const std::string& name, const std::string& caption);
void BuildCadParameterMenu(CommandBarModel& bar, const std::string& name, const std::string& caption);
void BuildCamParameterMenu(CommandBarModel& bar, const std::string& name, const std::string& caption);
void BuildCamTechnoStdMenu(CommandBarModel& bar, const std::string& name, const std::string& caption);
void BuildFileOptionMenu(CommandBarModel& bar, const std::string& name, const std::string& caption);
void BuildDatabaseMenu(CommandBarModel& bar, const std::string& name, const std::string& caption);
void BuildSimulationRunMenu(CommandBarModel& bar, const std::string& name, const std::string& caption);
void BuildTemplateMenu(CommandBarModel& bar, const std::string& name, const std::string& caption);
