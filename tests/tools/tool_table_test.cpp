// The tool correction memory: its fields, its window, its reset and the
// settings it saves.
#include <gtest/gtest.h>

#include "core/services/ui_services.h"
#include "core/state.h"
#include "machine/toolchange/tool_change.h"
#include "tools/tool_table.h"
#include "tools/ui/frm_tool_change.h"
#include "tools_fixture.h"

namespace {

// The global gToolTable holds sizes in whole hundredths, and the window edits them as decimal
// fields. The first tests call the conversions ToolTableFieldsFromTable and StoreToolTableFields
// directly; the later ones type into frmToolChange, press its buttons and then look at the table
// and the settings. FillTable gives the entries numbers that differ, so a value written to the
// wrong entry shows.
class ToolTableTest : public ToolsTest {
 protected:
  // Tools 1 and 20 with sizes, every tool on its changer place.
  void FillTable() {
    // Entry 0 exists besides tools 1 to 20, so the loop includes kToolCount. Each place gets its
    // own number, 307 for tool 3 and 2007 for tool 20, which reveals a mixed-up or lost one.
    for (int n = 0; n <= kToolCount; ++n) gToolTable[static_cast<size_t>(n)].uPosition = 100 * n + 7;
    gToolTable[1].radius = 250;
    gToolTable[1].length = 4000;
    gToolTable[20].radius = -1250;
    gToolTable[20].length = 333;
    gToolTable[0].radius = 11;
    gToolTable[0].length = 12;
  }
  static void Type(NumericEdit* field, const char* text) { field->setText(text); }
};

TEST_F(ToolTableTest, FieldsShowTheTableInMillingAndLatheUnits) {
  FillTable();
  struct Case {
    bool lathe;
    double tool1Edit1, tool1Edit2, tool20Edit1;
  };
  // Milling shows the diameter (radius / 50), lathe axes both lengths / 100.
  const Case cases[] = {{false, 5.0, 40.0, -25.0}, {true, 2.5, 40.0, -12.5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lathe);
    const ToolTableFields f = ToolTableFieldsFromTable(c.lathe);
    // The field index is the tool number less one. Radius 250 gives 250 / 50 = 5.0 or 250 / 100 =
    // 2.5, and -1250 gives -25.0 or -12.5; lengths are divided by 100 in both modes.
    EXPECT_DOUBLE_EQ(f.edit1[0], c.tool1Edit1);
    EXPECT_DOUBLE_EQ(f.edit2[0], c.tool1Edit2);
    EXPECT_DOUBLE_EQ(f.edit1[19], c.tool20Edit1);
    EXPECT_DOUBLE_EQ(f.edit2[19], 3.33);
  }
  gToolTable[1].radius = 500;
  EXPECT_DOUBLE_EQ(ToolTableFieldsFromTable(false).edit1[0], 10.0);
}

TEST_F(ToolTableTest, StoringRoundsToHundredthsAndKeepsChangerPlacesAndEntryZero) {
  FillTable();
  ToolTableFields f = ToolTableFieldsFromTable(false);
  f.edit1[0] = 6.00;
  f.edit2[0] = 12.345;  // halves go to the even neighbour: 1234.5 -> 1234
  StoreToolTableFields(false, f);
  EXPECT_EQ(gToolTable[1].radius, 300);
  EXPECT_EQ(gToolTable[1].length, 1234);
  EXPECT_EQ(gToolTable[20].radius, -1250);
  EXPECT_EQ(gToolTable[0].radius, 11);
  EXPECT_EQ(gToolTable[0].length, 12);
  for (int n = 0; n <= kToolCount; ++n) EXPECT_EQ(gToolTable[static_cast<size_t>(n)].uPosition, 100 * n + 7);

  // The fields are read again for the lathe, as they must be stored in the mode they were read in:
  // 5.00 read as a diameter would be stored as 500 instead of 250. In this mode 6.00 becomes 600,
  // not 300.
  f = ToolTableFieldsFromTable(true);
  f.edit2[0] = -12.50;
  f.edit1[0] = 6.00;
  StoreToolTableFields(true, f);
  EXPECT_EQ(gToolTable[1].length, -1250);
  EXPECT_EQ(gToolTable[1].radius, 600);
}

TEST_F(ToolTableTest, LayoutSwapsColumnsAndAllowsNegativeLengthsOnTheLathe) {
  const ToolTableLayout mill = ToolTableLayoutFor(false);
  EXPECT_EQ(mill.leftHeading, 4563);
  EXPECT_EQ(mill.rightHeading, 4325);
  EXPECT_EQ(mill.edit1Minimum, 0);
  EXPECT_EQ(mill.edit2Maximum, 999.99);
  EXPECT_FALSE(mill.columnsSwapped);
  const ToolTableLayout lathe = ToolTableLayoutFor(true);
  EXPECT_EQ(lathe.leftHeading, 4589);
  EXPECT_EQ(lathe.rightHeading, 4588);
  EXPECT_EQ(lathe.edit1Minimum, -99.99);
  EXPECT_EQ(lathe.edit2Minimum, -999.99);
  // The window then places edit2 left of edit1; the fields keep their indices and what they store.
  EXPECT_TRUE(lathe.columnsSwapped);
}

TEST_F(ToolTableTest, SaveStoresTheTypedDiameterAndWritesTheSettings) {
  FillTable();
  gToolCorrectionMemoryOn = -1;
  frmToolChange w(nullptr);
  EXPECT_EQ(w.windowTitle(), "Werkzeuge");
  EXPECT_EQ(w.Label1[0]->text(), "Werkzeug T1 :");
  EXPECT_EQ(w.Label1[19]->text(), "Werkzeug T20 :");
  EXPECT_EQ(w.lblDiameter[0]->text(), "Durchmesser");
  EXPECT_EQ(w.lblLength[1]->text(), "Länge");
  EXPECT_EQ(w.sidbEdit1[0]->text(), "5.00");
  EXPECT_EQ(w.sidbEdit2[0]->text(), "40.00");
  // isHidden, because the window was never shown and isVisible would be false for its children in
  // any case.
  EXPECT_FALSE(w.lblAchtung->isHidden());
  Type(w.sidbEdit1[0], "6.00");
  Type(w.sidbEdit2[1], "1000");  // above 999.99: the field holds its limit
  w.Command1[0]->click();
  EXPECT_EQ(w.result(), QDialog::Accepted);
  EXPECT_EQ(gToolTable[1].radius, 300);
  EXPECT_EQ(gToolTable[2].length, 99999);
  EXPECT_EQ(SettingsKey("ToolChanger", "Tool 1"), "300");
  EXPECT_EQ(SettingsKey("ToolChanger", "ToolLength 2"), "99999");
  // Changer places are saved along with the sizes, although nothing here changed them.
  EXPECT_EQ(SettingsKey("ToolChanger", "UPos 3"), "307");
  EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(ToolTableTest, LatheAxesPutTheLengthInTheLeftColumn) {
  gMachineIsLathe = -1;
  frmToolChange w(nullptr);
  w.show();
  EXPECT_EQ(w.lblDiameter[0]->text(), "Länge X");
  EXPECT_EQ(w.lblLength[0]->text(), "Länge Z");
  EXPECT_LT(w.sidbEdit2[0]->x(), w.sidbEdit1[0]->x());
  EXPECT_EQ(w.sidbEdit2[0]->Minimum(), -999.99);
  EXPECT_EQ(w.sidbEdit1[0]->Minimum(), -99.99);
  // Without the correction memory the warning is not shown.
  EXPECT_TRUE(w.lblAchtung->isHidden());
  EXPECT_TRUE(w.lblWarnung->isHidden());
  Type(w.sidbEdit2[0], "-12.50");
  w.Command1[0]->click();
  EXPECT_EQ(gToolTable[1].length, -1250);
}

TEST_F(ToolTableTest, CancelKeepsTheTable) {
  FillTable();
  const auto before = gToolTable;
  frmToolChange w(nullptr);
  Type(w.sidbEdit1[0], "9");
  w.Command1[1]->click();
  EXPECT_EQ(w.result(), QDialog::Rejected);
  for (int n = 0; n <= kToolCount; ++n) EXPECT_EQ(gToolTable[static_cast<size_t>(n)].radius, before[static_cast<size_t>(n)].radius);
  EXPECT_EQ(SettingsKey("ToolChanger", "Tool 1"), "");
}

TEST_F(ToolTableTest, ResetAsksFirstAndOnYesClearsSizesAndReference) {
  FillTable();
  // Values other than the ones a reset leaves, so that a step it misses shows.
  gToolReferenceLength = 777;
  gCurrentToolWidth = 55;
  gToolOffsetXActive = 66;
  gToolReferencePending = 0;
  frmToolChange w(nullptr);
  w.show();
  ui.ScriptAnswers({kAnswerNo});
  w.cmdReset->click();
  ASSERT_EQ(ui.boxes.size(), 1u);
  // With Yes and No the second button is No, so pressing Enter at once deletes nothing.
  EXPECT_EQ(ui.boxes[0].flags, kMbYesNo | kMbIconStop | kMbDefaultButton2);
  EXPECT_EQ(ui.boxes[0].title, "talvo75 Warnung");
  EXPECT_EQ(ui.boxes[0].prompt.find("Sie sind im Begriff den Korrekturspeicher zu löschen !!!\n"), 0u);
  EXPECT_NE(ui.boxes[0].prompt.find("MÖGLICH !!!\n\nSind Sie"), std::string::npos);
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(gToolTable[1].radius, 250);
  EXPECT_EQ(gToolReferencePending, 0);
  EXPECT_EQ(SettingsKey("ToolChanger", "Tool 1"), "");

  ui.ScriptAnswers({kAnswerYes});
  w.cmdReset->click();
  EXPECT_FALSE(w.isVisible());
  int zeros = 0;
  for (int n = 1; n <= kToolCount; ++n) {
    const ToolEntryRecord& t = gToolTable[static_cast<size_t>(n)];
    // Each comparison counts 1 when true: 20 tools with two sizes give the 40 below. Entry 0 is
    // left out because the reset keeps it.
    zeros += (t.radius == 0) + (t.length == 0);
    EXPECT_EQ(t.uPosition, 100 * n + 7);
  }
  EXPECT_EQ(zeros, 40);
  EXPECT_EQ(gToolTable[0].radius, 11);
  EXPECT_EQ(gToolReferenceLength, 0);
  EXPECT_EQ(gCurrentToolWidth, 0);
  EXPECT_EQ(gToolOffsetXActive, 0);
  EXPECT_EQ(gToolReferencePending, -1);
  EXPECT_EQ(w.sidbEdit1[0]->text(), "0.00");
  // The reset saves at once, without the window's save button being pressed.
  EXPECT_EQ(SettingsKey("ToolChanger", "Tool 1"), "0");
  EXPECT_EQ(SettingsKey("ToolChanger", "UPos 20"), "2007");
  EXPECT_EQ(SettingsKey("Coordinates", "ToolMeasured"), "-1");
}

}  // namespace
