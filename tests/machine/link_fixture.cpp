// Recorders and the peer fixture of the controller-link tests.
#include "link_fixture.h"

#include "core/stores/stores.h"
#include "startup/state.h"

#include <QCoreApplication>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

#include "core/ui/posted_call.h"
#include <QThread>

#include "core/services/error_report.h"
#include "core/state.h"
#include "machine/link/connection.h"
#include "machine/link/protocol.h"
#include "machine/link/reports.h"
#include "machine/link/transport.h"
#include "machine/manual/manual_state.h"
#include "machine/settings_names.h"
#include "machine/state.h"

// Builds the bench on which the link tests run: recorders take the place of the windows, error
// reporter and uploads, and a controller peer answers on the chosen wire. The LinkBench
// constructor resets the global state and installs the recorders, Start creates the ports and
// starts the peer, and the destructor takes it all down again. Recorded calls are kept as text
// with their arguments, so tests compare strings. Link time comes from ScaledClock, the steady
// clock times factor_: with a factor of 10, 100 real milliseconds read as 1000.
int64_t ScaledClock::NowMs() {
  using namespace std::chrono;
  return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count() * factor_ / 1000;
}

void RecordingManualView::SetControlText(const std::string& control, const std::string& text) {
  texts[control] = text;
}

void RecordingManualView::ShowMachineErrorBox(int16_t kind, int32_t, const std::string& title) {
  events.push_back("ShowMachineErrorBox(" + std::to_string(kind) + ", " + title + ")");
}

void RecordingManualView::ShowMachineMessage(int16_t code) {
  events.push_back("ShowMachineMessage(" + std::to_string(code) + ")");
}

void RecordingManualView::DisableManualControls(int16_t mode) {
  events.push_back("DisableManualControls(" + std::to_string(mode) + ")");
}

void RecordingManualView::EnableManualControls(int16_t mode) {
  events.push_back("EnableManualControls(" + std::to_string(mode) + ")");
}

void RecordingManualView::ShowRealFeed(int16_t value) {
  events.push_back("ShowRealFeed(" + std::to_string(value) + ")");
}

void RecordingManualView::ShowMachiningTime(int32_t seconds) {
  events.push_back("ShowMachiningTime(" + std::to_string(seconds) + ")");
}

void RecordingManualView::ShowRunningTime(int32_t seconds) {
  events.push_back("ShowRunningTime(" + std::to_string(seconds) + ")");
}

// Compares the whole text with its arguments, so "ShowMachineMessage(3)" does not match code 2. It
// tells that the event happened, not when or how often.
bool RecordingManualView::Has(const std::string& event) const {
  for (const std::string& e : events)
    if (e == event) return true;
  return false;
}

void RecordingAlertView::ShowModal(const std::string& caption) {
  {
    // The lock ends before the wait below. Held through the wait, it would block Count in another
    // thread for as long as the alert is up.
    std::lock_guard<std::mutex> lock(mu_);
    captions.push_back(caption);
  }
  RunZarnEmergencyStopAlertWait(waitStatus);
}

size_t RecordingAlertView::Count() {
  std::lock_guard<std::mutex> lock(mu_);
  return captions.size();
}

// The call is queued for the thread of the Qt application and runs when that thread processes its
// events, so a test has to call processEvents before looking for the effect.
void TestWindowThread::Post(std::function<void()> call) {
  PostCall(QCoreApplication::instance(), std::move(call));
}

bool TestWindowThread::IsCurrent() { return QThread::currentThread() == QCoreApplication::instance()->thread(); }

// Status 181 takes its text from the switch states, any other status from the error texts. The
// text is built before the lock is taken, and both lists grow together, so equal indexes belong to
// one report.
void RecordingErrorReporter::ReportControllerError(int16_t& status) {
  std::string text = status == 181 ? BuildZarnSwitchStatusText() : GetControllerErrorText(status);
  std::lock_guard<std::mutex> lock(mu_);
  reported.push_back(status);
  shown.push_back(std::move(text));
}

size_t RecordingErrorReporter::Count() {
  std::lock_guard<std::mutex> lock(mu_);
  return reported.size();
}

// Makes the recorder of an upload whose only argument is the status. It is noted under its plain
// name and passed on only if Note returns true.
#define ZARN_RECORDED_UPLOAD(name)                 \
  void RecordingUploads::name(int16_t& err) {      \
    if (Note(#name, err)) forward->name(err);      \
  }
ZARN_RECORDED_UPLOAD(UploadZarnAxisConfig)
ZARN_RECORDED_UPLOAD(QueryZarnCAxis)
ZARN_RECORDED_UPLOAD(UploadZarnCAxisServo)
ZARN_RECORDED_UPLOAD(UploadZarnEndSwitches)
ZARN_RECORDED_UPLOAD(UploadZarnEndLevels)
ZARN_RECORDED_UPLOAD(UploadZarnMeasureSystem)
ZARN_RECORDED_UPLOAD(UploadZarnHighPowerCAxisType)
ZARN_RECORDED_UPLOAD(PresetZarnEncoderCounters)
ZARN_RECORDED_UPLOAD(ClearZarnMachiningTime)
ZARN_RECORDED_UPLOAD(ResetZarnCAxisServo)
#undef ZARN_RECORDED_UPLOAD

void RecordingUploads::SendZarnBitMask239(int16_t value, int16_t& err) {
  // The value is part of the recorded text, so a test that wants this upload to fail must name it
  // with its argument, as in "SendZarnBitMask239(3)".
  if (Note("SendZarnBitMask239(" + std::to_string(value) + ")", err)) forward->SendZarnBitMask239(value, err);
}

void RecordingUploads::UploadZarnRampTable(int16_t level, int16_t& err) {
  if (Note("UploadZarnRampTable(" + std::to_string(level) + ")", err)) forward->UploadZarnRampTable(level, err);
}

void RecordingMoveOutput::StreamZarnMove(int16_t axisMask, int16_t relative, int16_t atFeed, int32_t x, int32_t y,
                                         int32_t z, int32_t u, int16_t& status) {
  // The index counts moves from 0, so a failAt of 2 fails the third. The hook runs before the move
  // is recorded, and a failing move is recorded as well. Nothing is sent from here.
  const int index = static_cast<int>(calls.size());
  if (beforeMove) beforeMove(index);
  calls.push_back("StreamZarnMove(" + std::to_string(axisMask) + "," + std::to_string(relative) + "," +
                  std::to_string(atFeed) + "," + std::to_string(x) + "," + std::to_string(y) + "," +
                  std::to_string(z) + "," + std::to_string(u) + ")");
  status = index == failAt ? failStatus : 0;
}

void RecordingMoveOutput::SendZarnBacklashMove(int16_t axisMask, int16_t xNegative, int16_t yNegative,
                                               int16_t zNegative, int16_t& err) {
  ZarnMoveOutput::SendZarnBacklashMove(axisMask, xNegative, yNegative, zNegative, err);
}

// The status is written in either case: failStatus for the call named in failing, otherwise 0.
// True means that forward is set and may be called; without it an upload simply reports success.
// The mark places the call among the bytes in the peer's transcript.
bool RecordingUploads::Note(const std::string& call, int16_t& err) {
  calls.push_back(call);
  if (peer) peer->Mark(call);
  err = call == failing ? failStatus : 0;
  return err == 0 && forward != nullptr;
}

// GoogleTest accepts only letters, digits and underscores in these names, and each must be unique
// within its suite.
std::string LinkWireName(const ::testing::TestParamInfo<LinkWire>& info) {
  switch (info.param) {
    case LinkWire::kPty: return "SerialPty";
    case LinkWire::kHid: return "UsbHid";
    case LinkWire::kChannel: return "InProcess";
  }
  return "Unknown";
}

namespace {

// A port used while nothing is installed aborts the test program.
[[maybe_unused]] const bool kAbortOnMissingPort = setenv("ZARN_ABORT_ON_MISSING_PORT", "1", 1) == 0;

TestWindowThread gTestWindowThread;

}  // namespace

// The resets come first, so that they cannot undo the watchdog time and the installed recorders
// that follow.
LinkBench::LinkBench(LinkWire w) : wire(w) {
  ResetCoreState();
  ResetStartupState();
  ResetMachineState();
  gZarnLinkWatchdogMs = 3000;
  InstallZarnManualView(&view);
  InstallZarnAlertView(&alert);
  InstallZarnErrorReporter(&reporter);
  uploads.peer = &peer;
  InstallZarnConnectionUploads(&uploads);
  InstallZarnMoveOutput(&moves);
  InstallZarnWindowThread(&gTestWindowThread);
  SetProductionServerSender(
      [this](int16_t kind, const std::string& text) { statusMessages.emplace_back(kind, text); });
}

void LinkBench::Start(const PeerConfig& config) {
  // A bench may be started several times. The peer stops before its wire is replaced, and the
  // devices go before the port and the HID backend they were built on.
  peer.Stop();
  devices.reset();
  CloseZarnUsbDevices();
  gZarnUsbOpenStamped = false;
  peer.ClearLogs();
  peer.SetConfig(config);
  switch (wire) {
    case LinkWire::kPty:
      // The last start's port closes while its terminal is still held by its
      // wire: the serial port's lock file goes only after the port's own
      // descriptor, so a port closed last would give the terminal's number
      // up with its lock file still there, and the next program given that
      // number (another test program beside this one) could not open it:
      // its first send failed with no byte sent.
      if (qtPort) qtPort->Close();
      pty = std::make_unique<PtyWire>();
      qtPort = std::make_unique<QtZarnSerialPort>();
      qtPort->SetCommPort(pty->SlavePath());
      // With no device in the backend the USB search finds nothing, and the connection takes the
      // serial port.
      hid = std::make_unique<FakeHidBackend>();
      devices = std::make_unique<ZarnLinkDevices>(clock, *qtPort, *hid);
      peer.Start(*pty);
      break;
    case LinkWire::kHid:
      hid = std::make_unique<FakeHidBackend>(std::vector<FakeHidEntry>{ZarnFakeHid("/dev/hidraw-zarn")});
      // The serial port must not be the road here.
      channelPort = std::make_unique<PeerSerialPort>();
      channelPort->refuseOpen = true;
      devices = std::make_unique<ZarnLinkDevices>(clock, *channelPort, *hid);
      peer.Start(hid->PeerEnd());
      break;
    case LinkWire::kChannel:
      channelPort = std::make_unique<PeerSerialPort>();
      hid = std::make_unique<FakeHidBackend>();
      devices = std::make_unique<ZarnLinkDevices>(clock, *channelPort, *hid);
      peer.Start(channelPort->PeerEnd());
      break;
  }
  if (wire == LinkWire::kHid) {
    // Opened as the connection opens it, for tests that skip the handshake.
    if (OpenUsbHidDevice(0x0E20, 0x0100, 1, "")) return;
    ADD_FAILURE() << "the fake USB controller did not open";
  }
}

void LinkBench::Assume(int32_t flags) { gZarnFeatureFlags = flags; }

void LinkBench::StartAs(int32_t flags, PeerConfig config) {
  config.flags = flags;
  Start(config);
  Assume(flags);
}

// Sets the globals to a connected, ready link without running the handshake. The watchdog time set
// by the bench is replaced by the one for programs.
void StartReadyLink(LinkBench& bench, int motionMs) {
  constexpr int32_t kIntermediate = 0x0E17;
  PeerConfig c;
  c.motionMs = motionMs;
  bench.StartAs(kIntermediate, c);
  gZarnAxisTravel = {100000, 100000, 100000, 100000, 100000};
  gZarnLinkWatchdogMs = kProgramWatchdogMs;
  gZarnConnected = -1;
  gZarnLinkUp = -1;
  gZarnManualActive = -1;
  gJogStepIndex = 0;
}

void LinkBench::WriteControllerErrorFile() {
  std::string text;
  for (int n = 1; n <= 250; ++n) text += "E" + std::to_string(n) + "\r\n";
  folders.WriteFile("program/talvo75.err", text);
}

// The port closes here while its terminal still exists, for the reason given in Start. The
// recorders and the sender's lambda belong to this bench, so they are uninstalled before the
// members are destroyed. Taking the stop request keeps a pending one from reaching the next test.
LinkBench::~LinkBench() {
  peer.Stop();
  if (qtPort) qtPort->Close();
  ResetMachineState();
  ResetStartupState();
  ResetCoreState();
  TakeZarnStopRequest();
  devices.reset();
  InstallZarnManualView(nullptr);
  InstallZarnAlertView(nullptr);
  InstallZarnErrorReporter(nullptr);
  InstallZarnConnectionUploads(nullptr);
  InstallZarnMoveOutput(nullptr);
  InstallZarnWindowThread(nullptr);
  SetProductionServerSender(nullptr);
}

std::string DecodedCommands(ControllerPeer& peer) {
  std::string out;
  for (const PeerCommand& c : peer.Commands()) out += std::to_string(c.command) + ": " + HexBytes(c.params) + "\n";
  return out;
}

// Times a call in real milliseconds, with the link on the steady clock instead of the scaled one.
// A call that takes 340 ms returns 340. Once limitMs has passed, the watchdog thread asks the link
// to stop, and the result is -1 even though the call did return.
int64_t WallMsOnTheLinkClock(LinkBench& bench, const std::function<void()>& call, int64_t limitMs) {
  std::atomic<bool> done{false};
  std::atomic<bool> stopped{false};
  const auto start = std::chrono::steady_clock::now();
  std::thread watchdog([&] {
    const auto limit = start + std::chrono::milliseconds(limitMs);
    while (!done && std::chrono::steady_clock::now() < limit)
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    // The request is repeated until the call returns, so one that is taken early does not use up
    // the only chance to stop.
    while (!done) {
      stopped = true;
      RequestZarnStop(ZarnStopKind::kStop);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  });
  {
    ZarnLinkDevices real(SteadyLinkClock(), bench.devices->serial, bench.devices->hid);
    call();
  }
  const int64_t ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
  done = true;
  watchdog.join();
  // The temporary devices ended with their block, so the bench's own must be bound again for the
  // rest of the test.
  gBoundZarnDevices = bench.devices.get();
  // Done after the join, when the watchdog can no longer raise a new request.
  if (stopped) TakeZarnStopRequest();
  return stopped ? -1 : ms;
}

// Walks backwards, so the latest message event and the latest controls event decide. Message 3
// followed by HideMachineMessage gives false, and so does a list that lacks one of the two kinds.
// Older events of a kind already found are ignored.
bool ShowsTheLinkLost(const RecordingManualView& view) {
  bool message = false, controls = false;
  for (auto it = view.events.rbegin(); it != view.events.rend(); ++it) {
    if (!message && (*it == "HideMachineMessage" || it->rfind("ShowMachineMessage(", 0) == 0)) {
      if (*it != "ShowMachineMessage(3)") return false;
      message = true;
    }
    if (!controls && (it->rfind("EnableManualControls(", 0) == 0 || it->rfind("DisableManualControls(", 0) == 0)) {
      if (*it != "DisableManualControls(2)") return false;
      controls = true;
    }
  }
  return message && controls;
}
