// The service functions on the link: the encoder counter polls, the axis
// fault texts, the memory dump and the scribing strokes.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

#include "link_fixture.h"
#include "machine/link/encoders.h"
#include "machine/link/function_state.h"
#include "machine/link/memory_dump.h"
#include "machine/link/protocol.h"
#include "machine/link/scribing.h"
#include "machine/link/waits.h"
#include "machine/settings_names.h"
#include "machine/state.h"

namespace {

constexpr int32_t kNewest = 0x3E83;

class ServiceTest : public ::testing::Test {
 protected:
  ServiceTest() : bench(LinkWire::kChannel) {}
  LinkBench bench;
};

TEST_F(ServiceTest, EncoderPollReadsThreeCountersAndAMissingOneIsZero) {
  bench.StartAs(kNewest);
  bench.peer.SetReadReply(238, {0, 0, 0x0F, 0xA0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 1, 0x2C});
  gAxisTravelPerStep = {0.25f, 0.25f, 0.5f, 7.5f};
  gZarnMeasureRatio = {1000, 1250, 2000};  // as the upload of 231 left them
  gZarnMeasureRatioMode = {1, 1, 0};
  gZarnMachinePos = {1000, 500, 300, 0, 0};
  ZarnEncoderReadout out;
  int16_t err = -1;
  ReadZarnEncoderCountersIdle(out, err);
  ASSERT_EQ(err, 0);
  ASSERT_TRUE(out.complete);
  EXPECT_EQ(out.counts, (std::array<double, 3>{4000, 0, 300}));
  EXPECT_DOUBLE_EQ(gZarnExpectedCounts[0], 4000);
  EXPECT_DOUBLE_EQ(gZarnExpectedCounts[1], 2500);
  EXPECT_DOUBLE_EQ(gZarnExpectedCounts[2], 300);
  EXPECT_FLOAT_EQ(out.measured[0], 10);  // 4000 / 1 x 0.25 / 100 mm
  EXPECT_FLOAT_EQ(out.measured[2], 3);   // 300 x 2 x 0.5 / 100 mm
}

TEST_F(ServiceTest, EncoderPollAnsweredWithNakReadsNothing) {
  PeerConfig c;
  c.encoderNak = true;
  bench.StartAs(kNewest, c);
  ZarnEncoderReadout out;
  int16_t err = -1;
  ReadZarnEncoderCounters(out, err);
  EXPECT_EQ(err, 0);
  EXPECT_FALSE(out.complete);
  ASSERT_TRUE(bench.peer.WaitIdle());
  EXPECT_TRUE(bench.Violations().empty()) << ::testing::PrintToString(bench.Violations());
}

TEST_F(ServiceTest, AxisFaultTextsEndEachLineWithCrLf) {
  bench.WriteControllerErrorFile();
  gZarnStatusBytes = {0, 25, 0, 31};
  EXPECT_EQ(BuildZarnAxisErrorText(), "E221\r\nE238\r\n");
  gZarnStatusBytes = {0, 1, 2, 3};
  EXPECT_EQ(BuildZarnAxisErrorText(), "");
}

TEST_F(ServiceTest, MemoryDumpWritesOneHexLinePerByte) {
  bench.StartAs(0x0617);  // capability 0x400
  // 65,536 bytes, each under its own one-second wait: on a busy machine a
  // scaled second is too short for the peer's thread.
  bench.clock.RunInRealTime();
  int16_t result = -1;
  DumpZarnRamToFile(result);
  ASSERT_EQ(result, 0);
  std::ifstream in(ZarnRamDumpPath(), std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  const std::string s = text.str();
  ASSERT_EQ(s.size(), 65536u * 4);
  EXPECT_EQ(s.substr(0, 12), "00\r\n07\r\n0E\r\n");  // byte i is i x 7: "0E", not "E"
  EXPECT_EQ(s.substr(s.size() - 4), "F9\r\n");
  EXPECT_EQ(FormatHexByte(10), "0A");
  EXPECT_EQ(FormatHexByte(0x1FF), "FF");
}

TEST_F(ServiceTest, MemoryDumpTimeOutKeepsThePartialFile) {
  bench.StartAs(0x0617);
  bench.peer.SetMemoryImage({}, 1000);
  int16_t result = 0;
  DumpZarnRamToFile(result);
  EXPECT_EQ(result, kZarnTimeout);
  struct stat st {};
  ASSERT_EQ(stat(ZarnRamDumpPath().c_str(), &st), 0);
  EXPECT_EQ(st.st_size, 4000);
}

// The waits of the link on the program's own clock against the peer on a
// pseudo-terminal: a controller that stops answering is given up one second
// after its last byte, and a timed wait lasts its milliseconds, both by the
// wall clock (less the one millisecond of the clocks' whole milliseconds).
TEST(LinkRealClockTest, TheReplyTimeOutAndATimedWaitTakeTheirTimeByTheWallClock) {
  LinkBench bench(LinkWire::kPty);
  bench.StartAs(0x0617);  // with program memory
  bench.peer.SetMemoryImage({}, 10);
  int16_t result = 0;
  const int64_t dump = WallMsOnTheLinkClock(bench, [&] { DumpZarnRamToFile(result); }, 15000);
  EXPECT_NE(dump, -1) << "the dump of a silent controller never ended";
  EXPECT_EQ(result, kZarnTimeout);
  if (dump >= 0) {
    EXPECT_GE(dump, 999);
  }
  const int64_t wait = WallMsOnTheLinkClock(bench, [] { WaitTicksOrStop(300); }, 10000);
  EXPECT_NE(wait, -1) << "the timed wait never ended";
  if (wait >= 0) {
    EXPECT_GE(wait, 299);
  }
}

TEST_F(ServiceTest, MemoryDumpWithoutProgramMemoryTouchesNothing) {
  bench.StartAs(0x0217);
  const std::string path = ZarnRamDumpPath();
  std::remove(path.c_str());
  int16_t result = -1;
  DumpZarnRamToFile(result);
  EXPECT_EQ(result, 0);
  struct stat st {};
  EXPECT_NE(stat(path.c_str(), &st), 0);
  ASSERT_TRUE(bench.peer.WaitIdle());
  EXPECT_EQ(bench.peer.BytesFromHost(), 0u);
}

TEST_F(ServiceTest, MemoryDumpIntoAFolderThatCannotBeWrittenIsReportedAndSendsNothing) {
  bench.StartAs(0x0617);
  const std::string path = ZarnRamDumpPath();
  std::remove(path.c_str());
  ASSERT_EQ(mkdir(path.c_str(), 0700), 0);  // a folder where the file belongs
  int16_t result = 0;
  DumpZarnRamToFile(result);
  rmdir(path.c_str());
  EXPECT_NE(result, 0);
  ASSERT_EQ(bench.ui.boxes.size(), 1u);
  EXPECT_NE(bench.ui.boxes[0].prompt.find("ExtRam.txt"), std::string::npos);
  ASSERT_TRUE(bench.peer.WaitIdle());
  EXPECT_EQ(bench.peer.BytesFromHost(), 0u);
}

class ScribingTest : public ServiceTest {
 protected:
  void SetUp() override {
    bench.StartAs(kNewest);
    gZarnScribeStroke = {1000, 2000, 3000, 2000, 20};
  }
};

TEST_F(ScribingTest, DialogStrokeSwitchesRelaySixAroundTheMoves) {
  RunScribingFromDialog();
  EXPECT_EQ(bench.moves.calls, (std::vector<std::string>{
                                   "StreamZarnMove(3,0,0,1000,2000,0,0)",
                                   "StreamZarnMove(4,0,0,0,0,-500,0)",
                                   "StreamZarnMove(4,0,1,0,0,20,0)",
                                   "StreamZarnMove(3,0,1,3000,2000,0,0)",
                                   "StreamZarnMove(4,0,0,0,0,-500,0)",
                               }));
  ASSERT_TRUE(bench.peer.WaitIdle());
  EXPECT_EQ(DecodedCommands(bench.peer), "40: 01\n40: 00\n");
  EXPECT_EQ(gZarnOutputFlags, 255);
  EXPECT_TRUE(bench.view.Has("ShowMachineMessage(7)"));
  EXPECT_TRUE(bench.view.Has("HideMachineMessage"));
  EXPECT_TRUE(bench.reporter.reported.empty());
}

TEST_F(ScribingTest, RelaySixGoesOffAfterAFailedOrAbortedMove) {
  bench.moves.failAt = 2;  // lowering fails
  RunScribingFromDialog();
  EXPECT_EQ(bench.moves.calls.size(), 3u);
  ASSERT_TRUE(bench.peer.WaitIdle());
  EXPECT_EQ(DecodedCommands(bench.peer), "40: 01\n40: 00\n");
  EXPECT_EQ(bench.reporter.reported, std::vector<int16_t>{35});

  bench.peer.ClearLogs();
  bench.moves.calls.clear();
  bench.moves.failAt = -1;
  bench.moves.beforeMove = [](int index) {
    if (index == 2) gZarnAbortRequested = -1;  // during the lowering
  };
  RunScribingFromDialog();
  EXPECT_EQ(bench.moves.calls.size(), 3u);  // no XY end move, no lifting
  ASSERT_TRUE(bench.peer.WaitIdle());
  EXPECT_EQ(DecodedCommands(bench.peer), "40: 01\n40: 00\n");
  EXPECT_TRUE(bench.view.Has("EnableManualControls(1)"));
  gZarnAbortRequested = 0;
}

TEST_F(ScribingTest, TableRowMovesWithoutTheRelay) {
  gZarnScribeStroke = {500, 500, 500, 500, 30};  // start equals end: still down and up
  RunScribingTableRow();
  EXPECT_EQ(bench.moves.calls.size(), 5u);
  ASSERT_TRUE(bench.peer.WaitIdle());
  EXPECT_EQ(bench.peer.BytesFromHost(), 0u);
}

}  // namespace

namespace {

TEST(MachineWaits, WaitTicksOrStopEndsOnAStopAndWait600MsKeepsItsTime) {
  LinkBench bench(LinkWire::kChannel);
  PeerConfig c;
  bench.Start(c);
  int64_t t0 = ZarnTickCount();
  WaitTicksOrStop(200);
  EXPECT_GE(ZarnTickCount() - t0, 200);

  gZarnAbortRequested = -1;
  t0 = ZarnTickCount();
  WaitTicksOrStop(5000);
  EXPECT_LT(ZarnTickCount() - t0, 1000);
  gZarnAbortRequested = 0;

  RequestZarnStop(ZarnStopKind::kStop);
  t0 = ZarnTickCount();
  Wait600Ms();
  EXPECT_GE(ZarnTickCount() - t0, 600);
  EXPECT_EQ(TakeZarnStopRequest(), ZarnStopKind::kStop);  // left for the next exchange
}

}  // namespace
