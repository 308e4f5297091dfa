// "Zeitaufwand" against the controller simulator's run: the time the
// simulation gives a program is the time the machine takes for it, the
// README's part run on both generations, its halts for the tools and the
// thread's passes at the spindle the run gives them.
#include <gtest/gtest.h>

#include "first_start.h"

namespace examples {
namespace {

// ---- "Zeitaufwand" against the controller simulator's run ----------------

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

}  // namespace
}  // namespace examples
