// The byte streams the controller link runs on: a serial line and USB HID
// devices. Plain interfaces; the system-backed ones live in platform_qt, the
// tests bring their own.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// What a wait for input on a serial line saw.
enum class LineWait { kInput, kTimeout, kWoken, kClosed };

// The serial port of the machine link.
class ZarnSerialPort {
 public:
  virtual ~ZarnSerialPort() = default;
  // Device path of the port ("/dev/ttyUSB0", a pseudo-terminal, ...).
  virtual void SetCommPort(const std::string& device) = 0;
  virtual std::string CommPort() const = 0;
  // Line settings in the form "28800,n,8,1"; applied at once when open.
  virtual void SetSettings(const std::string& settings) = 0;
  virtual std::string Settings() const = 0;
  // Opens the port when it is closed; true when it is open afterwards.
  virtual bool Open() = 0;
  virtual bool IsOpen() const = 0;
  virtual void Close() = 0;
  // Queues the bytes for sending; false when the port refuses them.
  virtual bool Write(const uint8_t* data, size_t count) = 0;
  // Received bytes waiting to be read.
  virtual int32_t BytesAvailable() = 0;
  // One received byte, -1 when none waits.
  virtual int ReadByte() = 0;
  // Bytes still waiting to go out.
  virtual int32_t BytesPending() = 0;
  // Empties the input buffer; output already written still goes out.
  virtual void ClearBuffers() = 0;
  // Reads and drops whatever input waits.
  virtual void DiscardInput() = 0;
  // Blocks up to timeoutMs (real time) until input waits, Wake is called or
  // the far end goes away (kClosed, also for every later wait until reopened).
  virtual LineWait WaitForInput(int timeoutMs) = 0;
  // Ends a WaitForInput of another thread at once; callable from any thread.
  virtual void Wake() = 0;
};

// Line settings of "28800,n,8,1"; false when the text does not parse.
struct ZarnLineSettings {
  int32_t baud = 28800;
  char parity = 'n';  // n, e, o, m, s
  int16_t dataBits = 8;
  int16_t stopBits = 1;
};
bool ParseZarnLineSettings(const std::string& text, ZarnLineSettings& out);

// A USB HID device. Reports are in the form with the report-id byte first,
// whatever the system library does with unnumbered reports.
class HidDevice {
 public:
  virtual ~HidDevice() = default;
  // Report lengths including the report-id byte.
  virtual size_t InputReportLength() const = 0;
  virtual size_t OutputReportLength() const = 0;
  // Sends one output report; false on failure.
  virtual bool WriteReport(const uint8_t* report, size_t length) = 0;
  // Takes one input report without waiting: 1 when one was read into report,
  // 0 when none is ready, -1 on failure.
  virtual int ReadReport(uint8_t* report, size_t length) = 0;
};

struct HidDeviceInfo {
  std::string path;
  uint16_t vendorId = 0;
  uint16_t productId = 0;
};

class HidBackend {
 public:
  virtual ~HidBackend() = default;
  // The HID device interfaces present now.
  virtual std::vector<HidDeviceInfo> Enumerate() = 0;
  // nullptr when the device cannot be opened for reading and writing.
  virtual std::unique_ptr<HidDevice> Open(const std::string& path) = 0;
};
