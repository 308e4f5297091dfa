// The command bar's data: tools by id and key, bands, and the default bars.
#include "drawing/mainwindow/command_bar_model.h"

#include <gtest/gtest.h>

#include "core/services/ui_services.h"

namespace {

TEST(CommandBarModelTest, ToolsByIdAndKey) {
  CommandBarModel bar;
  BuildDefaultCommandBars(bar);
  ASSERT_NE(bar.FindTool("2112"), nullptr);
  EXPECT_EQ(bar.FindTool("2112")->name, "miFileExit");
  EXPECT_EQ(bar.FindTool("2112")->caption, "talvo75  &Ende");
  EXPECT_EQ(bar.FindTool(2108)->caption, "Datei speichern &unter...");
  for (const char* bad : {"", "21x2", " 2112", "99999"}) EXPECT_EQ(bar.FindTool(std::string(bad)), nullptr) << bad;
  // The popup tools carry the numbers of the icon tools they stand for.
  EXPECT_EQ(bar.FindTool(2901)->commandNumber, 1008);
  EXPECT_EQ(bar.FindTool(2902)->commandNumber, 1009);
  EXPECT_EQ(bar.FindTool(2903)->commandNumber, 1018);
  EXPECT_EQ(bar.FindTool(2107)->commandNumber, 2107);
  for (int32_t panel : {kPanelTitle, kPanelPrompt, kPanelInfo})
    EXPECT_NE(bar.FindTool(panel), nullptr) << panel;
  EXPECT_FALSE(bar.FindBand(kBandDummyIconMenu)->visible);
}

TEST(CommandBarModelTest, MissingToolsAreSkippedAndChangesReported) {
  CommandBarModel bar;
  std::vector<int32_t> changes;
  bar.changed = [&](int32_t id) { changes.push_back(id); };
  CommandBand& band = bar.AddBand("b", BandKind::Menu);
  bar.AddTool(band, 5, "t5", "x");
  bar.SetEnabled(3103, false);  // not there: nothing, no error
  bar.SetVisible(2705, false);
  bar.SetEnabled(5, false);
  bar.SetChecked(5, -1);
  bar.SetBandVisible("b", false);
  bar.SetBandVisible("nope", false);
  EXPECT_FALSE(bar.FindTool(5)->enabled);
  EXPECT_EQ(bar.FindTool(5)->checked, -1);
  EXPECT_EQ(changes, (std::vector<int32_t>{5, 5, 0}));
}

TEST(CommandBarModelTest, BandsKeepTheirAddressAndNamesAreExact) {
  CommandBarModel bar;
  CommandBand& first = bar.AddBand("bMainMenu", BandKind::Menu);
  for (int i = 0; i < 50; ++i) bar.AddBand("band" + std::to_string(i), BandKind::Popup);
  EXPECT_EQ(&first, bar.FindBand("bMainMenu"));
  EXPECT_EQ(bar.FindBand("bmainmenu"), nullptr);
  EXPECT_TRUE(bar.RemoveBand("band3"));
  EXPECT_FALSE(bar.RemoveBand("band3"));
  EXPECT_EQ(bar.BandCount(), 50);
  // Adding a band of an existing name replaces it.
  bar.AddTool(first, 1, "a", "");
  bar.AddBand("bMainMenu", BandKind::Menu);
  EXPECT_EQ(bar.BandCount(), 50);
  EXPECT_EQ(bar.FindTool(1), nullptr);
}

}  // namespace
