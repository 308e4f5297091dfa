// Dispatch by command number: category headers, drawing tools, file, print,
// view, machine, simulation, parameter, database and help commands.
#include "drawing/mainwindow/command_dispatcher.h"

#include "core/path_helpers.h"
#include "core/state.h"
#include "drawing/mainwindow/state.h"
#include "drawing/state.h"
#include "files/file_commands.h"
#include "startup/state.h"
#include "ui/icon_bar.h"
#include "ui/machine_mode.h"
#include "ui/menu_bar.h"
#include "ui/state.h"
#include "ui/status_popup.h"

namespace {

// Show-centred and show-modal dialogs of other subsystems.
void ShowDialog(MainWindowContext& ctx, const char* form) { ctx.services.EntryPoint(form); }

bool AskToSaveFirst(MainWindowContext& ctx) { return ctx.services.QuerySaveChanges() != 0; }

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
    if (gMachineType == 7) return;
    // The print-area mode belongs to the printer set-up; its default is 0.
    ctx.services.SetActiveCadFunction(1999);
  } else if (gMainWindowMode == 2) {
    if (!ctx.view.CncEditorText().empty()) ctx.services.EntryPoint("PrintCncProgram");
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
  // The stock dialog frmDrehRad comes with the turning dialogs; until then it
  // counts as cancelled.
  gTurningStockRadius = -1;
  ShowDialog(ctx, "frmDrehRad");
  if (gTurningStockRadius < 1) return;
  gLatheMode = -1;
  gHasModelSections = 0;
  gSurfSchnittOpen = 0;
  StartNewDrawing(ctx);
  ctx.services.ResetDrawingInfoTexts();
  ctx.services.EntryPoint("PlaceUnclampPositionLathe");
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

void Simulation(MainWindowContext& ctx, int16_t mode, int16_t dinExport) {
  gSimViewSection = 0;
  gSimDinExport = dinExport;
  ctx.services.EntryPoint("RunSimulationMode(" + std::to_string(mode) + ")");
}

void TechnoDefaults(MainWindowContext& ctx, const char* form) {
  // The dialog enables the main window again however it is closed; a dialog
  // that isn't there can't, so the window never stays disabled.
  ctx.view.SetMainWindowEnabled(false);
  ShowDialog(ctx, form);
  ctx.view.SetMainWindowEnabled(true);
}

// Commands of the file, print and view menus and the popup menu; false when
// the number is none of them.
bool RunFileViewCommand(MainWindowContext& ctx, CommandTool& tool, int32_t n) {
  switch (n) {
    case 2100:
      if (!AskToSaveFirst(ctx)) return true;
      gCaptionToolChange = 0;
      EnterCncEditorMode(ctx);
      return true;
    case 2101:
      if (!AskToSaveFirst(ctx)) return true;
      gHasModelSections = 0;
      gLatheMode = 0;
      gCaptionToolChange = 0;
      gSurfSchnittOpen = 0;
      StartNewDrawing(ctx);
      ctx.services.ResetDrawingInfoTexts();
      return true;
    case 2102: case 2105: case 2106: case 2109: case 2117: return true;
    case 2103:
      if (AskToSaveFirst(ctx)) FileDialog(ctx, kFileKindCnc, false);
      return true;
    case 2104:
      if (AskToSaveFirst(ctx)) FileDialog(ctx, kFileKindDrawing, false);
      return true;
    case 2107: SaveCommand(ctx); return true;
    case 2108:
      if (gMainWindowMode == 1) FileDialog(ctx, kFileKindDrawing, true);
      else if (gMainWindowMode == 2) FileDialog(ctx, kFileKindCnc, true);
      return true;
    case 2110:
      if (ctx.services.CheckPrinterReady()) ShowDialog(ctx, "frmPrinterPara");
      return true;
    case 2111: PrintCommand(ctx); return true;
    case 2112:
      if (AskToSaveFirst(ctx)) ExitProgram(ctx);
      return true;
    case 2113: OpenBarLayout(ctx); return true;
    case 2114: FileDialog(ctx, kFileKindBarLayout, true); return true;
    case 3001: NewTurningDrawing(ctx); return true;
    case 3100:
      if (AskToSaveFirst(ctx)) FileDialog(ctx, kFileKindDxf, false);
      return true;
    case 3101:
      if (gMainWindowMode == 2 && !AskToSaveFirst(ctx)) return true;
      FileDialog(ctx, kFileKindHpgl, false);
      return true;
    case 3104:
      if (gMainWindowMode == 1) ctx.services.SetActiveCadFunction(1998);
      return true;
    case 3300: FileDialog(ctx, kFileKindModel2D, true); return true;
    case 3301: FileDialog(ctx, kFileKindHpgl, true); return true;
    case 4000:
      if (AskToSaveFirst(ctx)) FileDialog(ctx, kFileKindTemplate, false);
      return true;
    case 4001: FileDialog(ctx, kFileKindTemplate, true); return true;
    case 4002:
      ctx.view.SetBusyPointer(true);
      ctx.services.EntryPoint("ClearElementPickLocks");
      ctx.view.SetBusyPointer(false);
      return true;
    case 2300: ShowDialog(ctx, "frmFarbWahl2"); return true;
    case 2301: {
      int16_t type = gMachineType;
      DrawingAreaRowOfMachineType(type);
      gMachineType = type;
      ShowDialog(ctx, "frmZeichPara");
      return true;
    }
    case 2302: ShowDialog(ctx, "frmAnzeigeWahl"); return true;
    case 2303: AuxiliaryLines(ctx, tool); return true;
    case 2304: ShowDialog(ctx, "frmMarkPunktProps"); return true;
    case 2900: ctx.services.EntryPoint("CenterViewAtCursor"); return true;
    case 2904: ctx.services.EntryPoint("ZoomInAtCursor"); return true;
    case 2905: ctx.services.EntryPoint("ZoomOutAtCursor"); return true;
    default: break;
  }
  if (n >= 3200 && n <= 3209) {
    const size_t index = static_cast<size_t>(tool.id - 3200);
    if (index < gRecentFiles.size()) ctx.services.OpenRecentFile(gRecentFiles[index], gRecentFileKinds[index]);
    return true;
  }
  return false;
}

// Commands of the machine, simulation, parameter, database and help menus.
bool RunMachineHelpCommand(MainWindowContext& ctx, int32_t n) {
  switch (n) {
    case 2202:
      gSimViewSection = 0;
      gSimDinExport = 0;
      ctx.services.EntryPoint("DetectZarnBaudRate");
      return true;
    case 2700: Simulation(ctx, 0, 0); return true;
    case 2701: Simulation(ctx, 1, 0); return true;
    case 2702: Simulation(ctx, 2, 0); return true;
    case 2703: Simulation(ctx, 3, 0); return true;
    case 2704: Simulation(ctx, 0, -1); return true;
    case 2400: case 2401: case 2402: case 2403: case 2404: case 3601: case 3701: return true;
    case 3400: ShowDialog(ctx, "frmWarningEdit"); return true;
    case 3401: ShowDialog(ctx, "frmMachinePara"); return true;
    case 3402:
      FileDialog(ctx, kFileKindParameters, false);
      if (gParamsLoadedNotice != 0) {
        ShowDialog(ctx, "frmHinweisLoadParams");
        gParamsLoadedNotice = 0;
      }
      return true;
    case 3403: ShowDialog(ctx, "frmZarnPara"); return true;
    case 3500: ShowDialog(ctx, "frmSimWNP"); return true;
    case 3501: ShowDialog(ctx, "frmAnsicht"); return true;
    case 3502: ShowDialog(ctx, "frmSimSpeed"); return true;
    case 3600: ShowDialog(ctx, "frmPcbOptionen"); return true;
    case 3602: ShowDialog(ctx, "frmCadBeschriftung"); return true;
    case 3700: ShowDialog(ctx, "frmFraesPara"); return true;
    case 3702: ShowDialog(ctx, "frmToolChange"); return true;
    case 3703: ShowDialog(ctx, "frmToolDesc"); return true;
    case 3704: ShowDialog(ctx, "frmToolMagazine"); return true;
    case 3705: ShowDialog(ctx, "frmEditRelaisDINNames"); return true;
    case 3800: ShowDialog(ctx, "frmSearchPath2"); return true;
    case 3801: ShowDialog(ctx, "frmImportPara"); return true;
    case 3900: TechnoDefaults(ctx, "frmTechnoRel7Def"); return true;
    case 3901: TechnoDefaults(ctx, "frmTechnoSTLDef"); return true;
    case 3902: TechnoDefaults(ctx, "frmTechnoSTLZudidaDef"); return true;
    case 2500: ShowDialog(ctx, "frmDBBearbeitung"); return true;
    case 2600: ctx.services.EntryPoint("ShowHelpContents"); return true;
    case 2601: ShowDialog(ctx, "frmFileInfo"); return true;
    case 2602: ctx.view.ShowAboutBox(); return true;
    default: return false;
  }
}

}  // namespace

void abMain_ToolClick(MainWindowContext& ctx, CommandTool& tool) {
  const int32_t n = tool.commandNumber;
  // Category headers: their show operation comes from the groups' table.
  if (const ToolGroup* group = FindToolGroupByHeader(n); group != nullptr && group->clickable) {
    ToggleToolGroup(ctx.bar, tool, *group);
    return;
  }
  if (n >= 1000 && n <= 1999) {
    // The drawing-command engine checks the mode and gToolClicksEnabled; the
    // CNC editor has no element stores, so nothing reaches it there.
    if (gMainWindowMode == 1 && gToolClicksEnabled != 0) ctx.services.DispatchDrawingTool(tool.commandNumber);
    return;
  }
  if (n >= 2000 && n <= 2005) return;
  if (RunFileViewCommand(ctx, tool, n)) return;
  RunMachineHelpCommand(ctx, n);
}

void RunToolByKey(MainWindowContext& ctx, const std::string& key) {
  if (CommandTool* tool = ctx.bar.FindTool(key)) abMain_ToolClick(ctx, *tool);
}

void abMain_CustomizeBegin(MainWindowContext& ctx) { ctx.services.EntryPoint("frmCustomize.EnterCustomizeMode"); }

void abMain_CustomizeEnd(MainWindowContext& ctx, bool modified) {
  (void)modified;
  // The customise dialog's current tool becomes none with the dialog itself.
  ResetCustomizedMainTools(ctx.bar);
}

void abMain_CustomizeToolClick(MainWindowContext& ctx, CommandTool& tool) {
  (void)tool;
  ctx.services.EntryPoint("frmCustomize.ActiveCustomizeTool");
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

void ExitProgram(MainWindowContext& ctx) {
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
