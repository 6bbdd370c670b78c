// Increment folding over functions of the IR text form, with a target control that wants the
// folding, performs the auto-modifying accesses each case names and notes what it was asked.
#include "compiler_core/optimizer/increments/GoIncrementFolding.h"
#include "compiler_core/optimizer/adapter/GoCvmOperators.h"
#include "compiler_core/optimizer/entry/GoTargetControlAdvanced.h"
#include "compiler_core/optimizer/entry/GoTargetSettingsImpl.h"
#include "compiler_core/optimizer/ir/GoCvm.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"
#include "tests/compiler_core/optimizer/dataflow/DataFlowFixture.h"
#include "tests/compiler_core/optimizer/dataflow/FunctionLevel.h"
#include "tests/compiler_core/optimizer/entry/AnsweringTarget.h"
#include "tests/compiler_core/optimizer/entry/TargetSettingsGuards.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace go_increment_test {

// Runs the increment folding pass over small IR functions and compares the printed blocks, and the
// questions put to the target, with what each case expects. The fixture's Run sets the function
// level, computes the data flow of a text, hands it to the shared function and lets the pass work
// on it. The pass sees a target control that reads and writes the fixture's answers by reference,
// so a test steers the next run by changing them and finds the questions there afterwards.
// Expected texts go through the same path with folding unwanted, so both sides of a comparison
// have the printer's form. The free functions below put the IR texts together.
struct Answers {
  bool wanted = true;
  // The operator numbers of the accesses the target performs.
  std::set<int32_t> accesses;
  // "op step like" of every question, in order.
  std::vector<std::string> asked;
};

class AnsweringControl final : public GoTargetControlAdvanced {
public:
  AnsweringControl(GoTargetControl& control, Answers& answers)
      : GoTargetControlAdvanced(control, nullptr, 1, 3, false), answers_(answers) {}
  bool WantsIncrementFolding() override { return answers_.wanted; }
  bool AllowsAutoModify(GoCvmAdapter, GoWord, int32_t op, int32_t step, GoWord like) override {
    // Noted before the answer is looked up, so a refused access is in the list as well.
    answers_.asked.push_back(std::to_string(op) + " " + std::to_string(step) + " " + std::to_string(like));
    return answers_.accesses.count(op) != 0;
  }

private:
  Answers& answers_;
};

using AnsweringTarget = GoAnsweringTarget<AnsweringControl, Answers>;

// The target is asked in operator numbers, not node kinds; the same numbers open the expected
// questions.
const int32_t kPostInc = GoKindToCvmOperator(go_post_inc);
const int32_t kPostDec = GoKindToCvmOperator(go_post_dec);
const int32_t kPointerUpdate = GoKindToCvmOperator(go_addr_add_assign);
const int32_t kCounterUpdate = GoKindToCvmOperator(go_add_assign);

// v1 and v4 int pointers, v2, v3 and v5 ints.
class Increments : public DataFlowFixture {
protected:
  // The shared table may still hold the variables of an earlier test. The check goes by count and
  // not by type: an empty table takes all five in this order, one that already has five takes
  // none. The texts rely on this order for v1 to v5.
  Increments() {
    GoVarTab& table = Shared().VarTab();
    const char* const types[] = {"int*", "int", "int", "int*", "int"};
    for (const char* type : types)
      if (table.ByCreation().size() < 5) table.NewTemporary(Universe().TypeNamed(type));
    answers.accesses = {kPostInc, kPostDec, kPointerUpdate, kCounterUpdate};
  }
  // The last Run left its data flow with the shared function; it is taken off again so that the
  // next test does not start with it.
  ~Increments() override { Shared().AdoptDataFlow(nullptr); }
  std::string Run(const std::string& text, int32_t level = go_level_high) {
    GoTestSetFunctionLevel(level);
    Compute(text);
    // Compute leaves its result in the fixture's flow; release passes the ownership on, so the
    // fixture must not use it after this.
    Shared().AdoptDataFlow(flow.release());
    // The current function is set for the pass alone and cleared before the blocks are printed.
    GoFunction::SetCurrent(&Shared());
    GoIncrementFolding::RunOnFunction(Shared());
    GoFunction::SetCurrent(nullptr);
    return BlocksWithoutMemoryVariables();
  }
  // The text as the printer gives it, through a target that wants nothing.
  std::string Unchanged(const std::string& text) {
    // The whole record is kept, questions included. A test can therefore call this beside Run in
    // one comparison, in either order, and still check what Run was asked.
    const Answers kept = answers;
    answers = Answers{};
    answers.wanted = false;
    const std::string out = Run(text);
    answers = kept;
    return out;
  }

  // Declared before the target that refers to it, so it is built first and destroyed last.
  Answers answers;
  // Asks the answers for the whole test; the universe's function then has the plain target.
  const ScopedTargetControl target_{new AnsweringTarget(answers), &Shared()};
  // The bytes an int pointer steps by.
  const int kInt = static_cast<int>(Universe().TypeNamed("int")->Size());
};

// The closing return reads v3, so a value stored there is still needed after the statements, while
// the other variables are not read again.
std::string Body(const std::string& statements) {
  return ir_text::kEnter + statements + ir_text::Return(ir_text::Load(3)) + ir_text::kLeave;
}
std::string Pointer(int v) {
  const std::string name = "v" + std::to_string(v);
  return "(load int* var=" + name + " off=0 (varaddr int** " + name + "))";
}
std::string PointerStore(int v, const std::string& value) {
  const std::string name = "v" + std::to_string(v);
  return "expr (store int* var=" + name + " off=0 (varaddr int** " + name + ") " + value + ")\n";
}
// The distance is in bytes: p + 2 is written with 2 * kInt.
std::string Plus(const std::string& pointer, int bytes) {
  return "(addradd int* " + pointer + " " + ir_text::Const(bytes) + ")";
}
std::string Step(int v, int bytes) { return PointerStore(v, Plus(Pointer(v), bytes)); }
std::string Through(const std::string& address) { return "(load int " + address + ")"; }
std::string StoreThrough(const std::string& address, const std::string& value) {
  return "expr (store int " + address + " " + value + ")\n";
}
// Only for the pointer variables, as the types are fixed. A postdec keeps its negative step.
std::string PostStep(const char* kind, int v, int bytes) {
  const std::string name = "v" + std::to_string(v);
  return std::string("(") + kind + " int* var=" + name + " off=0 step=" + std::to_string(bytes) + " (varaddr int** " +
         name + "))";
}
std::string Call(const std::string& argument) {
  return "(fcall int (funcaddr int* g) (arg int (argend void) " + argument + "))";
}

// In the descriptions p is v1, x is v2, y is v3, and v5 is called a or n.
struct Case {
  const char* what;
  std::string in;
  std::string out;
  std::vector<std::string> asked;
};

TEST_F(Increments, AStepFoldsIntoTheUsesBeforeItOrTheUseAfterIt) {
  using namespace ir_text;
  const std::string s = std::to_string(kInt);
  // Operator and step of a question; each case adds the last number. In the second case the step
  // of two ints is shared out as one int for each use, and that number is 0 for the use at p and
  // one int for the use at p + 1.
  const std::string post = std::to_string(kPostInc) + " " + s;
  const Case cases[] = {
      {"*p = a; p = p + 1", Body(StoreThrough(Pointer(1), Load(5)) + Step(1, kInt)),
       Body(StoreThrough(PostStep("postinc", 1, kInt), Load(5))), {post + " 0"}},
      {"x = *p; y = *(p + 1); p = p + 2",
       Body(Store(2, Through(Pointer(1))) + Store(3, Through(Plus(Pointer(1), kInt))) + Step(1, 2 * kInt)),
       Body(Store(2, Through(PostStep("postinc", 1, kInt))) + Store(3, Through(PostStep("postinc", 1, kInt)))),
       {post + " 0", post + " " + s}},
      {"x = *p; p = p - 1", Body(Store(2, Through(Pointer(1))) + Step(1, -kInt)),
       Body(Store(2, Through(PostStep("postdec", 1, -kInt)))), {std::to_string(kPostDec) + " -" + s + " 0"}},
      {"p = p + 1; *p = a", Body(Step(1, kInt) + StoreThrough(Pointer(1), Load(5))),
       Body(StoreThrough("(addraddas int* var=v1 off=0 (varaddr int** v1) " + Const(kInt) + ")", Load(5))),
       {std::to_string(kPointerUpdate) + " " + s + " 0"}},
      {"n = n + 1; y = n", Body(Store(5, "(add int " + Load(5) + " " + Const(1) + ")") + Store(3, Load(5))),
       Body(Store(3, "(addas int var=v5 off=0 (varaddr int* v5) " + Const(1) + ")")),
       {std::to_string(kCounterUpdate) + " 1 0"}},
      {"x = n; n = x + 1; y = g(x)",
       Body(Store(2, Load(5)) + Store(5, "(add int " + Load(2) + " " + Const(1) + ")") + Store(3, Call(Load(2)))),
       Body(Store(3, Call("(postinc int var=v5 off=0 step=1 (varaddr int* v5))"))), {std::to_string(kPostInc) + " 1 0"}},
  };
  for (const Case& c : cases) {
    // The list grows over runs, so each case starts it afresh.
    answers.asked.clear();
    EXPECT_EQ(Run(c.in), Unchanged(c.out)) << c.what;
    EXPECT_EQ(answers.asked, c.asked) << c.what;
  }
}

// Offsets that do not move by one amount, a second read in the using statement, a write of the
// variable between, a copy read again or written before its reader, a refusing target:
// nothing folds.
TEST_F(Increments, WhatTheStepCannotMoveIntoStays) {
  using namespace ir_text;
  // The pair that folds in the last case above, where v2 has one reader and v5 is not written in
  // between.
  const std::string copyAndStep = Store(2, Load(5)) + Store(5, "(add int " + Load(2) + " " + Const(1) + ")");
  // In the first text the uses lie at 0 and two ints and the step is two ints: the first use would
  // have to move p by two and the second by none, where the folding case above has one int for
  // both.
  const std::string texts[] = {
      Body(Store(2, Through(Pointer(1))) + Store(3, Through(Plus(Pointer(1), 2 * kInt))) + Step(1, 2 * kInt)),
      Body(Step(1, kInt) + Store(2, "(add int " + Through(Pointer(1)) + " " + Through(Pointer(1)) + ")")),
      Body(Store(2, Through(Pointer(1))) + PointerStore(1, Pointer(4)) + Step(1, kInt)),
      Body(Step(1, kInt) + PointerStore(1, Pointer(4)) + StoreThrough(Pointer(1), Load(5))),
      Body(copyAndStep + Store(3, Call(Load(2))) + Store(3, Load(2))),
      Body(copyAndStep + Store(5, Const(0)) + Store(3, Call(Load(2)))),
  };
  for (const std::string& text : texts) EXPECT_EQ(Run(text), Unchanged(text)) << text;
  // Folding is still wanted, but no access is performed. The text is the first one that folds
  // above, so only the refusal can keep it as it is.
  answers.accesses.clear();
  answers.asked.clear();
  const std::string refused = Body(StoreThrough(Pointer(1), Load(5)) + Step(1, kInt));
  EXPECT_EQ(Run(refused), Unchanged(refused));
  // After the one refusal the pass does not ask about another access.
  EXPECT_EQ(answers.asked.size(), 1u);
}

// A use in the block that jumps to the step's: at the high level only, and only where the
// variable is dead wherever else that block may go.
TEST_F(Increments, AtTheHighLevelTheSearchGoesUpIntoTheOnlyPredecessor) {
  using namespace ir_text;
  // The step's own block holds no use of v1, so the only place for the step is the block that
  // jumps there.
  const std::string across = kEnter + Store(2, Through(Pointer(1))) + "jump L1\nlabel L1\n" + Step(1, kInt) +
                             Return(Load(3)) + kLeave;
  const std::string folded = kEnter + Store(2, Through(PostStep("postinc", 1, kInt))) + "jump L1\nlabel L1\n" +
                             Return(Load(3)) + kLeave;
  EXPECT_EQ(Run(across, go_level_medium), Unchanged(across));
  EXPECT_EQ(Run(across), Unchanged(folded));
  // p is read where the other branch goes.
  const std::string branch = kEnter + Store(2, Through(Pointer(1))) + "jumpt L2 " + Load(5) + "\njump L1\nlabel L1\n" +
                             Step(1, kInt) + Return(Load(3)) + "label L2\n" + Return(Through(Pointer(1))) + kLeave;
  // With the step moved above the branch, the return at L2 would read one int too far.
  EXPECT_EQ(Run(branch), Unchanged(branch));
}

TEST_F(Increments, BelowTheMediumLevelOrUnwantedNothingIsAsked) {
  // This text folds at the high level with the default answers, so here the level or the target's
  // wish alone decides.
  const std::string text = Body(StoreThrough(Pointer(1), ir_text::Load(5)) + Step(1, kInt));
  EXPECT_EQ(Run(text, go_level_low), Unchanged(text));
  answers.wanted = false;
  EXPECT_EQ(Run(text), Unchanged(text));
  // Covers both runs, as nothing clears the list between them.
  EXPECT_TRUE(answers.asked.empty());
}

}  // namespace go_increment_test
