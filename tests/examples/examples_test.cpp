// Every drawing the program ships in "Beispiele", on a first start (no
// settings files: the machine, travels and zero points a new user has): it
// links without a box, the table simulation plays it to the end, its CNC
// export opened again simulates the same moves, and the linked program runs
// to its end on the controller peer over a pseudo-terminal, where the
// machine then stands at the target of the list's last block.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "cam/linker/link_driver.h"
#include "core/state.h"
#include "core/stores/stores.h"
#include "drawing/mainwindow/state.h"
#include "drawing/state.h"
#include "files/din_program_file.h"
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
#include "run_fixture.h"
#include "sim/sim_run.h"
#include "sim/sim_thread.h"
#include "sim/state.h"
#include "sim_fixture.h"
#include "startup/settings/settings_files.h"
#include "startup/state.h"

namespace {

namespace fs = std::filesystem;

const fs::path kExamples = fs::path(ZARN_BUILT_PROGRAM_DIR) / "Beispiele";

std::vector<std::string> ExampleNames() {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(kExamples, ec))
    if (entry.path().extension() == ".cad") names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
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

class ExampleTest : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    for (const char* file : {"RUNTIME.ERR", "talvo75.err"}) bench.folders.CopyProgramDataFile(file);
    // Nothing in the settings folders: the first start.
    LoadStartupSettings();
    OpenElementStore();
    OpenTriangleStore();
    ASSERT_TRUE(LoadCadDrawingFile((kExamples / GetParam()).string()));
    ASSERT_TRUE(bench.ui.boxes.empty()) << bench.ui.boxes[0].prompt;
    gMainWindowMode = 1;
  }
  void TearDown() override {
    TheSimThread().WaitUntilIdle(5000);
    CloseTriangleStore();
    CloseElementStore();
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
                           for (char ch : info.param.substr(0, info.param.size() - 4))
                             name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                           return name;
                         });

}  // namespace
