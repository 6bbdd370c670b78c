// Coverage address sets against a plain set of addresses, and the code-coverage store's
// enable switch.
#include "driver/ui/coverage/DbuCodeCoverage.h"
#include "driver/ui/coverage/DbuCoverageAddressSet.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <sstream>

namespace {

// Runs the same random additions into the range set and into a std::set of single addresses, then
// compares them address by address.
TEST(DbuCoverageAddressSetTest, RangesAgreeWithAPlainSet) {
  // The fixed seed gives the same sequence in every run, so a failure can be repeated.
  std::mt19937 random(7);
  for (int round = 0; round < 50; ++round) {
    DbuCoverageAddressSet set;
    std::set<uint64_t> plain;
    for (int i = 0; i < 40; ++i) {
      // Forty short runs within 200 addresses overlap, touch and repeat often. A length of 0 also
      // comes up and must add nothing.
      const uint64_t start = random() % 200;
      const uint64_t length = random() % 6;
      set.Add(start, length);
      for (uint64_t a = start; a < start + length; ++a)
        plain.insert(a);
    }
    // The highest address that can be added is 199 + 5 - 1 = 203, so the loop also looks past the
    // end.
    for (uint64_t a = 0; a < 210; ++a)
      ASSERT_EQ(plain.count(a) != 0, set.Contains(a)) << a;
    // Ranges never touch: neighbours would have been joined.
    uint64_t previousEnd = 0;
    // The first range has no predecessor and may start at 0, so the gap is checked from the second
    // one on.
    bool first = true;
    for (const auto& [start, end] : set.Ranges()) {
      ASSERT_LE(start, end);
      if (!first) {
        ASSERT_GT(start, previousEnd + 1);
      }
      previousEnd = end;
      first = false;
    }
  }
}

TEST(DbuCoverageAddressSetTest, TopOfTheAddressSpace) {
  DbuCoverageAddressSet set;
  // Ten bytes from the last but one address would wrap around. The range must stop at the top
  // instead and cover two addresses.
  set.Add(~0ull - 1, 10);
  EXPECT_TRUE(set.Contains(~0ull));
  set.Add(~0ull - 5, 2);
  // This joins the run below it into top-5 to top-3, which leaves top-2 as the single gap before
  // the range at the top.
  set.Add(~0ull - 3, 1);
  EXPECT_EQ(2u, set.Ranges().size());
  EXPECT_FALSE(set.Contains(~0ull - 2));
  set.Add(~0ull - 2, 1);  // fills the last gap
  ASSERT_EQ(1u, set.Ranges().size());
  EXPECT_EQ(~0ull - 5, set.Ranges().begin()->first);
}

TEST(DbuCoverageAddressSetTest, TextRoundTripAndBrokenTexts) {
  DbuCoverageAddressSet set;
  set.Add(0x100, 8);
  set.Add(0x200, 2);
  std::ostringstream out;
  EXPECT_EQ(0, set.Write(out, "\n"));
  EXPECT_EQ("100 107\n200 201\n0 0\n", out.str());

  struct Case {
    std::string text;
    int result;
    size_t ranges;
  };
  const Case cases[] = {
      {"100 107\n200 201\n0 0\n", 0, 2},
      {"100 107\n200", -1, 1},  // ends early: what was read stays
      {"100 107\nzz 201\n0 0\n", -1, 1},
      {"", -1, 0},
  };
  for (const Case& c : cases) {
    std::istringstream in(c.text);
    DbuCoverageWords words(in);
    DbuCoverageAddressSet read;
    // Read must drop this address even when the text turns out to be empty.
    read.Add(0x5000);  // emptied first
    bool readRange = false;
    EXPECT_EQ(c.result, read.Read(words, readRange)) << c.text;
    EXPECT_EQ(c.ranges, read.Ranges().size()) << c.text;
    // The flag tells whether at least one range was read, independently of the status: "100
    // 107\n200" fails but still sets it.
    EXPECT_EQ(c.ranges != 0, readRange);
  }
}

TEST(DbuCodeCoverageTest, RecordsOnlyWhileEnabled) {
  DbuCodeCoverage coverage(false);
  coverage.Record(0x8000, 4);
  coverage.Enable();
  EXPECT_FALSE(coverage.IsCovered(0x8000));
  coverage.Record(0x8004, 2);
  EXPECT_TRUE(coverage.IsCovered(0x8005));
  coverage.Disable();
  EXPECT_FALSE(coverage.IsCovered(0x8005));
  // Clear answers 0 here as well, and the lookup after Enable shows that the set was kept.
  EXPECT_EQ(0, coverage.Clear());  // nothing happens while disabled
  coverage.Enable();
  EXPECT_TRUE(coverage.IsCovered(0x8005));
  EXPECT_EQ(0, coverage.Clear());
  EXPECT_FALSE(coverage.IsCovered(0x8005));
}

}  // namespace
