// The controller's command set: for every command byte the shape of its
// exchange, its parameters in wire order for the connected generation, the
// final reply and the capability that gates it. Senders elsewhere give the
// values; the table gives the widths and the exchange.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// Width of one parameter on the wire (multi-byte values high byte first).
enum class ZarnField : uint8_t {
  kByte,
  kSpeed,  // one byte on older generations, a 16-bit timer value on the newest
  kI16,
  kU16,
  kI24,
  kU32,
};

// Shapes of the exchange.
enum class ZarnShape : uint8_t {
  kEchoed,   // command, echo, parameters, final reply
  kRead,     // command, host SYN, data bytes, host ACK, ENQ
  kAckRead,  // as kRead with an ACK of the controller after the command byte
  kMotion,   // command byte, echo 22 evaluated, parameters, ACK, motion end
  kControl,  // one control byte with one evaluated reply
};

// What ends the exchange after the parameters.
enum class ZarnFinal : uint8_t {
  kAckEnq,      // ACK, then ENQ
  kAckDone,     // ACK, then the motion end (SPACE, report, ENQ)
  kAckSpindle,  // ACK, then the ENQ of the spindle
  kAck,         // ACK only
  kSpindle,     // the ENQ of the spindle only
  kEnq,         // reads: ENQ after the host's ACK
  kReply,       // control bytes: the one evaluated reply
};

struct ZarnCommandPlan {
  ZarnShape shape = ZarnShape::kEchoed;
  ZarnFinal final = ZarnFinal::kAckEnq;
  uint8_t echo = 22;
  // Parameter layouts of the connected generation; a command with several
  // takes the one that fits the number of values. Trailing fields in repeat
  // may follow any number of times (ramp table, further bytes).
  std::vector<std::vector<ZarnField>> layouts;
  std::vector<ZarnField> repeat;
  size_t readCount = 0;  // data bytes of a read (0: the sender says)
};

// The plan of a command for the connected controller; false when the command
// is not one of the set (or travels only in the spool stream). Missing
// capability is not checked here.
bool ZarnCommandPlanOf(uint8_t command, ZarnCommandPlan& plan);
// True when the connected controller has what the command needs.
bool ZarnCommandAvailable(uint8_t command);

// Runs an echoed, motion or control command with its values in wire order.
// 18 when the controller lacks the command, 118 (nothing sent) when the values
// fit no layout.
void RunZarnCommand(uint8_t command, const std::vector<double>& values, int16_t& status);
// Runs a read command and returns its data bytes; count overrides the table's.
void RunZarnReadCommand(uint8_t command, std::vector<uint8_t>& data, int16_t& status,
                        size_t count = 0);
// The opening of a read whose controller answers the command byte with ACK
// instead of the echo (the counters 238, the C axis's alarm 134): true on
// ACK, the data to follow; a NAK ends with its ENQ, any other byte ends the
// read without an error.
bool StartZarnAckRead(uint8_t command, int16_t& status);
