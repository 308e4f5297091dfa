// Peers and goals of a bench run. A peer is an outside program timed on the
// same input in the same run, alternating with ours: a peer that is not
// installed is said once and its ratio left out; a peer that fails (exit
// code, or output without what a good run prints) fails the bench, so a
// broken peer is never timed as a fast one. A goal the bench states and
// misses fails it too. Only the benchmarks that run are checked, so runs with
// --benchmark_filter stay usable. main is ZARN_BENCH_MAIN_WITH_GOALS().
#pragma once
#include <benchmark/benchmark.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace bench_support {

inline std::vector<std::string>& Problems() {
  static std::vector<std::string> problems;
  return problems;
}

// A failed peer or a missed goal: said at once, counted for the exit code,
// and the benchmark marked failed when a state is given.
inline void Problem(benchmark::State* state, const std::string& what) {
  std::fprintf(stderr, "FAILED: %s\n", what.c_str());
  Problems().push_back(what);
  if (state != nullptr) state->SkipWithError(what.c_str());
}

// True when command -v finds name; said once on stderr when it does not.
inline bool PeerPresent(const std::string& name, const std::string& package) {
  static std::map<std::string, bool> known;
  auto it = known.find(name);
  if (it != known.end()) return it->second;
  const bool found = std::system(("command -v '" + name + "' >/dev/null 2>&1").c_str()) == 0;
  if (!found) std::fprintf(stderr, "%s is not installed (%s): no comparison, no ratio\n", name.c_str(), package.c_str());
  known[name] = found;
  return found;
}

struct PeerRun {
  double seconds = 0;
  int exitCode = -1;   // -1 when it did not end normally
  std::string output;  // stdout and stderr together
};

// One run of a shell command, its output read through a pipe.
inline PeerRun RunPeer(const std::string& command) {
  PeerRun run;
  const auto start = std::chrono::steady_clock::now();
  FILE* p = ::popen((command + " 2>&1").c_str(), "r");
  if (p == nullptr) return run;
  char buf[4096];
  size_t n = 0;
  while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) run.output.append(buf, n);
  const int status = ::pclose(p);
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  run.exitCode = status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// The run when it exited 0 and its output holds expect (when not empty);
// otherwise a problem named after the peer, with the first of its output.
inline bool PeerSucceeded(benchmark::State& state, const std::string& name, const PeerRun& run,
                          const std::string& expect = std::string()) {
  if (run.exitCode == 0 && (expect.empty() || run.output.find(expect) != std::string::npos)) return true;
  std::string said = run.output.substr(0, 200);
  std::replace(said.begin(), said.end(), '\n', ' ');
  Problem(&state, name + " failed (exit " + std::to_string(run.exitCode) + "): " + said);
  return false;
}

// The first python3 that imports module: the one on PATH, then the
// distribution's (the python3 first on PATH may be a private one without the
// distribution's packages). "" when none has it (said once). An interpreter
// that fails otherwise than by a missing module is a failed peer.
inline std::string PythonWith(const std::string& module) {
  static std::map<std::string, std::string> known;
  auto it = known.find(module);
  if (it != known.end()) return it->second;
  std::string found;
  bool failed = false;
  for (const char* python : {"python3", "/usr/bin/python3", "/usr/local/bin/python3"}) {
    if (std::string(python) != "python3" && std::system(("test -x " + std::string(python)).c_str()) != 0) continue;
    if (std::string(python) == "python3" && std::system("command -v python3 >/dev/null 2>&1") != 0) continue;
    const PeerRun probe = RunPeer(std::string(python) + " -c 'import " + module + "'");
    if (probe.exitCode == 0) {
      found = python;
      break;
    }
    if (probe.output.find("No module named") == std::string::npos) {
      Problem(nullptr, std::string(python) + " failed on 'import " + module + "' (exit " +
                           std::to_string(probe.exitCode) + "): " + probe.output.substr(0, 200));
      failed = true;
      break;
    }
  }
  if (found.empty() && !failed)
    std::fprintf(stderr, "%s: no python3 here has it (python3 on PATH, /usr/bin/python3, /usr/local/bin/python3): "
                 "no comparison, no ratio\n", module.c_str());
  else if (!found.empty())
    std::fprintf(stderr, "%s: run by %s\n", module.c_str(), found.c_str());
  known[module] = found;
  return found;
}

inline double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}
inline double Min(const std::vector<double>& v) { return v.empty() ? 0 : *std::min_element(v.begin(), v.end()); }

// The ratio as counter name; a problem when it is below atLeast.
inline void AtLeast(benchmark::State& state, const std::string& name, double value, double atLeast) {
  state.counters[name] = value;
  if (!(value >= atLeast))
    Problem(nullptr, name + " = " + std::to_string(value) + ", goal >= " + std::to_string(atLeast));
}

// The value as counter name; a problem when it is above atMost.
inline void AtMost(benchmark::State& state, const std::string& name, double value, double atMost) {
  state.counters[name] = value;
  if (!(value <= atMost))
    Problem(nullptr, name + " = " + std::to_string(value) + ", goal <= " + std::to_string(atMost));
}

inline int FinishBenchRun() {
  benchmark::Shutdown();
  if (Problems().empty()) return 0;
  std::fprintf(stderr, "%zu failed peer run(s) or missed goal(s):\n", Problems().size());
  for (const std::string& p : Problems()) std::fprintf(stderr, "  %s\n", p.c_str());
  return 1;
}

}  // namespace bench_support

#define ZARN_BENCH_MAIN_WITH_GOALS()                                         \
  int main(int argc, char** argv) {                                          \
    benchmark::Initialize(&argc, argv);                                      \
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;        \
    benchmark::RunSpecifiedBenchmarks();                                     \
    return bench_support::FinishBenchRun();                                  \
  }
