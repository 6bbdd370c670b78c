// Common-subexpression live ranges: which temporaries are kept before and after allocation,
// what a rejected read does to the range around it, and frame temporaries.
#include "compiler_core/codegen/phases/CgCseLiveRanges.h"

#include "compiler_core/codegen/BeAutoStorageAllocator.h"
#include "compiler_core/codegen/CgControls.h"
#include "compiler_core/codegen/flow/CgFlowGraph.h"
#include "tests/compiler_core/codegen/TreeFixture.h"

#include <gtest/gtest.h>

namespace {

// Rejects the reads whose mask has bit 0x01, and every read once it is given a location when
// `rejectPlaced` is set; records whether a location came with the question.
class ScriptedCse final : public CgCseControl {
 public:
  int32_t RejectsCandidate(const CgCvm&, uint32_t mask, const CgVariableLocation* location) override {
    asked.push_back(location != nullptr);
    return (mask & 0x01) || (rejectPlaced && location) ? 1 : 0;
  }
  bool rejectPlaced = false;
  std::vector<bool> asked;
};

class FrameOnly final : public BeAutoStorageAllocator {
 public:
  FrameOnly() : BeAutoStorageAllocator(1) {}
  bool IsFrameAllocator() const override { return true; }
  void Reset() override {}
  bool FilterCandidates(CgLocationSet&) override { return false; }
  bool AssignStorage(CgLocationSet&) override { return true; }
  void PrepareAllocation(CgLocationSet&, const SmallBitSet&, uintptr_t) override {}
  bool CollectSpills(CgLocationSet&, CgLocationSet&) override { return false; }
  void DescribeLocation(EbkSyncInfo&, const BeLocation&, uintptr_t, uintptr_t) override {}
};

class CgCseLiveRangesTest : public TreeFixture {
 protected:
  CgCseLiveRangesTest() : block(graph.AppendBlock(true)) {}

  // temporary := value, as a root of the block.
  CgCseCvmBase* Define(CgVariableLocation* temporary, CgCvm* value, int32_t kind = 64) {
    CgStoreCseCvm* definition = maker.MakeStoreCse(kind, byte, AddressOf(temporary), value, byte->PointerTo(),
                                                   CgAccessRef::SingleWrite(*temporary));
    block->Append(maker.MakeQuitExpr(byte, definition));
    return definition;
  }
  // A read of the temporary that would otherwise evaluate `value`.
  CgCseCvm* ReadOf(CgVariableLocation* temporary, CgCvm* value, uint32_t mask = 0, int32_t kind = 63) {
    return maker.MakeCse(kind, byte, AddressOf(temporary), value, byte->PointerTo(),
                         CgAccessRef::SingleRead(*temporary), mask);
  }
  CgCseCvm* Read(CgVariableLocation* temporary, uint32_t mask = 0, int32_t kind = 63) {
    CgCseCvm* read = ReadOf(temporary, maker.MakeOperator(14, byte, Const(1), Const(2)), mask, kind);
    block->Append(maker.MakeQuitExpr(byte, read));
    return read;
  }
  CseLiveRange& Collect() {
    ranges = std::make_unique<CgCseLiveRanges>(graph, table, cse);
    ranges->Collect();
    return *ranges->Ranges().front();
  }

  CgFlowGraph graph;
  CgBasicBlock* block;
  ScriptedCse cse;
  std::unique_ptr<CgCseLiveRanges> ranges;
};

TEST_F(CgCseLiveRangesTest, ASingleLiveReadKeepsItsTemporaryOnlyInTheSecondForm) {
  struct Case {
    int32_t definitionKind, readKind;
    bool kept;
  };
  for (const Case& c : {Case{64, 63, false}, Case{66, 63, true}, Case{64, 65, true}}) {
    SCOPED_TRACE(std::to_string(c.definitionKind) + "/" + std::to_string(c.readKind));
    CgVariableLocation* temporary = Variable(byte);
    CgCseCvmBase* definition = Define(temporary, maker.MakeOperator(14, byte, Const(1), Const(2)), c.definitionKind);
    CgCseCvm* read = Read(temporary, 0, c.readKind);
    const CseLiveRange& range = *(Collect(), ranges->RangeOf(*temporary));
    EXPECT_EQ(range.RangeState() != CseLiveRange::kGivenUp, c.kept);
    EXPECT_EQ(read->CgCseCvmBase::State(), c.kept ? CgCseCvmBase::kMaterialised : CgCseCvmBase::kTransparent);
    EXPECT_EQ(definition->Node().RawParent()->AsRoot()->IsEmptied(), !c.kept);
    EXPECT_EQ(read->Kind(), c.kept ? 48 : c.readKind);
  }
}

TEST_F(CgCseLiveRangesTest, TwoPlainReadsKeepTheTemporaryAndNoLocationIsAskedBeforeAllocation) {
  CgVariableLocation* temporary = Variable(byte);
  Define(temporary, maker.MakeOperator(14, byte, Const(1), Const(2)));
  CgCseCvm* first = Read(temporary, 0x04);  // no size bit: class 1
  Read(temporary);
  cse.rejectPlaced = true;
  CseLiveRange& range = Collect();
  EXPECT_EQ(range.RangeState(), CseLiveRange::kMaterialised);
  EXPECT_EQ(cse.asked, (std::vector<bool>{false, false}));
  EXPECT_EQ(first->ReachingExpression(), range.Definitions().front()->Node().RawOp2());

  // After allocation the placed temporary comes with the question: both reads are rejected.
  EXPECT_TRUE(ranges->NeedsNewIteration(true));
  EXPECT_EQ(range.RangeState(), CseLiveRange::kGivenUp);
  EXPECT_FALSE(ranges->NeedsNewIteration(true));  // a given-up range is not revisited
  EXPECT_FALSE(ranges->NeedsNewIteration(false));
}

TEST_F(CgCseLiveRangesTest, ReadsWithLargerSizeClassesNeedMoreAcceptedReads) {
  CgVariableLocation* temporary = Variable(byte);
  Define(temporary, maker.MakeOperator(14, byte, Const(1), Const(2)));
  Read(temporary, 0x10);  // class 3
  Read(temporary, 0x10);
  EXPECT_EQ(Collect().RangeState(), CseLiveRange::kGivenUp);
}

// The outer range's first read is rejected and evaluates its expression, which holds the
// inner range's only read: the inner range is given up, and the outer one, not depending on
// it, is materialised again and goes back for storage.
TEST_F(CgCseLiveRangesTest, GivingUpAnInnerRangeRematerialisesTheEnclosingOne) {
  CgVariableLocation* outer = Variable(byte);
  CgVariableLocation* inner = Variable(byte);
  Define(outer, Const(5));
  Define(inner, maker.MakeOperator(14, byte, Const(1), Const(2)));
  CgCseCvm* innerRead = ReadOf(inner, maker.MakeOperator(14, byte, Const(1), Const(2)));
  CgCseCvm* rejected = ReadOf(outer, maker.MakeOperator(15, byte, innerRead, Const(3)), 0x01);
  block->Append(maker.MakeQuitExpr(byte, rejected));
  Read(outer);
  Collect();
  EXPECT_EQ(ranges->RangeOf(*inner)->RangeState(), CseLiveRange::kGivenUp);
  EXPECT_EQ(ranges->RangeOf(*outer)->RangeState(), CseLiveRange::kMaterialised);
  EXPECT_EQ(rejected->CgCseCvmBase::State(), CgCseCvmBase::kMaterialised);
  EXPECT_EQ(innerRead->CgCseCvmBase::State(), CgCseCvmBase::kTransparent);
}

TEST_F(CgCseLiveRangesTest, ADefinitionDependsOnTheTemporariesItReads) {
  // Each definition reads the temporary defined next, seen first there: every read makes a
  // range while the reading range's dependencies are being recorded.
  std::vector<CgVariableLocation*> temporaries;
  for (int i = 0; i < 6; ++i) temporaries.push_back(Variable(byte));
  for (size_t i = 0; i + 1 < temporaries.size(); ++i)
    Define(temporaries[i], maker.MakeOperator(15, byte, ReadOf(temporaries[i + 1], Const(int32_t(i))), Const(3)));
  Define(temporaries.back(), Const(7));
  Collect();
  for (size_t i = 0; i + 1 < temporaries.size(); ++i) {
    SCOPED_TRACE(i);
    const CseLiveRange& reader = *ranges->RangeOf(*temporaries[i]);
    EXPECT_TRUE(ranges->DependsOn(reader, *ranges->RangeOf(*temporaries[i + 1])));
    EXPECT_FALSE(ranges->DependsOn(*ranges->RangeOf(*temporaries[i + 1]), reader));
  }
}

TEST_F(CgCseLiveRangesTest, AFrameTemporaryIsNotGivenUpForThatAlone) {
  FrameOnly* frame = new FrameOnly;
  table.AddAllocator(frame);
  CgVariableLocation* temporary = Variable(byte);
  temporary->SetAllocator(frame);
  Define(temporary, maker.MakeOperator(14, byte, Const(1), Const(2)));
  CgCseCvm* kept = Read(temporary);
  CgCseCvm* rejected = Read(temporary, 0x01);
  Read(temporary);
  CseLiveRange& range = Collect();
  EXPECT_EQ(range.RangeState(), CseLiveRange::kInFrame);
  EXPECT_EQ(kept->CgCseCvmBase::State(), CgCseCvmBase::kMaterialised);
  EXPECT_EQ(rejected->CgCseCvmBase::State(), CgCseCvmBase::kTransparent);
}

}  // namespace
