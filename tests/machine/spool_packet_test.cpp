// The spool packet as it fills: where the replies are looked for (every
// eighth payload byte, the 63rd sending the packet), and what a reply that
// ends the call leaves in the packet, with a scripted port that answers
// the n-th look.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <vector>

#include "machine/link/link_env.h"
#include "machine/link/protocol.h"
#include "machine/spool/spool_state.h"
#include "machine/spool/spool_stream.h"
#include "machine/state.h"
#include "memory_serial_port.h"
#include "peer_transports.h"

namespace {

// A port that records the packet count at each look for replies and has
// one byte ready at the looks listed.
class ScriptedPort final : public MemorySerialPort {
 public:
  bool Write(const uint8_t* data, size_t count) override {
    written.insert(written.end(), data, data + count);
    return true;
  }
  int32_t BytesAvailable() override {
    if (!pending) {
      looks.push_back(gSpoolPacketCount);
      pending = answerAt.count(static_cast<int>(looks.size())) ? 1 : 0;
    }
    return pending;
  }
  int ReadByte() override {
    if (!pending) return -1;
    pending = 0;
    return answer;
  }

  std::set<int> answerAt;  // 1-based numbers of the looks that find a byte
  uint8_t answer = 0;
  int pending = 0;
  std::vector<int16_t> looks;  // the packet count at each look
  std::vector<uint8_t> written;
};

class SpoolPacketTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetMachineState();
    gZarnUsbHandle = {0, 0};
    gSpoolStreamOpen = -1;
    gSpoolFilling = 0;
  }
  void TearDown() override {
    gSpoolStreamOpen = 0;
    ResetMachineState();
  }
  ScriptedPort port;
  FakeHidBackend noUsb;
  ZarnLinkDevices devices{SteadyLinkClock(), port, noUsb};
};

std::vector<uint8_t> Bytes(size_t n, uint8_t first) {
  std::vector<uint8_t> b(n);
  for (size_t i = 0; i < n; ++i) b[i] = static_cast<uint8_t>(first + i);
  return b;
}

TEST_F(SpoolPacketTest, RepliesAreLookedForAtEveryEighthByteWhateverTheCallSizes) {
  // 150 bytes in calls of 1, 22, 40 and 87 bytes: the looks fall at the
  // same packet places, and the packets carry the bytes in order.
  const std::vector<uint8_t> all = Bytes(150, 1);
  const size_t sizes[] = {1, 22, 40, 87};
  size_t at = 0;
  for (size_t n : sizes) {
    int16_t result = 0;
    SpoolZarnBytes(all.data() + at, n, result);
    ASSERT_EQ(result, 0);
    at += n;
  }
  std::vector<int16_t> expected;
  for (int packet = 0; packet < 3; ++packet)
    for (int place = 8; place < 63; place += 8)
      if (packet * 63 + place <= 150) expected.push_back(static_cast<int16_t>(place));
  // Each full packet also looks once before it goes (the room wait).
  std::vector<int16_t> looks;
  for (int16_t l : port.looks)
    if (l != 63) looks.push_back(l);
  EXPECT_EQ(looks, expected);
  ASSERT_EQ(port.written.size(), 128u);
  for (int packet = 0; packet < 2; ++packet) {
    EXPECT_EQ(port.written[64 * packet], 63);
    EXPECT_EQ(0, std::memcmp(&port.written[64 * packet + 1], all.data() + 63 * packet, 63));
  }
  EXPECT_EQ(gSpoolPacketCount, 150 - 126);
  EXPECT_EQ(0, std::memcmp(gSpoolPacket.data() + 1, all.data() + 126, 24));
}

TEST_F(SpoolPacketTest, AReplyThatEndsTheCallLeavesThePacketAtItsPlace) {
  // A byte nobody understands at the second look of a 22-byte block that
  // starts at 3: the call ends there, with the packet holding the bytes up
  // to place 16 and zeros behind them, as if the rest had never come.
  struct Case {
    size_t before;  // bytes already in the packet
    int look;       // the look that finds the byte
    int16_t count;  // the packet count left
  } cases[] = {{3, 1, 8}, {3, 2, 16}, {0, 2, 16}, {10, 2, 24}, {50, 1, 56}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before);
    SetUp();
    port.looks.clear();
    port.answerAt = {c.look};
    port.answer = 0x7E;
    const std::vector<uint8_t> head = Bytes(c.before, 100);
    int16_t result = 0;
    // The packet before the looks that count.
    port.answerAt = {};
    SpoolZarnBytes(head.data(), head.size(), result);
    ASSERT_EQ(result, 0);
    port.answerAt = {static_cast<int>(port.looks.size()) + c.look};
    const std::vector<uint8_t> block = Bytes(22, 1);
    SpoolZarnBytes(block.data(), block.size(), result);
    EXPECT_EQ(result, kZarnProtocolError);
    EXPECT_EQ(gSpoolPacketCount, c.count);
    std::vector<uint8_t> expected(63, 0);
    // std::copy, not memcpy: the head is empty in one case, and an empty
    // vector's data() may be null, which memcpy must never be given.
    std::copy(head.begin(), head.end(), expected.begin());
    std::copy_n(block.begin(), static_cast<size_t>(c.count) - c.before, expected.begin() + static_cast<std::ptrdiff_t>(c.before));
    EXPECT_EQ(std::vector<uint8_t>(gSpoolPacket.begin() + 1, gSpoolPacket.end()), expected);
    EXPECT_TRUE(port.written.empty());
    gZarnAbortRequested = 0;
    gSpoolPacket.fill(0);
    gSpoolPacketCount = 0;
  }
}

TEST_F(SpoolPacketTest, LooksGoToTheDevicesBoundAtTheTimeOfEachBlock) {
  // Blocks written in place and blocks handed over, with the devices
  // rebound between them (another port, the link switched to USB and
  // back): each block's looks ask the link as it is bound then.
  struct Case {
    const char* name;
    bool placed;
  } cases[] = {{"written in place", true}, {"handed over", false}};
  const std::vector<uint8_t> block = Bytes(22, 1);
  auto spool = [&](bool placed) {
    int16_t result = 0;
    if (placed) {
      uint8_t* o = ZarnSpoolRoom(block.size());
      ASSERT_NE(o, nullptr);
      std::memcpy(o, block.data(), block.size());
      SpoolZarnPlaced(block.size(), result);
    } else {
      SpoolZarnBytes(block.data(), block.size(), result);
    }
    ASSERT_EQ(result, 0);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    ZarnLinkDevices bound{SteadyLinkClock(), port, noUsb};
    port.looks.clear();
    gSpoolPacket.fill(0);
    gSpoolPacketCount = 0;
    spool(c.placed);  // 0..22: looks at 8 and 16
    EXPECT_EQ(port.looks, (std::vector<int16_t>{8, 16}));
    {
      ScriptedPort other;
      ZarnLinkDevices rebound{SteadyLinkClock(), other, noUsb};
      spool(c.placed);  // 22..44: looks at 24, 32 and 40
      EXPECT_EQ(other.looks, (std::vector<int16_t>{24, 32, 40}));
    }
    // The rebound devices' end leaves none bound until the next binding.
    EXPECT_EQ(gBoundZarnDevices.load(), nullptr);
    ZarnLinkDevices again{SteadyLinkClock(), port, noUsb};
    // Over USB (a handle no device answers) the serial port is not asked.
    gZarnUsbHandle = {0, 7};
    port.looks.clear();
    gSpoolPacket.fill(0);
    gSpoolPacketCount = 0;
    spool(c.placed);
    EXPECT_TRUE(port.looks.empty());
    gZarnUsbHandle = {0, 0};
    spool(c.placed);
    EXPECT_EQ(port.looks, (std::vector<int16_t>{24, 32, 40}));
    EXPECT_TRUE(port.written.empty());
  }
}

}  // namespace
