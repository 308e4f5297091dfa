// A row for what a user meets once per process: the first run of an
// operation in a fresh process. The row starts this bench program again for
// each round (a child that runs only this row, told so by ZARN_FRESH_CHILD),
// the child times its first run and says the time on its standard output;
// between the children the parent times repeats in its own process, which
// has run the operation before. Counters: first_min_ms, first_median_ms,
// repeat_median_ms and x_repeat, the first run's median over the repeats';
// what the first run brought in as new pages, first_faults_k (the child's
// minor faults during the run, thousands) and first_rss_mb (its resident
// memory's growth), with repeat_faults_k for the repeats here; first_cpu_ms
// and repeat_cpu_ms, the processor time of all the process's threads
// during the run (medians). The floor of those new pages: a fresh process
// of this program that brings in as many bytes of new anonymous memory
// (first_rss_mb) in blocks of the element store's largest size and writes
// them whole, nothing else, as many times as there were rounds, after
// them: touch1_ms on one thread (each block populated, then written),
// touch2_ms on two (a helper populating the blocks ahead, the calling
// thread writing each as it comes).
#pragma once
#include <benchmark/benchmark.h>

#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "peer_runs.h"

namespace bench_support {

// True in the child of a fresh-process row.
inline bool IsFreshChild() { return std::getenv("ZARN_FRESH_CHILD") != nullptr; }

// The input the parent hands its children (ZARN_FRESH_INPUT), "" in the parent.
inline std::string FreshInput() {
  const char* p = std::getenv("ZARN_FRESH_INPUT");
  return p != nullptr ? p : "";
}

// Minor faults of the process so far.
inline long MinorFaults() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_minflt;
}

// Processor time of all the process's threads so far, in seconds.
inline double ProcessCpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

// The process's resident memory now, in bytes.
inline double ResidentBytes() {
  long pages = 0, resident = 0;
  if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE));
}

// The touch floor's child (ZARN_FRESH_TOUCH bytes, ZARN_FRESH_THREADS 1 or
// 2): seconds to bring in and write that much new memory.
inline double TouchFreshMemory(size_t bytes, int threads) {
  constexpr size_t kBlock = size_t{16384} * 200;
  const size_t blocks = (bytes + kBlock - 1) / kBlock;
  const auto map = [](bool populate) {
    void* p = ::mmap(nullptr, kBlock, PROT_READ | PROT_WRITE,
                     MAP_PRIVATE | MAP_ANONYMOUS | (populate ? MAP_POPULATE : 0), -1, 0);
    if (p == MAP_FAILED) std::abort();
    return static_cast<char*>(p);
  };
  // Written as records are: 200 bytes at a time.
  const auto write = [](char* p, size_t k) {
    for (size_t at = 0; at + 200 <= kBlock; at += 200) std::memset(p + at, static_cast<int>(k + 1), 200);
  };
  std::mutex mutex;
  std::condition_variable cv;
  std::deque<char*> ready;
  const auto start = std::chrono::steady_clock::now();
  std::thread helper;
  if (threads > 1)
    helper = std::thread([&] {
      for (size_t k = 1; k < blocks; ++k) {
        {
          std::unique_lock<std::mutex> lock(mutex);
          cv.wait(lock, [&] { return ready.size() < 2; });
        }
        char* p = map(true);
        std::lock_guard<std::mutex> lock(mutex);
        ready.push_back(p);
        cv.notify_all();
      }
    });
  for (size_t k = 0; k < blocks; ++k) {
    char* p = nullptr;
    if (threads > 1 && k > 0) {
      std::unique_lock<std::mutex> lock(mutex);
      cv.wait(lock, [&] { return !ready.empty(); });
      p = ready.front();
      ready.pop_front();
      cv.notify_all();
    } else {
      p = map(threads == 1);
    }
    write(p, k);
  }
  const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (helper.joinable()) helper.join();
  return s;
}

// In the child: times run once, says it and passes the row's loop.
template <typename Run>
void FreshChildRow(benchmark::State& state, Run&& run) {
  if (const char* touch = std::getenv("ZARN_FRESH_TOUCH")) {
    const char* threads = std::getenv("ZARN_FRESH_THREADS");
    const double s = TouchFreshMemory(std::strtoull(touch, nullptr, 10), threads ? std::atoi(threads) : 1);
    std::printf("ZARN_FRESH_SECONDS %.9f\n", s);
    std::fflush(stdout);
    for (auto _ : state) {
    }
    return;
  }
  const long faults = MinorFaults();
  const double resident = ResidentBytes();
  const double cpu = ProcessCpuSeconds();
  const auto start = std::chrono::steady_clock::now();
  run();
  const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("ZARN_FRESH_SECONDS %.9f\n", s);
  std::printf("ZARN_FRESH_CPU %.9f\n", ProcessCpuSeconds() - cpu);
  std::printf("ZARN_FRESH_FAULTS %ld\n", MinorFaults() - faults);
  std::printf("ZARN_FRESH_RSS %.0f\n", ResidentBytes() - resident);
  std::fflush(stdout);
  for (auto _ : state) {
  }
}

// In the parent: rounds of a child's first run and a repeat here; row is
// the benchmark's own name as --benchmark_filter takes it, input the file the
// child reads. run does one run (untimed set-up before it is the caller's);
// prepare readies the next repeat and is not timed. A goal of first over
// repeat at most atMost (0: none). With a peer, peer() runs once a round
// before the child (false: it failed, the row ends); the rounds' first runs
// are what the caller compares it with (the returned firsts, in seconds).
template <typename Prepare, typename Run, typename Peer>
std::vector<double> FreshParentRow(benchmark::State& state, const std::string& row, const std::string& input,
                                   Prepare&& prepare, Run&& run, double atMost, Peer&& peer) {
  const std::string command = "ZARN_FRESH_CHILD=1 ZARN_FRESH_INPUT='" + input + "' /proc/" +
                              std::to_string(::getpid()) + "/exe --benchmark_filter='^" + row + "(/|$)'";
  // The repeats' process has run the operation once before.
  prepare();
  run();
  std::vector<double> firsts, repeats, faults, rss, repeatFaults, cpu, repeatCpu, touch1, touch2;
  const auto figure = [](const std::string& out, const char* key) {
    const size_t k = out.find(key);
    return k == std::string::npos ? -1.0 : std::strtod(out.c_str() + k + std::strlen(key), nullptr);
  };
  for (auto _ : state) {
    state.PauseTiming();
    if (!peer()) return {};
    const PeerRun child = RunPeer(command);
    const size_t at = child.output.find("ZARN_FRESH_SECONDS ");
    if (child.exitCode != 0 || at == std::string::npos) {
      Problem(&state, "fresh process for " + row + " failed (exit " + std::to_string(child.exitCode) +
                          "): " + child.output.substr(0, 300));
      return {};
    }
    firsts.push_back(std::strtod(child.output.c_str() + at + 19, nullptr));
    faults.push_back(figure(child.output, "ZARN_FRESH_FAULTS "));
    rss.push_back(figure(child.output, "ZARN_FRESH_RSS "));
    cpu.push_back(figure(child.output, "ZARN_FRESH_CPU "));
    prepare();
    const long before = MinorFaults();
    const double cpuBefore = ProcessCpuSeconds();
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    run();
    repeats.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    state.PauseTiming();
    repeatCpu.push_back(ProcessCpuSeconds() - cpuBefore);
    repeatFaults.push_back(static_cast<double>(MinorFaults() - before));
    state.ResumeTiming();
  }
  if (firsts.empty()) return firsts;
  // The floor of the bytes the children brought in, each in a fresh process,
  // as many rounds as the children's; after them, so that the memory these
  // processes give back does not change what the next child finds.
  const double touchBytes = std::max(0.0, Median(rss));
  for (size_t k = 0; k < firsts.size(); ++k) {
    for (const int threads : {1, 2}) {
      const PeerRun touch = RunPeer("ZARN_FRESH_TOUCH=" + std::to_string(static_cast<long long>(touchBytes)) +
                                    " ZARN_FRESH_THREADS=" + std::to_string(threads) + " " + command);
      const double seconds = figure(touch.output, "ZARN_FRESH_SECONDS ");
      if (touch.exitCode != 0 || seconds < 0) {
        Problem(&state, "touch floor for " + row + " failed (exit " + std::to_string(touch.exitCode) + ")");
        return {};
      }
      (threads == 1 ? touch1 : touch2).push_back(seconds);
    }
  }
  state.counters["first_min_ms"] = Min(firsts) * 1e3;
  state.counters["first_median_ms"] = Median(firsts) * 1e3;
  state.counters["repeat_median_ms"] = Median(repeats) * 1e3;
  state.counters["first_faults_k"] = Median(faults) / 1e3;
  state.counters["first_rss_mb"] = Median(rss) / 1e6;
  state.counters["repeat_faults_k"] = Median(repeatFaults) / 1e3;
  state.counters["first_cpu_ms"] = Median(cpu) * 1e3;
  state.counters["touch1_ms"] = Median(touch1) * 1e3;
  state.counters["touch2_ms"] = Median(touch2) * 1e3;
  state.counters["repeat_cpu_ms"] = Median(repeatCpu) * 1e3;
  const double ratio = Median(firsts) / Median(repeats);
  if (atMost > 0) AtMost(state, "x_repeat", ratio, atMost);
  else state.counters["x_repeat"] = ratio;
  return firsts;
}

template <typename Prepare, typename Run>
void FreshParentRow(benchmark::State& state, const std::string& row, const std::string& input, Prepare&& prepare,
                    Run&& run, double atMost) {
  FreshParentRow(state, row, input, prepare, run, atMost, [] { return true; });
}

}  // namespace bench_support
