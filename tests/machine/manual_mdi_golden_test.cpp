// Typed blocks as golden traces: every folder under tests/golden/mdi/ holds
// an "input" (the machine, its zero points, the operator's answers and the
// blocks typed) and the "expected" outcome: the error each block reported,
// the questions asked and their answers, the commands the peer decoded, the
// errors shown, the zero point and table entries afterwards. The blocks run
// through the real move output over the pseudo-terminal.
#include <gtest/gtest.h>

#include <deque>
#include <sstream>

#include "core/mode_state.h"
#include "core/services/ui_services.h"
#include "machine/job_boxes.h"
#include "machine/job_kinds.h"
#include "machine/manual/manual_state.h"
#include "machine/manual/mdi_executor.h"
#include "machine/ports.h"
#include "machine/settings_names.h"
#include "machine/spool/spool_state.h"
#include "machine/state.h"
#include "machine/probe/tool_length.h"
#include "machine/run/run_state.h"
#include "machine/toolchange/tool_change_program.h"
#include "move_fixture.h"
#include "support/golden.h"
#include "support/verb_table.h"
#include "support/build_paths.h"

namespace {

const std::string kMdiGoldenDir = std::string(TestSourceDir()) + "/tests/golden/mdi";

std::string& ToolProgramText() {
  static std::string text;
  return text;
}

// A machine option switched on by its name alone.
template <auto& Flag>
bool On(std::istringstream&) {
  Flag = -1;
  return true;
}

template <auto& Target>
bool Read(std::istringstream& in) {
  return ReadInto(in, Target);
}

// Settings of the manual-control side, one row each; false from a handler
// when its values do not parse.
using ManualSetting = VerbRow<bool (*)(std::istringstream&)>;
constexpr ManualSetting kManualSettings[] = {
    {"lathe", On<gMachineIsLathe>},
    {"zero-entry",
     [](std::istringstream& in) {
       int n = 0;
       ZeroPointRecord r;
       if (!(in >> n >> r.x >> r.y >> r.z >> r.u) || n < 1 || n > kZeroPointCount) return false;
       gZeroPointTable[static_cast<size_t>(n)] = r;
       return true;
     }},
    {"active-zero", Read<gCurrentZeroPointNo>},
    {"feed-max", Read<gCutMaxFeed[0]>},
    {"spindle-max", Read<gSpindleValueMax>},
    {"c-axis", On<gCAxisPresent>},
    // Options of the machine: the U axis, depth control, tool changer, tool
    // correction memory, tool-length sensor.
    {"u-axis", On<gUAxisInstalled>},
    {"depth-control", On<gDepthControlMounted>},
    {"tool-changer", On<gToolChangerOn>},
    {"correction-memory", On<gToolCorrectionMemoryOn>},
    {"sensor", On<gToolLengthSensorMounted>},
    {"milling",
     [](std::istringstream&) {
       gMachineIsLathe = 0;
       return true;
     }},
    // The tool table and the taught point.
    {"tool",
     [](std::istringstream& in) {
       int n = 0;
       ToolEntryRecord t;
       if (!(in >> n >> t.radius >> t.length >> t.uPosition) || n < 0 || n > 20) return false;
       t.routineStart = gToolTable[static_cast<size_t>(n)].routineStart;
       gToolTable[static_cast<size_t>(n)] = t;
       return true;
     }},
    {"current-tool", Read<gActiveTool>},
    {"taught",
     [](std::istringstream& in) {
       return static_cast<bool>(in >> gToolMeasurePoint[0] >> gToolMeasurePoint[1] >> gToolMeasurePoint[2]);
     }},
    {"reference",
     [](std::istringstream& in) { return static_cast<bool>(in >> gToolReferenceLength >> gToolReferencePending); }},
    // The tool-change program, line by line ("tool-line" and the text), then compiled.
    {"tool-line",
     [](std::istringstream& in) {
       std::string rest;
       std::getline(in, rest);
       ToolProgramText() += rest.substr(rest.empty() ? 0 : 1) + "\r\n";
       return true;
     }},
    {"tool-compile",
     [](std::istringstream&) {
       int16_t result = 0;
       CompileToolChangeProgram(ToolProgramText(), result);
       ToolProgramText().clear();
       return result == 0;
     }},
};
static_assert(VerbsUnique(kManualSettings));

// Settings of the manual-control side; false when the line is none of them.
bool ApplyManualSetting(const std::string& line) {
  std::istringstream in(line);
  std::string key;
  in >> key;
  const ManualSetting* setting = FindVerb(kManualSettings, key);
  return setting != nullptr && setting->handler(in);
}

// The peer's probe and tool sensor, in machine units: the axis the value is
// on and the peer's field it goes to.
struct ProbeSetting {
  std::string_view verb;
  size_t axis;
  int32_t PeerConfig::*field;
};
constexpr ProbeSetting kProbeSettings[] = {
    {"probe-surface", 2, &PeerConfig::probeSurfaceZ},
    {"sensor-z", 2, &PeerConfig::sensorZ},
    {"edge-x", 0, &PeerConfig::edgeX},
};
static_assert(VerbsUnique(kProbeSettings));

// "probe-surface Z", "sensor-z Z", "edge-x X"; false when the line is none
// of them.
bool ApplyProbeSetting(const std::string& line, ControllerPeer& peer) {
  std::istringstream in(line);
  std::string key;
  int32_t v = 0;
  in >> key;
  const ProbeSetting* setting = FindVerb(kProbeSettings, key);
  if (setting == nullptr) return false;
  if (!(in >> v)) return false;
  PeerConfig c = peer.Config();
  c.probeModel = true;
  c.*setting->field = static_cast<int32_t>(v / gAxisTravelPerStep[setting->axis]);
  for (int i = 0; i < 3; ++i)
    c.probeTravel[static_cast<size_t>(i)] = static_cast<int32_t>(gZarnAxisTravel[static_cast<size_t>(i)] / gAxisTravelPerStep[static_cast<size_t>(i)]);
  peer.SetConfig(c);
  return true;
}

// The operator's answers, in order ("answers 6 7": Yes, then No), to the
// questions a typed block asks; a question the input gives no answer for
// fails the case (answered Cancel, so the block ends).
class AnsweredQuestions final : public ZarnOperatorQuestion {
 public:
  AnsweredQuestions() { InstallZarnOperatorQuestion(this); }
  ~AnsweredQuestions() override { InstallZarnOperatorQuestion(nullptr); }
  int16_t Ask(ZarnJobBox box, const std::string& prompt) override {
    const std::string title = ZarnJobBoxTitle(box);
    std::string shown = prompt;
    for (char& c : shown)
      if (c == '\r' || c == '\n') c = '|';
    const bool given = !answers.empty();
    const int16_t answer = given ? answers.front() : kAnswerCancel;
    if (given) answers.pop_front();
    else ++unanswered;
    asked.push_back(title + ": " + shown + " -> " + (given ? std::to_string(answer) : "no answer given"));
    return answer;
  }
  bool Take(const std::string& line) {
    std::istringstream in(line);
    std::string key;
    in >> key;
    if (key != "answers") return false;
    for (int a; in >> a;) answers.push_back(static_cast<int16_t>(a));
    return true;
  }
  std::deque<int16_t> answers;
  std::vector<std::string> asked;
  int unanswered = 0;
};

class MdiGoldenTest : public ::testing::TestWithParam<std::string> {};

TEST_P(MdiGoldenTest, BlocksMatch) {
  const std::string dir = kMdiGoldenDir + "/" + GetParam();
  std::vector<std::string> input;
  ASSERT_TRUE(ReadGoldenLines(dir + "/input", input));
  std::string generation;
  for (const std::string& line : input)
    if (line.rfind("generation ", 0) == 0) generation = line.substr(11);
  ASSERT_NE(MoveGenerationFlags(generation), 0) << "no generation line";
  MoveBench bench(LinkWire::kPty);
  AnsweredQuestions questions;
  ResetManualControlState();
  for (ToolEntryRecord& t : gToolTable) t = ToolEntryRecord{-1, 0, 0, 0};
  gActiveTool = 0;
  gToolMeasurePoint = {0, 0, 0};
  gToolLengthShift = 0;
  bench.WriteControllerErrorFile();
  bench.StartAs(MoveGenerationFlags(generation));
  std::array<int32_t, 5> position = gZarnMachinePos;
  std::string out = "blocks:\n";
  for (const std::string& line : input) {
    if (line.rfind("block ", 0) == 0 || line == "block") {
      const std::string block = line.size() > 6 ? line.substr(6) : "";
      int16_t err = 0;
      const size_t before = questions.asked.size();
      ExecuteManualNcBlock(block, err);
      out += block + " -> " + std::to_string(err) + "\n";
      for (size_t i = before; i < questions.asked.size(); ++i) out += "  asked " + questions.asked[i] + "\n";
      continue;
    }
    if (questions.Take(line) || ApplyManualSetting(line) || ApplyProbeSetting(line, bench.peer)) continue;
    const std::array<int32_t, 5> before = position;
    ASSERT_TRUE(ApplyMoveSetting(line, generation, position)) << "input line not understood: " << line;
    if (position != before) PlaceMachine(bench.peer, position);
  }
  EXPECT_TRUE(bench.peer.WaitIdle());
  out += "peer:\n";
  for (const std::string& l : bench.Decoded()) out += l + "\n";
  for (const std::string& l : bench.peer.JogLog()) out += l + "\n";
  out += "shown:";
  for (const std::string& s : bench.reporter.shown) out += " [" + s + "]";
  std::ostringstream state;
  state << "\nwork zero: " << gWorkZeroX << " " << gWorkZeroY << " " << gWorkZeroZ << " " << gWorkZeroU
        << " (entry " << gCurrentZeroPointNo << ")\n";
  const ZeroPointRecord& e = gZeroPointTable[static_cast<size_t>(gCurrentZeroPointNo)];
  state << "entry: " << e.x << " " << e.y << " " << e.z << " " << e.u << "\n";
  state << "feed: " << gZarnFeed << " relative: " << gRelativeMode << " S: " << gSpindleValueS << "\n";
  state << "machine: " << gZarnMachinePos[0] << " " << gZarnMachinePos[1] << " " << gZarnMachinePos[2] << " "
        << gZarnMachinePos[3] << " outputs: " << gZarnOutputFlags << " spindle: " << gZarnSpindleOn
        << " tool: " << gActiveTool << " depth control: " << gZarnM71Active << "\n";
  if (gZarnAnalogValue != 0) state << "analogue: " << gZarnAnalogValue << "\n";
  state << "tool length: reference " << gToolReferenceLength << " pending " << gToolReferencePending << " shift "
        << gToolLengthShift << "\n";
  out += state.str();
  EXPECT_TRUE(bench.Violations().empty()) << ::testing::PrintToString(bench.Violations());
  EXPECT_EQ(questions.unanswered, 0) << "a block asked a question the input gives no answer for (\"answers\")";
  EXPECT_TRUE(questions.answers.empty()) << "answers given for no question";
  EXPECT_TRUE(MatchesGolden(dir, out));
}

INSTANTIATE_TEST_SUITE_P(Cases, MdiGoldenTest, ::testing::ValuesIn(GoldenCases(kMdiGoldenDir)), GoldenCaseName);

}  // namespace
