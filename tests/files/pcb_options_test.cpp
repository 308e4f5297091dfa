// The board layer sizes: the window's model (factory sizes, the track that
// fits a pad, rounding to hundredths) and the window over it.
#include "files/pcb/pcb_options.h"

#include <gtest/gtest.h>

#include <array>

#include <QApplication>
#include <QDoubleSpinBox>
#include <QLabel>

#include "files_fixture.h"
#include "files/state.h"
#include "files/ui/frm_pcb_optionen.h"
#include "platform_qt/controls/numeric_edit.h"
#include "startup/drawing_defaults.h"

namespace {

class PcbOptionsTest : public FilesTest {
 protected:
  PcbOptionsTest() {
    const auto defaults = PcbLayerOptionDefaults();
    for (size_t i = 0; i < defaults.size(); ++i) gPcbLayerOptions[i] = {defaults[i].first, defaults[i].second};
  }
};

TEST_F(PcbOptionsTest, OkWithoutChangeKeepsEveryValue) {
  const auto before = gPcbLayerOptions;
  PcbOptionsModel m;
  m.Load();
  EXPECT_DOUBLE_EQ(m.fields[4], 5.02);
  m.Store();
  for (size_t i = 0; i < before.size(); ++i) {
    EXPECT_EQ(gPcbLayerOptions[i].value1, before[i].value1) << i;
    EXPECT_EQ(gPcbLayerOptions[i].value2, before[i].value2) << i;
  }
}

TEST_F(PcbOptionsTest, StandardFillsTheFactorySizes) {
  for (size_t i = 2; i <= 8; ++i) gPcbLayerOptions[i] = {1, 1};
  // What lies behind the fields in memory is not written.
  struct {
    PcbOptionsModel model;
    std::array<double, 2> after{-1, -1};
  } guarded;
  PcbOptionsModel& m = guarded.model;
  m.Load();
  m.Standard();
  EXPECT_EQ(guarded.after, (std::array<double, 2>{-1, -1}));
  const double expected[14] = {2.52, 1.04, 3.76, 1.56, 5.02, 2.08, 1.78, 0.74, 2.52, 1.04, 2.52, 1.04, 2.52, 1.04};
  for (size_t k = 0; k < 14; ++k) EXPECT_DOUBLE_EQ(m.fields[k], expected[k]) << k;
  EXPECT_EQ(gPcbLayerOptions[3].value1, 1);  // the fields only
  m.Store();
  EXPECT_EQ(gPcbLayerOptions[3].value1, 376);
  EXPECT_EQ(gPcbLayerOptions[5].value2, 74);
  EXPECT_EQ(gPcbLayerOptions[1].value1, 252);  // layers 0 and 1 are not the window's
}

TEST_F(PcbOptionsTest, PadFieldSetsItsTrackAndStoreRounds) {
  PcbOptionsModel m;
  m.Load();
  m.fields[8] = 3.00;  // pad of layer 6
  m.FieldLeft(8);
  EXPECT_DOUBLE_EQ(m.fields[9], 1.24);
  m.fields[9] = 7.0;
  m.FieldLeft(9);  // a track field changes nothing
  EXPECT_DOUBLE_EQ(m.fields[8], 3.00);
  EXPECT_DOUBLE_EQ(m.fields[9], 7.0);
  const std::pair<double, int32_t> rounding[] = {{1.049, 105}, {1.044, 104}, {1.045, 105}, {5.02, 502}, {0.0, 0}};
  for (const auto& [mm, stored] : rounding) {
    m.fields[0] = mm;
    m.Store();
    EXPECT_EQ(gPcbLayerOptions[2].value1, stored) << mm;
  }
}

TEST_F(PcbOptionsTest, WindowShowsStoresAndCancels) {
  {
    frmPcbOptionen w;
    EXPECT_EQ(w.Label1[0]->text(), "2");
    EXPECT_EQ(w.Label1[6]->text(), "8");
    EXPECT_EQ(w.Label1[7]->text(), "[mm]");
    EXPECT_DOUBLE_EQ(w.sidbEdit1[2]->Value(), 3.76);
    // Every field with the decimal comma of the program's other number fields.
    EXPECT_EQ(w.sidbEdit1[0]->text(), "2.520");
    EXPECT_EQ(w.sidbEdit1[2]->text(), "3.760");
    EXPECT_EQ(w.sidbEdit1[13]->text(), "1.040");
    w.sidbEdit1[0]->setText("1,049");
    w.Command1_Click();  // Standard puts 2.52 back
    EXPECT_EQ(w.sidbEdit1[0]->text(), "2.520");
    w.Command3_Click();  // Abbrechen: nothing stored
  }
  EXPECT_EQ(gPcbLayerOptions[2].value1, 252);
  frmPcbOptionen w;
  w.sidbEdit1[0]->setText("3,00");
  w.sidbEdit1_LostFocus(0);
  EXPECT_DOUBLE_EQ(w.sidbEdit1[1]->Value(), 1.24);
  EXPECT_EQ(w.sidbEdit1[1]->text(), "1.240");
  w.sidbEdit1[12]->setText("1.044");  // a point is taken too
  w.sidbEdit1[10]->setText("x");      // no number: the field keeps its value
  w.Command2_Click();
  EXPECT_EQ(gPcbLayerOptions[2].value1, 300);
  EXPECT_EQ(gPcbLayerOptions[2].value2, 124);
  EXPECT_EQ(gPcbLayerOptions[8].value1, 104);
  EXPECT_EQ(gPcbLayerOptions[7].value1, 252);
}

}  // namespace
