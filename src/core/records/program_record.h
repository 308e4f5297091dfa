// The machine program-list record (64 bytes), the command codes and the
// record's line in a program-list file.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

// Axis mask bits.
constexpr int32_t kAxisX = 1, kAxisY = 2, kAxisZ = 4, kAxisU = 8, kAxisExtraValue = 0x20;

// Coordinates in hundredths of a millimetre; feed in the unit of the run.
struct ProgramRecord {
  static constexpr int32_t kSize = 64;

  int32_t stepNo = 0;     // DIN line number, or the generator's step value
  int32_t axisMask = 0;   // moved axes, or a count/index for codes that move none
  int32_t elementNo = 0;  // drawing element the record came from, 0 for none
  int16_t code = 0;       // command code, see CommandCodeOfGWord/CommandCodeOfMWord
  int16_t param1 = 0;
  int16_t param2 = 0;
  int16_t param3 = 0;     // code 60: single-stroke font
  int16_t param4 = 0;
  int16_t param5 = 0;
  int16_t param6 = 0;
  std::array<uint8_t, 2> reserved{};
  int32_t x = 0;          // codes 20 and 22: index of the target record
  int32_t y = 0;
  int32_t z = 0;
  int32_t u = 0;
  int32_t value44 = 0;
  int32_t value48 = 0;
  int32_t value52 = 0;
  int32_t value56 = 0;
  float feed = 0;         // > 0 becomes the current feed, <= 0 keeps it

  template <class Self, class F>
  static void Fields(Self& r, F&& f) {
    f(r.stepNo); f(r.axisMask); f(r.elementNo); f(r.code); f(r.param1); f(r.param2);
    f(r.param3); f(r.param4); f(r.param5); f(r.param6); f(r.reserved); f(r.x); f(r.y);
    f(r.z); f(r.u); f(r.value44); f(r.value48); f(r.value52); f(r.value56); f(r.feed);
  }
};

static_assert(sizeof(ProgramRecord) == 64);
static_assert(offsetof(ProgramRecord, axisMask) == 4 && offsetof(ProgramRecord, elementNo) == 8);
static_assert(offsetof(ProgramRecord, code) == 12 && offsetof(ProgramRecord, param1) == 14);
static_assert(offsetof(ProgramRecord, param2) == 16 && offsetof(ProgramRecord, param3) == 18);
static_assert(offsetof(ProgramRecord, param4) == 20 && offsetof(ProgramRecord, param5) == 22);
static_assert(offsetof(ProgramRecord, param6) == 24 && offsetof(ProgramRecord, reserved) == 26);
static_assert(offsetof(ProgramRecord, x) == 28 && offsetof(ProgramRecord, y) == 32);
static_assert(offsetof(ProgramRecord, z) == 36 && offsetof(ProgramRecord, u) == 40);
static_assert(offsetof(ProgramRecord, value44) == 44 && offsetof(ProgramRecord, value48) == 48);
static_assert(offsetof(ProgramRecord, value52) == 52 && offsetof(ProgramRecord, value56) == 56);
static_assert(offsetof(ProgramRecord, feed) == 60);

// Most records a program-list file holds.
constexpr int32_t kMaxProgramListFileRecords = 32000;

// Command codes that the record-by-record run and the generators share by name.
enum CommandCode : int16_t {
  kCmdRapid = 0, kCmdLinear = 1, kCmdArcCw = 2, kCmdArcCcw = 3, kCmdJump = 20,
  kCmdCall = 22, kCmdLoopStart = 24, kCmdZeroPoint = 54, kCmdTextParams = 60,
  kCmdEngraveText = 61, kCmdToZeroPoint = 74, kCmdReferenceRun = 76, kCmdToUnclamp = 77,
  kCmdDrill = 79, kCmdCycleValues = 81, kCmdDepthPasses = 85, kCmdAbsolute = 90,
  kCmdRelative = 91, kCmdProtocolText = 93, kCmdProtocolLabel = 94, kCmdAskCheckValue = 95,
  kCmdProbeZDeviation = 96, kCmdLoopEnd = 98, kCmdReturn = 99, kCmdSelectZeroPoint = 2054,
  kCmdSelectFont = 260, kCmdTextRecord = 261,
};

// Deepest nesting of subprogram calls and of loops in a run.
constexpr int kMaxCallDepth = 15;

// Code of a G word: its number.
int16_t CommandCodeOfGWord(int16_t g);
// Code of an M word: 100 + its number, except M76 = 500, M80 = 325, M81 = 310,
// M82 = 311, M83 = 322, M84 = 323.
int16_t CommandCodeOfMWord(int16_t m);
// The DIN word of a code ("G01", "M03", "M76"); empty for the generators' own
// codes that no word gives.
std::string DinWordOfCommandCode(int16_t code);

// The record's line of a program-list file: stepNo, code, axisMask, param1 ..
// param4, x, y, z, u, value44 .. value56, comma-separated; the first seven
// limited to -32768..32767.
std::string ProgramRecordToText(const ProgramRecord& rec);
// Reads such a line; stepNo comes from the caller. False (rec unchanged) when
// the line does not hold 15 whole numbers in range.
bool ProgramRecordFromText(const std::string& line, int32_t stepNo, ProgramRecord& rec);
// Codes whose records the program-list reader does not keep (their texts are
// not read back).
bool IsProgramListTextOnlyCode(int16_t code);
