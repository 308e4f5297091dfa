// frmMain as a widget: the start-up through the real sequence, the command
// bar's view, the two modes, closing and dropping files.
#include "drawing/ui/frm_main.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCursor>
#include <QTimer>
#include <QToolBar>
#include <QUrl>

#include "core/services/error_report.h"
#include "core/state.h"
#include "core/stores/stores.h"
#include "drawing/ui/drawing_area.h"
#include "drawing/mainwindow/main_lifecycle.h"
#include "drawing/mainwindow/state.h"
#include "drawing/ui/paint_surface.h"
#include "drawing/ui/status_line.h"
#include "drawing/state.h"
#include "platform/codepage.h"
#include "files/file_commands.h"
#include "files/file_hooks.h"
#include "main_window_recorder.h"
#include "platform_qt/commandbar/command_bar_view.h"
#include "core/ports.h"
#include "core/services/registry_help.h"
#include "support/recording_ui.h"
#include "support/test_folders.h"
#include "support/test_ports.h"

namespace {

// Records the window being shown among the services' calls.
class RecordedMain : public frmMain {
 public:
  RecordedMain(MainServices& services, MainWindowLog& log) : frmMain(services), log_(log) {}
  void ShowMainWindow() override {
    log_.calls.push_back(isEnabled() ? "Show(enabled)" : "Show(disabled)");
    frmMain::ShowMainWindow();
  }

 private:
  MainWindowLog& log_;
};

// Counts the unloads of the start window; the save question is the real one.
class StartWindowServices : public RecordingServices {
 public:
  using RecordingServices::RecordingServices;
  void UnloadStartWindow() override { ++unloads; }
  int16_t QuerySaveChanges() override {
    if (!realSaveQuestion) return RecordingServices::QuerySaveChanges();
    int16_t go = -1;
    ::QuerySaveChanges(go);
    return go;
  }
  int unloads = 0;
  bool realSaveQuestion = false;
};

// What the save question asks of the main window: its mode and its editor.
class EditorFileHooks final : public DrawingFileHooks {
 public:
  explicit EditorFileHooks(frmMain& window) : window_(window) { FileHooksPort().Install(this); }
  ~EditorFileHooks() override { FileHooksPort().Install(&DefaultTestPorts().fileHooks); }
  int16_t MainWindowMode() override { return gMainWindowMode; }
  std::string CncEditorText() override { return window_.CncEditorText(); }

 private:
  frmMain& window_;
};

void Press(QWidget* target) {
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), target->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &press);
}

void Type(QWidget* target, Qt::Key key, const QString& text) {
  QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(target, &down);
  QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QApplication::sendEvent(target, &up);
}

class FrmMainTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetMainWindowGlobals();
    SetProductionServerSender([this](int16_t kind, const std::string&) {
      log.calls.push_back(kind == 0 ? "HELLO" : "status " + std::to_string(kind));
    });
    NewWindow();
  }
  void TearDown() override {
    UninstallWindow();
    window.reset();
    SetProductionServerSender(nullptr);
    CloseAllStores();
    ResetMainWindowGlobals();
  }
  // A new window with the ports the program installs for it: its load hooks,
  // its frame and the controls around it.
  void NewWindow() {
    UninstallWindow();
    window = std::make_unique<RecordedMain>(services, log);
    window->onQuit = [this] { log.calls.push_back("Quit"); };
    MainWindowLoadPort().Install(window.get());
    DrawFramePort().Install(window->picSizeDrawFrame->frame());
    ViewControlsPort().Install(window->picSizeDrawFrame);
  }
  static void UninstallWindow() {
    TestPorts& neutral = DefaultTestPorts();
    MainWindowLoadPort().Install(&neutral.load);
    DrawFramePort().Install(&neutral.frame);
    ViewControlsPort().Install(&neutral.controls);
  }
  TestFolders folders;
  RecordingUi ui;
  MainWindowLog log;
  StartWindowServices services{log};
  std::unique_ptr<RecordedMain> window;
};

const QString kT = "talvo75  CAD/CAM-Software mit direkter Maschinensteuerung";

TEST_F(FrmMainTest, StartUpOrderAndTheWindowInModeZero) {
  const std::string file = folders.WriteFile("zeich/teil.cad", "x");
  window->Form_Load({"/UL=0", file});
  // Shown disabled (the load isn't over), then the file, HELLO, the USB check.
  const int shown = log.IndexOf("Show(disabled)");
  const int opened = log.IndexOf("OpenFileByExtension(" + file + ")");
  const int hello = log.IndexOf("HELLO");
  const int usb = log.IndexOf(
      "OpenUsbHidDevice(3616,256,1,Aus Sicherheitsgründen darf immer nur ein Zarn zur selben Zeit angeschlossen sein!)");
  ASSERT_GE(shown, 0);
  EXPECT_LT(shown, opened);
  EXPECT_LT(opened, hello);
  EXPECT_LT(hello, usb);
  EXPECT_EQ(usb, static_cast<int>(log.calls.size()) - 1);
  EXPECT_LT(log.IndexOf("ResetGridSpacing"), log.IndexOf("InitDrawFrameFullView"));
  EXPECT_LT(log.IndexOf("InitDrawFrameFullView"), shown);

  EXPECT_TRUE(window->isEnabled());
  EXPECT_EQ(window->windowTitle(), kT);
  EXPECT_EQ(gMainWindowMode, 0);
  EXPECT_EQ(gAppRunning, -1);
  EXPECT_TRUE(window->menuBar()->isVisible());
  EXPECT_FALSE((window->IconBar() != nullptr && window->IconBar()->isVisible()));
  EXPECT_FALSE(window->picSizeDrawFrame->frame()->isVisible());
  // No scroll bars of a frame that is not there.
  EXPECT_FALSE(window->picSizeDrawFrame->horizontalBar()->isVisible());
  EXPECT_FALSE(window->picSizeDrawFrame->verticalBar()->isVisible());
  EXPECT_FALSE(window->picSizeDrawFrame->findChild<QWidget*>("cmdScrollMain")->isVisible());
  EXPECT_TRUE(window->picStatusZeile2()->isVisible());
  EXPECT_FALSE(window->txtCNCEdit->isVisible());
  EXPECT_EQ(ui.panels[kPanelTitle], "Willkommen in talvo75");
  EXPECT_EQ(ui.panels[kPanelPrompt], "Bitte wählen Sie im Hauptmenü eine Funktion");
  EXPECT_EQ(window->size(), QSize(800, 600));
  EXPECT_TRUE(window->Timer1->isActive());
  EXPECT_EQ(window->Timer1->interval(), 1000);
}

TEST_F(FrmMainTest, OnlySwitchesOpenNoFile) {
  window->Form_Load({"/UL=0"});
  for (const std::string& call : log.calls) EXPECT_EQ(call.rfind("OpenFileByExtension", 0), std::string::npos);
}

TEST_F(FrmMainTest, MenuActionsFollowTheModeTables) {
  window->Form_Load({});
  QAction* exportAction = window->ActionOfTool(2109);
  ASSERT_NE(exportAction, nullptr);
  EXPECT_EQ(exportAction->objectName(), "miFileExport");
  window->ClickTool(2100);  // new CNC program
  EXPECT_EQ(gMainWindowMode, 2);
  EXPECT_FALSE(exportAction->isEnabled());
  EXPECT_TRUE(window->txtCNCEdit->isVisible());
  EXPECT_FALSE((window->IconBar() != nullptr && window->IconBar()->isVisible()));
  EXPECT_EQ(window->windowTitle(), "KeinName - " + kT);
  StartNewDrawing(window->Context());
  EXPECT_EQ(gMainWindowMode, 1);
  EXPECT_TRUE(exportAction->isEnabled());
  EXPECT_TRUE((window->IconBar() != nullptr && window->IconBar()->isVisible()));
  EXPECT_FALSE(window->txtCNCEdit->isVisible());
  EXPECT_TRUE(window->picSizeDrawFrame->frame()->isVisible());
  EXPECT_TRUE(window->picSizeDrawFrame->horizontalBar()->isVisible());
  EXPECT_TRUE(window->picSizeDrawFrame->verticalBar()->isVisible());
}

// Records the help topics asked for.
// A menu entry's key, wherever the focus is in the main window, runs the
// entry as its click does; a greyed entry's key does nothing and goes no
// further (it is no key of the focused control).
TEST_F(FrmMainTest, AMenuEntrysKeyRunsItAsItsClickDoesAndAGreyedOnesDoesNothing) {
  window->Form_Load({});
  StartNewDrawing(window->Context());
  // As a menu row with a key gives it: Ctrl+F7 on "Neues CNC-Programm", Ctrl+F8 on "Export".
  window->abMain.FindTool(2100)->key = 118;
  window->abMain.FindTool(2100)->keyShift = 2;
  window->abMain.FindTool(2109)->key = 119;
  window->abMain.FindTool(2109)->keyShift = 2;
  auto press = [&](Qt::Key key) {
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : window->picSizeDrawFrame->frame();
    QKeyEvent down(QEvent::KeyPress, key, Qt::ControlModifier);
    QApplication::sendEvent(target, &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::ControlModifier);
    QApplication::sendEvent(target, &up);
  };
  window->picSizeDrawFrame->frame()->setFocus();
  QKeyEvent plain(QEvent::KeyPress, Qt::Key_F7, Qt::NoModifier);
  QApplication::sendEvent(window->picSizeDrawFrame->frame(), &plain);
  EXPECT_EQ(gMainWindowMode, 1) << "F7 without Ctrl is not the entry's key";
  press(Qt::Key_F7);
  EXPECT_EQ(gMainWindowMode, 2) << "Ctrl+F7 ran \"Neues CNC-Programm\"";
  EXPECT_TRUE(window->txtCNCEdit->isVisible());
  // In the CNC editor the export entry is greyed: its key neither runs it
  // nor reaches the editor.
  ASSERT_FALSE(window->ActionOfTool(2109)->isEnabled());
  const QString text = window->txtCNCEdit->toPlainText();
  window->txtCNCEdit->setFocus();
  press(Qt::Key_F8);
  EXPECT_EQ(gMainWindowMode, 2);
  EXPECT_EQ(window->txtCNCEdit->toPlainText(), text);
}

class HelpRecorder final : public HelpViewer {
 public:
  void HtmlHelp(const std::string&, int32_t, int32_t data) override { topics.push_back(data); }
  std::vector<int32_t> topics;
};

TEST_F(FrmMainTest, HelpKeyOverAToolOpensItsTopicAndARightClickOpensThePopup) {
  window->Form_Load({});
  StartNewDrawing(window->Context());
  HelpRecorder help;
  ScopedPort<HelpViewer> scope(HelpViewerPort(), &help);
  QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
  QApplication::sendEvent(window->BarView().WidgetsOfTool(1013).front(), &f1);
  EXPECT_EQ(help.topics, std::vector<int32_t>{1013});
  QWidget* frame = window->picSizeDrawFrame->frame();
  QMouseEvent right(QEvent::MouseButtonPress, QPointF(10, 10), frame->mapToGlobal(QPointF(10, 10)), Qt::RightButton,
                    Qt::RightButton, Qt::NoModifier);
  QApplication::sendEvent(frame, &right);
  // The release makes the click, which opens the popup.
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(10, 10), frame->mapToGlobal(QPointF(10, 10)),
                      Qt::RightButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(frame, &release);
  QMenu* popup = window->BarView().MenuOfBand("bCadPopUpMenu");
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->isVisible());
  popup->hide();
}

TEST_F(FrmMainTest, PopupZoomsAndHelpContentsRunHere) {
  window->Form_Load({});
  StartNewDrawing(window->Context());
  HelpRecorder help;
  ScopedPort<HelpViewer> scope(HelpViewerPort(), &help);
  log.calls.clear();
  const float full = gViewScale;
  gCursorX = (gViewXMin + gViewXMax) / 2;
  gCursorY = (gViewYMin + gViewYMax) / 2;
  window->ClickTool(2904);  // Vergrössern
  const float zoomed = gViewScale;
  EXPECT_GT(zoomed, full);
  window->ClickTool(2900);  // Zentrieren keeps the scale
  EXPECT_EQ(gViewScale, zoomed);
  window->ClickTool(2905);  // Verkleinern
  EXPECT_EQ(gViewScale, full);
  window->ClickTool(2600);  // Hilfethemen: the table of contents
  EXPECT_EQ(help.topics, std::vector<int32_t>{0});
  EXPECT_TRUE(log.calls.empty()) << ::testing::PrintToString(log.calls);
}

TEST_F(FrmMainTest, CncEditorKeepsCrLfInTheFile) {
  window->SetCncEditorText("N10 G00\r\nN20 M30\r\n");
  EXPECT_EQ(window->txtCNCEdit->toPlainText(), "N10 G00\nN20 M30\n");
  EXPECT_EQ(window->CncEditorText(), "N10 G00\r\nN20 M30\r\n");
}

// Whatever the file held besides its line ends comes back for the save, the
// no-break space (0xFF) too.
TEST_F(FrmMainTest, CncEditorGivesBackEveryCharacterOfTheFile) {
  std::string bytes;
  for (int b = 1; b < 256; ++b)
    if (b != '\r' && b != '\n') bytes += static_cast<char>(b);
  const std::string text = OemToUtf8(bytes) + "\r\n" + OemToUtf8(bytes);
  window->SetCncEditorText(text);
  EXPECT_EQ(Utf8ToOem(window->CncEditorText()), bytes + "\r\n" + bytes);
  // A line break typed with Shift+Enter is a line end of the file as well.
  window->SetCncEditorText("N10");
  QTextCursor cursor(window->txtCNCEdit->document());
  cursor.movePosition(QTextCursor::End);
  cursor.insertText(QString(QChar::LineSeparator) + "N20");
  EXPECT_EQ(window->CncEditorText(), "N10\r\nN20");
}

// The editor's text as the program takes it: CR LF between the lines, and
// every other character as the editor holds it.
TEST_F(FrmMainTest, CncEditorTextJoinsTheLinesWithCrLf) {
  struct Case {
    QString shown;
    std::string text;
  };
  const Case cases[] = {
      {"", ""},
      {"G01", "G01"},
      {"N10 G00\nN20 M30\n", "N10 G00\r\nN20 M30\r\n"},
      {"\n\n", "\r\n\r\n"},
      {QString::fromUtf8("Öl\u00A0prüfen"), "Öl\u00A0prüfen"},  // a no-break space stays one
      {QString::fromUtf8("G01\u2028X1\nM30"), "G01\r\nX1\r\nM30"},  // a line separator ends a line
  };
  for (const Case& c : cases) {
    window->txtCNCEdit->setPlainText(c.shown);
    EXPECT_EQ(window->CncEditorText(), c.text) << c.shown.toStdString();
  }
}

// A fill in pieces gives the editor the same text as setting it whole, with
// no undo history, and leaves the editor as it was shown; typing afterwards
// is an edit again.
TEST_F(FrmMainTest, CncEditorFilledInPiecesHoldsTheWholeText) {
  window->Form_Load({});
  window->ClickTool(2100);  // new CNC program
  ASSERT_EQ(gMainWindowMode, 2);
  window->txtCNCEdit->setFocus();
  const std::string pieces[] = {"N10 G00 X0\r\nN20 G01 X1 (Öl)\r\n", "N30 G01\rN40\n", "\r\nN50 M30"};
  std::string whole;
  for (const std::string& p : pieces) whole += p;
  window->SetCncEditorText(whole);
  const std::string expected = window->CncEditorText();
  const QString shown = window->txtCNCEdit->toPlainText();

  Type(window->txtCNCEdit, Qt::Key_G, "G");
  gDrawingModified = 0;
  window->BeginCncEditorFill();
  for (const std::string& p : pieces) window->AppendCncEditorFill(p);
  window->EndCncEditorFill(true);
  EXPECT_EQ(window->CncEditorText(), expected);
  EXPECT_EQ(window->txtCNCEdit->toPlainText(), shown);
  EXPECT_FALSE(window->txtCNCEdit->document()->isUndoAvailable());
  EXPECT_TRUE(window->txtCNCEdit->document()->isUndoRedoEnabled());
  EXPECT_EQ(window->txtCNCEdit->textCursor().position(), 0);
  EXPECT_TRUE(window->txtCNCEdit->isVisible());
  EXPECT_EQ(window->txtCNCEdit->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
  EXPECT_EQ(gDrawingModified, 0) << "the program's own filling is no edit";

  Type(window->txtCNCEdit, Qt::Key_G, "G");
  EXPECT_EQ(window->CncEditorText(), "G" + expected);
  EXPECT_EQ(gDrawingModified, -1);

  // A stopped fill leaves the editor empty and its edits counted again.
  gDrawingModified = 0;
  window->BeginCncEditorFill();
  window->AppendCncEditorFill(pieces[0]);
  window->EndCncEditorFill(false);
  EXPECT_EQ(window->CncEditorText(), "");
  EXPECT_TRUE(window->txtCNCEdit->isVisible());
  EXPECT_EQ(gDrawingModified, 0);
  Type(window->txtCNCEdit, Qt::Key_G, "G");
  EXPECT_EQ(gDrawingModified, -1);
}

TEST_F(FrmMainTest, CloseRunsTheExitCommand) {
  window->Form_Load({});
  log.calls.clear();
  services.saveAnswer = 0;
  window->close();
  EXPECT_EQ(log.calls, (std::vector<std::string>{"StopJob", "QuerySaveChanges", "ExitCancelled"}));
  EXPECT_FALSE(window->HasExited());
  services.saveAnswer = -1;
  log.calls.clear();
  window->close();
  EXPECT_TRUE(window->HasExited());
  EXPECT_EQ(log.calls[1], "QuerySaveChanges");
  EXPECT_EQ(log.calls[log.calls.size() - 2], "BYE");
  EXPECT_EQ(log.calls.back(), "Quit");
  EXPECT_LT(log.IndexOf("SaveAllSettings"), log.IndexOf("CloseStores"));
}

// A machine job that runs is stopped before the save question: the question
// comes only once the job stands, and an exit forced meanwhile (a second
// request to end from outside) asks nothing and ends without saving.
TEST_F(FrmMainTest, TheExitAsksOnlyOnceTheMachineJobStands) {
  struct Case {
    const char* name;
    bool forced;
    int16_t answer;
    bool asked, exited;
  };
  const Case cases[] = {
      {"the user stays", false, 0, true, false},
      {"the user leaves", false, -1, true, true},
      {"forced while the job stopped", true, 0, false, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    FrmMainTest::TearDown();
    FrmMainTest::SetUp();
    window->Form_Load({});
    log.calls.clear();
    services.holdQuestion = true;
    services.saveAnswer = k.answer;
    window->close();
    // The job still stops: nothing asked, nothing ended.
    EXPECT_EQ(log.calls, std::vector<std::string>{"StopJob"});
    ASSERT_TRUE(services.heldQuestion);
    services.exitForced = k.forced;
    services.heldQuestion();
    EXPECT_EQ(log.IndexOf("QuerySaveChanges") >= 0, k.asked) << ::testing::PrintToString(log.calls);
    EXPECT_EQ(window->HasExited(), k.exited);
    EXPECT_EQ(log.IndexOf("ExitCancelled") >= 0, !k.exited);
    if (k.exited) {
      EXPECT_LT(log.IndexOf("SaveAllSettings"), log.IndexOf("CloseStores"));
    }
  }
}

TEST_F(FrmMainTest, FirstClickKeyOrMenuChoiceUnloadsTheStartWindow) {
  enum class Input { kClickDrawArea, kClickMenuBar, kKeyInWindow, kMenuChoice };
  struct Case {
    const char* what;
    Input input;
    int16_t activationsBefore;  // gFirstActivation after the load: none yet, or one
  };
  const Case kCases[] = {
      {"click in the drawing area", Input::kClickDrawArea, -1},
      {"click on the menu bar", Input::kClickMenuBar, 0},
      {"key", Input::kKeyInWindow, -1},
      {"menu choice", Input::kMenuChoice, 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    NewWindow();
    window->Form_Load({});
    QCoreApplication::processEvents();
    // The window manager's activations, if any, are not what this is about.
    gFirstActivation = c.activationsBefore;
    services.unloads = 0;

    // Input elsewhere (the start window itself) does not count.
    QWidget splash;
    splash.show();
    Press(&splash);
    EXPECT_EQ(services.unloads, 0);

    for (int twice = 0; twice < 2; ++twice) {
      switch (c.input) {
        case Input::kClickDrawArea: Press(window->picSizeDrawFrame); break;
        case Input::kClickMenuBar: Press(window->menuBar()); break;
        case Input::kKeyInWindow: Type(window.get(), Qt::Key_Shift, QString()); break;
        case Input::kMenuChoice: window->ClickTool(2100); break;
      }
    }
    EXPECT_EQ(services.unloads, 1);
    EXPECT_EQ(gFirstActivation, 1);
    // A later activation by the window manager unloads nothing more.
    Form_Activate(window->Context());
    EXPECT_EQ(services.unloads, 1);
  }
}

TEST_F(FrmMainTest, TypingInTheCncEditorMarksTheProgramAndExitAsks) {
  EditorFileHooks fileHooks(*window);
  services.realSaveQuestion = true;
  window->Form_Load({});
  window->ClickTool(2100);  // new CNC program
  ASSERT_EQ(gMainWindowMode, 2);
  EXPECT_EQ(gDrawingModified, 0);
  // The program's own filling is no edit.
  window->SetCncEditorText("N10 G00 X0\r\n");
  EXPECT_EQ(gDrawingModified, 0);
  window->SetCncEditorText("");
  gProgramOutdated = 0;

  Type(window->txtCNCEdit, Qt::Key_G, "G");
  Type(window->txtCNCEdit, Qt::Key_1, "1");
  EXPECT_EQ(window->CncEditorText(), "G1");
  EXPECT_EQ(gDrawingModified, -1);
  EXPECT_EQ(gProgramOutdated, -1);

  // Closing asks the save question with the program's text; Cancel keeps
  // the program running, No ends it without saving.
  ui.ScriptAnswers({kAnswerCancel, kAnswerNo});
  window->close();
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].prompt, "CNC-Programm " + gCurrentFileName + " speichern ?");
  EXPECT_EQ(ui.boxes[0].title, "Speichern");
  EXPECT_EQ(ui.boxes[0].flags & 7, kMbYesNoCancel);
  EXPECT_FALSE(window->HasExited());
  window->close();
  EXPECT_EQ(ui.boxes.size(), 2u);
  EXPECT_TRUE(window->HasExited());
  EXPECT_EQ(log.calls.back(), "Quit");
}

TEST_F(FrmMainTest, DropOpensTheFirstLocalFile) {
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile("/w/a.CAD"), QUrl::fromLocalFile("/w/b.cad")});
  window->DropFiles(data);
  EXPECT_EQ(log.calls, std::vector<std::string>{"OpenFileByExtension(/w/a.CAD)"});
}

// The drop as the desktop delivers it: the window takes files, the drag of a
// file is accepted, and the drop opens the first one.
TEST_F(FrmMainTest, AFileDraggedOntoTheWindowAndDroppedIsOpened) {
  EXPECT_TRUE(window->acceptDrops());
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile("/w/dropped.cad")});
  const QPointF at(window->width() / 2.0, window->height() / 2.0);
  QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(window.get(), &enter);
  EXPECT_TRUE(enter.isAccepted());
  QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(window.get(), &drop);
  EXPECT_TRUE(drop.isAccepted());
  EXPECT_EQ(log.calls, std::vector<std::string>{"OpenFileByExtension(/w/dropped.cad)"});

  // Text dragged from another program is no file: the drag is refused.
  QMimeData text;
  text.setText("G1 X10");
  QDragEnterEvent refused(at.toPoint(), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
  refused.ignore();
  QCoreApplication::sendEvent(window.get(), &refused);
  EXPECT_FALSE(refused.isAccepted());
}

}  // namespace
