// Sections from the OpenGL model view: the zone takes the view's orientation
// and is replaced in the drawing, the positioned working copy is cut at the
// predefined heights or through the section-plane dialog.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QWidget>
#include <cmath>
#include <functional>

#include "core/state.h"
#include "core/stores/undo_point.h"
#include "drawing/commands/state.h"
#include "files/state.h"
#include "model3d/glview/ui/view_sections_qt.h"
#include "model3d/stl/stl_position.h"
#include "model3d/ui/frm_schnitt_stl.h"
#include "platform_qt/controls/numeric_edit.h"
#include "stl_fixture.h"

namespace {

// A square pyramid, base side 40 mm on z = 0, apex 0.4 mm above its centre:
// its working copy runs from -40 to 0 (hundredths), and every horizontal cut
// is a square whose side tells the height it was cut at.
Mesh PyramidMesh() {
  auto tri = [](float ax, float ay, float az, float bx, float by, float bz, float cx, float cy, float cz) {
    TriangleRecord t;
    t.x1 = ax, t.y1 = ay, t.z1 = az, t.x2 = bx, t.y2 = by, t.z2 = bz, t.x3 = cx, t.y3 = cy, t.z3 = cz;
    return t;
  };
  const float h = 0.4f;
  return {tri(0, 0, 0, 40, 40, 0, 40, 0, 0),  tri(0, 0, 0, 0, 40, 0, 40, 40, 0),
          tri(0, 0, 0, 40, 0, 0, 20, 20, h),  tri(40, 0, 0, 40, 40, 0, 20, 20, h),
          tri(40, 40, 0, 0, 40, 0, 20, 20, h), tri(0, 40, 0, 0, 0, 0, 20, 20, h)};
}

class ViewSectionsTest : public StlTest {
 protected:
  void SetUp() override {
    StlTest::SetUp();
  }

  // An empty drawing and no boxes, then the pyramid as the zone on show.
  void StartWithPyramid(bool zoneInDrawing) {
    gElementCount = 1;
    ui.boxes.clear();
    LoadModel(PyramidMesh(), 0, 0, 0, zoneInDrawing);
  }

  // Indices of the STL zone elements of the drawing, in store order.
  std::vector<int32_t> ZoneIndices() {
    std::vector<int32_t> out;
    for (int32_t i = 1; i < gElementCount; ++i)
      if (ElementAt(i).type == kElZoneStl) out.push_back(i);
    return out;
  }

  // Lengths of the polygon pieces from index first on.
  std::vector<double> PieceLengths(int32_t first) {
    std::vector<double> out;
    for (int32_t i = first; i < gElementCount; ++i) {
      const ElementRecord& e = ElementAt(i);
      EXPECT_EQ(e.type, kElPolygon) << i;
      EXPECT_EQ(e.layer, 9) << i;
      out.push_back(std::hypot(static_cast<double>(e.x2) - e.x1, static_cast<double>(e.y2) - e.y1));
    }
    return out;
  }

  static std::vector<frmSchnittSTL*> ShownSectionDialogs() {
    std::vector<frmSchnittSTL*> out;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* d = dynamic_cast<frmSchnittSTL*>(w); d != nullptr && d->isVisible()) out.push_back(d);
    return out;
  }
};

// The two commands as the view window calls them.
struct Command {
  const char* name;
  std::function<ViewSectionResult(float, float, float, QWidget*)> run;
};
const Command kCommands[] = {
    {"user", [](float x, float y, float z, QWidget* owner) { return RunUserViewSection(x, y, z, owner); }},
    {"predefined", [](float x, float y, float z, QWidget*) { return RunPredefinedViewSection(x, y, z); }},
};

TEST(ViewSectionHeightsTest, TenthAboveFootMiddleTenthBelowTop) {
  struct Case {
    float zMin, zMax, z1, z2, z3;
  };
  const Case cases[] = {
      {-40, 0, -36, -20, -4},
      {-1000, 0, -900, -500, -100},
      {-25, 0, -22.5f, -12.5f, -2.5f},
  };
  for (const Case& c : cases) {
    const std::array<float, 3> z = PredefinedSectionHeights(c.zMin, c.zMax);
    EXPECT_FLOAT_EQ(z[0], c.z1) << c.zMin;
    EXPECT_FLOAT_EQ(z[1], c.z2) << c.zMin;
    EXPECT_FLOAT_EQ(z[2], c.z3) << c.zMin;
  }
}

TEST_F(ViewSectionsTest, PredefinedCutsTheCopyAtThreeHeightsInOrder) {
  LoadModel(PyramidMesh(), 0, 0, 0, true);
  ASSERT_EQ(gElementCount, 2);
  EXPECT_EQ(RunPredefinedViewSection(0, 0, 0), ViewSectionResult::Done);
  EXPECT_FLOAT_EQ(gStlCutZMin, -40);
  EXPECT_FLOAT_EQ(gStlCutZMax, 0);
  EXPECT_TRUE(ui.boxes.empty());
  // The zone copy first, then one square per height: 36, 20 and 4 mm sides
  // for the cuts at -36, -20 and -4.
  EXPECT_EQ(ZoneIndices(), (std::vector<int32_t>{1, 2}));
  const std::vector<double> lengths = PieceLengths(3);
  ASSERT_EQ(lengths.size(), 12u);
  const double sides[3] = {3600, 2000, 400};
  for (size_t i = 0; i < lengths.size(); ++i) EXPECT_NEAR(lengths[i], sides[i / 4], 1) << i;
  // The three cuts count their pieces on: one part of twelve.
  for (int32_t i = 0; i < 12; ++i) EXPECT_EQ(ElementAt(3 + i).groupSeq, i + 1) << i;
  EXPECT_EQ(ElementAt(1).deleted, kElementDeletedUndoable);
  EXPECT_EQ(ElementAt(2).deleted, kElementPresent);
  EXPECT_EQ(gUndoKind, kUndoDeletedAndAppended);
  // One undo takes the zone copy and the sections away and brings the old
  // zone back.
  RestoreUndoPoint();
  EXPECT_EQ(ElementAt(1).deleted, kElementPresent);
  for (int32_t i = 2; i < gElementCount; ++i) EXPECT_NE(ElementAt(i).deleted, kElementPresent) << i;
}

TEST_F(ViewSectionsTest, ZoneStoresTheNegatedViewAnglesAndItsTurnedSize) {
  struct Case {
    float view[3], stored[3];
    int32_t width, height;
  };
  // A 10 x 20 x 5 mm box.
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 0}, 1000, 2000},
      {{0, 0, 90}, {0, 0, 270}, 2000, 1000},
      {{90, 0, 0}, {270, 0, 0}, 1000, 500},
      {{0, 90, 0}, {0, 270, 0}, 500, 2000},
      {{270, 180, 0}, {90, 180, 0}, 1000, 500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.view[0] << " " << c.view[1] << " " << c.view[2]);
    gElementCount = 1;
    LoadModel(BoxMesh(0, 0, 0, 10, 20, 5), 0, 0, 0, true);
    ASSERT_EQ(PrepareViewSectionCopy(c.view[0], c.view[1], c.view[2]), ViewSectionResult::Done);
    const ElementRecord& z = ElementAt(ZoneIndices().back());
    EXPECT_FLOAT_EQ(z.stlRotX, c.stored[0]);
    EXPECT_FLOAT_EQ(z.stlRotY, c.stored[1]);
    EXPECT_FLOAT_EQ(z.stlRotZ, c.stored[2]);
    EXPECT_NEAR(z.x2, c.width, 1);
    EXPECT_NEAR(z.y2, c.height, 1);
    EXPECT_EQ(gCurrentZoneElement.stlRotX, z.stlRotX);
    EXPECT_EQ(gCurrentZoneElement.x2, z.x2);
  }
}

TEST_F(ViewSectionsTest, ZoneIsScaledUniformlyByItsXFactor) {
  LoadModel(BoxMesh(0, 0, 0, 10, 20, 5), 0, 0, 0, true);
  ElementAt(1).stlScaleY = gCurrentZoneElement.stlScaleY = 3;
  ElementAt(1).stlScaleZ = gCurrentZoneElement.stlScaleZ = 0.5f;
  ElementAt(1).stlScaleX = gCurrentZoneElement.stlScaleX = 2;
  ASSERT_EQ(PrepareViewSectionCopy(0, 0, 0), ViewSectionResult::Done);
  const ElementRecord& z = ElementAt(2);
  EXPECT_FLOAT_EQ(z.stlScaleX, 2);
  EXPECT_FLOAT_EQ(z.stlScaleY, 2);
  EXPECT_FLOAT_EQ(z.stlScaleZ, 2);
  EXPECT_EQ(z.x2, 2000);
  EXPECT_EQ(z.y2, 4000);
  // The working copy is the uniformly scaled model, the same one the section
  // dialog's fresh copy will be.
  EXPECT_FLOAT_EQ(gStlCutZMin, -1000);
  int16_t error = 0;
  PositionStlSectionModel(error);
  EXPECT_FLOAT_EQ(gStlCutZMin, -1000);
}

TEST_F(ViewSectionsTest, EachRunReplacesTheLiveZoneCopy) {
  for (const Command& command : kCommands) {
    SCOPED_TRACE(command.name);
    StartWithPyramid(true);
    QWidget owner;
    for (int run = 0; run < 2; ++run) {
      ASSERT_EQ(command.run(0, 0, 90, &owner), ViewSectionResult::Done);
      const std::vector<int32_t> zones = ZoneIndices();
      ASSERT_EQ(zones.size(), static_cast<size_t>(run + 2));
      EXPECT_EQ(ElementAt(zones[zones.size() - 2]).deleted, kElementDeletedUndoable) << run;
      EXPECT_EQ(gUndoKind, kUndoDeletedAndAppended) << run;
      EXPECT_EQ(gSelectedElement, zones.back()) << run;
    }
    const std::vector<int32_t> zones = ZoneIndices();
    int live = 0;
    for (const int32_t i : zones) live += ElementAt(i).deleted == kElementPresent ? 1 : 0;
    EXPECT_EQ(live, 1);
    EXPECT_EQ(ElementAt(zones.back()).deleted, kElementPresent);
    EXPECT_FLOAT_EQ(ElementAt(zones.back()).stlRotZ, 270);
    EXPECT_TRUE(ui.boxes.empty());
  }
}

TEST_F(ViewSectionsTest, FullStoreKeepsTheZoneAndStillCutsPredefined) {
  for (const Command& command : kCommands) {
    SCOPED_TRACE(command.name);
    StartWithPyramid(true);
    gElementStoreHasRoom = 0;
    QWidget owner;
    EXPECT_EQ(command.run(0, 0, 90, &owner), ViewSectionResult::StoreFull);
    gElementStoreHasRoom = -1;
    EXPECT_EQ(gElementCount, 2);
    EXPECT_EQ(ElementAt(1).deleted, kElementPresent);
    EXPECT_FLOAT_EQ(ElementAt(1).stlRotZ, 0);
    ASSERT_FALSE(ui.boxes.empty());
    EXPECT_EQ(ui.boxes[0].prompt, "Zeichnungsteilspeicher voll !!");
    EXPECT_FLOAT_EQ(gStlCutZMin, -40);
    if (std::string(command.name) == "predefined") {
      // Every piece the cuts could not store is reported.
      EXPECT_GT(ui.boxes.size(), 1u);
    } else {
      EXPECT_EQ(ui.boxes.size(), 1u);
      EXPECT_TRUE(ShownSectionDialogs().empty());
    }
  }
}

TEST_F(ViewSectionsTest, ZoneMissingFromTheDrawingIsNotReplaced) {
  for (const Command& command : kCommands) {
    SCOPED_TRACE(command.name);
    StartWithPyramid(false);
    QWidget owner;
    EXPECT_EQ(command.run(0, 0, 0, &owner), ViewSectionResult::Done);
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_TRUE(ZoneIndices().empty());
    if (std::string(command.name) == "predefined") {
      EXPECT_EQ(PieceLengths(1).size(), 12u);
    } else {
      EXPECT_EQ(gElementCount, 1);
      EXPECT_EQ(ShownSectionDialogs().size(), 1u);
    }
  }
}

TEST_F(ViewSectionsTest, UserSectionOpensOneModelessDialogOverTheView) {
  LoadModel(PyramidMesh(), 0, 0, 0, true);
  QWidget owner;
  ASSERT_EQ(RunUserViewSection(0, 0, 0, &owner), ViewSectionResult::Done);
  std::vector<frmSchnittSTL*> shown = ShownSectionDialogs();
  ASSERT_EQ(shown.size(), 1u);
  frmSchnittSTL* dialog = shown[0];
  EXPECT_EQ(dialog->parentWidget(), &owner);
  EXPECT_FALSE(dialog->isModal());
  EXPECT_EQ(dialog->windowTitle(), "Schnittebene definieren");
  EXPECT_EQ(dialog->ZMaxLabel[2]->text(), "0.00 mm");
  EXPECT_EQ(dialog->ZMinLabel[2]->text(), "-0.40 mm");
  // A second run brings the same dialog forward.
  ASSERT_EQ(RunUserViewSection(0, 0, 0, &owner), ViewSectionResult::Done);
  shown = ShownSectionDialogs();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], dialog);
  // Its OK cuts a fresh copy 0.2 mm below the top: the middle square.
  const int32_t first = gElementCount;
  dialog->sidbHoehe1->setText("0.2");
  dialog->cmdOKSchnittSTL_Click();
  EXPECT_TRUE(ShownSectionDialogs().empty());
  const std::vector<double> lengths = PieceLengths(first);
  ASSERT_EQ(lengths.size(), 4u);
  for (const double l : lengths) EXPECT_NEAR(l, 2000, 1);
}

}  // namespace
