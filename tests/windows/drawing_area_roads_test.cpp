// The drawing area on the 1280x720 screen after the roads a user takes to a
// drawing (drawing_area_roads.h): each time the frame is the one "Ausschnitt
// wählen" gives for the view shown, the whole table at the largest scale
// the room allows, with the grid painted to the frame's right edge. And the
// frame after a resize of the window's width, its height or both.
#include <gtest/gtest.h>

#include "drawing_area_roads.h"
#include "platform_qt/screen_fit.h"

namespace {

using namespace drawing_area_roads;

class DrawingAreaAfterTheRoad : public ::testing::TestWithParam<Road>, public DrawingAreaRoads {
 protected:
  void SetUp() override {
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) InstallScreenFit(*app);
    Open();
  }
  void TearDown() override { Close(); }
};

TEST_P(DrawingAreaAfterTheRoad, TheFrameIsTheOneTheShownViewGivesAsSection) {
  ExpectTheFrameOfTheShownView(*this, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Roads, DrawingAreaAfterTheRoad, ::testing::ValuesIn(Roads()),
                         [](const auto& info) { return std::string(info.param.name); });

class DrawingAreaAfterAResize : public ::testing::TestWithParam<ResizeRow>, public DrawingAreaRoads {
 protected:
  void SetUp() override {
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) InstallScreenFit(*app);
    Open();
  }
  void TearDown() override { Close(); }
};

TEST_P(DrawingAreaAfterAResize, TheFrameFollowsBothMeasures) {
  ExpectTheFrameFollowsTheResize(*this, GetParam(), [this](QSize size) {
    window->resize(size);
    QApplication::processEvents();
  });
}

INSTANTIATE_TEST_SUITE_P(Resizes, DrawingAreaAfterAResize, ::testing::ValuesIn(ResizeRows()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
