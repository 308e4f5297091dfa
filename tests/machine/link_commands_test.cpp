// Every command of the command set sends the bytes of its generation: one
// table of commands and generations, each row checked against what the
// controller peer decoded from the wire (the peer reads parameters by its own
// table, so a wrong width on either side breaks the row).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "link_fixture.h"
#include "machine/link/commands.h"
#include "machine/link/protocol.h"
#include "machine/link/transport.h"

namespace {

constexpr int32_t kNewest = 0x3E83;        // 5.17
constexpr int32_t kIntermediate = 0x0E17;  // 2.10: capability 4, 0x10, 0x800
constexpr int32_t kFineFeed = 0x0057;      // 1.9: capability 4 and 0x40
constexpr int32_t kCode108 = 0x0020;
constexpr int32_t kOldest = 0x0003;        // 1.4: capability 1
constexpr int32_t kOldestNoU = 0x0002;     // 1.3

struct CommandCase {
  const char* generation;
  int32_t flags;
  uint8_t command;
  std::vector<double> values;
  const char* params;  // parameter bytes the controller decodes, hex
  int16_t status = 0;
};

const CommandCase kCases[] = {
    // Newest generation: speeds are 16-bit timer values.
    {"newest", kNewest, 33, {1, 7, 300, 2, 3, 4, 5, 100, 200, -1},
     "01 07 00 01 2C 00 02 00 03 00 04 05 00 00 64 00 00 C8 FF FF FF"},
    {"newest", kNewest, 65, {1, 7, 300, 2, 3, 4, 5, 100, 200, 300, 400},
     "01 07 00 01 2C 00 02 00 03 00 04 05 00 00 64 00 00 C8 00 01 2C 00 01 90"},
    {"newest", kNewest, 67, {1, 31, 300, 2, 3, 4, 5, 1, 2, 3, 4, -2},
     "01 1F 00 01 2C 00 02 00 03 00 04 05 00 00 01 00 00 02 00 00 03 00 00 04 FF FF FE"},
    {"newest", kNewest, 36, {1200, 255}, "04 B0 FF"},
    {"newest", kNewest, 40, {0x21}, "21"},
    {"newest", kNewest, 44, {500, 0, 16, 0}, "01 F4 00 10 00"},
    {"newest", kNewest, 45, {1, 2, 3, 4, -5}, "00 00 01 00 00 02 00 00 03 00 00 04 FF FF FB"},
    {"newest", kNewest, 51, {1, 65536, 4294967295.0}, "00 00 00 01 00 01 00 00 FF FF FF FF"},
    {"newest", kNewest, 52, {0, 1, 0, 2, 0, 3, 0, 4, 0, 5, 7},
     "00 00 00 00 00 01 00 00 00 00 00 02 00 00 00 00 00 03 00 00 00 00 00 04 00 00 00 00 00 05 07"},
    {"newest", kNewest, 53, {90, 91, 645}, "00 5A 00 5B 02 85"},
    {"newest", kNewest, 56, {300}, "01 2C"},
    {"newest", kNewest, 59, {31, 0, 1000, 2000}, "1F 00 03 E8 07 D0"},
    {"newest", kNewest, 60, {1500}, "05 DC"},
    {"newest", kNewest, 61, {}, ""},
    {"newest", kNewest, 64, {300}, "01 2C"},
    {"newest", kNewest, 66, {}, ""},
    {"newest", kNewest, 68, {10, 0, 2, 2}, "0A 00 02 02"},
    {"newest", kNewest, 70, {300}, "01 2C"},
    {"newest", kNewest, 71, {300, 0, 1, 0, -100}, "01 2C 00 01 00 FF FF 9C"},
    {"newest", kNewest, 73, {300, 4, 1, 0, 50}, "01 2C 04 01 00 00 00 32"},
    {"newest", kNewest, 75, {800, 0, 1, 0, 50}, "03 20 00 01 00 00 00 32"},
    {"newest", kNewest, 76, {1, 2, 3, 10, 20, 30, 40}, "01 02 03 00 00 0A 00 00 14 00 00 1E 00 00 28"},
    {"newest", kNewest, 76, {1, 2, 10, 20, 30, 40}, "01 02 00 00 0A 00 00 14 00 00 1E 00 00 28"},
    {"newest", kNewest, 78, {}, ""},
    {"newest", kNewest, 79, {}, ""},
    {"newest", kNewest, 80, {2}, "02"},
    {"newest", kNewest, 96, {1, 10, 2, 20, 4, 40, 0, 255, 0}, "01 0A 02 14 04 28 00 FF 00"},
    {"newest", kNewest, 97, {255, 100, 200}, "FF 00 64 00 C8"},
    {"newest", kNewest, 98, {}, ""},
    {"newest", kNewest, 99, {4000}, "0F A0"},
    {"newest", kNewest, 132, {1}, "01"},
    {"newest", kNewest, 133, {}, ""},
    {"newest", kNewest, 135, {1}, "01"},
    {"newest", kNewest, 136, {1}, "01"},
    {"newest", kNewest, 209, {1, 7, 300, 2, 3, 4, 5, 100, 200, -1},
     "01 07 00 01 2C 00 02 00 03 00 04 05 00 00 64 00 00 C8 FF FF FF"},
    {"newest", kNewest, 226, {13, 4000, 433, 48, 24, 31, 31, 140, 124, 5, 6},
     "0D 0F A0 01 B1 30 18 1F 1F 8C 7C 05 06"},
    {"newest", kNewest, 227, {100, 200, 300, 300, 500, 1, 2, 3, 4, 5},
     "00 64 00 C8 01 2C 01 2C 01 F4 01 02 03 04 05"},
    {"newest", kNewest, 228, {1, 2, 3, 4, 5}, "01 02 03 04 05"},
    {"newest", kNewest, 231,
     {1, 7, 0, 0, 0, 1000, 2000, 3000, 0, 1, 0, 5, 6, 7, 0, 0, 0, 100, 200, 300, 8, 9, 10, 400, 500, 600, 1},
     "01 07 00 00 00 00 03 E8 00 07 D0 00 0B B8 00 01 00 00 05 00 06 00 07 00 00 00 "
     "00 64 00 C8 01 2C 00 08 00 09 00 0A 01 90 01 F4 02 58 01"},
    {"newest", kNewest, 237, {1, 300, 5, 400, 6}, "00 01 01 2C 00 05 01 90 00 06"},
    {"newest", kNewest, 241, {0, 1, 2, 3, 4, 5, 6, 7}, "00 01 02 03 04 05 06 07"},
    {"newest", kNewest, 34, {27, 3, 0, 1, 2, 0, 0, 0, 1, 2, 3, 4, 5}, "", kZarnMissingFunction},
    {"newest", kNewest, 49, {55}, "37"},
    {"newest", kNewest, 236, {1}, "", kZarnMissingFunction},
    {"newest", kNewest, 239, {3}, "", kZarnProtocolError},  // opens the spool stream there
    {"newest", kNewest, 40, {1, 2}, "", kZarnProtocolError},  // fits no layout: nothing sent

    // Capability 4 (2.10): one-byte speeds, 16-bit spindle speeds.
    {"capability 4", kIntermediate, 33, {1, 2, 3, 100, 200, 5, 10, 20, 30},
     "01 02 03 00 64 00 C8 05 00 00 0A 00 00 14 00 00 1E"},
    {"capability 4", kIntermediate, 65, {1, 2, 3, 100, 200, 5, 10, 20, 30, 40},
     "01 02 03 00 64 00 C8 05 00 00 0A 00 00 14 00 00 1E 00 00 28"},
    {"capability 4", kIntermediate, 34, {27, 3, 0, 10, 20, 0x5A, 255, 0, 100, 200, 300, 400, 500},
     "1B 03 00 00 0A 00 14 5A FF 00 00 00 64 00 00 C8 00 01 2C 00 01 90 00 01 F4"},
    {"capability 4", kIntermediate, 36, {20, 0}, "14 00"},
    {"capability 4", kIntermediate, 44, {20, 255, 8, 0}, "14 FF 08 00"},
    {"capability 4", kIntermediate, 45, {1, 2, 3, 4}, "00 00 01 00 00 02 00 00 03 00 00 04"},
    {"capability 4", kIntermediate, 49, {55}, "37"},
    {"capability 4", kIntermediate, 52, {1, 2, 3, 4, 9}, "00 00 01 00 00 02 00 00 03 00 00 04 09"},
    {"capability 4", kIntermediate, 53, {90, 91}, "00 5A 00 5B"},
    {"capability 4", kIntermediate, 56, {20}, "14"},
    {"capability 4", kIntermediate, 59, {200, 1000, 255}, "00 C8 03 E8 FF"},
    {"capability 4", kIntermediate, 60, {1200, 0}, "04 B0 00"},
    {"capability 4", kIntermediate, 61, {150}, "00 96"},
    {"capability 4", kIntermediate, 62, {20}, "14"},
    {"capability 4", kIntermediate, 63, {20, 255}, "14 FF"},
    {"capability 4", kIntermediate, 69, {20, 0}, "14 00"},
    {"capability 4", kIntermediate, 68, {10, 0, 1, 0}, "0A 00 01 00"},
    {"capability 4", kIntermediate, 71, {20, 0, 1, 0, 1000}, "14 00 01 00 00 03 E8"},
    {"capability 4", kIntermediate, 74, {20, 2, 1, 0, -1}, "14 02 01 00 FF FF FF"},
    {"capability 4", kIntermediate, 72, {1, 2, 3, 10, 20, 4, 100, 200, 9, 8, 7},
     "01 02 03 00 0A 00 14 04 00 00 64 00 00 C8 09 08 07"},
    {"capability 4", kIntermediate, 236, {1}, "01"},
    {"capability 4", kIntermediate, 237, {128}, "80"},
    {"capability 4", kIntermediate, 239, {248}, "F8"},
    {"capability 4", kIntermediate, 245, {255}, "FF"},
    {"capability 4", kIntermediate, 51, {1, 2, 3}, "", kZarnMissingFunction},
    {"capability 4", kIntermediate, 241, {0, 0, 0, 0, 0, 0, 0, 0}, "", kZarnMissingFunction},

    // Fine feed (capability 0x40): one more byte in the buffered blocks and arcs.
    {"fine feed", kFineFeed, 33, {1, 2, 3, 100, 200, 0, 5, 10, 20, 30},
     "01 02 03 00 64 00 C8 00 05 00 00 0A 00 00 14 00 00 1E"},
    {"fine feed", kFineFeed, 34, {27, 3, 0, 10, 20, 0x5A, 255, 0, 4, 100, 200, 300, 400, 500},
     "1B 03 00 00 0A 00 14 5A FF 00 04 00 00 64 00 00 C8 00 01 2C 00 01 90 00 01 F4"},

    // Code 108: scaled positions, three axes, no analogue output.
    {"code 108", kCode108, 45, {1, 2, 3}, "00 00 01 00 00 02 00 00 03"},
    {"code 108", kCode108, 52, {1, 2, 3}, "00 00 01 00 00 02 00 00 03"},
    {"code 108", kCode108, 33, {1, 2, 3, 100, 200, 5, 10, 20, 30},
     "01 02 03 00 64 00 C8 05 00 00 0A 00 00 14 00 00 1E"},
    {"code 108", kCode108, 49, {55}, "", kZarnMissingFunction},
    {"code 108", kCode108, 245, {255}, "", kZarnMissingFunction},
    {"code 108", kCode108, 59, {1, 20, 0}, "", kZarnMissingFunction},

    // Oldest generation with the fourth axis.
    {"oldest", kOldest, 32, {0x10, 0x07, 1, 2, 3, 4, 0, 0, 0, 100, 200, 300, 400},
     "10 07 01 02 03 04 00 00 00 00 00 64 00 00 C8 00 01 2C 00 01 90"},
    {"oldest", kOldest, 32, {0x10, 0x0F, 1, 2, 3, 4, 0, 0, 0, 5, 100, 200, 300, 400, 500},
     "10 0F 01 02 03 04 00 00 00 05 00 00 64 00 00 C8 00 01 2C 00 01 90 00 01 F4"},
    {"oldest", kOldest, 33, {0x10, 0x07, 1, 2, 3, 4, 0, 0, 0, 100, 200, 300, 400},
     "10 07 01 02 03 04 00 00 00 00 00 64 00 00 C8 00 01 2C 00 01 90"},
    {"oldest", kOldest, 36, {20, 255}, "14 FF"},
    {"oldest", kOldest, 45, {1, 2, 3, 4}, "00 00 01 00 00 02 00 00 03 00 00 04"},
    {"oldest", kOldest, 52, {1, 2, 3, 4}, "00 00 01 00 00 02 00 00 03 00 00 04"},
    {"oldest", kOldest, 59, {1, 23, 0}, "01 17 00"},
    {"oldest", kOldest, 60, {23, 255}, "17 FF"},
    {"oldest", kOldest, 61, {}, ""},  // echoed with ACK, then only the spindle's ENQ
    {"oldest", kOldest, 239, {3}, "03"},
    {"oldest", kOldestNoU, 45, {1, 2, 3}, "00 00 01 00 00 02 00 00 03"},
    {"oldest", kOldestNoU, 52, {0, 100, 0, 200, 0, 300}, "00 00 00 00 00 64 00 00 00 00 00 C8 00 00 00 00 01 2C"},
    {"oldest", kOldestNoU, 59, {1, 23, 0}, "", kZarnMissingFunction},
    {"oldest", kOldestNoU, 239, {3}, "", kZarnMissingFunction},
    // A value that is not a number is never sent, not even the command byte.
    {"oldest", kOldest, 45, {1, std::nan(""), 3, 4}, "", kZarnProtocolError},
    {"oldest", kOldest, 239, {std::numeric_limits<double>::infinity()}, "", kZarnProtocolError},
};

class CommandSetTest : public ::testing::TestWithParam<LinkWire> {
 protected:
  CommandSetTest() : bench(GetParam()) {}
  void StartAs(int32_t flags) {
    PeerConfig c;
    c.flags = flags;
    c.readData = {0x5A, 0x01, 0x02};
    bench.Start(c);
    bench.Assume(flags);
  }
  LinkBench bench;
};

TEST_P(CommandSetTest, EachCommandSendsTheBytesOfItsGeneration) {
  for (const CommandCase& k : kCases) {
    SCOPED_TRACE(std::string(k.generation) + ", command " + std::to_string(k.command));
    StartAs(k.flags);
    int16_t status = -1;
    RunZarnCommand(k.command, k.values, status);
    EXPECT_EQ(status, k.status);
    ASSERT_TRUE(bench.peer.WaitIdle(2));
    if (k.status == 0) {
      EXPECT_EQ(DecodedCommands(bench.peer), std::to_string(k.command) + ": " + k.params + "\n");
    } else {
      EXPECT_EQ(bench.peer.BytesFromHost(), 0u);
    }
    EXPECT_TRUE(bench.Violations().empty()) << ::testing::PrintToString(bench.Violations());
  }
}

TEST_P(CommandSetTest, OnlyCommandSixtyOneOfTheOldestIsEchoedWithAck) {
  StartAs(kOldest);
  int16_t status = -1;
  RunZarnCommand(61, {}, status);
  EXPECT_EQ(status, 0);
  ASSERT_TRUE(bench.peer.WaitIdle(2));
  // ACK in place of the echo, no parameters, and the ENQ that ends the spindle.
  EXPECT_EQ(bench.peer.Transcript(), "H> 3D\nC> 06 05\n");
}

struct ReadCase {
  int32_t flags;
  uint8_t command;
  size_t count;
  const char* opening;  // the start of the exchange in the transcript
};

TEST_P(CommandSetTest, ReadCommandsReturnTheirDataBytes) {
  const ReadCase cases[] = {
      {kIntermediate, 48, 1, "H> 30 16\nC> 5A\nH> 06\nC> 05\n"},
      {kIntermediate, 46, 1, "H> 2E 16\nC> 5A\nH> 06\nC> 05\n"},
      {kIntermediate, 240, 1, "H> F0 16\nC> 5A\nH> 06\nC> 05\n"},
      {kNewest, 246, 1, "H> F6 16\nC> 5A\nH> 06\nC> 05\n"},
      {kNewest, 247, 1, "H> F7 16\nC> 5A\nH> 06\nC> 05\n"},
      {kNewest, 235, 7, "H> EB 16\nC> 5A 01 02 03 04 05 06\nH> 06\nC> 05\n"},
      {kNewest, 238, 12, "H> EE\nC> 06\nH> 16\nC> 5A 01 02 03 04 05 06 07 08 09 0A 0B\nH> 06\nC> 05\n"},
      {kNewest, 134, 1, "H> 86\nC> 06\nH> 16\nC> 5A\nH> 06\nC> 05\n"},
  };
  // Each data byte has its one-second time-out; at the test's fast clock a
  // busy machine could starve the peer that long during 64 KiB.
  bench.clock.RunInRealTime();
  for (const ReadCase& k : cases) {
    SCOPED_TRACE(k.command);
    StartAs(k.flags);
    std::vector<uint8_t> data;
    int16_t status = -1;
    RunZarnReadCommand(k.command, data, status);
    EXPECT_EQ(status, 0);
    ASSERT_EQ(data.size(), k.count);
    EXPECT_EQ(data[0], 0x5A);
    ASSERT_TRUE(bench.peer.WaitIdle(2));
    EXPECT_EQ(bench.peer.Transcript(), k.opening);
  }
  // Gated reads send nothing.
  StartAs(kNewest);
  std::vector<uint8_t> data;
  int16_t status = 0;
  RunZarnReadCommand(46, data, status);
  EXPECT_EQ(status, kZarnMissingFunction);
  RunZarnReadCommand(232, data, status);
  EXPECT_EQ(status, 0);  // the newest generation has program memory (0x400)
  EXPECT_EQ(data.size(), 65536u);
}

TEST_P(CommandSetTest, ControlBytesGetTheirOneReply) {
  StartAs(kIntermediate);
  int16_t status = -1;
  RunZarnCommand(39, {}, status);
  EXPECT_EQ(status, 0);
  RunZarnCommand(27, {}, status);
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(bench.peer.WaitIdle(2));
  EXPECT_EQ(bench.peer.Transcript(), "H> 27\nC> 05\nH> 1B\nC> 05\n");
}

INSTANTIATE_TEST_SUITE_P(Wires, CommandSetTest,
                         ::testing::Values(LinkWire::kPty, LinkWire::kHid, LinkWire::kChannel),
                         LinkWireName);

}  // namespace
