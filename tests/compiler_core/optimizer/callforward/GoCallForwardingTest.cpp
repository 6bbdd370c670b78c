// Call forwarding over functions of the IR text form, with a target control that answers
// every question about forwarding into an enclosing call as told and notes the argument links
// it was asked with.
#include "compiler_core/optimizer/callforward/GoCallForwarding.h"
#include "compiler_core/optimizer/entry/GoTargetControlAdvanced.h"
#include "compiler_core/optimizer/entry/GoTargetSettingsImpl.h"
#include "tests/compiler_core/optimizer/dataflow/DataFlowFixture.h"
#include "tests/compiler_core/optimizer/dataflow/FunctionLevel.h"
#include "tests/compiler_core/optimizer/entry/AnsweringTarget.h"
#include "tests/compiler_core/optimizer/entry/TargetSettingsGuards.h"
#include "tests/compiler_core/parser/tqf_specific/debug/NamedSymbol.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace go_call_forwarding_test {

struct Answers {
  bool forward = true;
  std::vector<GoWord> links;
};

class AnsweringControl final : public GoTargetControlAdvanced {
public:
  AnsweringControl(GoTargetControl& control, Answers& answers)
      : GoTargetControlAdvanced(control, nullptr, 1, 3, false), answers_(answers) {}
  bool MayForwardCall(GoWord, GoWord, GoWord links) override {
    answers_.links.push_back(links);
    return answers_.forward;
  }

private:
  Answers& answers_;
};

using AnsweringTarget = GoAnsweringTarget<AnsweringControl, Answers>;

// v6: a variable with static storage, which a call may read and write.
NamedVariableSymbol kStatic("shared", false);

// v1 to v5 int temporaries, v6 the static int, v7 an int pointer, v8 a volatile int
// temporary; g a routine.
class CallForwarding : public DataFlowFixture {
protected:
  CallForwarding() {
    Var(5);
    GoVarTab& table = Shared().VarTab();
    if (table.ByCreation().size() < 6) table.CreateVariable(&kStatic, 0)->SetType(Universe().TypeNamed("int"));
    if (table.ByCreation().size() < 7) table.NewTemporary(Universe().TypeNamed("int*"));
    Var(8);
  }
  ~CallForwarding() override { Shared().AdoptDataFlow(nullptr); }
  std::string Run(const std::string& text, int32_t level = go_level_high) {
    GoTestSetFunctionLevel(level);
    Compute(text);
    MakeVolatile(Var(8));
    Shared().AdoptDataFlow(flow.release());
    GoCallForwarding::RunOnFunction(Shared());
    return BlocksWithoutMemoryVariables();
  }
  std::string Printed(const std::string& text) {
    Compute(text);
    return BlocksWithoutMemoryVariables();
  }

  Answers answers;
  // Asks the answers for the whole test; the universe's function then has the plain target.
  const ScopedTargetControl target_{new AnsweringTarget(answers), &Shared()};
};

using namespace ir_text;
std::string Op(const char* kind, const std::string& a, const std::string& b) {
  return std::string("(") + kind + " int " + a + " " + b + ")";
}
std::string Call(const std::string& argument = "") {
  const std::string list = argument.empty() ? "(argend void)" : "(arg int (argend void) " + argument + ")";
  return "(fcall int (funcaddr int* g) " + list + ")";
}
// g(second, first): the first argument sits one link further from the call.
std::string Call2(const std::string& first, const std::string& second) {
  return "(fcall int (funcaddr int* g) (arg int (arg int (argend void) " + first + ") " + second + "))";
}
std::string Body(const std::string& statements, const std::string& returned) {
  return kEnter + statements + Return(returned) + kLeave;
}
const std::string kThroughPointer = "(load int (load int* var=v7 off=0 (varaddr int** v7)))";
const std::string kStaticStep = "(postinc int var=v6 off=0 step=1 (varaddr int* v6))";

struct Case {
  const char* what;
  std::string in;
  std::string out;
};

TEST_F(CallForwarding, TheCallMovesIntoItsOneReader) {
  const std::string called = Store(4, Call(Load(1)));
  const Case cases[] = {
      {"t = g(a); return t + 1", Body(called, Op("add", Load(4), Const(1))), Body("", Op("add", Call(Load(1)), Const(1)))},
      {"t = g(a); x = t + b; return x", Body(called + Store(3, Op("add", Load(4), Load(2))), Load(3)),
       Body(Store(3, Op("add", Call(Load(1)), Load(2))), Load(3))},
      {"into a jump's test", kEnter + called + "jumpt L1 " + Op("lt", Load(4), Const(4)) + "\nlabel L1\n" +
                                 Return(Load(3)) + kLeave,
       kEnter + "jumpt L1 " + Op("lt", Call(Load(1)), Const(4)) + "\nlabel L1\n" + Return(Load(3)) + kLeave},
      // A volatile store that takes the result comes after the call either way.
      {"t = g(a); vl = t; return x", Body(called + Store(8, Load(4)), Load(3)), Body(Store(8, Call(Load(1))), Load(3))},
      // The walk goes up past a statement nothing moves into.
      {"t = g(a); x = t + 1; y = 2; return x",
       Body(called + Store(3, Op("add", Load(4), Const(1))) + Store(2, Const(2)), Load(3)),
       Body(Store(3, Op("add", Call(Load(1)), Const(1))) + Store(2, Const(2)), Load(3))},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Run(c.in), Printed(c.out)) << c.what;
    EXPECT_TRUE(answers.links.empty()) << c.what;
  }
}

// Each of these would change what runs or what is read: the store is not right before the
// reader, t is read twice, in part or later, the reader holds another call, reads or steps a
// variable the call may change, reads through a pointer, reads t under a condition, or is a
// call-jump whose landing would catch the moved call.
TEST_F(CallForwarding, WhatTheCallMightChangeOrMissKeepsTheStore) {
  const std::string called = Store(4, Call());
  const std::string partial = "(load uchar var=v4 off=0 (conv uchar* (varaddr int* v4)))";
  const Case cases[] = {
      {"t = g(); y = 1; return t", Body(called + Store(2, Const(1)), Load(4)), ""},
      {"t = g(); return t + t", Body(called, Op("add", Load(4), Load(4))), ""},
      {"t = g(); return t + (uchar)t", Body(called, Op("add", Load(4), "(conv int " + partial + ")")), ""},
      {"t = g(); x = t + 1; return t", Body(called + Store(3, Op("add", Load(4), Const(1))), Load(4)), ""},
      {"t = g(); return t + g()", Body(called, Op("add", Load(4), Call())), ""},
      {"t = g(); return t + s", Body(called, Op("add", Load(4), Load(6))), ""},
      {"t = g(); return t + s++", Body(called, Op("add", Load(4), kStaticStep)), ""},
      {"t = g(); return t + *p", Body(called, Op("add", Load(4), kThroughPointer)), ""},
      // Whatever the call does to volatile objects comes before the read of vl.
      {"t = g(); return t + vl", Body(called, Op("add", Load(4), Load(8))), ""},
      {"t = g(); return a ? t : 0",
       Body(called, "(qmark int " + Load(1) + " (alt int " + Load(4) + " " + Const(0) + "))"), ""},
      {"t = g(); x = g(t) under a landing",
       kEnter + called + "calljump L9 (store int var=v3 off=0 (varaddr int* v3) (fcall int unwind=L9 (funcaddr int* g) "
           "(arg int (argend void) " + Load(4) + ")))\njump L1\nlabel L1\n" + Return(Load(3)) + "label L9\nleave 6\n",
       ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Run(c.in), Printed(c.in)) << c.what;
  EXPECT_TRUE(answers.links.empty());
}

// Into an enclosing call only where the target agrees, asked with the argument links between.
TEST_F(CallForwarding, AnEnclosingCallTakesTheCallWhereTheTargetAgrees) {
  const std::string in = Body(Store(4, Call(Load(1))), Call2(Load(2), Load(4)));
  EXPECT_EQ(Run(in), Printed(Body("", Call2(Load(2), Call(Load(1))))));
  const std::string nested = Body(Store(4, Call(Load(1))) + Store(5, Call2(Load(4), Load(2))), Call(Load(5)));
  answers.links.clear();
  EXPECT_EQ(Run(nested), Printed(Body("", Call(Call2(Call(Load(1)), Load(2))))));
  EXPECT_EQ(answers.links, (std::vector<GoWord>{1, 2}));
  answers.forward = false;
  EXPECT_EQ(Run(in), Printed(in));
}

// Past debug markers only above the low level, where the markers merge into one.
TEST_F(CallForwarding, DebugMarkersBetweenBlockTheMoveAtTheLowLevel) {
  const std::string in = Body(Store(4, Call(Load(1))) + "sync Expression\nsync Return\n", Op("add", Load(4), Const(1)));
  EXPECT_EQ(Run(in, go_level_low), Printed(in));
  EXPECT_EQ(Run(in, go_level_medium), Printed(Body("sync Compound\n", Op("add", Call(Load(1)), Const(1)))));
}

}  // namespace go_call_forwarding_test
