// The canonical form of statements that only read: the loads go, down to the address they
// start from, unless a load is volatile; roots already canonical are left alone. A returned
// value is stored through the address of the result when the function has one.
#include "compiler_core/codegen/forest/CgTransformSet.h"

#include "compiler_core/codegen/CgControls.h"
#include "compiler_core/codegen/flow/CgFlowGraph.h"
#include "tests/compiler_core/codegen/TreeFixture.h"

#include <gtest/gtest.h>

namespace {

class TransformSetTest : public TreeFixture {
 protected:
  // *p as a statement, through a pointer to `pointee`.
  CgRootCvm* Dereference(PaType* pointee) {
    PaType* pointer = pointee->PointerTo();
    CgVariableLocation* p = Variable(pointer);
    CgCvm* value = maker.MakeLoad(pointee, LoadOf(p), pointer, CgAccessRef());
    return maker.MakeQuitExpr(pointee, value);
  }
  // The kinds of the tree along its first operands.
  static std::vector<int32_t> Spine(const CgCvm* node) {
    std::vector<int32_t> kinds;
    for (; node; node = node->Op1()) kinds.push_back(node->Kind());
    return kinds;
  }

  // `return v` alone in a block: the kinds along the canonical root.
  std::vector<int32_t> CanonicalReturn() {
    CgBasicBlock* block = blocks.AppendBlock(true);
    block->Append(maker.MakeReturnValue(word, LoadOf(Variable(word))));
    transforms.CanonicaliseForest();
    return Spine(block->FirstRoot());
  }

  CgFlowGraph blocks;
  CgCastTransform_OldInterface cast{target};
  CgAggregateTypesTransform aggregates;
  CgTransformSet transforms{maker, blocks, cast, aggregates, nullptr, nullptr};
};

TEST_F(TransformSetTest, AStatementThatOnlyDereferencesEvaluatesTheAddress) {
  std::unique_ptr<CgRootCvm> root(Dereference(byte));
  EXPECT_EQ(transforms.Canonicalise(root.get()), root.get());
  EXPECT_EQ(Spine(root.get()), (std::vector<int32_t>{47, 43}));
  EXPECT_TRUE(root->IsCanonical());
}

TEST_F(TransformSetTest, AVolatileDereferenceKeepsItsLoad) {
  std::unique_ptr<CgRootCvm> root(Dereference(byte->AddVolatile()));
  transforms.Canonicalise(root.get());
  EXPECT_EQ(Spine(root.get()), (std::vector<int32_t>{47, 48, 48, 43}));
}

TEST_F(TransformSetTest, ACanonicalRootIsNotVisitedAgain) {
  CgBasicBlock* block = blocks.AppendBlock(true);
  CgRootCvm* done = Dereference(byte);
  done->SetCanonical(true);
  CgRootCvm* fresh = Dereference(byte);
  block->Append(done);
  block->Append(fresh);
  transforms.CanonicaliseForest();
  EXPECT_EQ(Spine(block->FirstRoot()), (std::vector<int32_t>{47, 48, 48, 43}));
  EXPECT_EQ(Spine(block->LastRoot()), (std::vector<int32_t>{47, 43}));
}

TEST_F(TransformSetTest, AReturnedValueIsStoredThroughTheResultsAddress) {
  table.ReturnLocation(word->PointerTo(), 0);
  EXPECT_EQ(CanonicalReturn(), (std::vector<int32_t>{46, 49, 48, 43}));
}

// The location an exception landing's control block arrives in is the return-value location
// too, but it holds no address to store a value through.
TEST_F(TransformSetTest, AFunctionWithALandingReturnsItsValueItself) {
  table.UnwindControlBlockLocation(byte->PointerTo());
  EXPECT_EQ(CanonicalReturn(), (std::vector<int32_t>{46, 48, 43}));
}

}  // namespace
