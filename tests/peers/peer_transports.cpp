// In-process serial port and HID devices for the controller peer.
#include "peer_transports.h"

#include <chrono>
#include <thread>

// Applying the stored settings here gives the wire its speed before any caller sets one.
PeerSerialPort::PeerSerialPort() : wire_(toPeer_, toHost_) { SetSettings(settings_); }

void PeerSerialPort::SetSettings(const std::string& settings) {
  settings_ = settings;
  ZarnLineSettings s;
  // Text that does not parse is still kept in settings_, but the wire's speed becomes 0.
  wire_.speed = ParseZarnLineSettings(settings, s) ? static_cast<unsigned>(s.baud) : 0u;
}

bool PeerSerialPort::Open() {
  if (refuseOpen) return false;
  open_ = true;
  return true;
}

bool PeerSerialPort::Write(const uint8_t* data, size_t count) {
  if (!open_ || unplugged) return false;
  toPeer_.Put(data, count);
  return true;
}

int32_t PeerSerialPort::BytesAvailable() { return open_ ? static_cast<int32_t>(toHost_.Count()) : 0; }

// Tells a closed or unplugged port from a timeout, and input (1) from a wake-up without input (2).
LineWait PeerSerialPort::WaitForInput(int timeoutMs) {
  if (!open_ || unplugged) return LineWait::kClosed;
  const int r = toHost_.WaitAvailable(timeoutMs);
  // The plug may be pulled during the wait, so the flag is tested again before the result counts.
  if (unplugged) return LineWait::kClosed;
  return r == 1 ? LineWait::kInput : r == 2 ? LineWait::kWoken : LineWait::kTimeout;
}

// Never waits: -1 means closed or empty, otherwise the byte as 0 to 255.
int PeerSerialPort::ReadByte() {
  uint8_t b = 0;
  if (!open_ || !toHost_.TryTake(b)) return -1;
  return b;
}

class FakeHidHandle final : public HidDevice {
 public:
  FakeHidHandle(FakeHidBackend& backend, const FakeHidEntry& entry)
      : backend_(backend), entry_(entry) {}
  size_t InputReportLength() const override { return entry_.inputLength; }
  size_t OutputReportLength() const override { return entry_.outputLength; }
  bool WriteReport(const uint8_t* report, size_t length) override {
    if (entry_.carriesPeer && backend_.vanished) return false;
    // Counts down across all handles of the backend: with 2, the next two writes fail unrecorded
    // and the third goes through.
    if (backend_.busyWrites > 0) {
      --backend_.busyWrites;
      return false;
    }
    backend_.writtenReports.emplace_back(report, report + length);
    // One report carries one byte to the peer, the one at index 1; the rest is only recorded.
    if (entry_.carriesPeer && length >= 2) backend_.toPeer_.Put(report + 1, 1);
    return true;
  }
  // Returns -1 once the device is gone, 0 when there is nothing to read, 1 for a report. The
  // length is tested before TryTake, so a buffer too short costs no byte of the stream.
  int ReadReport(uint8_t* report, size_t length) override {
    uint8_t b = 0;
    if (entry_.carriesPeer && backend_.vanished) return -1;
    if (!entry_.carriesPeer || length < 2 || !backend_.toHost_.TryTake(b)) return 0;
    for (size_t i = 0; i < length; ++i) report[i] = 0;
    report[1] = b;
    return 1;
  }

 private:
  FakeHidBackend& backend_;
  FakeHidEntry entry_;
};

bool FakeHidWire::ReadByte(uint8_t& byte, int timeoutMs) {
  if (backend_.vanished) {
    // Nothing comes any more, but the peer's loops still pass time.
    if (timeoutMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(timeoutMs));
    return false;
  }
  return in_.Take(byte, timeoutMs);
}

void FakeHidWire::Write(const uint8_t* bytes, size_t count) {
  if (!backend_.vanished) out_.Put(bytes, count);
}

void FakeHidWire::Unplug() {
  // Set before the queue is cleared, so that a later Write cannot fill it again.
  backend_.vanished = true;
  // What the host had not read yet went with the device.
  out_.Clear();
}

FakeHidBackend::FakeHidBackend(std::vector<FakeHidEntry> devices)
    : devices_(std::move(devices)), wire_(*this, toPeer_, toHost_) {}

std::vector<HidDeviceInfo> FakeHidBackend::Enumerate() {
  ++enumerations;
  std::vector<HidDeviceInfo> out;
  bool peerSeen = false;
  for (const FakeHidEntry& d : devices_) {
    // Only the first entry marked carriesPeer is the peer's device; later ones stay listed after
    // an unplug.
    const bool wired = d.carriesPeer && !peerSeen;
    peerSeen = peerSeen || d.carriesPeer;
    if (wired && vanished) continue;
    out.push_back(d.info);
  }
  return out;
}

std::unique_ptr<HidDevice> FakeHidBackend::Open(const std::string& path) {
  bool peerTaken = false;
  for (const FakeHidEntry& d : devices_) {
    if (d.info.path == path) {
      if (d.carriesPeer && !peerTaken && vanished) return nullptr;
      FakeHidEntry e = d;
      // The handle gets a changed copy: if two entries carry the peer, opening the second yields a
      // plain device whose writes are recorded but never reach the peer.
      e.carriesPeer = d.carriesPeer && !peerTaken;
      return std::make_unique<FakeHidHandle>(*this, e);
    }
    peerTaken = peerTaken || d.carriesPeer;
  }
  return nullptr;
}

FakeHidEntry ZarnFakeHid(const std::string& path, bool carriesPeer) {
  FakeHidEntry e;
  e.info = {path, 0x0E20, 0x0100};
  e.carriesPeer = carriesPeer;
  return e;
}
