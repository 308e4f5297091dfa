// The technology record (192 bytes, the layout of drawing and ".tec" files)
// and the technology number and mask helpers shared by the technology
// dialogs, the drawing commands and the technology sheet. The slot states and
// the additional-technology records are in add_techno_record.h.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

#include "core/records/add_techno_record.h"

// Lengths in hundredths of a millimetre, waits in ticks of 55 ms, feeds in
// tenths of a millimetre per second; relay masks active low (bit n clear:
// relay n + 1 on), input masks active high.
//
// Byte map (the record is stored whole in drawing and ".tec" files, written
// and read field by field through Fields()):
//     0-43   key, number, layer, feed word, kind, correction, relays, flags,
//            pauses, inputs, interval relays and times, dosing (i16 each)
//    44-75   control voltage (f32), safety distance .. Z zero shift (i32)
//    76-95   slot state, U axis, overlap (i16), database id (i32), thread
//            pitch, pocket angle (i16)
//    96-107  STL skin (i32), tool number, target kind (i16), feed (f32)
//   108-109  further108: the linker's dosing options, written on every link
//   110-121  suction relays, dosing wait-off, suction time (i16), retract (i32),
//            U-axis flags (i16)
//   122-123  further122: the linker's relay-7 bits, written on every link
//   124-179  the STL strategy, passes, finishing tool and values, cylinder,
//            helix
//   180-187  spindle rpm (i32), machining unit, spindle direction (i16)
//   188-189  further188[0..1]: the linker's spindle word (TechnoSpindleWord,
//            cam/linker/techno_order.h), written on every link
//   190-191  further188[2..3]: free, the only bytes no code writes (kept as
//            read; a record this program makes holds 0 there)
// A new field of up to 16 bits takes 190-191; anything wider needs a new record
// size and drawing version (docs/new-things.md).
struct TechnoRecord {
  static constexpr int32_t kSize = 192;

  int16_t sortKey = 0;             // from number and layer, see TechnoSortKey
  int16_t number = 0;              // 0 single part of its layer, 1..999 listed, 1000+ "Invers"
  int16_t layer = 0;               // 1..9
  int16_t feedWhole = 0;           // max(1, feed rounded)
  int16_t machiningKind = 0;
  int16_t pathCorrection = 0;
  int16_t relaysBefore = 0;
  int16_t relaysAfter = 0;
  int16_t stopFlags = 0;           // bit 14: stop for manual operation
  int16_t millingFlags = 0;        // bit 0 clockwise, bit 1 depth control; STL: path condition
  int16_t pauseBefore = 0;
  int16_t pauseAfter = 0;
  int16_t inputsBeforeOpen = 0;
  int16_t inputsBeforeClosed = 0;
  int16_t inputsAfterOpen = 0;
  int16_t inputsAfterClosed = 0;
  int16_t intervalRelaysBefore = 0;
  int16_t intervalRelaysAfter = 0;
  int16_t intervalOnTime = 0;
  int16_t intervalOffTime = 0;
  int16_t dosingRelays = 0;
  int16_t dosingWait = 0;
  float controlVoltage = 0;        // 0..25 full scale
  int32_t safetyDistance = 0;
  int32_t toolDiameter = 0;
  int32_t totalDepth = 0;
  int32_t partialInfeed = 0;
  int32_t firstStepDepth = 0;
  int32_t pocketEdge = 0;
  int32_t zZeroShift = 0;
  int16_t slotState = 0;           // kSlotInUse, kSlotRemoved, kSlotFree
  int16_t uAxisRpm = 0;
  int16_t uStartPosition = 0;      // U steps
  int16_t uOffset = 0;             // U steps
  int16_t uCountMinusOne = 0;
  int16_t overlapFactor = 0;       // hundredths
  int32_t databaseRecordId = 0;    // negative: none
  int16_t threadPitch = 0;         // hundredths of a millimetre
  int16_t pocketAngle = 0;         // hundredths of a degree
  int32_t stlSkin = 0;
  int16_t toolNumber = 0;
  int16_t targetKind = 0;          // 0 elements, 1 rect zone, 2 circle zone, 3 STL zone, 4 edge line
  float feed = 0;
  int16_t further108 = 0;          // copied unchanged
  int16_t suctionRelays = 0;
  int16_t dosingWaitOff = 0;
  int16_t suctionTime = 0;
  int32_t suctionRetract = 0;
  int16_t uAxisFlags = 0;          // bit 0: use the U axis
  int16_t further122 = 0;
  int16_t stlFormFlags = 0;
  int16_t stlRoughStrategy = 0;
  int16_t stlFinishStrategy = 0;
  int16_t stlPassFlags = 0;
  int16_t stlFinishToolNumber = 0;
  int16_t isThread = 0;
  int32_t stlRoughStepDivider = 0;
  int32_t stlRoughPathSpacing = 0;
  int32_t stlFinishStepDivider = 0;
  int32_t stlFinishPathSpacing = 0;
  int32_t stlFinishToolDiameter = 0;  // below 1: no finishing pass
  int32_t stlFinishTotalDepth = 0;
  int32_t stlFinishPartialInfeed = 0;
  float stlFinishFeed = 0;
  int32_t stlFinishDatabaseRecordId = 0;
  int32_t stlCylinderDiameter = 0;
  int16_t helixOn = 0;
  int16_t helixRadiusPercent = 0;
  int32_t spindleRpm = 0;
  int16_t machiningUnit = 0;
  int16_t spindleDirection = 0;    // 0 clockwise
  std::array<uint8_t, 4> further188{};

  template <class Self, class F>
  static void Fields(Self& r, F&& f) {
    f(r.sortKey); f(r.number); f(r.layer); f(r.feedWhole); f(r.machiningKind);
    f(r.pathCorrection); f(r.relaysBefore); f(r.relaysAfter); f(r.stopFlags);
    f(r.millingFlags); f(r.pauseBefore); f(r.pauseAfter); f(r.inputsBeforeOpen);
    f(r.inputsBeforeClosed); f(r.inputsAfterOpen); f(r.inputsAfterClosed);
    f(r.intervalRelaysBefore); f(r.intervalRelaysAfter); f(r.intervalOnTime);
    f(r.intervalOffTime); f(r.dosingRelays); f(r.dosingWait); f(r.controlVoltage);
    f(r.safetyDistance); f(r.toolDiameter); f(r.totalDepth); f(r.partialInfeed);
    f(r.firstStepDepth); f(r.pocketEdge); f(r.zZeroShift); f(r.slotState);
    f(r.uAxisRpm); f(r.uStartPosition); f(r.uOffset); f(r.uCountMinusOne);
    f(r.overlapFactor); f(r.databaseRecordId); f(r.threadPitch); f(r.pocketAngle);
    f(r.stlSkin); f(r.toolNumber); f(r.targetKind); f(r.feed); f(r.further108);
    f(r.suctionRelays); f(r.dosingWaitOff); f(r.suctionTime); f(r.suctionRetract);
    f(r.uAxisFlags); f(r.further122); f(r.stlFormFlags); f(r.stlRoughStrategy);
    f(r.stlFinishStrategy); f(r.stlPassFlags); f(r.stlFinishToolNumber); f(r.isThread);
    f(r.stlRoughStepDivider); f(r.stlRoughPathSpacing); f(r.stlFinishStepDivider);
    f(r.stlFinishPathSpacing); f(r.stlFinishToolDiameter); f(r.stlFinishTotalDepth);
    f(r.stlFinishPartialInfeed); f(r.stlFinishFeed); f(r.stlFinishDatabaseRecordId);
    f(r.stlCylinderDiameter); f(r.helixOn); f(r.helixRadiusPercent); f(r.spindleRpm);
    f(r.machiningUnit); f(r.spindleDirection); f(r.further188);
  }
};

static_assert(sizeof(TechnoRecord) == 192);
static_assert(offsetof(TechnoRecord, number) == 2 && offsetof(TechnoRecord, layer) == 4);
static_assert(offsetof(TechnoRecord, machiningKind) == 8 && offsetof(TechnoRecord, stopFlags) == 16);
static_assert(offsetof(TechnoRecord, dosingWait) == 42 && offsetof(TechnoRecord, controlVoltage) == 44);
static_assert(offsetof(TechnoRecord, safetyDistance) == 48 && offsetof(TechnoRecord, zZeroShift) == 72);
static_assert(offsetof(TechnoRecord, slotState) == 76 && offsetof(TechnoRecord, overlapFactor) == 86);
static_assert(offsetof(TechnoRecord, databaseRecordId) == 88 && offsetof(TechnoRecord, threadPitch) == 92);
static_assert(offsetof(TechnoRecord, stlSkin) == 96 && offsetof(TechnoRecord, toolNumber) == 100);
static_assert(offsetof(TechnoRecord, feed) == 104 && offsetof(TechnoRecord, further108) == 108);
static_assert(offsetof(TechnoRecord, suctionRelays) == 110 && offsetof(TechnoRecord, suctionRetract) == 116);
static_assert(offsetof(TechnoRecord, uAxisFlags) == 120 && offsetof(TechnoRecord, stlFormFlags) == 124);
static_assert(offsetof(TechnoRecord, stlFinishToolNumber) == 132 && offsetof(TechnoRecord, stlRoughStepDivider) == 136);
static_assert(offsetof(TechnoRecord, stlFinishToolDiameter) == 152 && offsetof(TechnoRecord, stlFinishFeed) == 164);
static_assert(offsetof(TechnoRecord, stlCylinderDiameter) == 172 && offsetof(TechnoRecord, helixOn) == 176);
static_assert(offsetof(TechnoRecord, spindleRpm) == 180 && offsetof(TechnoRecord, machiningUnit) == 184);
static_assert(offsetof(TechnoRecord, spindleDirection) == 186 && offsetof(TechnoRecord, further188) == 188);

// The machining-order key: number 1..999 itself, number 0 layer x 1000,
// 1000 and above number + 9000 (capped at the 16-bit range).
int16_t TechnoSortKey(int16_t number, int16_t layer);

// -1 when no technology in use carries the key, else 0.
int16_t IsTechnoNumberFree(int16_t key);
// The number a new technology for a picked element on layer gets.
int16_t NextFreeTechnoNumberForLayer(int16_t layer);
// (NOT value) AND 255.
int16_t InvertLowByte(int16_t value);
// Active-low relay mask: a set flag clears the bit (and bits 8..15), a clear
// flag sets it.
void SetInvertedMaskBit(int16_t bit, int16_t flag, int16_t& mask);
// Active-high input mask: a set flag sets the bit, a clear flag clears it (and
// bits 8..15).
void SetMaskBit(int16_t bit, int16_t flag, int16_t& mask);
