// Layout blocks of the command-bar control: the default bars come back
// unchanged, and every kind of broken block is refused with the control left
// as it was.
#include <gtest/gtest.h>

#include "platform/commandbar/command_bar_layout.h"
#include "ui/bar_layout_file.h"
#include "ui/bars_fixture.h"
#include "ui/section_bars.h"

namespace {

// Checks that layout blocks survive a save and a load, and that LoadLayout refuses damaged ones.
// The first two tests compare control dumps before and after the trip. The refusal test starts
// from one small valid block, damages it in one way per case through Replace, and expects a reason
// and an untouched control each time.
TEST(BarLayoutBlock, DefaultMainAndSectionBarsComeBackUnchanged) {
  BarsRig rig;
  CommandBarModel section;
  BuildSectionIconMenu(section);
  BuildSectionStatusBar(section);
  for (CommandBarModel* bar : {&rig.bar, &section}) {
    const std::string block = SaveLayout(*bar);
    CommandBarModel loaded;
    ASSERT_TRUE(LoadLayout(loaded, block, nullptr));
    EXPECT_EQ(loaded.Dump(), bar->Dump());
    // Saving the loaded control again must give the same text, which also catches a field that the
    // dump does not show.
    EXPECT_EQ(SaveLayout(loaded), block);
  }
}

TEST(BarLayoutBlock, TextsWithQuotesBackslashesAndLineBreaksSurvive) {
  CommandBarModel bar;
  bar.SetInterfaceText(9, "Wollen Sie 'a \"b\"' \\ wirklich\nlöschen?\t");
  CommandTool& tool = bar.AddTool(1012, "tLine");
  tool.caption = "Ge\"ra\\de\r";
  CommandBand& band = bar.AddBand("b x");
  band.caption = "Private Symbolleiste 1";
  bar.InsertTool(band, 1012);
  // The same tool is placed twice on purpose: two placements share one tool record and both must
  // come back.
  bar.InsertTool(band, 1012);
  CommandBarModel loaded;
  ASSERT_TRUE(LoadLayout(loaded, SaveLayout(bar), nullptr));
  EXPECT_EQ(loaded.Dump(), bar.Dump());
}

// A block with one tool 5 on band "b" and the band "s" with the panels.
std::string SmallBlock() {
  // The block meets the main window's requirement, with panels 800, 801 and 802 on bMainStatusBar,
  // so a damaged copy fails for its own damage and not for a missing panel.
  CommandBarModel bar;
  bar.AddTool(5, "t");
  for (int32_t id : {800, 801, 802}) bar.AddTool(id, "l");
  CommandBand& b = bar.AddBand("b");
  bar.InsertTool(b, 5);
  CommandBand& s = bar.AddBand("bMainStatusBar");
  for (int32_t id : {800, 801, 802}) bar.InsertTool(s, id);
  return SaveLayout(bar);
}

std::string Replace(std::string text, const std::string& from, const std::string& to) {
  // Only the first match is replaced. A pattern that is not found fails the test, as the case
  // would otherwise run on an undamaged block.
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

TEST(BarLayoutBlock, BrokenBlocksAreRefusedAndTheControlStays) {
  const std::string good = SmallBlock();
  // Cuts the record of tool 5 without its line break, for the cases that repeat it.
  const std::string toolLine = good.substr(good.find("tool id=5"), good.find('\n', good.find("tool id=5")) - good.find("tool id=5"));
  struct Case {
    const char* what;
    std::string block;
  };
  // The byte string passes its length 5 because it holds a zero byte. The repeated band takes its
  // line break along (+ 1), and the tool placed after the bands gets id 6 so that its position is
  // wrong and not its id.
  const Case cases[] = {
      {"empty", ""},
      {"another program's bytes", std::string("\x01\x02\x03\x00\xff", 5)},
      {"other version", Replace(good, "zarn-command-bar-layout 1", "zarn-command-bar-layout 2")},
      {"cut short", good.substr(0, good.size() - 7)},
      {"unknown record", good + "widget id=1\n"},
      {"control type out of range", Replace(good, "type=0 style", "type=7 style")},
      {"flag not 0 or 1", Replace(good, "enabled=1", "enabled=2")},
      {"missing field", Replace(good, " look=0", "")},
      {"unknown field", Replace(good, " look=0", " look=0 colour=3")},
      {"number with rubbish", Replace(good, "id=5 ", "id=5x ")},
      {"open quote", Replace(good, "name=\"t\"", "name=\"t")},
      {"bad escape", Replace(good, "name=\"t\"", "name=\"\\q\"")},
      {"band kind out of range", Replace(good, "kind=0", "kind=4")},
      {"four band settings", Replace(good, "settings=0,0,0,0,0", "settings=0,0,0,0")},
      {"placement of a missing tool", Replace(good, "tools=5", "tools=5,6")},
      {"tool id twice", Replace(good, toolLine, toolLine + "\n" + toolLine)},
      {"band name twice", good + good.substr(good.find("band name=\"b\""), good.find('\n', good.find("band name=\"b\"")) - good.find("band name=\"b\"") + 1)},
      {"sub-band missing", Replace(good, "subband=\"\"", "subband=\"bNowhere\"")},
      {"tool after bands", good + Replace(toolLine, "id=5", "id=6") + "\n"},
      {"no status bar", Replace(good, "bMainStatusBar", "bOtherBar")},
      {"status bar without 800", Replace(good, "tools=800,801,802", "tools=801,802")},
      {"status bar without 801", Replace(good, "tools=800,801,802", "tools=800,802")},
      {"status bar without 802", Replace(good, "tools=800,801,802", "tools=800,801")},
      {"801 on another band", Replace(Replace(good, "tools=800,801,802", "tools=800,802"), "tools=5", "tools=5,801")},
      {"larger than 8 MiB", good + std::string(kMaxLayoutBytes, '#')},
  };
  for (const Case& c : cases) {
    // A new rig for each case keeps one case from affecting the next.
    BarsRig rig;
    const std::string before = rig.bar.Dump();
    std::string reason;
    EXPECT_FALSE(LoadLayout(rig.bar, c.block, &MainLayoutRequirement(), &reason)) << c.what;
    EXPECT_FALSE(reason.empty()) << c.what;
    EXPECT_EQ(rig.bar.Dump(), before) << c.what;
  }
  CommandBarModel bar;
  // The undamaged block loads under the same requirement, which shows that the refusals above come
  // from the damage.
  EXPECT_TRUE(LoadLayout(bar, good, &MainLayoutRequirement()));
}

}  // namespace
