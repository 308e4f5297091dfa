// The commissioning pages' pictures and port list offscreen: every picture is
// one of our drawings, whole in its place above the buttons; the cable and
// plug pictures of "Anschluß an Maschine" lie over the machine's picture
// without hiding it or each other; the port list shows each device whole.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QStyleOptionComboBox>

#include <cstdlib>

#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "machine/link/serial_ports.h"
#include "support/element_store_fixture.h"
#include "wizard/page_engine.h"
#include "wizard/state.h"
#include "wizard/ui/wizard_controller.h"
#include "wizard/ui/wizard_pictures.h"
#include "recording_host.h"
#include "wizard_screen_fixture.h"
#include "support/build_paths.h"

namespace {

class CommissioningPictures : public WizardScreenTest {
 protected:
  void SetUp() override {
    WizardScreenTest::SetUp();
    wizard->StartCommissioning();
  }
  // As Next and Back do: the page before hidden, then the page shown.
  void Show(int32_t page) {
    W().HideWizardPageControls();
    ShowWizardPage(*wizard, page);
    QCoreApplication::processEvents();
  }
  // Where picture k paints on the window: its picture at its own size from
  // the frame's top left corner.
  QRect Painted(size_t k) {
    QLabel* b = W().Bild[k];
    return QRect(b->mapTo(&W(), QPoint(0, 0)), b->pixmap().size());
  }
};

// The pages with pictures, for a model of each kind (the pictures of pages
// 105 and 125 follow the model).
TEST_F(CommissioningPictures, EveryPictureIsOursAndWholeAboveTheButtons) {
  // The pictures of the commissioning are drawings of ours, no placeholders.
  for (const QString& f : QDir(QString(TestSourceDir()) + "/resources/wizard").entryList(QDir::Files)) {
    if (f.startsWith("01") || f.startsWith("_")) {
      EXPECT_TRUE(f.endsWith(".svg")) << f.toStdString();
    }
  }
  for (const char* model : {"Modell 1", "Modell 2", "Modell 3", "Modell 7"}) {
    gWizardModel = model;
    for (int32_t page : {101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 113, 115, 116, 117, 118, 120, 123,
                         124, 125, 126, 128, 129, 130, 131}) {
      SCOPED_TRACE(std::string(model) + ", page " + std::to_string(page));
      Show(page);
      int shown = 0;
      const int buttons = W().CmdNext->isVisible() ? W().CmdNext->mapTo(&W(), QPoint(0, 0)).y() : W().height();
      for (size_t k = 0; k < W().Bild.size(); ++k) {
        QLabel* b = W().Bild[k];
        if (!b->isVisible()) continue;
        ASSERT_FALSE(b->pixmap().isNull()) << "picture " << k;
        ++shown;
        const QRect painted = Painted(k);
        EXPECT_TRUE(QRect(b->mapTo(&W(), QPoint(0, 0)), b->size()).contains(painted)) << "picture " << k << " cut";
        EXPECT_LE(painted.bottom(), buttons) << "picture " << k << " reaches the buttons";
        EXPECT_LE(painted.right(), W().width()) << "picture " << k;
      }
      EXPECT_GT(shown, 0);
    }
  }
}

// "Anschluß an Maschine": the cable and the plug are drawn over the
// machine's picture with nothing around them, each at its own place.
TEST_F(CommissioningPictures, TheCableAndThePlugLieOverTheMachineWithoutHidingIt) {
  for (const char* model : {"Modell 1", "Modell 2", "Modell 3", "Modell 7"}) {
    SCOPED_TRACE(model);
    gWizardModel = model;
    Show(105);
    ASSERT_TRUE(W().Bild[0]->isVisible() && W().Bild[1]->isVisible() && W().Bild[3]->isVisible());
    const QImage main = W().Bild[0]->pixmap().toImage();
    const QImage cable = W().Bild[1]->pixmap().toImage(), plug = W().Bild[3]->pixmap().toImage();
    const QRect mainAt = Painted(0), cableAt = Painted(1), plugAt = Painted(3);
    auto opaque = [](const QImage& image, const QRect& at, QPoint p) {
      const QPoint q = p - at.topLeft();
      return image.valid(q) && qAlpha(image.pixel(q)) > 128;
    };
    int mainPixels = 0, cablePixels = 0, plugPixels = 0, both = 0, cableOnMain = 0, plugOnMain = 0;
    for (int y = 0; y < W().height(); ++y)
      for (int x = 0; x < W().width(); ++x) {
        const QPoint p(x, y);
        const bool m = opaque(main, mainAt, p), c = opaque(cable, cableAt, p), s = opaque(plug, plugAt, p);
        mainPixels += m;
        cablePixels += c;
        plugPixels += s;
        both += c && s;
        cableOnMain += c && m;
        plugOnMain += s && m;
      }
    EXPECT_EQ(both, 0) << "the cable and the plug cover each other";
    // Each a cable with its connector: a small part of its frame.
    EXPECT_GT(cablePixels, 300);
    EXPECT_GT(plugPixels, 300);
    EXPECT_LT(cablePixels, cable.width() * cable.height() / 4);
    EXPECT_LT(plugPixels, plug.width() * plug.height() / 4);
    // Both are plugged into the machine's picture, and the machine stays to
    // be seen.
    EXPECT_GT(cableOnMain, 0);
    EXPECT_GT(plugOnMain, 0);
    EXPECT_LT(cableOnMain + plugOnMain, mainPixels / 10);
  }
}

// "Anschluß identifizieren": a long device name is elided in the middle, so
// the port's number and the device's end show; the tool tip holds it whole.
TEST_F(CommissioningPictures, ThePortListShowsEachDeviceWhole) {
  const std::string device = "/dev/serial/by-id/usb-talvo75_Controller_Simulator_0123456789-if00-port0";
  setenv("ZARN_SERIAL_DEVICE", device.c_str(), 1);
  Show(109);
  unsetenv("ZARN_SERIAL_DEVICE");
  QComboBox* list = W().Combo[0];
  ASSERT_EQ(list->count(), 4);
  QStyleOptionComboBox option;
  option.initFrom(list);
  option.editable = false;
  const int room =
      list->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, list).width();
  for (int i = 0; i < list->count(); ++i) {
    SCOPED_TRACE(i);
    const QString whole = list->itemData(i, Qt::ToolTipRole).toString();
    const QString entry = QString::fromStdString(FormatResText1(texts::kComPortOrUsb, std::to_string(i + 1)));
    EXPECT_TRUE(whole.startsWith(entry)) << whole.toStdString();
    EXPECT_TRUE(whole.contains(QString::fromStdString(device))) << whole.toStdString();
    const QString shown = list->itemText(i);
    EXPECT_LE(list->fontMetrics().horizontalAdvance(shown), room) << shown.toStdString();
    EXPECT_TRUE(shown.startsWith(entry.left(4))) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(whole.right(6))) << shown.toStdString();
  }
  EXPECT_EQ(list->toolTip(), list->itemData(list->currentIndex(), Qt::ToolTipRole).toString());
}

// "Auswahl Maschine": the picture is the one of the model picked, whichever
// entry the user picks after whichever, the last one included; shown again
// by Back, the page preselects the model chosen and shows its picture.
TEST_F(CommissioningPictures, TheMachineListShowsThePictureOfTheModelPicked) {
  auto picture = [](int model) {
    return WizardPicture(gWizardPictureFolder + "0104_Modell" + std::to_string(model) + ".gif").toImage();
  };
  Show(104);
  QComboBox* list = W().Combo[0];
  ASSERT_EQ(list->count(), 10);
  ASSERT_EQ(list->currentIndex(), 0);
  EXPECT_TRUE(W().Bild[0]->pixmap().toImage() == picture(1)) << "not the picture of Modell 1";
  int shown = 1;
  for (int model : {10, 9, 2, 3, 4, 5, 6, 7, 8, 10, 1, 10}) {
    SCOPED_TRACE("Modell " + std::to_string(model) + " after Modell " + std::to_string(shown));
    ASSERT_FALSE(picture(model).isNull());
    ASSERT_TRUE(picture(model) != picture(shown));
    list->setCurrentIndex(model - 1);
    emit list->activated(model - 1);
    EXPECT_TRUE(W().Bild[0]->pixmap().toImage() == picture(model)) << "not the picture of Modell " << model;
    shown = model;
  }
  W().CmdNext->click();
  ASSERT_EQ(gWizardModel, "Modell 10");
  // No serial number is asked of it: the cable page, with a picture of its own.
  ASSERT_EQ(gWizardPage, 111);
  ASSERT_TRUE(W().Bild[0]->pixmap().toImage() != picture(10));
  W().CmdBack->click();
  ASSERT_EQ(gWizardPage, 104);
  EXPECT_EQ(list->currentText().toStdString(), "Modell 10");
  EXPECT_TRUE(W().Bild[0]->pixmap().toImage() == picture(10)) << "not the picture of Modell 10";
}

// The pictures that follow the machine model: the status panel of page 125,
// the homing pictures of pages 126 and 124 (portal models "Modell 7" to
// "Modell 10" by their exact names), and the window heights that go with
// them.
TEST_F(CommissioningPictures, ThePicturesFollowTheModel) {
  struct Row {
    const char* model;
    const char* panel;
    bool portal;
  };
  const Row rows[] = {
      {"Modell 1", "0125_StatusPanelStandard.gif", false}, {"Modell 2", "0125_StatusPanelA5.gif", false},
      {"Modell 3", "0125_StatusPanelMassiv.gif", false},   {"Modell 4", "0125_StatusPanelStandard.gif", false},
      {"Modell 6", "0125_StatusPanelMassiv.gif", false},   {"Modell 7", "0125_StatusPanelPortal.gif", true},
      {"Modell 10", "0125_StatusPanelPortal.gif", true},   {"modell 7", nullptr, false},
  };
  auto picture = [](const char* file) { return WizardPicture(gWizardPictureFolder + file).toImage(); };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.model);
    gWizardModel = row.model;
    Show(125);
    if (row.panel != nullptr) {
      ASSERT_TRUE(W().Bild[0]->isVisible());
      EXPECT_TRUE(W().Bild[0]->pixmap().toImage() == picture(row.panel)) << "not " << row.panel;
    }
    const char* homing = row.portal ? "_HomeLaufPortal.gif" : "_HomeLaufNeutral.gif";
    Show(126);
    ASSERT_TRUE(W().Bild[0]->isVisible());
    EXPECT_TRUE(W().Bild[0]->pixmap().toImage() == picture(homing)) << "page 126 not " << homing;
    EXPECT_EQ(W().RegionHeight() - W().PageGrowth(), row.portal ? 319 : 389);
    Show(124);
    ASSERT_TRUE(W().Bild[10]->isVisible());
    EXPECT_TRUE(W().Bild[10]->pixmap().toImage() == picture(homing)) << "page 124 not " << homing;
    EXPECT_EQ(W().RegionHeight() - W().PageGrowth(), row.portal ? 430 : 518);
  }
}

}  // namespace
