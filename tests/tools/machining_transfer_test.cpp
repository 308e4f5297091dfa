// What a take-over writes into the technology dialogs: the target by mode and
// class, the infeed rules of each target, the tool changer, the STL passes,
// the spindle label and the number texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/db/machining_transfer.h"

namespace {

using K = TakeOverWrite::Kind;

MachiningRecord Record() {
  MachiningRecord r;
  r.id = 123456;  // beyond what five characters hold
  r.material = "Buche";
  r.d = 300;
  r.infeed = 150;
  r.spindle = 1;
  r.stage = 4;
  r.feed = 1250;
  r.remark = "trocken";
  return r;
}

TechnoRecord Technology(int16_t targetKind, int32_t totalDepth, int16_t number = 5) {
  TechnoRecord t;
  t.targetKind = targetKind;
  t.totalDepth = totalDepth;
  t.number = number;
  return t;
}

// The numeric writes only, "name=text" with "~" for a field not given the focus.
std::vector<std::string> Fields(const MachiningTakeOver& plan) {
  std::vector<std::string> out;
  for (const TakeOverWrite& w : plan.writes)
    if (w.kind == K::Field || w.kind == K::FieldUnfocused)
      out.push_back((w.kind == K::FieldUnfocused ? "~" : "") + w.control + "=" + w.text);
  return out;
}

TEST(MachiningTransferTest, InfeedRulesOfTheMillingAndTurningDialogs) {
  struct Case {
    int16_t lathe, targetKind, number;
    int32_t depth;
    std::vector<std::string> fields;  // without the diameter and the feed
  } cases[] = {
      // milling: partial infeed within the depth, both when there is none
      {0, 0, 5, 500, {"sidbEdit1(3)=1.5"}},
      {0, 0, 5, 150, {"sidbEdit1(3)=1.5"}},
      {0, 0, 5, 0, {"sidbEdit1(2)=1.5", "sidbEdit1(3)=1.5"}},
      // a technology shallower than the record keeps its depth as infeed
      {0, 0, 5, 100, {"sidbEdit1(3)=1"}},
      {0, 1, 5, 500, {"sidbEdit1(2)=1.5", "~sidbEdit1(3)=1.5"}},
      {0, 2, 5, 500, {"sidbEdit1(2)=1.5", "~sidbEdit1(3)=0"}},
      {0, 4, 5, 0, {"sidbRHTeilZust=1.5"}},
      // turning: number 1 takes the depth only; the class is not asked
      {1, 0, 5, 100, {"sidbEdit1(3)=1"}},
      {1, 0, 1, 500, {"sidbEdit1(2)=1.5"}},
      {1, 4, 5, 0, {"sidbEdit1(2)=1.5", "sidbEdit1(3)=1.5"}},
  };
  for (const Case& c : cases) {
    const MachiningTakeOver plan = PlanMachiningTakeOver(Record(), Technology(c.targetKind, c.depth, c.number),
                                                         c.lathe, false, -1);
    EXPECT_EQ(plan.dialog, c.lathe ? "frmTechnoZudida" : "frmTechnoRel7");
    std::vector<std::string> expected = {"sidbEdit1(1)=3"};
    expected.insert(expected.end(), c.fields.begin(), c.fields.end());
    expected.push_back("sidbNewVG=12.5");
    EXPECT_EQ(Fields(plan), expected) << "lathe " << c.lathe << " class " << c.targetKind << " depth " << c.depth;
  }
}

TEST(MachiningTransferTest, WritesInOrderAndStoresTheWholeId) {
  TechnoRecord t = Technology(0, 500);
  t.databaseRecordId = -1;
  const MachiningTakeOver plan = PlanMachiningTakeOver(Record(), t, 0, false, -1);
  const std::vector<TakeOverWrite> expected = {
      {K::Field, "sidbEdit1(1)", "3"},          {K::Field, "sidbEdit1(3)", "1.5"},
      {K::Caption, "lblBaeData(0)", "Buche"},   {K::Caption, "lblBaeData(1)", "SF-Spindel"},
      {K::Caption, "lblBaeData(2)", "4"},       {K::Text, "txtBemerkung", "trocken"},
      {K::Field, "sidbNewVG", "12.5"},
  };
  EXPECT_EQ(plan.writes, expected);
  StoreTakenOverId(plan, t);
  EXPECT_EQ(t.databaseRecordId, 123456);
  EXPECT_EQ(t.stlFinishDatabaseRecordId, 0);

  // With a tool changer the diameter field holds a tool number; a spindle
  // code outside the table leaves its label alone.
  MachiningRecord odd = Record();
  odd.spindle = 7;
  const MachiningTakeOver changer = PlanMachiningTakeOver(odd, t, 0, true, -1);
  EXPECT_EQ(changer.writes.front().control, "sidbEdit1(3)");
  for (const TakeOverWrite& w : changer.writes) EXPECT_NE(w.control, "lblBaeData(1)");
}

TEST(MachiningTransferTest, StlDialogsServeTheSelectedPass) {
  TechnoRecord t = Technology(3, 0);
  t.stlFinishTotalDepth = 100;
  // Milling, roughing tab, no depth yet: depth and infeed.
  MachiningTakeOver rough = PlanMachiningTakeOver(Record(), t, 0, false, 0);
  EXPECT_EQ(rough.dialog, "frmTechnoSTL");
  EXPECT_EQ(Fields(rough), (std::vector<std::string>{"sidbWerkzDurchm(0)=3", "sidbGesZust(0)=1.5",
                                                     "sidbTeilZust(0)=1.5", "sidbNewVG(0)=12.5"}));
  // Finishing tab: its own depth, its labels 3..5, its own id.
  MachiningTakeOver finish = PlanMachiningTakeOver(Record(), t, 0, false, 1);
  EXPECT_EQ(Fields(finish), (std::vector<std::string>{"sidbWerkzDurchm(1)=3", "sidbTeilZust(1)=1",
                                                      "sidbNewVG(1)=12.5"}));
  EXPECT_EQ(finish.writes[2].control, "lblBaeData(3)");
  EXPECT_EQ(finish.writes[5].control, "txtBemerkung(1)");
  StoreTakenOverId(finish, t);
  EXPECT_EQ(t.stlFinishDatabaseRecordId, 123456);
  EXPECT_EQ(t.databaseRecordId, 0);
  // Turning: the total depth is never written.
  MachiningTakeOver turning = PlanMachiningTakeOver(Record(), t, 1, false, 0);
  EXPECT_EQ(turning.dialog, "frmTechnoSTLZudida");
  EXPECT_EQ(Fields(turning), (std::vector<std::string>{"sidbWerkzDurchM(0)=3", "sidbTeilZust(0)=1.5",
                                                       "sidbNewVG(0)=12.5"}));
  // Another tab: nothing written, no id.
  TechnoRecord before = t;
  MachiningTakeOver none = PlanMachiningTakeOver(Record(), t, 0, false, 2);
  EXPECT_TRUE(none.writes.empty());
  StoreTakenOverId(none, t);
  EXPECT_EQ(t.databaseRecordId, before.databaseRecordId);
  EXPECT_EQ(t.stlFinishDatabaseRecordId, before.stlFinishDatabaseRecordId);
}

TEST(MachiningTransferTest, NumbersAsTheFieldsShowThem) {
  const std::pair<int64_t, const char*> cases[] = {{1250, "12.5"}, {300, "3"}, {5, "0.05"}, {0, "0"},
                                                   {-50, "-0.5"}, {123456, "1234.56"}};
  for (const auto& [hundredths, text] : cases) EXPECT_EQ(TakeOverNumber(hundredths), text) << hundredths;
}

}  // namespace
