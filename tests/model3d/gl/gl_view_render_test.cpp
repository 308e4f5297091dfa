// The OpenGL model view rendered for real, on a virtual X server with Mesa's
// software renderer: where the model's pixels lie, the background keys, the
// presets and mouse turning against the scene model, and the bitmap save.
// Every test writes its last frame and the whole screen as PNG pictures.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <vector>

#include "drawing/mainwindow/state.h"
#include "files/state.h"
#include "model3d/glview/gl_view_scene.h"
#include "model3d/stl/stl_position.h"
#include "model3d/ui/frm_opengl_view.h"
#include "model3d/ui/surface_windows_qt.h"
#include "model3d/zones/zone_views.h"
#include "startup/state.h"
#include "stl_fixture.h"
#include "support/build_paths.h"

namespace {

// The box of the model's pixels: everything that is not background.
struct PixelBox {
  int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;  // right and bottom exclusive
  int count = 0;
};

PixelBox ModelPixels(const QImage& frame, QRgb background) {
  PixelBox b;
  for (int y = 0; y < frame.height(); ++y)
    for (int x = 0; x < frame.width(); ++x) {
      if ((frame.pixel(x, y) & 0xFFFFFF) == (background & 0xFFFFFF)) continue;
      ++b.count;
      b.left = std::min(b.left, x), b.right = std::max(b.right, x + 1);
      b.top = std::min(b.top, y), b.bottom = std::max(b.bottom, y + 1);
    }
  return b;
}

class GlViewRenderTest : public StlTest {
 protected:
  void SetUp() override {
    StlTest::SetUp();
    // Unequal sides, so that each preset shows another outline.
    mesh_ = BoxMesh(0, 0, 0, 40, 20, 10);
    LoadModel(mesh_);
    view_ = std::make_unique<frmOpenGLView>(nullptr);
    view_->Form_Load();
    ASSERT_TRUE(view_->contextReady()) << "no OpenGL context on this display";
    view_->Display();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view_.get()));
    QTest::qWait(50);
    std::printf("GL_RENDERER: %s\n", view_->rendererName().c_str());
    RecordProperty("GL_RENDERER", view_->rendererName());
  }
  void TearDown() override {
    if (view_) {
      SavePictures();
      view_->close();
      view_.reset();
    }
    gStlPositionAngleX = gStlPositionAngleY = gStlPositionAngleZ = 0;
    gOpen3DView = 0;
    StlTest::TearDown();
  }

  // The frame and the whole X screen, as the user sees it.
  void SavePictures() {
    const QString dir = QString::fromUtf8(TestScreensDir());
    QDir().mkpath(dir);
    const QString name = QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name());
    view_->grabFramebuffer().save(dir + "/glview_" + name + "_frame.png", "PNG");
    view_->update();
    QTest::qWait(50);
    QApplication::primaryScreen()->grabWindow(0).save(dir + "/glview_" + name + "_screen.png", "PNG");
  }

  // Where the scene model puts the model's corners in the frame: the display
  // list's cube, the model-view matrix, the frustum and the viewport.
  QRectF ExpectedOutline(const QSize& frame) {
    float lo[3] = {1e9f, 1e9f, 1e9f}, hi[3] = {-1e9f, -1e9f, -1e9f};
    for (const TriangleRecord& t : mesh_)
      for (const float* v : {&t.x1, &t.x2, &t.x3})
        for (int k = 0; k < 3; ++k) lo[k] = std::min(lo[k], v[k]), hi[k] = std::max(hi[k], v[k]);
    const float half = std::max({hi[0] - lo[0], hi[1] - lo[1], hi[2] - lo[2]}) / 2;
    const Matrix4x4 m = GlViewModelMatrix(view_->scene().zoom);
    const QRect area = view_->DrawingArea();
    const GlFrustum f = GlViewFrustum(area.width(), area.height());
    const GlViewport vp = view_->viewport();
    double x0 = 1e9, x1 = -1e9, y0 = 1e9, y1 = -1e9;
    for (int corner = 0; corner < 8; ++corner) {
      Vector3D p;
      p.x = ((corner & 1 ? hi[0] : lo[0]) - (lo[0] + hi[0]) / 2) / half;
      p.y = ((corner & 2 ? hi[1] : lo[1]) - (lo[1] + hi[1]) / 2) / half;
      p.z = ((corner & 4 ? hi[2] : lo[2]) - (lo[2] + hi[2]) / 2) / half;
      Vector3D e;
      TransformPoint3D(p, e, m);
      const double nx = f.nearPlane * e.x / -e.z / f.right, ny = f.nearPlane * e.y / -e.z / f.top;
      const double wx = vp.x + (nx + 1) * vp.width / 2, wy = vp.y + (ny + 1) * vp.height / 2;
      x0 = std::min(x0, wx), x1 = std::max(x1, wx);
      y0 = std::min(y0, frame.height() - wy), y1 = std::max(y1, frame.height() - wy);
    }
    return QRectF(QPointF(x0, y0), QPointF(x1, y1));
  }

  void ExpectOutlineMatches(const std::string& what) {
    const QImage frame = view_->grabFramebuffer();
    const PixelBox got = ModelPixels(frame, qRgb(0, 0, 0));
    const QRectF want = ExpectedOutline(frame.size());
    ASSERT_GT(got.count, 100) << what;
    EXPECT_NEAR(got.left, want.left(), 1.5) << what;
    EXPECT_NEAR(got.right, want.right(), 1.5) << what;
    EXPECT_NEAR(got.top, want.top(), 1.5) << what;
    EXPECT_NEAR(got.bottom, want.bottom(), 1.5) << what;
  }

  void SendMouse(QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::KeyboardModifiers modifiers = {}) {
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent e(type, at, view_->mapToGlobal(at), button, held, modifiers);
    QApplication::sendEvent(view_.get(), &e);
  }

  Mesh mesh_;
  std::unique_ptr<frmOpenGLView> view_;
};

TEST_F(GlViewRenderTest, ModelPixelsLieInsideTheViewportOnly) {
  const QImage first = view_->grabFramebuffer();
  EXPECT_EQ(first.size(), view_->DrawingArea().size());
  EXPECT_GT(ModelPixels(first, qRgb(0, 0, 0)).count, 1000);

  // Zoomed far in and widened: the picture keeps the load-time proportions,
  // the viewport's width follows the height, and beside it stays background.
  for (int i = 0; i < 20; ++i) view_->SSRibbon1[12]->click();
  EXPECT_FLOAT_EQ(view_->scene().zoom, 3);
  view_->resize(view_->width() + 200, view_->height());
  QTest::qWait(50);
  const QImage frame = view_->grabFramebuffer();
  const GlViewport vp = view_->viewport();
  ASSERT_EQ(frame.width(), view_->DrawingArea().width());
  ASSERT_LT(vp.width + 150, frame.width());
  const PixelBox got = ModelPixels(frame, qRgb(0, 0, 0));
  EXPECT_GT(got.count, 1000);
  EXPECT_GE(got.left, 0);
  EXPECT_LE(got.right, vp.width);
  EXPECT_LE(got.bottom, frame.height() - vp.y);
  // The model fills the viewport edge to edge at this zoom.
  EXPECT_EQ(got.right, vp.width);
}

TEST_F(GlViewRenderTest, KeysAndTheRibbonToggleTheBackground) {
  auto corner = [&] { return view_->grabFramebuffer().pixel(0, 0) & 0xFFFFFF; };
  EXPECT_EQ(corner(), 0x000000u);
  QTest::keyClick(view_.get(), Qt::Key_W);
  EXPECT_EQ(corner(), 0xFFFFFFu);
  // The model stands out on white too.
  EXPECT_GT(ModelPixels(view_->grabFramebuffer(), qRgb(255, 255, 255)).count, 1000);
  QTest::keyClick(view_.get(), Qt::Key_S);
  EXPECT_EQ(corner(), 0x000000u);
  view_->SSRibbon1[15]->click();
  EXPECT_EQ(corner(), 0xFFFFFFu);
  view_->SSRibbon1[15]->click();
  EXPECT_EQ(corner(), 0x000000u);
}

TEST_F(GlViewRenderTest, PresetsAndMouseTurningMatchTheSceneModel) {
  ExpectOutlineMatches("load");
  for (int button = 6; button <= 11; ++button) {
    view_->SSRibbon1[button]->click();
    ExpectOutlineMatches("preset " + std::to_string(button));
  }
  view_->SSRibbon1[7]->click();

  // A drag through the window, then the same points through a scene model
  // of the test's own from the same angles.
  const int top = view_->DrawingArea().top();
  const QPointF points[] = {{190, 140}, {205, 128}, {230, 110}, {231, 110.5}, {260, 150}, {140, 200}};
  std::vector<std::array<float, 3>> seen;
  SendMouse(QEvent::MouseButtonPress, points[0], Qt::LeftButton);
  for (const QPointF& p : points) {
    SendMouse(QEvent::MouseMove, p, Qt::NoButton);
    seen.push_back({gStlPositionAngleX, gStlPositionAngleY, gStlPositionAngleZ});
    ExpectOutlineMatches("drag to " + std::to_string(p.x()) + "," + std::to_string(p.y()));
  }
  SendMouse(QEvent::MouseButtonRelease, points[5], Qt::LeftButton);
  const std::array<float, 3> turned = seen.back();
  EXPECT_NE(turned, (std::array<float, 3>{0, 180, 0})) << "the drag turned nothing";

  gStlPositionAngleX = 0, gStlPositionAngleY = 180, gStlPositionAngleZ = 0;
  GlViewScene model;
  model.MousePress(points[0].x(), points[0].y() - top, view_->width(), view_->height() - top);
  for (size_t i = 0; i < seen.size(); ++i) {
    model.MouseMove(points[i].x(), points[i].y() - top);
    EXPECT_EQ((std::array<float, 3>{gStlPositionAngleX, gStlPositionAngleY, gStlPositionAngleZ}), seen[i])
        << "move " << i;
  }
  gStlPositionAngleX = turned[0], gStlPositionAngleY = turned[1], gStlPositionAngleZ = turned[2];

  // After the release, and with Shift held, moving turns nothing.
  SendMouse(QEvent::MouseMove, {100, 100}, Qt::NoButton);
  SendMouse(QEvent::MouseButtonPress, {100, 100}, Qt::LeftButton, Qt::ShiftModifier);
  SendMouse(QEvent::MouseMove, {200, 200}, Qt::NoButton);
  EXPECT_FLOAT_EQ(gStlPositionAngleX, turned[0]);
  EXPECT_FLOAT_EQ(gStlPositionAngleY, turned[1]);
  EXPECT_FLOAT_EQ(gStlPositionAngleZ, turned[2]);
  ExpectOutlineMatches("after the drag");
}

TEST_F(GlViewRenderTest, BitmapOfTheDrawingAreaEqualsTheLastFrame) {
  view_->SSRibbon1[10]->click();
  const std::string path = folders.user() + "/view.bmp";
  ui.ScriptFiles({path});
  view_->SSRibbon1[16]->click();
  const QImage saved(QString::fromStdString(path), "BMP");
  ASSERT_FALSE(saved.isNull());
  EXPECT_EQ(saved.size(), view_->DrawingArea().size());
  const QImage frame = view_->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32), frame);
  EXPECT_GT(ModelPixels(saved, qRgb(0, 0, 0)).count, 1000);
  EXPECT_TRUE(ui.boxes.empty());
}

}  // namespace

namespace {

TEST_F(GlViewRenderTest, APickedStlZoneOpensTheViewAndTheUnloadClosesIt) {
  view_->close();
  view_.reset();
  QWidget main;
  main.resize(800, 600);
  main.show();
  QtSurfaceWindows windows(&main);
  SurfaceWindowsPort().Install(&windows);
  Mesh sphere = SphereMesh(10, 12, 24);
  const int32_t index = LoadModel(sphere, 0, 0, 0, true);
  gCurrentZoneElement = ElementRecord{};
  gOpen3DView = 0;
  ShowPlasticZone3DView(index);
  frmOpenGLView* view = windows.openGLView();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(gOpen3DView, 2);
  EXPECT_TRUE(view->isVisible());
  EXPECT_EQ(gCurrentZoneElement.triFirst, static_cast<int32_t>(mesh_.size()));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
  EXPECT_GT(ModelPixels(view->grabFramebuffer(), qRgb(0, 0, 0)).count, 1000);
  const QString dir = QString::fromUtf8(TestScreensDir());
  QDir().mkpath(dir);
  view->grabFramebuffer().save(dir + "/glview_picked_sphere_frame.png", "PNG");
  QTest::qWait(50);
  QApplication::primaryScreen()->grabWindow(0).save(dir + "/glview_picked_sphere_screen.png", "PNG");
  // The predefined section replaces the zone by a copy at the end and cuts
  // the model three times; the view stays open.
  const int32_t before = gElementCount;
  view->mnuVorSection->trigger();
  EXPECT_EQ(ElementAt(index).deleted, kElementDeletedUndoable);
  EXPECT_EQ(ElementAt(before).deleted, kElementPresent);
  EXPECT_GT(gElementCount, before + 3) << "the zone copy and the contours of three cuts";
  EXPECT_TRUE(view->isVisible());
  // A new drawing closes the view through its unload.
  windows.UnloadOpenGLView();
  EXPECT_FALSE(view->isVisible());
  EXPECT_EQ(gOpen3DView, 0);
  EXPECT_TRUE(main.isEnabled());
  SurfaceWindowsPort().Install(nullptr);
}

}  // namespace
