// libFuzzer target of the controller link over USB HID: the input plays the
// controller behind a scripted HID device. Its first bytes say what the bus
// holds: the device's input and output report lengths (0 and 1 included,
// which no real device gives), how many controllers answer to the link's
// ids (0 to 3: none, one, or more than the link takes) and whether one of
// them refuses to open. Then come the answers as in controller_replies_fuzz:
// a length byte and that many bytes, the next answer released once the
// host has written; each byte arrives as one input report with the byte
// behind the report id. A length of 255 unplugs the device (its reads fail),
// 254 makes its next write fail. The clock is virtual, as there. The host
// connects and then reads positions, status after ESC, a command's end,
// encoder counters and the ports. Nothing may crash, every report the host
// writes must carry the report id 0 and a data byte, and every routine must
// end within its bounds of link time.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "machine/link/commands.h"
#include "machine/link/connection.h"
#include "machine/link/encoders.h"
#include "machine/link/link_env.h"
#include "machine/link/outputs.h"
#include "machine/link/protocol.h"
#include "machine/link/transport.h"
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

// The serial line is not there: the link runs over USB or not at all.
class NoSerial final : public ZarnSerialPort {
 public:
  void SetCommPort(const std::string& device) override { device_ = device; }
  std::string CommPort() const override { return device_; }
  void SetSettings(const std::string& settings) override { settings_ = settings; }
  std::string Settings() const override { return settings_; }
  bool Open() override { return false; }
  bool IsOpen() const override { return false; }
  void Close() override {}
  bool Write(const uint8_t*, size_t) override { return false; }
  int32_t BytesAvailable() override { return 0; }
  int ReadByte() override { return -1; }
  int32_t BytesPending() override { return 0; }
  void ClearBuffers() override {}
  void DiscardInput() override {}
  LineWait WaitForInput(int) override { return LineWait::kClosed; }
  void Wake() override {}

 private:
  std::string device_ = "/dev/fuzz", settings_ = "28800,n,8,1";
};

// What the controller says, shared by every device opened on the bus.
struct Script {
  void Load(const uint8_t* data, size_t size) {
    answers.clear();
    input.clear();
    gone = wrote = failNextWrite = false;
    for (size_t at = 0; at < size;) {
      const size_t n = data[at++];
      if (n >= 254) {
        answers.push_back({n == 255 ? -1 : -2});
        continue;
      }
      std::vector<int> answer;
      for (size_t k = 0; k < n && at < size; ++k) answer.push_back(data[at++]);
      answers.push_back(answer);
    }
  }
  // The next answer, once the host has written since the last one.
  void Release() {
    if (!input.empty() || !wrote || answers.empty()) return;
    wrote = false;
    for (int b : answers.front()) {
      if (b == -1) gone = true;
      else if (b == -2) failNextWrite = true;
      else input.push_back(static_cast<uint8_t>(b));
    }
    answers.pop_front();
  }
  std::deque<std::vector<int>> answers;
  std::deque<uint8_t> input;
  bool gone = false, wrote = false, failNextWrite = false;
  size_t inLength = 0, outLength = 0;
};

class ScriptedDevice final : public HidDevice {
 public:
  explicit ScriptedDevice(Script& script) : script_(script) {}
  size_t InputReportLength() const override { return script_.inLength; }
  size_t OutputReportLength() const override { return script_.outLength; }
  bool WriteReport(const uint8_t* report, size_t length) override {
    // The host's report: the id 0, then the byte, in its own report length.
    if (length < 2 || report[0] != 0) std::abort();
    if (script_.gone) return false;
    if (script_.failNextWrite) {
      script_.failNextWrite = false;
      return false;
    }
    script_.wrote = true;
    return true;
  }
  int ReadReport(uint8_t* report, size_t length) override {
    if (script_.gone) return -1;
    script_.Release();
    if (script_.gone) return -1;
    if (script_.input.empty()) return 0;
    // As the system library does: no more than the buffer, the id first.
    const size_t n = std::min(length, std::max<size_t>(script_.inLength, 1));
    for (size_t k = 0; k < n; ++k) report[k] = 0;
    if (n >= 2) report[1] = script_.input.front();
    script_.input.pop_front();
    return 1;
  }

 private:
  Script& script_;
};

class ScriptedBus final : public HidBackend {
 public:
  explicit ScriptedBus(Script& script) : script_(script) {}
  std::vector<HidDeviceInfo> Enumerate() override {
    std::vector<HidDeviceInfo> out;
    // A device of other ids first, which the link must pass over.
    out.push_back({"/dev/hidraw-other", 0x046D, 0xC52B});
    for (int k = 0; k < controllers; ++k)
      out.push_back({"/dev/hidraw" + std::to_string(k), kZarnUsbVendorId, kZarnUsbProductId});
    return out;
  }
  std::unique_ptr<HidDevice> Open(const std::string& path) override {
    if (refuseFirst && path == "/dev/hidraw0") return nullptr;
    if (path == "/dev/hidraw-other") return nullptr;
    return std::make_unique<ScriptedDevice>(script_);
  }
  int controllers = 1;
  bool refuseFirst = false;

 private:
  Script& script_;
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
NoSerial gSerial;
Script gScript;
ScriptedBus gBus(gScript);

void Setup() {
  static ManualControlView view;
  static QuietAlert alert;
  static QuietReporter reporter;
  static ZarnLinkUploads uploads;
  PrepareFuzzTarget("hid-fuzz");
  InstallZarnManualView(&view);
  InstallZarnAlertView(&alert);
  InstallZarnErrorReporter(&reporter);
  InstallZarnConnectionUploads(&uploads);
  static ZarnLinkDevices devices(gClock, gSerial, gBus);
}

// A routine must end within a day of link time, whatever the controller says.
void CheckBound(int64_t start) {
  if (gClock.now - start > 24LL * 3600 * 1000) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = (Setup(), true);
  (void)ready;
  if (size < 3) return 0;
  ResetStartupState();
  ResetMachineState();
  TakeZarnStopRequest();
  gScript.inLength = data[0] % 66;
  gScript.outLength = data[1] % 66;
  gBus.controllers = data[2] & 3;
  gBus.refuseFirst = (data[2] & 4) != 0;
  gScript.Load(data + 3, size - 3);
  // Far past the last open, so the link looks for its device afresh.
  gClock.now += 10000;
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
  ClearZarnIoBuffers();
  CheckZarnLink();
  CheckBound(start);
  return 0;
}
