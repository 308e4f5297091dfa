// libFuzzer target of the controller's replies: the input plays the
// controller on an in-process serial port. It is a list of answers, each a
// length byte and that many bytes; when the host has written and then looks
// for input, the next answer arrives (a length of 255 hangs up the line).
// The seeds are the controller's side of the link's golden conversations. The clock is virtual: a wait
// for input lets its time pass at once, so every time-out and the link
// watchdog run out without real waiting. The host connects (handshake,
// version, capabilities, the uploads), then reads positions, status after
// ESC, a command's end, encoder counters, outputs and a read command.
// Nothing may crash, and every routine must end within its bounds of link
// time.
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <string>
#include <vector>

#include "machine/link/commands.h"
#include "machine/link/connection.h"
#include "machine/link/encoders.h"
#include "machine/link/link_env.h"
#include "machine/link/outputs.h"
#include "machine/link/protocol.h"
#include "machine/link/uploads.h"
#include "machine/ports.h"
#include "machine/state.h"
#include "startup/state.h"
#include "fuzz_support.h"

namespace {

class VirtualClock final : public LinkClock {
 public:
  int64_t NowMs() override { return now; }
  int64_t RealMs(int64_t linkMs) override { return linkMs; }
  void Sleep(int64_t linkMs) override { now += linkMs > 0 ? linkMs : 0; }
  int64_t now = 1000000;
};

// The controller's side: answers released one per host write.
class ScriptedPort final : public ZarnSerialPort {
 public:
  explicit ScriptedPort(VirtualClock& clock) : clock_(clock) {}
  void Load(const uint8_t* data, size_t size) {
    answers_.clear();
    input_.clear();
    closed_ = false;
    open_ = false;
    wrote_ = false;
    for (size_t at = 0; at < size;) {
      const size_t n = data[at++];
      if (n == 255) {
        answers_.push_back({-1});
        continue;
      }
      std::vector<int> answer;
      for (size_t k = 0; k < n && at < size; ++k) answer.push_back(data[at++]);
      answers_.push_back(answer);
    }
  }
  void SetCommPort(const std::string& device) override { device_ = device; }
  std::string CommPort() const override { return device_; }
  void SetSettings(const std::string& settings) override { settings_ = settings; }
  std::string Settings() const override { return settings_; }
  bool Open() override {
    if (!closed_) open_ = true;
    return open_;
  }
  bool IsOpen() const override { return open_; }
  void Close() override { open_ = false; }
  bool Write(const uint8_t*, size_t count) override {
    if (!open_ || closed_) return false;
    written += count;
    wrote_ = true;
    return true;
  }
  int32_t BytesAvailable() override {
    Release();
    return static_cast<int32_t>(input_.size());
  }
  int ReadByte() override {
    Release();
    if (input_.empty()) return -1;
    const int b = input_.front();
    input_.pop_front();
    return b;
  }
  int32_t BytesPending() override { return 0; }
  void ClearBuffers() override { input_.clear(); }
  void DiscardInput() override { input_.clear(); }
  LineWait WaitForInput(int timeoutMs) override {
    Release();
    if (!input_.empty()) return LineWait::kInput;
    if (closed_) return LineWait::kClosed;
    clock_.now += timeoutMs > 0 ? timeoutMs : 1;
    return LineWait::kTimeout;
  }
  void Wake() override {}
  size_t written = 0;

 private:
  // The next answer, once the host has said something since the last one.
  void Release() {
    if (!input_.empty() || !wrote_ || answers_.empty()) return;
    wrote_ = false;
    for (int b : answers_.front()) {
      if (b < 0) closed_ = true;
      else input_.push_back(static_cast<uint8_t>(b));
    }
    answers_.pop_front();
  }

  VirtualClock& clock_;
  std::deque<std::vector<int>> answers_;
  std::deque<uint8_t> input_;
  std::string device_ = "/dev/fuzz";
  std::string settings_ = "28800,n,8,1";
  bool open_ = false;
  bool closed_ = false;
  bool wrote_ = false;
};

class NoHid final : public HidBackend {
 public:
  std::vector<HidDeviceInfo> Enumerate() override { return {}; }
  std::unique_ptr<HidDevice> Open(const std::string&) override { return nullptr; }
};

class QuietAlert final : public EmergencyStopAlertView {
 public:
  void ShowModal(const std::string&) override {}
};

class QuietReporter final : public ControllerErrorReporter {
 public:
  void ReportControllerError(int16_t&) override {}
};

VirtualClock gClock;
ScriptedPort gPort(gClock);
NoHid gHid;

void Setup() {
  static ManualControlView view;
  static QuietAlert alert;
  static QuietReporter reporter;
  static ZarnLinkUploads uploads;
  PrepareFuzzTarget("link-fuzz");
  InstallZarnManualView(&view);
  InstallZarnAlertView(&alert);
  InstallZarnErrorReporter(&reporter);
  InstallZarnConnectionUploads(&uploads);
  static ZarnLinkDevices devices(gClock, gPort, gHid);
}

// A routine must end within a day of link time, whatever the controller says.
void CheckBound(int64_t start) {
  if (gClock.now - start > 24LL * 3600 * 1000) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = (Setup(), true);
  (void)ready;
  ResetStartupState();
  ResetMachineState();
  TakeZarnStopRequest();
  gPort.Load(data, size);
  int64_t start = gClock.now;
  ConnectZarnController();
  CheckBound(start);
  if (gZarnConnected == 0) return 0;
  int16_t status = 0;
  start = gClock.now;
  ReadZarnPositionReport(status);
  ReadZarnStatusAfterEscape(status);
  SendZarnCommand(1, 1, status, 1);
  WaitZarnCommandDone(status, 2000);
  ZarnEncoderReadout counts;
  ReadZarnEncoderCounters(counts, status);
  int16_t value = 0;
  QueryZarnInputPort(value, status);
  QueryZarnOutputFeedback(value, status);
  std::vector<uint8_t> bytes;
  RunZarnReadCommand(ZarnCommand::kSetAxisPositions, bytes, status);  // not a read: refused
  CheckZarnLink();
  CheckBound(start);
  return 0;
}
