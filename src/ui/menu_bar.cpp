// The menus as tables, one per band, in the order the entries stand.
#include "ui/menu_bar.h"

#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "ui/bar_rows.h"
#include "ui/icon_bar.h"
#include "ui/status_popup.h"

namespace {

constexpr BarRow Separator() { return BarRow{.id = kSeparatorTool}; }

void Popup(CommandBarModel& bar, const std::string& name, const std::string& caption, std::span<const BarRow> rows,
           int32_t flags = kPopupFlags) {
  AddPopupBand(bar, name, caption, flags);
  AddMenuRows(bar, name, caption, rows);
}

constexpr BarRow kMainMenu[] = {
    {2000, "miFile", 2, 0, 751, true, true, "bFileMenu", 5, BuildFileMenu, kCategorySubBand},
    {2001, "miRun", 6, 0, 703, true, true, "bRunMenu", 9, BuildRunMenu, kCategorySubBand},
    {2006, "miSimulation", 10, 0, 744, false, true, "bSimulationMenu", 13, BuildSimulationRunMenu, kCategorySubBand},
    {2002, "miView", 14, 0, 0, false, true, "bViewMenu", 17, BuildViewMenu, kCategorySubBand},
    {2003, "miOption", 18, 0, 0, true, true, "bOptionMenu", 21, BuildParameterMenu, kCategorySubBand},
    {2004, "miDatabase", 22, 0, 0, false, false, "bDatabaseMenu", 25, BuildDatabaseMenu, kCategorySubBand},
    {2005, "miHelp", 26, 0, 0, true, true, "bHelpMenu", 29, BuildHelpMenu, kCategorySubBand},
    {2007, "miCadPopUpMenu", 0, 0, 0, true, false, "bCadPopUpMenu", 0, BuildCadPopupMenu, kCategoryNone,
     "CadPopUpMenu"},
};

constexpr BarRow kFileMenu[] = {
    {3001, "miFileNewTurning", 90, 91, 709},
    {2104, "miFileOpenCAD", 46, 47, 706},
    Separator(),
    {2100, "miFileNewCNC", 30, 31, 705},
    {2103, "miFileOpenCNC", 42, 43, 704},
    Separator(),
    {2105, "miFileImport", 50, 51, 713, true, true, "bFileImport", 53, BuildFileImportMenu},
    {2106, "miFileRecent", 54, 55, 714, true, true, "bFileRecent", 0, BuildRecentFileMenu},
    Separator(),
    {2107, "miFileSave", 58, 59, 701, false},
    {2108, "miFileSaveAs", 62, 63, 715, false},
    {2109, "miFileExport", 66, 67, 716, false, true, "bFileExport", 69, BuildFileExportMenu},
    Separator(),
    {2110, "miPrintPageSetup", 70, 71, 719},
    {2111, "miFilePrint", 74, 75, 700, false},
    Separator(),
    {2113, "miFileConfigOpen", 78, 79, 711},
    {2114, "miFileConfigSave", 82, 83, 712},
    Separator(),
    {2117, "miFileTemplate", 322, 323, 717, true, true, "bFileTemplate", 325, BuildTemplateMenu},
    Separator(),
};

constexpr BarRow kFileImportMenu[] = {
    {3100, "miFileOpenDXF", 98, 99, 722},
    {3101, "miFileOpenHPGL", 102, 103, 723},
    {3104, "miFileOpenBitmap", 302, 303, 726, false},
};

constexpr BarRow kFileExportMenu[] = {
    {3300, "miFileSaveAsModel2D", 110, 111, 720, false},
    {3301, "miFileSaveAsHPGL", 114, 115, 721},
};

constexpr BarRow kRecentFileMenu[] = {
    {3200, "miFileRecent0", 0, 0, 0, true, true, nullptr, 0, nullptr, kCategoryGiven, "&1"},
    {3201, "miFileRecent1", 0, 0, 0, true, true, nullptr, 0, nullptr, kCategoryGiven, "&2"},
    {3202, "miFileRecent2", 0, 0, 0, true, true, nullptr, 0, nullptr, kCategoryGiven, "&3"},
    {3203, "miFileRecent3", 0, 0, 0, true, true, nullptr, 0, nullptr, kCategoryGiven, "&4"},
    {3204, "miFileRecent4", 0, 0, 0, true, true, nullptr, 0, nullptr, kCategoryGiven, "&5"},
    {3205, "miFileRecent5", 0, 0, 0, true, true, nullptr, 0, nullptr, kCategoryGiven, "&6"},
    {3206, "miFileRecent6", 0, 0, 0, true, true, nullptr, 0, nullptr, kCategoryGiven, "&7"},
    {3207, "miFileRecent7", 0, 0, 0, true, true, nullptr, 0, nullptr, kCategoryGiven, "&8"},
    {3208, "miFileRecent8", 0, 0, 0, true, true, nullptr, 0, nullptr, kCategoryGiven, "&9"},
    {3209, "miFileRecent9", 0, 0, 0, true, true, nullptr, 0, nullptr, kCategoryGiven, "1&0"},
};

constexpr BarRow kViewMenu[] = {
    {2300, "miViewCADColor", 150, 151, 745},
    {2301, "miViewCADSize", 154, 155, 746},
    {2302, "miViewCADCoordinates", 158, 159, 747},
    {2304, "miViewCADMarkPoints", 346, 347, 1069},
    {2303, "miViewCADHelpLine", 162, 163, 0},
};

constexpr BarRow kRunMenu[] = {
    {2202, "miRunTurning", 298, 299, 708},
};

constexpr BarRow kParameterMenu[] = {
    {2400, "miOptMachine", 166, 0, 703, true, true, "bOptMachineMenu", 169, BuildMachineParameterMenu},
    {2405, "miOptWizard", 342, 343, 0},
    {2401, "miOptSimulation", 170, 0, 754, true, true, "bOptSimulationMenu", 173, BuildSimulationParameterMenu},
    {2402, "miOptCAD", 174, 0, 755, true, true, "bOptCADMenu", 177, BuildCadParameterMenu},
    {2403, "miOptCAM", 178, 0, 756, true, true, "bOptCAMMenu", 181, BuildCamParameterMenu},
    {2404, "miOptFile", 182, 0, 757, true, true, "bOptFileMenu", 185, BuildFileOptionMenu},
};

constexpr BarRow kHelpMenu[] = {
    {2600, "miHelpContent", 234, 237, 749},
    Separator(),
    {2601, "miInfoFile", 238, 239, 0, true, true, nullptr, 0, nullptr, kCategoryNone},
    {2602, "miInfoVersion", 242, 0, 0, true, true, nullptr, 0, nullptr, kCategoryNone},
};

constexpr BarRow kMachineParameterMenu[] = {
    {3403, "miOptMachShowParas", 5179, 5180, 0},
    {3402, "miOptMachLoadParas", 5175, 5176, 0},
    {3400, "miOptMachEditParas", 5181, 5182, 0},
    {3401, "miOptMachSpecial", 190, 191, 0},
};

constexpr BarRow kSimulationParameterMenu[] = {
    {3500, "miOptSimOrigin", 194, 195, 758},
    {3501, "miOptSimDetail", 198, 199, 735},
    {3502, "miOptSimSpeed", 202, 203, 736},
};

// 3602 has a name of its own: tools are found by id, but a customise list
// that shows names must tell the two apart.
constexpr BarRow kCadParameterMenu[] = {
    {3600, "miOptCADPcb", 206, 207, 730},
    {3602, "miOptCADLabel", 326, 327, 731},
};

constexpr BarRow kCamParameterMenu[] = {
    {3700, "miOptCAMScale", 214, 215, 0},
    {3701, "miOptCAMTechno", 218, 219, 0, true, true, "bOptCAMMenuTechno", 219, BuildCamTechnoStdMenu},
    {3702, "miOptCAMTools", 222, 223, 0},
    {3703, "miOptCAMToolDesc", 306, 307, 0},
    {3704, "miOptCAMToolMagazine", 318, 319, 0},
};

constexpr BarRow kCamTechnoStdMenu[] = {
    {3900, "miOptCAMTechnoStd", 278, 279, 0},
    {3901, "miOptCAMTechnoStl", 282, 283, 0},
    {3902, "miOptCAMTechnoStlZudida", 286, 287, 0},
};

constexpr BarRow kFileOptionMenu[] = {
    {3801, "miOptFileImport", 230, 231, 733},
};

constexpr BarRow kDatabaseMenu[] = {
    {2500, "miDBData", 254, 255, 0},
};

constexpr BarRow kSimulationRunMenu[] = {
    {2700, "miRunSimTable", 130, 131, 737, false},
    {2701, "miRunSimAutoZoom", 134, 135, 738, false},
    {2702, "miRunSimZoom", 138, 139, 739, false},
    {2703, "miRunSim3D", 142, 143, 740, false},
    {2704, "miRunSimNCOutPut", 146, 147, 741, false},
};

constexpr BarRow kTemplateMenu[] = {
    {4000, "miFileOpenTemplate", 330, 331, 727},
    {4001, "miFileSaveAsTemplate", 334, 335, 728, false},
    {4002, "miFileEditTemplate", 338, 339, 729, false},
};

}  // namespace

void BuildMainMenuBar(CommandBarModel& bar) {
  CommandBand& menu = bar.AddBand(kBandMainMenu);
  menu.caption = LoadResText(texts::kMainMenu);
  menu.type = kBandMenuBar;
  menu.dock = kDockTop;
  menu.flags = 864;  // 0x360
  AddMenuRows(bar, kBandMainMenu, "", kMainMenu);
}

void BuildFileMenu(CommandBarModel& bar, const std::string& name, const std::string& caption) {
  Popup(bar, name, caption, kFileMenu);
  // The exit entry carries the product name.
  CommandTool& exit = bar.AddTool(2112, "miFileExit");
  exit.caption = FormatResText1(texts::kExitWithAccel, kProductName);
  exit.tooltip = FormatResText1(texts::kExitProgram, kProductName);
  exit.pictureId = 718;
  exit.category = caption;
  bar.InsertTool(*bar.FindBand(name), 2112);
}

void BuildFileImportMenu(CommandBarModel& bar, const std::string& name, const std::string& caption) {
  Popup(bar, name, caption, kFileImportMenu);
}
void BuildRecentFileMenu(CommandBarModel& bar, const std::string& name, const std::string& caption) {
  Popup(bar, name, caption, kRecentFileMenu);
}
void BuildFileExportMenu(CommandBarModel& bar, const std::string& name, const std::string& caption) {
  Popup(bar, name, caption, kFileExportMenu);
}
void BuildViewMenu(CommandBarModel& bar, const std::string& name, const std::string& caption) {
  Popup(bar, name, caption, kViewMenu);
}
void BuildRunMenu(CommandBarModel& bar, const std::string& name, const std::string& caption) {
  Popup(bar, name, caption, kRunMenu);
}
void BuildParameterMenu(CommandBarModel& bar, const std::string& name, const std::string& caption) {
  Popup(bar, name, caption, kParameterMenu);
}
void BuildHelpMenu(CommandBarModel& bar, const std::string& name, const std::string& caption) {
  Popup(bar, name, caption, kHelpMenu, kPopupFlagsNoBit20);
}
void BuildMachineParameterMenu(CommandBarModel& bar, const std::string& name, const std::string& caption) {
  Popup(bar, name, caption, kMachineParameterMenu);
}
void BuildSimulationParameterMenu(CommandBarModel& bar, const std::string& name, const std::string& caption) {
  Popup(bar, name, caption, kSimulationParameterMenu);
}
void BuildCadParameterMenu(CommandBarModel& bar, const std::string& name, const std::string& caption) {
  Popup(bar, name, caption, kCadParameterMenu);
}
void BuildCamParameterMenu(CommandBarModel& bar, const std::string& name, const std::string& caption) {
  Popup(bar, name, caption, kCamParameterMenu);
}
void BuildCamTechnoStdMenu(CommandBarModel& bar, const std::string& name, const std::string& caption) {
  Popup(bar, name, caption, kCamTechnoStdMenu);
}
void BuildFileOptionMenu(CommandBarModel& bar, const std::string& name, const std::string& caption) {
  Popup(bar, name, caption, kFileOptionMenu);
}
void BuildDatabaseMenu(CommandBarModel& bar, const std::string& name, const std::string& caption) {
  Popup(bar, name, caption, kDatabaseMenu);
}
void BuildSimulationRunMenu(CommandBarModel& bar, const std::string& name, const std::string& caption) {
  Popup(bar, name, caption, kSimulationRunMenu);
}
void BuildTemplateMenu(CommandBarModel& bar, const std::string& name, const std::string& caption) {
  Popup(bar, name, caption, kTemplateMenu);
}
