// Every window of the program shown on a 1280x720 screen (the test program's
// offscreen screen): it lies on the screen, and every text is whole.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QScreen>
#include <QThread>
#include <functional>
#include <memory>

#include "core/state.h"
#include "machine/params/params_state.h"
#include "machine/ui/frm_zarn_para.h"
#include "platform_qt/owned_window.h"
#include "platform_qt/screen_fit.h"
#include "startup/settings/settings_files.h"
#include "startup/state.h"
#include "support/recording_ui.h"
#include "support/test_folders.h"
#include "support/test_ports.h"
#include "window_fit.h"
#include "wizard/state.h"
#include "wizard/ui/wizard_controller.h"
#include "wizard/ui/wizard_pictures.h"

namespace {

QApplication& App() {
  static QApplication* app = [] {
    auto* a = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (a == nullptr) {
      static int argc = 1;
      static char name[] = "test_windows";
      static char* argv[] = {name, nullptr};
      a = new QApplication(argc, argv);
    }
    // As the program does, also on the test program's own application.
    InstallScreenFit(*a);
    return a;
  }();
  return *app;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\n";
  return out;
}

// Under a real X server (ZARN_WINDOW_SHOTS names a folder) each checked
// window is also photographed as the screen shows it. Without settling only
// the window is painted: a posted call (a wizard test page's result) must
// not run before the picture is taken.
void Photograph(QWidget& window, const QString& name, bool settle = true) {
  const QString folder = qEnvironmentVariable("ZARN_WINDOW_SHOTS");
  if (folder.isEmpty()) return;
  for (int i = 0; i < 20; ++i) {
    if (settle) QApplication::processEvents();
    window.repaint();
    QThread::msleep(30);
  }
  QProcess::execute("import", {"-window", "root", QDir(folder).filePath(name + ".png")});
}

class WindowFit : public ::testing::Test {
 protected:
  void SetUp() override {
    App();
    ResetCoreState();
    ResetStartupState();
    InitSettingsFilePaths();
    SetSettingsDefaults();
    int16_t errorFlag = 0;
    LoadAllSettings(errorFlag);
  }
  void TearDown() override {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ResetStartupState();
    ResetCoreState();
  }
  static QRect Screen() { return QGuiApplication::primaryScreen()->availableGeometry(); }
  // Shows window as the program does and checks it on every page.
  std::vector<std::string> Check(QWidget& window, const QString& shot) {
    window.show();
    QApplication::processEvents();
    Photograph(window, shot);
    return WindowFitProblemsOnEveryPage(window, Screen());
  }

  TestFolders folders;
  RecordingUi ui;
};

TEST_F(WindowFit, TheTestScreenIsTheSmallestTheProgramFits) {
  EXPECT_EQ(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, 1280, 720));
}

// A window placed partly off the screen before it is shown (the manual
// control window at the main window's right edge, wider than the main window)
// comes up inside the screen, and one larger than the screen is cut down to
// it; whatever kind of window it is.
TEST_F(WindowFit, EveryKindOfWindowIsShownInsideTheScreen) {
  struct Case {
    const char* kind;
    Qt::WindowFlags flags;
    QRect placed;
  };
  const Case cases[] = {
      {"window", Qt::Window, QRect(-80, 39, 1113, 642)},
      {"dialog", Qt::Dialog, QRect(900, 500, 600, 400)},
      {"owned window", OwnedWindowFlags(), QRect(-80, 39, 1113, 642)},
      {"tool window", Qt::Tool, QRect(-200, -50, 300, 200)},
      {"larger than the screen", Qt::Dialog, QRect(0, 0, 1400, 900)},
  };
  for (const Case& c : cases) {
    QWidget window(nullptr, c.flags);
    window.setObjectName(c.kind);
    window.setGeometry(c.placed);
    window.show();
    QApplication::processEvents();
    const QRect frame = window.frameGeometry();
    EXPECT_TRUE(Screen().contains(frame)) << c.kind << ": " << frame.x() << "," << frame.y() << " "
                                          << frame.width() << "x" << frame.height();
    if (c.placed.width() <= 1000) { EXPECT_EQ(window.size(), c.placed.size()) << c.kind; }
  }
}

TEST_F(WindowFit, TheMachineParameterWindowFitsOnEveryTab) {
  ResetMachineParamsDialogState();
  frmZarnPara window;
  window.InitFormZarnPara();
  // As the program opens it.
  SizeToScreen(window);
  const std::vector<std::string> problems = Check(window, "frmZarnPara");
  EXPECT_TRUE(problems.empty()) << Joined(problems);
  ResetMachineParamsDialogState();
}

class QuietWizardHost final : public WizardWindowHost {
 public:
  std::optional<bool> ToolEnabled(int32_t) override { return true; }
  bool SetToolEnabled(int32_t, bool) override { return true; }
  void FocusMainWindow() override {}
  void RedrawDrawing() override {}
  void HighlightSelectedElement(int16_t) override {}
  void ShowHelpContents() override {}
  void ShowHelpTopic(int32_t) override {}
  void SetBusyPointer(bool) override {}
};

TEST_F(WindowFit, EveryWizardPageShowsItsTextsWhole) {
  ResetWizardState();
  ClearWizardPictures();
  folders.CopySourceResources("wizard");
  QuietWizardHost host;
  WizardController wizard(host, nullptr, nullptr);
  std::vector<std::string> problems;
  // Each sequence starts as the menu starts it (picture folder, place), then
  // every page of it is shown.
  auto walk = [&](std::span<const WizardPageProcedure> pages, bool commissioning) {
    if (commissioning) wizard.StartCommissioning();
    else wizard.StartPartDesign();
    QApplication::processEvents();
    for (const WizardPageProcedure& p : pages) {
      // Next and Back hide the page before they show the next one.
      wizard.HideWizardPageControls();
      wizard.ShowPage(p.page);
      frmWizard1* w = wizard.Window();
      if (w == nullptr || !w->isVisible()) continue;
      for (std::string& line : WindowFitProblems(*w, Screen()))
        problems.push_back("page " + std::to_string(p.page) + ": " + line);
      Photograph(*w, QString("frmWizard1_%1").arg(p.page), false);
      // A test page's result moves the wizard on; the next page is shown anyway.
      QApplication::processEvents();
    }
  };
  walk(PartDesignPageProcedures(), false);
  wizard.UnloadWindows();
  ResetWizardState();
  walk(CommissioningPageProcedures(), true);
  EXPECT_TRUE(problems.empty()) << Joined(problems);
  ResetWizardState();
}

}  // namespace
