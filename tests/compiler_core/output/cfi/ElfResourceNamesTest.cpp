// The target's call-frame resource description and the columns it gives a names table,
// over the STM8 registers.
#include <gtest/gtest.h>

#include "compiler_core/output/cfi/CfiTargetNames.h"

namespace {

// The STM8 register file as its target model describes it.
CfiRegisterTable Stm8Registers() {
  CfiRegisterTable table;
  const char* names[] = {"A", "XL", "XH", "YL", "YH", "SP", "CC", "PC", "PCL", "PCH", "PCE"};
  // Index 5 is SP with 16 bits and index 7 is PC with 24; the other nine have 8 bits.
  for (std::uint32_t i = 0; i < 11; ++i) table.AddRegister(i, names[i], i == 5 ? 16 : i == 7 ? 24 : 8);
  // The parts of PC are given highest first: 10 is PCE, 9 is PCH and 8 is PCL. The root names test
  // expects the same order.
  table.ComposeRegister(7, {10, 9, 8});
  // These follow the eleven named registers, so "?b0" has index 11 and "?b15" has 11 + 15 = 26.
  for (std::uint32_t i = 0; i < 16; ++i) table.AddRegister(11 + i, "?b" + std::to_string(i), 8);
  // Register 5 is SP; 3 is the segment type that the frame base tests read back.
  table.SetSpecialRegisters(5, 3);
  return table;
}

TEST(ElfResourceNames, LooksUpExactlyButFindsColumnsWhateverTheCase) {
  const ElfResourceNames stm8 = DescribeCfiResources(Stm8Registers(), 7);
  EXPECT_EQ(stm8.ColumnOf("SP", 16), 5);
  EXPECT_EQ(stm8.ColumnOf("sp", 16), 5);
  // The size must match as well: SP was described with 16 bits, so asking for 8 finds no column.
  EXPECT_EQ(stm8.ColumnOf("SP", 8), -1);
  EXPECT_EQ(stm8.ColumnOf("?b15", 8), 26);
  EXPECT_FALSE(stm8.Lookup("sp").found);
  const ElfResourceNames::LookupResult pc = stm8.Lookup("PC");
  EXPECT_TRUE(pc.found);
  EXPECT_EQ(pc.bitSize, 24u);
  // PC has column 7, the return address column passed above, yet the lookup does not flag it. The
  // resource named "?RET" in a later test is flagged.
  EXPECT_FALSE(pc.isReturnAddress);
  EXPECT_FALSE(stm8.Lookup("P").found);  // a prefix of PC is not PC
}

TEST(ElfResourceNames, TheStackPointerIsTheFrameBase) {
  const ElfResourceNames stm8 = DescribeCfiResources(Stm8Registers(), 7);
  // Starts at a value the call does not give, so the 3 below must have been stored by IsCfaBase.
  std::int32_t segmentType = -1;
  EXPECT_TRUE(stm8.IsCfaBase("SP", segmentType));
  EXPECT_EQ(segmentType, 3);
  EXPECT_FALSE(stm8.IsCfaBase("PC", segmentType));
  EXPECT_FALSE(stm8.IsCfaBase("sp", segmentType));
}

TEST(ElfResourceNames, ANameWithTwoSizesReportsTheSmallerAndKeepsTheFirstNumber) {
  ElfResourceNames names(0);
  names.AddResource(4, "?RET", 24);
  names.AddResource(3, "?RET", 16);
  names.AddResource(9, "?RET", 16);
  // The sizes are 24, 16 and 16, so 16 is reported. Columns 3 and 9 both have that size, and the
  // one added first, 3, is kept.
  const ElfResourceNames::LookupResult found = names.Lookup("?RET");
  EXPECT_EQ(found.bitSize, 16u);
  EXPECT_TRUE(found.isReturnAddress);
  EXPECT_EQ(names.ColumnOf("?ret", 16), 3);
}

TEST(ElfResourceIndexTranslator, GivesTheTargetsRegistersTheirColumns) {
  const CfiRegisterTable registers = Stm8Registers();
  const ElfResourceNames stm8 = DescribeCfiResources(registers, 7);
  OgCfiNamesRef root = RootCfiNames(registers);
  OgCfiNamesRef names = OgCfiNames::CreateExtension(root);
  const OgCfiResourceRef other = names.AddResource("Q", 8);
  // Same name as the real SP but half its size, so it must not receive column 5.
  const OgCfiResourceRef narrowSp = names.AddResource("SP", 8);
  const OgCfiResourceRef cell = names.AddFrameCell(root.Frame(0), -1, 8);

  const ElfResourceIndexTranslator translator(names, &stm8);
  // The extension keeps the inherited indices 0 to 26, and the registers were described in that
  // same order, so index and column agree.
  for (std::uint32_t index = 0; index < 27; ++index) EXPECT_EQ(translator.ColumnByIndex(index), int(index));
  EXPECT_EQ(translator.Column(root.Resource(5)), 5);
  EXPECT_EQ(translator.Column(other), -1);
  EXPECT_EQ(translator.Column(narrowSp), -1);
  EXPECT_EQ(translator.Column(cell), -1);
  // One past the last index gives -1 and does not stop.
  EXPECT_EQ(translator.ColumnByIndex(names.ResourceCount()), -1);
  EXPECT_EQ(translator.ReturnAddressColumn(), 7);

  // A null description is allowed; every column asked of it, the return address included, is then
  // -1.
  const ElfResourceIndexTranslator bare(names, nullptr);
  EXPECT_EQ(bare.ColumnByIndex(5), -1);
  EXPECT_EQ(bare.ReturnAddressColumn(), -1);
}

TEST(RootCfiNames, HoldsTheRegistersTheProgramCountersPartsAndOneStackFrame) {
  const OgCfiNamesRef root = RootCfiNames(Stm8Registers());
  // Eleven named registers and sixteen "?b" ones.
  ASSERT_EQ(root.ResourceCount(), 27u);
  ASSERT_EQ(root.FrameCount(), 1u);
  const OgCfiFrameRef frame = root.Frame(0);
  EXPECT_TRUE(frame.IsStackFrame());
  EXPECT_EQ(frame.BaseResource().StoredName(), "SP");
  EXPECT_EQ(frame.SegmentType(), 3);
  EXPECT_EQ(frame.Name(), "CFA");
  const OgCfiResourceRef pc = root.Resource(7);
  ASSERT_EQ(pc.PartCount(), 3u);
  EXPECT_EQ(pc.Part(0).Name(), "PCE");
  EXPECT_EQ(pc.Part(1).Name(), "PCH");
  EXPECT_EQ(pc.Part(2).Name(), "PCL");
}

}  // namespace
