// The commissioning wizard over the program's own main window offscreen,
// through the program's host of the wizard: opened from the main window's
// menu, the main window's machine tools greyed while it stands and back when
// it ends, and the keyboard handed back to the main window when the
// wizard has been dragged.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>

#include <memory>
#include <string>
#include <vector>

#include "drawing/mainwindow/modes.h"
#include "drawing/ui/frm_main.h"
#include "support/element_store_fixture.h"
#include "support/menu_road.h"
#include "wizard/state.h"
#include "wizard/ui/main_window_host.h"
#include "wizard/ui/wizard_controller.h"
#include "wizard/ui/wizard_pictures.h"
#include "wizard_app.h"

namespace {

class WizardOverMainWindow : public ElementStoreTest {
 protected:
  void SetUp() override {
    ElementStoreTest::SetUp();
    ResetWizardState();
    ClearWizardPictures();
    folders.CopySourceResources("wizard");
    main = std::make_unique<frmMain>(services);
    // The bars of a first start, in drawing mode.
    main->ApplyMainBarLayout();
    gMainWindowMode = 1;
    EnableCadModeMenuTools(main->abMain);
    main->setGeometry(60, 40, 900, 600);
    main->show();
    host = std::make_unique<MainWindowWizardHost>(*main);
    wizard = std::make_unique<WizardController>(*host, main.get(), nullptr);
    services.open = [this](const std::string& name) { EXPECT_TRUE(wizard->StartByRoutine(name)) << name; };
  }
  void TearDown() override {
    wizard.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    host.reset();
    main.reset();
    ResetWizardState();
    ClearWizardPictures();
    ElementStoreTest::TearDown();
  }
  // The main window's menu entry by the captions the user reads.
  CommandTool* Entry(const std::vector<std::string>& captions) {
    const CommandBand* band = main->abMain.FindBand(kBandMainMenu);
    CommandTool* found = nullptr;
    for (size_t i = 0; i < captions.size() && band != nullptr; ++i) {
      found = nullptr;
      for (int32_t id : band->tools)
        if (CommandTool* tool = main->abMain.FindTool(id); tool && MenuRoad::Plain(tool->caption) == captions[i]) {
          found = tool;
          break;
        }
      if (found == nullptr) return nullptr;
      band = i + 1 < captions.size() ? main->abMain.FindBand(found->subBandName) : nullptr;
    }
    return found;
  }
  bool Enabled(const std::vector<std::string>& captions) {
    CommandTool* tool = Entry(captions);
    EXPECT_NE(tool, nullptr) << MenuRoad::Joined(captions);
    return tool != nullptr && tool->enabled;
  }
  static bool Active(QWidget* w) {
    return WizardEventually([w] { return QApplication::activeWindow() == w; }, 3000);
  }

  MainWindowLog log;
  RoadServices services{log};
  std::unique_ptr<frmMain> main;
  std::unique_ptr<MainWindowWizardHost> host;
  std::unique_ptr<WizardController> wizard;
};

TEST_F(WizardOverMainWindow, TheMachineToolsAreGreyedWhileItStandsAndTheKeyboardGoesBackToTheMainWindow) {
  const std::vector<std::string> manual = {"Maschine", "CNC-Drehmaschine"};
  ASSERT_TRUE(Enabled(manual));
  CommandTool* start = Entry({"Parameter", "Inbetriebnahme-Wizard"});
  ASSERT_NE(start, nullptr);
  main->ClickTool(start->id);
  ASSERT_EQ(services.opened, std::vector<std::string>{"frmWizard1.Inbetriebnahme"});
  ASSERT_TRUE(wizard->IsOpen());
  frmWizard1& w = *wizard->Window();
  ASSERT_EQ(gWizardPage, 100);
  EXPECT_FALSE(Enabled(manual)) << "the manual control stays open to the user behind the wizard";

  // The user clicks the wizard, which becomes the active window, and drags
  // it by its head: letting the button go hands the keyboard back to the
  // main window.
  main->activateWindow();
  ASSERT_TRUE(Active(main.get()));
  w.activateWindow();
  ASSERT_TRUE(Active(&w));
  QWidget* head = w.HeadPicture;
  const QPoint grip(200, 8), at = head->mapToGlobal(grip);
  auto mouse = [head](QEvent::Type type, QPoint global, Qt::MouseButtons held) {
    QMouseEvent e(type, QPointF(head->mapFromGlobal(global)), QPointF(global), Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(head, &e);
  };
  mouse(QEvent::MouseButtonPress, at, Qt::LeftButton);
  mouse(QEvent::MouseMove, at + QPoint(-30, 20), Qt::LeftButton);
  mouse(QEvent::MouseButtonRelease, at + QPoint(-30, 20), Qt::NoButton);
  EXPECT_EQ(QPoint(gWizardLeft, gWizardTop), w.pos());
  EXPECT_TRUE(Active(main.get())) << "the wizard keeps the keyboard";

  w.CmdAbbrechen->click();
  ASSERT_EQ(gWizardPage, 131);
  w.CmdAbbrechen->click();
  EXPECT_FALSE(wizard->IsOpen());
  EXPECT_TRUE(Enabled(manual));
}

// "Bauteilentwurf", the further function a user puts on a bar, starts the
// part-design wizard over the main window; a name that is no wizard's
// starts nothing.
TEST_F(WizardOverMainWindow, ThePartDesignToolStartsThePartDesignWizard) {
  ASSERT_FALSE(wizard->StartByRoutine("frmWizard1.Drehen"));
  EXPECT_FALSE(wizard->IsOpen());
  CommandTool* tool = main->abMain.FindTool(4010);
  ASSERT_NE(tool, nullptr);
  EXPECT_EQ(tool->caption, "Bauteilentwurf");
  main->ClickTool(tool->id);
  ASSERT_EQ(services.opened, std::vector<std::string>{"frmWizard1.Zeichnung"});
  ASSERT_TRUE(wizard->IsOpen());
  EXPECT_EQ(gWizardPage, 4);
  EXPECT_EQ(wizard->Window()->TopLabel[0]->text().toStdString(), "Bauteilentwurf");
  EXPECT_TRUE(wizard->Window()->isVisible());
}

}  // namespace
