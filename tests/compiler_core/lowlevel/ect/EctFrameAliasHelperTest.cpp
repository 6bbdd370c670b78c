// The frame alias helper: what a fresh helper answers, the limits and bytes that locations
// add, the fixed answers of the outer domains and the hard limits; and the memory of contexts
// without a node, which ignores writes and refuses reads.
#include "compiler_core/lowlevel/ect/EctFrameAliasHelper.h"
#include "compiler_core/lowlevel/ect/EctMemoryInterface.h"
#include "tests/compiler_core/lowlevel/ect/EctValueTesting.h"

#include <vector>

namespace {

// Feeds made-up frame variables to an alias helper and asks which frame offsets may be aliased.
// Adding a location widens the limits of the inner domain and, when it is recorded, marks its
// bytes. Offsets inside the limits are answered from those bytes, and offsets outside from the
// fixed answer of the lower or upper domain. Hard limits must be set before the locations that
// they are meant to check. The last test covers the separate memory object used where a context
// has no node.
struct Variable : EctFrameVariable {
  Variable(std::optional<int32_t> offset, std::optional<uint64_t> size, bool always = false)
      : offset(offset), size(size), always(always) {}
  std::optional<int32_t> FrameOffset() const override { return offset; }
  std::optional<uint64_t> TypeSize() const override { return size; }
  bool AlwaysRecorded() const override { return always; }
  std::optional<int32_t> offset;
  std::optional<uint64_t> size;
  bool always;
};

std::vector<uint32_t> Members(const SmallBitSet& set) {
  std::vector<uint32_t> members;
  // Only members 0 to 63 are looked for, which is enough for the few bytes recorded here.
  for (uint32_t m = 0; m < 64; ++m)
    if (set.Contains(m)) members.push_back(m);
  return members;
}

class EctFrameAliasHelperTest : public testing::Test {
protected:
  // The test framework builds a new fixture for each test, so limits and recorded bytes do not
  // carry over. The last argument is added to variable offsets, as the shifted helper below shows
  // with 10.
  EctFrameAliasHelper helper{Ref::MakeBaseAddress(24, "CSTACK", false), 0, 0};

  bool Aliased(int64_t offset) { return helper.MayBeAliased(Ref::FromConstant(offset)); }
};

TEST_F(EctFrameAliasHelperTest, AFreshHelperTakesEveryOffsetAsAliased) {
  // An offset that is not constant cannot be placed in a domain, so it has to count as aliased.
  EXPECT_TRUE(helper.MayBeAliased(Unknown(16)));
  for (int64_t offset : {-100000, -1, 0, 5, 0x7FFFFFFE}) EXPECT_TRUE(Aliased(offset)) << offset;
  EXPECT_EQ(helper.LowerLimit(), EctFrameAliasHelper::kUnset);
  EXPECT_EQ(helper.Space(), 0u);
  EXPECT_TRUE(helper.Base().IsBaseAddressOf("CSTACK"));
}

TEST_F(EctFrameAliasHelperTest, ARecordedLocationAnswersForItsBytesAndTheOuterDomainsForTheRest) {
  // Two bytes from offset 4 cover 4 and 5. Both limits are inclusive, so the upper one is 4 + 2 -
  // 1 = 5.
  helper.AddLocation(Variable(4, 2), true);
  EXPECT_EQ(helper.LowerLimit(), 4);
  EXPECT_EQ(helper.UpperLimit(), 5);
  EXPECT_TRUE(Aliased(4));
  EXPECT_TRUE(Aliased(5));
  EXPECT_TRUE(Aliased(3));
  EXPECT_TRUE(Aliased(6));
  // Passing kUnset as the limit changes only the domain's answer. The lower limit stays at 4, as
  // found from the location.
  helper.SetDomainBehavior(EctFrameAliasHelper::kLower, EctFrameAliasHelper::kUnset, false);
  EXPECT_FALSE(Aliased(3));
  EXPECT_EQ(helper.LowerLimit(), 4);
  helper.SetDomainBehavior(EctFrameAliasHelper::kUpper, EctFrameAliasHelper::kUnset, false);
  EXPECT_FALSE(Aliased(6));
  EXPECT_TRUE(Aliased(5));
}

TEST_F(EctFrameAliasHelperTest, ALocationAcrossZeroRecordsBytesOnBothSides) {
  helper.AddLocation(Variable(-2, 4), true);
  // Negative offsets have a set of their own, counted downwards from -1: offset -1 is member 0 and
  // -2 is member 1. The four bytes from -2 thus give members 0 and 1 on both sides.
  EXPECT_EQ(Members(helper.NegativeBytes()), (std::vector<uint32_t>{0, 1}));
  EXPECT_EQ(Members(helper.NonNegativeBytes()), (std::vector<uint32_t>{0, 1}));
  for (int64_t offset : {-2, -1, 0, 1}) EXPECT_TRUE(Aliased(offset)) << offset;
  EctFrameAliasHelper shifted(Ref::MakeBaseAddress(24, "CSTACK", false), 0, 10);
  // The adjustment is applied first: -12 + 10 = -2, a single byte that becomes member 1 of the
  // negative set.
  shifted.AddLocation(Variable(-12, 1), true);
  EXPECT_EQ(shifted.LowerLimit(), -2);
  EXPECT_EQ(Members(shifted.NegativeBytes()), (std::vector<uint32_t>{1}));
}

TEST_F(EctFrameAliasHelperTest, AnUnrecordedLocationOnlyWidensTheLimits) {
  // Bytes 0 to 7 move the limits but are not marked, so offset 3 lies inside the inner domain and
  // is answered as not aliased.
  helper.AddLocation(Variable(0, 8), false);
  // AlwaysRecorded overrides the false argument, so bytes 8 and 9 are marked as well as counted in
  // the limits.
  helper.AddLocation(Variable(8, 2, true), false);
  EXPECT_EQ(helper.LowerLimit(), 0);
  EXPECT_EQ(helper.UpperLimit(), 9);
  EXPECT_FALSE(Aliased(3));
  EXPECT_TRUE(Aliased(8));
  EXPECT_TRUE(Aliased(9));
}

TEST_F(EctFrameAliasHelperTest, AVariableWithoutOffsetOrTypeChangesNothing) {
  // Both the offset and the size are needed to find a range of bytes. With either missing, the
  // limits stay unset and no byte is marked.
  helper.AddLocation(Variable(std::nullopt, 2), true);
  helper.AddLocation(Variable(4, std::nullopt), true);
  EXPECT_EQ(helper.LowerLimit(), EctFrameAliasHelper::kUnset);
  EXPECT_EQ(helper.UpperLimit(), EctFrameAliasHelper::kUnset);
  EXPECT_TRUE(helper.NonNegativeBytes().Empty());
}

TEST_F(EctFrameAliasHelperTest, DomainsAndHardLimits) {
  // Only the two outer domains have a fixed answer. The inner one is described by its locations
  // and refuses to be set.
  EXPECT_INTERNAL_ERROR(helper.SetDomainBehavior(EctFrameAliasHelper::kInner, 3, false),
                        "EctFrameAliasHelper::SetDomainBehavior", "Illegal domain");
  helper.SetDomainBehavior(EctFrameAliasHelper::kUpper, 10, false);
  // The last byte is 8 + 3 - 1 = 10, exactly on the hard limit, which is inclusive. The later
  // location of four bytes from 9 would reach 12 and stops the run.
  helper.AddLocation(Variable(8, 3), true);
  EXPECT_EQ(helper.UpperLimit(), 10);
  EXPECT_FALSE(Aliased(11));
  EXPECT_INTERNAL_ERROR(helper.AddLocation(Variable(9, 4), true), "EctFrameAliasHelper::AddLocation",
                        "Location outside inner domain (hard upper limit)");
  // The hard lower limit is 2, so a one-byte location at offset 1 falls just below it.
  helper.SetDomainBehavior(EctFrameAliasHelper::kLower, 2, true);
  EXPECT_INTERNAL_ERROR(helper.AddLocation(Variable(1, 1), true), "EctFrameAliasHelper::AddLocation",
                        "Location outside inner domain (hard lower limit)");
}

TEST(EctPluggedMemoryTest, WritesChangeNothingAndReadsAreRefused) {
  EctMemoryInterface& memory = EctPluggedMemory::Default();
  Ref address = Ref::MakeBaseAddress(24, "CSTACK", false);
  // Output is captured around the writes to show that they are dropped silently, without a
  // message.
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  memory.StoreInd(2, address, Constant(7), false);
  memory.DefMemory(1, address);
  memory.UseMemory(1, address);
  memory.DefAliasedMemory();
  memory.FlushMemory();
  EXPECT_EQ(testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr(), "");
  // The local variable holds the only reference, so the store, define and use calls kept none to
  // the address.
  EXPECT_EQ(address->RefCount(), 1);
  EXPECT_INTERNAL_ERROR(memory.LoadInd(2, address, false), "EctMemoryInterface::LoadInd",
                        "Reading from uninitialized context");
  EXPECT_INTERNAL_ERROR(memory.UseAliasedMemory(), "EctMemoryInterface::UseAliasedMemory",
                        "Reading from uninitialized context");
  // Default hands out one shared object, which contexts without a node can all refer to.
  EXPECT_EQ(&EctPluggedMemory::Default(), &memory);
}

}  // namespace
