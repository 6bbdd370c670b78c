// Address arithmetic: indexes of the pointer's own index type move an address, the overflow
// flag marks a crossing of the middle of the address space, and differences of addresses are
// values of the index type.
#include "ScalarTestSupport.h"

using namespace scalar_test;

namespace {

const SsPlainPointerType kPointer(16, false, kS16);
const SsPlainPointerType kOtherPointer(16, false, kS16);
const SsPlainPointerType kFarPointer(24, false, kS32);

SsValue Address(const SsPlainPointerType& type, uint32_t a) { return SsValue::FromU64(type, a); }

TEST(SsPlainPointerType, IndexArithmeticFlagsTheMiddleCrossing) {
  struct Case {
    uint32_t address;
    int32_t index;
    bool subtract;
    uint32_t result;
    uint32_t flags;
  } cases[] = {
      {0x7FFF, 1, false, 0x8000, kSsOverflow}, {0xFFFF, 1, false, 0x0000, 0},
      {0x0000, -1, false, 0xFFFF, 0},         {0x8000, 1, true, 0x7FFF, kSsOverflow},
      {0x0000, 1, true, 0xFFFF, 0},           {0x1000, -0x10, true, 0x1010, 0},
  };
  for (const Case& c : cases) {
    SsValue v = Address(kPointer, c.address);
    if (c.subtract)
      v.SubAssign(Int(kS16, c.index));
    else
      v.AddAssign(Int(kS16, c.index));
    EXPECT_EQ(v.ToValue(0), c.result) << std::hex << c.address << " " << c.index;
    EXPECT_EQ(v.Flags(), c.flags) << std::hex << c.address << " " << c.index;
  }
  SsValue far = Address(kFarPointer, 0xFFFFF0);
  far.AddAssign(Int(kS32, 0x20));
  EXPECT_EQ(far.ToValue(0), 0x10u);
}

TEST(SsPlainPointerType, DifferencesAreIndexValues) {
  SsValue difference = Address(kPointer, 0x1000).PointerDifference(Address(kOtherPointer, 0x1002));
  EXPECT_EQ(difference.Type(), &kS16);
  EXPECT_EQ(Text(difference), "-2");
  EXPECT_EQ(difference.Flags(), 0u);
  EXPECT_EQ(Text(Address(kPointer, 0xFFFF).PointerDifference(Address(kPointer, 0))), "-1");
  // Subtracting an index through the difference keeps the pointer type.
  SsValue moved = Address(kPointer, 0x1000).PointerDifference(Int(kS16, 4));
  EXPECT_EQ(moved.Type(), &kPointer);
  EXPECT_EQ(moved.ToValue(0), 0xFFCu);
}

TEST(SsPlainPointerType, TextConversionsAndCasts) {
  SsValue a = Address(kPointer, 0x8000);
  EXPECT_EQ(Text(a, "d"), "8000");
  EXPECT_EQ(Text(a, "D"), "32768");
  EXPECT_EQ(Text(a, "d", true), "0x8000");
  EXPECT_EQ(Text(a, "x", true), "0x8000");
  EXPECT_EQ(Text(Address(kPointer, 0xABCD), "d"), "ABCD");
  EXPECT_EQ(SsValue::FromText(kPointer, "0x1234").ToValue(0), 0x1234u);
  EXPECT_TRUE(kPointer.IsPointer());
  EXPECT_FALSE(kS16.IsPointer());
  EXPECT_EQ(Text(SsValue::Convert(Address(kFarPointer, 0x123456), kPointer), "d"), "3456");
  EXPECT_EQ(Text(SsValue::Convert(Address(kPointer, 0xFFFE), kS16)), "-2");
  EXPECT_EQ(Text(SsValue::Convert(Int(kS8, -1), kPointer), "d"), "FFFF");
  // A floating value converts itself into an address.
  EXPECT_EQ(Text(SsValue::Convert(FromFloat(4660.9f), kPointer), "d"), "1234");
}

}  // namespace
