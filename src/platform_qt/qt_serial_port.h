// The serial port of the machine link on QSerialPort: any device path, no
// flow control (bytes 17 and 19 are data), used without an event loop from
// the thread that opens it; a wait blocks in poll() and Wake ends it.
#pragma once
#include <QSerialPort>
#include <atomic>
#include <chrono>
#include <memory>
#include <string>

#include "platform/byte_stream.h"

class QtZarnSerialPort final : public ZarnSerialPort {
 public:
  QtZarnSerialPort();
  ~QtZarnSerialPort() override;
  void SetCommPort(const std::string& device) override;
  std::string CommPort() const override { return device_; }
  void SetSettings(const std::string& settings) override;
  std::string Settings() const override { return settings_; }
  bool Open() override;
  bool IsOpen() const override;
  void Close() override;
  bool Write(const uint8_t* data, size_t count) override;
  int32_t BytesAvailable() override;
  int ReadByte() override;
  int32_t BytesPending() override;
  void ClearBuffers() override;
  void DiscardInput() override;
  LineWait WaitForInput(int timeoutMs) override;
  void Wake() override;

 private:
  bool Apply();
  // The bytes still in the system's output queue (0 where the device can't
  // tell, as a pseudo-terminal).
  int32_t SystemQueue() const;
  // Created on Open, in the thread that uses it; the port has no event loop.
  std::unique_ptr<QSerialPort> port_;
  std::string device_;
  std::string settings_ = "28800,n,8,1";
  int wakeFd_ = -1;
  bool lost_ = false;
  // The line itself: a byte takes its character time to leave, whatever
  // the system reports, so the written bytes keep the line busy until then.
  std::chrono::nanoseconds byteTime_{347222};
  std::chrono::steady_clock::time_point lineFreeAt_{};
};
