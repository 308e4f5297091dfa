// The CAD dialogs' windows under offscreen Qt: a value dialog stays usable
// over the disabled main window and hands its value back, the measuring
// window gives the main window back, and the modal dialogs closed by queued
// clicks store what their models say.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QTimer>
#include <functional>

#include "cam/geometry/state.h"
#include "core/state.h"
#include "core/stores/stores.h"
#include "drawing/commands/state.h"
#include "drawing/dialogs/measure.h"
#include "drawing/mainwindow/state.h"
#include "drawing/state.h"
#include "drawing/ui/dialogs/cad_dialog_windows.h"
#include "drawing/ui/dialogs/frm_layer.h"
#include "drawing/ui/dialogs/frm_line_type.h"
#include "drawing/ui/drawing_area.h"
#include "drawing/ui/frm_main.h"
#include "files/state.h"
#include "main_window_recorder.h"
#include "overview_fixture.h"
#include "platform_qt/controls/numeric_edit.h"
#include "startup/state.h"
#include "support/recording_ui.h"
#include "support/test_folders.h"

namespace {

// Runs step on the next turn of the event loop with the top dialog.
void Then(std::function<void(QWidget*)> step) {
  // The zero timer queues the step, so Then has to be called before the blocking call that opens
  // the dialog: the dialog's own event loop runs the step, and the test gets control back once the
  // step has closed the dialog.
  QTimer::singleShot(0, [step] {
    QWidget* top = QApplication::activeModalWidget();
    // activeModalWidget finds only modal dialogs. A dialog shown without modality is looked up
    // among the visible top-level ones, the last match winning; when there is none, top stays
    // null, which the steps assert on.
    if (top == nullptr)
      for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->inherits("QDialog")) top = w;
    step(top);
  });
}

// ASSERT_NE returns from Click alone, so a missing button is reported but the calling step goes
// on. QAbstractButton::click does nothing on a disabled button.
void Click(QWidget* dialog, const char* name) {
  auto* b = dialog->findChild<QAbstractButton*>(name);
  ASSERT_NE(b, nullptr) << name;
  b->click();
}

class CadDialogWindowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetCoreState();
    ResetDrawingState();
    ResetCommandState();
    ResetGeometryState();
    ResetMainWindowState();
    // -1 is the running state. With 0 here HideInputDialog would leave the owner disabled and the
    // dialog standing, as at program end.
    gAppRunning = -1;
    gMainWindowMode = 1;
    gMeasureUnit = 0;
    windows.Load(&main);
  }
  void TearDown() override {
    windows.Unload();
    gMeasureUnit = 0;
    ResetMainWindowState();
    ResetCommandState();
    ResetGeometryState();
  }
  TestFolders folders;
  RecordingUi ui;
  // services is built from log and main from services, so the order of these members is fixed;
  // destruction runs the other way and takes windows down before main.
  MainWindowLog log;
  RecordingServices services{log};
  frmMain main{services};
  CadDialogWindows windows;
};

TEST_F(CadDialogWindowsTest, ValueDialogStaysUsableOverTheDisabledMainWindow) {
  // Opens at 0 with the limits -360 to 360, so the 400 typed below is out of range and -90 is in.
  ValueDialogCall call{"frmSimpleInput", "Radeza", "Drehwinkel :", "[°]", 0, -360, 360};
  bool usable = false, ownerDisabled = false;
  Then([&](QWidget* d) {
    ASSERT_NE(d, nullptr);
    usable = d->isVisible() && d->isEnabled() && d->findChild<NumericEdit*>("sidbEdit1")->isEnabled();
    ownerDisabled = !main.picSizeDrawFrame->isEnabled();
    auto* field = d->findChild<NumericEdit*>("sidbEdit1");
    field->setText("400");
    Click(d, "Command1_0");  // refused: the dialog stays
    // field is captured by value: it is a local of the outer step, which has returned by the time
    // this one runs.
    Then([&, field](QWidget* again) {
      ASSERT_NE(again, nullptr);
      EXPECT_TRUE(again->isVisible());
      field->setText("-90");
      Click(again, "Command1_0");
    });
  });
  // Set to 0 so that the 1 expected at the end has to come from closing the dialog.
  gMainWindowMode = 0;
  ASSERT_TRUE(windows.EditValue(call));
  EXPECT_TRUE(usable);
  EXPECT_TRUE(ownerDisabled);
  EXPECT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(call.value, -90);
  EXPECT_TRUE(main.picSizeDrawFrame->isEnabled());
  EXPECT_EQ(gMainWindowMode, 1);
}

TEST_F(CadDialogWindowsTest, DimensionDialogHasTwoFieldsAndTheFrameCancels) {
  ValueDialogCall call{"frmEditDimension", "", "Neue Länge :", "", 10, 0, 9999, true, 3.5};
  QString caption;
  Then([&](QWidget* d) {
    ASSERT_NE(d, nullptr);
    caption = d->windowTitle();
    EXPECT_NE(d->findChild<NumericEdit*>("sidbEdit1_1"), nullptr);
    d->close();
  });
  EXPECT_FALSE(windows.EditValue(call));
  EXPECT_EQ(caption, "KORREKTUR Bemaßung");
  EXPECT_TRUE(main.picSizeDrawFrame->isEnabled());
  // Esc cancels too.
  Then([](QWidget* d) {
    ASSERT_NE(d, nullptr);
    static_cast<QDialog*>(d)->reject();
  });
  EXPECT_FALSE(windows.EditValue(call));
  EXPECT_TRUE(main.picSizeDrawFrame->isEnabled());
}

TEST_F(CadDialogWindowsTest, MeasureWindowShowsInTheChosenUnitAndGivesTheMainWindowBack) {
  // The window deletes itself when closed; the one shown is the visible one.
  auto shownMeasure = [this]() -> QWidget* {
    for (QWidget* w : main.findChildren<QWidget*>("frmMeasure"))
      if (w->isVisible()) return w;
    return nullptr;
  };
  // Coordinates are hundredths of a millimetre: 3000 by 4000 gives a length of 5000, shown as
  // 50.00.
  windows.ShowFormMeasure(0, 0, 3000, 4000);
  QWidget* measure = shownMeasure();
  ASSERT_NE(measure, nullptr);
  EXPECT_FALSE(main.picSizeDrawFrame->isEnabled());
  EXPECT_TRUE(measure->isEnabled());
  EXPECT_EQ(measure->findChild<QLabel*>("Label2_2")->text(), "50.00");
  Click(measure, "Option1_1");
  // 30.00 mm / 25.4 = 1.181 inches; the inch display has three decimals.
  EXPECT_EQ(measure->findChild<QLabel*>("Label2_0")->text(), "1.181");
  EXPECT_EQ(measure->findChild<QLabel*>("Label3_0")->text(), "Zoll");
  Click(measure, "Command1");
  EXPECT_EQ(shownMeasure(), nullptr);
  EXPECT_TRUE(main.picSizeDrawFrame->isEnabled());
  EXPECT_EQ(gMeasureUnit, 1);
  // The next measurement opens in inches; Esc gives the main window back too.
  windows.ShowFormMeasure(0, 0, 2540, 0);
  measure = shownMeasure();
  ASSERT_NE(measure, nullptr);
  EXPECT_EQ(measure->findChild<QLabel*>("Label2_0")->text(), "1.000");
  static_cast<QDialog*>(measure)->reject();
  EXPECT_EQ(shownMeasure(), nullptr);
  EXPECT_TRUE(main.picSizeDrawFrame->isEnabled());
  // With the section window open no measuring window appears, and the main window must not be left
  // disabled with nothing to enable it again.
  gSurfSchnittOpen = -1;
  windows.ShowFormMeasure(0, 0, 100, 100);
  EXPECT_EQ(shownMeasure(), nullptr);
  EXPECT_TRUE(main.picSizeDrawFrame->isEnabled());
  gSurfSchnittOpen = 0;
}

TEST_F(CadDialogWindowsTest, ThreadDialogStoresOnOkAndTheFrameKeepsTheAcceptedValues) {
  Then([](QWidget* d) {
    ASSERT_NE(d, nullptr);
    auto* kind = d->findChild<QComboBox*>("cboGewTyp");
    auto* hand = d->findChild<QComboBox*>("cboGewDrehDir");
    auto* size = d->findChild<QComboBox*>("cboMGewinde");
    kind->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, which Qt sends for a choice by the user, so the
    // test emits it to make the dialog react.
    emit kind->activated(1);
    hand->setCurrentIndex(1);
    emit hand->activated(1);
    size->setCurrentIndex(10);
    emit size->activated(10);
    EXPECT_FALSE(d->findChild<QAbstractButton*>("Command2")->isEnabled());
    Click(d, "Command1_0");
  });
  EXPECT_TRUE(windows.ShowFormGewindePara());
  EXPECT_EQ(gThreadParams.nominalDiameter, 800);
  EXPECT_EQ(gThreadParams.coreDiameter, 646);
  // Kind 1 contributes 1 and hand 1 contributes 2, together 3.
  EXPECT_EQ(gThreadParams.flags, 3);

  Then([](QWidget* d) {
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->findChild<QComboBox*>("cboMGewinde")->currentIndex(), 10);
    auto* size = d->findChild<QComboBox*>("cboMGewinde");
    // This choice is dropped by closing the frame: status turns to -1 while the 800 of the M8
    // thread stays.
    size->setCurrentIndex(1);
    emit size->activated(1);
    d->close();
  });
  EXPECT_FALSE(windows.ShowFormGewindePara());
  EXPECT_EQ(gThreadParams.status, -1);
  EXPECT_EQ(gThreadParams.nominalDiameter, 800);
}

TEST_F(CadDialogWindowsTest, LayerDialogShowsTheFlagsReadWithEyesPadlocksAndTips) {
  frmLayer* layer = windows.layerWindow();
  // Layer flags are indexed from 1, the boxes from 0: layer 5 belongs to the boxes ending in _4.
  gLayerFlags[5] = 0;
  // As the reader of a drawing asks for after loading it.
  windows.RefreshLayerChecks();
  auto* eye = layer->findChild<QAbstractButton*>("chkVisLayer_4");
  auto* lock = layer->findChild<QAbstractButton*>("chkLayerLocked_4");
  EXPECT_FALSE(eye->isChecked());
  EXPECT_EQ(eye->toolTip(), "Unsichtbar");
  EXPECT_EQ(lock->toolTip(), "Gesperrt");
  EXPECT_FALSE(eye->icon().isNull());
  // The current-layer options end at _8, so layer 10 cannot be made the current one here.
  EXPECT_EQ(layer->findChild<QWidget*>("optLayerAktuell_9"), nullptr);
  EXPECT_NE(layer->findChild<QWidget*>("optLayerAktuell_8"), nullptr);

  // The value 1 is visible, 2 is released, and 8 is a bit the dialog must carry through. Hiding
  // all layers takes away the 1 and leaves 2 | 8.
  gLayerFlags[3] = 3 | 8;
  Then([](QWidget* d) {
    ASSERT_NE(d, nullptr);
    Click(d, "cmdLayerVisible_1");  // Keine
    Click(d, "optLayerAktuell_5");
    Click(d, "Command1");
  });
  windows.ShowFormLayer();
  EXPECT_EQ(gCurrentLayer, 6);
  EXPECT_EQ(gLayerFlags[3], 2 | 8);
  EXPECT_EQ(gProgramOutdated, -1);
}

// Both boxes show a picture in either state, and a picture of their own for
// each: a hidden layer's eye and a layer not released have one too.
TEST_F(CadDialogWindowsTest, LayerDialogShowsAPictureForEachStateOfBothBoxes) {
  frmLayer* layer = windows.layerWindow();
  gLayerFlags[5] = 0;      // hidden, not released
  gLayerFlags[6] = 1 | 2;  // visible, released
  windows.RefreshLayerChecks();
  for (const char* box : {"chkVisLayer", "chkLayerLocked"}) {
    SCOPED_TRACE(box);
    const auto picture = [&](int index) {
      auto* b = layer->findChild<QAbstractButton*>(QString("%1_%2").arg(box).arg(index));
      // EXPECT instead of ASSERT, since ASSERT needs a function returning void and this lambda
      // returns an image; an empty image then stands for a missing box.
      EXPECT_NE(b, nullptr);
      // pixmap is asked without a state and so uses QIcon::Off for both boxes. The ticked picture
      // therefore has to be the button's own current icon, not the On variant of a shared one.
      return b != nullptr ? b->icon().pixmap(QSize(20, 20)).toImage() : QImage();
    };
    const QImage off = picture(4), on = picture(5);
    const auto drawn = [](const QImage& image) {
      for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
          if (qAlpha(image.pixel(x, y)) > 0) return true;
      return false;
    };
    EXPECT_TRUE(drawn(off)) << "no picture for the box not ticked";
    EXPECT_TRUE(drawn(on)) << "no picture for the ticked box";
    // Both are brought to one format so that a difference in storage format alone cannot count as
    // a different picture.
    EXPECT_NE(off.convertToFormat(QImage::Format_ARGB32), on.convertToFormat(QImage::Format_ARGB32))
        << "both states show the same picture";
  }
}

TEST_F(CadDialogWindowsTest, LineSamplesStartSevenPixelsDownAndDickTakesWidthThree) {
  frmLineType* lines = windows.lineTypeWindow();
  const QImage widths = lines->findChild<QLabel*>("picLineSize")->pixmap().toImage();
  const QImage types = lines->findChild<QLabel*>("picLineStyle")->pixmap().toImage();
  // Rows start at 7 and lie 24 apart: the second line type is at 31, while 19, halfway between,
  // must stay empty.
  EXPECT_GT(qAlpha(widths.pixel(1, 7)), 0);
  EXPECT_EQ(qAlpha(widths.pixel(1, 3)), 0);
  EXPECT_GT(qAlpha(types.pixel(1, 7 + 24)), 0);
  EXPECT_EQ(qAlpha(types.pixel(1, 7 + 12)), 0);

  gFileSettings.savedLineWidth = 1;
  Then([](QWidget* d) {
    ASSERT_NE(d, nullptr);
    Click(d, "optLineSize_2");
    Click(d, "Command1_0");
  });
  windows.ShowFormLineType();
  EXPECT_EQ(gCurrentLineWidth, 3);
  EXPECT_EQ(gFileSettings.savedLineWidth, 1);
}

TEST_F(CadDialogWindowsTest, CircularArrayAndScaleDialogsStoreTheirFields) {
  QString label;
  Then([&](QWidget* d) {
    ASSERT_NE(d, nullptr);
    d->findChild<NumericEdit*>("sidbEdit1")->setText("90");
    // 90 degrees allows 900 copies, one per tenth of a degree, so the 1000 typed is cut to 900.
    d->findChild<NumericEdit*>("silgEdit1")->setText("1000");
    Click(d, "Command1_0");
  });
  EXPECT_TRUE(windows.ShowFormKreisPara());
  EXPECT_EQ(gRotateAngle, 9000);
  EXPECT_EQ(gRotateCopyCount, 900);

  Then([](QWidget* d) {
    ASSERT_NE(d, nullptr);
    // This is the second of the two scale fields; 2 against 1 in the first gives the factor 2.
    d->findChild<NumericEdit*>("sidbEdit1_1")->setText("2");
    Click(d, "Command1_0");
  });
  windows.ShowFormFraesPara();
  EXPECT_EQ(gDrawingScale, 2.0f);

  Then([](QWidget* d) {
    ASSERT_NE(d, nullptr);
    Click(d, "Check2_0");
    // Command1_1 cancels, so the box ticked above must not reach the options.
    Click(d, "Command1_1");
  });
  EXPECT_FALSE(windows.ShowFormCadProps());
  EXPECT_EQ(gCadPropsOptions.ConvertMode, 0);

  Then([](QWidget* d) {
    ASSERT_NE(d, nullptr);
    Click(d, "Option1_0");
    Click(d, "Command1_0");
  });
  windows.ShowFormMarkPunktProps();
  EXPECT_EQ(gMarkPointSize, 0);
}

}  // namespace
