// Caption, a new drawing, a new CNC program, the menu tables of both modes,
// the start-up checks and the about box.
#include "core/techno_state.h"
#include "drawing/mainwindow/modes.h"
#include "ui/icon_bar.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <filesystem>
#include <set>

#include "cam/geometry/state.h"
#include "core/text/res_text.h"
#include "core/state.h"
#include "core/stores/stores.h"
#include "drawing/ui/frm_info.h"
#include "drawing/mainwindow/main_lifecycle.h"
#include "drawing/mainwindow/command_dispatcher.h"
#include "drawing/mainwindow/state.h"
#include "drawing/state.h"
#include "files/file_commands.h"
#include "files/state.h"
#include "main_window_recorder.h"
#include "platform_qt/commandbar/pictures.h"
#include "platform/folders.h"
#include "startup/state.h"
#include "support/recording_ui.h"
#include "support/test_folders.h"

namespace {

// Drives the switches between drawing and CNC editor, the checks at the start, file drops and the
// about box, without a real main window. The calls go through rig.ctx to a command bar, a view and
// services that the rig supplies; the tests then read the globals, the view's fields and the call
// log, while message boxes and panel texts arrive in ui. Much of the state is global, so it is
// reset before and after each test. TearDown runs before the members are destroyed, so the stores
// are closed while the test folders object still exists.
class ModesTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetMainWindowGlobals(); }
  void TearDown() override {
    CloseAllStores();
    ResetMainWindowGlobals();
  }
  // A tool the bar does not have counts as disabled, so a false result alone does not prove that
  // the tool is there.
  bool Enabled(int32_t id) {
    CommandTool* tool = rig.bar.FindTool(id);
    return tool && tool->enabled;
  }
  TestFolders folders;
  RecordingUi ui;
  MainWindowRig rig;
};

const std::string kT = "talvo75  CAD/CAM-Software mit direkter Maschinensteuerung";

TEST_F(ModesTest, CaptionCases) {
  // Folder and name are both trimmed, and a slash is put between them as the folder ends without
  // one.
  SetMainCaption(rig.ctx, " /w/zeich ", " Teil.cad ");
  EXPECT_EQ(rig.view.caption, "/w/zeich/Teil.cad - " + kT);
  EXPECT_EQ(gCurrentFileName, "Teil.cad");
  // Without a name the folder is left out of the caption, and the placeholder becomes the current
  // file name as well.
  SetMainCaption(rig.ctx, "/w/zeich", "");
  EXPECT_EQ(rig.view.caption, "KeinName - " + kT);
  EXPECT_EQ(gCurrentFileName, "KeinName");
  gCaptionToolChange = -1;
  // This folder already ends in a slash and gets no second one. The tool change mark follows the
  // file name.
  SetMainCaption(rig.ctx, "/w/", "Teil.cad");
  EXPECT_EQ(rig.view.caption, "/w/Teil.cad [WW] - " + kT);
  // The suffix call builds the caption anew from the bare file name, so the folder disappears
  // while the tool change mark stays.
  SetCaptionSuffix(rig.ctx, "  leiste.tlc ");
  EXPECT_EQ(rig.view.caption, "Teil.cad [WW] - " + kT + " [leiste.tlc]");
  EXPECT_EQ(ProductCaption(), kT);
}

// Tool ids of the mode table with (drawing, CNC editor) enabled, for a milling
// drawing without sections.
const std::tuple<int32_t, bool, bool> kModeTable[] = {
    {2107, true, true},  {2108, true, true},  {2109, true, false}, {3300, false, false}, {3301, true, false},
    {2111, true, true},  {2006, true, true},  {2700, true, true},  {2701, true, false},  {2702, true, true},
    {2703, true, true},  {2704, true, false}, {2002, true, false},
};

TEST_F(ModesTest, MenuTablesHoldAfterNewDrawingAndCncEditor) {
  // Start disabled so that every state is set by the mode.
  for (auto [id, cad, cnc] : kModeTable) rig.bar.SetEnabled(id, !cad);
  // Each tool starts in the opposite of its expected state; 3300, for one, starts enabled and must
  // end disabled. A tool the mode forgets to set therefore fails.
  StartNewDrawing(rig.ctx);
  for (auto [id, cad, cnc] : kModeTable) EXPECT_EQ(Enabled(id), cad) << "drawing " << id;
  // Follows directly on the drawing mode, so the rows with true and false, such as 2109, must be
  // switched off here, and those with true twice must stay on.
  EnterCncEditorMode(rig.ctx);
  for (auto [id, cad, cnc] : kModeTable) EXPECT_EQ(Enabled(id), cnc) << "CNC " << id;
}

TEST_F(ModesTest, SectionsSwapTheExportTools) {
  // Enabled is also false for a tool that is missing, so 3102 and 3103 are put on the bar first to
  // make their check below mean something.
  for (int32_t id : {3102, 3103}) rig.bar.InsertTool(*rig.bar.FindBand("bFileMenu"), rig.bar.AddTool(id, "t").id);
  // With sections the pair turns round against kModeTable: 3300 becomes enabled and 3301 disabled.
  gHasModelSections = -1;
  EnableCadModeMenuTools(rig.bar);
  EXPECT_TRUE(Enabled(3300));
  for (int32_t id : {3301, 3104, 3102, 3103}) EXPECT_FALSE(Enabled(id)) << id;
}

TEST_F(ModesTest, NewDrawingStateTable) {
  // Mode 0 is neither the drawing (1) nor the CNC editor (2). The values that follow differ from
  // those a new drawing sets, so the checks after the call show what was really written.
  gMainWindowMode = 0;
  gDrawingModified = -1;
  gElementCount = 40;
  gCurrentLayer = 5;
  gGridFlags = 12;
  gLayerFlags[4] = 0;
  gCurrentLineType = 4;
  gProgramFromEditor = -1;
  gCadFunction = 1100;
  gNoEditMask = 0;
  gRotateCopyCount = 5;
  gRotateAngle = 100;
  // The drawing's zero point on the table goes; the machine's workpiece zero
  // point (a lathe's first start puts X at the far end of the travel) stays.
  gWorkpieceZeroX = 500;
  gWorkpieceZeroY = 700;
  gWorkZeroX = 21000;
  gWorkZeroY = 300;
  StartNewDrawing(rig.ctx);
  EXPECT_EQ(gWorkpieceZeroX, 0);
  EXPECT_EQ(gWorkpieceZeroY, 0);
  EXPECT_EQ(gWorkZeroX, 21000);
  EXPECT_EQ(gWorkZeroY, 300);
  EXPECT_EQ(gRotateCopyCount, 12);
  EXPECT_EQ(gRotateAngle, 36000);
  EXPECT_EQ(gMainWindowMode, 1);
  EXPECT_EQ(gDrawingModified, 0);
  EXPECT_EQ(gProgramOutdated, -1);
  // An emptied drawing has the count 1, not 0.
  EXPECT_EQ(gElementCount, 1);
  EXPECT_EQ(gCurrentLayer, 1);
  EXPECT_EQ(gGridFlags, 3);
  EXPECT_EQ(gLayerFlags[4], 3);
  EXPECT_EQ(gCurrentLineType, 4);  // left as it was
  EXPECT_EQ(gProgramFromEditor, 0);
  EXPECT_EQ(gCadFunction, 0);
  EXPECT_EQ(gTextTable.size(), 501u);
  EXPECT_EQ(gTechnoTable.size(), 100u);
  EXPECT_EQ(gAddTechnoTable.size(), 2048u);
  EXPECT_EQ(rig.view.caption, "KeinName - " + kT);
  EXPECT_TRUE(rig.view.drawFrameVisible);
  EXPECT_TRUE(rig.view.drawFrameEnabled);
  EXPECT_TRUE(rig.view.statusRowVisible);
  EXPECT_FALSE(rig.view.editorVisible);
  EXPECT_TRUE(rig.bar.FindBand(kBandMainIconMenu)->visible);
  EXPECT_FALSE(rig.bar.FindTool(kPanelInfo)->visible);
  EXPECT_TRUE(rig.log.Has("ClearWindowBackground"));
  // The order matters: the stores of the work before are closed before those of the new drawing
  // are opened.
  EXPECT_LT(rig.log.IndexOf("CloseStores"), rig.log.IndexOf("OpenDrawingStores"));
  // A second new drawing, now in mode 1, leaves the background alone.
  rig.log.calls.clear();
  // The first call left mode 1, and the log was emptied, so a background call found now could only
  // come from this second start.
  StartNewDrawing(rig.ctx);
  EXPECT_FALSE(rig.log.Has("ClearWindowBackground"));
}

// A bar layout read at the start hides the icon bar and the user's own
// toolbars; a new drawing shows them again, the user's every one.
TEST_F(ModesTest, ANewDrawingShowsTheBarsALayoutReadAtTheStartHid) {
  CommandBand& own = rig.bar.AddBand("Private Symbolleiste 1");
  own.kind = 1;
  own.visible = false;
  rig.bar.FindBand(kBandMainIconMenu)->visible = false;
  StartNewDrawing(rig.ctx);
  EXPECT_TRUE(rig.bar.FindBand(kBandMainIconMenu)->visible);
  EXPECT_TRUE(rig.bar.FindBand("Private Symbolleiste 1")->visible);
}

// A new drawing is a milling drawing, a new turning drawing (with its stock
// confirmed) a turning one, whatever the drawing before was; neither keeps
// the model's sections or the section window.
TEST_F(ModesTest, NewDrawingsSetTheMachineKindOfTheirKind) {
  struct Case {
    int32_t id;
    int16_t latheBefore;
    int16_t latheAfter;
  };
  // The turning drawing places its zero and stock lines in the open store.
  SizeRecordStoreBlocks();
  OpenElementStore();
  // Each command runs once from a milling and once from a turning state, so a result merely
  // carried over from the drawing before would fail in one of the two.
  for (const Case c : {Case{2101, -1, 0}, Case{2101, 0, 0}, Case{3001, 0, -1}, Case{3001, -1, -1}}) {
    gMainWindowMode = 1;
    gLatheMode = c.latheBefore;
    gHasModelSections = -1;
    gSurfSchnittOpen = -1;
    // Stands for the user's OK in the stock window, which the turning drawing (3001) needs before
    // it starts.
    rig.services.stockConfirmed = true;
    rig.log.calls.clear();
    CommandTool tool;
    tool.id = tool.commandNumber = c.id;
    abMain_ToolClick(rig.ctx, tool);
    EXPECT_EQ(gLatheMode, c.latheAfter) << c.id << " after " << c.latheBefore;
    EXPECT_EQ(gHasModelSections, 0) << c.id;
    EXPECT_EQ(gSurfSchnittOpen, 0) << c.id;
    EXPECT_TRUE(rig.log.Has("ResetDrawingInfoTexts")) << c.id;
  }
}

TEST_F(ModesTest, EditLockOfTheCommandLine) {
  // The mask holds two independent locks: bit 1 disables the drawing frame, bit 2 makes the editor
  // read-only. Mask 2, for example, leaves the drawing enabled and locks only the editor.
  for (int16_t mask : {0, 1, 2, 3}) {
    gNoEditMask = mask;
    StartNewDrawing(rig.ctx);
    EXPECT_EQ(rig.view.drawFrameEnabled, (mask & 1) == 0) << mask;
    EnterCncEditorMode(rig.ctx);
    EXPECT_EQ(rig.view.editorReadOnly, (mask & 2) != 0) << mask;
    // Activation keeps the drawing lock.
    gFirstActivation = 1;
    // The CNC mode has just disabled the frame, so for masks 0 and 2 the enabled state seen next
    // was set by this activation. The value 1 set before it is the one the flag keeps once the
    // first activations are over.
    Form_Activate(rig.ctx);
    EXPECT_EQ(rig.view.drawFrameEnabled, (mask & 1) == 0) << mask;
  }
}

TEST_F(ModesTest, CncEditorModeStateTable) {
  gMainWindowMode = 1;
  gCncFolder = "/w/cnc";
  rig.view.editorText = "alt";
  // The program before was read from a UTF-8 file; a new one is code-page text.
  gCncProgramForm = TextFileForm::kUtf8;
  EnterCncEditorMode(rig.ctx);
  EXPECT_EQ(gCncProgramForm, TextFileForm::kCodePage);
  EXPECT_EQ(gMainWindowMode, 2);
  EXPECT_EQ(gProgramFromEditor, -1);
  EXPECT_EQ(rig.view.editorText, "");
  EXPECT_TRUE(rig.view.editorVisible);
  EXPECT_TRUE(rig.view.editorEnabled);
  EXPECT_FALSE(rig.view.drawFrameVisible);
  EXPECT_FALSE(rig.view.drawFrameEnabled);
  EXPECT_FALSE(rig.view.statusRowVisible);
  EXPECT_FALSE(rig.bar.FindBand(kBandMainIconMenu)->visible);
  EXPECT_TRUE(rig.bar.FindTool(kPanelInfo)->visible);
  EXPECT_EQ(ui.panels[kPanelTitle], "CNC-Editor");
  EXPECT_EQ(ui.panels[kPanelPrompt], "Programm eingeben oder bearbeiten");
  EXPECT_EQ(rig.view.caption, "KeinName - " + kT);
  EXPECT_TRUE(rig.log.Has("OpenCncStores"));
  EXPECT_FALSE(rig.log.Has("OpenDrawingStores"));
  EXPECT_FALSE(rig.log.Has("ClearWindowBackground"));
}

TEST_F(ModesTest, CncModeReallyClosesTheElementStore) {
  MainWindowLog log;
  // A context of its own, with these services in place of the rig's, lets the mode change act on
  // the global stores instead of only logging calls.
  MainServices real;  // the stand-in's own store routines
  RecordingView view(log);
  MainWindowContext ctx{rig.bar, view, real};
  StartNewDrawing(ctx);
  EXPECT_NE(gElementStore.IsOpen(), false);
  EnterCncEditorMode(ctx);
  EXPECT_FALSE(gElementStore.IsOpen());
  EXPECT_FALSE(gSymbolStore.IsOpen());
  EXPECT_FALSE(gTriangleStore.IsOpen());
  EXPECT_TRUE(gProgramStore.IsOpen());
  // Drawing tools never reach the engine in this mode.
  rig.log.calls.clear();
}

TEST_F(ModesTest, LatheHeadersShowCollapsed) {
  CommandTool* turning = rig.bar.FindTool(910);
  // Hidden and checked is the opposite of what lathe mode must give, so both changes have to come
  // from the setup call.
  turning->visible = false;
  turning->checked = true;
  gLatheMode = -1;
  SetupLatheModeMenus(rig.bar);
  EXPECT_TRUE(turning->visible);
  EXPECT_FALSE(turning->checked);
  EXPECT_FALSE(rig.bar.FindTool(911)->visible);
  gLatheMode = 0;
  // The menus do not follow the global by themselves; the setup has to be called again after
  // gLatheMode changes.
  SetupLatheModeMenus(rig.bar);
  EXPECT_FALSE(turning->visible);
}

TEST_F(ModesTest, ToolChangeProgramMessages) {
  // The first argument is the load result: -2 for a missing file, -1 for a file without a program,
  // a positive value for an error whose line is the second argument.
  const std::string file = GetProgramFolder() + "/Tools.znc";
  EXPECT_EQ(ToolChangeProgramMessage(-2, 0),
            "Werkzeug-Datei :\n" + file + "\nnicht gefunden !\n\nWerkzeugwechsel wird abgeschaltet !!!");
  EXPECT_EQ(ToolChangeProgramMessage(-1, 0),
            "Die Werkzeug-Datei :\n" + file + "\nenthält kein Programm !\n\nWerkzeugwechsel wird abgeschaltet !!!");
  const std::string other = ToolChangeProgramMessage(3, 17);
  // A search that may only match at position 0 is a test for the beginning. The text for error 3
  // itself follows there and is not compared.
  EXPECT_EQ(other.rfind("Fehler in Werkzeug-Datei :\n" + file + "\n\nFehler in Zeile 17 :\n\n", 0), 0u) << other;
  EXPECT_NE(other.find("\n\nWerkzeugwechsel wird abgeschaltet !!!"), std::string::npos);
}

TEST_F(ModesTest, ToolChangeCheckSwitchesOffForThisRunOnly) {
  gToolChangerOn = -1;
  // The stored setting and the running switch are set alike, so the checks can show that a failed
  // load clears only gToolChangerOn and the setting keeps -1 for the next start.
  gFileSettings.toolChanger.toolChangerOn = -1;
  gToolCorrectionMemoryOn = 0;
  rig.services.toolResult = -2;
  CheckToolChangeProgramAtStart(rig.ctx);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].title, "talvo75 Fehler");
  EXPECT_EQ(ui.boxes[0].flags, kMbIconStop);
  EXPECT_EQ(gToolChangerOn, 0);
  EXPECT_EQ(gFileSettings.toolChanger.toolChangerOn, -1);
  EXPECT_FALSE(Enabled(3702));
  // The tool store stays reachable with the fixed tool correction.
  gToolChangerOn = -1;
  // The load still fails here, but the tool correction memory alone is enough to keep 3702
  // enabled.
  gToolCorrectionMemoryOn = -1;
  CheckToolChangeProgramAtStart(rig.ctx);
  EXPECT_TRUE(Enabled(3702));
}

TEST_F(ModesTest, LatheTableReadsNoToolChangeProgram) {
  gToolChangerOn = -1;
  gMachineIsLathe = -1;
  // A load would fail with this result, so the empty box list and the switch still at -1 show that
  // the lathe skips the check altogether.
  rig.services.toolResult = -2;
  CheckToolChangeProgramAtStart(rig.ctx);
  EXPECT_TRUE(ui.boxes.empty());
  EXPECT_FALSE(rig.log.Has("LoadToolChangeProgram"));
  EXPECT_EQ(gToolChangerOn, -1);
  EXPECT_TRUE(Enabled(3702));
}

TEST_F(ModesTest, ToolChangeProgramIsLoadedAndCompiled) {
  MainServices services;
  // Starts at 9 so that the 0 after the good program is seen to be written by the call.
  int32_t line = 9;
  EXPECT_EQ(services.LoadToolChangeProgram(line), -2);
  folders.WriteFile("program/Tools.znc", " \r\n\r\n");
  EXPECT_EQ(services.LoadToolChangeProgram(line), -1);
  folders.WriteFile("program/Tools.znc", "17.12.2026\r\nZarn\r\nTOOL1 G00 Z0\r\n");
  EXPECT_EQ(services.LoadToolChangeProgram(line), 0);
  EXPECT_EQ(line, 0);
  folders.WriteFile("program/Tools.znc", "17.12.2026\r\nZarn\r\n; Kommentar\r\nG01 F100 X10\r\n");
  EXPECT_EQ(services.LoadToolChangeProgram(line), 18);
  EXPECT_EQ(line, 2);
}

TEST_F(ModesTest, UsbCheckAsksForOneMachine) {
  // No device is found at first, and the check returns false; only a found one leads to the open
  // call with the warning text.
  EXPECT_FALSE(RunUsbCheckAtStart(rig.ctx));
  rig.services.usbFound = true;
  EXPECT_TRUE(RunUsbCheckAtStart(rig.ctx));
  EXPECT_EQ(rig.log.calls.back(),
            "OpenUsbHidDevice(3616,256,1,Aus Sicherheitsgründen darf immer nur ein Zarn zur selben Zeit "
            "angeschlossen sein!)");
}

TEST_F(ModesTest, ActivationsUnloadTheStartWindowOnTheSecond) {
  // The flag climbs from -1 over 0 to 1 and stays there, so further activations can be told from
  // the first two.
  gFirstActivation = -1;
  Form_Activate(rig.ctx);
  EXPECT_EQ(gFirstActivation, 0);
  Form_Activate(rig.ctx);
  EXPECT_EQ(gFirstActivation, 1);
  Form_Activate(rig.ctx);
  EXPECT_EQ(gFirstActivation, 1);
}

TEST_F(ModesTest, OnlyTheFirstDroppedFileOpens) {
  // The whole log is compared below, so this empty drop must not have left a call either.
  CSForm1_DropFiles(rig.ctx, {});
  CSForm1_DropFiles(rig.ctx, {"/w/a.cad", "/w/b.cad", "/w/c.cad"});
  EXPECT_EQ(rig.log.calls, std::vector<std::string>{"OpenFileByExtension(/w/a.cad)"});
}

TEST_F(ModesTest, AboutTexts) {
  gRevisionMajor = 2;
  gRevisionMinor = 31;
  const QString block = frmInfo::ProductBlock();
  EXPECT_TRUE(block.startsWith(
      "talvo75  Version 7.50\n\nCAD/CAM-Software mit direkter Maschinensteuerung\n\nLetzte Änderung : "
      "18.01.2008\n\nRev.: 2.31.11.4\n\n"))
      << block.toStdString();
  EXPECT_TRUE(block.endsWith("\n\n"));
  // The minor number is written without padding: 7 gives 2.7, not 2.07. The last two parts of the
  // revision do not depend on these globals.
  gRevisionMinor = 7;
  EXPECT_NE(frmInfo::ProductBlock().indexOf("Version 7.50"), -1);
  EXPECT_NE(frmInfo::ProductBlock().indexOf("Rev.: 2.7.11.4"), -1);
  EXPECT_EQ(frmInfo::CautionBlock(),
            "Diese Version ist möglicherweise\nnoch nicht vollständig fehlerfrei !!\n\nSie sollten daher Ihre "
            "Arbeit\nzwischendurch öfter einmal\n            SICHERN !!!!");
}

// Image1 shows bitmap 1089, our own drawing: 160 x 120, opaque inside its
// rounded frame, with more than a background colour in it.
TEST_F(ModesTest, AboutBoxShowsItsPicture) {
  // Pixmaps and widgets need a QApplication, and a process may have only one, so it is created
  // only if none is running yet.
  if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
    // QApplication keeps referring to argc and argv for as long as it lives, so they are static;
    // the object itself is not deleted and serves later tests too.
    static int argc = 1;
    static char name[] = "test_drawing";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
  }
  frmInfo box;
  const QPixmap shown = box.Image1->pixmap();
  ASSERT_FALSE(shown.isNull());
  EXPECT_EQ(shown.size(), QSize(160, 120));
  const QImage image = shown.toImage();
  EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);  // the rounded corner stays clear
  std::set<QRgb> colours;
  int opaque = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QRgb p = image.pixel(x, y);
      if (qAlpha(p) == 255) {
        ++opaque;
        colours.insert(p);
      }
    }
  // The bound is 160 * 120 * 9 / 10 = 17280 of 19200 pixels, which leaves room for the clear
  // corners.
  EXPECT_GT(opaque, 160 * 120 * 9 / 10);
  EXPECT_GT(colours.size(), 20u);
  EXPECT_TRUE(ResourceBitmap(1090).isNull());
}

}  // namespace

namespace {

// The exit and both modes drop the drawing's extracted pictures with their
// files; a picture that is the user's own file stays on disk.
TEST(ExitPicturesTest, ExtractedPicturesAreRemovedWithTheirFiles) {
  TestFolders folders;
  ResetFilesState();
  const std::string extracted = folders.WriteFile("tmp/talvo75-1-CADp1c2t3.tmp", "BM");
  const std::string users = folders.WriteFile("bilder/logo.bmp", "BM");
  gPictureFiles[1] = extracted;
  gPictureInfo[1] = PictureInfoRecord{kPictureBmp, 1};
  gPictureFiles[2] = users;
  gPictureInfo[2] = PictureInfoRecord{kPictureBmp, 0};
  // The slots are used from 1, so here the count equals the last used index. The flag in the info
  // record, 1 or 0, decides whether the file on disk goes too.
  gPictureCount = 2;
  MainServices services;
  services.DeleteTemporaryPictureFiles();
  EXPECT_FALSE(std::filesystem::exists(extracted));
  EXPECT_TRUE(std::filesystem::exists(users));
  EXPECT_EQ(gPictureCount, 0);
  EXPECT_TRUE(gPictureFiles[1].empty());

  // The CNC mode keeps tables of two slots.
  gPictureFiles.assign(2, std::string());
  gPictureInfo.assign(2, PictureInfoRecord{});
  gPictureFiles[1] = folders.WriteFile("tmp/talvo75-1-CADq1r2s3.tmp", "BM");
  gPictureInfo[1].flag = 1;
  // The count is still 0 from the call before, yet slot 1 must be cleared, so the work cannot rest
  // on gPictureCount. It must also stay within the two slots the tables now have.
  services.DeleteTemporaryPictureFiles();
  EXPECT_FALSE(std::filesystem::exists(folders.temp() + "/talvo75-1-CADq1r2s3.tmp"));
  // This test has no fixture to clean up after it, so it puts the file globals back itself,
  // including the shortened tables.
  ResetFilesState();
}

}  // namespace
