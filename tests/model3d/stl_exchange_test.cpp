// STL files on disk into the triangle store and on to the working copy: the
// generator's ASCII and binary files, and the same box converted by admesh
// (when it is installed) between the two forms.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "core/state.h"
#include "files/state.h"
#include "files/stl_file.h"
#include "model3d/stl/stl_mesh.h"
#include "model3d/stl/stl_plane_cut.h"
#include "stl_fixture.h"

namespace {

class StlExchangeTest : public StlTest {
 protected:
  std::string Path(const std::string& name) { return folders.temp() + "/" + name; }
  // The file imported as the zone in gCurrentZoneElement; its triangle count.
  int32_t Import(const std::string& path) {
    const int16_t kind = DetectStlFileKind(path);
    EXPECT_NE(kind, kStlNone) << path;
    const int32_t before = gElementCount;
    ImportStlModel(kind, path, 100, 200, 0);
    if (gElementCount == before) return 0;
    gCurrentZoneElement = ElementAt(gElementCount - 1);
    return gCurrentZoneElement.triLast - gCurrentZoneElement.triFirst + 1;
  }
  // The cut of the imported model at the middle of its height: its pieces.
  int32_t MiddleCut() {
    int16_t error = 0;
    const MeshExtentsRecord e = PositionStlWorkingCopy(0, 0, 0, error);
    int32_t count = 0;
    CutStlMeshAtPlane(error, (e.zMin + e.zMax) / 2, count);
    return count;
  }
};

TEST_F(StlExchangeTest, AsciiAndBinaryFilesGiveTheSameModel) {
  const Mesh box = BoxMesh(0, 0, 0, 20, 30, 10);
  WriteAsciiStlFile(Path("box_ascii.stl"), box);
  WriteBinaryStlFile(Path("box_binary.stl"), box);
  EXPECT_EQ(DetectStlFileKind(Path("box_ascii.stl")), kStlAscii);
  EXPECT_EQ(DetectStlFileKind(Path("box_binary.stl")), kStlBinary);
  for (const char* name : {"box_ascii.stl", "box_binary.stl"}) {
    ASSERT_EQ(Import(Path(name)), 12) << name;
    EXPECT_EQ(gCurrentZoneElement.x1, 100);
    EXPECT_EQ(MiddleCut(), 8) << name;
  }
}

TEST_F(StlExchangeTest, AdmeshConvertsBothWays) {
  if (std::system("command -v admesh >/dev/null 2>&1") != 0) GTEST_SKIP() << "admesh is not installed";
  WriteAsciiStlFile(Path("box.stl"), BoxMesh(0, 0, 0, 20, 30, 10));
  const std::string toBinary =
      "admesh --write-binary-stl=" + Path("box_b.stl") + " " + Path("box.stl") + " >/dev/null 2>&1";
  const std::string toAscii =
      "admesh --write-ascii-stl=" + Path("box_a.stl") + " " + Path("box_b.stl") + " >/dev/null 2>&1";
  ASSERT_EQ(std::system(toBinary.c_str()), 0);
  ASSERT_EQ(std::system(toAscii.c_str()), 0);
  EXPECT_EQ(std::filesystem::file_size(Path("box_b.stl")), 84u + 50u * 12u);
  for (const char* name : {"box_b.stl", "box_a.stl"}) {
    ASSERT_EQ(Import(Path(name)), 12) << name;
    StlExtents e;
    ComputeRotatedTriangleExtents(gCurrentZoneElement.triFirst, gCurrentZoneElement.triLast, 0, 0, 0, 1, 1, 1, e);
    EXPECT_FLOAT_EQ(e.maxX - e.minX, 20);
    EXPECT_FLOAT_EQ(e.maxY - e.minY, 30);
    EXPECT_FLOAT_EQ(e.maxZ - e.minZ, 10);
    EXPECT_EQ(MiddleCut(), 8) << name;
  }
}

}  // namespace
