// Storage for the paged stores' record blocks: zero bytes, as the kernel
// hands out fresh memory, so a block whose blank record is all zeros needs no
// fill, and the pages of a block come in as its records are first written.
// Large blocks are mappings of their own, which go back to the system when
// they are given back, or can be let go page by page while kept for reuse;
// small ones come from the heap.
#pragma once
#include <cstddef>

struct BlockMemory {
  void* data = nullptr;
  size_t bytes = 0;  // what was set aside: at least what was asked, 0 with no storage
};

// bytes of zeroed storage (aligned for any record), or data nullptr when the
// system refused it. 0 bytes give no storage.
BlockMemory AllocateBlockMemory(size_t bytes);
// Says that `blocks` more blocks of `bytes` are to be asked for, no more:
// storage made ahead for that size stops there, so a store that knows its
// end (an import that read its record count) holds no block it will not
// use. Asking for more lifts it again; a later call replaces it.
void ExpectBlockMemory(size_t bytes, size_t blocks);
// The blocks of `bytes` made ahead and waiting, once the one in the making
// (if any) is done.
size_t BlockMemoryMadeAhead(size_t bytes);
// Gives storage from AllocateBlockMemory back; no storage is a no-op.
void FreeBlockMemory(const BlockMemory& m);
// Lets the system take the pages of a mapped block whenever it needs memory
// (MADV_FREE): until it does they stay in place, and a write keeps a page;
// what they hold meanwhile is old bytes or zeros. False for storage from the
// heap, which stays as it is.
bool LetBlockPagesGo(const BlockMemory& m);
