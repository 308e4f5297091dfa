// The command engine with no command active: activation of "no command", the
// dispatcher's view tools, a click and the pick routines; and the key tables'
// deletions of the reference and workpiece zero points.
#include <gtest/gtest.h>

#include "core/lathe_flags.h"
#include "core/services/status_bar.h"
#include "core/state.h"
#include "drawing/commands/cad_dialogs.h"
#include "drawing/commands/engine.h"
#include "drawing/commands/state.h"
#include "drawing/display/view_host.h"
#include "drawing/mainwindow/main_keys.h"
#include "drawing/mainwindow/state.h"
#include "drawing/pointer/state.h"
#include "drawing/ports.h"
#include "drawing/state.h"
#include "drawing_fixture.h"
#include "files/state.h"
#include "startup/state.h"

namespace {

class RecordingDialogs final : public ViewDialogs {
 public:
  void ShowViewSectionWindow() override { calls.push_back("ViewSection"); }
  void ShowGridDialog() override { calls.push_back("Grid"); }
  std::vector<std::string> calls;
};

class RecordingHost final : public DrawingAreaHost {
 public:
  void SetHoverTimerEnabled(bool on) override { timer.push_back(on); }
  std::vector<bool> timer;
};

// A key host that remembers what the keys asked of the window.
class KeyHost final : public MainKeyHost {
 public:
  bool ViewToolChecked() override { return checked; }
  void SetViewToolsChecked(bool c) override { checked = c; }
  void SetBusyPointer(bool busy) override { busyDepth += busy ? 1 : -1; }
  bool CoordinateBoxOpen() override { return boxOpen; }
  bool StatusLineVisible() override { return true; }
  void OpenCoordinateBox(int16_t cell) override { opened.push_back(cell); }
  void ShowCurrentLayer() override { ++layerShows; }
  void ShowCurrentLineStyle() override {}
  void ShowConstructionSnapState() override {}
  void RefreshDrawFrame() override {}
  void Beep() override {}
  bool checked = false;
  bool boxOpen = false;
  int busyDepth = 0;
  int layerShows = 0;
  std::vector<int16_t> opened;
};

// The line-type and layer dialogs as the tool buttons open them.
class SettingsDialogsLog final : public CadDialogs {
 public:
  void ShowFormLineType() override { calls.push_back("LineType"); }
  void ShowFormLayer() override { calls.push_back("Layer"); }
  std::vector<std::string> calls;
};

using CommandEngineTest = DrawingTest;

TEST_F(CommandEngineTest, LineTypeAndLayerToolsOpenTheirDialogsOnlyWithNoCommandRunning) {
  SettingsDialogsLog dialogs;
  ScopedPort<CadDialogs> scope(CadDialogsPort(), &dialogs);
  gMainWindowMode = 1;
  SetActiveCadFunction(0);
  ASSERT_EQ(gCadFunctionRunning, 0);
  DispatchDrawingTool(1008);
  DispatchDrawingTool(1009);
  EXPECT_EQ(dialogs.calls, (std::vector<std::string>{"LineType", "Layer"}));
  // A command under way keeps both dialogs shut.
  dialogs.calls.clear();
  gCadFunctionRunning = 1;
  DispatchDrawingTool(1008);
  DispatchDrawingTool(1009);
  EXPECT_TRUE(dialogs.calls.empty());
  gCadFunctionRunning = 0;
}

TEST_F(CommandEngineTest, NoCommandShowsItsPromptTheCrossAndTheSnapSearch) {
  RecordingHost host;
  ScopedPort<DrawingAreaHost> scope(DrawingAreaHostPort(), &host);
  gCadFunction = 1012;
  gInputMode = InputMode::kRectangleFromAnchor;
  gCadFunctionRunning = 1;
  gFrameWidthPx = 200, gFrameHeightPx = 100;
  gLastCursorPixelX = 50, gLastCursorPixelY = 40;
  gGridFlags = 8;  // construction snap: the hover search runs with no command too
  SetActiveCadFunction(0);
  EXPECT_EQ(gCadFunction, 0);
  EXPECT_EQ(gPreviousCadFunction, 1012);
  EXPECT_EQ(gInputMode, InputMode::kLineFromAnchor);
  EXPECT_EQ(gCadFunctionRunning, 0);
  EXPECT_EQ(gPickFlags, 1);
  EXPECT_EQ(GetStatusPanelText(kPanelTitle), "Keine Funktion aktiv");
  EXPECT_EQ(GetStatusPanelText(kPanelPrompt), "Bitte wählen Sie eine Zeichenfunktion");
  EXPECT_EQ(host.timer, (std::vector<bool>{false, true}));
  EXPECT_EQ(gCrossShown, -1);
  // The overlay cleared, then the cross and the pick box.
  const std::string calls = Calls();
  EXPECT_EQ(calls.find("Cls(0)"), 0u);
  EXPECT_NE(calls.find("WinLongLineDirect(50, 0, 50, 100"), std::string::npos);
  EXPECT_NE(calls.find("WinLongLineDirect(45, 35, 55, 35"), std::string::npos);
}

// The turning axis starts running at its set-up: its guide, by the lathe's
// side, stands at the cursor at once, drawn once (a second figure would
// remove it again).
TEST_F(CommandEngineTest, ASetUpThatStartsTheCommandShowsItsGuideOnceAtTheCursor) {
  RecordingHost host;
  ScopedPort<DrawingAreaHost> scope(DrawingAreaHostPort(), &host);
  struct Case {
    int16_t latheFlags;
    InputMode mode;
    const char* line;
  };
  const Case kCases[] = {{0, InputMode::kHorizontalGuide, "WinLongLine(-100, 250, 900, 250"},
                         {1, InputMode::kVerticalGuide, "WinLongLine(300, -200, 300, 800"}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.latheFlags);
    SetActiveCadFunction(0);
    gLatheFlags = c.latheFlags;
    gViewXMin = -100, gViewXMax = 900, gViewYMin = -200, gViewYMax = 800;
    gCursorX = 300, gCursorY = 250;
    frame.log.calls.clear();
    SetActiveCadFunction(1076);
    EXPECT_EQ(gInputMode, c.mode);
    EXPECT_EQ(gCadFunctionRunning, 1);
    EXPECT_EQ(gPreviewX, 300);
    EXPECT_EQ(gPreviewY, 250);
    const std::string calls = Calls();
    const size_t at = calls.find(c.line);
    ASSERT_NE(at, std::string::npos) << calls;
    EXPECT_EQ(calls.find("WinLongLine(", at + 1), std::string::npos) << calls;
  }
}

TEST_F(CommandEngineTest, TheDispatcherRunsTheViewToolsAndStartsCommandsAndAClickSetsThePreviousPoint) {
  RecordingDialogs dialogs;
  ScopedPort<ViewDialogs> scope(ViewDialogsPort(), &dialogs);
  gMainWindowMode = 1;
  // At the full view the view-section window has nothing to move.
  gFullViewScale = gViewScale = 0.5f;
  DispatchDrawingTool(1003);
  gViewScale = 2.0f;
  DispatchDrawingTool(1003);
  DispatchDrawingTool(1018);
  DispatchDrawingTool(1012);
  EXPECT_EQ(dialogs.calls, (std::vector<std::string>{"ViewSection", "Grid"}));
  EXPECT_EQ(gCadFunction, 1012);
  gCursorX = 1234, gCursorY = -55;
  HandleDrawingClick();
  EXPECT_EQ(gPrevPointX, 1234);
  EXPECT_EQ(gPrevPointY, -55);
  EXPECT_EQ(frame.coordinateShows, 1);
  int32_t x = 5, y = 6;
  EXPECT_EQ(IdentifyElementUnderCursor(x, y), 0);
  gSelectedElement = 9;
  HighlightSelectedElement(0);
  EXPECT_EQ(gSelectedElement, 0);
}

TEST_F(CommandEngineTest, DeleteRemovesTheReferencePointAndCtrlDeleteAsksForTheZeroPoint) {
  gMainWindowMode = 1;
  gLayerFlags[10] = 3;
  Append(Element(1, 0, 0, 100, 100));
  const int32_t ref = Append(Element(23, 500, 600, 0, 0));
  const int32_t zero = Append(Element(19, 700, 800, 0, 0));
  gMarkerFlags = 3;
  gReferencePointX = 500, gReferencePointY = 600;
  KeyHost host;
  int16_t key = 46;
  MainKeyDown(host, key, 0);
  EXPECT_EQ(key, 0);
  EXPECT_EQ(gMarkerFlags, 1);
  EXPECT_EQ(gReferencePointX, 0);
  EXPECT_EQ(gDeletedElementCount, 1);
  EXPECT_EQ(gUndoKind, 2);
  int16_t slot = 0, block = 0, full = 0;
  SeekElementRecord(ref, slot, block, -1, full);
  EXPECT_EQ(gElementStore[slot].deleted, 1);

  // No to the question: the key goes on and nothing changes.
  gWorkpieceZeroX = 300;
  ui.ScriptAnswers({7});
  key = 46;
  MainKeyDown(host, key, 2);
  EXPECT_EQ(key, 46);
  EXPECT_EQ(gMarkerFlags, 1);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].flags, 276);
  // Yes: the view shifts by the zero point, which goes.
  ui.ScriptAnswers({6});
  const int32_t xMin = gViewXMin;
  MainKeyDown(host, key, 2);
  EXPECT_EQ(key, 0);
  EXPECT_EQ(gMarkerFlags, 0);
  EXPECT_EQ(gViewXMin, xMin + 300);
  EXPECT_EQ(gWorkpieceZeroX, 0);
  SeekElementRecord(zero, slot, block, -1, full);
  EXPECT_EQ(gElementStore[slot].deleted, 1);
  EXPECT_EQ(host.busyDepth, 0);

  // With a coordinate box open the key is not the drawing's.
  gMarkerFlags = 2;
  host.boxOpen = true;
  key = 46;
  MainKeyDown(host, key, 0);
  EXPECT_EQ(key, 46);
}

TEST_F(CommandEngineTest, LetterKeysOpenTheFirstAllowedBoxAndLayerKeysWaitForNoCommand) {
  gMainWindowMode = 1;
  KeyHost host;
  gCoordinateModeMask = 15;
  int16_t ch = 'k';
  MainKeyPress(host, ch);
  ch = 'P';
  MainKeyPress(host, ch);
  gCoordinateModeMask = 6;  // relative cartesian only
  ch = 'K';
  MainKeyPress(host, ch);
  EXPECT_EQ(host.opened, (std::vector<int16_t>{0, 3, 1}));
  EXPECT_EQ(ch, 0);

  // Shift+F3 is swallowed while a command runs, the layer stays.
  gCurrentLayer = 1;
  gCadFunctionRunning = 1;
  int16_t key = 114;
  MainKeyDown(host, key, 1);
  EXPECT_EQ(key, 0);
  EXPECT_EQ(gCurrentLayer, 1);
  gCadFunctionRunning = 0;
  key = 114;
  MainKeyDown(host, key, 1);
  EXPECT_EQ(gCurrentLayer, 3);
  EXPECT_EQ(host.layerShows, 1);

  // F10 with the drawing mode locked reaches the focused control.
  gNoEditMask = 1;
  key = 121;
  MainKeyDown(host, key, 0);
  EXPECT_EQ(key, 121);
  gNoEditMask = 0;

  // F1 pressed alone, then another key: its release shows no help.
  key = 112;
  MainKeyDown(host, key, 0);
  EXPECT_EQ(gF1Pressed, -1);
  key = 65;
  MainKeyDown(host, key, 0);
  EXPECT_FALSE(MainKeyUpWantsHelp(112, 0));
}

}  // namespace
