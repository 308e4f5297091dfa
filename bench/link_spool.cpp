// The spooled run's hot paths: look-ahead planning of long chains of short
// XY segments (all joined) and of a zig-zag (none joined), spooled into
// memory, each next to Grbl's planner fed the same segments (when the build
// was given a checkout of Grbl: -DZARN_GRBL_SOURCE, see README.md); the step
// tracking of a large arc; and the share of a 28,800-baud line that
// streaming short moves keeps busy over a pseudo-terminal.
// Goals: planning 1M segments at least 1.5 times Grbl's rate in the same run,
// 10k and 100k at least at its rate (joined chain and zig-zag; "x_grbl" on
// Grbl's row: its median time over ours, the two run in turn there after
// one untimed run each; "ours_ms" and "grbl_ms" the medians); line
// use >= 90 %. A missed goal, or a Grbl planner that did not take every
// segment as a block, fails the bench (exit code 1).
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <ctime>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "controller_peer.h"
#include "peer_runs.h"
#ifdef ZARN_HAVE_GRBL_PEER
#include "peers/grbl/grbl_peer.h"
#endif
#include "machine/link/function_state.h"
#include "machine/link/link_env.h"
#include "machine/link/ramps.h"
#include "machine/ports.h"
#include "machine/settings_names.h"
#include "machine/spool/look_ahead.h"
#include "machine/spool/spool_arcs.h"
#include "machine/spool/spool_moves.h"
#include "machine/spool/spool_state.h"
#include "machine/spool/spool_stream.h"
#include "machine/state.h"
#include "memory_serial_port.h"
#include "peer_transports.h"
#include "platform_qt/qt_serial_port.h"
#include "startup/ramp_table.h"
#include "startup/state.h"

namespace {

constexpr double kLineBytesPerSecond = 2880.0;

// A serial port that only counts what it is given: the stream "into memory".
class CountingPort final : public MemorySerialPort {
 public:
  bool Write(const uint8_t* data, size_t count) override {
    bytes += count;
    // A checksum of the stream, so that a faster planner can be shown to
    // send the same bytes; eight bytes a step, so that it costs the
    // measurement next to nothing.
    size_t i = 0;
    for (; i + 8 <= count; i += 8) {
      uint64_t word = 0;
      std::memcpy(&word, data + i, 8);
      checksum = (checksum ^ word) * 1099511628211u;
    }
    for (; i < count; ++i) checksum = (checksum ^ data[i]) * 1099511628211u;
    return true;
  }
  size_t bytes = 0;
  uint64_t checksum = 14695981039346656037u;
};

// The window's displays: nothing is shown in the benchmark (the window
// thread formats its labels, not the machine thread).
class QuietView final : public ManualControlView {
 public:
  void SetControlText(const std::string&, const std::string&) override {}
  void ShowRealFeed(int16_t) override {}
  void ShowRealFeedThreeDecimals(float) override {}
};
QuietView gQuietView;

void SetUpMachine() {
  InstallZarnManualView(&gQuietView);
  ResetStartupState();
  ResetMachineState();
  gZarnFeatureFlags = 0x3E83;
  gAxisTravelPerStep = {0.25f, 0.25f, 0.25f, 7.5f};
  gZarnAxisTravel = {10000000, 10000000, 8000, 4000, 100000};
  gZarnStepPos = {20000000, 20000000, 0, 0, 0};
  UpdateZarnStepPositions();
  gZarnFeed = 400;
  gZarnWithZAxis = -1;
  BuildZarnRampTable();
  BuildZarnLevelTable(3);  // AxisFactor 0.25
  gLookAheadActive = -1;
  gLookAheadAngle = 10;
  ResetZarnLookAhead();
}

// Relative XY moves in 1/100 mm: lengths 0.05..1 mm; turn each time by up
// to 2.5 degrees (chain) or by 90 degrees (zig-zag).
std::vector<std::pair<int32_t, int32_t>> Segments(size_t n, bool chain) {
  std::mt19937 random(11);
  std::uniform_int_distribution<int32_t> length(5, 100);
  std::uniform_real_distribution<double> turn(0.5, 2.5);
  std::vector<std::pair<int32_t, int32_t>> out;
  out.reserve(n);
  double a = 0;
  for (size_t i = 0; i < n; ++i) {
    const int32_t l = length(random);
    if (chain) {
      a += turn(random) * std::acos(-1.0) / 180;
      out.emplace_back(static_cast<int32_t>(std::lround(l * std::cos(a))),
                       static_cast<int32_t>(std::lround(l * std::sin(a))));
    } else {
      // +X, +Y, -X, -Y: a turn of 90 degrees every time, staying in place.
      const int32_t sign = (i / 2) % 2 ? -1 : 1;
      out.emplace_back(i % 2 ? 0 : sign * l, i % 2 ? sign * l : 0);
    }
  }
  return out;
}

// The thread's processor time: both planners run on this thread, and a
// shared machine's preemption stays out of the ratio.
double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}
double Since(double t) { return ThreadSeconds() - t; }

// The look-ahead's set-up and the link it streams into, for runs of ours.
struct OurLink {
  OurLink() {
    static int argc = 1;
    static char name[] = "link_spool";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);
  }
  CountingPort port;
  FakeHidBackend noUsb;
  ZarnLinkDevices devices{SteadyLinkClock(), port, noUsb};
};

// One run of ours over the segments, spooled into memory, after
// SetUpMachine: the thread's seconds for it, or -1 when spooling failed.
double OurRun(const std::vector<std::pair<int32_t, int32_t>>& segments) {
  gZarnUsbHandle = {0, 0};
  gSpoolStreamOpen = -1;  // a stream already running, written into memory
  gSpoolFilling = 0;
  const double start = ThreadSeconds();
  int16_t err = 0;
  for (const auto& [dx, dy] : segments) {
    SpoolZarnLinearMove(3, -1, 1, dx, dy, 0, 0, err);
    if (err) break;
  }
  if (err == 0) FlushZarnLookAhead(err);
  const double seconds = Since(start);
  gSpoolStreamOpen = 0;
  return err ? -1.0 : seconds;
}

void PlanSegments(benchmark::State& state, bool chain) {
  OurLink link;
  const auto segments = Segments(static_cast<size_t>(state.range(0)), chain);
  int64_t done = 0;
  for (auto _ : state) {
    state.PauseTiming();
    SetUpMachine();
    state.ResumeTiming();
    if (OurRun(segments) < 0) {
      state.SkipWithError("spooling failed");
      break;
    }
    done += static_cast<int64_t>(segments.size());
  }
  state.counters["segments_per_second"] = benchmark::Counter(static_cast<double>(done), benchmark::Counter::kIsRate);
  state.counters["bytes"] = static_cast<double>(link.port.bytes);
  // The low 48 bits, which a double holds exactly.
  state.counters["checksum"] = static_cast<double>(link.port.checksum & 0xFFFFFFFFFFFFu);
}

#ifdef ZARN_HAVE_GRBL_PEER
// Grbl's planner (the checkout ZARN_GRBL_SOURCE names) fed the same segments: absolute targets
// in mm from the origin, the machine's steps per mm, the feed and the cut
// limit as mm/min, the level table's acceleration, and Grbl's default
// junction deviation (0.01 mm; our planner joins by angle instead). The
// consumer drains the 16-block buffer as Grbl's stepper would, one block
// whenever it is full.
void GrblSegments(benchmark::State& state, bool chain) {
  SetUpMachine();
  const float stepsPerMm = 100.0f / gAxisTravelPerStep[0];
  const float feed = gZarnFeed * 6;              // 1/10 mm/s as mm/min
  const float maxRate = gCutMaxFeed[0] * 6.0f;   // the same
  // The level table's first climb: one level's speed step per level time,
  // in steps/s^2, as mm/min^2.
  const double stepsPerS2 = (gZarnLevelSpeeds[1] - gZarnLevelSpeeds[0]) / (gZarnLevelTime / 1000.0);
  const float acceleration = static_cast<float>(stepsPerS2 / stepsPerMm * 3600);
  const auto segments = Segments(static_cast<size_t>(state.range(0)), chain);
  std::vector<std::array<float, 3>> targets;
  targets.reserve(segments.size());
  int64_t x = 0, y = 0;
  for (const auto& [dx, dy] : segments) {
    x += dx;
    y += dy;
    targets.push_back({static_cast<float>(x / 100.0), static_cast<float>(y / 100.0), 0.0f});
  }
  const auto grblRun = [&](uint64_t& planned) {
    grbl_peer_configure(stepsPerMm, maxRate, acceleration, 0.01f);
    const double start = ThreadSeconds();
    for (auto& t : targets) {
      if (plan_check_full_buffer()) plan_discard_current_block();
      planned += grbl_peer_line(t.data(), feed);
    }
    return Since(start);
  };
  // Each planner once untimed first (ours keeps the look-ahead's buffer for
  // the runs after it, as a program keeps it from one run to the next), then
  // ours and Grbl's in turn, a run each per iteration: a busy phase of a
  // shared machine falls on both.
  OurLink link;
  uint64_t warm = 0;
  SetUpMachine();
  if (OurRun(segments) < 0) {
    state.SkipWithError("spooling failed");
    return;
  }
  grblRun(warm);
  int64_t done = 0;
  uint64_t planned = 0;
  std::vector<double> ours, theirs;
  for (auto _ : state) {
    state.PauseTiming();
    SetUpMachine();
    const double our = OurRun(segments);
    state.ResumeTiming();
    if (our < 0) {
      state.SkipWithError("spooling failed");
      return;
    }
    ours.push_back(our);
    theirs.push_back(grblRun(planned));
    done += static_cast<int64_t>(segments.size());
  }
  benchmark::DoNotOptimize(planned);
  benchmark::DoNotOptimize(warm);
  state.counters["segments_per_second"] = benchmark::Counter(static_cast<double>(done), benchmark::Counter::kIsRate);
  state.counters["acceleration_mm_s2"] = acceleration / 3600;
  // The segments Grbl took as blocks (none dropped as empty): the same
  // number as ours spools.
  state.counters["planned_per_segment"] = done ? static_cast<double>(planned) / static_cast<double>(done) : 0;
  if (done == 0 || planned != static_cast<uint64_t>(done)) {
    bench_support::Problem(&state, "Grbl's planner took " + std::to_string(planned) + " of " + std::to_string(done) +
                                       " segments as blocks");
    return;
  }
  // Ours in turn with it on the same segments: the ratio the goal names,
  // of the medians.
  state.counters["ours_ms"] = bench_support::Median(ours) * 1e3;
  state.counters["grbl_ms"] = bench_support::Median(theirs) * 1e3;
  if (bench_support::Median(ours) > 0)
    bench_support::AtLeast(state, "x_grbl", bench_support::Median(theirs) / bench_support::Median(ours),
                           state.range(0) >= 1000000 ? 1.5 : 1.0);
}

#else
// Without a checkout of Grbl there is nothing to compare with: the run says
// so in its table instead of leaving the peer's rows out silently.
void GrblSegments(benchmark::State& state, bool) {
  state.SkipWithError("Grbl's planner is absent: configure with -DZARN_GRBL_SOURCE=<checkout of Grbl> (README.md)");
  for (auto _ : state) {
  }
}
#endif

// Ours alone, then ours and Grbl's in turn, size by size, so that the ratio
// is one run's.
[[maybe_unused]] const bool kPlannerCases = [] {
  for (int64_t n : {10000, 100000, 1000000}) {
    const int64_t iterations = 3000000 / n;
    for (bool chain : {true, false}) {
      const char* shape = chain ? "JoinedChain" : "ZigZag";
      benchmark::RegisterBenchmark((std::string("BM_LookAhead") + shape).c_str(),
                                   [chain](benchmark::State& s) { PlanSegments(s, chain); })
          ->Arg(n)
          ->Iterations(iterations)
          ->Unit(benchmark::kMillisecond);
      // Seven turns at least: the median of pairs run in turn outlasts a
      // busy phase of a few seconds.
      benchmark::RegisterBenchmark((std::string("BM_GrblPlanner") + shape).c_str(),
                                   [chain](benchmark::State& s) { GrblSegments(s, chain); })
          ->Arg(n)
          ->Iterations(std::max<int64_t>(7, iterations))
          ->Unit(benchmark::kMillisecond);
    }
  }
  return true;
}();

// The host's tracking of a full circle of radius 40,000 steps (about
// 226,000 recurrence steps).
void BM_ArcTracking(benchmark::State& state) {
  SetUpMachine();
  const int32_t r = 40000;
  const int32_t steps = static_cast<int32_t>(std::lround(r * 4 * std::sqrt(2.0)));
  for (auto _ : state) {
    std::array<int32_t, 3> pos{0, 0, 0};
    RunZarnStepArcPattern(1, 0x12, 0x1A, 0, r, r, r - 1, steps, true, pos);
    benchmark::DoNotOptimize(pos);
  }
  state.counters["steps_per_second"] =
      benchmark::Counter(static_cast<double>(steps) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ArcTracking)->Unit(benchmark::kMillisecond);

// Short X moves over a pseudo-terminal to a peer that executes at once: the
// peer's line (2,880 bytes per second) should stay busy.
void BM_SpoolLineUse(benchmark::State& state) {
  static int argc = 1;
  static char name[] = "link_spool";
  static char* argv[] = {name, nullptr};
  if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);
  for (auto _ : state) {
    SetUpMachine();
    gLookAheadActive = 0;
    gZarnStepPos = {40000, 40000, 0, 0, 0};
    UpdateZarnStepPositions();
    gZarnLinkWatchdogMs = 20000;
    PtyWire wire;
    QtZarnSerialPort port;
    FakeHidBackend noUsb;
    PeerConfig c;
    c.flags = 0x3E83;
    c.logBytes = false;
    c.spoolLineRate = 2880;
    c.spoolBlockMs = 0;
    c.position = gZarnStepPos;
    ControllerPeer peer(c);
    peer.Start(wire);
    port.SetCommPort(wire.SlavePath());
    gZarnUsbHandle = {0, 0};
    {
      ZarnLinkDevices devices(SteadyLinkClock(), port, noUsb);
      int16_t err = 0;
      StartZarnSpool(err);
      for (int i = 0; i < static_cast<int>(state.range(0)) && err == 0; ++i)
        SpoolZarnLinearMove(1, 0, 1, i % 2 ? 10000 : 10050, 0, 0, 0, err);
      int16_t finish = 0;
      FinishZarnSpool(finish);
      if (err || finish) state.SkipWithError("stream failed");
      const SpoolStats s = peer.Spool();
      bench_support::AtLeast(state, "line_use", s.bytesPerSecond / kLineBytesPerSecond, 0.9);
      state.counters["bytes_per_second"] = s.bytesPerSecond;
      state.counters["underruns"] = s.underruns;
    }
    peer.Stop();
    port.Close();
  }
}
BENCHMARK(BM_SpoolLineUse)->Arg(400)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

ZARN_BENCH_MAIN_WITH_GOALS()
