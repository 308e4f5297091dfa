// The controller's command set: for every command byte the shape of its
// exchange, its parameters in wire order for the connected generation, the
// final reply and the controllers that know it. Senders elsewhere give the
// values; the table gives the widths and the exchange.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "machine/link/command_bytes.h"
#include "machine/link/protocol.h"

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

// Which controllers know a command, stated for every command of the set.
enum class ZarnAvailability : uint8_t {
  kAll,
  kNewest,  // capability 0x2000
  kNotNewest,
  kFourthAxis,            // capability 1
  kNotGeneration108,      // not capability 0x20
  kProgramMemory,         // capability 0x400
  kSpindleCommand,        // capability 0x10
  kNewestOrIntermediate,  // capability 0x2000 or 4
};

// One row of the command set. plan fills in the exchange for the connected
// generation; false where that generation does not take the command as one
// of the set (239 opens the spool stream on the newest).
struct ZarnCommandRow {
  ZarnCommand command;
  ZarnAvailability availability;
  bool (*plan)(ZarnCommandPlan& plan);
};

// Every row, in byte order; each value of ZarnCommand has exactly one.
std::span<const ZarnCommandRow> ZarnCommandRows();

// The name of a command as command_bytes.h spells it ("kSetOutputs"); empty
// for a byte that is not one of the set. The compiler gives the names, so
// they cannot drift from the enum.
std::string_view ZarnCommandName(ZarnCommand command);
// The command of that name; false when no command has it.
bool ZarnCommandOfName(std::string_view name, ZarnCommand& command);

// The plan of a command for the connected controller; false when the command
// is not one of the set (or travels only in the spool stream). Missing
// capability is not checked here.
bool ZarnCommandPlanOf(ZarnCommand command, ZarnCommandPlan& plan);
// True when the connected controller has what the command needs; false for a
// byte that is not one of the set.
bool ZarnCommandAvailable(ZarnCommand command);

// Runs an echoed, motion or control command with its values in wire order.
// 18 when the controller lacks the command, 118 (nothing sent) when the values
// fit no layout. moveMs bounds the wait for a motion's or spindle command's
// end (link ms, the move's own time with its margin; the default leaves the
// link watchdog as the only bound). A motion that ends in a time-out while
// the link is still up is stopped with the ESC of a stop.
void RunZarnCommand(ZarnCommand command, const std::vector<double>& values, int16_t& status,
                    int64_t moveMs = kZarnLongestMoveMs);
// Runs a read command and returns its data bytes; count overrides the table's.
void RunZarnReadCommand(ZarnCommand command, std::vector<uint8_t>& data, int16_t& status, size_t count = 0);
// The opening of a read whose controller answers the command byte with ACK
// instead of the echo (the encoder counters, the C axis's alarm): true on
// ACK, the data to follow; a NAK ends with its ENQ, any other byte ends the
// read without an error.
bool StartZarnAckRead(ZarnCommand command, int16_t& status);
