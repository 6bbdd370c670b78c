// The program object: call sites recorded from the functions' blocks, dead calls, and the
// order in which code objects are generated.
#include "compiler_core/optimizer/entry/GoMain.h"
#include "compiler_core/optimizer/program/GoCallGraphObjects.h"
#include "tests/compiler_core/parser/tqf_specific/debug/NamedSymbol.h"
#include "tests/compiler_core/optimizer/ir/IrFixture.h"
#include "tests/support/ConsoleStop.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace {

// Builds small functions by hand and checks what GoCallGraphObjects records about their calls and
// in which order it would generate them. Each test adds functions to the fixture's `program`,
// which takes ownership, and then scans calls, builds the call graph or generates code. The
// generation callbacks receive no fixture, so they append names to this file-wide list, and the
// fixture's constructor empties it for each test.
std::vector<std::string> generated;

void RecordFunction(GoFunctionObject& object, BeBackend*) { generated.push_back(object.Symbol()->Name()); }
void RecordData(GoDataObject& object, BeBackend*) { generated.push_back(object.Symbol()->Name()); }

class Program : public IrFixture {
protected:
  // The callbacks and the target settings live outside the fixture. The destructor therefore takes
  // the callbacks out again and resets the settings, or flag 32 as one test left it would change
  // the order in the next.
  Program() {
    GoSetCodeGeneration(RecordFunction, RecordData);
    generated.clear();
  }
  ~Program() override {
    GoSetCodeGeneration(nullptr, nullptr);
    GoMain::Instance().ResetTargetSettings();
  }

  // A function of its own symbol whose one block holds the roots.
  GoFunctionImpl& Function(NamedSymbol& symbol, std::initializer_list<GoRootCvm*> roots = {}) {
    auto function = std::make_unique<GoFunctionImpl>(&symbol);
    // Taken before the move below: ownership passes to the program, but the function stays at its
    // address, so the returned reference remains valid.
    GoFunctionImpl& made = *function;
    GoBasicBlock* block = made.Blocks().Append(nullptr);
    Fill(*block, roots);
    program.AddFunction(std::move(function), {});
    return made;
  }
  GoCallCvm* CallOf(NamedSymbol& callee) {
    return maker.MakeFCallPlain(nullptr, sint, maker.MakeFuncAddr(&callee, intPointer), maker.MakeLeaf(), nullptr);
  }

  GoCallGraphObjects program;
};

TEST_F(Program, CallSitesOfTheUnitsFunctionsOnly) {
  NamedSymbol f("f"), g("g"), declared("declared");
  GoCallCvm* first = CallOf(g);
  GoCallCvm* stored = CallOf(g);
  GoVar* v = temporary();
  // Of the three calls of g, the scan records the one that is a statement itself and the one whose
  // value is stored directly; the one inside the addition gets no call site.
  GoFunctionImpl& caller = Function(
      f, {maker.MakeRootExpr(first), maker.MakeRootExpr(CallOf(declared)),
          maker.MakeRootExpr(maker.MakeStore(sint, address_of(v), stored, nullptr)),
          maker.MakeRootExpr(maker.MakeBinary(go_add, CallOf(g), constant(1, sint)))});
  // g must have its function object before the scan. `declared` never gets one, so its call leaves
  // no site.
  Function(g);
  program.ScanCalls(caller);
  // Two call sites still make one callee entry.
  EXPECT_EQ(program.Callees(&f), std::vector<PaSymbol*>{&g});
  EXPECT_EQ(program.Callers(&g), std::vector<PaSymbol*>{&f});
  ASSERT_EQ(program.CallSites(&f, &g).size(), 2u);
  EXPECT_EQ(program.CallSites(&f, &g)[1].call, stored);
  EXPECT_TRUE(program.CallSites(&f, &declared).empty());
  EXPECT_EQ(program.FunctionObject(&g)->callCount, 2);
  // Forgetting lowers the count from 2 to 1 and marks the node dead; recording the same node again
  // removes the mark.
  program.ForgetCall(first);
  EXPECT_TRUE(program.IsDeadCall(first));
  EXPECT_EQ(program.FunctionObject(&g)->callCount, 1);
  program.AddCallSite(caller, &g, first, nullptr, nullptr);
  EXPECT_FALSE(program.IsDeadCall(first));
}

TEST_F(Program, AStatementOfAnUnknownKindStops) {
  NamedSymbol f("f");
  // A jump node carrying a kind no statement has.
  GoFunctionImpl& function = Function(f, {maker.MakeJumpOfKind(go_phi, maker.MakeLabel(0), constant(1, sint))});
  // The function is built outside the lambda, so the stop comes from the scan and not from making
  // the node.
  EXPECT_THAT(StopReport([&] { program.ScanCalls(function); }), testing::HasSubstr("cvm not handled"));
}

TEST_F(Program, CalleesAreGeneratedBeforeTheirCallersAfterTheData) {
  GoMain::Instance().TargetSettings().DisableFlag(32);
  NamedSymbol a("a"), b("b"), c("c"), data("data");
  Function(a);
  program.AddDataObject(&data);
  Function(b);
  Function(c);
  program.GenerateCode(nullptr);
  // No calls link the three functions, so they come in the reverse of the order they were added,
  // behind the data.
  EXPECT_EQ(generated, (std::vector<std::string>{"data", "c", "b", "a"}));

  // With flag 32 everything goes in delivery order.
  generated.clear();
  GoMain::Instance().TargetSettings().EnableFlag(32);
  program.GenerateCode(nullptr);
  EXPECT_EQ(generated, (std::vector<std::string>{"a", "data", "b", "c"}));
}

TEST_F(Program, MutualRecursionIsBrokenWhereTheWalkComesBack) {
  NamedSymbol f("f"), g("g");
  Function(f, {maker.MakeRootExpr(CallOf(g))});
  Function(g, {maker.MakeRootExpr(CallOf(f))});
  program.BuildCallGraph();
  std::vector<GoCodeObject*> order;
  program.CodeGenerationOrder(order);
  ASSERT_EQ(order.size(), 2u);
  // A callees-first walk that starts at g reaches f, finds g already under way, and so finishes f
  // first.
  EXPECT_EQ(order[0]->Symbol(), &f);
  EXPECT_EQ(order[1]->Symbol(), &g);
}

TEST_F(Program, ALongChainOfCallsIsOrderedWithoutRecursion) {
  std::vector<std::unique_ptr<NamedSymbol>> symbols;
  // All symbols exist before the first function is built, because function i names symbol i + 1.
  for (int i = 0; i < 20000; ++i) symbols.push_back(std::make_unique<NamedSymbol>("f" + std::to_string(i)));
  for (int i = 0; i < 20000; ++i) {
    // The last function calls nothing: for i = 19999 the callee's index would be 20000, past the
    // end.
    if (i + 1 < 20000)
      Function(*symbols[i], {maker.MakeRootExpr(CallOf(*symbols[i + 1]))});
    else
      Function(*symbols[i]);
  }
  program.BuildCallGraph();
  std::vector<GoCodeObject*> order;
  program.CodeGenerationOrder(order);
  ASSERT_EQ(order.size(), 20000u);
  // f0 calls f1 and so on, so f19999 is generated first and f0 last.
  EXPECT_EQ(order.front()->Symbol(), symbols.back().get());
  EXPECT_EQ(order.back()->Symbol(), symbols.front().get());
}

}  // namespace
