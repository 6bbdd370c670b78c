// The framework's thin kernel wrappers: the arguments they fill in, the answers
// they combine, and lists they copy without running past the caller's array.
#include "driver/framework/DkKernelWrappers.h"
#include "tests/driver/framework/FrameworkTestKernel.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

class KernelWrappersTest : public FrameworkTest {};

TEST_F(KernelWrappersTest, OptionRecordsAreFilledAsTheKernelExpects) {
  Bind();
  KernelCall42(3);
  const uint8_t options[4] = {9, 8, 7, 6};
  int32_t out = -1;
  KernelCall42(3, options, &out);
  KernelCall306(1, 2, 3, false);
  KernelCall306(1, 2, 3, true);
  EXPECT_THAT(trace, ElementsAre("kernel: 42 Call42(3, [1,1,0,0], out) -> 0", "kernel: 42 Call42(3, [9,8,7,6], out) -> 0",
                                 "kernel: 306 Call306(1, 2, 3, [0,0,0,1], out) -> 0",
                                 "kernel: 306 Call306(1, 2, 3, [0,0,0,0], out) -> 0"));
  EXPECT_EQ(out, 0);
}

TEST_F(KernelWrappersTest, Call46PostsRequest4OnlyAfterSuccessWhenAsked) {
  Bind();
  KernelCall46(1, false);
  KernelCall46(1, true);
  kernel.InjectFailure(46, -1);
  KernelCall46(1, true);
  EXPECT_THAT(kernel.Requests(), ElementsAre(4));
}

TEST_F(KernelWrappersTest, BreakpointCapabilityByKind) {
  Bind();
  const struct {
    std::vector<int32_t> supported;
    bool kinds[6];  // kinds 0 to 5
  } cases[] = {
      {{0, 1, 2}, {false, true, true, true, true, false}},
      {{1}, {false, false, true, false, false, false}},
      {{2}, {false, false, false, true, false, false}},
      {{}, {false, false, false, false, false, false}},
  };
  for (const auto& c : cases) {
    kernel.SetBreakpointCodesSupported(c.supported);
    for (int kind = 0; kind < 6; ++kind) EXPECT_EQ(KernelBreakpointCapability(kind), c.kinds[kind]) << kind;
  }
}

TEST_F(KernelWrappersTest, ListsAreCopiedUpToTheCallersBound) {
  Bind();
  kernel.SetListItems({11, 22, 33});
  uint64_t items[2] = {0, 0};
  EXPECT_EQ(KernelListItems(items, 2), 2);
  EXPECT_THAT(items, ElementsAre(11u, 22u));
  EXPECT_EQ(KernelListItems(items, 0), 0);

  kernel.SetNamedItems({{"C:\\proj\\a.out", 1}, {"plain", 2}});
  std::vector<KernelNamedItem> named;
  EXPECT_EQ(KernelListNamedItems(named), 2);
  EXPECT_EQ(named[0].lastComponent, "a.out");
  EXPECT_EQ(named[1].lastComponent, "plain");
  EXPECT_EQ(named[1].value, 2);
}

TEST_F(KernelWrappersTest, MemoryRangesAreGroupedByNameInNameOrder) {
  Bind();
  std::vector<KernelMemoryRangeGroup> groups = {{"stale", {}, 9}};
  EXPECT_EQ(ReadMemoryRanges(groups), 0);
  EXPECT_TRUE(groups.empty());
  kernel.SetMemoryRanges({{"DATA", {0, 0, 0x10}, {0, 0, 0x1F}, 2},
                          {"CODE", {0, 0, 0x8000}, {0, 0, 0x80FF}, 1},
                          {"DATA", {0, 0, 0x100}, {0, 0, 0x17F}, 3}});
  ASSERT_EQ(ReadMemoryRanges(groups), 2);
  EXPECT_EQ(groups[0].name, "CODE");
  EXPECT_EQ(groups[0].kind, 1);
  ASSERT_EQ(groups[1].ranges.size(), 2u);
  // The kind is the last range's; the ranges keep their enumeration order.
  EXPECT_EQ(groups[1].kind, 3);
  EXPECT_EQ(groups[1].ranges[0].first.address, 0x10u);
  EXPECT_EQ(groups[1].ranges[1].second.address, 0x17Fu);
}

TEST_F(KernelWrappersTest, ScopedCall76PassesOneAndOffPassesZero) {
  Bind();
  { KernelCall76Scope scope; }
  KernelCall76Off();
  KernelCall77(true);
  EXPECT_THAT(trace, ElementsAre("kernel: 76 Call76(1) -> 0", "kernel: 76 Call76(0) -> 0", "kernel: 77 Call77(1) -> 0"));
}

}  // namespace
