// Little-endian encoding of record fields. Everything that goes to a file or to
// the controller passes through these helpers, field by field, so the layouts
// don't depend on the host's byte order or on struct padding.
#pragma once
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <type_traits>

class ByteSink {
 public:
  explicit ByteSink(uint8_t* out) : p_(out) {}
  template <typename T>
  void operator()(const T& v) {
    if constexpr (std::is_same_v<T, float>) {
      PutUnsigned(std::bit_cast<uint32_t>(v), 4);
    } else if constexpr (std::is_same_v<T, double>) {
      PutUnsigned(std::bit_cast<uint64_t>(v), 8);
    } else if constexpr (std::is_integral_v<T> || std::is_same_v<T, char16_t>) {
      PutUnsigned(static_cast<uint64_t>(static_cast<std::make_unsigned_t<T>>(v)), sizeof(T));
    } else {
      for (const auto& e : v) (*this)(e);  // fixed arrays
    }
  }
  uint8_t* position() const { return p_; }

 private:
  void PutUnsigned(uint64_t v, size_t n) {
    for (size_t i = 0; i < n; ++i) *p_++ = static_cast<uint8_t>(v >> (8 * i));
  }
  uint8_t* p_;
};

class ByteSource {
 public:
  explicit ByteSource(const uint8_t* in) : p_(in) {}
  template <typename T>
  void operator()(T& v) {
    if constexpr (std::is_same_v<T, float>) {
      v = std::bit_cast<float>(static_cast<uint32_t>(GetUnsigned(4)));
    } else if constexpr (std::is_same_v<T, double>) {
      v = std::bit_cast<double>(GetUnsigned(8));
    } else if constexpr (std::is_integral_v<T> || std::is_same_v<T, char16_t>) {
      v = static_cast<T>(static_cast<std::make_unsigned_t<T>>(GetUnsigned(sizeof(T))));
    } else {
      for (auto& e : v) (*this)(e);
    }
  }
  const uint8_t* position() const { return p_; }

 private:
  uint64_t GetUnsigned(size_t n) {
    uint64_t v = 0;
    for (size_t i = 0; i < n; ++i) v |= static_cast<uint64_t>(*p_++) << (8 * i);
    return v;
  }
  const uint8_t* p_;
};

// Every record type R provides `template <class Self, class F> static void
// Fields(Self&, F&&)` visiting its fields in file order (Self is R or const R);
// these two turn that into bytes.
template <typename R>
void EncodeRecord(const R& rec, uint8_t* out) {
  ByteSink sink(out);
  R::Fields(rec, [&](const auto& f) { sink(f); });
}

template <typename R>
void DecodeRecord(const uint8_t* in, R& rec) {
  ByteSource src(in);
  R::Fields(rec, [&](auto& f) { src(f); });
}

// Scalar helpers for the few places that write single values.
inline void PutI16LE(uint8_t* p, int16_t v) { ByteSink sink(p); sink(v); }
inline void PutI32LE(uint8_t* p, int32_t v) { ByteSink sink(p); sink(v); }
inline int16_t GetI16LE(const uint8_t* p) { int16_t v = 0; ByteSource src(p); src(v); return v; }
inline int32_t GetI32LE(const uint8_t* p) { int32_t v = 0; ByteSource src(p); src(v); return v; }
