// The slot states of the technology tables and the additional-technology
// records (32 bytes each): the ones of the drawing and the switching points
// of the linked program.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

// Slot states of the technology tables.
constexpr int16_t kSlotInUse = 0;
constexpr int16_t kSlotRemoved = 1;  // deleted with its element; an undo can bring it back
constexpr int16_t kSlotFree = 2;

// One additional technology (element type 35), 32 bytes.
struct AddTechnoRecord {
  static constexpr int32_t kSize = 32;

  int16_t technoNumber = 0;      // the technology the element belongs to
  int16_t slotState = 0;         // kSlotInUse, kSlotRemoved, kSlotFree
  int16_t flags = 0;             // bit 1 depth control on, bit 2 off
  int16_t relaysAtPosition = 0;  // active-low mask, 255 none
  int16_t relaysAfterWait = 0;   // same encoding
  int16_t waitTime = 0;          // passed to the controller as it stands
  std::array<uint8_t, 20> unused{};

  template <class Self, class F>
  static void Fields(Self& r, F&& f) {
    f(r.technoNumber); f(r.slotState); f(r.flags); f(r.relaysAtPosition);
    f(r.relaysAfterWait); f(r.waitTime); f(r.unused);
  }
};
static_assert(sizeof(AddTechnoRecord) == 32);
static_assert(offsetof(AddTechnoRecord, slotState) == 2 && offsetof(AddTechnoRecord, waitTime) == 10);

// One additional-technology point of the linked program, 32 bytes.
struct AddTechnoPointRecord {
  static constexpr int32_t kSize = 32;

  int16_t flags = 0;             // (flags AND 6) OR 1, plus 8 with a waiting time
  int16_t relaysAtPosition = 0;  // in the bit layout of the connected controller
  int32_t position = 0;          // along the linked path; points ordered largest first
  int16_t relaysAfterWait = 0;
  int16_t waitTime = 0;
  int32_t cycleValue = 0;        // derived from position by the buffered-contour cycle
  std::array<uint8_t, 16> unused{};

  template <class Self, class F>
  static void Fields(Self& r, F&& f) {
    f(r.flags); f(r.relaysAtPosition); f(r.position); f(r.relaysAfterWait);
    f(r.waitTime); f(r.cycleValue); f(r.unused);
  }
};
static_assert(sizeof(AddTechnoPointRecord) == 32);
static_assert(offsetof(AddTechnoPointRecord, position) == 4 && offsetof(AddTechnoPointRecord, cycleValue) == 12);

// The default of a new additional technology: technology 1, in use, no flags,
// no relays, no wait.
AddTechnoRecord MakeAddTechnoDefault();
