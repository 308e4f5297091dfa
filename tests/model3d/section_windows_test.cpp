// The model commands' windows under the offscreen platform: their lists as
// the commands fill them, and what OK gives back.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "model3d/ui/frm_kurve_inter.h"
#include "model3d/ui/frm_poly3d.h"
#include "model3d/ui/section_forms.h"
#include "sections_fixture.h"

namespace {

// Adds nothing to ModelSectionTest beyond its own name, so the scripted dialogs and the command
// host are installed here too.
class SectionWindowsTest : public ModelSectionTest {};

TEST_F(SectionWindowsTest, TheNewSectionWindowOffersHandAndEvenDistributions) {
  frmNeuerSchnitt form;
  // Asserted, not expected, because itemText below needs the entries to exist.
  ASSERT_EQ(form.cboSchnittZahl->count(), 5);
  EXPECT_EQ(form.cboSchnittZahl->itemText(0).toStdString(), "1 Schnitt von Hand setzen");
  EXPECT_EQ(form.cboSchnittZahl->itemText(2).toStdString(), "10 Schnitte automatisch verteilen");
  form.cboSchnittZahl->setCurrentIndex(3);
  form.comOK->click();
  // The answer is the zero-based position in the list: entry 3 chosen, 3 returned.
  EXPECT_EQ(form.answer, 3);
}

TEST_F(SectionWindowsTest, TheInterpolationWindowStartsAtTheFirstTwoSectionsAndReadsTheOptions) {
  InterpolationDialog d;
  d.sections = {"Schnitt A", "Schnitt Z1", "Schnitt E"};
  // The list entries come from d.sections, so these must be filled before the form is built. With
  // three names, the end list starts at index 1, the second section.
  frmSchnittInter form(d);
  EXPECT_EQ(form.cboInterBis->currentIndex(), 1);
  EXPECT_EQ(form.cboInterAnzahl->count(), 5);
  EXPECT_EQ(form.cboInterOpt[7]->itemText(3).toStdString(), "Ignorieren");
  form.cboInterBis->setCurrentIndex(2);
  form.cboInterArt->setCurrentIndex(1);
  // The option lists count from 0 while d.options is read one higher: list 2 set to entry 2 comes
  // back as options[3], and the untouched list 0 as options[1] with its preset kLayerScale.
  form.cboInterOpt[2]->setCurrentIndex(2);
  form.Read(d);
  EXPECT_EQ(d.to, 2);
  EXPECT_EQ(d.kind, 1);
  EXPECT_EQ(d.options[3], kLayerTakeOver);
  EXPECT_EQ(d.options[1], kLayerScale);
}

TEST_F(SectionWindowsTest, TheCorrectionWindowRefusesAHeightOutsideItsRange) {
  HeightCorrectionDialog d;
  d.caption = "Korrektur Z-Höhe";
  frmInput3DPoly form(d);
  form.sidbEdit1->setText("320.5");
  EXPECT_FALSE(form.Command1_Click(0));
  // Stops the test here when no box was raised, since boxes[0] is read next.
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].flags, 48);
  // The same form goes on after the refusal. A decimal comma is accepted as well as a point:
  // "-12,5" comes back as -12.5.
  form.sidbEdit1->setText("-12,5");
  form.Option1[3]->setChecked(true);
  EXPECT_TRUE(form.Command1_Click(0));
  EXPECT_DOUBLE_EQ(d.value, -12.5);
  EXPECT_EQ(d.mode, 3);
  // Each option chosen over another preset is the mode OK hands on.
  for (int16_t option = 0; option < 5; ++option) {
    HeightCorrectionDialog other;
    // The preset never equals the option under test: 0 starts from 2, 3 from 0 and 4 from 1. A
    // form that merely handed back its preset would therefore fail.
    other.mode = static_cast<int16_t>((option + 2) % 5);
    frmInput3DPoly chosen(other);
    chosen.sidbEdit1->setText("1");
    chosen.Option1[option]->setChecked(true);
    EXPECT_TRUE(chosen.Command1_Click(0)) << option;
    EXPECT_EQ(other.mode, option);
  }
}

}  // namespace

#include <QPixmap>

#include "files/drawing_file.h"
#include "files/file_hooks.h"
#include "files/ports.h"
#include "model3d/sections/model_sections.h"
#include "model3d/sections/section_commands.h"
#include "model3d/ui/frm_kurve_inter.h"

namespace {

// A model drawing file to look at in the program, and pictures of the
// interpolation window and the free-curve editor: written only when asked.
class ModelSampleHooks final : public DrawingFileHooks {
 public:
  void GetDisplaySettings(DrawingDisplaySettings& s) override {
    // The base fills the settings first, so the flag set afterwards has the last word.
    DrawingFileHooks::GetDisplaySettings(s);
    s.hasModelSections = -1;
  }
};

TEST_F(SectionWindowsTest, TheFreeCurveWindowTakesATypedHeightAfterK) {
  FreeCurveEditor e;
  e.SetScale(1.0f);
  e.Rows() = {{0, 10000, 0, 5, 1}, {0, 10000, 0, 5, 1}, {100, 10000, 0, 6, 11}, {200, 10000, 0, 7, 2}};
  frmKurveInter form(e, 32000);
  form.resize(900, 520);
  form.show();
  form.RedrawPicture();
  // The position is asked after the form has its size and has been drawn, so the press lands on
  // the upper point of row 2 as shown.
  const int x = e.PointX(2), y = e.PointY(2, kCurveUpper);
  form.PointerMoved(x, y);
  form.PointerPressed(x, y);
  ASSERT_EQ(e.DraggedRow(), 2);
  QKeyEvent k(QEvent::KeyPress, Qt::Key_K, Qt::NoModifier, "k");
  // The key goes straight to the picture, and the Return below straight to the edit field, so
  // neither depends on keyboard focus.
  QApplication::sendEvent(form.picKurveInt, &k);
  ASSERT_FALSE(form.sidbEdit1->isReadOnly());
  form.sidbEdit1->setText("12.34");
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(form.sidbEdit1, &enter);
  EXPECT_TRUE(form.sidbEdit1->isReadOnly());
  // At scale 1 the row holds hundredths of the typed height: 12.34 becomes 1234.
  EXPECT_EQ(e.Row(2).upper, 1234);
}

TEST_F(SectionWindowsTest, WritesTheSampleModelAndPicturesWhenAsked) {
  const char* dir = std::getenv("ZARN_SECTION_SAMPLES");
  // The skip leaves the test, so dir is never null where paths are built from it below.
  if (dir == nullptr) GTEST_SKIP() << "set ZARN_SECTION_SAMPLES to a folder to write the samples";
  // AddElements returns the first line it could not parse, so a failure prints that line. The
  // first four lines close an outline in the top view; the rest belong to section 1.
  ASSERT_EQ(AddElements({"element 1 layer=1 x1=10000 y1=10000 x2=30000 y2=10000 viewCode=-1",
                         "element 1 layer=1 x1=30000 y1=10000 x2=40000 y2=20000 viewCode=-1",
                         "element 1 layer=1 x1=40000 y1=20000 x2=0 y2=20000 viewCode=-1",
                         "element 1 layer=1 x1=0 y1=20000 x2=10000 y2=10000 viewCode=-1",
                         "element 1 layer=1 x1=10000 y1=0 x2=20000 y2=3000 section=1 viewCode=-2",
                         "element 1 layer=1 x1=20000 y1=3000 x2=30000 y2=0 section=1 viewCode=-2",
                         "element 2 layer=2 x1=21000 y1=1000 x2=20000 y2=1000 section=1 viewCode=-2"}),
            "");
  dialogs.interpolation.from = 0;
  dialogs.interpolation.to = 1;
  dialogs.interpolation.count = 1;
  dialogs.interpolation.kind = 1;
  dialogs.interpolation.options.fill(kLayerScale);
  FreeCurveEditor shown;
  // Must be set before RunSectionInterpolation, which reaches it through ShowFreeCurve.
  dialogs.editCurve = [&](FreeCurveEditor& e) {
    // Count() is itself a valid row index, and rows 0 and 1 keep their values. At scale 1, row 2
    // gets upper 3800 and lower 400.
    for (int32_t k = 2; k <= e.Count(); ++k) {
      e.Rows()[static_cast<size_t>(k)].upper = static_cast<int32_t>((3000 + 400 * k) * e.Scale());
      e.Rows()[static_cast<size_t>(k)].lower = static_cast<int32_t>((200 * k) * e.Scale());
    }
    // Keeps a copy, because the picture of the curve window is made after the command has finished
    // with its editor.
    shown = e;
  };
  int16_t error = 0;
  RunSectionInterpolation(error);
  ModelSampleHooks hooks;
  ScopedPort<DrawingFileHooks> scope(FileHooksPort(), &hooks);
  SaveCadDrawingFile(std::string(dir) + "/model_sample.cad", 0);

  InterpolationDialog d;
  // These are the names the command offered, recorded by the scripted ShowInterpolation.
  d.sections = dialogs.shownSections;
  frmSchnittInter inter(d);
  inter.adjustSize();
  inter.grab().save(QString::fromStdString(std::string(dir) + "/frmSchnittInter.png"));
  frmKurveInter curve(shown, 32000);
  curve.resize(900, 520);
  curve.show();
  curve.RedrawPicture();
  // Needs a row 4 in the copied curve; the pointer is moved there before the picture is taken.
  curve.PointerMoved(shown.PointX(4), shown.PointY(4, kCurveUpper));
  curve.grab().save(QString::fromStdString(std::string(dir) + "/frmKurveInter.png"));
}

}  // namespace
