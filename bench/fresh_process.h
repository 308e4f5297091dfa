// A row for what a user meets once per process: the first run of an
// operation in a fresh process. The row starts this bench program again for
// each round (a child that runs only this row, told so by ZARN_FRESH_CHILD),
// the child times its first run and says the time on its standard output;
// between the children the parent times repeats in its own process, which
// has run the operation before. Counters: first_min_ms, first_median_ms,
// repeat_median_ms and x_repeat, the first run's median over the repeats'.
#pragma once
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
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

// In the child: times run once, says it and passes the row's loop.
template <typename Run>
void FreshChildRow(benchmark::State& state, Run&& run) {
  const auto start = std::chrono::steady_clock::now();
  run();
  const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("ZARN_FRESH_SECONDS %.9f\n", s);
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
  std::vector<double> firsts, repeats;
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
    prepare();
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    run();
    repeats.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  if (firsts.empty()) return firsts;
  state.counters["first_min_ms"] = Min(firsts) * 1e3;
  state.counters["first_median_ms"] = Median(firsts) * 1e3;
  state.counters["repeat_median_ms"] = Median(repeats) * 1e3;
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
