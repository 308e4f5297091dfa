// Little-endian encoding of record fields. Everything that goes to a file or to
// the controller passes through these helpers, so the layouts don't depend on
// the host's byte order or on struct padding. Where the record in memory is
// already its file image (a little-endian host, no padding) a record is one
// copy; otherwise it goes field by field.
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
      Put(std::bit_cast<uint32_t>(v));
    } else if constexpr (std::is_same_v<T, double>) {
      Put(std::bit_cast<uint64_t>(v));
    } else if constexpr (std::is_integral_v<T> || std::is_same_v<T, char16_t>) {
      Put(static_cast<std::make_unsigned_t<T>>(v));
    } else {
      for (const auto& e : v) (*this)(e);  // fixed arrays
    }
  }
  uint8_t* position() const { return p_; }

 private:
  template <typename U>
  void Put(U v) {
    if constexpr (std::endian::native == std::endian::little) {
      std::memcpy(p_, &v, sizeof v);
      p_ += sizeof v;
    } else {
      for (size_t i = 0; i < sizeof v; ++i) *p_++ = static_cast<uint8_t>(v >> (8 * i));
    }
  }
  uint8_t* p_;
};

class ByteSource {
 public:
  explicit ByteSource(const uint8_t* in) : p_(in) {}
  template <typename T>
  void operator()(T& v) {
    if constexpr (std::is_same_v<T, float>) {
      v = std::bit_cast<float>(Get<uint32_t>());
    } else if constexpr (std::is_same_v<T, double>) {
      v = std::bit_cast<double>(Get<uint64_t>());
    } else if constexpr (std::is_integral_v<T> || std::is_same_v<T, char16_t>) {
      v = static_cast<T>(Get<std::make_unsigned_t<T>>());
    } else {
      for (auto& e : v) (*this)(e);
    }
  }
  const uint8_t* position() const { return p_; }

 private:
  template <typename U>
  U Get() {
    U v = 0;
    if constexpr (std::endian::native == std::endian::little) {
      std::memcpy(&v, p_, sizeof v);
      p_ += sizeof v;
    } else {
      for (size_t i = 0; i < sizeof v; ++i) v = static_cast<U>(v | (static_cast<U>(*p_++) << (8 * i)));
    }
    return v;
  }
  const uint8_t* p_;
};

// Every record type R provides `template <class Self, class F> static void
// Fields(Self&, F&&)` visiting its fields in file order (Self is R or const R);
// these turn that into bytes.
template <typename R>
void EncodeRecordFields(const R& rec, uint8_t* out) {
  ByteSink sink(out);
  R::Fields(rec, [&](const auto& f) { sink(f); });
}

template <typename R>
void DecodeRecordFields(const uint8_t* in, R& rec) {
  ByteSource src(in);
  R::Fields(rec, [&](auto& f) { src(f); });
}

// True where the bytes of R in memory are its file layout: a little-endian
// host and a struct without padding (every record header asserts its field
// offsets, and a test compares both paths for every record type).
template <typename R>
inline constexpr bool kRecordIsFileImage = std::endian::native == std::endian::little &&
                                           std::is_trivially_copyable_v<R> && sizeof(R) == R::kSize;

template <typename R>
void EncodeRecord(const R& rec, uint8_t* out) {
  if constexpr (kRecordIsFileImage<R>)
    std::memcpy(out, &rec, sizeof(R));
  else
    EncodeRecordFields(rec, out);
}

template <typename R>
void DecodeRecord(const uint8_t* in, R& rec) {
  if constexpr (kRecordIsFileImage<R>)
    std::memcpy(&rec, in, sizeof(R));
  else
    DecodeRecordFields(in, rec);
}

// A run of n records to or from consecutive file images.
template <typename R>
void EncodeRecords(const R* recs, size_t n, uint8_t* out) {
  if constexpr (kRecordIsFileImage<R>) {
    if (n) std::memcpy(out, recs, n * sizeof(R));
  } else {
    for (size_t i = 0; i < n; ++i) EncodeRecordFields(recs[i], out + i * R::kSize);
  }
}

template <typename R>
void DecodeRecords(const uint8_t* in, size_t n, R* recs) {
  if constexpr (kRecordIsFileImage<R>) {
    if (n) std::memcpy(recs, in, n * sizeof(R));
  } else {
    for (size_t i = 0; i < n; ++i) DecodeRecordFields(in + i * R::kSize, recs[i]);
  }
}

// The file image of a run of records where memory already holds it, so a
// block file reads into and writes from the records themselves.
template <typename R>
uint8_t* FileImageBytes(R* recs) {
  static_assert(kRecordIsFileImage<R>, "the record in memory is not its file image");
  return reinterpret_cast<uint8_t*>(recs);
}
template <typename R>
const uint8_t* FileImageBytes(const R* recs) {
  static_assert(kRecordIsFileImage<R>, "the record in memory is not its file image");
  return reinterpret_cast<const uint8_t*>(recs);
}

// Scalar helpers for the few places that write single values.
inline void PutI16LE(uint8_t* p, int16_t v) { ByteSink sink(p); sink(v); }
inline void PutI32LE(uint8_t* p, int32_t v) { ByteSink sink(p); sink(v); }
inline int16_t GetI16LE(const uint8_t* p) { int16_t v = 0; ByteSource src(p); src(v); return v; }
inline int32_t GetI32LE(const uint8_t* p) { int32_t v = 0; ByteSource src(p); src(v); return v; }
