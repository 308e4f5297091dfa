// The pocket-clearing and contour libraries on generated sets, with GEOS
// (shapely) timed on the same sets in the same run.
//
// Goals: every concentric pocket (-1.5 mm, then -1.2 mm until empty) ahead of
// GEOS; every single 1 mm offset within 1.5 x of GEOS and ahead of it on the
// plate and the islands; a contour-library run of 1,000 segments under 20 ms.
// Ours and GEOS alternate, three rounds each: a round of ours is the
// operation repeated for at least 20 ms of processor time (the time per
// operation), a round of GEOS one run of pocket_shapely.py (the processor
// time of the operation alone), through the first python3 with shapely
// (python3-shapely). The counters give the medians (ours_ms, geos_ms) and
// x_geos, GEOS's time over ours; a failing GEOS run or a missed goal fails
// the bench (exit code 1), a missing shapely is said once and leaves the
// ratio out. ZARN_GEOS_SETS names the sets GEOS runs on (comma-separated; all
// when unset, none when empty): its noisy-blob pocket alone takes minutes.
// The ausr benchmarks time the whole library call (technology text, input
// records, result records) with the record count beside.
#include <benchmark/benchmark.h>
#include <polyclipping/clipper.hpp>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "platform/contourlib/contourlib.h"
#include "platform/pocketlib/pocketlib.h"
#include "platform/pocketlib/region_offset.h"
#include "bench_temp.h"
#include "peer_runs.h"

namespace {

using Ring = std::vector<std::pair<double, double>>;  // mm
struct Set {
  std::string name;
  std::vector<Ring> rings;  // the outline first, then holes
};

Ring Circle(double cx, double cy, double r, int n) {
  Ring ring;
  for (int k = 0; k < n; ++k) ring.push_back({cx + r * std::cos(2 * M_PI * k / n), cy + r * std::sin(2 * M_PI * k / n)});
  return ring;
}

Ring Slot(double cx, double cy, double len, double r, int n) {
  Ring ring;
  for (int k = 0; k <= n; ++k) {
    const double a = -M_PI / 2 + M_PI * k / n;
    ring.push_back({cx + len / 2 + r * std::cos(a), cy + r * std::sin(a)});
  }
  for (int k = 0; k <= n; ++k) {
    const double a = M_PI / 2 + M_PI * k / n;
    ring.push_back({cx - len / 2 + r * std::cos(a), cy + r * std::sin(a)});
  }
  return ring;
}

// 300 x 200 mm with a wavy edge, 100 holes and 100 slots: about 32,000 points.
Set Plate() {
  Set s{"plate", {}};
  Ring edge;
  const int per = 3000;
  auto wave = [](double t) { return 1.5 * std::sin(t * 2 * M_PI / 12.5); };
  for (int k = 0; k < per; ++k) edge.push_back({300.0 * k / per, wave(300.0 * k / per)});
  for (int k = 0; k < per * 2 / 3; ++k) edge.push_back({300 + wave(200.0 * k / (per * 2 / 3)), 200.0 * k / (per * 2 / 3)});
  for (int k = 0; k < per; ++k) edge.push_back({300 - 300.0 * k / per, 200 + wave(300.0 * k / per)});
  for (int k = 0; k < per * 2 / 3; ++k) edge.push_back({wave(200.0 * k / (per * 2 / 3)), 200 - 200.0 * k / (per * 2 / 3)});
  s.rings.push_back(edge);
  for (int i = 0; i < 20; ++i)
    for (int j = 0; j < 10; ++j) {
      const double x = 12 + i * 14.5, y = 12 + j * 19.5;
      if ((i + j) % 2 == 0) s.rings.push_back(Circle(x, y, 3.5, 110));
      else s.rings.push_back(Slot(x, y, 6, 2.5, 52));
    }
  return s;
}

// 5,000 star islands in a 710 x 710 mm plate.
Set Islands() {
  Set s{"islands", {{{0, 0}, {710, 0}, {710, 710}, {0, 710}}}};
  for (int i = 0; i < 71; ++i)
    for (int j = 0; j < 71 && s.rings.size() <= 5000; ++j) {
      Ring star;
      const double cx = 5 + i * 10, cy = 5 + j * 10;
      for (int k = 0; k < 10; ++k) {
        const double a = M_PI * k / 5 + 0.1 * (i + j), r = k % 2 ? 1.2 : 3;
        star.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
      }
      s.rings.push_back(star);
    }
  return s;
}

// A 100,000-point blob of about 150 mm, with or without +-0.02 mm noise.
Set Blob(bool noisy) {
  Set s{noisy ? "blob_noisy" : "blob_smooth", {}};
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> noise(-0.02, 0.02);
  Ring ring;
  const int n = 100000;
  for (int k = 0; k < n; ++k) {
    const double t = 2 * M_PI * k / n;
    const double r = 75 + 12 * std::sin(3 * t) + 6 * std::cos(7 * t) + 3 * std::sin(13 * t) + (noisy ? noise(rng) : 0);
    ring.push_back({r * std::cos(t), r * std::sin(t)});
  }
  s.rings.push_back(ring);
  return s;
}

const std::vector<Set>& Sets() {
  static const std::vector<Set> sets = {Plate(), Islands(), Blob(true), Blob(false)};
  return sets;
}

ClipperLib::Paths ToPaths(const Set& s) {
  ClipperLib::Paths paths;
  for (const Ring& r : s.rings) {
    ClipperLib::Path p;
    for (auto [x, y] : r) p.push_back({static_cast<ClipperLib::cInt>(std::llround(x * 100)), static_cast<ClipperLib::cInt>(std::llround(y * 100))});
    paths.push_back(p);
  }
  ClipperLib::Clipper c;
  c.AddPaths(paths, ClipperLib::ptSubject, true);
  ClipperLib::Paths region;
  c.Execute(ClipperLib::ctUnion, region, ClipperLib::pftEvenOdd, ClipperLib::pftEvenOdd);
  return region;
}

// The library's region offset, round joins within a quarter unit.
ClipperLib::Paths Offset(const ClipperLib::Paths& p, double delta) {
  return pocketlib::detail::OffsetRegion(p, delta, 0.25);
}

double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The set's rings as pocket_shapely.py reads them, in the bench's folder.
std::string SetFile(const Set& s) {
  const std::string file = bench_support::MakeBenchFolder("zarn-pocket-bench") + "/" + s.name + ".txt";
  if (!std::filesystem::exists(file)) {
    std::ofstream out(file);
    out.precision(17);
    for (const Ring& r : s.rings) {
      out << "ring\n";
      for (auto [x, y] : r) out << x << " " << y << "\n";
    }
  }
  return file;
}

// The GEOS command for the set and operation, or "" when GEOS is not timed
// on it (no shapely, or left out by ZARN_GEOS_SETS).
std::string GeosCommand(const Set& s, const char* op) {
  const char* only = std::getenv("ZARN_GEOS_SETS");
  if (only != nullptr && ("," + std::string(only) + ",").find("," + s.name + ",") == std::string::npos)
    return std::string();
  const std::string python = bench_support::PythonWith("shapely");
  if (python.empty()) return std::string();
  return python + " '" + std::string(ZARN_BENCH_SOURCE_DIR) + "/pocket_shapely.py' '" + SetFile(s) + "' " + op;
}

// Three rounds of ours (op returns its level count) and of GEOS alternating;
// the goal is x_geos >= goal.
template <typename Op>
void AgainstGeos(benchmark::State& state, const Set& s, const char* opName, Op op, double goal) {
  const std::string peer = GeosCommand(s, opName);
  std::vector<double> ours, theirs;
  int levels = 0, geosLevels = 0;
  for (auto _ : state) {
    const double start = CpuSeconds();
    int n = 0;
    do {
      levels = op();
      ++n;
    } while (CpuSeconds() - start < 0.02);
    ours.push_back((CpuSeconds() - start) / n);
    if (peer.empty()) continue;
    state.PauseTiming();
    const bench_support::PeerRun run = bench_support::RunPeer(peer);
    double ms = -1;
    const bool read = std::sscanf(run.output.c_str(), "%lf %d", &ms, &geosLevels) == 2 && ms >= 0;
    bench_support::PeerRun checked = run;
    if (!read) checked.exitCode = checked.exitCode == 0 ? -1 : checked.exitCode;
    if (!bench_support::PeerSucceeded(state, "GEOS (" + peer + ")", checked)) break;
    theirs.push_back(ms / 1e3);
    state.ResumeTiming();
  }
  state.SetLabel(s.name);
  if (ours.empty()) return;
  state.counters["ours_ms"] = bench_support::Median(ours) * 1e3;
  if (std::string(opName) == "pocket") state.counters["levels"] = levels;
  if (theirs.empty() || theirs.size() != ours.size()) return;
  state.counters["geos_ms"] = bench_support::Median(theirs) * 1e3;
  if (std::string(opName) == "pocket") state.counters["geos_levels"] = geosLevels;
  bench_support::AtLeast(state, "x_geos", bench_support::Median(theirs) / bench_support::Median(ours), goal);
}

void BM_Offset(benchmark::State& state) {
  const Set& s = Sets()[static_cast<size_t>(state.range(0))];
  const ClipperLib::Paths region = ToPaths(s);
  // Ahead of GEOS on the plate and the islands, within 1.5 x elsewhere.
  const double goal = s.name == "plate" || s.name == "islands" ? 1.0 : 1 / 1.5;
  AgainstGeos(state, s, "offset", [&] {
    benchmark::DoNotOptimize(Offset(region, 100));
    return 0;
  }, goal);
}

void BM_Pocket(benchmark::State& state) {
  const Set& s = Sets()[static_cast<size_t>(state.range(0))];
  const ClipperLib::Paths region = ToPaths(s);
  AgainstGeos(state, s, "pocket", [&] {
    ClipperLib::Paths level = Offset(region, -150);
    int loops = 0;
    while (!level.empty()) {
      ++loops;
      level = Offset(level, -120);
    }
    return loops;
  }, 1.0);
}

void BM_Ausr(benchmark::State& state) {
  const Set& s = Sets()[static_cast<size_t>(state.range(0))];
  std::vector<ClearingExchangeRecord> in;
  for (const Ring& r : s.rings) {
    if (!in.empty()) in.push_back({4, 0, 0, 0, 0});
    in.push_back({0, r[0].first, r[0].second, 0, 1});
    for (size_t k = 1; k < r.size(); ++k) in.push_back({1, r[k].first, r[k].second, 0, 0});
    in.push_back({1, r[0].first, r[0].second, 0, 0});
  }
  // Tool 3 mm, a step of 1.2 mm: the pocket above.
  const char* tech = "TECH_TYP,TCA;AVAR,12;WDRM,3;ULF,60;ETV,0;UML,1;";
  int32_t n = 0;
  for (auto _ : state) {
    if (pocketlib::ausr(static_cast<int32_t>(in.size()), in.data(), tech) != 0) state.SkipWithError("ausr failed");
    n = pocketlib::getresanz();
  }
  state.SetLabel(s.name);
  state.counters["records"] = n;
}

void BM_ContourLibrary1000(benchmark::State& state) {
  // 1,000 loose segments with small gaps: tracing, then thinning the chain.
  const std::string dir = bench_support::MakeBenchFolder("zarn-pocket-bench") + "/contour";
  const std::string in = dir + "_in.cad", out = dir + "_out.cad", param = dir + "_param.tmp";
  {
    std::ofstream f(in, std::ios::binary);
    for (int k = 0; k < 1000; ++k) {
      const double a0 = 2 * M_PI * k / 1000, a1 = 2 * M_PI * (k + 1) / 1000;
      const double r = 50 + 0.5 * std::sin(40 * a0);
      f << "2 505 " << r * std::cos(a0) << " " << r * std::sin(a0) << " " << (r * std::cos(a1)) + 0.005 << " "
        << r * std::sin(a1) << "\r\n";
    }
    std::ofstream p(param, std::ios::binary);
    p << "[CAD-parameter]\r\nEingabedatei=" << in << "\r\nAusgabedatei=" << out
      << "\r\nFunktion=" << (state.range(0) == 0 ? "Verfolge\r\nFANGRAD= .02\r\nLAYERMODUS=1" : "Kreis_verd\r\nTOL= .02")
      << "\r\n";
  }
  std::vector<double> runs;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    if (contourlib::_cadfdb(param.c_str()) != 0) state.SkipWithError("_cadfdb failed");
    runs.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  state.SetLabel(state.range(0) == 0 ? "Verfolge" : "Kreis_verd");
  if (!runs.empty()) bench_support::AtMost(state, "median_ms", bench_support::Median(runs) * 1e3, 20.0);
  std::remove(in.c_str());
  std::remove(out.c_str());
  std::remove(param.c_str());
}

BENCHMARK(BM_Offset)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Pocket)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Ausr)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ContourLibrary1000)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

}  // namespace

ZARN_BENCH_MAIN_WITH_GOALS()
