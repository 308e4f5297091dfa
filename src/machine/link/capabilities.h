// Capability bits of the connected controller (gZarnFeatureFlags), derived
// from its version code at connection.
#pragma once
#include <cstdint>

#include "machine/state.h"

constexpr int32_t kCapFourthAxis = 0x0001;         // U axis in reports and in commands 45 and 52
constexpr int32_t kCapDepthRegulation = 0x0002;    // M71/M70 change how moves carry the Z bit
constexpr int32_t kCapIntermediate = 0x0004;       // 14-byte report, 16-bit spindle speeds, ramp upload
constexpr int32_t kCapErrorByte = 0x0008;          // ESC reports carry a second byte
constexpr int32_t kCapSpindleCommand = 0x0010;     // spindle output by command 236
constexpr int32_t kCapGeneration108 = 0x0020;      // scaled positions, own output layout
constexpr int32_t kCapFineFeed = 0x0040;           // feeds with decimals
constexpr int32_t kCapLongJog = 0x0080;            // manual moves as command 71
constexpr int32_t kCapMemory = 0x0100;             // memory-dependent functions
constexpr int32_t kCapSecondInputWindow = 0x0200;  // second input display for M98
constexpr int32_t kCapProgramMemory = 0x0400;      // spooled runs, memory dump
constexpr int32_t kCapEndSwitchByte = 0x0800;      // end-switch byte after command 52
constexpr int32_t kCapLatheDirectMoves = 0x1000;   // direct moves and stepped infeeds on lathes
constexpr int32_t kCapNewest = 0x2000;             // status block, 15-byte report, drive uploads
constexpr int32_t kCapThirdInputWindow = 0x4000;   // third input display for M98

// Capabilities of the connected controller.
inline bool ZarnHas(int32_t bits) { return (gZarnFeatureFlags & bits) != 0; }
inline bool ZarnIsNewest() { return ZarnHas(kCapNewest); }
