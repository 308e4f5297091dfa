// Block storage on anonymous mappings for large blocks, on the heap for small
// ones.
//
// The mappings stay in plain pages. Huge pages (aligned mappings advised with
// MADV_HUGEPAGE) cut the faults of a 100 MB drawing from 24,000 to 9,000 and
// made imports that reuse memory just given back a third faster, but they
// made a process's first import two to three times slower on a virtual
// machine that reports free memory to its host: a huge page is always taken
// from a free 2 MiB run, which such a host has discarded and brings back in
// 4 KiB steps, while plain pages come from memory the guest freed last.
#include "platform/block_memory.h"

#include <sys/mman.h>
#include <unistd.h>

#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// From this size on a block is a mapping of its own: its pages are zeros
// without a pass of the heap's calloc over reused memory, and it leaves the
// process when given back instead of staying in the heap.
constexpr size_t kMapFrom = size_t{256} << 10;

// A mapping with its pages in place: the kernel brings them all in one call
// instead of one fault per page as the block is first written.
void* MapPopulated(size_t bytes) {
  void* p = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
  return p == MAP_FAILED ? nullptr : p;
}

// Mapped blocks of a size asked for before are made ahead: while a store
// fills one block, a helper thread maps and populates the next one of that
// size, so a growing store finds its next block's pages in place. A size
// asked for the first time is mapped as it is (its pages come as they are
// written); from its second block on, a store's size has one spare waiting
// (the stores ask for a few sizes only, so that is a block each at most).
class Spares {
 public:
  BlockMemory Take(size_t bytes) {
    // A child after fork has no helper and may have inherited the lock
    // taken: it maps its blocks itself.
    if (::getpid() != pid_) {
      void* p = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
      return p == MAP_FAILED ? BlockMemory{} : BlockMemory{p, bytes};
    }
    std::unique_lock<std::mutex> lock(mutex_);
    Slot* slot = Find(bytes);
    if (slot == nullptr) {
      slots_.push_back(Slot{bytes, nullptr, false});
      lock.unlock();
      void* p = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
      return p == MAP_FAILED ? BlockMemory{} : BlockMemory{p, bytes};
    }
    done_.wait(lock, [&] { return !slot->making; });
    void* p = slot->ready;
    slot->ready = nullptr;
    slot->making = true;
    try {
      std::thread([this, bytes] { Make(bytes); }).detach();
    } catch (...) {
      slot->making = false;  // no thread: no spare
    }
    lock.unlock();
    if (p == nullptr) p = MapPopulated(bytes);
    return p != nullptr ? BlockMemory{p, bytes} : BlockMemory{};
  }

 private:
  struct Slot {
    size_t bytes = 0;
    void* ready = nullptr;
    bool making = false;
  };
  // Stable while the mutex is held: slots are only added.
  Slot* Find(size_t bytes) {
    for (Slot& s : slots_)
      if (s.bytes == bytes) return &s;
    return nullptr;
  }
  void Make(size_t bytes) {
    void* p = MapPopulated(bytes);
    std::lock_guard<std::mutex> lock(mutex_);
    Slot* slot = Find(bytes);
    slot->ready = p;
    slot->making = false;
    done_.notify_all();
  }

  const pid_t pid_ = ::getpid();
  std::mutex mutex_;
  std::condition_variable done_;
  std::deque<Slot> slots_;  // a deque: adding keeps the others in place
};

Spares& TheSpares() {
  // Never destroyed: a helper may still be making a spare at exit.
  static Spares* spares = new Spares;
  return *spares;
}

}  // namespace

BlockMemory AllocateBlockMemory(size_t bytes) {
  if (bytes == 0) return {};
  if (bytes < kMapFrom) {
    void* p = std::calloc(1, bytes);
    return p ? BlockMemory{p, bytes} : BlockMemory{};
  }
  return TheSpares().Take(bytes);
}

bool LetBlockPagesGo(const BlockMemory& m) {
  if (m.data == nullptr || m.bytes < kMapFrom) return false;
  return ::madvise(m.data, m.bytes, MADV_FREE) == 0;
}

void FreeBlockMemory(const BlockMemory& m) {
  if (m.data == nullptr) return;
  if (m.bytes < kMapFrom)
    std::free(m.data);
  else
    ::munmap(m.data, m.bytes);
}
