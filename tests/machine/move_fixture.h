// What the move-output tests share: a machine with axis factors 0.5 (unit
// scale 2), the real move output installed, the controller peer with its
// motion model, the peer's move commands decoded by field name, and the
// calls of the golden cases ("move ...", "arc ...") as text.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "link_fixture.h"
#include "machine/cycles/move_output.h"

// Capability words of the five generations as the tests use them.
constexpr int32_t kMoveNewest = 0x3E83;
constexpr int32_t kMoveDecimal = 0x0147;
constexpr int32_t kMoveTable = 0x0117;
constexpr int32_t kMoveLinear = 0x0021;
constexpr int32_t kMoveOldest = 0x0003;
// Where the move tests' machine stands unless a test says (machine units).
constexpr std::array<int32_t, 5> kMoveHome = {10000, 10000, 2000, 0, 0};
// The generation's name in golden inputs; 0 when unknown.
int32_t MoveGenerationFlags(const std::string& name);

// The machine of the move tests for a capability word.
void SetUpMoveMachine(int32_t flags);
// Puts the machine at a position (machine units; U and C in steps) on both
// ends: the host's report values and the peer's counters.
void PlaceMachine(ControllerPeer& peer, const std::array<int32_t, 5>& position);

// A peer command as "33 code=9 mask=0x11 ...": the fields named by the
// peer-side layout of the generation.
std::string DecodeMoveCommand(const PeerCommand& c, int32_t flags);

// A bench with the real move output and a peer whose motion model runs.
class MoveBench : public LinkBench {
 public:
  explicit MoveBench(LinkWire w = LinkWire::kChannel);
  ~MoveBench();
  // Starts the peer as the given generation at the machine position, its
  // motion model running without pauses (the rest of its configuration as
  // given).
  void StartAs(int32_t flags, const std::array<int32_t, 5>& position = kMoveHome,
               PeerConfig config = {});
  // The decoded commands since the start (or the last ClearLogs).
  std::vector<std::string> Decoded();
  CycleMoveOutput output;
  int32_t flags = 0;
};

// One golden call ("move 3 0 1 100 200 0 0"); its result line, "" when the
// line is not a call.
std::string RunMoveCall(const std::string& call);
// A setting line of a golden input; false when it is none.
bool ApplyMoveSetting(const std::string& line, std::string& generation, std::array<int32_t, 5>& position);
