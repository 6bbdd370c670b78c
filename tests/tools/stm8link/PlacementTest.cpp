// Placement by the default memory map and the interface with the start-up: the vector table
// first in flash with its weak defaults, VREGS in page 0, CSTACK at the top of RAM and the heap
// below it, the init table, __tiny constants in page 0, code run from RAM, absolute sections,
// near constants before far code, and the placement errors.
#include "tests/tools/stm8link/LinkTestSupport.h"

#include <gtest/gtest.h>

#include <regex>

namespace stm8link::test {
namespace {

// A vector table of 32 entries (0x82 and a 24-bit address): the reset entry refers to
// __program_start, entry n to _interrupt_n, which the module defines weakly as its own IRET.
std::string VectorTable(bool absolute) {
  std::string script = "object name=vectors.c abs-flags=0x80000000\n";
  script += absolute ? "part 1 .vectors size=128 alloc address=0x8000\n" : "part 1 .intvec size=128 alloc\n";
  script += "part 2 .near_func.text size=31 alloc exec\nextern 0 __program_start kind=1\nbegin 2\n";
  for (int n = 1; n < 32; ++n)
    script += "label _interrupt_" + std::to_string(n) + " loc:2:" + std::to_string(n - 1) + " public weak kind=1\n";
  for (int n = 1; n < 32; ++n) script += "data 8:0x80\n";
  script += "begin 1\ndata 8:0x82 rel=4,3,ext:0 24:0\n";
  for (int n = 1; n < 32; ++n) script += "data 8:0x82 rel=4,3,loc:2:" + std::to_string(n - 1) + " 24:0\n";
  return script;
}

// The program: __program_start, and the handler of interrupt 3.
const char* const kProgram =
    "object name=main.c\npart 1 .near_func.text size=2 alloc exec\nbegin 1\n"
    "label __program_start loc:1:0 public kind=1\ndata 8:0x8B\n"
    "label _interrupt_3 loc:1:1 public kind=1\ndata 8:0x80\n";

std::vector<uint8_t> Entry(uint32_t address) {
  return {0x82, uint8_t(address >> 16), uint8_t(address >> 8), uint8_t(address)};
}

TEST(Placement, TheVectorTableComesFirstAndAStrongHandlerReplacesItsDefault) {
  for (bool absolute : {true, false}) {
    SCOPED_TRACE(absolute ? "an absolute section at 0x8000" : "an .intvec section");
    // The program first: the table still goes to 0x8000 and the code after it.
    const Result result = LinkInputs({ObjectInput("main.o", kProgram), ObjectInput("vectors.o", VectorTable(absolute))});
    ASSERT_TRUE(result.outputs) << testing::PrintToString(result.errors);
    const Linked linked = Read(*result.outputs);
    const uint32_t start = 0x8080, handler = 0x8081, defaults = 0x8082;
    EXPECT_EQ(linked.Symbol("__program_start"), start);
    EXPECT_EQ(linked.entry, start);
    EXPECT_EQ(linked.Bytes(0x8000, 4), Entry(start));
    EXPECT_EQ(linked.Bytes(0x800C, 4), Entry(handler));
    EXPECT_EQ(linked.Bytes(0x8008, 4), Entry(defaults + 1));
    EXPECT_EQ(linked.Bytes(0x8010, 4), Entry(defaults + 3));
    EXPECT_EQ(linked.Bytes(0x807C, 4), Entry(defaults + 30));
  }
}

TEST(Placement, VregsGoToPageZeroAndTheStackToTheTopOfRam) {
  const Linked linked = LinkAndRead({
      ObjectInput("main.o", "object name=main.c\npart 1 .near.data size=2 alloc write\nbegin 1\n"
                            "label x loc:1:0 public kind=2\ndata 8:1 8:2\n"
                            "extern 0 CSTACK$$Base\nextern 1 CSTACK$$Limit\nextern 2 CSTACK$$Length\n"
                            "part 2 .near.rodata size=6 alloc\nbegin 2\n"
                            "data rel=3,2,ext:0 16:0\ndata rel=3,2,ext:1 16:0\ndata rel=3,2,ext:2 16:0\n"),
      ObjectInput("vregs.o", "object name=vregs.c\npart 1 VREGS size=16 alloc write\nbegin 1\n"
                             "label ?b0 loc:1:0 public kind=2 size=1\nspace 16\n"),
  });
  EXPECT_EQ(linked.Symbol("?b0"), 0u);
  EXPECT_EQ(linked.Symbol("x"), 0x10u);
  EXPECT_EQ(linked.Symbol("CSTACK$$Base"), 0x1600u);
  EXPECT_EQ(linked.Symbol("CSTACK$$Limit"), 0x1800u);
  EXPECT_EQ(linked.Bytes(0x8000, 6), (std::vector<uint8_t>{0x16, 0x00, 0x18, 0x00, 0x02, 0x00}));
}

// The allocator's member brings an empty ".heap": the map's 512 bytes, below the stack, with
// nothing for the image to load; a program without the section has no heap at all.
TEST(Placement, AProgramThatAllocatesHasTheHeapBelowTheStack) {
  const std::string bounds = "extern 0 .heap$$Base\nextern 1 .heap$$Limit\npart 1 .near.rodata size=4 alloc\nbegin 1\n"
                             "data rel=3,2,ext:0 16:0\ndata rel=3,2,ext:1 16:0\n";
  const Result result = LinkInputs({ObjectInput("heap.o", "object name=heap.s\n" + bounds + "part 2 .heap size=0 alloc write\n")});
  ASSERT_TRUE(result.outputs) << testing::PrintToString(result.errors);
  const Linked linked = Read(*result.outputs);
  EXPECT_EQ(linked.Symbol(".heap$$Base"), 0x1400u);
  EXPECT_EQ(linked.Symbol(".heap$$Limit"), 0x1600u);
  EXPECT_EQ(linked.Bytes(0x8000, 4), (std::vector<uint8_t>{0x14, 0x00, 0x16, 0x00}));
  for (const auto& [address, bytes] : linked.image)
    EXPECT_FALSE(address < 0x1600 && address + bytes.size() > 0x1400) << "the image holds bytes of the heap";
  const Result without = LinkInputs({ObjectInput("main.o", "object name=main.c\n" + bounds)});
  ASSERT_EQ(without.errors.size(), 2u);
  EXPECT_EQ(without.errors[0].rfind("undefined symbol '.heap$$Base'", 0), 0u) << without.errors[0];
}

// The assembler gives the virtual registers zero bytes as contents; the start-up works in them
// while it walks the table, so they get no record of their own, only the program's data does.
TEST(Placement, TheVirtualRegistersGetNoInitRecord) {
  const Result result = LinkInputs({
      ObjectInput("main.o", "object name=main.c\npart 1 .near.data size=1 alloc write\nbegin 1\ndata 8:7\n"
                            "extern 0 .init_table$$Base\nextern 1 .init_table$$Length\n"
                            "part 2 .near.rodata size=4 alloc\nbegin 2\ndata rel=3,2,ext:0 16:0\ndata rel=3,2,ext:1 16:0\n"),
      ObjectInput("vregs.o", "object name=vregs.c\npart 1 VREGS size=16 alloc write\nbegin 1\n"
                             "label ?b0 loc:1:0 public kind=2 size=1\n"
                             "data 8:0 8:0 8:0 8:0 8:0 8:0 8:0 8:0 8:0 8:0 8:0 8:0 8:0 8:0 8:0 8:0\n"),
  });
  ASSERT_TRUE(result.outputs) << testing::PrintToString(result.errors);
  const std::string& map = result.outputs->map;
  EXPECT_TRUE(std::regex_search(map, std::regex(R"(0x000000 +16  RAM +VREGS\n)"))) << map;
  EXPECT_TRUE(std::regex_search(map, std::regex(R"( 9  FLASH +\.init_table)"))) << map;
}

TEST(Placement, TheInitTableCopiesDataAndClearsBssAtTheAddressesOfTheMap) {
  const Result result = LinkInputs({ObjectInput(
      "main.o", "object name=main.c\n"
                "part 1 .near_func.text size=1 alloc exec\nbegin 1\ndata 8:0x81\n"
                "part 2 .near.data size=5 alloc write\nbegin 2\ndata 8:1 8:2 8:3 8:4 8:5\n"
                "part 3 .near.bss size=3 alloc write\nbegin 3\nspace 3\n"
                "part 4 .near.noinit size=4 alloc write\nbegin 4\nspace 4\n"
                "extern 0 .init_table$$Base\nextern 1 .init_table$$Length\n"
                "part 5 .near.rodata size=4 alloc\nbegin 5\ndata rel=3,2,ext:0 16:0\ndata rel=3,2,ext:1 16:0\n")});
  ASSERT_TRUE(result.outputs) << testing::PrintToString(result.errors);
  const std::string& map = result.outputs->map;
  std::smatch data, bss, table;
  ASSERT_TRUE(std::regex_search(map, data, std::regex(R"(0x([0-9A-F]{6}) +5  RAM +\.near\.data \(copied from 0x([0-9A-F]{6})\))")))
      << map;
  ASSERT_TRUE(std::regex_search(map, bss, std::regex(R"(0x([0-9A-F]{6}) +3  RAM +\.near\.bss \(cleared\))"))) << map;
  ASSERT_TRUE(std::regex_search(map, table, std::regex(R"(0x([0-9A-F]{6}) +15  FLASH +\.init_table)"))) << map;
  const auto address = [](const std::ssub_match& m) { return uint32_t(std::stoul(m.str(), nullptr, 16)); };
  const uint32_t ram = address(data[1]), load = address(data[2]), clear = address(bss[1]), at = address(table[1]);
  const Linked linked = Read(*result.outputs);
  const auto b = [](uint32_t v, int shift) { return uint8_t(v >> shift); };
  EXPECT_EQ(linked.Bytes(at, 15), (std::vector<uint8_t>{1, b(ram, 16), b(ram, 8), b(ram, 0), b(load, 16), b(load, 8),
                                                        b(load, 0), 0x00, 0x05, 2, b(clear, 16), b(clear, 8), b(clear, 0),
                                                        0x00, 0x03}));
  EXPECT_EQ(linked.Bytes(load, 5), (std::vector<uint8_t>{1, 2, 3, 4, 5}));
  EXPECT_EQ(linked.Symbol(".init_table$$Base"), at);
  // .init_table$$Base and $$Length, as the start-up reads them.
  EXPECT_EQ(linked.Bytes(0x8001, 4), (std::vector<uint8_t>{b(at, 8), b(at, 0), 0x00, 15}));
}

// __tiny constants are read with 8-bit addresses: they live in page 0 like the other __tiny
// data, loaded from flash by the start-up, although the rule for constants in flash would match
// them as well.
TEST(Placement, TinyConstantsAreCopiedToPageZero) {
  const Result result = LinkInputs({ObjectInput(
      "main.o", "object name=main.c\n"
                "part 1 .tiny.rodata size=3 alloc\nbegin 1\nlabel table loc:1:0 public kind=2\ndata 8:5 8:6 8:7\n"
                "part 2 .tiny.data size=1 alloc write\nbegin 2\nlabel cell loc:2:0 public kind=2\ndata 8:9\n")});
  ASSERT_TRUE(result.outputs) << testing::PrintToString(result.errors);
  const std::string& map = result.outputs->map;
  std::smatch copied;
  ASSERT_TRUE(std::regex_search(map, copied, std::regex(R"(0x0000([0-9A-F]{2}) +3  RAM +\.tiny\.rodata \(copied from 0x([0-9A-F]{6})\))")))
      << map;
  const Linked linked = Read(*result.outputs);
  EXPECT_EQ(linked.Symbol("table"), std::stoul(copied[1].str(), nullptr, 16));
  EXPECT_LT(linked.Symbol("cell"), 0x100u);
  EXPECT_EQ(linked.Bytes(uint32_t(std::stoul(copied[2].str(), nullptr, 16)), 3), (std::vector<uint8_t>{5, 6, 7}));
}

TEST(Placement, RamCodeRunsAtItsRamAddressAndIsLoadedFromFlash) {
  const Linked linked = LinkAndRead({ObjectInput(
      "main.o", "object name=main.c\n"
                "part 1 .near_func.textrw size=2 alloc exec write\nbegin 1\n"
                "label ramfunc loc:1:0 public kind=1\ndata 8:0x4C 8:0x81\n"
                "part 2 .near_func.text size=3 alloc exec\nbegin 2\ndata 8:0xCD rel=13,2,loc:1:0 16:0\n")});
  EXPECT_EQ(linked.Symbol("ramfunc"), 0u);
  EXPECT_EQ(linked.Bytes(0x8000, 3), (std::vector<uint8_t>{0xCD, 0x00, 0x00}));
  // The init table right after the code: one copy record from the load image after it.
  EXPECT_EQ(linked.Bytes(0x8003, 9), (std::vector<uint8_t>{1, 0, 0, 0, 0x00, 0x80, 0x0C, 0x00, 0x02}));
  EXPECT_EQ(linked.Bytes(0x800C, 2), (std::vector<uint8_t>{0x4C, 0x81}));
}

TEST(Placement, AnAbsoluteSectionStaysWhereItIs) {
  const Linked linked = LinkAndRead({ObjectInput(
      "io.o", "object name=io.c abs-flags=0x80000000\npart 1 .near.noinit size=2 alloc write address=0x5000\n"
              "begin 1\nlabel PA_ODR loc:1:0 public kind=2 size=1\nlabel PA_IDR loc:1:1 public kind=2 size=1\nspace 2\n"
              "part 2 .near.rodata size=3 alloc address=0x9000\nbegin 2\ndata 8:7 8:8 8:9\n"
              "part 3 .near.rodata size=1 alloc\nbegin 3\ndata 8:6\n")});
  EXPECT_EQ(linked.Symbol("PA_IDR"), 0x5001u);
  EXPECT_EQ(linked.Bytes(0x9000, 3), (std::vector<uint8_t>{7, 8, 9}));
  EXPECT_EQ(linked.Bytes(0x8000, 1), std::vector<uint8_t>{6});
}

// Far code that fills the flash below 0x10000 leaves what 16-bit addresses read where they
// reach it: the near constants right after the near code, and the init table the start-up
// walks after them.
TEST(Placement, NearConstantsAndTheInitTableGoBeforeFarCode) {
  const Linked linked = LinkAndRead({ObjectInput(
      "main.o", "object name=main.c\npart 1 .far_func.text size=0x9000 alloc exec\nbegin 1\nspace 0x9000\n"
                "part 2 .near_func.text size=1 alloc exec\nbegin 2\ndata 8:0x81\n"
                "part 3 .near.rodata size=2 alloc\nbegin 3\nlabel table loc:3:0 public kind=2\ndata 8:5 8:6\n"
                "part 4 .near.data size=1 alloc write\nbegin 4\ndata 8:7\n"
                "extern 0 .init_table$$Base\npart 5 .far_func.text size=2 alloc exec\nbegin 5\ndata rel=3,2,ext:0 16:0\n")});
  EXPECT_EQ(linked.Symbol("table"), 0x8001u);
  EXPECT_EQ(linked.Bytes(0x8000, 3), (std::vector<uint8_t>{0x81, 5, 6}));
  EXPECT_EQ(linked.Symbol(".init_table$$Base"), 0x8003u);
}

// Placement errors, each a whole message.
TEST(Placement, ErrorsNameTheSectionsAndSizes) {
  struct Row {
    const char* what;
    std::string script;
    std::string memoryMap;
    std::vector<std::string> errors;
  };
  const Row rows[] = {
      {"two absolute sections overlap",
       "object name=a.c abs-flags=0x80000000\npart 1 .near.noinit size=4 alloc write address=0x5000\n"
       "part 2 .near.noinit size=4 alloc write address=0x5002\nbegin 1\nspace 4\nbegin 2\nspace 4\n",
       "",
       {"sections a.o(.near.noinit) (0x5000-0x5003) and a.o(.near.noinit) (0x5002-0x5005) overlap"}},
      {"an absolute section over the vector table",
       "object name=a.c abs-flags=0x80000000\npart 1 .intvec size=8 alloc\npart 2 .near.rodata size=2 alloc address=0x8006\n"
       "begin 1\nspace 8\nbegin 2\ndata 16:0\n",
       "",
       {"sections a.o(.intvec) (0x8000-0x8007) and a.o(.near.rodata) (0x8006-0x8007) overlap"}},
      {".near_func.text across 0x10000",
       "object name=a.c\npart 1 .near_func.text size=0x8010 alloc exec\nbegin 1\nspace 0x8010\n",
       "",
       {".near_func.text (0x8000-0x1000f) does not end below 0x10000"}},
      {"RAM overflows, once",
       "object name=a.c\npart 1 .near.bss size=0x1700 alloc write\nbegin 1\nspace 0x1700\n"
       "part 2 .near.noinit size=2 alloc write\nbegin 2\nspace 2\n",
       "",
       {"region RAM (6144 bytes) overflows: .near.bss (5888 bytes) does not fit in the 5632 bytes left"}},
      {"a section no rule places",
       "object name=a.c\npart 1 .near.rodata size=1 alloc\nbegin 1\ndata 8:1\n",
       "region FLASH 0x8000 0xFFFF flash\nplace FLASH * code\ninit-table FLASH\nload-images FLASH\n",
       {"a.o(.near.rodata): no rule of test.memmap places this section"}},
      {"a heap that does not fit below the stack",
       "object name=a.c\npart 1 .heap size=0 alloc write\n",
       "region FLASH 0x8000 0xFFFF flash\nregion RAM 0 0x3FF ram\nstack RAM 0x300\nheap RAM 0x200\n"
       "init-table FLASH\nload-images FLASH\n",
       {".heap (512 bytes) does not fit in region RAM below CSTACK"}},
      {"a vector table too large",
       "object name=a.c\npart 1 .intvec size=132 alloc\nbegin 1\nspace 132\n",
       "",
       {".intvec (132 bytes) is larger than the vector table (128 bytes)"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(LinkInputs({ObjectInput("a.o", row.script)}, row.memoryMap).errors, row.errors);
  }
}

}  // namespace
}  // namespace stm8link::test
