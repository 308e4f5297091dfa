// The pocket-clearing and contour libraries on generated sets, with GEOS
// (shapely) timed on the same sets in the same run.
//
// Goals: every concentric pocket (-1.5 mm, then -1.2 mm until empty) ahead of
// GEOS; every single 1 mm offset within 1.5 x of GEOS and ahead of it on the
// plate and the islands; a contour-library run of 1,000 segments under 20 ms.
// The counter geos_ms is GEOS's best of three for the same operation (the
// processor time, as the CPU column here), through the shapely of Debian's
// python3-shapely (/usr/bin/python3); the ausr benchmarks time the whole
// library call (technology text, input records, result records) with the
// record count beside.
#include <benchmark/benchmark.h>
#include <polyclipping/clipper.hpp>
#include <unistd.h>

#include <cmath>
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

struct Geos { double offsetMs = -1, pocketMs = -1; int loops = 0; };
std::map<std::string, Geos> gGeos;

// ZARN_GEOS_SETS names the sets GEOS is timed on (comma-separated; all when
// unset, none when empty): its noisy-blob pocket alone takes minutes.
void TimeGeos() {
  const std::string dir = ZARN_BENCH_SOURCE_DIR;
  const char* only = std::getenv("ZARN_GEOS_SETS");
  for (const Set& s : Sets()) {
    if (only != nullptr && ("," + std::string(only) + ",").find("," + s.name + ",") == std::string::npos) continue;
    const std::string file = "/tmp/pocket_bench_" + std::to_string(::getpid()) + "_" + s.name + ".txt";
    {
      std::ofstream out(file);
      for (const Ring& r : s.rings) {
        out << "ring\n";
        for (auto [x, y] : r) out << x << " " << y << "\n";
      }
    }
    FILE* p = ::popen(("/usr/bin/python3 " + dir + "/pocket_shapely.py " + file).c_str(), "r");
    Geos g;
    if (p != nullptr) {
      if (std::fscanf(p, "%lf %lf %d", &g.offsetMs, &g.pocketMs, &g.loops) != 3) g = Geos{};
      ::pclose(p);
    }
    std::remove(file.c_str());
    gGeos[s.name] = g;
  }
}

void BM_Offset(benchmark::State& state) {
  const Set& s = Sets()[static_cast<size_t>(state.range(0))];
  const ClipperLib::Paths region = ToPaths(s);
  for (auto _ : state) benchmark::DoNotOptimize(Offset(region, 100));
  state.SetLabel(s.name);
  state.counters["geos_ms"] = gGeos[s.name].offsetMs;
}

void BM_Pocket(benchmark::State& state) {
  const Set& s = Sets()[static_cast<size_t>(state.range(0))];
  const ClipperLib::Paths region = ToPaths(s);
  int loops = 0;
  for (auto _ : state) {
    ClipperLib::Paths level = Offset(region, -150);
    loops = 0;
    while (!level.empty()) {
      ++loops;
      level = Offset(level, -120);
    }
  }
  state.SetLabel(s.name);
  state.counters["levels"] = loops;
  state.counters["geos_ms"] = gGeos[s.name].pocketMs;
  state.counters["geos_levels"] = gGeos[s.name].loops;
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
  const std::string dir = "/tmp/contour_bench_" + std::to_string(::getpid());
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
  for (auto _ : state)
    if (contourlib::_cadfdb(param.c_str()) != 0) state.SkipWithError("_cadfdb failed");
  state.SetLabel(state.range(0) == 0 ? "Verfolge" : "Kreis_verd");
  std::remove(in.c_str());
  std::remove(out.c_str());
  std::remove(param.c_str());
}

BENCHMARK(BM_Offset)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Pocket)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ausr)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ContourLibrary1000)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  TimeGeos();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
