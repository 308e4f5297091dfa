// frmMain as a widget: the start-up through the real sequence, the command
// bar's view, the two modes, closing and dropping files.
#include "drawing/ui/frm_main.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QUrl>

#include "core/services/error_report.h"
#include "core/state.h"
#include "core/stores/stores.h"
#include "drawing/ui/drawing_area.h"
#include "drawing/mainwindow/state.h"
#include "drawing/ui/paint_surface.h"
#include "drawing/state.h"
#include "main_window_recorder.h"
#include "support/recording_ui.h"
#include "support/test_folders.h"

namespace {

QApplication& MainApp() {
  if (auto* existing = qobject_cast<QApplication*>(QCoreApplication::instance())) return *existing;
  static int argc = 1;
  static char name[] = "test_drawing";
  static char* argv[] = {name, nullptr};
  static QApplication app(argc, argv);
  return app;
}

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

class FrmMainTest : public ::testing::Test {
 protected:
  FrmMainTest() { MainApp(); }
  void SetUp() override {
    ResetMainWindowGlobals();
    SetProductionServerSender([this](int16_t kind, const std::string&) {
      log.calls.push_back(kind == 0 ? "HELLO" : "status " + std::to_string(kind));
    });
    window = std::make_unique<RecordedMain>(services, log);
    window->onQuit = [this] { log.calls.push_back("Quit"); };
  }
  void TearDown() override {
    window.reset();
    SetProductionServerSender(nullptr);
    CloseAllStores();
    ResetMainWindowGlobals();
  }
  TestFolders folders;
  RecordingUi ui;
  MainWindowLog log;
  RecordingServices services{log};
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
  EXPECT_FALSE(window->bMainIconMenu->isVisible());
  EXPECT_FALSE(window->picSizeDrawFrame->frame()->isVisible());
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
  EXPECT_FALSE(window->bMainIconMenu->isVisible());
  EXPECT_EQ(window->windowTitle(), "KeinName - " + kT);
  StartNewDrawing(window->Context());
  EXPECT_EQ(gMainWindowMode, 1);
  EXPECT_TRUE(exportAction->isEnabled());
  EXPECT_TRUE(window->bMainIconMenu->isVisible());
  EXPECT_FALSE(window->txtCNCEdit->isVisible());
  EXPECT_TRUE(window->picSizeDrawFrame->frame()->isVisible());
}

TEST_F(FrmMainTest, CncEditorKeepsCrLfInTheFile) {
  window->SetCncEditorText("N10 G00\r\nN20 M30\r\n");
  EXPECT_EQ(window->txtCNCEdit->toPlainText(), "N10 G00\nN20 M30\n");
  EXPECT_EQ(window->CncEditorText(), "N10 G00\r\nN20 M30\r\n");
}

TEST_F(FrmMainTest, CloseRunsTheExitCommand) {
  window->Form_Load({});
  log.calls.clear();
  services.saveAnswer = 0;
  window->close();
  EXPECT_EQ(log.calls, std::vector<std::string>{"QuerySaveChanges"});
  EXPECT_FALSE(window->HasExited());
  services.saveAnswer = -1;
  log.calls.clear();
  window->close();
  EXPECT_TRUE(window->HasExited());
  EXPECT_EQ(log.calls.front(), "QuerySaveChanges");
  EXPECT_EQ(log.calls[log.calls.size() - 2], "BYE");
  EXPECT_EQ(log.calls.back(), "Quit");
  EXPECT_LT(log.IndexOf("SaveAllSettings"), log.IndexOf("CloseStores"));
}

TEST_F(FrmMainTest, DropOpensTheFirstLocalFile) {
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile("/w/a.CAD"), QUrl::fromLocalFile("/w/b.cad")});
  window->DropFiles(data);
  EXPECT_EQ(log.calls, std::vector<std::string>{"OpenFileByExtension(/w/a.CAD)"});
}

}  // namespace
