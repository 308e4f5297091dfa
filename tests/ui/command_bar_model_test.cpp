// The command-bar control's data: one tool list with placements on bands,
// lookups by id and by text, the nested sub-band removal and the dump.
#include "platform/commandbar/command_bar_model.h"

#include <gtest/gtest.h>

#include <string>

#include "ui/bar_rows.h"

namespace {

TEST(CommandBarModelTest, AToolStandsOnSeveralBandsAndEveryPlacementSharesIt) {
  CommandBarModel bar;
  CommandBand& a = bar.AddBand("bA");
  CommandBand& b = bar.AddBand("bB");
  bar.AddTool(7, "tSeven").caption = "Sieben";
  ASSERT_TRUE(bar.InsertTool(a, 7));
  // The same tool may stand on one band more than once; the second placement is added, not
  // ignored.
  ASSERT_TRUE(bar.InsertTool(a, 7));
  ASSERT_TRUE(bar.InsertTool(b, 7, 0));
  EXPECT_FALSE(bar.InsertTool(b, 8)) << "a placement needs a tool";
  EXPECT_EQ(a.tools, (std::vector<int32_t>{7, 7}));
  // There is one tool behind all three placements, so a single call disables it everywhere, and
  // the tool count stays at 1.
  bar.SetEnabled(7, false);
  EXPECT_FALSE(bar.FindTool(7)->enabled);
  EXPECT_EQ(bar.ToolCount(), 1);
}

TEST(CommandBarModelTest, AddingAnExistingIdResetsThatToolInPlace) {
  CommandBarModel bar;
  bar.AddTool(1, "tOne");
  CommandTool& first = bar.AddTool(2, "tTwo");
  // Values away from the defaults, so that a field the reset forgot would show up below.
  first.caption = "x";
  first.visible = false;
  first.commandNumber = 55;
  CommandTool& again = bar.AddTool(2, "tTwoAgain");
  // Same address: a reference taken before the second AddTool still points at the tool, now with
  // fresh contents.
  EXPECT_EQ(&again, &first);
  EXPECT_EQ(again.name, "tTwoAgain");
  EXPECT_EQ(again.caption, "");
  EXPECT_TRUE(again.visible);
  // A new tool's command number starts out equal to its id, so 55 gives way to 2.
  EXPECT_EQ(again.commandNumber, 2);
  EXPECT_EQ(bar.ToolCount(), 2);
  EXPECT_EQ(bar.ToolAt(1).id, 2) << "the tool keeps its place in the list";
}

TEST(CommandBarModelTest, ToolsByKeyAndMisses) {
  CommandBarModel bar;
  bar.AddTool(2112, "miFileExit");
  ASSERT_NE(bar.FindTool("2112"), nullptr);
  // The whole text must be a number: blanks at either end or a letter inside make it a miss.
  // "99999" is well formed but belongs to no tool.
  for (const char* bad : {"", "21x2", " 2112", "2112 ", "99999", "-"})
    EXPECT_EQ(bar.FindTool(std::string(bad)), nullptr) << bad;
  // Setters report a missing tool or band by returning false and create nothing.
  EXPECT_FALSE(bar.SetVisible(4711, false));
  EXPECT_FALSE(bar.SetBandVisible("bNone", false));
}

// A menu row's key column reaches its tool, and the tool is found by its
// key with exactly its shift state; a row without a key has none.
TEST(CommandBarModelTest, AMenuRowsKeyIsItsToolsAndFindsItWithItsShiftOnly) {
  CommandBarModel bar;
  // The band comes first, because the rows are added to it by name.
  AddPopupBand(bar, "bTest", "Test", kPopupFlags);
  constexpr BarRow rows[] = {
      {.id = 9001, .name = "miKeyed", .fixedCaption = "&Mit Taste", .key = {118, 2}},  // Ctrl+F7
      {.id = 9002, .name = "miPlain", .fixedCaption = "&Ohne"},
  };
  AddMenuRows(bar, "bTest", "Test", rows);
  ASSERT_NE(bar.FindTool(9001), nullptr);
  EXPECT_EQ(bar.FindTool(9001)->key, 118);
  EXPECT_EQ(bar.FindTool(9001)->keyShift, 2);
  EXPECT_EQ(bar.FindTool(9002)->key, 0);
  struct Row {
    int16_t key, shift;
    int32_t finds;  // 0: none
  } const presses[] = {{118, 2, 9001}, {118, 0, 0}, {118, 3, 0}, {117, 2, 0}, {0, 0, 0}};
  for (const Row& r : presses) {
    // The shift state must match exactly: 3 contains the 2 of the stored key and still finds
    // nothing. Key 0 finds nothing either, although miPlain stores 0 for having no key.
    const CommandTool* found = bar.FindToolByKey(r.key, r.shift);
    EXPECT_EQ(found ? found->id : 0, r.finds) << r.key << " shift " << r.shift;
  }
  EXPECT_NE(bar.Dump().find("key=118 keyshift=2"), std::string::npos) << bar.Dump();
}

TEST(CommandBarModelTest, ChangesReachTheView) {
  CommandBarModel bar;
  std::vector<int32_t> changes;
  // Listening starts before the band and the tool are added, so the expected list also shows that
  // adding them reports nothing.
  bar.changed = [&](int32_t id) { changes.push_back(id); };
  bar.AddBand("bA");
  bar.AddTool(5, "t");
  bar.SetChecked(5, true);
  bar.SetChecked(6, true);  // missing: no change
  bar.SetBandVisible("bA", false);
  // A change to one tool is reported with its id, a change to a band with 0.
  EXPECT_EQ(changes, (std::vector<int32_t>{5, 0}));
}

TEST(CommandBarModelTest, ChangedIdsMoveEveryPlacement) {
  CommandBarModel bar;
  CommandBand& a = bar.AddBand("bA");
  bar.AddTool(20001, "t");
  bar.AddTool(3, "u");
  bar.InsertTool(a, 20001);
  // Id 3 belongs to another tool, so the change is refused and 20001 stays as it is, ready for the
  // next call.
  EXPECT_FALSE(bar.ChangeToolId(20001, 3)) << "ids stay unique";
  ASSERT_TRUE(bar.ChangeToolId(20001, 1));
  // The band stores ids, not tools, so its list has to be rewritten together with the tool;
  // otherwise it would name an id that no longer exists.
  EXPECT_EQ(bar.FindBand("bA")->tools, std::vector<int32_t>{1});
  EXPECT_EQ(bar.FindTool(20001), nullptr);
}

TEST(CommandBarModelTest, SubBandsGoDepthFirstAndTheNamedBandStays) {
  CommandBarModel bar;
  // bTop -> bOne -> bDeep, bTop -> bTwo; bOther is opened by nothing.
  const struct {
    const char* band;
    int32_t id;
    const char* opens;
  } rows[] = {{"bTop", 1, "bOne"}, {"bTop", 2, "bTwo"}, {"bOne", 3, "bDeep"}, {"bDeep", 4, ""},
              {"bTwo", 5, "bTop"}, {"bOther", 6, ""}};
  for (const auto& row : rows) {
    // bTop has two rows, so a band is created only on its first mention.
    CommandBand* band = bar.FindBand(row.band);
    if (band == nullptr) band = &bar.AddBand(row.band);
    // The sub-band name is the only link between the bands; the removal finds its way along it.
    bar.AddTool(row.id, "t").subBandName = row.opens;
    bar.InsertTool(*band, row.id);
  }
  // From bTop the walk reaches bOne and through it bDeep, then bTwo. bOther is on no path, so it
  // survives along with bTop.
  RemoveSubBandsRecursive(bar, "bTop");
  std::vector<std::string> left;
  for (int32_t i = 0; i < bar.BandCount(); ++i) left.push_back(bar.BandAt(i).name);
  // bTwo opens bTop again: the loop ends there instead of running forever.
  EXPECT_EQ(left, (std::vector<std::string>{"bTop", "bOther"}));
}

TEST(CommandBarModelTest, TheDumpHoldsEveryPropertyOnOneLinePerRecord) {
  CommandBarModel bar;
  bar.SetInterfaceText(33, "Anpassen...");
  CommandTool& tool = bar.AddTool(1012, "tLine");
  // A quote, a backslash and a line break are the characters that could break the record; the dump
  // escapes all three, so the tool keeps to one line.
  tool.caption = "Ge\"ra\\de\nneu";
  tool.category = "CAD Standard";
  tool.pictureId = 13;
  tool.look = 2;
  CommandBand& band = bar.AddBand("bMainIconMenu");
  band.flags = 636;
  band.settings = {0, 7500, 1560, 1560, 7};
  bar.InsertTool(band, 1012);
  // The whole text is compared, so field order and spacing count too. No key fields appear here
  // because this tool has no key; they are written for a tool that has one.
  EXPECT_EQ(bar.Dump(),
            "text number=33 value=\"Anpassen...\"\n"
            "tool id=1012 name=\"tLine\" command=1012 caption=\"Ge\\\"ra\\\\de\\nneu\" tooltip=\"\" "
            "description=\"\" category=\"CAD Standard\" type=0 style=0 enabled=1 checked=0 visible=1 "
            "subband=\"\" width=0 look=2 panela=0 panelb=0 picture=13\n"
            "band name=\"bMainIconMenu\" caption=\"\" type=0 flags=636 dock=0 visible=1 kind=0 customize=0 "
            "settings=0,7500,1560,1560,7 tools=1012\n");
}

}  // namespace
