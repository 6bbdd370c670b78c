// The instruction-count store: pages made where code runs, reads across the gaps
// between them, the largest counter, and clearing.
#include "driver/ui/profiling/DbuInstructionCounts.h"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::Pair;

namespace {

TEST(InstructionCounts, PagesAreAlignedOn4096) {
  InstructionCountStore store;
  // 4095 and 4096 lie on either side of a page boundary, so the neighbouring pages stay two
  // entries; each pair is a start and an exclusive end, and 0x12345 rounds down to 0x12000.
  store.Count(4095);
  EXPECT_THAT(store.Pages(), ElementsAre(Pair(0u, 4096u)));
  store.Count(4096);
  store.Count(0x12345);
  EXPECT_THAT(store.Pages(), ElementsAre(Pair(0u, 4096u), Pair(4096u, 8192u), Pair(0x12000u, 0x13000u)));
}

TEST(InstructionCounts, AReadAcrossAGapGivesZerosInTheGap) {
  InstructionCountStore store;
  store.Count(4094);
  store.Count(4095);
  store.Count(4095);
  store.Count(3 * 4096);
  store.Count(3 * 4096 + 1);
  // From 4094, 8196 counters reach 12289, the last address counted; the 0xEE fill shows that the
  // read itself writes the gap's zeros.
  std::vector<uint32_t> out(2 * 4096 + 4, 0xEE);
  store.Read(4094, static_cast<int32_t>(out.size()), out.data());
  EXPECT_EQ(1u, out[0]);
  EXPECT_EQ(2u, out[1]);
  for (size_t i = 2; i < 2 + 2 * 4096; ++i)
    ASSERT_EQ(0u, out[i]) << i;
  EXPECT_EQ(1u, out[2 + 2 * 4096]);
  EXPECT_EQ(1u, out[3 + 2 * 4096]);
  // Past the last page as well.
  std::vector<uint8_t> flags(6, 0xEE);
  // Starts at 12286, two addresses before the page at 12288, and ends on two addresses of that
  // page that never ran.
  store.ReadExecuted(3 * 4096 - 2, 6, flags.data());
  EXPECT_THAT(flags, ElementsAre(0, 0, 1, 1, 0, 0));
  // The flags still hold the previous read's ones, so these zeros must be written too.
  store.ReadExecuted(1u << 20, 6, flags.data());
  EXPECT_THAT(flags, ElementsAre(0, 0, 0, 0, 0, 0));
}

TEST(InstructionCounts, TheMaximumQueryAndClear) {
  InstructionCountStore store;
  for (int i = 0; i < 3; ++i)
    store.Count(0x9000);
  store.Count(0x10);
  uint32_t largest = 0;
  // Passed as the address, this constant asks for the largest counter over both pages: 3 at 0x9000
  // against 1 at 0x10.
  store.Read(InstructionCountStore::kMaximumQuery, 1, &largest);
  EXPECT_EQ(3u, largest);
  store.Clear();
  store.Read(InstructionCountStore::kMaximumQuery, 1, &largest);
  EXPECT_EQ(0u, largest);
  EXPECT_EQ(2u, store.Pages().size()) << "clearing keeps the pages";
  uint32_t counter = 7;
  store.Read(0x9000, 1, &counter);
  EXPECT_EQ(0u, counter);
}

}  // namespace
