// Expanding one call: the arguments bound to the callee's parameter (an extra argument still
// evaluated), a used result read from a new temporary, a void callee leaving none, the
// calls of the copy handed to the call graph, a thunk call never a candidate and copied without
// the callee's debug steps, and a callee without an entry refused loudly.
#include "compiler_core/optimizer/function/GoFunctionImpl.h"
#include "compiler_core/optimizer/inliner/GoInlineCall.h"
#include "compiler_core/optimizer/inliner/GoInlineChecks.h"
#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "compiler_core/optimizer/ir/GoBlock.h"
#include "tests/compiler_core/optimizer/program/DriverFixture.h"
#include "tests/support/ConsoleStop.h"

#include <gmock/gmock.h>

namespace {

using testing::HasSubstr;
using testing::Not;

class InlineCall : public DriverFixture {
protected:
  InlineCall() { GoMain::Instance().TargetSettings().EnableFlag(5); }

  // A function whose blocks are built; `parameter` names the variable v1 stands for.
  GoFunctionImpl& Function(const std::string& name, const std::string& text, bool parameter = false) {
    GoFunctionImpl& function = Add(Symbol(name), text);
    function.BuildControlFlow();
    if (parameter) function.SetEntryInfo(nullptr, {FirstVariable(function)}, GoOptimizeSettings(), nullptr, {}, 0, {});
    return function;
  }
  static GoVar* FirstVariable(GoFunctionImpl& function) {
    for (GoBasicBlock* block = function.Blocks().First(); block; block = block->NextBlock())
      for (GoRootCvm* root = block->Roots().First(); root; root = block->NextRoot(root))
        for (const GoExprCvm* node = root->Op1() ? root->Op1()->FirstLeaf() : nullptr; node;
             node = node->PostOrderNext())
          if (const GoVarAddrCvm* address = const_cast<GoExprCvm*>(node)->AsVarAddr()) return address->Variable();
    return nullptr;
  }
  static GoCallCvm* FirstCall(GoFunctionImpl& function) {
    for (GoBasicBlock* block = function.Blocks().First(); block; block = block->NextBlock())
      for (GoRootCvm* root = block->Roots().First(); root; root = block->NextRoot(root))
        if (GoCallCvm* call = GoDirectCallOf(root)) return call;
    return nullptr;
  }
  // Whether the checks let main's first call of the callee be expanded when both run under
  // `settings`; both keep the plain settings afterwards.
  bool CanInline(GoFunctionImpl& callee, GoFunctionImpl& caller, const GoOptimizeSettings& settings) {
    for (GoFunctionImpl* function : {&callee, &caller})
      function->SetEntryInfo(nullptr, {}, settings, nullptr, {}, 0, {});
    GoInlineChecker checker;
    checker.SetSilent(true);
    const bool allowed = checker.CanInline(callee, caller, FirstCall(caller), nullptr);
    for (GoFunctionImpl* function : {&callee, &caller})
      function->SetEntryInfo(nullptr, {}, GoOptimizeSettings(), nullptr, {}, 0, {});
    return allowed;
  }
  // The caller after the call's expansion and the clean-up of its blocks; the callee is
  // cleaned up first, as the first program phase does.
  std::string Expanded(GoFunctionImpl& callee, GoFunctionImpl& caller) {
    callee.Phase1();
    driver.Program().BuildCallGraph();
    EXPECT_TRUE(GoInlineCall(callee, caller, FirstCall(caller), driver));
    caller.UpdateControlFlow(false);
    return BlocksOf(caller);
  }
};

const char* const kSquare =
    "enter\n"
    "return (mul int (load int var=v1 off=0 (varaddr int* v1)) (load int var=v1 off=0 (varaddr int* v1)))\n"
    "leave 2 exit 2 L1\nlabel L1\nleave 0\n";

TEST_F(InlineCall, ArgumentsBindTheParameterAndAUsedResultIsReadFromANewTemporary) {
  GoFunctionImpl& square = Function("square", kSquare, true);
  GoFunctionImpl& main = Function("main",
                                  "enter\n"
                                  "expr (store int var=v2 off=0 (varaddr int* v2) (fcall int (funcaddr int* square) "
                                  "(arg int (arg int (argend void) (add int (const int 4) (const int 5))) "
                                  "(const int 3))))\n"
                                  "return (load int var=v2 off=0 (varaddr int* v2))\n"
                                  "leave 2 exit 2 L1\nlabel L1\nleave 0\n");
  const std::string blocks = Expanded(square, main);
  EXPECT_THAT(blocks, Not(HasSubstr("fcall")));
  // Bound last argument first: the extra one, evaluated for nothing, then the parameter's
  // copy, which the copied body reads; its return goes into a temporary that the call's store
  // now reads (the copies are named by the caller's own numbers, v1 the result and v2 the
  // parameter; the last v2 is the text's own variable).
  EXPECT_THAT(blocks, HasSubstr("expr (add int (const int 4) (const int 5))\n"
                                "expr (store int var=v2 off=0 (varaddr int* v2) (const int 3))\n"
                                "expr (store int var=v1 off=0 (varaddr int* v1) (mul int (load int var=v2 off=0 "
                                "(varaddr int* v2)) (load int var=v2 off=0 (varaddr int* v2))))\n"
                                "expr (store int var=v2 off=0 (varaddr int* v2) (load int var=v1 off=0 "
                                "(varaddr int* v1)))\n"));
}

TEST_F(InlineCall, AVoidCalleeLeavesNoTemporaryAndItsCallsJoinTheCallGraph) {
  GoFunctionImpl& leaf = Function("leaf", "enter\nleave 2 exit 2 L1\nlabel L1\nleave 0\n");
  GoFunctionImpl& middle = Function("middle",
                                    "enter\nexpr (fcall void (funcaddr void* leaf) (argend void))\n"
                                    "leave 2 exit 2 L1\nlabel L1\nleave 0\n");
  GoFunctionImpl& main = Function("main",
                                  "enter\nexpr (fcall void (funcaddr void* middle) (argend void))\n"
                                  "leave 2 exit 2 L1\nlabel L1\nleave 0\n");
  const int32_t variables = main.VarTab().LiveCount();
  const std::string blocks = Expanded(middle, main);
  EXPECT_EQ(main.VarTab().LiveCount(), variables);
  EXPECT_THAT(blocks, Not(HasSubstr("middle")));
  EXPECT_THAT(blocks, HasSubstr("expr (fcall void (funcaddr void* leaf) (argend void))"));
  const std::vector<GoCallSite>& sites = driver.Program().CallSites(main.Symbol(), leaf.Symbol());
  ASSERT_EQ(sites.size(), 1u);
  EXPECT_EQ(sites[0].call, FirstCall(main));
}

// The same call of a callee with a debug step, made as a direct call and as a thunk call: the
// checks let only the direct one be expanded; expanded all the same, the thunk call's copy
// keeps none of the callee's steps, the direct call's copy keeps them.
TEST_F(InlineCall, AThunkCallIsNoCandidateAndItsCopyTakesNoneOfTheCalleesSteps) {
  const struct {
    const char* kind;
    bool candidate;
    bool stepsCopied;
  } cases[] = {{"fcall", true, true}, {"thunk", false, false}};
  for (const auto& each : cases) {
    SCOPED_TRACE(each.kind);
    const std::string suffix = each.kind;
    GoFunctionImpl& seven = Function("seven_" + suffix,
                                     "enter\nsync Return\nreturn (const int 7)\nleave 2 exit 2 L1\nlabel L1\nleave 0\n");
    GoFunctionImpl& main = Function("main_" + suffix,
                                    "enter\nexpr (store int var=v1 off=0 (varaddr int* v1) (" + suffix +
                                        " int (funcaddr int* seven_" + suffix + ") (argend void)))\n"
                                        "return (load int var=v1 off=0 (varaddr int* v1))\n"
                                        "leave 2 exit 2 L1\nlabel L1\nleave 0\n");
    // The checks under settings that let main take any call (flag 21 would keep every call out
    // of it); the expansion under the plain ones.
    GoOptimizeSettings settings;
    settings.Init(go_level_high, go_goal_balanced, settings.Flags());
    settings.Enable(go_flag_inlining);
    settings.Disable(21);
    EXPECT_EQ(CanInline(seven, main, settings), each.candidate);
    const std::string blocks = Expanded(seven, main);
    EXPECT_THAT(blocks, Not(HasSubstr(suffix + " int")));
    EXPECT_THAT(blocks, HasSubstr("(const int 7)"));
    EXPECT_EQ(blocks.find("sync Return") != std::string::npos, each.stepsCopied) << blocks;
  }
}

TEST_F(InlineCall, ACalleeWithoutItsEntryStops) {
  GoFunctionImpl& empty = Add(Symbol("empty"), "enter\nleave 2 exit 2 L1\nlabel L1\nleave 0\n");
  GoFunctionImpl& main = Function("main",
                                  "enter\nexpr (fcall void (funcaddr void* empty) (argend void))\n"
                                  "leave 2 exit 2 L1\nlabel L1\nleave 0\n");
  driver.Program().BuildCallGraph();
  EXPECT_THAT(StopReport([&] { GoInlineCall(empty, main, FirstCall(main), driver); }),
              HasSubstr("Unknown inlined scope"));
}

}  // namespace
