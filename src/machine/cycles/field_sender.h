// The fields of one motion block in the controller's order: bytes, 16-bit
// words and 24-bit counts, high byte first, each sent only while the block
// has gone through so far (the first failure stays in the status).
#pragma once
#include <cstdint>

#include "machine/link/protocol.h"

class ZarnFieldSender {
 public:
  explicit ZarnFieldSender(int16_t& status) : status_(status) {}
  void Byte(int32_t v) {
    if (status_ == 0) SendZarnByte(v & 0xFF, status_);
  }
  void Word(int32_t v) {
    if (status_ == 0) SendZarnInt16(static_cast<int16_t>(v), status_);
  }
  void Wide(int32_t v) {
    if (status_ == 0) SendZarnInt24(v, status_);
  }

 private:
  int16_t& status_;
};
