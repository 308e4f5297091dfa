// What the spool tests share: a link bench whose in-process serial port
// sends at the line rate, settings of a small machine, and the calls of the
// golden cases ("start", "line ...", "arc ...") run against the peer.
#pragma once
#include <string>
#include <vector>

#include "link_fixture.h"

// Bytes per second of a 28,800-baud line.
constexpr unsigned kSpoolLineRate = 2880;

struct SpoolCase {
  PeerConfig peer;
  unsigned lineRate = kSpoolLineRate;
  bool alsoOverPty = false;
  bool checkPositions = true;
  std::vector<std::string> calls;  // one call per line
  std::string error;               // the first input line not understood
};

// Sets the machine state from the input's setting lines and collects the
// calls; the peer's reported position starts at the host's step counters.
SpoolCase ParseSpoolCase(const std::vector<std::string>& lines);

// Runs one call line; returns its readable result ("line -> 0") or "" when
// the line is not a call.
std::string RunSpoolCall(const std::string& call);

// The machine of the spool tests: axis factors 0.25 (U 7.5), travel
// 300 x 200 x 80 mm, the level table of ramp level 3, feed 200.
void SetUpSpoolMachine(int32_t flags);

// A bench on the in-process wire at the line rate (or on the pty).
class SpoolBench : public LinkBench {
 public:
  explicit SpoolBench(LinkWire w = LinkWire::kChannel) : LinkBench(w) {}
  void StartSpoolPeer(const PeerConfig& config, unsigned lineRate = kSpoolLineRate);
};
