// STL models on one sphere-like mesh of about 1,000,000 facets: reading it as
// a facet file and through the STL import (goal, binary and ASCII alike: at
// least twice as fast as admesh), the working copy, a cut at
// its equator; and the milling passes of a 100 x 100 mm model with a 6 mm
// tool. admesh, when installed, reads the same files in the same run,
// alternating with our import ("x_admesh" its median time over ours); a
// failing admesh or a missed goal fails the bench (exit code 1).
// ImportBinaryStl1MPeak compares the memory of the binary import with
// admesh's: the peak resident memory a fresh process of this program adds
// by importing the file (its peak after the import over what it held before
// it) against what admesh's process adds by reading it (its peak on the
// file over its peak on a tetrahedron's four facets); goal: below admesh's
// ("x_admesh_peak", admesh's over ours, >= 1). Both processes' whole peaks
// are beside it (this program's own code and libraries are several MB more
// than admesh's).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "cam/linker/state.h"
#include "core/records/byte_io.h"
#include "core/state.h"
#include "core/stores/stores.h"
#include "files/ports.h"
#include "files/state.h"
#include "files/stl_file.h"
#include "files/legacy/old_records.h"
#include "model3d/stl/machining/stl_milling.h"
#include "model3d/stl/stl_facet_file.h"
#include "model3d/stl/stl_mesh.h"
#include "model3d/stl/stl_plane_cut.h"
#include "neutral_drawing_ports.h"
#include "fresh_process.h"
#include "peer_runs.h"
#include "platform/system_figures.h"

namespace {

constexpr int kRings = 500, kSegments = 1000;

std::string Folder() {
  static const std::string folder = [] {
    const std::string f = bench_support::MakeBenchFolder("zarn-stl-models-bench");
    static bench_support::NeutralDrawingPorts ports;
    static DrawingFileHooks fileHooks;
    FileHooksPort().Install(&fileHooks);
    return f;
  }();
  return folder;
}

// The sphere of radius r (mm) around (r, r, r): its facets in order.
std::vector<TriangleRecord> Sphere(float r, int rings, int segments) {
  std::vector<TriangleRecord> m;
  auto at = [&](int i, int s, float* v) {
    const double theta = M_PI * i / rings, phi = 2 * M_PI * s / segments;
    v[0] = static_cast<float>(r + r * std::sin(theta) * std::cos(phi));
    v[1] = static_cast<float>(r + r * std::sin(theta) * std::sin(phi));
    v[2] = static_cast<float>(r + r * std::cos(theta));
  };
  for (int i = 0; i < rings; ++i)
    for (int s = 0; s < segments; ++s) {
      float a[3], b[3], c[3], d[3];
      at(i, s, a), at(i + 1, s, b), at(i + 1, s + 1, c), at(i, s + 1, d);
      auto put = [&](const float* p, const float* q, const float* w) {
        TriangleRecord t{0, 0, 0, p[0], p[1], p[2], q[0], q[1], q[2], w[0], w[1], w[2]};
        CalcTriangleNormal(t);
        m.push_back(t);
      };
      if (i != 0) put(a, b, d);
      if (i != rings - 1) put(b, c, d);
    }
  return m;
}

const std::vector<TriangleRecord>& BigMesh() {
  static const std::vector<TriangleRecord> mesh = Sphere(50, kRings, kSegments);
  return mesh;
}

std::string BinaryPath() {
  static const std::string path = [] {
    const std::string p = Folder() + "/sphere-bin.stl";
    std::FILE* f = std::fopen(p.c_str(), "wb");
    char header[80] = {};
    std::fwrite(header, 1, 80, f);
    uint8_t n[4];
    PutI32LE(n, static_cast<int32_t>(BigMesh().size()));
    std::fwrite(n, 1, 4, f);
    for (const TriangleRecord& t : BigMesh()) {
      char facet[50] = {};
      std::memcpy(facet, &t, 48);
      std::fwrite(facet, 1, 50, f);
    }
    std::fclose(f);
    return p;
  }();
  return path;
}

std::string AsciiPath() {
  static const std::string path = [] {
    const std::string p = Folder() + "/sphere-ascii.stl";
    std::FILE* f = std::fopen(p.c_str(), "wb");
    std::fputs("solid bench\n", f);
    for (const TriangleRecord& t : BigMesh())
      std::fprintf(f,
                   "facet normal %g %g %g\n  outer loop\n    vertex %g %g %g\n    vertex %g %g %g\n"
                   "    vertex %g %g %g\n  endloop\nendfacet\n",
                   t.nx, t.ny, t.nz, t.x1, t.y1, t.z1, t.x2, t.y2, t.z2, t.x3, t.y3, t.z3);
    std::fputs("endsolid bench\n", f);
    std::fclose(f);
    return p;
  }();
  return path;
}

std::string FacetPath() {
  static const std::string path = [] {
    const std::string p = Folder() + "/sphere.facets";
    FacetFileWriter w;
    w.Open(p);
    for (const TriangleRecord& t : BigMesh()) {
      TriangleRecord c = t;
      TriangleRecord::Fields(c, [](auto& v) {
        if constexpr (std::is_same_v<std::decay_t<decltype(v)>, float>) v *= 100.0f;
      });
      w.Write(VerticesOf(c), c.nx, c.ny, c.nz);
    }
    w.Close();
    return p;
  }();
  return path;
}

void OpenStores() {
  ResetCoreState();
  ResetFilesState();
  ResetSystemFigures();
  Folder();
  SizeRecordStoreBlocks();
  OpenElementStore();
  OpenTriangleStore();
  OpenProgramStore();
}

// The model in the store as the current zone.
void LoadBigModel() {
  OpenStores();
  ImportStlModel(kStlBinary, BinaryPath(), 0, 0, 0);
  int16_t slot = 0, block = 0, full = 0;
  SeekElementRecord(gElementCount - 1, slot, block, -1, full);
  gCurrentZoneElement = gElementStore[slot];
}

void BM_ReadFacetFile1M(benchmark::State& state) {
  const std::string path = FacetPath();
  for (auto _ : state) {
    FacetFileReader r;
    r.Open(path);
    FacetVertices v{};
    double nx = 0, ny = 0, nz = 0, sum = 0;
    int16_t error = 0;
    int64_t n = 0;
    while (!r.AtEnd()) {
      ReadStlFacet(r, v, error, 0, nx, ny, nz);
      sum += v[2][0];
      ++n;
    }
    benchmark::DoNotOptimize(sum);
    if (n != static_cast<int64_t>(BigMesh().size())) state.SkipWithError("short read");
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(BigMesh().size()));
}
BENCHMARK(BM_ReadFacetFile1M)->Unit(benchmark::kMillisecond);

// Ours and admesh alternate on the file, one run each per iteration. admesh
// -c reads it without checks and prints its statistics (read and count, the
// same work as our import; no output file).
void RunImport(benchmark::State& state, int16_t kind, const std::string& path, double goal) {
  OpenStores();
  const bool peer = bench_support::PeerPresent("admesh", "Debian package admesh");
  const std::string command = "admesh -c '" + path + "'";
  const std::string facets = std::to_string(BigMesh().size());
  std::vector<double> ours, theirs;
  for (auto _ : state) {
    state.PauseTiming();
    if (peer) {
      const bench_support::PeerRun run = bench_support::RunPeer(command);
      // A good run names the facet count among its statistics.
      if (!bench_support::PeerSucceeded(state, "admesh", run, facets)) break;
      theirs.push_back(run.seconds);
    }
    gTriangleCount = 0;
    const auto start = std::chrono::steady_clock::now();
    state.ResumeTiming();
    ImportStlModel(kind, path, 0, 0, 0);
    ours.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    if (gTriangleCount != static_cast<int32_t>(BigMesh().size())) state.SkipWithError("import failed");
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(BigMesh().size()));
  if (ours.empty()) return;
  state.counters["ours_min_ms"] = bench_support::Min(ours) * 1e3;
  state.counters["ours_median_ms"] = bench_support::Median(ours) * 1e3;
  if (!theirs.empty() && theirs.size() == ours.size()) {
    state.counters["admesh_min_ms"] = bench_support::Min(theirs) * 1e3;
    state.counters["admesh_median_ms"] = bench_support::Median(theirs) * 1e3;
    bench_support::AtLeast(state, "x_admesh", bench_support::Median(theirs) / bench_support::Median(ours), goal);
  }
}

// Binary and ASCII: at least twice as fast as admesh.
void BM_ImportBinaryStl1M(benchmark::State& state) { RunImport(state, kStlBinary, BinaryPath(), 2.0); }
BENCHMARK(BM_ImportBinaryStl1M)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ImportAsciiStl1M(benchmark::State& state) { RunImport(state, kStlAscii, AsciiPath(), 2.0); }
BENCHMARK(BM_ImportAsciiStl1M)->Unit(benchmark::kMillisecond)->Iterations(3);

// The user's first import in a fresh process against repeats here. Goal:
// the first within 1.3 x of a repeat.
void BM_ImportBinaryStl1MFirst(benchmark::State& state) {
  OpenStores();
  auto import = [](const std::string& path) { ImportStlModel(kStlBinary, path, 0, 0, 0); };
  if (bench_support::IsFreshChild()) {
    gTriangleCount = 0;
    bench_support::FreshChildRow(state, [&] { import(bench_support::FreshInput()); });
    return;
  }
  const std::string path = BinaryPath();
  bench_support::FreshParentRow(state, "BM_ImportBinaryStl1MFirst", path, [] { gTriangleCount = 0; },
                                [&] { import(path); }, 1.3);
}
BENCHMARK(BM_ImportBinaryStl1MFirst)->Unit(benchmark::kMillisecond)->Iterations(3);

// The peak resident memory of this process so far (VmHWM), in bytes.
double PeakResidentBytes() {
  double kb = -1;
  if (std::FILE* f = std::fopen("/proc/self/status", "r")) {
    char line[256];
    while (std::fgets(line, sizeof line, f))
      if (std::strncmp(line, "VmHWM:", 6) == 0) kb = std::strtod(line + 6, nullptr);
    std::fclose(f);
  }
  return kb * 1024.0;
}

// A binary STL file of a tetrahedron, for admesh's own peak without a
// model (admesh takes a file of one facet for an empty one).
std::string TetrahedronPath() {
  static const std::string path = [] {
    const std::string p = Folder() + "/tetrahedron.stl";
    std::FILE* f = std::fopen(p.c_str(), "wb");
    char header[80] = {};
    std::fwrite(header, 1, 80, f);
    uint8_t n[4];
    PutI32LE(n, 4);
    std::fwrite(n, 1, 4, f);
    const float corners[4][3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    const int faces[4][3] = {{0, 2, 1}, {0, 1, 3}, {0, 3, 2}, {1, 2, 3}};
    for (const auto& face : faces) {
      const float* a = corners[face[0]];
      const float* b = corners[face[1]];
      const float* c = corners[face[2]];
      TriangleRecord t{0, 0, 0, a[0], a[1], a[2], b[0], b[1], b[2], c[0], c[1], c[2]};
      CalcTriangleNormal(t);
      char facet[50] = {};
      std::memcpy(facet, &t, 48);
      std::fwrite(facet, 1, 50, f);
    }
    std::fclose(f);
    return p;
  }();
  return path;
}

// The figure after key in text, -1 when it is not there.
double FigureAfter(const std::string& text, const char* key) {
  const size_t k = text.find(key);
  return k == std::string::npos ? -1.0 : std::strtod(text.c_str() + k + std::strlen(key), nullptr);
}

// Rounds of admesh on the file and on one facet, and a fresh process of
// this program importing the file (a child that runs only this row, told so
// by ZARN_STL_PEAK_INPUT), one after the other.
void BM_ImportBinaryStl1MPeak(benchmark::State& state) {
  if (const char* input = std::getenv("ZARN_STL_PEAK_INPUT")) {
    OpenStores();
    const double before = bench_support::ResidentBytes();
    const double peakBefore = PeakResidentBytes();
    gTriangleCount = 0;
    ImportStlModel(kStlBinary, input, 0, 0, 0);
    std::printf("ZARN_PEAK_BEFORE %.0f\nZARN_PEAK_HWM_BEFORE %.0f\nZARN_PEAK_AFTER %.0f\nZARN_PEAK_TRIANGLES %d\n",
                before, peakBefore, PeakResidentBytes(), gTriangleCount);
    std::fflush(stdout);
    for (auto _ : state) {
    }
    return;
  }
  // The system's account of each process's peak, through GNU time: a
  // process forked from this one would start from this one's peak.
  const bool timer = bench_support::PeerPresent("/usr/bin/time", "Debian package time");
  const bool peer = timer && bench_support::PeerPresent("admesh", "Debian package admesh");
  const std::string path = BinaryPath(), one = TetrahedronPath();
  const std::string facets = std::to_string(BigMesh().size());
  const std::string timed = "/usr/bin/time -f 'ZARN_PEAK_KB %M' ";
  const std::string child = "ZARN_STL_PEAK_INPUT='" + path + "' " + (timer ? timed : std::string()) + "/proc/" +
                            std::to_string(::getpid()) + "/exe --benchmark_filter='^BM_ImportBinaryStl1MPeak(/|$)'";
  std::vector<double> ours, oursWhole, theirs, theirsWhole;
  for (auto _ : state) {
    if (peer) {
      const bench_support::PeerRun full = bench_support::RunPeer(timed + "admesh -c '" + path + "'");
      const bench_support::PeerRun empty = bench_support::RunPeer(timed + "admesh -c '" + one + "'");
      if (!bench_support::PeerSucceeded(state, "admesh", full, facets) ||
          !bench_support::PeerSucceeded(state, "admesh", empty, "ZARN_PEAK_KB "))
        break;
      const double fullKb = FigureAfter(full.output, "ZARN_PEAK_KB "), emptyKb = FigureAfter(empty.output, "ZARN_PEAK_KB ");
      theirs.push_back((fullKb - emptyKb) * 1024.0);
      theirsWhole.push_back(fullKb * 1024.0);
    }
    const bench_support::PeerRun run = bench_support::RunPeer(child);
    const double before = FigureAfter(run.output, "ZARN_PEAK_BEFORE ");
    const double after = FigureAfter(run.output, "ZARN_PEAK_AFTER ");
    if (run.exitCode != 0 || before < 0 || after < 0 ||
        FigureAfter(run.output, "ZARN_PEAK_TRIANGLES ") != static_cast<double>(BigMesh().size())) {
      bench_support::Problem(&state, "fresh import failed (exit " + std::to_string(run.exitCode) +
                                         "): " + run.output.substr(0, 300));
      break;
    }
    ours.push_back(after - before);
    oursWhole.push_back(timer ? FigureAfter(run.output, "ZARN_PEAK_KB ") * 1024.0 : after);
  }
  if (ours.empty()) return;
  state.counters["ours_peak_mb"] = bench_support::Median(ours) / 1e6;
  state.counters["ours_process_peak_mb"] = bench_support::Median(oursWhole) / 1e6;
  state.counters["records_mb"] = static_cast<double>(BigMesh().size() * TriangleRecord::kSize) / 1e6;
  if (!theirs.empty() && theirs.size() == ours.size()) {
    state.counters["admesh_peak_mb"] = bench_support::Median(theirs) / 1e6;
    state.counters["admesh_process_peak_mb"] = bench_support::Median(theirsWhole) / 1e6;
    bench_support::AtLeast(state, "x_admesh_peak", bench_support::Median(theirs) / bench_support::Median(ours), 1.0);
  }
}
BENCHMARK(BM_ImportBinaryStl1MPeak)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_WorkingCopy1M(benchmark::State& state) {
  LoadBigModel();
  for (auto _ : state) {
    int16_t error = 0;
    const MeshExtentsRecord e = PositionStlWorkingCopy(0, 0, 30, error);
    benchmark::DoNotOptimize(e.zMin);
    if (error != 0) state.SkipWithError("working copy failed");
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(BigMesh().size()));
}
BENCHMARK(BM_WorkingCopy1M)->Unit(benchmark::kMillisecond);

void BM_CutAtEquator1M(benchmark::State& state) {
  LoadBigModel();
  int16_t error = 0;
  const MeshExtentsRecord e = PositionStlWorkingCopy(0, 0, 0, error);
  const int32_t elements = gElementCount;
  for (auto _ : state) {
    gElementCount = elements;
    int32_t count = 0;
    CutStlMeshAtPlane(error, (e.zMin + e.zMax) / 2 + 0.5f, count);
    if (count < kSegments) state.SkipWithError("cut too short");
  }
}
BENCHMARK(BM_CutAtEquator1M)->Unit(benchmark::kMillisecond);

// A 100 x 100 x 30 mm cap of a sphere (radius 50 mm, 20,000 facets) milled
// with a 6 mm tool: roughing along X and Y, finishing along X and Y.
void BM_MillingPasses100mm(benchmark::State& state) {
  OpenStores();
  const std::vector<TriangleRecord> mesh = Sphere(50, 100, 200);
  for (const TriangleRecord& t : mesh) {
    int16_t slot = 0, block = 0, full = 0;
    SeekTriangleRecord(gTriangleCount++, slot, block, -1, full);
    gTriangleStore[slot] = t;
    gTriangleStore.MarkCurrentBlockChanged();
  }
  ElementRecord& z = gCurrentZoneElement;
  z = ElementRecord{};
  z.type = kElZoneStl;
  z.triFirst = 0;
  z.triLast = gTriangleCount - 1;
  z.stlScaleX = z.stlScaleY = z.stlScaleZ = 1;
  StlPassRequest r;
  r.feed = 100, r.finishFeed = 50, r.toolDiameter = 600, r.finishTool = 600, r.infeed = 500;
  r.roughStepDivider = r.roughPathSpacing = r.finishStepDivider = r.finishPathSpacing = 2;
  r.skin = 20, r.depth = -3000, r.passBits = 1 | 2 | 4 | 8;
  r.firstTriangle = z.triFirst, r.lastTriangle = z.triLast;
  gLinkSafeZ = 500;
  int64_t records = 0;
  for (auto _ : state) {
    gLinkAppendIndex = 0;
    gProgramRecordIndex = -1;
    int16_t error = 0;
    RunStlMachiningPasses(r, error);
    if (error != 0) state.SkipWithError("passes failed");
    records = gProgramRecordIndex + 1;
  }
  state.counters["records"] = static_cast<double>(records);
}
BENCHMARK(BM_MillingPasses100mm)->Unit(benchmark::kMillisecond);

}  // namespace

ZARN_BENCH_MAIN_WITH_GOALS()
