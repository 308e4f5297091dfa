// A run judged by its own path. What the machine did is the controller
// simulator's trace (its --trace: each motion's end in its steps, in order,
// and each output change); what it should have done is the program's own
// path as the table simulation plays it. A row runs a program on the
// simulator program over its pseudo-terminal through the real run code, and
// compares the two whole (support/path_check.h): every point of the path
// within a step, in order, and the outputs in the same order. A stop and a
// resume in the middle may add only the way back to the start of the
// interrupted block: the path before the stop and after the resume together
// are the program's path.
#include <gtest/gtest.h>

#include "first_start.h"
#include "support/path_check.h"

namespace examples {
namespace {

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
  // The halts for the operator (M05) the program makes: each answered
  // "Start", in the simulation and on the machine.
  int halts = 0;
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

// A shoulder turned twice, the second time 15 mm further along the turning
// axis by a zero shift (G54) between the two: the same words cut elsewhere.
constexpr const char* kShiftProgram =
    "G00 X30 Z2\r\nG01 X20 Z0 F30\r\nG01 Z-10\r\nG00 X30\r\nG54 Z-15\r\nG00 Z2\r\nG01 X20 Z0\r\n"
    "G01 Z-10\r\nG00 X40\r\n";

// A shoulder turned with a halt for the operator (M05) on the way in,
// answered "Start".
constexpr const char* kHaltProgram = "G00 X30 Z-3\r\nG01 X24 F30\r\nM05\r\nG01 Z-20 F30\r\nG00 X40\r\n";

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
  parts.push_back({"", kShiftProgram, "ShiftProgram"});
  RunPathCase halt{"", kHaltProgram, "HaltProgram"};
  halt.halts = 1;
  parts.push_back(halt);
  parts.push_back({"", nullptr, "", true});
  parts.push_back({"", nullptr, "DosingProgram", false, &kDosingRecords});
  std::vector<RunPathCase> rows;
  for (const RunPathCase& p : parts)
    for (const bool newest : {true, false})
      for (const RunMode mode : {RunMode::kDirect, RunMode::kSpooled, RunMode::kLookAhead, RunMode::kSingleStep}) {
        if (!newest && mode == RunMode::kLookAhead) continue;
        for (const bool stop : {false, true}) {
          // The halts are answered where they come; a stop comes in a motion.
          if (stop && p.halts != 0) continue;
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

  // The stop's points, as the program's points run before it: half, and
  // where a stop there met no motion (it came as a move ended, in a dwell
  // or after the end) the points on either side of half in turn, eight
  // points at most.
  std::vector<size_t> stopAt;
  for (size_t attempt = 0;; ++attempt) {
    const std::string tracePath = bench.folders.root() + "/machine" + std::to_string(attempt) + ".trace";
    // Fast enough for the rows to stay within the test's bound, slow enough
    // for a stop to meet a motion under way.
    TracedSimulator sim(tracePath, row.newest, row.stop ? "0.01" : "0.002");
    const std::string device = sim.Device();
    ASSERT_FALSE(device.empty()) << "the simulator printed no terminal";
    UseSimulatorTerminal(bench, device);
    ConnectAtTheZeroPoint();
    if (HasFatalFailure()) return;

    EditorHooks editor;
    ScopedPort<DrawingFileHooks> editorScope(FileHooksPort(), &editor);
    if (row.din != nullptr) {
      TypeIntoTheEditor(editor, "typed.znc", row.din);
      if (HasFatalFailure()) return;
    }
    // The simulation's "continue" at each halt: Return.
    for (int i = 0; i < row.halts; ++i) clock.script.push_back({ScriptClock::Step::kContinue, 13});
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
    // "Start" in the pause of each halt.
    const int pausesBefore = bench.pausesAnswered;
    bench.AnswerPauses(std::vector<int16_t>(static_cast<size_t>(row.halts), 1));

    std::atomic<bool> done{false}, stopSent{false}, stopAnswered{false}, keyWaitSeen{false};
    std::thread stopper;
    if (row.stop) {
      // The stop at a drawn point: once the machine has run half the
      // program's points (a third, two thirds when tried again), Escape,
      // "Nein" to the question, and "Start" in the pause.
      bench.question.onAsk = [&] {
        if (stopSent && !stopAnswered) {
          bench.question.answers.push_front(kAnswerNo);
          stopAnswered = true;
        }
      };
      bench.AnswerPauses({1});
      if (stopAt.empty()) {
        const size_t n = program.size();
        stopAt.push_back(n / 2);
        for (size_t d = 1; stopAt.size() < 8 && d <= n; ++d) {
          if (n / 2 + d < n) stopAt.push_back(n / 2 + d);
          if (d <= n / 2 && stopAt.size() < 8) stopAt.push_back(n / 2 - d);
        }
      }
      const size_t half = before + stopAt[attempt];
      stopper = std::thread([&, half] {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!done && std::chrono::steady_clock::now() < limit && sim.Lines().size() < half)
          std::this_thread::sleep_for(std::chrono::milliseconds(2));
        // In a motion, not in a step's wait for its key, which a stop ends.
        bool keyWaited = false;
        while (!done && std::chrono::steady_clock::now() < limit && gWaitingForRunModeKey != 0) {
          keyWaited = true;
          std::this_thread::yield();
        }
        // After a step's key the motion is yet to go out (a trace line comes
        // at a motion's end): a stop at once would come before it.
        if (keyWaited) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (done) return;
        stopSent = true;
        const bool waitingBefore = gWaitingForRunModeKey != 0;
        gZarnUserInterrupt = -1;
        RequestZarnStop(ZarnStopKind::kStop);
        // Whether the stop met a key wait is read on both sides of it: the
        // key may end the wait just before, or the machine, once the stop is
        // answered, wait for the next key before this thread looks. A stop
        // that was asked about met a motion, whatever was read.
        keyWaitSeen = waitingBefore || gWaitingForRunModeKey != 0;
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
    const bool stopInWait = keyWaitSeen && !stopAnswered;
    bench.question.onAsk = nullptr;  // its flags end with this attempt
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
    // The halts: the program's (the simulation's "continue" waits) each a
    // pause of the run, answered "Start"; a stop that the run goes on after
    // pauses once more, one that ends a stream ends the halts with it.
    const int programHalts = static_cast<int>(CountPrefixed(simTrace, "wait continue"));
    const int pauses = bench.pausesAnswered - pausesBefore - (rules.stopResumed && stopAnswered ? 1 : 0);
    if (rules.stopEnds ? pauses > programHalts : pauses != programHalts)
      faults.push_back("halts: the program's " + std::to_string(programHalts) + ", the run paused " +
                       std::to_string(pauses) + " times for them");
    // The dwells: the older generation's stream hands them to the controller
    // (its trace's "dwell" lines, ticks of 55 ms), in the program's order;
    // else the host times them itself. The simulation counts a program's
    // dwell down in milliseconds, a dispenser's pause in ticks.
    std::vector<std::string> programDwells, machineDwells;
    for (const std::string& s : simTrace) {
      if (s.rfind("countdown ", 0) == 0) programDwells.push_back("dwell " + std::to_string(std::atoi(s.c_str() + 10) / 55));
      if (s.rfind("dwell ", 0) == 0) programDwells.push_back(s.substr(0, s.find(" ->")));
    }
    for (size_t i = before; i < trace.size(); ++i)
      if (trace[i].rfind("dwell ", 0) == 0) machineDwells.push_back(trace[i]);
    const bool controllerDwells = !row.newest && row.mode == RunMode::kSpooled;
    const bool dwellsAlike =
        !controllerDwells ? machineDwells.empty()
        : rules.stopEnds  ? machineDwells.size() <= programDwells.size() &&
                               std::equal(machineDwells.begin(), machineDwells.end(), programDwells.begin())
                          : machineDwells == programDwells;
    if (!dwellsAlike)
      faults.push_back("dwells: the machine's " + ::testing::PrintToString(machineDwells) + ", the program's " +
                       ::testing::PrintToString(programDwells) + (controllerDwells ? "" : " (the host's to time)"));
    if (const std::string missed = ComesBackExactly(machine, start.at); !missed.empty()) faults.push_back(missed);
    // A stop that met no motion (as one move ended, where the run goes on
    // from the next one's start, or after the run's end) covers nothing:
    // the row tries it again at another point.
    if (row.stop && stats.stops == 0 && attempt + 1 < stopAt.size()) {
      std::printf("path %s: the stop met no motion, tried again\n", RunPathName(row).c_str());
      continue;
    }
    if (row.stop && stats.stops != 1) faults.push_back("the stop met no motion at any of its points");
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
    return;
  }
}

INSTANTIATE_TEST_SUITE_P(Programs, RunPathTest, ::testing::ValuesIn(RunPathRows()),
                         [](const ::testing::TestParamInfo<RunPathCase>& info) { return RunPathName(info.param); });

}  // namespace
}  // namespace examples
