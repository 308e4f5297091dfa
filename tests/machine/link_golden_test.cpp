// The controller conversation as golden transcripts: every case folder under
// tests/golden/link/ names a controller and its jobs and commands in its
// "input"; the transcript of the peer (H> host bytes, C> controller bytes,
// -- the host's uploads and the commands sent with their status) must equal
// "expected", on every wire.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <utility>

#include "link_fixture.h"
#include "machine/link/commands.h"
#include "machine/link/connection.h"
#include "machine/settings_names.h"
#include "machine/state.h"
#include "startup/state.h"
#include "support/golden.h"
#include "support/verb_table.h"
#include "support/build_paths.h"

namespace {

// What the host runs once the peer is up, one row per job.
using LinkJob = VerbRow<void (*)()>;
constexpr LinkJob kLinkJobs[] = {
    {"connect", [] { ConnectZarnController(); }},
};
static_assert(VerbsUnique(kLinkJobs));

// One step of a case: a job of kLinkJobs, or a command of the set with its
// values in wire order.
struct LinkStep {
  const LinkJob* job = nullptr;
  ZarnCommand command{};
  std::vector<double> values;
  std::string line;  // the send line as written, for its mark
};

struct LinkCase {
  PeerConfig peer;
  std::vector<LinkStep> steps;
  std::string error;  // what in the input did not parse
};

// "send kName v…": the command by its name in command_bytes.h, each value a
// number as strtod reads it (0x21 is 33). A read takes at most one value,
// its byte count (none: the table's).
bool ParseSend(LinkCase& c, std::istream& in) {
  std::string name;
  LinkStep step;
  if (!(in >> name) || !ZarnCommandOfName(name, step.command)) return false;
  step.line = "send " + name;
  for (std::string word; in >> word;) {
    char* end = nullptr;
    const double v = std::strtod(word.c_str(), &end);
    if (end == word.c_str() || *end != '\0') return false;
    step.values.push_back(v);
    step.line += " " + word;
  }
  c.steps.push_back(std::move(step));
  return true;
}

bool IsRead(ZarnCommand command) {
  ZarnCommandPlan plan;
  return ZarnCommandPlanOf(command, plan) && (plan.shape == ZarnShape::kRead || plan.shape == ZarnShape::kAckRead);
}

// Runs a send step between two marks in the transcript: the line, then the
// status the command ended with.
void RunSend(const LinkStep& step, ControllerPeer& peer) {
  peer.Mark(step.line);
  int16_t status = 0;
  if (IsRead(step.command)) {
    std::vector<uint8_t> data;
    const size_t count = step.values.empty() ? 0 : static_cast<size_t>(step.values[0]);
    RunZarnReadCommand(step.command, data, status, count);
  } else {
    RunZarnCommand(step.command, step.values, status);
  }
  peer.Mark("status " + std::to_string(status));
}

// The input: one "key values" line each; "#" lines are comments.
//   version 5.17             the version bytes the controller answers
//   capabilities 0x3E83      what the controller behaves by
//   travel x y z u c         gZarnAxisTravel
//   position x y z u c       gZarnMachinePos
//   ramps move turn          gMoveRampIndex, gTurnRampIndex
//   reference-directions n   gReferenceDirections
//   job connect              a job the host runs (kLinkJobs)
//   send kSetOutputs 0x21    a command of the set with its values (ParseSend)
// The jobs and sends run in the order of their lines.
using LinkKey = VerbRow<bool (*)(LinkCase&, std::istream&)>;
constexpr LinkKey kLinkKeys[] = {
    {"version",
     [](LinkCase& c, std::istream& in) {
       int a = 0, b = 0;
       char dot = 0;
       const bool ok = (in >> a >> dot >> b) && dot == '.';
       c.peer.versionA = static_cast<uint8_t>(a);
       c.peer.versionB = static_cast<uint8_t>(b);
       return ok;
     }},
    {"capabilities", [](LinkCase& c, std::istream& in) { return static_cast<bool>(in >> std::hex >> c.peer.flags); }},
    {"travel", [](LinkCase&, std::istream& in) { return ReadEach<gZarnAxisTravel>(in); }},
    {"position", [](LinkCase&, std::istream& in) { return ReadEach<gZarnMachinePos>(in); }},
    {"ramps", [](LinkCase&, std::istream& in) { return static_cast<bool>(in >> gMoveRampIndex >> gTurnRampIndex); }},
    {"reference-directions",
     [](LinkCase&, std::istream& in) { return static_cast<bool>(in >> std::hex >> gReferenceDirections); }},
    {"job",
     [](LinkCase& c, std::istream& in) {
       std::string name;
       in >> name;
       LinkStep step;
       step.job = FindVerb(kLinkJobs, name);
       if (step.job == nullptr) return false;
       c.steps.push_back(step);
       return true;
     }},
    {"send", ParseSend},
};
static_assert(VerbsUnique(kLinkKeys));

LinkCase ParseLinkCase(const std::vector<std::string>& lines) {
  LinkCase c;
  // Master 3.5, hardware 2.0; slave 0 is (3, 0x12), slave 1 (255, 7) means no board.
  c.peer.info = {3, 5, 2, 0, 3, 0x12, 255, 7, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0};
  for (const std::string& line : lines) {
    std::istringstream in(line);
    std::string key;
    if (!(in >> key)) continue;
    const LinkKey* row = FindVerb(kLinkKeys, key);
    if (row == nullptr || !row->handler(c, in)) c.error = line;
  }
  if (c.steps.empty() && c.error.empty()) c.error = "no job";
  return c;
}

class LinkGoldenTest : public ::testing::TestWithParam<std::string> {};

TEST_P(LinkGoldenTest, TranscriptMatches) {
  const std::string dir = std::string(TestLinkGoldenDir()) + "/" + GetParam();
  std::vector<std::string> input;
  ASSERT_TRUE(ReadGoldenLines(dir + "/input", input));
  for (LinkWire wire : {LinkWire::kPty, LinkWire::kHid, LinkWire::kChannel}) {
    SCOPED_TRACE(LinkWireName(::testing::TestParamInfo<LinkWire>(wire, 0)));
    LinkBench bench(wire);
    const LinkCase c = ParseLinkCase(input);
    ASSERT_EQ(c.error, "") << "input line not understood";
    bench.UseLinkUploads();
    bench.Start(c.peer);
    for (const LinkStep& step : c.steps) {
      if (step.job)
        step.job->handler();
      else
        RunSend(step, bench.peer);
    }
    EXPECT_TRUE(bench.peer.WaitIdle());
    EXPECT_TRUE(bench.Violations().empty()) << ::testing::PrintToString(bench.Violations());
    EXPECT_TRUE(MatchesGolden(dir, bench.peer.Transcript()));
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, LinkGoldenTest, ::testing::ValuesIn(GoldenCases(TestLinkGoldenDir())),
                         GoldenCaseName);

}  // namespace
