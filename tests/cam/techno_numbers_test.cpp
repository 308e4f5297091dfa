// The technology windows on a German desktop write every number they show
// with a decimal point.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLocale>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cam/techno/state.h"
#include "cam/techno/techno_filler.h"
#include "cam/techno/techno_gewinde.h"
#include "cam/techno/techno_rel7_def.h"
#include "cam/techno/techno_stl.h"
#include "cam/techno/techno_stl_zudida.h"
#include "cam/techno/techno_zudida.h"
#include "cam/ui/frm_techno_gewinde.h"
#include "cam/ui/frm_techno_rel7.h"
#include "cam/ui/frm_techno_rel7_def.h"
#include "cam/ui/frm_techno_stl.h"
#include "cam/ui/frm_techno_stl_zudida.h"
#include "cam/ui/frm_techno_zudida.h"
#include "cam/ui/frm_techno_zudida_gewinde.h"
#include "core/state.h"
#include "core/techno_state.h"
#include "core/ui/qt_translations.h"
#include "files/state.h"
#include "machine/settings_names.h"
#include "platform_qt/controls/numeric_edit.h"
#include "startup/state.h"
#include "support/number_texts.h"
#include "techno_fixture.h"

namespace {

// Every technology window is opened under the German locale and searched for numbers written with
// a comma. Windows() lists for each window its name, the mode it belongs to and a function that
// prepares the dialog model and then builds the window from it. The test sets mode, axis travel
// and a fresh record before calling that function, because the preparation reads these globals.
struct Window {
  const char* name;
  bool lathe;
  std::function<std::unique_ptr<QWidget>()> open;
};

std::unique_ptr<QWidget> Shown(std::unique_ptr<QWidget> w);

class TechnoNumbersTest : public TechnoTest {
 protected:
  static std::vector<Window> Windows();
  void SetUp() override {
    // The base resets the state first; the German locale then applies to everything the test
    // opens.
    TechnoTest::SetUp();
    UseGermanLocale();  // as the program runs
  }
  void TearDown() override {
    // The default locale belongs to the whole process, and later tests would otherwise run with
    // the German one.
    QLocale::setDefault(QLocale::c());
    gLatheMode = 0;
    gMachineIsLathe = 0;
    TechnoTest::TearDown();
  }
};

std::unique_ptr<QWidget> Shown(std::unique_ptr<QWidget> w) {
  w->show();
  QApplication::setActiveWindow(w.get());
  QApplication::processEvents();
  return w;
}

std::vector<Window> TechnoNumbersTest::Windows() {
  return {
    {"frmTechnoRel7", false,
     [] {
       // 5500 rpm is 5.5 V on the fixture's line, a number that needs a decimal separator.
       gEditTechno.spindleRpm = 5500;
       // The model is prepared before the window is built; the other entries keep the same order.
       PrepareTechnoDialog();
       auto w = std::make_unique<FrmTechnoRel7>();
       w->Refresh();
       return Shown(std::move(w));
     }},
    {"frmTechnoRel7Def", false,
     [] {
       TechnoRel7DefFormLoad();
       return Shown(std::make_unique<FrmTechnoRel7Def>());
     }},
    {"frmTechnoGewinde", false,
     [] {
       gEditTechno.isThread = 1;
       gEditTechno.spindleRpm = 6000;
       PrepareThreadTechnoDialog();
       return Shown(std::make_unique<FrmTechnoGewinde>());
     }},
    {"frmTechnoSTL", false,
     [] {
       PrepareStlTechnoDialog();
       return Shown(std::make_unique<FrmTechnoSTL>());
     }},
    {"frmTechnoZudida", true,
     [] {
       TechnoZudidaFormLoad();
       PrepareTechnoDialog();
       return Shown(std::make_unique<FrmTechnoZudida>());
     }},
    {"frmTechnoZudidaGewinde", true,
     [] {
       gEditTechno.isThread = 1;
       gEditTechno.spindleRpm = 6000;
       TechnoGewindeFormLoad(frmTechnoZudidaGewinde);
       PrepareThreadTechnoDialog();
       return Shown(std::make_unique<FrmTechnoZudidaGewinde>());
     }},
    {"frmTechnoSTLZudida", true,
     [] {
       // This replaces the standard record the test has just set, since the STL turning dialog
       // needs a record of target kind 3.
       gEditTechno = StlTurningRecord(1);
       PrepareStlTurningTechnoDialog();
       return Shown(std::make_unique<FrmTechnoSTLZudida>());
     }},
  };
}

TEST_F(TechnoNumbersTest, EveryWindowWritesItsNumbersWithAPoint) {
  for (const Window& w : Windows()) {
    SCOPED_TRACE(w.name);
    gLatheMode = w.lathe ? -1 : 0;
    gMachineIsLathe = w.lathe ? -1 : 0;
    gAxisTravelPerStep[3] = 2.5f;
    // A fresh record for each window, so that isThread set for a thread window does not reach the
    // next one.
    gEditTechno = StandardRecord(5, 1);
    // 550 and 125 hundredths show as 5.5 and 1.25, so the depth fields have fractions to write.
    gEditTechno.totalDepth = 550;
    gEditTechno.partialInfeed = 125;
    std::unique_ptr<QWidget> window = w.open();
    EXPECT_EQ(window->objectName().toStdString(), w.name);
    // The window shows numbers at all: a fractional one with its point.
    bool point = false;
    // A window showing whole numbers alone would pass the search for commas without proving
    // anything, so at least one field must contain a point.
    for (const NumericEdit* field : window->findChildren<NumericEdit*>()) point |= field->text().contains('.');
    EXPECT_TRUE(point);
    // The thread list (Combo3) holds the thread names as they are ("M1,2").
    for (const std::string& found : NumbersWrittenWithAComma(*window, {"Combo3"})) ADD_FAILURE() << found;
  }
}

}  // namespace
