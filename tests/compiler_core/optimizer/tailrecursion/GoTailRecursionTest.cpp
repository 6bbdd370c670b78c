// The program-wide flag 22 switches tail-recursion elimination: with it the call of the
// function to itself becomes the parameter's assignment and a jump back, without it nothing
// changes.
#include "compiler_core/optimizer/function/GoFunctionImpl.h"
#include "compiler_core/optimizer/tailrecursion/GoTailRecursion.h"
#include "tests/compiler_core/optimizer/entry/TargetSettingsGuards.h"
#include "tests/compiler_core/optimizer/program/DriverFixture.h"

#include <gmock/gmock.h>

namespace {

using TailRecursion = DriverFixture;

// Each round builds a function that calls itself with its parameter less one, gives it control
// flow and entry info, and compares its printed blocks before and after the pass. The first round
// runs with flag 22 on, the second with it off, each on a new function, so the second never sees
// blocks the first rewrote.
TEST_F(TailRecursion, OnlyTheProgramWideFlagLetsTheCallBecomeAJump) {
  ScopedTargetFlag programWide(22, true);
  for (bool flag : {true, false}) {
    programWide.Set(flag);
    // The same name goes into the symbol and into the funcaddr of the text, which makes the call a
    // call to the function itself.
    const std::string name = flag ? "down" : "stays";
    GoFunctionImpl& function = Add(Symbol(name),
                                   "enter\n"
                                   "jumpt L1 (lt int (load int var=v1 off=0 (varaddr int* v1)) (const int 1))\n"
                                   "expr (store int var=v2 off=0 (varaddr int* v2) (fcall int (funcaddr int* " +
                                       name +
                                       ") (arg int (argend void) (add int (load int var=v1 off=0 (varaddr int* v1)) "
                                       "(const int -1)))))\n"
                                       "return (load int var=v2 off=0 (varaddr int* v2))\n"
                                       "leave 2 exit 2 L2\n"
                                       "label L1\nreturn (const int 0)\nleave 2 exit 2 L2\nlabel L2\nleave 0\n");
    function.BuildControlFlow();
    // The parameter's variable is reached through the IR: below the jumpt sits the lt, its first
    // operand is the load, and the load's operand is the address of v1.
    GoVar* parameter = nullptr;
    for (GoRootCvm* root = function.Blocks().First()->Roots().First(); root && !parameter;
         root = function.Blocks().First()->NextRoot(root))
      if (root->Kind() == go_jump_if_true) parameter = root->Op1()->Op1()->Op1()->AsVarAddr()->Variable();
    function.SetEntryInfo(nullptr, {parameter}, GoOptimizeSettings(), nullptr, {}, 0, {});
    // Printed only after control flow and entry info are in place, so a difference can come from
    // the pass alone.
    const std::string before = BlocksOf(function);
    EXPECT_EQ(GoTailRecursion::Run(function), flag);
    const std::string after = BlocksOf(function);
    if (!flag) {
      EXPECT_EQ(after, before);
      continue;
    }
    EXPECT_THAT(after, testing::Not(testing::HasSubstr("fcall")));
    // The matched text is the start of a store to v1 whose value is a load, not the add written as
    // the call's argument; what is loaded stays open.
    EXPECT_THAT(after, testing::HasSubstr("expr (store int var=v1 off=0 (varaddr int* v1) (load int"));
  }
}

}  // namespace
