// The controller simulator's trace (its --trace file) read back: each motion
// where it left the axes, in steps, and when it began and ended on the
// simulator's own clock, which a test judges the machine's time by.
#pragma once
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <locale>
#include <sstream>
#include <string>
#include <vector>

struct TracedMotion {
  std::string kind;  // "move", "arc", "block", "counters", "stream end"
  int command = 0;
  std::array<int32_t, 5> steps{};  // X Y Z U C where it ended
  bool stopped = false;
  // On the simulator's clock (ms since it started); hasSpan false for a
  // line that ends no motion (the counters set, a stream's end).
  bool hasSpan = false;
  double beganMs = 0;
  double endedMs = 0;
  std::string line;
  double OwnMs() const { return endedMs - beganMs; }
};

// One trace line as a motion; false for an output change ("relay 3 on",
// "spindle ...") or a line that does not parse.
inline bool ParseTracedMotion(const std::string& line, TracedMotion& out) {
  std::istringstream in(line);
  in.imbue(std::locale::classic());
  TracedMotion m;
  m.line = line;
  if (!(in >> m.kind)) return false;
  if (m.kind == "relay" || m.kind == "spindle") return false;
  if (m.kind == "stream") {
    std::string end;
    in >> end;
    m.kind += " " + end;
  }
  if (!(in >> m.command)) return false;
  for (int32_t& s : m.steps)
    if (!(in >> s)) return false;
  for (std::string word; in >> word;) {
    if (word == "stopped") m.stopped = true;
    if (word == "from" && (in >> m.beganMs >> word) && word == "to" && (in >> m.endedMs)) m.hasSpan = true;
  }
  out = m;
  return true;
}

// The motions of the trace file so far, in the order they ended.
inline std::vector<TracedMotion> ReadSimulatorTrace(const std::string& path) {
  std::vector<TracedMotion> out;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    TracedMotion m;
    if (ParseTracedMotion(line, m)) out.push_back(m);
  }
  return out;
}

// The whole trace file as text, for a failure's message.
inline std::string SimulatorTraceText(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}
