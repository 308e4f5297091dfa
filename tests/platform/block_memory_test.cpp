// Block storage from the heap and from mappings of its own: zeros, at least
// the size asked, writable to its last byte and given back cleanly.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <set>
#include <thread>
#include <vector>

#include "platform/block_memory.h"

namespace {

TEST(BlockMemory, StorageOfEverySizeIsZerosAndWritable) {
  // Sizes around the point where a block becomes a mapping of its own, and
  // the element store's largest block (16,384 records of 200 bytes).
  const size_t sizes[] = {1, 200, 4096, (size_t{256} << 10) - 8, size_t{256} << 10,
                          16384 * 200};
  for (const size_t bytes : sizes) {
    // Twice, so the second one may reuse what the first gave back.
    for (int round = 0; round < 2; ++round) {
      const BlockMemory m = AllocateBlockMemory(bytes);
      ASSERT_NE(m.data, nullptr) << bytes;
      EXPECT_GE(m.bytes, bytes);
      EXPECT_EQ(reinterpret_cast<uintptr_t>(m.data) % alignof(std::max_align_t), 0u);
      auto* p = static_cast<unsigned char*>(m.data);
      EXPECT_TRUE(std::all_of(p, p + bytes, [](unsigned char b) { return b == 0; })) << bytes;
      std::memset(p, 0xA5, m.bytes);
      EXPECT_EQ(p[m.bytes - 1], 0xA5);
      FreeBlockMemory(m);
    }
  }
}

// Stores growing side by side, as an import grows the element store while
// another store takes blocks of its own size: every block is new zeros, no
// block is handed out twice while held, and what each holds stays its own.
// More blocks than are made ahead, so the later ones are spares made while
// the earlier ones were written.
TEST(BlockMemory, GrowingStoresGetBlocksOfTheirOwn) {
  const size_t sizes[] = {16384 * 200, size_t{300} << 10};
  std::vector<BlockMemory> held;
  std::set<void*> seen;
  for (int k = 0; k < 12; ++k) {
    for (size_t s = 0; s < 2; ++s) {
      const BlockMemory m = AllocateBlockMemory(sizes[s]);
      ASSERT_NE(m.data, nullptr);
      ASSERT_GE(m.bytes, sizes[s]);
      EXPECT_TRUE(seen.insert(m.data).second) << "block " << k << " of size " << sizes[s] << " handed out twice";
      auto* p = static_cast<unsigned char*>(m.data);
      EXPECT_TRUE(std::all_of(p, p + m.bytes, [](unsigned char b) { return b == 0; })) << k;
      std::memset(p, static_cast<int>(held.size() + 1), m.bytes);
      held.push_back(m);
    }
  }
  for (size_t i = 0; i < held.size(); ++i) {
    auto* p = static_cast<unsigned char*>(held[i].data);
    EXPECT_TRUE(std::all_of(p, p + held[i].bytes, [&](unsigned char b) { return b == i + 1; })) << i;
  }
  for (const BlockMemory& m : held) FreeBlockMemory(m);
  // Given back and taken again: zeros once more.
  const BlockMemory again = AllocateBlockMemory(sizes[0]);
  auto* p = static_cast<unsigned char*>(again.data);
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(std::all_of(p, p + again.bytes, [](unsigned char b) { return b == 0; }));
  FreeBlockMemory(again);
}

// A size whose coming blocks were said: no storage is made ahead past the
// last of them, and a block asked for beyond them lifts that again.
TEST(BlockMemory, NothingIsMadeAheadPastTheBlocksExpected) {
  // A size no other test asks for, so its blocks ahead are this test's own.
  const size_t bytes = (size_t{1} << 20) + 3 * 4096;
  std::vector<BlockMemory> held;
  ExpectBlockMemory(bytes, 4);
  for (int k = 0; k < 4; ++k) {
    held.push_back(AllocateBlockMemory(bytes));
    ASSERT_NE(held.back().data, nullptr);
    auto* p = static_cast<unsigned char*>(held.back().data);
    EXPECT_TRUE(std::all_of(p, p + bytes, [](unsigned char b) { return b == 0; })) << k;
    std::memset(p, 0x11, bytes);
  }
  EXPECT_EQ(BlockMemoryMadeAhead(bytes), 0u) << "blocks made for nothing after the last one expected";
  // One more than said: blocks are made ahead once more.
  held.push_back(AllocateBlockMemory(bytes));
  ASSERT_NE(held.back().data, nullptr);
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (BlockMemoryMadeAhead(bytes) == 0 && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_GT(BlockMemoryMadeAhead(bytes), 0u);
  for (const BlockMemory& m : held) FreeBlockMemory(m);
}

TEST(BlockMemory, NothingAskedIsNoStorage) {
  const BlockMemory m = AllocateBlockMemory(0);
  EXPECT_EQ(m.data, nullptr);
  EXPECT_EQ(m.bytes, 0u);
  FreeBlockMemory(m);
  FreeBlockMemory(BlockMemory{});
}

// Pages let go stay usable: written again, a page holds what was written.
// Heap storage cannot be let go so and stays as it was.
TEST(BlockMemory, PagesLetGoAreWritableAgain) {
  for (const size_t bytes : {size_t{4096}, size_t{16384} * 200}) {
    const BlockMemory m = AllocateBlockMemory(bytes);
    ASSERT_NE(m.data, nullptr);
    auto* p = static_cast<unsigned char*>(m.data);
    std::memset(p, 0x5A, bytes);
    const bool mapped = bytes >= (size_t{256} << 10);
    EXPECT_EQ(LetBlockPagesGo(m), mapped) << bytes;
    if (!mapped) {
      EXPECT_EQ(p[bytes - 1], 0x5A);
    }
    std::memset(p, 0x3C, bytes);
    EXPECT_TRUE(std::all_of(p, p + bytes, [](unsigned char b) { return b == 0x3C; })) << bytes;
    FreeBlockMemory(m);
  }
  EXPECT_FALSE(LetBlockPagesGo(BlockMemory{}));
}

}  // namespace
