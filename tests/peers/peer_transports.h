// The program's transport interfaces played by the peer in-process: a serial
// port made of two byte channels, and USB HID devices whose first matching
// device carries the peer, one data byte per report.
#pragma once
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "controller_peer.h"
#include "platform/byte_stream.h"

// A serial port without a system device: the host's bytes go to the peer's
// channel, the peer's come back on the other; the line speed follows Settings.
class PeerSerialPort final : public ZarnSerialPort {
 public:
  PeerSerialPort();
  PeerWire& PeerEnd() { return wire_; }

  void SetCommPort(const std::string& device) override { device_ = device; }
  std::string CommPort() const override { return device_; }
  void SetSettings(const std::string& settings) override;
  std::string Settings() const override { return settings_; }
  bool Open() override;
  bool IsOpen() const override { return open_; }
  void Close() override { open_ = false; }
  bool Write(const uint8_t* data, size_t count) override;
  int32_t BytesAvailable() override;
  int ReadByte() override;
  // The serial output at the line rate (bytes per second, 0: instant), so
  // that BytesPending counts what has not gone out yet.
  void SetLineRate(unsigned bytesPerSecond) { toPeer_.SetRate(bytesPerSecond); }
  int32_t BytesPending() override { return static_cast<int32_t>(toPeer_.Unreleased()); }
  void ClearBuffers() override { toHost_.Clear(); }
  void DiscardInput() override { toHost_.Clear(); }
  LineWait WaitForInput(int timeoutMs) override;
  void Wake() override { toHost_.Wake(); }

  // A port that refuses to open (unplugged adapter).
  bool refuseOpen = false;
  // The line hangs up: writes fail, waits report the closed line.
  std::atomic<bool> unplugged{false};

 private:
  ByteChannel toPeer_, toHost_;
  ChannelWire wire_;
  std::string device_ = "peer";
  std::string settings_ = "28800,n,8,1";
  bool open_ = false;
};

struct FakeHidEntry {
  HidDeviceInfo info;
  bool carriesPeer = false;  // the first such device is wired to the peer
  size_t inputLength = 9;    // report lengths with the report-id byte
  size_t outputLength = 9;
};

class FakeHidBackend;

// The peer's end of the fake USB controller; pulling its cable makes the
// device vanish from the host's side.
class FakeHidWire final : public PeerWire {
 public:
  FakeHidWire(FakeHidBackend& backend, ByteChannel& toPeer, ByteChannel& toHost)
      : backend_(backend), in_(toPeer), out_(toHost) {}
  bool ReadByte(uint8_t& byte, int timeoutMs) override;
  void Write(const uint8_t* bytes, size_t count) override;
  void Unplug() override;

 private:
  FakeHidBackend& backend_;
  ByteChannel& in_;
  ByteChannel& out_;
};

// HID devices for the USB link. The wired device's reports carry the data byte
// at index 1; every other device is present but silent. Once the peer's
// cable is pulled the wired device is gone: it no longer enumerates, and its
// open handle fails every read and write, as hidraw does for a device that
// has left the bus.
class FakeHidBackend final : public HidBackend {
 public:
  explicit FakeHidBackend(std::vector<FakeHidEntry> devices = {});
  PeerWire& PeerEnd() { return wire_; }
  void SetDevices(std::vector<FakeHidEntry> devices) { devices_ = std::move(devices); }

  std::vector<HidDeviceInfo> Enumerate() override;
  std::unique_ptr<HidDevice> Open(const std::string& path) override;

  // Reports the host wrote, and their lengths, for the framing tests.
  std::vector<std::vector<uint8_t>> writtenReports;
  // Reports refused this many times before a write goes through.
  int busyWrites = 0;
  int enumerations = 0;
  // The wired device has left the bus (the peer unplugged, or a test).
  std::atomic<bool> vanished{false};

 private:
  friend class FakeHidHandle;
  std::vector<FakeHidEntry> devices_;
  ByteChannel toPeer_, toHost_;
  FakeHidWire wire_;
};

// The USB controller of the fake backend.
FakeHidEntry ZarnFakeHid(const std::string& path, bool carriesPeer = true);
