// Golden cases of the STL models: tests/golden/stl-paths/<case>/ (a generated
// mesh and the STL technology values in, the program records out) and
// tests/golden/stl-cuts/<case>/ (a mesh and a height in, the polygon runs out).
//
// Input lines:
//   mesh box|stepped|cylinder|sphere|sheet <numbers of the generator>
//   zone x=.. y=.. angle=.. (radians) rotz=.. (degrees) scale=..
//   stock radius=..   axis mode=.. scale=.. speed=.. along-y
//   milling <StlPassRequest field>=..   turning <technology field>=..
//   cut <height> [angles <x> <y> <z>]
#include <gtest/gtest.h>

#include <sstream>

#include "cam/linker/state.h"
#include "core/lathe_flags.h"
#include "core/state.h"
#include "core/techno_state.h"
#include "files/state.h"
#include "model3d/stl/machining/stl_milling.h"
#include "model3d/stl/machining/turn_milling.h"
#include "model3d/stl/stl_mesh.h"
#include "model3d/stl/stl_plane_cut.h"
#include "stl_fixture.h"
#include "support/golden.h"

namespace {

const std::string kPathsDir = std::string(ZARN_SOURCE_DIR) + "/tests/golden/stl-paths";
const std::string kCutsDir = std::string(ZARN_SOURCE_DIR) + "/tests/golden/stl-cuts";

std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

bool Split(const std::string& a, std::string& name, double& value) {
  const size_t eq = a.find('=');
  if (eq == std::string::npos) return false;
  name = a.substr(0, eq);
  value = std::stod(a.substr(eq + 1));
  return true;
}

Mesh MeshOf(const std::vector<std::string>& w) {
  std::vector<float> n;
  for (size_t i = 2; i < w.size(); ++i) n.push_back(std::stof(w[i]));
  n.resize(6, 0);
  if (w[1] == "box") return BoxMesh(n[0], n[1], n[2], n[3], n[4], n[5]);
  if (w[1] == "stepped") return SteppedBlockMesh(n[0], n[1], n[2], n[3]);
  if (w[1] == "cylinder") return CylinderMesh(n[0], n[1], static_cast<int>(n[2]));
  if (w[1] == "sphere") return SphereMesh(n[0], static_cast<int>(n[1]), static_cast<int>(n[2]));
  if (w[1] == "sheet") return OpenSheetMesh(n[0], n[1], static_cast<int>(n[2]), static_cast<int>(n[3]));
  return {};
}

bool SetMilling(StlPassRequest& r, const std::string& name, double v) {
  const int32_t i = static_cast<int32_t>(v);
  if (name == "bits") r.passBits = static_cast<int16_t>(i);
  else if (name == "feed") r.feed = i;
  else if (name == "finish-feed") r.finishFeed = i;
  else if (name == "tool") r.toolDiameter = i;
  else if (name == "finish-tool") r.finishTool = i;
  else if (name == "infeed") r.infeed = i;
  else if (name == "along") r.roughStepDivider = i;
  else if (name == "across") r.roughPathSpacing = i;
  else if (name == "finish-along") r.finishStepDivider = i;
  else if (name == "finish-across") r.finishPathSpacing = i;
  else if (name == "skin") r.skin = i;
  else if (name == "depth") r.depth = i;
  else if (name == "negative") r.formFlag = static_cast<int16_t>(i);
  else if (name == "border") r.conditionFlag = static_cast<int16_t>(i);
  else return false;
  return true;
}

bool SetTurning(TechnoRecord& t, const std::string& name, double v) {
  const int32_t i = static_cast<int32_t>(v);
  if (name == "tool") t.toolDiameter = i;
  else if (name == "finish-tool") t.stlFinishToolDiameter = i;
  else if (name == "infeed") t.partialInfeed = i;
  else if (name == "length") t.firstStepDepth = i;
  else if (name == "accuracy") t.pocketEdge = i;
  else if (name == "skin") t.stlSkin = i;
  else if (name == "feed") t.feed = static_cast<float>(v);
  else if (name == "finish-feed") t.stlFinishFeed = static_cast<float>(v);
  else if (name == "kind") t.stlFormFlags = static_cast<int16_t>(i);
  else if (name == "strategy") t.stlRoughStrategy = static_cast<int16_t>(i);
  else if (name == "finish-strategy") t.stlFinishStrategy = static_cast<int16_t>(i);
  else if (name == "along") t.stlRoughStepDivider = i;
  else if (name == "distance") t.stlRoughPathSpacing = i;
  else if (name == "finish-along") t.stlFinishStepDivider = i;
  else if (name == "finish-distance") t.stlFinishPathSpacing = i;
  else if (name == "chuck-depth") t.totalDepth = i;
  else if (name == "tail-depth") t.stlFinishTotalDepth = i;
  else if (name == "cylinder") t.stlCylinderDiameter = i;
  else return false;
  return true;
}

class StlGoldenTest : public StlTest {
 protected:
  void SetUp() override {
    StlTest::SetUp();
    UseLinkTechnology(2);
  }
  void TearDown() override {
    gUAxisMode = 0;
    gUAxisScale = 1;
    gLatheFlags = 0;
    StlTest::TearDown();
  }
  // Loads the case's mesh and zone; the lines left for the runner.
  std::vector<std::vector<std::string>> Load(const std::string& dir) {
    std::vector<std::string> lines;
    EXPECT_TRUE(ReadGoldenLines(dir + "/input", lines));
    std::vector<std::vector<std::string>> rest;
    Mesh mesh;
    ElementRecord z;
    z.stlScaleX = z.stlScaleY = z.stlScaleZ = 1;
    for (const std::string& line : lines) {
      const auto w = Words(line);
      if (w.empty()) continue;
      if (w[0] == "mesh") {
        mesh = MeshOf(w);
      } else if (w[0] == "zone") {
        for (size_t i = 1; i < w.size(); ++i) {
          std::string n;
          double v = 0;
          EXPECT_TRUE(Split(w[i], n, v)) << line;
          if (n == "x") z.x1 = static_cast<int32_t>(v);
          else if (n == "y") z.y1 = static_cast<int32_t>(v);
          else if (n == "angle") z.angle1 = static_cast<float>(v);
          else if (n == "rotz") z.stlRotZ = static_cast<float>(v);
          else if (n == "scale") z.stlScaleX = z.stlScaleY = z.stlScaleZ = static_cast<float>(v);
          else ADD_FAILURE() << line;
        }
      } else {
        rest.push_back(w);
      }
    }
    LoadModel(mesh, z.x1, z.y1, z.angle1);
    gCurrentZoneElement.stlRotZ = z.stlRotZ;
    gCurrentZoneElement.stlScaleX = gCurrentZoneElement.stlScaleY = gCurrentZoneElement.stlScaleZ = z.stlScaleX;
    return rest;
  }
};

class StlPathsGoldenTest : public StlGoldenTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(StlPathsGoldenTest, WritesTheExpectedRecords) {
  const std::string dir = kPathsDir + "/" + GetParam();
  StlPassRequest request;
  request.firstTriangle = 0;
  TechnoRecord& t = gTechnoTable[0];
  bool turning = false;
  for (const auto& w : Load(dir)) {
    if (w[0] == "milling" || w[0] == "turning") {
      turning = w[0] == "turning";
      for (size_t i = 1; i < w.size(); ++i) {
        std::string n;
        double v = 0;
        ASSERT_TRUE(Split(w[i], n, v)) << w[i];
        ASSERT_TRUE(turning ? SetTurning(t, n, v) : SetMilling(request, n, v)) << w[i];
      }
    } else if (w[0] == "stock" && w.size() == 2) {
      std::string n;
      double v = 0;
      ASSERT_TRUE(Split(w[1], n, v));
      gStockOuterRadius = static_cast<int32_t>(v);
    } else if (w[0] == "axis") {
      for (size_t i = 1; i < w.size(); ++i) {
        std::string n;
        double v = 0;
        if (w[i] == "along-y") {
          gLatheFlags = 1;
          continue;
        }
        ASSERT_TRUE(Split(w[i], n, v)) << w[i];
        if (n == "mode") gUAxisMode = static_cast<int16_t>(v);
        else if (n == "scale") gUAxisScale = static_cast<float>(v);
        else if (n == "speed") gZarnSpeedValue = static_cast<int16_t>(v);
        else FAIL() << w[i];
      }
    } else {
      FAIL() << "input line not understood: " << w[0];
    }
  }
  request.firstTriangle = gCurrentZoneElement.triFirst;
  request.lastTriangle = gCurrentZoneElement.triLast;
  request.zoneX = gCurrentZoneElement.x1;
  request.zoneY = gCurrentZoneElement.y1;
  request.zoneAngle = gCurrentZoneElement.angle1;
  int16_t error = 0;
  if (turning) LinkStlZonePaths(error);
  else RunStlMachiningPasses(request, error);
  std::string out;
  for (int32_t i = 0; i <= gProgramRecordIndex; ++i) out += ProgramRecordLine(i, RecordAt(i)) + "\n";
  out += "result " + std::to_string(error) + "\n";
  for (const RecordedBox& b : ui.boxes) out += "box " + b.prompt + "\n";
  EXPECT_TRUE(MatchesGolden(dir, out));
}

INSTANTIATE_TEST_SUITE_P(Cases, StlPathsGoldenTest, ::testing::ValuesIn(GoldenCases(kPathsDir)), GoldenCaseName);

class StlCutsGoldenTest : public StlGoldenTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(StlCutsGoldenTest, StoresTheExpectedRuns) {
  const std::string dir = kCutsDir + "/" + GetParam();
  const auto rest = Load(dir);
  std::string out;
  int32_t count = 0;
  for (const auto& w : rest) {
    ASSERT_EQ(w[0], "cut");
    ASSERT_GE(w.size(), 2u);
    float ax = 0, ay = 0, az = 0;
    if (w.size() == 6 && w[2] == "angles") ax = std::stof(w[3]), ay = std::stof(w[4]), az = std::stof(w[5]);
    int16_t error = 0;
    PositionStlWorkingCopy(ax, ay, az, error);
    const int32_t before = gElementCount;
    CutStlMeshAtPlane(error, std::stof(w[1]), count);
    out += "cut " + w[1] + " error " + std::to_string(error) + "\n";
    for (int32_t i = before; i < gElementCount; ++i) {
      const ElementRecord& e = ElementAt(i);
      out += std::to_string(e.type) + " layer " + std::to_string(e.layer) + " #" + std::to_string(e.runSeq) + " " +
             std::to_string(e.x1) + "," + std::to_string(e.y1) + " > " + std::to_string(e.x2) + "," +
             std::to_string(e.y2) + "\n";
    }
  }
  out += "count " + std::to_string(count) + "\n";
  EXPECT_TRUE(MatchesGolden(dir, out));
}

INSTANTIATE_TEST_SUITE_P(Cases, StlCutsGoldenTest, ::testing::ValuesIn(GoldenCases(kCutsDir)), GoldenCaseName);

}  // namespace
