// The status line below the drawing as the user sees it in the main window
// at its real size: every visible control, the two buttons of each up/down
// pair counted apart, lies inside the status line's row and none covers
// another.
#include <gtest/gtest.h>

#include <QApplication>
#include <QRect>
#include <QToolButton>
#include <cstdint>
#include <ostream>
#include <algorithm>
#include <string>
#include <vector>

#include "drawing/ui/frm_main.h"
#include "files/state.h"
#include "drawing/ui/status_line.h"
#include "user_windows_fixture.h"

namespace {

struct StatusLinePlacedControl {
  std::string name;
  QRect at;  // in the status line's own coordinates
};

std::string StatusLineRectText(const QRect& r) {
  return "(" + std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
         std::to_string(r.height()) + ")";
}

// The visible controls of the status line; an up/down pair gives its two
// buttons, where the user sees and clicks them.
std::vector<StatusLinePlacedControl> StatusLineVisibleControls(StatusLine* line) {
  std::vector<StatusLinePlacedControl> out;
  for (QWidget* child : line->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (!child->isVisible()) continue;
    if (qobject_cast<UpDownControl*>(child) != nullptr) {
      for (QToolButton* b : child->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly))
        if (b->isVisible()) out.push_back({b->objectName().toStdString(), QRect(b->mapTo(line, QPoint(0, 0)), b->size())});
      continue;
    }
    out.push_back({child->objectName().toStdString(), child->geometry()});
  }
  return out;
}

// The status line as the user finds it on a layer: a new drawing's layer 1,
// and layer 9, reached with the layer's up button, which shows the line
// type picture and its up/down pair too.
struct StatusLineLayoutCase {
  const char* name;
  int16_t layer;
  std::vector<const char*> shown;
};

void PrintTo(const StatusLineLayoutCase& c, std::ostream* os) { *os << c.name; }

const std::vector<const char*> kStatusLineAlwaysShown = {
    "imgKonstruktFang", "imgLinRasterFang", "imgLayLock",     "lblLayCol",        "lblLayerName",
    "LayUpDown.Up",     "LayUpDown.Down",   "picLinie",       "LinieUpDown.Up",   "LinieUpDown.Down",
    "lblKoorText(0)",   "lblKoordinate(0)"};

std::vector<const char*> StatusLineShownWith(std::vector<const char*> more) {
  std::vector<const char*> all = kStatusLineAlwaysShown;
  all.insert(all.end(), more.begin(), more.end());
  return all;
}

const StatusLineLayoutCase kStatusLineLayoutCases[] = {
    {"NewDrawingOnLayer1", 1, StatusLineShownWith({})},
    {"Layer9WithTheLineType", 9, StatusLineShownWith({"picLineType", "LineTypeUpDown.Up", "LineTypeUpDown.Down"})},
};

class StatusLineLayoutAtRealSize
    : public user_windows::UserWindowsTestOf<::testing::TestWithParam<StatusLineLayoutCase>> {
 protected:
  void SetUp() override {
    user_windows::UserWindowsTestOf<::testing::TestWithParam<StatusLineLayoutCase>>::SetUp();
    window->resize(1280, 720);
    QApplication::processEvents();
  }
};

TEST_P(StatusLineLayoutAtRealSize, EveryVisibleControlStaysInTheRowAndCoversNoOther) {
  const StatusLineLayoutCase& c = GetParam();
  StatusLine* line = window->picStatusZeile2();
  ASSERT_TRUE(line->isVisible());
  ASSERT_EQ(gCurrentLayer, 1) << "a new drawing starts on layer 1";
  for (int click = 0; click < 10 && gCurrentLayer != c.layer; ++click) line->LayUpDown->up->click();
  QApplication::processEvents();
  ASSERT_EQ(gCurrentLayer, c.layer);
  EXPECT_EQ(line->lblLayerName->text().toStdString(), "Layer " + std::to_string(c.layer));

  // The row itself: across the whole bottom of the drawing area, 24 pixels high.
  QWidget* area = line->parentWidget();
  EXPECT_EQ(line->geometry(), QRect(0, area->height() - 24, area->width(), 24));
  EXPECT_GE(line->width(), 1000) << "the main window was laid out at 1280 pixels";

  const std::vector<StatusLinePlacedControl> controls = StatusLineVisibleControls(line);
  std::vector<std::string> names;
  for (const StatusLinePlacedControl& placed : controls) names.push_back(placed.name);
  for (const char* expected : c.shown)
    EXPECT_NE(std::find(names.begin(), names.end(), expected), names.end()) << expected << " is not shown";

  const QRect row(0, 0, line->width(), line->height());
  for (const StatusLinePlacedControl& placed : controls) {
    EXPECT_FALSE(placed.at.isEmpty()) << placed.name;
    EXPECT_TRUE(row.contains(placed.at)) << placed.name << " " << StatusLineRectText(placed.at)
                                         << " leaves the row " << StatusLineRectText(row);
  }
  for (size_t i = 0; i < controls.size(); ++i)
    for (size_t j = i + 1; j < controls.size(); ++j)
      EXPECT_FALSE(controls[i].at.intersects(controls[j].at))
          << controls[i].name << " " << StatusLineRectText(controls[i].at) << " covers " << controls[j].name << " "
          << StatusLineRectText(controls[j].at);
}

INSTANTIATE_TEST_SUITE_P(Layers, StatusLineLayoutAtRealSize, ::testing::ValuesIn(kStatusLineLayoutCases),
                         [](const ::testing::TestParamInfo<StatusLineLayoutCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
