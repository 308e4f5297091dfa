// The storage of one block of a paged store: a run of records on block
// memory (platform/block_memory), copied and moved as a value. Storage new
// from the system is zero bytes, so a block of blank records that are all
// zeros costs no pass over its records: the kernel brings the pages in as
// they are first written, and a slot never written reads as zeros.
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

#include "platform/block_memory.h"

template <typename R>
class RecordBlock {
  static_assert(std::is_trivially_copyable_v<R> && std::is_trivially_destructible_v<R>,
                "block records are copied as bytes");

 public:
  RecordBlock() = default;
  RecordBlock(const RecordBlock& other) { CopyFrom(other); }
  RecordBlock(RecordBlock&& other) noexcept
      : memory_(std::exchange(other.memory_, BlockMemory{})), size_(std::exchange(other.size_, 0)) {}
  RecordBlock& operator=(const RecordBlock& other) {
    if (this != &other) CopyFrom(other);
    return *this;
  }
  RecordBlock& operator=(RecordBlock&& other) noexcept {
    std::swap(memory_, other.memory_);
    std::swap(size_, other.size_);
    return *this;
  }
  ~RecordBlock() { FreeBlockMemory(memory_); }

  R* data() { return static_cast<R*>(memory_.data); }
  const R* data() const { return static_cast<const R*>(memory_.data); }
  size_t size() const { return size_; }
  size_t capacity() const { return memory_.bytes / sizeof(R); }
  bool empty() const { return size_ == 0; }
  R& operator[](size_t i) { return data()[i]; }
  const R& operator[](size_t i) const { return data()[i]; }
  R* begin() { return data(); }
  R* end() { return data() + size_; }
  const R* begin() const { return data(); }
  const R* end() const { return data() + size_; }

  // n copies of blank. Storage too small for them is replaced by new, whose
  // zeros stand for an all-zero blank without a write.
  void assign(size_t n, const R& blank) {
    const bool fresh = Reserve(n, false);
    size_ = n;
    if (IsZeroBytes(blank)) {
      if (!fresh && n) std::memset(static_cast<void*>(data()), 0, n * sizeof(R));
    } else {
      for (size_t i = 0; i < n; ++i) data()[i] = blank;
    }
  }

  // n records, the first ones kept; records added are R{}.
  void resize(size_t n) {
    const size_t kept = std::min(size_, n);
    const bool fresh = Reserve(n, true);
    const R blank{};
    if (!fresh || !IsZeroBytes(blank))
      for (size_t i = kept; i < n; ++i) data()[i] = blank;
    size_ = n;
  }

  // Lets the system take the storage's pages back while it needs them more;
  // the records hold anything then, until assigned. False where the storage
  // cannot be let go so (heap storage), which stays as it was.
  bool LetPagesGo() { return LetBlockPagesGo(memory_); }

 private:
  static bool IsZeroBytes(const R& r) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(&r);
    for (size_t i = 0; i < sizeof(R); ++i)
      if (bytes[i] != 0) return false;
    return true;
  }

  // Room for n records; true when that took new storage (zeros past the
  // records kept). keep: the records held now move into new storage.
  bool Reserve(size_t n, bool keep) {
    if (n <= capacity()) return false;
    const BlockMemory fresh = AllocateBlockMemory(n * sizeof(R));
    if (fresh.data == nullptr) throw std::bad_alloc();
    if (keep && size_) std::memcpy(fresh.data, memory_.data, size_ * sizeof(R));
    FreeBlockMemory(memory_);
    memory_ = fresh;
    if (!keep) size_ = 0;
    return true;
  }

  void CopyFrom(const RecordBlock& other) {
    Reserve(other.size_, false);
    if (other.size_) std::memcpy(static_cast<void*>(data()), other.data(), other.size_ * sizeof(R));
    size_ = other.size_;
  }

  BlockMemory memory_;
  size_t size_ = 0;
};
