// The commissioning pages' controls as the user meets them offscreen: the
// focus each page hands to Next, and the "Hotline" button of the two pages
// that show it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>

#include <functional>
#include <string>
#include <vector>

#include "wizard/page_engine.h"
#include "wizard/state.h"
#include "wizard/ui/wizard_controller.h"
#include "recording_host.h"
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

}  // namespace
