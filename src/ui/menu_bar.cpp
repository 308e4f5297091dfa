// The menus as tables, one per band, in the order the entries stand.
#include "ui/menu_bar.h"

#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "ui/bar_rows.h"
#include "ui/icon_bar.h"
#include "ui/status_popup.h"

namespace {

// Fills a command bar model with the main menu bar and its popup bands from constant row tables.
// BuildMainMenuBar adds the top band and hands kMainMenu to AddMenuRows; a row that opens a band
// carries the band's name, its caption text and a pointer to its builder. The builders defined
// here go through Popup, which adds the band and passes that menu's own table to AddMenuRows.
// Nesting is thus written down in the tables: kMainMenu leads to kParameterMenu, that to
// kCamParameterMenu, that to kCamTechnoStdMenu. No state is kept outside the model.
constexpr BarRow Separator() { return BarRow{.id = kSeparatorTool}; }

// The caption goes in twice: as the title of the band and, through AddMenuRows, as the category of
// its entries. A caller that leaves out the flags gets kPopupFlags.
void Popup(CommandBarModel& bar, const std::string& name, const std::string& caption, std::span<const BarRow> rows,
           int32_t flags = kPopupFlags) {
  // The band comes first because AddMenuRows is told only its name and so depends on finding it in
  // the model.
  AddPopupBand(bar, name, caption, flags);
  AddMenuRows(bar, name, caption, rows);
}

// A row (BarRow, ui/bar_rows.h): the command number, the tool's name, its
// caption and tool tip by their text names, its picture, enabled, visible,
// the band it opens with that band's caption and builder, its category, a
// caption that is no text, and its key (MenuKey). A row with a key names its
// fields: {.id = ..., .name = ..., .captionId = ..., .key = {kVk, shift}}.
constexpr BarRow kMainMenu[] = {
    {2000, "miFile", texts::kMenuFile, 0, 751,
     true, true, "bFileMenu", texts::kMenuFileBand, BuildFileMenu, kCategorySubBand},
    {2001, "miRun", texts::kMenuRun, 0, 703,
     true, true, "bRunMenu", texts::kMenuRunBand, BuildRunMenu, kCategorySubBand},
    {2006, "miSimulation", texts::kMenuSimulation, 0, 744,
     false, true, "bSimulationMenu", texts::kMenuSimulationBand, BuildSimulationRunMenu, kCategorySubBand},
    {2002, "miView", texts::kMenuView, 0, 0,
     false, true, "bViewMenu", texts::kMenuViewBand, BuildViewMenu, kCategorySubBand},
    {2003, "miOption", texts::kMenuOption, 0, 0,
     true, true, "bOptionMenu", texts::kMenuOptionBand, BuildParameterMenu, kCategorySubBand},
    {2004, "miDatabase", texts::kMenuDatabase, 0, 0,
     false, false, "bDatabaseMenu", texts::kMenuDatabaseBand, BuildDatabaseMenu, kCategorySubBand},
    {2005, "miHelp", texts::kMenuHelp, 0, 0,
     true, true, "bHelpMenu", texts::kMenuHelpBand, BuildHelpMenu, kCategorySubBand},
    {2007, "miCadPopUpMenu", 0, 0, 0, true, false, "bCadPopUpMenu", 0, BuildCadPopupMenu, kCategoryNone,
     "CadPopUpMenu"},
};

// The trailing separator is intended: BuildFileMenu puts the exit entry after it. Fields are
// positional and a short row leaves the rest at the defaults of BarRow, so {2107, ..., 701, false}
// means picture 701 and disabled, with nothing said about visibility or a band. Rows 2107, 2108,
// 2109 and 2111 start disabled and need enabling from elsewhere. The order on screen is the order
// here, whatever the numbers: 3001 stands before 2104.
constexpr BarRow kFileMenu[] = {
    {3001, "miFileNewTurning", texts::kMenuFileNewTurning, texts::kMenuFileNewTurningTip, 709},
    {2104, "miFileOpenCAD", texts::kMenuFileOpenCAD, texts::kMenuFileOpenCADTip, 706},
    Separator(),
    {2100, "miFileNewCNC", texts::kMenuFileNewCNC, texts::kMenuFileNewCNCTip, 705},
    {2103, "miFileOpenCNC", texts::kMenuFileOpenCNC, texts::kMenuFileOpenCNCTip, 704},
    Separator(),
    {2105, "miFileImport", texts::kMenuFileImport, texts::kMenuFileImportTip, 713,
     true, true, "bFileImport", texts::kMenuFileImportBand, BuildFileImportMenu},
    {2106, "miFileRecent", texts::kMenuFileRecent, texts::kMenuFileRecentTip, 714,
     true, true, "bFileRecent", 0, BuildRecentFileMenu},
    Separator(),
    {2107, "miFileSave", texts::kMenuFileSave, texts::kMenuFileSaveTip, 701, false},
    {2108, "miFileSaveAs", texts::kMenuFileSaveAs, texts::kMenuFileSaveAsTip, 715, false},
    {2109, "miFileExport", texts::kMenuFileExport, texts::kMenuFileExportTip, 716,
     false, true, "bFileExport", texts::kMenuFileExportBand, BuildFileExportMenu},
    Separator(),
    {2110, "miPrintPageSetup", texts::kMenuPrintPageSetup, texts::kMenuPrintPageSetupTip, 719},
    {2111, "miFilePrint", texts::kMenuFilePrint, texts::kMenuFilePrintTip, 700, false},
    Separator(),
    {2113, "miFileConfigOpen", texts::kMenuFileConfigOpen, texts::kMenuFileConfigOpenTip, 711},
    {2114, "miFileConfigSave", texts::kMenuFileConfigSave, texts::kMenuFileConfigSaveTip, 712},
    Separator(),
    {2117, "miFileTemplate", texts::kMenuFileTemplate, texts::kMenuFileTemplateTip, 717,
     true, true, "bFileTemplate", texts::kMenuFileTemplateBand, BuildTemplateMenu},
    Separator(),
};

// The bitmap entry 3104 starts disabled, the other two leave that field to the default.
constexpr BarRow kFileImportMenu[] = {
    {3100, "miFileOpenDXF", texts::kMenuFileOpenDXF, texts::kMenuFileOpenDXFTip, 722},
    {3101, "miFileOpenHPGL", texts::kMenuFileOpenHPGL, texts::kMenuFileOpenHPGLTip, 723},
    {3104, "miFileOpenBitmap", texts::kMenuFileOpenBitmap, texts::kMenuFileOpenBitmapTip, 726, false},
};

// Row 2109, which opens this band, starts disabled itself, so enabling 3300 is not enough to make
// it reachable.
constexpr BarRow kFileExportMenu[] = {
    {3300, "miFileSaveAsModel2D", texts::kMenuFileSaveAsModel2D, texts::kMenuFileSaveAsModel2DTip, 720, false},
    {3301, "miFileSaveAsHPGL", texts::kMenuFileSaveAsHPGL, texts::kMenuFileSaveAsHPGLTip, 721},
};

// Ten fixed places whose numbers run together: place n has id 3200 + n and the name miFileRecent
// followed by n. The captions are literals, hence the zero text ids and the nullptr fields that
// fill the row up to its last position. The ampersand marks the access key, so 3200 answers to 1
// and 3208 to 9; the tenth is written "1&0" to answer to 0, because 1 is already taken by the
// first.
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

// 2304 stands before 2303 on purpose of position only: rows appear as listed and are not sorted by
// number.
constexpr BarRow kViewMenu[] = {
    {2300, "miViewCADColor", texts::kMenuViewCADColor, texts::kMenuViewCADColorTip, 745},
    {2301, "miViewCADSize", texts::kMenuViewCADSize, texts::kMenuViewCADSizeTip, 746},
    {2302, "miViewCADCoordinates", texts::kMenuViewCADCoordinates, texts::kMenuViewCADCoordinatesTip, 747},
    {2304, "miViewCADMarkPoints", texts::kMenuViewCADMarkPoints, texts::kMenuViewCADMarkPointsTip, 1069},
    {2303, "miViewCADHelpLine", texts::kMenuViewCADHelpLine, texts::kMenuViewCADHelpLineTip, 0},
};

constexpr BarRow kRunMenu[] = {
    {2202, "miRunTurning", texts::kMenuRunTurning, texts::kMenuRunTurningTip, 708},
};

// Five of the six rows open a band and have no tool tip (text id 0). Row 2405 is the exception, a
// plain command with a tip and no band.
constexpr BarRow kParameterMenu[] = {
    {2400, "miOptMachine", texts::kMenuOptMachine, 0, 703,
     true, true, "bOptMachineMenu", texts::kMenuOptMachineBand, BuildMachineParameterMenu},
    {2405, "miOptWizard", texts::kMenuOptWizard, texts::kMenuOptWizardTip, 0},
    {2401, "miOptSimulation", texts::kMenuOptSimulation, 0, 754,
     true, true, "bOptSimulationMenu", texts::kMenuOptSimulationBand, BuildSimulationParameterMenu},
    {2402, "miOptCAD", texts::kMenuOptCAD, 0, 755,
     true, true, "bOptCADMenu", texts::kMenuOptCADBand, BuildCadParameterMenu},
    {2403, "miOptCAM", texts::kMenuOptCAM, 0, 756,
     true, true, "bOptCAMMenu", texts::kMenuOptCAMBand, BuildCamParameterMenu},
    {2404, "miOptFile", texts::kMenuOptFile, 0, 757,
     true, true, "bOptFileMenu", texts::kMenuOptFileBand, BuildFileOptionMenu},
};

// The last two rows spell out enabled, visible and the empty band fields only to reach the
// category field, where kCategoryNone replaces the default. Dropping one of these values would
// shift the category into the wrong field.
constexpr BarRow kHelpMenu[] = {
    {2600, "miHelpContent", texts::kMenuHelpContent, texts::kMenuHelpContentTip, 749},
    Separator(),
    {2601, "miInfoFile", texts::kMenuInfoFile, texts::kMenuInfoFileTip, 0,
     true, true, nullptr, 0, nullptr, kCategoryNone},
    {2602, "miInfoVersion", texts::kMenuInfoVersion, 0, 0, true, true, nullptr, 0, nullptr, kCategoryNone},
};

constexpr BarRow kMachineParameterMenu[] = {
    {3403, "miOptMachShowParas", texts::kMenuOptMachShowParas, texts::kMenuOptMachShowParasTip, 0},
    {3402, "miOptMachLoadParas", texts::kMenuOptMachLoadParas, texts::kMenuOptMachLoadParasTip, 0},
    {3400, "miOptMachEditParas", texts::kMenuOptMachEditParas, texts::kMenuOptMachEditParasTip, 0},
    {3401, "miOptMachSpecial", texts::kMenuOptMachSpecial, texts::kMenuOptMachSpecialTip, 0},
};

constexpr BarRow kSimulationParameterMenu[] = {
    {3500, "miOptSimOrigin", texts::kMenuOptSimOrigin, texts::kMenuOptSimOriginTip, 758},
    {3501, "miOptSimDetail", texts::kMenuOptSimDetail, texts::kMenuOptSimDetailTip, 735},
    {3502, "miOptSimSpeed", texts::kMenuOptSimSpeed, texts::kMenuOptSimSpeedTip, 736},
};

// 3602 has a name of its own: tools are found by id, but a customise list
// that shows names must tell the two apart.
constexpr BarRow kCadParameterMenu[] = {
    {3600, "miOptCADPcb", texts::kMenuOptCADPcb, texts::kMenuOptCADPcbTip, 730},
    {3602, "miOptCADLabel", texts::kMenuOptCADLabel, texts::kMenuOptCADLabelTip, 731},
};

// In row 3701 one text, kMenuOptCAMTechnoTip, is both the tip of the entry and the caption of the
// band it opens. Changing that text therefore changes the tip, the band's title and the category
// of the entries in kCamTechnoStdMenu.
constexpr BarRow kCamParameterMenu[] = {
    {3700, "miOptCAMScale", texts::kMenuOptCAMScale, texts::kMenuOptCAMScaleTip, 0},
    {3701, "miOptCAMTechno", texts::kMenuOptCAMTechno, texts::kMenuOptCAMTechnoTip, 0,
     true, true, "bOptCAMMenuTechno", texts::kMenuOptCAMTechnoTip, BuildCamTechnoStdMenu},
    {3702, "miOptCAMTools", texts::kMenuOptCAMTools, texts::kMenuOptCAMToolsTip, 0},
    {3703, "miOptCAMToolDesc", texts::kMenuOptCAMToolDesc, texts::kMenuOptCAMToolDescTip, 0},
    {3704, "miOptCAMToolMagazine", texts::kMenuOptCAMToolMagazine, texts::kMenuOptCAMToolMagazineTip, 0},
};

// The deepest level of the menus, reached through row 2403 of kParameterMenu and then row 3701 of
// kCamParameterMenu.
constexpr BarRow kCamTechnoStdMenu[] = {
    {3900, "miOptCAMTechnoStd", texts::kMenuOptCAMTechnoStd, texts::kMenuOptCAMTechnoStdTip, 0},
    {3901, "miOptCAMTechnoStl", texts::kMenuOptCAMTechnoStl, texts::kMenuOptCAMTechnoStlTip, 0},
    {3902, "miOptCAMTechnoStlZudida", texts::kMenuOptCAMTechnoStlZudida, texts::kMenuOptCAMTechnoStlZudidaTip, 0},
};

constexpr BarRow kFileOptionMenu[] = {
    {3801, "miOptFileImport", texts::kMenuOptFileImport, texts::kMenuOptFileImportTip, 733},
};

// Row 2004 of kMainMenu, which opens this band, starts both disabled and invisible, so this entry
// stays out of reach until both are changed.
constexpr BarRow kDatabaseMenu[] = {
    {2500, "miDBData", texts::kMenuDBData, texts::kMachiningData, 0},
};

// All five entries start disabled, and so does row 2006 that opens them; the entry and its parent
// both have to be enabled before a user can pick one.
constexpr BarRow kSimulationRunMenu[] = {
    {2700, "miRunSimTable", texts::kMenuRunSimTable, texts::kMenuRunSimTableTip, 737, false},
    {2701, "miRunSimAutoZoom", texts::kMenuRunSimAutoZoom, texts::kMenuRunSimAutoZoomTip, 738, false},
    {2702, "miRunSimZoom", texts::kMenuRunSimZoom, texts::kMenuRunSimZoomTip, 739, false},
    {2703, "miRunSim3D", texts::kMenuRunSim3D, texts::kMenuRunSim3DTip, 740, false},
    {2704, "miRunSimNCOutPut", texts::kMenuRunSimNCOutPut, texts::kTableCncExport, 741, false},
};

// Saving and editing a template start disabled; opening one does not.
constexpr BarRow kTemplateMenu[] = {
    {4000, "miFileOpenTemplate", texts::kMenuFileOpenTemplate, texts::kMenuFileOpenTemplateTip, 727},
    {4001, "miFileSaveAsTemplate", texts::kMenuFileSaveAsTemplate, texts::kMenuFileSaveAsTemplateTip, 728, false},
    {4002, "miFileEditTemplate", texts::kMenuFileEditTemplate, texts::kMenuFileEditTemplateTip, 729, false},
};

}  // namespace

// Creates the bar and, through the builders named in kMainMenu, the menus below it. The band's
// fields are filled in before AddMenuRows runs, so the reference is not used again once further
// bands may have been added.
void BuildMainMenuBar(CommandBarModel& bar) {
  CommandBand& menu = bar.AddBand(kBandMainMenu);
  menu.caption = LoadResText(texts::kMainMenu);
  menu.type = kBandMenuBar;
  menu.dock = kDockTop;
  // 0x360 is 0x200 + 0x100 + 0x40 + 0x20. It contains the bit 0x20 that
  // ClearCustomiseFlagForRestrictedLevels takes away for the user levels 1 and 2, which leaves
  // 0x340.
  menu.flags = 864;  // 0x360
  // The caption is empty because no category is to be derived from it: each row of kMainMenu names
  // its own.
  AddMenuRows(bar, kBandMainMenu, "", kMainMenu);
}

// The exit entry cannot be a table row: its caption and tip are formatted at run time, while a row
// holds text ids or a fixed literal. It has to follow Popup, which creates the band and its
// closing separator.
void BuildFileMenu(CommandBarModel& bar, const std::string& name, const std::string& caption) {
  Popup(bar, name, caption, kFileMenu);
  // The exit entry carries the product name.
  CommandTool& exit = bar.AddTool(2112, "miFileExit");
  exit.caption = FormatResText1(texts::kExitWithAccel, kProductName);
  exit.tooltip = FormatResText1(texts::kExitProgram, kProductName);
  exit.pictureId = 718;
  // Set by hand to match the table entries, which get the band's caption as their category from
  // AddMenuRows.
  exit.category = caption;
  // AddTool alone leaves the tool in the control's list; this call puts it on the band. The result
  // of FindBand is used without a test, which relies on Popup having just added a band of exactly
  // this name.
  bar.InsertTool(*bar.FindBand(name), 2112);
}

// This builder and those that follow share one signature so that a row can hold any of them as a
// pointer. The name and caption belong to the row that opens the band: for row 2105 they are
// "bFileImport" and the text kMenuFileImportBand.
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
// Serves the band "bOptionMenu" of row 2003, so a search for the band's name does not lead to this
// function by its own name.
void BuildParameterMenu(CommandBarModel& bar, const std::string& name, const std::string& caption) {
  Popup(bar, name, caption, kParameterMenu);
}
// The one call of Popup that passes flags of its own instead of taking kPopupFlags.
void BuildHelpMenu(CommandBarModel& bar, const std::string& name, const std::string& caption) {
  Popup(bar, name, caption, kHelpMenu, kPopupFlagsNoBit20);
}
void BuildMachineParameterMenu(CommandBarModel& bar, const std::string& name, const std::string& caption) {
  Popup(bar, name, caption, kMachineParameterMenu);
}
// Belongs to row 2401 in the parameter menu; the simulation entry of the menu bar itself, row
// 2006, uses BuildSimulationRunMenu.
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
// Opened by row 2404 of the parameter menu and unrelated to BuildFileMenu, which fills the band of
// row 2000.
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
