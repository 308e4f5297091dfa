// The commissioning sequence offscreen against the controller peer on a
// pseudo-terminal: the main road, the answers of a second run, Cancel on
// every page, the port branches, the homing and the spindle tests.
#include <gtest/gtest.h>

#include <array>

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>
#include <thread>

#include "link_fixture.h"
#include "machine/machine_thread.h"
#include "machine/manual/open_manual.h"
#include "machine/settings_names.h"
#include "machine/state.h"
#include "wizard/state.h"
#include "wizard/ui/spezial_form.h"
#include "wizard/ui/wizard_controller.h"
#include "wizard/ui/wizard_pictures.h"
#include "recording_host.h"
#include "support/fixed_serial_devices.h"
#include "support/test_ports.h"
#include "wizard_app.h"

namespace {

constexpr int32_t kIntermediate = 0x0E17;
constexpr int32_t kNewest = 0x3E83;

class Commissioning : public ::testing::Test {
 protected:
  Commissioning() : bench(LinkWire::kPty) {
    ResetWizardState();
    ClearWizardPictures();
    gZarnAxisTravel = {100000, 100000, 100000, 100000, 100000};
    gZarnOutputFlags = 255;
  }
  ~Commissioning() override {
    wizard.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    machine.reset();
    ResetWizardState();
  }
  // The peer's terminal is the one serial device present, so COM1 leads to
  // it, unless told otherwise; the other ports have no device.
  void Start(int motionMs = 2, bool peerOnCom1 = true, QWidget* owner = nullptr, int answeredHandshakes = -1) {
    PeerConfig c;
    c.answeredHandshakes = answeredHandshakes;
    c.flags = generation;
    c.versionA = version[0];
    c.versionB = version[1];
    c.motionMs = motionMs;
    bench.Start(c);
    serialDevices.devices.clear();
    if (peerOnCom1) serialDevices.devices.push_back({bench.pty->SlavePath(), "", false, false});
    RefreshZarnPortDevices();
    machine = std::make_unique<ZarnMachineThread>(*bench.devices);
    wizard = std::make_unique<WizardController>(host, owner, machine.get());
  }
  frmWizard1& W() { return *wizard->Window(); }
  void Next() { W().CmdNext->click(); }
  void Choose(int option) { W().Option[static_cast<size_t>(option)]->setChecked(true); }
  // Next until the page is on show, choosing option 0 (list position 0) on the way.
  void NextUntil(int32_t page) {
    for (int guard = 0; guard < 40 && gWizardPage != page; ++guard) {
      ASSERT_TRUE(WizardEventually([] { return gWizardMachineBusy == 0 && !IsTestPage(gWizardPage); }))
          << "stuck on " << gWizardPage;
      if (gWizardPage == page) break;
      Next();
    }
    ASSERT_EQ(gWizardPage, page);
  }
  void WaitFor(int32_t page) {
    ASSERT_TRUE(WizardEventually([page] { return gWizardPage == page && gWizardMachineBusy == 0; }))
        << "on " << gWizardPage << " instead of " << page;
  }
  // Page 128 of a spindle kind with the controller connected; Next starts the test.
  void ToTheSpindleTest(const char* kind) {
    Start();
    bench.Assume(kIntermediate);
    wizard->StartCommissioning();
    gWizardSpindleKind = kind;
    ShowWizardPage(*wizard, 128);
    bench.peer.ClearLogs();
    spindleTestStarted = bench.clock.NowMs();
    Next();
  }
  static bool IsTestPage(int32_t p) { return p == 112 || p == 114 || p == 119; }
  bool HistoryHasATest() const {
    return std::any_of(gWizardHistory.begin(), gWizardHistory.end(), IsTestPage);
  }

  LinkBench bench;
  // The controller's generation: its capability flags and the version bytes
  // it answers, which the link takes the generation from.
  int32_t generation = kIntermediate;
  std::array<uint8_t, 2> version{2, 10};
  // The link clock's time when Next started the spindle test.
  int64_t spindleTestStarted = 0;
  std::unique_ptr<ZarnMachineThread> machine;
  RecordingHost host;
  std::unique_ptr<WizardController> wizard;
  FixedSerialDevices serialDevices;
  ScopedPort<SerialDeviceLister> serialScope{SerialDeviceListerPort(), &serialDevices};
};

TEST_F(Commissioning, TheMainRoadEndsOnTheSuccessPageAndASecondRunKeepsTheAnswers) {
  Start();
  wizard->StartCommissioning();
  ASSERT_EQ(gWizardPage, 100);
  ASSERT_NE(W().HintBubble(), nullptr);
  EXPECT_TRUE(W().HintBubble()->isVisible());
  EXPECT_FALSE(W().CmdBack->isVisible());
  Next();
  ASSERT_EQ(gWizardPage, 101);
  EXPECT_TRUE(W().Option[0]->isChecked());
  NextUntil(104);
  EXPECT_EQ(W().Combo[0]->count(), 10);
  EXPECT_EQ(W().Combo[0]->currentText(), "Modell 1");
  Next();
  ASSERT_EQ(gWizardPage, 106);  // Modell 1 is asked for its serial number
  EXPECT_EQ(gWizardModel, "Modell 1");
  NextUntil(107);
  Choose(1);  // "grüne LED AUS"
  NextUntil(109);
  ASSERT_EQ(W().Combo[0]->count(), 4);
  // Each entry with the device behind its number.
  EXPECT_EQ(W().Combo[0]->itemText(0).toStdString(), "COM1 (oder USB) (" + bench.pty->SlavePath() + ")");
  EXPECT_EQ(W().Combo[0]->itemText(3).toStdString(), "COM4 (oder USB) (kein Gerät)");
  Next();
  EXPECT_EQ(gWizardPort, 1);
  WaitFor(126);
  EXPECT_EQ(gWizardControllerFound, -1);
  EXPECT_EQ(gWizardPort1Tried, -1);
  Next();
  WaitFor(118);
  EXPECT_EQ(gWizardTestStopped, 0);
  NextUntil(128);  // universal spindle: 116, 117, 129, 123
  Next();
  WaitFor(120);
  EXPECT_EQ(gWizardSpindleRelay, 6);
  EXPECT_EQ(gZarnOutputFlags, 255);
  Next();  // "Ja"
  ASSERT_EQ(gWizardPage, 130);
  EXPECT_FALSE(HistoryHasATest()) << ::testing::PrintToString(gWizardHistory);
  // Back from 120 went to 128, not to the test.
  Choose(1);  // "verwerfen"
  Next();
  EXPECT_FALSE(wizard->IsOpen());
  EXPECT_FALSE(host.tools[2202]);
  EXPECT_TRUE(host.tools[2001]);

  wizard->StartCommissioning();
  NextUntil(107);
  EXPECT_TRUE(W().Option[1]->isChecked());
  NextUntil(109);
  EXPECT_EQ(W().Combo[0]->currentIndex(), 0);
}

TEST_F(Commissioning, CancelOnEveryPageLeadsToTheAbortPageAndBack) {
  Start();
  wizard->StartCommissioning();
  gWizardModel = "Modell 1";
  for (int32_t page : {100, 101, 115, 102, 104, 106, 111, 105, 125, 107, 108, 109, 127, 110, 126, 124, 118, 116, 117,
                       129, 123, 128, 120}) {
    SCOPED_TRACE(page);
    ShowWizardPage(*wizard, page);
    ASSERT_EQ(gWizardPage, page);
    ASSERT_TRUE(W().CmdAbbrechen->isVisible());
    const size_t before = gWizardHistory.size();
    W().CmdAbbrechen->click();
    ASSERT_EQ(gWizardPage, 131);
    EXPECT_EQ(W().HintBubble(), nullptr);
    EXPECT_FALSE(W().CmdNext->isVisible());
    EXPECT_EQ(W().TopLabel[1]->text(), "(131)");
    W().CmdBack->click();
    EXPECT_EQ(gWizardPage, page);
    EXPECT_EQ(gWizardHistory.size(), before);
  }
  W().CmdAbbrechen->click();
  ASSERT_EQ(gWizardPage, 131);
  EXPECT_EQ(W().CmdAbbrechen->toolTip(), "hier klicken um Wizard zu beenden");
  W().CmdAbbrechen->click();
  EXPECT_FALSE(wizard->IsOpen());
  EXPECT_TRUE(host.tools[2001]);
  EXPECT_FALSE(host.tools[2202]);
}

TEST_F(Commissioning, TheHotlinePagesOpenTheSupportTopicAndEndOnNext) {
  Start();
  wizard->StartCommissioning();
  for (int32_t page : {103, 113, 122, 113}) {
    SCOPED_TRACE(page);
    host.calls.clear();
    ShowWizardPage(*wizard, page);
    EXPECT_EQ(host.calls, std::vector<std::string>{"topic 9999"});
    EXPECT_FALSE(W().CmdAbbrechen->isVisible());
    EXPECT_EQ(W().CmdNext->toolTip(), "hier klicken um Wizard zu beenden");
  }
  Next();
  EXPECT_FALSE(wizard->IsOpen());
}

TEST_F(Commissioning, FailingPortsLeadBackToTheChoiceUntilAllFourFailed) {
  Start(2, false);
  wizard->StartCommissioning();
  ShowWizardPage(*wizard, 109);
  // No list entry chosen: port 0, which no device answers for and nothing marks.
  W().Combo[0]->setCurrentIndex(-1);
  Next();
  EXPECT_EQ(gWizardPort, 0);
  WaitFor(127);
  EXPECT_FALSE(gWizardPort1Tried);
  for (int port = 1; port <= 4; ++port) {
    SCOPED_TRACE(port);
    Next();
    ASSERT_EQ(gWizardPage, 109);
    W().Combo[0]->setCurrentIndex(port - 1);
    Next();
    EXPECT_EQ(gWizardPort, port);
    WaitFor(port < 4 ? 127 : 113);
    EXPECT_EQ(gWizardControllerFound, 0);
    EXPECT_FALSE(HistoryHasATest());
  }
  // Back from the hotline goes to the choice, not into the test.
  W().CmdBack->click();
  EXPECT_EQ(gWizardPage, 109);
  EXPECT_EQ(W().Combo[0]->currentIndex(), 3);
}

// The page that leads back to the choice says why the chosen port did not
// open, and grows by the lines that takes.
TEST_F(Commissioning, APortWithoutADeviceSaysSoOnThePageThatLeadsBack) {
  Start();
  wizard->StartCommissioning();
  ShowWizardPage(*wizard, 109);
  W().Combo[0]->setCurrentIndex(1);
  Next();
  WaitFor(127);
  ASSERT_TRUE(W().FrageLabel[1]->isVisible());
  const std::string problem = W().FrageLabel[1]->text().toStdString();
  EXPECT_EQ(problem.rfind("COM 2: Es ist kein serielles Gerät angeschlossen.\n", 0), 0u) << problem;
  EXPECT_NE(problem.find("[SerialDevices]"), std::string::npos);
  const QRect label = W().FrageLabel[1]->geometry();
  EXPECT_GE(label.height(), W().FrageLabel[1]->heightForWidth(label.width()));
  EXPECT_GT(W().height(), 142);
  const int labelBottom = W().FrageLabel[1]->mapTo(&W(), QPoint(0, label.height())).y();
  EXPECT_GE(W().CmdNext->mapTo(&W(), QPoint(0, 0)).y(), labelBottom);
  // Back on the choice, the port that answers shows no such text.
  Next();
  ASSERT_EQ(gWizardPage, 109);
  EXPECT_FALSE(W().FrageLabel[1]->text().contains("SerialDevices"));
}

TEST_F(Commissioning, AControllerAnsweringOnlyTheSecondAttemptIsFound) {
  Start();
  bench.peer.Inject({PeerFault::kSilence, 17});
  wizard->StartCommissioning();
  ShowWizardPage(*wizard, 109);
  Next();
  WaitFor(126);
  EXPECT_EQ(gWizardControllerFound, -1);
}

// The port test connects as the program does: the newest generation's
// controller starts its machining-time total again from 0, an older one's
// total stays as it was.
struct MachiningTimeCase {
  const char* name;
  int32_t flags;
  std::array<uint8_t, 2> version;
  double total;  // after the test
};

void PrintTo(const MachiningTimeCase& c, std::ostream* os) { *os << c.name; }

class PortTestMachiningTime : public Commissioning, public ::testing::WithParamInterface<MachiningTimeCase> {};

TEST_P(PortTestMachiningTime, ThePortTestClearsTheTotalOfTheNewestGenerationOnly) {
  generation = GetParam().flags;
  version = GetParam().version;
  Start();
  bench.UseLinkUploads();  // the program's own, which keep the total
  gMachiningTime = 4321.5;
  wizard->StartCommissioning();
  ShowWizardPage(*wizard, 109);
  Next();
  WaitFor(126);
  EXPECT_EQ(gWizardControllerFound, -1);
  EXPECT_EQ(gMachiningTime, GetParam().total);
}

INSTANTIATE_TEST_SUITE_P(Generations, PortTestMachiningTime,
                         ::testing::Values(MachiningTimeCase{"Newest", kNewest, {5, 17}, 0},
                                           MachiningTimeCase{"Intermediate", kIntermediate, {2, 10}, 4321.5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Commissioning, AControllerAnsweringOnlyTheFirstAttemptIsNotFound) {
  Start(2, true, nullptr, 1);
  wizard->StartCommissioning();
  ShowWizardPage(*wizard, 109);
  Next();
  WaitFor(127);
  EXPECT_EQ(gWizardControllerFound, 0);
}

TEST_F(Commissioning, AControllerInItsEmergencyStopLeadsToTheSwitchCheck) {
  Start();
  bench.peer.SetHandshake(PeerHandshake::kCanEmergency, 0, 2);
  wizard->StartCommissioning();
  ShowWizardPage(*wizard, 109);
  Next();
  WaitFor(110);
  EXPECT_EQ(gWizardTestStopped, -1);
  EXPECT_FALSE(HistoryHasATest());
  EXPECT_TRUE(W().Option[0]->isChecked());  // "neuer Versuch"
}

TEST_F(Commissioning, HomingOutcomes) {
  struct Case {
    const char* name;
    bool fault;
    bool stop;
    int32_t next;
    bool fourthAxis = false;
  };
  // The commands of the undisturbed runs, in order of their text: the test
  // homes X, Y and Z, so a fourth axis on the machine adds none.
  std::map<bool, std::vector<std::string>> sent;
  for (const Case& c : {Case{"normal run", false, false, 118}, Case{"controller error", true, false, 124},
                        Case{"stop button", false, true, 124}, Case{"normal run, fourth axis", false, false, 118, true}}) {
    SCOPED_TRACE(c.name);
    Start(c.stop ? 3000 : 2);
    // The run's reply time-outs must not depend on how busy the machine is.
    bench.clock.RunInRealTime();
    bench.Assume(kIntermediate);
    gUAxisInstalled = c.fourthAxis ? -1 : 0;
    wizard->StartCommissioning();
    gWizardModel = "Modell 3";
    ShowWizardPage(*wizard, 126);
    if (c.fault) bench.peer.Inject({PeerFault::kCan});
    Next();
    ASSERT_EQ(gWizardPage, 114);
    EXPECT_TRUE(W().NotAusHome->isVisible());
    EXPECT_FALSE(W().CmdNext->isVisible());
    EXPECT_FALSE(W().CmdAbbrechen->isVisible());
    // Navigation is refused while the run goes on.
    wizard->Cancel();
    wizard->Back();
    EXPECT_EQ(gWizardPage, 114);
    if (c.stop) {
      ASSERT_TRUE(WizardEventually([&] { return bench.peer.BytesFromHost() >= 2; }));
      W().NotAusHome->click();
    }
    WaitFor(c.next);
    if (!c.fault && !c.stop) {
      std::istringstream log(DecodedCommands(bench.peer));
      std::vector<std::string>& lines = sent[c.fourthAxis];
      for (std::string line; std::getline(log, line);) lines.push_back(line);
      std::sort(lines.begin(), lines.end());
    }
    EXPECT_EQ(gWizardTestStopped, 0);
    EXPECT_FALSE(HistoryHasATest());
    if (c.next == 124) {
      // "_HomeLaufNeutral.gif" for a model that is no portal.
      EXPECT_EQ(W().height() - W().PageGrowth(), 518);
      W().CmdBack->click();
      EXPECT_EQ(gWizardPage, 126);
    }
    wizard.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    machine.reset();
    bench.peer.Stop();
    ResetWizardState();
  }
  gUAxisInstalled = 0;
  ASSERT_FALSE(sent[false].empty());
  EXPECT_EQ(sent[true], sent[false]);
}

// Every loss of the stop button's focus ends the homing test: the window
// losing its activation to another window, or closed. The axes stand long
// before the run's motion would end, the host keeps where they stand, and
// the page after a stop follows in the window, which the close leaves open.
TEST_F(Commissioning, TheWindowsLossOrCloseStopsTheHoming) {
  struct Case {
    const char* name;
    bool close;
  };
  for (const Case& c : {Case{"closed", true}, Case{"deactivated", false}}) {
    SCOPED_TRACE(c.name);
    Start(8000);
    bench.clock.RunInRealTime();
    bench.Assume(kIntermediate);
    wizard->StartCommissioning();
    ShowWizardPage(*wizard, 126);
    Next();
    ASSERT_EQ(gWizardPage, 114);
    ASSERT_TRUE(WizardEventually([&] { return bench.peer.MotionRunning(); }));
    ASSERT_TRUE(WizardEventually([&] { return W().isActiveWindow(); })) << "the test page is the active window";
    QWidget other;
    if (c.close) {
      W().close();
    } else {
      other.show();
      other.activateWindow();
    }
    ASSERT_TRUE(WizardEventually([&] { return !bench.peer.MotionRunning(); }, 4000));
    WaitFor(124);
    EXPECT_TRUE(W().isVisible());
    EXPECT_TRUE(bench.peer.WaitIdle());
    const auto at = bench.peer.Position();
    for (size_t a = 0; a < 3; ++a)
      EXPECT_EQ(gZarnMachinePos[a], static_cast<int32_t>(std::floor(at[a] * gAxisTravelPerStep[a] + 0.5))) << a;
    EXPECT_TRUE(bench.peer.Violations().empty()) << ::testing::PrintToString(bench.peer.Violations());
    wizard.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    machine.reset();
    bench.peer.Stop();
    ResetWizardState();
  }
}

// Each spindle that is tested is switched on by its own relay and off again,
// and the relay found is the answer the save takes: 6 for the universal
// spindle, 2 for the high-frequency and the three-phase spindle.
TEST_F(Commissioning, TheSpindleTestSwitchesTheRelayOnAndOffAgain) {
  struct Row {
    const char* kind;
    const char* on;  // the output byte with the relay on, as this generation takes it
    int16_t relay;
  };
  const Row rows[] = {
      {"Metabo", "40: 7F", 6},  // 0xDF
      {"Schnellfrequenzspindel", "40: F7", 2},
      {"Drehstromspindel", "40: F7", 2},
  };
  Start();
  bench.Assume(kIntermediate);
  wizard->StartCommissioning();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.kind);
    // The other relay's answer from an earlier test.
    gWizardSpindleRelay = static_cast<int16_t>(row.relay == 6 ? 2 : 6);
    gWizardSpindleKind = row.kind;
    ShowWizardPage(*wizard, 128);
    bench.peer.ClearLogs();
    spindleTestStarted = bench.clock.NowMs();
    Next();
    ASSERT_EQ(gWizardPage, 119);
    EXPECT_TRUE(W().NotAusSpindel->isVisible());
    WaitFor(120);
    const std::string log = DecodedCommands(bench.peer);
    const size_t on = log.find(row.on);
    const size_t off = log.find("40: FF");
    ASSERT_NE(on, std::string::npos) << log;
    ASSERT_NE(off, std::string::npos) << log;
    EXPECT_LT(on, off);
    // The motor runs its 3500 ms on the link's clock before the question comes.
    EXPECT_GE(bench.clock.NowMs() - spindleTestStarted, 3500);
    EXPECT_EQ(gWizardSpindleRelay, row.relay);
    EXPECT_EQ(gWizardSavedOutputs, 255);
    W().CmdBack->click();
    EXPECT_EQ(gWizardPage, 128);
  }
}

TEST_F(Commissioning, TheStopButtonSwitchesTheSpindleOffAtOnceAndTheTestRunsOn) {
  ToTheSpindleTest("Metabo");
  ASSERT_TRUE(WizardEventually([&] { return DecodedCommands(bench.peer).find("40: 7F") != std::string::npos; }));
  W().NotAusSpindel->click();
  ASSERT_TRUE(WizardEventually([&] { return DecodedCommands(bench.peer).find("40: FF") != std::string::npos; }));
  // The test still waits its time out before page 120.
  EXPECT_EQ(gWizardPage, 119);
  WaitFor(120);
  EXPECT_EQ(DecodedCommands(bench.peer), "40: 7F\n40: FF\n40: FF\n");
  EXPECT_EQ(gWizardSpindleRelay, 6);
}

TEST_F(Commissioning, ModelsWithoutTheSerialNumberQuestionPassPage106Over) {
  Start();
  wizard->StartCommissioning();
  // Only "Modell 1" and "Modell 4" are asked for their serial number.
  for (int model = 1; model <= 10; ++model) {
    SCOPED_TRACE(model);
    ShowWizardPage(*wizard, 104);
    W().Combo[0]->setCurrentIndex(model - 1);
    Next();
    EXPECT_EQ(gWizardPage, model == 1 || model == 4 ? 106 : 111);
    W().CmdBack->click();
    ASSERT_EQ(gWizardPage, 104);
  }
  ShowWizardPage(*wizard, 104);
  W().Combo[0]->setCurrentIndex(1);
  Next();
  ASSERT_EQ(gWizardPage, 111);
  EXPECT_EQ(gWizardModel, "Modell 2");
  EXPECT_EQ(gWizardSerialNumber, -1);
  EXPECT_EQ(gWizardHistory.back(), 104);
  W().CmdBack->click();
  EXPECT_EQ(gWizardPage, 104);
  EXPECT_EQ(W().Combo[0]->currentIndex(), 1);
}

// A page 119 that tests nothing keeps the relay of the last completed test
// (here relay 6 from an earlier one): the save takes that.
TEST_F(Commissioning, SpindleKindsWithoutATestMoveOnAtOnce) {
  Start();
  wizard->StartCommissioning();
  gWizardSpindleRelay = 6;
  for (const char* kind : {"Andere", "", "metabo"}) {
    SCOPED_TRACE(kind);
    gWizardSpindleKind = kind;
    ShowWizardPage(*wizard, 128);
    bench.peer.ClearLogs();
    Next();
    WaitFor(120);
    EXPECT_EQ(gWizardSpindleRelay, 6);
    EXPECT_EQ(DecodedCommands(bench.peer), "");
  }
  // The relay on already: nothing switched either.
  gWizardSpindleKind = "Drehstromspindel";
  gZarnOutputFlags = 0xFD;
  ShowWizardPage(*wizard, 128);
  bench.peer.ClearLogs();
  Next();
  WaitFor(120);
  EXPECT_EQ(gWizardSpindleRelay, 6);
  EXPECT_EQ(DecodedCommands(bench.peer), "");
}

TEST_F(Commissioning, ASpindleThatCannotBeSwitchedOffLeadsToTheHotlineWithAWarning) {
  ToTheSpindleTest("Schnellfrequenzspindel");
  ASSERT_TRUE(WizardEventually([&] { return DecodedCommands(bench.peer).find("40: ") != std::string::npos; }));
  bench.peer.Stop();
  WaitFor(122);
  EXPECT_EQ(gWizardSpindleOffFailed, -1);
  EXPECT_TRUE(W().FrageLabel[1]->isVisible());
  EXPECT_NE(W().FrageLabel[1]->text().indexOf("NOT-AUS"), -1);
  EXPECT_EQ(gZarnOutputFlags, 255);
}

TEST_F(Commissioning, PortsOutsideTheTableHaveNoDevice) {
  Start();
  const std::string line = bench.qtPort->CommPort();
  for (int16_t port : {0, 5, -3}) {
    gSerialPort = port;
    gZarnConnected = -1;
    EXPECT_EQ(ConnectForManualControl(), 0) << port;
    EXPECT_EQ(bench.qtPort->CommPort(), line) << port;
  }
  gSerialPort = 1;
  EXPECT_EQ(ZarnSerialDeviceOf(0), "");
  EXPECT_EQ(ZarnSerialDeviceOf(5), "");
  EXPECT_EQ(ZarnSerialDeviceOf(-1), "");
  EXPECT_EQ(ZarnSerialDeviceOf(1), line);
  EXPECT_EQ(ZarnSerialDeviceOf(2), "");
}

// Pictures of the commissioning pages for looking at them on a real
// display: runs only when ZARN_WIZARD_SHOTS names a folder for the PNGs.
TEST_F(Commissioning, PicturesOfThePages) {
  const char* out = std::getenv("ZARN_WIZARD_SHOTS");
  if (out == nullptr) GTEST_SKIP() << "set ZARN_WIZARD_SHOTS to a folder to take the pictures";
  bench.folders.CopySourceResources("wizard");
  QLabel backdrop;
  backdrop.setStyleSheet("background: rgb(250, 250, 246);");
  backdrop.setGeometry(0, 0, 1200, 800);
  backdrop.show();
  Start(3000, true, &backdrop);
  auto shoot = [&](int page, int settleMs = 300) {
    for (int i = 0; i < settleMs / 10; ++i) {
      QCoreApplication::processEvents();
      QThread::msleep(10);
    }
    EXPECT_EQ(gWizardPage, page);
    const QPixmap screen = QGuiApplication::primaryScreen()->grabWindow(0);
    EXPECT_TRUE(screen.save(QString("%1/commissioning_%2.png").arg(out).arg(page)));
  };
  wizard->StartCommissioning();
  shoot(100);
  NextUntil(104);
  W().Combo[0]->setCurrentIndex(6);
  shoot(104);
  NextUntil(105);
  shoot(105);
  NextUntil(109);
  shoot(109);
  // The first attempt meets a silent controller, so the page stays a while.
  bench.peer.Inject({PeerFault::kSilence, 17});
  Next();
  shoot(112, 100);
  WaitFor(126);
  Next();
  shoot(114, 200);
  W().NotAusHome->click();
  WaitFor(124);
  gWizardSpindleKind = "Metabo";
  ShowWizardPage(*wizard, 128);
  Next();
  shoot(119, 150);
  WaitFor(120);
  ShowWizardPage(*wizard, 130);
  shoot(130);
  W().CmdBack->click();
  W().CmdAbbrechen->click();
  shoot(131);
  wizard.reset();
}

}  // namespace
