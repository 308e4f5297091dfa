// One segment of the look-ahead planner: the move block it becomes on the
// wire and the speeds the planner works with. Speeds are step frequencies of
// the newest generation's levels (steps per second); "nominal" values are
// the requested ones in tens of that unit.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

struct MoveSegmentRecord {
  int16_t state = 0;         // 1 a chainable feed segment, 0 none or spooled directly
  int16_t command = 0;       // kMove (kMoveWithU with U) as prepared, ZarnStreamByte::kChainedMove in a chain
  int16_t leadCode = 0;      // byte 1 of the block: lead code x 3
  int16_t axisMask = 0;      // record mask (1 X, 2 Y, 4 Z, 8 U, +16 with Z in the run)
  int16_t directionBits = 0; // 1 X, 2 Y, 4 Z, 8 U negative
  int32_t startSpeed = 0;    // planned, a level speed
  int32_t topSpeed = 0;
  int32_t endSpeed = 0;
  int16_t startLevel = 0;
  int16_t topLevel = 0;
  int16_t endLevel = 0;
  int32_t constantSteps = 0;  // lead steps at the top speed
  int32_t leadSteps = 0;
  int32_t secondSteps = 0;
  int32_t thirdSteps = 0;
  int32_t fourthSteps = 0;
  int16_t nominalStart = 0;  // tens of the speed unit
  int16_t nominalTop = 0;
  int16_t nominalEnd = 0;
  int32_t xSteps = 0;        // signed step counts of the feed segment
  int32_t ySteps = 0;
  int32_t zSteps = 0;
  int32_t endLimit = 0;      // speeds of the backward pass
  int32_t topLimit = 0;
  int32_t startLimit = 0;
  // The directions in the planes XY, XZ and YZ are those of the signed step
  // counts; the junction test works them out only for turns close to its
  // limit, so they are not kept here.
};

// A segment as it waits in the look-ahead buffer: only what the backward
// pass and the block need, in 40 bytes rather than the record's 96, since a
// long joined chain keeps every segment until it ends.
struct PlannedZarnSegment {
  int32_t startSpeed, topSpeed, endSpeed;  // planned level speeds (steps per second)
  int32_t constantSteps;                   // lead steps at the top speed
  int32_t leadSteps, secondSteps, thirdSteps;
  int16_t startLevel, topLevel, endLevel;
  uint8_t command, leadCode, axisMask, directionBits;  // block bytes 0, 1, 2 and the direction byte
};
static_assert(sizeof(PlannedZarnSegment) == 40);

// The look-ahead buffer: slots in chunks that never move and are not
// cleared when they come (a slot is written before it is read), kept for the
// next run when the buffer is emptied, as a vector keeps its capacity.
class ZarnLookAheadBuffer {
 public:
  static constexpr size_t kChunkSlots = 4096;
  // Slots there are (every one may be written).
  size_t size() const { return chunks_.size() * kChunkSlots; }
  // Makes sure there are at least `count` slots.
  void Reserve(size_t count) {
    if (size() < count) [[unlikely]]
      Grow(count);
  }
  PlannedZarnSegment& operator[](size_t i) { return chunks_[i / kChunkSlots][i % kChunkSlots]; }
  const PlannedZarnSegment& operator[](size_t i) const { return chunks_[i / kChunkSlots][i % kChunkSlots]; }
  // Empties the buffer; the slots stay for the next run (gLookAheadLast says
  // which hold segments).
  void clear() {}

 private:
  // Out of line: a run adds a chunk every 4,096 segments, and the check
  // before it is made for every one.
  [[gnu::noinline]] void Grow(size_t count) {
    while (size() < count) chunks_.push_back(std::make_unique_for_overwrite<PlannedZarnSegment[]>(kChunkSlots));
  }
  std::vector<std::unique_ptr<PlannedZarnSegment[]>> chunks_;
};
