// The command table against its readers: every tool the default bars, the
// further functions and the popup name, and every id the machine-mode groups
// switch, has a row with an icon; a click on each command's tool goes through
// the dispatcher and reaches the command's set-up.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "command_script.h"
#include "core/services/status_bar.h"
#include "core/state.h"
#include "core/text/res_text.h"
#include "drawing/commands/command_table.h"
#include "drawing/commands/engine.h"
#include "drawing/commands/state.h"
#include "drawing/mainwindow/command_dispatcher.h"
#include "drawing_fixture.h"
#include "platform/commandbar/command_bar_model.h"
#include "ui/command_rows.h"
#include "ui/icon_bar.h"
#include "ui/main_bars.h"
#include "ui/section_bars.h"
#include "ui/state.h"

namespace {

// The drawing tools of a bar: every tool whose command number is a drawing
// command or tool id, with that number (customise copies run their source).
std::vector<const CommandTool*> DrawingTools(const CommandBarModel& bar) {
  std::vector<const CommandTool*> tools;
  for (int32_t i = 0; i < bar.ToolCount(); ++i) {
    const CommandTool& tool = bar.ToolAt(i);
    const int32_t n = tool.commandNumber != 0 ? tool.commandNumber : tool.id;
    if (n >= 1000 && n <= 1999) tools.push_back(&tool);
  }
  return tools;
}

int32_t CommandOf(const CommandTool& tool) { return tool.commandNumber != 0 ? tool.commandNumber : tool.id; }

class CommandTableTest : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    ResetUiState();
    ApplyMainBarLayout(mainBar, 0);
    ApplySectionBarLayout(sectionBar, 0);
  }
  CommandBarModel mainBar;
  CommandBarModel sectionBar;
};

TEST_F(CommandTableTest, EveryBarToolHasARowWithItsIconAndADispatcherRow) {
  size_t seen = 0;
  for (const CommandBarModel* bar : {&mainBar, &sectionBar}) {
    for (const CommandTool* tool : DrawingTools(*bar)) {
      const int32_t n = CommandOf(*tool);
      const CommandBarRow* row = FindCommandBarRow(n);
      ASSERT_NE(row, nullptr) << "tool " << tool->id << " runs " << n << ", which has no row";
      ASSERT_NE(FindDrawingCommand(n), nullptr) << n;
      ASSERT_NE(row->icon.name, nullptr) << n << " has no icon";
      EXPECT_EQ(tool->pictureId, row->icon.picture) << "tool " << tool->id;
      EXPECT_TRUE(HasCommandRow(n)) << n;
      // The popup's entries have captions of their own; the tools of the
      // row's id show the row's texts.
      if (tool->id == n || tool->id == n + kCustomiseCopyOffset) {
        EXPECT_EQ(tool->caption, LoadResText(row->icon.captionId)) << n;
        EXPECT_EQ(tool->tooltip, LoadResText(row->icon.tooltipId)) << n;
      }
      ++seen;
    }
  }
  EXPECT_GT(seen, 150u);
}

TEST_F(CommandTableTest, EveryRowWithAnIconOrAMachineModeFlagIsAToolOfTheDefaultBars) {
  for (const CommandBarRow& row : kCommandBarRows) {
    const bool placed = mainBar.FindTool(row.id) != nullptr || sectionBar.FindTool(row.id) != nullptr;
    if (row.icon.name != nullptr) {
      EXPECT_TRUE(placed) << row.id << " has an icon that no bar shows";
      // The tool of that id is the row's own: no other table of the bars
      // (headers, lines, menus, panels, further functions) takes the id.
      for (const CommandBarModel* bar : {&mainBar, &sectionBar}) {
        if (const CommandTool* tool = bar->FindTool(row.id)) {
          EXPECT_EQ(tool->caption, LoadResText(row.icon.captionId)) << row.id << " is another table's tool too";
          EXPECT_EQ(tool->pictureId, row.icon.picture) << row.id;
        }
      }
    }
    if (row.Has(kOffForTurning) || row.Has(kOffOnLathe)) {
      EXPECT_NE(mainBar.FindTool(row.id), nullptr) << row.id << " is switched by the machine mode";
      EXPECT_NE(row.icon.name, nullptr) << row.id;
    }
    // A row that a tool starts, or a further function, is something a click reaches.
    const DrawingCommand* command = FindDrawingCommand(row.id);
    ASSERT_NE(command, nullptr) << row.id;
    if (command->toolAction != nullptr || row.Has(kFurtherFunction)) {
      EXPECT_NE(row.icon.name, nullptr) << row.id << " can be started but has no icon";
    }
  }
}

TEST_F(CommandTableTest, TheEngineAndTheBarsReadTheSameRows) {
  const std::span<const DrawingCommand> rows = DrawingCommands();
  ASSERT_EQ(rows.size(), kCommandBarRows.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].id, kCommandBarRows[i].id);
    EXPECT_EQ(rows[i].titleText, kCommandBarRows[i].titleText);
    EXPECT_EQ(rows[i].flags, kCommandBarRows[i].flags);
    // A command has its texts; a tool that is no command nothing the engine shows.
    if (rows[i].IsCommand()) {
      EXPECT_NE(rows[i].promptText, 0) << rows[i].id;
    } else {
      EXPECT_EQ(FindCadFunctionRow(rows[i].id), nullptr);
      EXPECT_EQ(rows[i].firstClick, nullptr);
      EXPECT_EQ(rows[i].laterClick, nullptr);
      EXPECT_NE(rows[i].toolAction, nullptr) << rows[i].id;
    }
  }
}

// Every id up to the one after the last row, looked up, gives the row a
// walk over the table finds: an id between the rows or after them (the one
// the next command would take) is none, as the engine and the dispatcher
// refuse it.
TEST_F(CommandTableTest, EveryIdFindsTheRowTheTableHoldsAndAFreeIdNone) {
  const std::span<const DrawingCommand> rows = DrawingCommands();
  ASSERT_FALSE(rows.empty());
  const int32_t next = rows.back().id + 1;
  size_t free = 0;
  for (int32_t id = -1; id <= next; ++id) {
    const auto held = std::find_if(rows.begin(), rows.end(), [id](const DrawingCommand& r) { return r.id == id; });
    if (held == rows.end()) {
      EXPECT_EQ(FindDrawingCommand(id), nullptr) << id;
      EXPECT_EQ(FindCommandBarRow(id), nullptr) << id;
      EXPECT_FALSE(HasCommandIcon(id)) << id;
      if (id >= 1000 && id <= 1999) {
        EXPECT_FALSE(HasCommandRow(id)) << id;
        ++free;
      }
      continue;
    }
    const size_t index = static_cast<size_t>(held - rows.begin());
    EXPECT_EQ(FindDrawingCommand(id), &*held) << id;
    EXPECT_EQ(FindCommandBarRow(id), &kCommandBarRows[index]) << id;
    EXPECT_EQ(FindCadFunctionRow(id), held->IsCommand() ? &*held : nullptr) << id;
  }
  EXPECT_GT(free, 0u) << "no id between 1000 and 1999 is free of a row";
}

// Each command a tool of the main bars starts, clicked through the
// dispatcher on a turning drawing (the turning tools act only there), with
// every dialog its set-up opens confirmed: the command is active and shows
// its title.
TEST_F(CommandTableTest, AClickOnEveryCommandToolReachesItsSetUp) {
  CommandScript script(ui);
  MainWindowView view;
  MainServices services;
  MainWindowContext ctx{mainBar, view, services};
  std::set<int32_t> reached;
  for (const CommandTool* tool : DrawingTools(mainBar)) {
    const int32_t n = CommandOf(*tool);
    const DrawingCommand* row = FindCadFunctionRow(n);
    if (row == nullptr || tool->id != n) continue;  // tools that act at once; copies
    // The section interpolation is started by the program's host once the
    // model has sections; the script's host has none.
    if (n == 1071) continue;
    SetActiveCadFunction(0);
    gLatheMode = -1;
    gToolClicksEnabled = -1;
    script.host.answers.assign(4, true);
    CommandTool clicked = *tool;
    abMain_ToolClick(ctx, clicked);
    EXPECT_EQ(gCadFunction, n) << "tool " << n << " did not start its command";
    EXPECT_EQ(GetStatusPanelText(kPanelTitle), LoadResText(row->titleText)) << n;
    reached.insert(n);
  }
  // The families the bars hold: lines, dialogs, gears, the thread, the turning tools, further functions.
  for (int32_t id : {1012, 1046, 1047, 1052, 1058, 1060, 1076, 1085, 1117, 1134, 1135, 1138, 1143})
    EXPECT_EQ(reached.count(id), 1u) << id;
}

}  // namespace
