// The numeric edit and 3D check box stand-ins the parameter window is built of.
#include <gtest/gtest.h>


#include "platform_qt/controls/check_3d.h"
#include "platform_qt/controls/numeric_edit.h"

namespace {

TEST(NumericEditStandIn, ShowsGermanDecimalsAndTakesCommaOrPoint) {
  NumericEdit e;
  e.SetDecimals(2);
  e.SetRange(10, 9000);
  e.SetValue(1234.5);
  EXPECT_EQ(e.text().toStdString(), "1234,50");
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
