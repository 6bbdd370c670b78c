// Memory map texts: the committed default reads, faulty lines are refused with their line,
// and name patterns match as globs do.
#include "tools/stm8link/LinkError.h"
#include "tools/stm8link/MemoryMap.h"

#include <gtest/gtest.h>

namespace stm8link {
namespace {

// The ASSERT on the size ends the test before regions[3] could be read past the end of a shorter
// list. Stack and heap share one region that ends at 0x17FF: the 512-byte stack takes 0x1600 to
// 0x17FF and the heap 0x1400 to 0x15FF, the addresses the placement tests expect.
TEST(MemoryMap, TheDefaultDescribesTheSimulatedDevice) {
  const MemoryMap map = ParseMemoryMap(DefaultMemoryMapText(), "default");
  ASSERT_EQ(map.regions.size(), 4u);
  EXPECT_EQ(map.regions[0].name, "FLASH");
  EXPECT_EQ(map.regions[0].end, 0x27FFFu);
  EXPECT_EQ(map.regions[1].end, 0x17FFu);
  EXPECT_EQ(map.regions[2].start, 0x4000u);
  EXPECT_EQ(map.regions[3].kind, Region::Kind::Reserved);
  EXPECT_EQ(map.vectorAddress, 0x8000u);
  EXPECT_EQ(map.stackSize, 512u);
  EXPECT_EQ(map.heapSize, 512u);
  EXPECT_EQ(map.heapRegion, map.stackRegion);
}

TEST(MemoryMap, FaultyLinesAreRefusedWithTheirLine) {
  const std::string regions = "region FLASH 0x8000 0xFFFF flash\nregion RAM 0 0x3FF ram\n";
  const std::string markers = "init-table FLASH\nload-images FLASH\n";
  // Several rows sit just past a limit: region ends are inclusive, so RAM 0 to 0x3FF holds 0x400
  // bytes and 0x401 is one too many, and 0x1000000 is the first value that needs a 25th bit.
  const std::pair<std::string, std::string> rows[] = {
      {regions + "frobnicate\n" + markers, "m:3: unknown directive 'frobnicate'"},
      {regions + "region IO 0x300 0x500 reserved\n" + markers, "m:3: region IO overlaps region RAM"},
      {regions + "region X 9 8 ram\n" + markers, "m:3: region X ends before it starts"},
      {regions + "region X 0x10000 0x1FFFF rom\n" + markers, "m:3: region kind 'rom' is not flash, ram, eeprom or reserved"},
      {regions + "place ROM *\n" + markers, "m:3: no region named 'ROM' (regions come before the lines that use them)"},
      {regions + "place FLASH * big\n" + markers, "m:3: 'big' is not code, const, data or below ADDRESS"},
      {regions + "place FLASH * below 0x1000000\n" + markers, "m:3: '0x1000000' is not an address or size of 24 bits"},
      {regions + "stack FLASH 16\n" + markers, "m:3: the stack must be in a ram region"},
      {regions + "stack RAM 0x401\n" + markers, "m:3: the stack is larger than region RAM"},
      {regions + "heap FLASH 16\n" + markers, "m:3: the heap must be in a ram region"},
      {regions + "heap RAM 0x401\n" + markers, "m:3: the heap is larger than region RAM"},
      {regions + "init-table RAM\n", "m:3: init-table must be in a flash region"},
      {regions + "init-table FLASH\n", "m: no load-images line"},
      {regions + markers + "init-table FLASH\n", "m:5: a second init-table line"},
  };
  for (const auto& [text, message] : rows) {
    SCOPED_TRACE(message);
    try {
      ParseMemoryMap(text, "m");
      ADD_FAILURE() << "accepted";
    } catch (const LinkError& error) {
      // The whole list is compared, so a second message caused by the same faulty line fails the
      // row too.
      EXPECT_EQ(error.Messages(), std::vector<std::string>{message});
    }
  }
}

// A pattern must cover the whole name: VREGS does not match VREGS2, and "*a*a*a" fails on "aaab"
// because the last letter is left over, however the stars are stretched.
TEST(MemoryMap, PatternsMatchAsGlobs) {
  const struct {
    const char* pattern;
    const char* name;
    bool matches;
  } rows[] = {
      {"*", "", true},          {"*", ".text", true},         {".near_func.*", ".near_func.text", true},
      {".near_func.*", ".near.data", false}, {"VREGS", "VREGS", true}, {"VREGS", "VREGS2", false},
      {".?ear.*", ".near.bss", true},        {"*.bss", ".tiny.bss", true}, {"*.b*s*", ".near.bss", true},
      {"*a*a*a", "aaab", false},             {"", "x", false},
  };
  for (const auto& row : rows) EXPECT_EQ(MatchesPattern(row.pattern, row.name), row.matches) << row.pattern << " " << row.name;
}

}  // namespace
}  // namespace stm8link
