// A serial port in memory: always open, takes every byte, never answers.
// Tests and benches derive from it and override what they watch (the bytes
// written, the looks for replies).
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/byte_stream.h"

class MemorySerialPort : public ZarnSerialPort {
 public:
  void SetCommPort(const std::string&) override {}
  std::string CommPort() const override { return "memory"; }
  void SetSettings(const std::string&) override {}
  std::string Settings() const override { return ""; }
  bool Open() override { return true; }
  bool IsOpen() const override { return true; }
  void Close() override {}
  bool Write(const uint8_t*, size_t) override { return true; }
  int32_t BytesAvailable() override { return 0; }
  int ReadByte() override { return -1; }
  int32_t BytesPending() override { return 0; }
  void ClearBuffers() override {}
  void DiscardInput() override {}
  LineWait WaitForInput(int) override { return LineWait::kTimeout; }
  void Wake() override {}
};
