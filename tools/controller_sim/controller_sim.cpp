// The controller simulator: the controller peer of the tests as a program a
// user starts, to try the machine side without a machine. It serves a
// pseudo-terminal as a controller with a machine behind it (positions that
// move at the programmed feeds, end switches at the travels, a workpiece
// the probe touches), puts a link to the terminal where the program's port
// list finds it, and runs until it is stopped (Ctrl+C, SIGTERM).
//
//   talvo75-controller-sim [--travel X,Y,Z] [--steps-per-mm N] [--spindle-rpm N] [--trace FILE] ... (--help)
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "controller_peer.h"
#include "core/path_helpers.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "platform/folders.h"
#include "platform/serial_devices.h"

namespace {

// Set by the quit signals, which any of the process's threads may take (the
// peer's own among them), and read by the main loop: a lock-free atomic,
// which a signal handler may store to.
std::atomic<int> gStop{0};
static_assert(std::atomic<int>::is_always_lock_free);

// The reset code of a controller after power-up: low bits 1 (restarted),
// bit 3 set (its program memory is there), bit 4 clear (and not faulty).
constexpr uint8_t kPowerUpResetCode = 0x09;

// How far beyond machine 0 a reference switch closes again (mm): the
// differential travel of a limit switch. The reference run counts 0 where
// the switch opened, so machine 0 itself is a place an axis goes to and
// comes back to (the start of a block begun after Home, the unclamp
// position), however the host rounds its steps to the hundredth.
constexpr double kSwitchDifferentialMm = 0.1;

void OnSignal(int) { gStop = 1; }

std::string Text(int32_t id) { return LoadResText(id); }

// The program's common settings file, which names a device per port; found
// as the program finds it, but nothing is made.
std::string CommonSettingsFile() {
  std::string base = GetSpecialFolderPath(kFolderCommonAppData, 0, 0);
  if (base.empty()) base = GetHomeFolder();
  return AddTrailingBackslash(AddTrailingBackslash(base) + kSettingsSubfolder) + kCommonIniName;
}

// The options and what they make of the peer.
struct Options {
  std::array<double, 3> travelMm{210, 230, 70};   // the first start's table travels
  double stepsPerMm = 400;                         // AxisFactor 0.25 hundredths per step
  std::array<double, 3> positionMm{10, 20, 3};
  double surfaceMm = 40;  // Z depth at which the probe touches the workpiece
  double sensorMm = 60;   // Z depth of the tool-length sensor
  double timeScale = 1;
  // The lathe spindle as set by hand (1/min): a thread's coupled passes
  // follow it while the run sets no speed, at a turner's pace.
  double spindleRpm = 250;
  // The newest generation: the one that cuts threads, which the lathe this
  // edition drives (and its turned example) needs.
  bool newest = true;
  std::optional<std::string> link = ControllerSimulatorLinkPath();
  unsigned baud = 0;
  int silentAfter = -1;
  std::vector<PeerFaultCase> faults;
  bool quiet = false;
  bool help = false;
  // Where the machine's trace goes (each motion's end in steps, each output
  // change), "" none.
  std::string trace;
};

bool ParseNumbers(const std::string& text, size_t count, std::vector<double>& out) {
  out.clear();
  std::stringstream in(text);
  for (std::string part; std::getline(in, part, ',');) {
    char* end = nullptr;
    const double v = std::strtod(part.c_str(), &end);
    if (part.empty() || *end != '\0' || !(v >= 0)) return false;
    out.push_back(v);
  }
  return out.size() == count;
}

bool ParseFault(const std::string& text, PeerFaultCase& out) {
  const size_t at = text.find('@');
  const std::string name = text.substr(0, at);
  const std::string where = at == std::string::npos ? "" : text.substr(at + 1);
  for (const NamedPeerFault& n : NamedPeerFaults()) {
    if (name != n.name) continue;
    out = PeerFaultCase(n.fault, -1, false, n.bytes);
    if (where == "end") {
      out.atMotionEnd = true;
    } else if (!where.empty()) {
      char* end = nullptr;
      const long command = std::strtol(where.c_str(), &end, 0);
      if (*end != '\0' || command < 0 || command > 255) return false;
      out.command = static_cast<int>(command);
    }
    return true;
  }
  return false;
}

// False (with the message on stderr) when an option is unknown or its value
// does not parse.
bool ParseOptions(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&](std::string& v) {
      if (i + 1 >= argc) return false;
      v = argv[++i];
      return true;
    };
    auto bad = [&](const std::string& v) {
      std::cerr << FormatResText2(texts::kBadValue, a, v) << "\n";
      return false;
    };
    std::string v;
    std::vector<double> n;
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--quiet") {
      o.quiet = true;
    } else if (a == "--newest") {
      o.newest = true;
    } else if (a == "--standard") {
      o.newest = false;
    } else if (a == "--no-link") {
      o.link.reset();
    } else if (!value(v)) {
      std::cerr << FormatResText1(texts::kBadOption, a) << "\n";
      return false;
    } else if (a == "--travel") {
      if (!ParseNumbers(v, 3, n)) return bad(v);
      o.travelMm = {n[0], n[1], n[2]};
    } else if (a == "--position") {
      if (!ParseNumbers(v, 3, n)) return bad(v);
      o.positionMm = {n[0], n[1], n[2]};
    } else if (a == "--steps-per-mm") {
      if (!ParseNumbers(v, 1, n) || n[0] <= 0) return bad(v);
      o.stepsPerMm = n[0];
    } else if (a == "--surface") {
      if (!ParseNumbers(v, 1, n)) return bad(v);
      o.surfaceMm = n[0];
    } else if (a == "--sensor") {
      if (!ParseNumbers(v, 1, n)) return bad(v);
      o.sensorMm = n[0];
    } else if (a == "--spindle-rpm") {
      if (!ParseNumbers(v, 1, n) || n[0] <= 0) return bad(v);
      o.spindleRpm = n[0];
    } else if (a == "--time-scale") {
      if (!ParseNumbers(v, 1, n)) return bad(v);
      o.timeScale = n[0];
    } else if (a == "--link") {
      if (v.empty() || v[0] != '/') return bad(v);
      o.link = v;
    } else if (a == "--baud") {
      if (!ParseNumbers(v, 1, n) || n[0] < 1) return bad(v);
      o.baud = static_cast<unsigned>(n[0]);
    } else if (a == "--silent-after") {
      if (!ParseNumbers(v, 1, n)) return bad(v);
      o.silentAfter = static_cast<int>(n[0]);
    } else if (a == "--trace") {
      if (v.empty()) return bad(v);
      o.trace = v;
    } else if (a == "--fault") {
      PeerFaultCase f;
      if (!ParseFault(v, f)) return bad(v);
      o.faults.push_back(f);
    } else {
      std::cerr << FormatResText1(texts::kBadOption, a) << "\n";
      return false;
    }
  }
  return true;
}

int32_t Steps(double mm, double stepsPerMm) { return static_cast<int32_t>(mm * stepsPerMm + 0.5); }

PeerConfig MachineOf(const Options& o) {
  PeerConfig c;
  if (o.newest) {
    c.versionA = 5;
    c.versionB = 17;
    c.info = {3, 5, 2, 0, 3, 0x12, 255, 7, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0};
    c.flags = 0x3E83;
  }
  c.motionModel = true;
  // The controller tells where it stands when the host checks the link.
  c.reportOnLinkCheck = true;
  c.feedTimeScale = o.timeScale > 0 ? o.timeScale : 1e-9;
  c.handSpindleRpm = o.spindleRpm;
  c.motionMs = 2;
  // A real controller asks every half second whether the host is still there.
  c.keepAliveMs = 500;
  c.spoolKeepAliveMs = 500;
  c.spoolLineRate = 2880;
  c.logBytes = false;
  c.answerSpeed = o.baud;
  c.answeredHandshakes = o.silentAfter;
  for (size_t i = 0; i < 3; ++i) {
    c.travelEnd[i] = Steps(o.travelMm[i], o.stepsPerMm);
    c.probeTravel[i] = c.travelEnd[i];
    c.position[i] = Steps(o.positionMm[i], o.stepsPerMm);
  }
  // Wired as the lathe this edition drives: its Z is the controller's X,
  // whose switch at 0 (the lathe Z's minus end) reports 6, the code the
  // program names the lathe Z's minus end by; its X, a diameter, is the
  // controller's Z counted the other way, whose switch at 0 (the lathe X's
  // plus end) reports 5 as wired by default.
  c.switchCodeAtZero = {6, 5, 5};
  c.switchBeyondZero = std::max<int32_t>(1, Steps(kSwitchDifferentialMm, o.stepsPerMm));
  // A jog that meets a switch stops there and says so at once, as the
  // controller does; the drilling mode hears it in its idle loop.
  c.jogSwitchReportsAtOnce = true;
  c.probeModel = true;
  c.probeSurfaceZ = Steps(o.surfaceMm, o.stepsPerMm);
  c.sensorZ = Steps(o.sensorMm, o.stepsPerMm);
  return c;
}

// The link to the terminal, made only while this simulator holds the lock
// beside it; a file of that name that is no link stays as it is.
class SimulatorLink {
 public:
  SimulatorLink(const std::string& path, const std::string& target) : path_(path) {
    lock_ = open((path + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lock_ < 0) {
      std::cerr << FormatResText2(texts::kLinkFailed, path, std::strerror(errno)) << "\n";
      return;
    }
    if (flock(lock_, LOCK_EX | LOCK_NB) != 0) {
      std::cerr << FormatResText1(texts::kLinkTaken, path) << "\n";
      close(lock_);
      lock_ = -1;
      return;
    }
    struct stat st{};
    if (lstat(path.c_str(), &st) == 0 && !S_ISLNK(st.st_mode)) {
      std::cerr << FormatResText1(texts::kNotALink, path) << "\n";
      return;
    }
    // A new link in place of an old one in one step.
    const std::string fresh = path + ".new";
    unlink(fresh.c_str());
    if (symlink(target.c_str(), fresh.c_str()) != 0 || rename(fresh.c_str(), path.c_str()) != 0) {
      std::cerr << FormatResText2(texts::kLinkFailed, path, std::strerror(errno)) << "\n";
      unlink(fresh.c_str());
      return;
    }
    made_ = true;
  }
  ~SimulatorLink() {
    if (made_) unlink(path_.c_str());
    if (lock_ >= 0) {
      unlink((path_ + ".lock").c_str());
      close(lock_);
    }
  }
  bool made() const { return made_; }

 private:
  std::string path_;
  int lock_ = -1;
  bool made_ = false;
};

std::string Millimetres(int32_t steps, double stepsPerMm) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", steps / stepsPerMm);
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseOptions(argc, argv, options)) return 2;
  if (options.help) {
    for (int32_t id = texts::kSimulatorUsageFirst; id <= texts::kSimulatorUsageLast; ++id)
      std::cout << Text(id) << "\n";
    return 0;
  }
  PtyWire wire;
  if (!wire.ok()) {
    std::cerr << FormatResText1(texts::kNoTerminal, std::strerror(errno)) << "\n";
    return 1;
  }
  struct sigaction action{};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  for (int s : {SIGINT, SIGTERM, SIGHUP}) sigaction(s, &action, nullptr);
  // The program may go away while the peer writes to it.
  signal(SIGPIPE, SIG_IGN);

  // The trace is written line by line as the machine runs, so a reader
  // finds every motion that ended so far, and whatever ends the simulator.
  std::FILE* trace = nullptr;
  if (!options.trace.empty()) {
    trace = std::fopen(options.trace.c_str(), "w");
    if (!trace) {
      std::cerr << FormatResText2(texts::kTraceFileFailed, options.trace, std::strerror(errno)) << "\n";
      return 1;
    }
  }
  PeerConfig machine = MachineOf(options);
  if (trace)
    machine.trace = [trace](const std::string& line) {
      std::fputs(line.c_str(), trace);
      std::fputc('\n', trace);
      std::fflush(trace);
    };
  ControllerPeer peer(machine);
  // Just powered up: the first handshake says so (reset code: restarted,
  // program memory present and sound), and the program gives the counters
  // the position it keeps, as it does to a machine that was switched off.
  peer.SetHandshake(PeerHandshake::kRestart, kPowerUpResetCode);
  for (const PeerFaultCase& f : options.faults) peer.Inject(f);
  peer.Start(wire);
  std::optional<SimulatorLink> link;
  if (options.link) link.emplace(*options.link, wire.SlavePath());

  std::cout << FormatResText1(texts::kSimulatedControllerOn, wire.SlavePath()) << "\n";
  const std::string reach = link && link->made() ? *options.link : wire.SlavePath();
  if (link && link->made()) std::cout << FormatResText1(texts::kSymlinkLabel, *options.link) << "\n";
  std::cout << FormatResText2(texts::kWhereProgramShowsIt, reach, CommonSettingsFile()) << "\n"
            << Text(texts::kCtrlCEnds) << std::endl;

  std::array<int32_t, 5> shown{};
  bool first = true;
  while (!gStop) {
    poll(nullptr, 0, 250);
    // Only counts are kept; the logs of a long session would only grow.
    peer.ClearLogs();
    const std::array<int32_t, 5> p = peer.Position();
    if (options.quiet || (!first && p == shown)) continue;
    first = false;
    shown = p;
    std::cout << FormatResTextN(texts::kSimulatorPosition, {Millimetres(p[0], options.stepsPerMm),
                                                Millimetres(p[1], options.stepsPerMm),
                                                Millimetres(p[2], options.stepsPerMm)})
              << std::endl;
  }
  peer.Stop();
  if (trace) std::fclose(trace);
  return 0;
}
