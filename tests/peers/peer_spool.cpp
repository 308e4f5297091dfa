// The controller peer's side of a spool stream: packets off the wire, a line
// of limited speed into a program memory, execution of the blocks with a
// motion model, flow control, keep-alive, the end and stop reports, and the
// faults a test asks for. Its block sizes come from its own table.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <deque>

#include "controller_peer.h"
#include "peer_generation.h"
#include "peer_steps.h"

namespace {

constexpr uint8_t ENQ = 5, SYN = 22, ESC = 27, SPACE = 32;
constexpr uint8_t kPause = 19, kResume = 17, kErrorReport = 21, kAbort = 192;

int64_t NowUs() {
  using namespace std::chrono;
  return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

// Bytes of a spooled block, its command byte included; -1 not a block of
// this generation.
int SpoolBlockSize(uint8_t c, const Generation& g) {
  const int fine = g.fine() ? 1 : 0;
  switch (c) {
    case 0: return 1;  // end mark
    case 33: return g.newest() ? 22 : 18 + fine;
    case 65: return g.newest() ? 25 : 21 + fine;
    case 67: return g.newest() ? 28 : -1;
    case 208: case 209: return g.newest() ? 22 : -1;
    case 34: return g.newest() ? -1 : 26 + fine;
    case 68: return 5;
    case 76: return g.newest() ? 15 : 16;  // (older: 0,) mask, directions, lead, X, Y, Z
    case 40: case 49: case 132: return 2;
    case 236: return g.newest() ? -1 : 2;
    case 41: return 4;  // dwell: its ticks of 55 ms
    case 53: return g.newest() ? 7 : 5;
    case 54: case 55: return 2;
    case 59: return g.newest() ? 7 : 6;
    case 60: return g.newest() ? 3 : 4;
    case 61: return g.newest() ? 1 : 3;
    case 97: return 6;
    case 98: return 1;
    case 99: return 3;
    default: return -1;
  }
}

int32_t Get24(const std::vector<uint8_t>& p, size_t at) {
  if (at + 3 > p.size()) return 0;
  int32_t v = (p[at] << 16) | (p[at + 1] << 8) | p[at + 2];
  if (v & 0x800000) v -= 0x1000000;
  return v;
}

std::string BlockLine(const std::vector<uint8_t>& block) {
  return "block " + std::to_string(block[0]) + ":" +
         (block.size() > 1 ? " " + HexBytes(std::vector<uint8_t>(block.begin() + 1, block.end())) : std::string());
}

// The controller's own midpoint-circle stepping of command 34.
void StepArc(const std::vector<uint8_t>& b, const Generation& g, std::array<int32_t, 5>& pos) {
  const size_t base = g.fine() ? 12 : 11;
  const int code = b[1];
  const bool g03 = code == 24 || code == 21 || code == 18 || code == 15 || code == 132;
  const int axisBits = b[2] & 7;
  const int assign = b[8];
  const int l = (assign >> 6) & 3, m = (assign >> 4) & 3;
  int ay = (assign >> 2) & 3, ax = assign & 3;
  bool neg[4] = {};
  neg[l] = b[9] == 255;
  neg[m] = b[10] == 255;
  int64_t n = Get24(b, base), radius = Get24(b, base + 3), e = Get24(b, base + 6);
  int64_t y2 = 2 * static_cast<int64_t>(Get24(b, base + 9)), x2 = 2 * static_cast<int64_t>(Get24(b, base + 12));
  if (n <= 0) return;
  auto step = [&](int axis) {
    if (axis < 3 && (axisBits & (1 << axis)) && (axis == l || axis == m)) pos[static_cast<size_t>(axis)] += neg[axis] ? -1 : 1;
  };
  while (n > 0) {
    bool sx = false, sy = false;
    if (x2 >= y2) {
      e -= y2 + 1;
      y2 += 2;
      sy = true;
      if (e < 0) {
        x2 -= 2;
        e += x2;
        sx = true;
      }
    } else {
      x2 -= 2;
      e += x2;
      sx = true;
      if (e >= 0) {
        e -= y2 + 1;
        y2 += 2;
        sy = true;
      }
    }
    if (sx) step(ax);
    if (sy) step(ay);
    --n;
    if (x2 == 0) {
      std::swap(neg[l], neg[m]);
      std::swap(ax, ay);
      if (g03)
        neg[l] = !neg[l];
      else
        neg[m] = !neg[m];
      y2 = 0;
      x2 = 2 * radius;
      e = radius - 1;
    }
  }
}

// A synchronised move block: X, Y and Z by their counts (the fourth axis is
// not in the model).
void StepSync(const std::vector<uint8_t>& b, const Generation& g, std::array<int32_t, 5>& pos) {
  const size_t at = g.newest() ? 1 : 2;
  for (size_t i = 0; i < 3; ++i) {
    if (!(b[at] & (1 << i))) continue;
    const int32_t steps = Get24(b, at + 5 + 3 * i);
    pos[i] += (b[at + 1] & (1 << i)) ? -steps : steps;
  }
}

// A move block: the leading axis from the lead code, the others in axis order.
void StepMove(const std::vector<uint8_t>& b, const Generation& g, std::array<int32_t, 5>& pos) {
  const uint8_t c = b[0];
  int code = b[1] / 3;
  int pool = 3;
  if (c == 65) code -= 32, pool = 4;
  else if (c == 67) code -= 33, pool = 5;
  else code -= code >= 42 ? 42 : 3;
  if (code < 0 || code >= pool) return;
  const size_t dirAt = g.newest() ? 12 : g.fine() ? 9 : 8;
  const uint8_t dir = b[dirAt];
  int order[5] = {code, 0, 0, 0, 0};
  int k = 1;
  for (int a = 0; a < pool; ++a)
    if (a != code) order[k++] = a;
  for (int i = 0; i < pool; ++i) {
    const int axis = order[i];
    const int32_t steps = Get24(b, dirAt + 1 + 3 * static_cast<size_t>(i));
    const int bit = axis == 4 ? 16 : 1 << axis;
    pos[static_cast<size_t>(axis)] += (dir & bit) ? -steps : steps;
  }
}

// The straight blocks (moves and synchronised moves) applied to pos; false
// for any other block, which moves nothing here.
bool StepStraight(const std::vector<uint8_t>& b, const Generation& g, std::array<int32_t, 5>& pos) {
  switch (b[0]) {
    case 33: case 65: case 67: case 208:
      StepMove(b, g, pos);
      return true;
    case 76:
      StepSync(b, g, pos);
      return true;
    default:
      return false;
  }
}

}  // namespace

void StepSpoolArc(const std::vector<uint8_t>& block, int32_t flags, std::array<int32_t, 5>& pos) {
  StepArc(block, Generation(flags), pos);
}

void ControllerPeer::InjectSpool(const SpoolFaultCase& fault) {
  std::lock_guard<std::mutex> lock(mu_);
  spoolFault_ = fault;
}

SpoolStats ControllerPeer::Spool() {
  std::lock_guard<std::mutex> lock(mu_);
  return spoolStats_;
}

std::vector<std::string> ControllerPeer::SpoolLog() {
  std::lock_guard<std::mutex> lock(mu_);
  return spoolLog_;
}

void ControllerPeer::SpoolNote(const std::string& line) {
  std::lock_guard<std::mutex> lock(mu_);
  if (config_.logBytes) spoolLog_.push_back(line);
}

void ControllerPeer::SpoolStopReport(bool emergency, int pressedEnqs, bool lostSync) {
  (void)lostSync;
  const Generation g(Config().flags);
  SpoolNote(emergency ? "stop report: emergency stop" : "stop report");
  Send({ESC});
  // What the host still sends of its stream is dropped up to its 64, the
  // byte after which it falls silent (packet bytes may be 64 as well).
  const int64_t until = NowUs() + static_cast<int64_t>(Config().hostAnswerMs) * 1000;
  uint8_t last = 0;
  for (;;) {
    uint8_t b = 0;
    if (Read(b, 30)) {
      last = b;
      continue;
    }
    if (last == 64) break;
    if (stop_ || NowUs() > until) {
      if (!stop_) Violation("no 64 after the stop report's ESC");
      return;
    }
  }
  if (g.newest()) {
    Send({static_cast<uint8_t>(emergency ? 0x02 : 0x01), static_cast<uint8_t>(emergency ? 0 : 0x04), 0, 0, 0, 0, 0, 0,
          0});
  } else {
    std::vector<uint8_t> s{static_cast<uint8_t>(emergency ? 0x00 : 0x08)};
    if (g.has(8)) s.push_back(0);
    Send(s);
  }
  ReportExchange();
  if (emergency) {
    std::lock_guard<std::mutex> lock(mu_);
    pressedEnqs_ = pressedEnqs;
    return;
  }
  Send({ENQ});
}

void ControllerPeer::SpoolStream(int first) {
  const PeerConfig c = Config();
  const Generation g(c.flags);
  SpoolFaultCase fault;
  {
    std::lock_guard<std::mutex> lock(mu_);
    fault = spoolFault_;
    spoolFault_ = SpoolFaultCase{};
    const int streams = spoolStats_.streams + 1;
    spoolStats_ = SpoolStats{};
    spoolStats_.streams = streams;
    spoolStats_.lookAhead = first >= 0;
  }
  SpoolNote(first >= 0 ? "stream look-ahead" : "stream");
  const size_t capacity = c.spoolMemory > 0 ? static_cast<size_t>(c.spoolMemory) : g.newest() ? 2047u : 65535u;
  const int64_t perByteUs = c.spoolLineRate > 0 ? 1000000 / c.spoolLineRate : 0;

  int64_t streamByte = 0;
  int remaining = 0;  // payload bytes left of the packet; 0 at a boundary
  std::vector<uint8_t> block;
  int blockSize = 0;
  std::deque<int64_t> arrivals;
  int64_t lastArrival = 0;
  size_t readPayload = 0, arrived = 0, executed = 0;
  std::deque<std::vector<uint8_t>> blocks;
  bool endMarkRead = false, executing = false;
  size_t execStartAt = SIZE_MAX;
  bool paused = false, pauseForever = false, pauseViolation = false, overrun = false;
  size_t bytesSincePause = 0;
  bool synOutstanding = false;
  int64_t synAt = 0, lastKeepAlive = NowUs();
  bool blockRunning = false, inUnderrun = false, lost = false;
  int64_t blockEndUs = 0, lastHostByteUs = NowUs(), firstArrivalUs = -1;
  // A straight block that takes its feed's time moves the axes along its
  // way while it runs, as a machine's axes do: where it ends, where it
  // started, and when (the simulator shows the way, a stop reports where it
  // came to).
  bool blockAlong = false;
  std::array<int32_t, 5> blockFrom{}, blockTo{};
  int64_t blockStartUs = 0;
  // The running block's time on the simulator's clock, for the trace.
  TraceSpan blockSpan;
  int blockNumber = 0;

  auto endReport = [&] {
    if (c.spoolKeepAliveBeforeEnd && !synOutstanding) {
      Send({SYN});
      synOutstanding = true;
    }
    // A keep-alive still unanswered is answered first: the host's SYN for it
    // comes before the one for the report's SPACE, and taken for that one it
    // would put the report's exchange a byte out of step (the report's ACK
    // then read as a command).
    ReportExchange(synOutstanding);
    synOutstanding = false;
    Send({ENQ});
  };
  auto account = [&] {
    std::lock_guard<std::mutex> lock(mu_);
    spoolStats_.streamBytes = static_cast<size_t>(streamByte);
    spoolStats_.blocks = blockNumber;
    if (lastArrival > firstArrivalUs && firstArrivalUs >= 0)
      spoolStats_.bytesPerSecond =
          static_cast<double>(readPayload) * 1e6 / static_cast<double>(lastArrival - firstArrivalUs);
  };
  // A header byte already read with the start command.
  bool haveFirst = first >= 0;

  int waitMs = 1;
  while (!stop_) {
    int64_t now = NowUs();
    uint8_t b = 0;
    bool got = false;
    if (haveFirst) {
      b = static_cast<uint8_t>(first);
      haveFirst = false;
      got = true;
    } else if (wire_->ReadByte(b, waitMs)) {
      got = true;
      std::lock_guard<std::mutex> lock(mu_);
      if (config_.logBytes) log_.push_back({'H', b, {}});
      ++fromHost_;
    }
    now = NowUs();
    if (got) {
      ++streamByte;
      lastHostByteUs = now;
      if (fault.fault == SpoolFault::kUnplug && streamByte == fault.at) {
        SpoolNote("unplugged");
        account();
        wire_->Unplug();
        return;
      }
      if (fault.fault == SpoolFault::kLostByte && streamByte == fault.at) {
        SpoolNote("byte lost");
        lost = true;
        continue;
      }
      if (paused && ++bytesSincePause > 128 && !pauseViolation) {
        pauseViolation = true;
        Violation("the host sent more than 128 bytes while the stream was paused");
      }
      if (remaining == 0) {
        if (b == kAbort) {
          SpoolNote("abort");
          endReport();
          std::lock_guard<std::mutex> lock(mu_);
          spoolStats_.abortToEndMs = (NowUs() - now) / 1000;
          spoolStats_.streamBytes = static_cast<size_t>(streamByte);
          return;
        }
        if (b == SYN && synOutstanding) {
          synOutstanding = false;
          continue;
        }
        int n = 0;
        if (!endMarkRead) {
          if (b == 0x3F || b == 0xBF)
            n = 63;
          else if (b > 0x80 && b < 0xBF)
            n = b - 0x80;
        }
        if (n == 0) {
          char text[96];
          std::snprintf(text, sizeof text, "the host sent %02X at a packet boundary", b);
          if (!lost) Violation(text);
          SpoolNote(text);
          account();
          SpoolStopReport(false, 0, lost);
          return;
        }
        char text[32];
        std::snprintf(text, sizeof text, "packet %02X", b);
        SpoolNote(text);
        remaining = n;
        if ((b & 0x80) && execStartAt == SIZE_MAX) execStartAt = readPayload + static_cast<size_t>(n);
        continue;
      }
      --remaining;
      ++readPayload;
      lastArrival = std::max(now, lastArrival) + perByteUs;
      if (firstArrivalUs < 0) firstArrivalUs = lastArrival - perByteUs;
      arrivals.push_back(lastArrival);
      block.push_back(b);
      if (block.size() == 1) {
        blockSize = SpoolBlockSize(b, g);
        if (blockSize < 0) {
          char text[64];
          std::snprintf(text, sizeof text, "unknown spooled command %d", b);
          if (!lost) Violation(text);
          SpoolNote(text);
          account();
          SpoolStopReport(false, 0, lost);
          return;
        }
      }
      if (static_cast<int>(block.size()) == blockSize) {
        SpoolNote(BlockLine(block));
        if (block[0] == 0) endMarkRead = true;
        blocks.push_back(std::move(block));
        block.clear();
      }
      if (remaining > 0) continue;  // a packet is read whole before time moves on
    }

    // The line into the memory.
    while (!arrivals.empty() && arrivals.front() <= now) {
      arrivals.pop_front();
      ++arrived;
    }
    // Before execution the prefill must fit; afterwards the pause rule (at
    // most 128 bytes after a 19) is the limit. The prefill ends with the
    // packet that starts the execution: bytes behind it that arrive in the
    // same pass of this loop (a peer thread that got the processor late
    // takes every arrival due meanwhile at once) came after the start on
    // the line, as the execution would have begun with that packet.
    const size_t prefill = std::min(arrived, execStartAt);
    if (!executing && prefill - executed > capacity && !overrun) {
      overrun = true;
      Violation("the host's prefill is larger than the program memory");
    }
    if (!executing && execStartAt != SIZE_MAX && arrived >= execStartAt) {
      executing = true;
      // Older generations start full: the host waits for the 17.
      if (!g.newest() && readPayload - executed + 64 >= capacity) {
        paused = true;
        bytesSincePause = 0;
        if (fault.fault == SpoolFault::kPauseForever) pauseForever = true;
      }
    }
    if (executing && !pauseForever) {
      if (blockRunning && now >= blockEndUs) {
        std::vector<uint8_t> done = std::move(blocks.front());
        blocks.pop_front();
        executed += done.size();
        blockRunning = false;
        ++blockNumber;
        {
          std::lock_guard<std::mutex> lock(mu_);
          if (blockAlong)
            position_ = blockTo;
          else if (done[0] == 34)
            StepArc(done, g, position_);
          else
            StepStraight(done, g, position_);
          blockAlong = false;
          if (done[0] == 40 && done.size() >= 2) SwitchOutputs(done[1], g);
          if (done[0] == 41 && done.size() >= 4) TraceLine("dwell " + std::to_string(Get24(done, 1)));
          TracePosition("block", done[0], false, &blockSpan);
        }
        if (done[0] == 0) {
          SpoolNote("end");
          account();
          endReport();
          return;
        }
        if (blockNumber == fault.at) {
          if (fault.fault == SpoolFault::kErrorReport) {
            SpoolNote("error report");
            account();
            Send({kErrorReport, 1, 2, 3});
            endReport();
            return;
          }
          if (fault.fault == SpoolFault::kEmergencyStop || fault.fault == SpoolFault::kLimitStop) {
            account();
            SpoolStopReport(fault.fault == SpoolFault::kEmergencyStop, fault.pressedEnqs, false);
            return;
          }
        }
      }
      if (!blockRunning) {
        if (!blocks.empty() && arrived >= executed + blocks.front().size()) {
          double ownMs = 0;
          const double ms = c.spoolBlockMs +
                            c.spoolBlockLineFactor * static_cast<double>(blocks.front().size()) * 1000 / 2880 +
                            static_cast<double>(SpoolBlockFeedMs(blocks.front(), &ownMs));
          blockSpan.beganMs = ClockMs(now);
          blockSpan.endedMs = blockSpan.beganMs + ownMs;
          blockEndUs = now + static_cast<int64_t>(ms * 1000);
          blockRunning = true;
          inUnderrun = false;
          const std::vector<uint8_t>& next = blocks.front();
          if (c.feedTimeScale > 0 && next[0] != 34 && blockEndUs > now) {
            std::lock_guard<std::mutex> lock(mu_);
            blockFrom = blockTo = position_;
            blockAlong = StepStraight(next, g, blockTo) && blockTo != blockFrom;
            blockStartUs = now;
          }
        } else if (!endMarkRead && !inUnderrun) {
          inUnderrun = true;
          std::lock_guard<std::mutex> lock(mu_);
          ++spoolStats_.underruns;
        }
      }
      if (blockRunning && blockAlong) {
        const double f = std::clamp(static_cast<double>(now - blockStartUs) /
                                        static_cast<double>(std::max<int64_t>(1, blockEndUs - blockStartUs)),
                                    0.0, 1.0);
        std::lock_guard<std::mutex> lock(mu_);
        for (size_t i = 0; i < position_.size(); ++i)
          position_[i] = blockFrom[i] + static_cast<int32_t>(std::llround((blockTo[i] - blockFrom[i]) * f));
      }
    }
    if (executing) {
      const size_t inFlight = readPayload - executed;
      if (!paused && inFlight + 64 >= capacity) {
        Send({kPause});
        paused = true;
        bytesSincePause = 0;
        {
          std::lock_guard<std::mutex> lock(mu_);
          ++spoolStats_.pauses;
        }
        if (fault.fault == SpoolFault::kPauseForever) pauseForever = true;
      } else if (paused && !pauseForever && inFlight <= capacity / 2) {
        Send({kResume});
        paused = false;
      }
      if (c.spoolKeepAliveMs > 0) {
        if (!synOutstanding && now - lastKeepAlive >= static_cast<int64_t>(c.spoolKeepAliveMs) * 1000) {
          Send({SYN});
          synOutstanding = true;
          synAt = lastKeepAlive = now;
        } else if (synOutstanding && now - synAt > 1000000) {
          Violation("the keep-alive SYN was not answered within a second");
          synOutstanding = false;
        }
      }
    }
    // Poll without waiting while a block is due or one could start.
    const bool due = executing && !pauseForever &&
                     ((blockRunning && blockEndUs - NowUs() < 1000) ||
                      (!blockRunning && !blocks.empty() && arrived >= executed + blocks.front().size()));
    waitMs = due || !arrivals.empty() ? 0 : 1;
    if (remaining > 0 && now - lastHostByteUs > static_cast<int64_t>(c.hostAnswerMs) * 1000) {
      if (!lost) Violation("a packet stopped short");
      account();
      SpoolStopReport(false, 0, lost);
      return;
    }
  }
}
