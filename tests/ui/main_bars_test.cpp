// The default main bars: icon bar and its categories, the menus, the status
// bar and popup, resets, customise copies and the recent files.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "core/state.h"
#include "drawing/state.h"
#include "startup/state.h"
#include "ui/bars_fixture.h"
#include "ui/command_rows.h"
#include "ui/icon_bar.h"
#include "ui/machine_mode.h"
#include "ui/main_bars.h"
#include "ui/menu_bar.h"
#include "ui/state.h"
#include "ui/status_popup.h"

namespace {

constexpr int32_t kCadStandardHeader = 904;

// The ids a category places below its header, in order.
std::vector<int32_t> PlacedIds(const IconCategory& category) {
  // One entry per placement: a delimiter line that a category places several times is repeated
  // here too, as it is on the band.
  std::vector<int32_t> ids;
  for (const IconPlace& place : category.places) ids.push_back(place.id);
  return ids;
}

// The visible icon-bar placements at start: the headers shown at start, the
// CAD standard category open below its header.
std::vector<int32_t> StartIcons() {
  std::vector<int32_t> ids;
  for (const IconCategory& category : MainIconCategories()) {
    if (!category.visible) continue;
    ids.push_back(category.header);
    // Only the open category adds its places; for a closed one the header alone is visible.
    if (category.header == kCadStandardHeader) {
      const std::vector<int32_t> placed = PlacedIds(category);
      ids.insert(ids.end(), placed.begin(), placed.end());
    }
  }
  return ids;
}

TEST(IconBarTest, StartStateShowsTheCadStandardToolsAndTheVisibleHeaders) {
  BarsRig rig;
  EXPECT_EQ(rig.VisibleOn(kBandMainIconMenu), StartIcons());
  for (const IconCategory& category : MainIconCategories()) {
    const CommandTool* header = rig.bar.FindTool(category.header);
    const bool open = category.header == kCadStandardHeader;
    // Look and checked state move together: an open header has look 2 and is checked, a closed one
    // has look 1 and is not. This holds for hidden headers as well.
    EXPECT_EQ(header->look, open ? 2 : 1) << category.header;
    EXPECT_EQ(header->checked, open) << category.header;
    EXPECT_EQ(header->visible, category.visible) << category.header;
  }
  // The turning and the model categories wait for their kind of drawing.
  EXPECT_FALSE(rig.bar.FindTool(910)->visible);
  EXPECT_FALSE(rig.bar.FindTool(911)->visible);
  const CommandBand* icons = rig.bar.FindBand(kBandMainIconMenu);
  EXPECT_EQ(icons->dock, kDockLeft);
  EXPECT_EQ(icons->caption, "Icon-Menü");
  EXPECT_FALSE(rig.bar.FindBand(kBandDummyIconMenu)->visible);
}

TEST(IconBarTest, CopiesExistOncePerCategorisedToolAndOnlyCopiesCarryCategories) {
  BarsRig rig;
  const CommandBand* icons = rig.bar.FindBand(kBandMainIconMenu);
  const CommandBand* copies = rig.bar.FindBand(kBandDummyIconMenu);
  std::set<int32_t> expected;
  for (int32_t id : icons->tools) {
    const CommandTool* tool = rig.bar.FindTool(id);
    EXPECT_EQ(tool->category, "") << id;
    EXPECT_EQ(tool->commandNumber, id);
    // Headers such as 904 and delimiter lines such as 995 lie below 1000 and are left out. A tool
    // such as 1012 is expected to have the copy 1012 + 20000 = 21012.
    if (id >= 1000) expected.insert(id + kCustomiseCopyOffset);
  }
  const std::set<int32_t> placed(copies->tools.begin(), copies->tools.end());
  EXPECT_EQ(placed, expected) << "headers and delimiter lines get no copies";
  // The comparison of sets would not notice a copy placed twice; the equal sizes rule that out.
  EXPECT_EQ(copies->tools.size(), placed.size());
  const CommandTool* copy = rig.bar.FindTool(21012);
  // The copy has an id of its own but carries the command number of its source, so the two stay
  // tied to one command.
  EXPECT_EQ(copy->commandNumber, 1012);
  EXPECT_EQ(copy->category, "CAD Standard");
  EXPECT_TRUE(copy->visible);
  EXPECT_EQ(rig.bar.FindTool(21135)->category, "Radeza");
}

// The band holds each category's header with exactly its places below it,
// in the categories' order; a tool stands in one category only, a category's
// delimiter line in no other.
TEST(IconBarTest, TheBandHoldsEachCategoryWithExactlyItsPlaces) {
  BarsRig rig;
  std::vector<int32_t> expected;
  std::set<int32_t> tools;
  for (const IconCategory& category : MainIconCategories()) {
    expected.push_back(category.header);
    // Collected per category in a set, so a line may repeat within its category. It enters the
    // common set once per category, and a second category using the same line makes that insert
    // fail.
    std::set<int32_t> lines;
    for (const IconPlace& place : category.places) {
      expected.push_back(place.id);
      if (place.placeAgain) {
        lines.insert(place.id);
      } else {
        EXPECT_TRUE(tools.insert(place.id).second) << place.id << " stands in two categories";
        const CommandTool* tool = rig.bar.FindTool(place.id);
        // Stops the test before the null pointer would be used in the next check.
        ASSERT_NE(tool, nullptr) << place.id;
        EXPECT_EQ(tool->pictureId, FindCommandBarRow(place.id)->icon.picture) << place.id;
      }
    }
    for (int32_t line : lines) {
      EXPECT_TRUE(tools.insert(line).second) << "line " << line << " stands in two categories";
      EXPECT_EQ(rig.bar.FindTool(line)->pictureId, kDelimiterPicture) << line;
    }
  }
  // Comparing vectors checks the order and the number of repeats of each line, which the sets
  // above cannot show.
  EXPECT_EQ(rig.bar.FindBand(kBandMainIconMenu)->tools, expected);
}

TEST(IconBarTest, CategoriesKeepTheirDistinctTools) {
  BarsRig rig;
  std::set<std::string> captions;
  // These seven tools share one name, so the name alone does not identify a tool. Seven different
  // captions show that none of them was merged with another or overwritten by it.
  for (int32_t id : {1048, 1139, 1140, 1141, 1142, 1143, 1144}) {
    EXPECT_EQ(rig.bar.FindTool(id)->name, "tTrim");
    captions.insert(rig.bar.FindTool(id)->caption);
  }
  EXPECT_EQ(captions.size(), 7u);
  const CommandTool* line = rig.bar.FindTool(995);
  EXPECT_EQ(line->pictureId, 601);
  EXPECT_FALSE(line->enabled);
  EXPECT_EQ(rig.bar.FindTool(1022)->tooltip, "ZUDIDA");
}

// A header click shows its category's places (a tool shown only while
// enabled, when it is), and a second click gives the bar as it was; the CAM
// category's further functions (1117, 1128) stand on no band.
TEST(IconBarTest, AHeaderClickOpensItsCategoryAndASecondClosesIt) {
  for (const IconCategory& category : MainIconCategories()) {
    BarsRig rig;
    // Headers 910 and 911 are hidden at start; they are shown here so that all categories are
    // tried under the same conditions.
    rig.bar.SetVisible(910, true);
    rig.bar.SetVisible(911, true);
    // A click toggles, so clicking the checked header closes it and each category starts from a
    // bar with nothing open.
    if (rig.bar.FindTool(category.header)->checked) rig.Click(category.header);  // the open CAD standard
    const std::vector<int32_t> placed = rig.bar.FindBand(kBandMainIconMenu)->tools;
    // One flag per placement in band order, so a repeated delimiter line counts as often as it is
    // placed. The list of expected ids is built the same way.
    auto flags = [&] {
      std::vector<bool> v;
      for (int32_t id : placed) v.push_back(rig.bar.FindTool(id)->visible);
      return v;
    };
    std::vector<int32_t> shown;
    for (const IconPlace& place : category.places) {
      // Delimiter lines are not looked up and count as shown. Other places are left out only if
      // their row has kShownWhileEnabled and the tool is disabled at the moment.
      const CommandBarRow* row = place.placeAgain ? nullptr : FindCommandBarRow(place.id);
      if (row == nullptr || !row->Has(kShownWhileEnabled) || rig.bar.FindTool(place.id)->enabled)
        shown.push_back(place.id);
    }
    const std::vector<int32_t> before = rig.VisibleOn(kBandMainIconMenu);
    const std::vector<bool> was = flags();
    rig.Click(category.header);
    const std::vector<bool> now = flags();
    std::vector<int32_t> added;
    // Only changes from hidden to visible are collected, so the header itself and whatever was
    // visible before the click do not appear in the result.
    for (size_t i = 0; i < placed.size(); ++i)
      if (now[i] && !was[i]) added.push_back(placed[i]);
    EXPECT_EQ(added, shown) << category.header;
    EXPECT_EQ(rig.bar.FindTool(category.header)->look, 2);
    rig.Click(category.header);
    EXPECT_EQ(rig.VisibleOn(kBandMainIconMenu), before) << category.header;
    EXPECT_EQ(rig.bar.FindTool(category.header)->look, 1);
  }
}

TEST(IconBarTest, ShowingAGroupWhoseToolsAreMissingChangesNothing) {
  // The model is empty on purpose: the group functions must cope with tools that cannot be found,
  // and the count of 0 shows that they do not create them either.
  CommandBarModel bar;
  ShowCad3DToolGroup(bar, true);
  ShowCamToolGroup(bar, true);
  EXPECT_EQ(bar.ToolCount(), 0);
}

TEST(IconBarTest, CopiesDroppedOnTheIconBarBecomePlacementsOfTheirSource) {
  BarsRig rig;
  CommandBand& icons = *rig.bar.FindBand(kBandMainIconMenu);
  // A copy without source (id 20001), one with (21012) and an id at the limit.
  rig.bar.AddTool(20001, "tOrphan").category = "X";
  rig.bar.AddTool(20000, "tLimit");
  for (int32_t id : {20001, 21012, 20000}) rig.bar.InsertTool(icons, id);
  const int32_t toolsBefore = rig.bar.ToolCount();
  abMain_CustomizeEnd(rig.ctx, true);
  const std::vector<int32_t>& placed = rig.bar.FindBand(kBandMainIconMenu)->tools;
  // Ids above 20000 lose the offset: 20001 becomes 1 and 21012 becomes 1012. The id 20000 is not
  // above the limit and stays, as it would otherwise turn into 0. The order of the dropped tools
  // is kept.
  EXPECT_EQ(std::vector<int32_t>(placed.end() - 3, placed.end()), (std::vector<int32_t>{1, 1012, 20000}));
  // CAD standard already places 1012, so the drop adds a second placement instead of moving the
  // first.
  EXPECT_EQ(std::count(placed.begin(), placed.end(), 1012), 2);
  ASSERT_NE(rig.bar.FindTool(1), nullptr);
  EXPECT_EQ(rig.bar.FindTool(1)->category, "");
  // There was no tool 1, so it is made from the copy: it loses the category "X" but keeps the
  // command number 20001, because there is no source to take one from.
  EXPECT_EQ(rig.bar.FindTool(1)->commandNumber, 20001);
  EXPECT_NE(rig.bar.FindTool(21012), nullptr) << "the copy itself stays for the customise lists";
  // Only tool 1 is new. Tool 1012 existed already, and 20000 was placed as it is.
  EXPECT_EQ(rig.bar.ToolCount(), toolsBefore + 1);
}

TEST(MenuBarTest, TheBarShowsSixMenusAndHidesTheDatabaseAndThePopupCarrier) {
  BarsRig rig;
  std::vector<std::string> shown;
  for (int32_t id : rig.VisibleOn(kBandMainMenu)) shown.push_back(rig.bar.FindTool(id)->caption);
  EXPECT_EQ(shown, (std::vector<std::string>{"&Datei", "&Maschine", "&Simulation", "&Ansicht", "&Parameter", "&Hilfe"}));
  // These entries are disabled in the start state. It depends on the window's mode: 2107, for one,
  // becomes enabled when the menu is reset in drawing mode.
  for (int32_t id : {2006, 2002, 2107, 2108, 2109, 2111, 3104, 3300, 2004, 2700, 2704, 4001, 4002})
    EXPECT_FALSE(rig.bar.FindTool(id)->enabled) << id;
  for (int32_t id : {2000, 2001, 2003, 2005, 2007, 4000, 3301, 2110}) EXPECT_TRUE(rig.bar.FindTool(id)->enabled) << id;
  EXPECT_FALSE(rig.bar.FindTool(2004)->visible);
  // Tool 2007 is enabled yet hidden, and its category is empty, so enabled and visible have to be
  // checked separately.
  EXPECT_FALSE(rig.bar.FindTool(2007)->visible);
  EXPECT_EQ(rig.bar.FindTool(2000)->category, "Datei");
  EXPECT_EQ(rig.bar.FindTool(2007)->category, "");
  EXPECT_EQ(rig.bar.FindBand(kBandMainMenu)->flags, 864);
  // This value lacks the bit 0x20 that the other two carry: 611 - 579 = 32. ApplyMainBarLayout
  // clears that bit for some user levels.
  EXPECT_EQ(rig.bar.FindBand("bHelpMenu")->flags, 579);
  EXPECT_EQ(rig.bar.FindBand("bFileMenu")->flags, 611);
}

TEST(MenuBarTest, MenusListTheirEntriesInOrder) {
  BarsRig rig;
  // A "-" stands for a separator. The "&" marks the access key and is part of the stored caption,
  // so moving it to another letter fails the comparison; the tenth recent file has it before the
  // 0.
  const struct {
    const char* band;
    std::vector<std::string> captions;
  } cases[] = {
      {"bOptCAMMenu",
       {"&Fräs-Maßstab...", "&Technologie-Vorgaben", "&Werkzeug-Speicher...", "Werkzeug-&Beschreibung...",
        "Werkzeug-&Magazine..."}},
      {"bOptCAMMenuTechno", {"&Standard...", "S&TL...", "STL-&Radeza..."}},
      {"bOptMachineMenu", {"Parameter &prüfen", "Parameter &laden...", "Parameter &editieren", "&Besonderes..."}},
      {"bViewMenu", {"&Farbe...", "&Zeichenbereich...", "&Koordinaten-Anzeige...", "&Markierungspunkte...", "&Hilfslinien"}},
      {"bRunMenu", {"CNC-&Drehmaschine"}},
      {"bHelpMenu", {"&Hilfethemen", "-", "&Datei-Information", "&Version"}},
      {"bCadPopUpMenu", {"&Zentrieren", "Ver&grössern", "Ver&kleinern", "-", "&Linien", "L&ayer", "Lineal-&Raster-Fang"}},
      {"bFileRecent", {"&1", "&2", "&3", "&4", "&5", "&6", "&7", "&8", "&9", "1&0"}},
      {"bFileTemplate", {"Vorlage ö&ffnen...", "&Als Vorlage speichern...", "Vorlage &bearbeiten"}},
  };
  for (const auto& c : cases) EXPECT_EQ(rig.Captions(c.band), c.captions) << c.band;
  EXPECT_EQ(rig.bar.FindBand("bOptMachineMenu")->caption, "Parameter Maschine");
  EXPECT_EQ(rig.bar.FindBand("bFileRecent")->caption, "");
  EXPECT_EQ(rig.bar.FindTool(3402)->category, "Parameter Maschine");
  EXPECT_EQ(rig.bar.FindTool(2500)->category, "Datenbank");
  EXPECT_EQ(rig.bar.FindTool(2601)->category, "");
  EXPECT_EQ(rig.bar.FindTool(2600)->category, "Hilfe");
  EXPECT_EQ(rig.bar.FindTool(2602)->tooltip, "");
  EXPECT_EQ(rig.bar.FindTool(2303)->pictureId, 0);
  EXPECT_EQ(rig.bar.FindTool(2400)->tooltip, "");
  EXPECT_NE(rig.bar.FindTool(3600)->name, rig.bar.FindTool(3602)->name);
}

TEST(MenuBarTest, TheFileMenuHoldsFifteenEntriesInEightGroups) {
  BarsRig rig;
  // Counting starts with one open group, and each separator opens the next. Eight groups therefore
  // mean seven separators, and 2+2+2+3+2+2+1+1 gives the fifteen entries. A separator at either
  // end or two in a row would show up as a 0.
  std::vector<int> groups{0};
  for (int32_t id : rig.bar.FindBand("bFileMenu")->tools) {
    if (id == kSeparatorTool)
      groups.push_back(0);
    else
      ++groups.back();
  }
  EXPECT_EQ(groups, (std::vector<int>{2, 2, 2, 3, 2, 2, 1, 1}));
  EXPECT_EQ(rig.bar.FindTool(2112)->caption, "talvo75  &Ende");
  EXPECT_EQ(rig.bar.FindTool(2112)->tooltip, "talvo75 Ende");
  EXPECT_EQ(rig.bar.FindTool(2109)->subBandName, "bFileExport");
}

TEST(StatusAndPopupTest, PanelsAndPopupItemsAsBuilt) {
  BarsRig rig;
  EXPECT_EQ(rig.Captions(kBandMainStatusBar), (std::vector<std::string>{"Text 1", "Text 2", "Text 3", "ACHTUNG"}));
  // Captions lists hidden panels too, while VisibleOn leaves them out. "Text 3" is thus on the
  // band but missing here.
  EXPECT_EQ(rig.VisibleOn(kBandMainStatusBar), (std::vector<int32_t>{800, 801, 803}));
  const CommandTool* attention = rig.bar.FindTool(803);
  EXPECT_EQ(attention->name, "lMainStatusAttention");
  EXPECT_EQ(attention->pictureId, 600);
  EXPECT_EQ(attention->look, 0);
  EXPECT_EQ(rig.bar.FindTool(800)->look, 2);
  EXPECT_EQ(rig.bar.FindBand(kBandMainStatusBar)->caption, "Haupt-Statuszeile");
  EXPECT_EQ(rig.bar.FindBand(kBandMainStatusBar)->type, kBandStatusBar);
  // The popup items have ids of their own, but three of them carry the command number of another
  // tool, such as 2901 with 1008. The other three use their own id as the command.
  const struct {
    int32_t id, command;
  } popup[] = {{2900, 2900}, {2904, 2904}, {2905, 2905}, {2901, 1008}, {2902, 1009}, {2903, 1018}};
  for (const auto& p : popup) EXPECT_EQ(rig.bar.FindTool(p.id)->commandNumber, p.command) << p.id;
  EXPECT_EQ(rig.bar.FindTool(2900)->description, "Zentriert den aktuellen Ausschnitt am Fadenkreuz");
  EXPECT_EQ(rig.bar.FindTool(2904)->tooltip, "Vergrössern");
}

TEST(ResetTest, ResettingEachMainBandTwiceGivesTheFirstBuild) {
  BarsRig rig;
  // The refresh hides the entries without a file, which the dump would show as a difference, so
  // the reference state is taken only afterwards.
  RefreshRecentFileMenu(rig.bar);
  const std::string first = rig.bar.Dump();
  // The second round catches remains that one reset leaves behind and that only disturb the next,
  // such as tools or bands added twice.
  for (int round = 0; round < 2; ++round)
    for (const char* band : {kBandMainIconMenu, kBandMainMenu, kBandMainStatusBar}) abMain_Reset(rig.ctx, band);
  EXPECT_EQ(rig.bar.Dump(), first);
  abMain_Reset(rig.ctx, "bmainmenu");  // names are exact
  abMain_Reset(rig.ctx, "bSomethingElse");
  EXPECT_EQ(rig.bar.Dump(), first);
}

TEST(ResetTest, AResetBandLosesItsChangesAndKeepsTheModeOfTheWindow) {
  BarsRig rig;
  // Opens a category and, in the next step, hides a status panel. Both are changes that the resets
  // below have to undo.
  rig.Click(900);
  rig.bar.SetVisible(801, false);
  gMainWindowMode = 1;
  abMain_Reset(rig.ctx, kBandMainMenu);
  EXPECT_TRUE(rig.bar.FindTool(2107)->enabled) << "drawing mode enables saving";
  abMain_Reset(rig.ctx, kBandMainStatusBar);
  EXPECT_TRUE(rig.bar.FindTool(801)->visible);
  // A turning drawing on a lathe: the rebuilt icon bar keeps its tools off.
  gLatheMode = -1;
  gMachineIsLathe = -1;
  // The update comes before the reset, so that the mode is in force when the icon bar is rebuilt.
  // The rebuilt tools must not fall back to their enabled start state.
  UpdateToolsForMachineMode(rig.bar);
  abMain_Reset(rig.ctx, kBandMainIconMenu);
  EXPECT_FALSE(rig.bar.FindTool(1077)->enabled);
  EXPECT_FALSE(rig.bar.FindTool(1034)->enabled);
  EXPECT_FALSE(rig.bar.FindTool(900)->checked);
}

// The ids of the rows with a flag.
std::vector<int32_t> RowsFlagged(uint32_t flag) {
  std::vector<int32_t> ids;
  for (const CommandBarRow& row : kCommandBarRows)
    if (row.Has(flag)) ids.push_back(row.id);
  return ids;
}

// Group A (kOffForTurning) is on only for a milling drawing, group B
// (kOffOnLathe) off only on a lathe; every tool of a flagged row follows,
// its customise copy with it.
TEST(MachineModeTest, TransitionsSwitchTheirGroupsAndTheCopiesFollow) {
  const std::vector<int32_t> a = RowsFlagged(kOffForTurning);
  const std::vector<int32_t> b = RowsFlagged(kOffOnLathe);
  // With an empty group the loops below would run over nothing and the test would pass without
  // checking anything.
  ASSERT_FALSE(a.empty());
  ASSERT_FALSE(b.empty());
  // The six rows cover each change between two different modes. In mode 0 both groups are on, in
  // mode 1 only group B, and in mode 2 neither. The outcome depends on the target mode alone, not
  // on where the change started.
  const struct {
    int16_t from, to;
    bool aOn, bOn;
  } cases[] = {{0, 1, false, true}, {0, 2, false, false}, {2, 1, false, true},
               {2, 0, true, true},  {1, 0, true, true},   {1, 2, false, false}};
  // The mode is set through the two globals it is derived from, with -1 for true: mode 0 is (0,
  // 0), mode 1 is (-1, 0) and mode 2 is (-1, -1), given as gLatheMode and gMachineIsLathe.
  auto apply = [](CommandBarModel& bar, int16_t mode) {
    gLatheMode = mode == 0 ? 0 : -1;
    gMachineIsLathe = mode == 2 ? -1 : 0;
    UpdateToolsForMachineMode(bar);
  };
  for (const auto& c : cases) {
    BarsRig rig;
    // The first call brings the bar into the starting mode, and only the second makes the change
    // under test.
    apply(rig.bar, c.from);
    apply(rig.bar, c.to);
    EXPECT_EQ(gToolMachineMode, c.to);
    for (int32_t id : a) {
      ASSERT_NE(rig.bar.FindTool(id), nullptr) << id;
      EXPECT_EQ(rig.bar.FindTool(id)->enabled, c.aOn) << c.from << "->" << c.to << " " << id;
      // Not each flagged tool needs to have a copy; one without is passed over, while a missing
      // tool itself ends the test.
      if (const CommandTool* copy = rig.bar.FindTool(id + kCustomiseCopyOffset)) {
        EXPECT_EQ(copy->enabled, c.aOn) << id;
      }
    }
    for (int32_t id : b) {
      ASSERT_NE(rig.bar.FindTool(id), nullptr) << id;
      EXPECT_EQ(rig.bar.FindTool(id)->enabled, c.bOn) << c.from << "->" << c.to << " " << id;
      if (const CommandTool* copy = rig.bar.FindTool(id + kCustomiseCopyOffset)) {
        EXPECT_EQ(copy->enabled, c.bOn) << id;
      }
    }
  }
}

TEST(MachineModeTest, AnOpenCamCategoryFollowsTheModeAtOnce) {
  BarsRig rig;
  rig.Click(900);
  gLatheMode = -1;
  gMachineIsLathe = -1;
  UpdateToolsForMachineMode(rig.bar);
  // The category is open, yet these four disappear without another click, because the mode
  // disables them and they are shown only while enabled.
  for (int32_t id : {1034, 1077, 1111, 1114}) EXPECT_FALSE(rig.bar.FindTool(id)->visible) << id;
  for (int32_t id : {1001, 1032, 1033, 1052}) EXPECT_TRUE(rig.bar.FindTool(id)->visible) << id;
  // Only the drawing kind changes back; gMachineIsLathe stays at -1. The four tools return all the
  // same, so a lathe alone does not keep them off.
  gLatheMode = 0;
  UpdateToolsForMachineMode(rig.bar);
  for (int32_t id : {1034, 1077, 1111, 1114}) EXPECT_TRUE(rig.bar.FindTool(id)->visible) << id;
  // A closed category shows nothing new.
  rig.Click(900);
  // The mode has to leave 0 and come back, since an update to the mode already in force does
  // nothing. Tool 1034 is enabled again afterwards but must stay hidden under its closed header.
  gLatheMode = -1;
  UpdateToolsForMachineMode(rig.bar);
  gLatheMode = 0;
  UpdateToolsForMachineMode(rig.bar);
  EXPECT_FALSE(rig.bar.FindTool(1034)->visible);
}

TEST(MachineModeTest, TheSameModeTwiceChangesNothing) {
  BarsRig rig;
  // Switched off by hand as a marker: an update that went through its groups again in mode 0 would
  // enable 1034.
  rig.bar.SetEnabled(1034, false);
  UpdateToolsForMachineMode(rig.bar);  // still mode 0
  EXPECT_FALSE(rig.bar.FindTool(1034)->enabled);
}

TEST(LatheMenusTest, HeadersFollowTheDrawingKind) {
  // Model sections show 911 alone. Without them 907 is visible, and 910 joins it for a turning
  // drawing.
  const struct {
    int16_t sections, lathe;
    bool h907, h910, h911;
  } cases[] = {{0, 0, true, false, false}, {0, -1, true, true, false}, {-1, 0, false, false, true}};
  for (const auto& c : cases) {
    BarsRig rig;
    rig.bar.AddTool(907, "tCAD3DTools");  // the bars build no 907; a layout may bring one
    rig.bar.FindTool(907)->visible = false;
    rig.bar.SetVisible(911, true);
    // Category 911 is opened first, so that the cases that hide its header can also show that its
    // tool 1069 goes with it.
    rig.Click(911);
    gHasModelSections = c.sections;
    gLatheMode = c.lathe;
    SetupLatheModeMenus(rig.bar);
    EXPECT_EQ(rig.bar.FindTool(907)->visible, c.h907);
    EXPECT_EQ(rig.bar.FindTool(910)->visible, c.h910);
    EXPECT_EQ(rig.bar.FindTool(911)->visible, c.h911);
    if (!c.h911) {
      EXPECT_FALSE(rig.bar.FindTool(1069)->visible) << "a hidden category hides its tools";
    }
    if (c.h910) {
      // The header appears closed: showing a category does not open it.
      EXPECT_FALSE(rig.bar.FindTool(910)->checked);
    }
  }
}

TEST(RecentFilesTest, EntriesMirrorTheListAndHideTheEmptyOnes) {
  BarsRig rig;
  // Disabled beforehand, so that the check after the refresh shows that the refresh itself enables
  // the entry.
  rig.bar.SetEnabled(2106, false);
  // List index n belongs to tool 3200 + n, so index 9 is 3209. The caption takes the text after
  // the last slash, "/ohne" giving "ohne", and the description keeps the full path. Indices 3 to 8
  // are empty and their entries stay hidden.
  gRecentFiles[0] = "/home/anna/Zeichnungen/Teil.cad";
  gRecentFiles[1] = "Platte.znc";
  gRecentFiles[2] = "/ohne";
  gRecentFiles[9] = "/x/zehn.cad";
  RefreshRecentFileMenu(rig.bar);
  EXPECT_TRUE(rig.bar.FindTool(2106)->enabled);
  EXPECT_EQ(rig.VisibleOn(kBandFileRecent), (std::vector<int32_t>{3200, 3201, 3202, 3209}));
  EXPECT_EQ(rig.bar.FindTool(3200)->caption, "&1 Teil.cad");
  EXPECT_EQ(rig.bar.FindTool(3200)->description, "/home/anna/Zeichnungen/Teil.cad");
  EXPECT_EQ(rig.bar.FindTool(3201)->caption, "&2 Platte.znc") << "a name without folder shows whole";
  EXPECT_EQ(rig.bar.FindTool(3202)->caption, "&3 ohne");
  EXPECT_EQ(rig.bar.FindTool(3209)->caption, "1&0 zehn.cad");
  // An entry that was shown must disappear again once its place in the list is empty.
  gRecentFiles[0].clear();
  RefreshRecentFileMenu(rig.bar);
  EXPECT_FALSE(rig.bar.FindTool(3200)->visible);
}

TEST(RecentFilesTest, AMissingMenuStopsTheRefreshQuietly) {
  BarsRig rig;
  // The sub-bands go first, while the main menu they are reached from still exists; then the menu
  // itself is removed.
  RemoveSubBandsRecursive(rig.bar, kBandMainMenu);
  rig.bar.RemoveBand(kBandMainMenu);
  gRecentFiles[0] = "a.cad";
  RefreshRecentFileMenu(rig.bar);
  // The tool outlives its band, and its caption is still the one from the build, so the refresh
  // stopped before it touched the entries.
  EXPECT_EQ(rig.bar.FindTool(3200)->caption, "&1");
}

TEST(FurtherFunctionsTest, CommandsWithoutADefaultToolHaveAToolOfTheirOwn) {
  BarsRig rig;
  const std::vector<int32_t> further = RowsFlagged(kFurtherFunction);
  ASSERT_FALSE(further.empty());
  for (int32_t id : further) {
    const CommandTool* tool = rig.bar.FindTool(id);
    ASSERT_NE(tool, nullptr) << id;
    EXPECT_EQ(tool->category, "Weitere Funktionen");
    EXPECT_NE(tool->pictureId, 0);
    EXPECT_FALSE(tool->caption.empty()) << id;
    // All bands are searched, hidden ones included. These tools are reachable through their
    // category but must stand on no band by default.
    for (int32_t i = 0; i < rig.bar.BandCount(); ++i) {
      const std::vector<int32_t>& placed = rig.bar.BandAt(i).tools;
      EXPECT_EQ(std::count(placed.begin(), placed.end(), id), 0) << id << " on " << rig.bar.BandAt(i).name;
    }
  }
  EXPECT_EQ(rig.bar.FindTool(1110)->name, "tView3D");
  EXPECT_EQ(rig.bar.FindTool(1110)->caption, "3D-Ansicht");
  EXPECT_EQ(rig.bar.FindTool(1110)->pictureId, 95);
  EXPECT_EQ(rig.bar.FindTool(1138)->caption, "KONVERTIERUNG IN 3D-POLYGON");
}

TEST(ApplyLayoutTest, UserLevelsOneAndTwoClearFlagBit20) {
  for (int16_t level : {0, 1, 2, 3}) {
    // A new rig for each level, so that a bit cleared by one level cannot carry over to the next.
    BarsRig rig;
    ApplyMainBarLayout(rig.bar, level);
    const bool cleared = level == 1 || level == 2;
    // Without the bit 0x20, 864 becomes 832 and, for the file menu, 611 becomes 579. Levels 0 and
    // 3 leave both values as built.
    EXPECT_EQ(rig.bar.FindBand(kBandMainMenu)->flags, cleared ? 864 & ~0x20 : 864) << level;
    EXPECT_EQ(rig.bar.FindBand("bFileMenu")->flags, cleared ? 611 & ~0x20 : 611) << level;
  }
  BarsRig rig;
  EXPECT_EQ(rig.bar.InterfaceText(33), "Anpassen...");
  EXPECT_EQ(rig.bar.InterfaceText(8), "Symbolleiste löschen");
}

}  // namespace
