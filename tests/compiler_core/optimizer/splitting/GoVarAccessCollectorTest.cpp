// The refinement step's records and replacements: where they must stop the compiler (a copy
// record taken back for a statement that copies nothing, an array that already has parts), an
// array replaced by its elements, and the arrays whose address only their own pointers hold,
// with the memory behind those pointers tied to them.
#include "compiler_core/optimizer/splitting/GoVarAccessCollector.h"
#include "compiler_core/optimizer/splitting/GoVariableRefinement.h"

#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"
#include "tests/compiler_core/optimizer/ir/IrFixture.h"
#include "tests/support/ConsoleStop.h"

#include <gtest/gtest.h>

namespace {

class Refinement : public IrFixture {
protected:
  Refinement() {
    array = of(array_of(cached_integer_type(ik_int), 3));
    arrayPointer = array->WithMemoryAttribute(near_memory)->PointerToAsIs();
    block = function.Blocks().Append(maker.MakeLabel(0));
  }
  // A store of 1 into the element at the byte offset.
  GoIndExprCvm* StoreElement(GoVar* variable, int32_t offset) {
    GoExprCvm* address =
        maker.MakeBinary59Typed(intPointer, maker.MakeVarAddr(variable, arrayPointer), constant(offset, sint));
    return maker.MakeStore(sint, address, constant(1, sint), nullptr);
  }
  GoIndExprCvm* LoadPointer(GoVar* pointer) {
    return maker.MakeLoad(intPointer, maker.MakeVarAddr(pointer, PointerPointer()), nullptr);
  }
  GoRootCvm* StorePointer(GoVar* pointer, GoExprCvm* value) {
    return maker.MakeRootExpr(maker.MakeStore(intPointer, maker.MakeVarAddr(pointer, PointerPointer()), value, nullptr));
  }
  // A call statement with the value as its argument.
  GoRootCvm* CallWith(GoExprCvm* argument) {
    return maker.MakeRootExpr(maker.MakeFCallPlain(nullptr, sint, constant(0, sint),
                                                   maker.MakeBinary48(maker.MakeLeaf(), argument), nullptr));
  }
  PaType* PointerPointer() { return intPointer->WithMemoryAttribute(near_memory)->PointerToAsIs(); }

  PaType* array = nullptr;
  PaType* arrayPointer = nullptr;
  GoBasicBlock* block = nullptr;
};

TEST_F(Refinement, TakingBackTheRecordsOfAStatementThatCopiesNothingStops) {
  testing::FLAGS_gtest_death_test_style = "threadsafe";
  GoVar* v = temporary();
  GoIndExprCvm* store = maker.MakeStore(sint, address_of(v), constant(2, sint), nullptr);
  Fill(*block, {maker.MakeRootExpr(store)});
  EXPECT_EXIT(RunAsTheCompiler([&] {
                GoVarAccessCollector collector(function, maker);
                collector.Collect(block, false);
                collector.UnregisterCopy(*store);
              }),
              testing::ExitedWithCode(3), "Should not happen!");
}

TEST_F(Refinement, AnArrayWithPartsCannotBeReplaced) {
  testing::FLAGS_gtest_death_test_style = "threadsafe";
  GoVarTab& table = function.VarTab();
  GoVar::Common* elements = table.NewTemporary(array);
  table.NewSubVariable(elements, sint, "first", 0);
  table.AdmitPending();
  Fill(*block, {maker.MakeRootExpr(StoreElement(elements, 0)), maker.MakeRootExpr(StoreElement(elements, 2))});
  EXPECT_EXIT(RunAsTheCompiler([&] { GoRefineVariables(function, maker, true, false); }), testing::ExitedWithCode(3),
              "Subvariables for arrays\\?\\?\\?");
}

// Without the part, the same array is replaced: each element its own variable.
TEST_F(Refinement, AnArrayReachedAtConstantPlacesOnlyIsReplaced) {
  GoVar::Common* elements = function.VarTab().NewTemporary(array);
  GoIndExprCvm* first = StoreElement(elements, 0);
  GoIndExprCvm* second = StoreElement(elements, 2);
  Fill(*block, {maker.MakeRootExpr(first), maker.MakeRootExpr(second)});
  EXPECT_TRUE(GoRefineVariables(function, maker, true, false).changed);
  ASSERT_NE(first->Variable(), nullptr);
  EXPECT_NE(first->Variable(), elements);
  EXPECT_NE(second->Variable(), elements);
  EXPECT_NE(first->Variable(), second->Variable());
  EXPECT_FALSE(GoRefineVariables(function, maker, true, false).changed);
  EXPECT_FALSE(GoRefineVariables(function, maker, false, false).changed);
}

// The array's address goes into p; p is compared and copied into q. The address escapes only
// when a pointer holding it goes elsewhere, here into a call.
TEST_F(Refinement, AnArrayOnlyItsOwnPointersReachKeepsNoEscapingAddress) {
  GoVarTab& table = function.VarTab();
  struct Case {
    const char* name;
    bool high;
    bool passed;
    bool copiedPassed;
    bool escapes;
  };
  const Case cases[] = {
      {"compared and copied, at the high level", true, false, false, false},
      {"the same below the high level", false, false, false, true},
      {"the pointer also goes to a call", true, true, false, true},
      {"its copy goes to a call", true, false, true, true},
  };
  for (const Case& c : cases) {
    GoVar::Common* elements = table.NewTemporary(array);
    GoVar* p = table.NewTemporary(intPointer);
    GoVar* q = table.NewTemporary(intPointer);
    GoBasicBlock* holder = function.Blocks().Append(maker.MakeLabel(0));
    Fill(*holder,
         {StorePointer(p, maker.MakeUnary(maker.MakeVarAddr(elements, arrayPointer), intPointer, 0)),
          maker.MakeRootExpr(maker.MakeCompare(go_eq, 0, LoadPointer(p), constant(0, intPointer))),
          StorePointer(q, LoadPointer(p))});
    if (c.passed) Fill(*holder, {CallWith(LoadPointer(p))});
    if (c.copiedPassed) Fill(*holder, {CallWith(LoadPointer(q))});
    GoRefineVariables(function, maker, true, c.high);
    EXPECT_EQ(elements->UseFlag(false), c.escapes) << c.name;
    EXPECT_TRUE(elements->UseFlag(true)) << c.name;
    // The next case's statements stand alone.
    holder->Roots().Clear();
  }
}

// The array's address goes into p, and p is stored and read through; those accesses name the
// memory behind p. That memory is tied to the array, which keeps no escaping address, until a
// step finds an access through p that names nothing or p handed to a call.
TEST_F(Refinement, MemoryBehindTheArraysOwnPointerIsTiedToItForOneStep) {
  GoVarTab& table = function.VarTab();
  const auto through = [&](GoVar* pointer, GoVar* memory) {
    GoIndExprCvm* access = maker.MakeStore(sint, LoadPointer(pointer), constant(1, sint), nullptr);
    if (memory) access->SetVariableAndOffset(memory, 0);
    return maker.MakeRootExpr(access);
  };
  const auto readThrough = [&](GoVar* pointer, GoVar* memory) {
    GoIndExprCvm* access =
        maker.MakeLoad(sint, maker.MakeBinary59Typed(intPointer, LoadPointer(pointer), constant(2, sint)), nullptr);
    access->SetVariableAndOffset(memory, 2);
    return maker.MakeRootExpr(access);
  };
  struct Case {
    const char* name;
    bool unnamed;
    bool passed;
    bool tied;
  };
  const Case cases[] = {
      {"every access through p names its memory", false, false, true},
      {"a store through p names nothing", true, false, false},
      {"tied, then p goes to a call", false, true, true},
  };
  for (const Case& c : cases) {
    GoVar::Common* elements = table.NewTemporary(array);
    GoVar::Common* p = table.NewTemporary(intPointer);
    GoVar::Common* behind = table.NewIndirectVariable(p, sint, false);
    table.AdmitPending();
    GoBasicBlock* holder = function.Blocks().Append(maker.MakeLabel(0));
    Fill(*holder, {StorePointer(p, maker.MakeUnary(maker.MakeVarAddr(elements, arrayPointer), intPointer, 0)),
                   through(p, behind), readThrough(p, behind)});
    if (c.unnamed) Fill(*holder, {through(p, nullptr)});
    GoRefineVariables(function, maker, true, true);
    EXPECT_EQ(behind->RelatedVariable() == elements, c.tied) << c.name;
    EXPECT_EQ(elements->UseFlag(false), !c.tied) << c.name;
    if (c.passed) {
      Fill(*holder, {CallWith(LoadPointer(p))});
      GoRefineVariables(function, maker, true, true);
      EXPECT_EQ(behind->RelatedVariable(), nullptr) << c.name;
      EXPECT_TRUE(elements->UseFlag(false)) << c.name;
      EXPECT_FALSE(elements->HasAliasingIndirects()) << c.name;
    }
    holder->Roots().Clear();
  }
}

}  // namespace
