// Callee facts (calls of functions that cannot throw or return) and thunk placement, with the
// generation order that keeps thunks in front of their targets.
#include "tests/compiler_core/optimizer/program/DriverFixture.h"

#include <gtest/gtest.h>

namespace {

class CalleeFacts : public DriverFixture {
protected:
  // A call-jump of the callee with its landing at an exception leave, then a plain return.
  static std::string Caller(const std::string& callee, const std::string& after = "") {
    return "enter\ncalljump L1 (fcall int unwind=L1 (funcaddr int* " + callee +
           ") (argend void))\njump L2\nlabel L1\nleave 6\nlabel L2\n" + after + "leave 2\n";
  }
  void BuildAll() {
    for (const auto& object : driver.Program().CodeObjects())
      if (GoFunctionImpl* function = object->Function()) function->BuildControlFlow();
  }
  std::vector<std::string> Order() {
    std::vector<std::string> names;
    for (const auto& object : driver.Program().CodeObjects()) names.push_back(object->Symbol()->Name());
    return names;
  }
};

TEST_F(CalleeFacts, ACallOfAFunctionThatCannotThrowLosesItsExceptionEdge) {
  Add(Symbol("g"), "enter\nleave 2\n");
  GoFunctionImpl& f = Add(Symbol("f"), Caller("g"));
  BuildAll();
  driver.Program().ApplyCalleeFacts();
  EXPECT_EQ(BlocksOf(f), "block 1\nenter\nexpr (fcall int (funcaddr int* g) (argend void))\nleave 2 exit 2 L1\n"
                         "block 4\nlabel L1\nleave 0\n");
  // A callee that only ends where an exception leaves it keeps the caller's exception edge.
  GoFunctionImpl& h = Add(Symbol("h"), "enter\nleave 3\n");
  GoFunctionImpl& k = Add(Symbol("k"), Caller("h"));
  h.BuildControlFlow();
  k.BuildControlFlow();
  h.CheckCanThrow();
  driver.Program().ApplyCalleeFactsToFunction(k);
  EXPECT_NE(BlocksOf(k).find("calljump L1"), std::string::npos) << BlocksOf(k);
}

TEST_F(CalleeFacts, NothingAfterACallOfAFunctionThatNeverReturnsIsKept) {
  Add(Symbol("spin"), "enter\njump L1\nlabel L1\njump L1\n");
  GoFunctionImpl& f = Add(Symbol("f"), Caller("spin", "expr (const int 5)\n"));
  BuildAll();
  driver.Program().ApplyCalleeFacts();
  const std::string applied = "block 1\nenter\nexpr (fcall int noreturn=1 (funcaddr int* spin) (argend void))\n"
                              "jump L1\nblock 4\nlabel L1\nleave 0\n";
  EXPECT_EQ(BlocksOf(f), applied);
  // With the jump to the exit already there, nothing changes.
  EXPECT_FALSE(driver.Program().ApplyCalleeFactsToFunction(f));
  EXPECT_EQ(BlocksOf(f), applied);
}

TEST_F(CalleeFacts, CallsOfFunctionsOutsideTheUnitStay) {
  Symbol("elsewhere");
  GoFunctionImpl& f = Add(Symbol("f"), Caller("elsewhere"));
  BuildAll();
  const std::string before = BlocksOf(f);
  bool hasAsm = true;
  EXPECT_FALSE(driver.Program().ApplyCalleeFactsToFunction(f, &hasAsm));
  EXPECT_FALSE(hasAsm);
  EXPECT_EQ(BlocksOf(f), before);
}

// A function that ends by jumping to `target` through a thunk call after other work.
std::string Thunk(const std::string& target) {
  return "enter\nexpr (const int 0)\nexpr (thunk int (funcaddr int* " + target + ") (argend void))\nleave 3\n";
}

TEST_F(CalleeFacts, ThunksMoveInFrontOfTheirTargetAndTheLastFallsThrough) {
  TestFunction& t = Symbol("t");
  GoFunctionImpl& a = Add(Symbol("a"), Thunk("t"));
  Add(Symbol("x"), "enter\nleave 3\n");
  GoFunctionImpl& b = Add(Symbol("b"), Thunk("t"));
  Add(t, "enter\nleave 3\n");
  driver.Program().PlaceThunks();
  EXPECT_EQ(Order(), (std::vector<std::string>{"x", "a", "b", "t"}));
  EXPECT_FALSE(a.IsTailCallPlaced());
  EXPECT_TRUE(b.IsTailCallPlaced());
  // Generated callees first, the thunks still come right before their target.
  GoMain::Instance().TargetSettings().DisableFlag(32);
  driver.Program().GenerateCode(nullptr);
  EXPECT_EQ(generated(), (std::vector<std::string>{"a", "b", "t", "x"}));
}

TEST_F(CalleeFacts, AThunkIntoAnotherSectionOrARootFunctionStays) {
  TestFunction& far = Symbol("far", "FAR_CODE");
  TestFunction& kept = Symbol("kept", "", true);
  GoFunctionImpl& near = Add(Symbol("near"), Thunk("far"));
  Add(Symbol("x1"), "enter\nleave 3\n");
  Add(far, "enter\nleave 3\n");
  GoFunctionImpl& toRoot = Add(Symbol("toRoot"), Thunk("kept"));
  Add(Symbol("x2"), "enter\nleave 3\n");
  Add(kept, "enter\nleave 3\n");
  driver.Program().PlaceThunks();
  EXPECT_EQ(Order(), (std::vector<std::string>{"near", "x1", "far", "toRoot", "x2", "kept"}));
  EXPECT_FALSE(near.IsTailCallPlaced());
  EXPECT_FALSE(toRoot.IsTailCallPlaced());
}

}  // namespace
