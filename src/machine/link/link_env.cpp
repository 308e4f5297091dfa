// Clock, device binding and stop request of the controller link.
#include "machine/link/link_env.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

#include "machine/missing_port.h"

namespace {

class SteadyClock final : public LinkClock {
 public:
  int64_t NowMs() override {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
  }
};

// What a link without devices talks to: nothing opens, nothing answers.
class NoSerialPort final : public ZarnSerialPort {
 public:
  void SetCommPort(const std::string&) override {}
  std::string CommPort() const override { return ""; }
  void SetSettings(const std::string&) override {}
  std::string Settings() const override { return ""; }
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
};

class NoHidBackend final : public HidBackend {
 public:
  std::vector<HidDeviceInfo> Enumerate() override { return {}; }
  std::unique_ptr<HidDevice> Open(const std::string&) override { return nullptr; }
};

std::atomic<int> gStop{0};
// How many requests a wait has taken, so a routine can tell that one of its waits took one.
std::atomic<uint64_t> gStopsTaken{0};
// Counts the wakes of WakeZarnWaits, so a sleep sees one that came while it
// slept. No reset: a sleep compares it only with its own value at the sleep's
// start, so what earlier tests counted changes nothing.
std::atomic<uint64_t> gWaitWakes{0};
std::mutex gStopMutex;
std::condition_variable gStopCv;

}  // namespace

void LinkClock::Sleep(int64_t linkMs) { SleepUntilZarnStop(RealMs(linkMs)); }

LinkClock& SteadyLinkClock() {
  static SteadyClock clock;
  return clock;
}

ZarnLinkDevices::ZarnLinkDevices(LinkClock& c, ZarnSerialPort& s, HidBackend& h)
    : clock(c), serial(s), hid(h) {
  gBoundZarnDevices = this;
}

ZarnLinkDevices::ZarnLinkDevices(LinkClock& c, ZarnSerialPort& s, HidBackend& h, Unbound)
    : clock(c), serial(s), hid(h) {}

ZarnLinkDevices::~ZarnLinkDevices() {
  ZarnLinkDevices* self = this;
  gBoundZarnDevices.compare_exchange_strong(self, nullptr);
}

ZarnLinkDevices& UnboundZarnDevices() {
  ReportMissingZarnPort("link devices");
  static NoSerialPort noSerial;
  static NoHidBackend noHid;
  static ZarnLinkDevices none(SteadyLinkClock(), noSerial, noHid, ZarnLinkDevices::Unbound{});
  return none;
}

HidBackend& ZarnHid() { return ZarnDevices().hid; }

int64_t ZarnTickCount() {
  ZarnLinkDevices* d = gBoundZarnDevices.load();
  return d ? d->clock.NowMs() : SteadyLinkClock().NowMs();
}

void RequestZarnStop(ZarnStopKind kind) {
  int expected = gStop.load();
  // An emergency stop outranks a plain one that is still pending.
  while (static_cast<int>(kind) > expected &&
         !gStop.compare_exchange_weak(expected, static_cast<int>(kind))) {
  }
  {
    std::lock_guard<std::mutex> lock(gStopMutex);
  }
  gStopCv.notify_all();
  if (ZarnLinkDevices* d = gBoundZarnDevices.load()) d->serial.Wake();
}

bool ZarnStopRequested() { return gStop.load() != 0; }

void WakeZarnLineWait() {
  if (ZarnLinkDevices* d = gBoundZarnDevices.load()) d->serial.Wake();
}

void WakeZarnWaits() {
  ++gWaitWakes;
  {
    std::lock_guard<std::mutex> lock(gStopMutex);
  }
  gStopCv.notify_all();
  WakeZarnLineWait();
}

ZarnStopKind TakeZarnStopRequest() {
  // Asked between packets of a stream, nearly always with nothing pending:
  // a plain load answers that without the exchange's full barrier.
  if (gStop.load(std::memory_order_acquire) == 0) return ZarnStopKind::kNone;
  const auto kind = static_cast<ZarnStopKind>(gStop.exchange(0));
  if (kind != ZarnStopKind::kNone) ++gStopsTaken;
  return kind;
}

uint64_t ZarnStopsTaken() { return gStopsTaken.load(); }

void SleepUntilZarnStop(int64_t realMs) {
  if (realMs <= 0) return;
  const uint64_t wakes = gWaitWakes.load();
  std::unique_lock<std::mutex> lock(gStopMutex);
  gStopCv.wait_for(lock, std::chrono::milliseconds(realMs),
                   [wakes] { return gStop.load() != 0 || gWaitWakes.load() != wakes; });
}

void ResetLinkBindingState() { gBoundZarnDevices = nullptr; }
