// Connection and identification against the controller peer, over the real
// serial port on a pseudo-terminal, over the USB code with fake HID devices
// and over an in-process port.
#include <gtest/gtest.h>

#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "link_fixture.h"
#include "machine/settings_names.h"
#include "startup/state.h"
#include "machine/link/connection.h"
#include "machine/link/protocol.h"
#include "machine/link/transport.h"
#include "machine/state.h"

namespace {

// Runs the connection code against a scripted controller peer and checks what it leaves behind:
// the global link state, the uploads it asked for, the events in the manual window and the bytes
// on the wire. A test gives the bench a peer configuration, may change how the peer answers the
// handshake, and then calls the connection, the version query or the speed detection. Tests that
// loop over cases start the bench again for each one. TearDown then fails a test whose bench saw a
// protocol violation.
class ConnectionTest : public ::testing::TestWithParam<LinkWire> {
 protected:
  // The bench is built first and its constructor resets the machine state, so these settings must
  // be assigned in the body. The restart test finds them again in the bytes of commands 45 and 52.
  ConnectionTest() : bench(GetParam()) {
    gMoveRampIndex = 2;
    gTurnRampIndex = 3;
    gReferenceDirections = 0x05;
    gZarnAxisTravel = {30000, 20000, 8000, 4000, 100000};
    gZarnMachinePos = {1000, 2000, 500, 40, -3};
  }
  void TearDown() override {
    if (checkViolations) {
      EXPECT_TRUE(bench.Violations().empty()) << ::testing::PrintToString(bench.Violations());
    }
  }

  LinkBench bench;
  bool checkViolations = true;
};

// The other fields keep the defaults of PeerConfig. The information block is made of pairs: two
// for master and hardware, then eight for the slaves.
PeerConfig Generation(uint8_t a, uint8_t b, int32_t flags) {
  PeerConfig c;
  c.versionA = a;
  c.versionB = b;
  c.flags = flags;
  // Master 3.5, hardware 2.0; slave 0 is (3, 0x12), slave 1 (255, 7) means no board.
  c.info = {3, 5, 2, 0, 3, 0x12, 255, 7, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0};
  return c;
}

struct GenerationCase {
  const char* name;
  uint8_t a, b;
  int32_t flags;
  std::vector<std::string> uploads;
};

// Expected of the two table entries whose flags contain bit 0x0004, 0x0057 and 0x0E17. The flags
// 0x3E83 and 0x7E83 lack it and get the longer list below.
const std::vector<std::string> kCapability4Uploads = {"SendZarnBitMask239(3)", "UploadZarnRampTable(2)"};
const std::vector<std::string> kNewestUploads = {
    "UploadZarnAxisConfig",  "QueryZarnCAxis",          "UploadZarnRampTable(2)",
    "UploadZarnCAxisServo",  "UploadZarnEndSwitches",   "UploadZarnEndLevels",
    "UploadZarnMeasureSystem", "UploadZarnHighPowerCAxisType"};

// The last entry has a version without any flags: it must still connect, with zero capabilities
// and no uploads.
const GenerationCase kGenerations[] = {
    {"oldest_102", 1, 2, 0x0001, {}},
    {"code108", 1, 8, 0x0020, {}},
    {"fine_feed_109", 1, 9, 0x0057, kCapability4Uploads},
    {"intermediate_210", 2, 10, 0x0E17, kCapability4Uploads},
    {"newest_517", 5, 17, 0x3E83, kNewestUploads},
    {"newest_603", 6, 3, 0x7E83, kNewestUploads},
    {"unknown_113", 1, 13, 0, {}},
};

TEST_P(ConnectionTest, EachGenerationConnectsWithTheFlagsOfItsVersion) {
  for (const GenerationCase& g : kGenerations) {
    SCOPED_TRACE(g.name);
    bench.peer.Stop();
    bench.peer.ClearLogs();
    // Start clears the peer's logs but not this recorder, so the calls of the previous generation
    // would otherwise be compared too.
    bench.uploads.calls.clear();
    gZarnConnected = 0;
    gZarnUsbOpenStamped = false;
    bench.Start(Generation(g.a, g.b, g.flags));
    ConnectZarnController();
    EXPECT_EQ(gZarnVersionCode, g.a * 100 + g.b);
    EXPECT_EQ(gZarnFeatureFlags, g.flags);
    EXPECT_EQ(gZarnConnected, -1);
    EXPECT_EQ(bench.uploads.calls, g.uploads);
    EXPECT_TRUE(bench.peer.Violations().empty()) << ::testing::PrintToString(bench.peer.Violations());
  }
}

TEST_P(ConnectionTest, NewestGenerationReadsItsInformationBlock) {
  bench.Start(Generation(5, 17, 0x3E83));
  ConnectZarnController();
  EXPECT_EQ(gZarnMasterVersion, (std::array<uint8_t, 2>{3, 5}));
  EXPECT_EQ(gZarnHardwareVersion, (std::array<uint8_t, 2>{2, 0}));
  // The second byte of a pair goes to the high half, so (3, 0x12) becomes 0x1203. Slave 1 starts
  // with 255 and reads as 0, which counts as a match below.
  EXPECT_EQ(gZarnSlaveVersions[0], 0x1203);
  EXPECT_EQ(gZarnSlaveVersions[1], 0);
  EXPECT_TRUE(MatchesZarnSlaveVersion(gZarnSlaveVersions[0]));
  EXPECT_TRUE(MatchesZarnSlaveVersion(0));
  EXPECT_FALSE(MatchesZarnSlaveVersion(0x0104));
}

TEST_P(ConnectionTest, NewestGenerationWithUnreadyHardwareIsNotReadyForRuns) {
  PeerConfig c = Generation(5, 17, 0x3E83);
  // Byte 2 is the first hardware number, so the peer reports 1.0 instead of 2.0. The connection
  // then ends at 2, not at the -1 of a ready controller.
  c.info[2] = 1;
  bench.Start(c);
  ConnectZarnController();
  EXPECT_EQ(gZarnConnected, 2);
}

TEST_P(ConnectionTest, SilentControllerLeavesTheStateAtNoneAndTellsTheManualWindow) {
  bench.Start(Generation(2, 10, 0x0E17));
  bench.peer.SetHandshake(PeerHandshake::kSilent);
  // The state starts as connected, so the zeros below prove a reset and not merely untouched
  // values.
  gZarnConnected = -1;
  gZarnManualActive = -1;
  gZarnManualWindowOpen = 1;
  gZarnLinkUp = -1;
  ConnectZarnController();
  EXPECT_EQ(gZarnConnected, 0);
  EXPECT_EQ(gZarnLinkUp, 0);
  EXPECT_EQ(gZarnManualActive, 0);
  EXPECT_TRUE(bench.view.Has("DisableManualControls(2)"));
  EXPECT_TRUE(bench.view.Has("ShowMachineMessage(3)"));
}

TEST_P(ConnectionTest, CanAtTheHandshakeQueriesTheVersionAndResynchronises) {
  bench.Start(Generation(2, 10, 0x0E17));
  bench.peer.SetHandshake(PeerHandshake::kCan);
  ConnectZarnController();
  EXPECT_EQ(gZarnConnected, -1);
  EXPECT_EQ(gZarnFeatureFlags, 0x0E17);
  // DC1, CAN, the version query, DC1 again, ACK ENQ, and the closing ESC.
  const std::string t = bench.peer.Transcript();
  // A find result of 0 pins the start of the transcript. The second sequence may stand anywhere
  // after it, because the bytes of the version answer in between are left open.
  EXPECT_EQ(t.find("H> 11\nC> 18\nH> FE\n"), 0u) << t;
  EXPECT_NE(t.find("H> 11\nC> 06 05\nH> 1B\nC> 05\n"), std::string::npos) << t;
}

struct RestartCase {
  uint8_t code;
  int16_t memoryState;
  int32_t flags;
};

// 0x1B has bits 3 and 4 set, which gives state 2; 0x13 has bit 3 clear, state 1; 0x0B has bit 3
// set and bit 4 clear, state 0. Since 0x0E17 does not contain 0x100, the first two cases lose just
// 0x400 and end at 0x0A17.
TEST_P(ConnectionTest, RestartedControllerGetsItsStateBackAndReportsItsMemory) {
  // Capability 4 with program memory (0x400): bit 3 clear means memory missing,
  // bits 3 and 4 set means memory faulty; both drop 0x100 and 0x400.
  const RestartCase cases[] = {{0x1B, 2, 0x0E17 & ~0x500}, {0x13, 1, 0x0E17 & ~0x500}, {0x0B, 0, 0x0E17}};
  for (const RestartCase& rc : cases) {
    SCOPED_TRACE(rc.code);
    bench.peer.Stop();
    bench.peer.ClearLogs();
    bench.uploads.calls.clear();
    gZarnUsbOpenStamped = false;
    bench.Start(Generation(2, 10, 0x0E17));
    bench.peer.SetHandshake(PeerHandshake::kRestart, rc.code);
    ConnectZarnController();
    EXPECT_EQ(gZarnConnected, -1);
    EXPECT_EQ(gZarnMemoryState, rc.memoryState);
    EXPECT_EQ(gZarnFeatureFlags, rc.flags);
    EXPECT_EQ(bench.uploads.calls, kCapability4Uploads);
    // Axis positions (45) and travel (52) restored in that order.
    const std::string decoded = DecodedCommands(bench.peer);
    // Each axis takes three bytes, high byte first. The first three go out times four: 1000
    // becomes 4000, 00 0F A0, and 30000 becomes 120000, 01 D4 C0. The fourth goes unscaled, 40 as
    // 00 00 28, and the fifth is not sent. The last byte of command 52 is gReferenceDirections.
    EXPECT_EQ(decoded,
              "45: 00 0F A0 00 1F 40 00 07 D0 00 00 28\n"
              "52: 01 D4 C0 01 38 80 00 7D 00 00 0F A0 05\n");
  }
}

TEST_P(ConnectionTest, RestartOfTheNewestGenerationRunsItsUploadsAroundThePositions) {
  bench.Start(Generation(5, 17, 0x3E83));
  bench.peer.SetHandshake(PeerHandshake::kRestart, 0x09);
  ConnectZarnController();
  EXPECT_EQ(gZarnConnected, -1);
  const std::vector<std::string> expected = {
      "UploadZarnAxisConfig", "QueryZarnCAxis", "ClearZarnMachiningTime", "PresetZarnEncoderCounters",
      "UploadZarnRampTable(2)", "UploadZarnCAxisServo", "UploadZarnEndSwitches", "UploadZarnEndLevels",
      "UploadZarnMeasureSystem", "UploadZarnHighPowerCAxisType"};
  EXPECT_EQ(bench.uploads.calls, expected);
  EXPECT_TRUE(bench.view.Has("ShowMachiningTime(0)"));
  const std::string t = bench.peer.Transcript();
  // 0x34 is command 52 and 0x2D is command 45, so the preset has to fall between the positions and
  // the travel. The upload recorder puts its mark into the peer's transcript, which makes this
  // order visible.
  EXPECT_LT(t.find("-- PresetZarnEncoderCounters"), t.find("H> 34"));
  EXPECT_GT(t.find("-- PresetZarnEncoderCounters"), t.find("H> 2D"));
}

TEST_P(ConnectionTest, FailingUploadFailsTheConnection) {
  bench.Start(Generation(5, 17, 0x3E83));
  bench.uploads.failing = "UploadZarnEndLevels";
  ConnectZarnController();
  EXPECT_EQ(gZarnConnected, 0);
  // This is the sixth of the eight uploads; being the last call recorded, it shows that the
  // remaining two were not tried.
  EXPECT_EQ(bench.uploads.calls.back(), "UploadZarnEndLevels");
}

TEST_P(ConnectionTest, RefusedOrSkippedVersionQueryLeavesNoCapabilities) {
  // A controller that refuses the query is driven as the oldest generation.
  PeerConfig c = Generation(2, 10, 0);
  c.refuseVersion = true;
  bench.Start(c);
  ConnectZarnController();
  EXPECT_EQ(gZarnVersionCode, 0);
  EXPECT_EQ(gZarnFeatureFlags, 0);
  EXPECT_EQ(gZarnConnected, -1);

  bench.peer.ClearLogs();
  gSerialPort = 9;  // first TablePara value above 8
  QueryZarnVersion();
  EXPECT_EQ(gZarnFeatureFlags, 0);
  EXPECT_EQ(bench.peer.BytesFromHost(), 0u);
}

TEST_P(ConnectionTest, AlwaysOpenManualPretendsAControllerButRunsNothing) {
  bench.Start(Generation(2, 10, 0x0E17));
  gZarnAlwaysOpenManual = -1;
  ConnectZarnController();
  EXPECT_EQ(gZarnFeatureFlags, 0x2601);
  EXPECT_EQ(gZarnConnected, 2);
  EXPECT_TRUE(bench.view.Has("ShowMachineMessage(3)"));
  EXPECT_EQ(bench.peer.BytesFromHost(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Wires, ConnectionTest,
                         ::testing::Values(LinkWire::kPty, LinkWire::kHid, LinkWire::kChannel),
                         LinkWireName);

// The speed detection: only the serial roads have a line speed.
class BaudRateTest : public ConnectionTest {};

TEST_P(BaudRateTest, KeepsTheFastRateWhenTheControllerAnswersThere) {
  PeerConfig c = Generation(2, 10, 0x0E17);
  c.answerSpeed = 28800;
  bench.Start(c);
  DetectZarnBaudRate();
  EXPECT_EQ(gZarnConnected, -1);
  EXPECT_EQ(ZarnSerial().Settings(), "28800,n,8,1");
}

TEST_P(BaudRateTest, FallsBackToTheSlowRateWhenTheControllerAnswersOnlyThere) {
  PeerConfig c = Generation(2, 10, 0x0E17);
  c.answerSpeed = 9600;
  bench.Start(c);
  DetectZarnBaudRate();
  EXPECT_EQ(gZarnConnected, -1);
  EXPECT_EQ(ZarnSerial().Settings(), "9600,n,8,1");
  // DC1 went unanswered at 28,800 baud, then the whole handshake at 9,600.
  const std::string t = bench.peer.Transcript();
  EXPECT_EQ(t.find("h> 11\nH> 11\nC> 06 05\n"), 0u) << t;
}

// Deriving from ConnectionTest shares the fixture but not its tests, so just the two speed tests
// run here, once per wire.
INSTANTIATE_TEST_SUITE_P(Wires, BaudRateTest, ::testing::Values(LinkWire::kPty, LinkWire::kChannel),
                         LinkWireName);

// Two USB controllers: refused with the message, and the serial port is used.
TEST(UsbConnectionTest, TwoControllersFoundFallsBackToTheSerialPort) {
  LinkBench bench(LinkWire::kPty);
  bench.Start(Generation(2, 10, 0x0E17));
  // This must follow Start, which creates a new HID backend and would drop devices set earlier.
  bench.hid->SetDevices({ZarnFakeHid("/dev/hidraw3", false), ZarnFakeHid("/dev/hidraw4", false)});
  ConnectZarnController();
  ASSERT_EQ(bench.ui.boxes.size(), 1u);
  EXPECT_EQ(bench.ui.boxes[0].title, "USB Problem");
  EXPECT_EQ(bench.ui.boxes[0].prompt, LoadResText(texts::kOnlyOneZarnAtATime));
  EXPECT_EQ(bench.ui.boxes[0].flags, kMbOk | kMbIconStop);
  EXPECT_EQ(gZarnUsbHandle, (std::vector<int32_t>{0, 0}));
  EXPECT_FALSE(ZarnLinkUsesUsb());
  EXPECT_EQ(gZarnConnected, -1);
  EXPECT_TRUE(bench.Violations().empty());
}

}  // namespace
