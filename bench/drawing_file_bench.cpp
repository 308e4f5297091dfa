// Save and load of a drawing file with 100,000 elements (lines, texts and
// technologies among them) through the paged stores, at the block length the
// machine's free memory gives. The save alternates with its floor, the same
// number of bytes written and fsynced to a new file in the same folder.
// Goal: the save's wall time at most 1.2 x the floor's (medians, "x_disk");
// a missed goal fails the bench (exit code 1).
#include <benchmark/benchmark.h>

#include "bench_temp.h"
#include "peer_runs.h"

#include <fcntl.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "core/state.h"
#include "core/stores/stores.h"
#include "core/techno_state.h"
#include "files/drawing_file.h"
#include "files/drawing_load.h"
#include "files/state.h"
#include "platform/system_figures.h"

namespace {

constexpr int32_t kElements = 100000;

std::string Folder() {
  return bench_support::MakeBenchFolder("zarn-bench");
}

void BuildDrawing() {
  ResetCoreState();
  ResetFilesState();
  ResetSystemFigures();
  Folder();
  SizeRecordStoreBlocks();
  OpenElementStore();
  OpenProgramStore();
  OpenTriangleStore();
  gTextCount = 11;
  for (int i = 1; i <= 10; ++i) gTextTable[static_cast<size_t>(i)] = "Text " + std::to_string(i);
  gTechnoCount = 4;
  for (int i = 1; i <= 3; ++i) gTechnoTable[static_cast<size_t>(i)].number = static_cast<int16_t>(i);
  for (int32_t i = 1; i <= kElements; ++i) {
    int16_t slot = 0, block = 0, full = 0;
    SeekElementRecord(gElementCount, slot, block, -1, full);
    ElementRecord& r = gElementStore[slot];
    r = ElementRecord{};
    r.type = i % 1000 == 0 ? kElStrokeLabel : (i % 5000 == 1 ? kElTechnology : kElLine);
    r.refIndex = r.type == kElStrokeLabel ? 1 + (i / 1000) % 10 : (r.type == kElTechnology ? 1 + i % 3 : 0);
    r.layer = 1;
    r.x1 = i;
    r.y2 = -i;
    gElementStore.MarkCurrentBlockChanged();
    CommitNewElement();
  }
}

std::string DrawingPath() { return Folder() + "/gross.cad"; }

double Since(std::chrono::steady_clock::time_point t) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}

// The floor: bytes written in 64 KiB pieces to a new file beside the drawing
// and fsynced, then closed and removed (the removal untimed).
double WriteAndSync(const std::vector<char>& bytes) {
  const std::string path = Folder() + "/floor.tmp";
  const auto start = std::chrono::steady_clock::now();
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) std::abort();
  for (size_t done = 0; done < bytes.size();) {
    const ssize_t n = ::write(fd, bytes.data() + done, std::min<size_t>(65536, bytes.size() - done));
    if (n <= 0) std::abort();
    done += static_cast<size_t>(n);
  }
  if (::fsync(fd) != 0 || ::close(fd) != 0) std::abort();
  const double s = Since(start);
  ::unlink(path.c_str());
  return s;
}

void BM_SaveDrawing100k(benchmark::State& state) {
  BuildDrawing();
  SaveCadDrawingFile(DrawingPath(), 0);
  const std::vector<char> bytes(static_cast<size_t>(std::filesystem::file_size(DrawingPath())), 'x');
  std::vector<double> saves, floors;
  // Each side starts on a quiet disk: what the other left to the kernel
  // (the old file's blocks freed after a save, the floor's removal) has had
  // its time.
  auto settle = [] { std::this_thread::sleep_for(std::chrono::milliseconds(50)); };
  for (auto _ : state) {
    state.PauseTiming();
    settle();
    floors.push_back(WriteAndSync(bytes));
    settle();
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    SaveCadDrawingFile(DrawingPath(), 0);
    saves.push_back(Since(start));
  }
  state.SetItemsProcessed(state.iterations() * kElements);
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
  state.counters["save_min_ms"] = bench_support::Min(saves) * 1e3;
  state.counters["save_median_ms"] = bench_support::Median(saves) * 1e3;
  state.counters["disk_min_ms"] = bench_support::Min(floors) * 1e3;
  state.counters["disk_median_ms"] = bench_support::Median(floors) * 1e3;
  // The saved bytes' FNV-1a hash (low 48 bits, which a double holds): the
  // same file from one version of the writer to the next.
  {
    std::ifstream in(DrawingPath(), std::ios::binary);
    uint64_t h = 1469598103934665603ull;
    for (std::istreambuf_iterator<char> it(in), end; it != end; ++it) h = (h ^ static_cast<uint8_t>(*it)) * 1099511628211ull;
    state.counters["fnv48"] = static_cast<double>(h & 0xFFFFFFFFFFFFull);
  }
  bench_support::AtMost(state, "x_disk", bench_support::Median(saves) / bench_support::Median(floors), 1.2);
}
BENCHMARK(BM_SaveDrawing100k)->Unit(benchmark::kMillisecond)->Iterations(15);

void BM_LoadDrawing100k(benchmark::State& state) {
  BuildDrawing();
  SaveCadDrawingFile(DrawingPath(), 0);
  for (auto _ : state) {
    state.PauseTiming();
    ClearDrawingAfterFailedLoad();
    state.ResumeTiming();
    if (!LoadCadDrawingFile(DrawingPath()) || gElementCount != kElements + 1) state.SkipWithError("load failed");
  }
  state.SetItemsProcessed(state.iterations() * kElements);
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(std::filesystem::file_size(DrawingPath())));
}
BENCHMARK(BM_LoadDrawing100k)->Unit(benchmark::kMillisecond);

}  // namespace

ZARN_BENCH_MAIN_WITH_GOALS()
