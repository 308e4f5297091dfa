// The standard metric threads M1 to M42: list text, nominal diameter and
// pitch in 1/100 mm. Index 0 is "no standard thread"; the thread dialog and
// the entity information both read this one table.
#pragma once
#include <array>
#include <cstdint>

struct MetricThread {
  const char* name;  // the list text, "M1" .. "M42"
  int16_t nominal;   // 1/100 mm
  int16_t pitch;     // 1/100 mm
};

// kMetricThreads[0] stands for "Kein" (its name is the resource text 4635).
inline constexpr std::array<MetricThread, 19> kMetricThreads = {{
    {"", 0, 0},           {"M1", 100, 25},      {"M1,2", 120, 25},    {"M1,6", 160, 35},
    {"M2", 200, 40},      {"M2,5", 250, 45},    {"M3", 300, 50},      {"M4", 400, 70},
    {"M5", 500, 80},      {"M6", 600, 100},     {"M8", 800, 125},     {"M10", 1000, 150},
    {"M12", 1200, 175},   {"M16", 1600, 200},   {"M20", 2000, 250},   {"M24", 2400, 300},
    {"M30", 3000, 350},   {"M36", 3600, 400},   {"M42", 4200, 450},
}};
