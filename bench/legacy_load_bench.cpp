// Loads of the older drawing versions: a version-8 file of 100,000 element
// records and a keyword-text (version 1) file of 100,000 element lines.
// Goal: under 0.2 s each, as for the current reader.
#include <benchmark/benchmark.h>

#include "bench_temp.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "core/records/byte_io.h"
#include "core/state.h"
#include "core/stores/stores.h"
#include "files/drawing_load.h"
#include "files/legacy/drawing_v1.h"
#include "files/legacy/drawing_v7_v8.h"
#include "files/state.h"
#include "platform/system_figures.h"

namespace {

// A pass counts as good only if the loader leaves gElementCount at this number plus one, 100,001.
constexpr int32_t kElements = 100000;

std::string Folder() {
  return bench_support::MakeBenchFolder("zarn-bench");
}

// The resets come before the blocks are sized and the stores opened, so that the stores are set up
// on fresh state. The result of Folder() is dropped here; each bench asks for the path again.
void FreshStores() {
  ResetCoreState();
  ResetFilesState();
  ResetSystemFigures();
  Folder();
  SizeRecordStoreBlocks();
  OpenElementStore();
  OpenProgramStore();
  OpenTriangleStore();
}

// The stream is a temporary that closes at the end of the statement, so the file is complete
// before a loader opens it. Binary mode keeps the bytes as they were built.
void Write(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string Version8File() {
  std::string s(128, '\0');
  // h points into the string's own buffer. The appends below may move that buffer, so every header
  // field is written before the first of them.
  auto* h = reinterpret_cast<uint8_t*>(s.data());
  h[0] = h[1] = 0x1A;
  PutI16LE(h + 2, 700);
  PutI16LE(h + 4, 1);
  PutI16LE(h + 6, 1);
  PutI32LE(h + 8, kElements);
  // 56 + 72 = 128: the blanks fill the header exactly to its end.
  std::memset(h + 56, ' ', 72);
  uint8_t rec[ElementRecord::kSize];
  for (int32_t i = 1; i <= kElements; ++i) {
    ElementRecord r;
    r.type = kElLine;
    r.layer = 1;
    r.x1 = i;
    r.y2 = -i;
    r.lineWidth = 1;
    r.linePattern = -1;
    EncodeRecord(r, rec);
    s.append(reinterpret_cast<const char*>(rec), sizeof rec);
  }
  s.append(128, '\0');
  return s;
}

std::string Version1File() {
  std::string s = "VERSION 300\r\nZEICHNUNG " + std::to_string(kElements) + "\r\nENDE\r\n\"\"\r\n";
  // For i = 1 the numbers read 0,1,0,101,-500,0,0,0. The second to fourth fields hold the raw
  // bytes 1, 7 and 1 between quotes, not digits.
  for (int32_t i = 1; i <= kElements; ++i)
    s += "\"a\",\"\x01\",\"\x07\",\"\x01\",0," + std::to_string(i) + ",0," + std::to_string(i + 100) +
         ",-500,0,0,0,\"\",\"\"\r\n";
  return s;
}

template <bool (*Load)(const std::string&)>
void RunLoad(benchmark::State& state, const std::string& path) {
  for (auto _ : state) {
    state.PauseTiming();
    // Clearing the drawing of the pass before stays off the clock, so only the load is timed.
    ClearDrawingAfterFailedLoad();
    state.ResumeTiming();
    if (!Load(path) || gElementCount != kElements + 1) state.SkipWithError("load failed");
  }
  // Items are elements, so the rate reads as elements per second.
  state.SetItemsProcessed(state.iterations() * kElements);
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(std::filesystem::file_size(path)));
}

void BM_LoadVersion8Drawing100k(benchmark::State& state) {
  FreshStores();
  const std::string path = Folder() + "/version8.cad";
  Write(path, Version8File());
  RunLoad<LoadCadDrawingFileV8>(state, path);
}
BENCHMARK(BM_LoadVersion8Drawing100k)->Unit(benchmark::kMillisecond);

void BM_LoadVersion1Drawing100k(benchmark::State& state) {
  FreshStores();
  const std::string path = Folder() + "/version1.cad";
  Write(path, Version1File());
  RunLoad<LoadCadDrawingFileV1>(state, path);
}
BENCHMARK(BM_LoadVersion1Drawing100k)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
