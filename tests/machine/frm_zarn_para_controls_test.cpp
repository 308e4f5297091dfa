// The numeric edit, number box and 3D check box stand-ins the windows are built of.
#include <gtest/gtest.h>

#include <QLineEdit>

#include "core/ui/qt_translations.h"
#include "platform_qt/controls/check_3d.h"
#include "platform_qt/controls/numeric_edit.h"
#include "platform_qt/controls/point_spin_box.h"

namespace {

TEST(NumericEditStandIn, ShowsADecimalPointAndTakesCommaOrPoint) {
  UseGermanLocale();  // as the program runs
  NumericEdit e;
  e.SetDecimals(2);
  e.SetRange(10, 9000);
  e.SetValue(1234.5);
  EXPECT_EQ(e.text().toStdString(), "1234.50");
  const struct {
    const char* text;
    bool number;
    double value;
  } cases[] = {{"9000,01", true, 9000.01}, {" 12.5 ", true, 12.5}, {"abc", false, 12.5}, {"", false, 12.5}};
  for (const auto& c : cases) {
    e.setText(c.text);
    EXPECT_EQ(e.TakeText(), c.number) << c.text;
    EXPECT_DOUBLE_EQ(e.Value(), c.value) << c.text;
  }
  // The range is reported, not enforced: the window decides.
  e.setText("9000,01");
  e.TakeText();
  EXPECT_FALSE(e.InRange());
  e.SetValue(10);
  EXPECT_TRUE(e.InRange());
}

// The number box of the manual window and the wizard writes a point on a
// German desktop and takes a comma or a point typed into it.
TEST(PointSpinBoxStandIn, ShowsADecimalPointAndTakesCommaOrPoint) {
  UseGermanLocale();
  PointSpinBox box;
  box.setDecimals(2);
  box.setRange(-100, 100);
  box.setValue(12.5);
  EXPECT_EQ(box.text().toStdString(), "12.50");
  const struct {
    const char* typed;
    double value;
  } cases[] = {{"0,5", 0.5}, {"0.5", 0.5}, {"-7,25", -7.25}, {"3", 3}};
  ASSERT_NE(box.findChild<QLineEdit*>(), nullptr);
  for (const auto& c : cases) {
    box.findChild<QLineEdit*>()->setText(c.typed);
    box.interpretText();
    EXPECT_DOUBLE_EQ(box.value(), c.value) << c.typed;
    EXPECT_EQ(box.text().toStdString(), box.textFromValue(c.value).toStdString()) << c.typed;
  }
  EXPECT_EQ(box.textFromValue(1234.5).toStdString(), "1234.50");  // no group separator
}

TEST(Check3DStandIn, ReadsMinusOneWhenChecked) {
  Check3D box;
  EXPECT_EQ(box.Value(), 0);
  box.SetValue(-1);
  EXPECT_TRUE(box.isChecked());
  EXPECT_EQ(box.Value(), -1);
  box.SetValue(0);
  EXPECT_EQ(box.Value(), 0);
}

}  // namespace
