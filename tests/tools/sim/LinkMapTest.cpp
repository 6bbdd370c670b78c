// Symbol addresses from the two link maps the run tests read: stm8link's and sdcc's linker's.
#include "tools/sim/LinkMap.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Cut from real maps: section lines, area lines and the number columns must not read as symbols.
const char* const kStm8LinkMap =
    "stm8link map of p.elf, memory map default\n"
    "Entry 0x008080\n\n"
    "Output sections\n"
    "  Address   Size      Region    Name\n"
    "  0x008080     298  FLASH     .near_func.text\n"
    "  0x000010      12  RAM       .near.bss (cleared)\n"
    "    0x000010       4  harness.o(.near.bss)\n"
    "  0x000000      16  RAM       VREGS (copied from 0x0081B3)\n"
    "  0x001600     512  RAM       CSTACK\n"
    "\nSymbols by address\n"
    "  0x000010     1  local   count                   a.o\n"
    "  0x000012   256  global  sim_output              harness.o\n"
    "  0x000112     2  global  sim_output_count        harness.o\n"
    "  0x000114     1  global  count                   b.o\n"
    "  0x000116     1  local   count                   c.o\n"
    "  0x008080     0  global  _main                   harness.o\n"
    "\nBytes per object\n"
    "  harness.o                              120       0     258       0\n";

const char* const kSdccMap =
    "Area                                    Addr        Size        Decimal Bytes (Attributes)\n"
    "DATA                                00000001    00000102 =         258. bytes (REL,CON)\n"
    "      Value  Global                              Global Defined In Module\n"
    "     00000001  _sim_output                        harness\n"
    "     00000101  _sim_output_count                  harness\n"
    "     00000000  .__.ABS.                           harness\n"
    "     00000103  s_INITIALIZED                   \n";

TEST(LinkMap, FindsCNamesInEitherMap) {
  struct Case {
    const char* map;
    const char* name;
    std::optional<uint32_t> address;
  };
  const Case cases[] = {
      {kStm8LinkMap, "sim_output", 0x12},
      {kStm8LinkMap, "sim_output_count", 0x112},
      {kStm8LinkMap, "count", 0x114},  // the global, not the locals around it
      {kStm8LinkMap, "main", 0x8080},  // through the linker's underscore
      {kStm8LinkMap, "harness.o", std::nullopt},
      {kStm8LinkMap, ".near.bss", std::nullopt},
      {kSdccMap, "sim_output", 0x1},
      {kSdccMap, "sim_output_count", 0x101},
      {kSdccMap, "s_INITIALIZED", 0x103},
      {kSdccMap, ".__.ABS.", std::nullopt},
      {kSdccMap, "DATA", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(LinkMap::Parse(c.map).Find(c.name), c.address) << c.name;
}

TEST(LinkMap, FindsTheOutputSectionsOfStm8linksMap) {
  const LinkMap map = LinkMap::Parse(kStm8LinkMap);
  ASSERT_TRUE(map.FindSection("CSTACK"));
  EXPECT_EQ(map.FindSection("CSTACK")->address, 0x1600u);
  EXPECT_EQ(map.FindSection("CSTACK")->size, 512u);
  EXPECT_EQ(map.FindSection("CSTACK")->region, "RAM");
  // By address, whatever note follows the name; the pieces of a section and the symbols are
  // not sections, and sdcc's areas are not read.
  std::vector<std::string> names;
  for (const LinkMap::Section& section : map.Sections()) names.push_back(section.name);
  EXPECT_EQ(names, (std::vector<std::string>{"VREGS", ".near.bss", "CSTACK", ".near_func.text"}));
  EXPECT_EQ(map.FindSection(".near.bss")->size, 12u);
  EXPECT_FALSE(map.FindSection("harness.o(.near.bss)"));
  EXPECT_FALSE(map.FindSection("sim_output"));
  EXPECT_TRUE(LinkMap::Parse(kSdccMap).Sections().empty());
  // Numbers beyond 32 bits make no section and no symbol (and no exception).
  const LinkMap huge = LinkMap::Parse("  0x1234567890 512 RAM CSTACK\n  0x001600 99999999999 RAM CSTACK\n"
                                      "  0x1234567890 1 global x a.o\n");
  EXPECT_TRUE(huge.Sections().empty());
  EXPECT_EQ(huge.Size(), 0u);
}

TEST(LinkMap, RefusesAMissingFileAndAFileWithoutSymbols) {
  EXPECT_THROW(LinkMap::Read("/nonexistent/program.map"), std::runtime_error);
  const std::string path = testing::TempDir() + "empty.map";
  std::ofstream(path) << "Area Addr Size\nnot a map\n";
  EXPECT_THROW(LinkMap::Read(path), std::runtime_error);
  std::remove(path.c_str());
}

}  // namespace
