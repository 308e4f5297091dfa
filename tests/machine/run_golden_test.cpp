// Program runs as golden traces: every folder under tests/golden/run/ holds
// an "input" (the machine, the run's settings, then the DIN program or the
// program list) and the "expected" outcome: the commands the peer decoded,
// then the run's result, gRunErrorLine, the editor's line colours, the
// elements painted, the questions asked and the texts shown, and the
// spindle axis when the run leaves it turning; with
// "ends-at-last-target" also where the controller stands, which must be
// where the list's last block leads. The run goes over the real serial code
// to the controller peer on a pseudo-terminal.
#include <gtest/gtest.h>

#include <array>
#include <mutex>
#include <sstream>

#include "core/state.h"
#include "core/stores/stores.h"
#include "machine/link/link_env.h"
#include "machine/manual/manual_state.h"
#include "machine/run/din_state.h"
#include "machine/run/program_run.h"
#include "machine/run/run_state.h"
#include "machine/settings_names.h"
#include "machine/state.h"
#include "run_fixture.h"
#include "support/golden.h"
#include "support/verb_table.h"
#include "support/build_paths.h"

namespace {

const std::string kRunGoldenDir = std::string(TestSourceDir()) + "/tests/golden/run";

// What a run setting may set beyond the globals.
struct RunSettingTarget {
  RunBench& bench;
  bool& spooled;
  bool& check;
  bool& endsAtLastTarget;
};

// The run settings, one row each; false from a handler when its values do
// not parse.
using RunSetting = VerbRow<bool (*)(RunSettingTarget&, std::istringstream&)>;
constexpr RunSetting kRunSettings[] = {
    {"copies",
     [](RunSettingTarget&, std::istringstream& in) {
       return static_cast<bool>(in >> gWorkpieceCopies[0] >> gWorkpieceCopies[1]);
     }},
    {"copy-offset",
     [](RunSettingTarget&, std::istringstream& in) {
       return static_cast<bool>(in >> gWorkpieceCopyOffset[0] >> gWorkpieceCopyOffset[1]);
     }},
    {"travel",
     [](RunSettingTarget&, std::istringstream& in) {
       return static_cast<bool>(in >> gZarnAxisTravel[0] >> gZarnAxisTravel[1] >> gZarnAxisTravel[2]);
     }},
    {"step",
     [](RunSettingTarget&, std::istringstream&) {
       gStepMode = -1;
       return true;
     }},
    {"lathe",
     [](RunSettingTarget&, std::istringstream&) {
       gMachineIsLathe = -1;
       return true;
     }},
    {"spooled",
     [](RunSettingTarget& t, std::istringstream&) {
       t.spooled = true;
       gSpoolerOn = -1;
       return true;
     }},
    {"walk",
     [](RunSettingTarget& t, std::istringstream&) {
       t.check = true;
       return true;
     }},
    {"ends-at-last-target",
     [](RunSettingTarget& t, std::istringstream&) {
       t.endsAtLastTarget = true;
       return true;
     }},
    // The highest speed of the controller's spindle axis (rpm): M03 and M04
    // refuse an S above it.
    {"spindle-axis-max", [](RunSettingTarget&, std::istringstream& in) { return static_cast<bool>(in >> gTurnMaxSpeed); }},
    {"probe-installed",
     [](RunSettingTarget&, std::istringstream&) {
       gProbeInstalled = -1;
       return true;
     }},
    {"stop-pending",
     [](RunSettingTarget&, std::istringstream&) {
       gZarnAbortRequested = -1;
       return true;
     }},
    {"keys",
     [](RunSettingTarget& t, std::istringstream& in) {
       std::vector<std::string> keys;
       for (std::string k; in >> k;) keys.push_back(k);
       t.bench.FeedKeys(keys);
       return true;
     }},
    {"answers",
     [](RunSettingTarget& t, std::istringstream& in) {
       for (int a; in >> a;) t.bench.question.answers.push_back(static_cast<int16_t>(a));
       return true;
     }},
    {"pauses",
     [](RunSettingTarget& t, std::istringstream& in) {
       std::vector<int16_t> answers;
       for (int a; in >> a;) answers.push_back(static_cast<int16_t>(a));
       t.bench.AnswerPauses(answers);
       return true;
     }},
    {"text",
     [](RunSettingTarget&, std::istringstream& in) {
       int n = 0;
       std::string rest;
       if (!(in >> n) || n < 1 || n > 499) return false;
       std::getline(in, rest);
       gTextTable[static_cast<size_t>(n)] = rest.empty() ? rest : rest.substr(1);
       return true;
     }},
};
static_assert(VerbsUnique(kRunSettings));

// Run settings of an input; false when the line is none of them.
bool ApplyRunSetting(const std::string& line, RunBench& bench, bool& spooled, bool& check, bool& endsAtLastTarget) {
  std::istringstream in(line);
  std::string key;
  in >> key;
  const RunSetting* setting = FindVerb(kRunSettings, key);
  if (setting == nullptr) return false;
  RunSettingTarget target{bench, spooled, check, endsAtLastTarget};
  return setting->handler(target, in);
}

class RunGoldenTest : public ::testing::TestWithParam<std::string> {};

TEST_P(RunGoldenTest, RunMatches) {
  const std::string dir = kRunGoldenDir + "/" + GetParam();
  std::vector<std::string> input;
  ASSERT_TRUE(ReadGoldenLines(dir + "/input", input));
  std::string generation;
  for (const std::string& line : input)
    if (line.rfind("generation ", 0) == 0) generation = line.substr(11);
  // The controller's own word on its spindle axis: the last spindle command
  // it took (before the bench, whose peer calls in until it ends).
  std::mutex spindleLock;
  std::string lastSpindle;
  RunBench bench;
  bench.WriteControllerErrorFile();
  ASSERT_TRUE(bench.StartRun(generation)) << "no generation line (table or newest)";
  {
    PeerConfig c = bench.peer.Config();
    c.trace = [&](const std::string& line) {
      if (line.rfind("spindle", 0) != 0) return;
      std::lock_guard<std::mutex> hold(spindleLock);
      lastSpindle = line;
    };
    bench.peer.SetConfig(c);
  }
  std::array<int32_t, 5> position = gZarnMachinePos;
  std::string din;
  std::vector<std::string> records;
  bool spooled = false, check = false, endsAtLastTarget = false;
  bool stopPending = false;
  for (const std::string& line : input) {
    if (line.rfind("din", 0) == 0) {
      din += (line.size() > 4 ? line.substr(4) : "") + "\r\n";
      continue;
    }
    if (line.rfind("record ", 0) == 0) {
      records.push_back(line.substr(7));
      continue;
    }
    if (line == "stop-pending") {
      stopPending = true;
      continue;
    }
    if (ApplyRunSetting(line, bench, spooled, check, endsAtLastTarget)) continue;
    const std::array<int32_t, 5> before = position;
    ASSERT_TRUE(ApplyMoveSetting(line, generation, position)) << "input line not understood: " << line;
    if (position != before) PlaceMachine(bench.peer, position);
  }
  if (!din.empty()) {
    const int16_t compiled = bench.CompileDin(din);
    ASSERT_EQ(compiled, 0) << "line " << gRunErrorLine;
  } else {
    bench.WriteRecords(records);
  }
  std::string list = "list:\n";
  for (int32_t i = 0; i <= gProgramLastIndex; ++i) {
    int16_t slot = 0, block = 0, full = 0;
    SeekProgramRecord(i, slot, block, -1, full);
    list += "  " + DinRecordLine(gProgramStore[slot]) + "\n";
  }
  // Taken before the run: an axis no block moves stays where it starts.
  const std::array<int32_t, 3> lastTarget = ProgramListLastTarget();
  bench.peer.ClearLogs();
  if (stopPending) gZarnAbortRequested = -1;
  int16_t err = check ? CheckProgramListBeforeRun() : 0;
  if (err == 0) {
    if (spooled)
      RunProgramListSpooled(err);
    else
      RunProgramListDirect(err);
  }
  EXPECT_TRUE(bench.peer.WaitIdle());
  std::string out = list + "peer:\n";
  for (const std::string& l : bench.Decoded()) out += l + "\n";
  const std::vector<std::string> spool = bench.peer.SpoolLog();
  if (!spool.empty()) out += "streams:\n";
  for (const std::string& l : spool) out += "  " + l + "\n";
  out += "result: " + std::to_string(err) + "\nerror line: " + std::to_string(gRunErrorLine) + "\n";
  out += "lines:";
  for (const std::string& l : bench.runHost.lines) out += " " + l;
  out += "\nelements:";
  for (const std::string& e : bench.runHost.elements) out += " " + e;
  out += "\nquestions:\n";
  for (const std::string& q : bench.question.asked) out += "  " + q + "\n";
  for (const std::string& p : bench.runHost.printed) out += "protocol:\n" + p;
  // A box the run showed (a refusal before its first byte says its error there).
  for (const auto& box : bench.ui.boxes) out += "box: " + box.prompt + "\n";
  out += "shown:\n";
  for (const auto& [control, text] : bench.view.texts) out += "  " + control + " = " + text + "\n";
  out += "work zero: " + std::to_string(gWorkZeroX) + " " + std::to_string(gWorkZeroY) + " " +
         std::to_string(gWorkZeroZ) + "\n";
  out += "machine: " + std::to_string(gZarnMachinePos[0]) + " " + std::to_string(gZarnMachinePos[1]) + " " +
         std::to_string(gZarnMachinePos[2]) + " outputs: " + std::to_string(gZarnOutputFlags) + "\n";
  // Said only when it turns: a run that leaves the controller's spindle
  // axis turning (its last spindle command not the stop).
  {
    std::lock_guard<std::mutex> hold(spindleLock);
    if (!lastSpindle.empty() && lastSpindle != "spindle off") out += "spindle left turning: " + lastSpindle + "\n";
  }
  if (endsAtLastTarget) {
    // The controller's own position, in the program's units.
    const std::array<int32_t, 3> at = PeerPositionInHundredths(bench.peer);
    const std::array<int32_t, 3>& target = lastTarget;
    EXPECT_EQ(at, target) << "the controller does not stand where the program's last block leads";
    out += "controller: " + std::to_string(at[0]) + " " + std::to_string(at[1]) + " " + std::to_string(at[2]) +
           " last target: " + std::to_string(target[0]) + " " + std::to_string(target[1]) + " " +
           std::to_string(target[2]) + "\n";
  }
  EXPECT_TRUE(MatchesGolden(dir, out));
  TakeZarnStopRequest();
}

INSTANTIATE_TEST_SUITE_P(Cases, RunGoldenTest, ::testing::ValuesIn(GoldenCases(kRunGoldenDir)), GoldenCaseName);

}  // namespace
