// The controller conversation as golden transcripts: every case folder under
// tests/golden/link/ names a controller and a job in its "input"; the
// transcript of the peer (H> host bytes, C> controller bytes, -- the host's
// uploads) must equal "expected", on every wire.
#include <gtest/gtest.h>

#include <sstream>

#include "link_fixture.h"
#include "machine/link/connection.h"
#include "machine/settings_names.h"
#include "machine/state.h"
#include "startup/state.h"
#include "support/golden.h"

namespace {

struct LinkCase {
  PeerConfig peer;
  std::string job;
  std::string error;  // what in the input did not parse
};

// The input: one "key values" line each; "#" lines are comments.
//   version 5.17             the version bytes the controller answers
//   capabilities 0x3E83      what the controller behaves by
//   travel x y z u c         gZarnAxisTravel
//   position x y z u c       gZarnMachinePos
//   ramps move turn          gMoveRampIndex, gTurnRampIndex
//   reference-directions n   gReferenceDirections
//   job connect              what the host runs
LinkCase ParseLinkCase(const std::vector<std::string>& lines) {
  LinkCase c;
  // Master 3.5, hardware 2.0; slave 0 is (3, 0x12), slave 1 (255, 7) means no board.
  c.peer.info = {3, 5, 2, 0, 3, 0x12, 255, 7, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0};
  for (const std::string& line : lines) {
    std::istringstream in(line);
    std::string key;
    if (!(in >> key)) continue;
    auto five = [&](std::array<int32_t, 5>& out) {
      for (int32_t& v : out)
        if (!(in >> v)) c.error = line;
    };
    if (key == "version") {
      int a = 0, b = 0;
      char dot = 0;
      if (!(in >> a >> dot >> b) || dot != '.') c.error = line;
      c.peer.versionA = static_cast<uint8_t>(a);
      c.peer.versionB = static_cast<uint8_t>(b);
    } else if (key == "capabilities") {
      if (!(in >> std::hex >> c.peer.flags)) c.error = line;
    } else if (key == "travel") {
      five(gZarnAxisTravel);
    } else if (key == "position") {
      five(gZarnMachinePos);
    } else if (key == "ramps") {
      if (!(in >> gMoveRampIndex >> gTurnRampIndex)) c.error = line;
    } else if (key == "reference-directions") {
      if (!(in >> std::hex >> gReferenceDirections)) c.error = line;
    } else if (key == "job") {
      in >> c.job;
    } else {
      c.error = line;
    }
  }
  if (c.job != "connect") c.error = "job " + c.job;
  return c;
}

class LinkGoldenTest : public ::testing::TestWithParam<std::string> {};

TEST_P(LinkGoldenTest, TranscriptMatches) {
  const std::string dir = std::string(ZARN_GOLDEN_DIR) + "/" + GetParam();
  std::vector<std::string> input;
  ASSERT_TRUE(ReadGoldenLines(dir + "/input", input));
  for (LinkWire wire : {LinkWire::kPty, LinkWire::kHid, LinkWire::kChannel}) {
    SCOPED_TRACE(LinkWireName(::testing::TestParamInfo<LinkWire>(wire, 0)));
    LinkBench bench(wire);
    const LinkCase c = ParseLinkCase(input);
    ASSERT_EQ(c.error, "") << "input line not understood";
    bench.UseLinkUploads();
    bench.Start(c.peer);
    ConnectZarnController();
    EXPECT_TRUE(bench.peer.WaitIdle());
    EXPECT_TRUE(bench.Violations().empty()) << ::testing::PrintToString(bench.Violations());
    EXPECT_TRUE(MatchesGolden(dir, bench.peer.Transcript()));
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, LinkGoldenTest, ::testing::ValuesIn(GoldenCases(ZARN_GOLDEN_DIR)),
                         GoldenCaseName);

}  // namespace
