// The defaults, dispensing and thread-milling dialogs on screen under the
// offscreen platform, with real focus changes: their titles and named
// controls, a field's value stored when it is left, "Speichern" writing the
// defaults file, "Abbrechen" putting the defaults back, a refused value
// taking the focus back, the spindle frame only on the thread dialog's first
// tab, and Enter pressing nothing there. With ZARN_TECHNO_SHOTS naming a
// folder, each window leaves a picture of itself there.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "cam/techno/state.h"
#include "cam/techno/techno_add_dispense.h"
#include "cam/techno/techno_gewinde.h"
#include "cam/techno/techno_rel7_def.h"
#include "cam/ui/frm_techno_add_dispense.h"
#include "cam/ui/frm_techno_gewinde.h"
#include "cam/ui/frm_techno_rel7_def.h"
#include "core/state.h"
#include "core/techno_state.h"
#include "machine/settings_names.h"
#include "platform_qt/controls/check_3d.h"
#include "platform_qt/controls/numeric_edit.h"
#include "startup/state.h"
#include "startup/techno_defaults.h"
#include "startup/techno_state.h"
#include "techno_fixture.h"

namespace {

class TechnoWindowsTest : public TechnoTest {
 protected:
  void SetUp() override {
    TechnoTest::SetUp();
    gDepthControlMounted = -1;
  }
  void TearDown() override {
    gDepthControlMounted = 0;
    TechnoTest::TearDown();
  }
};

TEST_F(TechnoWindowsTest, TheDefaultsDialogSavesWhatWasEntered) {
  TechnoRel7DefFormLoad();
  auto window = std::make_unique<FrmTechnoRel7Def>();
  OpenTechnoWindow(window.get());
  ShotOfTechnoWindow(window.get(), "frmTechnoRel7Def");
  EXPECT_EQ(window->objectName(), "frmTechnoRel7Def");
  EXPECT_EQ(window->windowTitle(), "Technologie-Vorgaben Standard");
  EXPECT_EQ(window->Command2[0]->text(), "Speichern");
  EXPECT_FALSE(window->Control("frmBAE")->isVisible());
  EXPECT_TRUE(window->sidbRHTiefe->isVisible());
  EXPECT_EQ(window->TabStrip1->count(), 5);
  TypeAndLeave(window->sidbRHTiefe, "4,5", window->sidbNewVG);
  EXPECT_EQ(gTechnoDefaultMill.totalDepth, 450);
  window->chkRelVor[0]->click();
  EXPECT_EQ(gTechnoDefaultMill.relaysBefore & 1, 0);
  // The helix box stores the box's value, -1, which the defaults file keeps.
  window->chkUseHelix->click();
  EXPECT_EQ(gTechnoDefaultMill.helixOn, -1);
  // The field being typed in is stored as the button takes the focus.
  window->sidbRHTeilZust->setFocus();
  window->sidbRHTeilZust->setText("1,25");
  window->Command2[0]->setFocus();
  QApplication::processEvents();
  window->Command2[0]->click();
  EXPECT_FALSE(window->isVisible());
  EXPECT_EQ(window->result(), QDialog::Accepted);
  ASSERT_EQ(std::filesystem::file_size(TechnoDefaultsPath(0)), 192u);
  TechnoRecord saved;
  LoadTechnoDefaults(0, saved);
  EXPECT_EQ(saved.totalDepth, 450);
  EXPECT_EQ(saved.partialInfeed, 125);
  EXPECT_EQ(saved.helixOn, -1);
}

TEST_F(TechnoWindowsTest, AbbrechenAndTheCloseBoxPutTheDefaultsBack) {
  for (bool closeBox : {false, true}) {
    SCOPED_TRACE(closeBox ? "close box" : "Abbrechen");
    TechnoRel7DefFormLoad();
    const TechnoRecord opened = gTechnoDefaultMill;
    auto window = std::make_unique<FrmTechnoRel7Def>();
    OpenTechnoWindow(window.get());
    TypeAndLeave(window->sidbRHTiefe, "7", window->sidbNewVG);
    ASSERT_EQ(gTechnoDefaultMill.totalDepth, 700);
    if (closeBox) window->close();
    else window->Command2[1]->click();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(gTechnoDefaultMill.totalDepth, opened.totalDepth);
    EXPECT_FALSE(std::filesystem::exists(TechnoDefaultsPath(0)));
  }
}

TEST_F(TechnoWindowsTest, TheDispensingDialogEditsItsRecord) {
  AddTechnoRecord record = MakeAddTechnoDefault();
  auto window = std::make_unique<FrmTechnoAddDispense>();
  bool ran = false;
  QTimer::singleShot(0, [&] {
    ran = true;
    QApplication::setActiveWindow(window.get());
    QApplication::processEvents();
    ShotOfTechnoWindow(window.get(), "frmTechnoAddDispense");
    EXPECT_EQ(window->windowTitle(), "Zusatztechnologie");
    EXPECT_EQ(window->focusWidget(), window->silgTechNummer);
    EXPECT_EQ(window->silgTechNummer->text(), "1");
    EXPECT_EQ(window->chkDosRel[5]->text(), "BAE");
    // A good number left for the next field lets the focus go there.
    TypeAndLeave(window->silgTechNummer, "3", window->silgSaugZeit);
    EXPECT_EQ(QApplication::focusWidget(), window->silgSaugZeit);
    window->chkDosRel[2]->click();
    window->chkRegeln->click();
    TypeAndLeave(window->silgTechNummer, "1000", window->silgSaugZeit);
    EXPECT_EQ(QApplication::focusWidget(), window->silgTechNummer);
    TypeAndLeave(window->silgTechNummer, "999", window->silgSaugZeit);
    TypeAndLeave(window->silgSaugZeit, "20", window->silgTechNummer);
    window->Command1[0]->click();
  });
  EXPECT_TRUE(window->Run(record));
  ASSERT_TRUE(ran);
  EXPECT_EQ(record.relaysAtPosition, 251);
  EXPECT_EQ(record.flags, 2);
  EXPECT_EQ(record.technoNumber, 999);
  EXPECT_EQ(record.waitTime, 20);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].prompt, "Zahleneingabe liegt außerhalb\ndes gültigen Bereichs !");

  AddTechnoRecord kept = MakeAddTechnoDefault();
  QTimer::singleShot(0, [&] {
    QApplication::setActiveWindow(window.get());
    window->chkSaugRel[0]->click();
    window->Command1[1]->click();
  });
  EXPECT_FALSE(window->Run(kept));
}

TEST_F(TechnoWindowsTest, TheThreadDialogShowsItsPagesAndStoresItsFields) {
  gEditTechno = StandardRecord(5, 1);
  gEditTechno.isThread = 1;
  gEditTechno.spindleRpm = 6000;
  PrepareThreadTechnoDialog();
  auto window = std::make_unique<FrmTechnoGewinde>();
  OpenTechnoWindow(window.get());
  ShotOfTechnoWindow(window.get(), "frmTechnoGewinde");
  EXPECT_EQ(window->windowTitle(), "Technologie Gewinde");
  EXPECT_EQ(window->Label1[11]->text(), "Radiale Teilzustellung :");
  EXPECT_EQ(window->TabStrip1->count(), 3);
  EXPECT_TRUE(window->frmBAE->isVisible());
  TypeAndLeave(window->sidbTeilZust, "0,8", window->sidbRand);
  EXPECT_EQ(gEditTechno.partialInfeed, 80);
  TypeAndLeave(window->sidbSichAb, "0,1", window->sidbRand);
  EXPECT_EQ(QApplication::focusWidget(), window->sidbSichAb);
  for (int tab : {1, 2}) {
    window->TabStrip1->setCurrentIndex(tab);
    QApplication::processEvents();
    EXPECT_FALSE(window->frmBAE->isVisible()) << tab;
    EXPECT_TRUE(window->fraTabStrip[tab]->isVisible()) << tab;
  }
  // The control page (tab 1) holds the milling direction, voltage and the
  // two times, and the input boxes; the output page (tab 2) the relays
  // inside and the times around them.
  const struct {
    int tab;
    const char* control;
  } onPage[] = {{1, "Combo2"}, {1, "sidbEdit2"}, {1, "silgEdit3(0)"}, {1, "silgEdit3(1)"}, {1, "chkEinVorOffen(0)"},
                {1, "chkEinNachGeschl(4)"}, {2, "chkIntRelVor(7)"}, {2, "silgEdit3(3)"}};
  for (const auto& p : onPage) {
    SCOPED_TRACE(p.control);
    window->TabStrip1->setCurrentIndex(p.tab);
    QApplication::processEvents();
    QWidget* control = window->Control(p.control);
    ASSERT_NE(control, nullptr);
    EXPECT_TRUE(control->isVisible());
    EXPECT_TRUE(window->fraTabStrip[p.tab]->isAncestorOf(control));
  }
  window->TabStrip1->setCurrentIndex(0);
  QApplication::processEvents();
  EXPECT_TRUE(window->frmBAE->isVisible());
  // Enter presses no button; Escape cancels.
  window->sidbRand->setFocus();
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(window->sidbRand, &enter);
  QApplication::processEvents();
  EXPECT_TRUE(window->isVisible());
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(window->sidbRand, &escape);
  QApplication::processEvents();
  EXPECT_FALSE(window->isVisible());
  EXPECT_EQ(window->result(), QDialog::Rejected);
}

// OK on the thread dialog: a number another technology already has brings
// the "already there" box, the focus back into the number field and the
// dialog stays; a free number closes it confirmed with the typed feed kept.
TEST_F(TechnoWindowsTest, TheThreadDialogsOkRefusesATakenNumberAndAcceptsAFreeOne) {
  AddUsedTechnology(7);
  gEditTechno = StandardRecord(5, 1);
  gEditTechno.isThread = 1;
  PrepareThreadTechnoDialog();
  auto window = std::make_unique<FrmTechnoGewinde>();
  bool ran = false;
  QTimer::singleShot(0, [&] {
    ran = true;
    QApplication::setActiveWindow(window.get());
    QApplication::processEvents();
    TypeAndLeave(window->silgEdit1[0], "7", window->sidbRand);
    window->Command2[0]->click();
    QApplication::processEvents();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), window->silgEdit1[0]);
    TypeAndLeave(window->silgEdit1[0], "8", window->sidbRand);
    TypeAndLeave(window->sidbTeilZust, "0,6", window->sidbRand);
    window->Command2[0]->click();
  });
  EXPECT_TRUE(window->Run());
  ASSERT_TRUE(ran);
  EXPECT_FALSE(window->isVisible());
  EXPECT_EQ(gEditTechno.sortKey, 8);
  EXPECT_EQ(gEditTechno.partialInfeed, 60);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].prompt, "Diese Nummer ist\nbereits vorhanden !");
}

}  // namespace
