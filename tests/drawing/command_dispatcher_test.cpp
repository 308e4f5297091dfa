// The command dispatcher: category headers, drawing tools and popups, the
// file and help commands, the customise events and the exit order.
#include "drawing/mainwindow/command_dispatcher.h"
#include "files/state.h"
#include "ui/icon_bar.h"
#include "ui/menu_bar.h"
#include "ui/state.h"

#include <gtest/gtest.h>

#include "core/state.h"
#include "drawing/ports.h"
#include "support/test_ports.h"
#include "drawing/mainwindow/state.h"
#include "drawing/state.h"
#include "files/file_commands.h"
#include "main_window_recorder.h"
#include "startup/state.h"
#include "support/recording_ui.h"

namespace {

// Sends toolbar clicks, resets and customise events to the abMain_ handlers and compares the
// ordered log of calls they cause with the expected one. A test sets mode and state globals, runs
// a tool through Click, ClickNumber or RunToolByKey, and then reads rig.log, ui.boxes or the
// globals the handler changed. Those globals outlive a single test, so they are reset both before
// and after it. The log keeps growing within a test, so loops over several cases clear it before a
// click. In gMainWindowMode, 1 is the drawing mode and 2 the program editor; 0 is neither.
class DispatcherTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetMainWindowGlobals(); }
  void TearDown() override { ResetMainWindowGlobals(); }
  // Looks the id up in the bar, so it suits only tools that are placed there. A missing tool fails
  // the assertion, which leaves this helper but not the calling test.
  void Click(int32_t id) {
    CommandTool* tool = rig.bar.FindTool(id);
    ASSERT_NE(tool, nullptr) << id;
    abMain_ToolClick(rig.ctx, *tool);
  }
  // Runs a made-up tool with that id and command number.
  void ClickNumber(int32_t id, int32_t number) {
    // This tool exists only for the call and is not part of the bar, so a number can be tried
    // without being placed in a band.
    CommandTool tool;
    tool.id = id;
    tool.commandNumber = number;
    abMain_ToolClick(rig.ctx, tool);
  }
  RecordingUi ui;
  MainWindowRig rig;
};

TEST_F(DispatcherTest, CategoryHeaderTwiceReturnsToFirstLayout) {
  // 907 is left out of the headers because it has no command; the next test lists it among the
  // silent numbers.
  for (int32_t id : {900, 901, 902, 903, 904, 905, 906, 908, 909, 910, 911, 912}) {
    CommandTool* header = rig.bar.FindTool(id);
    ASSERT_NE(header, nullptr) << id;
    // The starting state is read and not assumed, as a header may begin checked or unchecked.
    const bool before = header->checked;
    abMain_ToolClick(rig.ctx, *header);
    EXPECT_EQ(header->checked, !before) << id;
    // The look follows the check mark: 2 while checked, 1 while not. Both must change together on
    // each click.
    EXPECT_EQ(header->look, header->checked ? 2 : 1) << id;
    abMain_ToolClick(rig.ctx, *header);
    EXPECT_EQ(header->checked, before) << id;
    EXPECT_EQ(header->look, before ? 2 : 1) << id;
  }
  EXPECT_TRUE(rig.log.calls.empty()) << "the show operations are the bars' own";
}

TEST_F(DispatcherTest, NumbersWithoutCommandDoNothing) {
  // Drawing mode is set on purpose: several commands are silent in the other modes, so an empty
  // log there would prove little.
  gMainWindowMode = 1;
  for (int32_t n : {907, 2000, 2001, 2002, 2003, 2004, 2005, 2006, 2007, 2115, 2116, 20000, 20900, 22107})
    ClickNumber(n, n);
  EXPECT_TRUE(rig.log.calls.empty());
  EXPECT_TRUE(ui.boxes.empty());
}

// The popup ids map to icon tools: 2901 to 1008, 2902 to 1009 and 2903 to 1018.
TEST_F(DispatcherTest, PopupToolsActAsTheirIconToolsInDrawingModeOnly) {
  for (int16_t mode : {0, 1, 2}) {
    gMainWindowMode = mode;
    // Without this, the three calls logged in mode 1 would still be there when mode 2 expects
    // none.
    rig.log.calls.clear();
    Click(2901);
    Click(2902);
    Click(2903);
    if (mode == 1) {
      EXPECT_EQ(rig.log.calls, (std::vector<std::string>{"DispatchDrawingTool(1008)", "DispatchDrawingTool(1009)",
                                                         "DispatchDrawingTool(1018)"}));
    } else {
      EXPECT_TRUE(rig.log.calls.empty()) << mode;
    }
  }
}

// No drawing tool starts these commands: the further functions' entry makes
// each the active command itself, in drawing mode only.
TEST_F(DispatcherTest, CommandsWithoutAToolStartFromTheFurtherFunctions) {
  for (int32_t id : {1067, 1085, 1086, 1089, 1090, 1110, 1117, 1128, 1131, 1138}) {
    for (int16_t mode : {0, 1, 2}) {
      gMainWindowMode = mode;
      rig.log.calls.clear();
      ClickNumber(id, id);
      if (mode == 1)
        EXPECT_EQ(rig.log.calls, std::vector<std::string>{"SetActiveCadFunction(" + std::to_string(id) + ")"});
      else
        EXPECT_TRUE(rig.log.calls.empty()) << id << " " << mode;
    }
  }
}

TEST_F(DispatcherTest, CustomiseCopyRunsItsSourceCommand) {
  gMainWindowMode = 1;
  // The copy's id lies 20000 above its source, 21008 for 1008, while its command number is already
  // the source's. The logged call must name 1008.
  ClickNumber(21008, 1008);
  EXPECT_EQ(rig.log.calls, std::vector<std::string>{"DispatchDrawingTool(1008)"});
}

// The five clicks on 2107 and one on 2108 share one log, checked at the end. In drawing mode
// realName 0 leads to the dialog and -1 to a direct save; the editor then runs the same pair in
// reverse order.
TEST_F(DispatcherTest, SaveAsksForANameOnlyWithoutARealOne) {
  gMainWindowMode = 1;
  // This folder has no closing slash and gCncFolder below has one. Both expected paths hold
  // exactly one slash before the file name, so the join must add it only where needed.
  gDrawingFolder = "/w/zeich";
  gCurrentFileName = "Teil.cad";
  rig.services.realName = 0;
  Click(2107);
  rig.services.realName = -1;
  Click(2107);
  gMainWindowMode = 2;
  gCncFolder = "/w/cnc/";
  gCurrentFileName = "Teil.znc";
  Click(2107);
  rig.services.realName = 0;
  Click(2107);
  // With neither a drawing nor a program in force, Save and Save As add nothing to the log.
  gMainWindowMode = 0;
  Click(2107);
  Click(2108);
  EXPECT_EQ(rig.log.calls, (std::vector<std::string>{"FileDialog(0,-1)", "SaveCadDrawingFile(/w/zeich/Teil.cad,0)",
                                                     "SaveCncProgramText(/w/cnc/Teil.znc)", "FileDialog(1,-1)"}));
}

TEST_F(DispatcherTest, CancelledSaveQuestionStopsTheCommand) {
  // An answer of 0 is the user's cancel. No dialog or later step may follow the question in the
  // log.
  rig.services.saveAnswer = 0;
  gMainWindowMode = 1;
  for (int32_t id : {2100, 2103, 2104, 3100, 2112}) {
    rig.log.calls.clear();
    Click(id);
    // The exit stops a machine job first and is told that the user stays.
    const std::vector<std::string> expected =
        id == 2112 ? std::vector<std::string>{"StopJob", "QuerySaveChanges", "ExitCancelled"}
                   : std::vector<std::string>{"QuerySaveChanges"};
    EXPECT_EQ(rig.log.calls, expected) << id;
  }
  // A refused command must leave the mode as it was, or the window would no longer match the
  // document that is still open.
  EXPECT_EQ(gMainWindowMode, 1);
}

TEST_F(DispatcherTest, OpenCommandsAskFirstThenShowTheirDialog) {
  struct Case {
    int32_t id;
    int16_t mode;
    std::vector<std::string> calls;
  };
  // Tool 3101 shows that the question depends on the mode: in drawing mode its dialog opens at
  // once, in the editor the unsaved changes are asked about first.
  const Case cases[] = {
      {2103, 1, {"QuerySaveChanges", "FileDialog(1,0)"}},
      {2104, 1, {"QuerySaveChanges", "FileDialog(0,0)"}},
      {3100, 1, {"QuerySaveChanges", "FileDialog(2,0)"}},
      {3101, 1, {"FileDialog(3,0)"}},
      {3101, 2, {"QuerySaveChanges", "FileDialog(3,0)"}},
      {2114, 1, {"FileDialog(10,-1)"}},
      {3300, 1, {"FileDialog(7,-1)"}},
      {3301, 1, {"FileDialog(3,-1)"}},
      // Save As names the kind of the mode: a drawing, or the editor's program.
      {2108, 1, {"FileDialog(0,-1)"}},
      {2108, 2, {"FileDialog(1,-1)"}},
      {2108, 0, {}},
      // The picture placement is a drawing function: the editor has none.
      {3104, 1, {"SetActiveCadFunction(1998)"}},
      {3104, 2, {}},
  };
  for (const Case& c : cases) {
    gMainWindowMode = c.mode;
    rig.log.calls.clear();
    Click(c.id);
    EXPECT_EQ(rig.log.calls, c.calls) << c.id << " mode " << c.mode;
  }
}

TEST_F(DispatcherTest, BarLayoutShowsIconBarInDrawingModeOnly) {
  for (int16_t mode : {1, 2, 0}) {
    gMainWindowMode = mode;
    // The band is first put into the opposite of the expected state, so a command that leaves it
    // alone fails in all three modes.
    rig.bar.SetBandVisible(kBandMainIconMenu, mode != 1);
    Click(2113);
    EXPECT_EQ(rig.bar.FindBand(kBandMainIconMenu)->visible, mode == 1) << mode;
  }
}

TEST_F(DispatcherTest, PrintFollowsModeMachineTypeAndEditorText) {
  gMainWindowMode = 1;
  // With this type the printer is still checked, but no print function starts and no message box
  // appears.
  gMachineType = 7;
  Click(2111);
  EXPECT_EQ(rig.log.calls, std::vector<std::string>{"CheckPrinterReady"});
  EXPECT_TRUE(ui.boxes.empty()) << "the machine type prints no drawing and says nothing";
  gMachineType = 9;
  // The print window follows the page set-up's scale mode.
  for (int16_t mode : {0, 1, 2}) {
    // The scale mode is added to 1999, so 0, 1 and 2 start functions 1999, 2000 and 2001.
    gPrintScaleMode = mode;
    rig.log.calls.clear();
    Click(2111);
    EXPECT_EQ(rig.log.calls, (std::vector<std::string>{"CheckPrinterReady",
                                                       "SetActiveCadFunction(" + std::to_string(1999 + mode) + ")"}));
  }
  gMainWindowMode = 2;
  rig.log.calls.clear();
  // The first click comes before the editor has text and gets no further than the printer check.
  // The second, with text, prints, which is why the check stands twice in the expected log.
  Click(2111);
  rig.view.editorText = "G00 X0\r\n";
  Click(2111);
  EXPECT_EQ(rig.log.calls, (std::vector<std::string>{"CheckPrinterReady", "CheckPrinterReady", "PrintCncProgram"}));
  // A printer that is not ready ends the command after the check, even in drawing mode with a
  // machine type that printed above.
  rig.services.printerReady = false;
  gMainWindowMode = 1;
  rig.log.calls.clear();
  Click(2111);
  EXPECT_EQ(rig.log.calls, std::vector<std::string>{"CheckPrinterReady"});
}

TEST_F(DispatcherTest, SimulationCommandsSetTheExportFlag) {
  const std::pair<int32_t, int16_t> cases[] = {{2700, 0}, {2701, 0}, {2702, 0}, {2703, 0}, {2704, -1}};
  for (auto [id, flag] : cases) {
    // Neither starting value is one a case expects, so the click has to write both globals: 5 must
    // become 0 or -1, and the record flag must drop to 0.
    gSimDinOutput = 5;
    gSimRecord3D = -1;
    Click(id);
    EXPECT_EQ(gSimDinOutput, flag) << id;
    EXPECT_EQ(gSimRecord3D, 0) << id;
  }
  gSimDinOutput = -1;
  ClickNumber(2202, 2202);
  EXPECT_EQ(gSimDinOutput, 0);
  // Only the last call is compared, because the log still holds whatever the simulation clicks
  // above added.
  EXPECT_EQ(rig.log.calls.back(), "DetectZarnBaudRate");
}

TEST_F(DispatcherTest, TechnologyDefaultsLeaveTheWindowEnabled) {
  for (int32_t n : {3900, 3901, 3902}) {
    rig.log.calls.clear();
    ClickNumber(n, n);
    // The size is asserted first because front and back on an empty vector are undefined. The
    // middle call is counted but not named.
    ASSERT_EQ(rig.log.calls.size(), 3u) << n;
    EXPECT_EQ(rig.log.calls.front(), "DisableMainWindow");
    EXPECT_EQ(rig.log.calls.back(), "EnableMainWindow");
    EXPECT_TRUE(rig.view.windowEnabled);
  }
}

TEST_F(DispatcherTest, HelpVersionShowsTheAboutBox) {
  Click(2602);
  EXPECT_EQ(rig.log.calls, std::vector<std::string>{"frmInfo"});
}

TEST_F(DispatcherTest, ParameterFileNoticeOnlyOnce) {
  // -1 means the notice is still due. The first run shows it after the file dialog and sets the
  // flag to 0, so the second run logs the dialog alone.
  gParamsLoadedNotice = -1;
  ClickNumber(3402, 3402);
  EXPECT_EQ(rig.log.calls, (std::vector<std::string>{"FileDialog(18,0)", "frmHinweisLoadParams"}));
  EXPECT_EQ(gParamsLoadedNotice, 0);
  rig.log.calls.clear();
  ClickNumber(3402, 3402);
  EXPECT_EQ(rig.log.calls, std::vector<std::string>{"FileDialog(18,0)"});
}

// The flag flips between -1 for shown and 0 for hidden in either mode. Only the repaint depends on
// the mode, as the editor has no drawing to refresh.
TEST_F(DispatcherTest, AuxiliaryLinesToggleAndRepaintInDrawingMode) {
  gMainWindowMode = 2;
  Click(2303);
  EXPECT_EQ(gShowHelpLines, -1);
  EXPECT_FALSE(rig.log.Has("RedrawDrawing"));
  gMainWindowMode = 1;
  Click(2303);
  EXPECT_EQ(gShowHelpLines, 0);
  EXPECT_TRUE(rig.log.Has("RedrawDrawing"));
}

TEST_F(DispatcherTest, DrawingAreaFormatRowsOfMachineTypes) {
  const std::pair<int16_t, int> cases[] = {{0, 0}, {6, 6}, {7, 1}, {8, 7}, {12, 11}};
  for (auto [type, row] : cases) {
    // The function takes its argument by reference and may change it, so it gets a copy that can
    // be written. Type 7 comes back as 1 and yields row 1; the types above it move down one row, 8
    // to 7 and 12 to 11.
    int16_t t = type;
    EXPECT_EQ(DrawingAreaRowOfMachineType(t), row) << type;
    if (type == 7) {
      EXPECT_EQ(t, 1);
    }
  }
  int count = 0;
  // This call also fills count, so it must run before the check below. With 12 rows the last index
  // is 11, the row of type 12.
  EXPECT_STREQ(DrawingAreaFormatRows(count)[5], "  920 x 1280  (DIN A0)");
  EXPECT_EQ(count, 12);
}

TEST_F(DispatcherTest, RecentFileToolsOpenTheirEntry) {
  // The tool number minus 3200 is the index in the list, so 3203 opens entry 3 with the kind
  // stored at the same index.
  gRecentFiles[3] = "/w/a.znc";
  gRecentFileKinds[3] = 1;
  ClickNumber(3203, 3203);
  EXPECT_EQ(rig.log.calls, std::vector<std::string>{"OpenRecentFile(/w/a.znc,1)"});
}

TEST_F(DispatcherTest, ResetRebuildsOnlyExactBandNames) {
  // Emptying the band makes a rebuild visible: the two names in the wrong case must leave it
  // empty, and the exact one brings tool 2112 back.
  rig.bar.FindBand(kBandMainMenu)->tools.clear();
  abMain_Reset(rig.ctx, "bmainmenu");
  abMain_Reset(rig.ctx, "BMAINMENU");
  EXPECT_TRUE(rig.bar.FindBand(kBandMainMenu)->tools.empty());
  abMain_Reset(rig.ctx, "bMainMenu");
  EXPECT_NE(rig.bar.FindTool(2112), nullptr);
  // Here the whole band is gone, not just its tools, so the reset has to create it again before it
  // can hold tool 900.
  rig.bar.RemoveBand(kBandMainIconMenu);
  abMain_Reset(rig.ctx, "bMainIconMenu");
  EXPECT_NE(rig.bar.FindTool(900), nullptr);
}

TEST_F(DispatcherTest, CustomiseEndGivesCopiesTheirSourceId) {
  // The customise mode's copy carries 21010; ending it takes off the 20000, so the band's last
  // entry becomes 1010.
  rig.bar.InsertTool(*rig.bar.FindBand(kBandMainIconMenu), 21010);
  abMain_CustomizeEnd(rig.ctx, true);
  const std::vector<int32_t>& placed = rig.bar.FindBand(kBandMainIconMenu)->tools;
  EXPECT_EQ(placed.back(), 1010);
  EXPECT_EQ(rig.bar.FindTool(1010)->commandNumber, 1010);
}

TEST_F(DispatcherTest, ExitRunsInItsFixedOrderAfterTheSaveQuestion) {
  // -1 means running. The exit must set it to 0, and the cancelled and held exits below check that
  // it stays -1 until then.
  gAppRunning = -1;
  RunToolByKey(rig.ctx, "2112");
  EXPECT_EQ(rig.log.calls,
            (std::vector<std::string>{"StopJob", "QuerySaveChanges", "StopMachine", "StopTimer1", "SaveAllSettings",
                                      "CloseStores", "DeleteTemporaryPictureFiles", "DeleteClearingTempFile", "BYE",
                                      "Quit"}));
  EXPECT_EQ(gAppRunning, 0);
}

// Nothing of the exit that a machine job may still reach (the settings, the
// stores, the status link) goes before the machine stands.
TEST_F(DispatcherTest, ExitWaitsForTheMachineToStandBeforeItsSteps) {
  gAppRunning = -1;
  // The rig now keeps the rest of the exit in heldExit and does not run it, as if the machine were
  // still moving.
  rig.services.holdExit = true;
  RunToolByKey(rig.ctx, "2112");
  EXPECT_EQ(rig.log.calls, (std::vector<std::string>{"StopJob", "QuerySaveChanges", "StopMachine"}));
  EXPECT_EQ(gAppRunning, -1);
  ASSERT_TRUE(rig.services.heldExit);
  // Running the held part plays the moment the machine stands. Three calls are logged already, so
  // the first new one, StopTimer1, is at index 3.
  rig.services.heldExit();
  ASSERT_FALSE(rig.log.calls.empty());
  EXPECT_EQ(rig.log.calls[3], "StopTimer1");
  EXPECT_EQ(rig.log.calls.back(), "Quit");
  EXPECT_EQ(gAppRunning, 0);
}

TEST_F(DispatcherTest, ExitAfterAFailedSettingsSaveEndsWithAFailureStatus) {
  // A failed save must not break off the exit; it only turns the final "Quit" into "Quit 1".
  rig.services.settingsSaved = false;
  RunToolByKey(rig.ctx, "2112");
  ASSERT_FALSE(rig.log.calls.empty());
  EXPECT_EQ(rig.log.calls.back(), "Quit 1");
  EXPECT_TRUE(rig.log.Has("CloseStores")) << "the rest of the exit still runs";
}

TEST_F(DispatcherTest, ExitCancelledKeepsTheProgramRunning) {
  gAppRunning = -1;
  // The job is stopped before the question, so a cancel must be reported through ExitCancelled
  // although nothing else of the exit has run.
  rig.services.saveAnswer = 0;
  RunToolByKey(rig.ctx, "2112");
  EXPECT_EQ(rig.log.calls, (std::vector<std::string>{"StopJob", "QuerySaveChanges", "ExitCancelled"}));
  EXPECT_EQ(gAppRunning, -1);
}

// The rebuilt main menu gets the tool states of the mode in force: the
// drawing's commands are enabled in drawing mode, off in the editor.
TEST_F(DispatcherTest, ResetMenuTakesTheToolStatesOfTheMode) {
  for (int16_t mode : {1, 2}) {
    gMainWindowMode = mode;
    abMain_Reset(rig.ctx, "bMainMenu");
    for (int32_t id : {2109, 4001, 4002}) {
      ASSERT_NE(rig.bar.FindTool(id), nullptr) << id;
      EXPECT_EQ(rig.bar.FindTool(id)->enabled, mode == 1) << id << " mode " << mode;
    }
    // Save As stays enabled in both modes because each has its own kind of file to save.
    EXPECT_TRUE(rig.bar.FindTool(2108)->enabled) << mode;
  }
}

TEST_F(DispatcherTest, NewTurningDrawingStopsWithoutStock) {
  // Starts at -1 so that the 0 below proves the command cleared it even though it ended early,
  // after the frmDrehRad window, with the lathe mode still off.
  gCaptionToolChange = -1;
  ClickNumber(3001, 3001);
  EXPECT_EQ(gCaptionToolChange, 0);
  EXPECT_EQ(rig.log.calls, (std::vector<std::string>{"QuerySaveChanges", "frmDrehRad"}));
  EXPECT_EQ(gLatheMode, 0);
}

}  // namespace

namespace {

// Writes the calls of all four windows into one list, so a test can check their order across the
// different kinds.
class RecordingViewDialogs final : public ViewDialogs {
 public:
  void ShowViewSectionWindow() override { calls.push_back("ViewSection"); }
  void ShowGridDialog() override { calls.push_back("Grid"); }
  void ShowDrawingAreaFormatDialog() override { calls.push_back("Format"); }
  void ShowSimViewRangeDialog() override { calls.push_back("ViewRange"); }
  std::vector<std::string> calls;
};

TEST_F(DispatcherTest, EditTemplateMakesTheDrawingPlainAgain) {
  gMainWindowMode = 1;
  gDrawingIsTemplate = 1;
  ClickNumber(4002, 4002);
  EXPECT_EQ(gDrawingIsTemplate, 0);
  EXPECT_FALSE(rig.log.Has("ClearElementPickLocks")) << "runs here, not as an entry point";
}

TEST_F(DispatcherTest, ViewToolsOpenTheirWindows) {
  RecordingViewDialogs dialogs;
  // Declared after the recorder and so destroyed before it; the port's scope ends while the object
  // it points to still exists.
  ScopedPort<ViewDialogs> scope(ViewDialogsPort(), &dialogs);
  // Type 7 stays until the format dialog's OK or Speichern.
  gMachineType = 7;
  Click(2301);
  EXPECT_EQ(gMachineType, 7);
  ClickNumber(3501, 3501);
  // The drawing tools run the view-section window only while zoomed.
  MainServices standIn;
  gMainWindowMode = 1;
  // Equal scales mean the full view, so the first 1003 adds nothing. At 1.0 against 0.5 the view
  // is zoomed and the same call opens the window.
  gViewScale = gFullViewScale = 0.5f;
  standIn.DispatchDrawingTool(1003);
  gViewScale = 1.0f;
  standIn.DispatchDrawingTool(1003);
  standIn.DispatchDrawingTool(1018);
  EXPECT_EQ(dialogs.calls, (std::vector<std::string>{"Format", "ViewRange", "ViewSection", "Grid"}));
  EXPECT_TRUE(rig.log.calls.empty());
}

}  // namespace
