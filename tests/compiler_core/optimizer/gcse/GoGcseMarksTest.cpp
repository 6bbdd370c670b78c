// The node query the CSE controller asks back, and the mark words of dependent loads with
// their size classes and order.
#include "compiler_core/optimizer/gcse/GoCvmAdapterQueryImpl.h"
#include "tests/compiler_core/optimizer/gcse/GcseFixture.h"
#include "tests/support/ConsoleStop.h"

#include <gmock/gmock.h>

#include <memory>
#include <utility>

namespace {

using GcseMarks = GcseFixture;

// One stored product is enough here: the flag reads false, and the query answers false for a root,
// for its expression and for an operand alike.
TEST_F(GcseMarks, WithoutPointerAddRewritingNoNodeIsTracked) {
  Build("enter\n" + Store("int", 1, Product(2, 3)) + "leave 2\n");
  GoGcseImpl gcse(Shared());
  GoCvmAdapterQueryImpl query(Shared(), gcse);
  EXPECT_FALSE(query.IsFlag14Enabled());
  const GoBasicBlock* first = Shared().Blocks().First();
  // The first root is the enter statement, so the store's root is the one after it. The store's
  // second operand is the product.
  const GoRootCvm* statement = first->NextRoot(first->Roots().First());
  const GoExprCvm* store = statement->Op1();
  for (const GoCvm* node : {static_cast<const GoCvm*>(store), static_cast<const GoCvm*>(store->Op2()),
                            static_cast<const GoCvm*>(statement)})
    EXPECT_FALSE(query.IsTrackedNode(GoCvmAdapter(node)));
}

TEST(GoCseMarks, SizeClassIsTheHighestOfTheCountingBits) {
  struct Case {
    uint32_t flags;
    int32_t sizeClass;
  };
  // 0x40 gives 5, 0x20 gives 4, 0x10 gives 3 and 0x08 gives 2, and the highest of them wins: 0x48
  // is 0x40 with 0x08 and answers 5. 0x07 and 0x80 hold none of the four and fall to class 1, so
  // 0x80 does not count although it is the highest bit used here.
  for (Case c : {Case{0x48, 5}, Case{0x0F, 2}, Case{0x07, 1}, Case{0x80, 1}, Case{0x30, 4}, Case{0x10, 3}})
    EXPECT_EQ(SizeClassFromFlags(c.flags), c.sizeClass) << std::hex << c.flags;
}

TEST_F(GcseMarks, MasksAreSetAddedAndReadAndZeroIsOnlySet) {
  GoMakerBase& maker = Universe().Maker();
  PaType* type = Universe().TypeNamed("int");
  GoVarAddrCvm* address = maker.MakeTemporaryAddress(type, 0, 0);
  // Each load takes a clone of the address, so the three owners share no node.
  std::unique_ptr<GoVarAddrCvm> owner(address);
  std::unique_ptr<GoDependentLoadCvm> first(maker.MakeDependentLoad(go_dependent_load, address->Clone(maker), maker.MakeConst(1, type)));
  std::unique_ptr<GoDependentLoadCvm> second(maker.MakeDependentLoad(go_dependent_load, address->Clone(maker), maker.MakeConst(2, type)));
  // Made one after the other, they order as made.
  EXPECT_TRUE(GoDependentNodeLess(first.get(), second.get()));
  EXPECT_FALSE(GoDependentNodeLess(second.get(), first.get()));
  GoCseGroup::SetMask(first.get(), go_cse_mark_made);
  GoCseGroup::AddMask(first.get(), go_cse_mark_kept);
  EXPECT_EQ(GoCseGroup::GetMask(first.get()), go_cse_mark_made | go_cse_mark_kept);
  // Setting replaces the whole mask, so a zero clears both marks at once. Adding a zero stops with
  // an internal error instead.
  GoCseGroup::SetMask(first.get(), 0);
  EXPECT_EQ(GoCseGroup::GetMask(first.get()), 0u);
  EXPECT_THAT(StopReport([&] { GoCseGroup::AddMask(second.get(), 0); }),
              testing::HasSubstr(InternalErrorReport("Use 'SetMask' not 'AddMask' for reject")));
}

// The STM8 controller tells a compare with a floating zero by the constant's bits.
TEST_F(GcseMarks, AFloatingConstantAnswersItsBitPattern) {
  PaType* real = Universe().TypeNamed("float");
  // -0.0 and 0.0 compare equal as numbers and differ only in the sign bit, so a check by value
  // would not tell 0x80000000 from 0.
  for (auto [text, bits] : {std::pair<const char*, uint32_t>{"1.5", 0x3FC00000u}, {"-0.0", 0x80000000u}, {"0.0", 0u}}) {
    std::unique_ptr<GoExprCvm> constant(Universe().Maker().CreateConst(SsValue::FromText(*real->SsType(), text), real));
    EXPECT_EQ(uint32_t(GoCvmAdapter(constant.get()).Constant(0)), bits) << text;
    EXPECT_EQ(GoCvmAdapter(constant.get()).Constant(1), 0) << text;
  }
}

TEST_F(GcseMarks, TheBaseQueryRefusesWhatOnlyGlobalCseAnswers) {
  GoCvmAdapterQuery base(Shared());
  EXPECT_THAT(StopReport([&] { base.IsFlag14Enabled(); }), testing::HasSubstr("Illegal question now."));
  // A default-made adapter will do, since the base query refuses the question itself.
  EXPECT_THAT(StopReport([&] { base.IsTrackedNode(GoCvmAdapter()); }), testing::HasSubstr("Illegal question now."));
}

}  // namespace
