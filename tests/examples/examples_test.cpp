// Every drawing the program ships in "Beispiele", on a first start (no
// settings files: the machine, travels and zero points a new user has): it
// links without a box, the table simulation plays it to the end, its CNC
// export opened again simulates the same moves, and the linked program runs
// to its end on the controller peer over a pseudo-terminal, where the
// machine then stands at the target of the list's last block.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <filesystem>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "cam/linker/link_driver.h"
#include "core/records/element_record.h"
#include "core/records/techno_record.h"
#include "core/state.h"
#include "core/stores/record_access.h"
#include "core/stores/record_slots.h"
#include "core/stores/stores.h"
#include "core/techno_state.h"
#include "drawing/commands/marker_commands.h"
#include "drawing/mainwindow/state.h"
#include "drawing/state.h"
#include "files/din_program_file.h"
#include "files/dxf/dxf_import.h"
#include "files/dxf/import_host.h"
#include "files/hpgl/hpgl_import.h"
#include "files/stl_file.h"
#include "files/drawing_file.h"
#include "files/ports.h"
#include "files/state.h"
#include "machine/link/connection.h"
#include "machine/link/function_state.h"
#include "machine/manual/manual_state.h"
#include "machine/manual/mdi_executor.h"
#include "machine/run/din_state.h"
#include "machine/run/program_run.h"
#include "machine/run/run_state.h"
#include "machine/state.h"
#include "model3d/zones/surface_import.h"
#include "run_fixture.h"
#include "sim/sim_run.h"
#include "sim/sim_thread.h"
#include "sim/state.h"
#include "sim_fixture.h"
#include "startup/settings/settings_apply.h"
#include "startup/settings/settings_files.h"
#include "startup/state.h"
#include "startup/techno_state.h"
#include "support/process_locale.h"

namespace {

namespace fs = std::filesystem;

const fs::path kExamples = fs::path(ZARN_BUILT_PROGRAM_DIR) / "Beispiele";

// The drawings, and the DXF and HPGL drawings of the import folder (as paths
// below "Beispiele").
std::vector<std::string> ExampleNames() {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(kExamples, ec))
    if (entry.path().extension() == ".cad") names.push_back(entry.path().filename().string());
  for (const auto& entry : fs::directory_iterator(kExamples / "Dxf_Hpgl", ec))
    if (entry.path().extension() == ".dxf" || entry.path().extension() == ".plt")
      names.push_back("Dxf_Hpgl/" + entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

bool IsImport(const std::string& name) { return name.rfind("Dxf_Hpgl/", 0) == 0; }

// The imports of a turning drawing for a bar of 25 mm as the file dialog
// runs them: a DXF drawing into a new drawing (its import sets the zero
// point), an HPGL plot into the drawing shown, here the one "Radeza - Neue
// Zeichnung" makes on the table of a first start: the zero point on the
// bar's face, 30 mm beyond its length of 50 mm, and the bar's outline.
void ImportIntoATurningDrawing(const fs::path& path) {
  gLatheMode = -1;
  gStockOuterRadius = 1250;
  ForeignImportHost host;  // the import type window confirmed as it is
  ScopedPort<ForeignImportHost> scope(ForeignImportPort(), &host);
  if (path.extension() == ".plt") {
    gViewXMin = 0;
    gViewXMax = 31000;
    gStockLength = 5000;
    PlaceLatheZeroAndStockLines();
    ImportHpglFile(path.string(), 1);
  } else {
    ImportDxfFile(path.string());
  }
}

// The live elements of the drawing from index first on: type, layer and
// both points.
std::vector<std::string> LiveElements(int32_t first = 1) {
  std::vector<std::string> out;
  for (int32_t i = first; i < gElementCount; ++i) {
    int16_t slot = 0, block = 0, full = 0;
    SeekElementRecord(i, slot, block, -1, full);
    const ElementRecord& r = gElementStore[slot];
    if (r.deleted != 0) continue;
    out.push_back(std::to_string(r.type) + " " + std::to_string(r.layer) + " (" + std::to_string(r.x1) + "," +
                  std::to_string(r.y1) + ") (" + std::to_string(r.x2) + "," + std::to_string(r.y2) + ")");
  }
  return out;
}

// The technology command on the imported outline: an outer turning contour
// (kind 64) of the layer the import gave it, its marker on the outline's
// first point at the face.
void TurnTheOutline() {
  int16_t layer = 0;
  int32_t x = 0, y = 0;
  for (int32_t i = 1; i < gElementCount && layer == 0; ++i) {
    int16_t slot = 0, block = 0, full = 0;
    SeekElementRecord(i, slot, block, -1, full);
    const ElementRecord& r = gElementStore[slot];
    if ((r.type == kElLine || r.type == kElPolygon) && r.deleted == 0) {
      layer = r.layer;
      x = r.x1;
      y = r.y1;
    }
  }
  ASSERT_NE(layer, 0) << "nothing imported";
  TechnoRecord t = gTechnoDefaultMill;
  t.number = 1;
  t.layer = layer;
  t.sortKey = TechnoSortKey(1, layer);
  t.machiningKind = 64;
  t.toolDiameter = 80;
  t.totalDepth = 250;
  t.partialInfeed = 100;
  t.feed = 10.0f;
  t.feedWhole = 10;
  t.slotState = kSlotInUse;
  const int16_t slot = AllocTechnoSlot();
  gTechnoTable[static_cast<size_t>(slot)] = t;
  ElementRecord m;
  m.type = kElTechnology;
  m.layer = 10;
  m.visible = -1;
  m.lineWidth = 1;
  m.linePattern = -1;
  m.viewFlag = -1;
  m.x1 = x;
  m.y1 = y;
  m.x2 = x + 800;
  m.y2 = y + 800;
  m.refIndex = slot;
  m.value104 = 350;
  ASSERT_TRUE(AppendElement(m));
}

// The editor text a DIN file loads into (set whole or filled in pieces).
class EditorHooks final : public DrawingFileHooks {};

// The moves from the first feed move on. The two runs start from different
// places (the linked program from the simulation's start point, the DIN text
// from the editor's), so the rapid moves up to the first cut differ; on a
// lathe the Y axis does not exist and is left out.
std::vector<std::string> FromTheFirstCut(const std::vector<std::string>& moves) {
  static const std::regex point(R"(\((-?\d+),(-?\d+),(-?\d+)\))");
  std::vector<std::string> out;
  for (const std::string& m : moves) {
    if (out.empty() && m.rfind("G01", 0) != 0 && m.rfind("arc", 0) != 0) continue;
    out.push_back(gMachineIsLathe != 0 ? std::regex_replace(m, point, "($1,$3)") : m);
  }
  return out;
}

// A first start (no settings files: the machine, travels and zero points a
// new user has) with the table simulation at hand.
class FirstStartSimulation : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* file : {"RUNTIME.ERR", "talvo75.err"}) bench.folders.CopyProgramDataFile(file);
    LoadStartupSettings();
  }

  // The table simulation from the menu, drained to its end; its moves.
  std::vector<std::string> Simulate() {
    std::vector<std::string> trace;
    InstallZarnWindowThread(&window);
    InstallSimClock(&clock);
    TheSimSignals().Reset();
    ScopedPort<SimHost> hostScope(SimHostPort(), &host);
    gSimStepDelayMs = 0;
    gSimTraceLog = &trace;
    RunSimulationMode(0);
    const bool ended = window.RunUntil([] { return !SimulationRunning() && !TheSimThread().IsBusy(); });
    gSimTraceLog = nullptr;
    InstallSimClock(nullptr);
    InstallZarnWindowThread(&machineWindow);
    EXPECT_TRUE(ended) << "the simulation did not end";
    std::vector<std::string> moves;
    for (const std::string& t : trace)
      if (t.rfind("G0", 0) == 0 || t.rfind("arc", 0) == 0) moves.push_back(t);
    return moves;
  }

  RunBench bench;
  ScriptClock clock;
  QueuedWindowThread window;
  TestWindowThread machineWindow;
  RecordingSimHost host;
};

class ExampleTest : public FirstStartSimulation, public ::testing::WithParamInterface<std::string> {
 protected:
  void SetUp() override {
    FirstStartSimulation::SetUp();
    // A new machine's zero point, and the simulated table's, lie at the end
    // of the travel along the turning axis, which leaves no room for the
    // approach of a facing or a bore in front of the bar's face: the user
    // touches the face 20 mm before it and sets the zero points there.
    gZeroPointTable[1].x -= 2000;
    ComputeCurrentWorkZeroPoint();
    gSimZeroPoint[0] -= 2000;
    OpenElementStore();
    OpenTriangleStore();
    if (IsImport(GetParam())) {
      ImportIntoATurningDrawing(kExamples / GetParam());
      ASSERT_TRUE(bench.ui.boxes.empty()) << bench.ui.boxes[0].prompt;
      TurnTheOutline();
    } else {
      ASSERT_TRUE(LoadCadDrawingFile((kExamples / GetParam()).string()));
    }
    ASSERT_TRUE(bench.ui.boxes.empty()) << bench.ui.boxes[0].prompt;
    gMainWindowMode = 1;
  }
  void TearDown() override {
    TheSimThread().WaitUntilIdle(5000);
    CloseTriangleStore();
    CloseElementStore();
  }
};

TEST_P(ExampleTest, LinksSimulatesAndRunsOnTheControllerToTheEnd) {
  int16_t err = 0;
  LinkDrawingToProgram(err);
  ASSERT_EQ(err, 0);
  for (const auto& box : bench.ui.boxes) ADD_FAILURE() << "link: " << box.title << ": " << box.prompt;
  ASSERT_GT(gProgramLastIndex, 0);

  gProgramOutdated = 0;
  const std::vector<std::string> moves = Simulate();
  for (const auto& box : bench.ui.boxes) ADD_FAILURE() << "simulation: " << box.title << ": " << box.prompt;
  EXPECT_FALSE(moves.empty());
  EXPECT_EQ(gSimErrorLine, 0);

  PeerConfig c;
  c.versionA = 5;
  c.versionB = 17;
  c.flags = 0x3E83;
  c.motionModel = true;
  c.motionMs = 0;
  c.finalPauseMs = 0;
  c.position = {0, 0, 0, 0, 0};
  // The examples test where a run ends, not the link's time-outs: its
  // one-second bounds stay a second, which a busy machine does not miss.
  bench.clock.RunInRealTime();
  bench.Start(c);
  ConnectZarnController();
  ASSERT_EQ(gZarnConnected, -1);
  gZarnWithZAxis = -1;
  gZarnAbortRequested = 0;
  const std::array<int32_t, 3> lastTarget = ProgramListLastTarget();
  err = CheckProgramListBeforeRun();
  if (err == 0) {
    if (ZarnRunIsSpooled())
      RunProgramListSpooled(err);
    else
      RunProgramListDirect(err);
  }
  EXPECT_EQ(err, 0) << "run error at line " << gRunErrorLine;
  // Every block of the list ran: the controller stands where the last one leads.
  EXPECT_EQ(PeerPositionInHundredths(bench.peer), lastTarget);
  for (const auto& box : bench.ui.boxes) ADD_FAILURE() << "run: " << box.title << ": " << box.prompt;
  for (const std::string& v : bench.Violations()) ADD_FAILURE() << "peer: " << v;
}

TEST_P(ExampleTest, CncExportOpensAgainIntoTheSameMoves) {
  const std::string path = bench.folders.root() + "/export.znc";
  gProgramOutdated = -1;
  gSimDinOutput = -1;
  bench.ui.ScriptFiles({path});
  const std::vector<std::string> exported = Simulate();
  gSimDinOutput = 0;
  ASSERT_TRUE(fs::exists(path));
  for (const auto& box : bench.ui.boxes) ADD_FAILURE() << "export: " << box.title << ": " << box.prompt;

  EditorHooks editor;
  ScopedPort<DrawingFileHooks> editorScope(FileHooksPort(), &editor);
  ASSERT_TRUE(LoadCncProgramText(path, kCncFromOemCodePage));
  gMainWindowMode = 2;
  gProgramOutdated = -1;
  host.editorText = editor.CncEditorText();
  const std::vector<std::string> again = Simulate();
  gMainWindowMode = 1;
  for (const auto& box : bench.ui.boxes) ADD_FAILURE() << "read back: " << box.title << ": " << box.prompt;
  EXPECT_EQ(gSimErrorLine, 0);
  EXPECT_FALSE(FromTheFirstCut(exported).empty());
  EXPECT_EQ(FromTheFirstCut(again), FromTheFirstCut(exported));
}

// The users' German desktop: the drawing linked, simulated and exported to a
// DIN program gives the same bytes as under C, and that program, with its
// arcs, opened in the CNC editor and simulated gives the same moves.
TEST_P(ExampleTest, TheGermanLocaleExportsTheSameDinProgramAndReadsTheSameMoves) {
  struct Run {
    std::string bytes;
    std::vector<std::string> exported, again;
  };
  Run runs[2];
  const char* const locales[2] = {"C", kGermanLocale};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(locales[i]);
    ProcessLocale locale(locales[i]);
    if (!locale.Active()) GTEST_SKIP() << locales[i] << " is not installed";
    const std::string path = bench.folders.root() + "/export" + std::to_string(i) + ".znc";
    gProgramOutdated = -1;
    gSimDinOutput = -1;
    bench.ui.ScriptFiles({path});
    runs[i].exported = FromTheFirstCut(Simulate());
    gSimDinOutput = 0;
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << path;
    runs[i].bytes.assign(std::istreambuf_iterator<char>(in), {});

    EditorHooks editor;
    ScopedPort<DrawingFileHooks> editorScope(FileHooksPort(), &editor);
    ASSERT_TRUE(LoadCncProgramText(path, kCncFromOemCodePage));
    gMainWindowMode = 2;
    gProgramOutdated = -1;
    host.editorText = editor.CncEditorText();
    runs[i].again = FromTheFirstCut(Simulate());
    gMainWindowMode = 1;
    EXPECT_EQ(gSimErrorLine, 0);
  }
  for (const auto& box : bench.ui.boxes) ADD_FAILURE() << box.title << ": " << box.prompt;
  ASSERT_FALSE(runs[0].exported.empty());
  EXPECT_EQ(runs[1].bytes, runs[0].bytes);
  EXPECT_EQ(runs[1].exported, runs[0].exported);
  EXPECT_EQ(runs[1].again, runs[0].again);
  EXPECT_EQ(runs[1].again, runs[1].exported);
}

// A DIN program with arcs written by hand, opened in the CNC editor and
// simulated on the users' German desktop: its numbers read with their point
// ("X0.39" is 0.39 mm, not 0), the same moves as under C.
TEST_F(FirstStartSimulation, ADinProgramWithArcsMovesTheSameUnderTheGermanLocale) {
  // The first start's machine is a lathe: X is the diameter, arcs in XZ.
  const std::string path = bench.folders.root() + "/arcs.znc";
  {
    std::ofstream out(path, std::ios::binary);
    // Two header lines (date, operator), as the export writes them; both
    // arcs about the centre X 11.6 Z -0.6, of a radius of 1 mm.
    out << "17.12.2026\r\nBediener\r\nG00 X10 Z1\r\nG01 X10 Z0 F2.5\r\nG02 X10.4 Z-1.4 I0.80 K-0.60\r\n"
           "G03 X13.2 Z-1.2 I0.6 K0.8\r\nG01 X12.75 Z-2.05\r\n";
  }
  // The zero points 20 mm before the bar's face, as in the examples.
  gZeroPointTable[1].x -= 2000;
  ComputeCurrentWorkZeroPoint();
  gSimZeroPoint[0] -= 2000;
  OpenElementStore();
  OpenTriangleStore();
  std::vector<std::string> moves[2];
  const char* const locales[2] = {"C", kGermanLocale};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(locales[i]);
    ProcessLocale locale(locales[i]);
    if (!locale.Active()) GTEST_SKIP() << locales[i] << " is not installed";
    EditorHooks editor;
    ScopedPort<DrawingFileHooks> editorScope(FileHooksPort(), &editor);
    ASSERT_TRUE(LoadCncProgramText(path, kCncFromOemCodePage));
    gMainWindowMode = 2;
    gProgramOutdated = -1;
    host.editorText = editor.CncEditorText();
    moves[i] = Simulate();
    gMainWindowMode = 1;
    EXPECT_EQ(gSimErrorLine, 0);
  }
  TheSimThread().WaitUntilIdle(5000);
  CloseTriangleStore();
  CloseElementStore();
  // The one question of a program run from the editor, none else.
  for (const auto& box : bench.ui.boxes)
    if (box.prompt != "Mit Z-Achse ?") ADD_FAILURE() << box.title << ": " << box.prompt;
  ASSERT_FALSE(moves[0].empty());
  EXPECT_EQ(moves[1], moves[0]);
  std::string all;
  for (const std::string& m : moves[0]) all += m + "\n";
  EXPECT_NE(all.find("arc"), std::string::npos) << all;
  // The last move ends at Z -2.05 and X 12.75 (a radius of 6.375 mm).
  EXPECT_NE(moves[0].back().find("->(-205,0,638)"), std::string::npos) << all;
}

class SurfaceDialogs final : public SurfaceImportDialogs {
 public:
  void ShowFrmSurface() override {}
  void ShowFrmSurfImport() override {}
};

// The files of the import folders open without a box, each through the
// reader its file dialog runs: the HPGL plot gives the DXF drawing's outline
// (as one polyline), the surface point file one rectangular zone with a
// section per row, the STL model one STL zone.
TEST(ImportFolderTest, EveryFileOpensWithoutABox) {
  RunBench bench;
  for (const char* file : {"RUNTIME.ERR", "talvo75.err"}) bench.folders.CopyProgramDataFile(file);
  LoadStartupSettings();
  OpenElementStore();
  OpenTriangleStore();
  ForeignImportHost host;
  ScopedPort<ForeignImportHost> scope(ForeignImportPort(), &host);

  ImportDxfFile((kExamples / "Dxf_Hpgl/Beispiel Drehkontur.dxf").string());
  std::vector<std::string> outline;
  for (const std::string& e : LiveElements())
    if (e.rfind("1 ", 0) == 0) outline.push_back(e.substr(2));
  ASSERT_EQ(outline.size(), 5u);

  int32_t first = gElementCount;
  ImportHpglFile((kExamples / "Dxf_Hpgl/Beispiel Drehkontur.plt").string(), 1);
  std::vector<std::string> plotted;
  for (const std::string& e : LiveElements(first)) plotted.push_back(e.substr(2));
  EXPECT_EQ(plotted, outline);

  first = gElementCount;
  SurfaceDialogs dialogs;
  ImportSurfacePointFile((kExamples / "Abtasten/Beispiel Kuppel.txt").string(), dialogs);
  int zones = 0, sections = 0;
  for (const std::string& e : LiveElements(first)) {
    zones += e.rfind(std::to_string(kElZoneRectangle) + " ", 0) == 0;
    sections += e.rfind(std::to_string(kElZoneSection) + " ", 0) == 0;
  }
  EXPECT_EQ(zones, 1);
  EXPECT_EQ(sections, 11);

  first = gElementCount;
  const int32_t triangles = gTriangleCount;
  const std::string stl = (kExamples / "STL-Beispiele/Beispiel Quader.stl").string();
  ASSERT_EQ(DetectStlFileKind(stl), 1);
  ImportStlModel(DetectStlFileKind(stl), stl, 0, 0, -1);
  const std::vector<std::string> model = LiveElements(first);
  ASSERT_EQ(model.size(), 1u);
  EXPECT_EQ(model[0].rfind(std::to_string(kElZoneStl) + " ", 0), 0u) << model[0];
  EXPECT_EQ(gTriangleCount - triangles, 12);

  for (const auto& box : bench.ui.boxes) ADD_FAILURE() << box.title << ": " << box.prompt;
  CloseTriangleStore();
  CloseElementStore();
}

// Typed blocks on a first start: a diameter and a length inside the travels
// run; a length beyond them is refused.
TEST(FirstStartTest, TypedMovesInsideTheTravelsRun) {
  RunBench bench;
  for (const char* file : {"RUNTIME.ERR", "talvo75.err"}) bench.folders.CopyProgramDataFile(file);
  LoadStartupSettings();
  ASSERT_NE(gMachineIsLathe, 0);
  PeerConfig c;
  c.versionA = 5;
  c.versionB = 17;
  c.flags = 0x3E83;
  c.motionModel = true;
  c.motionMs = 0;
  c.position = {0, 0, 0, 0, 0};
  // The examples test where a run ends, not the link's time-outs: its
  // one-second bounds stay a second, which a busy machine does not miss.
  bench.clock.RunInRealTime();
  bench.Start(c);
  ConnectZarnController();
  ASSERT_EQ(gZarnConnected, -1);
  gZarnWithZAxis = -1;
  ResetManualControlState();
  struct Case {
    const char* block;
    bool runs;
  };
  for (const Case& k : {Case{"G01 X5 F10", true}, Case{"G01 Z-50", true}, Case{"G00 X40 Z-150", true},
                        Case{"G01 Z-250", false}}) {
    int16_t err = 0;
    RunManualNcBlock(k.block, err);
    EXPECT_EQ(err == 0, k.runs) << k.block << ": error " << err;
  }
  // X 40 is a diameter: 20 mm from the turning axis; Z -150 is 150 mm from the face.
  EXPECT_EQ(gZarnMachinePos[2], gWorkZeroZ - 2000);
  EXPECT_EQ(gZarnMachinePos[0], gWorkZeroX - 15000);
  for (const std::string& v : bench.Violations()) ADD_FAILURE() << "peer: " << v;
}

INSTANTIATE_TEST_SUITE_P(Beispiele, ExampleTest, ::testing::ValuesIn(ExampleNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           std::string name;
                           for (char ch : info.param.substr(0, info.param.size() - 4 * !IsImport(info.param)))
                             name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                           return name;
                         });

}  // namespace
