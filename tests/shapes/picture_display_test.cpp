// Placed pictures on the real drawing area, offscreen: a JPEG behind the
// elements, a mirrored GIF in front of them, and the frame of a picture
// whose file has gone. ZARN_SHAPES_PNG_DIR names a folder to keep the frame in.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDateTime>
#include <cstdlib>
#include <filesystem>

#include "core/state.h"
#include "core/stores/stores.h"
#include "drawing/display/painters/display_painters.h"
#include "drawing/display/redraw.h"
#include "drawing/display/view_window.h"
#include "drawing/ports.h"
#include "drawing/state.h"
#include "drawing/ui/drawing_area.h"
#include "drawing/ui/frame_pictures.h"
#include "drawing/ui/paint_surface.h"
#include "files/legacy/state.h"
#include "files/state.h"
#include "shapes/pictures/picture_elements.h"
#include "shapes/symbols/symbol_buffer.h"
#include "shapes_fixture.h"
#include "startup/state.h"
#include "test_pictures.h"

namespace {

class PictureDisplayTest : public ShapesTest {
 protected:
  void SetUp() override {
    ShapesTest::SetUp();
    ResetDrawingState();
    gMachineType = 0;
    gLayerColors = gFileSettings.colors.layerColors;
    area.resize(1000, 760);
    DrawFramePort().Install(area.frame());
    ViewControlsPort().Install(&area);
    area.show();
    gMainWindowMode = 1;
    SetWorkAreaByMachineType();
    ResetGridSpacing();
    InitDrawFrameFullView();
  }
  void TearDown() override {
    area.hide();
    DrawFramePort().Install(&DefaultTestPorts().frame);
    ViewControlsPort().Install(&DefaultTestPorts().controls);
    ResetDrawingState();
    ShapesTest::TearDown();
  }
  QPoint Pixel(int32_t x, int32_t y) const {
    return QPoint(static_cast<int>((x - gViewXMin) * gViewScale), static_cast<int>((gViewYMax - y) * gViewScale));
  }
  uint32_t At(const QImage& image, int32_t x, int32_t y) const { return image.pixel(Pixel(x, y)) & 0xFFFFFF; }
  void Place(const std::string& path, int32_t x, int32_t y, float scale) {
    int16_t ok = 0;
    LoadPictureForPlacement(path, ok);
    ASSERT_EQ(ok, -1);
    gPlaceOffsetX = x, gPlaceOffsetY = y;
    gPlaceScaleX = gPlaceScaleY = scale;
    SetUndoPointForTest();
    AddPictureElement();
  }
  void SetUndoPointForTest() { gUndoMark = gElementCount; }

  DrawingArea area;
  DisplayPainters painters;
  ScopedPort<DeferredPainters> deferredScope{DeferredPaintersPort(), &painters};
  QtFramePictures frames{area.frame()};
  ScopedPort<PictureCanvas> picturesScope{PictureCanvasPort(), &frames};
  CachedPicturesHost host;
  ScopedPort<ShapesHost> hostScope{ShapesHostPort(), &host};
};

TEST_F(PictureDisplayTest, PlanesMirroringAndAMissingFile) {
  const std::string jpeg = folders.root() + "/hinten.jpg", gif = folders.root() + "/vorn.gif";
  ASSERT_TRUE(WriteQtPicture(jpeg, 200, 120, 0x30C030));
  // Left half red (index 0xE0), right half blue (0x03): mirrored, red is right.
  ASSERT_TRUE(WriteGif(gif, 160, 100, [](int x, int) { return static_cast<uint8_t>(x < 80 ? 0xE0 : 0x03); }));
  Place(jpeg, 2000, 10000, 2.0f);  // 10,583 by 6,350, lying on layer 9
  Place(gif, 12000, 10000, -1.0f);  // mirrored both ways: the frame runs left and up from the anchor
  ElementRecord& mirrored = ElementAt(2);
  mirrored.plane = 1;
  gElementStore.MarkCurrentBlockChanged();
  // Lines across both pictures.
  for (int32_t y : {13000, 9000}) {
    ElementRecord line = Make(kElLine, 1000, y, 13000, y);
    line.color = 0x000000;
    line.lineWidth = 3;
    AppendElement(line);
  }
  // A picture whose file has gone: its frame is drawn.
  const std::string gone = folders.root() + "/weg.bmp";
  ASSERT_TRUE(WriteQtPicture(gone, 40, 40, 0x808080));
  Place(gone, 15000, 2000, 1.0f);
  std::filesystem::remove(gone);
  ElementRecord& frameOnly = ElementAt(gElementCount - 1);
  frameOnly.color = 0x00FFFF;  // yellow in the drawing's colour order
  gElementStore.MarkCurrentBlockChanged();

  RedrawDrawing();
  const QImage image = area.frame()->PersistentImage().copy();
  if (const char* dir = std::getenv("ZARN_SHAPES_PNG_DIR")) {
    image.save(QString::fromStdString(std::string(dir) + "/pictures.png"));
    if (const char* hold = std::getenv("ZARN_SHAPES_HOLD_MS")) {
      const qint64 until = QDateTime::currentMSecsSinceEpoch() + std::atoll(hold);
      while (QDateTime::currentMSecsSinceEpoch() < until) QApplication::processEvents(QEventLoop::AllEvents, 50);
    }
  }
  // The JPEG (x 2000 to 12583, y 10000 to 16350) behind: the line lies over it.
  EXPECT_NEAR(static_cast<int>((At(image, 5000, 14000) >> 8) & 0xFF), 0xC0, 12);
  EXPECT_EQ(At(image, 5000, 13000), 0x000000u);
  // The GIF (x 7767 to 12000, y 7354 to 10000) mirrored and in front: the
  // file's left half, red, lies on the right, and it covers the line.
  EXPECT_EQ(At(image, 11000, 8000), 0xFF0000u);
  EXPECT_EQ(At(image, 8500, 8000), 0x0000FFu);
  EXPECT_EQ(At(image, 11000, 9000), 0xFF0000u);
  EXPECT_EQ(At(image, 5000, 9000), 0x000000u);
  // The frame of the missing picture, and nothing inside it.
  int yellow = 0;
  const QRect box(Pixel(15000, 3058), Pixel(16058, 2000));
  for (int y = box.top() - 2; y <= box.bottom() + 2; ++y)
    for (int x = box.left() - 2; x <= box.right() + 2; ++x) yellow += (image.pixel(x, y) & 0xFFFFFF) == 0xFFFF00u;
  EXPECT_GT(yellow, 2 * (box.width() + box.height()) - 8);
  EXPECT_NE(At(image, 15500, 2500), 0xFFFF00u);
}

}  // namespace
