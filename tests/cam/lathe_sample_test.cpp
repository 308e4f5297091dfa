// A turning drawing with a grooving and an axial drilling technology, written
// as a drawing file when ZARN_LATHE_SAMPLE names the file (for a look at the
// link in the program); skipped otherwise.
#include <gtest/gtest.h>

#include <cstdlib>

#include "core/state.h"
#include "files/drawing_file.h"
#include "files/state.h"
#include "linker_fixture.h"

namespace {

using LatheSampleTest = LinkerTest;

TEST_F(LatheSampleTest, WritesTheSampleDrawingWhenAsked) {
  const char* path = std::getenv("ZARN_LATHE_SAMPLE");
  if (path == nullptr) GTEST_SKIP() << "set ZARN_LATHE_SAMPLE to write the sample drawing";
  gLatheMode = -1;
  gStockOuterRadius = 2000;
  TechnoRecord groove = PlainTechno(2, 1);
  groove.machiningKind = 128;
  groove.safetyDistance = 300;
  groove.totalDepth = 400;
  groove.partialInfeed = 50;
  groove.toolDiameter = 300;
  AddTechno(groove);
  TechnoRecord drill = PlainTechno(3, 2);
  drill.machiningKind = 512;
  drill.totalDepth = 3000;
  drill.partialInfeed = 500;
  drill.toolDiameter = 600;
  AddTechno(drill);
  AddMarker(1, 3000, 2000);
  AddMarker(2, 0, 0);
  AddElement(kElParting, 1, 3000, 2000, 400, 600);
  AddElement(kElParting, 1, 6000, 2000, 400, 800);
  AddElement(kElLine, 2, 0, 0, 4000, 0);
  // The outline of the part, on a layer no technology links.
  const int32_t outline[][4] = {{0, 2000, 9000, 2000}, {9000, 2000, 9000, 0}, {0, 0, 0, 2000}};
  for (const auto& l : outline) AddElement(kElLine, 3, l[0], l[1], l[2], l[3]);
  SaveCadDrawingFile(path, 0);
  EXPECT_EQ(ui.boxes.size(), 0u);
}

}  // namespace
