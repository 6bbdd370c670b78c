// STM8 instructions in ELF mode: the relocations the instruction classes ask for by type.
#include "compiler_core/output/elf/ElfInstrData.h"
#include "compiler_core/output/elf/ElfRelocsUnshared.h"
#include "compiler_core/stm8/setup/TaOutputConfiguration.h"
#include "tests/compiler_core/assembler/stm8/AsLineAssembler.h"

#include <cstdio>
#include <fstream>

namespace {

using Lines = std::vector<std::string>;

// Type 7 for every relocation the target's table is asked to choose.
class PlainRelocations : public ElfRelocsUnshared {
public:
  bool RelocationFor(int32_t, int32_t, int32_t, uint8_t& type) const override {
    type = 7;
    return true;
  }
  uint8_t RequireType() const override { return 9; }
  const char* Name(uint32_t) const override { return nullptr; }
};

class TabElfTest : public AsLineAssembler {
protected:
  TabElfTest() : AsLineAssembler(true) {
    AoSetCurrentOutput(&writer);
    symbols.Define("ext", DiSourceRange(), 0, nullptr, SymbolRecord::kExtern);
    symbols.CheckModule();
    resolver.symbols["ext"] = {true, 5, 0, -1};
    segments.SetResolver(&resolver);
    Core().SetOutputPass(2);
    Core().SetCurrentSegment(1);
  }

  // The values and relocations of each instruction of the text.
  Lines Elf(const std::string& text) {
    Assemble(text, 0);
    Lines lines;
    for (AcAsmListItem* item : Core().AsmList().Items())
      if (AcInstruction* instruction = item->AsInstruction(); instruction && instruction->Stream().ElfData())
        for (const std::string& line : Describe(*instruction->Stream().ElfData())) lines.push_back(line);
    return lines;
  }

  PlainRelocations relocations;
  AoElf writer{relocations, true, 24};
  TableResolver resolver;
};

TEST_F(TabElfTest, AbsoluteJumpsCarryTheWordRelocation) {
  EXPECT_EQ(Elf(" CALL ext"), (Lines{"data 1 0xcd", "data 2 0x0", "reloc 13 at 1 kind 2 index 5 second 0 bytes 2 addend 0"}));
  EXPECT_EQ(Elf(" JP ext+2"), (Lines{"data 1 0xcc", "data 2 0x0", "reloc 13 at 1 kind 2 index 5 second 0 bytes 2 addend 2"}));
  // Other fields take the relocation the target's table chooses.
  EXPECT_EQ(Elf(" LDW X,#ext"), (Lines{"data 1 0xae", "data 2 0x0", "reloc 7 at 1 kind 2 index 5 second 0 bytes 2 addend 0"}));
  EXPECT_EQ(recorder.Take(), Lines{});
}

// What the object format cannot carry, in a line the user wrote, is the user's error.
TEST_F(TabElfTest, RefusalsOfUserLinesAreAssemblerErrors) {
  const struct {
    const char* line;
    const char* message;
  } cases[] = {
      {" LDW X,#ext*2", "As093 ELF mode does not support the used operator"},
      {" DC16 SFB(NOPE)", "As010 Section name expected"},
  };
  for (const auto& c : cases) {
    AsTextAssembly::Assemble(c.line, nullptr, DiSourcePosition(), 0);
    EXPECT_EQ(recorder.Take(), Lines{c.message}) << c.line;
  }
}

TEST_F(TabElfTest, ListingLinesCarryTheAddressPrefixAndLoseTheLeadingBlanks) {
  Assemble("  CALL ext", 0x1F);
  AcInstruction* call = Core().AsmList().Items().front()->AsInstruction();
  EXPECT_EQ(call->ListLine(), "0x00001F 0xCD 0x....              CALL ext");
}

// Code wider than its column goes on in lines of their own: the second always, the others
// only when every code byte is asked for (LSTCOD+).
TEST_F(TabElfTest, ListingLinesShowFurtherCodeLinesOnlyWhenAllCodeIsAskedFor) {
  Assemble(" DC8 1,2,3,4,5,6,7,8,9,10,11,12", 0);
  AcInstruction* data = Core().AsmList().Items().front()->AsInstruction();
  AcListOptions all;
  all.allCodeBytes = true;
  const std::string first = "0x000000 0x01 0x02 0x03 0x04 0x05 DC8 1,2,3,4,5,6,7,8,9,10,11,12\n0x06 0x07 0x08 0x09 0x0A";
  EXPECT_EQ(data->FormatListLine(AcListOptions()), first);
  EXPECT_EQ(data->FormatListLine(all), first + "\n0x0B 0x0C               ");
}

TEST_F(TabElfTest, RelativeJumpsToUnknownPlacesCarryThePcRelativeRelocation) {
  EXPECT_EQ(Elf(" JRA ext"), (Lines{"data 1 0x20", "data 1 0x0", "reloc 5 at 1 kind 2 index 5 second 0 bytes 1 addend -1"}));
  // A distance within the text is known: no relocation.
  EXPECT_EQ(Elf("here: NOP\n JRNE here"), (Lines{"data 1 0x9d", "data 1 0x26", "data 1 0xfd"}));
  EXPECT_EQ(recorder.Take(), Lines{});
}

}  // namespace

namespace {

// The STM8 relocation table of the target; the relocations applied as a linker applies them.
class TabElfLinkTest : public AsLineAssembler {
protected:
  TabElfLinkTest() : AsLineAssembler(true) {
    AoSetCurrentOutput(&writer);
    symbols.Define("L", DiSourceRange(), 0, nullptr, SymbolRecord::kExtern);
    symbols.CheckModule();
    resolver.symbols["L"] = {true, 1, 0, -1};
    segments.SetResolver(&resolver);
    Core().SetOutputPass(2);
    Core().SetCurrentSegment(1);
  }

  // The line's bytes at the address, its relocations applied with L at `symbol`.
  std::string Linked(const std::string& line, int64_t address, int64_t symbol) {
    Assemble(" " + line, address);
    std::vector<uint8_t> bytes;
    for (AcAsmListItem* item : Core().AsmList().Items()) {
      AcInstruction* instruction = item->AsInstruction();
      if (!instruction || !instruction->Stream().ElfData()) continue;
      const ElfInstrData& data = *instruction->Stream().ElfData();
      size_t base = bytes.size();
      for (ElfInstrData::Iter it(data); !it.AtEnd(); it.Next())
        for (int32_t shift = int32_t(it.Width()) - 1; shift >= 0; --shift)
          bytes.push_back(uint8_t(it.Value() >> (8 * shift)));
      for (size_t i = 0; i < data.RelocationCount(); ++i) Apply(data.RelocationAt(i), bytes, base, address, symbol);
    }
    std::string text;
    char hex[4];
    for (uint8_t b : bytes) {
      std::snprintf(hex, sizeof hex, "%02X", b);
      text += (text.empty() ? "" : " ") + std::string(hex);
    }
    return text;
  }

  static void Apply(const ElfInstrData::Relocation& r, std::vector<uint8_t>& bytes, size_t base, int64_t address,
                    int64_t symbol) {
    size_t at = base + r.offset;
    int64_t place = address + int64_t(at);
    int64_t value = symbol + int64_t(r.addend);
    switch (r.type) {
      case 5: value -= place; break;             // R_STM8_PCREL8
      case 10: value >>= 8; break;               // R_STM8_DIR8_BYTE2
      case 14: value >>= 16; break;              // R_STM8_DIR16_HWRD
      default: break;                            // the direct ones and BYTE1
    }
    for (int32_t k = r.fieldSize - 1; k >= 0; --k, value >>= 8) bytes[at + size_t(k)] = uint8_t(value);
  }

  TElfRelocsUnshared relocations{9, 0};
  AoElf writer{relocations, true, 24};
  TableResolver resolver;
};

TEST_F(TabElfLinkTest, RelocatedLinesGiveTheOutsideAssemblersBytes) {
  std::ifstream file(SDAS_RELOCATIONS);
  int compared = 0;
  for (std::string line; std::getline(file, line);) {
    size_t first = line.find('\t'), second = line.find('\t', first + 1);
    int64_t address = std::stoll(line.substr(0, first), nullptr, 16);
    std::string bytes = line.substr(first + 1, second - first - 1), text = line.substr(second + 1);
    EXPECT_EQ(Linked(text, address, 0x8040), bytes) << text;
    EXPECT_EQ(recorder.Take(), Lines{}) << text;
    ++compared;
  }
  EXPECT_EQ(compared, 8);
}

}  // namespace
