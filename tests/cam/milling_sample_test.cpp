// A milling drawing with one technology over a small figure of lines, written
// as a drawing file when ZARN_MILLING_SAMPLE names the file (for a look at
// the link and the table simulation in the program); skipped otherwise.
#include <gtest/gtest.h>

#include <cstdlib>

#include "core/state.h"
#include "files/drawing_file.h"
#include "files/state.h"
#include "linker_fixture.h"

namespace {

using MillingSampleTest = LinkerTest;

TEST_F(MillingSampleTest, WritesTheSampleDrawingWhenAsked) {
  const char* path = std::getenv("ZARN_MILLING_SAMPLE");
  if (path == nullptr) GTEST_SKIP() << "set ZARN_MILLING_SAMPLE to write the sample drawing";
  TechnoRecord t = PlainTechno(1, 1);
  t.safetyDistance = 300;
  t.totalDepth = 600;
  t.partialInfeed = 300;
  t.toolDiameter = 600;
  AddTechno(t);
  AddMarker(1, 2000, 2000);
  // A square frame and a zig-zag inside it.
  const int32_t lines[][4] = {{2000, 2000, 12000, 2000},  {12000, 2000, 12000, 9000}, {12000, 9000, 2000, 9000},
                              {2000, 9000, 2000, 2000},   {3000, 3000, 5000, 8000},   {5000, 8000, 7000, 3000},
                              {7000, 3000, 9000, 8000},   {9000, 8000, 11000, 3000}};
  for (const auto& l : lines) AddElement(kElLine, 1, l[0], l[1], l[2], l[3]);
  SaveCadDrawingFile(path, 0);
  EXPECT_EQ(ui.boxes.size(), 0u);
}

}  // namespace
