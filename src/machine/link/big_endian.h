// Reading values the controller sends high byte first, bounded by the
// buffer's end (the little-endian twin for records is core/records/byte_io.h).
#pragma once
#include <cstddef>
#include <cstdint>

class BigEndianReader {
 public:
  BigEndianReader(const uint8_t* bytes, size_t count) : p_(bytes), n_(count) {}
  // width bytes (1 to 4) as an unsigned value; false past the end.
  bool Unsigned(size_t width, uint32_t& value) {
    if (width == 0 || width > 4 || n_ - pos_ < width) return false;
    value = 0;
    for (size_t i = 0; i < width; ++i) value = (value << 8) | p_[pos_ + i];
    pos_ += width;
    return true;
  }
  // True when the next width bytes are all 0xFF (a value the controller leaves out).
  bool AllOnes(size_t width) const {
    if (n_ - pos_ < width) return false;
    for (size_t i = 0; i < width; ++i)
      if (p_[pos_ + i] != 0xFF) return false;
    return true;
  }
  size_t Offset() const { return pos_; }
  void Seek(size_t offset) { pos_ = offset <= n_ ? offset : n_; }

 private:
  const uint8_t* p_;
  size_t n_;
  size_t pos_ = 0;
};
