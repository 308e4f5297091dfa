// The controller peer: its exchanges and its logs (its command table is
// peer_layouts.cpp).
#include "controller_peer.h"
#include "peer_generation.h"
#include "peer_layouts.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <sstream>
#include <utility>

namespace {

int64_t NowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

constexpr uint8_t ENQ = 5, ACK = 6, DC1 = 17, NAK = 21, SYN = 22, CAN = 24, ESC = 27, SPACE = 32;

// A pause this long ends parameters whose count the peer cannot know.
constexpr int kGapMs = 40;

void Put24(std::vector<uint8_t>& out, int32_t v) {
  const uint32_t u = static_cast<uint32_t>(v) & 0xFFFFFF;
  out.push_back(static_cast<uint8_t>(u >> 16));
  out.push_back(static_cast<uint8_t>(u >> 8));
  out.push_back(static_cast<uint8_t>(u));
}

}  // namespace

ControllerPeer::ControllerPeer(PeerConfig config) : config_(std::move(config)), position_(config_.position) {}

ControllerPeer::~ControllerPeer() { Stop(); }

void ControllerPeer::Start(PeerWire& wire) {
  Stop();
  stop_ = false;
  // Started again, the controller is a fresh one: a hang ends with it.
  hung_ = false;
  wire_ = &wire;
  thread_ = std::thread([this] { Run(wire_); });
}

void ControllerPeer::Stop() {
  stop_ = true;
  if (thread_.joinable()) thread_.join();
}

void ControllerPeer::SetConfig(const PeerConfig& config) {
  std::lock_guard<std::mutex> lock(mu_);
  config_ = config;
  position_ = config.position;
  relays_ = {};
  handshakesSeen_ = 0;
}

void ControllerPeer::SetReadReply(uint8_t command, std::vector<uint8_t> bytes) {
  std::lock_guard<std::mutex> lock(mu_);
  for (auto& r : readReplies_)
    if (r.first == command) {
      r.second = std::move(bytes);
      return;
    }
  readReplies_.emplace_back(command, std::move(bytes));
}

void ControllerPeer::SetMemoryImage(std::vector<uint8_t> image, int cut) {
  std::lock_guard<std::mutex> lock(mu_);
  memory_ = std::move(image);
  memoryCut_ = cut;
}

std::array<bool, 8> ControllerPeer::RelaysOn() {
  std::lock_guard<std::mutex> lock(mu_);
  return relays_;
}

bool ControllerPeer::LastParams(uint8_t command, std::vector<uint8_t>& params) {
  std::lock_guard<std::mutex> lock(mu_);
  for (auto it = commands_.rbegin(); it != commands_.rend(); ++it)
    if (it->command == command) {
      params = it->params;
      return true;
    }
  return false;
}

std::string ControllerPeer::LevelTableProblem() {
  std::lock_guard<std::mutex> lock(mu_);
  return levelTableProblem_;
}

std::array<int32_t, 5> ControllerPeer::Position() {
  std::lock_guard<std::mutex> lock(mu_);
  // A running jog has moved its axis by now, not only at its next command.
  MoveJoggedAxis(NowMs());
  return position_;
}

PeerConfig ControllerPeer::Config() {
  std::lock_guard<std::mutex> lock(mu_);
  return config_;
}

void ControllerPeer::Inject(const PeerFaultCase& fault) {
  std::lock_guard<std::mutex> lock(mu_);
  faults_.push_back(fault);
}

void ControllerPeer::SetHandshake(PeerHandshake mode, uint8_t code, int pressedEnqs) {
  std::lock_guard<std::mutex> lock(mu_);
  handshake_ = mode;
  resetCode_ = code;
  handshakePressedEnqs_ = pressedEnqs;
}

void ControllerPeer::PressEmergencyStop(int enqs) { PressEmergencyStop(enqs, ENQ); }

void ControllerPeer::PressEmergencyStop(int enqs, int afterwards) {
  std::lock_guard<std::mutex> lock(mu_);
  pressedEnqs_ = enqs;
  emergencyAfter_ = afterwards;
  emergencyHeld_ = ACK;
}

void ControllerPeer::SendUnasked(const PeerFaultCase& what) {
  std::lock_guard<std::mutex> lock(mu_);
  unasked_.push_back(what);
}

void ControllerPeer::Mark(const std::string& text) {
  std::lock_guard<std::mutex> lock(mu_);
  log_.push_back({'M', 0, text});
}

std::string ControllerPeer::Transcript() {
  std::lock_guard<std::mutex> lock(mu_);
  std::ostringstream out;
  char current = 0;
  for (const LogEntry& e : log_) {
    if (e.kind == 'M') {
      if (current) out << '\n';
      out << "-- " << e.mark << '\n';
      current = 0;
      continue;
    }
    if (e.kind != current) {
      if (current) out << '\n';
      out << e.kind << '>';
      current = e.kind;
    }
    char hex[4];
    std::snprintf(hex, sizeof hex, " %02X", e.byte);
    out << hex;
  }
  if (current) out << '\n';
  return out.str();
}

void ControllerPeer::ClearLogs() {
  std::lock_guard<std::mutex> lock(mu_);
  log_.clear();
  commands_.clear();
  spoolLog_.clear();
  jogLog_.clear();
  manualLog_.clear();
  relayLog_.clear();
  motionRates_.clear();
  machineMs_ = 0;
  spoolStats_ = SpoolStats{};
  violations_.clear();
  fromHost_ = toHost_ = 0;
}

std::vector<PeerCommand> ControllerPeer::Commands() {
  std::lock_guard<std::mutex> lock(mu_);
  return commands_;
}

std::vector<std::string> ControllerPeer::Violations() {
  std::lock_guard<std::mutex> lock(mu_);
  return violations_;
}

size_t ControllerPeer::BytesFromHost() {
  std::lock_guard<std::mutex> lock(mu_);
  return fromHost_;
}

size_t ControllerPeer::BytesToHost() {
  std::lock_guard<std::mutex> lock(mu_);
  return toHost_;
}

bool ControllerPeer::WaitIdle(int quietMs, int limitMs) {
  // Bytes still on their way are read first.
  std::this_thread::sleep_for(std::chrono::milliseconds(quietMs));
  const int64_t until = NowMs() + limitMs;
  while (NowMs() < until) {
    if (idle_ && NowMs() - idleSince_ >= quietMs) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

bool ControllerPeer::IsIdleFor(int ms) {
  bool pending;
  {
    std::lock_guard<std::mutex> lock(mu_);
    pending = !unasked_.empty();
  }
  return !pending && idle_ && NowMs() - idleSince_ >= ms;
}

bool ControllerPeer::Read(uint8_t& b, int timeoutMs) {
  const int64_t until = NowMs() + timeoutMs;
  for (;;) {
    if (stop_) return false;
    const int64_t left = until - NowMs();
    if (left < 0) return false;
    if (wire_->ReadByte(b, static_cast<int>(std::min<int64_t>(left, 20)))) {
      std::lock_guard<std::mutex> lock(mu_);
      if (config_.logBytes) log_.push_back({'H', b, {}});
      ++fromHost_;
      return true;
    }
  }
}

void ControllerPeer::Send(std::initializer_list<uint8_t> bytes) { Send(std::vector<uint8_t>(bytes)); }

void ControllerPeer::Send(const std::vector<uint8_t>& bytes) {
  if (bytes.empty()) return;
  {
    std::lock_guard<std::mutex> lock(mu_);
    if (config_.logBytes)
      for (uint8_t b : bytes) log_.push_back({'C', b, {}});
    toHost_ += bytes.size();
  }
  wire_->Write(bytes.data(), bytes.size());
}

void ControllerPeer::Violation(const std::string& text) {
  std::lock_guard<std::mutex> lock(mu_);
  violations_.push_back(text);
  // The exchange that led to it goes to the error output, which a failed
  // test shows beside the violations it prints: a violation seen once on a
  // busy machine is read from the bytes around it.
  if (!config_.logBytes || log_.empty()) return;
  std::string tail;
  const size_t from = log_.size() > 48 ? log_.size() - 48 : 0;
  for (size_t i = from; i < log_.size(); ++i) {
    char one[24];
    if (log_[i].kind == 'M')
      tail += " [" + log_[i].mark + "]";
    else if (std::snprintf(one, sizeof one, " %c%u", log_[i].kind, static_cast<unsigned>(log_[i].byte)) > 0)
      tail += one;
  }
  std::fprintf(stderr, "controller peer: %s; the last bytes (H from the host, C to it):%s\n", text.c_str(),
               tail.c_str());
}

bool ControllerPeer::Expect(uint8_t expected, const char* what) {
  uint8_t b = 0;
  if (!Read(b, Config().hostAnswerMs)) {
    if (!stop_) Violation(std::string("no ") + what + " from the host");
    return false;
  }
  if (b != expected) {
    char text[96];
    std::snprintf(text, sizeof text, "%s expected, the host sent %02X before the exchange ended", what, b);
    Violation(text);
    return false;
  }
  return true;
}

void ControllerPeer::Run(PeerWire* wire) {
  (void)wire;
  while (!stop_) {
    if (!idle_) {
      idleSince_ = NowMs();
      idle_ = true;
    }
    const bool hung = hung_;
    PeerFaultCase unasked;
    bool haveUnasked = false;
    {
      std::lock_guard<std::mutex> lock(mu_);
      if (!hung && !unasked_.empty()) {
        unasked = unasked_.front();
        unasked_.pop_front();
        haveUnasked = true;
      }
    }
    if (haveUnasked) {
      idle_ = false;
      ApplyCommandFault(unasked);
      continue;
    }
    if (!hung && (JogReachedZLimit() || JogReachedTravelEnd())) continue;
    uint8_t b = 0;
    const bool got = wire_->ReadByte(b, 5);
    if (!got) continue;
    idle_ = false;
    unsigned speed = 0;
    {
      std::lock_guard<std::mutex> lock(mu_);
      speed = config_.answerSpeed;
    }
    if (speed != 0 && wire_->LineSpeed() != speed) {
      // At the wrong speed the controller hears noise and answers nothing.
      std::lock_guard<std::mutex> lock(mu_);
      log_.push_back({'h', b, {}});
      ++fromHost_;
      continue;
    }
    {
      std::lock_guard<std::mutex> lock(mu_);
      if (config_.logBytes) log_.push_back({'H', b, {}});
      ++fromHost_;
    }
    // Hung (also since the read began): heard, never answered.
    if (hung_) continue;
    Dispatch(b);
  }
}

const std::vector<NamedSpoolFault>& NamedSpoolFaults() {
  static const std::vector<NamedSpoolFault> kFaults = {
      {"pause-forever", SpoolFault::kPauseForever}, {"lost-byte", SpoolFault::kLostByte},
      {"error-report", SpoolFault::kErrorReport},   {"emergency-stop", SpoolFault::kEmergencyStop},
      {"limit-stop", SpoolFault::kLimitStop},       {"unplug", SpoolFault::kUnplug},
  };
  return kFaults;
}

const std::vector<NamedPeerFault>& NamedPeerFaults() {
  static const std::vector<NamedPeerFault> kFaults = {
      {"silence", PeerFault::kSilence, {}},
      {"nak", PeerFault::kNak, {}},
      {"nak-silence", PeerFault::kNakThenSilence, {}},
      {"can", PeerFault::kCan, {}},
      {"garbage", PeerFault::kWrongByte, {0x77}},
      {"report", PeerFault::kUnsolicitedSpace, {}},
      {"short-report", PeerFault::kShortReport, {5}},
      {"unplug", PeerFault::kUnplug, {}},
      {"keep-alive", PeerFault::kKeepAliveForever, {}},
      // The switch held for 60 of the alert's polls, about three seconds.
      {"emergency-stop", PeerFault::kEmergencyStop, {0x00, 60}},
      {"keep-alive-crossing", PeerFault::kKeepAliveCrossesEsc, {}},
      {"corrupted-echo", PeerFault::kCorruptedEcho, {0x41}},
  };
  return kFaults;
}

bool ControllerPeer::TakeFault(uint8_t command, bool atMotionEnd, PeerFaultCase& out) {
  std::lock_guard<std::mutex> lock(mu_);
  for (auto it = faults_.begin(); it != faults_.end(); ++it) {
    if (it->atMotionEnd != atMotionEnd) continue;
    if (it->command >= 0 && it->command != command) continue;
    out = *it;
    faults_.erase(it);
    return true;
  }
  return false;
}

std::vector<uint8_t> ControllerPeer::ReportBytes() {
  PeerConfig c = Config();
  const std::array<int32_t, 5> position = Position();
  const Generation g(c.flags);
  std::vector<uint8_t> r;
  if (g.newest()) {
    for (int i = 0; i < 5; ++i) Put24(r, position[i]);
    if (c.encoderBytes)
      for (uint32_t e : c.encoder)
        for (int k = 3; k >= 0; --k) r.push_back(static_cast<uint8_t>(e >> (8 * k)));
  } else {
    const int axes = g.has(4) || g.has(1) ? 4 : 3;
    for (int i = 0; i < axes; ++i) Put24(r, position[i]);
    r.push_back(0);
    r.push_back(0);
  }
  return r;
}

void ControllerPeer::ReportExchange(bool keepAliveOwed) {
  Send({SPACE});
  if (keepAliveOwed && !Expect(SYN, "SYN answering the keep-alive before the report")) return;
  // An ESC the host sent as the motion ended crosses the SPACE on the wire:
  // there is nothing left to stop, and the report waits for its SYN as ever.
  uint8_t first = 0;
  if (!Read(first, Config().hostAnswerMs)) {
    if (!stop_) Violation("no SYN before the position report from the host");
    return;
  }
  if (first == ESC) {
    Mark("ESC crossed the end's SPACE: dropped, the report waits for its SYN");
    if (!Expect(SYN, "SYN before the position report")) return;
  } else if (first != SYN) {
    char text[96];
    std::snprintf(text, sizeof text, "SYN before the position report expected, the host sent %02X before the exchange ended",
                  first);
    Violation(text);
    return;
  }
  std::vector<uint8_t> r = ReportBytes();
  int cut = -1;
  {
    std::lock_guard<std::mutex> lock(mu_);
    std::swap(cut, shortReport_);
  }
  if (cut >= 0 && static_cast<size_t>(cut) < r.size()) r.resize(static_cast<size_t>(cut));
  Send(r);
  Expect(ACK, "ACK after the position report");
}

bool ControllerPeer::ApplyCommandFault(const PeerFaultCase& f) {
  switch (f.fault) {
    case PeerFault::kSilence:
      return true;
    case PeerFault::kNak:
      Send({NAK, ENQ});
      return true;
    case PeerFault::kNakThenSilence:
      Send({NAK});
      return true;
    case PeerFault::kUnsolicitedSpace:
      ReportExchange();
      Send({ENQ});
      return true;
    case PeerFault::kCan:
      Send({CAN});
      return true;
    case PeerFault::kWrongByte:
      Send({f.bytes.empty() ? uint8_t{0x77} : f.bytes[0]});
      return true;
    case PeerFault::kEscape:
    case PeerFault::kEmergencyStop: {
      std::vector<uint8_t> status = f.bytes;
      int press = 0;
      if (f.fault == PeerFault::kEmergencyStop && !status.empty()) {
        press = status.back();
        status.pop_back();
      }
      if (f.fault == PeerFault::kEmergencyStop && Generation(Config().flags).newest()) {
        NewestEmergencyStop(press);
        return true;
      }
      std::vector<uint8_t> out{ESC};
      out.insert(out.end(), status.begin(), status.end());
      Send(out);
      ReportExchange();
      if (f.fault == PeerFault::kEmergencyStop) {
        std::lock_guard<std::mutex> lock(mu_);
        pressedEnqs_ = press;
      } else if (!f.noEnq) {
        Send({ENQ});
      }
      if (f.thenComplete) {
        WaitWithKeepAlive(Config().motionMs);
        ReportExchange();
        Send({ENQ});
      }
      return true;
    }
    case PeerFault::kShortReport: {
      std::lock_guard<std::mutex> lock(mu_);
      shortReport_ = f.bytes.empty() ? 0 : f.bytes[0];
      return false;  // the command itself runs as usual
    }
    case PeerFault::kNoAck:
      return false;  // handled after the parameters
    case PeerFault::kUnplug:
      wire_->Unplug();
      return true;
    case PeerFault::kKeepAliveForever:
      KeepAliveUntilEscape();
      return true;
    case PeerFault::kHang:
      hung_ = true;
      return true;
    case PeerFault::kStrayByte: {
      std::lock_guard<std::mutex> lock(mu_);
      strayAtMs_ = std::max(0, f.atMs);
      strayByte_ = f.bytes.empty() ? uint8_t{0x41} : f.bytes[0];
      return false;  // the command itself runs as usual
    }
    case PeerFault::kKeepAliveCrossesEsc: {
      std::lock_guard<std::mutex> lock(mu_);
      escCrossesKeepAlive_ = true;
      return false;  // the command itself runs as usual
    }
    case PeerFault::kCorruptedEcho:
      // With a command byte it is handled there (CorruptedEcho); at a
      // motion's end there is no echo, and the corrupted byte stands where
      // the end's reply belongs: the motion is over, the controller idle.
      Send({f.bytes.empty() ? uint8_t{0x41} : f.bytes[0]});
      return true;
  }
  return false;
}

void ControllerPeer::NewestEmergencyStop(int pressedEnqs) {
  // The status block of a stop the switch made (bit 1, as in the spool
  // stream's stop report), the report; then the controller refuses the
  // host with CAN while the switch is held and answers its ENQs with ACK.
  Send({ESC, 0x02, 0, 0, 0, 0, 0, 0, 0, 0});
  ReportExchange();
  std::lock_guard<std::mutex> lock(mu_);
  pressedEnqs_ = pressedEnqs;
  handshake_ = PeerHandshake::kCanEmergency;
  handshakePressedEnqs_ = 0;
}

bool ControllerPeer::SwitchRefuses() {
  std::lock_guard<std::mutex> lock(mu_);
  return handshake_ == PeerHandshake::kCanEmergency && pressedEnqs_ > 0;
}

void ControllerPeer::Dispatch(uint8_t b) {
  const Generation g(Config().flags);
  PeerFaultCase fault;
  bool noAck = false;
  bool hang = false;
  if (b != ENQ && b != SYN && b != ACK && TakeFault(b, false, fault)) {
    if (fault.fault == PeerFault::kNoAck)
      noAck = true;
    else if (fault.fault == PeerFault::kHang)
      hang = true;  // after the parameters
    else if (fault.fault == PeerFault::kCorruptedEcho)
      return CorruptedEcho(b, fault);
    else if (ApplyCommandFault(fault))
      return;
  }
  switch (b) {
    case DC1:
      Handshake();
      return;
    case ENQ:
      EmergencyEnq();
      return;
    case ESC:
      if (SwitchRefuses()) {
        Send({CAN});
        return;
      }
      JogStopped(ESC);
      if (const int end = TakeJogTravelEnd(); end >= 0) {
        jogging_ = false;
        LimitReport(end);
        return;
      }
      if (jogging_) {
        jogging_ = false;
        // A jog's end is its motion's end: a fault meant for it comes here.
        if (TakeFault(0, true, fault)) {
          ApplyCommandFault(fault);
          return;
        }
        ReportExchange();
      }
      Send({ENQ});
      return;
    case 39: {
      const bool jogged = std::exchange(jogging_, false);
      JogStopped(39);
      if (const int end = TakeJogTravelEnd(); end >= 0) {
        LimitReport(end);
        return;
      }
      if (jogged && TakeFault(0, true, fault)) {
        ApplyCommandFault(fault);
        return;
      }
      // A jog's end tells where the axis stopped, as the ESC's does; a
      // plain link check is answered with ENQ alone, or with the position
      // first where the peer is set to.
      if (jogged || Config().reportOnLinkCheck) ReportExchange();
      Send({ENQ});
      return;
    }
    case CAN:
      return;  // the host closes manual control
    case 254:
      VersionQuery();
      return;
    case 249:
      InformationBlock();
      return;
    case 134:
      ReadCommand(b, 1, true);
      return;
    case 223:
      ControllerIdRead();
      return;
    case 238:
      if (Config().encoderNak) {
        Send({NAK});
        FinalEnq();
        return;
      }
      ReadCommand(b, 12, true);
      return;
    case 232:
      MemoryDump();
      return;
    default:
      break;
  }
  if (ReadBytes(b) >= 0) {
    ReadCommand(b, static_cast<size_t>(ReadBytes(b)), false);
    return;
  }
  if (b == 233 || (b == 239 && g.newest() && g.has(0x400))) {
    if (!g.has(0x400)) {
      Send({CAN});
      return;
    }
    Send({SYN});
    if (b == 233) {
      SpoolStream(-1);
      {
        std::lock_guard<std::mutex> lock(mu_);
        TracePosition("stream end", 0, true);
      }
      return;
    }
    // 239 also sets the speed mask: a byte up to 9 is that, a larger one
    // the first packet of a look-ahead stream.
    uint8_t next = 0;
    if (!Read(next, Config().hostAnswerMs)) {
      Violation("command 239: nothing after the echo");
      return;
    }
    if (next > 9) {
      SpoolStream(next);
      {
        std::lock_guard<std::mutex> lock(mu_);
        TracePosition("stream end", 0, true);
      }
      return;
    }
    {
      std::lock_guard<std::mutex> lock(mu_);
      if (config_.logBytes) commands_.push_back({b, {next}});
    }
    Send({ACK});
    FinalEnq();
    return;
  }
  if (ParamBytes(b, g) == -100) {
    char text[64];
    std::snprintf(text, sizeof text, "unknown command %d", b);
    Violation(text);
    return;
  }
  // Echoed and motion commands look the same on the wire.
  const Final final = FinalOf(b, g);
  Send({final == Final::kSpindleOnly ? ACK : SYN});
  std::vector<uint8_t> params;
  if (!ReadParams(b, params)) return;
  {
    std::lock_guard<std::mutex> lock(mu_);
    if (config_.logBytes) commands_.push_back({b, params});
  }
  Apply(b, params, g);
  if (hang) {
    if (final != Final::kSpindleOnly) Send({ACK});
    hung_ = true;
    return;
  }
  if (noAck) {
    // A jog whose parameters came runs: only its ACK is lost.
    if (final == Final::kJog) {
      JogStarted(b, params, g.newest());
      jogging_ = true;
    }
    // Something else where the ACK belongs: a position report stands in for
    // it, any other bytes go out as they are.
    if (fault.bytes.size() == 1 && fault.bytes[0] == SPACE) {
      ReportExchange();
      Send({ENQ});
      if (final == Final::kAckEnq) FinalEnq();
    } else {
      Send(fault.bytes);
    }
    return;
  }
  switch (final) {
    case Final::kAckEnq:
      Send({ACK});
      FinalEnq();
      return;
    case Final::kAckDone:
      Send({ACK});
      MotionEnd();
      return;
    case Final::kAckSpindle:
      Send({ACK});
      SpindleEnd();
      return;
    case Final::kAck:
      Send({ACK});
      return;
    case Final::kJog:
      JogStarted(b, params, g.newest());
      Send({ACK});
      jogging_ = true;
      return;
    case Final::kSpindleOnly:
      SpindleEnd();
      return;
    case Final::kNone:
      return;
  }
}

bool ControllerPeer::ReadParams(uint8_t command, std::vector<uint8_t>& params) {
  const Generation g(Config().flags);
  int n = ParamBytes(command, g);
  auto take = [&](int count) {
    for (int i = 0; i < count; ++i) {
      uint8_t b = 0;
      if (!Read(b, Config().hostAnswerMs)) {
        char text[80];
        std::snprintf(text, sizeof text, "command %d: %zu parameter bytes, then nothing", command,
                      params.size());
        Violation(text);
        return false;
      }
      params.push_back(b);
    }
    return true;
  };
  if (n >= 0) return take(n);
  if (n == -2) {
    // Reference approach block: the fourth axis adds a byte and a value.
    if (!take(9)) return false;
    return (params[1] & 8) ? take(1 + 15) : take(12);
  }
  if (n == -3) {
    if (!take(2)) return false;
    const int16_t last = static_cast<int16_t>((params[0] << 8) | params[1]);
    return take(4 * (last + 1));
  }
  // Up to a pause, and never more than any command of the set could carry.
  constexpr size_t kMostParams = 70000;
  while (params.size() < kMostParams) {
    uint8_t b = 0;
    if (!Read(b, kGapMs)) return true;
    params.push_back(b);
  }
  Violation("endless parameters");
  return false;
}

bool ControllerPeer::WaitWithKeepAlive(int ms) {
  const PeerConfig c = Config();
  const int64_t begun = NowMs();
  const int64_t end = begun + ms;
  int64_t lastKeepAlive = begun;
  int strayAt = -1;
  uint8_t stray = 0;
  {
    std::lock_guard<std::mutex> lock(mu_);
    std::swap(strayAt, strayAtMs_);
    stray = strayByte_;
  }
  while (NowMs() < end && !stop_) {
    if (strayAt >= 0 && NowMs() - begun >= strayAt) {
      Send({stray});
      strayAt = -1;
    }
    if (c.keepAliveMs > 0 && NowMs() - lastKeepAlive >= c.keepAliveMs) {
      Send({SYN});
      Expect(SYN, "SYN answering the keep-alive");
      lastKeepAlive = NowMs();
      continue;
    }
    uint8_t b = 0;
    if (wire_->ReadByte(b, 1)) {
      {
        std::lock_guard<std::mutex> lock(mu_);
        log_.push_back({'H', b, {}});
        ++fromHost_;
      }
      // ESC stops the command; anything else is a new command too early.
      if (b == ESC) {
        bool crossed = false;
        {
          std::lock_guard<std::mutex> lock(mu_);
          std::swap(crossed, escCrossesKeepAlive_);
          if (crossed) log_.push_back({'M', 0, "ESC taken for the keep-alive's answer"});
        }
        if (!crossed) return true;
        // The keep-alive the controller sent just before: on the wire the
        // host sees it after its ESC, and the motion runs on.
        Send({SYN});
        lastKeepAlive = NowMs();
        continue;
      }
      char text[80];
      std::snprintf(text, sizeof text, "the host sent %02X while a command ran", b);
      Violation(text);
    }
  }
  return false;
}

void ControllerPeer::CorruptedEcho(uint8_t command, const PeerFaultCase& fault) {
  Send({fault.bytes.empty() ? uint8_t{0x41} : fault.bytes[0]});
  const Generation g(Config().flags);
  const int count = ParamBytes(command, g);
  const int wanted = count > 0 ? count : 1;
  std::vector<uint8_t> params;
  while (static_cast<int>(params.size()) < wanted) {
    uint8_t b = 0;
    if (!Read(b, Config().hostAnswerMs)) return;  // the controller gives the command up
    if (b == ESC) {
      // The stop drops the command; the controller is in step again.
      Send({ENQ});
      return;
    }
    char text[112];
    std::snprintf(text, sizeof text, "the host sent %02X into the parameters of command %d after its corrupted echo",
                  b, command);
    Violation(text);
    params.push_back(b);
  }
  std::lock_guard<std::mutex> lock(mu_);
  if (config_.logBytes) commands_.push_back({command, params});
}

void ControllerPeer::MotionEnd() {
  int64_t duration = Config().motionMs;
  int limit = -1;
  {
    std::lock_guard<std::mutex> lock(mu_);
    if (motionDurationMs_ >= 0) duration = motionDurationMs_;
    motionDurationMs_ = -1;
    std::swap(limit, limitHit_);
  }
  const int64_t started = NowMs();
  const int64_t startedUs =
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
  motionRunning_ = true;
  const bool stopped = WaitWithKeepAlive(static_cast<int>(duration));
  {
    std::lock_guard<std::mutex> lock(mu_);
    escCrossesKeepAlive_ = false;  // only ever this motion's ESC
  }
  int64_t braking = 0;
  {
    std::lock_guard<std::mutex> lock(mu_);
    if (stopped) braking = BrakingMs(motionTopLevel_);
    motionTopLevel_ = -1;
  }
  // The axes brake along their ramp; the controller answers the ESC when
  // they stand.
  for (const int64_t until = NowMs() + braking; NowMs() < until && !stop_;)
    std::this_thread::sleep_for(std::chrono::milliseconds(std::min<int64_t>(10, until - NowMs())));
  // A fault played at the end is taken first: where a test cuts the
  // motion short, the axes stand there when it comes.
  PeerFaultCase fault;
  const bool faultAtEnd = !stopped && limit < 0 && TakeFault(0, true, fault);
  EndTrackedMotion(stopped, NowMs() - started, faultAtEnd);
  {
    std::lock_guard<std::mutex> lock(mu_);
    // A motion that ran its course ends after its own time; one a stop or
    // a fault cut, where the controller answered.
    TraceSpan span{ClockMs(startedUs), 0};
    const bool own = !stopped && !faultAtEnd && config_.feedTimeScale > 0;
    span.endedMs = own ? span.beganMs + appliedOwnMs_
                       : ClockMs(std::chrono::duration_cast<std::chrono::microseconds>(
                                     std::chrono::steady_clock::now().time_since_epoch())
                                     .count());
    TracePosition(lastApplied_ == 34 ? "arc" : "move", lastApplied_, stopped || faultAtEnd, &span);
  }
  motionRunning_ = false;
  if (stopped) {
    ReportExchange();
    Send({ENQ});
    return;
  }
  if (limit >= 0) {
    LimitReport(limit);
    return;
  }
  if (faultAtEnd) {
    ApplyCommandFault(fault);
    return;
  }
  ReportExchange();
  Send({ENQ});
}

void ControllerPeer::FinalEnq() {
  const int pause = Config().finalPauseMs;
  uint8_t b = 0;
  if (pause > 0 && Read(b, pause)) {
    char text[96];
    std::snprintf(text, sizeof text, "the host sent %02X before the final ENQ", b);
    Violation(text);
  }
  Send({ENQ});
}

void ControllerPeer::SpindleEnd() {
  if (WaitWithKeepAlive(Config().motionMs)) {
    Send({ENQ});
    return;
  }
  PeerFaultCase fault;
  if (TakeFault(0, true, fault)) {
    ApplyCommandFault(fault);
    return;
  }
  Send({ENQ});
}

void ControllerPeer::ReadCommand(uint8_t command, size_t count, bool ackFirst) {
  if (ackFirst) Send({ACK});
  if (!Expect(SYN, "SYN before the data")) return;
  WaitWhileHeld(command);
  const PeerConfig c = Config();
  std::vector<uint8_t> source = c.readData;
  {
    std::lock_guard<std::mutex> lock(mu_);
    for (const auto& r : readReplies_)
      if (r.first == command) source = r.second;
    ProbeInputRead(command, source);
  }
  std::vector<uint8_t> data(count);
  for (size_t i = 0; i < count; ++i)
    data[i] = i < source.size() ? source[i] : static_cast<uint8_t>(i);
  if (CutReadReplyTaken(command, data)) return;
  Send(data);
  if (!Expect(ACK, "ACK after the data")) return;
  {
    std::lock_guard<std::mutex> lock(mu_);
    commands_.push_back({command, {}});
  }
  Send({ENQ});
}

void ControllerPeer::MemoryDump() {
  if (!Expect(SYN, "SYN before the memory")) return;
  std::vector<uint8_t> image;
  int cut = -1;
  {
    std::lock_guard<std::mutex> lock(mu_);
    image = memory_;
    cut = memoryCut_;
    commands_.push_back({232, {}});
  }
  if (image.size() != 65536) {
    image.resize(65536);
    for (size_t i = 0; i < image.size(); ++i) image[i] = static_cast<uint8_t>(i * 7);
  }
  if (cut >= 0 && cut < 65536) {
    image.resize(static_cast<size_t>(cut));
    Send(image);
    return;  // the controller falls silent
  }
  Send(image);
  Send({ENQ});
}
