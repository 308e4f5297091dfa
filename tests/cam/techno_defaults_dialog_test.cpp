// The technology defaults dialog on its model, with real defaults files in
// the test's program folder: what an opening shows, "Speichern" (a file that
// loads back into the same record, a refused write that keeps the dialog
// open), "Abbrechen" putting the record back, the handlers' defaults mode
// and the tab layout without the spindle frame.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "cam/techno/state.h"
#include "cam/techno/techno_rel7.h"
#include "cam/techno/techno_rel7_def.h"
#include "core/records/techno_record.h"
#include "core/state.h"
#include "core/techno_state.h"
#include "startup/state.h"
#include "startup/techno_defaults.h"
#include "startup/techno_state.h"
#include "techno_fixture.h"

namespace {

// Drives the defaults dialog through its model and handlers, without a window. Opening fills the
// model and gTechnoDefaultMill from the defaults file or, without one, from factory values; edits
// then go through the handlers into that record, and saving writes it out while cancelling
// restores it. The tests share these globals and the file on disk, so they compare copies of the
// record taken at chosen moments. The last test checks the tab layout calculation on its own.
class TechnoDefaultsDialogTest : public TechnoTest {
 protected:
  void TearDown() override {
    gToolChangerOn = 0;
    TechnoTest::TearDown();
  }
  static std::string File() { return TechnoDefaultsPath(0, TechnoDefaultsUse::kWrite); }
  static void WriteDefaults(const TechnoRecord& r) { ASSERT_TRUE(SaveTechnoDefaults(0, r)); }
  static TechnoDialogModel& W() { return frmTechnoRel7Def; }
  // Setting the model's value is just the typing; the lost-focus handler then judges it and
  // returns whether it was stored or refused, so tests of an edit need both steps in this order.
  static FieldOutcome Type(const char* field, double value) {
    W().SetValue(field, value);
    return TechnoFieldLostFocus(TechnoRel7DefTarget(), field);
  }
};

TEST_F(TechnoDefaultsDialogTest, WithoutAFileTheFactoryValuesShow) {
  ASSERT_FALSE(std::filesystem::exists(File()));
  TechnoRel7DefFormLoad();
  EXPECT_DOUBLE_EQ(W().Value("sidbEdit1(0)"), 5.0);
  EXPECT_DOUBLE_EQ(W().Value("sidbNewVG"), 5.0);
  for (int i = 0; i < 8; ++i) {
    const std::string n = std::to_string(i);
    // Relay box 5 is the one box of these two rows that the factory record switches on.
    EXPECT_EQ(W().Checked("chkRelVor(" + n + ")"), i == 5) << i;
    EXPECT_EQ(W().Checked("chkRelNach(" + n + ")"), i == 5) << i;
    for (const char* a : {"chkIntRelVor(", "chkIntRelNach(", "chkDosRel(", "chkSaugRel("})
      EXPECT_FALSE(W().Checked(a + n + ")")) << a << i;
  }
  EXPECT_EQ(W().SelectedText("Combo2"), "Uhrzeigersinn");
  EXPECT_FALSE(W().Checked("chkUseHelix"));
  EXPECT_EQ(W().Value("silgHelixRadPercent"), 0);
  for (const char* box : {"lblBaeData(0)", "lblBaeData(1)", "lblBaeData(2)"}) EXPECT_EQ(W().Caption(box), "") << box;
  EXPECT_EQ(W().Caption("sivbLB1"), "");
  ExpectLines(W(), {"Label1(9) caption Werkzeugdurchmesser :", "Command2(0) caption Speichern",
                    "frmBAE visible 0", "chkRegeln visible 0", "fraUAchse visible 0", "sidbRHTiefe visible 1",
                    "sidbRHTeilZust visible 1", "sidbEdit1(2) visible 0", "Label1(12) visible 0"});
  EXPECT_EQ(W().Items("TabStrip1").size(), 5u);
  EXPECT_EQ(TechnoRel7DefCaption(), "Technologie-Vorgaben Standard");
}

TEST_F(TechnoDefaultsDialogTest, SavedDefaultsLoadBackIntoTheSameRecord) {
  TechnoRel7DefFormLoad();
  EXPECT_EQ(Type("sidbRHTiefe", 12.5), FieldOutcome::Stored);
  EXPECT_EQ(Type("sidbRHTeilZust", 2.5), FieldOutcome::Stored);
  EXPECT_EQ(Type("silgEdit3(0)", 7), FieldOutcome::Stored);
  EXPECT_EQ(Type("silgHelixRadPercent", 30), FieldOutcome::Stored);
  TechnoCheckClick(TechnoRel7DefTarget(), "chkUseHelix", -1);
  TechnoCheckClick(TechnoRel7DefTarget(), "chkDosRel(1)", 1);
  W().Select("Combo2", 0);
  // Copied before the save, because the global is wiped further down to prove that the next
  // opening reads the file.
  const TechnoRecord edited = gTechnoDefaultMill;
  EXPECT_EQ(edited.totalDepth, 1250);
  // The field shows the overlap while the record keeps its complement: 30 typed is stored as 100 -
  // 30 = 70, and the reload below must turn it back into 30.
  EXPECT_EQ(edited.helixRadiusPercent, 70);
  EXPECT_EQ(edited.millingFlags & 1, 0);
  ASSERT_TRUE(TechnoRel7DefSave());
  ASSERT_EQ(std::filesystem::file_size(File()), 192u);
  // Another opening starts from the file.
  gTechnoDefaultMill = TechnoRecord{};
  TechnoRel7DefFormLoad();
  TechnoRecord loaded = gTechnoDefaultMill;
  TechnoRecord expected = edited;
  // Every loaded default carries the standard overlap factor.
  expected.overlapFactor = loaded.overlapFactor;
  // Comparing all bytes catches a field lost on the way to or from the file even when no control
  // shows it.
  EXPECT_EQ(std::memcmp(&loaded, &expected, sizeof loaded), 0);
  EXPECT_DOUBLE_EQ(W().Value("sidbRHTiefe"), 12.5);
  EXPECT_EQ(W().Value("silgHelixRadPercent"), 30);
  EXPECT_TRUE(W().Checked("chkUseHelix"));
}

TEST_F(TechnoDefaultsDialogTest, AHelixOutsideItsRangeShowsNoOverlap) {
  struct Case {
    int16_t on, percent;
    bool checked;
    double overlap;
  };
  // Percent 40 shows as 100 - 40 = 60. Percent 150 would give -50 and 5 would give 95, yet both
  // show 0 while the box stays checked. In the last row the percent is good, but a helixOn of 3
  // doesn't count as on, so the box is clear and the overlap 0.
  const Case cases[] = {{-1, 150, true, 0}, {-1, 5, true, 0}, {-1, 40, true, 60}, {3, 40, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.on << " " << c.percent);
    TechnoRecord r;
    r.helixOn = c.on;
    r.helixRadiusPercent = c.percent;
    WriteDefaults(r);
    TechnoRel7DefFormLoad();
    EXPECT_EQ(W().Checked("chkUseHelix"), c.checked);
    EXPECT_EQ(W().Value("silgHelixRadPercent"), c.overlap);
  }
}

TEST_F(TechnoDefaultsDialogTest, CancelLeavesFileAndRecordAsTheyWere) {
  TechnoRecord r;
  r.totalDepth = 800;
  r.layer = 2;
  WriteDefaults(r);
  const std::string before = ReadWholeFile(File());
  TechnoRel7DefFormLoad();
  // Taken after the load, since cancelling returns to the record as opened, which need not match r
  // byte for byte.
  const TechnoRecord opened = gTechnoDefaultMill;
  Type("sidbRHTiefe", 3);
  TechnoCheckClick(TechnoRel7DefTarget(), "chkRelVor(0)", 1);
  // Proves that the edit reached the record (300 against the 800 loaded); otherwise the comparison
  // after the cancel would pass without anything having been restored.
  ASSERT_NE(gTechnoDefaultMill.totalDepth, opened.totalDepth);
  TechnoRel7DefCancel();
  EXPECT_EQ(std::memcmp(&gTechnoDefaultMill, &opened, sizeof opened), 0);
  EXPECT_EQ(ReadWholeFile(File()), before);
}

TEST_F(TechnoDefaultsDialogTest, ARefusedWriteKeepsWhatIsThereAndSaysSo) {
  TechnoRel7DefFormLoad();
  Type("sidbRHTiefe", 3);
  // A folder in the file's place: no write can replace it, not even root's.
  std::filesystem::create_directories(File());
  // The file inside keeps the folder from being empty, so it can't simply be removed or renamed
  // over, and its text shows afterwards that nothing was touched.
  std::ofstream(File() + "/keep") << "kept";
  // Drops earlier messages so that the count of one below belongs to the save alone.
  ui.boxes.clear();
  EXPECT_FALSE(TechnoRel7DefSave());
  EXPECT_EQ(ui.boxes.size(), 1u);
  EXPECT_TRUE(std::filesystem::is_directory(File()));
  EXPECT_EQ(ReadWholeFile(File() + "/keep"), "kept");
  // The edit is still there for another try.
  EXPECT_EQ(gTechnoDefaultMill.totalDepth, 300);
}

TEST_F(TechnoDefaultsDialogTest, TheFieldsWorkOnTheDefaults) {
  // Must be set before the form loads, which picks the label, limits and decimals of the tool
  // field from it: a whole tool number up to 20 in place of a diameter.
  gToolChangerOn = -1;
  TechnoRel7DefFormLoad();
  EXPECT_EQ(W().Caption("Label1(9)"), "Werkzeugnummer :");
  EXPECT_EQ(W().At("sidbEdit1(1)").maximum, 20);
  EXPECT_EQ(W().At("sidbEdit1(1)").decimals, 0);
  EXPECT_FALSE(W().At("lblUnit(2)").visible);
  // The handlers also serve the dialog that edits gEditTechno; this copy shows that with the
  // defaults target they leave that record alone.
  const TechnoRecord edited = gEditTechno;
  // The factory layer 0 passes; 9 does not.
  EXPECT_EQ(Type("silgEdit1(1)", 0), FieldOutcome::Stored);
  EXPECT_EQ(Type("silgEdit1(1)", 9), FieldOutcome::Refused);
  EXPECT_EQ(Type("sidbEdit1(0)", 2.5), FieldOutcome::Stored);
  EXPECT_EQ(gTechnoDefaultMill.safetyDistance, 250);
  EXPECT_EQ(std::memcmp(&gEditTechno, &edited, sizeof edited), 0);
  // A tab shows its page.
  W().Select("TabStrip1", 2);  // "Steuerung"
  EXPECT_TRUE(W().At("fraTabStrip(1)").visible);
  EXPECT_FALSE(W().At("fraTabStrip(0)").visible);
  EXPECT_FALSE(W().At("frmBAE").visible);
}

TEST_F(TechnoDefaultsDialogTest, AMultiRowStripPutsTheFirstPageBelowTheNumberFrame) {
  TechnoTabGeometry g;
  g.tabStrip = {120, 120, 8000, 6000};
  // Stands in for the tab control's own measurement, so the layout can be calculated without a
  // window.
  g.clientOf = [](double width) { return TwipsRect{150, 600, width - 60, 5400}; };
  g.multiRow = true;
  g.spindleFrame = false;
  g.fraAllgemein = {200, 700, 7000, 900};
  g.frmBAE = {200, 1700, 7000, 800};
  for (TwipsRect& p : g.pages) p = {200, 2000, 7000, 3000};
  g.command5Height = 375;
  const TechnoTabPlacement p = LayoutTechnoTabs(g);
  // Measured from the placed frame rather than the input, as the layout may move it. With no
  // spindle frame the page follows the general frame directly, with a gap of 60 twips, and frmBAE
  // reserves no room.
  EXPECT_EQ(p.pages[0].top, p.fraAllgemein.top + p.fraAllgemein.height + 60);
  for (int i = 1; i < 5; ++i) EXPECT_EQ(p.pages[i].top, p.pages[0].top) << i;
}

}  // namespace
