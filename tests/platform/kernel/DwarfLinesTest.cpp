// The kernel's reader of DWARF line tables: the rows of a small line program, programs
// whose header or opcodes are damaged, which are refused with a reason, and the line table
// of a real program damaged at random.
#include "platform/kernel/DwarfLines.h"
#include "platform/kernel/ElfSymbols.h"

#include <gmock/gmock.h>

#include <initializer_list>
#include <random>

using namespace platform::kernel;

namespace {

using Bytes = std::vector<uint8_t>;

void Append(Bytes& to, std::initializer_list<uint8_t> bytes) { to.insert(to.end(), bytes); }

// One version-2 unit, little-endian: line base -5, line range 14, opcode base 13, the folder
// "src" and the file "a.c" in it, then `program`.
Bytes Unit(const Bytes& program, uint8_t lineRange = 14) {
  Bytes header = {1, 1, 0xFB, lineRange, 13, 0, 1, 1, 1, 1, 0, 0, 0, 1, 0, 0, 1};
  Append(header, {'s', 'r', 'c', 0, 0, 'a', '.', 'c', 0, 1, 0, 0, 0});
  Bytes unit = {2, 0};
  const uint32_t headerLength = static_cast<uint32_t>(header.size());
  Append(unit, {uint8_t(headerLength), uint8_t(headerLength >> 8), 0, 0});
  unit.insert(unit.end(), header.begin(), header.end());
  unit.insert(unit.end(), program.begin(), program.end());
  const uint32_t length = static_cast<uint32_t>(unit.size());
  Bytes section = {uint8_t(length), uint8_t(length >> 8), 0, 0};
  section.insert(section.end(), unit.begin(), unit.end());
  return section;
}

const Bytes kSetAddress8000 = {0, 3, 2, 0x00, 0x80};
const Bytes kEndSequence = {0, 1, 1};

Bytes Program(std::initializer_list<Bytes> parts) {
  Bytes program;
  for (const Bytes& part : parts) program.insert(program.end(), part.begin(), part.end());
  return program;
}

TEST(DwarfLinesTest, RowsOfALineProgram) {
  // advance_line 4, copy; a special opcode (address +1, line +1); advance_pc 3, column 7, copy.
  const Bytes section = Unit(Program({kSetAddress8000, {3, 4, 1}, {13 + 14 + 6}, {2, 3, 5, 7, 1}, kEndSequence}));
  std::string error;
  auto rows = ReadDwarfLines(section, false, error);
  ASSERT_TRUE(rows) << error;
  ASSERT_EQ(rows->size(), 4u);
  const struct {
    uint64_t address;
    uint32_t line, column;
    bool end;
  } expected[] = {{0x8000, 5, 0, false}, {0x8001, 6, 0, false}, {0x8004, 6, 7, false}, {0x8004, 6, 7, true}};
  for (std::size_t i = 0; i < rows->size(); ++i) {
    EXPECT_EQ((*rows)[i].address, expected[i].address) << i;
    EXPECT_EQ((*rows)[i].line, expected[i].line) << i;
    EXPECT_EQ((*rows)[i].column, expected[i].column) << i;
    EXPECT_EQ((*rows)[i].endSequence, expected[i].end) << i;
    EXPECT_EQ((*rows)[i].file, "src/a.c") << i;
  }
}

TEST(DwarfLinesTest, DamagedProgramsAreRefusedWithAReason) {
  // advance_line by the largest signed LEB128 value that fits 64 bits.
  const Bytes farthest = {3, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00};
  // advance_line by the smallest.
  const Bytes nearest = {3, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x7F};
  const struct {
    const char* what;
    Bytes section;
    const char* error;
  } cases[] = {
      {"lines past the 64-bit range", Unit(Program({farthest, {1}})), "a line number out of range"},
      {"lines below the 64-bit range", Unit(Program({nearest, nearest, {1}})), "a line number out of range"},
      {"a line past 32 bits", Unit(Program({{3, 0x80, 0x80, 0x80, 0x80, 0x10, 1}})), "a line number out of range"},
      {"a file not in the table", Unit(Program({{4, 2, 1}})), "a row names a file that is not in the table"},
      {"an extended opcode of length 0", Unit(Program({{0, 0}})), "an extended opcode of length 0"},
      {"an address wider than 64 bits", Unit(Program({{0, 10, 2, 1, 2, 3, 4, 5, 6, 7, 8, 9}})),
       "an address wider than 64 bits"},
      {"line range 0", Unit(Program({kEndSequence}), 0), "line range 0"},
      {"a program cut short", Unit(Program({{3}})), "runs past its end"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(ReadDwarfLines(c.section, false, error)) << c.what;
    EXPECT_EQ(error, std::string(".debug_line: ") + c.error) << c.what;
  }
}

// Run with the sanitizers, this finds reads past the section and arithmetic that overflows.
TEST(DwarfLinesTest, RandomlyDamagedLineTablesNeverCrashTheReader) {
  std::string error;
  const std::optional<ElfImage> image = ReadElfFile(TEST_PROGRAM_ELF, error);
  ASSERT_TRUE(image) << error;
  const Bytes& table = image->debugLine;
  ASSERT_GT(table.size(), 100u);
  ASSERT_TRUE(ReadDwarfLines(table, image->bigEndian, error)) << error;
  std::mt19937 random(7);
  for (int round = 0; round < 4000; ++round) {
    Bytes damaged = table;
    for (int flips = 1 + static_cast<int>(random() % 6); flips > 0; --flips) {
      uint8_t& byte = damaged[random() % damaged.size()];
      // Mostly the edges of LEB128 and of lengths: continuation bits and all-ones bytes.
      byte = static_cast<uint8_t>(random() % 3 == 0 ? 0xFF : random() % 2 ? byte | 0x80 : random());
    }
    if (round % 4 == 0) damaged.resize(random() % damaged.size());
    error.clear();
    if (!ReadDwarfLines(damaged, image->bigEndian, error)) {
      EXPECT_FALSE(error.empty()) << round;
    }
  }
}

}  // namespace
