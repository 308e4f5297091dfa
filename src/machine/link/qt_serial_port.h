// The serial port of the machine link on QSerialPort: any device path, no
// flow control (bytes 17 and 19 are data), usable without a running event loop.
#pragma once
#include <QSerialPort>
#include <string>

#include "machine/link/link_env.h"

class QtZarnSerialPort final : public ZarnSerialPort {
 public:
  QtZarnSerialPort();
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

 private:
  bool Apply();
  QSerialPort port_;
  std::string device_;
  std::string settings_ = "28800,n,8,1";
};
