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

#include <algorithm>
#include <condition_variable>
#include <cstdint>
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
// fills one block, a helper thread maps and populates the next ones of that
// size, so a growing store finds its next block's pages in place. A size
// asked for the first time is mapped as it is (its pages come as they are
// written); from its second block on, a store's size has spares waiting
// (the stores ask for a few sizes only). One helper, started with the first
// spare and kept for the process, makes them one after the other: a thread
// per block costs its start each time, and a spare made in one go by one
// thread is cheaper per page than faults as a block is written. Populating
// is slower than a store fills small blocks: the helper keeps about 4 MiB of
// a size ahead (five of the triangle store's 786 KB blocks, one of the
// element store's 3.3 MB), so it runs on while the store fills instead of
// starting each block as the store takes the one before; more costs a big
// store's first import more pages made for nothing at its end than it
// gains (on two cores both the import's threads and the helper compete for
// the processors). A store that finds none ready waits for the one in the
// making rather than populating one of its own beside it (the host brings
// fresh pages in no faster for two threads than for one); with none in the
// making it populates its own.
class Spares {
 public:
  BlockMemory Take(size_t bytes) {
    // A child after fork has no helper and may have inherited the lock
    // taken: it maps its blocks itself.
    if (::getpid() != pid_) return Map(bytes);
    std::unique_lock<std::mutex> lock(mutex_);
    Slot* slot = Find(bytes);
    if (slot == nullptr) {
      slots_.push_back(Slot{bytes, false, false, {}});
      lock.unlock();
      return Map(bytes);
    }
    slot->kept = true;
    // A take beyond what was expected lifts the expectation.
    if (slot->expected == 0) slot->expected = kNoExpectation;
    else if (slot->expected != kNoExpectation) --slot->expected;
    const bool helper = Helper(lock);
    if (helper && slot->ready.empty() && slot->making)
      done_.wait(lock, [&] { return !slot->ready.empty() || !slot->making; });
    void* p = nullptr;
    if (!slot->ready.empty()) {
      p = slot->ready.front();
      slot->ready.pop_front();
    }
    if (helper) work_.notify_one();
    lock.unlock();
    if (p == nullptr) p = MapPopulated(bytes);
    return p != nullptr ? BlockMemory{p, bytes} : BlockMemory{};
  }

  void Expect(size_t bytes, size_t blocks) {
    if (::getpid() != pid_) return;
    std::lock_guard<std::mutex> lock(mutex_);
    Slot* slot = Find(bytes);
    if (slot == nullptr) {
      slots_.push_back(Slot{bytes, false, false, {}});
      slot = &slots_.back();
    }
    slot->expected = blocks;
  }

  size_t MadeAhead(size_t bytes) {
    if (::getpid() != pid_) return 0;
    std::unique_lock<std::mutex> lock(mutex_);
    Slot* slot = Find(bytes);
    if (slot == nullptr) return 0;
    done_.wait(lock, [&] { return !slot->making; });
    return slot->ready.size();
  }

 private:
  // Bytes of a size kept ready at most (one block at least).
  static constexpr size_t kAheadBytes = size_t{4} << 20;
  static size_t Ahead(size_t bytes) { return std::max<size_t>(1, kAheadBytes / bytes); }

  static constexpr size_t kNoExpectation = SIZE_MAX;
  struct Slot {
    size_t bytes = 0;
    bool kept = false;   // asked for twice: spares are made
    bool making = false;
    std::deque<void*> ready;
    // Takes still to come, as the owner said (kNoExpectation: not said):
    // no spare is made beyond them, since it would only sit in memory.
    size_t expected = kNoExpectation;
  };
  // Stable while the mutex is held: slots are only added.
  Slot* Find(size_t bytes) {
    for (Slot& s : slots_)
      if (s.bytes == bytes) return &s;
    return nullptr;
  }
  static BlockMemory Map(size_t bytes) {
    void* p = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return p == MAP_FAILED ? BlockMemory{} : BlockMemory{p, bytes};
  }
  // The helper, started on first use; false when no thread could be made.
  bool Helper(std::unique_lock<std::mutex>&) {
    if (!started_) {
      started_ = true;
      try {
        std::thread([this] { Run(); }).detach();
        running_ = true;
      } catch (...) {
        running_ = false;  // no thread: no spares
      }
    }
    return running_;
  }
  Slot* Wanting() {
    for (Slot& s : slots_)
      if (s.kept && !s.making && s.ready.size() < std::min(Ahead(s.bytes), s.expected)) return &s;
    return nullptr;
  }
  void Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      Slot* slot = nullptr;
      work_.wait(lock, [&] { return (slot = Wanting()) != nullptr; });
      slot->making = true;
      const size_t bytes = slot->bytes;
      lock.unlock();
      void* p = MapPopulated(bytes);
      lock.lock();
      slot->making = false;
      if (p != nullptr) slot->ready.push_back(p);
      done_.notify_all();
      // A refused mapping is not tried again until the next take.
      if (p == nullptr) work_.wait(lock);
    }
  }

  const pid_t pid_ = ::getpid();
  std::mutex mutex_;
  std::condition_variable done_, work_;
  std::deque<Slot> slots_;  // a deque: adding keeps the others in place
  bool started_ = false, running_ = false;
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

void ExpectBlockMemory(size_t bytes, size_t blocks) {
  if (bytes >= kMapFrom) TheSpares().Expect(bytes, blocks);
}

size_t BlockMemoryMadeAhead(size_t bytes) { return bytes >= kMapFrom ? TheSpares().MadeAhead(bytes) : 0; }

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
