// The kernel's knowledge of a program: the symbols and types it reads from an
// SDCC-built ELF file, its refusal of files that are not whole, and the parts it leaves
// out of a file whose symbol or line table is damaged.
#include "platform/kernel/ElfSymbols.h"
#include "platform/kernel/KernelProgram.h"

#include <gmock/gmock.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <random>
#include <unistd.h>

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

// The fixture is big-endian ELF32.
uint32_t Word(const std::vector<uint8_t>& bytes, std::size_t at, unsigned size) {
  uint32_t value = 0;
  for (unsigned i = 0; i < size; ++i) value = value << 8 | bytes[at + i];
  return value;
}

void PutWord(std::vector<uint8_t>& bytes, std::size_t at, uint32_t value) {
  for (unsigned i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * (3 - i)));
}

// Where the header of the section named `name` starts.
std::size_t SectionHeaderOf(const std::vector<uint8_t>& bytes, const std::string& name) {
  const uint32_t table = Word(bytes, 0x20, 4), size = Word(bytes, 0x2E, 2), count = Word(bytes, 0x30, 2);
  const uint32_t names = Word(bytes, table + Word(bytes, 0x32, 2) * size + 0x10, 4);
  for (uint32_t i = 0; i < count; ++i) {
    const std::size_t header = table + i * size;
    if (reinterpret_cast<const char*>(bytes.data()) + names + Word(bytes, header, 4) == name) return header;
  }
  ADD_FAILURE() << "no section " << name;
  return 0;
}

TEST(KernelProgramTest, ADamagedSymbolOrLineTableIsLeftOutWithAWarning) {
  const std::string path = testing::TempDir() + std::to_string(getpid()) + "-damaged.elf";
  const struct {
    const char* section;
    unsigned field;  // of its header
    uint32_t value;
    const char* warning;
  } cases[] = {
      {".symtab", 0x04, 3, "no symbol table (.symtab): symbols from the debug information only"},  // no longer one
      {".symtab", 0x18, 0xFFFF, "the symbol table (.symtab) is damaged (malformed): symbols from the debug information only"},
      {".debug_line", 0x10, 0xFFFFFF, ".debug_line lies outside the file: no source lines"},
      {".debug_line", 0x14, 3, "no source lines"},  // cut inside its first unit
  };
  for (const auto& c : cases) {
    std::vector<uint8_t> bytes = Fixture();
    PutWord(bytes, SectionHeaderOf(bytes, c.section) + c.field, c.value);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    ProgramTables program;
    std::string error;
    ASSERT_TRUE(program.LoadElf(path, error)) << c.warning << ": " << error;
    ASSERT_EQ(program.Warnings().size(), 1u) << c.warning;
    EXPECT_THAT(program.Warnings()[0], testing::EndsWith(c.warning));
    const bool symbols = std::string(c.section) == ".debug_line";
    // Without the symbol table the debug information names the same objects at the same places.
    for (const char* name : {"counter", "main"}) {
      const SymbolRecord* symbol = program.Symbol(program.FindSymbol(name, kSymbolAny));
      ASSERT_NE(symbol, nullptr) << c.warning << ": " << name;
      EXPECT_EQ(symbol->elfName, symbols ? std::string("_") + name : name) << c.warning;
      EXPECT_EQ(symbol->location.address, std::string(name) == "main" ? 0x803Cu : 0x2u) << c.warning;
    }
    EXPECT_EQ(!program.Lines().empty(), !symbols) << c.warning;
  }
  std::remove(path.c_str());
  ProgramTables program;
  std::string error;
  ASSERT_TRUE(program.LoadElf(TEST_PROGRAM_ELF, error));
  EXPECT_TRUE(program.Warnings().empty());
}

}  // namespace
