// The 3D polyline's height windows as a user drives them: the command
// "KONVERTIERUNG IN 3D-POLYGON" started by its further-functions tool, a pick
// on a vertex of a 3D polygon run, the correction window "Korrektur Z-Höhe"
// and, for its last option, the height-profile window at the size it opens
// with, a point dragged there; the heights read back from the element store.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <cmath>
#include <functional>
#include <memory>

#include "core/state.h"
#include "drawing/commands/command_table.h"
#include "drawing/commands/state.h"
#include "drawing/mainwindow/state.h"
#include "drawing/state.h"
#include "model3d/sections/polyline_height_dialogs.h"
#include "model3d/ui/frm_poly3d.h"
#include "model3d/ui/qt_section_dialogs.h"
#include "sections_fixture.h"
#include "support/menu_road.h"

namespace {

void Mouse(QWidget* w, QEvent::Type type, int x, int y) {
  const QPointF at(x, y);
  const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
  const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
  QMouseEvent e(type, at, w->mapToGlobal(at), button, held, Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}

class Model3DRoadTest : public ModelSectionTest {
 protected:
  void SetUp() override {
    ModelSectionTest::SetUp();
    // Points at x = 0, 1000, 2000, 3000, 5000 (y 0, z 0) as four records of one run.
    const int32_t xs[5] = {0, 1000, 2000, 3000, 5000};
    first = gElementCount;
    for (int i = 0; i < 4; ++i) {
      ElementRecord r;
      r.type = kEl3DPolygon;
      r.layer = 1;
      r.visible = -1;
      r.runSeq = i + 1;
      r.x1 = xs[i], r.y1 = 0, r.x2 = xs[i + 1], r.y2 = 0;
      AppendElement(r);
    }
  }
  std::vector<int32_t> Heights() {
    std::vector<int32_t> z;
    for (const ElementRecord& r : Live(kEl3DPolygon, 0)) {
      if (z.empty()) z.push_back(r.z1);
      z.push_back(r.z2);
    }
    return z;
  }
  // The further-functions tool starts the command; the pick lands on the
  // vertex at x = 2000 of the run's second record, and the command's click
  // step runs as the engine runs it after a pick.
  void PickVertexTwo() {
    CommandTool tool;
    tool.id = tool.commandNumber = 1138;
    abMain_ToolClick(road.ctx, tool);
    ASSERT_TRUE(road.log.Has("SetActiveCadFunction(1138)"));
    const DrawingCommand* row = FindDrawingCommand(1138);
    ASSERT_NE(row, nullptr);
    ASSERT_NE(row->firstClick, nullptr);
    gCadFunction = 1138;
    gSelectedElement = first + 1;
    gCursorX = 2000;
    gCursorY = 0;
    row->firstClick();
  }

  int32_t first = 0;
  MenuRoad road;
  QtSectionDialogs windows{nullptr};
  ScopedPort<SectionDialogs> windowsScope{SectionDialogsPort(), &windows};
  CadDialogs others;
  PolylineHeightDialogs heightDialogs{others};
  ScopedPort<CadDialogs> heightScope{CadDialogsPort(), &heightDialogs};
};

// What the correction window shows first, read when it opens.
struct CorrectionPreset {
  bool reached = false;
  int checked = -1;
  QString value;
};

// Reads the preset, chooses the option, types the height and presses OK (or
// Abbrechen).
std::unique_ptr<WhenModal> AnswerCorrection(CorrectionPreset& preset, int option, const QString& height,
                                            bool ok) {
  return std::make_unique<WhenModal>(
      [&preset, option, height, ok](QWidget* w) {
        auto* d = dynamic_cast<frmInput3DPoly*>(w);
        ASSERT_NE(d, nullptr) << "the correction window did not open";
        preset.reached = true;
        for (int i = 0; i < 5; ++i)
          if (d->Option1[i]->isChecked()) preset.checked = i;
        preset.value = d->sidbEdit1->text();
        d->Option1[option]->click();
        d->sidbEdit1->setText(height);
        d->Command1[ok ? 0 : 1]->click();
      },
      "frmInput3DPoly");
}

TEST_F(Model3DRoadTest, TheCorrectionWindowSpreadsTheTypedHeightFromTheFirstPoint) {
  CorrectionPreset preset;
  const auto correction = AnswerCorrection(preset, 1, "10", true);
  PickVertexTwo();
  ASSERT_TRUE(preset.reached);
  EXPECT_EQ(preset.checked, 0) << "\"Nur aktuellen Punkt ändern\" first";
  EXPECT_EQ(preset.value.replace(',', '.'), "0.00") << "the picked vertex's height";
  EXPECT_EQ(Heights(), (std::vector<int32_t>{0, 500, 1000, 0, 0}));
  EXPECT_EQ(gSelectedElement, 0);
  EXPECT_EQ(gCadFunction, 1138) << "the command waits for the next pick";
}

// The profile window as it opens: a point dragged a quarter of the picture's
// height above the zero line, which lies at half its height; the picture's
// full height spans 100 mm, so the point is stored 25 mm high.
TEST_F(Model3DRoadTest, APointDraggedInTheProfileWindowAtItsSizeIsStoredAgainstTheZeroLine) {
  CorrectionPreset preset;
  const auto correction = AnswerCorrection(preset, 4, "0", true);
  struct Seen {
    bool reached = false;
    int width = 0, height = 0;
    QString field;
    int32_t expected = 0;
  } seen;
  WhenModal answer2(
      [&seen](QWidget* w) {
        auto* d = dynamic_cast<frmPoly3DInter*>(w);
        ASSERT_NE(d, nullptr) << "the profile window did not open";
        seen.reached = true;
        QApplication::processEvents();
        QWidget* picture = d->picKurveInt;
        const int width = seen.width = picture->width(), height = seen.height = picture->height();
        // Point 1 lies 1000 of 5000 along the run, 5 pixels in from either
        // side, at the zero line (its height is 0).
        const int x = static_cast<int>(std::lround(1000.0 * (width - 10) / 5000.0)) + 5;
        const int zero = height / 2;
        Mouse(picture, QEvent::MouseMove, x + 1, zero + 1);
        Mouse(picture, QEvent::MouseButtonPress, x + 1, zero + 1);
        Mouse(picture, QEvent::MouseButtonRelease, x + 1, zero + 1);
        const int up = height / 4;
        Mouse(picture, QEvent::MouseMove, x + 1, zero - up);
        seen.field = d->sidbEdit1->text();
        Mouse(picture, QEvent::MouseButtonPress, x + 1, zero - up);
        Mouse(picture, QEvent::MouseButtonRelease, x + 1, zero - up);
        seen.expected = static_cast<int32_t>(std::lround(up * 10000.0 / height));
        d->comOK->click();
      },
      "frmPoly3DInter");
  PickVertexTwo();
  ASSERT_TRUE(preset.reached);
  ASSERT_TRUE(seen.reached);
  // Wider than high, as it opens.
  EXPECT_GT(seen.width, seen.height);
  EXPECT_GT(seen.height, 300);
  EXPECT_NEAR(seen.field.replace(',', '.').toDouble() * 100.0, seen.expected, 1.0);
  const std::vector<int32_t> z = Heights();
  ASSERT_EQ(z.size(), 5u);
  EXPECT_NEAR(z[1], seen.expected, 1) << "dragged by a quarter of " << seen.height << " pixels";
  EXPECT_GT(z[1], 2000);
  EXPECT_EQ(z[0], 0);
  EXPECT_EQ(z[2], 0);
  EXPECT_EQ(z[4], 0);
}

TEST_F(Model3DRoadTest, AbbrechenInTheProfileWindowLeavesTheRun) {
  CorrectionPreset preset;
  const auto correction = AnswerCorrection(preset, 4, "0", true);
  bool reached = false;
  WhenModal answer3(
      [&reached](QWidget* w) {
        auto* d = dynamic_cast<frmPoly3DInter*>(w);
        ASSERT_NE(d, nullptr);
        reached = true;
        QWidget* picture = d->picKurveInt;
        const int x = static_cast<int>(std::lround(1000.0 * (picture->width() - 10) / 5000.0)) + 5;
        const int zero = picture->height() / 2;
        Mouse(picture, QEvent::MouseMove, x, zero);
        Mouse(picture, QEvent::MouseButtonPress, x, zero);
        Mouse(picture, QEvent::MouseMove, x, zero - 40);
        Mouse(picture, QEvent::MouseButtonPress, x, zero - 40);
        d->cmdCancel->click();
      },
      "frmPoly3DInter");
  const int32_t count = gElementCount;
  PickVertexTwo();
  ASSERT_TRUE(reached);
  EXPECT_EQ(gElementCount, count);
  EXPECT_EQ(Heights(), (std::vector<int32_t>{0, 0, 0, 0, 0}));
}

}  // namespace
