// Status panels, coordinate-input modes, the parameter-dialog functions and
// the pages of the machine parameter dialog.
#include <gtest/gtest.h>

#include "core/text/res_text.h"
#include "core/state.h"
#include "core/services/status_bar.h"
#include "core/stores/stores.h"
#include "support/recording_ui.h"

namespace {

class StatusBarTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetCoreState(); }
  void TearDown() override { ResetCoreState(); }
  RecordingUi ui;
};

TEST_F(StatusBarTest, WritersFillTheirPanels) {
  SetStatusTitleAndPrompt("LINIE", "Startpunkt wählen");
  SetStatusInfo("X 1.00");
  EXPECT_EQ(ui.panels[kPanelTitle], "LINIE");
  EXPECT_EQ(ui.panels[kPanelPrompt], "Startpunkt wählen");
  EXPECT_EQ(ui.panels[kPanelInfo], "X 1.00");
  SetStatusTitle("KREIS");
  SetStatusPrompt("Mittelpunkt wählen");
  EXPECT_EQ(GetStatusPanelText(kPanelTitle), "KREIS");
  EXPECT_EQ(GetStatusPanelText(kPanelPrompt), "Mittelpunkt wählen");
  EXPECT_EQ(GetStatusPanelText(803), "");
  ShowCncEditorPosition(1, 1);
  EXPECT_EQ(ui.panels[kPanelInfo], "Zeile : 1    Spalte : 1");
  ShowCncEditorPosition(12, 5);
  EXPECT_EQ(ui.panels[kPanelInfo], "Zeile : 12    Spalte : 5");
}

TEST_F(StatusBarTest, CoordinateModesFollowTheMask) {
  struct Case {
    int16_t mask, mode, next;
  };
  const Case cases[] = {
      {5, 0, 0},   // only cartesian absolute
      {15, 3, 0},  // all four: wraps round
      {15, 0, 1},
      {13, 0, 2},  // absolute, cartesian and polar
      {13, 2, 0},
      {6, 0, 1},   // a mode not allowed itself still moves on to the allowed one
      {6, 1, 1},   // no other mode: the mode itself
      {5, 2, 0},
      {10, 0, 3},
      {0, 2, 2},   // nothing allowed: the mode comes back
  };
  for (const Case& c : cases) {
    gCoordinateModeMask = c.mask;
    EXPECT_EQ(SelectNextCoordinateMode(c.mode), c.next) << "mask " << c.mask << " mode " << c.mode;
  }
  gCoordinateModeMask = 15;
  EXPECT_EQ(IsCoordinateModeAllowed(4), 0);
  EXPECT_EQ(IsCoordinateModeAllowed(-1), 0);
  EXPECT_EQ(IsCoordinateModeAllowed(3), -1);
  gCoordinateModeMask = 9;
  EXPECT_EQ(IsCoordinateModeAllowed(2), -1);
  EXPECT_EQ(IsCoordinateModeAllowed(0), 0);
  // A mode outside 0..3 walks to an allowed one, or comes back.
  EXPECT_EQ(SelectNextCoordinateMode(7), 2);
  gCoordinateModeMask = 0;
  EXPECT_EQ(SelectNextCoordinateMode(7), 7);
}

TEST_F(StatusBarTest, ParameterDialogFunctions) {
  gPreviousCadFunction = 0;
  EXPECT_EQ(IsParameterDialogFunction(), -1);
  for (int32_t id : {1046, 1063, 1081, 1134, 1998}) {
    gPreviousCadFunction = id;
    EXPECT_EQ(IsParameterDialogFunction(), -1) << id;
  }
  for (int32_t id : {1001, 1045, 1999}) {
    gPreviousCadFunction = id;
    EXPECT_EQ(IsParameterDialogFunction(), 0) << id;
  }
}

TEST_F(StatusBarTest, MachineParameterTabPages) {
  EXPECT_EQ(GetZarnParaTabPage("Optionen"), 7);
  EXPECT_EQ(GetZarnParaTabPage("Grundeinstellungen"), 0);
  EXPECT_EQ(GetZarnParaTabPage("Bearbeitungseinheiten"), 4);
  EXPECT_EQ(GetZarnParaTabPage("Sicherheitseinstellungen"), 8);
  EXPECT_EQ(GetZarnParaTabPage("optionen"), 0);
  EXPECT_EQ(GetZarnParaTabPage("Sonstiges"), 0);
  DoNothing();
  EXPECT_TRUE(ui.boxes.empty());
}

}  // namespace
