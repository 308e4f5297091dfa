// STL test base.
#include "stl_fixture.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "cam/linker/state.h"
#include "core/path_helpers.h"
#include "core/state.h"
#include "files/state.h"
#include "model3d/stl/stl_mesh.h"

// Gives each STL test an empty, open triangle store and puts models and link settings into the
// global state that the code under test reads. The base fixture is set up first and torn down
// last, around the store. Indices that name a last entry start at -1, so the working range 0 to -1
// and the list of written records are both empty. Models go in through LoadModel, and results come
// back through Written.
void StlTest::SetUp() {
  LinkerTest::SetUp();
  gTriangleStore.blockLength = 64;
  OpenTriangleStore();
  gTriangleCount = 0;
  gStlWorkFirst = 0;
  gStlWorkLast = -1;
  gLinkAppendIndex = 0;
  gProgramRecordIndex = -1;
}

void StlTest::TearDown() {
  gCurrentZoneElement = ElementRecord{};
  CloseTriangleStore();
  gTriangleCount = 0;
  LinkerTest::TearDown();
}

int32_t StlTest::LoadModel(const Mesh& mesh, int32_t x, int32_t y, float angle, bool inDrawing) {
  const int32_t first = gTriangleCount;
  for (const TriangleRecord& t : mesh) {
    int16_t slot = 0, block = 0, full = 0;
    SeekTriangleRecord(gTriangleCount, slot, block, -1, full);
    EXPECT_EQ(full, 0);
    // The seek above chose the slot for index gTriangleCount, so the count goes up only after the
    // record is stored.
    gTriangleStore[slot] = t;
    gTriangleStore.MarkCurrentBlockChanged();
    ++gTriangleCount;
  }
  ElementRecord z;
  z.type = kElZoneStl;
  z.layer = 1;
  z.visible = -1;
  z.x1 = x, z.y1 = y;
  z.angle1 = angle;
  z.triFirst = first;
  z.triLast = gTriangleCount - 1;
  z.stlScaleX = z.stlScaleY = z.stlScaleZ = 1;
  // The zone frames the model as the import frames it.
  float x0 = 0, x1 = 0, y0 = 0, y1 = 0;
  for (size_t i = 0; i < mesh.size(); ++i) {
    const TriangleRecord& t = mesh[i];
    for (const auto& [vx, vy] : {std::pair{t.x1, t.y1}, std::pair{t.x2, t.y2}, std::pair{t.x3, t.y3}}) {
      if (i == 0 && vx == t.x1 && vy == t.y1) x0 = x1 = vx, y0 = y1 = vy;
      x0 = std::min(x0, vx), x1 = std::max(x1, vx), y0 = std::min(y0, vy), y1 = std::max(y1, vy);
    }
  }
  // These hold width and height, not a far corner: an extent from 0 to 20 becomes 2000.
  z.x2 = static_cast<int32_t>(std::nearbyint((x1 - x0) * 100));
  z.y2 = static_cast<int32_t>(std::nearbyint((y1 - y0) * 100));
  // The linker's saved copies of the points.
  z.linkX1 = z.x1, z.linkY1 = z.y1, z.linkX2 = z.x2, z.linkY2 = z.y2;
  gCurrentZoneElement = z;
  return inDrawing ? AppendElement(z) : 0;
}

void StlTest::UseLinkTechnology(int32_t element) {
  AddTechno(PlainTechno(1, 1));
  gLinkSafeZ = 500;
  gLinkFeed = 100;
  gLinkFeedCode = 200;
  gLinkTechnoNumber = 1;
  gLinkElementNo = element;
}

std::vector<ProgramRecord> StlTest::Written() {
  std::vector<ProgramRecord> out;
  for (int32_t i = 0; i <= gProgramRecordIndex; ++i) out.push_back(RecordAt(i));
  return out;
}

int StlTest::TempFileCount() {
  const std::string probe = MakeTempFileName();
  const std::filesystem::path dir = std::filesystem::path(probe).parent_path();
  // The probe only reveals the folder; left in place, it could count itself.
  std::filesystem::remove(probe);
  int n = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    const std::string name = e.path().filename().string();
    if (name.rfind("CAD", 0) == 0) ++n;
  }
  return n;
}
