// The effect summaries the callers of a function read: the globals it reads and writes, and
// the flags of memory and code no variable describes, passed on from callee to caller.
#include "compiler_core/optimizer/dataflow/GoFunctionEffects.h"

#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "tests/compiler_core/optimizer/ir/IrFixture.h"
#include "tests/compiler_core/parser/tqf_specific/debug/NamedSymbol.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace go_function_effects_test {

class FunctionEffects : public IrFixture {
protected:
  FunctionEffects() { GoFunctionEffectsTable::Instance().Clear(); }
  ~FunctionEffects() override { GoFunctionEffectsTable::Instance().Clear(); }

  // Summarises `symbol` as a function of one block holding the statements, with what the
  // block may read and write.
  const GoFunctionEffects& Summarize(NamedSymbol& symbol, std::initializer_list<GoExprCvm*> statements,
                                     const std::vector<GoVar*>& read = {}, const std::vector<GoVar*>& written = {}) {
    GoFunctionImpl& made = functions_.emplace_back(&symbol);
    GoBasicBlock* block = made.Blocks().Append(nullptr);
    for (GoExprCvm* statement : statements) {
      GoRootCvm* root = maker.MakeRootExpr(statement);
      block->Roots().Splice(root);
      root->SetBlock(block);
    }
    GoSummarizeFunctionEffects(&symbol, block, function.VarTab(), Numbers(read), Numbers(written));
    return *GoFunctionEffectsTable::Instance().Find(&symbol);
  }
  SmallBitSet Numbers(const std::vector<GoVar*>& variables) {
    function.VarTab().AdmitPending();
    SmallBitSet set(static_cast<uint32_t>(function.VarTab().LiveCount()));
    for (GoVar* variable : variables) set.Insert(static_cast<uint32_t>(variable->Number()));
    return set;
  }
  GoExprCvm* CallOf(NamedSymbol& callee) {
    return maker.MakeFCallPlain(nullptr, sint, maker.MakeFuncAddr(&callee, intPointer), maker.MakeLeaf(), nullptr);
  }
  GoExprCvm* LoadOf(GoVar* variable) { return maker.MakeLoad(sint, address_of(variable), nullptr); }
  // A store of 1 through the int pointer held in `pointer`.
  GoExprCvm* StoreThrough(GoVar* pointer) {
    return maker.MakeStore(sint, maker.MakeLoad(intPointer, address_of(pointer), nullptr), constant(1, sint), nullptr);
  }
  static std::string Names(const std::vector<PaSymbol*>& symbols) {
    std::string text;
    for (PaSymbol* symbol : symbols) text += (text.empty() ? "" : " ") + symbol->Name();
    return text;
  }

  std::deque<GoFunctionImpl> functions_;
};

TEST_F(FunctionEffects, AFunctionThatOnlyReadsAGlobalNamesItAndNothingElse) {
  NamedVariableSymbol g("g", false, sint), h("h", false, slong);
  NamedSymbol f("f"), parts("parts");
  GoVar* global = function.VarTab().CreateVariable(&g);
  const GoFunctionEffects& summary = Summarize(f, {LoadOf(global)}, {global});
  EXPECT_EQ(summary.flags, 0);
  EXPECT_EQ(Names(summary.readSymbols), "g");
  EXPECT_EQ(Names(summary.writtenSymbols), "");
  // A part of a global stands for the global.
  GoVar* half = function.VarTab().NewSubVariable(function.VarTab().CreateVariable(&h), sint, "h.low", 0);
  EXPECT_EQ(Names(Summarize(parts, {}, {}, {half}).writtenSymbols), "h");
}

TEST_F(FunctionEffects, UnknownMemoryAndCodePassOnToCallers) {
  NamedVariableSymbol g("g", false, sint), h("h", false, sint);
  NamedSymbol writer("writer"), caller("caller"), pointerCaller("pointerCaller"), outer("outer");
  GoVar* global = function.VarTab().CreateVariable(&g);
  GoVar* other = function.VarTab().CreateVariable(&h);
  GoVar* pointer = temporary();
  const GoFunctionEffects& stores = Summarize(writer, {StoreThrough(pointer), LoadOf(global)}, {pointer, global});
  EXPECT_EQ(stores.flags, GoFunctionEffects::kWritesMemory);
  const GoFunctionEffects& calls = Summarize(caller, {CallOf(writer)}, {}, {other});
  EXPECT_EQ(calls.flags, GoFunctionEffects::kWritesMemory);
  EXPECT_EQ(Names(calls.readSymbols), "g");
  EXPECT_EQ(Names(calls.writtenSymbols), "h");
  // Through a pointer any routine may run: its callers cannot take it as touching nothing.
  GoExprCvm* target = maker.MakeLoad(intPointer, address_of(pointer), nullptr);
  const GoFunctionEffects& unknown =
      Summarize(pointerCaller, {maker.MakeFCallPlain(nullptr, sint, target, maker.MakeLeaf(), nullptr)});
  EXPECT_EQ(unknown.flags, 7);
  EXPECT_EQ(Summarize(outer, {CallOf(pointerCaller)}).flags, 7);
}

TEST_F(FunctionEffects, ARecursiveOrNotYetSummarisedCalleeTouchesUnknownMemory) {
  NamedSymbol self("self"), later("later"), caller("caller"), ping("ping"), pong("pong");
  EXPECT_EQ(Summarize(self, {CallOf(self)}).flags, GoFunctionEffects::kReadsMemory | GoFunctionEffects::kWritesMemory);
  // A callee defined later is no known code yet, and neither is a cycle through one.
  EXPECT_EQ(Summarize(caller, {CallOf(later)}).flags, 7);
  EXPECT_EQ(Summarize(ping, {CallOf(pong)}).flags, 7);
  EXPECT_EQ(Summarize(pong, {CallOf(ping)}).flags, 7);
  EXPECT_EQ(Summarize(ping, {CallOf(pong)}).flags, 7);
}

}  // namespace go_function_effects_test
