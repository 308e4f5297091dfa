// The reply evaluation of the protocol against a misbehaving controller peer,
// on every road: serial pseudo-terminal, USB HID, in-process.
#include <gtest/gtest.h>

#include <atomic>

#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "machine/settings_names.h"
#include "startup/state.h"
#include "link_fixture.h"
#include "machine/link/commands.h"
#include "machine/link/connection.h"
#include "machine/machine_thread.h"
#include "machine/link/protocol.h"
#include "machine/link/reports.h"
#include "machine/link/transport.h"
#include "machine/state.h"

namespace {

constexpr int32_t kIntermediate = 0x0E17;  // version 2.10
constexpr int32_t kWithSecondStatusByte = 0x001F;  // version 1.7, capability 8
constexpr int32_t kNewest = 0x3E83;  // version 5.17

PeerConfig PeerOf(int32_t flags) {
  PeerConfig c;
  c.flags = flags;
  if (flags == kNewest) c.versionA = 5, c.versionB = 17;
  if (flags == kWithSecondStatusByte) c.versionA = 1, c.versionB = 7;
  c.info[2] = 2;
  return c;
}

class ProtocolTest : public ::testing::TestWithParam<LinkWire> {
 protected:
  ProtocolTest() : bench(GetParam()) {
    gZarnAxisTravel = {100000, 100000, 100000, 100000, 100000};
  }
  void Start(int32_t flags, PeerConfig c) {
    c.flags = flags;
    bench.Start(c);
    bench.Assume(flags);
  }
  void Start(int32_t flags) { Start(flags, PeerOf(flags)); }
  void TearDown() override {
    if (checkViolations) {
      EXPECT_TRUE(bench.Violations().empty()) << ::testing::PrintToString(bench.Violations());
    }
  }
  int16_t Run(ZarnCommand command, std::vector<double> values) {
    int16_t status = -1;
    RunZarnCommand(command, values, status);
    return status;
  }

  LinkBench bench;
  bool checkViolations = true;
};

TEST_P(ProtocolTest, NakMakesTheHostSendTheCommandAgain) {
  Start(kIntermediate);
  bench.peer.Inject({PeerFault::kNak, 40});
  EXPECT_EQ(Run(ZarnCommand::kSetOutputs, {7}), 0);
  EXPECT_EQ(DecodedCommands(bench.peer), "40: 07\n");
  EXPECT_NE(bench.peer.Transcript().find("H> 28\nC> 15 05\nH> 28\nC> 16\nH> 07\nC> 06 05\n"),
            std::string::npos)
      << bench.peer.Transcript();
}

TEST_P(ProtocolTest, NakWithoutEnqIsATimeOut) {
  Start(kIntermediate);
  bench.peer.Inject({PeerFault::kNakThenSilence, 40});
  EXPECT_EQ(Run(ZarnCommand::kSetOutputs, {7}), kZarnTimeout);
}

TEST_P(ProtocolTest, UnsolicitedPositionReportIsReadAndTheCommandSentAgain) {
  PeerConfig c = PeerOf(kIntermediate);
  c.position = {400, 800, 1200, 16, 0};
  Start(kIntermediate, c);
  gZarnJogKey = 37;
  bench.peer.Inject({PeerFault::kUnsolicitedSpace, 40});
  EXPECT_EQ(Run(ZarnCommand::kSetOutputs, {7}), 0);
  EXPECT_EQ(gZarnJogKey, 0);
  EXPECT_EQ(gZarnMachinePos[0], 100);  // 400 steps of 0.25
  EXPECT_EQ(gZarnMachinePos[1], 200);
  EXPECT_EQ(gZarnMachinePos[2], 300);
  EXPECT_EQ(bench.view.texts["lblXKoord"], "1.00");
  EXPECT_EQ(bench.view.texts["lblZKoord"], "-3.00");
  EXPECT_EQ(DecodedCommands(bench.peer), "40: 07\n");
}

TEST_P(ProtocolTest, WrongRepliesInPlaceOfTheEcho) {
  struct Case {
    const char* name;
    int32_t flags;
    PeerFault fault;
    int16_t status;
  };
  const Case cases[] = {
      {"CAN", kIntermediate, PeerFault::kCan, kZarnProtocolError},
      {"silence", kIntermediate, PeerFault::kSilence, kZarnTimeout},
      {"garbage, older", kIntermediate, PeerFault::kWrongByte, kZarnProtocolError},
      {"garbage, newest", kNewest, PeerFault::kWrongByte, kZarnProtocolError},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Start(k.flags);
    bench.peer.Inject({k.fault, 40});
    EXPECT_EQ(Run(ZarnCommand::kSetOutputs, {7}), k.status);
    EXPECT_TRUE(bench.peer.Commands().empty());
  }
}

TEST_P(ProtocolTest, EndlessNaksEndTheCommandAfterAFewAttempts) {
  Start(kIntermediate);
  for (int i = 0; i < kZarnMaxCommandRepeats + 2; ++i) bench.peer.Inject({PeerFault::kNak, 40});
  EXPECT_EQ(Run(ZarnCommand::kSetOutputs, {7}), kZarnProtocolError);
}

// Status reports of the older generations: the byte after ESC (and the second
// one on capability 8) give the error number.
struct EscapeCase {
  const char* name;
  int32_t flags;
  ZarnCommand command;  // outputs: immediate (echo rule), reference X: motion, spindle drive stop
  bool atEnd;
  std::vector<uint8_t> status;
  int16_t expected;
};

TEST_P(ProtocolTest, OlderGenerationStatusReportsGiveTheirNumbers) {
  const EscapeCase cases[] = {
      {"echo 0x0B", kIntermediate, ZarnCommand::kSetOutputs, false, {0x0B}, 11},
      {"echo 0x0F", kIntermediate, ZarnCommand::kSetOutputs, false, {0x0F}, 7},
      {"echo capability 8, 15/3", kWithSecondStatusByte, ZarnCommand::kSetOutputs, false, {15, 3}, 143},
      {"echo capability 8, 0x0C", kWithSecondStatusByte, ZarnCommand::kSetOutputs, false, {0x0C, 9}, 10},
      {"motion 0x0B", kIntermediate, ZarnCommand::kReferenceX, true, {0x0B}, 11},
      {"motion capability 8, 15/4", kWithSecondStatusByte, ZarnCommand::kReferenceX, true, {15, 4}, 144},
      {"motion 0x3F", kIntermediate, ZarnCommand::kReferenceX, true, {0x3F}, 3},
      {"spindle ignores capability 8", kWithSecondStatusByte, ZarnCommand::kStopSpindleDrive, true, {0x0B}, 11},
  };
  for (const EscapeCase& k : cases) {
    SCOPED_TRACE(k.name);
    Start(k.flags);
    PeerFaultCase f{PeerFault::kEscape, k.atEnd ? -1 : ZarnByte(k.command), k.atEnd, k.status};
    bench.peer.Inject(f);
    const bool bare = k.command == ZarnCommand::kStopSpindleDrive;
    EXPECT_EQ(Run(k.command, bare ? std::vector<double>{} : std::vector<double>{7}), k.expected);
  }
}

TEST_P(ProtocolTest, StatusFifteenKeepsAMotionWaitRunning) {
  Start(kIntermediate);
  PeerFaultCase f{PeerFault::kEscape, -1, true, {0x0F}};
  f.thenComplete = true;
  bench.peer.Inject(f);
  EXPECT_EQ(Run(ZarnCommand::kReferenceX, {7}), 0);
  EXPECT_EQ(gZarnAbortRequested, 0);
}

TEST_P(ProtocolTest, NewestGenerationStatusBlock) {
  bench.WriteControllerErrorFile();
  Start(kNewest);
  // Element 0 = 1: a stop with switch states: error 181 and its text.
  bench.peer.Inject({PeerFault::kEscape, -1, true, {1, 0, 5, 0, 0, 0, 0, 0, 0}});
  EXPECT_EQ(Run(ZarnCommand::kReferenceX, {300}), kZarnStopReport);
  EXPECT_EQ(gZarnCServoPending, -1);
  EXPECT_EQ(BuildZarnSwitchStatusText(), "E193\r\n");
  int16_t number = kZarnStopReport;
  ZarnErrorReporter().ReportControllerError(number);
  ASSERT_EQ(bench.reporter.shown.size(), 1u);
  EXPECT_EQ(bench.reporter.shown[0], "E193\r\n");

  // Element 0 = 3: the stop answers the host's own ESC; the link is reset.
  gZarnAbortRequested = 0;
  bench.peer.ClearLogs();
  bench.peer.Inject({PeerFault::kEscape, -1, true, {3, 0, 5, 0, 0, 0, 0, 0, 0}, true});
  EXPECT_EQ(Run(ZarnCommand::kReferenceX, {300}), 0);
  EXPECT_EQ(gZarnAbortRequested, -1);
  EXPECT_NE(bench.peer.Transcript().rfind("H> 1B\nC> 05\n"), std::string::npos);
}

TEST_P(ProtocolTest, NewestGenerationStatusBlockInPlaceOfTheEcho) {
  Start(kNewest);
  bench.peer.Inject({PeerFault::kEscape, 40, false, {1, 0, 0, 0, 0, 0, 0, 0, 0}});
  EXPECT_EQ(Run(ZarnCommand::kSetOutputs, {7}), kZarnStopReport);
  // An irregular block (ENQ where the report belongs) resets the link: 118.
  bench.peer.Inject({PeerFault::kEscape, 40, false, {1, 0, 0, 0, 0, 0, 0, 0, 0, 5}});
  checkViolations = false;  // the peer still offers its report after the ENQ
  EXPECT_EQ(Run(ZarnCommand::kSetOutputs, {7}), kZarnProtocolError);
}

TEST_P(ProtocolTest, RepliesInPlaceOfTheAck) {
  struct Case {
    const char* name;
    int32_t flags;
    std::vector<uint8_t> bytes;
    int16_t status;
    bool reset;
  };
  const Case cases[] = {
      {"report, newest", kNewest, {kZarnSpace}, 0, false},
      {"garbage, newest", kNewest, {200}, kZarnProtocolError, true},
      {"garbage, older", kIntermediate, {200}, kZarnProtocolError, false},
      {"CAN resynchronises", kIntermediate, {kZarnCan}, kZarnProtocolError, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Start(k.flags);
    gZarnAbortRequested = 0;
    bench.peer.Inject({PeerFault::kNoAck, 40, false, k.bytes});
    EXPECT_EQ(Run(ZarnCommand::kSetOutputs, {7}), k.status);
    EXPECT_EQ(gZarnAbortRequested, k.reset ? -1 : 0);
    const std::string t = bench.peer.Transcript();
    if (k.bytes[0] == kZarnCan) {
      EXPECT_NE(t.find("C> 18\nH> 11\nC> 06 05\n"), std::string::npos) << t;
    }
  }
}

TEST_P(ProtocolTest, ShortPositionReportIsAProtocolErrorAndChangesNothing) {
  Start(kIntermediate);
  gZarnMachinePos = {11, 22, 33, 44, 0};
  bench.peer.Inject({PeerFault::kShortReport, 56, false, {5}});
  EXPECT_EQ(Run(ZarnCommand::kReferenceX, {7}), kZarnProtocolError);
  EXPECT_EQ(gZarnMachinePos, (std::array<int32_t, 5>{11, 22, 33, 44, 0}));
  // The host acknowledged the short report all the same.
  EXPECT_TRUE(bench.peer.WaitIdle());
  EXPECT_NE(bench.peer.Transcript().find("H> 16\nC> 00 0F A0 00 1F\nH> 06\n"), std::string::npos)
      << bench.peer.Transcript();

}

TEST_P(ProtocolTest, LongMotionKeptAliveBySynOutlastsTheWatchdog) {
  PeerConfig c = PeerOf(kIntermediate);
  c.motionMs = 4000 / kLinkTimeScale;  // 4 s of link time, more than the 3 s watchdog
  c.keepAliveMs = 50;
  Start(kIntermediate, c);
  EXPECT_EQ(Run(ZarnCommand::kReferenceX, {7}), 0);
  EXPECT_NE(bench.peer.Transcript().find("C> 16\nH> 16\n"), std::string::npos);
}

TEST_P(ProtocolTest, SilentMotionEndsWithTheWatchdog) {
  PeerConfig c = PeerOf(kIntermediate);
  c.motionMs = 3000 / kLinkTimeScale;
  Start(kIntermediate, c);
  gZarnLinkWatchdogMs = 1000;
  EXPECT_EQ(Run(ZarnCommand::kReferenceX, {7}), kZarnTimeout);
  checkViolations = false;  // the peer still ends its motion to a host that has gone
}

TEST_P(ProtocolTest, EmergencyStopStopsTheCallerAndReconnectsAfterTheSwitch) {
  Start(kIntermediate);
  gZarnOutputFlags = 0xDF;
  // ESC, status byte with bit 3 clear, a report; then two ENQs answered ACK.
  bench.peer.Inject({PeerFault::kEmergencyStop, 40, false, {0x00, 2}});
  EXPECT_EQ(Run(ZarnCommand::kSetOutputs, {7}), kZarnEmergencyStopped);
  ASSERT_EQ(bench.alert.captions.size(), 1u);
  EXPECT_EQ(bench.alert.captions[0],
            "\n" + LoadResText(texts::kEmergencyStopPressed) + "\n" + LoadResText(texts::kWaitingForSwitchOn));
  EXPECT_EQ(gZarnSavedOutputFlags, 0xDF);
  EXPECT_EQ(gZarnAbortRequested, -1);
  EXPECT_EQ(gZarnConnected, -1);  // the alert connected again once the switch was released
  ASSERT_GE(bench.statusMessages.size(), 2u);
  EXPECT_EQ(bench.statusMessages.front(),
            (std::pair<int16_t, std::string>{5, LoadResText(texts::kEmergencyStopPressed)}));
  EXPECT_EQ(bench.statusMessages.back(), (std::pair<int16_t, std::string>{1, ""}));
  const std::string t = bench.peer.Transcript();
  // ACK of the report, then ENQ after ENQ until the switch is released, then DC1.
  EXPECT_NE(t.find("H> 06 05\nC> 06\nH> 05\nC> 06\nH> 05\nC> 05\nH> 11\nC> 06 05\n"), std::string::npos) << t;

}

TEST_P(ProtocolTest, EmergencyStopDuringAMotionEndsTheWait) {
  Start(kIntermediate);
  bench.peer.Inject({PeerFault::kEmergencyStop, -1, true, {0x00, 1}});
  EXPECT_EQ(Run(ZarnCommand::kReferenceX, {7}), kZarnEmergencyStopped);
  EXPECT_EQ(bench.alert.captions.size(), 1u);
  EXPECT_EQ(gZarnAbortRequested, -1);
}

// The switch pressed during a motion and at a command, as each generation
// says it: the older ones with the status byte, the newest with its status
// block and CAN while the switch is held. Every time the alert shows once,
// holds until the switch is released, and the link is made again.
TEST_P(ProtocolTest, EmergencyStopShowsTheAlertOnEveryGenerationUntilTheSwitchIsReleased) {
  struct Case {
    const char* what;
    int32_t flags;
    bool atMotionEnd;
  };
  const Case cases[] = {{"older, motion", kIntermediate, true},
                        {"older, command", kIntermediate, false},
                        {"newest, motion", kNewest, true},
                        {"newest, command", kNewest, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    bench.alert.captions.clear();
    Start(k.flags);
    gZarnConnected = -1;
    gZarnAbortRequested = 0;
    // Held for three of the alert's polls.
    bench.peer.Inject({PeerFault::kEmergencyStop, k.atMotionEnd ? -1 : 40, k.atMotionEnd, {0x00, 3}});
    const int16_t status = k.atMotionEnd ? Run(ZarnCommand::kReferenceX, {7}) : Run(ZarnCommand::kSetOutputs, {7});
    EXPECT_EQ(status, kZarnEmergencyStopped);
    ASSERT_EQ(bench.alert.captions.size(), 1u);
    EXPECT_EQ(bench.alert.captions[0],
              "\n" + LoadResText(texts::kEmergencyStopPressed) + "\n" + LoadResText(texts::kWaitingForSwitchOn));
    EXPECT_EQ(gZarnAbortRequested, -1);
    EXPECT_EQ(gZarnConnected, -1) << "connected again once the switch was released";
    const std::string t = bench.peer.Transcript();
    // The held switch answers ENQ with ACK until it is released; then the handshake.
    EXPECT_NE(t.find("H> 05\nC> 06\nH> 05\nC> 05\nH> 11\nC> 06 05\n"), std::string::npos) << t;
    EXPECT_TRUE(bench.Violations().empty()) << ::testing::PrintToString(bench.Violations());
  }
}

TEST_P(ProtocolTest, EmergencyStopFoundByTheResynchronisation) {
  Start(kNewest);
  bench.peer.SetHandshake(PeerHandshake::kCanEmergency, 0, 1);
  int16_t status = 0;
  ResyncZarnLink(status);
  EXPECT_EQ(status, kZarnEmergencyStopped);
  EXPECT_EQ(bench.alert.captions.size(), 1u);
  EXPECT_EQ(gZarnConnected, -1);
}

TEST_P(ProtocolTest, ResynchronisationAfterARestartRestoresTheController) {
  Start(kIntermediate);
  gMoveRampIndex = 4;
  gTurnRampIndex = 1;
  bench.peer.SetHandshake(PeerHandshake::kRestart, 3);
  int16_t status = -1;
  ResyncZarnLink(status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(bench.peer.Commands().size(), 2u);
  EXPECT_EQ(bench.uploads.calls, (std::vector<std::string>{"SendZarnBitMask239(1)", "UploadZarnRampTable(4)"}));

  bench.peer.SetHandshake(PeerHandshake::kRestart, 2);
  ResyncZarnLink(status);
  EXPECT_EQ(status, kZarnProtocolError);
}

TEST_P(ProtocolTest, AbortStopsTheJogAndResetsTheRunState) {
  Start(kIntermediate);
  int16_t st = 0;
  // Nothing runs: nothing is sent.
  gZarnManualActive = -1;
  AbortZarnLink();
  EXPECT_EQ(bench.peer.BytesFromHost(), 0u);

  RunZarnCommand(ZarnCommand::kJogY, {3, 255}, st);  // jog Y
  ASSERT_EQ(st, 0);
  gZarnJogKey = 38;
  gZarnJogSpeedLevel = 4;
  gZarnFeed = 120;
  gZarnOutputFlags = 0x7F;
  gZarnSavedVoltage = 90;
  gZarnCycleOutputState = 7;
  AbortZarnLink();
  EXPECT_EQ(gZarnJogKey, 0);
  EXPECT_EQ(gZarnJogSpeedLevel, 0);
  EXPECT_EQ(gZarnAbortRequested, -1);
  EXPECT_EQ(gZarnPrevFeed, 120);
  EXPECT_EQ(gZarnFeed, 5);
  EXPECT_EQ(gZarnSavedOutputFlags, 0x7F);
  EXPECT_EQ(gZarnOutputFlags, 255);
  EXPECT_EQ(gZarnVoltageBeforeAbort, 90);
  EXPECT_EQ(gZarnSavedVoltage, 0);
  EXPECT_EQ(gZarnCycleOutputState, 4);
  EXPECT_EQ(gZarnCServoPending, -1);
  EXPECT_EQ(gZarnAbortBusy, 0);
  EXPECT_EQ(bench.view.texts["sidbVoltage(0)"], "0.00");
  EXPECT_TRUE(bench.view.Has("SwitchOffAllZarnRelays"));
  EXPECT_TRUE(bench.view.Has("FocusCommandLine"));
  // The jog ended with its report: ESC, SPACE, report, ENQ.
  EXPECT_NE(bench.peer.Transcript().find("H> 1B\nC> 20\nH> 16\n"), std::string::npos);
}

TEST_P(ProtocolTest, AbortSendsEscAgainWhenTheFirstGetsNoAnswer) {
  Start(kIntermediate);
  gZarnLinkWatchdogMs = 500;
  gZarnManualActive = -1;
  gZarnUpdatingControls = -1;
  bench.peer.Inject({PeerFault::kSilence, kZarnEsc});
  AbortZarnLink();
  EXPECT_TRUE(bench.peer.WaitIdle());
  EXPECT_EQ(bench.peer.Transcript(), "H> 1B 1B\nC> 05\n");
}

TEST_P(ProtocolTest, ResetAfterErrorKeepsAFeedOfFiveAndUnticksTheHandwheel) {
  Start(kIntermediate);
  gZarnFeed = 5;
  gZarnPrevFeed = 33;
  ResetZarnLinkAfterError();
  EXPECT_EQ(gZarnPrevFeed, 33);
  EXPECT_TRUE(bench.view.Has("UncheckHandwheel"));
  EXPECT_FALSE(bench.view.Has("FocusCommandLine"));
  EXPECT_EQ(bench.peer.Transcript(), "H> 1B\nC> 05\n");
}

// One exchange at a time: a job started while a move runs on the machine
// thread is refused and sends nothing; once the move has ended it runs.
TEST_P(ProtocolTest, JobStartedWhileAnotherRunsIsRefused) {
  PeerConfig c = PeerOf(kIntermediate);
  c.motionMs = 150;
  Start(kIntermediate, c);
  ZarnMachineThread machine(*bench.devices);
  std::atomic<int> move{1};
  ASSERT_EQ(machine.StartJob([&] {
    int16_t st = 0;
    RunZarnCommand(ZarnCommand::kReferenceX, {7}, st);
    move = st;
    return st;
  }), 0);
  int16_t nested = 1;
  const int16_t refused = machine.StartJob([&] {
    RunZarnCommand(ZarnCommand::kSetOutputs, {1}, nested);  // a check box clicked while the move runs
    return nested;
  });
  EXPECT_EQ(refused, kZarnStopped);
  ASSERT_TRUE(machine.WaitUntilIdle(5000));
  EXPECT_EQ(move, 0);
  EXPECT_EQ(nested, 1);  // never ran
  EXPECT_EQ(DecodedCommands(bench.peer), "56: 07\n");

  // With nothing running the same job is an ordinary exchange.
  int16_t plain = 1;
  ASSERT_EQ(machine.StartJob([&] {
    RunZarnCommand(ZarnCommand::kSetOutputs, {1}, plain);
    return plain;
  }), 0);
  ASSERT_TRUE(machine.WaitUntilIdle(5000));
  EXPECT_EQ(plain, 0);
}

TEST_P(ProtocolTest, PeerCatchesACommandSentBeforeTheFinalReply) {
  PeerConfig c = PeerOf(kIntermediate);
  c.motionMs = 100;
  c.hostAnswerMs = 200;
  Start(kIntermediate, c);
  int16_t st = 0;
  SendZarnCommand(ZarnCommand::kReferenceX, kZarnSyn, st, 1);
  SendZarnByte(7, st);
  ExpectZarnByte(kZarnAck, st);
  ASSERT_EQ(st, 0);
  SendZarnByte(40, st);  // too early: the motion has not ended
  EXPECT_TRUE(bench.peer.WaitIdle(20, 3000));
  const auto v = bench.Violations();
  ASSERT_FALSE(v.empty());
  EXPECT_NE(v[0].find("while a command ran"), std::string::npos) << v[0];
  checkViolations = false;
}

INSTANTIATE_TEST_SUITE_P(Wires, ProtocolTest,
                         ::testing::Values(LinkWire::kPty, LinkWire::kHid, LinkWire::kChannel),
                         LinkWireName);

// A write that fails is 117 at once, and the manual window says so.
TEST(LinkSendFailureTest, FailedWriteIsReportedAtOnce) {
  for (LinkWire w : {LinkWire::kChannel, LinkWire::kHid}) {
    LinkBench bench(w);
    bench.Start(PeerOf(kIntermediate));
    bench.Assume(kIntermediate);
    bench.view.visible = true;
    if (w == LinkWire::kChannel) {
      bench.channelPort->Close();
      bench.channelPort->refuseOpen = true;
    } else {
      bench.hid->busyWrites = 1 << 30;  // the device never takes the report
    }
    int16_t status = 0;
    SendZarnByte(27, status);
    EXPECT_EQ(status, kZarnSendFailed);
    EXPECT_TRUE(bench.view.Has("ShowMachineErrorBox(5, " + LoadResText(texts::kCommunicationError) + ")"));
    status = 0;
    SendZarnInt24(5, status);
    EXPECT_EQ(status, kZarnSendFailed);
  }
}

}  // namespace
