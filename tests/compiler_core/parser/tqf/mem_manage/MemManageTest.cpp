// Region storage (new blocks, trimming, small blocks after a region is freed, coalescing of
// returned pieces), tracked and resizable blocks, text buffers, and the two catastrophes.
#include "compiler_core/diag/MsConsole.h"
#include "compiler_core/driver/SuMain.h"
#include "compiler_core/driver/SuRunMain.h"
#include "compiler_core/parser/tqf/mem_manage/mem_manage.h"
#include "tests/compiler_core/parser/tqf/FrontEndTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iostream>
#include <limits>
#include <sstream>

namespace {

constexpr int32_t kRegion = 1;

size_t room(int32_t region) { return size_t(region_table[region]->end - region_table[region]->avail); }

// Leaves exactly `left` bytes in the region's current (fresh) block.
void fill_until(int32_t region, size_t left) { alloc_in_region(region, room(region) - left); }

bool on_free_list(const region_block* block) {
  for (region_block* listed = region_free_list; listed; listed = listed->next)
    if (listed == block) return true;
  return false;
}

using RegionStorage = IlMemoryFixture;

TEST_F(RegionStorage, ARequestMustLeaveEightBytesInTheBlock) {
  const size_t fresh = region_block_limit - region_block_header_size;
  struct Case {
    size_t request;
    bool same_block;
  };
  const Case cases[] = {{fresh - 8, true}, {fresh - 7, false}, {fresh, false}, {1, true}};
  for (const Case& c : cases) {
    release_region_blocks(kRegion);
    region_free_list = nullptr;
    region_table[kRegion] = nullptr;
    // A fresh region: a new number gets a first block of its own.
    int32_t region = new_region_number();
    ASSERT_EQ(room(region), fresh);
    region_block* first = region_table[region];
    char* storage = static_cast<char*>(alloc_in_region(region, c.request));
    EXPECT_EQ(region_table[region] == first, c.same_block) << c.request;
    EXPECT_EQ(reinterpret_cast<uintptr_t>(storage) % 8, 0u);
    EXPECT_GE(room(region), 8u);
  }
}

TEST_F(RegionStorage, TrimmingGivesBackATailOfAtLeast1544Bytes) {
  for (size_t left : {size_t(1536), size_t(1544)}) {
    int32_t region = new_region_number();
    fill_until(region, left);
    region_block* block = region_table[region];
    char* tail = block->avail;
    free_il_region(region);
    EXPECT_EQ(block->closed, 1);
    bool piece_returned = left >= min_trim_piece;
    EXPECT_EQ(on_free_list(reinterpret_cast<region_block*>(tail)), piece_returned) << left;
    EXPECT_EQ(block->end, piece_returned ? tail : tail + left);
  }
}

TEST_F(RegionStorage, AFreedRegionContinuesInSmallBlocks) {
  int32_t region = new_region_number();
  fill_until(region, min_trim_piece);
  free_il_region(region);
  auto piece = reinterpret_cast<region_block*>(region_table[region]->end);
  ASSERT_TRUE(on_free_list(piece));

  // The returned tail is small and big enough: it serves the next request.
  alloc_in_region(region, 100);
  EXPECT_EQ(region_table[region], piece);
  EXPECT_FALSE(on_free_list(piece));

  // Nothing on the free list fits a closed region's request: a new block of 2048 bytes.
  free_il_region(region);
  alloc_in_region(region, 1600);
  region_block* fresh = region_table[region];
  EXPECT_EQ(size_t(fresh->end - fresh->start) + region_block_header_size, small_block_limit);
  EXPECT_EQ(fresh->size, small_block_limit);
}

TEST_F(RegionStorage, ReturnedPiecesMergeAndAWholeBlockLeavesTheFreeList) {
  // A trimmed block given back takes its returned tail with it and goes to the heap whole.
  int32_t a = new_region_number();
  fill_until(a, min_trim_piece);
  free_il_region(a);
  ASSERT_NE(region_free_list, nullptr);
  release_region_blocks(a);
  EXPECT_EQ(region_free_list, nullptr);
  EXPECT_EQ(region_table[a], nullptr);

  // The other order: the parent waits on the free list until its piece comes back.
  int32_t b = new_region_number();
  int32_t c = new_region_number();
  fill_until(b, min_trim_piece);
  free_il_region(b);
  free_il_region(c);
  alloc_in_region(c, 8);  // the closed region c takes b's returned tail as its small block
  region_block* piece = region_table[c];
  ASSERT_EQ(piece->size, 0u);
  release_region_blocks(b);
  EXPECT_TRUE(on_free_list(region_free_list));
  release_region_blocks(c);
  EXPECT_EQ(region_free_list, nullptr);
}

TEST_F(RegionStorage, ReleasingEverythingEmptiesTablesAndFreeList) {
  int32_t region = new_region_number();
  fill_until(region, 4000);
  free_il_region(region);
  alloc_in_region(region, 8);
  alloc_in_region(0, 70000);  // larger than a standard block
  release_all_il_memory();
  EXPECT_EQ(region_free_list, nullptr);
  for (int32_t r = 0; r <= highest_region_number; ++r) EXPECT_EQ(region_table[r], nullptr) << r;
}

TEST_F(RegionStorage, MisuseStops) {
  EXPECT_NE(StopReport([] { alloc_in_region(highest_region_number + 1, 8); }).find("alloc_in_region: bad region number"),
            std::string::npos);
  release_region_blocks(kRegion);
  EXPECT_NE(StopReport([] { alloc_in_region(kRegion, 8); }).find("alloc_in_region: region has no storage"),
            std::string::npos);
}

TEST(RegionNumbers, ExhaustedNumbersAreTheCatastropheProgramTooLarge) {
  static const char* texts[144] = {};
  texts[143] = "program too large or complicated to compile";
  MsConsole& console = MsConsole::Instance();
  console.AddSubSystemWithoutFlags('P' | 'e' << 8, texts, 143, 1, "Pe", nullptr);
  std::ostringstream printed;
  console.SetStandardHandlerStream(printed);
  int32_t saved = highest_region_number;
  highest_region_number = std::numeric_limits<int32_t>::max();
  EXPECT_THROW(new_region_number(), MsConsoleException);
  highest_region_number = saved;
  console.SetStandardHandlerStream(std::cerr);
  EXPECT_NE(printed.str().find("Pe143"), std::string::npos) << printed.str();
  EXPECT_NE(printed.str().find("program too large or complicated to compile"), std::string::npos);
}

struct FailingAllocation : SuMain {
  void (*request)();
  explicit FailingAllocation(void (*r)()) : request(r) {}
  int Run(int, char**) override {
    request();
    return 0;
  }
};

TEST(OutOfMemory, AFailedRequestEndsTheRunWithStatusThree) {
  void (*const requests[])() = {
      [] { tracked_malloc(std::numeric_limits<size_t>::max() / 2); },
      [] { general_alloc(std::numeric_limits<size_t>::max() / 2); },
      // Sizes are kept in 32 bits: a larger region request cannot be met.
      [] { alloc_in_region(0, size_t(1) << 33); },
  };
  mem_manage_pre_init();
  create_initial_regions();
  for (auto request : requests) {
    FailingAllocation main(request);
    char name[] = "kvcstm8";
    char* argv[] = {name, nullptr};
    ErrFun* report = nullptr;
    EXPECT_EQ(SuRunGuarded(1, argv, main, report), 3);
    EXPECT_NE(report, nullptr);
  }
  release_all_il_memory();
}

TEST(TrackedBlocks, ResizableBlocksKeepTheirSizes) {
  void* block = realloc_general(nullptr, 0, 40);  // a null block is a new allocation
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(find_memory_allocation(block, tracked_resizable_list)->size, 40u);
  block = realloc_general(block, 40, 4000);
  EXPECT_EQ(find_memory_allocation(block, tracked_resizable_list)->size, 4000u);
  EXPECT_NE(StopReport([&] { realloc_general(block, 40, 80); }).find("realloc_general: old size incorrect"),
            std::string::npos);
  free_resizable(block, 4000);
  free_resizable(nullptr, 0);  // nothing to do
  EXPECT_NE(StopReport([] { free_resizable(nullptr, 8); }).find("free_resizable: Freed NULL pointer with size."),
            std::string::npos);
  EXPECT_NE(StopReport([&] { free_resizable(block, 4000); }).find("find_memory_allocation: no previous allocation"),
            std::string::npos);
}

TEST(TrackedBlocks, PlainBlocksAreFoundOnlyInTheirOwnList) {
  void* block = tracked_malloc(16);
  EXPECT_NE(StopReport([&] { find_memory_allocation(block, tracked_resizable_list); })
                .find("find_memory_allocation: no previous allocation"),
            std::string::npos);
  free_tracked_block(block);
  EXPECT_NE(StopReport([] { free_tracked_block(nullptr); }).find("no previous allocation"), std::string::npos);
  // More records than the static ones come from the heap.
  for (int i = 0; i < static_tracked_allocations + 10; ++i) free_tracked_block(tracked_malloc(1));
}

TEST(TextBuffers, GrowInDoublingIncrements) {
  text_buffer* buffer = alloc_text_buffer(100);
  expand_text_buffer(buffer, 100);
  EXPECT_EQ(buffer->capacity, 100u);
  expand_text_buffer(buffer, 250);
  EXPECT_EQ(buffer->capacity, 300u);
  EXPECT_EQ(buffer->increment, 200u);
  add_to_text_buffer(buffer, "abc", 4);
  EXPECT_STREQ(buffer->data, "abc");
  drop_text_buffer_terminator(buffer);
  EXPECT_EQ(buffer->length, 3u);
  drop_text_buffer_terminator(buffer);
  EXPECT_EQ(buffer->length, 3u);
  set_text_buffer_length_from_end(buffer, buffer->data + 1);
  EXPECT_EQ(buffer->length, 1u);
  EXPECT_NE(StopReport([&] { set_text_buffer_length_from_end(buffer, buffer->data + buffer->capacity); })
                .find("set_text_buffer_length_from_end:"),
            std::string::npos);
  reset_text_buffer(buffer);
  EXPECT_EQ(buffer->length, 0u);
  EXPECT_EQ(text_buffer_list, buffer);
}

}  // namespace
