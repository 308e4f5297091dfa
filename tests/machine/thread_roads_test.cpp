// A turned thread from the drawing to the machine: a thread line on a
// turning drawing and its technology, linked as the user links it, run on
// the controller peer, judged by where the peer's tool stood on each
// cutting pass. The thread lies on its line's radius and is cut down by its
// technology's depth; the radius comes into the program once, through the
// technology's zero shift, however the thread is given and cut.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <fstream>
#include <sstream>

#include "cam/linker/link_driver.h"
#include "core/records/element_record.h"
#include "core/state.h"
#include "core/stores/record_access.h"
#include "core/stores/stores.h"
#include "linker_fixture.h"
#include "files/state.h"
#include "machine/link/connection.h"
#include "machine/link/function_state.h"
#include "machine/link/link_env.h"
#include "machine/run/din_state.h"
#include "machine/run/program_run.h"
#include "machine/run/run_state.h"
#include "machine/settings_names.h"
#include "machine/spool/spool_state.h"
#include "machine/state.h"
#include "run_fixture.h"
#include "peer_transports.h"
#include "platform_qt/qt_serial_port.h"
#include "startup/state.h"
#include "support/simulator_process.h"

namespace {

constexpr int16_t kThreadRoadKind = 16, kThreadRoadGroove = 128;

struct ThreadRoad {
  const char* name;
  const char* generation;  // the peer's controller generation
  bool lathe;              // a lathe (record 700) or a table with the U axis (records 624..698)
  bool spooled;
  bool afterGroove;        // the thread the second technology, after a groove
  int32_t radius, length;  // the thread line: at this radius from 0 to -length (1/100 mm)
  int16_t pitch;
  int32_t depth, infeed;
};

void PrintTo(const ThreadRoad& r, std::ostream* out) { *out << r.name; }

// Each way a thread reaches the machine. The README's M20 x 1.5 (a standard
// thread: its list puts the radius 10 into the zero shift, the depth
// overwritten with 0.92) and a thread whose pitch and radius were typed.
const ThreadRoad kRoads[] = {
    {"standard thread, lathe, direct", "newest", true, false, false, 1000, 1500, 150, 92, 10},
    {"standard thread, lathe, spooled", "newest", true, true, false, 1000, 1500, 150, 92, 10},
    {"standard thread after a groove, lathe, direct", "newest", true, false, true, 1000, 1500, 150, 92, 10},
    {"standard thread after a groove, lathe, spooled", "newest", true, true, true, 1000, 1500, 150, 92, 10},
    {"typed pitch, lathe, direct", "newest", true, false, false, 1200, 2000, 200, 123, 10},
    {"typed pitch, lathe, spooled", "newest", true, true, false, 1200, 2000, 200, 123, 10},
    {"standard thread, U axis, direct", "newest", false, false, false, 1000, 1500, 150, 92, 10},
    {"standard thread, U axis, older controller", "table", false, false, false, 1000, 1500, 150, 92, 10},
};

class ThreadRoadBench : public LinkerTest {
 protected:
  void TearDown() override {
    bench.reset();
    gSpoolerOn = 0;
    LinkerTest::TearDown();
  }

  // The drawing and its technologies as the technology window stores them:
  // the zero shift the thread's radius, its pitch and its depth.
  void DrawAndLink(const ThreadRoad& r) {
    gLatheMode = -1;
    gMachineIsLathe = r.lathe ? -1 : 0;
    gStockOuterRadius = 1600;
    int16_t number = 2;
    if (r.afterGroove) {
      TechnoRecord groove = PlainTechno(number++, 2);
      groove.machiningKind = kThreadRoadGroove;
      groove.safetyDistance = 300;
      groove.totalDepth = 150;
      groove.partialInfeed = 50;
      groove.pathCorrection = 1;
      groove.toolDiameter = 300;
      AddMarker(AddTechno(groove), -1800, r.radius);
      AddElement(kElParting, 2, -1800, r.radius, 300, 150);
    }
    TechnoRecord thread = PlainTechno(number, 3);
    thread.machiningKind = kThreadRoadKind;
    thread.safetyDistance = 300;
    thread.totalDepth = r.depth;
    thread.partialInfeed = r.infeed;
    thread.zZeroShift = r.radius;
    thread.threadPitch = r.pitch;
    AddMarker(AddTechno(thread), -r.length, r.radius);
    AddElement(kElLine, 3, 0, r.radius, -r.length, r.radius);
    int16_t err = 0;
    LinkDrawingToProgram(err);
    ASSERT_EQ(err, 0);
    for (int32_t i = 0; i <= gProgramLastIndex; ++i) program.push_back(RecordAt(i));
  }

  // The controller peer in the test, the trace of every motion collected.
  void StartPeer(const ThreadRoad& r) {
    bench = std::make_unique<RunBench>();
    bench->WriteControllerErrorFile();
    ASSERT_TRUE(bench->StartRun(r.generation));
    PeerConfig c = bench->peer.Config();
    c.trace = [this](const std::string& line) {
      std::lock_guard<std::mutex> lock(traceLock);
      trace.push_back(line);
    };
    bench->peer.SetConfig(c);
  }

  // The controller simulator program in its place, on its own terminal,
  // connected as the manual control connects it.
  void StartSimulatorProgram(SimulatorProcess& sim) {
    bench = std::make_unique<RunBench>();
    bench->WriteControllerErrorFile();
    const std::string device = sim.Device();
    ASSERT_FALSE(device.empty()) << "the simulator printed no terminal";
    bench->peer.Stop();
    bench->devices.reset();
    bench->clock.RunInRealTime();
    bench->qtPort = std::make_unique<QtZarnSerialPort>();
    bench->qtPort->SetCommPort(device);
    bench->hid = std::make_unique<FakeHidBackend>();
    bench->devices = std::make_unique<ZarnLinkDevices>(bench->clock, *bench->qtPort, *bench->hid);
    bench->UseLinkUploads();
    ConnectZarnController();
    ASSERT_EQ(gZarnConnected, -1);
    gZarnWithZAxis = -1;
  }

  // The linked list run on the connected controller.
  void Run(const ThreadRoad& r) {
    gMachineIsLathe = r.lathe ? -1 : 0;
    gSpoolerOn = r.spooled ? -1 : 0;
    // The work zero on the turning axis, the bar's face in the middle of the travel.
    gWorkZeroX = 20000;
    gWorkZeroZ = 4000;
    axisZ = gWorkZeroZ;
    // The U axis turns the part on a table: ten turns of the thread fit.
    if (!r.lathe) gZarnAxisTravel[3] = 10000000;
    for (size_t i = 0; i < program.size(); ++i) {
      int16_t slot = 0, block = 0, full = 0;
      SeekProgramRecord(static_cast<int32_t>(i), slot, block, -1, full);
      gProgramStore[slot] = program[i];
      gProgramStore.MarkCurrentBlockChanged();
    }
    gProgramLastIndex = static_cast<int32_t>(program.size()) - 1;
    gProgramFromDinText = 0;
    gRunMainWindowMode = 1;
    gZarnAbortRequested = 0;
    int16_t err = CheckProgramListBeforeRun();
    ASSERT_EQ(err, 0) << "refused before the run: " << Boxes();
    if (r.spooled)
      RunProgramListSpooled(err);
    else
      RunProgramListDirect(err);
    ASSERT_EQ(err, 0) << "run error at line " << gRunErrorLine << ": " << Boxes();
  }

  std::string Boxes() const {
    std::string said;
    for (const auto& b : bench->ui.boxes) said += b.prompt + "\n";
    return said;
  }

  // The tool's distance from the turning axis on each cutting pass (a
  // motion that turns the part: the coupled move of a lathe, a U move on a
  // table), in 1/100 mm.
  std::vector<int32_t> PassRadii() {
    std::lock_guard<std::mutex> lock(traceLock);
    return PassRadii(trace);
  }
  std::vector<int32_t> PassRadii(const std::vector<std::string>& lines) const {
    std::vector<int32_t> radii;
    double u = 0;
    for (const std::string& line : lines) {
      std::istringstream in(line);
      std::string kind;
      int command = 0;
      double at[5] = {};
      in >> kind;
      if (kind == "stream") in >> kind;
      if (kind != "move" && kind != "block" && kind != "end") continue;
      if (!(in >> command >> at[0] >> at[1] >> at[2] >> at[3] >> at[4])) continue;
      if (command == 76 || at[3] != u)
        radii.push_back(static_cast<int32_t>(std::lround(axisZ - at[2] * gAxisTravelPerStep[2])));
      u = at[3];
    }
    return radii;
  }

  std::unique_ptr<RunBench> bench;
  std::vector<ProgramRecord> program;
  std::mutex traceLock;
  std::vector<std::string> trace;
  int32_t axisZ = 0;
};

class ThreadRoadTest : public ThreadRoadBench, public ::testing::WithParamInterface<ThreadRoad> {};

TEST_P(ThreadRoadTest, ThePassesCutFromTheThreadsRadiusDownByItsDepth) {
  const ThreadRoad& r = GetParam();
  DrawAndLink(r);
  if (HasFatalFailure()) return;
  StartPeer(r);
  if (HasFatalFailure()) return;
  Run(r);
  if (HasFatalFailure()) return;
  EXPECT_TRUE(bench->peer.WaitIdle());
  const std::vector<int32_t> radii = PassRadii();
  ASSERT_GE(radii.size(), 3u) << ::testing::PrintToString(trace);
  // The first pass one infeed into the thread, the last at its depth; none
  // outside the thread, none deeper than it.
  EXPECT_EQ(radii.front(), r.radius - r.infeed) << ::testing::PrintToString(radii);
  EXPECT_EQ(radii.back(), r.radius - r.depth) << ::testing::PrintToString(radii);
  EXPECT_TRUE(std::all_of(radii.begin(), radii.end(),
                          [&](int32_t at) { return at < r.radius && at >= r.radius - r.depth; }))
      << ::testing::PrintToString(radii);
}

// The README's part as far as its thread (the groove, then the thread M20 x
// 1.5 with its depth 0.92) on the controller simulator program, judged by
// the simulator's own trace: the 14 passes and 2 spring passes cut from
// r 9.90 down to r 9.08, on the drawn thread.
TEST_F(ThreadRoadBench, TheReadmesThreadOnTheControllerSimulatorProgram) {
  const ThreadRoad readme{"README", "newest", true, false, true, 1000, 1500, 150, 92, 10};
  DrawAndLink(readme);
  if (HasFatalFailure()) return;
  const std::string tracePath = folders.root() + "/machine.trace";
  {
    SimulatorProcess sim({"--no-link", "--quiet", "--time-scale", "0.002", "--trace", tracePath.c_str(), "--newest"});
    StartSimulatorProgram(sim);
    if (HasFatalFailure()) return;
    Run(readme);
    if (HasFatalFailure()) return;
    bench->qtPort->Close();
  }  // stopped: its trace is written to the end
  std::vector<std::string> lines;
  std::ifstream in(tracePath);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  const std::vector<int32_t> radii = PassRadii(lines);
  ASSERT_EQ(radii.size(), 16u) << ::testing::PrintToString(lines);
  EXPECT_EQ(radii.front(), 990);
  EXPECT_EQ(radii[13], 908);
  EXPECT_EQ(radii.back(), 908);
}

INSTANTIATE_TEST_SUITE_P(Roads, ThreadRoadTest, ::testing::ValuesIn(kRoads),
                         [](const ::testing::TestParamInfo<ThreadRoad>& info) {
                           std::string n;
                           for (const char* c = info.param.name; *c != '\0'; ++c)
                             n += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                           return n;
                         });

}  // namespace
