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

#include <cstdlib>

namespace {

// From this size on a block is a mapping of its own: its pages are zeros
// without a pass of the heap's calloc over reused memory, and it leaves the
// process when given back instead of staying in the heap.
constexpr size_t kMapFrom = size_t{256} << 10;

}  // namespace

BlockMemory AllocateBlockMemory(size_t bytes) {
  if (bytes == 0) return {};
  if (bytes < kMapFrom) {
    void* p = std::calloc(1, bytes);
    return p ? BlockMemory{p, bytes} : BlockMemory{};
  }
  void* p = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  return p == MAP_FAILED ? BlockMemory{} : BlockMemory{p, bytes};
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
