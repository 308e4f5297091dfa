// Position and status reports of the controller as values: pure decoding of
// the bytes that follow SPACE and ESC, the encoder conversion, the switch
// text of error 181 and the coordinates the manual window shows. Nothing here
// talks to the controller.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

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

// Encoder counts to measured positions; sets gZarnExpectedCounts.
void ConvertZarnEncoderCounts(double countX, double countY, double countZ, float& measuredX,
                              float& measuredY, float& measuredZ);
// The per-switch lines of error 181.
std::string BuildZarnSwitchStatusText();
// X, Y and Z relative to the work zero point from the stored machine positions.
void ShowZarnCoordinates();
