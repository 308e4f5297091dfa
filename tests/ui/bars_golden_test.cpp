// Golden cases of the main bars: each input line is one step (build, header
// click, machine mode, reset, customise, recent file, dump) and the output is
// the control's dump text where the case asks for it.
#include <gtest/gtest.h>

#include <sstream>

#include "core/state.h"
#include "drawing/state.h"
#include "startup/state.h"
#include "support/golden.h"
#include "support/verb_table.h"
#include "ui/bars_fixture.h"
#include "ui/machine_mode.h"
#include "ui/main_bars.h"
#include "ui/status_popup.h"
#include "platform/commandbar/command_bar_layout.h"
#include "ui/section_bars.h"
#include "ui/section_window.h"
#include "support/build_paths.h"

namespace {

// The dump's band record and the records of the tools it places, in order.
std::string DumpBand(const CommandBarModel& bar, const std::string& name) {
  // Replays text scripts against the main and section bars and compares the collected output with
  // golden files. RunCase reads each line's first word, finds its row in kBarsSteps and hands the
  // rest of the line to that row's handler. The handlers change the rig's control or the globals;
  // dump writes the state to the output, through DumpBand when a band is named. Steps act on what
  // earlier lines left behind, so their order in a case matters.
  const CommandBand* band = bar.FindBand(name);
  if (band == nullptr) return "no band " + name + "\n";
  std::map<std::string, std::string> tools;
  std::string bandLine;
  std::istringstream dump(bar.Dump());
  for (std::string line; std::getline(dump, line);) {
    // The key is the text between the 8 characters of "tool id=" and the next blank: "tool id=800
    // ..." is stored under "800".
    if (line.rfind("tool id=", 0) == 0) tools[line.substr(8, line.find(' ', 8) - 8)] = line;
    // The closing quote belongs to the match, so that "b" does not also find a band whose name
    // merely starts with b.
    if (line.rfind("band name=\"" + name + "\"", 0) == 0) bandLine = line;
  }
  std::string out = bandLine + "\n";
  // Follows the band's placements, so a tool placed twice is shown twice.
  for (int32_t id : band->tools) out += tools[std::to_string(id)] + "\n";
  return out;
}

// The section window's handlers over the rig's control.
class GoldenSectionHost final : public SectionWindowHost {
 public:
  explicit GoldenSectionHost(CommandBarModel& bar) : bar_(bar) {}
  CommandBarModel& SectionBar() override { return bar_; }
  // Commands and customising do nothing here, so a section click shows only what the handler
  // itself does to the bar.
  void RunSectionCommand(int32_t) override {}
  void BeginCustomizing() override {}

 private:
  CommandBarModel& bar_;
};

// The steps of a case, one row each; out collects what they show.
using BarsStep = VerbRow<void (*)(BarsRig&, std::istringstream&, const std::string& line, std::string& out)>;
// The handlers capture nothing, which lets them turn into plain function pointers in a constexpr
// table.
constexpr BarsStep kBarsSteps[] = {
    {"build",
     [](BarsRig& rig, std::istringstream& in, const std::string&, std::string&) {
       // A line without a number leaves the level at 0.
       int16_t level = 0;
       in >> level;
       ApplyMainBarLayout(rig.bar, level);
     }},
    {"section",
     [](BarsRig& rig, std::istringstream& in, const std::string&, std::string&) {
       int16_t level = 0;
       in >> level;
       ApplySectionBarLayout(rig.bar, level);
     }},
    {"section-click",
     [](BarsRig& rig, std::istringstream& in, const std::string&, std::string&) {
       int32_t id = 0;
       in >> id;
       GoldenSectionHost host(rig.bar);
       abSurfaceSchnitt_ToolClick(host, id);
     }},
    {"section-reset",
     [](BarsRig& rig, std::istringstream& in, const std::string&, std::string&) {
       std::string band;
       in >> band;
       GoldenSectionHost host(rig.bar);
       abSurfaceSchnitt_Reset(host, band);
     }},
    // Saved as a layout block and loaded back into the control.
    {"reload",
     [](BarsRig& rig, std::istringstream&, const std::string&, std::string& out) {
       const std::string block = SaveLayout(rig.bar);
       // No requirement is passed, so a control without the main status bar can be reloaded too.
       if (!LoadLayout(rig.bar, block, nullptr)) out += "reload refused\n";
     }},
    {"click",
     [](BarsRig& rig, std::istringstream& in, const std::string&, std::string&) {
       int32_t id = 0;
       in >> id;
       // An id that is not on the control is passed over, so a click on it changes nothing.
       if (CommandTool* tool = rig.bar.FindTool(id)) abMain_ToolClick(rig.ctx, *tool);
     }},
    {"mode",
     [](BarsRig& rig, std::istringstream& in, const std::string&, std::string&) {
       in >> gLatheMode >> gMachineIsLathe;
       // Both mode globals are read before the update, which works from them.
       UpdateToolsForMachineMode(rig.bar);
     }},
    {"window", [](BarsRig&, std::istringstream& in, const std::string&, std::string&) { in >> gMainWindowMode; }},
    {"reset",
     [](BarsRig& rig, std::istringstream& in, const std::string&, std::string&) {
       std::string band;
       in >> band;
       abMain_Reset(rig.ctx, band);
     }},
    {"place",
     [](BarsRig& rig, std::istringstream& in, const std::string&, std::string&) {
       int32_t id = 0;
       std::string band;
       in >> id >> band;
       if (CommandBand* b = rig.bar.FindBand(band)) rig.bar.InsertTool(*b, id);
     }},
    {"customize-end",
     [](BarsRig& rig, std::istringstream&, const std::string&, std::string&) { abMain_CustomizeEnd(rig.ctx, true); }},
    {"recent",
     [](BarsRig& rig, std::istringstream& in, const std::string&, std::string&) {
       size_t index = 0;
       std::string path;
       in >> index >> path;
       // An index past the list stores nothing, but the menu is still refreshed.
       if (index < gRecentFiles.size()) gRecentFiles[index] = path;
       RefreshRecentFileMenu(rig.bar);
     }},
    {"dump",
     [](BarsRig& rig, std::istringstream& in, const std::string& line, std::string& out) {
       std::string band;
       in >> band;
       // The step's line is written before its dump, so several dumps in one golden file can be
       // told apart.
       out += "# " + line + "\n";
       out += band.empty() ? rig.bar.Dump() : DumpBand(rig.bar, band);
     }},
};
// A word listed twice stops the build, as a lookup by word could reach only one of the two rows.
static_assert(VerbsUnique(kBarsSteps));

// Runs one case; a line it does not understand ends up in the output.
std::string RunCase(const std::vector<std::string>& input) {
  BarsRig rig;
  // The rig comes with the default bars; they are removed so that a case starts from an empty
  // control and builds what it needs. The globals keep the start values the rig gave them.
  rig.bar.RemoveAllBands();
  rig.bar.RemoveAllTools();
  std::string out;
  for (const std::string& line : input) {
    std::istringstream in(line);
    std::string step;
    in >> step;
    // Blank lines have no first word and are skipped.
    if (step.empty()) continue;
    const BarsStep* row = FindVerb(kBarsSteps, step);
    if (row != nullptr) row->handler(rig, in, line, out);
    else out += "step not understood: " + line + "\n";
  }
  return out;
}

class BarsGoldenTest : public ::testing::TestWithParam<std::string> {};

TEST_P(BarsGoldenTest, DumpMatches) {
  const std::string dir = std::string(TestSourceDir()) + "/tests/golden/bars/" + GetParam();
  std::vector<std::string> input;
  ASSERT_TRUE(ReadGoldenLines(dir + "/input", input));
  EXPECT_TRUE(MatchesGolden(dir, RunCase(input)));
}

// The cases come from the folders found under tests/golden/bars, so a new case needs no change
// here.
INSTANTIATE_TEST_SUITE_P(Cases, BarsGoldenTest,
                         ::testing::ValuesIn(GoldenCases(std::string(TestSourceDir()) + "/tests/golden/bars")),
                         GoldenCaseName);

}  // namespace
