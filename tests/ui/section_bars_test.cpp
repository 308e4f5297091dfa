// The section window's bars: what the first build shows, the customise
// copies, the categories' open and close routines, the reset and customise
// handlers through a host, and the stored layout across openings.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/state.h"
#include "startup/state.h"
#include "platform/commandbar/command_bar_layout.h"
#include "ui/bars_fixture.h"
#include "ui/section_bars.h"
#include "ui/section_window.h"
#include "ui/state.h"

namespace {

// Stands in for the section window: it owns the bar model the handlers work on and keeps what they
// pass on, so a test can check the command numbers in the order they ran and how often customising
// began.
class TestSectionHost final : public SectionWindowHost {
 public:
  CommandBarModel& SectionBar() override { return bar; }
  void RunSectionCommand(int32_t commandNumber) override { commands.push_back(commandNumber); }
  void BeginCustomizing() override { ++customizing; }
  CommandBarModel bar;
  std::vector<int32_t> commands;
  int customizing = 0;
};

// Goes through the band in its own order, so results compare by position, and a tool placed twice
// is listed twice. The band and each tool in it must exist, since neither lookup is checked for
// null.
std::vector<int32_t> Visible(const CommandBarModel& bar, const std::string& bandName) {
  std::vector<int32_t> ids;
  for (int32_t id : bar.FindBand(bandName)->tools)
    if (bar.FindTool(id)->visible) ids.push_back(id);
  return ids;
}

class SectionBars : public ::testing::Test {
 protected:
  void SetUp() override {
    // The stored layout and the open flag are globals that outlive a test, so they are reset
    // before the window loads; otherwise a layout captured by an earlier test could be loaded here
    // in place of the first build.
    ResetBarGlobals();
    SectionWindowLoaded(host);
  }
  void TearDown() override { SectionWindowClosed(host); }
  TestSectionHost host;
  // Bound to the host's model, so it has to be declared after host: members are initialised in the
  // order of declaration.
  CommandBarModel& bar = host.bar;
};

TEST_F(SectionBars, TheFirstBuildOpensOnlyCadStandard) {
  // Of the category tools only 1012, 1014 and 1028 show, the ones under header 904; the other
  // headers stand alone.
  EXPECT_EQ(Visible(bar, kBandSectionIconMenu),
            (std::vector<int32_t>{901, 902, 903, 912, 904, 1012, 1014, 1028, 908, 905}));
  for (int32_t header : {901, 902, 903, 912, 908, 905}) EXPECT_FALSE(bar.FindTool(header)->checked) << header;
  EXPECT_TRUE(bar.FindTool(904)->checked);
  EXPECT_EQ(bar.FindTool(904)->look, 1);
  EXPECT_EQ(Visible(bar, kBandSectionStatusBar), (std::vector<int32_t>{800, 801, 803}));
  EXPECT_FALSE(bar.FindBand(kBandSectionDummyIconMenu)->visible);
  EXPECT_EQ(bar.FindBand(kBandSectionIconMenu)->flags, 636);
  EXPECT_EQ(bar.FindBand(kBandSectionDummyIconMenu)->flags, 540);
  EXPECT_EQ(gSurfSchnittOpen, -1);
}

TEST_F(SectionBars, EveryCommandToolHasExactlyOneCopyThatRunsItsCommand) {
  const CommandBand& icons = *bar.FindBand(kBandSectionIconMenu);
  const CommandBand& copies = *bar.FindBand(kBandSectionDummyIconMenu);
  std::vector<int32_t> commandTools;
  for (int32_t id : icons.tools) {
    const CommandTool& tool = *bar.FindTool(id);
    EXPECT_EQ(tool.commandNumber, id);
    EXPECT_TRUE(tool.category.empty()) << id;
    // A tool may stand in the band twice, as 995 does, yet has one copy, so repeats are dropped.
    // Buttons with picture 601 are left out too and must have no copy, or the sizes below would
    // differ.
    if (tool.controlType == kToolButton && tool.pictureId != 601 &&
        std::find(commandTools.begin(), commandTools.end(), id) == commandTools.end())
      commandTools.push_back(id);
  }
  // Has to stop the test on a mismatch, because the loop indexes the copies by the length of the
  // other list.
  ASSERT_EQ(copies.tools.size(), commandTools.size());
  for (size_t i = 0; i < commandTools.size(); ++i) {
    const CommandTool& copy = *bar.FindTool(copies.tools[i]);
    EXPECT_EQ(copy.id, commandTools[i] + 20000);
    EXPECT_EQ(copy.commandNumber, commandTools[i]);
    EXPECT_FALSE(copy.category.empty());
    EXPECT_TRUE(copy.visible);
  }
  // 21012 is the copy of 1012, which belongs to header 904; the header's caption serves as the
  // category name.
  EXPECT_EQ(bar.FindTool(21012)->category, bar.FindTool(904)->caption);
  EXPECT_EQ(bar.FindTool(21110)->caption, "3D-Ansicht");
  // These five share one name, so only the id tells them apart.
  for (int32_t id : {1140, 1139, 1048, 1141, 1142}) EXPECT_EQ(bar.FindTool(id)->name, "tChgProp");
}

TEST_F(SectionBars, HeaderClicksOpenAndCloseTheirCategories) {
  abSurfaceSchnitt_ToolClick(host, 903);
  EXPECT_TRUE(bar.FindTool(995)->visible);
  // Opening sets look 2 and closing sets 1, but 904 is open with look 1 after the first build. The
  // look alone therefore does not tell whether a category is open.
  EXPECT_EQ(bar.FindTool(903)->look, 2);
  const auto placed = bar.FindBand(kBandSectionIconMenu)->tools;
  // Both places refer to the one tool with this id, so a single visible flag shows or hides them
  // together.
  EXPECT_EQ(std::count(placed.begin(), placed.end(), 995), 2);
  abSurfaceSchnitt_ToolClick(host, 903);
  EXPECT_FALSE(bar.FindTool(995)->visible);
  EXPECT_FALSE(bar.FindTool(1075)->visible);
  EXPECT_EQ(bar.FindTool(903)->look, 1);
  abSurfaceSchnitt_ToolClick(host, 902);
  EXPECT_TRUE(bar.FindTool(1110)->visible);
  abSurfaceSchnitt_ToolClick(host, 904);
  EXPECT_FALSE(bar.FindTool(1012)->visible);
  EXPECT_TRUE(bar.FindTool(1110)->visible);  // another open category stays open
  abSurfaceSchnitt_ToolClick(host, 1012);
  abSurfaceSchnitt_ToolClick(host, 21014);
  abSurfaceSchnitt_ToolClick(host, 800);
  // The copy 21014 ran as its source, 21014 - 20000 = 1014. The header clicks and the click on
  // status panel 800 reached the host as no command.
  EXPECT_EQ(host.commands, (std::vector<int32_t>{1012, 1014}));
}

TEST_F(SectionBars, AShowRoutineSkipsAMissingTool) {
  // Holds five tools and no band, so the routine must do without everything else it looks up.
  CommandBarModel partial;
  for (int32_t id : {1035, 1074, 1065, 1066, 993}) partial.AddTool(id, "t").visible = false;
  ShowSectionCadSpecialToolGroup(partial, true);
  for (int32_t id : {1035, 1074, 1065, 1066, 993}) EXPECT_TRUE(partial.FindTool(id)->visible) << id;
}

TEST_F(SectionBars, CopiesOnTheIconBarStandForTheirSourceAfterCustomising) {
  CommandBand& icons = *bar.FindBand(kBandSectionIconMenu);
  // 20000 would have source 0, so it counts as no copy and has to keep its place in the band.
  bar.AddTool(20000, "tOdd");
  bar.InsertTool(icons, 21012, 0);
  bar.InsertTool(icons, 20000, 1);
  abSurfaceSchnitt_CustomizeEnd(host);
  EXPECT_EQ(icons.tools[0], 1012);
  EXPECT_EQ(icons.tools[1], 20000);
  EXPECT_TRUE(bar.FindTool(1012)->category.empty());
  // A copy without its source becomes the source.
  CommandBarModel lone;
  CommandBand& band = lone.AddBand(kBandSectionIconMenu);
  // No tool 1018 exists in this model, so the reset cannot swap in a source and has to make one
  // from the copy.
  CommandTool& copy = lone.AddTool(21018, "tLinRasFang");
  copy.category = "Einstellungen";
  copy.commandNumber = 1018;
  lone.InsertTool(band, 21018);
  ResetCustomizedSectionTools(lone);
  ASSERT_NE(lone.FindTool(1018), nullptr);
  EXPECT_EQ(band.tools[0], 1018);
  EXPECT_TRUE(lone.FindTool(1018)->category.empty());
}

TEST_F(SectionBars, ResetRebuildsTheBandFromScratch) {
  abSurfaceSchnitt_ToolClick(host, 901);
  abSurfaceSchnitt_ToolClick(host, 912);
  bar.FindTool(800)->caption = "Titel";
  abSurfaceSchnitt_Reset(host, kBandSectionIconMenu);
  EXPECT_EQ(Visible(bar, kBandSectionIconMenu),
            (std::vector<int32_t>{901, 902, 903, 912, 904, 1012, 1014, 1028, 908, 905}));
  abSurfaceSchnitt_Reset(host, kBandSectionStatusBar);
  EXPECT_EQ(bar.FindTool(800)->caption, "Text 1");
  // The dump covers the model as text, so an unknown band name is shown to change nothing.
  const std::string before = bar.Dump();
  abSurfaceSchnitt_Reset(host, "bOther");
  EXPECT_EQ(bar.Dump(), before);
  abSurfaceSchnitt_CustomizeBegin(host);
  EXPECT_EQ(host.customizing, 1);
}

TEST_F(SectionBars, AStoredLayoutAppliesAtTheNextOpeningAndCaptureNeedsAnOpenWindow) {
  // Customised while open and captured.
  ShowSectionSymbolToolGroup(bar, true);
  CaptureSectionBarLayout(bar);
  const std::string customised = bar.Dump();
  ASSERT_TRUE(HasStoredLayout(gSectionBarLayout));
  // TearDown closes this host once more, so closing has to bear being called twice.
  SectionWindowClosed(host);
  EXPECT_EQ(gSurfSchnittOpen, 0);
  // Closed: no capture.
  const std::vector<uint8_t> stored = gSectionBarLayout;
  // Its single odd band would show up in the stored bytes if the capture went through while no
  // window is open.
  CommandBarModel other;
  other.AddBand("bNothing");
  CaptureSectionBarLayout(other);
  EXPECT_EQ(gSectionBarLayout, stored);
  // The next opening builds from the stored layout, no builder runs.
  TestSectionHost next;
  SectionWindowLoaded(next);
  EXPECT_EQ(next.bar.Dump(), customised);
  SectionWindowClosed(next);
  // User levels 1 and 2 lock the section bars at every opening.
  gUserLevel = 2;
  // With the stored layout emptied, the opening has to build the bars anew, now under user level
  // 2.
  MakeLayoutEmpty(gSectionBarLayout);
  TestSectionHost locked;
  SectionWindowLoaded(locked);
  // 636 is 0x27C; without the bit 0x20 it is 0x25C, or 604.
  EXPECT_EQ(locked.bar.FindBand(kBandSectionIconMenu)->flags, 636 & ~0x20);
  SectionWindowClosed(locked);
}

// The status writers put each text into its own panel of the section window's
// status band: 800 the title, 801 the prompt, 802 the information; 803 is
// never written. The band's layout is recalculated after each.
TEST_F(SectionBars, TheStatusWritersFillTitlePromptAndInformationPanels) {
  // The captions are indexed by id - 800, and "-" marks a panel the writer must leave alone.
  struct Case {
    const char* name;
    void (*write)(CommandBarModel&);
    const char* captions[4];
  };
  const Case cases[] = {
      {"title and prompt", [](CommandBarModel& b) { SetSurfSchnittStatusTitleAndPrompt(b, "GERADE", "Anfangspunkt"); },
       {"GERADE", "Anfangspunkt", "-", "-"}},
      {"prompt", [](CommandBarModel& b) { SetSurfSchnittStatusPrompt(b, "Teil wählen"); }, {"-", "Teil wählen", "-", "-"}},
      {"information", [](CommandBarModel& b) { SetSurfSchnittStatusInfo(b, "X 10,00"); }, {"-", "-", "X 10,00", "-"}},
  };
  for (const Case& c : cases) {
    // Set again for each case, so a text left by the previous writer cannot pass for this one's.
    for (int32_t id : {800, 801, 802, 803}) bar.FindTool(id)->caption = "-";
    c.write(bar);
    for (int32_t id : {800, 801, 802, 803}) EXPECT_EQ(bar.FindTool(id)->caption, c.captions[id - 800]) << c.name << " " << id;
  }
}

}  // namespace
