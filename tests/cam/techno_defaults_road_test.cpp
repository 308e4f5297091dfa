// The standard technology defaults as a user reaches them: "Parameter > CAM >
// Technologie-Vorgaben > Standard" clicked through the main window's
// dispatcher, the dialog shown as the program shows it; what it shows first,
// the drilling depths changed, "Speichern" or "Abbrechen", and the defaults
// file the next technology starts from.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <filesystem>

#include "cam/techno/state.h"
#include "cam/ui/frm_techno_rel7_def.h"
#include "core/techno_state.h"
#include "platform_qt/controls/numeric_edit.h"
#include "startup/techno_defaults.h"
#include "startup/techno_state.h"
#include "support/menu_road.h"
#include "techno_fixture.h"

namespace {

class TechnoDefaultsRoadTest : public TechnoTest {
 protected:
  void SetUp() override {
    TechnoTest::SetUp();
    road.services.open = [](const std::string& name) {
      if (name == "frmTechnoRel7Def") ShowTechnoDefaultsDialog(nullptr);
    };
  }
  MenuRoad road;
};

TEST_F(TechnoDefaultsRoadTest, SpeichernKeepsTheTypedDepthsAndAbbrechenNothing) {
  struct Row {
    int button;  // Command2: 0 Speichern, 1 Abbrechen
    bool written;
  };
  for (const Row& row : {Row{1, false}, Row{0, true}}) {
    SCOPED_TRACE(row.button);
    std::filesystem::remove(TechnoDefaultsPath(0));
    road.services.opened.clear();
    struct Seen {
      bool reached = false;
      QString title;
      double feed = 0, depth = 0, infeed = 0;
    } seen;
    WhenModal answer([&](QWidget* w) {
      auto* d = dynamic_cast<FrmTechnoRel7Def*>(w);
      ASSERT_NE(d, nullptr) << "the defaults dialog did not open";
      seen.reached = true;
      seen.title = d->windowTitle();
      seen.feed = d->sidbNewVG->Value();
      seen.depth = d->sidbRHTiefe->Value();
      seen.infeed = d->sidbRHTeilZust->Value();
      TypeAndLeave(d->sidbRHTiefe, "4.5", d->sidbNewVG);
      TypeAndLeave(d->sidbRHTeilZust, "1,25", d->sidbNewVG);
      d->Command2[static_cast<size_t>(row.button)]->setFocus();
      QApplication::processEvents();
      d->Command2[static_cast<size_t>(row.button)]->click();
    });
    const TechnoRecord opened = gTechnoDefaultMill;
    road.Click({"Parameter", "CAM", "Technologie-Vorgaben", "Standard"});
    ASSERT_TRUE(seen.reached);
    EXPECT_EQ(road.services.opened, std::vector<std::string>{"frmTechnoRel7Def"});
    EXPECT_EQ(seen.title, "Technologie-Vorgaben Standard");
    // Without a defaults file the factory values show.
    EXPECT_DOUBLE_EQ(seen.feed, 5.0);
    EXPECT_DOUBLE_EQ(seen.depth, opened.totalDepth / 100.0);
    EXPECT_DOUBLE_EQ(seen.infeed, opened.partialInfeed / 100.0);
    EXPECT_TRUE(road.view.windowEnabled) << "the main window stays disabled";
    EXPECT_EQ(std::filesystem::exists(TechnoDefaultsPath(0)), row.written);
    if (!row.written) {
      EXPECT_EQ(gTechnoDefaultMill.totalDepth, opened.totalDepth);
      continue;
    }
    TechnoRecord saved;
    LoadTechnoDefaults(0, saved);
    EXPECT_EQ(saved.totalDepth, 450);
    EXPECT_EQ(saved.partialInfeed, 125);
  }
}

}  // namespace
