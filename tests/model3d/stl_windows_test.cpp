// The STL model's display list through a recording sink, and the machining
// position and section plane dialogs offscreen.
#include <gtest/gtest.h>

#include <QLabel>
#include <sstream>

#include "core/state.h"
#include "core/stores/undo_point.h"
#include "files/state.h"
#include "model3d/stl/model_display_list.h"
#include "model3d/stl/stl_position.h"
#include "model3d/ui/frm_schnitt_stl.h"
#include "model3d/ui/frm_stl_settings.h"
#include "platform_qt/controls/numeric_edit.h"
#include "stl_fixture.h"

namespace {

class RecordingGl final : public GlSink {
 public:
  void NewList(int32_t list, uint32_t mode) override { Put("NewList", list, mode); }
  void Enable(uint32_t c) override { Put("Enable", c); }
  void Begin(uint32_t mode) override { Put("Begin", mode); }
  void Material(uint32_t face, uint32_t p, const float rgba[4]) override {
    Put("Material", face, p, rgba[0], rgba[1], rgba[2], rgba[3]);
  }
  void Normal(float x, float y, float z) override { Put("Normal", x, y, z); }
  void Vertex(float x, float y, float z) override { Put("Vertex", x, y, z); }
  void End() override { Put("End"); }
  void EndList() override { Put("EndList"); }
  std::vector<std::string> calls;

 private:
  template <class... A>
  void Put(const char* name, A... a) {
    std::ostringstream s;
    s << name;
    ((s << ' ' << a), ...);
    calls.push_back(s.str());
  }
};

class StlWindowsTest : public StlTest {};

TEST_F(StlWindowsTest, DisplayListLaysOutTheModel) {
  Mesh one(1);
  one[0] = {0, 0, 0, 0, 0, 0, 10, 0, 0, 0, 20, 0};
  LoadModel(one);
  RecordingGl gl;
  ASSERT_TRUE(BuildModelDisplayList(gl));
  const std::vector<std::string> want = {"NewList 1 4864",      "Enable 2896",  "Begin 4",
                                         "Material 1028 4609 0 0.8 0.8 1", "Normal 0 0 0", "Vertex -0.5 -1 0",
                                         "Vertex 0.5 -1 0",     "Vertex -0.5 1 0", "End", "EndList"};
  EXPECT_EQ(gl.calls, want);
}

TEST_F(StlWindowsTest, DisplayListOfAModelWithoutExtentIsRefused) {
  Mesh point(1);
  point[0] = {0, 0, 1, 5, 5, 5, 5, 5, 5, 5, 5, 5};
  LoadModel(point);
  RecordingGl gl;
  EXPECT_FALSE(BuildModelDisplayList(gl));
  EXPECT_TRUE(gl.calls.empty());
  ASSERT_EQ(ui.boxes.size(), 1u);
}

TEST_F(StlWindowsTest, PositionDialogStoresTheTurnedAndScaledZone) {
  LoadModel(BoxMesh(0, 0, 0, 10, 20, 5), 1000, 1000, 0, true);
  frmStlSettings dialog;
  dialog.Form_Load();
  EXPECT_EQ(dialog.windowTitle(), "Bearbeitungslage");
  dialog.sidbAngleZ->setText("90");
  dialog.sidbScaleX->setText("2");
  dialog.Command1_Click(0);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(gStlPositionAngleZ, 90);
  ASSERT_EQ(gElementCount, 3);
  const ElementRecord z = ElementAt(2);
  EXPECT_EQ(z.type, kElZoneStl);
  EXPECT_FLOAT_EQ(z.stlRotZ, 270);
  EXPECT_FLOAT_EQ(z.stlRotX, 0);
  EXPECT_FLOAT_EQ(z.stlScaleY, 2);
  EXPECT_EQ(z.x2, 4000);
  EXPECT_EQ(z.y2, 2000);
  EXPECT_EQ(ElementAt(1).deleted, kElementDeletedUndoable);
  EXPECT_EQ(gUndoKind, kUndoDeletedAndAppended);
  RestoreUndoPoint();
  EXPECT_EQ(ElementAt(1).deleted, kElementPresent);
  EXPECT_FLOAT_EQ(ElementAt(1).stlRotZ, 0);
}

TEST_F(StlWindowsTest, PositionReplacesOnlyTheZoneOfItsOwnModel) {
  // Two imported models: both zones carry zone id 0, only the triangle range
  // tells them apart.
  LoadModel(BoxMesh(0, 0, 0, 10, 20, 5), 0, 0, 0, true);
  LoadModel(BoxMesh(0, 0, 0, 30, 10, 5), 5000, 0, 0, true);
  ASSERT_EQ(gElementCount, 3);
  ASSERT_TRUE(StoreStlMachiningPosition(0, 0, 90, 1));
  ASSERT_EQ(gElementCount, 4);
  EXPECT_EQ(ElementAt(1).deleted, kElementPresent);
  EXPECT_EQ(ElementAt(2).deleted, kElementDeletedUndoable);
  EXPECT_EQ(ElementAt(3).triFirst, ElementAt(2).triFirst);
  EXPECT_EQ(ElementAt(3).x1, 5000);
}

TEST_F(StlWindowsTest, PositionDialogRefusesScaleZeroAndStaysOpen) {
  LoadModel(BoxMesh(0, 0, 0, 10, 20, 5), 0, 0, 0, true);
  frmStlSettings dialog;
  dialog.Form_Load();
  dialog.show();
  dialog.sidbScaleX->setText("0");
  dialog.Command1_Click(0);
  EXPECT_TRUE(dialog.isVisible());
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].prompt, "Zahleneingabe liegt außerhalb\ndes gültigen Bereichs !");
  EXPECT_EQ(ui.boxes[0].title, "talvo75 Fehler");
  EXPECT_EQ(gElementCount, 2);
}

TEST_F(StlWindowsTest, SectionDialogCutsWithinTheModelOnly) {
  LoadModel(BoxMesh(0, 0, 0, 20, 30, 10), 500, 500, 0, true);
  int16_t error = 0;
  PositionStlSectionModel(error);
  frmSchnittSTL dialog;
  dialog.Form_Load();
  // The distance field opens at 0, from the apex plane.
  EXPECT_DOUBLE_EQ(dialog.sidbHoehe1->Value(), 0);
  EXPECT_EQ(dialog.ZMaxLabel[2]->text(), "0.00 mm");
  EXPECT_EQ(dialog.ZMinLabel[2]->text(), "-10.00 mm");
  dialog.show();
  for (const char* outside : {"-1", "10.5"}) {
    ui.boxes.clear();
    dialog.sidbHoehe1->setText(outside);
    dialog.cmdOKSchnittSTL_Click();
    EXPECT_TRUE(dialog.isVisible()) << outside;
    ASSERT_EQ(ui.boxes.size(), 1u) << outside;
    EXPECT_EQ(ui.boxes[0].prompt, "Die angegebene Höhe liegt nicht im zulässigen Bereich!");
    EXPECT_EQ(ui.boxes[0].title, "talvo75 Hinweis");
    EXPECT_EQ(gElementCount, 2);
  }
  dialog.sidbHoehe1->setText("5");
  dialog.cmdOKSchnittSTL_Click();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(gElementCount, 2 + 8);
  // The working copy stays the store's last run: cutting again reuses it.
  const int32_t triangles = gTriangleCount;
  PositionStlSectionModel(error);
  EXPECT_EQ(gTriangleCount, triangles);
}

}  // namespace
