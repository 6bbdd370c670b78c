// The questions the passes ask of a routine's target control by meaning: what the generic control
// answers when the target overrides nothing, and that a target that answers every one of them
// the other way is heard through the companion the routine asks.
#include "compiler_core/optimizer/adapter/GoCvmAdapterQMarkQuery.h"
#include "compiler_core/optimizer/entry/GoTracingTargetControlAdvanced.h"
#include "tests/compiler_core/optimizer/entry/EntryFixture.h"

#include <functional>
#include <memory>
#include <vector>

namespace {

// Answers each question below unlike the generic control.
class ContraryTarget final : public GoTracingTargetControlAdvanced {
public:
  using GoTracingTargetControlAdvanced::GoTracingTargetControlAdvanced;
  // Every override below has to differ from the `generic` column of the table: the bool answers
  // are flipped, and the three int32_t questions answer 3, 2 and 4 where the generic control
  // answers 1, 0 and 0. An override that agreed with the generic answer would pass even if the
  // call never reached it.
  int32_t MisalignedAccessMethod(int32_t, int32_t) override { return 3; }
  int32_t BlockCopyMethod(int32_t, int32_t) override { return 2; }
  bool WantsReadModifyWrite() override { return true; }
  bool MayForwardCall(GoWord, GoWord, GoWord) override { return false; }
  bool SplitsRemainder(GoWord) override { return true; }
  bool WantsIncrementFolding() override { return false; }
  bool KeepsConstantOutermost(GoCvmAdapter) override { return true; }
  bool AllowsNarrowing(GoCvmAdapter, PaType*) override { return false; }
  // The int32_t behind the pointer is left as it was; only the returned bool is compared. The same
  // holds for the clamp, extract and insert overrides.
  bool WantsConditional(GoCvmAdapter, GoCvmAdapter, GoCvmAdapter, int32_t*, const GoCvmAdapterQMarkQuery&) override {
    return true;
  }
  bool ClampIntrinsic(int32_t*, GoCvmAdapter, GoCvmAdapter, int64_t, int64_t) override { return true; }
  bool ExtractIntrinsic(int32_t*, GoCvmAdapter, int32_t, int32_t) override { return true; }
  bool InsertIntrinsic(int32_t*, GoCvmAdapter, int32_t, int32_t) override { return true; }
  bool ReadsBitFieldDirectly(int32_t, GoCvmAdapter, PaType*, PaType*) override { return true; }
  bool AllowsShiftCompareRewrites() override { return false; }
  bool MayForwardLoad() override { return false; }
  bool MayReplaceLoad(GoWord) override { return false; }
  bool MayCseIntrinsicArgument(GoWord, GoWord) override { return true; }
  bool EvaluatesRoutineCall(GoWord, GoWord, GoWord) override { return true; }
  bool ExitlessMayNotThrow() override { return false; }
  int32_t ExitTestLimit() override { return 4; }
  bool MayNarrowTo(GoCvmAdapter, PaType*) override { return false; }
  bool MayWidenTo(GoCvmAdapter, PaType*) override { return true; }
  bool RangeConstantAddresses() override { return true; }
  bool CombineTestsProfitable(GoCvmAdapter, GoCvmAdapter) override { return true; }
  bool RunsCallRewriting() override { return false; }
  bool RewritesAsCall(GoCvmAdapter, GoCallRewrite*) override { return true; }
};

// Both table-driven tests use the same rows, so a question added to Questions() is checked against
// the generic control and against ContraryTarget at once.
class GoTargetQuestionsTest : public EntryFixture {
protected:
  // One row holds a question with both expected answers. They are int64_t so that bool and int32_t
  // results fit one column: false and true arrive as 0 and 1, the exit limit as 4.
  struct Question {
    const char* name;
    int64_t generic;
    int64_t contrary;
    // The parameter is the base class, so a ContraryTarget passed here is reached through virtual
    // dispatch, as it would be by a caller that knows only GoTargetControlAdvanced.
    std::function<int64_t(GoTargetControlAdvanced&)> ask;
  };

  // The lambdas capture `node` by value because it is a local of this function, while those that
  // also need a type or `qmark_` capture `this`. The rows therefore must not outlive the fixture.
  std::vector<Question> Questions() {
    GoCvmAdapter node(one_.get());
    return {
        {"MisalignedAccessMethod", 1, 3, [](auto& c) { return c.MisalignedAccessMethod(14, 2); }},
        {"BlockCopyMethod", 0, 2, [](auto& c) { return c.BlockCopyMethod(2, 1); }},
        {"WantsReadModifyWrite", 0, 1, [](auto& c) { return c.WantsReadModifyWrite(); }},
        {"MayForwardCall", 1, 0, [](auto& c) { return c.MayForwardCall(0, 0, 1); }},
        {"SplitsRemainder", 0, 1, [](auto& c) { return c.SplitsRemainder(0); }},
        {"WantsIncrementFolding", 1, 0, [](auto& c) { return c.WantsIncrementFolding(); }},
        {"KeepsConstantOutermost", 0, 1, [node](auto& c) { return c.KeepsConstantOutermost(node); }},
        {"AllowsNarrowing", 1, 0, [node, this](auto& c) { return c.AllowsNarrowing(node, uchar); }},
        {"WantsConditional", 0, 1,
         [node, this](auto& c) {
           // Each call gets its own output variable, so a row can be asked several times without
           // one answer affecting the next.
           int32_t kind = 0;
           return c.WantsConditional(node, node, node, &kind, qmark_);
         }},
        {"ClampIntrinsic", 0, 1,
         [node](auto& c) {
           int32_t n = 0;
           return c.ClampIntrinsic(&n, node, node, 1, 9);
         }},
        {"ExtractIntrinsic", 0, 1,
         [node](auto& c) {
           int32_t n = 0;
           return c.ExtractIntrinsic(&n, node, 3, 2);
         }},
        {"InsertIntrinsic", 0, 1,
         [node](auto& c) {
           int32_t n = 0;
           return c.InsertIntrinsic(&n, node, 3, 2);
         }},
        {"ReadsBitFieldDirectly", 0, 1,
         [node, this](auto& c) { return c.ReadsBitFieldDirectly(46, node, uchar, intPointer); }},
        {"AllowsShiftCompareRewrites", 1, 0, [](auto& c) { return c.AllowsShiftCompareRewrites(); }},
        {"MayForwardLoad", 1, 0, [](auto& c) { return c.MayForwardLoad(); }},
        {"MayReplaceLoad", 1, 0, [](auto& c) { return c.MayReplaceLoad(0); }},
        {"MayCseIntrinsicArgument", 0, 1, [](auto& c) { return c.MayCseIntrinsicArgument(0, 0); }},
        {"EvaluatesRoutineCall", 0, 1, [](auto& c) { return c.EvaluatesRoutineCall(0, 0, 0); }},
        {"ExitlessMayNotThrow", 1, 0, [](auto& c) { return c.ExitlessMayNotThrow(); }},
        {"ExitTestLimit", 0, 4, [](auto& c) { return c.ExitTestLimit(); }},
        {"MayNarrowTo", 1, 0, [node, this](auto& c) { return c.MayNarrowTo(node, uchar); }},
        {"MayWidenTo", 0, 1, [node, this](auto& c) { return c.MayWidenTo(node, slong); }},
        {"RangeConstantAddresses", 0, 1, [](auto& c) { return c.RangeConstantAddresses(); }},
        {"CombineTestsProfitable", 0, 1, [node](auto& c) { return c.CombineTestsProfitable(node, node); }},
        {"RunsCallRewriting", 1, 0, [](auto& c) { return c.RunsCallRewriting(); }},
        {"RewritesAsCall", 0, 1, [node](auto& c) { return c.RewritesAsCall(node, nullptr); }},
    };
  }

  // Owns the expression that the adapters in the table wrap by raw pointer, so it has to live as
  // long as the rows are asked. The base fixture is constructed before this initializer runs,
  // which makes `constant` and `sint` usable here.
  std::unique_ptr<GoExprCvm> one_{constant(1, sint)};
  GoCvmAdapterQMarkQuery qmark_{function};
  // A member rather than a local, so that it outlives the controls the tests build on it.
  GoTargetControl control_;
};

TEST_F(GoTargetQuestionsTest, TheGenericControlGivesTheDefaultAnswers) {
  GoTargetControlAdvanced generic(control_, nullptr, go_goal_balanced, go_level_high, false);
  for (const Question& q : Questions()) EXPECT_EQ(q.ask(generic), q.generic) << q.name;
  // These questions answer with a pointer and so do not fit the table's integer columns; null is
  // the generic answer to each.
  EXPECT_EQ(generic.CodeInspector(), nullptr);
  EXPECT_EQ(generic.BitFieldController(), nullptr);
  EXPECT_EQ(generic.ReturnTypeAdjuster(), nullptr);
  EXPECT_EQ(generic.NewSwitchAdvice(), nullptr);
  EXPECT_EQ(generic.LoopIdiomRoutine(1), nullptr);
  EXPECT_EQ(generic.BlockCopyRoutine(), nullptr);
}

// Two answers come from the program-wide settings rather than from the control.
TEST_F(GoTargetQuestionsTest, SettingsAnswerForTheGenericControl) {
  // Built before the settings change. The answers expected below are the opposite of the table's 0
  // and 1, so the control has to consult the settings when asked, not keep what they held at
  // construction.
  GoTargetControlAdvanced generic(control_, nullptr, go_goal_balanced, go_level_high, false);
  target().SetReadModifyWrite(true);
  target().DisableFlag(7);
  EXPECT_TRUE(generic.WantsReadModifyWrite());
  EXPECT_FALSE(generic.MayForwardCall(0, 0, 1));
}

TEST_F(GoTargetQuestionsTest, ATargetsAnswersReachTheRoutineThroughItsCompanion) {
  // Asking the object directly and then through the companion separates two failures: a wrong
  // override breaks both expectations, a companion that leads elsewhere breaks the second.
  ContraryTarget contrary(control_, nullptr, go_goal_balanced, go_level_high, false);
  GoTargetControlAdvanced& asked = *contrary.Self();
  // An ASSERT, because the loop below proves nothing about the companion unless both routes lead
  // to the same object.
  ASSERT_EQ(&asked, &contrary.Companion());
  for (const Question& q : Questions()) {
    EXPECT_EQ(q.ask(contrary), q.contrary) << q.name;
    EXPECT_EQ(q.ask(asked), q.contrary) << q.name << " through the companion";
  }
}

}  // namespace
