// The standard technology dialog's window under the offscreen platform, with
// real focus changes: the field checks run when a field is left, a refused
// value takes the focus back, F1 and "?" open the help, the spindle frame
// shows on the machining page only, and OK and "Abbrechen" close as they
// should.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QElapsedTimer>
#include <QTimer>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "cam/techno/state.h"
#include "cam/techno/techno_filler.h"
#include "cam/ui/frm_techno_rel7.h"
#include "core/ports.h"
#include "core/services/registry_help.h"
#include "core/state.h"
#include "core/techno_state.h"
#include "platform_qt/controls/check_3d.h"
#include "platform_qt/controls/numeric_edit.h"
#include "support/test_ports.h"
#include "techno_fixture.h"

namespace {

class RecordingHelp final : public HelpViewer {
 public:
  void HtmlHelp(const std::string& file, int32_t command, int32_t data) override {
    (void)file;
    (void)command;
    topics.push_back(data);
  }
  std::vector<int32_t> topics;
};

class TechnoRel7WindowTest : public TechnoTest {
 protected:
  void SetUp() override {
    TechnoTest::SetUp();
    gEditTechno = StandardRecord(5, 1);
    window = std::make_unique<FrmTechnoRel7>();
    PrepareTechnoDialog();
    window->Refresh();
    window->show();
    QApplication::setActiveWindow(window.get());
    QApplication::processEvents();
  }
  void TearDown() override {
    window.reset();
    TechnoTest::TearDown();
  }
  // Types into a field and moves the focus on to another.
  void TypeAndLeave(NumericEdit* field, const QString& text, QWidget* next) {
    field->setFocus();
    QApplication::processEvents();
    field->setText(text);
    next->setFocus();
    QApplication::processEvents();
  }
  // With ZARN_SHOW_TECHNO_MS set (a look at the window on a real display),
  // the window stays up that long.
  static void HoldIfAsked() {
    const char* ms = std::getenv("ZARN_SHOW_TECHNO_MS");
    if (ms == nullptr) return;
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < std::atoi(ms)) QApplication::processEvents(QEventLoop::AllEvents, 50);
  }
  static void Key(QWidget* target, int key, Qt::KeyboardModifiers mods) {
    QKeyEvent down(QEvent::KeyPress, key, mods);
    QApplication::sendEvent(target, &down);
  }

  std::unique_ptr<FrmTechnoRel7> window;
  RecordingHelp help;
  ScopedPort<HelpViewer> helpScope{HelpViewerPort(), &help};
};

TEST_F(TechnoRel7WindowTest, ControlsCarryTheirModelNames) {
  EXPECT_EQ(window->objectName(), "frmTechnoRel7");
  EXPECT_EQ(window->windowTitle(), "Technologie Standard");
  EXPECT_EQ(window->sidbEdit1[2]->objectName(), "sidbEdit1_2");
  EXPECT_EQ(window->findChild<QGroupBox*>("Frame1_0"), window->Control("Frame1(0)"));
  EXPECT_EQ(window->TabStrip1->count(), 5);
  EXPECT_EQ(window->TabStrip1->tabText(2), "Steuerung");
  EXPECT_EQ(window->Label1[9]->text(), "Werkzeugdurchmesser :");
  EXPECT_EQ(window->silgEdit1[0]->text(), "5");
}

TEST_F(TechnoRel7WindowTest, LeavingAFieldStoresItsValue) {
  TypeAndLeave(window->sidbEdit1[2], "5,5", window->sidbEdit1[0]);
  EXPECT_EQ(gEditTechno.totalDepth, 550);
  EXPECT_TRUE(ui.boxes.empty());
  // The partial infeed followed the depth and shows it.
  EXPECT_EQ(window->sidbEdit1[3]->text(), "5.50");
}

TEST_F(TechnoRel7WindowTest, AValueOutOfRangeTakesTheFocusBack) {
  const int16_t layer = gEditTechno.layer;
  TypeAndLeave(window->silgEdit1[1], "9", window->sidbEdit1[0]);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].prompt, "Zahleneingabe liegt außerhalb\ndes gültigen Bereichs !");
  EXPECT_EQ(ui.boxes[0].title, "talvo75 Fehler");
  EXPECT_EQ(gEditTechno.layer, layer);
  EXPECT_EQ(QApplication::focusWidget(), window->silgEdit1[1]);
}

TEST_F(TechnoRel7WindowTest, F1AloneAndTheQuestionMarkOpenTheHelp) {
  Key(window->sidbEdit1[0], Qt::Key_F1, Qt::ShiftModifier);
  EXPECT_TRUE(help.topics.empty());
  Key(window->sidbEdit1[0], Qt::Key_F1, Qt::NoModifier);
  window->Command5->click();
  EXPECT_EQ(help.topics, (std::vector<int32_t>{9800, 9800}));
}

TEST_F(TechnoRel7WindowTest, TheSpindleFrameShowsOnTheMachiningPageOnly) {
  EXPECT_TRUE(window->frmBAE->isVisible());
  HoldIfAsked();
  window->TabStrip1->setCurrentIndex(2);  // "Steuerung"
  QApplication::processEvents();
  HoldIfAsked();
  EXPECT_FALSE(window->frmBAE->isVisible());
  EXPECT_TRUE(window->fraTabStrip[1]->isVisible());
  EXPECT_FALSE(window->fraTabStrip[0]->isVisible());
  window->TabStrip1->setCurrentIndex(0);
  QApplication::processEvents();
  EXPECT_TRUE(window->frmBAE->isVisible());
}

// The settings pages hold their controls: dosing and suction on frame 2,
// the interval relays and times on frame 3, the helix on frame 4; each shows
// on the tab that shows its frame.
TEST_F(TechnoRel7WindowTest, TheSettingsPagesShowTheirControls) {
  const struct {
    size_t frame;
    const char* control;
  } onPage[] = {{2, "chkDosRel(0)"},      {2, "silgEdit3(4)"},     {2, "silgDosWAus"},  {2, "sidbSaugRueckZ"},
                {2, "chkSaugRel(7)"},     {2, "silgSaugZeit"},     {3, "chkIntRelVor(0)"}, {3, "chkIntRelNach(7)"},
                {3, "silgEdit3(2)"},      {3, "silgEdit3(3)"},     {4, "chkUseHelix"}};
  for (const auto& p : onPage) {
    SCOPED_TRACE(p.control);
    QWidget* control = window->Control(p.control);
    ASSERT_NE(control, nullptr);
    bool found = false;
    for (int tab = 0; tab < window->TabStrip1->count() && !found; ++tab) {
      window->TabStrip1->setCurrentIndex(tab);
      QApplication::processEvents();
      found = window->fraTabStrip[p.frame]->isVisible();
    }
    ASSERT_TRUE(found) << "no tab shows frame " << p.frame;
    EXPECT_TRUE(control->isVisible());
    EXPECT_TRUE(window->fraTabStrip[p.frame]->isAncestorOf(control));
  }
}

TEST_F(TechnoRel7WindowTest, AClickedRelayBoxWritesItsMaskAndCodeDoesNot) {
  gEditTechno.relaysBefore = 255;
  window->chkRelVor[2]->click();
  EXPECT_EQ(gEditTechno.relaysBefore, 0xFB);
  EXPECT_EQ(window->chkRelVor[2]->toolTip(), "Relais 3  (EIN)");
  // A value set from code runs no handler.
  window->chkRelVor[3]->SetValue(-1);
  EXPECT_EQ(gEditTechno.relaysBefore, 0xFB);
}

TEST_F(TechnoRel7WindowTest, OkWithATakenNumberKeepsTheDialogOpen) {
  AddUsedTechnology(7);
  bool accepted = true;
  QTimer::singleShot(0, [&] {
    window->silgEdit1[0]->setFocus();
    window->silgEdit1[0]->setText("7");
    window->Command2[0]->setFocus();  // leaving the number field stores it
    window->Command2[0]->click();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), window->silgEdit1[0]);
    window->Command2[1]->click();
  });
  accepted = window->Run();
  EXPECT_FALSE(accepted);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].prompt, "Diese Nummer ist\nbereits vorhanden !");
}

// The close box while a field holds a value out of its range: the window
// closes unconfirmed, says nothing and keeps the record as it was.
TEST_F(TechnoRel7WindowTest, TheCloseBoxChecksNoFieldAndStoresNothing) {
  const int16_t layer = gEditTechno.layer;
  QTimer::singleShot(0, [&] {
    window->silgEdit1[1]->setFocus();
    QApplication::processEvents();
    window->silgEdit1[1]->setText("9");
    window->close();
  });
  EXPECT_FALSE(window->Run());
  EXPECT_FALSE(window->isVisible());
  EXPECT_TRUE(ui.boxes.empty());
  EXPECT_EQ(gEditTechno.layer, layer);
}

TEST_F(TechnoRel7WindowTest, OkClosesTheDialogConfirmed) {
  QTimer::singleShot(0, [&] { window->Command2[0]->click(); });
  EXPECT_TRUE(window->Run());
  EXPECT_FALSE(window->isVisible());
}

// The window shows the record's direction on its two option buttons, OK keeps
// it, and the other button chosen before OK is what the record takes.
TEST_F(TechnoRel7WindowTest, TheSpindleDirectionShownIsTheRecordsAndOkSavesTheOneChosen) {
  for (const int16_t direction : {int16_t{0}, int16_t{1}}) {
    SCOPED_TRACE(direction);
    window.reset();
    gEditTechno = StandardRecord(5, 1);
    gEditTechno.spindleDirection = direction;
    window = std::make_unique<FrmTechnoRel7>();
    PrepareTechnoDialog();
    window->Refresh();
    window->show();
    QApplication::processEvents();
    EXPECT_EQ(window->optSpindleDir[0]->isChecked(), direction == 0);
    EXPECT_EQ(window->optSpindleDir[1]->isChecked(), direction == 1);
    QTimer::singleShot(0, [&] { window->Command2[0]->click(); });
    ASSERT_TRUE(window->Run());
    EXPECT_EQ(gEditTechno.spindleDirection, direction);

    // Opened again, the other direction chosen, then OK.
    window.reset();
    window = std::make_unique<FrmTechnoRel7>();
    PrepareTechnoDialog();
    window->Refresh();
    window->show();
    QApplication::processEvents();
    QTimer::singleShot(0, [&] {
      window->optSpindleDir[direction == 0 ? 1 : 0]->click();
      window->Command2[0]->click();
    });
    ASSERT_TRUE(window->Run());
    EXPECT_EQ(gEditTechno.spindleDirection, direction == 0 ? 1 : 0);
  }
}

}  // namespace
