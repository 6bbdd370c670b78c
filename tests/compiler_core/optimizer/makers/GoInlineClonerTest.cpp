// Copying a callee into a caller: the returned value stored into the caller's result, the
// caller's result variable kept while the callee's are renamed, labels flagged for the
// caller, the callee's leaves turned into the caller's exits, and copied accesses pointing
// at the copies of the accesses they were associated with.
#include "compiler_core/optimizer/ir/GoBlock.h"
#include "compiler_core/optimizer/ir/GoSyncMerging.h"
#include "compiler_core/optimizer/makers/GoInlineCloner.h"
#include "tests/compiler_core/parser/tqf_specific/debug/NamedSymbol.h"
#include "tests/compiler_core/optimizer/ir/IrFixture.h"
#include "tests/support/TestSymbols.h"
#include "tests/support/ConsoleStop.h"

#include <gmock/gmock.h>

#include <memory>

namespace {

class InlineCloner : public IrFixture {
protected:
  ~InlineCloner() override {
    delete exit2;
    delete exit3;
    delete exit7;
  }
  std::unique_ptr<GoInlineCloner> Cloner(GoExprCvm* resultAddress, GoRootCvm* exit3 = nullptr) {
    return GoInlineCloner::New(resultAddress, {exit2, exit3, exit7}, sint, &nodes, nullptr, 1, &caller, {}, 1);
  }
  // The leave's copy, with its kind and exits as "kind: exit>target ...", targets named by
  // the caller's exits or "copy" for a copied label.
  std::string LeaveText(GoInlineCloner& cloner, GoLeaveCvm* leave) {
    std::unique_ptr<GoRootCvm> copy(leave->Clone(cloner));
    const GoLeaveCvm* copied = copy->AsLeave(go_any_leave);
    std::string text = std::to_string(copied->LeaveKind()) + ":";
    for (const auto& [exit, link] : copied->Exits()) {
      GoRootCvm* target = copied->ExitTarget(exit);
      const char* name = target == exit2 ? "exit2" : target == exit3 ? "exit3" : target == exit7 ? "exit7" : "copy";
      text += " " + std::to_string(exit) + ">" + name;
    }
    return text;
  }

  GoLabelCvm* exit2 = maker.MakeLabel(0);
  GoLabelCvm* exit3 = maker.MakeLabel(0);
  GoLabelCvm* exit7 = maker.MakeLabel(0);
  GoNodeMap nodes;
  // The caller makes the temporaries that the callee's are renamed to.
  TestFunction callerSymbol{TestSymbolFacts{}};
  GoFunctionImpl caller{&callerSymbol};
};

TEST_F(InlineCloner, AReturnedValueIsStoredIntoTheCallersResultWhichKeepsItsVariable) {
  GoVar* result = temporary();
  GoVar* local = temporary();
  std::unique_ptr<GoVarAddrCvm> resultAddress(address_of(result));
  std::unique_ptr<GoInlineCloner> cloner = Cloner(resultAddress.get());
  std::unique_ptr<GoRootCvm> ret(maker.MakeReturnValue(maker.MakeLoad(sint, address_of(local), nullptr)));
  std::unique_ptr<GoRootCvm> copy(ret->Clone(*cloner));
  ASSERT_EQ(copy->Kind(), go_root_expr);
  const GoExprCvm* store = copy->AsRootExpr(go_any_kind)->Expr();
  ASSERT_EQ(store->Kind(), go_store);
  EXPECT_EQ(store->Op1()->AsVarAddr()->Variable(), result);
  const GoVar* loaded = store->Op2()->Op1()->AsVarAddr()->Variable();
  EXPECT_NE(loaded, local);
  EXPECT_TRUE(loaded->IsTemporary());

  // Without a result the value is still computed, into nothing.
  std::unique_ptr<GoInlineCloner> unwanted = Cloner(nullptr);
  std::unique_ptr<GoRootCvm> plain(ret->Clone(*unwanted));
  ASSERT_EQ(plain->Kind(), go_root_expr);
  EXPECT_EQ(plain->AsRootExpr(go_any_kind)->Expr()->Kind(), go_load);
}

TEST_F(InlineCloner, CopiedLabelsCarryTheCallersLabelFlag) {
  std::unique_ptr<GoInlineCloner> cloner = Cloner(nullptr);
  std::unique_ptr<GoLabelCvm> label(maker.MakeLabel(0));
  GoRootCvm* copy = cloner->RemapLabel(label.get());
  ASSERT_NE(copy, label.get());
  EXPECT_EQ(copy->AsLabel()->LabelFlag(), 1);
  EXPECT_EQ(cloner->RemapLabel(label.get()), copy);
  delete copy;
}

TEST_F(InlineCloner, LeavesByOneExitKeepTheirKindAndTakeTheCopiedTarget) {
  GoLabelCvm* entry = maker.MakeLabel(0);
  GoLabelCvm* inner = maker.MakeLabel(0);
  struct Case {
    int32_t kind;
    GoLabelCvm* target;
    bool callerHasExit3;
    const char* copied;
  };
  const Case cases[] = {
      {2, inner, false, "2: 2>copy"},
      {4, inner, false, "4: 4>copy"},
      {5, inner, false, "5: 5>copy"},
      {3, inner, false, "3: 3>copy"},
      // Back to the callee's first label: kind 6 unless the caller gave an exit 3.
      {3, entry, false, "6: 6>copy"},
      {3, entry, true, "3: 3>copy"},
      {9, inner, false, "9:"},
  };
  for (const Case& c : cases) {
    std::unique_ptr<GoInlineCloner> cloner = Cloner(nullptr, c.callerHasExit3 ? exit3 : nullptr);
    cloner->SetCalleeEntryLabel(entry);
    std::unique_ptr<GoLeaveCvm> leave(maker.MakeLeave(c.kind));
    if (c.kind <= 5) leave->SetExit(static_cast<uint8_t>(c.kind), c.target);
    EXPECT_EQ(LeaveText(*cloner, leave.get()), c.copied) << c.kind;
  }
  std::unique_ptr<GoInlineCloner> cloner = Cloner(nullptr);
  std::unique_ptr<GoLeaveCvm> several(maker.MakeLeave(1));
  several->SetExit(2, inner);
  several->SetExit(7, entry);
  EXPECT_EQ(LeaveText(*cloner, several.get()), "1: 2>copy 7>copy");
  for (int32_t illegal : {6, 7, 8}) {
    std::unique_ptr<GoLeaveCvm> leave(maker.MakeLeave(illegal));
    EXPECT_THAT(StopReport([&] { leave->Clone(*cloner); }), testing::HasSubstr("CloneLeave - illegal kind"));
  }
}

TEST_F(InlineCloner, TheCalleesEndLeavesByEveryWayItsBlockIsReached) {
  // Blocks reaching the end: one falls through by a jump, one leaves by exit 2, one by 3.
  // The end's block, which holds the label, goes last.
  GoBasicBlock end(4), jumping(1), leaving2(2), leaving3(3);
  GoLabelCvm* endLabel = maker.MakeLabel(0);
  Fill(jumping, {maker.MakeJump(endLabel)});
  GoLeaveCvm* by2 = maker.MakeLeave(2);
  GoLeaveCvm* by3 = maker.MakeLeave(3);
  Fill(leaving2, {by2});
  Fill(leaving3, {by3});
  by2->SetExit(2, endLabel);
  by3->SetExit(3, endLabel);
  GoLeaveCvm* common = maker.MakeLeave(0);
  Fill(end, {endLabel, common});
  EXPECT_EQ(LeaveText(*Cloner(nullptr, exit3), common), "1: 2>exit2 3>exit3 7>exit7");
  // Without an exit 3 of the caller, the leave by 3 has nowhere to go.
  EXPECT_EQ(LeaveText(*Cloner(nullptr), common), "1: 2>exit2 7>exit7");
}

TEST_F(InlineCloner, WhatTheCallerCannotTakeStops) {
  std::unique_ptr<GoInlineCloner> cloner = Cloner(nullptr);
  std::unique_ptr<GoExprCvm> dependent(maker.MakeDependentLoad(go_dependent_load, address_of(temporary()),
                                                              constant(1, sint)));
  EXPECT_THAT(StopReport([&] { dependent->Clone(*cloner); }),
              testing::HasSubstr("[GoInlineCloner::Clone(GoDependentLoadCvm *)]: Should not happen"));
}

TEST_F(InlineCloner, ARethrowAndAnUnexpectedExceptionLeaveThroughNewBlocksOfTheCaller) {
  GoLabelCvm* callerStart = maker.MakeLabel(0);
  GoBasicBlock* first = caller.Blocks().Append(callerStart);
  GoBasicBlock* continuation = caller.Blocks().Append(exit7);
  // The callee's end is reached by a leave of kind 5, one of kind 4 and by falling through.
  GoBasicBlock end(3), rethrowing(1), unexpected(2);
  GoLabelCvm* endLabel = maker.MakeLabel(0);
  GoLeaveCvm* by4 = maker.MakeLeave(4);
  GoLeaveCvm* by5 = maker.MakeLeave(5);
  Fill(unexpected, {by5});
  Fill(rethrowing, {by4});
  by4->SetExit(4, endLabel);
  by5->SetExit(5, endLabel);
  GoLeaveCvm* common = maker.MakeLeave(0);
  Fill(end, {endLabel, common});
  std::unique_ptr<GoRootCvm> copy(common->Clone(*Cloner(nullptr)));
  const GoLeaveCvm* joined = copy->AsLeave(go_any_leave);
  EXPECT_EQ(joined->Exits().size(), 3u);
  EXPECT_EQ(joined->ExitTarget(7), exit7);
  // The caller's chain: its start, the blocks of exits 4 and 5, then the continuation.
  GoBasicBlock* block = first->NextBlock();
  for (uint8_t exit : {4, 5}) {
    ASSERT_NE(block, continuation);
    GoRootCvm* label = block->Roots().First();
    EXPECT_EQ(joined->ExitTarget(exit), label) << int(exit);
    ASSERT_NE(label->AsLabel(), nullptr);
    const GoLeaveCvm* leave = label->Next()->AsLeave(go_any_leave);
    ASSERT_NE(leave, nullptr);
    EXPECT_EQ(leave->Block(), block);
    EXPECT_EQ(leave->Next(), label);
    EXPECT_EQ(leave->LeaveKind(), exit);
    EXPECT_EQ(leave->ExitTarget(exit), exit7);
    EXPECT_EQ(leave->Exits().size(), 1u);
    block = block->NextBlock();
  }
  EXPECT_EQ(block, continuation);
}

TEST_F(InlineCloner, EachCalleeAccessGroupBecomesANewGroupOfTheCallerThatTakesItsEntries) {
  GoVar* copied = temporary();
  GoVar* notCopied = temporary();
  GoAccessGroup calleeGroup, otherGroup;
  calleeGroup.Add(copied);
  calleeGroup.Add(notCopied);
  otherGroup.Add(notCopied);
  GoAccessGroup* group = nullptr;
  GoAccessGroup* other = nullptr;
  GoVar* copy = nullptr;
  {
    std::unique_ptr<GoInlineCloner> cloner = Cloner(nullptr);
    EXPECT_EQ(cloner->MapAccessGroup(nullptr), nullptr);
    group = cloner->MapAccessGroup(&calleeGroup);
    EXPECT_EQ(cloner->MapAccessGroup(&calleeGroup), group);
    other = cloner->MapAccessGroup(&otherGroup);
    EXPECT_NE(other, group);
    std::unique_ptr<GoVarAddrCvm> source(address_of(copied));
    std::unique_ptr<GoExprCvm> address(source->Clone(*cloner));
    copy = address->AsVarAddr()->Variable();
    EXPECT_TRUE(group->Entries().empty());
  }
  // A variable the copy never met has no copy to hand over.
  EXPECT_EQ(group->Entries(), std::vector<GoVar*>{copy});
  EXPECT_TRUE(other->Entries().empty());
}

TEST_F(InlineCloner, CopiedAccessesAndVariablesFollowTheInlinersMapOfNodes) {
  GoVar* local = temporary();
  std::unique_ptr<GoExprCvm> calleeStore(maker.MakeStore(sint, address_of(local), constant(1, sint), nullptr));
  std::unique_ptr<GoExprCvm> callerStore(maker.MakeStore(sint, address_of(local), constant(2, sint), nullptr));
  nodes[calleeStore.get()] = callerStore.get();
  std::unique_ptr<GoRootCvm> statement(
      maker.MakeRootExpr(maker.MakeLoad(sint, address_of(local), calleeStore->AsIndExpr(go_any_kind))));
  std::unique_ptr<GoInlineCloner> cloner = Cloner(nullptr);
  std::unique_ptr<GoRootCvm> copy(statement->Clone(*cloner));
  EXPECT_EQ(copy->AsRootExpr(go_any_kind)->Expr()->AsIndExpr(go_any_kind)->Associated(), callerStore.get());

  // A variable of a symbol made for the caller takes the copy of the callee's linked node.
  NamedVariableSymbol named("x", true, sint);
  GoVar::Common* calleeVariable = function.VarTab().CreateVariable(&named);
  calleeVariable->SetLinkedNode(calleeStore.get());
  std::unique_ptr<GoExprCvm> address(address_of(calleeVariable)->Clone(*cloner));
  const GoVar* callerVariable = address->AsVarAddr()->Variable();
  EXPECT_EQ(callerVariable, caller.VarTab().Find(&named, 0));
  EXPECT_EQ(callerVariable->CommonPart()->LinkedNode(), callerStore.get());
}

}  // namespace
