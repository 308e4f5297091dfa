// The input test: which of the three windows a controller family gets, the
// frames and check boxes of each with the byte and bit every box mirrors, and
// the reads that fill them (the input port 48 with the extra byte 240, or the
// seven status bytes of 235).
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "machine/link/command_bytes.h"

enum class ZarnInputWindow { kShowDIN, kShowDIN2, kShowDIN3 };

// frmShowDIN3 with capability 0x4000, else frmShowDIN2 with 0x200, else frmShowDIN.
ZarnInputWindow ZarnInputWindowOf(int32_t flags);
const char* ZarnInputWindowName(ZarnInputWindow w);

// One check box: Check<group>(index), the bit it mirrors (byte -1: none).
// frmShowDIN numbers its bytes 0 (input port) and 1 (extra byte); the others
// the bytes 0-6 of the status reply.
struct ZarnInputBox {
  int group = 1;
  int index = 0;
  std::string caption;
  int byte = -1;
  int bit = 0;
  bool activeLow = false;
  bool enabled = true;
  std::string subFrame;  // the inner frame the box sits in ("" none)
};

struct ZarnInputFrame {
  std::string caption;
  bool enabled = true;
  int columns = 1;                        // boxes side by side
  std::vector<std::string> columnTitles;  // labels above the columns
  std::vector<ZarnInputBox> boxes;
};

// The frames of a window for the capability flags; inputNames name
// frmShowDIN2's digital inputs (an empty name gives "Eingang n").
std::vector<ZarnInputFrame> ZarnInputFrames(ZarnInputWindow w, int32_t flags,
                                            const std::array<std::string, 5>& inputNames);

// One poll's bytes; -1 where the poll did not get the byte.
using ZarnInputBytes = std::array<int16_t, 7>;
ZarnInputBytes NoZarnInputBytes();

// Whether a box is ticked by these bytes; false with ticked untouched when
// its byte was not read (the box keeps its last state).
bool ZarnInputTicked(const ZarnInputBox& box, const ZarnInputBytes& bytes, bool& ticked);

// Machine thread: one poll of a window. frmShowDIN reads 48 and, by
// capability, 240; the others 235. An error ends the poll with the bytes
// read so far; the status reply counts only when complete.
void ReadZarnInputTest(ZarnInputWindow w, int32_t flags, ZarnInputBytes& bytes, int16_t& err);

// Machine thread: a plain read (command, SYN, count bytes each within a
// second, ACK, ENQ) without the command table's generation gate: the
// input test also reads 235 from controllers before the newest generation.
void ReadZarnRawInput(ZarnCommand command, size_t count, std::vector<uint8_t>& data, int16_t& err);
