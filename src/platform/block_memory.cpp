// Block storage on anonymous mappings with transparent huge pages where the
// kernel allows them, on the heap for small blocks.
#include "platform/block_memory.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

// From this size on a block is a mapping of its own: a huge page on x86-64,
// and below it the heap serves as well as a mapping would.
constexpr size_t kMapFrom = size_t{2} << 20;
// Huge pages larger than this (512 MiB on kernels with 64 KiB pages) are too
// coarse for a block.
constexpr size_t kLargestUsefulHugePage = size_t{32} << 20;

size_t PageBytes() {
  static const size_t page = [] {
    const long p = ::sysconf(_SC_PAGESIZE);
    return p > 0 ? static_cast<size_t>(p) : size_t{4096};
  }();
  return page;
}

size_t RoundUp(size_t n, size_t to) { return (n + to - 1) / to * to; }

size_t ReadHugePageBytes() {
  std::ifstream enabled("/sys/kernel/mm/transparent_hugepage/enabled");
  std::string modes;
  // "always [madvise] never": the bracketed mode is in force.
  if (!std::getline(enabled, modes) || modes.find("[never]") != std::string::npos) return 0;
  size_t bytes = 0;
  std::ifstream size("/sys/kernel/mm/transparent_hugepage/hpage_pmd_size");
  if (!(size >> bytes)) bytes = size_t{2} << 20;
  if (bytes < PageBytes() || bytes > kLargestUsefulHugePage || (bytes & (bytes - 1)) != 0) return 0;
  return bytes;
}

// A mapping of len bytes whose start is a multiple of align (a power of two
// of at least a page), nullptr when refused: the mapping is made longer by
// align and the parts before and after the aligned range go back.
void* MapAligned(size_t len, size_t align) {
  const size_t extra = align > PageBytes() ? align - PageBytes() : 0;
  void* p = ::mmap(nullptr, len + extra, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (p == MAP_FAILED) return nullptr;
  const uintptr_t start = reinterpret_cast<uintptr_t>(p);
  const uintptr_t aligned = (start + align - 1) & ~(static_cast<uintptr_t>(align) - 1);
  const size_t head = aligned - start;
  if (head) ::munmap(p, head);
  if (extra - head) ::munmap(reinterpret_cast<void*>(aligned + len), extra - head);
  return reinterpret_cast<void*>(aligned);
}

}  // namespace

size_t BlockHugePageBytes() {
  static const size_t bytes = ReadHugePageBytes();
  return bytes;
}

BlockMemory AllocateBlockMemory(size_t bytes) {
  if (bytes == 0) return {};
  if (bytes < kMapFrom) {
    // calloc: zeros, which the heap leaves out where its memory is fresh.
    void* p = std::calloc(1, bytes);
    return p ? BlockMemory{p, bytes} : BlockMemory{};
  }
  const size_t huge = BlockHugePageBytes();
  const size_t len = RoundUp(bytes, PageBytes());
  if (huge == 0 || len < huge) {
    void* p = ::mmap(nullptr, len, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return p == MAP_FAILED ? BlockMemory{} : BlockMemory{p, len};
  }
  // Aligned to huge pages, every whole huge page of the block is one fault
  // and one TLB entry; the part after the last whole one stays in plain
  // pages, so the block takes no more memory than it needs. Where the kernel
  // refuses the advice the block works as plain pages.
  void* p = MapAligned(len, huge);
  if (p == nullptr) return {};
  ::madvise(p, len, MADV_HUGEPAGE);
  return {p, len};
}

void FreeBlockMemory(const BlockMemory& m) {
  if (m.data == nullptr) return;
  if (m.bytes < kMapFrom)
    std::free(m.data);
  else
    ::munmap(m.data, m.bytes);
}
