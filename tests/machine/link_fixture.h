// What the controller-link tests share: recorders of the link's services, a
// clock that runs ten times faster than real time, and a fixture that puts
// the controller peer on the far end of a pseudo-terminal (the program's real
// serial port), of the USB code (fake HID devices) or of an in-process port.
#pragma once
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "controller_peer.h"
#include "machine/job_boxes.h"
#include "machine/link/link_env.h"
#include "machine/link/uploads.h"
#include "machine/ports.h"
#include "peer_transports.h"
#include "platform_qt/qt_serial_port.h"
#include "support/recording_ui.h"
#include "support/test_folders.h"

// Real time times a factor, so the one-second time-outs of the protocol take
// a fifth of a second in tests.
class ScaledClock final : public LinkClock {
 public:
  explicit ScaledClock(int factor) : factor_(factor) {}
  int64_t NowMs() override;
  int64_t RealMs(int64_t linkMs) override { return linkMs > 0 ? (linkMs + factor_ - 1) / factor_ : 0; }
  // Real time for tests whose waits must not depend on how busy the machine is.
  void RunInRealTime() { factor_ = 1; }

 private:
  std::atomic<int> factor_;
};

// A clock the test moves by hand.
class ManualClock final : public LinkClock {
 public:
  int64_t NowMs() override { return now; }
  int64_t RealMs(int64_t) override { return 0; }
  void Sleep(int64_t linkMs) override { now += linkMs; }
  int64_t now = 100000;
};

class RecordingManualView final : public ManualControlView {
 public:
  bool IsVisible() override { return visible; }
  bool IsEnabled() override { return enabled; }
  void SetControlText(const std::string& control, const std::string& text) override;
  void ShowMachineErrorBox(int16_t kind, int32_t value, const std::string& title) override;
  void ShowMachineMessage(int16_t code) override;
  void HideMachineMessage() override { events.push_back("HideMachineMessage"); }
  void DisableManualControls(int16_t mode) override;
  void EnableManualControls(int16_t mode) override;
  void ShowRealFeed(int16_t value) override;
  void ShowMachiningTime(int32_t seconds) override;
  void ShowRunningTime(int32_t seconds) override;
  void SwitchOffAllZarnRelays() override { events.push_back("SwitchOffAllZarnRelays"); }
  void SetRelayCheck(int16_t index, bool on, const std::string& toolTip) override {
    events.push_back("SetRelayCheck(" + std::to_string(index) + "," + (on ? "1" : "0") + "," + toolTip + ")");
  }
  void ResetZarnSpindleDisplay() override { events.push_back("ResetZarnSpindleDisplay"); }
  void ShowSpindlePositionField() override { events.push_back("ShowSpindlePositionField"); }
  void FocusCommandLine() override { events.push_back("FocusCommandLine"); }
  void UncheckHandwheel() override { events.push_back("UncheckHandwheel"); }
  void ReleaseCursorClip() override { events.push_back("ReleaseCursorClip"); }
  void ClipCursorToManualWindow() override { events.push_back("ClipCursorToManualWindow"); }
  bool Has(const std::string& event) const;

  bool visible = false;
  bool enabled = true;
  std::map<std::string, std::string> texts;
  std::vector<std::string> events;
};

// The recorders below are told on the machine thread; a test that waits for
// their first word while the job runs asks its count, the rest it reads once
// the job's end is in.
class RecordingAlertView final : public EmergencyStopAlertView {
 public:
  void ShowModal(const std::string& caption) override;
  void Beep() override { ++beeps; }
  size_t Count();
  std::vector<std::string> captions;
  int beeps = 0;
  // What the alert's wait ended with, last time.
  int16_t waitStatus = 0;

 private:
  std::mutex mu_;
};

// The operator's answers in order, then answer for every further question;
// the boxes and prompts asked, the prompts alone and as "title: prompt".
class ScriptedQuestion final : public ZarnOperatorQuestion {
 public:
  int16_t Ask(ZarnJobBox box, const std::string& prompt) override {
    boxes.push_back(box);
    prompts.push_back(prompt);
    asked.push_back(ZarnJobBoxTitle(box) + ": " + prompt);
    if (onAsk) onAsk();
    if (answers.empty()) return answer;
    const int16_t a = answers.front();
    answers.pop_front();
    return a;
  }
  std::vector<ZarnJobBox> boxes;
  std::vector<std::string> prompts;
  std::vector<std::string> asked;
  std::deque<int16_t> answers;
  int16_t answer = 2;  // Cancel
  // Called with each question before it is answered (a pause can be scripted).
  std::function<void()> onAsk;
};

// Reports are recorded with the text the reporter would show.
class RecordingErrorReporter final : public ControllerErrorReporter {
 public:
  void ReportControllerError(int16_t& status) override;
  size_t Count();
  std::vector<int16_t> reported;
  std::vector<std::string> shown;

 private:
  std::mutex mu_;
};

// The uploads of the connection, recorded in order and marked in the peer's
// transcript where they run.
class RecordingUploads final : public ZarnConnectionUploads {
 public:
  void UploadZarnAxisConfig(int16_t& err) override;
  void QueryZarnCAxis(int16_t& err) override;
  void SendZarnBitMask239(int16_t value, int16_t& err) override;
  void UploadZarnRampTable(int16_t level, int16_t& err) override;
  void UploadZarnCAxisServo(int16_t& err) override;
  void UploadZarnEndSwitches(int16_t& err) override;
  void UploadZarnEndLevels(int16_t& err) override;
  void UploadZarnMeasureSystem(int16_t& err) override;
  void UploadZarnHighPowerCAxisType(int16_t& err) override;
  void PresetZarnEncoderCounters(int16_t& err) override;
  void ClearZarnMachiningTime(int16_t& err) override;
  void ResetZarnCAxisServo(int16_t& err) override;
  // Records the call; true when the real upload should run next.
  bool Note(const std::string& call, int16_t& err);

  ControllerPeer* peer = nullptr;
  std::vector<std::string> calls;
  // The upload with this name fails with this status.
  std::string failing;
  int16_t failStatus = 35;
  // The link's own uploads, run after each mark when set.
  ZarnConnectionUploads* forward = nullptr;
};

// The direct moves of the cycles, recorded; the play compensation keeps the
// default bookkeeping.
class RecordingMoveOutput final : public ZarnMoveOutput {
 public:
  void StreamZarnMove(int16_t axisMask, int16_t relative, int16_t atFeed, int32_t x, int32_t y, int32_t z,
                      int32_t u, int16_t& status) override;
  void SendZarnBacklashMove(int16_t axisMask, int16_t xNegative, int16_t yNegative, int16_t zNegative,
                            int16_t& err) override;
  std::vector<std::string> calls;
  // The move with this index (0 the first) fails with failStatus; a hook
  // runs before each move (an abort requested from outside, say).
  int failAt = -1;
  int16_t failStatus = 35;
  std::function<void(int index)> beforeMove;
};

// Link milliseconds per real millisecond in the tests.
constexpr int kLinkTimeScale = 5;

enum class LinkWire { kPty, kHid, kChannel };
std::string LinkWireName(const ::testing::TestParamInfo<LinkWire>& info);

// Everything a link test needs; the peer is configured by the test before Start.
class LinkBench {
 public:
  explicit LinkBench(LinkWire wire);
  ~LinkBench();
  // Starts the peer with this configuration and installs the transports.
  void Start(const PeerConfig& config);
  // Gives the link the capability set of a generation without a handshake.
  void Assume(int32_t flags);
  // Starts the peer as the generation of these capability flags (the rest of
  // its configuration as given) and gives the link the same set.
  void StartAs(int32_t flags, PeerConfig config = {});
  // The connection's uploads go to the controller, marked in the transcript.
  void UseLinkUploads() { uploads.forward = &linkUploads; }
  std::vector<std::string> Violations() { return peer.Violations(); }

  // A controller error file in the test's program folder: line n is "E<n>"
  // (1 to 250).
  void WriteControllerErrorFile();

  LinkWire wire;
  TestFolders folders;
  ControllerPeer peer;
  RecordingUi ui;
  RecordingManualView view;
  RecordingAlertView alert;
  RecordingErrorReporter reporter;
  RecordingUploads uploads;
  RecordingMoveOutput moves;
  // The link's uploads behind the recorder (UseLinkUploads).
  ZarnLinkUploads linkUploads;
  ScaledClock clock{kLinkTimeScale};
  std::vector<std::pair<int16_t, std::string>> statusMessages;

  std::unique_ptr<PtyWire> pty;
  std::unique_ptr<QtZarnSerialPort> qtPort;
  std::unique_ptr<PeerSerialPort> channelPort;
  std::unique_ptr<FakeHidBackend> hid;
  // The transports above, bound to the link.
  std::unique_ptr<ZarnLinkDevices> devices;
};

// The link watchdog the program starts with (the benches run with 3 s).
constexpr int32_t kProgramWatchdogMs = 60000;

// A ready link (as after a connection) to a controller of the intermediate
// generation (0x0E17) whose moves take motionMs, under the program's own
// watchdog; travels of 1,000 mm, jogs from their first step.
void StartReadyLink(LinkBench& bench, int motionMs = 2);

// The window thread of the tests: posted calls run in the Qt event loop of
// the test's thread.
class TestWindowThread final : public ZarnWindowThread {
 public:
  void Post(std::function<void()> call) override;
  bool IsCurrent() override;
};

// Runs call with the program's own link clock (not the bench's scaled one)
// over the bench's transports, and gives the wall milliseconds it took, or
// -1 when it had not ended by limitMs and had to be stopped (a stop is then
// requested until it ends). The bench's binding is back afterwards.
int64_t WallMsOnTheLinkClock(LinkBench& bench, const std::function<void()>& call, int64_t limitMs);

// The peer's decoded commands as hex lines "40: 07".
std::string DecodedCommands(ControllerPeer& peer);

// Bounded wait for something another thread does.
template <class F>
bool Eventually(F ready, int limitMs = 3000) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
  while (std::chrono::steady_clock::now() < until) {
    if (ready()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

// The manual window's last word on the link: controls disabled for a lost
// link and the "not connected" message shown, after every reset's display.
bool ShowsTheLinkLost(const RecordingManualView& view);
