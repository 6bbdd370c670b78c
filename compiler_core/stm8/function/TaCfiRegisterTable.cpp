// A, X, Y, SP, CC, the 24-bit PC in three bytes, and the 16 virtual byte registers.
#include "compiler_core/stm8/function/TaCfiRegisterTable.h"

#include "compiler_core/output/cfi/CfiRegisterTable.h"
#include "compiler_core/output/cfi/CfiTargetNames.h"

namespace {

constexpr std::int32_t kProgramCounter = 7;

CfiRegisterTable* Build() {
  auto* table = new CfiRegisterTable;
  table->AddRegister(0, "A", 8);
  table->AddRegister(1, "XL", 8);
  table->AddRegister(2, "XH", 8);
  table->AddRegister(3, "YL", 8);
  table->AddRegister(4, "YH", 8);
  table->AddRegister(5, "SP", 16);
  table->AddRegister(6, "CC", 8);
  table->AddRegister(7, "PC", 24);
  table->AddRegister(8, "PCL", 8);
  table->AddRegister(9, "PCH", 8);
  table->AddRegister(10, "PCE", 8);
  table->ComposeRegister(7, {10, 9, 8});
  for (uint32_t i = 0; i < 16; ++i) table->AddRegister(11 + i, "?b" + std::to_string(i), 8);
  table->SetSpecialRegisters(5, 3);
  return table;
}

}  // namespace

const CfiRegisterTable& TaCfiRegisterTable() {
  static const CfiRegisterTable* table = Build();
  return *table;
}

const ElfResourceNames& TaCfiResourceNames() {
  static const ElfResourceNames* description =
      new ElfResourceNames(DescribeCfiResources(TaCfiRegisterTable(), kProgramCounter));
  return *description;
}

const OgCfiNamesRef& TaCfiRootNames() {
  static const OgCfiNamesRef* names = new OgCfiNamesRef(RootCfiNames(TaCfiRegisterTable()));
  return *names;
}
