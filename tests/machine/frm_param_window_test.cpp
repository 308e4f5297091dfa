// The settings windows on screen (offscreen platform): widgets named after
// their controls, events handed to the model, and the closing buttons.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabBar>
#include <cstdlib>

#include "core/state.h"
#include "machine/settings_names.h"
#include "machine/ui/frm_param_window.h"
#include "params_fixture.h"
#include "startup/state.h"

namespace {

// Drives the settings windows through their Qt widgets and checks both the widgets' state and the
// globals behind them. A test shows a form by name, finds its widgets by control name, clicks or
// emits the signals a user would cause, and reads the result. Edits stay in the window's working
// values until the OK button, Command1(0), writes them to globals such as gCAxis. One window is
// held at a time.
class ParamWindowScreen : public ZarnParaTest {
 protected:
  frmParamWindow& Show(const std::string& form, bool readOnly = false) {
    // The new window is built before the old one is destroyed, and references or widget pointers
    // from an earlier Show are invalid afterwards.
    window = std::make_unique<frmParamWindow>(MakeParamWindow(form), readOnly);
    window->show();
    return *window;
  }
  template <class T>
  T* Find(const char* name) {
    // Elements of a control array carry their index in the name, as in "Option1(1)". A missing
    // name is reported but null is still returned, and callers use the pointer at once, so the
    // name must exist in the form shown.
    T* w = window->findChild<T*>(name);
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  void TypeAndEnter(const char* name, const QString& text) {
    auto* e = Find<QLineEdit>(name);
    e->setFocus();
    // Setting the text does not imply Enter; the signal has to be emitted for the model to
    // compute.
    e->setText(text);
    emit e->returnPressed();
  }
  std::unique_ptr<frmParamWindow> window;
};

TEST_F(ParamWindowScreen, EveryControlIsAWidgetOfItsName) {
  for (const std::string& form : ParamWindowNames()) {
    frmParamWindow& w = Show(form);
    EXPECT_EQ(w.objectName().toStdString(), form);
    EXPECT_EQ(w.windowTitle().toStdString(), w.Window().m.caption);
    for (const ZarnControl& c : w.Window().m.Controls()) {
      // Options controls are exempt from the name check; single radio buttons are found under
      // indexed names elsewhere.
      if (c.kind == ZarnControlKind::Options) continue;
      EXPECT_NE(w.findChild<QWidget*>(QString::fromStdString(c.name)), nullptr) << form << " " << c.name;
    }
  }
}

TEST_F(ParamWindowScreen, ClicksReachTheModelAndOkClosesTheWindow) {
  Show("frmParameterCAchse");
  auto* box = Find<QCheckBox>("ssckCAchseAktiviert");
  EXPECT_FALSE(Find<QGroupBox>("fraParameterCAchse")->isEnabled());
  box->click();
  EXPECT_TRUE(Find<QGroupBox>("fraParameterCAchse")->isEnabled());
  // The choice switches two inputs against each other: the motor field opens and the ratio list
  // closes.
  Find<QRadioButton>("Option1(1)")->click();
  EXPECT_TRUE(Find<QLineEdit>("silgCAchseMotor")->isEnabled());
  EXPECT_FALSE(Find<QComboBox>("cmbCAchseUebersetz")->isEnabled());
  Find<QPushButton>("Command1(0)")->click();
  EXPECT_EQ(window->result(), QDialog::Accepted);
  // Checked after OK, when the window has written its values back; -1 is the ticked state.
  EXPECT_EQ(gCAxis.activated, -1);
  EXPECT_EQ(gCAxis.standardFormat, 0);
}

TEST_F(ParamWindowScreen, EnterInATestFieldComputesAndOkTakesTheFieldsAsTyped) {
  gSpindleMaxControlVoltage = 10;
  Show("frmParamSchnellfreqSpindel");
  Find<QPushButton>("Command2")->click();  // standard values
  // Enter in this field recomputes others: 30000 fills both voltage fields checked next.
  TypeAndEnter("sidbSpindelRPM", "30000");
  EXPECT_EQ(Find<QLineEdit>("sidbSpannungU1k")->text(), QString("6.00"));
  EXPECT_EQ(Find<QLineEdit>("sidbSpannungU1")->text(), QString("15.00"));
  // A maximum voltage above the control voltage: leaving the field says 4375
  // and keeps the working value; OK then takes the field as it stands,
  // without a check, and closes the window.
  auto* vmax = Find<QLineEdit>("sidbSpannungUmrichterMax");
  vmax->setText("12");
  emit vmax->editingFinished();
  // Stops on a missing message, since the next line reads the first entry.
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_NE(ui.boxes[0].prompt.find("Zahleneingabe liegt"), std::string::npos) << ui.boxes[0].prompt;
  EXPECT_EQ(gHighFrequencySpindle.maxVolt, 5);
  Find<QPushButton>("Command1(0)")->click();
  EXPECT_FALSE(window->isVisible());
  // Still the one message from leaving the field, so OK has raised none of its own.
  EXPECT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(gHighFrequencySpindle.maxVolt, 12);
}

TEST_F(ParamWindowScreen, TabsAndListsOfTheMachineSettings) {
  Show("frmMachinePara");
  auto* tabs = Find<QTabBar>("TabStrip1");
  ASSERT_EQ(tabs->count(), 4);
  // Changing the index makes the tab bar signal the change, and the window swaps the frames in
  // response.
  tabs->setCurrentIndex(3);
  EXPECT_TRUE(Find<QGroupBox>("Frame1(3)")->isVisible());
  EXPECT_FALSE(Find<QGroupBox>("Frame1(0)")->isVisible());
  auto* type = Find<QComboBox>("cboTyp");
  auto* factor = Find<QLineEdit>("txtzarn");
  factor->setText("1,5");
  // setText does not emit textEdited, so the signal is sent by hand to pass the typing on to the
  // model.
  emit factor->textEdited(factor->text());
  // Choosing row 1 first stores the 1.5 typed for row 0 and then loads row 1's own factor, .01.
  // The decimal comma is accepted on input.
  emit type->activated(1);  // the row left keeps its factor
  EXPECT_EQ(factor->text(), QString(".01"));
  Find<QPushButton>("Command1(0)")->click();
  // OK writes the factor of the row left earlier as well as the row now selected.
  EXPECT_FLOAT_EQ(gMachineKindFeedFactor[0], 1.5f);
  EXPECT_EQ(gMachineKindIndex, 1);
}

TEST_F(ParamWindowScreen, ReadOnlyViewShowsOnlyOk) {
  Show("frmParameterWegmesssystem", true);
  EXPECT_FALSE(Find<QGroupBox>("fraBackround")->isEnabled());
  EXPECT_TRUE(Find<QPushButton>("Command1(0)")->isVisible());
  EXPECT_FALSE(Find<QPushButton>("Command1(1)")->isVisible());
  EXPECT_FALSE(Find<QPushButton>("Command1(2)")->isVisible());
}

TEST_F(ParamWindowScreen, CoordinateBoxesOnTheStatusBar) {
  QMainWindow main;
  gCoordinateModeMask = 10;
  ShowCoordinateBoxes(main.statusBar());
  // A child widget counts as visible only once its window is shown, so this must come before the
  // checks.
  main.show();
  std::vector<QString> shown;
  for (int i = 0; i < 4; ++i) {
    auto* l = main.statusBar()->findChild<QLabel*>(QString("CoordinateBox(%1)").arg(i));
    ASSERT_NE(l, nullptr);
    if (l->isVisible()) shown.push_back(l->text());
  }
  // The mask is not one box per set bit: 10 has two bits set but shows a single box, while 15
  // shows four.
  EXPECT_EQ(shown, std::vector<QString>{"PR :"});
  gCoordinateModeMask = 15;
  // The second call works on the same bar. Had it added new boxes beside the old ones, the count
  // below would exceed 4.
  ShowCoordinateBoxes(main.statusBar());
  int visible = 0;
  for (auto* l : main.statusBar()->findChildren<QLabel*>())
    if (l->objectName().startsWith("CoordinateBox") && l->isVisible()) ++visible;
  EXPECT_EQ(visible, 4);
}

TEST_F(ParamWindowScreen, WindowsCanBePictured) {
  const char* dir = std::getenv("ZARN_SCREENSHOT_DIR");
  if (dir == nullptr) GTEST_SKIP() << "ZARN_SCREENSHOT_DIR not set";
  for (const std::string& form : ParamWindowNames()) {
    frmParamWindow& w = Show(form);
    w.adjustSize();
    // Lets the resize and layout take effect before the picture is taken.
    QApplication::processEvents();
    w.grab().save(QString("%1/%2.png").arg(dir, QString::fromStdString(form)));
  }
}

}  // namespace
