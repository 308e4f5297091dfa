// Caption, new drawing, new CNC program and the menu tables of the two modes.
#include "drawing/mainwindow/modes.h"

#include <ctime>

#include "cam/geometry/state.h"
#include "core/drawing_state.h"
#include "core/mode_state.h"
#include "core/path_helpers.h"
#include "core/services/status_bar.h"
#include "core/stores/store_state.h"
#include "core/techno_state.h"
#include "core/text/res_text.h"
#include "core/text/strings.h"
#include "core/text/text_ids.h"
#include "drawing/mainwindow/entry_points.h"
#include "drawing/mainwindow/state.h"
#include "drawing/state.h"
#include "files/file_commands.h"
#include "files/state.h"
#include "shapes/state.h"
#include "startup/state.h"
#include "ui/icon_bar.h"
#include "ui/machine_mode.h"

namespace {

// Moves the main window between drawing mode (gMainWindowMode 1) and CNC editor mode (2), and
// builds its caption. StartNewDrawing and EnterCncEditorMode both unload an open 3D view, close
// the stores, reset the shared globals and tables, open the stores of the new mode and then set up
// the command bars. ApplyWindowModeToLoadedBars repeats only the bar part, so it leaves stores,
// tables and caption as they are. The caption is rebuilt as a whole on each change, from the file
// name, the tool-change marker and the suffix kept in globals.
void ShowIconBands(CommandBarModel& bar, bool visible) {
  for (int32_t i = 0; i < bar.BandCount(); ++i) {
    CommandBand& band = bar.BandAt(i);
    // Bands of kind 1 (the user's own toolbars) go with the icon bar.
    if (band.name == kBandMainIconMenu || band.kind == 1) band.visible = visible;
  }
  // One layout pass after the loop covers all the bands whose visibility changed.
  bar.RecalcLayout();
}

// Both modes start from emptied stores and no temporary pictures.
void CloseStoresAndPictures(MainWindowContext& ctx) {
  ctx.services.CloseAllDrawingStores();
  ctx.services.DeleteTemporaryPictureFiles();
}

void SetInfoPanelVisible(CommandBarModel& bar, bool visible) { bar.SetVisible(kPanelInfo, visible); }

// Shows a header collapsed: made visible with its check state off and the
// raised look; a visible one is left alone.
void ShowCollapsed(CommandBarModel& bar, int32_t id) {
  CommandTool* tool = bar.FindTool(id);
  // Leaving a visible header untouched means that running SetupLatheModeMenus again does not
  // collapse a group that is open.
  if (tool == nullptr || tool->visible) return;
  tool->visible = true;
  tool->checked = false;
  tool->look = 1;
  bar.RedrawTool(id);
}

}  // namespace

std::string ProductCaption() { return FormatResText1(texts::kProductSlogan, kProductName); }

// Folder "C:\A" and name "B" give "C:\A\B - " followed by the product caption; with the
// tool-change marker on, its bracketed text stands before the " - ". The suffix comes last and
// only when it is not empty.
void SetMainCaption(MainWindowContext& ctx, const std::string& folderIn, const std::string& nameIn) {
  // The trimmed copy is taken before gCurrentFileName is assigned, which matters because
  // SetCaptionSuffix passes that very global as the name.
  std::string name = TrimBlanks(nameIn);
  std::string folder = TrimBlanks(folderIn);
  if (!folder.empty()) folder = AddTrailingBackslash(folder);
  if (name.empty()) {
    name = LoadResText(texts::kNoNamePlaceholder);
    // The placeholder stands alone: a folder in front of it would look like the path of an
    // existing file.
    folder.clear();
  }
  // Only the name is kept, without its folder. For an unnamed document this is the placeholder
  // text, so an empty gCurrentFileName is not the sign of a new document.
  gCurrentFileName = name;
  std::string caption = folder + name;
  if (gCaptionToolChange == -1) caption += " [" + LoadResText(texts::kToolChangeShort) + "]";
  caption += " - " + ProductCaption();
  if (!gCaptionSuffix.empty()) caption += " [" + gCaptionSuffix + "]";
  ctx.view.SetCaption(caption);
}

// An empty or blank text removes the bracketed suffix from the caption.
void SetCaptionSuffix(MainWindowContext& ctx, const std::string& text) {
  gCaptionSuffix = TrimBlanks(text);
  SetMainCaption(ctx, "", gCurrentFileName);
}

// Rebuilds the whole drawing state in a fixed order: stores closed, globals and tables reset,
// stores opened, then the view redrawn. The mode is 0 from the middle of the function until the
// menus are ready.
void StartNewDrawing(MainWindowContext& ctx) {
  ctx.view.SetBusyPointer(true);
  // The flag selects which view to unload, so it has to be read before it is cleared: 1 is the
  // surface view, any other value except 0 the OpenGL view.
  if (gOpen3DView != 0) ctx.services.EntryPoint(std::string(gOpen3DView == 1 ? entry_point::kSurfaceViewUnload : entry_point::kOpenGLViewUnload));
  gOpen3DView = 0;
  ctx.services.SizeRecordStoreBlocks();
  gProgramIncluded = 0;
  gLoadedFileVersion = kCurrentDrawingVersion;
  gDrawingModified = 0;
  gProgramOutdated = -1;
  gTextTableHasRoom = -1;
  gTechnoTableHasRoom = -1;
  gCurrentSection = 0;
  gDeletedElementCount = 0;
  gPickFlags = 0;
  gDrawingScale = 1.0f;
  ResetHatchForNewDrawing();
  gMillScaleDrawing = 1.0f;
  gMillScaleReal = 1.0f;
  ctx.services.SetWorkAreaByMachineType();
  ctx.services.ResetGridSpacing();
  gToolClicksEnabled = -1;
  CloseStoresAndPictures(ctx);
  // Tests the mode being left, so it must come before the assignment below. The background is
  // cleared only when no working mode was active yet.
  if (gMainWindowMode == 0) ctx.view.ClearWindowBackground();
  gMainWindowMode = 0;
  gProgramFromEditor = 0;
  SetMainCaption(ctx, gDrawingFolder, "");
  gInfoOperator.clear();
  gInfoCreatedDate = TodayShortDate();
  ctx.view.SetCncEditorText("");
  SetInfoPanelVisible(ctx.bar, false);
  ShowIconBands(ctx.bar, true);
  ctx.view.SetTabStops(true);
  ctx.services.InitDrawFrameFullView();
  ctx.view.SetDrawFrameVisible(true);
  ctx.view.SetDrawFrameEnabled(true);
  SetupLatheModeMenus(ctx.bar);
  // The value 3 includes bit 2, the one ToggleCurrentLayerLock flips, so layers 1 to 10 all start
  // selectable.
  for (int layer = 1; layer <= 10; ++layer) gLayerFlags[static_cast<size_t>(layer)] = 3;
  ctx.services.OpenDrawingStores();
  // assign drops the old contents as well as setting the size. The size is one more than the
  // highest valid index: 501 entries allow 0 to 500.
  gTextTable.assign(501, std::string());
  gTechnoTable.assign(100, TechnoRecord{});
  gAddTechnoTable.assign(2048, AddTechnoRecord{});
  gAddTechnoPoints.assign(2048, AddTechnoPointRecord{});
  gPictureFiles.assign(kMaxPictures + 1, std::string());
  gPictureInfo.assign(kMaxPictures + 1, PictureInfoRecord{});
  gPictureCount = 0;
  // In an empty drawing these counts stand at 1, while the picture and triangle counts stand at 0.
  // A test for "nothing there" must not compare them all with 0.
  gAddTechnoCount = 1;
  gAddTechnoPointCount = 1;
  gElementCount = 1;
  gTextCount = 1;
  gTechnoCount = 1;
  gCurrentLayer = 1;
  gTriangleCount = 0;
  gUndoMark = 1;
  // Bit 8 is clear in 3, so construction snap starts switched off.
  gGridFlags = 3;
  ctx.services.ShowCurrentLayer();
  ctx.services.ShowCurrentLineStyle();
  ctx.services.RedrawDrawing();
  gCadFunctionRunning = 0;
  gCrossShown = -1;
  gCursorPixelX = gCursorPixelY = 0;
  gCursorX = gCursorY = 0;
  gWorkpieceZeroX = gWorkpieceZeroY = 0;
  // The circular array starts over at twelve copies round a full circle.
  gRotateCopyCount = 12;
  // The angle is in hundredths of a degree: 36000 is 360 degrees, which puts twelve copies 30
  // degrees apart.
  gRotateAngle = 36000;
  ctx.services.DrawCursorCross();
  ctx.view.SetStatusRowVisible(true);
  ctx.view.RefreshDrawContainer();
  ctx.view.FocusDrawFrame();
  EnableCadModeMenuTools(ctx.bar);
  // Set only now, so the services and view calls above still ran with mode 0.
  gMainWindowMode = 1;
  gInputMode = InputMode::kLineFromAnchor;
  // Bit 1 of gNoEditMask blocks editing in the drawing, which overrides the enabling done earlier
  // in this function. Bit 2 does the same for the CNC editor.
  ctx.view.SetDrawFrameEnabled((gNoEditMask & 1) != 1);
  ctx.view.SetCncEditorText("");
  ctx.view.SetCncEditorEnabled(false);
  ctx.view.SetCncEditorVisible(false);
  gCadFunction = 0;
  ctx.services.SetActiveCadFunction(0);
  ctx.bar.RecalcLayout();
  ctx.view.SetBusyPointer(false);
}

// Counterpart of StartNewDrawing. The old mode is needed for the background test, so mode 2 is
// assigned only after it.
void EnterCncEditorMode(MainWindowContext& ctx) {
  if (gOpen3DView != 0) ctx.services.EntryPoint(std::string(gOpen3DView == 1 ? entry_point::kSurfaceViewUnload : entry_point::kOpenGLViewUnload));
  gOpen3DView = 0;
  ctx.services.SizeRecordStoreBlocks();
  gDrawingModified = 0;
  gProgramOutdated = -1;
  gLoadedFileVersion = kCurrentDrawingVersion;
  gProgramIncluded = 0;
  CloseStoresAndPictures(ctx);
  if (gMainWindowMode == 0) ctx.view.ClearWindowBackground();
  SetMainCaption(ctx, gCncFolder, "");
  gInfoOperator.clear();
  gInfoCreatedDate = TodayShortDate();
  ctx.view.SetStatusRowVisible(false);
  gMainWindowMode = 2;
  gProgramFromEditor = -1;
  ctx.view.SetDrawFrameEnabled(false);
  ctx.view.SetDrawFrameVisible(false);
  ShowIconBands(ctx.bar, false);
  // No drawing is edited in this mode, so these tables shrink to indices 0 and 1. The text table
  // keeps its full 501 entries.
  gTechnoTable.assign(2, TechnoRecord{});
  gAddTechnoTable.assign(2, AddTechnoRecord{});
  gAddTechnoPoints.assign(2, AddTechnoPointRecord{});
  gPictureFiles.assign(2, std::string());
  gPictureInfo.assign(2, PictureInfoRecord{});
  gTextTable.assign(501, std::string());
  gPictureCount = 0;
  ctx.services.OpenCncStores();
  ctx.view.SetTabStops(false);
  ctx.view.SetCncEditorText("");
  gCncProgramForm = TextFileForm::kCodePage;
  ctx.view.SetCncEditorVisible(true);
  ctx.view.SetCncEditorEnabled(true);
  // With bit 2 of gNoEditMask set the program can be read but not changed; the editor itself stays
  // enabled.
  ctx.view.SetCncEditorReadOnly((gNoEditMask & 2) == 2);
  EnableCncModeMenuTools(ctx.bar);
  SetStatusTitleAndPrompt(LoadResText(texts::kCncEditor), LoadResText(texts::kEnterOrEditProgram));
  SetInfoPanelVisible(ctx.bar, true);
  ShowCncEditorPosition(1, 1);
  ctx.view.ProcessPendingEvents();
  // The editor was made visible and enabled above, before it receives the focus.
  ctx.view.FocusCncEditor();
  ctx.bar.RecalcLayout();
}

// Sets the same tools as EnableCncModeMenuTools, so a mode change leaves none in the other mode's
// state. A tool added to one list belongs in the other too. With model sections 3300 is on and
// 3102, 3103, 3104 and 3301 are off; without them it is the reverse.
void EnableCadModeMenuTools(CommandBarModel& bar) {
  const bool sections = gHasModelSections != 0;
  const bool lathe = gLatheMode != 0;
  const bool options = gMachineIsLathe != 0;
  bar.SetEnabled(2107, true);
  bar.SetEnabled(2108, true);
  bar.SetEnabled(2109, true);
  bar.SetEnabled(3103, !sections);
  bar.SetEnabled(3102, !sections);
  bar.SetEnabled(3300, sections);
  bar.SetEnabled(3301, !sections);
  bar.SetEnabled(3104, !sections);
  bar.SetEnabled(2111, true);
  bar.SetEnabled(2006, true);
  bar.SetEnabled(2700, true);
  bar.SetEnabled(2701, true);
  bar.SetEnabled(2702, true);
  bar.SetEnabled(2703, true);
  bar.SetEnabled(2704, true);
  bar.SetEnabled(2705, !lathe);
  // Needs both a lathe drawing and a lathe machine, whereas 2705 depends on the drawing alone.
  bar.SetEnabled(2706, lathe && options);
  bar.SetEnabled(2002, true);
  bar.SetEnabled(4001, true);
  bar.SetEnabled(4002, true);
}

// There is no drawing to ask here, so only the machine type makes a difference, and only for 2705.
void EnableCncModeMenuTools(CommandBarModel& bar) {
  const bool options = gMachineIsLathe != 0;
  bar.SetEnabled(2107, true);
  bar.SetEnabled(2108, true);
  bar.SetEnabled(3103, false);
  bar.SetEnabled(3102, false);
  bar.SetEnabled(3104, false);
  bar.SetEnabled(2109, false);
  bar.SetEnabled(3300, false);
  bar.SetEnabled(3301, false);
  bar.SetEnabled(2111, true);
  bar.SetEnabled(2006, true);
  bar.SetEnabled(2700, true);
  bar.SetEnabled(2701, false);
  bar.SetEnabled(2702, true);
  bar.SetEnabled(2703, true);
  bar.SetEnabled(2704, false);
  bar.SetEnabled(2705, !options);
  bar.SetEnabled(2706, true);
  bar.SetEnabled(2002, false);
  bar.SetEnabled(4001, false);
  bar.SetEnabled(4002, false);
}

// In mode 0 neither branch runs and only the machine mode is applied to the tools.
void ApplyWindowModeToLoadedBars(CommandBarModel& bar) {
  ApplyMachineModeToLoadedTools(bar);
  if (gMainWindowMode == 1) {
    EnableCadModeMenuTools(bar);
    ShowIconBands(bar, true);
    SetupLatheModeMenus(bar);
  } else if (gMainWindowMode == 2) {
    EnableCncModeMenuTools(bar);
    ShowIconBands(bar, false);
  }
}

void SetupLatheModeMenus(CommandBarModel& bar) {
  // Every step skips a tool the bars do not hold.
  UpdateToolsForMachineMode(bar);
  // Model sections are tested first, so they decide the categories even when gLatheMode is set as
  // well.
  if (gHasModelSections != 0) {
    bar.SetVisible(907, false);
    ShowCad3DToolGroup(bar, false);
    bar.SetVisible(910, false);
    ShowTurningToolGroup(bar, false);
    ShowCollapsed(bar, 911);
    // The model tools follow the view the drawing is shown in, so that
    // "Draufsicht" cannot switch a top view into the sectional view.
    const bool top = gModelSectionalView == 0;
    // With gModelSectionalView 0, tools 1069 to 1071 are enabled and 1129 and 1130 disabled; any
    // other value swaps the two sets.
    for (int32_t id : {1069, 1070, 1071}) SetToolAndCopyEnabled(bar, id, top);
    for (int32_t id : {1129, 1130}) SetToolAndCopyEnabled(bar, id, !top);
  } else if (gLatheMode != 0) {
    // A lathe drawing gets both 907 and 910, while the plain drawing in the last branch gets 907
    // alone.
    ShowCollapsed(bar, 907);
    ShowCollapsed(bar, 910);
    bar.SetVisible(911, false);
    ShowModel3DToolGroup(bar, false);
  } else {
    ShowCollapsed(bar, 907);
    bar.SetVisible(910, false);
    ShowTurningToolGroup(bar, false);
    bar.SetVisible(911, false);
    ShowModel3DToolGroup(bar, false);
  }
  bar.RecalcLayout();
}
