// The machine parameter window and its notices under the offscreen platform.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTimer>
#include <cstdlib>

#include "core/state.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "machine/params/params_state.h"
#include "machine/settings_names.h"
#include "machine/ui/frm_zarn_para.h"
#include "machine/ui/frm_zarn_para_notices.h"
#include "params_fixture.h"
#include "startup/state.h"

namespace {

// Drives the machine parameter window as a user would: the fixture owns one window, finds its
// controls by object name and types into them, and the tests read back the controls, the recorded
// message boxes and host calls, and the globals behind the window. Each test calls
// InitFormZarnPara before it touches a control, except the one that enters through the notice
// after loading. The two notices open the window in a blocking call, so their tests queue a timer
// first that looks at the window and closes it from inside.
class ZarnParaWindow : public ZarnParaTest {
 protected:
  // A missing name is reported with EXPECT_NE, because ASSERT_NE cannot be used in a function that
  // returns a value; the null pointer still goes back to the caller.
  template <class T>
  T* Find(const char* name) {
    T* w = window.findChild<T*>(name);
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  // QLineEdit::setText does not emit editingFinished, so the signal is raised by hand to make the
  // window take the entry as if the user had left the field.
  void Type(const char* name, const QString& text) {
    auto* e = Find<QLineEdit>(name);
    e->setFocus();
    e->setText(text);
    emit e->editingFinished();
  }
  frmZarnPara window;
};

TEST_F(ZarnParaWindow, ControlsCarryTheirNamesAndTheLatheLayout) {
  window.InitFormZarnPara();
  EXPECT_EQ(Find<QLabel>("Label1(2)")->text().toStdString(), LoadResText(texts::kZAxisRangeLabel));  // Z on a lathe
  EXPECT_FALSE(Find<QLineEdit>("sidbAchseY")->isEnabled());
  EXPECT_TRUE(Find<QRadioButton>("Option4(1)")->isChecked());
  EXPECT_FALSE(Find<QRadioButton>("Option4(0)")->isEnabled());
  EXPECT_EQ(window.TabStrip1->count(), kZarnParaPages);
  EXPECT_EQ(window.TabStrip1->tabText(5).toStdString(), LoadResText(texts::kOptionsTab));
  EXPECT_EQ(Find<QComboBox>("Combo1")->count(), 11);
  // The tab "Optionen" shows page 7.
  window.TabStrip1->setCurrentIndex(5);
  // The window is never shown in this test, so isVisible would be false for both pages;
  // isVisibleTo asks whether the page would show together with its window.
  EXPECT_TRUE(window.fraTabStrip1[7]->isVisibleTo(&window));
  EXPECT_FALSE(window.fraTabStrip1[5]->isVisibleTo(&window));
}

TEST_F(ZarnParaWindow, EnteringAWaitTimeOutsideItsRangeIsRefused) {
  gMachineIsLathe = 0;
  window.InitFormZarnPara();
  Find<QCheckBox>("Check_EigeneRampe")->click();
  EXPECT_TRUE(Find<QLineEdit>("silgZeit")->isEnabled());
  Type("silgZeit", "121");
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].prompt, LoadResText(texts::kOutOfRange));
  Type("silgZeit", "120");
  // The count stays at 1, so 120 raised no box: the upper limit itself is allowed.
  EXPECT_EQ(ui.boxes.size(), 1u);
  window.Command2[0]->click();
  EXPECT_EQ(gRampWaitTime, 120);
  EXPECT_EQ(gUserDefinedRamp, 1);
}

TEST_F(ZarnParaWindow, OkTakesOverAndHidesARefusedFieldKeepsItOpen) {
  window.InitFormZarnPara();
  window.show();
  Find<QRadioButton>("Option1(1)")->click();
  Type("sidbEdit1(0)", "9000,01");
  // Refused while another page is in front: its own page comes forward
  // with the focus in the field.
  window.TabStrip1->setCurrentIndex(3);
  // Moves the focus off the field first, so that finding it there after the refusal proves the
  // window put it back.
  window.Command2[0]->setFocus();
  window.Command2[0]->click();
  EXPECT_TRUE(window.isVisible());
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(window.TabStrip1->tabText(window.TabStrip1->currentIndex()).toStdString(), "Grundeinstellungen");
  EXPECT_TRUE(Find<QLineEdit>("sidbEdit1(0)")->isVisible());
  EXPECT_EQ(window.focusWidget(), Find<QLineEdit>("sidbEdit1(0)"));
  Type("sidbEdit1(0)", "123,45");
  window.Command2[0]->click();
  EXPECT_FALSE(window.isVisible());
  // The table travel is kept in hundredths: 123,45 becomes 12345.
  EXPECT_EQ(gTableTravel[0], 12345);
  EXPECT_EQ(host.calls.back(), "RelayoutDrawFrame");
}

TEST_F(ZarnParaWindow, SafetyNoticeLeadsIntoTheDialog) {
  window.InitFormZarnPara();
  frmWarningEdit notice(window, nullptr);
  EXPECT_EQ(notice.windowTitle().toStdString(), LoadResText(texts::kWarningCaps));
  EXPECT_NE(notice.lblWarningEdit->text().toStdString().find(LoadResText(texts::kSafetySettings)), std::string::npos);
  bool opened = false;
  // The click on cmdOK returns only once the window is closed, so this has to be queued before it;
  // the click on Command2[2] inside is what lets it return.
  QTimer::singleShot(0, &window, [&] {
    opened = window.isVisible() && !notice.isVisible() && window.Command2[1]->isVisible();
    window.Command2[2]->click();
  });
  notice.cmdOK->click();
  EXPECT_TRUE(opened);
}

TEST_F(ZarnParaWindow, CheckAfterLoadingOpensTheReadOnlyView) {
  frmHinweisLoadParams notice(window, nullptr);
  EXPECT_NE(notice.lblHinweisLoadParams->text().toStdString().find("\r\n" + gCommonIniPath + "\r\n"),
            std::string::npos);
  bool readOnly = false;
  QTimer::singleShot(0, &window, [&] {
    // Read-only leaves Command2[0] as the only one of the three buttons and disables the page, yet
    // cmdAdvanced stays usable.
    readOnly = gZarnParaReadOnly == 1 && window.Command2[0]->isVisible() && !window.Command2[1]->isVisible() &&
               !window.Command2[2]->isVisible() && window.cmdAdvanced->isEnabled() &&
               !window.fraTabStrip1[0]->isEnabled();
    window.cmdAdvanced->click();
    window.Command2[0]->click();
  });
  notice.cmdCheck->click();
  EXPECT_TRUE(readOnly);
  EXPECT_EQ(host.calls.front(), "frmAdvancedParams read-only");
}

// With ZARN_SCREENSHOT_DIR set, every page of a lathe set goes to a picture.
TEST_F(ZarnParaWindow, PagesCanBePictured) {
  const char* dir = std::getenv("ZARN_SCREENSHOT_DIR");
  if (dir == nullptr) GTEST_SKIP() << "ZARN_SCREENSHOT_DIR not set";
  window.InitFormZarnPara();
  window.show();
  for (int t = 0; t < kZarnParaPages; ++t) {
    window.TabStrip1->setCurrentIndex(t);
    // Lets the newly chosen page be laid out and painted before it is grabbed.
    QApplication::processEvents();
    window.grab().save(QString("%1/frm_zarn_para_tab%2.png").arg(dir).arg(t));
  }
}

}  // namespace
