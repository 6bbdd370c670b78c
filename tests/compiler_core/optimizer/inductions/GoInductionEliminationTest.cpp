// The search for induction candidates over IR text loops: which loops are looked at, which
// stores count as updates, which expressions are worth a variable, and that the size goal
// leaves the IR as it was.
#include "compiler_core/optimizer/inductions/GoInductionElimination.h"

#include "compiler_core/optimizer/entry/GoMain.h"
#include "compiler_core/optimizer/entry/GoTargetControlAdvanced.h"
#include "compiler_core/optimizer/entry/GoTargetSettingsImpl.h"
#include "compiler_core/optimizer/loops/GoLoopInfoImpl.h"
#include "compiler_core/optimizer/loops/GoLoopOptimizerState.h"
#include "compiler_core/optimizer/makers/GoSimpleMaker.h"
#include "compiler_core/optimizer/settings/GoOptimizeSettings.h"
#include "tests/compiler_core/optimizer/entry/AnsweringTarget.h"
#include "tests/compiler_core/optimizer/entry/TargetSettingsGuards.h"
#include "tests/compiler_core/optimizer/loops/LoopFixture.h"
#include "tools/goir/GoIrText.h"

#include <regex>
#include <sstream>
#include <utility>

namespace {

using namespace loop_text;

class InductionEliminationTest : public LoopFixture {
protected:
  // The texts here name ints v1 to v7. The shared table keeps every variable a test makes, and
  // a text's vN that an earlier test's temporary holds (a down counter of the count's unsigned
  // type) is no counter of an int test: the ints come first, before any test makes one.
  InductionEliminationTest() : saved_(Shared().Settings()) { Var(kTextVariables); }
  ~InductionEliminationTest() override {
    elimination.reset();
    state.reset();
    GoDetachLoopInformation(Shared().ControlFlow() ? Shared().ControlFlow()->LoopTree() : nullptr);
    Shared().SetSettings(saved_);
  }

  GoInductionElimination& Prepare(const std::string& text, int32_t goal = go_goal_speed) {
    GoOptimizeSettings settings;
    settings.SetGoal(goal);
    Shared().SetSettings(settings);
    Analyse(text);
    GoLoop* root = Shared().ControlFlow()->LoopTree();
    state = std::make_unique<GoLoopOptimizerState>(Shared());
    GoAttachLoopInformation(root, analysis.get(), Shared(), state.get());
    loop = root->FirstChild();
    EXPECT_NE(loop, nullptr);
    elimination = std::make_unique<GoInductionElimination>(loop, *loop->Attachment(),
                                                           Shared().SimpleMaker(), Shared(), *state);
    return *elimination;
  }
  // Whether a fresh analysis of `text` finds its first loop entered.
  bool EnteredWhenAnalysedAgain(const std::string& text, int32_t goal = go_goal_speed) {
    elimination.reset();
    state.reset();
    GoDetachLoopInformation(Shared().ControlFlow()->LoopTree());
    Prepare(text, goal);
    return loop->Attachment()->IsEntered();
  }
  // The function's roots, labels named across the blocks, in a form the reader takes again.
  static std::string Text() {
    std::istringstream blocks(GoIrPrintBlocks(Shared().Blocks().First(), GoIrNamerOf(Universe())));
    std::string text;
    for (std::string line; std::getline(blocks, line);)
      if (line.rfind("block ", 0) != 0) text += line + "\n";
    return text;
  }

  // The preparing step's guard on the first loop.
  void Guard(GoInductionElimination& ive) {
    ASSERT_TRUE(ive.CollectBlocks());
    ive.ChooseExitCounter();
    ive.ScanBlocks();
    GoJumpCvm* entry = GoLoopEntryJump(loop->Header());
    ASSERT_NE(entry, nullptr);
    // The middle state, where the preparing step runs.
    state->Event(GoLoopOptimizerState::kStep);
    state->Event(GoLoopOptimizerState::kStep);
    if (ive.HasExitCounter()) ive.GuardLoop(entry);
  }

  GoLoop* loop = nullptr;
  std::unique_ptr<GoLoopOptimizerState> state;
  std::unique_ptr<GoInductionElimination> elimination;

private:
  static constexpr uint32_t kTextVariables = 7;

  GoOptimizeSettings saved_;
};

// v1 counts to 10; the body stores twice v1 into v2.
const std::string kScaled = HeadTestedLoop(Store(1, Const(0)), Op("ge", Load(1), Const(10)),
                                           Store(2, Op("add", Op("mul", Load(1), Const(6)), Load(3))),
                                           Store(1, Op("add", Load(1), Const(1))));

TEST_F(InductionEliminationTest, ALoopWithTwoLatchesIsLeftAlone) {
  const std::string text = "enter\n" + Store(1, Const(0)) + "jump L1\nlabel L1\njumpt L4 " +
                           Op("ge", Load(1), Const(10)) + "\njump L2\nlabel L2\n" +
                           Store(1, Op("add", Load(1), Const(1))) + "jumpt L1 " + Op("lt", Load(2), Const(5)) +
                           "\njump L3\nlabel L3\n" + Store(2, Op("add", Load(2), Const(1))) +
                           "jump L1\nlabel L4\nleave 2\n";
  EXPECT_FALSE(Prepare(text).CollectBlocks());
}

TEST_F(InductionEliminationTest, AStepOfItsOwnVariableIsAnUpdateAStepOfAnotherIsNot) {
  // v2 = v2 + 4 steps v2; v3 = v1 + 4 moves with v1 but updates nothing.
  const std::string text = HeadTestedLoop(Store(1, Const(0)) + Store(2, Const(0)), Op("ge", Load(1), Const(10)),
                                          Store(2, Op("add", Load(2), Const(4))) +
                                              Store(3, Op("add", Load(1), Const(4))),
                                          Store(1, Op("add", Load(1), Const(1))));
  GoInductionElimination& ive = Prepare(text);
  ASSERT_TRUE(ive.CollectBlocks());
  ive.ChooseExitCounter();
  ASSERT_TRUE(ive.HasExitCounter());
  ive.ScanBlocks();
  // The counter's own step and v2's; v1 + 4 stays a root beside them.
  EXPECT_EQ(ive.UpdateCount(), 2u);
  EXPECT_EQ(ive.RootCount(), 4u);
}

TEST_F(InductionEliminationTest, OnlyExpressionsOfSomeWeightAreWorthAVariable) {
  const std::string load = Load(1);
  const struct {
    std::string expression;
    bool worthwhile;
  } cases[] = {
      {load, false},
      {"(neg int " + load + ")", false},
      {Op("mul", load, Const(6)), true},
      {Op("add", load, Const(6)), false},
      {Op("add", Op("mul", load, Const(6)), Const(2)), true},
  };
  for (const auto& c : cases) {
    Analyse("enter\n" + Store(2, c.expression) + "leave 2\n");
    const GoExprCvm* value = Find(go_store)->Op2();
    EXPECT_EQ(GoInductionWorthwhile(value), c.worthwhile) << c.expression;
  }
}

TEST_F(InductionEliminationTest, AScaledCounterBecomesAVariableSteppedInTheLatch) {
  GoInductionElimination& ive = Prepare(kScaled);
  ASSERT_TRUE(ive.CollectBlocks());
  ive.ChooseExitCounter();
  ive.ScanBlocks();
  ive.PlanReplacements(false);
  ASSERT_EQ(ive.Requests().size(), 1u);
  EXPECT_EQ(ive.Requests().begin()->factor, 6);
  GoRootCvm* entry = GoLoopEntryPredecessor(loop->Header());
  ASSERT_NE(entry, nullptr);
  ive.Materialize(ive.InsertionPoint(entry));
  const std::string text = Text();
  // The variable starts at v3 (0 * 6 + v3) in front of the loop, v2 takes it, and it grows
  // by 6 after v1's step.
  EXPECT_EQ(text.find("(mul int"), std::string::npos) << text;
  EXPECT_NE(text.find("(varaddr int* v2) (load int var="), std::string::npos) << text;
  const size_t step = text.find("(const int 1)))\nexpr (store int var=");
  ASSERT_NE(step, std::string::npos) << text;
  EXPECT_NE(text.find("(const int 6)))\n", step), std::string::npos) << text;
}

TEST_F(InductionEliminationTest, NeighbouringElementsAskForOneCounterFactorAndKeyAtTwoOffsets) {
  // v2 counts to 19; the body sums a[v2] - a[v2 + 1] of the ints from v6's address on into v1.
  const auto element = [](const std::string& index) {
    return "(load int (addradd int* (varaddr int* v6) (shl int " + index + " (const uchar 1))))";
  };
  const std::string text =
      HeadTestedLoop(Store(1, Const(0)) + Store(2, Const(0)), Op("ge", Load(2), Const(19)),
                     Store(1, Op("sub", Op("add", Load(1), element(Load(2))), element(Op("add", Load(2), Const(1))))),
                     Store(2, Op("add", Load(2), Const(1))));
  GoInductionElimination& ive = Prepare(text);
  ASSERT_TRUE(ive.CollectBlocks());
  ive.ChooseExitCounter();
  ive.ScanBlocks();
  ive.PlanReplacements(false);
  ASSERT_EQ(ive.Requests().size(), 2u);
  const GoInductionRequest& first = *ive.Requests().begin();
  const GoInductionRequest& second = *std::next(ive.Requests().begin());
  EXPECT_NE(first.counter, nullptr);
  EXPECT_EQ(second.counter, first.counter);
  EXPECT_EQ(second.factor, first.factor);
  EXPECT_EQ(second.symbolicFactor, first.symbolicFactor);
  EXPECT_EQ(second.key, first.key);
  EXPECT_NE(second.candidate, first.candidate);
  // In bytes: the second element lies one int further on.
  EXPECT_EQ(first.offset, 0);
  EXPECT_EQ(second.offset, 2);
}

TEST_F(InductionEliminationTest, AFormOfTheOuterCounterInAnInnerLoopIsFoundAsInTheOuterBody) {
  // v1 counts the outer loop, v5 the inner one; v2 = v1 * 6 + v3 stands in the body of one.
  const auto nest = [](const std::string& outerBody, const std::string& innerBody) {
    return "enter\n" + Store(1, Const(0)) + "jump L1\nlabel L1\njumpt L9 " + Op("ge", Load(1), Const(10)) +
           "\njump L2\nlabel L2\n" + outerBody + Store(5, Const(0)) + "jump L5\nlabel L5\njumpt L7 " +
           Op("ge", Load(5), Const(4)) + "\njump L6\nlabel L6\n" + innerBody +
           Store(5, Op("add", Load(5), Const(1))) + "jump L5\nlabel L7\n" +
           Store(1, Op("add", Load(1), Const(1))) + "jump L1\nlabel L9\nleave 2\n";
  };
  const std::string scaled = Store(2, Op("add", Op("mul", Load(1), Const(6)), Load(3)));
  const auto scan = [&](const std::string& text) {
    elimination.reset();
    state.reset();
    if (Shared().ControlFlow()) GoDetachLoopInformation(Shared().ControlFlow()->LoopTree());
    GoInductionElimination& ive = Prepare(text);
    EXPECT_TRUE(ive.CollectBlocks());
    ive.ChooseExitCounter();
    ive.ScanBlocks();
    return std::make_pair(ive.CandidateCount(), ive.RootCount());
  };
  const auto without = scan(nest("", ""));
  const auto outer = scan(nest(scaled, ""));
  const auto inner = scan(nest("", scaled));
  EXPECT_GT(outer.second, without.second);
  EXPECT_EQ(inner, outer);
}

TEST_F(InductionEliminationTest, AStartOfAKindTheStartsDoNotKnowStops) {
  // A division is never a counter form; made a candidate by hand over a form of v1, its start
  // stops where an invariant or constant side is left to combine with, and is none where the
  // other side is no constant.
  const struct {
    const char* what;
    std::string value;
    bool stops;
  } cases[] = {
      {"counter over a constant", Op("div", Load(1), Const(6)), true},
      {"constant over the counter", Op("div", Const(6), Load(1)), true},
      {"invariant over the counter", Op("div", Load(3), Load(1)), true},
      {"counter over an invariant", Op("div", Load(1), Load(3)), false},
  };
  for (const auto& c : cases) {
    elimination.reset();
    state.reset();
    if (Shared().ControlFlow()) GoDetachLoopInformation(Shared().ControlFlow()->LoopTree());
    GoInductionElimination& ive = Prepare(HeadTestedLoop(Store(1, Const(0)), Op("ge", Load(1), Const(10)),
                                                         Store(2, c.value), Store(1, Op("add", Load(1), Const(1)))));
    GoExprCvm* division = Find(go_div);
    ASSERT_NE(division, nullptr) << c.what;
    const GoIndExprCvm* first = division->Op1()->AsIndExpr(go_load);
    const bool counterFirst = first && first->HasVariable() && first->Variable()->CommonPart()->Serial() == 1u;
    GoInductionCandidate counter;
    counter.subject = counterFirst ? division->Op1() : division->Op2();
    ASSERT_TRUE(loop->Attachment()->CounterForm(counter.subject, counter.form, true, false, nullptr)) << c.what;
    GoInductionCandidate candidate;
    candidate.subject = division;
    (counterFirst ? candidate.left : candidate.right) = &counter;
    const uint32_t* key = nullptr;
    int64_t offset = 0;
    if (!c.stops) {
      EXPECT_EQ(ive.BuildStart(&candidate, key, offset), nullptr) << c.what;
      continue;
    }
    EXPECT_EXIT(Die([&] { ive.BuildStart(&candidate, key, offset); }), testing::ExitedWithCode(3),
                "Illegal operation in Loop Counter")
        << c.what;
  }
}

// A target that answers whether exit counters may be narrowed as the test says.
struct NarrowingAnswer {
  bool allowed = true;
};
class NarrowingControl final : public GoTargetControlAdvanced {
public:
  NarrowingControl(GoTargetControl& control, NarrowingAnswer& answer)
      : GoTargetControlAdvanced(control, nullptr, 1, 3, false), answer_(answer) {}
  bool MayNarrowTo(GoCvmAdapter, PaType*) override { return answer_.allowed; }

private:
  NarrowingAnswer& answer_;
};

TEST_F(InductionEliminationTest, ACountOf200GetsAByteDownCounterOnlyWhereTheTargetAllowsNarrowing) {
  static NarrowingAnswer answer;
  const ScopedTargetControl narrowing(new GoAnsweringTarget<NarrowingControl, NarrowingAnswer>(answer), &Shared());
  const std::string text = HeadTestedLoop(Store(1, Const(0)), Op("ge", Load(1), Const(200)),
                                          Store(2, Op("add", Load(2), Load(3))), Store(1, Op("add", Load(1), Const(1))));
  for (const bool allowed : {true, false}) {
    answer.allowed = allowed;
    GoOptimizeSettings settings;
    settings.SetGoal(go_goal_speed);
    Shared().SetEntryInfo(nullptr, {}, settings, nullptr, {}, 0, {});
    elimination.reset();
    state.reset();
    if (Shared().ControlFlow()) GoDetachLoopInformation(Shared().ControlFlow()->LoopTree());
    GoInductionElimination& ive = Prepare(text);
    ASSERT_TRUE(ive.CollectBlocks());
    ive.ChooseExitCounter();
    ASSERT_TRUE(ive.HasExitCounter());
    ive.ScanBlocks();
    ive.PlanReplacements(false);
    GoRootCvm* before = ive.InsertionPoint(GoLoopEntryPredecessor(loop->Header()));
    ive.Materialize(before);
    state->Event(GoLoopOptimizerState::kStep);
    state->Event(GoLoopOptimizerState::kStep);
    ive.ReplaceExitTest(before);
    const std::string out = Text();
    // The down counter always replaces v1 in the test; only its width depends on the answer.
    EXPECT_EQ(out.find(Op("ge", Load(1), Const(200))), std::string::npos) << allowed << "\n" << out;
    EXPECT_EQ(out.find("(store uchar") != std::string::npos, allowed) << out;
  }
}

TEST_F(InductionEliminationTest, UnderTheSizeGoalNothingIsMaterialised) {
  GoInductionElimination& ive = Prepare(kScaled, go_goal_size);
  ASSERT_TRUE(ive.CollectBlocks());
  ive.ChooseExitCounter();
  ive.ScanBlocks();
  ive.PlanReplacements(false);
  EXPECT_EQ(ive.Requests().size(), 1u);
  const std::string before = Text();
  ive.Materialize(ive.InsertionPoint(GoLoopEntryPredecessor(loop->Header())));
  EXPECT_EQ(Text(), before);
}

TEST_F(InductionEliminationTest, ALoopThatMayBeSkippedGetsAGuardTheNextAnalysisRecognises) {
  const std::string step = Store(1, Op("add", Load(1), Const(1)));
  const std::string body = Store(2, Op("add", Load(2), Load(1)));
  const struct {
    const char* what;
    std::string start;
    std::string test;
    std::string body;
    int32_t goal;
    // The guard's condition; empty for none.
    std::string guard;
  } cases[] = {
      // From a constant start the entry test, which reads the limit alone.
      {"constant start", Store(1, Const(0)), Op("ge", Load(1), Load(4)), body, go_goal_speed,
       "jumpt L2 " + Op("ge", Load(4), Const(1))},
      // From a start read at run time the loop's own test, the other way round.
      {"run-time start", Store(1, Load(5)), Op("ge", Load(1), Load(4)), body, go_goal_speed,
       "jumpt L2 " + Op("lt", Load(1), Load(4))},
      // A constant count knows whether the loop runs.
      {"constant count", Store(1, Const(0)), Op("ge", Load(1), Const(10)), body, go_goal_speed, ""},
      // The limit changes inside: no count, no guard.
      {"moving limit", Store(1, Const(0)), Op("ge", Load(1), Load(4)), body + Store(4, Op("add", Load(4), Const(-1))),
       go_goal_speed, ""},
      {"size goal", Store(1, Const(0)), Op("ge", Load(1), Load(4)), body, go_goal_size, ""},
  };
  for (const auto& c : cases) {
    const std::string text = HeadTestedLoop(c.start, c.test, c.body, step);
    GoInductionElimination& ive = Prepare(text, c.goal);
    const std::string before = Text();
    const bool entered = loop->Attachment()->IsEntered();
    Guard(ive);
    const std::string after = Text();
    if (c.guard.empty()) {
      EXPECT_EQ(after, before) << c.what;
      EXPECT_EQ(loop->Attachment()->IsEntered(), entered) << c.what;
      continue;
    }
    EXPECT_FALSE(entered) << c.what;
    EXPECT_TRUE(loop->Attachment()->IsEntered()) << c.what;
    // The entry jumps to the guard, which leaves for the loop's exit or enters the header.
    EXPECT_NE(after.find("jump L1\nlabel L1\n" + c.guard + "\njump L3\nlabel L2\njump L4\nlabel L4\n"), std::string::npos)
        << c.what << "\n" << after;
    // A fresh analysis of the guarded loop knows it is entered.
    EXPECT_TRUE(EnteredWhenAnalysedAgain(after, c.goal)) << c.what << "\n" << after;
  }
}

TEST_F(InductionEliminationTest, ALoopWithoutACountIsGuardedByItsOwnTestOnlyWhereTheCountIsKnownOrExact) {
  // v1 starts at 0 or 1 by the sign of v5: its start is known on no path alone, so the loop
  // information has no count.
  const std::string start = "jumpt L7 " + Op("lt", Load(5), Const(0)) + "\njump L6\nlabel L6\n" +
                            Store(1, Const(0)) + "jump L8\nlabel L7\n" + Store(1, Const(1)) +
                            "jump L8\nlabel L8\n";
  const std::string body = Store(2, Op("add", Load(2), Load(1)));
  const auto step = [](int by) { return Store(1, Op("add", Load(1), Const(by))); };
  const struct {
    const char* what;
    std::string test;
    std::string step;
    // The guard's continue test and the count it gives (the counter as the first test reads
    // it); both empty for no guard.
    std::string guard;
    std::string count;
  } cases[] = {
      {"up to a limit", Op("ge", Load(1), Load(4)), step(1), Op("lt", Load(1), Load(4)),
       "(conv uint " + Op("sub", Load(4), Load(1)) + ")"},
      {"down to a limit", Op("le", Load(1), Load(4)), step(-1), Op("gt", Load(1), Load(4)),
       "(conv uint " + Op("sub", Load(1), Load(4)) + ")"},
      {"up to an inequality", Op("eq", Load(1), Load(4)), step(1), Op("ne", Load(1), Load(4)),
       "(conv uint " + Op("sub", Load(4), Load(1)) + ")"},
      // A step of two may pass the limit by one: the test is repeated, the count is not known.
      {"by two to a constant", Op("eq", Load(1), Const(20)), step(2), Op("ne", Load(1), Const(20)), ""},
      // Steps of two against an ordered limit (while ((i += 2) < n)): the count would need a
      // division, so nothing is done.
      {"by two to a limit", Op("ge", Load(1), Load(4)), step(2), "", ""},
      {"by two to an inequality", Op("eq", Load(1), Load(4)), step(2), "", ""},
      // Up while at or below the limit runs one more time than limit minus counter.
      {"up to and with a limit", Op("gt", Load(1), Load(4)), step(1), "", ""},
      // Going up while above the limit ends only when the counter wraps.
      {"up while above", Op("le", Load(1), Load(4)), step(1), "", ""},
  };
  for (const auto& c : cases) {
    const std::string text = HeadTestedLoop(start, c.test, body, c.step);
    GoInductionElimination& ive = Prepare(text);
    GoLoopInfo& info = *loop->Attachment();
    ASSERT_EQ(std::unique_ptr<GoExprCvm>(info.TripCount()), nullptr) << c.what;
    const std::string before = Text();
    Guard(ive);
    const std::string after = Text();
    std::unique_ptr<GoExprCvm> count(info.TripCount());
    EXPECT_EQ(count ? GoIrPrintExpr(count.get(), GoIrNamerOf(Universe())) : "", c.count) << c.what;
    if (c.guard.empty()) {
      EXPECT_EQ(after, before) << c.what;
      EXPECT_FALSE(info.IsEntered()) << c.what;
      continue;
    }
    EXPECT_TRUE(info.IsEntered()) << c.what;
    EXPECT_NE(after.find("label L3\njump L4\nlabel L4\njumpt L5 " + c.guard + "\njump L6\nlabel L5\njump L7\nlabel L7\n"),
              std::string::npos)
        << c.what << "\n" << after;
  }
}

TEST_F(InductionEliminationTest, AStepInFrontOfTheTestMovesToTheLatchBehindTheGuard) {
  const std::string test = Op("ge", Load(1), Load(4));
  const std::string body = Store(2, Op("add", Load(2), Load(1)));
  const std::string counterStep = Store(1, Op("add", Load(1), Const(1)));
  const struct {
    const char* what;
    std::string step;
    std::string body;
    bool guarded;
  } cases[] = {
      {"counter stepped before its test", counterStep, body, true},
      {"another variable stepped by a constant", Store(6, Op("add", Load(6), Const(3))), body + counterStep, true},
      // Not a step by a constant: the guard would not know what it repeats.
      {"step by a variable", Store(6, Op("add", Load(6), Load(5))), body + counterStep, false},
      // A loop of one block: the step is the latch statement itself.
      {"one block", counterStep, "", false},
  };
  for (const auto& c : cases) {
    // An empty body leaves the header its own latch.
    const std::string loopBody = c.body.empty() ? "jump L1\n" : "jump L2\nlabel L2\n" + c.body + "jump L1\n";
    const std::string text = "enter\n" + Store(1, Const(-1)) + "jump L1\nlabel L1\n" + c.step + "jumpt L3 " + test +
                             "\n" + loopBody + "label L3\nleave 2\n";
    GoInductionElimination& ive = Prepare(text);
    const std::string before = Text();
    Guard(ive);
    const std::string after = Text();
    if (!c.guarded) {
      EXPECT_EQ(after, before) << c.what;
      EXPECT_FALSE(loop->Attachment()->IsEntered()) << c.what;
      continue;
    }
    // The guard steps once and tests; the header begins with the test; the body steps last.
    EXPECT_NE(after.find("label L1\n" + c.step + "jumpt L2 " + Op("lt", Load(1), Load(4)) +
                         "\njump L3\nlabel L2\njump L4\nlabel L4\njumpt L3 " + test + "\njump L5\nlabel L5\n" +
                         c.body + c.step + "jump L4\n"),
              std::string::npos)
        << c.what << "\n" << after;
    EXPECT_TRUE(EnteredWhenAnalysedAgain(after)) << c.what << "\n" << after;
  }
}

// v1 counts the outer loop to 10; its body sets v7 to v1 * 6 + v3, the row start the inner
// loop (v5 counting to `count`) steps by 1, and the inner loop is the whole rest of the body.
std::string RowNest(int count, const std::string& innerBody = "", const std::string& innerEntry = "jump L5\n") {
  return "enter\n" + Store(1, Const(0)) + "jump L1\nlabel L1\njumpt L9 " + Op("ge", Load(1), Const(10)) +
         "\njump L2\nlabel L2\n" + Store(7, Op("add", Op("mul", Load(1), Const(6)), Load(3))) + Store(5, Const(0)) +
         innerEntry + "label L5\njumpt L7 " + Op("ge", Load(5), Const(count)) + "\njump L6\nlabel L6\n" + innerBody +
         Store(2, Op("add", Load(2), Load(7))) + Store(7, Op("add", Load(7), Const(1))) +
         Store(5, Op("add", Load(5), Const(1))) + "jump L5\nlabel L7\n" + Store(1, Op("add", Load(1), Const(1))) +
         "jump L1\nlabel L9\nleave 2\n";
}

TEST_F(InductionEliminationTest, ALoopRemembersItsVariablesAdvanceOverTheStepsTheyMake) {
  // v2 = v1 * 6 + v3 gets a variable stepping by 6 after the latch statement; what the loop
  // remembers for it is 6 times the steps made when the counted test leaves.
  const std::string scaled = Store(2, Op("add", Op("mul", Load(1), Const(6)), Load(3)));
  const std::string step = Store(1, Op("add", Load(1), Const(1)));
  struct Case {
    const char* what;
    std::string text;
    uint64_t advance;
  };
  const Case cases[] = {
      // The test first: 10 back jumps, 10 steps.
      {"test in the head", HeadTestedLoop(Store(1, Const(0)), Op("ge", Load(1), Const(10)), scaled, step), 60},
      // One block, the test after the step: 9 back jumps, 10 steps.
      {"test after the step",
       "enter\n" + Store(1, Const(0)) + "jump L1\nlabel L1\n" + scaled + step + "jumpt L1 " +
           Op("lt", Load(1), Const(10)) + "\njump L9\nlabel L9\nleave 2\n",
       60},
      // The test between an if-else and the latch, before the step: 9 back jumps, 9 steps.
      {"test before the latch",
       "enter\n" + Store(1, Const(0)) + "jump L1\nlabel L1\n" + scaled + "jumpt L4 " + Op("eq", Load(4), Const(0)) +
           "\njump L5\nlabel L4\n" + Store(6, Const(1)) + "jump L3\nlabel L5\n" + Store(6, Const(2)) +
           "jump L3\nlabel L3\n" + step + "jumpt L9 " + Op("ge", Load(1), Const(10)) + "\njump L2\nlabel L2\n" +
           Store(5, Op("add", Load(5), Load(6))) + "jump L1\nlabel L9\nleave 2\n",
       54},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.what);
    elimination.reset();
    state.reset();
    if (Shared().ControlFlow()) GoDetachLoopInformation(Shared().ControlFlow()->LoopTree());
    GoInductionElimination& ive = Prepare(row.text);
    ASSERT_TRUE(ive.CollectBlocks());
    ive.ChooseExitCounter();
    ive.ScanBlocks();
    ive.PlanReplacements(false);
    GoRootCvm* entry = GoLoopEntryPredecessor(loop->Header());
    ASSERT_NE(entry, nullptr);
    ive.Materialize(ive.InsertionPoint(entry));
    const std::string text = Text();
    std::smatch made;
    ASSERT_TRUE(std::regex_search(text, made, std::regex(R"(store int var=v(\d+) off=0 \(varaddr int\* v\d+\) \(add int \(load int var=v\1 off=0 \(varaddr int\* v\d+\)\) \(const int 6\)\))")))
        << text;
    const int variable = std::stoi(made[1].str());
    const GoIndExprCvm* store = Find(go_store, 0, variable)->AsIndExpr(go_store);
    uint64_t advance = 0;
    EXPECT_TRUE(loop->Attachment()->RecallNumber(static_cast<uint32_t>(store->Variable()->Number()), advance));
    EXPECT_EQ(advance, row.advance);
  }
}

TEST_F(InductionEliminationTest, AnOuterVariableFollowsTheInnerLoopsOwnWhenItRunsToItsCountEveryPass) {
  // The inner loop's final step remembers its variable v7 advancing by 1 per trip; the outer
  // variable for v1 * 6 + v3 then steps as v7 plus what is left of its 6. When the inner loop
  // advances v7 by the whole 6, v7 needs no resetting: its setting moves in front of the
  // outer loop and no variable is made (no increment given).
  struct Case {
    const char* what;
    std::string text;
    uint64_t advance;
    const char* increment;
  };
  const Case cases[] = {
      {"four of six", RowNest(4), 4, "(load int var=v7 off=0 (varaddr int* v7)) (const int 2))"},
      {"a whole row", RowNest(6), 6, nullptr},
      {"nothing remembered", RowNest(4), 0, "(const int 6))"},
      {"a break leaves early", RowNest(4, "jumpt L7 " + Op("eq", Load(2), Const(9)) + "\njump L8\nlabel L8\n"), 4,
       "(const int 6))"},
      {"some passes only", RowNest(4, "", "jumpt L7 " + Op("eq", Load(1), Load(4)) + "\njump L5\n"), 4,
       "(const int 6))"},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.what);
    elimination.reset();
    state.reset();
    if (Shared().ControlFlow()) GoDetachLoopInformation(Shared().ControlFlow()->LoopTree());
    GoInductionElimination& ive = Prepare(row.text);
    GoLoop* inner = loop->FirstChild();
    ASSERT_NE(inner, nullptr);
    const GoIndExprCvm* setting = Find(go_store, 0, 7)->AsIndExpr(go_store);
    if (row.advance)
      inner->Attachment()->Remember(static_cast<uint32_t>(setting->Variable()->Number()), row.advance,
                                    setting->Op2(), 0);
    ASSERT_TRUE(ive.CollectBlocks());
    ive.ChooseExitCounter();
    ive.ScanBlocks();
    ive.PlanReplacements(false);
    GoRootCvm* entry = GoLoopEntryPredecessor(loop->Header());
    ASSERT_NE(entry, nullptr);
    ive.Materialize(ive.InsertionPoint(entry));
    const std::string text = Text();
    if (!row.increment) {
      const std::string setting = Store(7, Op("add", Op("mul", Load(1), Const(6)), Load(3)));
      const size_t moved = text.find(setting + "jump L1\nlabel L1\n");
      EXPECT_NE(moved, std::string::npos) << text;
      EXPECT_EQ(text.find(setting, moved + 1), std::string::npos) << text;
      EXPECT_NE(text.find(Store(1, Op("add", Load(1), Const(1))) + "jump L1\n"), std::string::npos) << text;
      continue;
    }
    // The increment of the new variable follows v1's step.
    const size_t step = text.find(Store(1, Op("add", Load(1), Const(1))));
    ASSERT_NE(step, std::string::npos) << text;
    const size_t increment = text.find("expr (store int var=", step + 1);
    ASSERT_NE(increment, std::string::npos) << text;
    const std::string line = text.substr(increment, text.find("\njump", increment) - increment + 1);
    EXPECT_NE(line.find(row.increment), std::string::npos) << line;
  }
}

TEST_F(InductionEliminationTest, ABackJumpOutOfAnInnerLoopGetsALatchOfItsOwn) {
  // The inner loop's test jumps straight back to the outer head: a step of v1's pointer after
  // the inner head's statements would run once per inner iteration.
  const std::string text = "enter\n" + Store(1, Const(0)) + "jump L1\nlabel L1\njumpt L5 " +
                           Op("ge", Load(1), Load(4)) + "\njump L2\nlabel L2\n" +
                           Store(2, Op("add", Load(2), Op("mul", Load(1), Const(6)))) +
                           Store(1, Op("add", Load(1), Const(1))) + Store(3, Const(0)) + "jump L3\nlabel L3\njumpt L1 " +
                           Op("ge", Load(3), Load(5)) + "\njump L4\nlabel L4\n" +
                           Store(3, Op("add", Load(3), Const(1))) + "jump L3\nlabel L5\nleave 2\n";
  EXPECT_FALSE(Prepare(text).CollectBlocks());
  // The final state, where the latch is made.
  for (int step = 0; step < 4; ++step) state->Event(GoLoopOptimizerState::kStep);
  elimination = std::make_unique<GoInductionElimination>(loop, *loop->Attachment(), Shared().SimpleMaker(),
                                                         Shared(), *state);
  elimination->SeparateLatch();
  const std::string after = Text();
  EXPECT_NE(after.find("jumpt L5 " + Op("ge", Load(3), Load(5)) + "\njump L6\nlabel L5\njump L1\n"),
            std::string::npos)
      << after;
  ASSERT_TRUE(elimination->CollectBlocks());
  EXPECT_TRUE(elimination->HasLatchStatement());
}

}  // namespace
