// STM8 instructions in ELF mode: the relocations the instruction classes ask for by type.
#include "compiler_core/output/elf/ElfInstrData.h"
#include "compiler_core/output/elf/ElfRelocsUnshared.h"
#include "tests/compiler_core/assembler/stm8/AsLineAssembler.h"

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

TEST_F(TabElfTest, RelativeJumpsToUnknownPlacesCarryThePcRelativeRelocation) {
  EXPECT_EQ(Elf(" JRA ext"), (Lines{"data 1 0x20", "data 1 0x0", "reloc 5 at 1 kind 2 index 5 second 0 bytes 1 addend -1"}));
  // A distance within the text is known: no relocation.
  EXPECT_EQ(Elf("here: NOP\n JRNE here"), (Lines{"data 1 0x9d", "data 1 0x26", "data 1 0xfd"}));
  EXPECT_EQ(recorder.Take(), Lines{});
}

}  // namespace
