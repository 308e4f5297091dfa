// The page engine over every line of the transition table: the choice and
// the test flags in; the answer, the side effects in order, the following
// call and the history's tail out. Then Back, Cancel, closing and the dead
// ends.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "wizard/page_engine.h"
#include "wizard/state.h"

namespace {

// Records what the engine asks of the window.
class RecordingView final : public WizardPageView {
 public:
  WizardChoice choice;
  // Each request is logged in call order, so a test can check which effects ran and also that the
  // model is applied before the windows are unloaded.
  std::vector<std::string> calls;

  WizardChoice ReadChoice() override { return choice; }
  void HideWizardPageControls() override { calls.push_back("hide-controls"); }
  void HideWindow() override { calls.push_back("hide-window"); }
  void ShowPage(int32_t page) override {
    calls.push_back("show " + std::to_string(page));
    // The fake moves the current page itself, so a later Next, Back or Cancel on the same view
    // starts from the page just shown.
    gWizardPage = page;
  }
  void UnloadWindows() override { calls.push_back("unload"); }
  void RestoreMainToolStates() override { calls.push_back("restore-tools"); }
  // This and the technology save are only logged; no settings or files change, which lets the rows
  // of pages 121 and 130 run without any folders.
  void ApplyMachineModelDefaults() override { calls.push_back("apply-model"); }
  void SaveWizardTechnoDefaults() override { calls.push_back("save-techno"); }

  // The calls after the hiding every Next starts with.
  std::string Outcome() const {
    // The two hide entries are dropped wherever they stand, not just at the front:
    // "hide-controls", "hide-window", "show 5" gives "show 5". A test that cares about the hiding
    // must look at calls itself.
    std::string s;
    for (const std::string& c : calls) {
      if (c == "hide-controls" || c == "hide-window") continue;
      if (!s.empty()) s += ", ";
      s += c;
    }
    return s;
  }
};

// The table test writes this into the page's answer before Next. It lies outside the real answers,
// so an untouched answer can be told from a stored 0, or from the -1 that page 109 stores when no
// list entry is chosen.
constexpr int16_t kKeep = -999;  // the answer keeps its value

// The rows of kCases fill these fields by position. A new field therefore belongs at the end with
// a default, as spindleOffFailed does, which a single row of page 119 sets; inserted earlier, it
// would shift the values of the rows.
struct Case {
  int32_t page;
  // Indices into WizardChoice::option. More than one may be set: page 4 with 3 and 2 expects the
  // answer 2, whatever order the row names them in.
  std::vector<int> options;  // set option buttons
  // The selected list entry counted from 0; -1 means none is selected.
  int32_t list = -1;
  // Flags: controller found, the ports tried (bit n: port n + 1), test stopped.
  bool found = false;
  // 15 stands for all four ports tried and 7 for ports 1 to 3. With no controller found, 15 leads
  // page 112 to 113, while 7 leads it to 127.
  int tried = 0;
  // Stopping outranks the other results on page 112: the row with a controller found, all ports
  // tried and the test stopped expects page 110.
  bool stopped = false;
  // Read by page 12 in place of a choice: shape 2 leads on to page 40, shape 13 shows page 12
  // again.
  int32_t shape = 0;
  int16_t answer = kKeep;
  std::string outcome;  // effects and the following call, as recorded
  // Empty for the rows that close the wizard, since closing cuts the history back to slot 0. The
  // test pages 112, 114 and 119 expect {99}: they move on without putting themselves on the
  // history.
  std::vector<int32_t> historyTail;  // the history after Next, without slot 0
  bool spindleOffFailed = false;     // the spindle test could not switch off
};

// GoogleTest finds this by argument-dependent lookup and prints it for a failed case instead of
// the raw bytes of the struct.
void PrintTo(const Case& c, std::ostream* os) { *os << "page " << c.page << " -> " << c.outcome; }

// GoogleTest needs unique parameter names without characters such as a minus sign, so a list of -1
// is left out and the index is appended. The first row becomes "p4_o0_0". The two rows of page 119
// differ only in the spindle flag, which is not in the name, so the index alone keeps them apart.
std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
  const Case& c = info.param;
  std::string name = "p" + std::to_string(c.page) + "_";
  for (int o : c.options) name += "o" + std::to_string(o);
  if (c.list >= 0) name += "l" + std::to_string(c.list);
  if (c.found) name += "found";
  if (c.tried) name += "tried" + std::to_string(c.tried);
  if (c.stopped) name += "stopped";
  if (c.shape) name += "shape" + std::to_string(c.shape);
  return name + "_" + std::to_string(info.index);
}

// Next runs from a history that holds page 99 (no page of its own), so the
// tail shows whether the page put itself on it. A dead end shows the page
// again, off the history.
const std::vector<Case> kCases = {
    {4, {0}, -1, false, 0, false, 0, 0, "show 5", {99, 4}},
    {4, {1}, -1, false, 0, false, 0, 1, "show 4", {99}},
    {4, {3, 2}, -1, false, 0, false, 0, 2, "show 4", {99}},
    {4, {}, -1, false, 0, false, 0, kKeep, "show 4", {99}},
    {5, {0}, -1, false, 0, false, 0, 0, "show 10", {99, 5}},
    {5, {1}, -1, false, 0, false, 0, 1, "show 5", {99}},
    {10, {0}, -1, false, 0, false, 0, 0, "show 12", {99, 10}},
    {10, {1}, -1, false, 0, false, 0, 1, "show 12", {99, 10}},
    {10, {2}, -1, false, 0, false, 0, 2, "show 12", {99, 10}},
    {10, {3}, -1, false, 0, false, 0, 3, "show 12", {99, 10}},
    {10, {4}, -1, false, 0, false, 0, 4, "show 12", {99, 10}},
    {10, {}, -1, false, 0, false, 0, kKeep, "show 12", {99, 10}},
    {12, {}, -1, false, 0, false, 2, kKeep, "show 40", {99, 12}},
    {12, {}, -1, false, 0, false, 13, kKeep, "show 12", {99}},
    {13, {2}, -1, false, 0, false, 0, kKeep, "unload, restore-tools", {}},
    {40, {}, -1, false, 0, false, 0, kKeep, "show 41", {99, 40}},
    {41, {}, -1, false, 0, false, 0, kKeep, "show 13", {99, 41}},
    {100, {}, -1, false, 0, false, 0, kKeep, "show 101", {99, 100}},
    {101, {0}, -1, false, 0, false, 0, 0, "show 115", {99, 101}},
    {101, {1}, -1, false, 0, false, 0, 1, "unload, restore-tools", {}},
    {101, {}, -1, false, 0, false, 0, kKeep, "show 101", {99}},
    {102, {0}, -1, false, 0, false, 0, 0, "show 104", {99, 102}},
    {102, {1}, -1, false, 0, false, 0, 1, "show 103", {99, 102}},
    {103, {}, -1, false, 0, false, 0, 0, "unload, restore-tools", {}},
    {104, {}, 2, false, 0, false, 0, 2, "show 106", {99, 104}},
    {104, {}, 12, false, 0, false, 0, 12, "show 106", {99, 104}},
    {105, {}, -1, false, 0, false, 0, 0, "show 125", {99, 105}},
    {106, {0}, -1, false, 0, false, 0, 0, "show 111", {99, 106}},
    {106, {1}, -1, false, 0, false, 0, 1, "show 111", {99, 106}},
    {107, {0}, -1, false, 0, false, 0, 0, "show 108", {99, 107}},
    {107, {1}, -1, false, 0, false, 0, 1, "show 108", {99, 107}},
    {107, {}, -1, false, 0, false, 0, kKeep, "show 108", {99, 107}},
    {108, {}, -1, false, 0, false, 0, 0, "show 109", {99, 108}},
    {109, {}, 0, false, 0, false, 0, 0, "show 112", {99, 109}},
    {109, {}, -1, false, 0, false, 0, -1, "show 112", {99, 109}},
    {110, {0}, -1, false, 0, false, 0, 0, "show 112", {99, 110}},
    {110, {1}, -1, false, 0, false, 0, 1, "show 113", {99, 110}},
    {111, {}, -1, false, 0, false, 0, 0, "show 105", {99, 111}},
    {112, {}, -1, true, 1, false, 0, 0, "show 126", {99}},
    {112, {}, -1, false, 15, false, 0, 0, "show 113", {99}},
    {112, {}, -1, false, 7, false, 0, 0, "show 127", {99}},
    {112, {}, -1, true, 15, true, 0, 0, "show 110", {99}},
    {113, {}, -1, false, 0, false, 0, 0, "unload, restore-tools", {}},
    {114, {}, -1, false, 0, true, 0, 0, "show 124", {99}},
    {114, {}, -1, false, 0, false, 0, 0, "show 118", {99}},
    {115, {}, -1, false, 0, false, 0, 0, "show 102", {99, 115}},
    {116, {}, -1, false, 0, false, 0, 0, "show 117", {99, 116}},
    {117, {}, -1, false, 0, false, 0, 0, "show 129", {99, 117}},
    {118, {0}, -1, false, 0, false, 0, 0, "show 116", {99, 118}},
    {118, {1}, -1, false, 0, false, 0, 1, "show 123", {99, 118}},
    {118, {2}, -1, false, 0, false, 0, 2, "show 123", {99, 118}},
    {118, {3}, -1, false, 0, false, 0, 3, "show 121", {99, 118}},
    {119, {}, -1, false, 0, false, 0, 0, "show 120", {99}},
    {119, {}, -1, false, 0, false, 0, 0, "show 122", {99}, true},
    {120, {0}, -1, false, 0, false, 0, 0, "show 130", {99, 120}},
    {120, {1}, -1, false, 0, false, 0, 1, "show 122", {99, 120}},
    {121, {0}, -1, false, 0, false, 0, 0, "apply-model, unload, restore-tools", {}},
    {121, {1}, -1, false, 0, false, 0, 1, "unload, restore-tools", {}},
    {121, {}, -1, false, 0, false, 0, kKeep, "unload, restore-tools", {}},
    {122, {}, -1, false, 0, false, 0, 0, "unload, restore-tools", {}},
    {123, {}, -1, false, 0, false, 0, 0, "show 128", {99, 123}},
    {124, {0}, -1, false, 0, false, 0, 0, "show 114", {99, 124}},
    {124, {1}, -1, false, 0, false, 0, 1, "show 113", {99, 124}},
    {125, {}, -1, false, 0, false, 0, 0, "show 107", {99, 125}},
    {126, {}, -1, false, 0, false, 0, 0, "show 114", {99, 126}},
    {127, {}, -1, false, 0, false, 0, 0, "show 109", {99, 127}},
    {128, {}, -1, false, 0, false, 0, 0, "show 119", {99, 128}},
    {129, {}, -1, false, 0, false, 0, 0, "show 123", {99, 129}},
    {130, {0}, -1, false, 0, false, 0, 0, "apply-model, save-techno, unload, restore-tools", {}},
    {130, {1}, -1, false, 0, false, 0, 1, "unload, restore-tools", {}},
    {130, {}, -1, false, 0, false, 0, kKeep, "unload, restore-tools", {}},
    {131, {}, -1, false, 0, false, 0, 0, "unload, restore-tools", {}},
};

// Puts the case's test flags and shape into the wizard state; its choice.
WizardChoice Arrange(const Case& c) {
  WizardChoice choice;
  for (int o : c.options) choice.option[static_cast<size_t>(o)] = true;
  choice.listIndex = c.list;
  // Set flags are held as -1 and clear ones as 0. Both values are written for each flag, so
  // nothing from an earlier case shows through.
  gWizardControllerFound = c.found ? -1 : 0;
  // The mask is taken before the conditional: tried 7 sets ports 1, 2 and 3 to -1 and leaves port
  // 4 at 0.
  gWizardPort1Tried = c.tried & 1 ? -1 : 0;
  gWizardPort2Tried = c.tried & 2 ? -1 : 0;
  gWizardPort3Tried = c.tried & 4 ? -1 : 0;
  gWizardPort4Tried = c.tried & 8 ? -1 : 0;
  gWizardTestStopped = c.stopped ? -1 : 0;
  gWizardShapeType = c.shape;
  gWizardSpindleOffFailed = c.spindleOffFailed ? -1 : 0;
  return choice;
}

class TransitionTable : public ::testing::TestWithParam<Case> {
 protected:
  // The wizard state is global, so it is reset before the case and again afterwards, for the tests
  // that follow in the same program.
  void SetUp() override { ResetWizardState(); }
  void TearDown() override { ResetWizardState(); }
};

TEST_P(TransitionTable, NextStoresTheAnswerRunsTheEffectsAndShowsTheFollowingPage) {
  const Case& c = GetParam();
  RecordingView view;
  view.choice = Arrange(c);
  gWizardModel = "Modell 7";
  // Slot 0 is the fixed bottom of the history; page 99 above it is the entry whose fate the tail
  // reveals.
  gWizardHistory = {0, 99};
  gWizardPage = c.page;
  // Has to come before Next, which may overwrite the value; the expected answer kKeep then means
  // that nothing was stored.
  SetWizardAnswer(c.page, kKeep);

  WizardNextPage(view);

  // at() throws when a call is missing, which fails the test instead of reading past the end of
  // the vector.
  EXPECT_EQ(view.calls.at(0), "hide-controls");
  EXPECT_EQ(view.calls.at(1), "hide-window");
  EXPECT_EQ(view.Outcome(), c.outcome);
  EXPECT_EQ(WizardAnswer(c.page), c.answer);
  // Skips slot 0, which must therefore still be there; after closing the history is {0} and the
  // tail is empty.
  std::vector<int32_t> tail(gWizardHistory.begin() + 1, gWizardHistory.end());
  EXPECT_EQ(tail, c.historyTail);
}

INSTANTIATE_TEST_SUITE_P(EveryLine, TransitionTable, ::testing::ValuesIn(kCases), CaseName);

// Every line of the table is reached by a case above.
TEST(TransitionTableCover, EveryLineHasACase) {
  // Rows are told apart by address, so the search and WizardTransitionTable() must hand out the
  // same row objects, not copies.
  std::set<const WizardTransition*> reached;
  for (const Case& c : kCases) {
    ResetWizardState();
    // Arrange comes before the search because it also sets the flags and the shape in the global
    // state, on which lines such as those of page 112 depend.
    const WizardChoice choice = Arrange(c);
    int32_t found = -1;
    // A case for which no line holds gives null and covers nothing; it is kept in kCases for its
    // dead end.
    if (const WizardTransition* row = FindWizardTransition(c.page, choice, found)) reached.insert(row);
  }
  for (const WizardTransition& row : WizardTransitionTable())
    EXPECT_TRUE(reached.count(&row)) << "no case for a line of page " << row.page;
  // This test has no fixture to clear the flags left by the last case.
  ResetWizardState();
}

class PageEngine : public ::testing::Test {
 protected:
  void SetUp() override { ResetWizardState(); }
  void TearDown() override { ResetWizardState(); }
  RecordingView view;
};

TEST_F(PageEngine, NextRecordsTheResultsLaterPagesRead) {
  // A model that no row expects, so the first row passes only if Next really writes the name.
  gWizardModel = "Modell 3";
  struct Result {
    int32_t page;
    // -1 in either field means that no option, or no list entry, is chosen.
    int option, list;
    std::function<bool()> check;
  };
  // The rows build on each other, as the state is not reset between them: list entry 10 on page
  // 104 must leave the "Modell 10" that entry 9 stored just before. On page 109 the port is the
  // list index plus one, so entry 3 gives port 4 and no selection gives 0.
  const std::vector<Result> results = {
      {104, -1, 0, [] { return gWizardModel == "Modell 1"; }},
      {104, -1, 9, [] { return gWizardModel == "Modell 10"; }},
      {104, -1, 10, [] { return gWizardModel == "Modell 10"; }},  // unchanged
      {106, 0, -1, [] { return gWizardSerialNumber == -1; }},
      {106, 1, -1, [] { return gWizardSerialNumber == 0; }},
      {109, -1, 0, [] { return gWizardPort == 1; }},
      {109, -1, 3, [] { return gWizardPort == 4; }},
      {109, -1, -1, [] { return gWizardPort == 0; }},
      {118, 0, -1, [] { return gWizardSpindleKind == "Metabo"; }},
      {118, 1, -1, [] { return gWizardSpindleKind == "Schnellfrequenzspindel"; }},
      {118, 2, -1, [] { return gWizardSpindleKind == "Drehstromspindel"; }},
      {118, 3, -1, [] { return gWizardSpindleKind == "Andere"; }},
      {10, 4, -1, [] { return gWizardShapeType == 7; }},
      {10, 2, -1, [] { return gWizardShapeType == 13; }},
  };
  for (const Result& r : results) {
    // Clears the options of the previous row, which would otherwise remain set beside the new one.
    view.choice = {};
    if (r.option >= 0) view.choice.option[static_cast<size_t>(r.option)] = true;
    view.choice.listIndex = r.list;
    gWizardPage = r.page;
    WizardNextPage(view);
    EXPECT_TRUE(r.check()) << "page " << r.page << " option " << r.option << " list " << r.list;
  }
}

TEST_F(PageEngine, ANextThatLeadsNowhereShowsThePageAgainSoCancelStillWorks) {
  // Cancel decides by the kind; without it the final step would not reach the aborted page 131.
  gWizardKind = kWizardKindCommissioning;
  gWizardHistory = {0, 100};
  gWizardPage = 101;  // no option set: no line holds
  WizardNextPage(view);
  EXPECT_EQ(view.Outcome(), "show 101");
  EXPECT_EQ(gWizardHistory, (std::vector<int32_t>{0, 100}));
  // Outcome() covers the whole log, so the calls of Next have to go before Cancel is checked.
  view.calls.clear();
  CancelWizard(view);
  EXPECT_EQ(view.Outcome(), "show 131");
}

TEST_F(PageEngine, BackOnAnEmptyHistoryDoesNothing) {
  gWizardPage = 4;
  WizardPreviousPage(view);
  // Not even the hiding may run here: with no page to return to, the window would be left hidden.
  EXPECT_TRUE(view.calls.empty());
  EXPECT_EQ(gWizardHistory, (std::vector<int32_t>{0}));
}

TEST_F(PageEngine, BackShowsTheLastPageAndTakesItOff) {
  gWizardHistory = {0, 109};
  gWizardPage = 126;
  WizardPreviousPage(view);
  EXPECT_EQ(view.calls, (std::vector<std::string>{"hide-controls", "hide-window", "show 109"}));
  EXPECT_EQ(gWizardHistory, (std::vector<int32_t>{0}));
  // No answer is stored by Back.
  EXPECT_EQ(WizardAnswer(126), 0);
}

TEST_F(PageEngine, CancelByKindAndOnTheAbortedPage) {
  struct Row {
    const char* kind;
    int32_t page;
    std::string outcome;
  } rows[] = {
      {kWizardKindCommissioning, 118, "hide-controls, show 131"},
      {kWizardKindCommissioning, 131, "hide-controls, unload, restore-tools"},
      // The part design ends at once.
      {kWizardKindPartDesign, 12, "hide-controls, unload, restore-tools"},
      {"inbetriebnahme", 118, "hide-controls"},
  };
  for (const Row& r : rows) {
    view.calls.clear();
    gWizardKind = r.kind;
    gWizardPage = r.page;
    // Set anew for each row because the rows that close the wizard reset it.
    gWizardHistory = {0, 102, 104};
    CancelWizard(view);
    std::string s;
    // Joined by hand because Outcome() would drop "hide-controls". The expected strings also show
    // that Cancel, unlike Next and Back, does not hide the window. The kind in small letters
    // matches neither kind, so that row stops after hiding the controls.
    for (const std::string& c : view.calls) s += (s.empty() ? "" : ", ") + c;
    EXPECT_EQ(s, r.outcome) << r.kind << " " << r.page;
    // Cancel leaves the history to the page it shows.
    if (r.outcome.find("unload") == std::string::npos) {
      EXPECT_EQ(gWizardHistory, (std::vector<int32_t>{0, 102, 104}));
    }
  }
}

TEST_F(PageEngine, CloseResetsTheHistoryAloneAndKeepsEveryAnswer) {
  gWizardHistory = {0, 4, 5, 10};
  SetWizardAnswer(104, 6);
  gWizardModel = "Modell 7";
  gWizardPort4Tried = -1;
  gWizardKind = kWizardKindCommissioning;
  CloseWizard(view);
  // The order counts here too, and no hiding comes first: closing goes straight to unloading.
  EXPECT_EQ(view.calls, (std::vector<std::string>{"unload", "restore-tools"}));
  EXPECT_EQ(gWizardHistory, (std::vector<int32_t>{0}));
  EXPECT_EQ(WizardAnswer(104), 6);
  EXPECT_EQ(gWizardModel, "Modell 7");
  EXPECT_EQ(gWizardPort4Tried, -1);
  EXPECT_EQ(gWizardKind, kWizardKindCommissioning);
}

TEST_F(PageEngine, TheAnswersIgnorePageNumbersOutOfRange) {
  // Valid pages run from 0 to 131, so 132 is the first one beyond the end. A write outside is
  // dropped and a read there gives 0.
  for (int32_t page : {-1, 132, 100000}) {
    SetWizardAnswer(page, 7);
    EXPECT_EQ(WizardAnswer(page), 0) << page;
  }
  // The two ends of the range still hold their own values.
  SetWizardAnswer(131, 3);
  SetWizardAnswer(0, 2);
  EXPECT_EQ(WizardAnswer(131), 3);
  EXPECT_EQ(WizardAnswer(0), 2);
}

TEST_F(PageEngine, PagesOutsideTheDispatcherTableShowNothing) {
  // Numbers from the gaps between the pages and one past the last.
  for (int32_t page : {0, 3, 6, 14, 99, 132}) ShowWizardPage(view, page);
  EXPECT_TRUE(view.calls.empty());
  for (const WizardPageEntry& e : WizardDispatcherTable()) ShowWizardPage(view, e.page);
  // One call for each page that kCases also covers: 4, 5, 10, 12, 13, 40 and 41 make 7, and 100 to
  // 131 make 32, together 39. A page added to the dispatcher changes this number.
  EXPECT_EQ(view.calls.size(), 39u);
}

// While a machine job of the wizard runs, Next, Back and Cancel change nothing.
TEST_F(PageEngine, TheBusyGuardRefusesEveryMove) {
  gWizardKind = kWizardKindCommissioning;
  gWizardPage = 114;
  gWizardHistory = {0, 126};
  gWizardMachineBusy = -1;
  WizardNextPage(view);
  WizardPreviousPage(view);
  CancelWizard(view);
  // The refusal comes before any hiding, so the page stays as it is while the job runs.
  EXPECT_TRUE(view.calls.empty());
  EXPECT_EQ(gWizardHistory, (std::vector<int32_t>{0, 126}));
  // The same Next now goes through, which shows that the busy flag alone held it back and not the
  // page or the history.
  gWizardMachineBusy = 0;
  WizardNextPage(view);
  EXPECT_EQ(view.Outcome(), "show 118");
}

// The road of a controller that answers: 109 leads to the test page, which
// moves on by itself; the history ends with 109, so Back on 126 shows 109.
TEST_F(PageEngine, NestedNextOfTheConnectionTestKeepsTheTestOffTheHistory) {
  class AutoTest final : public WizardPageView {
   public:
    // An empty choice will do: page 109 leads to 112 with or without a list entry, and 112 goes by
    // the test flags.
    WizardChoice ReadChoice() override { return {}; }
    void HideWizardPageControls() override {}
    void HideWindow() override {}
    void ShowPage(int32_t page) override {
      // Must precede the nested Next, which starts from the current page: from 112 with the
      // controller found it goes on to 126.
      gWizardPage = page;
      shown.push_back(page);
      if (page == 112) {
        gWizardControllerFound = -1;
        // Runs while the outer Next from page 109 is still inside its ShowPage call. The outer
        // call must not go by gWizardPage afterwards, as that already stands at 126.
        WizardNextPage(*this);
      }
    }
    void UnloadWindows() override {}
    void RestoreMainToolStates() override {}
    std::vector<int32_t> shown;
  } view;
  gWizardHistory = {0, 108};
  gWizardPage = 109;
  WizardNextPage(view);
  EXPECT_EQ(view.shown, (std::vector<int32_t>{112, 126}));
  // Page 109 was added once by the outer Next; the nested one added nothing for 112. With 112 on
  // the history, Back from 126 would start the connection test again.
  EXPECT_EQ(gWizardHistory, (std::vector<int32_t>{0, 108, 109}));
  WizardPreviousPage(view);
  EXPECT_EQ(view.shown.back(), 109);
}

}  // namespace
