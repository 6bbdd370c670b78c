// The hardware family's standard condition and action on the test program's variables:
// skips, true and changed conditions, evaluation failures, resets, the saved form and the
// description texts.
#include "driver/ui/breakpoints/DbuBpAction.h"
#include "driver/ui/breakpoints/DbuBpStdCondition.h"
#include "platform/orvikcore/IfPersistentStorage.h"
#include "tests/driver/framework/FrameworkTestKernel.h"

#include <gmock/gmock.h>

namespace {

// places.c's variables.
constexpr size_t kStdX = 0x10;
// The variables lie next to each other, x at 0x10 and calls at 0x11. Tests change them by writing
// these bytes in the target's memory.
constexpr size_t kStdCalls = 0x11;

// Kind 0 qualifies when the expression is true, kind 1 when its value has changed since the last
// look.
DbuBpStdConditionData ConditionData(const std::string& text, int32_t kind, uint32_t skips) {
  DbuBpStdConditionData data;
  data.SetExpression(text, kind);
  data.SetSkipCount(skips);
  return data;
}

// Runs the condition against the program's variables: a test writes target memory, evaluates, and
// compares the answers. DbuActionTest builds on the same set-up.
class DbuStdConditionTest : public FrameworkTest {
protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    BindWithProgram();
    conditionHolder = std::make_unique<DbuBpStdCondition>();
  }
  void TearDown() override {
    // Destroyed while the kernel is still bound, before the base class takes it down.
    conditionHolder.reset();
    FrameworkTest::TearDown();
  }
  // The answers of n evaluations in a row.
  std::vector<int32_t> Evaluations(int n) {
    // An answer of 0 means stop, 2 means go on, and 1 means the expression could not be evaluated.
    std::vector<int32_t> answers;
    for (int i = 0; i < n; ++i)
      answers.push_back(condition().Evaluate());
    return answers;
  }
  // Made once the kernel is bound: it takes a value seed from the kernel.
  DbuBpStdCondition& condition() { return *conditionHolder; }

  std::unique_ptr<DbuBpStdCondition> conditionHolder;
};

using testing::ElementsAre;

TEST_F(DbuStdConditionTest, SkipsPassOnlyQualifyingHitsUntilAResetOrANewAssign) {
  // An empty expression makes each hit qualify, so with no skips the first evaluation already
  // stops.
  condition().Assign(ConditionData("", 0, 0));
  EXPECT_THAT(Evaluations(3), ElementsAre(0, 0, 0));

  condition().Assign(ConditionData("", 0, 3));
  EXPECT_THAT(Evaluations(6), ElementsAre(2, 2, 2, 0, 0, 0)) << "a stop does not refill the skips";
  // Event 2 refills the skips to the assigned 3, so three more hits pass before the next stop.
  kernel.Notify(2);
  EXPECT_THAT(Evaluations(4), ElementsAre(2, 2, 2, 0));
  condition().Assign(ConditionData("", 0, 1));
  EXPECT_THAT(Evaluations(2), ElementsAre(2, 0));
  kernel.Notify(7);
  EXPECT_THAT(Evaluations(1), ElementsAre(0)) << "only event 2 resets";

  condition().Assign(ConditionData("x > 5", 0, 2));
  EXPECT_THAT(Evaluations(2), ElementsAre(2, 2)) << "x is 0: nothing counts";
  target[kStdX] = 6;
  // The two misses while x was 0 used up no skips. Had they counted, the first answer here would
  // already be 0.
  EXPECT_THAT(Evaluations(4), ElementsAre(2, 2, 0, 0));
}

TEST_F(DbuStdConditionTest, AChangedConditionLearnsTheValueFirst) {
  condition().Assign(ConditionData("calls", 1, 0));
  EXPECT_THAT(Evaluations(2), ElementsAre(2, 2)) << "first look, then unchanged";
  target[kStdCalls] = 4;
  EXPECT_THAT(Evaluations(2), ElementsAre(0, 2));
  // Changed before the reset, so a condition that still remembered 4 would answer 0. After the
  // reset the next evaluation just learns 5.
  target[kStdCalls] = 5;
  kernel.Notify(2);
  EXPECT_THAT(Evaluations(1), ElementsAre(2)) << "the reset forgot the value";
  target[kStdCalls] = 6;
  // With one skip, 6 is learned, the change to 7 uses up the skip, and the change to 8 stops.
  condition().Assign(ConditionData("calls", 1, 1));
  EXPECT_THAT(Evaluations(1), ElementsAre(2)) << "an assign forgets it too";
  target[kStdCalls] = 7;
  EXPECT_THAT(Evaluations(1), ElementsAre(2)) << "the change consumed the skip";
  target[kStdCalls] = 8;
  EXPECT_THAT(Evaluations(1), ElementsAre(0));

  condition().Assign(ConditionData("calls", 1, 0));
  EXPECT_THAT(Evaluations(1), ElementsAre(2));
  IfPerOStream saved;
  condition().Write(saved);
  // The last value seen was 8. If it outlived the load below, 9 would count as a change and stop.
  target[kStdCalls] = 9;
  IfPerIStream in(saved.Words());
  condition().Read(in);
  EXPECT_THAT(Evaluations(1), ElementsAre(2)) << "a load forgets the value too";
  target[kStdCalls] = 10;
  EXPECT_THAT(Evaluations(1), ElementsAre(0));
}

TEST_F(DbuStdConditionTest, AFailedEvaluationAnswersOneAndChangesNothing) {
  condition().Assign(ConditionData("x ==", 0, 2));
  // A failure is neither a hit nor a miss: the answer stays 1 however often it is repeated, and
  // both skips are still there afterwards.
  EXPECT_THAT(Evaluations(3), ElementsAre(1, 1, 1));
  EXPECT_EQ(condition().State().skipsLeft, 2u);
  EXPECT_FALSE(ConditionData("x ==", 0, 0).Validate());
  EXPECT_TRUE(ConditionData("x == 1", 0, 0).Validate());
  EXPECT_TRUE(ConditionData("", 0, 0).Validate());
}

TEST_F(DbuStdConditionTest, TheSavedFormRestartsTheSkipsAndKeepsTheKind) {
  condition().Assign(ConditionData("calls", 1, 3));
  condition().Evaluate();
  IfPerOStream out;
  condition().Write(out);
  DbuBpStdCondition loaded;
  IfPerIStream in(out.Words());
  loaded.Read(in);
  EXPECT_FALSE(in.Failed());
  const DbuBpStdConditionData data(loaded);
  EXPECT_EQ(data.GetExpression(), "calls");
  EXPECT_EQ(data.GetKind(), 1);
  EXPECT_EQ(data.GetSkipCount(), 3u);
  // Reading sets the skips left from the skip count, so a loaded condition starts with all three.
  EXPECT_EQ(data.GetSkipsLeft(), 3u);

  // Any non-zero kind word reads as "changed".
  std::vector<uint32_t> words = out.Words();
  // Relies on Write putting the kind last. Change the order there and this would alter a different
  // field.
  words.back() = 9;
  IfPerIStream odd(words);
  loaded.Read(odd);
  EXPECT_EQ(DbuBpStdConditionData(loaded).GetKind(), 1);
}

// Needs no kernel, since describing the data evaluates nothing. The number left equals the skip
// count because SetSkipCount has just set both.
TEST(DbuStdConditionDataTest, DescriptionsJoinTheExpressionAndTheSkips) {
  struct Case {
    const char* text;
    int32_t kind;
    uint32_t skips;
    const char* description;
  };
  const Case cases[] = {
      {"", 0, 0, ""},
      {"", 0, 2, "skip 2 times (2 left)"},
      {"x > 5", 0, 0, "when \"x > 5\" is true"},
      {"x", 1, 4, "when \"x\" changes, skip 4 times (4 left)"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ConditionData(c.text, c.kind, c.skips).Describe(), c.description) << c.text;
}

// Adds nothing of its own. It gives the action tests a separate suite name on the same bound
// program.
class DbuActionTest : public DbuStdConditionTest {};

TEST_F(DbuActionTest, TheActionRunsForItsEffectAndReportsFailure) {
  DbuBpActionData data;
  EXPECT_TRUE(data.Validate());
  EXPECT_EQ(data.Describe(), "execute (nothing)");
  DbuBpAction action;
  // An action without an expression counts as successful, in line with Validate accepting it
  // above.
  EXPECT_TRUE(action.Run()) << "nothing to do";

  data.SetExpression("x = 4");
  EXPECT_EQ(data.Describe(), "execute \"x = 4\"");
  action.Assign(data);
  EXPECT_TRUE(action.Run());
  // The assignment takes effect in target memory, at the byte where x lives.
  EXPECT_EQ(target[kStdX], 4);

  IfPerOStream out;
  action.Write(out);
  DbuBpAction loaded;
  IfPerIStream in(out.Words());
  loaded.Read(in);
  // Clears the result of the first run, so the 4 seen next must come from the loaded action.
  target[kStdX] = 0;
  EXPECT_TRUE(loaded.Run());
  EXPECT_EQ(target[kStdX], 4) << "the loaded text was compiled";
  EXPECT_EQ(DbuBpActionData(loaded).GetExpression(), "x = 4");

  data.SetExpression("x =");
  EXPECT_FALSE(data.Validate());
  // Assigning accepts an expression that does not validate; the failure is reported by Run.
  action.Assign(data);
  EXPECT_FALSE(action.Run());
}

}  // namespace
