// The program records of the STL paths: one move appended at the end of the
// program list with the linker's current technology, element, tool and feed,
// and the marker record that follows a technology or tool change.
#pragma once
#include <cstdint>

constexpr int16_t kStlCmdRapid = 0;
constexpr int16_t kStlCmdFeed = 1;
constexpr int16_t kCodeStlChangeMarker = 322;

// error 64 when the store cannot grow, -1 when its block could not be
// reached; nothing is written then.
void AppendProgramRecord(int32_t x, int32_t y, int32_t z, int32_t u, int16_t command, int32_t axisMask,
                         int32_t parameter, int16_t& error);
// Record 322 (technology number, element, feed code and feed); only while error is 0.
void AppendStlChangeMarker(int16_t& error);
