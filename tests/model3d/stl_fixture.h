// Base of the STL model tests: the linker's stores and state with an open
// triangle store, a mesh loaded as the current STL zone, and the records the
// passes wrote.
#pragma once
#include <string>
#include <vector>

#include "linker_fixture.h"
#include "support/stl_meshes.h"

class StlTest : public LinkerTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  // The mesh appended to the triangle store as the model of an STL zone at
  // (x, y) turned by angle (radians) in the drawing plane; the zone goes
  // into gCurrentZoneElement and, when inDrawing, into the element store.
  int32_t LoadModel(const Mesh& mesh, int32_t x = 0, int32_t y = 0, float angle = 0, bool inDrawing = false);
  // Records 0 .. gProgramRecordIndex.
  std::vector<ProgramRecord> Written();
  // Technology 1 on layer 1 with the linker's state of a link in progress:
  // safety 5 mm, feed 100, feed code 200, element number element.
  void UseLinkTechnology(int32_t element);
  // Files "CAD*.tmp" in the temporary folder.
  int TempFileCount();
};
