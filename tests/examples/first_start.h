// The fixtures of the examples' tests: a first start (no settings files: the
// machine, travels and zero points a new user has) with the controller peer
// behind it, the shipped examples and the parts a turner draws, the rows of
// a first start's tables and the controller simulator as a child process
// with its trace in a file.
#pragma once
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <thread>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <filesystem>
#include <iterator>
#include <memory>
#include <regex>
#include <set>
#include <utility>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <string>
#include <vector>

#include "cam/linker/link_driver.h"
#include "core/records/element_record.h"
#include "core/records/program_record.h"
#include "core/records/techno_record.h"
#include "core/state.h"
#include "core/stores/record_access.h"
#include "core/stores/record_slots.h"
#include "core/stores/stores.h"
#include "core/techno_state.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "machine/link/command_bytes.h"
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
#include "machine/cycles/sync_move.h"
#include "machine/link/function_state.h"
#include "machine/link/link_env.h"
#include "machine/machine_hooks.h"
#include "machine/manual/manual_state.h"
#include "machine/manual/program_pause.h"
#include "machine/manual/mdi_executor.h"
#include "machine/manual/zero_points.h"
#include "machine/run/din_state.h"
#include "machine/run/program_run.h"
#include "machine/run/run_state.h"
#include "machine/settings_names.h"
#include "machine/spool/spool_state.h"
#include "machine/state.h"
#include "model3d/zones/surface_import.h"
#include "platform_qt/qt_serial_port.h"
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
#include "support/build_paths.h"
#include "support/menu_road.h"
#include "support/simulator_process.h"
#include "drawing/user_windows_fixture.h"
#include "cam/techno/state.h"
#include "cam/techno/techno_filler.h"
#include "cam/techno/techno_rel7.h"
#include "cam/techno/techno_zudida.h"
#include "cam/techno/turning_stock.h"
#include "cam/ui/frm_dreh_rad.h"
#include "cam/ui/frm_techno_zudida.h"
#include "core/lathe_flags.h"
#include "core/services/status_bar.h"
#include "drawing/commands/element_dialogs.h"
#include "platform_qt/controls/numeric_edit.h"

namespace examples {

namespace fs = std::filesystem;

inline const fs::path kExamples = fs::path(TestBuiltProgramDir()) / "Beispiele";

// The drawings, and the DXF and HPGL drawings of the import folder (as paths
// below "Beispiele").
std::vector<std::string> ExampleNames();

bool IsImport(const std::string& name);

// The imports of a turning drawing for a bar of 25 mm as the file dialog
// runs them: a DXF drawing into a new drawing (its import sets the zero
// point), an HPGL plot into the drawing shown, here the one "Radeza - Neue
// Zeichnung" makes on the table of a first start: the zero point on the
// bar's face, 30 mm beyond its length of 50 mm, and the bar's outline.
void ImportIntoATurningDrawing(const fs::path& path);

// The technology command on the imported outline: an outer turning contour
// (kind 64) of the layer the import gave it, its marker on the outline's
// first point at the face.
void TurnTheOutline();

// The editor text a DIN file loads into (set whole or filled in pieces).
class EditorHooks final : public DrawingFileHooks {};

// A lathe link's box that holds nothing but tool changes without a stop: the
// examples change their tools as a turner would, at a stop he sets himself.
bool OnlyToolChangeNotes(const std::string& prompt);

size_t CountPrefixed(const std::vector<std::string>& lines, const char* prefix);

// The controller of the simulator, newest generation, with its motion
// model, the machine at the reference point.
PeerConfig SimulatorPeer();

// The examples test where a run ends, not the link's time-outs: its
// one-second bounds stay a second, which a busy machine does not miss.
void StartInRealTime(RunBench& bench, const PeerConfig& c);

// The bench's link moved from its peer onto the controller simulator's
// terminal, in real time, with the program's own uploads.
void UseSimulatorTerminal(RunBench& bench, const std::string& device);

// A first start (no settings files: the machine, travels and zero points a
// new user has) with the controller peer behind it: the simulation of the
// drawing in the store and its run on the peer.
class FirstStart {
 protected:
  // zeroPointsSet: as the README says, the workpiece zero point, and the
  // simulated table's, set 20 mm before the end of the travel along the
  // turning axis, where a new machine has them; the facing and the bore
  // approach from in front of the bar's face and need that room.
  void Begin(bool zeroPointsSet) {
    for (const char* file : {"RUNTIME.ERR", "talvo75.err"}) bench.folders.CopyProgramDataFile(file);
    LoadStartupSettings();
    if (zeroPointsSet) {
      gZeroPointTable[1].x -= 2000;
      ComputeCurrentWorkZeroPoint();
      gSimZeroPoint[0] -= 2000;
    }
    OpenElementStore();
    OpenTriangleStore();
  }
  void End() {
    TheSimThread().WaitUntilIdle(5000);
    CloseTriangleStore();
    CloseElementStore();
  }

  // Connected to the controller the bench holds, the run's modal state
  // cleared, and the machine at the workpiece zero point: where a run
  // starts.
  void ConnectAtTheZeroPoint() {
    ConnectZarnController();
    ASSERT_EQ(gZarnConnected, -1);
    gZarnWithZAxis = -1;
    gZarnAbortRequested = 0;
    int16_t err = 0;
    MoveToWorkZeroPoint(err);
    ASSERT_EQ(err, 0);
  }

  // A DIN program as a turner types it into the CNC editor (the export's
  // two header lines first), loaded as the editor's own program.
  void TypeIntoTheEditor(EditorHooks& editor, const std::string& name, const char* din) {
    const std::string path = bench.folders.root() + "/" + name;
    {
      std::ofstream out(path, std::ios::binary);
      out << "17.12.2026\r\nBediener\r\n" << din;
    }
    ASSERT_TRUE(LoadCncProgramText(path, kCncFromOemCodePage));
    gMainWindowMode = 2;
    gProgramOutdated = -1;
    host.editorText = editor.CncEditorText();
  }

  // The table simulation from the menu, drained to its end; its moves (and
  // the marks of the turned threads).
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
    simTrace = trace;
    std::vector<std::string> moves;
    for (const std::string& t : trace)
      if (t.rfind("G0", 0) == 0 || t.rfind("arc", 0) == 0 || t.rfind("thread", 0) == 0) moves.push_back(t);
    threadPasses = CountPrefixed(trace, "G33");
    return moves;
  }

  // Connects to the peer with the motion model of the controller simulator
  // and runs the linked list as the machine window does: the check before the
  // first byte, then the run. Its error.
  int16_t RunOnThePeer() {
    PeerConfig c = SimulatorPeer();
    c.finalPauseMs = 0;
    StartInRealTime(bench, c);
    ConnectZarnController();
    EXPECT_EQ(gZarnConnected, -1);
    if (gZarnConnected != -1) return -1;
    gZarnWithZAxis = -1;
    gZarnAbortRequested = 0;
    lastTarget = ProgramListLastTarget();
    int16_t err = CheckProgramListBeforeRun();
    if (err == 0) {
      if (ZarnRunIsSpooled())
        RunProgramListSpooled(err);
      else
        RunProgramListDirect(err);
    }
    return err;
  }

  // The spindle-coupled passes the controller got.
  size_t SentThreadPasses() {
    size_t n = 0;
    for (const PeerCommand& command : bench.peer.Commands())
      n += command.command == static_cast<uint8_t>(ZarnCommand::kSyncMove);
    return n;
  }

  size_t threadPasses = 0;  // spindle-coupled passes of the last simulation
  std::vector<std::string> simTrace;  // the last simulation's whole trace
  std::array<int32_t, 3> lastTarget{};

  RunBench bench;
  ScriptClock clock;
  QueuedWindowThread window;
  TestWindowThread machineWindow;
  RecordingSimHost host;
};

class ExampleTest : public FirstStart, public ::testing::TestWithParam<std::string> {
 protected:
  virtual bool ZeroPointsSet() const { return true; }
  void SetUp() override {
    Begin(ZeroPointsSet());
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
  void TearDown() override { End(); }
};

// A new element as the drawing commands make it.
ElementRecord NewElement(int16_t type, int16_t layer);

void DrawLine(int16_t layer, int32_t x1, int32_t y1, int32_t x2, int32_t y2);

// The grooving command's rectangle: upper left corner on the surface, width, depth.
void DrawGroove(int16_t layer, int32_t x, int32_t y, int32_t width, int32_t depth);

struct PartTechno {
  int16_t number, kind;
  int32_t tool, totalDepth, infeed;  // 1/100 mm
  int16_t pitch = 0;                 // 1/100 mm, threads
  bool stop = false;                 // "STOP für Handbedienung"
  int32_t zeroShift = 0;             // "X-Nullpunkt verschieben", 1/100 mm (a standard thread's radius)
};

// A technology of layer `number` and its marker at (x, y).
void Assign(const PartTechno& m, int32_t x, int32_t y);

// "Radeza - Neue Zeichnung" on a first start: the zero point on the bar's
// face 30 mm beyond its length, the bar's outline, no bore.
void NewTurningDrawingOf(int32_t stockRadius, int32_t stockLength);

// The README's first turned part as its steps draw it: the stock 32 x 70,
// the outline with its 1 x 45 degree chamfer, the groove 3 x 1.5 at the
// thread's foot, the thread M20 x 1.5 on 15 mm and, last, the parting cut
// with a 3 mm blade at 60 mm, one technology a layer; stops: "STOP für
// Handbedienung" ticked where the link names another tool.
void DrawReadmePart(bool stops = false);

// The part into the drawing as the user gets it there: an imported file
// turned, a drawing opened, or drawn (the thread's part, or the README's).
void PartIntoTheDrawing(const std::string& part, bool thread = false);

// A first start's simulation and run, one row of a table each.
template <class Row>
class FirstStartRow : public FirstStart, public ::testing::TestWithParam<Row> {
 protected:
  void SetUp() override {
    Begin(true);
    gMainWindowMode = 1;
  }
  void TearDown() override { End(); }
};

// The controller simulator of the README, newest generation or the older
// one of its --standard, moves at a sliver of their time: what it reports
// is the machine's time at its own rates.
struct SimulatorGeneration {
  const char* name;
  uint8_t versionA, versionB;
  int32_t flags;
};
inline constexpr SimulatorGeneration kNewestSimulator{"newest", 5, 17, 0x3E83};
inline constexpr SimulatorGeneration kStandardSimulator{"standard", 2, 10, 0x0E17};

// The simulator program as a child process with its trace in a file;
// stopped (SIGTERM, which writes its trace to the end) when the row ends.
class TracedSimulator {
 public:
  TracedSimulator(const std::string& trace, bool newest, const char* timeScale)
      : trace_(trace),
        process_({"--no-link", "--quiet", "--time-scale", timeScale, "--trace", trace_.c_str(),
                  newest ? "--newest" : "--standard"}) {}
  // The terminal its first line names ("" when none came within 10 s).
  std::string Device() { return process_.Device(); }
  // The trace's lines so far.
  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    std::ifstream in(trace_);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  void Stop() { process_.Stop(); }

 private:
  std::string trace_;
  SimulatorProcess process_;
};

// A thread alone, drawn as a turner draws one (the dialect has no thread
// word to type): M20 x 1.5 on 15 mm of a bar of 30 mm, its passes coupled
// to the spindle.
void DrawThreadPart();

// Two programs as a turner types them into a new CNC program on the lathe: a
// taper, two arcs and a shoulder; and two grooves plunged at a feed below
// the slowest level, each with a dwell at its foot.
inline constexpr const char* kArcsProgram =
    "G00 X16 Z1\r\nG01 Z0 F30\r\nG01 X20 Z-10\r\nG02 X30 Z-15 I0 K-5 F25\r\nG01 Z-25 F30\r\n"
    "G03 X34 Z-27 I0 K-2\r\nG00 X40\r\nG00 Z5\r\n";
inline constexpr const char* kDwellsProgram =
    "G00 X34 Z-10\r\nG01 X24 F5\r\nM30 P10\r\nG00 X34\r\nG00 Z-12\r\nG01 X24 F5\r\nM30 P10\r\nG00 X34\r\n"
    "G00 Z5\r\n";

}  // namespace examples
