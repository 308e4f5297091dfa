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
#include "support/verb_table.h"
#include "support/build_paths.h"

namespace {

// Turns every case directory that GoldenCases lists into one test. Load reads the input file, puts
// the mesh and zone into the global stores and hands the other lines back as words. A path case
// feeds those lines through name tables into a milling request, a technology record or globals,
// then runs one of two entry points. A cut case positions and cuts the model once per line. Both
// print what appeared in the stores as text and compare it with the golden file, so the loading
// must come before anything that reads the zone.
const std::string kPathsDir = std::string(TestSourceDir()) + "/tests/golden/stl-paths";
const std::string kCutsDir = std::string(TestSourceDir()) + "/tests/golden/stl-cuts";

// Splits at whitespace; a blank line gives an empty list, which Load skips.
std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// Cuts at the first equals sign, so "angle=1.5" gives "angle" and 1.5. Without the sign the
// outputs stay untouched. Text after it that does not start with a number makes std::stod throw.
bool Split(const std::string& a, std::string& name, double& value) {
  const size_t eq = a.find('=');
  if (eq == std::string::npos) return false;
  name = a.substr(0, eq);
  value = std::stod(a.substr(eq + 1));
  return true;
}

// The mesh generators, by name, over the numbers of the line.
using MeshKind = VerbRow<Mesh (*)(const std::vector<float>& n)>;
// The rows index n without a check of their own; MeshOf guarantees six entries. Facet counts
// arrive as floats and are cut to int.
constexpr MeshKind kMeshKinds[] = {
    {"box", [](const std::vector<float>& n) { return BoxMesh(n[0], n[1], n[2], n[3], n[4], n[5]); }},
    {"stepped", [](const std::vector<float>& n) { return SteppedBlockMesh(n[0], n[1], n[2], n[3]); }},
    {"cylinder", [](const std::vector<float>& n) { return CylinderMesh(n[0], n[1], static_cast<int>(n[2])); }},
    {"sphere",
     [](const std::vector<float>& n) { return SphereMesh(n[0], static_cast<int>(n[1]), static_cast<int>(n[2])); }},
    {"sheet",
     [](const std::vector<float>& n) {
       return OpenSheetMesh(n[0], n[1], static_cast<int>(n[2]), static_cast<int>(n[3]));
     }},
};
static_assert(VerbsUnique(kMeshKinds));

// w[0] is the word "mesh" and w[1] must hold the generator's name, so the numbers start at index
// 2.
Mesh MeshOf(const std::vector<std::string>& w) {
  std::vector<float> n;
  for (size_t i = 2; i < w.size(); ++i) n.push_back(std::stof(w[i]));
  // Pads or cuts to the six numbers the longest row reads: "mesh sphere 10 12 16" becomes 10, 12,
  // 16, 0, 0, 0.
  n.resize(6, 0);
  const MeshKind* kind = FindVerb(kMeshKinds, w[1]);
  // An unknown name gives an empty mesh, which LoadModel turns into a zone whose last triangle
  // lies one before its first.
  return kind != nullptr ? kind->handler(n) : Mesh{};
}

// The words of "milling", "turning", "zone" and "axis", by name.
template <class Record>
using FieldRow = VerbRow<void (*)(Record&, double)>;

// Fields a case does not name keep the defaults of StlPassRequest. The triangle range and the
// zone's place have no word here, because the test copies them from the loaded zone.
constexpr FieldRow<StlPassRequest> kMillingFields[] = {
    {"bits", PutNumber<&StlPassRequest::passBits>},
    {"feed", PutNumber<&StlPassRequest::feed>},
    {"finish-feed", PutNumber<&StlPassRequest::finishFeed>},
    {"tool", PutNumber<&StlPassRequest::toolDiameter>},
    {"finish-tool", PutNumber<&StlPassRequest::finishTool>},
    {"infeed", PutNumber<&StlPassRequest::infeed>},
    {"along", PutNumber<&StlPassRequest::roughStepDivider>},
    {"across", PutNumber<&StlPassRequest::roughPathSpacing>},
    {"finish-along", PutNumber<&StlPassRequest::finishStepDivider>},
    {"finish-across", PutNumber<&StlPassRequest::finishPathSpacing>},
    {"skin", PutNumber<&StlPassRequest::skin>},
    {"depth", PutNumber<&StlPassRequest::depth>},
    {"negative", PutNumber<&StlPassRequest::formFlag>},
    {"border", PutNumber<&StlPassRequest::conditionFlag>},
};
static_assert(VerbsUnique(kMillingFields));

// Several words land in general technology fields with other names: "length" sets firstStepDepth,
// "accuracy" sets pocketEdge and "chuck-depth" sets totalDepth.
constexpr FieldRow<TechnoRecord> kTurningFields[] = {
    {"tool", PutNumber<&TechnoRecord::toolDiameter>},
    {"finish-tool", PutNumber<&TechnoRecord::stlFinishToolDiameter>},
    {"infeed", PutNumber<&TechnoRecord::partialInfeed>},
    {"length", PutNumber<&TechnoRecord::firstStepDepth>},
    {"accuracy", PutNumber<&TechnoRecord::pocketEdge>},
    {"skin", PutNumber<&TechnoRecord::stlSkin>},
    {"feed", PutNumber<&TechnoRecord::feed>},
    {"finish-feed", PutNumber<&TechnoRecord::stlFinishFeed>},
    {"kind", PutNumber<&TechnoRecord::stlFormFlags>},
    {"strategy", PutNumber<&TechnoRecord::stlRoughStrategy>},
    {"finish-strategy", PutNumber<&TechnoRecord::stlFinishStrategy>},
    {"along", PutNumber<&TechnoRecord::stlRoughStepDivider>},
    {"distance", PutNumber<&TechnoRecord::stlRoughPathSpacing>},
    {"finish-along", PutNumber<&TechnoRecord::stlFinishStepDivider>},
    {"finish-distance", PutNumber<&TechnoRecord::stlFinishPathSpacing>},
    {"chuck-depth", PutNumber<&TechnoRecord::totalDepth>},
    {"tail-depth", PutNumber<&TechnoRecord::stlFinishTotalDepth>},
    {"cylinder", PutNumber<&TechnoRecord::stlCylinderDiameter>},
};
static_assert(VerbsUnique(kTurningFields));

// "scale" sets the three factors together, and Load relies on that when it copies just the X
// factor on.
constexpr FieldRow<ElementRecord> kZoneFields[] = {
    {"x", PutNumber<&ElementRecord::x1>},
    {"y", PutNumber<&ElementRecord::y1>},
    {"angle", PutNumber<&ElementRecord::angle1>},
    {"rotz", PutNumber<&ElementRecord::stlRotZ>},
    {"scale", [](ElementRecord& z, double v) { z.stlScaleX = z.stlScaleY = z.stlScaleZ = static_cast<float>(v); }},
};
static_assert(VerbsUnique(kZoneFields));

// "axis": the U axis of a turning case.
struct UAxis {};
// These settings are globals, so the handlers ignore their record; the empty UAxis exists to let
// SetNamedField serve this table too.
constexpr FieldRow<UAxis> kAxisFields[] = {
    {"mode", [](UAxis&, double v) { gUAxisMode = static_cast<int16_t>(v); }},
    {"scale", [](UAxis&, double v) { gUAxisScale = static_cast<float>(v); }},
    {"speed", [](UAxis&, double v) { gZarnSpeedValue = static_cast<int16_t>(v); }},
};
static_assert(VerbsUnique(kAxisFields));

// Sets the field a "name=value" word names; false when the word is not of
// that form or the table has no such field.
template <class Record, size_t N>
bool SetNamedField(const FieldRow<Record> (&fields)[N], Record& record, const std::string& word) {
  std::string name;
  double value = 0;
  // Both refusals return before the handler runs, so a word that does not fit leaves the record as
  // it was.
  if (!Split(word, name, value)) return false;
  const FieldRow<Record>* field = FindVerb(fields, name);
  if (field == nullptr) return false;
  field->handler(record, value);
  return true;
}

class StlGoldenTest : public StlTest {
 protected:
  void SetUp() override {
    StlTest::SetUp();
    UseLinkTechnology(2);
  }
  void TearDown() override {
    // An axis line changes these globals, and they would otherwise carry over into the next case.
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
    // Collects the zone words until all lines are read, so the mesh and zone lines may come in
    // either order.
    ElementRecord z;
    z.stlScaleX = z.stlScaleY = z.stlScaleZ = 1;
    for (const std::string& line : lines) {
      const auto w = Words(line);
      if (w.empty()) continue;
      if (w[0] == "mesh") {
        mesh = MeshOf(w);
      } else if (w[0] == "zone") {
        for (size_t i = 1; i < w.size(); ++i) EXPECT_TRUE(SetNamedField(kZoneFields, z, w[i])) << line;
      } else {
        rest.push_back(w);
      }
    }
    // LoadModel builds a fresh zone from position and angle alone and sets its scales to 1. The
    // turn and the scale therefore have to be written into gCurrentZoneElement afterwards.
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
  // The lines after the mesh and the zone; false from a handler when a word
  // of its line does not fit, named in the message.
  struct Case {
    // The handlers are plain function pointers and cannot capture, so the test's locals reach them
    // through this bundle of references.
    StlPassRequest& request;
    TechnoRecord& techno;
    bool& turning;
  } c{request, t, turning};
  using Verb = VerbRow<std::string (*)(Case&, const std::vector<std::string>& w)>;
  // A handler returns an empty string when its whole line fits, otherwise the word to name in the
  // failure message.
  static constexpr Verb kVerbs[] = {
      {"milling",
       [](Case& c, const std::vector<std::string>& w) {
         // The last milling or turning line decides which entry point runs; with neither, the
         // milling passes run.
         c.turning = false;
         for (size_t i = 1; i < w.size(); ++i)
           if (!SetNamedField(kMillingFields, c.request, w[i])) return w[i];
         return std::string();
       }},
      {"turning",
       [](Case& c, const std::vector<std::string>& w) {
         c.turning = true;
         for (size_t i = 1; i < w.size(); ++i)
           if (!SetNamedField(kTurningFields, c.techno, w[i])) return w[i];
         return std::string();
       }},
      {"stock",
       [](Case&, const std::vector<std::string>& w) {
         std::string n;
         double v = 0;
         if (w.size() != 2 || !Split(w[1], n, v)) return w[0];
         // The cast drops the fraction: 2500.7 is stored as 2500.
         gStockOuterRadius = static_cast<int32_t>(v);
         return std::string();
       }},
      {"axis",
       [](Case&, const std::vector<std::string>& w) {
         UAxis axis;
         for (size_t i = 1; i < w.size(); ++i) {
           // This word has no equals sign, so it must be caught before SetNamedField, which would
           // refuse it.
           if (w[i] == "along-y") gLatheFlags = 1;
           else if (!SetNamedField(kAxisFields, axis, w[i])) return w[i];
         }
         return std::string();
       }},
  };
  static_assert(VerbsUnique(kVerbs));
  for (const auto& w : Load(dir)) {
    const Verb* verb = FindVerb(kVerbs, w[0]);
    // Stops the case here, so no pass runs on input that was only partly understood.
    ASSERT_NE(verb, nullptr) << "input line not understood: " << w[0];
    const std::string bad = verb->handler(c, w);
    ASSERT_EQ(bad, "") << "input word not understood";
  }
  // Copied after the input lines, from the zone that Load left behind. Only the milling call takes
  // the request; the turning call is handed nothing but the error variable.
  request.firstTriangle = gCurrentZoneElement.triFirst;
  request.lastTriangle = gCurrentZoneElement.triLast;
  request.zoneX = gCurrentZoneElement.x1;
  request.zoneY = gCurrentZoneElement.y1;
  request.zoneAngle = gCurrentZoneElement.angle1;
  int16_t error = 0;
  if (turning) LinkStlZonePaths(error);
  else RunStlMachiningPasses(request, error);
  // The error code and the message box prompts are part of the compared text, so a case can also
  // expect a refusal.
  std::string out;
  for (int32_t i = 0; i <= gProgramRecordIndex; ++i) out += ProgramRecordLine(i, RecordAt(i)) + "\n";
  out += "result " + std::to_string(error) + "\n";
  for (const RecordedBox& b : ui.boxes) out += "box " + b.prompt + "\n";
  EXPECT_TRUE(MatchesGolden(dir, out));
}

// The cases come from the folder's contents, so a new one needs a directory but no code here.
INSTANTIATE_TEST_SUITE_P(Cases, StlPathsGoldenTest, ::testing::ValuesIn(GoldenCases(kPathsDir)), GoldenCaseName);

// A class of its own, because test parameters are instantiated per fixture and the two folders
// need different test bodies.
class StlCutsGoldenTest : public StlGoldenTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(StlCutsGoldenTest, StoresTheExpectedRuns) {
  const std::string dir = kCutsDir + "/" + GetParam();
  const auto rest = Load(dir);
  std::string out;
  // Lives outside the loop, so the closing line shows its value after the last cut.
  int32_t count = 0;
  for (const auto& w : rest) {
    ASSERT_EQ(w[0], "cut");
    ASSERT_GE(w.size(), 2u);
    float ax = 0, ay = 0, az = 0;
    // Angles count only in the full six-word form, as in "cut -500 angles 0 0 90"; any other line
    // cuts with all three at 0.
    if (w.size() == 6 && w[2] == "angles") ax = std::stof(w[3]), ay = std::stof(w[4]), az = std::stof(w[5]);
    int16_t error = 0;
    // Rebuilds the working copy for each line, so one cut's angles do not carry into the next.
    PositionStlWorkingCopy(ax, ay, az, error);
    // Pieces of earlier cuts stay in the element store; starting from this count prints only the
    // new ones.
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
