// Every control of the turning technology dialog that edits the record in
// each place it needs: an edit field its model control, its bounds, its row
// in the window's layout, its store into the record and its load from it; a
// check box or option button its model control, its row, the store of its
// click and its load. A control left out of one of them fails here by name.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <cmath>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "cam/techno/machining_type_lists.h"
#include "cam/techno/state.h"
#include "cam/techno/techno_filler.h"
#include "cam/techno/techno_zudida.h"
#include "cam/ui/frm_techno_zudida.h"
#include "core/mode_state.h"
#include "core/records/techno_record.h"
#include "core/techno_state.h"
#include "files/state.h"
#include "machine/settings_names.h"
#include "techno_fixture.h"

namespace {

// Every control name the layout places: "a|b" are two in one cell, "a*8" the
// array a(0) .. a(7).
std::set<std::string> LaidOut(const std::vector<TechnoFrameLayout>& layouts) {
  std::set<std::string> names;
  for (const TechnoFrameLayout& f : layouts) {
    names.insert(f.frame);
    for (const auto& row : f.rows)
      for (const char* cell : row) {
        std::string rest = cell;
        while (!rest.empty()) {
          const size_t bar = rest.find('|');
          std::string one = rest.substr(0, bar);
          rest = bar == std::string::npos ? "" : rest.substr(bar + 1);
          if (const size_t star = one.find('*'); star != std::string::npos) {
            const int n = std::stoi(one.substr(star + 1));
            for (int i = 0; i < n; ++i) names.insert(one.substr(0, star) + "(" + std::to_string(i) + ")");
          } else {
            names.insert(one);
          }
        }
      }
  }
  return names;
}

// A small value inside the field's bounds at its decimals, other than the one
// shown (small, so that it fits every record field and axis).
double OtherValueInBounds(const TechnoControl& c) {
  const double scale = std::pow(10.0, c.decimals);
  for (double step : {4.0, 1.0, 0.5}) {
    const double v = std::round((std::ceil(c.minimum) + step) * scale) / scale;
    if (v >= c.minimum && v <= c.maximum && v != c.value) return v;
  }
  return c.maximum;
}

class TechnoDialogControls : public TechnoTest {
 protected:
  void SetUp() override {
    TechnoTest::SetUp();
    gLatheMode = -1;
    gMachineIsLathe = -1;
    gToolChangerOn = -1;  // the tool number field shows
    gAxisTravelPerStep[3] = 2.5f;
    gEditTechno = StandardRecord(5, 1);
    gEditTechno.totalDepth = 2000;  // the infeed and step fields are bounded by it
    LoadTechnoZudidaAnew();
    PrepareTechnoDialog();
  }
  void TearDown() override {
    gLatheMode = 0;
    gMachineIsLathe = 0;
    TechnoTest::TearDown();
  }
};

// Controls of the shared model that the turning dialog never shows.
const std::set<std::string> kNotTurningControls = {
    "silgEdit2",     // the standard dialog's
    "silgEdit2(0)",  // its row holds sidbNewVG on turning
    "chkRegeln",     // depth control and the U axis of the milling dialog
    "chkUseUAchse",
};

// "optSpindleDir" of "optSpindleDir(1)".
std::string GroupOf(const std::string& option) { return option.substr(0, option.find('(')); }

TEST_F(TechnoDialogControls, EveryEditFieldOfTheTurningDialogIsBoundedLaidOutStoredAndLoaded) {
  const std::set<std::string> placed = LaidOut(TechnoZudidaLayouts());
  TechnoDialogModel& w = frmTechnoZudida;
  int checked = 0;
  std::vector<std::string> edits;
  for (const TechnoControl& c : w.Controls())
    if (c.kind == TechnoControlKind::Edit && !kNotTurningControls.count(c.name)) edits.push_back(c.name);
  for (const std::string& name : edits) {
    // As it stands now: an earlier field may have moved its value or bounds.
    const TechnoControl control = w.At(name);
    SCOPED_TRACE(name);
    EXPECT_LT(control.minimum, control.maximum) << name << " has no bounds row";
    EXPECT_TRUE(placed.count(name)) << name << " has no place in the window's layout";
    if (!control.enabled) continue;

    const double v = OtherValueInBounds(control);
    const TechnoRecord before = gEditTechno;
    w.SetValue(name, v);
    EXPECT_EQ(TechnoZudidaFieldLostFocus(name), FieldOutcome::Stored) << name << " was not taken";
    EXPECT_NE(std::memcmp(&before, &gEditTechno, sizeof before), 0) << name << " stores nothing in the record";

    // Shown again from the record alone.
    w.SetValue(name, control.minimum == v ? control.maximum : control.minimum);
    FillTechnoDialog();
    EXPECT_NEAR(w.At(name).value, v, 0.006) << name << " is not loaded from the record";
    ++checked;
  }
  EXPECT_GT(checked, 20);
}

// Boxes and options as the user clicks them in the window: the click goes
// through the window's own handlers into the record.
TEST_F(TechnoDialogControls, EveryCheckBoxAndOptionOfTheTurningDialogIsLaidOutStoredAndLoaded) {
  // An existing technology: a new one gets relay 6 of this unit switched on
  // again at every load, whatever its record holds.
  gTechnoEditExisting = -1;
  const std::set<std::string> placed = LaidOut(TechnoZudidaLayouts());
  TechnoDialogModel& w = frmTechnoZudida;
  FrmTechnoZudida window;
  const auto button = [&](const std::string& name) { return qobject_cast<QAbstractButton*>(window.Control(name)); };
  const auto click = [&](const std::string& name) {
    ASSERT_NE(button(name), nullptr) << name << " has no button in the window";
    button(name)->click();
  };
  // What the window shows after the load from the record.
  const auto reload = [&] {
    FillTechnoDialog();
    window.Refresh();
  };
  std::vector<std::string> boxes, options;
  for (const TechnoControl& c : w.Controls()) {
    if (kNotTurningControls.count(c.name)) continue;
    if (c.kind == TechnoControlKind::Check) boxes.push_back(c.name);
    if (c.kind == TechnoControlKind::Option) options.push_back(c.name);
  }
  int checked = 0;
  for (const std::string& name : boxes) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(placed.count(name)) << name << " has no place in the window's layout";
    if (!w.At(name).enabled) continue;
    for (int round = 0; round < 2; ++round) {  // on and off again, or the other way round
      const bool on = !w.Checked(name);
      const TechnoRecord before = gEditTechno;
      click(name);
      EXPECT_EQ(w.Checked(name), on);
      EXPECT_NE(std::memcmp(&before, &gEditTechno, sizeof before), 0) << name << " stores nothing in the record";
      // Shown again from the record alone.
      w.SetChecked(name, !on);
      reload();
      EXPECT_EQ(w.Checked(name), on) << name << " is not loaded from the record";
      EXPECT_EQ(button(name)->isChecked(), on) << name << " does not show its state";
    }
    ++checked;
  }
  for (const std::string& name : options) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(placed.count(name)) << name << " has no place in the window's layout";
    if (!w.At(name).enabled) continue;
    std::string other;
    for (const std::string& o : options)
      if (o != name && GroupOf(o) == GroupOf(name) && w.At(o).enabled) other = o;
    ASSERT_FALSE(other.empty()) << name << " has no other option of its group to choose";
    if (w.Checked(name)) click(other);
    const TechnoRecord before = gEditTechno;
    click(name);
    EXPECT_TRUE(w.Checked(name));
    EXPECT_NE(std::memcmp(&before, &gEditTechno, sizeof before), 0) << name << " stores nothing in the record";
    w.SetChecked(other, true);
    reload();
    EXPECT_TRUE(w.Checked(name)) << name << " is not loaded from the record";
    EXPECT_TRUE(button(name)->isChecked()) << name << " does not show its state";
    ++checked;
  }
  EXPECT_GE(checked, 18);  // the relays before and after, the manual stop and the helix
}

}  // namespace
