// Pictures of the link for a person to look at: with ZARN_LINK_SCREENSHOTS
// naming a folder, the drawing frame is painted by the link painter on a
// real QPainter image and written there as PNG files in the middle of a
// link (elements already linked erased, the one being linked in the link
// colour) and after the zoom to the linked part.
#include <QImage>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "cam/linker/link_driver.h"
#include "cam/linker/link_element_painter.h"
#include "cam/linker/link_zoom.h"
#include "cam/linker/state.h"
#include "core/state.h"
#include "linker_fixture.h"
#include "platform/draw_library.h"
#include "platform_qt/qpainter_backend.h"

namespace {

class PictureLinkHost final : public LinkHost {
 public:
  PictureLinkHost() : image(800, 600, QImage::Format_RGB32) {
    image.fill(Qt::white);
    backend.SetTarget(&image);
    state.frameWidthPx = 800;
    state.frameHeightPx = 600;
    state.enclosingInnerWidthPx = 800;
    state.workAreaWidth = 20000;
    state.workAreaHeight = 15000;
    state.fullViewScale = 600.0f / 15000.0f;
    state.viewScale = state.fullViewScale;
    state.layerColours[9] = 0x00A000;
    state.layerColours[10] = 0x808080;
    ApplyLinkView(800, 600, 0, 20000, 0, 15000, state.fullViewScale);
  }
  LinkViewState ViewState() override { return state; }
  DrawDevice* LinkDrawDevice() override { return &backend; }
  void PaintLinkElement(int16_t slot, int32_t colour, int16_t& error) override {
    ::PaintLinkElement(slot, colour, error);
  }
  void BeginLinkRedraw() override {
    backend.End();
    image.fill(Qt::white);
  }
  void EndLinkRedraw() override { backend.End(); }
  void ApplyLinkView(int32_t widthPx, int32_t heightPx, int32_t xMin, int32_t xMax, int32_t yMin, int32_t yMax,
                     float scale) override {
    state.frameWidthPx = widthPx;
    state.viewScale = scale;
    gViewXMin = xMin;
    gViewXMax = xMax;
    gViewYMin = yMin;
    gViewYMax = yMax;
    SetDrawFrame(widthPx, heightPx, xMin, xMax, yMin, yMax, scale);
  }
  int32_t BackgroundColour() override { return 0xFFFFFF; }
  int32_t SelectionColour() override { return 0x0000FF; }
  bool Save(const std::string& path) {
    backend.End();
    return image.save(QString::fromStdString(path));
  }

  QImage image;
  QPainterBackend backend;
  LinkViewState state;
};

class LinkPictureTest : public LinkerTest {};

TEST_F(LinkPictureTest, WritesTheLinkWhenAskedTo) {
  const char* dir = std::getenv("ZARN_LINK_SCREENSHOTS");
  if (dir == nullptr) GTEST_SKIP() << "ZARN_LINK_SCREENSHOTS names no folder";
  PictureLinkHost picture;
  ScopedPort<LinkHost> scope{LinkHostPort(), &picture};
  // A part of squares, circles, a thread and a zone frame in the middle of
  // the table, and a drill group beside it.
  TechnoRecord t = PlainTechno(0, 1);
  t.toolDiameter = 100;
  t.machiningKind = 3;
  AddTechno(t);
  ElementRecord marker;
  marker.type = kElTechnology;
  marker.layer = 10;
  marker.refIndex = 1;
  marker.x1 = marker.x2 = 8000;
  marker.y1 = marker.y2 = 6000;
  AppendElement(marker);
  for (int k = 0; k < 4; ++k) {
    const int32_t x = 8000 + k * 900, y = 6000;
    AddElement(kElLine, 1, x, y, x + 700, y, 0x800000);
    AddElement(kElLine, 1, x + 700, y, x + 700, y + 700, 0x800000);
    AddElement(kElLine, 1, x + 700, y + 700, x, y + 700, 0x800000);
    AddElement(kElLine, 1, x, y + 700, x, y, 0x800000);
    AddElement(kElCircle, 1, x + 550, y + 350, x + 350, y + 350, 0x008080);
  }
  for (int k = 0; k < 6; ++k) AddElement(kElPoint, 1, 8000 + k * 600, 7400, 0, 0, 0x000000);
  ElementRecord thread;
  thread.type = kElThread;
  thread.layer = 1;
  thread.color = 0x804000;
  thread.x1 = 12000;
  thread.y1 = 7600;
  thread.x2 = 600;
  thread.y2 = 500;
  thread.value104 = 1;
  thread.lineWidth = 2;
  thread.linePattern = -1;
  AppendElement(thread);
  const std::string folder = std::string(dir) + "/";
  RedrawLinkView();
  // Half way through the link: the picture as the link paints it.
  bool saved = false;
  pump.when = [] { return gProgramRecordIndex >= 40; };
  pump.action = [&] { saved = picture.Save(folder + "link_mid.png"); };
  int16_t error = 0;
  LinkDrawingToProgram(error);
  EXPECT_EQ(error, 0);
  EXPECT_TRUE(saved);
  gProgramOutdated = -1;
  ZoomToLinkedTechnologies(error);
  EXPECT_EQ(error, 0);
  EXPECT_TRUE(picture.Save(folder + "link_zoomed.png"));
}

}  // namespace
