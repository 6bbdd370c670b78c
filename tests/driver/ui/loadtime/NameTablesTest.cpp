// The constant name tables and fixed strings that exist from load.
#include "driver/framework/DbuNameTables.h"
#include "driver/framework/DbuReports.h"
#include "driver/sim/core/TdDecodeTable.h"

#include <gtest/gtest.h>

namespace {

TEST(NameTablesTest, MnemonicsAreTheDecodersOwnWithTheUnknownOneLast) {
  ASSERT_EQ(kMnemonicNames.size(), std::size_t{kStm8MnemonicCount});
  for (std::size_t i = 0; i < kMnemonicNames.size(); ++i) EXPECT_EQ(kMnemonicNames[i], kStm8MnemonicNames[i]) << i;
  EXPECT_EQ(kMnemonicNames[0], "ADC");
  EXPECT_EQ(kMnemonicNames[58], "LD");
  EXPECT_EQ(kMnemonicNames[102], "XOR");
  EXPECT_EQ(kMnemonicNames[kUnknownMnemonic], "???");
  EXPECT_TRUE(std::is_sorted(kMnemonicNames.begin(), kMnemonicNames.end() - 1));
}

TEST(NameTablesTest, EveryInterruptStateAndPowerUnitHasItsText) {
  const char* states[] = {"Triggered", "Forced", "Expired", "Enter", "Leave", "Rejected", "Deleted", ""};
  for (unsigned flags = 0; flags < 256; flags += 37)
    EXPECT_EQ(kInterruptLogStateNames[flags & 7], states[flags & 7]) << flags;
  EXPECT_EQ(kPowerUnitNames[0], L"nA");
  EXPECT_EQ(kPowerUnitNames[5], L"V");
  EXPECT_EQ(kPowerUnitNames[8], L"mW");
}

TEST(NameTablesTest, TheDriverIsCalledDriverUntilItKnowsItsType) {
  EXPECT_EQ(GetMessageCaption(), "Driver");
  EXPECT_EQ(GetDriverKindName(), "Driver");
  for (int type : {0, 4, -1}) {
    SetDriverKindFromType(type);
    EXPECT_EQ(GetDriverKindName(), "Driver") << type;
  }
  SetDriverKindFromType(2);
  EXPECT_EQ(GetDriverKindName(), "ST-LINK");
  SetDriverKindFromType(7);
  EXPECT_EQ(GetDriverKindName(), "ST-LINK");
  SetDriverKindFromType(1);
  EXPECT_EQ(GetDriverKindName(), "Simulator");
  SetDriverKindFromType(3);
  EXPECT_EQ(GetDriverKindName(), "STice");
}

}  // namespace
