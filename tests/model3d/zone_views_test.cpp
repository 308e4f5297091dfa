// Opening zone views from a pick: the sorted section list and the place of
// the section window, and which 3D view opens and closes.
#include <gtest/gtest.h>

#include "core/state.h"
#include "drawing/commands/state.h"
#include "drawing/mainwindow/state.h"
#include "files/state.h"
#include "model3d/zones/surface_state.h"
#include "model3d/zones/zone_views.h"
#include "surface_fixture.h"

namespace {

// Opens the section window and the 3D views from a picked element, then checks the globals filled
// and the window calls made. The zoneId of the pick leads to its zone, whose section lines go into
// gZoneSections in order of position before one entry is chosen. The fixture's windows object logs
// calls by name, so whole sequences can be compared. SetUp stores the rectangle first, so zone + n
// is its nth section line.
class ZoneViewsTest : public SurfaceTest {
 protected:
  void SetUp() override {
    SurfaceTest::SetUp();
    // Index and position are unrelated: index 1 lies at 300, index 2 at 100, and 3 and 5 share
    // 200. The deleted line at 50 would sort first if it were listed.
    zone = Add({"element 31 layer=1 zoneId=4 x1=0 y1=0 x2=1000 y2=400 angle2=1.570796",
                "element 34 layer=1 zoneId=4 zoneSection=1 x1=0 y1=300 x2=1000 y2=300",
                "element 34 layer=1 zoneId=4 zoneSection=2 x1=0 y1=100 x2=1000 y2=100",
                "element 34 layer=1 zoneId=4 zoneSection=3 x1=0 y1=200 x2=1000 y2=200",
                "element 34 layer=1 zoneId=4 zoneSection=5 x1=0 y1=200 x2=1000 y2=200",
                "element 34 layer=1 zoneId=4 zoneSection=6 x1=0 y1=50 x2=1000 y2=50 deleted=1"});
  }
  int32_t zone = 0;
};

TEST_F(ZoneViewsTest, EditingASectionListsTheZonesSectionsAcrossItAndOpensAtThePickedOne) {
  gSurfaceViewAngles = {1, 2, 3};
  OpenSurfSchnittForSection(ElementAt(zone + 3));  // index 3, at 200
  ASSERT_EQ(gZoneSectionLast, 3);
  const int32_t positions[4] = {100, 200, 200, 300};
  const int32_t indices[4] = {2, 3, 5, 1};  // equal positions keep the drawing order
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(gZoneSections[static_cast<size_t>(k)].position, positions[k]) << k;
    EXPECT_EQ(gZoneSections[static_cast<size_t>(k)].sectionIndex, indices[k]) << k;
  }
  EXPECT_EQ(gZoneSections[0].element, zone + 2);
  // This is the place in the sorted list, not the section's own number: section 3 follows section
  // 2 and so is entry 1.
  EXPECT_EQ(gZoneSectionIndex, 1);
  EXPECT_EQ(gZoneSectionShown, 1);
  EXPECT_EQ(gSurfSchnittSection, 3);
  EXPECT_EQ(gCurrentZoneElement.type, kElZoneRectangle);
  EXPECT_EQ(gCurrentZoneElement.zoneId, 4);
  EXPECT_EQ(gSurfaceViewAngles, (std::array<int16_t, 3>{345, 0, 15}));
  EXPECT_EQ(windows.place.left, 1000 + 3000);
  EXPECT_EQ(windows.place.top, 2000 + 2000);
  EXPECT_EQ(windows.place.width, 9000);
  EXPECT_EQ(windows.place.height, 6750);
  EXPECT_EQ(windows.calls, (std::vector<std::string>{"Disable", "ShowSurfSchnitt"}));
  EXPECT_EQ(gSurfSchnittOpen, -1);
}

TEST_F(ZoneViewsTest, AnUnlistedSectionIndexOpensTheFirstEntry) {
  ElementRecord stray = ElementAt(zone + 1);
  // Only the copy changes; zoneId 4 still leads to the full list, where 99 matches no entry.
  stray.zoneSection = 99;
  OpenSurfSchnittForSection(stray);
  EXPECT_EQ(gZoneSectionIndex, 0);
}

TEST_F(ZoneViewsTest, ACircularZoneHasItsProfileAsTheOneEntry) {
  const int32_t circle = Add({"element 32 layer=1 zoneId=9 zoneSection=1 x1=0 y1=700 x2=500 y2=700"});
  gSelectedElement = circle;
  SurfaceZoneOperations ops;
  ops.OpenSurfSchnittForCircleZone(ElementAt(circle));
  ASSERT_EQ(gZoneSectionLast, 0);
  // The circle element is its own entry, with its y1 of 700 as the position.
  EXPECT_EQ(gZoneSections[0].element, circle);
  EXPECT_EQ(gZoneSections[0].sectionIndex, 1);
  EXPECT_EQ(gZoneSections[0].position, 700);
  EXPECT_EQ(gCurrentZoneElement.zoneId, 9);
}

TEST_F(ZoneViewsTest, TheNeutralSectionWindowGivesTheMainWindowBack) {
  SurfaceWindowsPort().Install(nullptr);
  AbortOnMissingPort(false);
  SurfaceWindows neutral;
  SurfaceWindowsPort().Install(&neutral);
  AbortOnMissingPort(true);
  OpenSurfSchnittForSection(ElementAt(zone + 1));
  EXPECT_EQ(gSurfSchnittOpen, 0);
  // The port was given the address of a local object, so the fixture's windows must go back before
  // the test ends. The check above is an EXPECT, so this line runs even when it fails.
  SurfaceWindowsPort().Install(&windows);
}

TEST_F(ZoneViewsTest, TheThreeDViewOfASectionShowsItsZoneAndClosesTheOtherView) {
  // With 2 the OpenGL view is unloaded, with 1 the surface view, in both cases before the new view
  // is shown.
  gOpen3DView = 2;
  ShowPlasticZone3DView(zone + 2);
  EXPECT_EQ(gCurrentZoneElement.type, kElZoneRectangle);
  EXPECT_EQ(gCurrentZoneElement.zoneId, 4);
  EXPECT_EQ(gZoneSectionLast, 3);
  EXPECT_EQ(windows.calls, (std::vector<std::string>{"UnloadOpenGLView", "ShowSurfaceView", "FocusDrawFrame"}));

  windows.calls.clear();
  const int32_t stl = Add({"element 44 layer=1 x1=0 y1=0 x2=100 y2=100"});
  gOpen3DView = 1;
  ShowPlasticZone3DView(stl);
  EXPECT_EQ(gCurrentZoneElement.type, kElZoneStl);
  EXPECT_EQ(windows.calls, (std::vector<std::string>{"UnloadSurfaceView", "ShowOpenGLView"}));
}

}  // namespace
