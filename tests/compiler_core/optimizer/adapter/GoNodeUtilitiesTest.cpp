// The shared node, type and mask utilities.
#include "compiler_core/optimizer/adapter/GoNodeUtilities.h"
#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"
#include "tests/compiler_core/optimizer/ir/IrFixture.h"
#include "tests/support/ConsoleStop.h"

#include <gmock/gmock.h>

#include <functional>
#include <memory>

namespace {

TEST(GoMasks, KindsHighestBitsAndCovers) {
  EXPECT_EQ(GoMaskKind(255, 0), 8);
  EXPECT_EQ(GoMaskKind(256, 0), 0);
  EXPECT_EQ(GoMaskKind(0, 0), 0);
  EXPECT_EQ(GoMaskKind(~0u, ~0u), 64);
  EXPECT_EQ(GoMaskKind(~0u, 1), 33);
  EXPECT_EQ(GoHighestBit(1, 0), 0);
  EXPECT_EQ(GoHighestBit(0, 0), -1);
  EXPECT_EQ(GoHighestBit(0, 1), 32);
  EXPECT_EQ(GoHighestBit(0x80000000u, 0x80000000u), 63);
  EXPECT_EQ(GoMaskCover(0), 0u);
  EXPECT_EQ(GoMaskCover(0x90), 0xFFu);
  EXPECT_EQ(GoMaskCover(0x100), 0x1FFu);
  EXPECT_EQ(GoMaskCover(uint64_t(1) << 63), ~uint64_t(0));
}

TEST(GoOutputKindClass, KnownKindsAndTheRest) {
  EXPECT_EQ(GoOutputKindClass(3), 0);
  EXPECT_EQ(GoOutputKindClass(4), 1);
  EXPECT_EQ(GoOutputKindClass(6), 1);
  EXPECT_EQ(GoOutputKindClass(5), 2);
  EXPECT_THAT(StopReport([] { GoOutputKindClass(7); }), testing::HasSubstr("Illegal kind (7)"));
}

class GoNodeUtilitiesTest : public IrFixture {};

TEST_F(GoNodeUtilitiesTest, NegatingTwiceRestoresTheCompare) {
  for (int32_t kind : {go_gt, go_lt, go_ge, go_le, go_eq, go_ne}) {
    std::unique_ptr<GoCmpCvm> compare(maker.MakeCompareTyped(kind, sint, constant(1, sint), constant(2, sint)));
    GoNegateCompare(*compare);
    EXPECT_NE(compare->Kind(), kind);
    GoNegateCompare(*compare);
    EXPECT_EQ(compare->Kind(), kind);
  }
  GoNegateCompare(*std::unique_ptr<GoCmpCvm>(maker.MakeCompareTyped(go_lt, sint, constant(1, sint), constant(2, sint))));
}

TEST_F(GoNodeUtilitiesTest, TypeRelations) {
  struct Case {
    PaType* a;
    PaType* b;
    int32_t code;
  };
  for (const Case& c : {Case{sint, sint, 0}, Case{sint, uint, 1}, Case{sint, slong, 2}, Case{uint, slong, 3},
                        Case{slong, uchar, 4}, Case{sint, intPointer, 7}, Case{uint, intPointer, 8},
                        Case{intPointer, intPointer, 0}, Case{intPointer, sint, 11}})
    EXPECT_EQ(GoTypesCompatible(c.a, c.b), c.code);
  EXPECT_FALSE(GoIsBoolType(sint));
  EXPECT_FALSE(GoIsBoolType(intPointer));
  EXPECT_TRUE(GoSameType(sint, sint));
  EXPECT_FALSE(GoSameType(sint, uint));
}

TEST_F(GoNodeUtilitiesTest, QuestionsWithoutAnAnsweringPhaseStop) {
  GoOptimizeSettings settings;
  settings.Init(go_level_medium, go_goal_speed, settings.Flags());
  function.SetSettings(settings);
  GoCvmAdapterQuery query(function);
  EXPECT_EQ(query.Goal(), go_goal_speed);
  EXPECT_EQ(query.Level(), go_level_medium);
  EXPECT_EQ(query.FunctionSymbol(), nullptr);
  GoCvmAdapter none;
  uint8_t invert = 0;
  EXPECT_THAT(StopReport([&] { query.IsBooleanSelect(none, none, none, &invert); }),
              testing::HasSubstr("Illegal question now."));
  EXPECT_THAT(StopReport([&] { query.LargestShiftCount(none); }), testing::HasSubstr("Illegal question now."));
}

TEST_F(GoNodeUtilitiesTest, PartialAccesses) {
  GoVar* whole = function.VarTab().NewTemporary(slong);
  GoVar* other = function.VarTab().NewTemporary(slong);
  GoVar* reached = function.VarTab().NewIndirectVariable(function.VarTab().NewTemporary(intPointer), slong, false);
  function.VarTab().AdmitPending();
  GoVar* byte = function.VarTab().NewTemporary(uchar);
  GoVar* bytes = function.VarTab().NewTemporary(of(array_of(cached_integer_type(ik_unsigned_char), 1)));
  GoVar* pointer = temporary();
  auto at = [&](GoVar* v, int64_t offset) { return maker.MakeBinary59(address_of(v), constant(offset, sint)); };
  struct Case {
    const char* name;
    GoIndExprCvm* access;
    const GoVar* variable;
    bool partial;
  };
  for (const Case& c : {
           Case{"whole variable at offset 0", maker.MakeLoad(slong, address_of(whole), nullptr), whole, false},
           Case{"narrower read of the variable", maker.MakeLoad(sint, address_of(whole), nullptr), whole, true},
           Case{"offset into the variable itself", maker.MakeLoad(sint, at(whole, 2), nullptr), whole, true},
           Case{"whole size, reached through a pointer", maker.MakeLoad(slong, at(reached, 0), nullptr), reached, true},
           Case{"covering read through another variable", maker.MakeLoad(slong, at(other, 0), nullptr), reached, false},
           Case{"short read through another variable", maker.MakeLoad(sint, at(other, 0), nullptr), reached, true},
           Case{"wider read of a scalar covers it", maker.MakeLoad(sint, address_of(byte), nullptr), byte, false},
           Case{"wider read of an array does not", maker.MakeLoad(sint, address_of(bytes), nullptr), bytes, true},
           Case{"address from a pointer value",
                maker.MakeLoad(slong, maker.MakeLoad(intPointer, address_of(pointer), nullptr), nullptr), whole, true},
       }) {
    std::unique_ptr<GoIndExprCvm> access(c.access);
    EXPECT_EQ(GoIsPartialAccessOf(*access, *c.variable), c.partial) << c.name;
  }
}

TEST_F(GoNodeUtilitiesTest, DefiningStatements) {
  GoVar* v = function.VarTab().NewTemporary(slong);
  GoVar* other = function.VarTab().NewTemporary(slong);
  GoVar* pointer = temporary();
  auto store = [&](PaType* type, GoExprCvm* address) {
    return maker.MakeRootExpr(maker.MakeStore(type, address, constant(1, type), nullptr));
  };
  struct Case {
    const char* name;
    GoRootCvm* root;
    bool defines;
    int32_t offset;  // where it defines v; ignored when it does not
  };
  for (const Case& c : {
           Case{"store to v", store(slong, address_of(v)), true, 0},
           Case{"store into v at 2", store(sint, maker.MakeBinary59(address_of(v), constant(2, sint))), true, 2},
           Case{"store to another variable", store(slong, address_of(other)), false, 0},
           Case{"store through a pointer", store(slong, maker.MakeLoad(intPointer, address_of(pointer), nullptr)), false, 0},
           Case{"load of v", maker.MakeRootExpr(maker.MakeLoad(slong, address_of(v), nullptr)), false, 0},
           Case{"phi of v", maker.MakePhi(v, nullptr), true, 0},
           Case{"phi of another variable", maker.MakePhi(other, nullptr), false, 0},
       }) {
    std::unique_ptr<GoRootCvm> root(c.root);
    EXPECT_EQ(GoRootDefines(*root, *v), c.defines) << c.name;
    EXPECT_EQ(GoRootDefinesAt(*root, *v, c.offset), c.defines) << c.name;
    EXPECT_FALSE(GoRootDefinesAt(*root, *v, c.offset + 1)) << c.name;
  }
}

TEST_F(GoNodeUtilitiesTest, IndexWidthUses) {
  PaPointerType::InsertIndexType(near_memory, sint);
  GoVar* array = temporary();
  GoVar* i = temporary();
  auto index = [&] { return maker.MakeLoad(sint, address_of(i), nullptr); };
  struct Case {
    const char* name;
    // Builds the offset around the index it is given.
    std::function<GoExprCvm*(GoExprCvm*)> offset;
    bool sameWidth;
  };
  for (const Case& c : {
           Case{"the offset itself", [](GoExprCvm* x) { return x; }, true},
           Case{"scaled and negated",
                [&](GoExprCvm* x) {
                  return maker.MakeBinaryTyped(go_negate, sint, maker.MakeBinaryTyped(go_mul, sint, x, constant(2, sint)), nullptr);
                },
                true},
           Case{"shifted then converted",
                [&](GoExprCvm* x) { return maker.MakeUnary(maker.MakeBinaryTyped(go_shl, uint, x, constant(1, sint)), sint, 0); },
                true},
           Case{"widened on the way", [&](GoExprCvm* x) { return maker.MakeUnary(x, slong, 0); }, false},
           Case{"through a division", [&](GoExprCvm* x) { return maker.MakeBinaryTyped(go_div, sint, x, constant(2, sint)); }, false},
       }) {
    GoExprCvm* x = index();
    std::unique_ptr<GoExprCvm> address(maker.MakeBinary59Typed(intPointer, address_of(array), c.offset(x)));
    EXPECT_EQ(GoIsIndexWidthUse(*x, sint), c.sameWidth) << c.name;
    EXPECT_FALSE(GoIsIndexWidthUse(*x, slong)) << c.name;
  }
  std::unique_ptr<GoExprCvm> address(maker.MakeBinary59Typed(intPointer, address_of(array), index()));
  EXPECT_FALSE(GoIsIndexWidthUse(*address->Op1(), sint)) << "the pointer operand is not an offset";
  GoExprCvm* x = index();
  std::unique_ptr<GoExprCvm> unused(maker.MakeBinaryTyped(go_add, sint, x, constant(1, sint)));
  EXPECT_FALSE(GoIsIndexWidthUse(*x, sint)) << "a chain that never reaches an address";
}

}  // namespace
