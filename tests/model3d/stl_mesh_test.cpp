// The STL mesh: matrices and vector turns, facet files, the working copy and
// the plane cut on generated meshes.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "core/geometry/mesh_matrix.h"
#include "core/state.h"
#include "core/stores/undo_point.h"
#include "drawing/commands/delete_command.h"
#include "drawing/commands/selection.h"
#include "drawing/commands/state.h"
#include "files/state.h"
#include "model3d/stl/stl_facet_file.h"
#include "model3d/stl/stl_mesh.h"
#include "model3d/stl/stl_plane_cut.h"
#include "stl_fixture.h"

namespace {

TEST(StlMeshMath, MatrixTurnsAndScalesInItsOrder) {
  struct Case {
    Vector3D scale, angles, in, want;
  } cases[] = {
      {{1, 1, 1}, {0, 0, 90}, {1, 0, 0}, {0, -1, 0}},
      // The X turn comes before the scale: (0, 1, 0) goes to z, not scaled by 2 in y.
      {{1, 2, 1}, {90, 0, 0}, {0, 1, 0}, {0, 0, -1}},
      {{2, 2, 2}, {0, 0, 0}, {1, 2, 3}, {2, 4, 6}},
  };
  for (const Case& c : cases) {
    Matrix4x4 m;
    BuildScaleRotateTranslateMatrix({0, 0, 0}, c.scale, c.angles, m);
    Vector3D out;
    TransformPoint3D(c.in, out, m);
    EXPECT_NEAR(out.x, c.want.x, 1e-9);
    EXPECT_NEAR(out.y, c.want.y, 1e-9);
    EXPECT_NEAR(out.z, c.want.z, 1e-9);
  }
}

TEST(StlMeshMath, VectorTurnsInThePlane) {
  double u = 0, v = 0;
  RotateVectorInPlane(1.0, u, v);
  EXPECT_EQ(u, 0);
  EXPECT_EQ(v, 0);
  u = 1, v = 0;
  RotateVectorInPlane(M_PI / 2, u, v);
  EXPECT_NEAR(u, 0, 1e-9);
  EXPECT_NEAR(v, 1, 1e-9);
  // Below the axis the angle is measured the long way round.
  u = 0, v = -2;
  RotateVectorInPlane(M_PI / 2, u, v);
  EXPECT_NEAR(u, 2, 1e-5);
  EXPECT_NEAR(v, 0, 1e-5);
  double x = 1, y = 0, z = 0;
  RotateVectorXYZ(0, 0, 90, x, y, z);
  EXPECT_NEAR(x, 0, 1e-9);
  EXPECT_NEAR(y, 1, 1e-9);
}

TEST(StlMeshMath, FacetProjectionUsable) {
  struct Case {
    FacetVertices v;
    bool usable;
  } cases[] = {
      {{{{0, 10, 0}, {0, 0, 10}, {0, 0, 0}}}, true},
      {{{{5, 5, 5}, {0, 3, 10}, {0, 1, 2}}}, false},         // all x equal: vertical
      {{{{0, 10, 5}, {4, 4, 4}, {0, 1, 2}}}, false},         // all y equal
      {{{{0, 0, 10}, {0, 0, 10}, {0, 7, 2}}}, false},        // two vertices on one XY point
      {{{{0, 0.00001, 10}, {0, 0, 10}, {0, 1, 2}}}, false},  // equal at 1/10000
  };
  for (const Case& c : cases) EXPECT_EQ(IsFacetProjectionUsable(c.v), c.usable);
}

TEST(StlMeshMath, SplitThreeNumbers) {
  struct Case {
    const char* text;
    double a, b, c;
  } cases[] = {
      {" 1.5 , -2 ,3e2", 1.5, -2, 300},
      {"1,5,7", 1, 5, 7},
      {"12.5,0,-0.01", 12.5, 0, -0.01},
      {"2D1,x,", 20, 0, 0},
  };
  for (const Case& c : cases) {
    double out[3] = {9, 9, 9};
    int16_t error = 0;
    SplitThreeNumbers(c.text, out, ",", error);
    EXPECT_DOUBLE_EQ(out[0], c.a) << c.text;
    EXPECT_DOUBLE_EQ(out[1], c.b) << c.text;
    EXPECT_DOUBLE_EQ(out[2], c.c) << c.text;
  }
}

class StlModelTest : public StlTest {};

TEST_F(StlModelTest, FacetFileRoundTripAndExtents) {
  ScopedTempFile file;
  const std::string path = file.path();
  {
    FacetFileWriter w;
    ASSERT_TRUE(w.Open(path));
    w.Write({{{100, 250.4, -30}, {0, 0, 700}, {5, -5, 0}}}, 0, 0, 100);
    ASSERT_TRUE(w.Close());
  }
  EXPECT_EQ(std::filesystem::file_size(path), 50u);
  int32_t x0, x1, y0, y1, z0, z1;
  int16_t error = 0;
  GetFacetFileExtents(path, x0, x1, y0, y1, z0, z1, error);
  EXPECT_EQ(error, 0);
  EXPECT_EQ((std::vector<int32_t>{x0, x1, y0, y1, z0, z1}), (std::vector<int32_t>{-30, 250, 0, 700, -5, 5}));
  FacetFileReader r;
  ASSERT_TRUE(r.Open(path));
  FacetVertices v{};
  double nx = 1, ny = 1, nz = 1;
  ReadStlFacet(r, v, error, 0, nx, ny, nz);
  EXPECT_NEAR(v[0][1], 250.4, 1e-3);
  EXPECT_NEAR(nz, 100, 1e-4);
  // At the end nothing is read and the outputs stay.
  v[0][0] = 42;
  ReadStlFacet(r, v, error, 0, nx, ny, nz);
  EXPECT_EQ(v[0][0], 42);
  // An empty file gives six zeros.
  ScopedTempFile empty;
  GetFacetFileExtents(empty.path(), x0, x1, y0, y1, z0, z1, error);
  EXPECT_EQ((std::vector<int32_t>{x0, x1, y0, y1, z0, z1}), (std::vector<int32_t>(6, 0)));
}

TEST_F(StlModelTest, WorkingCopyIsTheModelTimesHundred) {
  LoadModel(BoxMesh(0, 0, 0, 10, 20, 5));
  int16_t error = 0;
  RotateScaleStlMesh(0, 0, 0, 1, 1, 1, error);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(gStlWorkFirst, 12);
  EXPECT_EQ(gStlWorkLast, 23);
  const TriangleRecord t = ReadWorkingTriangle(2);
  const TriangleRecord m = BoxMesh(0, 0, 0, 10, 20, 5)[2];
  EXPECT_FLOAT_EQ(t.x3, m.x3 * 100);
  EXPECT_FLOAT_EQ(t.ny, m.ny * 100);
  MeshExtentsRecord e;
  GetStlMeshExtents(e);
  EXPECT_EQ(e.xMax, 1000);
  EXPECT_EQ(e.yMax, 2000);
  EXPECT_EQ(e.zMax, 500);
  // Past the end a record of zeros.
  EXPECT_EQ(ReadWorkingTriangle(12).x1, 0);
  // Positioning: turned back by 90 degrees about Z, box from x = y = 0, top at 0.
  e = PositionStlWorkingCopy(0, 0, 90, error);
  EXPECT_NEAR(e.xMin, 0, 1e-3);
  EXPECT_NEAR(e.yMin, 0, 1e-3);
  EXPECT_NEAR(e.xMax, 2000, 1e-2);
  EXPECT_NEAR(e.yMax, 1000, 1e-2);
  EXPECT_NEAR(e.zMax, 0, 1e-3);
  EXPECT_NEAR(e.zMin, -500, 1e-3);
}

TEST_F(StlModelTest, RepeatedWorkingCopiesReuseTheStoreEnd) {
  LoadModel(BoxMesh(0, 0, 0, 1, 1, 1));
  int16_t error = 0;
  for (int i = 0; i < 5; ++i) RotateScaleStlMesh(0, 0, 0, 1, 1, 1, error);
  EXPECT_EQ(gTriangleCount, 24);
  EXPECT_EQ(gStlWorkFirst, 12);
}

TEST_F(StlModelTest, WorkingCopyInChunksAndEmptyModel) {
  Mesh big;
  const Mesh box = BoxMesh(0, 0, 0, 1, 1, 1);
  while (big.size() < 10001) big.push_back(box[big.size() % 12]);
  LoadModel(big);
  int16_t error = 0;
  RotateScaleStlMesh(0, 0, 0, 2, 2, 2, error);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(gStlWorkLast - gStlWorkFirst + 1, 10001);
  EXPECT_FLOAT_EQ(ReadWorkingTriangle(10000).x1, box[10000 % 12].x1 * 200);

  gCurrentZoneElement.triFirst = 5;
  gCurrentZoneElement.triLast = 4;
  RotateScaleStlMesh(0, 0, 0, 1, 1, 1, error);
  EXPECT_EQ(gStlWorkLast, gStlWorkFirst - 1);
  MeshExtentsRecord e{1, 1, 1, 1, 1, 1};
  GetStlMeshExtents(e);
  EXPECT_EQ(e.xMin, 0);
  EXPECT_EQ(e.zMax, 0);
}


class StlCutTest : public StlTest {
 protected:
  std::vector<ElementRecord> CutElements(float h) {
    int16_t error = 0;
    PositionStlWorkingCopy(0, 0, 0, error);
    const int32_t before = gElementCount;
    int32_t count = 0;
    CutStlMeshAtPlane(error, h, count);
    EXPECT_EQ(error, 0);
    std::vector<ElementRecord> out;
    for (int32_t i = before; i < gElementCount; ++i) out.push_back(ElementAt(i));
    EXPECT_EQ(count, static_cast<int32_t>(out.size()));
    return out;
  }
};

// Whether the run is one closed chain end to start.
bool ClosedRun(const std::vector<ElementRecord>& run) {
  for (size_t i = 0; i < run.size(); ++i) {
    const ElementRecord& a = run[i];
    const ElementRecord& b = run[(i + 1) % run.size()];
    if (a.x2 != b.x1 || a.y2 != b.y1) return false;
    if (a.runSeq != static_cast<int32_t>(i + 1)) return false;
  }
  return !run.empty();
}

TEST_F(StlCutTest, BoxCutInTheMiddleGivesOneClosedRunOfEight) {
  LoadModel(BoxMesh(0, 0, -10, 20, 30, 0), 5000, 7000);
  const std::vector<ElementRecord> run = CutElements(-500);
  ASSERT_EQ(run.size(), 8u);
  EXPECT_TRUE(ClosedRun(run));
  for (const ElementRecord& e : run) {
    EXPECT_EQ(e.type, kElPolygon);
    EXPECT_EQ(e.layer, 9);
    EXPECT_GE(e.x1, 5000);
    EXPECT_LE(e.x1, 7000);
    EXPECT_GE(e.y1, 7000);
    EXPECT_LE(e.y1, 10000);
  }
}

// Every piece of a cut counts on in the part counter, so the cut is one part
// however many contours it has: picking any piece selects and deletes all.
TEST_F(StlCutTest, ACutIsOnePartToSelectAndDelete) {
  Mesh two = BoxMesh(0, 0, -10, 20, 30, 0);
  const Mesh other = BoxMesh(40, 0, -10, 50, 10, 0);
  two.insert(two.end(), other.begin(), other.end());
  LoadModel(two);
  AddElement(kElLine, 1, 0, 0, 100, 100);  // a line before the cut stays apart
  const int32_t first = gElementCount;
  const std::vector<ElementRecord> cut = CutElements(-500);
  ASSERT_EQ(cut.size(), 16u);
  for (size_t i = 0; i < cut.size(); ++i) EXPECT_EQ(cut[i].groupSeq, static_cast<int32_t>(i + 1)) << i;
  EXPECT_EQ(cut[8].runSeq, 1);  // the second contour starts its own run

  gSelectedElement = first + 11;  // a piece of the second contour
  SelectWholeSymbolOrEntity();
  for (int32_t i = 0; i < 16; ++i) EXPECT_EQ(ElementAt(first + i).state, -1) << i;
  EXPECT_EQ(ElementAt(first - 1).state, 0);

  SetUndoPoint();
  gSelectedElement = first + 3;
  DeletePickedElement();
  for (int32_t i = 0; i < 16; ++i) EXPECT_NE(ElementAt(first + i).deleted, kElementPresent) << i;
  EXPECT_EQ(ElementAt(first - 1).deleted, kElementPresent);
}

TEST_F(StlCutTest, TurnedZonePlacesTheOutlineTurned) {
  LoadModel(BoxMesh(0, 0, -10, 20, 30, 0), 1000, 2000, static_cast<float>(M_PI / 2));
  const std::vector<ElementRecord> run = CutElements(-500);
  ASSERT_EQ(run.size(), 8u);
  EXPECT_TRUE(ClosedRun(run));
  int32_t minX = INT32_MAX, maxX = INT32_MIN, maxY = INT32_MIN;
  for (const ElementRecord& e : run) minX = std::min(minX, e.x1), maxX = std::max(maxX, e.x1), maxY = std::max(maxY, e.y1);
  // A quarter turn counter-clockwise: x from -3000 to 0, y from 0 to 2000.
  EXPECT_EQ(minX, 1000 - 3000);
  EXPECT_EQ(maxX, 1000);
  EXPECT_EQ(maxY, 2000 + 2000);
}

TEST_F(StlCutTest, CutAtAFaceGivesItsBorderOnce) {
  LoadModel(BoxMesh(0, 0, -10, 20, 30, 0));
  for (float h : {0.0f, -1000.0f}) {
    const std::vector<ElementRecord> run = CutElements(h);
    EXPECT_EQ(run.size(), 4u) << h;
    EXPECT_TRUE(ClosedRun(run)) << h;
  }
}

TEST_F(StlCutTest, StepsAndOpenOutlines) {
  // The stepped block cut through its upper half: one closed contour of the
  // upper box only.
  LoadModel(SteppedBlockMesh(20, 10, 5, 10));
  std::vector<ElementRecord> run = CutElements(-250);
  EXPECT_EQ(run.size(), 8u);
  EXPECT_TRUE(ClosedRun(run));
  for (const ElementRecord& e : run) EXPECT_LE(e.x1, 1000);
  // A box without its front face: an open polyline of three sides.
  Mesh open = BoxMesh(0, 0, -10, 20, 30, 0);
  open.erase(open.begin() + 4, open.begin() + 6);
  gTriangleCount = 0;
  LoadModel(open);
  run = CutElements(-500);
  EXPECT_EQ(run.size(), 6u);
  EXPECT_FALSE(ClosedRun(run));
  for (size_t i = 0; i + 1 < run.size(); ++i) EXPECT_EQ(run[i].x2, run[i + 1].x1);
}

TEST_F(StlCutTest, PlaneOutsideOrThroughAVertexOnly) {
  LoadModel(BoxMesh(0, 0, -10, 20, 30, 0));
  EXPECT_TRUE(CutElements(100).empty());
  // A single triangle touching the plane at one vertex gives nothing; one
  // whose vertex lies on the plane with the others on both sides gives one
  // piece from that vertex to the opposite edge.
  const std::vector<TriangleRecord> touching = {
      {0, 0, 1, 0, 0, 0, 1000, 0, 500, 0, 1000, 500},
      {0, 0, 1, 0, 0, 0, 1000, 0, 500, 1000, 1000, -500},
  };
  const MeshExtentsRecord e{0, 1000, 0, 1000, -500, 500};
  EXPECT_TRUE(CollectSectionSegments({touching[0]}, 0, e).empty());
  const auto piece = CollectSectionSegments({touching[1]}, 0, e);
  ASSERT_EQ(piece.size(), 1u);
  EXPECT_FLOAT_EQ(piece[0].x1, 0);
  EXPECT_FLOAT_EQ(piece[0].x2, 1000);
  EXPECT_FLOAT_EQ(piece[0].y2, 500);
}

TEST(StlCutChain, ReversedPiecesAndZeroLengths) {
  // Pieces given in mixed directions; the third joins by its end.
  std::vector<SectionSegmentRecord> s = {
      {0, 0, 0, 10, 0, 0, 0},  {10, 10, 0, 10, 0, 0, 0}, {0, 10, 0, 10, 10, 0, 0},
      {0, 10, 0, 0, 0, 0, 0},  {5, 5, 0, 5.2f, 5.3f, 0, 0},  // rounds to zero length
      {10, 0, 0, 0, 0, 0, 0},                               // a duplicate reversed
  };
  const auto clean = CleanSectionSegments(s);
  ASSERT_EQ(clean.size(), 4u);
  const auto chain = ChainSectionSegments(clean);
  ASSERT_EQ(chain.size(), 4u);
  for (size_t i = 0; i < chain.size(); ++i) {
    EXPECT_EQ(chain[i].contour, 0);
    EXPECT_EQ(chain[i].x2, chain[(i + 1) % 4].x1);
    EXPECT_EQ(chain[i].y2, chain[(i + 1) % 4].y1);
  }
  EXPECT_EQ(chain[0].x1, 0);
  EXPECT_EQ(chain[0].x2, 10);
}

}  // namespace
