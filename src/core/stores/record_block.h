// The storage of one block of a paged store: a run of records on block
// memory (platform/block_memory), copied and moved as a value. Storage new
// from the system is zero bytes, so a block of blank records that are all
// zeros costs no pass over its records: the kernel brings the pages in as
// they are first written, and a slot never written reads as zeros. Reused
// storage is not cleared in a pass of its own either: its slots are blanked
// as they are first reached, so a block that an import fills with Put from
// its start costs no pass over it beforehand.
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
      : memory_(std::exchange(other.memory_, BlockMemory{})),
        size_(std::exchange(other.size_, 0)),
        blankTo_(std::exchange(other.blankTo_, 0)) {}
  RecordBlock& operator=(const RecordBlock& other) {
    if (this != &other) CopyFrom(other);
    return *this;
  }
  RecordBlock& operator=(RecordBlock&& other) noexcept {
    std::swap(memory_, other.memory_);
    std::swap(size_, other.size_);
    std::swap(blankTo_, other.blankTo_);
    return *this;
  }
  ~RecordBlock() { FreeBlockMemory(memory_); }

  // Every record, each slot not yet reached blanked first.
  R* data() {
    Settle();
    return Slots();
  }
  const R* data() const {
    Settle();
    return Slots();
  }
  size_t size() const { return size_; }
  size_t capacity() const { return memory_.bytes / sizeof(R); }
  bool empty() const { return size_ == 0; }
  // A slot already reached costs no look at the others.
  R& operator[](size_t i) {
    if (i >= blankTo_) Settle();
    return Slots()[i];
  }
  const R& operator[](size_t i) const {
    if (i >= blankTo_) Settle();
    return Slots()[i];
  }
  R* begin() { return data(); }
  R* end() { return data() + size_; }
  const R* begin() const { return data(); }
  const R* end() const { return data() + size_; }

  // n copies of blank. Storage too small for them is replaced by new, whose
  // zeros stand for an all-zero blank without a write; storage kept is
  // blanked slot by slot as it is reached (an all-zero blank) or at once.
  void assign(size_t n, const R& blank) {
    const bool fresh = Reserve(n, false);
    size_ = n;
    blankTo_ = n;
    if (IsZeroBytes(blank)) {
      if (!fresh) blankTo_ = 0;
    } else {
      for (size_t i = 0; i < n; ++i) Slots()[i] = blank;
    }
  }

  // Writes r whole into slot i (below size()) and gives the slot back: the
  // way to fill a block in order without a pass that blanks it first. The
  // slots not yet reached are blanked a stretch ahead at a time, small enough
  // to stay in the cache for the records that follow: the zeros take the
  // lines without reading them from memory, and the records then land in the
  // cache instead of each line being fetched first.
  R& Put(size_t i, const R& r) {
    R* base = Slots();
    if (i >= blankTo_) {
      const size_t to = std::min(size_, i + kBlankAhead);
      std::memset(static_cast<void*>(base + blankTo_), 0, (to - blankTo_) * sizeof(R));
      blankTo_ = to;
    }
    base[i] = r;
    return base[i];
  }

  // n records, the first ones kept; records added are R{}.
  void resize(size_t n) {
    Settle();
    const size_t kept = std::min(size_, n);
    const bool fresh = Reserve(n, true);
    const R blank{};
    if (!fresh || !IsZeroBytes(blank))
      for (size_t i = kept; i < n; ++i) Slots()[i] = blank;
    size_ = blankTo_ = n;
  }

  // Lets the system take the storage's pages back while it needs them more;
  // the records hold anything then, until assigned. False where the storage
  // cannot be let go so (heap storage), which stays as it was.
  bool LetPagesGo() { return LetBlockPagesGo(memory_); }

 private:
  static constexpr size_t kBlankAhead = std::max<size_t>(1, (size_t{96} << 10) / sizeof(R));

  R* Slots() const { return static_cast<R*>(memory_.data); }
  // Blanks the slots not yet reached: after it every slot holds a record.
  void Settle() const {
    if (blankTo_ < size_) BlankRest();
  }
  [[gnu::noinline]] void BlankRest() const {
    std::memset(static_cast<void*>(Slots() + blankTo_), 0, (size_ - blankTo_) * sizeof(R));
    blankTo_ = size_;
  }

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
    if (!keep) size_ = blankTo_ = 0;
    return true;
  }

  void CopyFrom(const RecordBlock& other) {
    Reserve(other.size_, false);
    if (other.size_) std::memcpy(static_cast<void*>(Slots()), other.data(), other.size_ * sizeof(R));
    size_ = blankTo_ = other.size_;
  }

  BlockMemory memory_;
  size_t size_ = 0;
  // Slots from here to size_ hold whatever the storage held before and are
  // blanked when first reached; size_ when every slot holds a record.
  mutable size_t blankTo_ = 0;
};
