// Position and status reports of the controller as values: pure decoding of
// the bytes that follow SPACE and ESC, the encoder conversion, the switch
// text of error 181 and the coordinates the manual window shows. Nothing here
// talks to the controller.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

struct ZarnShownPosition;

// Bytes of a position report by generation, with the encoder counts when the
// measuring system is on.
size_t ZarnPositionReportLength(int32_t flags, bool measuring);

struct PositionReport {
  int axes = 3;                       // values sent: 3, 4 (U) or 5 (U and C)
  std::array<int32_t, 5> values{};    // steps (or hundredths on the oldest generation); C signed
  bool hasEncoder = false;
  std::array<double, 3> encoder{};    // encoder counts X, Y, Z
};
// false when fewer bytes than the generation's report came.
bool DecodePositionReport(const uint8_t* bytes, size_t count, int32_t flags, bool measuring,
                          PositionReport& out);

// The nine bytes of the newest generation's status block.
struct StatusBlock {
  std::array<int16_t, 9> bytes{};
};
bool DecodeStatusBlock(const uint8_t* bytes, size_t count, StatusBlock& out);

// The status byte s that follows ESC on the older generations, as a machine
// error. Bit 3 tells who stopped the controller; the rest says why.
// Bit 3 set: the controller stopped on its own; clear: its emergency-stop switch did.
constexpr bool ZarnStatusIsOwnStop(uint8_t s) { return (s & 8) != 0; }
// s = 15 on a controller with the error byte: the second byte e is the controller's own error number.
constexpr uint8_t kZarnStatusWithErrorByte = 15;
// The controller's own error e as machine error 140 + e, the controller error file's lines from 140.
constexpr int16_t kZarnControllerErrorBase = 140;
constexpr int16_t ZarnControllerError(uint8_t e) { return static_cast<int16_t>(kZarnControllerErrorBase + e); }
// Own stop with low three bits r: the stop's reason as error 14 - r (7 for r = 7 up to 14 for r = 0).
constexpr int16_t ZarnStopReasonError(uint8_t s) { return static_cast<int16_t>(14 - (s & 7)); }
// Low four bits all set: the high nibble carries a number of its own instead.
constexpr bool ZarnStatusCarriesNumber(uint8_t s) { return (s & 15) == 15; }
// After a motion that number is the error itself (0: no error, the wait goes on).
constexpr int16_t ZarnMotionEndError(uint8_t s) { return static_cast<int16_t>(s / 16); }
// The idle loop reads it as 1 to 7, and 8 to 15 as errors 132 to 139.
constexpr int16_t ZarnIdleStatusError(uint8_t s) {
  return static_cast<int16_t>(s / 16 >= 8 ? s / 16 + 124 : s / 16);
}

// Encoder counts to measured positions; sets gZarnExpectedCounts.
void ConvertZarnEncoderCounts(double countX, double countY, double countZ, float& measuredX,
                              float& measuredY, float& measuredZ);
// The per-switch lines of error 181.
std::string BuildZarnSwitchStatusText();
// X, Y and Z relative to the work zero point from the stored machine
// positions: what the window shows of the position the host knows.
ZarnShownPosition KnownZarnShownPosition();
// The same, shown on the manual-control window.
void ShowZarnCoordinates();
