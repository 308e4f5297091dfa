// Customise operations on the control: only bands with flag bit 0x20 take a
// drop or give a placement away, moves keep the order, and the category
// lists hold the customise copies.
#include <gtest/gtest.h>

#include "platform/commandbar/customize_ops.h"
#include "ui/bars_fixture.h"
#include "ui/icon_bar.h"
#include "ui/menu_bar.h"
#include "ui/status_popup.h"
#include "ui/toolbar_rules.h"

namespace {

// Each test builds a fresh rig and calls the customise functions directly on its bar model, with
// no window or dialog. Results are read back from the band's tool list, where position is the
// placement index, so a refused call must both return false and leave that list as it was. Tools
// are placed by the ids of their customise copies, such as 21012.
TEST(CustomizeOps, LockedBandsTakeNoDropAndLoseNoPlacement) {
  BarsRig rig;
  const std::string own = AddUserToolbar(rig.bar, "Eigene").name;
  struct Case {
    std::string band;
    bool open;
  };
  const Case cases[] = {
      {kBandMainIconMenu, true},   {own, true},           {kBandMainMenu, true},   {kBandFileMenu, true},
      {kBandDummyIconMenu, false}, {kBandCadPopup, false}, {"bHelpMenu", false},    {kBandMainStatusBar, false},
  };
  for (const Case& c : cases) {
    const CommandBand* band = rig.bar.FindBand(c.band);
    ASSERT_NE(band, nullptr) << c.band;
    // A copy, not a reference: the comparison below needs the list as it stood before the three
    // refused calls.
    const std::vector<int32_t> before = band->tools;
    EXPECT_EQ(PlaceToolOnBand(rig.bar, c.band, 21012, 0), c.open) << c.band;
    if (!c.open) {
      EXPECT_FALSE(RemovePlacement(rig.bar, c.band, 0)) << c.band;
      EXPECT_FALSE(MovePlacement(rig.bar, c.band, 0, own, -1)) << c.band;
      EXPECT_EQ(rig.bar.FindBand(c.band)->tools, before) << c.band;
    }
  }
  EXPECT_FALSE(PlaceToolOnBand(rig.bar, own, 424242, 0));
  // The loop left one tool on this band, so index 99 is past its end although the band itself is
  // open.
  EXPECT_FALSE(RemovePlacement(rig.bar, own, 99));
}

TEST(CustomizeOps, MovesKeepTheOrderWithinAndBetweenBands) {
  BarsRig rig;
  const std::string a = AddUserToolbar(rig.bar, "A").name;
  const std::string b = AddUserToolbar(rig.bar, "B").name;
  for (int32_t id : {21012, 21014, 21028}) PlaceToolOnBand(rig.bar, a, id, -1);
  // The target index counts slots before the tool is taken out: 3 is the end of a three-tool band,
  // and 21012 lands at index 2.
  ASSERT_TRUE(MovePlacement(rig.bar, a, 0, a, 3));
  EXPECT_EQ(rig.bar.FindBand(a)->tools, (std::vector<int32_t>{21014, 21028, 21012}));
  ASSERT_TRUE(MovePlacement(rig.bar, a, 2, a, 0));
  EXPECT_EQ(rig.bar.FindBand(a)->tools, (std::vector<int32_t>{21012, 21014, 21028}));
  // Target -1 appends; the source band closes the gap, so 21028 moves up to index 1.
  ASSERT_TRUE(MovePlacement(rig.bar, a, 1, b, -1));
  EXPECT_EQ(rig.bar.FindBand(a)->tools, (std::vector<int32_t>{21012, 21028}));
  EXPECT_EQ(rig.bar.FindBand(b)->tools, (std::vector<int32_t>{21014}));
  ASSERT_TRUE(RemovePlacement(rig.bar, a, 0));
  EXPECT_EQ(rig.bar.FindBand(a)->tools, (std::vector<int32_t>{21028}));
}

TEST(CustomizeOps, CategoriesListTheCopiesAndTheMenuEntries) {
  BarsRig rig;
  const std::vector<std::string> categories = ToolCategories(rig.bar);
  const std::string cad = rig.bar.FindTool(904)->caption;
  ASSERT_NE(std::find(categories.begin(), categories.end(), cad), categories.end());
  const std::vector<int32_t> tools = ToolsOfCategory(rig.bar, cad);
  EXPECT_NE(std::find(tools.begin(), tools.end(), 21012), tools.end());
  // 1012 is the command itself and 21012 its copy; only the copy may be listed.
  EXPECT_EQ(std::find(tools.begin(), tools.end(), 1012), tools.end());
}

}  // namespace
