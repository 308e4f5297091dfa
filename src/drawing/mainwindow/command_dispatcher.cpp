// Dispatch by command number: category headers, drawing tools, file, print,
// view, machine, simulation, parameter, database and help commands.
#include "drawing/mainwindow/command_dispatcher.h"

#include <algorithm>

#include "core/command_ids.h"
#include "core/services/message_services.h"
#include "core/services/registry_help.h"

#include "files/state.h"

#include "core/drawing_state.h"
#include "core/lathe_flags.h"
#include "core/mode_state.h"
#include "core/path_helpers.h"
#include "core/services/error_report.h"
#include "core/services/status_bar.h"
#include "core/stores/stores.h"
#include "core/text/res_text.h"
#include "drawing/commands/cad_dialogs.h"
#include "drawing/commands/command_table.h"
#include "drawing/commands/marker_commands.h"
#include "drawing/display/view_host.h"
#include "drawing/display/view_window.h"
#include "drawing/mainwindow/entry_points.h"
#include "drawing/mainwindow/state.h"
#include "drawing/state.h"
#include "files/file_commands.h"
#include "files/state.h"
#include "startup/state.h"
#include "ui/icon_bar.h"
#include "ui/machine_mode.h"
#include "ui/menu_bar.h"
#include "ui/state.h"
#include "ui/status_popup.h"

namespace {

// The commands no drawing tool starts (flagged kFurtherFunction: the
// additional technology, the formula frame, the zone commands, the guide
// contour, the 3D polygon): their entries in the further functions make them
// the active command.
bool IsFurtherFunctionCommand(int32_t n) {
  const DrawingCommand* row = FindCadFunctionRow(n);
  return row != nullptr && row->Has(kFurtherFunction);
}

// A drawing tool the dispatcher hands on: its row names a tool action.
bool IsDrawingTool(int32_t n) {
  const DrawingCommand* row = FindDrawingCommand(n);
  return row != nullptr && row->toolAction != nullptr;
}

// Show-centred and show-modal dialogs of other subsystems.
void ShowDialog(MainWindowContext& ctx, std::string_view form) { ctx.services.EntryPoint(std::string(form)); }

bool AskToSaveFirst(MainWindowContext& ctx) { return ctx.services.QuerySaveChanges() != 0; }

// The exit: a machine job that runs is stopped first, since the modal
// question would leave its own stop out of reach; then the save question,
// then ExitProgram. An exit the program must take whatever the answer (a
// second request to end from outside) asks nothing more and saves nothing.
void ExitCommand(MainWindowContext& ctx) {
  ctx.services.StopMachineBeforeQuestion([&ctx] {
    const bool go = ctx.services.ExitForced() || AskToSaveFirst(ctx) || ctx.services.ExitForced();
    if (go)
      ExitProgram(ctx);
    else
      ctx.services.ExitQuestionCancelled();
  });
}

void FileDialog(MainWindowContext& ctx, int16_t kind, bool save) {
  ctx.services.ShowFileDialogAndDispatch(kind, save ? -1 : 0);
}

void SaveCommand(MainWindowContext& ctx) {
  if (gMainWindowMode != 1 && gMainWindowMode != 2) return;
  if (ctx.services.HasRealFileName() != 0) {
    if (gMainWindowMode == 1)
      ctx.services.SaveCadDrawingFile(AddTrailingBackslash(gDrawingFolder) + gCurrentFileName, 0);
    else
      ctx.services.SaveCncProgramText(AddTrailingBackslash(gCncFolder) + gCurrentFileName);
  } else {
    FileDialog(ctx, gMainWindowMode == 1 ? kFileKindDrawing : kFileKindCnc, true);
  }
}

void PrintCommand(MainWindowContext& ctx) {
  if (!ctx.services.CheckPrinterReady()) return;
  if (gMainWindowMode == 1) {
    // This machine type has no drawing print.
    if (gMachineType == 7) return;
    // The print window of the page set-up's scale mode (1999, 2000, 2001).
    ctx.services.SetActiveCadFunction(kCmdPlotWindow + std::clamp<int32_t>(gPrintScaleMode, 0, 2));
  } else if (gMainWindowMode == 2) {
    if (!ctx.view.CncEditorText().empty()) ctx.services.EntryPoint(std::string(entry_point::kPrintCncProgram));
  }
}

void OpenBarLayout(MainWindowContext& ctx) {
  FileDialog(ctx, kFileKindBarLayout, false);
  if (gMainWindowMode == 1) {
    ctx.bar.SetBandVisible(kBandMainIconMenu, true);
    EnableCadModeMenuTools(ctx.bar);
  } else if (gMainWindowMode == 2) {
    EnableCncModeMenuTools(ctx.bar);
    ctx.bar.SetBandVisible(kBandMainIconMenu, false);
  } else {
    ctx.bar.SetBandVisible(kBandMainIconMenu, false);
  }
  ctx.bar.RecalcLayout();
  ctx.view.RefreshDrawContainer();
}

void NewTurningDrawing(MainWindowContext& ctx) {
  gCaptionToolChange = 0;
  if (!AskToSaveFirst(ctx)) return;
  // The stock window alone changes the stock, and only when confirmed.
  if (!ctx.services.TurningStockDialog()) return;
  gLatheMode = -1;
  gHasModelSections = 0;
  gSurfSchnittOpen = 0;
  // The turning axis lies as the U axis is mounted ("UAxisOptions", second
  // value); on a machine used as a lathe it runs along X.
  gLatheFlags = gMachineIsLathe != 0 ? 0 : gSettings.coordinates.uAxisMountPosition;
  StartNewDrawing(ctx);
  ctx.services.ResetDrawingInfoTexts();
  PlaceLatheZeroAndStockLines();
  // The first view: the stock with 5 mm around it across the turning axis,
  // the view's own range along it.
  const int32_t r = gStockOuterRadius + 500;
  if ((gLatheFlags & 1) == 0)
    gViewStack[2] = ViewRecord{gViewXMin, r, gViewXMax, -r};
  else
    gViewStack[2] = ViewRecord{-r, gViewYMax, r, gViewYMin};
  ZoomToViewWindow(1);
}

void AuxiliaryLines(MainWindowContext& ctx, CommandTool& tool) {
  tool.checked = !tool.checked;
  gShowHelpLines = tool.checked ? -1 : 0;
  if (gMainWindowMode == 1) {
    ctx.view.SetBusyPointer(true);
    ctx.services.RedrawDrawing();
    ctx.view.SetBusyPointer(false);
  }
  ctx.bar.RedrawTool(tool.id);
}

// The run itself links or compiles the program list when it is outdated.
void Simulation(MainWindowContext& ctx, int16_t mode, int16_t dinExport) {
  gSimRecord3D = 0;
  gSimDinOutput = dinExport;
  ctx.services.RunSimulation(mode);
}

void TechnoDefaults(MainWindowContext& ctx, std::string_view form) {
  // The dialog enables the main window again however it is closed; a dialog
  // that isn't there can't, so the window never stays disabled.
  ctx.view.SetMainWindowEnabled(false);
  ShowDialog(ctx, form);
  ctx.view.SetMainWindowEnabled(true);
}

using CommandHandler = void (*)(MainWindowContext& ctx, CommandTool& tool);
struct CommandRow {
  int32_t number;
  CommandHandler run;
};

void Nothing(MainWindowContext&, CommandTool&) {}

void NewCncProgram(MainWindowContext& ctx, CommandTool&) {
  if (!AskToSaveFirst(ctx)) return;
  gCaptionToolChange = 0;
  EnterCncEditorMode(ctx);
}

void NewDrawing(MainWindowContext& ctx, CommandTool&) {
  if (!AskToSaveFirst(ctx)) return;
  gHasModelSections = 0;
  gLatheMode = 0;
  gCaptionToolChange = 0;
  gSurfSchnittOpen = 0;
  StartNewDrawing(ctx);
  ctx.services.ResetDrawingInfoTexts();
}

void SaveAs(MainWindowContext& ctx, CommandTool&) {
  if (gMainWindowMode == 1)
    FileDialog(ctx, kFileKindDrawing, true);
  else if (gMainWindowMode == 2)
    FileDialog(ctx, kFileKindCnc, true);
}

// Machine type 7 (not in the list) stays until the dialog's OK or Speichern.
void DrawingAreaSize(MainWindowContext&, CommandTool&) { ViewDialogsInForce().ShowDrawingAreaFormatDialog(); }

void LoadParameters(MainWindowContext& ctx, CommandTool&) {
  FileDialog(ctx, kFileKindParameters, false);
  if (gParamsLoadedNotice != 0) {
    ShowDialog(ctx, entry_point::kHinweisLoadParams);
    gParamsLoadedNotice = 0;
  }
}

void OpenRecent(MainWindowContext& ctx, CommandTool& tool) {
  const size_t index = static_cast<size_t>(tool.commandNumber - 3200);
  if (index < gRecentFiles.size()) ctx.services.OpenRecentFile(gRecentFiles[index], gRecentFileKinds[index]);
}

#define DIALOG(form) [](MainWindowContext& ctx, CommandTool&) { ShowDialog(ctx, form); }

// Every menu command by its number. Titles that only open a menu, and the
// entries whose submenu is all they do, have rows that do nothing.
constexpr CommandRow kCommands[] = {
    {2000, Nothing}, {2001, Nothing}, {2002, Nothing}, {2003, Nothing}, {2004, Nothing}, {2005, Nothing},
    {2006, Nothing}, {2007, Nothing},
    {2100, NewCncProgram},
    {2101, NewDrawing},
    {2102, Nothing}, {2105, Nothing}, {2106, Nothing}, {2109, Nothing}, {2117, Nothing},
    {2103, [](MainWindowContext& ctx, CommandTool&) {
       if (AskToSaveFirst(ctx)) FileDialog(ctx, kFileKindCnc, false);
     }},
    {2104, [](MainWindowContext& ctx, CommandTool&) {
       if (AskToSaveFirst(ctx)) FileDialog(ctx, kFileKindDrawing, false);
     }},
    {2107, [](MainWindowContext& ctx, CommandTool&) { SaveCommand(ctx); }},
    {2108, SaveAs},
    {2110, [](MainWindowContext& ctx, CommandTool&) {
       if (ctx.services.CheckPrinterReady()) ShowDialog(ctx, entry_point::kPrinterPara);
     }},
    {2111, [](MainWindowContext& ctx, CommandTool&) { PrintCommand(ctx); }},
    {2112, [](MainWindowContext& ctx, CommandTool&) { ExitCommand(ctx); }},
    {2113, [](MainWindowContext& ctx, CommandTool&) { OpenBarLayout(ctx); }},
    {2114, [](MainWindowContext& ctx, CommandTool&) { FileDialog(ctx, kFileKindBarLayout, true); }},
    {3001, [](MainWindowContext& ctx, CommandTool&) { NewTurningDrawing(ctx); }},
    {3100, [](MainWindowContext& ctx, CommandTool&) {
       if (AskToSaveFirst(ctx)) FileDialog(ctx, kFileKindDxf, false);
     }},
    {3101, [](MainWindowContext& ctx, CommandTool&) {
       if (gMainWindowMode == 2 && !AskToSaveFirst(ctx)) return;
       FileDialog(ctx, kFileKindHpgl, false);
     }},
    {3104, [](MainWindowContext& ctx, CommandTool&) {
       if (gMainWindowMode == 1) ctx.services.SetActiveCadFunction(kCmdPictureLoad);
     }},
    {3300, [](MainWindowContext& ctx, CommandTool&) { FileDialog(ctx, kFileKindModel2D, true); }},
    {3301, [](MainWindowContext& ctx, CommandTool&) { FileDialog(ctx, kFileKindHpgl, true); }},
    {4000, [](MainWindowContext& ctx, CommandTool&) {
       if (AskToSaveFirst(ctx)) FileDialog(ctx, kFileKindTemplate, false);
     }},
    {4001, [](MainWindowContext& ctx, CommandTool&) { FileDialog(ctx, kFileKindTemplate, true); }},
    {4002, [](MainWindowContext& ctx, CommandTool&) {
       ctx.view.SetBusyPointer(true);
       ClearElementPickLocks();
       ctx.view.SetBusyPointer(false);
     }},
    {2300, DIALOG(entry_point::kFarbWahl2)},
    {2301, DrawingAreaSize},
    {2302, DIALOG(entry_point::kAnzeigeWahl)},
    {2303, AuxiliaryLines},
    {2304, [](MainWindowContext&, CommandTool&) { CadDialogsInForce().ShowFormMarkPunktProps(); }},
    {2900, [](MainWindowContext&, CommandTool&) { CenterViewAtCursor(); }},
    {2904, [](MainWindowContext&, CommandTool&) { ZoomInAtCursor(); }},
    {2905, [](MainWindowContext&, CommandTool&) { ZoomOutAtCursor(); }},
    {3200, OpenRecent}, {3201, OpenRecent}, {3202, OpenRecent}, {3203, OpenRecent}, {3204, OpenRecent},
    {3205, OpenRecent}, {3206, OpenRecent}, {3207, OpenRecent}, {3208, OpenRecent}, {3209, OpenRecent},
    {2202, [](MainWindowContext& ctx, CommandTool&) {
       gSimRecord3D = 0;
       gSimDinOutput = 0;
       ctx.services.EntryPoint(std::string(entry_point::kDetectZarnBaudRate));
     }},
    {2700, [](MainWindowContext& ctx, CommandTool&) { Simulation(ctx, 0, 0); }},
    {2701, [](MainWindowContext& ctx, CommandTool&) { Simulation(ctx, 1, 0); }},
    {2702, [](MainWindowContext& ctx, CommandTool&) { Simulation(ctx, 2, 0); }},
    {2703, [](MainWindowContext& ctx, CommandTool&) { Simulation(ctx, 3, 0); }},
    {2704, [](MainWindowContext& ctx, CommandTool&) { Simulation(ctx, 0, -1); }},
    {2400, Nothing}, {2401, Nothing}, {2402, Nothing}, {2403, Nothing}, {2404, Nothing},
    {3601, Nothing}, {3701, Nothing},
    {3400, DIALOG(entry_point::kWarningEdit)},
    {3401, DIALOG(entry_point::kMachinePara)},
    {3402, LoadParameters},
    {3403, DIALOG(entry_point::kZarnPara)},
    {3410, DIALOG(entry_point::kBohren)},
    {3500, DIALOG(entry_point::kSimWNP)},
    {3501, [](MainWindowContext&, CommandTool&) { ViewDialogsInForce().ShowSimViewRangeDialog(); }},
    {3502, DIALOG(entry_point::kSimSpeed)},
    {3600, DIALOG(entry_point::kPcbOptionen)},
    {3602, DIALOG(entry_point::kCadBeschriftung)},
    {3700, [](MainWindowContext&, CommandTool&) { CadDialogsInForce().ShowFormFraesPara(); }},
    {3702, DIALOG(entry_point::kToolChange)},
    {3703, DIALOG(entry_point::kToolDesc)},
    {3704, DIALOG(entry_point::kToolMagazine)},
    {3705, DIALOG(entry_point::kEditRelaisDINNames)},
    {3800, DIALOG(entry_point::kSearchPath2)},
    {3801, DIALOG(entry_point::kImportPara)},
    {3900, [](MainWindowContext& ctx, CommandTool&) { TechnoDefaults(ctx, entry_point::kTechnoRel7Def); }},
    {3901, [](MainWindowContext& ctx, CommandTool&) { TechnoDefaults(ctx, entry_point::kTechnoSTLDef); }},
    {3902, [](MainWindowContext& ctx, CommandTool&) { TechnoDefaults(ctx, entry_point::kTechnoSTLZudidaDef); }},
    {2500, DIALOG(entry_point::kDBBearbeitung)},
    {2600, [](MainWindowContext&, CommandTool&) { ShowHelpContents(0); }},
    {2601, DIALOG(entry_point::kFileInfo)},
    {2602, [](MainWindowContext& ctx, CommandTool&) { ctx.view.ShowAboutBox(); }},
    {2405, DIALOG(entry_point::kWizardCommissioning)},
    {4010, DIALOG(entry_point::kWizardPartDesign)},
};

#undef DIALOG

const CommandRow* FindCommandRow(int32_t number) {
  for (const CommandRow& row : kCommands)
    if (row.number == number) return &row;
  return nullptr;
}

}  // namespace

void abMain_ToolClick(MainWindowContext& ctx, CommandTool& tool) {
  const int32_t n = tool.commandNumber;
  // Category headers: their show operation comes from the groups' table.
  if (const ToolGroup* group = FindToolGroupByHeader(n); group != nullptr && group->clickable) {
    ToggleToolGroup(ctx.bar, tool, *group);
    return;
  }
  if (IsFurtherFunctionCommand(n)) {
    if (gMainWindowMode == 1 && gToolClicksEnabled != 0) ctx.services.SetActiveCadFunction(n);
    return;
  }
  if (n >= kFirstDrawingCommand && n <= kLastDrawingCommand) {
    // The drawing-command engine checks the mode and gToolClicksEnabled; the
    // CNC editor has no element stores, so nothing reaches it there.
    if (gMainWindowMode == 1 && gToolClicksEnabled != 0) ctx.services.DispatchDrawingTool(tool.commandNumber);
    return;
  }
  if (const CommandRow* row = FindCommandRow(n)) row->run(ctx, tool);
}

bool HasCommandRow(int32_t commandNumber) {
  if (FindToolGroupByHeader(commandNumber) != nullptr) return true;
  if (commandNumber >= kFirstDrawingCommand && commandNumber <= kLastDrawingCommand)
    return IsFurtherFunctionCommand(commandNumber) || IsDrawingTool(commandNumber);
  return FindCommandRow(commandNumber) != nullptr;
}

void RunToolByKey(MainWindowContext& ctx, const std::string& key) {
  if (CommandTool* tool = ctx.bar.FindTool(key)) abMain_ToolClick(ctx, *tool);
}

void abMain_CustomizeBegin(MainWindowContext& ctx) { ctx.services.EntryPoint(std::string(entry_point::kEnterCustomizeMode)); }

void abMain_CustomizeEnd(MainWindowContext& ctx, bool modified) {
  (void)modified;
  // The customise dialog's current tool becomes none with the dialog itself.
  ResetCustomizedMainTools(ctx.bar);
}

// In customise mode the bar's view hands a click to the customise dialog
// itself, which makes the tool its current one: nothing is left to do here.
void abMain_CustomizeToolClick(MainWindowContext& ctx, CommandTool& tool) {
  (void)ctx;
  (void)tool;
}

void abMain_Reset(MainWindowContext& ctx, const std::string& bandName) {
  CommandBarModel& bar = ctx.bar;
  if (bandName == kBandMainMenu) {
    RemoveSubBandsRecursive(bar, kBandMainMenu);
    bar.RemoveBand(kBandMainMenu);
    BuildMainMenuBar(bar);
    RefreshRecentFileMenu(bar);
    if (gMainWindowMode == 1)
      EnableCadModeMenuTools(bar);
    else if (gMainWindowMode == 2)
      EnableCncModeMenuTools(bar);
    bar.RecalcLayout();
  } else if (bandName == kBandMainIconMenu) {
    bar.RemoveBand(kBandMainIconMenu);
    bar.RemoveBand(kBandDummyIconMenu);
    BuildMainIconMenu(bar);
    // The rebuilt tools are all enabled: the machine mode in force is applied
    // to them again, or a turning drawing would get its milling tools back.
    gToolMachineMode = 0;
    UpdateToolsForMachineMode(bar);
  } else if (bandName == kBandMainStatusBar) {
    bar.RemoveBand(kBandMainStatusBar);
    BuildMainStatusBar(bar);
    bar.RecalcLayout();
  }
}

const char* const* DrawingAreaFormatRows(int& count) {
  static const char* const rows[] = {
      "  200 x   320  (DIN A5)", "  260 x   320  (DIN A4)", "  320 x   520  (DIN A3)",
      "  620 x   660  (DIN A2)", "  620 x   820  (DIN A1)", "  920 x 1280  (DIN A0)",
      "1320 x 1820  (DIN A00)", "2000 x 3000",            "  310 x   350  (Tisch S)",
      "  410 x   350  (Tisch M)", "  610 x   450  (Tisch L)", "  920 x   450  (Tisch XL)",
  };
  count = 12;
  return rows;
}

int DrawingAreaRowOfMachineType(int16_t& machineType) {
  if (machineType == 7) machineType = 1;
  if (machineType >= 0 && machineType <= 6) return machineType;
  if (machineType >= 8 && machineType <= 12) return machineType - 1;
  return -1;
}

namespace {

// The exit's steps once the machine stands: settings, stores, status link, quit.
void EndProgram(MainWindowContext& ctx) {
  gAppRunning = 0;
  ctx.services.StopTimer1();
  // Settings that could not be saved end the program with a failure status.
  const bool settingsSaved = ctx.services.SaveAllSettings();
  ctx.services.CloseAllDrawingStores();
  ctx.services.DeleteTemporaryPictureFiles();
  ctx.services.DeleteClearingTempFile();
  ctx.services.CloseProductionServerLink();
  ctx.view.QuitApplication(settingsSaved ? 0 : 1);
}

}  // namespace

void ExitProgram(MainWindowContext& ctx) {
  ctx.services.StopMachineBeforeExit([&ctx] { EndProgram(ctx); });
}
