/*
 * Resets the files and surface state around a test and puts a recorder on the windows port in
 * place of real windows. Element text lines become store records, which tests read back by type.
 * The recorder lives in the fixture, so tear-down takes it off the port first.
 */
#include "surface_fixture.h"

#include <fstream>

#include "core/state.h"
#include "core/stores/store_walk.h"
#include "drawing/state.h"
#include "files/state.h"
#include "model3d/zones/surface_state.h"
#include "support/element_text.h"

namespace {
Port<SurfaceWindows>* gInstalledOn = nullptr;
}

void SurfaceTest::SetUp() {
  ElementStoreTest::SetUp();
  ResetFilesState();
  ResetSurfaceState();
  SurfaceWindowsPort().Install(&windows);
  gInstalledOn = &SurfaceWindowsPort();
}

void SurfaceTest::TearDown() {
  gInstalledOn->Install(nullptr);
  ResetSurfaceState();
  ElementStoreTest::TearDown();
}

int32_t SurfaceTest::Add(const std::vector<std::string>& lines) {
  const int32_t first = gElementCount;
  for (const std::string& line : lines) {
    ElementRecord e;
    EXPECT_TRUE(ParseElementText(line, e)) << line;
    // A line that gives visible=0 also ends up as -1.
    if (e.visible == 0) e.visible = -1;
    AppendElement(e);
  }
  // Puts the undo mark behind these elements, so they stay out of a later import's undo step.
  gUndoMark = gElementCount;
  return first;
}

std::string SurfaceTest::WriteFile(const std::string& name, const std::string& content) {
  const std::string path = folders.temp() + "/" + name;
  // The unnamed stream closes at the semicolon, before the path is returned.
  std::ofstream(path, std::ios::binary) << content;
  return path;
}

std::vector<ElementRecord> SurfaceTest::LiveOfType(int16_t type) {
  std::vector<ElementRecord> out;
  if (gElementCount <= 1) return out;
  WalkPagedRecords(gElementStore, 1, gElementCount - 1, [&](ElementRecord& r, int32_t) {
    if (r.deleted == kElementPresent && r.type == type) out.push_back(r);
    return WalkStep::kNext;
  });
  return out;
}
