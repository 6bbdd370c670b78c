// The function object's own operations: label numbers, the misaligned-access gate, the data
// flow rebuilt only when stale, the tail-call analysis and the may-return and may-throw facts.
#include "compiler_core/optimizer/entry/GoTargetControlAdvanced.h"
#include "compiler_core/optimizer/function/GoPassTrace.h"
#include "tests/compiler_core/optimizer/entry/TargetSettingsGuards.h"
#include "tests/compiler_core/optimizer/ir/IrFixture.h"
#include "tests/support/ConsoleStop.h"

#include <gmock/gmock.h>

#include <vector>

namespace {

class FunctionObject : public IrFixture {
protected:
  // Puts the roots into the function's root list, the first one first.
  void Statements(std::initializer_list<GoRootCvm*> roots) {
    GoRootCvm* head = nullptr;
    for (GoRootCvm* root : roots) {
      if (head)
        root->InsertBefore(head);
      else
        head = root;
    }
    function.RootList().TakeChain(head);
  }
  // A thunk call of f with the arguments.
  GoCallCvm* ThunkCall(std::initializer_list<GoExprCvm*> arguments) {
    GoExprCvm* list = maker.MakeLeaf();
    for (GoExprCvm* argument : arguments) list = maker.MakeBinary48(list, argument);
    return maker.MakeThunkCall(nullptr, sint, maker.MakeFuncAddr(nullptr, intPointer), list, nullptr, 0, nullptr);
  }
  GoExprCvm* LoadOf(GoVar* variable) { return maker.MakeLoad(sint, address_of(variable), nullptr); }
};

TEST_F(FunctionObject, LabelNumbersAreReservedInRuns) {
  EXPECT_EQ(function.NewLabelNumber(0), 1);
  EXPECT_EQ(function.NewLabelNumber(0), 2);
  GoFunctionImpl other{nullptr};
  EXPECT_EQ(other.NewLabelNumber(3), 1);
  EXPECT_EQ(other.LabelCount(), 4);
}

TEST_F(FunctionObject, MisalignedAccessesAreLeftAloneWithoutTheGlobalFlag) {
  bool asked = false;
  GoPassRun previous = GoPassRegistry::Instance().Install(GoPassId::rewrite_misaligned,
                                                          [&](GoFunctionImpl&, const GoPassArgs&) { return asked = true; });
  ScopedTargetFlag misaligned(13, false);
  EXPECT_FALSE(function.RewriteMisaligned());
  EXPECT_FALSE(asked);
  misaligned.Set(true);
  EXPECT_TRUE(function.RewriteMisaligned());
  GoPassRegistry::Instance().Install(GoPassId::rewrite_misaligned, previous);
}

TEST_F(FunctionObject, TheDataFlowIsRebuiltOnlyWhenStale) {
  int builds = 0;
  GoPassRun previous = GoPassRegistry::Instance().Install(GoPassId::data_flow, [&](GoFunctionImpl&, const GoPassArgs&) {
    ++builds;
    return true;
  });
  function.UpdateDataFlow();
  EXPECT_EQ(builds, 1);
  function.SetControlFlowChanged(true);
  function.UpdateDataFlow();
  EXPECT_EQ(builds, 1);
  function.MarkChanged();
  function.UpdateDataFlow();
  EXPECT_EQ(builds, 2);
  GoPassRegistry::Instance().Install(GoPassId::data_flow, previous);
}

TEST_F(FunctionObject, ACallAfterOtherStatementsHasWorkBeforeIt) {
  GoVar* a = temporary();
  GoCallCvm* call = ThunkCall({LoadOf(a), LoadOf(a)});
  GoRootCvm* statement = maker.MakeRootExpr(call);
  Statements({maker.MakeRootExpr(constant(1, sint)), maker.MakeRootExpr(constant(2, sint)), statement,
              maker.MakeLeave(4)});
  GoTailCallRecord record;
  function.FindTailCall(record);
  EXPECT_EQ(record.call, call);
  EXPECT_EQ(record.root, statement);
  EXPECT_TRUE(record.hasCallBeforeEnd);
  EXPECT_FALSE(record.notTail);
}

TEST_F(FunctionObject, TheTailCallTestLooksThroughJumpsAndAtTheArguments) {
  GoVar* a = temporary();
  GoLabelCvm* end = maker.MakeLabel(0);
  GoCallCvm* call = ThunkCall({LoadOf(a), maker.MakeBinary(go_add, LoadOf(a), constant(1, sint))});
  Statements({maker.MakeRootExpr(call), maker.MakeJump(end), end, maker.MakeLeave(4)});
  GoTailCallRecord record;
  function.FindTailCall(record);
  EXPECT_EQ(record.call, call);
  EXPECT_FALSE(record.notTail);
  // An argument that is more than a plain load counts as work before the call.
  EXPECT_TRUE(record.hasCallBeforeEnd);
}

TEST_F(FunctionObject, WithoutAReachableExitTheFunctionNeitherReturnsNorThrows) {
  function.SetEntryInfo(nullptr, {}, GoOptimizeSettings(), nullptr, {}, 0, {});
  EXPECT_TRUE(function.MayReturn());
  EXPECT_TRUE(function.MayThrow());
  std::unique_ptr<GoLabelCvm> exit(maker.MakeLabel(0));
  function.CheckCanThrowAt(exit.get());
  EXPECT_FALSE(function.MayReturn());
  // The generic target control lets a function without a reachable exit count as not throwing.
  EXPECT_FALSE(function.MayThrow());
}

TEST_F(FunctionObject, AnIllegalLeaveAtTheExitStops) {
  for (int32_t kind : {0, 7, 8}) {
    std::unique_ptr<GoLabelCvm> exit(maker.MakeLabel(0));
    std::unique_ptr<GoLeaveCvm> leave(maker.MakeLeave(kind));
    leave->SetExit(0, exit.get());
    EXPECT_THAT(StopReport([&] { function.CheckCanThrowAt(exit.get()); }),
                testing::HasSubstr("GoFunctionImpl::CheckCanThrow - illegal leave"))
        << kind;
  }
}

// A plain return (leave kind 2) is a normal return; the exception leaves (3 to 5) are throwing
// exits; other kinds at the exit tell nothing, so both facts are cleared.
TEST_F(FunctionObject, TheLeaveKindsAtTheExitGiveTheReturnAndThrowFacts) {
  struct Case {
    int32_t kind;
    bool mayReturn, mayThrow;
  };
  for (Case c : {Case{2, true, false}, Case{3, false, true}, Case{4, false, true}, Case{5, false, true},
                 Case{1, false, false}, Case{6, false, false}}) {
    GoFunctionImpl leaving{nullptr};
    leaving.SetEntryInfo(nullptr, {}, GoOptimizeSettings(), nullptr, {}, 0, {});
    std::unique_ptr<GoLabelCvm> exit(maker.MakeLabel(0));
    std::unique_ptr<GoLeaveCvm> leave(maker.MakeLeave(c.kind));
    leave->SetExit(0, exit.get());
    leaving.CheckCanThrowAt(exit.get());
    EXPECT_EQ(leaving.MayReturn(), c.mayReturn) << c.kind;
    EXPECT_EQ(leaving.MayThrow(), c.mayThrow) << c.kind;
  }
}

// A target that does not let a function without a reachable exit count as not throwing.
class ExitlessMayThrow final : public GoTargetControl {
  class Advanced final : public GoTargetControlAdvanced {
  public:
    using GoTargetControlAdvanced::GoTargetControlAdvanced;
    bool ExitlessMayNotThrow() override { return false; }
  };

public:
  GoTargetControlAdvanced* CreateAdvanced(PaSymbol* routine, int32_t goal, int32_t levelClass,
                                          bool noSizeConstraints) override {
    return new Advanced(*this, routine, goal, levelClass, noSizeConstraints);
  }
};

TEST_F(FunctionObject, AnUnreachableExitKeepsMayThrowOnlyWhenTheTargetAsks) {
  for (bool targetAsks : {false, true}) {
    const ScopedTargetControl target(targetAsks ? new ExitlessMayThrow : new GoTargetControl);
    GoFunctionImpl exitless{nullptr};
    exitless.SetEntryInfo(nullptr, {}, GoOptimizeSettings(), nullptr, {}, 0, {});
    std::unique_ptr<GoLabelCvm> exit(maker.MakeLabel(0));
    exitless.CheckCanThrowAt(exit.get());
    EXPECT_FALSE(exitless.MayReturn()) << targetAsks;
    EXPECT_EQ(exitless.MayThrow(), targetAsks);
  }
}

}  // namespace
