// The fill of the machine parameter dialog, compared as text: one line per
// control and property. Each case's input names the parameters that differ
// from the factory values ("name value", table names), and "mill" clears the
// lathe flag that this edition's settings reader sets.
#include <gtest/gtest.h>

#include <sstream>

#include "core/state.h"
#include "params_fixture.h"
#include "support/golden.h"
#include "support/build_paths.h"

namespace {

const std::string kCases = std::string(TestSourceDir()) + "/tests/golden/zarn_para_fill";

class Fill : public ZarnParaTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(Fill, MatchesItsCase) {
  const std::string dir = kCases + "/" + GetParam();
  std::vector<std::string> lines;
  ASSERT_TRUE(ReadGoldenLines(dir + "/input", lines));
  for (const std::string& line : lines) {
    std::istringstream in(line);
    std::string name;
    double value = 0;
    in >> name >> value;
    if (name.empty()) continue;
    ASSERT_NE(FindMachineParameter(name), nullptr) << name;
    ParamField(WorkingMachineParams(), name).Set(value);
  }
  Open();
  EXPECT_TRUE(MatchesGolden(dir, d.m.Dump()));
  // A second opening with the same parameters shows the same.
  InitFormZarnPara(d);
  EXPECT_TRUE(MatchesGolden(dir, d.m.Dump()));
}

INSTANTIATE_TEST_SUITE_P(Cases, Fill, ::testing::ValuesIn(GoldenCases(kCases)), GoldenCaseName);

// The machining unit page of each unit row (row 0 is also a whole case of
// its own): its option, the unit's name and the first line of its notes,
// the picture and the settings button.
TEST_F(ZarnParaTest, EachMachiningUnitShowsItsOwnPage) {
  struct Row {
    int bae;
    const char* name;
    const char* notes;  // first line
    bool picture, settings;
  };
  const Row rows[] = {
      {0, "C-Achsen-Einheit", "Spindel mit Schrittmotorantrieb", true, true},
      {1, "Hochleistungs-C-Achsen-Einheit", "Spindel mit Servoantrieb 400 Watt", true, true},
      {2, "Metabo-Spindeleinheit", "Spindel mit Universalmotor", true, false},
      {3, "Osada-Spindeleinheit", "Schnellfrequenzspindel", true, true},
      {4, "Schnellfrequenzspindel", "Schnellfrequenzspindel", true, true},
      {5, "Drehstromspindel mit Frequenzumrichter", "Spindel mit 230 V Asynchronmotor", false, true},
      {6, "", "", false, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.bae);
    ParamField(WorkingMachineParams(), "TableOptions").Set(0);
    ParamField(WorkingMachineParams(), "BAE").Set(row.bae);
    Open();
    EXPECT_EQ(d.m.Selection("optBAE"), row.bae);
    EXPECT_EQ(d.m.At("Frame6").caption, row.name);
    const std::string notes = d.m.At("Label4").caption;
    EXPECT_EQ(notes.substr(0, notes.find('\n')), row.notes);
    EXPECT_EQ(d.m.At("Image1").visible, row.picture);
    EXPECT_EQ(d.m.At("cmdBAEEinstellung").visible, row.settings);
  }
}

TEST_F(ZarnParaTest, HandwheelRowsBeyondTheirListBecomeZero) {
  ParamField(WorkingMachineParams(), "HandWheelX2").Set(7);
  ParamField(WorkingMachineParams(), "HandWheelY1").Set(4);
  ParamField(WorkingMachineParams(), "HandWheelZ1").Set(3);
  Open();
  EXPECT_EQ(d.m.Selection("cmbHandradFaktorGrobX"), 0);
  EXPECT_EQ(d.m.Selection("cmbHandradFaktorFeinY"), 0);
  EXPECT_EQ(d.m.Selection("cmbHandradFaktorFeinZ"), 3);
  EXPECT_EQ(ParamField(WorkingMachineParams(), "HandWheelX2").Get(), 0);
  EXPECT_EQ(ParamField(WorkingMachineParams(), "HandWheelY1").Get(), 0);
}

TEST_F(ZarnParaTest, SpecialFormatShowsTheUTravelFromItsSteps) {
  ParamField(WorkingMachineParams(), "TableSize1").Set(-1);
  ParamField(WorkingMachineParams(), "TableSize7").Set(36000);
  ParamField(WorkingMachineParams(), "AxisFactorU").Set(0.5);
  Open();
  EXPECT_DOUBLE_EQ(d.m.Value(Ix("sidbEdit1", 3)), 180.0);
  EXPECT_TRUE(d.m.At(Ix("sidbEdit1", 3)).enabled);
  EXPECT_FALSE(d.m.At("Combo1").enabled);
}

}  // namespace
