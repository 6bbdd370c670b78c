// Memory area descriptions: which word sequences are legal and what each fills.
#include "driver/framework/devicefile/DdfMemoryGrammar.h"

#include <gtest/gtest.h>

namespace {

TEST(DdfMemoryGrammarTest, LegalAndIllegalDescriptions) {
  const struct {
    const char* text;
    bool legal;
    int groupCount;
  } cases[] = {
      {"RAM Memory 0 7FF RW", true, 0},
      {"  RAM\tMemory 0x0 0x7ff R  ", true, 0},
      {"RAM Memory 0 7FF W 12", true, 0},          // a lone last word is ignored
      {"RAM Memory 0 7FF W a=1 b=2 x", true, 0},   // also after attributes
      {"RAM Memory 0 7FF RW 1 2", true, 1},
      {"RAM Memory 0 7FF RW a=1 1 2 b=2 3 4 16", true, 2},
      {"RAM Memory 0 7FF RW 1 2 3 4 32", true, 2},
      {"RAM Memory 0 7FF RW 1 2 b=2", false, 1},   // attributes need the second group after them
      {"RAM Memory 0 7FF RW 1 2 3 4 12", false, 1},  // no such bus width
      {"RAM Memory 0 7FF RW 1 2 3 4 8 9", false, 1},  // text left over
      {"RAM Memory 0 7FF RW 1 2 3", false, 1},
      {"RAM Memory 0 7FF RW x 2", false, 0},
      {"RAM Memory 0 7FF RX", false, 0},
      {"RAM Memory 0 7FF rw", false, 0},
      {"RAM Memory 0x 7FF RW", false, 0},
      {"RAM Memory 100000000 0 RW", false, 0},  // beyond 32 bits
      {"RAM Memory 0 7FF", false, 0},
      {"", false, 0},
      {"RAM Memory 0 7FF RW 1 4294967296", false, 0},
  };
  for (const auto& c : cases) {
    DdfMemoryDescription d;
    EXPECT_EQ(ParseDdfMemory(c.text, d), c.legal) << c.text;
    if (c.legal) {
      EXPECT_EQ(d.groupCount, c.groupCount) << c.text;
    }
  }
}

TEST(DdfMemoryGrammarTest, FillsEveryFieldOfAFullDescription) {
  DdfMemoryDescription d;
  ASSERT_TRUE(ParseDdfMemory("SFR_IO Memory 0x5000 57FF W bank=2 bank=3 odd=a=b 10 20 wait=1 30 40 16", d));
  EXPECT_EQ(d.name, "SFR_IO");
  EXPECT_EQ(d.zone, "Memory");
  EXPECT_EQ(d.start, 0x5000u);
  EXPECT_EQ(d.end, 0x57FFu);
  EXPECT_EQ(d.access, DdfAccess::Write);
  EXPECT_EQ(d.groupCount, 2);
  EXPECT_EQ(d.numbers[0], 10u);
  EXPECT_EQ(d.numbers[1], 20u);
  EXPECT_EQ(d.numbers[2], 30u);
  EXPECT_EQ(d.numbers[3], 40u);
  EXPECT_EQ(d.width, DdfBusWidth::Bits16);
  // The first of equal keys stays; a value keeps its own "=".
  std::map<std::string, std::string> attributes{{"bank", "2"}, {"odd", "a=b"}, {"wait", "1"}};
  EXPECT_EQ(d.attributes, attributes);
}

}  // namespace
