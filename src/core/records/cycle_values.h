// The values a cycle's value record sets (81 drilling, 87 to 89 pocket and
// slot, 281 the linker's drilling), decoded once for both of its readers:
// the program run and the simulation.
#pragma once
#include <cstdint>
#include <optional>

#include "core/records/program_record.h"

// Each field is set where the record gives it (for 81 and 87 to 89 by its
// bit of axisMask; 281 gives all of its own) and left empty where the
// record keeps the value the reader holds.
struct CycleRecordValues {
  int16_t kind = 0;                          // the cycle the record makes current (its code)
  std::optional<int32_t> sizeX, sizeY;       // 87-89: the pocket's or slot's size (x bit 1, y bit 2)
  std::optional<int32_t> depth;              // 81: x (bit 1); 87-89: z (bit 4); 281: x
  std::optional<int32_t> passInfeed;         // 87-89: the infeed per pass, u (bit 8)
  std::optional<int32_t> clearance;          // 81: y (bit 2); 87-89: value44 (bit 0x10); 281: the safe Z, y
  std::optional<int32_t> toolRadius;         // 87-89: value48 (bit 0x20)
  std::optional<int32_t> approachZ;          // 281: the approach level, z
  std::optional<int32_t> peckStep;           // 281: the infeed per plunge, u
  std::optional<float> feed;                 // 81: bit 0x10; 87-89: bit 0x40; 281: always, 0 too
  std::optional<int16_t> millingDirection;   // 87-89: param2 (bit 0x80)
};

// True for the codes whose record only sets a cycle's values.
constexpr bool IsCycleValuesCode(int16_t code) {
  return code == kCmdCycleValues || code == 87 || code == 88 || code == 89 || code == 281;
}

// The values r sets; for a code that is none of those, nothing (kind 0).
CycleRecordValues DecodeCycleRecord(const ProgramRecord& r);
