// STL test base.
#include "stl_fixture.h"

#include <filesystem>

#include "cam/linker/state.h"
#include "core/path_helpers.h"
#include "core/state.h"
#include "files/state.h"
#include "model3d/stl/stl_mesh.h"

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
  z.zoneId = 7;
  z.triFirst = first;
  z.triLast = gTriangleCount - 1;
  z.stlScaleX = z.stlScaleY = z.stlScaleZ = 1;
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
  std::filesystem::remove(probe);
  int n = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    const std::string name = e.path().filename().string();
    if (name.rfind("CAD", 0) == 0) ++n;
  }
  return n;
}
