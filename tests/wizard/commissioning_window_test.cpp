// The commissioning pages' controls as the user meets them offscreen: the
// focus each page hands to Next, the "Hotline" button of the two pages
// that show it, and the option rows of the choice pages.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

#include <functional>
#include <string>
#include <vector>

#include "wizard/page_engine.h"
#include "wizard/state.h"
#include "wizard/ui/wizard_controller.h"
#include "wizard/ui/wizard_pictures.h"
#include "recording_host.h"
#include "wizard_app.h"
#include "wizard_screen_fixture.h"

namespace {

class CommissioningWindow : public WizardScreenTest {
 protected:
  void SetUp() override {
    WizardScreenTest::SetUp();
    wizard->StartCommissioning();
    ASSERT_TRUE(wizard->IsOpen());
  }
};

// Every page with a Next button gives it the focus, so Enter or the space
// bar goes on; the focus the page before left elsewhere does not stay.
TEST_F(CommissioningWindow, EveryPageGivesTheFocusToNext) {
  gWizardModel = "Modell 1";
  const std::vector<int32_t> road = {100, 101, 115, 102, 104, 106, 111, 105, 125, 107, 108, 109};
  for (size_t i = 0; i < road.size(); ++i) {
    SCOPED_TRACE(road[i]);
    ASSERT_EQ(gWizardPage, road[i]);
    ASSERT_TRUE(W().CmdNext->isVisible());
    EXPECT_EQ(W().focusWidget(), W().CmdNext) << (W().focusWidget() ? W().focusWidget()->objectName().toStdString()
                                                                    : std::string("no focus"));
    if (i + 1 == road.size()) break;
    // The user clicks about on the page before going on.
    W().CmdFragezeichen->setFocus();
    ASSERT_EQ(W().focusWidget(), W().CmdFragezeichen);
    W().CmdNext->click();
  }
}

// Pages 131 (after Cancel) and 121 ("eine Andere" spindle) show "Hotline"
// at their place; its click opens the support topic 9999, and while a
// machine job of the wizard runs it opens nothing.
TEST_F(CommissioningWindow, TheHotlineButtonOpensTheSupportTopic) {
  struct Row {
    const char* road;
    std::function<void()> reach;
    int32_t page;
    QPoint at;
  };
  const Row rows[] = {
      {"Cancel on page 101",
       [this] {
         W().CmdNext->click();
         W().CmdAbbrechen->click();
       },
       131, {110, 125}},
      {"another unit on page 118",
       [this] {
         ShowWizardPage(*wizard, 118);
         W().Option[3]->click();
         W().CmdNext->click();
       },
       121, {110, 110}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.road);
    row.reach();
    ASSERT_EQ(gWizardPage, row.page);
    QPushButton* hotline = W().HilfePopUpButton;
    ASSERT_TRUE(hotline->isVisible());
    EXPECT_EQ(hotline->text().toStdString(), "Hotline");
    // Below the texts, which may have grown in this platform's fonts.
    EXPECT_EQ(hotline->pos() - QPoint(0, W().PageGrowth()), row.at);
    host.calls.clear();
    hotline->click();
    EXPECT_EQ(host.calls, std::vector<std::string>{"topic 9999"});
    host.calls.clear();
    gWizardMachineBusy = -1;
    hotline->click();
    gWizardMachineBusy = 0;
    EXPECT_TRUE(host.calls.empty());
  }
}

// The option rows of the choice pages where they were designed: each option
// with its caption, whole, at its left edge, clickable over its designed
// width up to its picture (a gap of a few pixels), the picture at its left
// edge or further right where a long caption pushed it, never over the
// option.
TEST_F(CommissioningWindow, TheOptionRowsStandAsDesigned) {
  gWizardModel = "Modell 1";  // asked for its serial number: page 106 shows
  struct Row {
    int32_t page;
    size_t option;
    const char* caption;
    int left, width, pictureLeft;
  };
  const Row rows[] = {
      {101, 0, "Ja", 30, 80, 158},
      {101, 1, "Nein", 30, 80, 158},
      {102, 0, "Koordinatentischsystem (ZARN)", 15, 150, 190},
      {102, 1, "Drehmaschine", 15, 100, 160},
      {106, 0, "Eine gefunden (Baujahr nach 1994)", 15, 120, 158},
      {106, 1, "Keine gefunden (Baujahr vor 1994)", 15, 120, 158},
      {107, 0, "grüne LED leuchtet", 15, 140, 158},
      {107, 1, "grüne LED AUS", 15, 140, 158},
      {118, 0, "Universalspindel (Metabo)", 15, 140, 160},
      {118, 1, "Schnellfrequenzspindel", 15, 140, 150},
      {118, 2, "Drehstromspindel", 15, 140, 158},
      {118, 3, "eine Andere", 15, 140, 150},
      {120, 0, "Ja", 20, 140, 180},
      {120, 1, "Nein", 20, 140, 180},
      {121, 0, "speichern", 15, 140, 140},
      {121, 1, "verwerfen", 15, 140, 140},
      {130, 0, "speichern", 15, 140, 140},
      {130, 1, "verwerfen", 15, 140, 140},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE("page " + std::to_string(row.page) + ", option " + std::to_string(row.option));
    if (gWizardPage != row.page) {
      W().HideWizardPageControls();
      ShowWizardPage(*wizard, row.page);
    }
    ASSERT_EQ(gWizardPage, row.page);
    QRadioButton* option = W().Option[row.option];
    QLabel* picture = W().Bild[row.option];
    ASSERT_TRUE(option->isVisible() && picture->isVisible());
    ASSERT_FALSE(picture->pixmap().isNull());
    const QRect o(option->mapTo(&W(), QPoint(0, 0)), option->size());
    const QRect painted(picture->mapTo(&W(), QPoint(0, 0)), picture->pixmap().size());
    // The caption as the user reads it, the lines the window broke it into joined.
    EXPECT_EQ(option->text().remove('&').simplified().toStdString(), row.caption);
    EXPECT_EQ(o.left(), row.left);
    EXPECT_GE(o.width(), option->sizeHint().width()) << "the caption is cut";
    EXPECT_GE(painted.left(), row.pictureLeft);
    EXPECT_GE(o.right() + 1, std::min(row.left + row.width, painted.left() - 4))
        << "the option ends " << painted.left() - o.right() - 1 << " pixels before its picture";
    EXPECT_FALSE(o.intersects(painted)) << "the picture lies over the option";
  }
}

// The choice pages with a large picture above their options: the picture is
// painted clear of every option, its row and the question, and keeps all of
// its size that fits above them (scaled down only as far as it must be).
TEST_F(CommissioningWindow, TheLargePictureOfAChoicePageLeavesTheOptionsFree) {
  struct Row {
    int32_t page;
    const char* model;
    const char* picture;
  };
  const Row rows[] = {
      {106, "Modell 1", "0106_Standard.gif"},      {107, "Modell 1", "0107_Netzschalter.gif"},
      {110, "Modell 1", "0110_NotHaltSchalter.gif"}, {124, "Modell 1", "_HomeLaufNeutral.gif"},
      {124, "Modell 7", "_HomeLaufPortal.gif"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE("page " + std::to_string(row.page) + ", " + row.model);
    gWizardModel = row.model;
    W().HideWizardPageControls();
    ShowWizardPage(*wizard, row.page);
    ASSERT_EQ(gWizardPage, row.page);
    QLabel* large = W().Bild[10];
    ASSERT_TRUE(large->isVisible());
    ASSERT_FALSE(large->pixmap().isNull());
    const QRect painted(large->mapTo(&W(), QPoint(0, 0)), large->pixmap().size());
    const QSize own = WizardPicture(gWizardPictureFolder + row.picture).size();
    ASSERT_FALSE(own.isEmpty());
    std::vector<QWidget*> below = {W().FrageLabel[0]};
    for (size_t k = 0; k < W().Option.size(); ++k)
      if (W().Option[k]->isVisible()) below.insert(below.end(), {W().Option[k], W().HGOption[k]});
    ASSERT_GE(below.size(), 5u);
    int room = painted.top() + own.height();
    for (QWidget* c : below) {
      QRect r(c->mapTo(&W(), QPoint(0, 0)), c->size());
      // Of the question, the lines of its text (its box may reach under the picture).
      if (c == W().FrageLabel[0]) {
        const QLabel* q = W().FrageLabel[0];
        const int flags = (q->wordWrap() ? Qt::TextWordWrap : 0) | int(q->alignment());
        r = q->fontMetrics().boundingRect(q->contentsRect(), flags, q->text()).translated(r.topLeft()) & r;
        ASSERT_FALSE(r.isEmpty());
      }
      EXPECT_FALSE(r.intersects(painted)) << "the picture lies over " << c->objectName().toStdString();
      if (r.top() > painted.top()) room = std::min(room, r.top());
    }
    // Its own proportions, as large as the room above the options allows.
    EXPECT_NEAR(double(painted.width()) / painted.height(), double(own.width()) / own.height(), 0.02);
    EXPECT_GE(painted.bottom() + 1, std::min(painted.top() + own.height(), room - 8)) << "shrunk more than needed";
  }
}

// The three test pages show their text at its place and, on the homing and
// spindle tests, the stop button below it; the page moves on by itself
// (here with no machine).
TEST_F(CommissioningWindow, TheTestPagesShowTheirTextAndTheirStopButton) {
  struct Row {
    int32_t page;
    QPushButton* frmWizard1::*stop;
  };
  const Row rows[] = {{112, nullptr}, {114, &frmWizard1::NotAusHome}, {119, &frmWizard1::NotAusSpindel}};
  gWizardSpindleKind = "Metabo";
  for (const Row& row : rows) {
    SCOPED_TRACE(row.page);
    W().HideWizardPageControls();
    ShowWizardPage(*wizard, row.page);
    ASSERT_EQ(gWizardPage, row.page);
    QLabel* text = W().FrageLabel[0];
    ASSERT_TRUE(text->isVisible());
    EXPECT_EQ(text->x(), 10);
    // Below a head strip that may have grown to hold the title in this
    // platform's fonts (its designed height is 44).
    const int head = W().HeadPicture->height() - 44;
    EXPECT_EQ(text->y() - head, 47);
    EXPECT_GE(text->width(), 256);
    EXPECT_FALSE(text->text().isEmpty());
    if (row.stop != nullptr) {
      QPushButton* stop = W().*row.stop;
      ASSERT_TRUE(stop->isVisible());
      EXPECT_EQ(stop->x(), 100);
      // Further down only where the text above it grew.
      EXPECT_GE(stop->y() - head, 87);
      EXPECT_LE(stop->y() - W().PageGrowth(), 87);
    }
    for (QPushButton* b : {W().CmdBack, W().CmdAbbrechen, W().CmdFragezeichen, W().CmdNext})
      EXPECT_FALSE(b->isVisible()) << b->objectName().toStdString();
    ASSERT_TRUE(WizardEventually([&] { return gWizardPage != row.page; }));
  }
}

// Every page's question or notice stands at the left edge of the page's
// content and at its designed top below the head strip (which may have
// grown to hold the title in this platform's fonts; its designed height is
// 44).
TEST_F(CommissioningWindow, EveryPageShowsItsQuestionAtItsPlace) {
  gWizardModel = "Modell 1";
  const std::pair<int32_t, int> rows[] = {
      {100, 45}, {101, 45}, {115, 15 + 32}, {102, 47}, {103, 52}, {104, 47}, {106, 50}, {107, 46}, {108, 18 + 32},
      {109, 47}, {110, 48}, {111, 47}, {113, 49}, {118, 48}, {120, 48}, {121, 45}, {122, 52}, {125, 50},
      {117, 47}, {123, 48}, {126, 47}, {127, 47}, {128, 52}, {129, 47}, {130, 50}, {131, 47},
  };
  for (const auto& [page, top] : rows) {
    SCOPED_TRACE(page);
    W().HideWizardPageControls();
    ShowWizardPage(*wizard, page);
    ASSERT_EQ(gWizardPage, page);
    QLabel* text = W().FrageLabel[0];
    ASSERT_TRUE(text->isVisible());
    EXPECT_FALSE(text->text().isEmpty());
    EXPECT_EQ(text->x(), 10);
    EXPECT_EQ(text->y() - (W().HeadPicture->height() - 44), top);
  }
}

}  // namespace
