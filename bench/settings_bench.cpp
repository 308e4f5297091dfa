// Reading the settings at start-up: a complete pair of settings files, and a
// first start that creates and completes both.
#include <benchmark/benchmark.h>

#include "bench_temp.h"

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/path_helpers.h"
#include "core/state.h"
#include "platform/folders.h"
#include "startup/settings/settings_files.h"
#include "startup/state.h"

namespace {

namespace fs = std::filesystem;

// Settings, program and picture folders in a temporary tree for one benchmark.
class BenchFolders {
 public:
  BenchFolders() {
    // mkdtemp writes the generated name over the X characters, so it needs this writable string,
    // and root_ may be taken from it only after the call.
    std::string pattern = bench_support::MakeBenchFolder("zarn-bench") + "/settings-XXXXXX";
    if (!mkdtemp(pattern.data())) std::abort();
    root_ = pattern;
    for (const char* sub : {"program", "common", "user", "pictures"}) fs::create_directories(root_ / sub);
    // The final 1 makes setenv replace a value inherited from the shell, which keeps the benchmark
    // out of the user's real folders.
    setenv("ZARN_COMMON_DIR", (root_ / "common").c_str(), 1);
    setenv("ZARN_USER_DIR", (root_ / "user").c_str(), 1);
    setenv("XDG_PICTURES_DIR", (root_ / "pictures").c_str(), 1);
    SetProgramFolderOverride((root_ / "program").string());
    ResetCoreState();
    ResetStartupState();
    InitSettingsFilePaths();
    gRecentListEnabled = -1;
  }
  ~BenchFolders() {
    SetProgramFolderOverride("");
    std::error_code ec;
    // The error_code overload reports a failed removal without throwing; an exception leaving a
    // destructor would end the process.
    fs::remove_all(root_, ec);
  }

 private:
  fs::path root_;
};

void BM_LoadAllSettingsComplete(benchmark::State& state) {
  BenchFolders folders;
  LoadStartupSettings();
  SaveAllSettings();
  for (auto _ : state) {
    // Going back to the defaults is part of the timed work here.
    SetSettingsDefaults();
    int16_t errorFlag = 0;
    LoadAllSettings(errorFlag);
    benchmark::DoNotOptimize(errorFlag);
  }
}
BENCHMARK(BM_LoadAllSettingsComplete)->Unit(benchmark::kMicrosecond);

void BM_FirstStart(benchmark::State& state) {
  BenchFolders folders;
  for (auto _ : state) {
    state.PauseTiming();
    // Both files are deleted with the clock stopped, so each timed load starts without them.
    // fs::remove just returns false for a missing file, so the first pass needs no special case.
    fs::remove(gCommonIniPath);
    fs::remove(gUserIniPath);
    state.ResumeTiming();
    LoadStartupSettings();
  }
}
BENCHMARK(BM_FirstStart)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
