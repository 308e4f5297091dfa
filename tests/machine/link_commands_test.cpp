// Every command of the command set sends the bytes of its generation: one
// table of commands and generations, each row checked against what the
// controller peer decoded from the wire (the peer reads parameters by its own
// table, so a wrong width on either side breaks the row).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <limits>

#include "link_fixture.h"
#include "machine/link/commands.h"
#include "machine/link/protocol.h"
#include "machine/link/transport.h"
#include "machine/state.h"
#include "peer_generation.h"
#include "peer_layouts.h"

namespace {

// Drives the host's command senders, its value senders and its read routine against a controller
// peer that is restarted with a chosen set of feature flags, then compares decoded parameters,
// transcripts or byte counts. Two tables carry the wire cases, one for commands that send
// parameters and one for reads, and the row tests look through the same tables to prove that no
// command of the set is left without a case. The fixture tests run once for each kind of wire.
// They wait until the peer is idle before they read its records. The plain tests at the end need
// no wire and compare names and availability by row.
constexpr int32_t kNewest = 0x3E83;        // 5.17
// Bit 0x400, the program memory, is set here as well: 0x0E17 is 0x800 + 0x400 + 0x200 + 0x10 + 4 +
// 2 + 1.
constexpr int32_t kIntermediate = 0x0E17;  // 2.10: capability 4, 0x10, 0x800
constexpr int32_t kFineFeed = 0x0057;      // 1.9: capability 4 and 0x40
constexpr int32_t kCode108 = 0x0020;
constexpr int32_t kOldest = 0x0003;        // 1.4: capability 1
constexpr int32_t kOldestNoU = 0x0002;     // 1.3

using C = ZarnCommand;

// One row is one call of a command on one generation. Where a command has several layouts it takes
// several rows, because the number of values has to fit a layout of that generation.
struct CommandCase {
  const char* generation;
  int32_t flags;
  ZarnCommand command;
  std::vector<double> values;
  // Compared only when status is 0. A refused row leaves it empty, since the host must then have
  // sent no byte. A command without parameters that succeeds has it empty too.
  const char* params;  // parameter bytes the controller decodes, hex
  int16_t status = 0;
};

// The same command differs in width and order between generations. The first newest move sends 300
// in three bytes as 00 01 2C, 2 in two bytes as 00 02 and -1 as FF FF FF, 21 bytes in all. With
// capability 4 the first three values take one byte each and 100 takes two, 00 64. To add a row,
// write the hex in upper case with single blanks, as the comparison is by exact text.
const CommandCase kCases[] = {
    // Newest generation: speeds are 16-bit timer values.
    {"newest", kNewest, C::kMove, {1, 7, 300, 2, 3, 4, 5, 100, 200, -1},
     "01 07 00 01 2C 00 02 00 03 00 04 05 00 00 64 00 00 C8 FF FF FF"},
    {"newest", kNewest, C::kMoveWithU, {1, 7, 300, 2, 3, 4, 5, 100, 200, 300, 400},
     "01 07 00 01 2C 00 02 00 03 00 04 05 00 00 64 00 00 C8 00 01 2C 00 01 90"},
    {"newest", kNewest, C::kMoveWithC, {1, 31, 300, 2, 3, 4, 5, 1, 2, 3, 4, -2},
     "01 1F 00 01 2C 00 02 00 03 00 04 05 00 00 01 00 00 02 00 00 03 00 00 04 FF FF FE"},
    {"newest", kNewest, C::kJogX, {1200, 255}, "04 B0 FF"},
    {"newest", kNewest, C::kJogY, {1200, 0}, "04 B0 00"},
    {"newest", kNewest, C::kSetOutputs, {0x21}, "21"},
    {"newest", kNewest, C::kProbeMove, {500, 0, 16, 0}, "01 F4 00 10 00"},
    {"newest", kNewest, C::kSetAxisPositions, {1, 2, 3, 4, -5}, "00 00 01 00 00 02 00 00 03 00 00 04 FF FF FB"},
    {"newest", kNewest, C::kPresetEncoderCounters, {1, 65536, 4294967295.0}, "00 00 00 01 00 01 00 00 FF FF FF FF"},
    {"newest", kNewest, C::kUploadTravelLimits, {0, 1, 0, 2, 0, 3, 0, 4, 0, 5, 7},
     "00 00 00 00 00 01 00 00 00 00 00 02 00 00 00 00 00 03 00 00 00 00 00 04 00 00 00 00 00 05 07"},
    {"newest", kNewest, C::kSetIntervalTimes, {90, 91, 645}, "00 5A 00 5B 02 85"},
    {"newest", kNewest, C::kIntervalOn, {0x21}, "21"},
    {"newest", kNewest, C::kIntervalOff, {0x12}, "12"},
    {"newest", kNewest, C::kReferenceX, {300}, "01 2C"},
    {"newest", kNewest, C::kReferenceY, {301}, "01 2D"},
    {"newest", kNewest, C::kStartSpindleAxis, {31, 0, 1000, 2000}, "1F 00 03 E8 07 D0"},
    {"newest", kNewest, C::kSetSpindleAxisSpeed, {1500}, "05 DC"},
    {"newest", kNewest, C::kStopSpindleAxis, {}, ""},
    {"newest", kNewest, C::kReferenceXY, {300}, "01 2C"},
    {"newest", kNewest, C::kReferenceC, {}, ""},
    {"newest", kNewest, C::kZMove, {10, 0, 2, 2}, "0A 00 02 02"},
    {"newest", kNewest, C::kReferenceHighPowerC, {300}, "01 2C"},
    {"newest", kNewest, C::kProbeZToLimit, {300, 0, 1, 0, -100}, "01 2C 00 01 00 FF FF 9C"},
    {"newest", kNewest, C::kProbeX, {300, 4, 1, 0, 50}, "01 2C 04 01 00 00 00 32"},
    {"newest", kNewest, C::kProbeZToLimitTimed, {800, 0, 1, 0, 50}, "03 20 00 01 00 00 00 32"},
    {"newest", kNewest, C::kSyncMove, {1, 2, 3, 10, 20, 30, 40}, "01 02 03 00 00 0A 00 00 14 00 00 1E 00 00 28"},
    {"newest", kNewest, C::kSyncMove, {1, 2, 10, 20, 30, 40}, "01 02 00 00 0A 00 00 14 00 00 1E 00 00 28"},
    {"newest", kNewest, C::kCountersOn, {}, ""},
    {"newest", kNewest, C::kCountersOff, {}, ""},
    {"newest", kNewest, C::kUploadHighPowerCAxisType, {2}, "02"},
    {"newest", kNewest, C::kUploadHandwheelSetup, {1, 10, 2, 20, 4, 40, 0, 255, 0}, "01 0A 02 14 04 28 00 FF 00"},
    {"newest", kNewest, C::kStartSpindleDrive, {255, 100, 200}, "FF 00 64 00 C8"},
    {"newest", kNewest, C::kStopSpindleDrive, {}, ""},
    {"newest", kNewest, C::kSetSpindleDriveSpeed, {4000}, "0F A0"},
    {"newest", kNewest, C::kSwitchCAxisServo, {1}, "01"},
    {"newest", kNewest, C::kResetCAxisServo, {}, ""},
    {"newest", kNewest, C::kSwitchResetOutput, {1}, "01"},
    {"newest", kNewest, C::kMeasuringService, {1}, "01"},
    {"newest", kNewest, C::kBacklashMove, {1, 7, 300, 2, 3, 4, 5, 100, 200, -1},
     "01 07 00 01 2C 00 02 00 03 00 04 05 00 00 64 00 00 C8 FF FF FF"},
    {"newest", kNewest, C::kUploadCAxisDrive, {13, 4000, 433, 48, 24, 31, 31, 140, 124, 5, 6},
     "0D 0F A0 01 B1 30 18 1F 1F 8C 7C 05 06"},
    {"newest", kNewest, C::kUploadEndSwitches, {100, 200, 300, 300, 500, 1, 2, 3, 4, 5},
     "00 64 00 C8 01 2C 01 2C 01 F4 01 02 03 04 05"},
    {"newest", kNewest, C::kUploadPulseLengths, {1, 2, 3, 4, 5}, "01 02 03 04 05"},
    {"newest", kNewest, C::kUploadMeasureSystem,
     {1, 7, 0, 0, 0, 1000, 2000, 3000, 0, 1, 0, 5, 6, 7, 0, 0, 0, 100, 200, 300, 8, 9, 10, 400, 500, 600, 1},
     "01 07 00 00 00 00 03 E8 00 07 D0 00 0B B8 00 01 00 00 05 00 06 00 07 00 00 00 "
     "00 64 00 C8 01 2C 00 08 00 09 00 0A 01 90 01 F4 02 58 01"},
    {"newest", kNewest, C::kUploadRampTable, {1, 300, 5, 400, 6}, "00 01 01 2C 00 05 01 90 00 06"},
    {"newest", kNewest, C::kUploadAxisConfig, {0, 1, 2, 3, 4, 5, 6, 7}, "00 01 02 03 04 05 06 07"},
    {"newest", kNewest, C::kStepArc, {27, 3, 0, 1, 2, 0, 0, 0, 1, 2, 3, 4, 5}, "", kZarnMissingFunction},
    {"newest", kNewest, C::kAnalogOutput1, {55}, "37"},
    {"newest", kNewest, C::kSwitchSpindle, {1}, "", kZarnMissingFunction},
    {"newest", kNewest, C::kSetRampMask, {3}, "", kZarnProtocolError},  // opens the spool stream there
    {"newest", kNewest, C::kSetOutputs, {1, 2}, "", kZarnProtocolError},  // fits no layout: nothing sent

    // Capability 4 (2.10): one-byte speeds, 16-bit spindle speeds.
    {"capability 4", kIntermediate, C::kMove, {1, 2, 3, 100, 200, 5, 10, 20, 30},
     "01 02 03 00 64 00 C8 05 00 00 0A 00 00 14 00 00 1E"},
    {"capability 4", kIntermediate, C::kMoveWithU, {1, 2, 3, 100, 200, 5, 10, 20, 30, 40},
     "01 02 03 00 64 00 C8 05 00 00 0A 00 00 14 00 00 1E 00 00 28"},
    {"capability 4", kIntermediate, C::kStepArc, {27, 3, 0, 10, 20, 0x5A, 255, 0, 100, 200, 300, 400, 500},
     "1B 03 00 00 0A 00 14 5A FF 00 00 00 64 00 00 C8 00 01 2C 00 01 90 00 01 F4"},
    {"capability 4", kIntermediate, C::kJogX, {20, 0}, "14 00"},
    {"capability 4", kIntermediate, C::kJogZ, {21, 255}, "15 FF"},
    {"capability 4", kIntermediate, C::kProbeMove, {20, 255, 8, 0}, "14 FF 08 00"},
    {"capability 4", kIntermediate, C::kSetAxisPositions, {1, 2, 3, 4}, "00 00 01 00 00 02 00 00 03 00 00 04"},
    {"capability 4", kIntermediate, C::kAnalogOutput1, {55}, "37"},
    {"capability 4", kIntermediate, C::kAnalogOutput2, {56}, "38"},
    {"capability 4", kIntermediate, C::kUploadTravelLimits, {1, 2, 3, 4, 9}, "00 00 01 00 00 02 00 00 03 00 00 04 09"},
    {"capability 4", kIntermediate, C::kSetIntervalTimes, {90, 91}, "00 5A 00 5B"},
    {"capability 4", kIntermediate, C::kReferenceX, {20}, "14"},
    {"capability 4", kIntermediate, C::kReferenceZ, {22}, "16"},
    {"capability 4", kIntermediate, C::kStartSpindleAxis, {200, 1000, 255}, "00 C8 03 E8 FF"},
    {"capability 4", kIntermediate, C::kSetSpindleAxisSpeed, {1200, 0}, "04 B0 00"},
    {"capability 4", kIntermediate, C::kStopSpindleAxis, {150}, "00 96"},
    {"capability 4", kIntermediate, C::kReferenceU, {20}, "14"},
    {"capability 4", kIntermediate, C::kJogU, {20, 255}, "14 FF"},
    {"capability 4", kIntermediate, C::kJogC, {20, 0}, "14 00"},
    {"capability 4", kIntermediate, C::kZMove, {10, 0, 1, 0}, "0A 00 01 00"},
    {"capability 4", kIntermediate, C::kProbeZToLimit, {20, 0, 1, 0, 1000}, "14 00 01 00 00 03 E8"},
    {"capability 4", kIntermediate, C::kProbeY, {20, 2, 1, 0, -1}, "14 02 01 00 FF FF FF"},
    {"capability 4", kIntermediate, C::kSwitchPointMove, {1, 2, 3, 10, 20, 4, 100, 200, 9, 8, 7},
     "01 02 03 00 0A 00 14 04 00 00 64 00 00 C8 09 08 07"},
    {"capability 4", kIntermediate, C::kSwitchSpindle, {1}, "01"},
    {"capability 4", kIntermediate, C::kUploadRampTable, {128}, "80"},
    {"capability 4", kIntermediate, C::kSetRampMask, {248}, "F8"},
    {"capability 4", kIntermediate, C::kSetRunFlag, {255}, "FF"},
    {"capability 4", kIntermediate, C::kPresetEncoderCounters, {1, 2, 3}, "", kZarnMissingFunction},
    {"capability 4", kIntermediate, C::kUploadAxisConfig, {0, 0, 0, 0, 0, 0, 0, 0}, "", kZarnMissingFunction},

    // Fine feed (capability 0x40): one more byte in the buffered blocks and arcs.
    {"fine feed", kFineFeed, C::kMove, {1, 2, 3, 100, 200, 0, 5, 10, 20, 30},
     "01 02 03 00 64 00 C8 00 05 00 00 0A 00 00 14 00 00 1E"},
    {"fine feed", kFineFeed, C::kStepArc, {27, 3, 0, 10, 20, 0x5A, 255, 0, 4, 100, 200, 300, 400, 500},
     "1B 03 00 00 0A 00 14 5A FF 00 04 00 00 64 00 00 C8 00 01 2C 00 01 90 00 01 F4"},

    // Code 108: scaled positions, three axes, no analogue output.
    {"code 108", kCode108, C::kSetAxisPositions, {1, 2, 3}, "00 00 01 00 00 02 00 00 03"},
    {"code 108", kCode108, C::kUploadTravelLimits, {1, 2, 3}, "00 00 01 00 00 02 00 00 03"},
    {"code 108", kCode108, C::kMove, {1, 2, 3, 100, 200, 5, 10, 20, 30},
     "01 02 03 00 64 00 C8 05 00 00 0A 00 00 14 00 00 1E"},
    {"code 108", kCode108, C::kAnalogOutput1, {55}, "", kZarnMissingFunction},
    {"code 108", kCode108, C::kSetRunFlag, {255}, "", kZarnMissingFunction},
    {"code 108", kCode108, C::kStartSpindleAxis, {1, 20, 0}, "", kZarnMissingFunction},

    // Oldest generation with the fourth axis.
    {"oldest", kOldest, C::kFastMove, {0x10, 0x07, 1, 2, 3, 4, 0, 0, 0, 100, 200, 300, 400},
     "10 07 01 02 03 04 00 00 00 00 00 64 00 00 C8 00 01 2C 00 01 90"},
    {"oldest", kOldest, C::kFastMove, {0x10, 0x0F, 1, 2, 3, 4, 0, 0, 0, 5, 100, 200, 300, 400, 500},
     "10 0F 01 02 03 04 00 00 00 05 00 00 64 00 00 C8 00 01 2C 00 01 90 00 01 F4"},
    {"oldest", kOldest, C::kMove, {0x10, 0x07, 1, 2, 3, 4, 0, 0, 0, 100, 200, 300, 400},
     "10 07 01 02 03 04 00 00 00 00 00 64 00 00 C8 00 01 2C 00 01 90"},
    {"oldest", kOldest, C::kJogX, {20, 255}, "14 FF"},
    {"oldest", kOldest, C::kSetAxisPositions, {1, 2, 3, 4}, "00 00 01 00 00 02 00 00 03 00 00 04"},
    {"oldest", kOldest, C::kUploadTravelLimits, {1, 2, 3, 4}, "00 00 01 00 00 02 00 00 03 00 00 04"},
    {"oldest", kOldest, C::kStartSpindleAxis, {1, 23, 0}, "01 17 00"},
    {"oldest", kOldest, C::kSetSpindleAxisSpeed, {23, 255}, "17 FF"},
    {"oldest", kOldest, C::kStopSpindleAxis, {}, ""},  // echoed with ACK, then only the spindle's ENQ
    {"oldest", kOldest, C::kSetRampMask, {3}, "03"},
    {"oldest", kOldestNoU, C::kSetAxisPositions, {1, 2, 3}, "00 00 01 00 00 02 00 00 03"},
    {"oldest", kOldestNoU, C::kUploadTravelLimits, {0, 100, 0, 200, 0, 300}, "00 00 00 00 00 64 00 00 00 00 00 C8 00 00 00 00 01 2C"},
    {"oldest", kOldestNoU, C::kStartSpindleAxis, {1, 23, 0}, "", kZarnMissingFunction},
    {"oldest", kOldestNoU, C::kSetRampMask, {3}, "", kZarnMissingFunction},
    // A value that is not a number is never sent, not even the command byte.
    {"oldest", kOldest, C::kSetAxisPositions, {1, std::nan(""), 3, 4}, "", kZarnProtocolError},
    {"oldest", kOldest, C::kSetRampMask, {std::numeric_limits<double>::infinity()}, "", kZarnProtocolError},
};

// The parameter is the wire the bench is built on. The read answers are kept beside the bench and
// handed over at each start, so a test can restart the peer as another generation and still get
// the same data.
class CommandSetTest : public ::testing::TestWithParam<LinkWire> {
 protected:
  CommandSetTest() : bench(GetParam()) {
    // 0x5A leads each kind of answer, so the read test can check the first data byte in the same
    // way whether it came from a port, the version or the information block.
    answers.readData = {0x5A, 0x01, 0x02};
    answers.versionA = 0x5A;
    answers.info[0] = 0x5A;
  }
  LinkBench bench;
  // What the controller answers the reading commands with.
  PeerConfig answers;
};

// Walks the whole table on one bench. The peer is started anew for each row, because the flags
// change and the decoded text must hold that row's command alone.
TEST_P(CommandSetTest, EachCommandSendsTheBytesOfItsGeneration) {
  for (const CommandCase& k : kCases) {
    // Rows share command numbers, so a failure needs both the generation and the number to be
    // found in the table.
    SCOPED_TRACE(std::string(k.generation) + ", command " + std::to_string(ZarnByte(k.command)));
    bench.StartAs(k.flags, answers);
    // The command has to overwrite this. If it returned without setting a status, a row that
    // expects 0 would fail on the -1 left behind.
    int16_t status = -1;
    RunZarnCommand(k.command, k.values, status);
    EXPECT_EQ(status, k.status);
    // The host may be done before the peer has recorded the last bytes. Reading the decoded text
    // earlier could miss them, and the check for no bytes could pass too soon.
    ASSERT_TRUE(bench.peer.WaitIdle(2));
    if (k.status == 0) {
      // The whole text is compared, so a second command or a surplus byte fails as well. A command
      // without parameters still gives the number, colon and blank, such as "61: " and a line end.
      EXPECT_EQ(DecodedCommands(bench.peer), std::to_string(ZarnByte(k.command)) + ": " + k.params + "\n");
    } else {
      // Counts raw bytes instead of decoded commands, so that a lone command byte sent before the
      // refusal would show.
      EXPECT_EQ(bench.peer.BytesFromHost(), 0u);
    }
    // Checked for refused rows too; the peer's complaints about the exchange can reveal a fault
    // that the decoded parameters do not.
    EXPECT_TRUE(bench.Violations().empty()) << ::testing::PrintToString(bench.Violations());
  }
}

// The table row for this command compares only what was decoded, which says nothing about the form
// of the echo. The transcript is needed to see that 06 comes back where the command byte would be
// repeated.
TEST_P(CommandSetTest, OnlyCommandSixtyOneOfTheOldestIsEchoedWithAck) {
  bench.StartAs(kOldest, answers);
  int16_t status = -1;
  RunZarnCommand(C::kStopSpindleAxis, {}, status);
  EXPECT_EQ(status, 0);
  ASSERT_TRUE(bench.peer.WaitIdle(2));
  // ACK in place of the echo, no parameters, and the ENQ that ends the spindle.
  EXPECT_EQ(bench.peer.Transcript(), "H> 3D\nC> 06 05\n");
}

// One read and the exchange it must cause. The count is what the caller gets back, which can be
// checked apart from the bytes seen on the wire.
struct ReadCase {
  int32_t flags;
  ZarnCommand command;
  size_t count;
  // Held against the complete transcript, so it has to include the acknowledge, the closing ENQ
  // and, where the sender adds one, the CAN.
  const char* opening;  // the start of the exchange in the transcript
  size_t ask = 0;       // the count the sender gives (0: the table's)
  bool closingCan = false;  // the sender ends the exchange with CAN (the controller id)
};

// Two forms of exchange occur. In the short one the host sends the command and SYN together and
// the data follows at once: 30 16, then 5A. In the long one the command is first acknowledged with
// 06, and the SYN that fetches the data goes out on its own. Both end with the host's 06 and the
// controller's 05.
const ReadCase kReadCases[] = {
    {kIntermediate, C::kReadInputPort, 1, "H> 30 16\nC> 5A\nH> 06\nC> 05\n"},
    {kIntermediate, C::kReadOutputFeedback, 1, "H> 2E 16\nC> 5A\nH> 06\nC> 05\n"},
    {kIntermediate, C::kReadExtraInput, 1, "H> F0 16\nC> 5A\nH> 06\nC> 05\n"},
    {kNewest, C::kReadInputFlags, 1, "H> F6 16\nC> 5A\nH> 06\nC> 05\n"},
    {kNewest, C::kQueryCAxis, 1, "H> F7 16\nC> 5A\nH> 06\nC> 05\n"},
    {kNewest, C::kReadInputBytes, 7, "H> EB 16\nC> 5A 01 02 03 04 05 06\nH> 06\nC> 05\n"},
    {kNewest, C::kReadEncoderCounters, 12, "H> EE\nC> 06\nH> 16\nC> 5A 01 02 03 04 05 06 07 08 09 0A 0B\nH> 06\nC> 05\n"},
    {kNewest, C::kReadServoAlarm, 1, "H> 86\nC> 06\nH> 16\nC> 5A\nH> 06\nC> 05\n"},
    {kNewest, C::kReadControllerId, 4, "H> DF\nC> 06\nH> 16\nC> 5A 01 02 03\nH> 06\nC> 05\nH> 18\n", 4, true},
    {kIntermediate, C::kQueryVersion, 2, "H> FE\nC> 06\nH> 16\nC> 5A 0A\nH> 06\nC> 05\n"},
    {kNewest, C::kReadInformationBlock, 20,
     "H> F9\nC> 06\nH> 16\nC> 5A 05 02 00 01 01 01 11 FF 00 FF 00 FF 00 FF 00 FF 00 FF 00\nH> 06\nC> 05\n"},
};

TEST_P(CommandSetTest, ReadCommandsReturnTheirDataBytes) {
  // Each data byte has its one-second time-out; at the test's fast clock a
  // busy machine could starve the peer that long during 64 KiB.
  bench.clock.RunInRealTime();
  for (const ReadCase& k : kReadCases) {
    SCOPED_TRACE(int{ZarnByte(k.command)});
    bench.StartAs(k.flags, answers);
    // The four bytes are those the controller id row expects, 5A 01 02 03. The reply is set after
    // the start of each row, on the peer that will answer it.
    bench.peer.SetIdReply({PeerIdReply::kAck, {0x5A, 0x01, 0x02, 0x03}, 4});
    std::vector<uint8_t> data;
    int16_t status = -1;
    // An ask of 0 leaves the count to the command set. The controller id row passes 4 itself.
    RunZarnReadCommand(k.command, data, status, k.ask);
    EXPECT_EQ(status, 0);
    // The read stops after the ENQ and leaves the exchange open for its caller to end. The CAN has
    // to go out before the transcript is taken, where it is the last line, "H> 18".
    if (k.closingCan) SendZarnByte(kZarnCan, status);
    // Must stop the test on a mismatch, because the next check reads the first element and an
    // empty answer has none.
    ASSERT_EQ(data.size(), k.count);
    EXPECT_EQ(data[0], 0x5A);
    ASSERT_TRUE(bench.peer.WaitIdle(2));
    EXPECT_EQ(bench.peer.Transcript(), k.opening);
  }
  // Gated reads send nothing.
  bench.StartAs(kNewest, answers);
  std::vector<uint8_t> data;
  int16_t status = 0;
  // The same read succeeds in the table with the capability 4 flags; on the newest it is refused.
  RunZarnReadCommand(C::kReadOutputFeedback, data, status);
  EXPECT_EQ(status, kZarnMissingFunction);
  // Status still holds the refusal of the read before. The 0 expected afterwards shows that a read
  // sets its own status and is not held back by an old one.
  RunZarnReadCommand(C::kDumpMemory, data, status);
  EXPECT_EQ(status, 0);  // the newest generation has program memory (0x400)
  EXPECT_EQ(data.size(), 65536u);
}

// Shared by the reply test and the check that each command has a wire case. A command added here
// counts as covered, and the expected transcript of the reply test must grow with it.
const ZarnCommand kControlBytes[] = {C::kLinkCheck, C::kAbort};

TEST_P(CommandSetTest, ControlBytesGetTheirOneReply) {
  // Both commands run on one start, so the transcript holds the two exchanges in the order of the
  // list: 27 answered by 05, then 1B answered by 05.
  bench.StartAs(kIntermediate, answers);
  for (ZarnCommand command : kControlBytes) {
    int16_t status = -1;
    RunZarnCommand(command, {}, status);
    EXPECT_EQ(status, 0);
  }
  EXPECT_TRUE(bench.peer.WaitIdle(2));
  EXPECT_EQ(bench.peer.Transcript(), "H> 27\nC> 05\nH> 1B\nC> 05\n");
}

// A command the connected controller lacks, or does not take as one of the
// set, sends nothing at all: every row on every generation.
TEST_P(CommandSetTest, CommandsTheControllerLacksSendNothing) {
  const std::pair<const char*, int32_t> generations[] = {
      {"newest", kNewest},     {"capability 4", kIntermediate}, {"fine feed", kFineFeed},
      {"code 108", kCode108}, {"oldest", kOldest},             {"oldest without U", kOldestNoU},
  };
  for (const auto& [name, flags] : generations) {
    SCOPED_TRACE(name);
    bench.StartAs(flags, answers);
    // Counts the rows that were really tried, so that a generation on which the loop skips
    // everything cannot pass unnoticed.
    int lacking = 0;
    for (const ZarnCommandRow& row : ZarnCommandRows()) {
      ZarnCommandPlan plan;
      // The plan depends on the connected generation, so it is asked for after the start. A
      // command can lack a plan there, or have one and still not be available; both kinds are
      // tried below.
      const bool planned = ZarnCommandPlanOf(row.command, plan);
      if (planned && ZarnCommandAvailable(row.command)) continue;
      SCOPED_TRACE(int{ZarnByte(row.command)});
      ++lacking;
      int16_t status = -1;
      std::vector<uint8_t> data;
      // The shape is looked at only when a plan was found, as it means nothing otherwise. Reads go
      // through their own routine; a command without a plan is tried as a plain one.
      if (planned && (plan.shape == ZarnShape::kRead || plan.shape == ZarnShape::kAckRead))
        RunZarnReadCommand(row.command, data, status);
      else
        RunZarnCommand(row.command, {}, status);
      // Tells the two refusals apart. On the newest, kSwitchSpindle is a missing function, while
      // kSetRampMask is a protocol error because it is not taken as one of the set. The empty
      // value list must not turn a missing function into a layout error, so availability has to be
      // decided first.
      EXPECT_EQ(status, planned ? kZarnMissingFunction : kZarnProtocolError);
    }
    EXPECT_GT(lacking, 0);
    ASSERT_TRUE(bench.peer.WaitIdle(2));
    // One check after the loop is enough: the peer is not restarted between the rows, so a byte
    // sent by any of them would still be counted.
    EXPECT_EQ(bench.peer.BytesFromHost(), 0u);
  }
}

// Every row of the command set is checked on the wire above: an echoed or
// motion command by a case the peer decodes, a read by its exchange, a
// control byte by its one reply.
TEST(CommandSetRows, EveryCommandHasItsWireCase) {
  // Starts from the command set and not from the tables, so a row newly added to the set fails
  // here until a case is written for it.
  for (const ZarnCommandRow& row : ZarnCommandRows()) {
    SCOPED_TRACE(int{ZarnByte(row.command)});
    // A case that expects a refusal does not count, since it puts nothing on the wire. The command
    // needs at least one row with status 0, on whichever generation.
    const bool sent = std::any_of(std::begin(kCases), std::end(kCases), [&](const CommandCase& k) {
      return k.command == row.command && k.status == 0;
    });
    const bool read = std::any_of(std::begin(kReadCases), std::end(kReadCases),
                                  [&](const ReadCase& k) { return k.command == row.command; });
    const bool control = std::find(std::begin(kControlBytes), std::end(kControlBytes), row.command) !=
                         std::end(kControlBytes);
    // The memory dump is read whole at the end of the read test.
    const bool dump = row.command == C::kDumpMemory;
    EXPECT_TRUE(sent || read || control || dump) << "no wire case for command " << int{ZarnByte(row.command)};
  }
}

// The names golden cases send commands by are the enum's own, for every row.
TEST(CommandSetRows, EveryCommandIsFoundByItsName) {
  // Goes from command to name and back. Two rows that shared a name would fail, since the lookup
  // can return just one of them.
  for (const ZarnCommandRow& row : ZarnCommandRows()) {
    const std::string_view name = ZarnCommandName(row.command);
    SCOPED_TRACE(std::string(name) + " " + std::to_string(ZarnByte(row.command)));
    // Stops before the first letter is read, which an empty name does not have.
    ASSERT_GT(name.size(), 1u);
    EXPECT_EQ(name[0], 'k');
    ZarnCommand found{};
    ASSERT_TRUE(ZarnCommandOfName(name, found));
    EXPECT_EQ(found, row.command);
  }
  EXPECT_EQ(ZarnCommandName(C::kSetOutputs), "kSetOutputs");
  EXPECT_EQ(ZarnCommandName(C::kQueryVersion), "kQueryVersion");
  // 0 is no command of the set, and its name is expected to be empty instead of some placeholder
  // text.
  EXPECT_TRUE(ZarnCommandName(static_cast<ZarnCommand>(0)).empty());
  ZarnCommand found{};
  // The lookup must match the full name. These try an empty text, the name without its k, one
  // letter too few, one too many, and a number in place of a name.
  for (const char* unknown : {"", "SetOutputs", "kSetOutput", "kSetOutputsX", "40"})
    EXPECT_FALSE(ZarnCommandOfName(unknown, found)) << unknown;
}

// The value senders on their own, each inside a command the peer decodes by
// its own widths: every byte of a value differs, so a sender that puts the
// low byte first, drops one or takes the sign wrong shows in the bytes.
TEST_P(CommandSetTest, EachValueSenderPutsTheHighByteFirst) {
  // The command is a bare byte here because the test opens the exchange itself and does not go
  // through the command set's layouts.
  struct Case {
    uint8_t command;
    std::function<void(int16_t&)> send;
    const char* decoded;
  };
  // The values of a case must fill the command's parameters exactly, or the peer would wait for
  // more bytes or take the closing wrongly. Each later send is skipped once the status is not 0,
  // so the first failure is the one reported.
  const Case cases[] = {
      {53,
       [](int16_t& st) {
         // 0x1234 gives 12 34, and -2 gives FF FE in two's complement. 0x00FF would come out as FF
         // 00 with the bytes swapped.
         SendZarnInt16(0x1234, st);
         if (st == 0) SendZarnInt16(-2, st);
         if (st == 0) SendZarnInt16(0x00FF, st);
       },
       "53: 12 34 FF FE 00 FF\n"},
      {53,
       [](int16_t& st) {
         // 0xABCD and 65535 lie above 32767, the largest signed 16-bit value, so a sender that
         // limits its input to the signed range would show here.
         SendZarnUInt16(0xABCD, st);
         if (st == 0) SendZarnUInt16(65535, st);
         if (st == 0) SendZarnUInt16(0x0102, st);
       },
       "53: AB CD FF FF 01 02\n"},
      {45,
       [](int16_t& st) {
         // 0x7FFFFF and -0x800000 are the ends of the signed 24-bit range. -2 must lose its top
         // byte and go out as FF FF FE.
         for (const int32_t v : {0x123456, -2, 1, 0x7FFFFF, -0x800000})
           if (st == 0) SendZarnInt24(v, st);
       },
       "45: 12 34 56 FF FF FE 00 00 01 7F FF FF 80 00 00\n"},
      {51,
       [](int16_t& st) {
         // The values are doubles because 4294967295 does not fit a signed 32-bit integer.
         // 305419896 is 0x12345678, and 2.6 must be rounded to 3, not cut to 2.
         for (const double v : {305419896.0, 4294967295.0, 2.6})
           if (st == 0) SendZarnUInt32(v, st);
       },
       "51: 12 34 56 78 FF FF FF FF 00 00 00 03\n"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.decoded);
    bench.StartAs(kNewest, answers);
    int16_t status = 0;
    // From here the test does by hand what the command routine does elsewhere: open the command,
    // send the values, then take the closing replies. No value may be sent unless the opening
    // succeeded.
    SendZarnCommand(k.command, kZarnSyn, status, 1);
    ASSERT_EQ(status, 0);
    k.send(status);
    ASSERT_EQ(status, 0);
    ExpectZarnByte(kZarnAck, status);
    // The ENQ is awaited only after a good ACK, which keeps the status of the first failure
    // instead of replacing it with that of a second wait.
    if (status == 0) ExpectZarnByte(kZarnEnq, status);
    EXPECT_EQ(status, 0);
    ASSERT_TRUE(bench.peer.WaitIdle(2));
    EXPECT_EQ(DecodedCommands(bench.peer), k.decoded);
    EXPECT_TRUE(bench.Violations().empty()) << ::testing::PrintToString(bench.Violations());
  }
}

// Each fixture test runs on all three wires with the same expected bytes, so the transport must
// not alter what the peer sees. The row tests are outside the fixture and run once.
INSTANTIATE_TEST_SUITE_P(Wires, CommandSetTest,
                         ::testing::Values(LinkWire::kPty, LinkWire::kHid, LinkWire::kChannel),
                         LinkWireName);

}  // namespace

// Which controllers take each command is the firmware's gate by generation:
// the set's availability says the same as the controller peer on every
// generation, and on controllers that differ from them by one capability.
TEST(CommandSetRows, EachCommandIsAvailableWhereThePeersGenerationTakesIt) {
  // The extra entries carry few bits on purpose, to catch a gate that tests the wrong one. 0x0021
  // is code 108 plus the lowest bit, and 0x0411 is 0x400 + 0x10 + 1 without bit 2.
  const std::pair<const char*, int32_t> generations[] = {
      {"newest", kNewest},
      {"newest without program memory", 0x2000},
      {"capability 4", kIntermediate},
      {"capability 4 alone", 0x0004},
      {"fine feed", kFineFeed},
      {"code 108", kCode108},
      {"code 108 with the fourth axis", 0x0021},
      {"oldest", kOldest},
      {"oldest without U", kOldestNoU},
      {"oldest with program memory and spindle command", 0x0411},
  };
  for (const auto& [name, flags] : generations) {
    SCOPED_TRACE(name);
    // Set directly, as no peer is started here. The availability call takes only the command and
    // goes by these flags, so they must be in place before the rows are walked.
    gZarnFeatureFlags = flags;
    // Built from the same flags, so both sides judge the same controller, each by its own rules.
    const Generation generation(flags);
    for (const ZarnCommandRow& row : ZarnCommandRows()) {
      const uint8_t byte = ZarnByte(row.command);
      // Compared for equality, so it fails both when the host would send a command the peer does
      // not know and when it holds back one the peer takes.
      EXPECT_EQ(ZarnCommandAvailable(row.command), GenerationKnows(byte, generation))
          << "command " << int{byte} << " (" << ZarnCommandName(row.command) << ")";
    }
  }
}
