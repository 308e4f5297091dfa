// A milling drawing with a rectangular and a circular plastic zone and one
// technology each, written as a drawing file when ZARN_ZONE_SAMPLE names the
// file (for a look at the link and the table simulation in the program);
// skipped otherwise.
#include <gtest/gtest.h>

#include <cstdlib>

#include "files/drawing_file.h"
#include "zone_fixture.h"

namespace {

using ZoneSampleTest = ZoneTest;

TEST_F(ZoneSampleTest, WritesTheSampleDrawingWhenAsked) {
  const char* path = std::getenv("ZARN_ZONE_SAMPLE");
  if (path == nullptr) GTEST_SKIP() << "set ZARN_ZONE_SAMPLE to write the sample drawing";
  TechnoRecord rect = PlainTechno(0, 1);
  rect.safetyDistance = 300;
  rect.toolDiameter = 600;
  rect.totalDepth = 600;
  rect.partialInfeed = 300;
  rect.targetKind = 1;
  rect.overlapFactor = 5000;
  AddTechno(rect);
  AddMarker(1, 2000, 2000);
  TechnoRecord circle = rect;
  circle.layer = 2;
  circle.targetKind = 2;
  circle.machiningKind = 3;
  AddTechno(circle);
  AddMarker(2, 15000, 6000);
  ASSERT_EQ(AddElements({
                "element 31 layer=1 x1=2000 y1=2000 x2=8000 y2=6000 angle1=0 angle2=1.570796 zoneId=1 word112=250",
                "element 34 layer=1 x1=2000 y1=3000 x2=8000 y2=3000 zoneId=1 zoneSection=1",
                "element 34 layer=1 x1=2000 y1=7000 x2=8000 y2=7000 zoneId=1 zoneSection=2",
                "element 1 layer=1 x1=0 y1=-300 x2=3000 y2=-900 zoneId=1 zoneSection=1 section=-1",
                "element 1 layer=1 x1=3000 y1=-900 x2=6000 y2=-300 zoneId=1 zoneSection=1 section=-1",
                "element 1 layer=1 x1=0 y1=-200 x2=6000 y2=-500 zoneId=1 zoneSection=2 section=-1",
                "element 32 layer=2 x1=15000 y1=6000 x2=18000 y2=6000 zoneId=2 zoneSection=1 word112=250",
                "element 1 layer=2 x1=0 y1=0 x2=1500 y2=-800 zoneId=2 zoneSection=1 section=-1",
                "element 1 layer=2 x1=1500 y1=-800 x2=3000 y2=-800 zoneId=2 zoneSection=1 section=-1",
            }),
            "");
  SaveCadDrawingFile(path, 0);
  EXPECT_EQ(ui.boxes.size(), 0u);
}

}  // namespace
