// The kernel's knowledge of a program: the symbols and types it reads from an
// SDCC-built ELF file, and its refusal of files that are not whole.
#include "platform/kernel/ElfSymbols.h"
#include "platform/kernel/KernelProgram.h"

#include <gmock/gmock.h>

#include <fstream>
#include <iterator>
#include <random>

using namespace platform::kernel;

namespace {

std::vector<uint8_t> Fixture() {
  std::ifstream file(TEST_PROGRAM_ELF, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

const SymbolRecord* Find(const ProgramTables& program, const std::string& name) {
  int32_t handle = program.FindSymbol(name, kSymbolAny);
  return program.Symbol(handle);
}

TEST(KernelProgramTest, SymbolsOfAnSdccElfFileGetKindsPlacesSizesAndTypes) {
  ProgramTables program;
  std::string error;
  ASSERT_TRUE(program.LoadElf(TEST_PROGRAM_ELF, error)) << error;
  const struct {
    const char* name;
    int32_t kind;
    uint64_t address, size;
    const char* type;
  } cases[] = {
      {"main", kSymbolFunction, 0x803C, 0x38, "int ()"},
      {"helper", kSymbolFunction, 0x8024, 0x18, "int ()"},
      {"flags", kSymbolCVariable, 0x01, 1, "unsigned char"},
      {"counter", kSymbolCVariable, 0x02, 2, "unsigned int"},
      {"total", kSymbolCVariable, 0x04, 4, "unsigned long"},
      {"buffer", kSymbolCVariable, 0x08, 16, "unsigned char [16]"},
      {"ticks", kSymbolCVariable, 0x18, 2, "unsigned int"},
      {"s_DATA", kSymbolAsmLabel, 0x01, 0, ""},
      {"l_DATA", kSymbolAsmConstant, 0x19, 0, "unsigned int"},
  };
  for (const auto& c : cases) {
    const SymbolRecord* s = Find(program, c.name);
    ASSERT_TRUE(s) << c.name;
    EXPECT_EQ(s->kind, c.kind) << c.name;
    EXPECT_EQ(s->location.address, c.address) << c.name;
    EXPECT_EQ(s->size, c.size) << c.name;
    EXPECT_EQ(program.TypeText(s->type), c.type) << c.name;
  }
  EXPECT_TRUE(Find(program, "ticks")->fileStatic);
  EXPECT_EQ(program.FindSymbol("G$counter$0_0$0", kSymbolAny), 0);  // debug records are no symbols
  EXPECT_EQ(program.FindSymbol("main", kSymbolVariable), 0);
}

TEST(KernelProgramTest, TypeNamesOfTheTarget) {
  ProgramTables program;
  const std::pair<const char*, int32_t> sizes[] = {{"char", 1}, {"short int", 2}, {"unsigned", 2}, {"long", 4},
                                                   {"long long", 8}, {"float", 4}, {"double", 4}, {"int *", 2}};
  for (auto [name, size] : sizes) EXPECT_EQ(program.Type(program.ParseTypeName(name))->size, size) << name;
  for (const char* bad : {"", "int * int", "struct s", "integer"}) EXPECT_EQ(program.ParseTypeName(bad), 0) << bad;
  EXPECT_EQ(program.PointerTo(program.FindBasicType("int")), program.ParseTypeName("int*"));
  int32_t bytes = program.ArrayOf(program.FindBasicType("unsigned char"), 16);
  const std::pair<int32_t, const char*> texts[] = {
      {program.ParseTypeName("char **"), "char **"},
      {program.PointerTo(bytes), "unsigned char (*)[16]"},
      {program.ArrayOf(program.PointerTo(program.FindBasicType("int")), 3), "int *[3]"},
      {program.PointerTo(program.PointerTo(bytes)), "unsigned char (**)[16]"},
  };
  for (auto [type, text] : texts) EXPECT_EQ(program.TypeText(type), text);
}

TEST(KernelProgramTest, FilesThatAreNotWholeAreRefusedWithAReason) {
  std::string error;
  EXPECT_FALSE(ReadElfSymbols({}, error));
  EXPECT_EQ(error, "not an ELF file");
  ProgramTables program;
  EXPECT_FALSE(program.LoadElf("/nonexistent/program.elf", error));
  EXPECT_EQ(error, "cannot open /nonexistent/program.elf");
  EXPECT_FALSE(program.LoadElf(testing::TempDir(), error));
  EXPECT_EQ(error, "cannot read " + testing::TempDir());

  std::vector<uint8_t> bytes = Fixture();
  ASSERT_GT(bytes.size(), 1000u);
  for (std::size_t length = 0; length < bytes.size(); length += 7) {
    std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<long>(length));
    error.clear();
    EXPECT_FALSE(ReadElfSymbols(cut, error)) << length;
    EXPECT_FALSE(error.empty()) << length;
  }
}

TEST(KernelProgramTest, DamagedFilesNeverCrashTheReader) {
  const std::vector<uint8_t> bytes = Fixture();
  std::mt19937 random(42);
  for (int round = 0; round < 3000; ++round) {
    std::vector<uint8_t> damaged = bytes;
    int flips = 1 + static_cast<int>(random() % 8);
    for (int i = 0; i < flips; ++i) damaged[random() % damaged.size()] = static_cast<uint8_t>(random());
    std::string error;
    if (!ReadElfSymbols(damaged, error)) {
      EXPECT_FALSE(error.empty());
    }
  }
}

}  // namespace
