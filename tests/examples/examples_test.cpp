// Every drawing the program ships in "Beispiele", on a first start (no
// settings files: the machine, travels and zero points a new user has): it
// links without a box, the table simulation plays it to the end, its CNC
// export opened again simulates the same moves, and the linked program runs
// to its end on the controller peer over a pseudo-terminal, where the
// machine then stands at the target of the list's last block.
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <filesystem>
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

namespace {

namespace fs = std::filesystem;

const fs::path kExamples = fs::path(TestBuiltProgramDir()) / "Beispiele";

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

// A lathe link's box that holds nothing but tool changes without a stop: the
// examples change their tools as a turner would, at a stop he sets himself.
bool OnlyToolChangeNotes(const std::string& prompt) {
  const std::string head = LoadResText(texts::kLinkNotesHead);
  if (prompt.rfind(head, 0) != 0) return false;
  size_t at = head.size();
  while (at < prompt.size()) {
    if (prompt.compare(at, 2, "\n\n") != 0) return false;
    const size_t next = std::min(prompt.find("\n\n", at + 2), prompt.size());
    if (prompt.substr(at + 2, next - at - 2).find("„STOP für Handbedienung“") == std::string::npos) return false;
    at = next;
  }
  return true;
}

// An export's closing box: the link's notes on tool changes without a stop,
// the threads the file leaves out, or both in that order.
bool OnlyToolChangesAndLeftOutThreads(const std::string& prompt) {
  const std::string threadsNote = LoadResText(texts::kDinThreadsLeftOut);
  const std::string threadsHead = threadsNote.substr(0, threadsNote.find("%1"));
  const size_t threads = prompt.find(threadsHead);
  if (threads == 0) return true;
  if (threads == std::string::npos) return OnlyToolChangeNotes(prompt);
  return threads >= 2 && prompt.compare(threads - 2, 2, "\n\n") == 0 &&
         OnlyToolChangeNotes(prompt.substr(0, threads - 2));
}

// The moves of a simulated export without the turned threads, which the file
// leaves out: the lines between a thread's marks go, and the move after one
// starts where the file's tool stands, so only its target is compared.
std::vector<std::string> WithoutThreads(const std::vector<std::string>& moves, std::vector<size_t>& after) {
  std::vector<std::string> out;
  bool inThread = false;
  for (const std::string& m : moves) {
    if (m.rfind("thread T", 0) == 0) inThread = true;
    else if (m == "thread end") {
      inThread = false;
      after.push_back(out.size());
    } else if (!inThread) out.push_back(m);
  }
  return out;
}

std::vector<std::string> TargetsAt(std::vector<std::string> moves, const std::vector<size_t>& at) {
  static const std::regex from(R"( m=\d+ \([-\d,]+\)->)");
  for (size_t i : at)
    if (i < moves.size()) moves[i] = std::regex_replace(moves[i], from, " ->");
  return moves;
}

size_t CountPrefixed(const std::vector<std::string>& lines, const char* prefix) {
  return static_cast<size_t>(
      std::count_if(lines.begin(), lines.end(), [prefix](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
}

// The controller of the simulator, newest generation, with its motion
// model, the machine at the reference point.
PeerConfig SimulatorPeer() {
  PeerConfig c;
  c.versionA = 5;
  c.versionB = 17;
  c.flags = 0x3E83;
  c.motionModel = true;
  c.motionMs = 0;
  c.position = {0, 0, 0, 0, 0};
  return c;
}

// The examples test where a run ends, not the link's time-outs: its
// one-second bounds stay a second, which a busy machine does not miss.
void StartInRealTime(RunBench& bench, const PeerConfig& c) {
  bench.clock.RunInRealTime();
  bench.Start(c);
}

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

TEST_P(ExampleTest, LinksSimulatesAndRunsOnTheControllerToTheEnd) {
  int16_t err = 0;
  LinkDrawingToProgram(err);
  ASSERT_EQ(err, 0);
  for (const auto& box : bench.ui.boxes)
    if (!OnlyToolChangeNotes(box.prompt)) ADD_FAILURE() << "link: " << box.title << ": " << box.prompt;
  bench.ui.boxes.clear();
  ASSERT_GT(gProgramLastIndex, 0);

  gProgramOutdated = 0;
  const std::vector<std::string> moves = Simulate();
  const size_t simulatedPasses = threadPasses;
  for (const auto& box : bench.ui.boxes) ADD_FAILURE() << "simulation: " << box.title << ": " << box.prompt;
  EXPECT_FALSE(moves.empty());
  EXPECT_EQ(gSimErrorLine, 0);
  // "Zeitaufwand" at the end: the machine's time for the list, also for the
  // imported drawings of one technology, however fast the simulation played.
  EXPECT_NE(host.last.runTime, "00:00:00");
  std::printf("%s: Zeitaufwand %s\n", GetParam().c_str(), host.last.runTime.c_str());

  err = RunOnThePeer();
  EXPECT_EQ(err, 0) << "run error at line " << gRunErrorLine;
  // Every block of the list ran: the controller stands where the last one leads.
  EXPECT_EQ(PeerPositionInHundredths(bench.peer), lastTarget);
  // The simulation shows each spindle-coupled pass the controller gets.
  const size_t sentPasses = SentThreadPasses();
  EXPECT_EQ(simulatedPasses, sentPasses);
  std::printf("%s: thread passes simulated %zu, sent %zu\n", GetParam().c_str(), simulatedPasses, sentPasses);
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
  // A thread the DIN words cannot hold is named at the end, never written;
  // the export links again, and its link's notes come in that one box.
  const size_t threads = CountPrefixed(exported, "thread T");
  EXPECT_LE(bench.ui.boxes.size(), 1u) << "one box";
  for (const auto& box : bench.ui.boxes) {
    EXPECT_EQ(box.title, "Tisch + CNC-Export");
    const bool namesThread =
        box.prompt.find(path) != std::string::npos &&
        box.prompt.find(FormatResTextN(texts::kDinThreadLeftOutItem, {"3", ""}).substr(0, 28)) != std::string::npos;
    if (OnlyToolChangesAndLeftOutThreads(box.prompt) && namesThread == (threads != 0)) continue;
    ADD_FAILURE() << "export: " << box.title << ": " << box.prompt;
  }
  bench.ui.boxes.clear();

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
  std::vector<size_t> afterThreads;
  const std::vector<std::string> written = WithoutThreads(FromTheFirstCut(exported), afterThreads);
  EXPECT_FALSE(written.empty());
  EXPECT_EQ(TargetsAt(FromTheFirstCut(again), afterThreads), TargetsAt(written, afterThreads));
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
    if (!locale.Active()) ZARN_SKIP_WITHOUT_LOCALE(locales[i]);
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
  // The link's note on the examples' tool changes and the export's on the
  // turned threads it leaves out, in one box an export, are the only boxes.
  size_t exportBoxes = 0;
  for (const auto& box : bench.ui.boxes) {
    if (box.title == "Tisch + CNC-Export") ++exportBoxes;
    if (!OnlyToolChangesAndLeftOutThreads(box.prompt)) ADD_FAILURE() << box.title << ": " << box.prompt;
  }
  EXPECT_LE(exportBoxes, 2u) << "one box an export";
  ASSERT_FALSE(runs[0].exported.empty());
  EXPECT_EQ(runs[1].bytes, runs[0].bytes);
  EXPECT_EQ(runs[1].exported, runs[0].exported);
  EXPECT_EQ(runs[1].again, runs[0].again);
}

// A DIN program with arcs written by hand, opened in the CNC editor and
// simulated on the users' German desktop: its numbers read with their point
// ("X0.39" is 0.39 mm, not 0), the same moves as under C.
// A first start with the zero points set as the README says, for programs
// opened in the CNC editor.
class FirstStartSimulation : public FirstStart, public ::testing::Test {
 protected:
  void SetUp() override { Begin(true); }
  void TearDown() override { End(); }
};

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
  std::vector<std::string> moves[2];
  const char* const locales[2] = {"C", kGermanLocale};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(locales[i]);
    ProcessLocale locale(locales[i]);
    if (!locale.Active()) ZARN_SKIP_WITHOUT_LOCALE(locales[i]);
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

// A program from the CNC editor ends with the time the machine takes for
// it, however fast the simulation played it: 60 mm along the turning axis
// at F50 (5 mm/s) take a little over 12 s at the speed level at or below
// it, shown rounded up as 13; at F25 a little over 24, shown as 25.
TEST_F(FirstStartSimulation, AProgramFromTheEditorEndsWithTheTimeTheMachineTakes) {
  gCutMaxFeed = {400, 400, 400, 400};
  gSpeedFactorAll = 100;
  EditorHooks editor;
  ScopedPort<DrawingFileHooks> editorScope(FileHooksPort(), &editor);
  const std::string path = bench.folders.root() + "/feed.znc";
  {
    std::ofstream out(path, std::ios::binary);
    out << "17.12.2026\r\nBediener\r\nG01 Z-30 F50\r\nG01 Z-60\r\n";
  }
  ASSERT_TRUE(LoadCncProgramText(path, kCncFromOemCodePage));
  gMainWindowMode = 2;
  gProgramOutdated = -1;
  host.editorText = editor.CncEditorText();
  Simulate();
  gMainWindowMode = 1;
  EXPECT_EQ(gSimErrorLine, 0);
  EXPECT_EQ(host.last.runTime, "00:00:13");
  // Half the feed, twice the time.
  {
    std::ofstream out(path, std::ios::binary);
    out << "17.12.2026\r\nBediener\r\nG01 Z-30 F25\r\nG01 Z-60\r\n";
  }
  ASSERT_TRUE(LoadCncProgramText(path, kCncFromOemCodePage));
  gMainWindowMode = 2;
  gProgramOutdated = -1;
  host.editorText = editor.CncEditorText();
  Simulate();
  gMainWindowMode = 1;
  EXPECT_EQ(host.last.runTime, "00:00:25");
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
  StartInRealTime(bench, SimulatorPeer());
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

// ---- The parts a turner makes from new drawings ----------------------------

// A new element as the drawing commands make it.
ElementRecord NewElement(int16_t type, int16_t layer) {
  ElementRecord r;
  r.type = type;
  r.layer = layer;
  r.color = gLayerColors[static_cast<size_t>(layer)];
  r.visible = -1;
  r.lineWidth = 1;
  r.linePattern = -1;
  r.viewFlag = -1;
  return r;
}

void DrawLine(int16_t layer, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  ElementRecord r = NewElement(kElLine, layer);
  r.x1 = x1;
  r.y1 = y1;
  r.x2 = x2;
  r.y2 = y2;
  ASSERT_TRUE(AppendElement(r));
}

// The grooving command's rectangle: upper left corner on the surface, width, depth.
void DrawGroove(int16_t layer, int32_t x, int32_t y, int32_t width, int32_t depth) {
  ElementRecord r = NewElement(kElParting, layer);
  r.x1 = x;
  r.y1 = y;
  r.x2 = width;
  r.y2 = depth;
  r.angle1 = 0.0f;
  r.angle2 = 1.5f * 3.14159265f;
  ASSERT_TRUE(AppendElement(r));
}

struct PartTechno {
  int16_t number, kind;
  int32_t tool, totalDepth, infeed;  // 1/100 mm
  int16_t pitch = 0;                 // 1/100 mm, threads
  bool stop = false;                 // "STOP für Handbedienung"
};

// A technology of layer `number` and its marker at (x, y).
void Assign(const PartTechno& m, int32_t x, int32_t y) {
  TechnoRecord t = gTechnoDefaultMill;
  t.number = m.number;
  t.layer = m.number;
  t.sortKey = TechnoSortKey(m.number, m.number);
  t.machiningKind = m.kind;
  t.toolDiameter = m.tool;
  t.totalDepth = m.totalDepth;
  t.partialInfeed = m.infeed;
  t.feed = 10.0f;
  t.feedWhole = 10;
  t.threadPitch = m.pitch;
  if (m.stop) t.stopFlags = static_cast<int16_t>(t.stopFlags | 0x4000);
  t.slotState = kSlotInUse;
  const int16_t slot = AllocTechnoSlot();
  gTechnoTable[static_cast<size_t>(slot)] = t;
  ElementRecord r = NewElement(kElTechnology, 10);
  r.x1 = x;
  r.y1 = y;
  r.x2 = x + 800;
  r.y2 = y + 800;
  r.refIndex = slot;
  r.value104 = 350;
  ASSERT_TRUE(AppendElement(r));
}

// "Radeza - Neue Zeichnung" on a first start: the zero point on the bar's
// face 30 mm beyond its length, the bar's outline, no bore.
void NewTurningDrawingOf(int32_t stockRadius, int32_t stockLength) {
  gLatheMode = -1;
  gStockOuterRadius = stockRadius;
  gStockInnerRadius = 0;
  gStockLength = stockLength;
  gViewXMin = 0;
  gViewXMax = 31000;
  PlaceLatheZeroAndStockLines();
}

struct ShaftOptions {
  int32_t grooveWidth = 300, grooveTool = 300;
  bool stops = false;  // a stop at every change of tool
  int16_t threadPitch = 150;   // 1/100 mm
  int32_t threadDepth = 92;    // 1/100 mm
};

// The shaft: a bar of 30 mm, from the face a 1 x 45 degree chamfer, the
// shoulder of 20 mm over 25 mm with an M20 x 1.5 thread on its first 15 mm
// and a groove of 3 x 1.5 at its foot, parted off at 60 mm.
void DrawShaft(const ShaftOptions& o) {
  NewTurningDrawingOf(1500, 7000);
  DrawLine(1, 0, 900, -100, 1000);
  DrawLine(1, -100, 1000, -2500, 1000);
  DrawLine(1, -2500, 1000, -2500, 1500);
  DrawGroove(2, -2500, 1000, o.grooveWidth, 150);
  DrawLine(3, 0, 1000, -1500, 1000);
  DrawGroove(4, -6300, 1500, 300, 1500);
  Assign({1, 64, 300, 150, 100}, 0, 900);
  Assign({2, 128, o.grooveTool, 100, 50, 0, o.stops}, -2500, 1000);
  Assign({3, 16, 100, o.threadDepth, 10, o.threadPitch, o.stops}, 0, 1000);
  Assign({4, 128, 300, 100, 50, 0, o.stops}, -6300, 1500);
}

// The bush: a bar of 30 mm without a bore, the face turned flat, drilled
// 16 mm through 40 mm and bored to 20 mm for 10 mm.
void DrawBush() {
  NewTurningDrawingOf(1500, 6000);
  DrawLine(1, -100, 1500, -100, 0);
  DrawLine(2, -100, 0, -4100, 0);
  DrawLine(3, -100, 1000, -1100, 1000);
  DrawLine(3, -1100, 1000, -1100, 800);
  Assign({1, 1024, 300, 80, 50}, -100, 1500);
  Assign({2, 512, 1600, 4000, 500}, -100, 0);
  Assign({3, 256, 300, 80, 50}, -100, 1000);
}

class TurnedPartTest : public FirstStart, public ::testing::Test {
 protected:
  void SetUp() override {
    Begin(true);
    gMainWindowMode = 1;
  }
  void TearDown() override { End(); }

  // The link's box: its text, "" without one.
  std::string Link() {
    bench.ui.boxes.clear();
    int16_t err = 0;
    LinkDrawingToProgram(err);
    EXPECT_EQ(err, 0);
    std::string text;
    for (const auto& box : bench.ui.boxes) text += box.prompt;
    bench.ui.boxes.clear();
    gProgramOutdated = 0;
    return text;
  }
};

// The shaft's thread: the simulation shows the passes the run sends, from
// the same routine: 16 spindle-coupled passes of the depth's infeed rule
// (10, 20 .. 50, then 55 .. 90, 92 hundredths, and two spring passes).
TEST_F(TurnedPartTest, TheShaftsThreadIsSimulatedAsTheRunCutsIt) {
  DrawShaft({});
  Link();
  const std::vector<std::string> moves = Simulate();
  EXPECT_EQ(gSimErrorLine, 0);
  EXPECT_EQ(CountPrefixed(moves, "thread T3 block "), 1u);
  EXPECT_EQ(threadPasses, 16u);
  for (const auto& box : bench.ui.boxes) ADD_FAILURE() << "simulation: " << box.prompt;
  const size_t simulated = threadPasses;
  EXPECT_EQ(RunOnThePeer(), 0) << "run error at line " << gRunErrorLine;
  EXPECT_EQ(SentThreadPasses(), simulated);
  EXPECT_EQ(PeerPositionInHundredths(bench.peer), lastTarget);
  std::printf("shaft: thread passes simulated %zu, sent %zu\n", simulated, SentThreadPasses());
}

// A thread the technology window takes but the controller's coupled
// move refuses (pitch 0: no lead for the passes along X) is refused by the
// simulation with the run's error, and by the run before the first byte,
// its box naming the technology and block. A depth of 0, which the window
// takes as well, stays: the simulation plays it and the run goes to its end.
struct ThreadValuesCase {
  const char* name;
  int16_t pitch;   // 1/100 mm
  int32_t depth;   // 1/100 mm
  bool refused;
};

class ThreadValuesTest : public TurnedPartTest, public ::testing::WithParamInterface<ThreadValuesCase> {};

TEST_P(ThreadValuesTest, TheSimulationAndTheRunTakeOrRefuseTheThreadAlike) {
  const ThreadValuesCase& row = GetParam();
  const std::string refusal = "Gekoppelte Bewegung: Vorlauf kleiner als ein Achsweg.";
  ShaftOptions o;
  o.threadPitch = row.pitch;
  o.threadDepth = row.depth;
  DrawShaft(o);
  Link();
  Simulate();
  std::string shown;
  for (const auto& box : bench.ui.boxes) shown += box.prompt + "\n";
  bench.ui.boxes.clear();
  if (row.refused) {
    EXPECT_NE(shown.find(refusal), std::string::npos) << shown;
    EXPECT_EQ(gSimErrorLine, 3) << "the thread's technology";
    EXPECT_EQ(threadPasses, 0u);
  } else {
    EXPECT_EQ(shown, "");
    EXPECT_EQ(gSimErrorLine, 0);
    EXPECT_GT(threadPasses, 0u);
  }
  const int16_t err = RunOnThePeer();
  if (row.refused) {
    // Refused before the first byte, in a box of its own.
    EXPECT_EQ(err, kRunRefusedAndSaid);
    // Nothing moved: not the facing before the thread, not its first pass.
    EXPECT_EQ(SentThreadPasses(), 0u);
    EXPECT_EQ(PeerPositionInHundredths(bench.peer), (std::array<int32_t, 3>{0, 0, 0}));
    ASSERT_EQ(bench.ui.boxes.size(), 1u);
    const std::string& text = bench.ui.boxes[0].prompt;
    EXPECT_EQ(text.rfind(refusal, 0), 0u) << text;
    // It says that nothing was started, not where a run stopped, and names
    // the technology and block.
    EXPECT_EQ(text.find("hielt"), std::string::npos) << text;
    EXPECT_TRUE(std::regex_search(text, std::regex("\nDas Programm wurde nicht gestartet, nichts ging an die "
                                                    "Maschine: die Prüfung vor dem Lauf weist Technologie 3, Satz "
                                                    "[0-9]+ der Programmliste ab\\.$")))
        << text;
    std::printf("%s: %s\n", row.name, text.c_str());
  } else {
    EXPECT_EQ(err, 0) << "run error at line " << gRunErrorLine;
    EXPECT_EQ(PeerPositionInHundredths(bench.peer), lastTarget);
    EXPECT_GT(SentThreadPasses(), 0u);
    EXPECT_TRUE(bench.ui.boxes.empty());
  }
  for (const std::string& v : bench.Violations()) ADD_FAILURE() << "peer: " << v;
}

// Pitch 0: no lead for the passes along X; a depth of 0 stays as it is.
INSTANTIATE_TEST_SUITE_P(Shaft, ThreadValuesTest,
                         ::testing::Values(ThreadValuesCase{"PitchZero", 0, 92, true},
                                           ThreadValuesCase{"DepthZero", 150, 0, false}),
                         [](const ::testing::TestParamInfo<ThreadValuesCase>& info) {
                           return std::string(info.param.name);
                         });

// The DIN words have none for a spindle-coupled pass: the export leaves the
// thread out, writes none of its moves as plain feeds, and says which.
TEST_F(TurnedPartTest, TheShaftsExportNamesTheThreadItLeavesOut) {
  DrawShaft({});
  Link();
  const std::string path = bench.folders.root() + "/shaft.znc";
  gSimDinOutput = -1;
  bench.ui.ScriptFiles({path});
  const std::vector<std::string> moves = Simulate();
  gSimDinOutput = 0;
  ASSERT_TRUE(fs::exists(path));
  // The export links again at resolution 1: the link's notes (its tool
  // changes) and the thread it left out in one box, under its own title.
  ASSERT_EQ(bench.ui.boxes.size(), 1u);
  EXPECT_EQ(bench.ui.boxes[0].title, "Tisch + CNC-Export");
  const std::string& note = bench.ui.boxes.back().prompt;
  EXPECT_EQ(note.rfind(LoadResText(texts::kLinkNotesHead), 0), 0u) << note;
  EXPECT_NE(note.find("Technologie 3 braucht ein anderes Werkzeug als Technologie 2"), std::string::npos) << note;
  EXPECT_NE(note.find(path), std::string::npos) << note;
  EXPECT_NE(note.find("Gewinde der Technologie 3 (Satz "), std::string::npos) << note;
  std::printf("shaft export: %s\n", note.c_str());
  // Nothing of technology 3's thread in the file: its feed along the
  // thread at the thread's depth would be a cut without the spindle.
  std::FILE* f = std::fopen(path.c_str(), "rb");
  ASSERT_NE(f, nullptr);
  std::string text(1 << 16, '\0');
  text.resize(std::fread(text.data(), 1, text.size(), f));
  std::fclose(f);
  EXPECT_EQ(text.find("G33"), std::string::npos);
  EXPECT_EQ(text.find("X18.16"), std::string::npos) << "the thread's core diameter";
}

// "Zeitaufwand" and the position at the end of the export are the run's, as
// the simulation of the same list shows them: its machine time (not the
// seconds the export took to write) and Y 0.00 (the lathe's export moves no Y).
TEST_F(TurnedPartTest, TheExportEndsWithTheRunsTimeAndPosition) {
  DrawShaft({});
  Link();
  Simulate();
  const SimDisplay simulated = host.last;
  bench.ui.boxes.clear();
  const std::string path = bench.folders.root() + "/shaft.znc";
  gSimDinOutput = -1;
  bench.ui.ScriptFiles({path});
  Simulate();
  gSimDinOutput = 0;
  const SimDisplay exported = host.last;
  EXPECT_NE(simulated.runTime, "00:00:00");
  EXPECT_EQ(exported.runTime, simulated.runTime);
  EXPECT_EQ(simulated.yPos, "0.00");
  EXPECT_EQ(exported.yPos, simulated.yPos);
  EXPECT_EQ(exported.xPos, simulated.xPos);
  EXPECT_EQ(exported.zPos, simulated.zPos);
  std::printf("shaft: Zeitaufwand %s, export %s; X %s Y %s Z %s\n", simulated.runTime.c_str(),
              exported.runTime.c_str(), exported.xPos.c_str(), exported.yPos.c_str(), exported.zPos.c_str());
}

struct LinkNoteCase {
  const char* name;
  void (*draw)();
  std::vector<std::string> says;     // parts of the link's box
  std::vector<std::string> saysNot;
};

class LinkNoteTest : public TurnedPartTest, public ::testing::WithParamInterface<LinkNoteCase> {};

TEST_P(LinkNoteTest, TheLinkSaysItBeforeTheMachine) {
  GetParam().draw();
  const std::string text = Link();
  for (const std::string& part : GetParam().says) EXPECT_NE(text.find(part), std::string::npos) << text;
  for (const std::string& part : GetParam().saysNot) EXPECT_EQ(text.find(part), std::string::npos) << text;
  std::printf("%s: %s\n", GetParam().name, text.c_str());
}

INSTANTIATE_TEST_SUITE_P(
    Parts, LinkNoteTest,
    ::testing::Values(
        LinkNoteCase{"NarrowGroove", [] { DrawShaft({150, 200, true}); },
                     {"Technologie 2: Der Einstich bei Z -24.25 ist 1.50 mm breit gezeichnet, das Werkzeug ist 2.00 mm "
                      "breit; er wird 2.00 mm breit geschnitten."},
                     {"braucht ein anderes Werkzeug"}},
        LinkNoteCase{"ToolChangesWithoutStop", [] { DrawShaft({}); },
                     {"Technologie 2 braucht ein anderes Werkzeug als Technologie 1",
                      "Technologie 3 braucht ein anderes Werkzeug als Technologie 2",
                      "Technologie 4 braucht ein anderes Werkzeug als Technologie 3"},
                     {"Einstich"}},
        LinkNoteCase{"ToolChangesAtStops", [] { DrawShaft({300, 300, true}); }, {}, {"Technologie"}},
        LinkNoteCase{"BushWithoutBore", DrawBush,
                     {"Technologie 3: Das Rohteil hat keine Bohrung, deshalb beginnt das Innendrehen jenseits der "
                      "Drehachse"},
                     {"Technologie 1: Das Rohteil"}}),
    [](const ::testing::TestParamInfo<LinkNoteCase>& info) { return std::string(info.param.name); });

// On a machine as it comes (its zero point at the end of the travel along the
// turning axis) every example runs to its end, or the run says before the
// first byte which technology and block leave the travel, and how far to set
// the zero point away from that end; nothing moves then. "Beispiel Buchse"
// faces and bores from in front of the bar's face and is refused.
class FirstStartExampleTest : public ExampleTest {
 protected:
  bool ZeroPointsSet() const override { return false; }
};

TEST_P(FirstStartExampleTest, RunsToItsEndOrIsRefusedBeforeTheFirstByte) {
  int16_t err = 0;
  LinkDrawingToProgram(err);
  ASSERT_EQ(err, 0);
  bench.ui.boxes.clear();
  err = RunOnThePeer();
  if (err == 0) {
    EXPECT_EQ(PeerPositionInHundredths(bench.peer), lastTarget);
    EXPECT_TRUE(bench.ui.boxes.empty());
    std::printf("%s, first start: runs to its end\n", GetParam().c_str());
  } else {
    EXPECT_EQ(err, kRunRefusedAndSaid) << "run error at line " << gRunErrorLine;
    ASSERT_EQ(bench.ui.boxes.size(), 1u);
    const std::string& text = bench.ui.boxes[0].prompt;
    EXPECT_EQ(text.rfind("Technologie ", 0), 0u) << text;
    EXPECT_NE(text.find(", Satz "), std::string::npos) << text;
    EXPECT_NE(text.find("-Achse"), std::string::npos) << text;
    EXPECT_NE(text.find("mm weiter vom "), std::string::npos) << text;
    EXPECT_EQ(PeerPositionInHundredths(bench.peer), (std::array<int32_t, 3>{0, 0, 0}));
    std::printf("%s, first start: %s\n", GetParam().c_str(), text.c_str());
  }
  if (GetParam() == "Beispiel Buchse.cad") {
    EXPECT_EQ(err, kRunRefusedAndSaid);
    ASSERT_FALSE(bench.ui.boxes.empty());
    EXPECT_NE(bench.ui.boxes[0].prompt.find("führt die Z-Achse"), std::string::npos);
    EXPECT_NE(bench.ui.boxes[0].prompt.find("weiter vom Ende des Verfahrwegs weg"), std::string::npos);
  }
  for (const std::string& v : bench.Violations()) ADD_FAILURE() << "peer: " << v;
}

INSTANTIATE_TEST_SUITE_P(Beispiele, FirstStartExampleTest, ::testing::ValuesIn(ExampleNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           std::string name;
                           for (char ch : info.param.substr(0, info.param.size() - 4 * !IsImport(info.param)))
                             name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                           return name;
                         });

// The bush from a new drawing, its stock without a bore: the link has said
// that the inside turning starts beyond the axis; the run, with the zero
// points set as the README says, shows what it would do there before the
// first byte instead of stopping after the facing and the drilling. On a
// lathe the X zero lies on the turning axis: the box does not offer to move
// it (every diameter would come out wrong) but names the stock, repeats the
// link's note and gives X as a diameter.
TEST_F(TurnedPartTest, TheBushWithoutBoreIsCheckedBeforeTheFirstByte) {
  DrawBush();
  Link();
  const int16_t err = RunOnThePeer();
  std::string text;
  for (const auto& box : bench.ui.boxes) text += box.prompt;
  std::printf("bush, zero points set: run %d %s\n", err, text.c_str());
  EXPECT_EQ(err, kRunRefusedAndSaid);
  EXPECT_EQ(text.rfind("Technologie 3, Satz ", 0), 0u) << text;
  EXPECT_NE(text.find("führt die X-Achse"), std::string::npos) << text;
  EXPECT_EQ(text.find("Nullpunkt der X-Achse um"), std::string::npos) << text;
  EXPECT_NE(text.find("(Durchmesser)"), std::string::npos) << text;
  EXPECT_NE(text.find("Das Rohteil (unter „Neue Zeichnung“) oder die Zeichnung prüfen."), std::string::npos) << text;
  EXPECT_NE(text.find("Technologie 3: Das Rohteil hat keine Bohrung"), std::string::npos) << text;
  EXPECT_EQ(PeerPositionInHundredths(bench.peer), (std::array<int32_t, 3>{0, 0, 0}));
}

// "Beispiel Buchse" on a first start: the table simulation plays it to its
// end on the simulation's own zero point; the run, on the machine's zero-point
// table, refuses it before the first byte and says which zero point it took
// and that the simulation's differs, with both.
class FirstStartAsItComes : public FirstStart, public ::testing::Test {
 protected:
  void SetUp() override {
    Begin(false);
    gMainWindowMode = 1;
  }
  void TearDown() override { End(); }
};

TEST_F(FirstStartAsItComes, TheBushExampleSaysWhyTheSimulationPassedIt) {
  ASSERT_TRUE(LoadCadDrawingFile((kExamples / "Beispiel Buchse.cad").string()));
  int16_t err = 0;
  LinkDrawingToProgram(err);
  ASSERT_EQ(err, 0);
  bench.ui.boxes.clear();
  gProgramOutdated = 0;
  Simulate();
  EXPECT_EQ(gSimErrorLine, 0);
  for (const auto& box : bench.ui.boxes) ADD_FAILURE() << "simulation: " << box.prompt;
  bench.ui.boxes.clear();
  EXPECT_EQ(RunOnThePeer(), kRunRefusedAndSaid);
  ASSERT_EQ(bench.ui.boxes.size(), 1u);
  const std::string& text = bench.ui.boxes[0].prompt;
  std::printf("Beispiel Buchse: %s\n", text.c_str());
  // The first start's zero point 2 lies at the far end of both travels (Z
  // 210.00, X 70.00 from the switches): the base itself, the entry listed as
  // 0.00 from it; the simulation's at Z 210.00 and X 60.00.
  EXPECT_NE(text.find("Geprüft mit Eintrag 2 der „Werkstück-Nullpunkt Tabelle“ (Taste „WNP-Tab“): Z 0.00, X 0.00."),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("Die Simulation rechnet mit ihrem eigenen Nullpunkt (Parameter > Simulation: Z 210.00, "
                      "X 60.00), die Maschine mit Z 210.00, X 70.00 (wie dort vom Endschalter bei 0 gemessen)"),
            std::string::npos)
      << text;
}

// A run that leaves the travel where the check before it cannot see (a
// relative move after a reference run) is said to be unchecked, stops there,
// and its travel box names the place.
TEST(FirstStartTest, ARunThatLeavesTheTravelNamesWhereInItsBox) {
  RunBench bench;
  for (const char* file : {"RUNTIME.ERR", "talvo75.err"}) bench.folders.CopyProgramDataFile(file);
  LoadStartupSettings();
  PeerConfig c = SimulatorPeer();
  c.finalPauseMs = 0;
  bench.clock.RunInRealTime();
  bench.Start(c);
  ConnectZarnController();
  ASSERT_EQ(gZarnConnected, -1);
  gZarnWithZAxis = -1;
  gZarnAbortRequested = 0;
  ASSERT_EQ(bench.CompileDin("G76 Z0\r\nG91\r\nG01 Z-400 F10\r\n"), 0);
  gProgramFromDinText = -1;
  int16_t err = CheckProgramListBeforeRun();
  ASSERT_EQ(err, 0);
  ASSERT_EQ(bench.ui.boxes.size(), 1u);
  EXPECT_NE(bench.ui.boxes[0].prompt.find("Zeile 3 des DIN-Programms: eine relative Bewegung"), std::string::npos)
      << bench.ui.boxes[0].prompt;
  RunProgramListDirect(err);
  EXPECT_TRUE(IsTravelError(err)) << err;
  CoreControllerErrorReporter reporter;
  bench.ui.boxes.clear();
  reporter.ReportControllerErrorAt(err, gRunTravelPlace);
  ASSERT_EQ(bench.ui.boxes.size(), 1u);
  const std::string& text = bench.ui.boxes[0].prompt;
  EXPECT_NE(text.find("Verfahrbereich überschritten oder Endschalter erreicht"), std::string::npos) << text;
  EXPECT_NE(text.find("Das Programm hielt bei Zeile 3 des DIN-Programms an."), std::string::npos) << text;
  std::printf("relative move beyond the travel: %s\n", text.c_str());
}

// A DIN program written in the CNC editor on a first start, simulated: its
// first block leaves the simulated table along the turning axis. The box
// names the line, the axis as the window names it, and what to change: the
// simulation's zero point, whose "X - Achse" field holds the turning axis'
// zero on a lathe.
TEST_F(FirstStartAsItComes, AnEditorProgramBeyondTheTableSaysWhereAndWhatToChange) {
  const std::string path = bench.folders.root() + "/beyond.znc";
  {
    std::ofstream out(path, std::ios::binary);
    out << "G00 X20 Z5\r\nG01 Z-10 F2\r\n";
  }
  EditorHooks editor;
  ScopedPort<DrawingFileHooks> editorScope(FileHooksPort(), &editor);
  ASSERT_TRUE(LoadCncProgramText(path, kCncFromOemCodePage));
  gMainWindowMode = 2;
  gProgramOutdated = -1;
  host.editorText = editor.CncEditorText();
  bench.ui.boxes.clear();
  Simulate();
  gMainWindowMode = 1;
  EXPECT_EQ(gSimErrorLine, 1);
  std::string text;
  for (const auto& box : bench.ui.boxes)
    if (box.prompt != "Mit Z-Achse ?") text += box.prompt;
  std::printf("editor program beyond the table: %s\n", text.c_str());
  EXPECT_NE(text.find("Verfahrbereich überschritten oder Endschalter erreicht:\nZ-Achse"), std::string::npos) << text;
  EXPECT_NE(text.find("Das Programm hielt bei Zeile 1 des DIN-Programms an."), std::string::npos) << text;
  EXPECT_NE(text.find("Damit die Z-Achse im Verfahrbereich bleibt, den Nullpunkt der Simulation unter Parameter > "
                      "Simulation („WNP-Simulation“) im Feld „X - Achse“ (auf der Drehmaschine hält es den Nullpunkt "
                      "der Drehachse Z) ändern"),
            std::string::npos)
      << text;
}

INSTANTIATE_TEST_SUITE_P(Beispiele, ExampleTest, ::testing::ValuesIn(ExampleNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           std::string name;
                           for (char ch : info.param.substr(0, info.param.size() - 4 * !IsImport(info.param)))
                             name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                           return name;
                         });

// ---- "Zeitaufwand" against the controller simulator's run ----------------

// The README's first turned part as its steps draw it: the stock 32 x 70,
// the outline with its 1 x 45 degree chamfer, the groove 3 x 1.5 at the
// thread's foot, the thread M20 x 1.5 on 15 mm and, last, the parting cut
// with a 3 mm blade at 60 mm, one technology a layer; stops: "STOP für
// Handbedienung" ticked where the link names another tool.
void DrawReadmePart(bool stops = false) {
  NewTurningDrawingOf(1600, 7000);
  DrawLine(1, 0, 0, 0, 900);
  DrawLine(1, 0, 900, -100, 1000);
  DrawLine(1, -100, 1000, -2500, 1000);
  DrawLine(1, -2500, 1000, -2500, 1500);
  DrawLine(1, -2500, 1500, -6000, 1500);
  DrawGroove(2, -1800, 1000, 300, 150);
  DrawLine(3, 0, 1000, -1500, 1000);
  DrawGroove(4, -6300, 1600, 300, 1600);
  Assign({1, 64, 300, 150, 100}, 0, 0);
  Assign({2, 128, 300, 150, 50, 0, stops}, -1800, 1000);
  Assign({3, 16, 100, 92, 10, 150, stops}, -1500, 1000);
  Assign({4, 128, 300, 1600, 50, 0, stops}, -6300, 1600);
}

void DrawThreadPart();

// The part into the drawing as the user gets it there: an imported file
// turned, a drawing opened, or drawn (the thread's part, or the README's).
void PartIntoTheDrawing(const std::string& part, bool thread = false) {
  if (IsImport(part)) {
    ImportIntoATurningDrawing(kExamples / part);
    TurnTheOutline();
  } else if (!part.empty()) {
    ASSERT_TRUE(LoadCadDrawingFile((kExamples / part).string()));
  } else if (thread) {
    DrawThreadPart();
  } else {
    DrawReadmePart();
  }
}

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
constexpr SimulatorGeneration kNewestSimulator{"newest", 5, 17, 0x3E83};
constexpr SimulatorGeneration kStandardSimulator{"standard", 2, 10, 0x0E17};

struct MachineTimeCase {
  // An example of "Beispiele" (an import taken into a turning drawing and
  // turned), "" for the README's part, or a DIN program from the editor.
  const char* part;
  SimulatorGeneration generation;
  // The older generation has no coupled move on a lathe: a part with a
  // thread is refused before its first byte, and nothing runs to time.
  bool refused;
  // A spindle driven as the U axis: the run sends the speed the program
  // sets (here 250 1/min), and the coupled passes follow it.
  bool uAxis = false;
  const char* din = nullptr;
  const char* dinName = "TurnersProgram";
};

// A turner's program from the CNC editor: facing at a slow feed, a radius
// turned in two arcs, short steps, and a centre drill with its dwell.
constexpr const char* kTurnersProgram =
    "G00 X34 Z0.5\r\nG01 X0 F4\r\nG00 Z2\r\nG00 X20\r\nG01 Z0 F10\r\nG02 X30 Z-5 I0 K-5 F7\r\n"
    "G01 Z-20\r\nG03 X34 Z-22 I0 K-2\r\nG00 X40\r\nG00 Z2\r\nG00 X0\r\nG01 Z-0.2 F3\r\nG01 Z-0.4\r\n"
    "G01 Z-3 F2.5\r\nM30 P1\r\nG00 Z5\r\n";

// Two more as a turner types them into a new CNC program on the lathe: a
// taper, two arcs and a shoulder; and two grooves plunged at a feed below
// the slowest level, each with a dwell at its foot.
constexpr const char* kArcsProgram =
    "G00 X16 Z1\r\nG01 Z0 F30\r\nG01 X20 Z-10\r\nG02 X30 Z-15 I0 K-5 F25\r\nG01 Z-25 F30\r\n"
    "G03 X34 Z-27 I0 K-2\r\nG00 X40\r\nG00 Z5\r\n";
constexpr const char* kDwellsProgram =
    "G00 X34 Z-10\r\nG01 X24 F5\r\nM30 P10\r\nG00 X34\r\nG00 Z-12\r\nG01 X24 F5\r\nM30 P10\r\nG00 X34\r\n"
    "G00 Z5\r\n";

void PrintTo(const MachineTimeCase& c, std::ostream* os) {
  *os << (c.din ? c.dinName : *c.part ? c.part : "README part") << " on " << c.generation.name
      << (c.uAxis ? " with a U axis" : "");
}

class MachineTimeTest : public FirstStartRow<MachineTimeCase> {};

// As the user goes: the drawing linked, the simulator connected (Maschine),
// the carriage driven to the workpiece zero point ("WNP"), the simulation
// run ("Zeitaufwand" at its end), then the program run on the machine.
// "Zeitaufwand" is the machine's time within 5 % of the simulator's.
TEST_P(MachineTimeTest, ZeitaufwandIsTheSimulatorsRunWithinFivePercent) {
  const MachineTimeCase& row = GetParam();
  gUAxisInstalled = row.uAxis ? -1 : 0;
  int16_t err = 0;
  if (row.din == nullptr) {
    PartIntoTheDrawing(row.part);
    if (HasFatalFailure()) return;
    LinkDrawingToProgram(err);
    ASSERT_EQ(err, 0);
    for (const auto& box : bench.ui.boxes)
      if (!OnlyToolChangeNotes(box.prompt)) ADD_FAILURE() << "link: " << box.prompt;
    bench.ui.boxes.clear();
    gProgramOutdated = 0;
  }

  PeerConfig c = SimulatorPeer();
  c.versionA = row.generation.versionA;
  c.versionB = row.generation.versionB;
  c.flags = row.generation.flags;
  c.finalPauseMs = 0;
  c.feedTimeScale = 0.0002;
  StartInRealTime(bench, c);
  bench.UseLinkUploads();
  ConnectAtTheZeroPoint();
  if (HasFatalFailure()) return;

  EditorHooks editor;
  ScopedPort<DrawingFileHooks> editorScope(FileHooksPort(), &editor);
  if (row.din != nullptr) {
    TypeIntoTheEditor(editor, "turner.znc", row.din);
    if (HasFatalFailure()) return;
  }
  Simulate();
  EXPECT_EQ(gSimErrorLine, 0);
  const double said = gSimRunSeconds;
  const std::string shown = host.last.runTime;
  bench.ui.boxes.clear();

  bench.peer.ClearLogs();
  gZarnWithZAxis = -1;
  gZarnAbortRequested = 0;
  if (row.din != nullptr) {
    ASSERT_EQ(bench.CompileDin(row.din), 0);
    gProgramFromDinText = -1;
  }
  err = CheckProgramListBeforeRun();
  if (err == 0) {
    if (ZarnRunIsSpooled())
      RunProgramListSpooled(err);
    else
      RunProgramListDirect(err);
  }
  // The machine's time, and the dwells (M30 P: ticks of 55 ms), which the
  // host times itself while the controller stands.
  double run = bench.peer.MachineSeconds();
  if (row.din != nullptr)
    for (const char* at = std::strstr(row.din, "M30 P"); at != nullptr; at = std::strstr(at + 1, "M30 P"))
      run += std::atoi(at + 5) * 0.055;
  std::printf("%s on %s%s: Zeitaufwand %s (%.1f s), simulator's run %.1f s, last coupled pass at %.0f steps/s\n",
              row.din ? row.dinName : *row.part ? row.part : "README part", row.generation.name, row.uAxis ? " with a U axis" : "",
              shown.c_str(), said, run, bench.peer.LastCoupledMove().leadRate);
  if (row.refused) {
    EXPECT_EQ(err, kRunRefusedAndSaid);
    EXPECT_EQ(run, 0);
    return;
  }
  EXPECT_EQ(err, 0) << "run error at line " << gRunErrorLine;
  for (const auto& box : bench.ui.boxes) ADD_FAILURE() << "run: " << box.prompt;
  ASSERT_GT(run, 0);
  EXPECT_NEAR(said, run, 0.05 * run);
  // The figure shown, in whole seconds, is not short of the machine's time
  // beyond the 2 % an arc's sampled chords leave: a figure cut down to the
  // second is short by up to a second on every run.
  int h = 0, m = 0, sec = 0;
  ASSERT_EQ(std::sscanf(shown.c_str(), "%d:%d:%d", &h, &m, &sec), 3) << shown;
  const double shownSeconds = h * 3600.0 + m * 60.0 + sec;
  EXPECT_GE(shownSeconds, 0.98 * run) << shown;
  EXPECT_NEAR(shownSeconds, run, 0.05 * run) << shown;
  for (const std::string& v : bench.Violations()) ADD_FAILURE() << "peer: " << v;
}

INSTANTIATE_TEST_SUITE_P(
    Parts, MachineTimeTest,
    ::testing::Values(MachineTimeCase{"", kNewestSimulator, false}, MachineTimeCase{"", kStandardSimulator, true},
                      MachineTimeCase{"Beispiel Buchse.cad", kNewestSimulator, false},
                      MachineTimeCase{"Beispiel Buchse.cad", kStandardSimulator, false},
                      MachineTimeCase{"Beispiel Drehteil.cad", kNewestSimulator, false},
                      MachineTimeCase{"Beispiel Drehteil.cad", kStandardSimulator, true},
                      MachineTimeCase{"Beispiel Drehteil.cad", kNewestSimulator, false, true},
                      MachineTimeCase{"Beispiel Einstechen und Abstechen.cad", kNewestSimulator, false},
                      MachineTimeCase{"Beispiel Einstechen und Abstechen.cad", kStandardSimulator, false},
                      MachineTimeCase{"Dxf_Hpgl/Beispiel Drehkontur.dxf", kNewestSimulator, false},
                      MachineTimeCase{"Dxf_Hpgl/Beispiel Drehkontur.dxf", kStandardSimulator, false},
                      MachineTimeCase{"", kNewestSimulator, false, false, kTurnersProgram},
                      MachineTimeCase{"", kStandardSimulator, false, false, kTurnersProgram},
                      MachineTimeCase{"", kNewestSimulator, false, false, kArcsProgram, "ArcsProgram"},
                      MachineTimeCase{"", kStandardSimulator, false, false, kArcsProgram, "ArcsProgram"},
                      MachineTimeCase{"", kNewestSimulator, false, false, kDwellsProgram, "DwellsProgram"},
                      MachineTimeCase{"", kStandardSimulator, false, false, kDwellsProgram, "DwellsProgram"}),
    [](const ::testing::TestParamInfo<MachineTimeCase>& info) {
      std::string name = info.param.din ? std::string(info.param.dinName) + ".znc"
                         : *info.param.part ? info.param.part : "ReadmePart.cad";
      name = name.substr(0, name.size() - 4) + "_" + info.param.generation.name + (info.param.uAxis ? "_UAxis" : "");
      for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });

class ReadmePartTest : public FirstStart, public ::testing::Test {
 protected:
  void SetUp() override {
    Begin(true);
    gMainWindowMode = 1;
  }
  void TearDown() override { End(); }
};

// The README's road for its part: the link names the technologies that
// need another tool (the groove's blade after the turning tool, the thread's
// tool, the parting blade), and the part is parted off last: the thread's
// passes end before the parting cut goes in to the axis at Z -61.50, after
// which only the blade's retreat moves. The older generation refuses the
// program at the thread, technology 3, before its first byte.
TEST_F(ReadmePartTest, ThePartIsPartedOffAfterItsThreadIsCut) {
  DrawReadmePart();
  int16_t err = 0;
  LinkDrawingToProgram(err);
  ASSERT_EQ(err, 0);
  std::string link;
  for (const auto& box : bench.ui.boxes) link += box.prompt;
  bench.ui.boxes.clear();
  gProgramOutdated = 0;
  for (const char* later : {"Technologie 2 braucht ein anderes Werkzeug als Technologie 1",
                            "Technologie 3 braucht ein anderes Werkzeug als Technologie 2",
                            "Technologie 4 braucht ein anderes Werkzeug als Technologie 3"})
    EXPECT_NE(link.find(later), std::string::npos) << link;
  const std::vector<std::string> moves = Simulate();
  EXPECT_EQ(gSimErrorLine, 0);
  const auto at = [&](const std::string& part) {
    for (size_t i = 0; i < moves.size(); ++i)
      if (moves[i].find(part) != std::string::npos) return static_cast<std::ptrdiff_t>(i);
    return std::ptrdiff_t{-1};
  };
  const std::ptrdiff_t threadStart = at("thread T3"), threadEnd = at("thread end"), parted = at("->(-6150,0,0)");
  ASSERT_GE(threadStart, 0);
  ASSERT_GE(threadEnd, 0);
  ASSERT_GE(parted, 0) << "no cut to the axis at Z -61.50";
  EXPECT_LT(threadEnd, parted);
  for (size_t i = static_cast<size_t>(parted) + 1; i < moves.size(); ++i)
    EXPECT_EQ(moves[i].rfind("G00 m=4 (-6150,0,", 0), 0u) << "after the parting cut: " << moves[i];

  // On the older generation the check before the first byte stops at the
  // thread.
  PeerConfig c = SimulatorPeer();
  c.versionA = kStandardSimulator.versionA;
  c.versionB = kStandardSimulator.versionB;
  c.flags = kStandardSimulator.flags;
  c.finalPauseMs = 0;
  c.feedTimeScale = 0.0002;
  StartInRealTime(bench, c);
  ConnectZarnController();
  ASSERT_EQ(gZarnConnected, -1);
  gZarnWithZAxis = -1;
  gZarnAbortRequested = 0;
  EXPECT_EQ(CheckProgramListBeforeRun(), kRunRefusedAndSaid);
  ASSERT_EQ(bench.ui.boxes.size(), 1u);
  EXPECT_NE(bench.ui.boxes[0].prompt.find("Technologie 3, Satz "), std::string::npos) << bench.ui.boxes[0].prompt;
}

// Step 8 of the README: "STOP für Handbedienung" ticked where the link names
// another tool (technologies 2, 3 and 4); the run halts before each, its
// caption "Handsteuerung - Programmunterbrechung  M05". The halt is for the
// operator's hands at the tool: the spindle stops and "EIN/AUS" shows it
// stopped, 0 at its speed; Ctrl+F goes on with the outputs as they were,
// the spindle on again.
TEST_F(ReadmePartTest, TheHaltsForTheToolsStopTheSpindleUntilTheRunGoesOn) {
  DrawReadmePart(true);
  int16_t err = 0;
  LinkDrawingToProgram(err);
  ASSERT_EQ(err, 0);
  bench.ui.boxes.clear();
  gProgramOutdated = 0;
  PeerConfig c = SimulatorPeer();
  c.finalPauseMs = 0;
  c.feedTimeScale = 0.0002;
  StartInRealTime(bench, c);
  bench.UseLinkUploads();
  ConnectAtTheZeroPoint();
  if (HasFatalFailure()) return;
  bench.view.events.clear();

  // What the window shows at each halt, read on the run's own thread (the
  // halted run takes jobs), which then goes on as Ctrl+F has it.
  struct Halt {
    int16_t pauseCode;
    std::string spindle, rpm;
    size_t events;
  };
  std::vector<Halt> halts;
  std::atomic<bool> ended{false};
  std::thread operatorHand([&] {
    while (!ended) {
      const bool taken = RunInInterruptedProgram(
          [&] {
            halts.push_back({gManualPauseCode, bench.view.texts["sschkSpindleOn"], bench.view.texts["sidbSpindleRPM"],
                             bench.view.events.size()});
            gPauseAnswer = 1;
            return int16_t{0};
          },
          nullptr);
      std::this_thread::sleep_for(std::chrono::milliseconds(taken ? 50 : 2));
    }
  });
  err = CheckProgramListBeforeRun();
  if (err == 0) RunProgramListDirect(err);
  ended = true;
  operatorHand.join();
  EXPECT_EQ(err, 0) << "run error at line " << gRunErrorLine;
  ASSERT_EQ(halts.size(), 3u);
  // The spindle relay's check (relay 6, index 5) after each halt: on again.
  const auto relaySixOnAfter = [&](size_t from) {
    for (size_t i = from; i < bench.view.events.size(); ++i)
      if (bench.view.events[i].rfind("SetRelayCheck(5,1,", 0) == 0) return true;
    return false;
  };
  bool spindleWasOn = false;
  for (size_t i = 0; i < halts.size(); ++i) {
    SCOPED_TRACE("halt " + std::to_string(i + 1));
    EXPECT_EQ(halts[i].pauseCode, 5);
    EXPECT_NE(halts[i].spindle, "1") << "the spindle shown turning at the halt";
    EXPECT_TRUE(halts[i].rpm.empty() || halts[i].rpm == "0") << halts[i].rpm;
    bool stoppedHere = false;
    for (size_t e = i == 0 ? 0 : halts[i - 1].events; e < halts[i].events; ++e)
      stoppedHere = stoppedHere || bench.view.events[e].rfind("SetRelayCheck(5,0,", 0) == 0;
    if (stoppedHere) {
      spindleWasOn = true;
      EXPECT_TRUE(relaySixOnAfter(halts[i].events)) << "the spindle not switched on again";
    }
  }
  EXPECT_TRUE(spindleWasOn) << "no halt met the spindle turning";
}

// Step 8 of the README with "STOP für Handbedienung" ticked: "Ja" in the
// start box checks the whole program against the travel; "Nein", the run
// with the cross slide standing, cannot know where the slide stands after a
// halt, so the check names the first block it cannot follow in an
// information box, and the run goes on after its OK to the end.
TEST_F(ReadmePartTest, ADryRunAfterAHaltSaysWhatTheCheckCannotFollow) {
  DrawReadmePart(true);
  int16_t err = 0;
  LinkDrawingToProgram(err);
  ASSERT_EQ(err, 0);
  bench.ui.boxes.clear();
  gProgramOutdated = 0;
  PeerConfig c = SimulatorPeer();
  c.finalPauseMs = 0;
  c.feedTimeScale = 0.0002;
  StartInRealTime(bench, c);
  ConnectAtTheZeroPoint();
  if (HasFatalFailure()) return;
  bench.ui.boxes.clear();

  EXPECT_EQ(CheckProgramListBeforeRun(), 0);
  EXPECT_TRUE(bench.ui.boxes.empty()) << "with X: " << bench.ui.boxes.front().prompt;
  bench.ui.boxes.clear();

  gZarnWithZAxis = 0;
  std::atomic<bool> ended{false};
  std::thread operatorHand([&] {
    while (!ended) {
      const bool taken = RunInInterruptedProgram(
          [&] {
            gPauseAnswer = 1;
            return int16_t{0};
          },
          nullptr);
      std::this_thread::sleep_for(std::chrono::milliseconds(taken ? 50 : 2));
    }
  });
  err = CheckProgramListBeforeRun();
  const std::vector<RecordedBox> boxes = bench.ui.boxes;
  if (err == 0) RunProgramListDirect(err);
  ended = true;
  operatorHand.join();
  EXPECT_EQ(err, 0) << "run error at line " << gRunErrorLine;
  ASSERT_EQ(boxes.size(), 1u);
  const std::string& box = boxes[0].prompt;
  EXPECT_EQ(box.rfind("Vor dem Lauf nicht gegen den Verfahrbereich geprüft:\nTechnologie 2, Satz ", 0), 0u) << box;
  EXPECT_NE(box.find("der Programmliste: eine relative Bewegung oder ein Zyklus von einer Lage aus, die erst im "
                     "Lauf feststeht (nach einem Halt für Handbedienung"),
            std::string::npos)
      << box;
  for (const std::string& v : bench.Violations()) ADD_FAILURE() << "peer: " << v;
}

// "Zeitaufwand" of a thread's passes by generation, with the spindle as the
// U axis and without: the newest generation follows the speed the run sends
// the U axis (250 1/min, 80 spindle steps a second each: 20,000 lead steps a
// second), else the spindle set by hand (250 1/min with 8000 encoder pulses
// a turn: 33,333); an older generation, which refuses the thread before its
// first byte, counts the passes at the spindle set by hand with or without
// a U axis, as it sends no speed a pass could follow. "Beispiel Drehteil":
// its passes are 15 mm of M20 x 1.5, ten turns, 80,000 lead steps each.
TEST_F(ReadmePartTest, AThreadsPassesAreTimedAtTheSpindleTheRunGivesThem) {
  ASSERT_TRUE(LoadCadDrawingFile((kExamples / "Beispiel Drehteil.cad").string()));
  int16_t err = 0;
  LinkDrawingToProgram(err);
  ASSERT_EQ(err, 0);
  bench.ui.boxes.clear();
  gProgramOutdated = 0;
  for (const SimulatorGeneration& g : {kNewestSimulator, kStandardSimulator}) {
    SCOPED_TRACE(g.name);
    PeerConfig c = SimulatorPeer();
    c.versionA = g.versionA;
    c.versionB = g.versionB;
    c.flags = g.flags;
    c.finalPauseMs = 0;
    c.feedTimeScale = 0.0002;
    StartInRealTime(bench, c);
    ConnectZarnController();
    ASSERT_EQ(gZarnConnected, -1);
    double said[2] = {0, 0};
    for (int16_t u : {0, -1}) {
      gUAxisInstalled = u;
      Simulate();
      EXPECT_EQ(gSimErrorLine, 0);
      said[u ? 1 : 0] = gSimRunSeconds;
    }
    gUAxisInstalled = 0;
    ASSERT_GT(threadPasses, 0u);
    const double byHand = 80000 / (250.0 / 60 * 8000), sent = 80000 / 20000.0;
    const double expected = g.versionA == kNewestSimulator.versionA ? threadPasses * (sent - byHand) : 0;
    std::printf("%s: Zeitaufwand %.1f s, with a U axis %.1f s, %zu passes\n", g.name, said[0], said[1], threadPasses);
    EXPECT_NEAR(said[1] - said[0], expected, 0.01 * said[0]);
    // An encoder of half the pulses a turn (an angle of 0.09 degrees a
    // pulse): the same lead steps take two turns each, twice the time.
    const float angle = gEncoderAnglePerPulse;
    gEncoderAnglePerPulse = 2 * angle;
    Simulate();
    gEncoderAnglePerPulse = angle;
    EXPECT_NEAR(gSimRunSeconds - said[0], threadPasses * byHand, 0.01 * said[0]);
    if (g.versionA == kStandardSimulator.versionA) {
      gZarnWithZAxis = -1;
      gZarnAbortRequested = 0;
      bench.ui.boxes.clear();
      EXPECT_EQ(CheckProgramListBeforeRun(), kRunRefusedAndSaid);
    }
  }
}

// A thread's coupled passes on the simulator in real time against the time
// "Zeitaufwand" gives them: at the speed the program sets the spindle axis
// where the run sends it (a U axis installed: 10 1/min, 800 spindle steps
// a second; a quarter turn, 2000 lead steps, a pass), else at the spindle
// a turner sets by hand, 250 1/min with 8000 encoder pulses a turn (33,333
// lead steps a second; the 15 mm of the README's M20 x 1.5, ten turns,
// 80,000 lead steps, a pass of 2.4 s). Depth and infeed of 0.1 mm give one
// pass and the two spring passes.
struct CoupledPaceCase {
  const char* name;
  int16_t uAxisInstalled;
  double leadRate;  // what the simulator runs a pass at
  int32_t lead;     // lead steps of a pass
};

void PrintTo(const CoupledPaceCase& c, std::ostream* os) { *os << c.name; }

class CoupledPassRealClockTest : public FirstStart, public ::testing::TestWithParam<CoupledPaceCase> {
 protected:
  void SetUp() override {
    Begin(true);
    gMainWindowMode = 1;
  }
  void TearDown() override { End(); }
};

TEST_P(CoupledPassRealClockTest, ThePassesTakeTheTimeZeitaufwandSays) {
  const CoupledPaceCase& row = GetParam();
  gUAxisInstalled = row.uAxisInstalled;
  // The list as records: the simulation counts them from its table's own
  // zero, the run from the workpiece zero point; both start the thread where
  // the rapid before it leaves the carriage.
  RunBench::WriteRecordsTo({"90", "0 mask=1 x=2000", "103 mask=10",
                            "700 x=2000 y=1985 v2=-" + std::to_string(row.lead) +
                                " z=10 u=10 v1=200 v4=-1000 mask=41 feed=10",
                            "99"});
  gProgramOutdated = 0;
  PeerConfig c = SimulatorPeer();
  c.finalPauseMs = 0;
  c.feedTimeScale = 0.0002;
  StartInRealTime(bench, c);
  bench.UseLinkUploads();
  ConnectAtTheZeroPoint();
  if (HasFatalFailure()) return;
  int16_t err = 0;
  // From the zero point on, the simulator in real time.
  c = bench.peer.Config();
  c.feedTimeScale = 1;
  c.position = bench.peer.Position();
  bench.peer.SetConfig(c);

  Simulate();
  EXPECT_EQ(gSimErrorLine, 0);
  EXPECT_EQ(threadPasses, 3u);
  const double said = gSimRunSeconds;
  // The passes are most of it.
  EXPECT_GT(said, 3 * row.lead / row.leadRate);
  EXPECT_LT(said, 3 * row.lead / row.leadRate + 5);

  bench.peer.ClearLogs();
  const auto start = std::chrono::steady_clock::now();
  RunProgramListDirect(err);
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_EQ(err, 0) << "run error at line " << gRunErrorLine;
  EXPECT_EQ(SentThreadPasses(), 3u);
  EXPECT_EQ(bench.peer.LastCoupledMove().leadSteps, row.lead);
  EXPECT_NEAR(bench.peer.LastCoupledMove().leadRate, row.leadRate, 0.5);
  std::printf("%s: Zeitaufwand %.2f s, the simulator's run %.2f s on the clock\n", row.name, said, wall);
  // Above it: the link's own time for each command and its replies.
  EXPECT_GT(wall, said * 0.95);
  EXPECT_LT(wall, said * 1.05 + 0.3);
  for (const std::string& v : bench.Violations()) ADD_FAILURE() << "peer: " << v;
}

INSTANTIATE_TEST_SUITE_P(Spindle, CoupledPassRealClockTest,
                         ::testing::Values(CoupledPaceCase{"NothingSent", 0, 250.0 / 60 * 8000, 80000},
                                           CoupledPaceCase{"SpeedSent", -1, 800, 2000}),
                         [](const ::testing::TestParamInfo<CoupledPaceCase>& info) {
                           return std::string(info.param.name);
                         });


// ---- The README's part as a newcomer gives it its technologies -----------

// The technology command's window of a turning drawing as the program shows
// it: loaded anew at every opening, filled, then shown modally.
class ReadmeTechnoDialogs final : public ElementDialogs {
 public:
  explicit ReadmeTechnoDialogs(QWidget* owner) {
    LoadTechnoDialogs();
    turning = std::make_unique<FrmTechnoZudida>(owner);
  }
  bool EditTechno() override {
    SetStatusPrompt(LoadResText(texts::kEnterData));
    forms.push_back(ChooseTechnoDialog());
    if (forms.back() != "frmTechnoZudida") return false;
    LoadTechnoZudidaAnew();
    PrepareTechnoDialog();
    return turning->Run();
  }
  std::vector<std::string> forms;
  std::unique_ptr<FrmTechnoZudida> turning;
};

// One bullet of the README's step 7, as a newcomer reads it: where to pick,
// the kind "Bearbeitung :" comes as (or is to be chosen), the standard thread
// to choose and the fields to overwrite, in the README's own words.
struct ReadmePick {
  std::string text;
  int32_t x = 0, y = 0;  // 1/100 mm
  std::string keptKind, chosenKind, standardThread;
  // A field the standard thread fills, and its value.
  std::string filledField;
  double filledValue = 0;
  std::vector<std::pair<std::string, std::string>> typed;  // field, text typed
};

// The lines of step n of the README's "A first turned part", as they stand.
std::vector<std::string> ReadmeStepLines(int n) {
  std::ifstream in(std::string(TestSourceDir()) + "/README.md");
  std::string line;
  bool inPart = false, inStep = false;
  std::vector<std::string> lines;
  while (std::getline(in, line)) {
    if (line.rfind("## ", 0) == 0) inPart = line == "## A first turned part";
    if (!inPart) continue;
    if (line.rfind(std::to_string(n) + ". ", 0) == 0) inStep = true;
    else if (line.rfind(std::to_string(n + 1) + ". ", 0) == 0) inStep = false;
    if (inStep) lines.push_back(line);
  }
  return lines;
}

// A README step as one text, its lines joined by blanks.
std::string ReadmeStep(int n) {
  std::string text;
  for (const std::string& l : ReadmeStepLines(n)) {
    const size_t from = l.find_first_not_of(' ');
    if (from != std::string::npos) text += (text.empty() ? "" : " ") + l.substr(from);
  }
  return text;
}

const std::regex& ReadmePoint() {
  static const std::regex point(R"re(`(-?\d+(?:\.\d+)?),(-?\d+(?:\.\d+)?)`)re");
  return point;
}
int32_t Hundredths(const std::string& mm) { return static_cast<int32_t>(std::lround(std::stod(mm) * 100)); }

// The bullets of step 7 of "A first turned part", in the README's order.
std::vector<ReadmePick> ReadmeTechnologyPicks() {
  std::vector<std::string> bullets;
  for (const std::string& line : ReadmeStepLines(7)) {
    if (line.rfind("   - ", 0) == 0) bullets.push_back(line.substr(5));
    else if (!bullets.empty() && line.rfind("     ", 0) == 0 && line.size() > 5 && line[5] != ' ')
      bullets.back() += " " + line.substr(5);
    else if (!bullets.empty() && !line.empty() && line.rfind("     ", 0) != 0)
      break;  // the paragraph after the bullets
  }
  static const std::regex keptAfter(R"re("Bearbeitung :" (?:comes as )?"([^"]+)")re");
  static const std::regex chosen(R"re(choose "Bearbeitung :" "([^"]+)")re");
  static const std::regex standard(R"re("Normgewinde :" "([^"]+)")re");
  static const std::regex overwrite(R"re(overwrite "([^"]+)" with ([0-9]+(?:[,.][0-9]+)?))re");
  static const std::regex overwriteMore(R"re(and "([^"]+)" with ([0-9]+(?:[,.][0-9]+)?))re");
  static const std::regex filled(R"re(puts the radius ([0-9]+) into "([^"]+)")re");
  static const std::regex set(R"re(set "([^"]+)" (-?[0-9]+(?:[,.][0-9]+)?))re");
  static const std::regex setMore(R"re(and "([^"]+)" (-?[0-9]+(?:[,.][0-9]+)?))re");
  std::vector<ReadmePick> picks;
  for (const std::string& b : bullets) {
    ReadmePick p;
    p.text = b;
    std::smatch m;
    if (std::regex_search(b, m, ReadmePoint())) {
      p.x = Hundredths(m[1]);
      p.y = Hundredths(m[2]);
    }
    if (std::regex_search(b, m, chosen)) p.chosenKind = m[1];
    else if (std::regex_search(b, m, keptAfter)) p.keptKind = m[1];
    if (std::regex_search(b, m, standard)) p.standardThread = m[1];
    if (std::regex_search(b, m, filled)) {
      p.filledValue = std::stod(m[1].str());
      p.filledField = m[2];
    }
    for (const std::regex* r : {&overwrite, &overwriteMore, &set, &setMore})
      for (auto it = std::sregex_iterator(b.begin(), b.end(), *r); it != std::sregex_iterator(); ++it)
        p.typed.emplace_back((*it)[1], (*it)[2]);
    picks.push_back(p);
  }
  return picks;
}

// A list entry chosen as the user does: selected, then activated. The
// entry is found as the user reads it, its runs of blanks as one.
void ChooseEntry(QComboBox* list, const std::string& text) {
  int index = -1;
  for (int i = 0; i < list->count() && index < 0; ++i)
    if (list->itemText(i).simplified() == QString::fromStdString(text).simplified()) index = i;
  ASSERT_GE(index, 0) << "no entry \"" << text << "\"";
  list->setCurrentIndex(index);
  emit list->activated(index);
  QApplication::processEvents();
}

// A number typed into a field, then the focus moved on as Tab does.
void TypeInto(NumericEdit* field, const std::string& text, QWidget* next) {
  field->setFocus();
  QApplication::processEvents();
  field->setText(QString::fromStdString(text));
  next->setFocus();
  QApplication::processEvents();
}

// The shown field of the window's row whose caption starts with name.
NumericEdit* FieldCaptioned(FrmTechnoZudida& w, const std::string& name) {
  // The caption and the fields its row shows, as the window lays them out.
  const struct {
    int label;
    std::vector<NumericEdit*> fields;
  } rows[] = {{9, {w.sidbEdit1[1], w.sidbEdit1[7]}},
              {10, {w.sidbEdit1[2]}},
              {11, {w.sidbEdit1[3]}},
              {14, {w.sidbEdit1[6]}}};
  for (const auto& row : rows) {
    if (w.Label1[static_cast<size_t>(row.label)]->text().toStdString().rfind(name, 0) != 0) continue;
    for (NumericEdit* f : row.fields)
      if (!f->isHidden()) return f;
  }
  return nullptr;
}

class ReadmeRoadTest : public user_windows::UserWindowsTestOf<>, public FirstStart {
 protected:
  void SetUp() override {
    Begin(true);
    UserWindowsTestOf::SetUp();
    dialogs = std::make_unique<ReadmeTechnoDialogs>(UserMainWindow::window.get());
    dialogsScope = std::make_unique<ScopedPort<ElementDialogs>>(ElementDialogsPort(), dialogs.get());
    services.turningStock = [this] {
      FrmDrehRad stock(TurningAxisExtent(gLatheFlags, gWorkAreaWidth, gWorkAreaHeight), UserMainWindow::window.get());
      const bool confirmed = stock.Run();
      UserMainWindow::window->RefreshDrawContainer();
      return confirmed;
    };
  }
  void TearDown() override {
    TheSimThread().WaitUntilIdle(5000);
    dialogsScope.reset();
    dialogs.reset();
    ResetTechnoDialogState();
    UserWindowsTestOf::TearDown();
  }

  // Step 1: Datei > "CAD/CAM Radeza - Neue Zeichnung...", the stock 32 x 70.
  void NewTurningDrawing() {
    WhenModal stock([](QWidget* d) {
      auto* w = dynamic_cast<FrmDrehRad*>(d);
      ASSERT_NE(w, nullptr) << "the stock window did not open";
      TypeInto(w->sidbEdit1[0], "32", w->sidbEdit1[1]);
      TypeInto(w->sidbEdit1[1], "70", w->sidbEdit1[0]);
      w->comOK->click();
    });
    Choose(3001);
    ASSERT_TRUE(stock.Ran());
    ASSERT_NE(gLatheMode, 0) << "no turning drawing";
    ASSERT_EQ(gStockOuterRadius, 1600);
  }

  std::unique_ptr<ReadmeTechnoDialogs> dialogs;
  std::unique_ptr<ScopedPort<ElementDialogs>> dialogsScope;
};

// Steps 3 to 6 of the README: the outline on layer 1 as step 3 types it,
// with the chamfer of step 4 at its corner; the groove on layer 2, the
// thread's line on layer 3 and the parting cut on layer 4; each figure's
// pick point and its layer.
struct RoadFigure {
  int32_t x, y;
  int16_t layer;
};
std::vector<RoadFigure> DrawReadmeFigures() {
  struct Line {
    int32_t x1, y1, x2, y2;
  };
  std::vector<Line> outline;
  const std::string typed = ReadmeStep(3);
  const size_t from = typed.find("(\"Endpunkt wählen\"):"), to = typed.find("Each line is one element");
  EXPECT_TRUE(from != std::string::npos && to != std::string::npos && from < to) << typed;
  if (from == std::string::npos || to == std::string::npos || from > to) return {};
  const std::string points = typed.substr(from, to - from);
  std::vector<std::pair<int32_t, int32_t>> at;
  for (auto it = std::sregex_iterator(points.begin(), points.end(), ReadmePoint()); it != std::sregex_iterator(); ++it)
    at.emplace_back(Hundredths((*it)[1]), Hundredths((*it)[2]));
  EXPECT_EQ(at.size() % 2, 0u) << points;
  for (size_t i = 0; i + 1 < at.size(); i += 2)
    outline.push_back({at[i].first, at[i].second, at[i + 1].first, at[i + 1].second});
  // The chamfer: both lines at the corner end its length before it, and a
  // line joins the two ends.
  const std::string chamfer = ReadmeStep(4);
  std::smatch m;
  static const std::regex length(R"re("Länge :": type ([0-9]+(?:[,.][0-9]+)?))re");
  static const std::regex corner(R"re(corner at `(-?[0-9.]+),(-?[0-9.]+)`)re");
  EXPECT_TRUE(std::regex_search(chamfer, m, length)) << chamfer;
  const double cut = m.empty() ? 0 : std::stod(m[1].str()) * 100;
  EXPECT_TRUE(std::regex_search(chamfer, m, corner)) << chamfer;
  const int32_t cx = m.empty() ? 0 : Hundredths(m[1]), cy = m.empty() ? 0 : Hundredths(m[2]);
  std::vector<Line> lines;
  std::vector<std::pair<int32_t, int32_t>> cutEnds;
  for (Line l : outline) {
    const double len = std::hypot(l.x2 - l.x1, l.y2 - l.y1);
    auto pull = [&](int32_t& x, int32_t& y, int32_t ox, int32_t oy) {
      x = static_cast<int32_t>(std::lround(x + (ox - x) * cut / len));
      y = static_cast<int32_t>(std::lround(y + (oy - y) * cut / len));
      cutEnds.emplace_back(x, y);
    };
    if (l.x1 == cx && l.y1 == cy) pull(l.x1, l.y1, l.x2, l.y2);
    if (l.x2 == cx && l.y2 == cy) pull(l.x2, l.y2, l.x1, l.y1);
    lines.push_back(l);
    if (cutEnds.size() == 2 && lines.size() >= 2) {
      lines.push_back({cutEnds[0].first, cutEnds[0].second, cutEnds[1].first, cutEnds[1].second});
      cutEnds.push_back({0, 0});  // joined once
    }
  }
  EXPECT_EQ(cutEnds.size(), 3u) << "no chamfered corner at " << cx << "," << cy;
  for (const Line& l : lines) DrawLine(1, l.x1, l.y1, l.x2, l.y2);
  DrawGroove(2, -1800, 1000, 300, 150);
  DrawLine(3, 0, 1000, -1500, 1000);
  DrawGroove(4, -6300, 1600, 300, 1600);
  return {{0, 0, 1}, {-1800, 1000, 2}, {-1500, 1000, 3}, {-6300, 1600, 4}};
}

// The README's road as a newcomer walks it: the technologies given in the
// order of its bullets through "Technologie" and the window "Technologie
// Radeza", each keeping the number the window presets; then linked,
// simulated and run on the controller simulator. The part is parted off
// last, after its thread: in the simulation, and on the machine, where the
// blade goes in to the axis only after the last coupled pass.
TEST_F(ReadmeRoadTest, TheTechnologiesGivenInTheReadmesOrderPartTheShaftOffLast) {
  const std::vector<ReadmePick> picks = ReadmeTechnologyPicks();
  ASSERT_EQ(picks.size(), 4u) << "step 7 of \"A first turned part\" has not four bullets";
  NewTurningDrawing();
  const std::vector<RoadFigure> figures = DrawReadmeFigures();

  Choose(1001, 900);
  for (size_t i = 0; i < picks.size(); ++i) {
    const ReadmePick& p = picks[i];
    SCOPED_TRACE(p.text);
    const auto figure = std::find_if(figures.begin(), figures.end(),
                                     [&](const RoadFigure& f) { return f.x == p.x && f.y == p.y; });
    ASSERT_NE(figure, figures.end()) << "the README picks " << p.x << "," << p.y << ", no figure's pick point";
    bool answered = false;
    WhenModal answer(
        [&](QWidget* d) {
          ASSERT_EQ(d, dialogs->turning.get()) << "the window \"Technologie Radeza\" did not open";
          FrmTechnoZudida& w = *dialogs->turning;
          answered = true;
          EXPECT_EQ(w.windowTitle().toStdString(), "Technologie Radeza");
          // What the window presets, kept as the README says.
          EXPECT_DOUBLE_EQ(w.silgEdit1[0]->Value(), static_cast<double>(i + 1)) << "\"Nummer :\"";
          EXPECT_DOUBLE_EQ(w.silgEdit1[1]->Value(), figure->layer) << "\"Layer :\"";
          if (!p.keptKind.empty()) {
            EXPECT_EQ(w.Combo1[0]->currentText().toStdString(), p.keptKind);
          }
          if (!p.chosenKind.empty()) ChooseEntry(w.Combo1[0], p.chosenKind);
          if (!p.standardThread.empty()) ChooseEntry(w.Combo3, p.standardThread);
          if (!p.filledField.empty()) {
            NumericEdit* field = FieldCaptioned(w, p.filledField);
            ASSERT_NE(field, nullptr) << "no field \"" << p.filledField << "\"";
            EXPECT_DOUBLE_EQ(field->Value(), p.filledValue) << p.filledField;
          }
          for (const auto& [name, text] : p.typed) {
            NumericEdit* field = FieldCaptioned(w, name);
            ASSERT_NE(field, nullptr) << "no field \"" << name << "\"";
            TypeInto(field, text, w.silgEdit1[0]);
          }
          w.Command2[0]->click();
        },
        "frmTechnoZudida");
    PickDrawingAt(p.x, p.y);
    PickDrawingAt(p.x + 500, p.y + 700);  // where the marker's label goes
    ASSERT_TRUE(answered) << "no window for the pick at " << p.x << "," << p.y;
    ASSERT_FALSE(dialogs->turning->isVisible());
    for (const auto& box : bench.ui.boxes) ADD_FAILURE() << "box: " << box.prompt;
    bench.ui.boxes.clear();
    ASSERT_EQ(gTechnoCount, static_cast<int32_t>(i + 2)) << "the technology was not stored";
  }
  ASSERT_EQ(dialogs->forms.size(), picks.size());

  // Step 8: the link names the three changes of tool, in the cuts' order.
  int16_t err = 0;
  LinkDrawingToProgram(err);
  ASSERT_EQ(err, 0);
  std::string link;
  for (const auto& box : bench.ui.boxes) link += box.prompt;
  bench.ui.boxes.clear();
  gProgramOutdated = 0;
  for (const char* later : {"Technologie 2 braucht ein anderes Werkzeug als Technologie 1",
                            "Technologie 3 braucht ein anderes Werkzeug als Technologie 2",
                            "Technologie 4 braucht ein anderes Werkzeug als Technologie 3"})
    EXPECT_NE(link.find(later), std::string::npos) << link;

  // The simulation: the thread's passes end before the blade reaches the
  // axis at Z -61.50, and only its retreat moves after.
  const std::vector<std::string> moves = Simulate();
  EXPECT_EQ(gSimErrorLine, 0);
  const auto at = [&](const std::string& part) {
    for (size_t i = 0; i < moves.size(); ++i)
      if (moves[i].find(part) != std::string::npos) return static_cast<std::ptrdiff_t>(i);
    return std::ptrdiff_t{-1};
  };
  const std::ptrdiff_t threadEnd = at("thread end"), parted = at("->(-6150,0,0)");
  ASSERT_GE(at("thread T3"), 0) << "the thread is not technology 3";
  ASSERT_GE(threadEnd, 0);
  ASSERT_GE(parted, 0) << "no cut to the axis at Z -61.50";
  EXPECT_LT(threadEnd, parted) << "parted off before the thread";
  for (size_t i = static_cast<size_t>(parted) + 1; i < moves.size(); ++i)
    EXPECT_EQ(moves[i].rfind("G00 m=4 (-6150,0,", 0), 0u) << "after the parting cut: " << moves[i];
  // Before it no cut goes in to the axis behind the face.
  static const std::regex toAxis(R"re(^G01 .*->\((-\d+),0,0\))re");
  for (size_t i = 0; i < static_cast<size_t>(parted); ++i)
    EXPECT_FALSE(std::regex_search(moves[i], toAxis)) << "cut off before the parting cut: " << moves[i];
  const size_t simulatedPasses = threadPasses;
  bench.ui.boxes.clear();

  // The run on the controller simulator, from the workpiece zero point.
  PeerConfig c = SimulatorPeer();
  c.finalPauseMs = 0;
  c.feedTimeScale = 0.0002;
  StartInRealTime(bench, c);
  ConnectAtTheZeroPoint();
  if (HasFatalFailure()) return;
  bench.peer.ClearLogs();
  lastTarget = ProgramListLastTarget();
  err = CheckProgramListBeforeRun();
  if (err == 0) RunProgramListDirect(err);
  EXPECT_EQ(err, 0) << "run error at line " << gRunErrorLine;
  for (const auto& box : bench.ui.boxes) ADD_FAILURE() << "run: " << box.prompt;
  EXPECT_EQ(SentThreadPasses(), simulatedPasses);
  EXPECT_EQ(PeerPositionInHundredths(bench.peer), lastTarget);
  // Where the machine stood after each straight move since the last coupled
  // pass, from where it stands at the end back: the cross slide (the
  // controller's third axis) reaches the turning axis there, the part parted
  // off after its thread.
  const std::vector<PeerCommand> commands = bench.peer.Commands();
  const std::vector<PeerMotionRate> rates = bench.peer.MotionRates();
  ASSERT_LT(rates.size(), ControllerPeer::kMotionRatesKept);
  std::set<uint8_t> straight;
  for (const PeerMotionRate& r : rates) straight.insert(r.command);
  size_t afterThread = 0;
  bool threadSent = false;
  for (auto it = commands.rbegin(); it != commands.rend() && !threadSent; ++it) {
    threadSent = it->command == static_cast<uint8_t>(ZarnCommand::kSyncMove);
    if (!threadSent) afterThread += straight.count(it->command);
  }
  ASSERT_TRUE(threadSent);
  ASSERT_LE(afterThread, rates.size());
  std::array<int32_t, 5> stood = bench.peer.Position();
  double closest = 1e9;  // 1/100 mm from the turning axis
  for (size_t i = rates.size(); i-- > rates.size() - afterThread;) {
    closest = std::min(closest, std::fabs(static_cast<double>(stood[2]) * gAxisTravelPerStep[2] - gWorkZeroZ));
    for (size_t a = 0; a < stood.size(); ++a) stood[a] -= rates[i].delta[a];
  }
  EXPECT_LE(closest, 1.0) << "after the thread the blade stops " << closest / 100 << " mm from the axis";
  for (const std::string& v : bench.Violations()) ADD_FAILURE() << "peer: " << v;
}

}  // namespace

// ---- A run judged by its own path -------------------------------------------
//
// What the machine did is the controller simulator's trace (its --trace: each
// motion's end in its steps, in order, and each output change); what it
// should have done is the program's own path as the table simulation plays
// it. A row runs a program on the simulator program over its
// pseudo-terminal through the real run code, and compares the two whole:
// every point of the path within a step, in order, and the outputs in the
// same order. A stop and a resume in the middle may add only the way back
// to the start of the interrupted block: the path before the stop and after
// the resume together are the program's path.

namespace {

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

// A point of a path in the controller's steps (X, Y, Z), and where it came
// from: the line of the trace, an arc's reach (the most its points lie from
// its start, steps; 0 a straight move), a stop.
struct PathPoint {
  std::array<double, 3> at{};
  std::string line;
  double arcReach = 0;
  bool stopped = false;
  // A reference run of Z (command 58): the tool up at its switch.
  bool zReference = false;
};

// The simulation's program point (table units from the workpiece zero, Z
// upwards) in the controller's steps of the machine position it stands for.
std::array<double, 3> StepsOfProgramPoint(int32_t x, int32_t y, int32_t z) {
  const double machine[3] = {static_cast<double>(gWorkZeroX) + x, static_cast<double>(gWorkZeroY) + y,
                             static_cast<double>(gWorkZeroZ) - z};
  std::array<double, 3> out{};
  for (size_t a = 0; a < 3; ++a) out[a] = machine[a] / gStepFactor / gAxisTravelPerStep[a];
  return out;
}

// The program's own path: the end of each move and arc of the simulation's
// trace, and its relay states (bit n set: relay n + 1 on) as they changed.
std::vector<PathPoint> ProgramPath(const std::vector<std::string>& trace, std::vector<int>& relays) {
  static const std::regex to(R"(->\((-?\d+),(-?\d+),(-?\d+)\))");
  static const std::regex steps(R"( steps (\d+) )");
  std::vector<PathPoint> path;
  for (const std::string& t : trace) {
    if (t.rfind("relays ", 0) == 0) {
      const int shown = std::atoi(t.c_str() + 7);
      const int on = ~shown & 0xFF;
      if (relays.empty() || relays.back() != on) relays.push_back(on);
      continue;
    }
    const bool arc = t.rfind("arc", 0) == 0;
    if (!arc && t.rfind("G0", 0) != 0 && t.rfind("G33", 0) != 0) continue;
    std::smatch m;
    if (!std::regex_search(t, m, to)) continue;
    PathPoint p;
    p.at = StepsOfProgramPoint(std::stoi(m[1]), std::stoi(m[2]), std::stoi(m[3]));
    p.line = "simulation: " + t;
    if (arc && std::regex_search(t, m, steps)) {
      // A table unit a step along each axis at most.
      double perStep = 0;
      for (size_t a = 0; a < 3; ++a) perStep = std::max(perStep, 1.0 / gStepFactor / gAxisTravelPerStep[a]);
      p.arcReach = std::stod(m[1]) * perStep * std::sqrt(2.0);
    }
    path.push_back(p);
  }
  return path;
}

// What the machine did: the motions of the simulator's trace from line
// first on (its axes' steps), the point it stood at before them, and the
// relay states as they changed.
std::vector<PathPoint> MachinePath(const std::vector<std::string>& trace, size_t first, PathPoint& start,
                                   std::vector<int>& relays) {
  std::vector<PathPoint> path;
  int on = 0;
  for (size_t i = 0; i < trace.size(); ++i) {
    const std::string& t = trace[i];
    if (t.rfind("relay ", 0) == 0) {
      const int n = std::atoi(t.c_str() + 6);
      if (n >= 1 && n <= 8) on = t.find(" on") != std::string::npos ? on | (1 << (n - 1)) : on & ~(1 << (n - 1));
      if (i >= first && (relays.empty() || relays.back() != on)) relays.push_back(on);
      continue;
    }
    std::istringstream in(t);
    std::string kind;
    in >> kind;
    if (kind == "stream") in >> kind;  // "stream end"
    int command = 0;
    long x = 0, y = 0, z = 0;
    if (!(in >> command >> x >> y >> z)) continue;
    PathPoint p;
    p.at = {static_cast<double>(x), static_cast<double>(y), static_cast<double>(z)};
    p.line = "machine: " + t;
    p.stopped = t.find(" stopped") != std::string::npos && kind != "end";
    p.zReference = kind == "move" && command == 58;
    if (i < first) start = p;
    else path.push_back(p);
  }
  return path;
}

double Apart(const std::array<double, 3>& a, const std::array<double, 3>& b) {
  double d = 0;
  for (size_t i = 0; i < 3; ++i) d = std::max(d, std::abs(a[i] - b[i]));
  return d;
}

// Within a step: the host's targets are whole hundredths, each a whole
// number of steps.
constexpr double kOneStep = 1.0 + 1e-9;
double Tolerance() { return kOneStep; }

// How far p lies from the straight move a -> b (steps, on the worst axis of
// the nearest point).
double OffTheSegment(const std::array<double, 3>& p, const std::array<double, 3>& a, const std::array<double, 3>& b) {
  double len = 0, dot = 0;
  for (size_t i = 0; i < 3; ++i) {
    len += (b[i] - a[i]) * (b[i] - a[i]);
    dot += (p[i] - a[i]) * (b[i] - a[i]);
  }
  const double f = len > 0 ? std::clamp(dot / len, 0.0, 1.0) : 0.0;
  std::array<double, 3> q{};
  for (size_t i = 0; i < 3; ++i) q[i] = a[i] + f * (b[i] - a[i]);
  return Apart(p, q);
}

// Drops points that add nothing to a path: one where the path stands
// still, one on the straight way between its neighbours (a move cut in
// two, or two joined). A point where the path turns back stays.
std::vector<PathPoint> Corners(const std::vector<PathPoint>& path, const std::array<double, 3>& start, double tol) {
  std::vector<PathPoint> out;
  std::array<double, 3> last = start;
  for (const PathPoint& p : path) {
    if (Apart(p.at, last) <= tol && p.arcReach == 0 && !p.stopped && !p.zReference) continue;
    out.push_back(p);
    last = p.at;
  }
  for (size_t i = 0; i < out.size();) {
    const std::array<double, 3>& before = i == 0 ? start : out[i - 1].at;
    if (i + 1 < out.size() && out[i].arcReach == 0 && out[i + 1].arcReach == 0 && !out[i].stopped &&
        !out[i].zReference &&
        OffTheSegment(out[i].at, before, out[i + 1].at) <= tol) {
      double along = 0, len = 0;
      for (size_t a = 0; a < 3; ++a) {
        along += (out[i].at[a] - before[a]) * (out[i + 1].at[a] - before[a]);
        len += (out[i + 1].at[a] - before[a]) * (out[i + 1].at[a] - before[a]);
      }
      if (along >= 0 && along <= len) {
        out.erase(out.begin() + static_cast<std::ptrdiff_t>(i));
        if (i > 0) --i;
        continue;
      }
    }
    ++i;
  }
  return out;
}

std::string PointText(const std::array<double, 3>& p) {
  char text[96];
  std::snprintf(text, sizeof text, "(%.0f,%.0f,%.0f)", p[0], p[1], p[2]);
  return text;
}

// What a row allows of the machine's path beside the program's: a stop and
// its way back (resumed: the run goes on; ended: a stream's stop ends the
// run), and where a linked program goes on after it.
struct PathRules {
  bool stopResumed = false;
  bool stopEnds = false;
  // A linked program goes on at the start of the interrupted block's last
  // cycle (its resume search), and a record of several motions (a dosing
  // block) at its own start: any point run before. A program typed in the
  // editor goes on at the start of the interrupted block.
  bool linked = false;
};
struct PathStats {
  size_t stops = 0;
  size_t runTwice = 0;  // program points the resume ran again
};

// The machine's path against the program's, from where the run started
// (the machine's start; the simulation starts at its own start point, so the
// first move's start is not compared). "" when they are equal; else the first
// difference. With a stop the machine's path leaves the program's once,
// where it stopped (in a move, or as one ended), goes back by moves that stay
// between the stop and the start of the interrupted move (Z may go up as
// far as its reference; a linked program's way back goes up and over to
// its first record's point and to the block's cycle start) and runs on
// from there.
std::string ComparePaths(const std::vector<PathPoint>& program, const std::vector<PathPoint>& machine,
                         const std::array<double, 3>& start, const PathRules& rules, PathStats& stats) {
  const double tol = Tolerance();
  const std::vector<PathPoint> want = Corners(program, start, tol);
  const std::vector<PathPoint> got = Corners(machine, start, tol);
  stats = {};
  size_t w = 0;                        // the next program point to meet
  std::array<double, 3> from = start;  // the program point met last
  const auto pointAt = [&](size_t j) { return j == 0 ? start : want[j - 1].at; };  // j: 0 start, j: want[j-1]
  size_t g = 0;
  // Where a step of a linked program goes on, the run takes the tool up to
  // its reference first (the Z reference run before the outputs are set
  // again): the moves of the block then run above the program's path at
  // that height, over its X and Y, until Z goes down again.
  bool lifted = false;
  std::vector<std::array<double, 3>> above;  // where the machine went at that height
  const auto overAny = [&](const std::array<double, 3>& q) {
    for (const auto& a : above)
      if (std::abs(a[0] - q[0]) <= tol && std::abs(a[1] - q[1]) <= tol) return true;
    return false;
  };
  const auto onTheWayTo = [&](const std::array<double, 3>& q, size_t next) {
    if (next >= want.size()) return Apart(q, from) <= tol;
    return want[next].arcReach > 0 ? Apart(q, from) <= want[next].arcReach + tol
                                   : OffTheSegment(q, from, want[next].at) <= tol;
  };
  // Whether the machine goes on at got[k] after a stop at stopAt, the next
  // program point being w: at a point of the program's path from lowest on
  // whose way on it takes (a thread's passes come back to the same points),
  // or within a stretch of it that it runs again from there (a record's
  // start inside a straight stretch, the interrupted one up to the stop).
  // resumed: the program point met next, at: where it goes on from.
  const auto ResumesAt = [&](size_t k, const std::array<double, 3>& stopAt, size_t next, size_t lowest,
                             size_t& resumed, std::array<double, 3>& at) {
    const bool last = k + 1 >= got.size();
    for (size_t j = next + 1; j-- > lowest;) {
      if (Apart(got[k].at, pointAt(j)) > tol) continue;
      const bool goesOn = last || j >= want.size() || Apart(got[k + 1].at, want[j].at) <= tol ||
                          (want[j].arcReach > 0 ? Apart(got[k + 1].at, pointAt(j)) <= want[j].arcReach + tol
                                                : OffTheSegment(got[k + 1].at, pointAt(j), want[j].at) <= tol);
      if (!goesOn && rules.linked) continue;
      resumed = j;
      at = pointAt(j);
      return true;
    }
    // A linked program's step goes on from the reference height: the
    // machine goes down over a point of the path up to the one after the
    // interrupted move (whose way there it went over at that height), onto
    // it or along the stretch that leaves it.
    if (rules.linked && k > 0 && std::abs(got[k - 1].at[2]) <= tol && got[k].at[2] > tol) {
      for (size_t j = std::min(next + 1, want.size()) + 1; j-- > lowest;) {
        const std::array<double, 3>& p = pointAt(j);
        if (OffTheSegment(p, got[k - 1].at, got[k].at) > tol) continue;
        if (Apart(got[k].at, p) <= tol) {
          resumed = j;
          at = p;
          return true;
        }
        if (j >= want.size() || want[j].arcReach > 0 || OffTheSegment(got[k].at, p, want[j].at) > tol) continue;
        const bool atItsEnd = Apart(got[k].at, want[j].at) <= tol;
        resumed = atItsEnd ? j + 1 : j;
        at = atItsEnd ? want[j].at : got[k].at;
        return true;
      }
    }
    // A way down along the interrupted stretch itself, over the stop and
    // on: the machine runs it again from the stop at the latest.
    if (k > 0 && next < want.size() && want[next].arcReach == 0 &&
        OffTheSegment(stopAt, got[k - 1].at, got[k].at) <= tol &&
        OffTheSegment(got[k].at, pointAt(next), want[next].at) <= tol &&
        Apart(got[k].at, want[next].at) + tol < Apart(stopAt, want[next].at)) {
      const bool atItsEnd = Apart(got[k].at, want[next].at) <= tol;
      resumed = atItsEnd ? next + 1 : next;
      at = atItsEnd ? want[next].at : got[k].at;
      return true;
    }
    if (last) return false;
    for (size_t j = std::min(next, want.size() - 1) + 1; j-- > lowest;) {
      if (want[j].arcReach > 0) continue;
      const std::array<double, 3>& end = j == next ? stopAt : want[j].at;
      if (OffTheSegment(got[k].at, pointAt(j), end) > tol || Apart(got[k].at, want[j].at) <= tol) continue;
      if (Apart(got[k + 1].at, want[j].at) > tol && OffTheSegment(got[k + 1].at, got[k].at, want[j].at) > tol)
        continue;
      // Going on towards the stretch's end, not back along it.
      if (Apart(got[k + 1].at, want[j].at) > Apart(got[k].at, want[j].at) + tol) continue;
      resumed = j;
      at = got[k].at;
      return true;
    }
    return false;
  };
  while (g < got.size()) {
    const PathPoint& p = got[g];
    if (p.zReference && !lifted) {
      lifted = true;
      above.clear();
    }
    if (lifted && std::abs(p.at[2]) <= tol) {
      above.push_back(p.at);
      ++g;
      continue;
    }
    if (lifted) {
      // Down again: onto a point of the program's path whose way there the
      // machine went over at the reference height, or onto the way to the
      // program's next point.
      lifted = false;
      size_t k = w;
      while (k < want.size() && Apart(p.at, want[k].at) > tol && overAny(want[k].at)) ++k;
      if (k < want.size() && Apart(p.at, want[k].at) <= tol && (k == w || overAny(want[k].at))) {
        from = want[k].at;
        w = k + 1;
        ++g;
        continue;
      }
      if (w < want.size() && overAny(from) && onTheWayTo(p.at, w)) {
        ++g;
        continue;
      }
      // Lifted for the stop's way back, met here before any stop: the stop
      // came as the last move ended, and the machine goes down onto the
      // point it goes on from.
      if (rules.stopResumed && stats.stops == 0) {
        ++stats.stops;
        size_t resumed = w;
        std::array<double, 3> at = from;
        if (ResumesAt(g, from, w, rules.linked ? 0 : (w == 0 ? 0 : w - 1), resumed, at)) {
          stats.runTwice = resumed > w ? 0 : w - resumed;
          from = at;
          w = resumed;
          ++g;
          continue;
        }
      }
      return "from the reference height the machine went down to " + PointText(p.at) + " (" + p.line +
             "), off the program's path; its next point is " +
             (w < want.size() ? PointText(want[w].at) + " (" + want[w].line + ")" : std::string("none"));
    }
    if (w < want.size() && Apart(p.at, want[w].at) <= tol && !p.stopped) {
      from = want[w].at;
      ++w;
      ++g;
      continue;
    }
    // Through the program's next point and on along the same line (a move
    // that continues the stretch, a reference run up from its end): the
    // point is met on the way.
    if (w < want.size() && g > 0 && Apart(p.at, want[w].at) > tol && Apart(got[g - 1].at, want[w].at) > tol &&
        OffTheSegment(want[w].at, got[g - 1].at, p.at) <= tol && onTheWayTo(got[g - 1].at, w)) {
      from = want[w].at;
      ++w;
      continue;
    }
    const bool onTheWay = w < want.size() && onTheWayTo(p.at, w);
    if (onTheWay && !p.stopped) {
      // A chord of an arc, or a straight move the controller ran in parts.
      ++g;
      continue;
    }
    const bool stopHere = p.stopped && (onTheWay || Apart(p.at, from) <= tol);
    if ((rules.stopResumed || rules.stopEnds) && stats.stops == 0 && (stopHere || g > 0)) {
      // The stop: in this move (p where it stopped) or as the last one ended
      // (the machine left the path at the point before).
      ++stats.stops;
      const std::array<double, 3> stopAt = stopHere ? p.at : got[g - 1].at;
      if (rules.stopEnds) {
        if (stopHere && g + 1 == got.size()) return "";
        return "after the stop that ends the stream at " + PointText(stopAt) + " the machine went on to " +
               PointText(got[stopHere ? g + 1 : g].at);
      }
      // The resume points: the start of the interrupted move, or of the one
      // that had just ended; for a linked program any point run before.
      const size_t lowest = rules.linked ? 0 : (stopHere || w == 0 ? w : w - 1);
      size_t k = stopHere ? g + 1 : g;
      size_t resumed = SIZE_MAX;
      std::array<double, 3> resumedAt = from;
      for (; k < got.size() && resumed == SIZE_MAX; ++k) {
        if (ResumesAt(k, stopAt, w, lowest, resumed, resumedAt)) break;
        resumed = SIZE_MAX;
        const std::array<double, 3> back = pointAt(lowest);
        for (size_t a = 0; a < 3; ++a) {
          const bool inside =
              rules.linked ? (a != 2 || got[k].at[2] <= std::max(stopAt[2], back[2]) + tol)
                           : (got[k].at[a] <= std::max(stopAt[a], back[a]) + tol &&
                              (a == 2 || got[k].at[a] >= std::min(stopAt[a], back[a]) - tol));
          if (!inside)
            return "after the stop at " + PointText(stopAt) + " the way back leaves for " + PointText(got[k].at) +
                   " (" + got[k].line + "), the interrupted move starts at " + PointText(from);
        }
      }
      if (resumed == SIZE_MAX)
        return "after the stop at " + PointText(stopAt) + " the machine never came back to " + PointText(from) +
               ", the start of the interrupted move";
      stats.runTwice = resumed > w ? 0 : w - resumed;
      from = resumedAt;
      w = resumed;
      g = k + 1;
      continue;
    }
    if (w >= want.size())
      return "the machine ran on beyond the program's end: " + p.line + " " + PointText(p.at);
    const PathPoint& next = want[w];
    return "point " + std::to_string(w + 1) + " of the program's path " + PointText(next.at) + " (" + next.line +
           "): the machine went to " + PointText(p.at) + " (" + p.line + ") from " + PointText(from);
  }
  // A stop that ends the run (a stream's) as a move ended: the machine ends
  // on the program's path, short of its end.
  if (rules.stopEnds && w < want.size() && !got.empty() && (Apart(got.back().at, from) <= tol || onTheWayTo(got.back().at, w))) {
    ++stats.stops;
    return "";
  }
  if (w < want.size())
    return "the machine ended at " + PointText(got.empty() ? start : got.back().at) + " short of point " +
           std::to_string(w + 1) + " of " + std::to_string(want.size()) + " of the program's path " +
           PointText(want[w].at) + " (" + want[w].line + ")";
  return "";
}

enum class RunMode { kDirect, kSpooled, kLookAhead, kSingleStep };
const char* RunModeName(RunMode m) {
  switch (m) {
    case RunMode::kDirect: return "direct";
    case RunMode::kSpooled: return "spooled";
    case RunMode::kLookAhead: return "lookahead";
    case RunMode::kSingleStep: return "singlestep";
  }
  return "";
}

// A row: an example of "Beispiele" (or "" for the README's part, or a typed
// program), a generation, a run mode, with a stop or without.
struct RunPathCase {
  std::string part;
  const char* din = nullptr;
  const char* dinName = "";
  bool thread = false;  // DrawThreadPart's drawing
  // Program records as the program list holds them, in place of a drawing.
  const std::vector<std::string>* records = nullptr;
  bool newest = true;
  RunMode mode = RunMode::kDirect;
  bool stop = false;
};

std::string RunPathName(const RunPathCase& c) {
  std::string name = c.din || c.records ? std::string(c.dinName)
                     : c.thread ? std::string("ThreadPart")
                     : !c.part.empty() ? c.part
                                       : std::string("ReadmePart");
  name += std::string("_") + (c.newest ? "newest" : "standard") + "_" + RunModeName(c.mode) + (c.stop ? "_stop" : "");
  for (char& ch : name)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return name;
}

void PrintTo(const RunPathCase& c, std::ostream* os) { *os << RunPathName(c); }

// A thread alone, drawn as a turner draws one (the dialect has no thread
// word to type): M20 x 1.5 on 15 mm of a bar of 30 mm, its passes coupled
// to the spindle.
void DrawThreadPart() {
  NewTurningDrawingOf(1500, 7000);
  DrawLine(3, 0, 1000, -1500, 1000);
  Assign({3, 16, 100, 92, 10, 150}, 0, 1000);
}

// A dosing program: the dispenser on relay 3, one level 0.5 mm deep, a bead
// of 20 mm along X laid with the dispenser on, and off again at its end.
const std::vector<std::string> kDosingRecords = {
    "36 line=1", "36 line=1", "314 line=1 p2=4", "324 line=2 x=1000 z=50 u=50 v1=300", "1 line=2 mask=1 x=3000 feed=10",
    "338 line=2", "326 line=3", "99 line=4"};

// The rows: every example the program ships (the list the examples test
// takes its rows from), the README's part and the typed programs, on both
// generations, in each run mode, without and with a stop. The spooled and
// the look-ahead run are the newest generation's streams; the older one
// streams without look-ahead.
std::vector<RunPathCase> RunPathRows() {
  std::vector<RunPathCase> parts;
  for (const std::string& name : ExampleNames()) parts.push_back({name});
  parts.push_back({""});
  parts.push_back({"", kArcsProgram, "ArcsProgram"});
  parts.push_back({"", kDwellsProgram, "DwellsProgram"});
  parts.push_back({"", nullptr, "", true});
  parts.push_back({"", nullptr, "DosingProgram", false, &kDosingRecords});
  std::vector<RunPathCase> rows;
  for (const RunPathCase& p : parts)
    for (const bool newest : {true, false})
      for (const RunMode mode : {RunMode::kDirect, RunMode::kSpooled, RunMode::kLookAhead, RunMode::kSingleStep}) {
        if (!newest && mode == RunMode::kLookAhead) continue;
        for (const bool stop : {false, true}) {
          RunPathCase c = p;
          c.newest = newest;
          c.mode = mode;
          c.stop = stop;
          rows.push_back(c);
        }
      }
  return rows;
}

class RunPathTest : public FirstStartRow<RunPathCase> {};

TEST_P(RunPathTest, TheMachineRunsTheProgramsOwnPath) {
  const RunPathCase& row = GetParam();
  int16_t err = 0;
  if (row.records != nullptr) {
    // Dosing is a table machine's: the bead goes down onto the workpiece,
    // whose zero points (the machine's and the simulation's) stand at X, Y
    // 100 mm and 10 mm above the end of Z's travel.
    gMachineIsLathe = 0;
    gLatheMode = 0;
    gZeroPointTable[1].x = gSimZeroPoint[0] = 10000;
    gZeroPointTable[1].y = gSimZeroPoint[1] = 10000;
    gZeroPointTable[1].z -= 1000;
    gSimZeroPoint[2] = gZeroPointTable[1].z;
    ComputeCurrentWorkZeroPoint();
    bench.WriteRecords(*row.records);
    gProgramOutdated = 0;
  } else if (row.din == nullptr) {
    PartIntoTheDrawing(row.part, row.thread);
    if (HasFatalFailure()) return;
    LinkDrawingToProgram(err);
    ASSERT_EQ(err, 0);
    bench.ui.boxes.clear();
    gProgramOutdated = 0;
  }

  const std::string tracePath = bench.folders.root() + "/machine.trace";
  // Fast enough for the rows to stay within the test's bound, slow enough
  // for a stop to meet a motion under way.
  TracedSimulator sim(tracePath, row.newest, row.stop ? "0.01" : "0.002");
  const std::string device = sim.Device();
  ASSERT_FALSE(device.empty()) << "the simulator printed no terminal";
  bench.peer.Stop();
  bench.devices.reset();
  bench.clock.RunInRealTime();
  bench.qtPort = std::make_unique<QtZarnSerialPort>();
  bench.qtPort->SetCommPort(device);
  bench.hid = std::make_unique<FakeHidBackend>();
  bench.devices = std::make_unique<ZarnLinkDevices>(bench.clock, *bench.qtPort, *bench.hid);
  bench.UseLinkUploads();
  ConnectAtTheZeroPoint();
  if (HasFatalFailure()) return;

  EditorHooks editor;
  ScopedPort<DrawingFileHooks> editorScope(FileHooksPort(), &editor);
  if (row.din != nullptr) {
    TypeIntoTheEditor(editor, "typed.znc", row.din);
    if (HasFatalFailure()) return;
  }
  Simulate();
  ASSERT_EQ(gSimErrorLine, 0) << (bench.ui.boxes.empty() ? "" : bench.ui.boxes.back().prompt);
  std::vector<int> programRelays;
  const std::vector<PathPoint> program = ProgramPath(simTrace, programRelays);
  ASSERT_FALSE(program.empty());
  bench.ui.boxes.clear();

  if (row.din != nullptr) {
    ASSERT_EQ(bench.CompileDin(row.din), 0);
    gProgramFromDinText = -1;
  }
  if (row.records != nullptr) {
    gRunMainWindowMode = 2;
    gProgramFromDinText = -1;
  }
  gSpoolerOn = row.mode == RunMode::kSpooled || row.mode == RunMode::kLookAhead ? -1 : 0;
  gLookAheadActive = row.mode == RunMode::kLookAhead ? -1 : 0;
  gStepMode = row.mode == RunMode::kSingleStep ? -1 : 0;
  if (row.mode == RunMode::kSingleStep) bench.FeedKeys(std::vector<std::string>(4000, "F5"));
  gZarnWithZAxis = -1;
  gZarnAbortRequested = 0;
  // The machine stands still at the zero point: its trace so far is the way
  // there.
  ASSERT_TRUE(Eventually([&] { return !sim.Lines().empty(); }, 5000));
  const size_t before = sim.Lines().size();

  std::atomic<bool> done{false}, stopSent{false}, stopAnswered{false}, stopInWait{false};
  std::thread stopper;
  if (row.stop) {
    // The stop at a drawn point: once the machine has run half the
    // program's points, Escape, "Nein" to the question, and "Start" in the
    // pause.
    bench.question.onAsk = [&] {
      if (stopSent && !stopAnswered) {
        bench.question.answers.push_front(kAnswerNo);
        stopAnswered = true;
      }
    };
    bench.AnswerPauses({1});
    const size_t half = before + program.size() / 2;
    stopper = std::thread([&, half] {
      const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
      while (!done && std::chrono::steady_clock::now() < limit && sim.Lines().size() < half)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
      // In a motion, not in a step's wait for its key, which a stop ends.
      while (!done && std::chrono::steady_clock::now() < limit && gWaitingForRunModeKey != 0)
        std::this_thread::yield();
      if (done) return;
      stopSent = true;
      gZarnUserInterrupt = -1;
      RequestZarnStop(ZarnStopKind::kStop);
      stopInWait = gWaitingForRunModeKey != 0;
    });
  }
  const auto started = std::chrono::steady_clock::now();
  err = CheckProgramListBeforeRun();
  const bool refused = err == kRunRefusedAndSaid;
  if (err == 0) {
    if (ZarnRunIsSpooled())
      RunProgramListSpooled(err);
    else
      RunProgramListDirect(err);
  }
  done = true;
  if (stopper.joinable()) stopper.join();
  TakeZarnStopRequest();
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  bench.qtPort->Close();
  sim.Stop();
  if (refused) {
    // The older generation cuts no thread: the program is refused before
    // its first byte, and the machine stays where it stood.
    std::printf("path %s: refused before the first byte: %s\n", RunPathName(row).c_str(),
                bench.ui.boxes.empty() ? "" : bench.ui.boxes.back().prompt.c_str());
    EXPECT_FALSE(row.newest) << "refused on the newest generation";
    EXPECT_EQ(sim.Lines().size(), before);
    return;
  }
  std::vector<std::string> faults;
  if (err != 0) faults.push_back("run error " + std::to_string(err) + " at line " + std::to_string(gRunErrorLine));
  if (gSpoolStreamOpen != 0) faults.push_back("the stream was left open");

  const std::vector<std::string> trace = sim.Lines();
  PathPoint start;
  std::vector<int> machineRelays;
  const std::vector<PathPoint> machine = MachinePath(trace, before, start, machineRelays);
  // A stream stopped is ended (the spooled run goes on after no stop): the
  // machine's path is the program's up to where it stopped.
  const bool streamed = row.mode == RunMode::kSpooled || row.mode == RunMode::kLookAhead;
  PathRules rules;
  // A stop in a step's wait for its key ends the run as a stream's does.
  const bool stopEnds = streamed || stopInWait;
  rules.stopResumed = row.stop && !stopEnds;
  rules.stopEnds = row.stop && stopEnds;
  rules.linked = row.din == nullptr;
  PathStats stats;
  const std::string difference = ComparePaths(program, machine, start.at, rules, stats);
  size_t blocks = 0;
  for (size_t i = before; i < trace.size(); ++i) blocks += trace[i].rfind("block ", 0) == 0;
  std::printf("path %s: %s (%zu program points, %zu machine motions, %zu of them streamed, %zu stops, %zu points run "
              "again, %.1f s)\n",
              RunPathName(row).c_str(), difference.empty() ? "equal" : difference.c_str(), program.size(),
              machine.size(), blocks, stats.stops, stats.runTwice, seconds);
  // The run goes out as the mode says: a stream only in the streaming modes.
  if (!streamed && blocks != 0) faults.push_back("a stream in a run that streams nothing");
  if (!difference.empty()) faults.push_back("path: " + difference);
  // A stop as one move has ended leaves the machine at the next one's
  // start, where the run goes on: asked about, it shows in no motion.
  if (row.stop && stats.stops != 1 && !(stats.stops == 0 && stopAnswered && !stopEnds))
    faults.push_back("the stop met the run after its end");
  if (row.stop && !stopEnds && !stopAnswered) faults.push_back("no question after the stop");
  // The outputs in the same order; the run switches all off at its end.
  if (!machineRelays.empty() && machineRelays.back() == 0 && (programRelays.empty() || programRelays.back() != 0))
    machineRelays.pop_back();
  if (rules.stopResumed) {
    // The stop switches the outputs off, and the resume switches them on
    // again as they were.
    for (size_t i = 1; i + 1 < machineRelays.size(); ++i)
      if (machineRelays[i] == 0 && machineRelays[i + 1] == machineRelays[i - 1] && machineRelays[i - 1] != 0) {
        machineRelays.erase(machineRelays.begin() + static_cast<std::ptrdiff_t>(i),
                            machineRelays.begin() + static_cast<std::ptrdiff_t>(i + 2));
        break;
      }
  }
  bool relaysAlike = machineRelays == programRelays;
  if (rules.stopEnds) {
    // A stop that ends the stream ends the outputs where it came: the
    // machine switched the program's first ones, in order, and none is left
    // on at the end.
    std::vector<int> upToTheStop = machineRelays;
    if (!upToTheStop.empty() && upToTheStop.back() == 0) upToTheStop.pop_back();
    relaysAlike = upToTheStop.size() <= programRelays.size() &&
                  std::equal(upToTheStop.begin(), upToTheStop.end(), programRelays.begin()) &&
                  (machineRelays.empty() || machineRelays.back() == 0);
  }
  if (!relaysAlike)
    faults.push_back("relays: the machine's " + ::testing::PrintToString(machineRelays) + ", the program's " +
                     ::testing::PrintToString(programRelays) + (rules.stopEnds ? " (up to the stop)" : ""));
  if (faults.empty()) return;
  std::string all;
  for (const std::string& f : faults) all += (all.empty() ? "" : "; ") + f;
  ADD_FAILURE() << all;
}

INSTANTIATE_TEST_SUITE_P(Programs, RunPathTest, ::testing::ValuesIn(RunPathRows()),
                         [](const ::testing::TestParamInfo<RunPathCase>& info) { return RunPathName(info.param); });

}  // namespace
