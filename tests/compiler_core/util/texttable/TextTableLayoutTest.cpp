// Spreading the size a spanning cell needs over the columns (or rows) it spans.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "compiler_core/util/texttable/GeTextTable2Layout.h"
#include "tests/support/ConsoleStop.h"

namespace {

using namespace GeTextTable2;

TEST(TextTableLayout, DistributesByAlignment) {
  const struct {
    std::uint32_t alignment;
    std::vector<std::uint32_t> expected;
  } cases[] = {
      {AlignLeft, {2, 1, 5, 9}},
      {AlignRight, {2, 5, 1, 9}},
      {AlignCentre, {2, 3, 3, 9}},
  };
  const VSeps spacing(1);
  for (const auto& c : cases) {
    // Columns 1 and 2 with one separator have 1 + 1 + 1 = 3 and need 7.
    std::vector<std::uint32_t> sizes{2, 1, 1, 9};
    DistributeSpan(sizes, 1, 2, 7, spacing, c.alignment);
    EXPECT_EQ(sizes, c.expected) << c.alignment;
  }
  std::vector<std::uint32_t> three{0, 0, 0};
  DistributeSpan(three, 0, 3, 4, VSeps(0), AlignCentre);
  EXPECT_EQ(three, (std::vector<std::uint32_t>{1, 1, 2}));

  std::vector<std::uint32_t> enough{5, 5};
  DistributeSpan(enough, 0, 2, 11, spacing, AlignLeft);
  EXPECT_EQ(enough, (std::vector<std::uint32_t>{5, 5})) << "already wide enough";
}

TEST(TextTableLayout, UnknownAlignmentStopsTheRun) {
  std::vector<std::uint32_t> sizes{1, 1};
  EXPECT_THAT(StopReport([&] { DistributeSpan(sizes, 0, 2, 10, VSeps(0), 5); }),
              testing::HasSubstr(InternalErrorReport("GeTextTable - unknown alignment")));
}

}  // namespace
