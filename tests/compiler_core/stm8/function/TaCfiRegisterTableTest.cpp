// The STM8 registers as call-frame information names them: the table, its description for
// the DWARF columns and the root names table.
#include "compiler_core/output/cfi/CfiRegisterTable.h"
#include "compiler_core/output/cfi/ElfResourceNames.h"
#include "compiler_core/stm8/function/TaCfiRegisterTable.h"

#include <gtest/gtest.h>

namespace {

TEST(TaCfiRegisterTable, Stm8Registers) {
  const CfiRegisterTable& table = TaCfiRegisterTable();
  EXPECT_EQ(&table, &TaCfiRegisterTable());
  EXPECT_EQ(table.Registers().size(), 27u);
  EXPECT_EQ(table.Get(5).name, "SP");
  EXPECT_EQ(table.Get(5).bits, 16u);
  EXPECT_EQ(table.Get(7).parts, (std::vector<uint32_t>{10, 9, 8}));
  EXPECT_EQ(table.Get(26).name, "?b15");
  EXPECT_EQ(table.SpecialRegisters(), (std::pair<uint32_t, uint32_t>{5, 3}));
}

TEST(TaCfiRegisterTable, DescriptionAndRootNamesOfTheStm8Registers) {
  const ElfResourceNames& description = TaCfiResourceNames();
  EXPECT_EQ(&description, &TaCfiResourceNames());
  EXPECT_EQ(description.ReturnAddress(), 7);
  EXPECT_EQ(description.ColumnOf("PCE", 8), 10);
  std::int32_t segmentType = 0;
  EXPECT_TRUE(description.IsCfaBase("SP", segmentType));
  EXPECT_EQ(segmentType, 3);

  const OgCfiNamesRef& root = TaCfiRootNames();
  EXPECT_TRUE(root.IsSame(TaCfiRootNames()));
  const ElfResourceIndexTranslator columns(root, &description);
  EXPECT_EQ(columns.ColumnByIndex(5), 5);
  EXPECT_EQ(columns.ColumnByIndex(26), 26);
  EXPECT_EQ(root.Frame(0).Name(), "CFA");
}

}  // namespace
