// STL import of a model of 1,000,000 facets, binary (goal 0.32 s) and ASCII
// (goal 3.5 s), into the triangle store at the block length the machine's
// free memory gives, with the zone element appended.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "core/ports.h"
#include "neutral_drawing_ports.h"
#include "core/records/byte_io.h"
#include "core/state.h"
#include "core/stores/stores.h"
#include "files/ports.h"
#include "files/state.h"
#include "files/stl_file.h"
#include "platform/system_figures.h"
#include "startup/ports.h"

namespace {

constexpr int32_t kFacets = 1000000;

class QuietUi final : public UiServices {
 public:
  int16_t MessageBox(const std::string&, int16_t, const std::string&) override { return 1; }
  void SetStatusPanel(int32_t, const std::string&) override {}
  void ShowProgress(const std::string&) override {}
  void SetProgress(int16_t) override {}
  void HideProgress() override {}
};

std::string Folder() {
  // The initialiser runs on the first call only and also installs the neutral ports, so calling
  // Folder() has an effect even where its result is dropped, as in OpenStores.
  static const std::string folder = [] {
    const std::string pattern = bench_support::MakeBenchFolder("zarn-stl-bench");
    static QuietUi ui;
    static ViewHooks view;
    static DrawingFileHooks fileHooks;
    UiPort().Install(&ui);
    ViewHooksPort().Install(&view);
    FileHooksPort().Install(&fileHooks);
    return pattern;
  }();
  return folder;
}

// A wavy sheet of facets, every one proper.
void Facet(int32_t i, float* v) {
  // Lays the facets out on a grid of 1000 by 1000: i = 2500 gives x = 500, y = 2.
  const float x = static_cast<float>(i % 1000), y = static_cast<float>(i / 1000);
  const float z = static_cast<float>((i * 7919) % 1000) / 100.0f;
  // Normal first, then three corners, 12 floats in all, so v must have room for 12. The corners at
  // (x, y), (x + 1, y) and (x, y + 1) are never in one line, whatever z is.
  const float p[12] = {0, 0, 1, x, y, z, x + 1, y, z + 0.5f, x, y + 1, z - 0.25f};
  std::memcpy(v, p, sizeof p);
}

std::string BinaryPath() {
  // The library may call a benchmark function several times while it looks for an iteration count;
  // the static keeps the million facets from being written again each time.
  static const std::string path = [] {
    const std::string p = Folder() + "/model-bin.stl";
    std::FILE* f = std::fopen(p.c_str(), "wb");
    char header[80] = {};
    std::fwrite(header, 1, 80, f);
    uint8_t n[4];
    PutI32LE(n, kFacets);
    std::fwrite(n, 1, 4, f);
    for (int32_t i = 0; i < kFacets; ++i) {
      // A binary STL facet takes 50 bytes: 48 of floats and a two-byte attribute, left zero here.
      // With the 84 bytes before them the file has 50,000,084 bytes.
      char facet[50] = {};
      float v[12];
      Facet(i, v);
      std::memcpy(facet, v, 48);
      std::fwrite(facet, 1, 50, f);
    }
    std::fclose(f);
    return p;
  }();
  return path;
}

std::string AsciiPath() {
  static const std::string path = [] {
    const std::string p = Folder() + "/model-ascii.stl";
    std::FILE* f = std::fopen(p.c_str(), "wb");
    std::fputs("solid bench\r\n", f);
    for (int32_t i = 0; i < kFacets; ++i) {
      float v[12];
      Facet(i, v);
      // %g keeps six significant digits, enough for grid coordinates up to 1000 without an
      // exponent.
      std::fprintf(f,
                   "facet normal %g %g %g\r\n  outer loop\r\n    vertex %g %g %g\r\n    vertex %g %g %g\r\n"
                   "    vertex %g %g %g\r\n  endloop\r\nendfacet\r\n",
                   v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10], v[11]);
    }
    std::fputs("endsolid bench\r\n", f);
    std::fclose(f);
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
}

void RunImport(benchmark::State& state, int16_t kind, const std::string& path) {
  OpenStores();
  for (auto _ : state) {
    state.PauseTiming();
    // Empties the triangle count off the clock; otherwise a second import would add to the first
    // and miss the check against kFacets.
    gTriangleCount = 0;
    state.ResumeTiming();
    ImportStlModel(kind, path, 0, 0, 0);
    if (gTriangleCount != kFacets) state.SkipWithError("import failed");
  }
  state.SetItemsProcessed(state.iterations() * kFacets);
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(std::filesystem::file_size(path)));
}

// The path argument is evaluated before RunImport is entered, so creating the file stays outside
// the timing.
void BM_ImportBinaryStl1M(benchmark::State& state) { RunImport(state, kStlBinary, BinaryPath()); }
BENCHMARK(BM_ImportBinaryStl1M)->Unit(benchmark::kMillisecond);

void BM_ImportAsciiStl1M(benchmark::State& state) { RunImport(state, kStlAscii, AsciiPath()); }
BENCHMARK(BM_ImportAsciiStl1M)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
