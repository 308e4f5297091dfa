// The helpers the technology windows share: tab kinds by caption, strategy
// lists, the step lists of an STL pass and their divider, the dispensing
// tabs and the relay tool tips.
#include <gtest/gtest.h>

#include "cam/techno/state.h"
#include "cam/techno/techno_list_helpers.h"
#include "cam/techno/techno_sections.h"
#include "core/state.h"
#include "core/techno_state.h"
#include "machine/settings_names.h"
#include "techno_fixture.h"

namespace {

using TechnoListHelpersTest = TechnoTest;

// The helpers are called directly on the global dialog models, mostly without filling a whole
// dialog first. Each test sets up list entries, a selection or a mode, calls the helper and reads
// back the entries and the selected index. Several helpers are called twice or on lists already
// filled, because the windows refill the same controls and must neither collect duplicates nor
// lose a selection that still applies. The step list tests rest on the tool radius in hundredths,
// whose whole divisors make up the list.
TEST_F(TechnoListHelpersTest, TabKindFollowsTheCaptionNotThePosition) {
  TechnoDialogModel& w = frmTechnoRel7;
  struct Case {
    std::vector<std::string> tabs;
    int selected;
    int16_t kind;
  };
  const Case cases[] = {
      {{"Bearbeitung", "Eintauchen", "Steuerung"}, 1, 4},
      {{"Eintauchen", "Bearbeitung"}, 0, 4},
      {{"Bearbeitung", "Steuerung", "Punkt-/Bahn-Dosierung", "Mindermengen-Dosierung", "C-Achse"}, 4, 5},
      {{"Bearbeitung", "Mindermengen-Dosierung"}, 1, 3},
      {{"Bearbeitung", ""}, 1, 0},
      {{"Bearbeitung", "Eintauchen "}, 1, 0},  // exact captions only
  };
  for (const Case& k : cases) {
    // The loop uses one strip for all cases, so it is emptied before the tabs of the next case go
    // in.
    w.ClearItems("TabStrip1");
    for (const std::string& t : k.tabs) w.AddItem("TabStrip1", t);
    w.Select("TabStrip1", k.selected);
    EXPECT_EQ(TechnoTabKindFromCaption(w, "TabStrip1"), k.kind) << k.tabs[static_cast<size_t>(k.selected)];
  }
}

TEST_F(TechnoListHelpersTest, DispensingTabsAreRemovedAndPutBackInPlaceOnce) {
  TechnoDialogModel& w = frmTechnoZudida;
  const std::string all = "TabStrip1 items Bearbeitung | Eintauchen | Steuerung | Mindermengen-Dosierung | "
                          "Punkt-/Bahn-Dosierung";
  ExpectLines(w, {all});
  w.Select("TabStrip1", 2);  // "Steuerung"
  SetupDispenseTabs(w, "TabStrip1", -1);
  // The second call finds both tabs gone and must not remove anything more. "Steuerung" moves from
  // index 2 to 1, so the selection is checked by its text.
  SetupDispenseTabs(w, "TabStrip1", -1);
  ExpectLines(w, {"TabStrip1 items Bearbeitung | Steuerung | Mindermengen-Dosierung"});
  EXPECT_EQ(w.SelectedText("TabStrip1"), "Steuerung");
  SetupDispenseTabs(w, "TabStrip1", 0);
  // The tabs return to their old places, index 1 and the end, and a repeated call adds no second
  // copy.
  SetupDispenseTabs(w, "TabStrip1", 0);
  ExpectLines(w, {all});
  EXPECT_EQ(w.SelectedText("TabStrip1"), "Steuerung");
}

// Removing the selected entry keeps a selection on the strip when entries
// remain: with one entry left that entry is the only one there is.
TEST_F(TechnoListHelpersTest, RemovingTheSelectedTabLeavesAnExistingTabSelected) {
  TechnoDialogModel& w = frmTechnoZudida;
  w.ClearItems("TabStrip1");
  w.AddItem("TabStrip1", "Eintauchen");
  w.AddItem("TabStrip1", "Bearbeitung");
  w.Select("TabStrip1", 0);
  w.RemoveItem("TabStrip1", 0);
  // The index stays 0 but now means the entry that moved up.
  EXPECT_EQ(w.Selection("TabStrip1"), 0);
  EXPECT_EQ(w.SelectedText("TabStrip1"), "Bearbeitung");
  w.RemoveItem("TabStrip1", 0);
  EXPECT_EQ(w.Selection("TabStrip1"), -1);
}

TEST_F(TechnoListHelpersTest, StrategyListsByModeAndKind) {
  gLatheMode = -1;
  // The first argument picks the combo box, the second the kind of list; gLatheMode picks the
  // window. Filling selects nothing, hence the -1 below. Kind 1 gives a single strategy when
  // turning but three when milling.
  FillStrategyCombo(0, 1);
  FillStrategyCombo(1, 2);
  ExpectLines(frmTechnoSTLZudida, {"cboStrategie(0) items Bahnen entlang der Drehachse", "cboStrategie(0) selected -1",
                                   "cboStrategie(1) items Parallel zur X-Achse | Parallel zur Y-Achse | Überkreuzt"});
  // A selection made here shows whether the next call leaves the list alone, as refilling would
  // drop it.
  frmTechnoSTLZudida.Select("cboStrategie(1)", 2);
  FillStrategyCombo(1, 3);  // the sheet printer's kind: the list stays as it is
  ExpectLines(frmTechnoSTLZudida, {"cboStrategie(1) selected 2"});

  gLatheMode = 0;
  FillStrategyCombo(0, 1);
  ExpectLines(frmTechnoSTL, {"cboStrategie(0) items Parallel zur X-Achse | Parallel zur Y-Achse | Überkreuzt"});
}

TEST_F(TechnoListHelpersTest, StepListsHoldEveryWholeDivisorOfTheToolRadius) {
  TechnoDialogModel& w = frmTechnoSTL;
  // Diameter 1000 has radius 500, which has twelve divisors: 1, 2, 4, 5, 10, 20, 25, 50, 100, 125,
  // 250 and 500. Divisor 4 gives the step 5.00 / 4 = 1.25 and is written as d/8. Without a stored
  // divider (0), entry 3 is selected, here divisor 5.
  FillToolDiameterCombos(1000, 0, 0, w, "cboTeilerX(0)", "cboTeilerY(0)");
  const std::vector<std::string> ten = {"5.00   (d/2)",   "2.50   (d/4)",   "1.25   (d/8)",   "1.00   (d/10)",
                                        "0.50   (d/20)",  "0.25   (d/40)",  "0.20   (d/50)",  "0.10   (d/100)",
                                        "0.05   (d/200)", "0.04   (d/250)", "0.02   (d/500)", "0.01   (d/1000)"};
  EXPECT_EQ(w.Items("cboTeilerX(0)"), ten);
  EXPECT_EQ(w.Items("cboTeilerY(0)"), ten);
  ExpectLines(w, {"cboTeilerX(0) selected 3", "cboTeilerY(0) selected 3", "cboTeilerX(0) visible 1"});
  // Half of 1001 is cut down to 500, so the lists are the same.
  FillToolDiameterCombos(1001, 0, 0, w, "cboTeilerX(1)", "cboTeilerY(1)");
  EXPECT_EQ(w.Items("cboTeilerX(1)"), ten);

  // A stored divider in the list exactly, else the last of the first four
  // entries not above it.
  // The entry's "(d/2j)" gives the divider j back.
  struct Case {
    int32_t divider, entry, parsed;
  };
  // 4 is found exactly at entry 2. 3 is no divisor, so the choice falls among 1, 2, 4 and 5 on 2,
  // entry 1. 30 is no divisor either and ends at 5, entry 3, although 25 in the list is nearer.
  for (const Case& k : {Case{4, 2, 4}, Case{3, 1, 2}, Case{30, 3, 5}, Case{50, 7, 50}, Case{1, 0, 1},
                        Case{500, 11, 500}}) {
    FillToolDiameterCombos(1000, k.divider, 0, w, "cboTeilerX(0)", "cboTeilerY(0)");
    EXPECT_EQ(w.Selection("cboTeilerX(0)"), k.entry) << k.divider;
    EXPECT_EQ(ParseDiameterFromCombo(w, "cboTeilerX(0)"), k.parsed) << k.divider;
    // The Y list was given divider 0 and keeps its default, whatever X selects.
    EXPECT_EQ(w.Selection("cboTeilerY(0)"), 3);
  }

  FillToolDiameterCombos(14, 0, 0, w, "cboTeilerX(0)", "cboTeilerY(0)");  // radius 7: a prime
  EXPECT_EQ(w.Items("cboTeilerX(0)"), (std::vector<std::string>{"0.07   (d/2)", "0.01   (d/14)"}));
  // With just two entries there is no entry 3, so the default is the last one.
  EXPECT_EQ(w.Selection("cboTeilerX(0)"), 1);

  // Diameter 1 has the whole radius 0 and -40 a negative one. Both empty the lists filled before,
  // and reading a divider from an empty list gives 0.
  for (int32_t diameter : {1, -40}) {
    FillToolDiameterCombos(diameter, 0, 0, w, "cboTeilerX(0)", "cboTeilerY(0)");
    ExpectLines(w, {"cboTeilerX(0) items ", "cboTeilerX(0) selected -1", "cboTeilerY(0) visible 1"});
    EXPECT_EQ(ParseDiameterFromCombo(w, "cboTeilerX(0)"), 0);
  }
}

TEST_F(TechnoListHelpersTest, TheStlMillingWindowGetsTheStepListsOfBothPasses) {
  gEditTechno = StandardRecord(3);
  gEditTechno.targetKind = 3;
  gEditTechno.toolDiameter = 1000;
  // Divider 5 is entry 3 of the list for radius 500. The finishing diameter of 0 leaves the lists
  // of the second pass empty.
  gEditTechno.stlRoughStepDivider = 5;
  gEditTechno.stlFinishToolDiameter = 0;  // no finishing pass
  FillStlTechnoDialog();
  EXPECT_EQ(frmTechnoSTL.Items("cboTeilerX(0)").size(), 12u);
  ExpectLines(frmTechnoSTL, {"cboTeilerX(0) selected 3", "cboTeilerY(0) selected 3", "cboTeilerX(1) items ",
                             "cboTeilerX(1) selected -1"});
}

TEST_F(TechnoListHelpersTest, RelayToolTipsTakeTheConfiguredNameOrTheDefault) {
  gRelayNames[2] = "Absaugung";
  EXPECT_EQ(RelayToolTipText(2, -1), "Absaugung  (EIN)");
  EXPECT_EQ(RelayToolTipText(2, 0), "Absaugung  (AUS)");
  // Any non-zero state reads as on, 1 as well as -1. Index 7 has no name after SetUp and gets the
  // number 7 + 1.
  EXPECT_EQ(RelayToolTipText(7, 1), "Relais 8  (EIN)");
}

}  // namespace
