// The parameter dialogs of path correction, rounding, pocket, tracing and
// thinning under the offscreen platform: their fills, the range checks on
// OK and on leaving a field, what OK stores and where Cancel goes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <memory>
#include <vector>
#include <utility>

#include "cam/toolpaths/parameter_dialogs.h"
#include "cam/toolpaths/state.h"
#include "cam/ui/frm_bahn_korr.h"
#include "cam/ui/frm_ncs_flaeche.h"
#include "cam/ui/frm_ncs_kontur.h"
#include "cam/ui/frm_ncs_verduennen.h"
#include "cam/ui/frm_runden_fasen.h"
#include "core/services/ui_services.h"
#include "core/state.h"
#include "drawing/commands/command_steps.h"
#include "drawing/commands/state.h"
#include "platform_qt/controls/numeric_edit.h"
#include "support/element_store_fixture.h"
#include "techno_fixture.h"

namespace {

class ParameterDialogTest : public ElementStoreTest {
 protected:
  void SetUp() override {
    ElementStoreTest::SetUp();
    ResetToolpathState();
  }
  // The first callback counts a cancel and lets ReturnToPreviousCommand do the real step back, so
  // the tests see its effect on gCadFunction; the second only counts repaints.
  ParameterDialogHooks Hooks() {
    return {[this] {
              ++givenUp;
              ReturnToPreviousCommand();
            },
            [this] { ++repaints; }};
  }
  // setText alone changes only the text; TakeText makes the field take it over as its value. No
  // range message comes from this: a typed 95 or 400 raises its box later, at OK.
  static void Type(NumericEdit* field, const QString& text) {
    field->setText(text);
    field->TakeText();
  }
  int givenUp = 0, repaints = 0;
};

// The millimetres are brought to whole hundredths first and then halved: 0.03 gives 3 / 2 = 1. The
// 0.58 guards the conversion, since 0.58 * 100 comes out just below 58 in double, and cutting it
// off would give 57 and a radius of 28, not 29.
TEST(ToolRadius, IsHalfTheDiameterInHundredthsRoundedDown) {
  struct Case {
    double mm;
    int32_t radius;
  };
  for (const Case c : {Case{0.01, 0}, Case{0.02, 1}, Case{0.03, 1}, Case{0.58, 29}, Case{1.99, 99}, Case{10, 500},
                       Case{0, 0}})
    EXPECT_EQ(ToolRadiusFromDiameter(c.mm), c.radius) << c.mm;
}

TEST_F(ParameterDialogTest, PocketDialogStartsContourParallelAndChecksTheHiddenAngleToo) {
  frmNcsFlaeche dialog(nullptr, Hooks());
  dialog.ShowFormNcsFlaeche();
  EXPECT_EQ(dialog.Combo1->currentIndex(), 0);
  EXPECT_EQ(dialog.sidbEdit1[0]->Value(), 1);
  EXPECT_EQ(dialog.sidbEdit1[1]->Value(), 50);
  EXPECT_EQ(dialog.sidbEdit1[2]->Value(), 0);
  EXPECT_FALSE(dialog.sidbEdit1[2]->isVisible());
  EXPECT_EQ(gBahnKorrToolRadius, 0);

  // The hidden angle out of range blocks OK; the kind is already written.
  Type(dialog.sidbEdit1[2], "95");
  // The 7 is put there to be overwritten: the refused OK leaves -1, the value for the first entry,
  // while the angle keeps its stored 0.
  gPocketKind = 7;
  dialog.Command1_Click(0);
  EXPECT_TRUE(dialog.isVisible());
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].title, "talvo75 Fehler");
  EXPECT_EQ(ui.boxes[0].flags, 48);
  EXPECT_EQ(gPocketKind, -1);
  EXPECT_EQ(gPocketAngle, 0);
  EXPECT_EQ(dialog.sidbEdit1[2]->Value(), 95);  // not clamped

  // With the angle put right below, the diameter is the field that fails. 0,015 is refused and
  // 0,02 accepted, the smallest diameter in hundredths whose radius is not 0 (2 / 2 = 1).
  Type(dialog.sidbEdit1[0], "0,015");
  Type(dialog.sidbEdit1[2], "30");
  dialog.Command1_Click(0);
  EXPECT_EQ(ui.boxes.size(), 2u);
  Type(dialog.sidbEdit1[0], "0,02");
  dialog.Command1_Click(0);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(gBahnKorrToolRadius, 1);
  EXPECT_EQ(gPocketAngle, 30);
  EXPECT_EQ(gPocketOverlapPercent, 50);
  EXPECT_EQ(repaints, 1);

  dialog.Combo1->setCurrentIndex(1);
  dialog.ShowFormNcsFlaeche();
  EXPECT_TRUE(dialog.sidbEdit1[2]->isVisible());
}

TEST_F(ParameterDialogTest, LeavingAFieldOutOfRangeShowsOneMessageAndTakesTheFocusBack) {
  frmNcsFlaeche dialog(nullptr, Hooks());
  dialog.ShowFormNcsFlaeche();
  QApplication::setActiveWindow(&dialog);
  dialog.sidbEdit1[1]->setFocus();
  QApplication::processEvents();
  // The text is set without TakeText, so the dialog must read and check it while the focus leaves.
  dialog.sidbEdit1[1]->setText("120");
  dialog.sidbEdit1[0]->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(QApplication::focusWidget(), dialog.sidbEdit1[1]);
  EXPECT_EQ(dialog.sidbEdit1[1]->Value(), 120);
  // Cancel stays reachable with the wrong value in the field.
  dialog.Command1[1]->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(ui.boxes.size(), 1u);
}

TEST_F(ParameterDialogTest, CancelGivesUpTheCommandOrReturnsToTheOneBefore) {
  struct Case {
    int32_t previous;
    int32_t after;
  };
  frmBahnKorr dialog(nullptr, Hooks());
  // The step back goes to the command before, except that 1077 leads to 0 like no command at all.
  // gCadFunction is set to 1052 again in each round because the cancel has changed it.
  for (const Case c : {Case{1077, 0}, Case{0, 0}, Case{1001, 1001}}) {
    gCadFunction = 1052;
    gPreviousCadFunction = c.previous;
    dialog.ShowFormBahnKorr();
    dialog.Command1_Click(1);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(gCadFunction, c.after) << c.previous;
  }
  EXPECT_EQ(givenUp, 3);
}

TEST_F(ParameterDialogTest, PathCorrectionStoresSideAndRadiusAndKeepsWhatWasTyped) {
  frmBahnKorr dialog(nullptr, Hooks());
  dialog.ShowFormBahnKorr();
  EXPECT_EQ(dialog.Combo1->currentIndex(), 0);
  dialog.Combo1->setCurrentIndex(1);
  Type(dialog.sidbEdit1, "0,03");
  dialog.Command1_Click(0);
  // The side is the entry's index less one: entry 1 gives 0, and further down no entry, index -1,
  // gives -2. The typed 0,03 mm is 3 hundredths, halved to 1.
  EXPECT_EQ(gBahnKorrSide, 0);
  EXPECT_EQ(gBahnKorrToolRadius, 1);
  // Typed, cancelled, shown again: still there. No entry chosen counts as -2.
  Type(dialog.sidbEdit1, "6");
  dialog.Combo1->setCurrentIndex(-1);
  gPreviousCadFunction = 0;
  dialog.Command1_Click(1);
  dialog.ShowFormBahnKorr();
  EXPECT_EQ(dialog.sidbEdit1->Value(), 6);
  dialog.Command1_Click(0);
  EXPECT_EQ(gBahnKorrSide, -2);
  EXPECT_EQ(gBahnKorrToolRadius, 300);
  EXPECT_EQ(ui.panels[kPanelPrompt], "Teil wählen");
}

TEST_F(ParameterDialogTest, ThinningReopensOnLineSequenceWithTheStoredNumbers) {
  frmNcsVerduennen dialog(nullptr, Hooks());
  dialog.ShowFormNcsVerduennen();
  // The tolerance is a float, and 0.02f widened to double is not the double 0.02, so the expected
  // value takes the same route.
  EXPECT_EQ(dialog.sidbEdit1[0]->Value(), static_cast<double>(0.02f));
  // "Linienfolge" checks the tolerance only.
  Type(dialog.sidbEdit1[1], "400");
  dialog.Check1->setChecked(true);
  dialog.Command1_Click(0);
  EXPECT_TRUE(ui.boxes.empty());
  EXPECT_EQ(gThinningParams.ResolveArcs, 1);
  // The 400 sits in a field of the other kind, so it is neither checked nor stored and the angle
  // keeps its 50.
  EXPECT_EQ(gThinningParams.AngleLineLine, 50);

  dialog.ShowFormNcsVerduennen();
  dialog.Combo1->setCurrentIndex(1);
  EXPECT_FALSE(dialog.Frame2[0]->isVisible());
  EXPECT_TRUE(dialog.Frame2[1]->isVisible());
  // The two corner angles show "[°]" beside them; the line factor has no unit.
  std::vector<std::pair<int, int>> unitsBeside;  // (field, the unit's row)
  for (QLabel* label : dialog.Frame2[1]->findChildren<QLabel*>()) {
    if (!label->isVisible() || label->text() != "[°]") continue;
    for (int k = 1; k < 4; ++k) {
      const QRect field = dialog.sidbEdit1[static_cast<size_t>(k)]->geometry();
      // A unit belongs to a field if its middle lies within the field's height and it starts at or
      // beyond the right edge.
      if (label->geometry().center().y() >= field.top() && label->geometry().center().y() <= field.bottom() &&
          label->geometry().left() >= field.right())
        unitsBeside.push_back({k, label->geometry().center().y()});
    }
  }
  ASSERT_EQ(unitsBeside.size(), 2u);
  // The check does not depend on the order in which the labels are found: among 1 to 3 just 1 and
  // 2 add up to 3, which rules out field 3, the line factor.
  EXPECT_EQ(unitsBeside[0].first + unitsBeside[1].first, 1 + 2);
  EXPECT_NE(unitsBeside[0].first, unitsBeside[1].first);
  Type(dialog.sidbEdit1[1], "400");
  dialog.Command1_Click(0);
  ASSERT_EQ(ui.boxes.size(), 1u);
  // Unlike the pocket dialog, which writes its kind before the check, a refused OK here leaves
  // Kind at 0.
  EXPECT_EQ(gThinningParams.Kind, 0);
  Type(dialog.sidbEdit1[1], "40");
  Type(dialog.sidbEdit1[2], "20");
  dialog.Command1_Click(0);
  EXPECT_EQ(gThinningParams.AngleLineLine, 40);
  EXPECT_EQ(gThinningParams.AngleArcLine, 20);
  EXPECT_EQ(gThinningParams.ResolveArcs, 1);  // the other kind's value stays

  dialog.ShowFormNcsVerduennen();
  // The dialog reopens on the first entry with the box cleared, although the last OK was for the
  // other kind and ResolveArcs is still 1; the two angles do come back as stored.
  EXPECT_EQ(dialog.Combo1->currentIndex(), 0);
  EXPECT_FALSE(dialog.Check1->isChecked());
  EXPECT_TRUE(dialog.Frame2[0]->isVisible());
  EXPECT_FALSE(dialog.Frame2[1]->isVisible());
  EXPECT_EQ(dialog.sidbEdit1[1]->Value(), 40);
  EXPECT_EQ(dialog.sidbEdit1[2]->Value(), 20);
}

TEST_F(ParameterDialogTest, RoundingDialogFollowsTheCommandAndItsRange) {
  frmRundenFasen dialog(nullptr, Hooks());
  dialog.ShowFormRundenFasen(1115);
  EXPECT_EQ(dialog.windowTitle().toStdString(), "Abrunden Selektiv");
  EXPECT_EQ(dialog.Label1->text().toStdString(), "Radius :");
  EXPECT_EQ(dialog.sidbEdit1->Value(), 3);
  struct Case {
    const char* text;
    bool accepted;
  };
  // Both ends of the range are open: 0 and 1000 are refused, 0,01 and 999,99 pass. The 5 has to
  // stay last, because the checks after the loop expect its 500 hundredths.
  for (const Case c : {Case{"0", false}, Case{"1000", false}, Case{"0,01", true}, Case{"999,99", true},
                       Case{"5", true}}) {
    ui.boxes.clear();
    dialog.ShowFormRundenFasen(1115);
    Type(dialog.sidbEdit1, c.text);
    dialog.Command1_Click(0);
    EXPECT_EQ(ui.boxes.empty(), c.accepted) << c.text;
    EXPECT_EQ(dialog.isVisible(), !c.accepted) << c.text;
  }
  EXPECT_EQ(gFilletRadius, 500);
  EXPECT_EQ(ui.panels[kPanelPrompt], "Geraden wählen");
  dialog.ShowFormRundenFasen(1080);
  EXPECT_EQ(dialog.windowTitle().toStdString(), "Abrunden");
  EXPECT_EQ(dialog.sidbEdit1->Value(), 5);
  dialog.ShowFormRundenFasen(1116);
  EXPECT_EQ(dialog.windowTitle().toStdString(), "Fasen Selektiv");
  EXPECT_EQ(dialog.Label1->text().toStdString(), "Länge :");
  // The chamfer keeps its own length of 3 mm; the 5 mm accepted for the fillet, shared by 1115 and
  // 1080, does not reach it.
  EXPECT_EQ(gChamferLength, 300);
}

TEST_F(ParameterDialogTest, TracingShowsTheStoredCaptureRadius) {
  frmNcsKontur dialog(nullptr, Hooks());
  // What the dialog says, and the capture radius of the start-up.
  dialog.ShowFormNcsKontur();
  EXPECT_EQ(dialog.windowTitle().toStdString(), "Autom. Trimmen-Verlängern (Kontur-Verfolgen)");
  EXPECT_EQ(dialog.Label1->text().toStdString(), "Fangradius");
  EXPECT_EQ(dialog.lblUnit->text().toStdString(), "[mm]");
  EXPECT_EQ(dialog.Command1[0]->text().toStdString(), "OK");
  EXPECT_EQ(dialog.Command1[1]->text().toStdString(), "Abbrechen");
  EXPECT_EQ(dialog.sidbEdit1->Value(), static_cast<double>(0.02f));
  // "Abbrechen" keeps the radius and goes back to the command before.
  Type(dialog.sidbEdit1, "3");
  dialog.Command1[1]->click();
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(givenUp, 1);
  EXPECT_EQ(gTraceCaptureRadius, 0.02f);

  // The state is changed from outside the dialog to show that opening reads it again. 0.5 and 0.25
  // are exact in binary, so plain equality holds for them.
  gTraceCaptureRadius = 0.5f;
  dialog.ShowFormNcsKontur();
  EXPECT_EQ(dialog.sidbEdit1->Value(), static_cast<double>(0.5f));
  Type(dialog.sidbEdit1, "1000");
  dialog.Command1_Click(0);
  EXPECT_EQ(ui.boxes.size(), 1u);
  Type(dialog.sidbEdit1, "0,25");
  dialog.Command1[0]->click();
  EXPECT_EQ(gTraceCaptureRadius, 0.25f);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(ui.panels[kPanelPrompt], "Erste Ecke wählen");

  // The close box and Escape close it without a result, as "Abbrechen".
  for (const bool closeBox : {true, false}) {
    SCOPED_TRACE(closeBox ? "close box" : "Escape");
    const int before = givenUp;
    dialog.ShowFormNcsKontur();
    QApplication::processEvents();
    Type(dialog.sidbEdit1, "2");
    if (closeBox) {
      dialog.close();
    } else {
      // sendEvent handles the event before it returns and does not take ownership, so the event
      // may live on the stack. It goes to the edit field, not the dialog, so Escape has to work
      // while the field is being typed in.
      QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
      QApplication::sendEvent(dialog.sidbEdit1, &escape);
    }
    QApplication::processEvents();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(givenUp, before + 1);
    EXPECT_EQ(gTraceCaptureRadius, 0.25f);
  }
}

}  // namespace
