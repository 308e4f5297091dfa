// Storage for the paged stores' record blocks: zero bytes, as the kernel
// hands out fresh memory, so a block whose blank record is all zeros needs no
// fill. Blocks of a huge page or more are mapped on their own, aligned to huge
// pages and advised for them, so that a store of 100 MB is brought in by a few
// dozen faults instead of 25,000; smaller ones come from the heap.
#pragma once
#include <cstddef>

struct BlockMemory {
  void* data = nullptr;
  size_t bytes = 0;  // what was set aside: at least what was asked, 0 with no storage
};

// bytes of zeroed storage (aligned for any record), or data nullptr when the
// system refused it. 0 bytes give no storage.
BlockMemory AllocateBlockMemory(size_t bytes);
// Gives storage from AllocateBlockMemory back; no storage is a no-op.
void FreeBlockMemory(const BlockMemory& m);

// The kernel's huge page for anonymous memory, 0 where transparent huge pages
// are off or unknown (then blocks are mapped in plain pages).
size_t BlockHugePageBytes();
