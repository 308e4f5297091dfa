// A machine controller for tests: it answers on its end of a byte wire as a
// controller of a chosen generation would, from the exchanges of the protocol
// (handshake, version and information block, echoed, read and motion
// commands, position and status reports), misbehaves on request, and logs
// every byte by direction and every command it decoded.
//
// The peer is independent of the program's link code: its idea of each
// command's parameters comes from its own table, so a wrong layout on either
// side shows up as a wrong decoded log or as a protocol violation.
#pragma once
#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cmath>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// The far end of the wire as the peer sees it.
class PeerWire {
 public:
  virtual ~PeerWire() = default;
  // One byte from the host within timeoutMs (real time); false when none came.
  virtual bool ReadByte(uint8_t& byte, int timeoutMs) = 0;
  virtual void Write(const uint8_t* bytes, size_t count) = 0;
  // Line speed the host has set, 0 when the wire has none (USB).
  virtual unsigned LineSpeed() { return 0; }
  // Pulls the cable, where the wire has one.
  virtual void Unplug() {}
  // The controller stops dead, as a process stopped by SIGSTOP: it reads
  // nothing more (the line's buffers fill) and sends nothing, the line kept.
  virtual void Freeze() {}
};

struct PeerConfig {
  // Version bytes of command 254 and the capability set the peer behaves by.
  uint8_t versionA = 2;
  uint8_t versionB = 10;
  int32_t flags = 0x0E17;
  // Command 254 answered with NAK (version query refused).
  bool refuseVersion = false;
  // Information block of command 249: master, hardware, eight slave pairs.
  std::array<uint8_t, 20> info{1, 5, 2, 0, 1, 0x01, 1, 0x11, 255, 0, 255, 0,
                               255, 0, 255, 0, 255, 0, 255, 0};
  // A plain link check (39, no jog running) answered with the position
  // report before its ENQ, as the controller answers the host's 39 after a
  // G54; false: with ENQ alone.
  bool reportOnLinkCheck = false;
  // Answer only at this line speed (0: any).
  unsigned answerSpeed = 0;
  // Axis positions of the reports: X, Y, Z, U in steps, the fifth axis signed.
  std::array<int32_t, 5> position{4000, 8000, 1200, 0, 0};
  // Encoder counts sent after the report when the measuring system is on.
  bool encoderBytes = false;
  std::array<uint32_t, 3> encoder{0, 0, 0};
  // Real milliseconds a motion or spindle command takes, and the interval of
  // the keep-alive SYN during it (0: none).
  int motionMs = 2;
  int keepAliveMs = 0;
  // Data bytes of read commands (first n of these; 0, 1, 2, ... beyond).
  std::vector<uint8_t> readData{0x5A};
  // Data bytes of command 223.
  size_t infoReadCount = 4;
  // Real milliseconds between ACK and ENQ of an immediate command; a host
  // byte inside this pause is a command sent before the final reply.
  int finalPauseMs = 1;
  // false: only the byte counts are kept (long benchmark runs).
  bool logBytes = true;
  // Real milliseconds the peer waits for the host's part of an exchange
  // (SYN, ACK, parameters) before it counts as missing.
  int hostAnswerMs = 2000;
  // Command 238 answered with NAK, then ENQ (no counters to read).
  bool encoderNak = false;
  // Moves (32, 33) change the reported steps and reference commands set
  // their axes to 0; off, the reports keep the configured position.
  bool motionModel = false;
  // Handshakes (DC1) answered before the peer goes silent to them; -1: all.
  int answeredHandshakes = -1;
  // With the motion model: a motion lasts motionMs plus motionScale real ms
  // per (lead count / rate) of its command, the rate as the command gives it
  // (the newest generation: ten times its top level, plus ten).
  double motionScale = 0;
  // A limit switch on axis limitAxis (0 X .. 4 C; -1 none) at the reported
  // position limitAt (steps): a move that would pass it stops there and
  // reports the switch (the status block on the newest generation, the
  // status byte 8 + axis + 1 on the others).
  int limitAxis = -1;
  int32_t limitAt = 0;
  // The probe and the tool sensor (with the motion model; steps, -1 none).
  // Probe input A is active while Z is at or below the surface (Z counts
  // downward), input B while it is above; the sensor switches at sensorZ;
  // the edge probe where X or Y reaches edgeX or edgeY. A probe move ends
  // when its input changes; one that never switches runs to the end of
  // travel (probeTravel, steps) and reports the limit; the limited Z move
  // (71, 75) ends at its limit. The input reads (48, 240, 235) follow the
  // inputs.
  bool probeModel = false;
  int32_t probeSurfaceZ = -1;
  int32_t sensorZ = -1;
  int32_t edgeX = -1, edgeY = -1;
  std::array<int32_t, 3> probeTravel{84000, 92000, 28000};
  // A workpiece instead of the flat surface and the edges (steps): the
  // surface Z at (x, y, u) where the Z probe meets it (-1 none), and whether
  // (x, y) lies inside a part, where the XY probe switches. An XY probe move
  // also stops where Z is at or below the surface. A stuck probe stays
  // deflected whatever it does.
  std::function<int32_t(int32_t x, int32_t y, int32_t u)> surfaceAt;
  std::function<bool(int32_t x, int32_t y)> solidAt;
  bool probeStuck = false;

  // ---- The spool stream (233, or 239 on the newest generation, with 0x400).
  // Bytes per second of the line between the wire and the program memory
  // (28,800 baud: 2,880); 0 delivers at once.
  int spoolLineRate = 0;
  // Program memory in payload bytes; 0: 2047 on the newest generation,
  // 65535 on the others.
  int spoolMemory = 0;
  // Real milliseconds a block takes, plus this factor times the block's own
  // time on a 28,800-baud line.
  double spoolBlockMs = 0.05;
  double spoolBlockLineFactor = 0;
  // Interval of the SYN keep-alive while the stream runs (0: none).
  int spoolKeepAliveMs = 0;
  // The stream's end report goes out right behind a keep-alive SYN, before
  // the host could answer it: what a keep-alive that falls due as the last
  // block ends, or a host late under load, puts on the wire.
  bool spoolKeepAliveBeforeEnd = false;

  // ---- A machine to try the program on (the controller simulator), off
  // unless set (with the motion model). With feedTimeScale above 0 moves,
  // arcs, spooled blocks, reference runs and probe moves take the time of
  // their step rate times the factor (1: real time) in place of motionMs's
  // and motionScale's, arcs move the axes along their steps, a spooled
  // straight block moves them along its way while it runs (a stream left
  // in its middle leaves them there), and a motion stopped by ESC ends
  // where the axes are by then. Step rates: ten steps
  // per second per level (divided by the fine-feed divisor; the oldest
  // generation's fast moves 14 per level plus 1000), on the newest
  // generation the rate of the move's top level in the table of command
  // 237; jogs, reference runs and probe moves at ten steps per second per
  // unit of their speed (the newest generation: of the speed its pulse
  // divider stands for); a coupled move (76) runs its lead steps at the
  // spindle's speed its last 59 or 60 set (newest generation; without one
  // at the speed of the spindle set by hand, below). Jogs run in real time
  // whatever the factor.
  double feedTimeScale = 0;
  // The lathe spindle as the turner sets it by hand (1/min), which a coupled
  // move follows while the run sets no speed, and its encoder's pulses a
  // turn (the lead steps of a coupled move).
  double handSpindleRpm = 250;
  int32_t encoderPulsesPerTurn = 8000;
  // End switches at 0 and at these travels (steps) of X, Y, Z and U (-1:
  // none): a move or a jog that would pass one stops there and reports it.
  std::array<int32_t, 4> travelEnd{-1, -1, -1, -1};
  // Steps beyond 0 at which the end switch at 0 (the reference switch)
  // closes. A reference run leaves its axis where the switch opened on the
  // way back, and counts 0 there; the switch closes again only once the
  // axis has gone back its differential travel. A move to machine 0 from a
  // position the host knows to the hundredth (its report rounded from the
  // steps) ends a step or two beyond it, still clear of the switch. 0: the
  // switch closes at once below 0.
  int32_t switchBeyondZero = 0;
  // The newest generation's switch codes in the status block, per axis X, Y,
  // Z: the code of the end switch at 0; the one at the far end sends the
  // other (5 and 6). The host names 5 and 6 of a milling machine's axis
  // its minus and plus ends, and on a lathe, whose Z is the controller's X
  // and whose X (a diameter) the controller's Z counted the other way, the
  // other way round: a lathe's controller wires X's switch at 0 as 6.
  std::array<uint8_t, 3> switchCodeAtZero{5, 5, 5};
  // A jog that meets an end switch of travelEnd reports it at once, unasked,
  // as the controller does: the axis stands and the switch's report goes
  // out (as LimitReport's). A 39 or ESC of the host that crosses it on the
  // wire is the host's own end of that jog, answered by the report. Off, the
  // report waits for the host's 39 or ESC.
  bool jogSwitchReportsAtOnce = false;
  // On the newest generation, with feedTimeScale above 0: a motion stopped
  // by ESC brakes down the levels of the table of command 237 from its top
  // level, each for its steps, before the controller answers the ESC.
  bool brakeOnStop = true;

  // The machine's trace (the controller simulator's --trace): called with
  // one line for each motion as it ends, where the axes then stand in steps
  // ("move 33 X Y Z U C", "arc 34 ...", "block 33 ...", "stream end ...",
  // with " stopped" when an ESC or a stop report ended it), and for each
  // output change ("relay 3 on", "spindle 59 divider 600", "spindle off");
  // a motion that leaves the axes where they stood writes nothing. A motion's
  // line ends with when it began and ended on the simulator's clock (" from
  // 1234.5 to 1250.0 ms", milliseconds since the peer was made): it began
  // when the controller took it, and ended after its own time at the
  // machine's rates (times feedTimeScale), or where a stop cut it, however
  // late the host or the peer's own thread came to the next one. Called
  // under the peer's lock; none when empty.
  std::function<void(const std::string&)> trace;
  // With feedTimeScale above 0: a motion stopped by ESC, or ended by a fault
  // played at its end, stands this many steps of its lead axis (the one of
  // the most steps) from its start, the other axes in proportion, however
  // long it ran (-1: where the time it ran puts it). A test picks the step
  // a stop leaves, an odd or an even one.
  int32_t cutAfterLeadSteps = -1;
};

// What the peer does wrong inside a spool stream, once.
enum class SpoolFault {
  kNone,
  kPauseForever,   // the first pause is never resumed, nothing more executes
  kLostByte,       // stream byte number at (1 the first after the echo) is dropped
  kErrorReport,    // at block number at: 21, three bytes, a report, ENQ
  kEmergencyStop,  // at block number at: the stop report with the switch pressed
  kLimitStop,      // at block number at: the stop report of a limit switch
  kUnplug,         // the cable is pulled at stream byte number at
  kCount,          // not a fault: the number of kinds, for the list below
};

// Every fault the peer plays inside a spool stream, by name; tests take
// their rows from this list, and it names every kind but kNone.
struct NamedSpoolFault {
  const char* name;
  SpoolFault fault;
};
const std::vector<NamedSpoolFault>& NamedSpoolFaults();

struct SpoolFaultCase {
  SpoolFault fault = SpoolFault::kNone;
  int64_t at = 1;
  // kEmergencyStop: ENQs answered with ACK afterwards.
  int pressedEnqs = 2;
};

// Counts of the last spool stream.
struct SpoolStats {
  int streams = 0;
  bool lookAhead = false;
  int underruns = 0;
  size_t streamBytes = 0;       // host bytes of the stream, headers included
  double bytesPerSecond = 0;    // payload delivered through the line per second
  int64_t abortToEndMs = -1;    // from 192 to the end report
  int blocks = 0;
  int pauses = 0;               // 19s sent
};

enum class PeerFault {
  kSilence,           // the byte gets no answer at all
  kNak,               // NAK then ENQ: the host must send the command again
  kNakThenSilence,    // NAK and nothing more
  kUnsolicitedSpace,  // a position report and ENQ in place of the echo
  kCan,               // CAN in place of the echo
  kWrongByte,         // bytes[0] in place of the echo
  kEscape,            // ESC, the given status bytes, a report, then ENQ unless noEnq
  kShortReport,       // the next position report stops after bytes[0] bytes
  kNoAck,             // parameters taken, then bytes (a lone SPACE: a report and ENQ) in place of ACK;
                      // a jog runs all the same
  kEmergencyStop,     // older generations: ESC, status byte with bit 3 clear, a report;
                      // then the switch stays pressed for bytes[0] ENQs; the newest
                      // generation: ESC, the status block with bit 1, a report, and
                      // while the switch stays pressed for the last byte's ENQs, CAN
                      // to DC1 and ESC (bytes before the last are not used)
  kUnplug,            // the cable is pulled (at a motion end: in the middle of the move)
  kKeepAliveForever,  // keep-alive SYNs (every keepAliveMs, at least 5 ms) until the host's ESC
  kHang,              // the command is taken (echo, parameters, ACK), then the controller, still on
                      // the line, answers nothing more: it only hears what the host sends
  kStrayByte,         // bytes[0] (0x41 if none) goes out atMs real ms into the command, which runs on
  kKeepAliveCrossesEsc,  // in the motion of the command, the first ESC of the host crosses the
                         // controller's keep-alive SYN: the controller takes it for the keep-alive's
                         // answer and runs on, the host gets the SYN
  kCorruptedEcho,     // bytes[0] (0x41 if none) reaches the host in place of the echo, but the
                      // controller took the command and waits for its parameters: every byte the
                      // host sends is one of them (a violation), except an ESC, which drops the
                      // command (ENQ); so does a silence of hostAnswerMs. At a motion's end, the
                      // byte in place of the end's reply
};

struct PeerFaultCase {
  PeerFaultCase() = default;
  PeerFaultCase(PeerFault f, int cmd = -1, bool atEnd = false, std::vector<uint8_t> b = {},
                bool withoutEnq = false)
      : fault(f), command(cmd), atMotionEnd(atEnd), bytes(std::move(b)), noEnq(withoutEnq) {}

  PeerFault fault = PeerFault::kSilence;
  // Applies at this command byte (-1: the next command of any kind).
  int command = -1;
  // true: at the end of the next motion (instead of its completion); a
  // jog's end (the reply to the host's 39 or ESC) is one.
  bool atMotionEnd = false;
  std::vector<uint8_t> bytes;
  bool noEnq = false;
  // After an ESC report at a motion end, the motion still ends normally.
  bool thenComplete = false;
  // kStrayByte: real milliseconds into the motion or spindle command.
  int atMs = 0;
};

// The faults by the names the controller simulator takes ("--fault NAME"),
// with the bytes each plays; tests take their rows from this list.
struct NamedPeerFault {
  const char* name;
  PeerFault fault;
  std::vector<uint8_t> bytes;
};
const std::vector<NamedPeerFault>& NamedPeerFaults();

// Replies to DC1.
enum class PeerHandshake {
  kNormal,         // ACK, ENQ
  kCan,            // CAN (the host resynchronises)
  kRestart,        // ESC, reset code, ENQ
  kSilent,         // nothing
  kCanEmergency,   // CAN; ENQ answered ACK while the switch is pressed
};

// How command 223 (the controller id) is answered (peer_fileinfo.cpp): ACK
// and the first count of bytes (fewer than four: the rest never comes), NAK
// and ENQ, nothing, or a stray byte. Whatever came, the host must close the
// exchange with CAN; a missing CAN is a violation.
struct PeerIdReply {
  enum Kind { kAck, kNak, kSilent, kStray } kind = kAck;
  std::vector<uint8_t> bytes{0x00, 0x01, 0x07, 0x40};
  size_t count = 4;
  uint8_t stray = 0x33;
};

struct Generation;

struct PeerCommand {
  uint8_t command = 0;
  std::vector<uint8_t> params;
};

// A straight move as the controller runs it: the command (or spool block),
// the leading axis's steps and the step rate it runs them at (on the newest
// generation the rate of its top level's divider in the table of command
// 237, on the older ones ten steps a second per unit of its speed field),
// and the steps of every axis it moves (X, Y, Z, U, C), so that its path
// speed follows from the axes' step lengths.
struct PeerMotionRate {
  uint8_t command = 0;
  int32_t lead = 0;
  double stepsPerSecond = 0;
  int leadAxis = 0;
  std::array<int32_t, 5> steps{};
  // The same steps with their directions (negative where the axis counts down).
  std::array<int32_t, 5> delta{};
  // The path's speed, each axis's step the length given (in that length a
  // second): the lead's rate times the path per lead step.
  double PathSpeed(const std::array<double, 5>& stepLength) const {
    double path = 0;
    for (size_t i = 0; i < steps.size(); ++i) path += (steps[i] * stepLength[i]) * (steps[i] * stepLength[i]);
    return lead != 0 ? stepsPerSecond * std::sqrt(path) / std::abs(lead) : 0;
  }
};

class ControllerPeer {
 public:
  explicit ControllerPeer(PeerConfig config = {});
  ~ControllerPeer();
  ControllerPeer(const ControllerPeer&) = delete;
  ControllerPeer& operator=(const ControllerPeer&) = delete;

  // Serves the wire on a thread of its own until Stop.
  void Start(PeerWire& wire);
  void Stop();

  void SetConfig(const PeerConfig& config);
  PeerConfig Config();
  void Inject(const PeerFaultCase& fault);
  // The next DC1 gets this reply (then back to normal); code is the reset code.
  void SetHandshake(PeerHandshake mode, uint8_t code = 1, int pressedEnqs = 2);
  // The switch is pressed for the next n ENQs of the host.
  void PressEmergencyStop(int enqs);
  // What the switch answers to ENQ once enqs pressed answers are out: ENQ
  // (released, the default), any other byte, or -1 for silence; kept until
  // the next call.
  void PressEmergencyStop(int enqs, int afterwards);
  // The same with the byte the pressed switch answers (ACK, or CAN as
  // inside a spooled run).
  void PressEmergencyStopAnswering(uint8_t held, int enqs, int afterwards);
  // Something the controller sends of its own accord while idle.
  void SendUnasked(const PeerFaultCase& what);
  // The next read of this command (238, 134, ...) stops after bytes data
  // bytes and the peer falls silent, hearing out what the host still sends;
  // with bytes < 0 the data goes out whole and the host's ACK gets no ENQ.
  void CutReadReply(uint8_t command, int bytes);

  // The data byte(s) of a read command (246, 240, 48, 235, 247, ...) in
  // place of readData.
  void SetReadReply(uint8_t command, std::vector<uint8_t> bytes);
  void SetIdReply(const PeerIdReply& reply);
  // The 64 KiB memory of command 232 (default: byte i is i * 7); with cut >= 0
  // only that many bytes go out and the controller falls silent.
  void SetMemoryImage(std::vector<uint8_t> image, int cut = -1);
  // The relays as the last command 40 switched them (relay n at index n-1,
  // true on), decoded by the connected generation's own layout.
  std::array<bool, 8> RelaysOn();
  // Every relay change of command 40 in order, "3 on", "4 off" (peer_inputs.cpp).
  std::vector<std::string> RelayLog();
  // The next reads of this command wait after the host's SYN until
  // ReleaseReads (a poll held in the middle); one command at a time.
  void HoldReads(uint8_t command);
  void ReleaseReads();
  // True while a held read waits.
  bool ReadHeld();
  // Parameter bytes of the last command of this number; false when none came.
  bool LastParams(uint8_t command, std::vector<uint8_t>& params);
  // The axis positions the peer reports (steps; the motion model moves them).
  std::array<int32_t, 5> Position();
  // True while a motion command runs on the peer (between its start and its
  // end or stop), so a test can act in the middle of a move.
  bool MotionRunning() const { return motionRunning_.load(); }
  // What the peer found wrong in the last level table of command 237 ("" fine).
  std::string LevelTableProblem();
  // The simulator's last coupled move (command 76, direct or spooled): its
  // lead steps and the lead steps a second it ran them at (the spindle's
  // speed, or the hand-set spindle's while none is set); zero before the first.
  struct CoupledMove {
    int32_t leadSteps = 0;
    double leadRate = 0;
  };
  CoupledMove LastCoupledMove();
  // The straight moves run since the last ClearLogs, direct and spooled, in
  // the order they ran (the last kMotionRatesKept).
  std::vector<PeerMotionRate> MotionRates();
  static constexpr size_t kMotionRatesKept = 256;
  // With feedTimeScale above 0: the seconds the machine took for what it
  // ran since the last ClearLogs, at the model's own rates whatever the
  // factor (moves, arcs, coupled moves, reference runs, spooled blocks and
  // their dwells; a wait the host times itself is not the controller's).
  double MachineSeconds();

  // The fault of the next spool stream.
  void InjectSpool(const SpoolFaultCase& fault);
  SpoolStats Spool();
  // The stream as the peer decoded it: "packet 3F", "block 33: 09 ...",
  // "abort", "end", and what it reported.
  std::vector<std::string> SpoolLog();
  // Unplugs the wire (pseudo-terminal: closes the peer's end).
  void Unplug() { wire_->Unplug(); }
  // From now on the controller stays on the line and answers nothing.
  void Hang() { hung_ = true; }
  // From now on the controller neither reads nor sends (the wire's Freeze).
  void Freeze() { wire_->Freeze(); }

  // The jogs as the peer ran them ("jog 36 speed=2 dir=0", "jog 36 faster
  // ...", "jog end 39", "reference Z"), whether one runs, and how long the
  // last one ran (real ms).
  std::vector<std::string> JogLog();
  bool Jogging();
  int64_t LastJogMs();
  // The manual-control set-ups as the peer took them (peer_manual.cpp):
  // "handwheel X 1/10 Y 2/20 Z 4/40 dir 0 1 0", "c servo off".
  std::vector<std::string> ManualLog();

  // A line in the transcript between the bytes.
  void Mark(const std::string& text);
  // Byte log as readable lines: "H> 11" host to controller, "C> 06 05" the
  // controller's answer, "-- text" marks.
  std::string Transcript();
  void ClearLogs();
  std::vector<PeerCommand> Commands();
  // Breaches of the protocol by the host (a command before the final reply,
  // a missing SYN or ACK).
  std::vector<std::string> Violations();
  size_t BytesFromHost();
  size_t BytesToHost();
  // Waits quietMs, then until the peer has been idle (waiting for a
  // command) for quietMs.
  // The limit only bounds a wait that goes wrong (a loaded machine may take
  // seconds to let the host's last bytes through), so it is generous.
  bool WaitIdle(int quietMs = 20, int limitMs = 10000);
  // True when the peer has waited for a command for at least ms, now.
  bool IsIdleFor(int ms);

 private:
  struct LogEntry {
    char kind;  // 'H', 'C', 'h' (heard at the wrong speed), 'M'
    uint8_t byte;
    std::string mark;
  };

  void Run(PeerWire* wire);
  bool Read(uint8_t& b, int timeoutMs);
  void Send(std::initializer_list<uint8_t> bytes);
  void Send(const std::vector<uint8_t>& bytes);
  bool Expect(uint8_t expected, const char* what);
  void Violation(const std::string& text);
  void Dispatch(uint8_t b);
  void Handshake();
  void VersionQuery();
  void InformationBlock();
  void EchoedCommand(uint8_t command);
  void ReadCommand(uint8_t command, size_t count, bool ackFirst);
  bool ReadParams(uint8_t command, std::vector<uint8_t>& params);
  void MotionEnd();
  void SpindleEnd();
  void FinalEnq();
  // keepAliveOwed: a keep-alive SYN went out before the SPACE unanswered,
  // whose answer comes first.
  void ReportExchange(bool keepAliveOwed = false);
  void EmergencyEnq();
  // The newest generation's emergency stop (kEmergencyStop); true while the
  // switch it pressed is held, when DC1 and ESC get CAN.
  void NewestEmergencyStop(int pressedEnqs);
  bool SwitchRefuses();
  // A cut read reply of CutReadReply (peer_counters.cpp); false when none
  // is pending for the command, true when the exchange is over.
  bool CutReadReplyTaken(uint8_t command, const std::vector<uint8_t>& data);
  // Reads and logs the host's bytes until it has been quiet for a while or
  // sends a command, which is then served.
  void HearOut();
  bool TakeFault(uint8_t command, bool atMotionEnd, PeerFaultCase& out);
  bool ApplyCommandFault(const PeerFaultCase& f);
  std::vector<uint8_t> ReportBytes();
  // True when the host stopped the command with ESC. A stray byte that is
  // due goes out in the middle.
  bool WaitWithKeepAlive(int ms);
  // The controller's side of what a command does: relays, positions, checks.
  void Apply(uint8_t command, const std::vector<uint8_t>& params, const Generation& g);
  void MemoryDump();
  // Command 223 and the CAN after it.
  void ControllerIdRead();
  PeerIdReply idReply_;
  // The spool stream after the start command's echo; first is the packet
  // header already read (239 on the newest generation), -1 none.
  void SpoolStream(int first);
  void SpoolStopReport(bool emergency, int pressedEnqs, bool lostSync);
  void SpoolNote(const std::string& line);
  // The motion model of the move commands (peer_moves.cpp), under mu_:
  // false when the command is none of them.
  bool ApplyMotion(uint8_t command, const std::vector<uint8_t>& params, const Generation& g);
  // The report of the limit switch the last motion ran into.
  void LimitReport(int axis);
  // Its status bytes: ESC and the status byte(s), or the status block.
  std::vector<uint8_t> LimitStatus(int axis);
  // The probe model's part of a probe move, and its input bytes.
  void ApplyProbeMove(uint8_t command, const std::vector<uint8_t>& params, const Generation& g);
  bool ProbeInputRead(uint8_t command, std::vector<uint8_t>& data);
  // The probe deflected at position p by the workpiece of the configuration.
  bool WorkpieceTouches(const std::array<int32_t, 5>& p) const;

  // The simulator's machine (feedTimeScale, travelEnd; peer_moves.cpp and
  // peer_jog.cpp), under mu_ unless said: the time of steps at a rate; the
  // rate of a level of the newest generation's table; the time of a
  // reference run; a direct arc stepped; a spooled block's time (takes
  // mu_); the end of a tracked motion, stopped by ESC after elapsedMs or not
  // (takes mu_); the travel end a jog stopped at (-1 none, then cleared).
  // FeedMs also adds the steps' unscaled time to the machine's time.
  int64_t FeedMs(double steps, double stepsPerSecond);
  // The spindle of the newest generation (commands 59, 60, 61, direct or
  // spooled, their bytes after the command): it steps once per period of
  // its divider on a 12 MHz clock, which is what the host's divider of
  // 12,000,000 / (rpm / 20 x 1600) stands for (80 steps a second per rpm).
  // A coupled move runs its lead steps at that rate; while no speed is set
  // (none yet, or the spindle stopped), at the hand-set spindle's.
  void TakeSpindleCommand(uint8_t command, const std::vector<uint8_t>& params, const Generation& g);
  double CoupledLeadRate() const;
  int32_t spindleDivider_ = 0;  // 0: no speed set
  CoupledMove lastCoupled_;
  double LevelRate(int level) const;
  int64_t ReferenceMs(uint8_t command, const std::vector<uint8_t>& params, const Generation& g);
  void ApplyDirectArc(const std::vector<uint8_t>& params, const Generation& g);
  // ownMs: the block's own time (its feed or dwell at the machine's rates,
  // times feedTimeScale).
  int64_t SpoolBlockFeedMs(const std::vector<uint8_t>& block, double* ownMs = nullptr);
  int64_t SpoolBlockFeedMsLocked(const std::vector<uint8_t>& block);
  void EndTrackedMotion(bool stopped, int64_t elapsedMs, bool faultAtEnd = false);
  int TakeJogTravelEnd();
  std::vector<int32_t> levelDividers_;
  std::vector<int32_t> levelSteps_;
  // The braking of a motion stopped by ESC (feedTimeScale): real ms down
  // the levels of command 237's table from the motion's top level (-1 none).
  int64_t BrakingMs(int topLevel) const;
  int motionTopLevel_ = -1;
  // Under mu_.
  void NoteMotionRate(uint8_t command, int32_t lead, double stepsPerSecond, int leadAxis,
                      const std::array<int32_t, 5>& steps, const std::array<int32_t, 5>& delta);
  std::vector<PeerMotionRate> motionRates_;
  double machineMs_ = 0;
  std::array<int32_t, 5> motionFrom_{};
  std::array<int32_t, 5> motionTo_{};
  int64_t motionSpanMs_ = 0;
  bool motionTracked_ = false;
  std::atomic<bool> motionRunning_{false};
  int jogTravelEnd_ = -1;

  // The input reads' hooks (peer_inputs.cpp): a held read waits here; a
  // command 40 notes its changes against the relays before (under mu_).
  void WaitWhileHeld(uint8_t command);
  void NoteRelays(const std::array<bool, 8>& before);
  // Command 40's output byte (direct or spooled) on the relays, under mu_.
  void SwitchOutputs(uint8_t wire, const Generation& g);
  // Under mu_: the trace's line of a motion that moved the axes since the
  // last one traced (kind "move", "block", ...; command its byte).
  // span: the motion's time on the simulator's clock (ms), none for a
  // line that ends no motion.
  struct TraceSpan {
    double beganMs = 0;
    double endedMs = 0;
  };
  void TracePosition(const char* kind, int command, bool stopped, const TraceSpan* span = nullptr);
  // The simulator's clock: ms since the peer was made, of a steady-clock
  // time in microseconds.
  double ClockMs(int64_t steadyUs) const { return static_cast<double>(steadyUs - clockOriginUs_) / 1000.0; }
  const int64_t clockOriginUs_ =
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
          .count();
  // The own time (ms at the machine's rates, times feedTimeScale) of the
  // direct motion the last Apply took, which FeedMs counts up.
  double appliedOwnMs_ = 0;
  void TraceLine(const std::string& line);
  std::array<int32_t, 5> traced_{};
  bool tracedOnce_ = false;
  int lastApplied_ = -1;
  int heldRead_ = -1;
  bool readWaiting_ = false;
  std::vector<std::string> relayLog_;

  void KeepAliveUntilEscape();
  // kCorruptedEcho: the wrong echo and the wait for the parameters.
  void CorruptedEcho(uint8_t command, const PeerFaultCase& fault);
  // kKeepAliveCrossesEsc pending for the next motion's first ESC.
  bool escCrossesKeepAlive_ = false;
  // The jog (peer_jog.cpp): started or sped up, ended by 39 or ESC; the
  // axis moved by the time it ran (under mu_); a reference command noted.
  void JogStarted(uint8_t command, const std::vector<uint8_t>& params, bool newest);
  void JogStopped(uint8_t byte);
  void MoveJoggedAxis(int64_t now);
  void NoteReference(uint8_t command);
  // The Z limit of command 52 and the Z-down jog that stops at it
  // (peer_drilling.cpp); true when the limit report went out.
  void NoteTravelLimit(const std::vector<uint8_t>& params, int32_t flags);
  bool JogReachedZLimit();
  // The end switch a jog met, reported unasked (jogSwitchReportsAtOnce);
  // true when the report went out.
  bool JogReachedTravelEnd();
  // The position report of an unasked report: SPACE, the host's SYN (a 39 or
  // ESC of the host before it crossed the report and waits for it as its
  // answer), the report, the host's ACK.
  void CrossedReportExchange();
  int32_t zJogLimit_ = -1;
  // Under mu_: a line of the manual log for commands 96 and 132.
  void NoteManualCommand(uint8_t command, const std::vector<uint8_t>& params);
  std::vector<std::string> manualLog_;
  struct JogState {
    int axis = -1;
    bool negative = false;
    double stepsPerSecond = 0;
    // The part of a step run since the axis last moved on a whole step.
    double carry = 0;
    int64_t since = 0;
    int64_t started = 0;
  };

  std::mutex mu_;
  PeerConfig config_;
  std::array<int32_t, 5> position_{};
  std::array<bool, 8> relays_{};
  std::vector<std::pair<uint8_t, std::vector<uint8_t>>> readReplies_;
  std::vector<uint8_t> memory_;
  int memoryCut_ = -1;
  std::string levelTableProblem_;
  std::deque<PeerFaultCase> faults_;
  std::deque<PeerFaultCase> unasked_;
  PeerHandshake handshake_ = PeerHandshake::kNormal;
  uint8_t resetCode_ = 1;
  int handshakePressedEnqs_ = 2;
  int handshakesSeen_ = 0;
  int pressedEnqs_ = 0;
  int emergencyAfter_ = 5;  // ENQ
  uint8_t emergencyHeld_ = 6;  // ACK
  std::vector<std::pair<uint8_t, int>> readCuts_;
  int shortReport_ = -1;
  // kStrayByte: the byte and when it goes out (-1 none pending).
  int strayAtMs_ = -1;
  uint8_t strayByte_ = 0x41;
  // kHang: the controller hears the host and answers nothing, for good.
  std::atomic<bool> hung_{false};
  bool jogging_ = false;
  std::vector<LogEntry> log_;
  std::vector<PeerCommand> commands_;
  std::vector<std::string> violations_;
  size_t fromHost_ = 0, toHost_ = 0;
  SpoolFaultCase spoolFault_;
  SpoolStats spoolStats_;
  std::vector<std::string> spoolLog_;
  int64_t motionDurationMs_ = -1;  // of the motion running, -1: motionMs
  int limitHit_ = -1;              // axis whose limit switch stopped the motion
  JogState jog_;
  std::vector<std::string> jogLog_;
  int64_t jogMs_ = -1;

  std::atomic<bool> stop_{false};
  std::atomic<bool> idle_{false};
  std::atomic<int64_t> idleSince_{0};
  std::thread thread_;
  PeerWire* wire_ = nullptr;
};

// A byte queue between two threads.
class ByteChannel {
 public:
  void Put(const uint8_t* bytes, size_t count);
  bool Take(uint8_t& byte, int timeoutMs);
  bool TryTake(uint8_t& byte);
  size_t Count();
  void Clear();
  // Up to timeoutMs for a byte: 1 one waits, 2 woken by Wake, 0 neither.
  int WaitAvailable(int timeoutMs);
  void Wake();
  // Bytes go out at this many per second (0: at once), as on a serial line.
  void SetRate(unsigned bytesPerSecond);
  // Bytes put but not yet out.
  size_t Unreleased();

 private:
  std::mutex mu_;
  std::condition_variable cv_;
  std::deque<uint8_t> q_;
  std::deque<int64_t> releaseUs_;  // per byte, only while a rate is set
  // q_'s size and woken_, readable without the lock: a reader first spins a
  // little on them, since an instant peer answers within microseconds and
  // a sleep and wake-up per byte would dominate every exchange.
  std::atomic<size_t> queued_{0};
  std::atomic<bool> wokenSeen_{false};
  bool SpinForByte();
  std::atomic<unsigned> rate_{0};
  int64_t lastReleaseUs_ = 0;
  bool woken_ = false;
};

// The peer's end of a pair of channels.
class ChannelWire final : public PeerWire {
 public:
  ChannelWire(ByteChannel& toPeer, ByteChannel& toHost) : in_(toPeer), out_(toHost) {}
  bool ReadByte(uint8_t& byte, int timeoutMs) override { return in_.Take(byte, timeoutMs); }
  void Write(const uint8_t* bytes, size_t count) override { out_.Put(bytes, count); }
  unsigned LineSpeed() override { return speed; }
  std::atomic<unsigned> speed{0};

 private:
  ByteChannel& in_;
  ByteChannel& out_;
};

// A pseudo-terminal pair in raw mode; the peer serves the master side and
// the host opens SlavePath().
class PtyWire final : public PeerWire {
 public:
  PtyWire();
  ~PtyWire() override;
  bool ok() const { return master_ >= 0; }
  const std::string& SlavePath() const { return slavePath_; }
  bool ReadByte(uint8_t& byte, int timeoutMs) override;
  // Gives up on a host that reads nothing after kWriteLimitMs.
  void Write(const uint8_t* bytes, size_t count) override;
  unsigned LineSpeed() override;
  // Pulls the cable: closes the peer's end, so the host's line hangs up.
  void Unplug() override;
  void Freeze() override { frozen_ = true; }

  static constexpr int kWriteLimitMs = 2000;

 private:
  std::atomic<int> master_{-1};
  std::atomic<bool> frozen_{false};
  // Held over each call on the master (a read's poll in short slices), so
  // that an unplug from the test's thread never closes the descriptor under
  // the peer's own read or write, where its number could already name
  // another test's file.
  std::mutex masterUse_;
  // Kept open until the wire goes: the pair survives the host closing its
  // port, and the number stays this wire's after an unplug.
  int slave_ = -1;
  std::string slavePath_;
};

// Output speed of a terminal (termios2, any rate); 0 when unknown.
unsigned TerminalSpeed(int fd);

// Hex lines of a byte sequence, for golden files: "H> 11 FE".
std::string HexBytes(const std::vector<uint8_t>& bytes);
