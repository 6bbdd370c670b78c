// The loop optimizer's states and runs, driven by stand-in transformations that send events,
// and its consistency stops.
#include "compiler_core/optimizer/loops/GoLoopOptimizerState.h"
#include "compiler_core/optimizer/settings/GoOptimizeSettings.h"
#include "tests/compiler_core/optimizer/loops/LoopFixture.h"

#include <map>

namespace {

using namespace loop_text;

// The test handed to HeadTestedLoop is the one that leaves: the jump to L3 is taken once v1 >= 10,
// so the body runs for v1 from 0 to 9.
const std::string kLoop = HeadTestedLoop(Store(1, Const(0)), Op("ge", Load(1), Const(10)), "",
                                         Store(1, Op("add", Load(1), Const(1))));
const std::string kNoLoop = "enter\n" + Store(1, Const(0)) + "leave 2\n";

class LoopOptimizerStateTest : public LoopFixture {
protected:
  LoopOptimizerStateTest() {
    GoOptimizeSettings settings;
    for (int32_t flag : {4, 6, 11, 16, 17}) settings.Enable(flag);
    saved_ = Shared().Settings();
    Shared().SetSettings(settings);
    // Only the stand-ins act: the built transformations (installed with the pass registry)
    // wait until the test is over.
    GoPassRegistry::Instance();
    // Install hands back the entry it replaces, and that is what goes into installed_; from here
    // on the slots are empty until a test fills one.
    for (int32_t id = 0; id < static_cast<int32_t>(GoLoopTransformId::count); ++id)
      installed_.emplace(static_cast<GoLoopTransformId>(id),
                         GoLoopTransforms::Instance().Install(static_cast<GoLoopTransformId>(id), nullptr));
  }
  ~LoopOptimizerStateTest() override {
    // Latest first, so each transformation ends with what it had before the test.
    for (auto it = installed_.rbegin(); it != installed_.rend(); ++it)
      GoLoopTransforms::Instance().Install(it->first, it->second);
    Shared().SetSettings(saved_);
  }
  // A stand-in that, on its first `times` calls, does what `act` says with the state.
  void Install(GoLoopTransformId id, int times, std::function<void(GoLoopOptimizerState&)> act) {
    // The count is shared because std::function copies its lambda: the copies then count together,
    // and the lambda can count although its captures are const.
    auto calls = std::make_shared<int>(0);
    GoLoopTransformRun previous =
        GoLoopTransforms::Instance().Install(id, [calls, times, act](GoLoopOptimizerState& state, GoLoop*, GoLoopInfoImpl*) {
          if ((*calls)++ < times) act(state);
          return false;
        });
    installed_.emplace(id, previous);
  }
  std::unique_ptr<GoLoopOptimizerState> Start(const std::string& text) {
    Analyse(text);
    auto state = std::make_unique<GoLoopOptimizerState>(Shared());
    state->SetTrace([this](const std::string& line) {
      // Only moves are kept, without their leading "state ": the line "state 6 -> 9" adds "6 -> 9;
      // ".
      if (line.find(" -> ") != std::string::npos) states += line.substr(6) + "; ";
    });
    return state;
  }
  // Another run after an early end: the function brought up to date as the caller does.
  bool Again(GoLoopOptimizerState& state) {
    Shared().UpdateControlFlow(true);
    Shared().UpdateDataFlow();
    // The object remembers where the last run ended, so a run that stopped in state 3 goes on with
    // "3 -> 4" and not from state 1.
    return state.Run();
  }

  // Grows over all runs of a test until cleared, so a check after Again sees the earlier moves
  // too.
  std::string states;

private:
  GoOptimizeSettings saved_;
  // A multimap, since a test may replace an entry the constructor has already replaced. Equal keys
  // keep their order of insertion: for `rewrite` that is the built transformation, then null, and
  // walking backwards puts the built one in last.
  std::multimap<GoLoopTransformId, GoLoopTransformRun> installed_;
};

TEST_F(LoopOptimizerStateTest, AFunctionWithoutLoopsGoesThroughEveryStateInOneRun) {
  auto state = Start(kNoLoop);
  EXPECT_FALSE(state->Run());
  EXPECT_EQ(states, "1 -> 2; 2 -> 4; 4 -> 6; 6 -> 9; ");
  EXPECT_EQ(state->State(), 9);
}

TEST_F(LoopOptimizerStateTest, AChangeInTheNestingPassEndsTheRunForAnUpdate) {
  Install(GoLoopTransformId::nesting, 1, [](GoLoopOptimizerState& state) { state.MarkChanged(); });
  auto state = Start(kLoop);
  EXPECT_TRUE(state->Run());
  EXPECT_EQ(state->State(), 3);
  // The state is already 3, but the move that ends the run adds no arrow; the next arrow starts
  // from 3.
  EXPECT_EQ(states, "1 -> 2; ");
  EXPECT_FALSE(Again(*state));
  EXPECT_EQ(states, "1 -> 2; 3 -> 4; 4 -> 6; 6 -> 9; ");
}

TEST_F(LoopOptimizerStateTest, AChangeInThePerLoopPassEndsTheRunAfterUnrolling) {
  Install(GoLoopTransformId::rewrite, 1, [](GoLoopOptimizerState& state) { state.MarkChanged(); });
  auto state = Start(kLoop);
  EXPECT_TRUE(state->Run());
  EXPECT_EQ(state->State(), 7);
  // The change takes state 4 to 5, again without an arrow, and the same run still steps on to 7
  // before it ends.
  EXPECT_EQ(states, "1 -> 2; 2 -> 4; 5 -> 7; ");
  EXPECT_FALSE(Again(*state));
  EXPECT_EQ(states, "1 -> 2; 2 -> 4; 5 -> 7; 7 -> 9; ");
}

TEST_F(LoopOptimizerStateTest, AnotherUnrollingPassAskedForInStateSevenFollowsTheUpdate) {
  Install(GoLoopTransformId::rewrite, 1, [](GoLoopOptimizerState& state) { state.MarkChanged(); });
  Install(GoLoopTransformId::unroll, 1, [](GoLoopOptimizerState& state) {
    EXPECT_EQ(state.State(), 7);
    state.SignalEvent2();
    EXPECT_TRUE(state.InUnrollRepeat());
  });
  auto state = Start(kLoop);
  EXPECT_TRUE(state->Run());
  EXPECT_EQ(state->State(), 8);
  states.clear();
  EXPECT_FALSE(Again(*state));
  EXPECT_EQ(states, "8 -> 6; 6 -> 9; ");
}

TEST_F(LoopOptimizerStateTest, UnrollingRepeatsAreCapped) {
  Install(GoLoopTransformId::unroll, 1000, [](GoLoopOptimizerState& state) {
    state.MarkChanged();
    state.SignalEvent2();
  });
  auto state = Start(kLoop);
  std::vector<std::string> lines;
  // Replaces the trace set by Start: whole lines are needed here, as the cap's message holds no
  // arrow.
  state->SetTrace([&lines](const std::string& line) { lines.push_back(line); });
  int runs = 1;
  for (bool more = state->Run(); more; more = Again(*state)) ++runs;
  // Each run that returns true is followed by one more, and the last returns false: with a limit
  // of 3, three runs would ask for another and the fourth would finish.
  EXPECT_EQ(runs, GoLoopOptimizerState::kUnrollLimit + 1);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "state 6 unroll: capped"), 1);
  // The run after the cap goes on to the final pass.
  auto last = std::find_if(lines.rbegin(), lines.rend(), [](const std::string& line) {
    return line.find(" -> ") != std::string::npos;
  });
  ASSERT_NE(last, lines.rend());
  EXPECT_EQ(*last, "state 6 -> 9");
}

TEST_F(LoopOptimizerStateTest, EventTwoBeforeAnyChangeIsABadTransition) {
  auto state = Start(kLoop);
  // With no change reported, three steps lead from 1 through 2 and 4 to 6.
  for (int i = 0; i < 3; ++i) state->Event(GoLoopOptimizerState::kStep);
  ASSERT_EQ(state->State(), 6);
  EXPECT_EXIT(Die([&] { state->Event(GoLoopOptimizerState::kRepeat); }), testing::ExitedWithCode(3),
              "\\[GoLoopOptimizerState::Event\\]: bad state transition");
}

TEST_F(LoopOptimizerStateTest, AStateWithoutAPassStops) {
  auto state = Start(kLoop);
  // No run ends in state 5; its step leads to 7, which has no pass to continue with.
  state->Event(GoLoopOptimizerState::kStep);
  state->Event(GoLoopOptimizerState::kStep);
  // After two steps the state is 4, and a change there leads to 5.
  state->Event(GoLoopOptimizerState::kChanged);
  ASSERT_EQ(state->State(), 5);
  EXPECT_EXIT(Die([&] { state->Run(); }), testing::ExitedWithCode(3),
              "\\[GoLoopOptimizerState::Optimize\\]: bad state");
}

TEST_F(LoopOptimizerStateTest, AHeaderWithoutAnOutsidePredecessorStops) {
  Analyse(kLoop);
  GoBasicBlock* entry = Shared().Blocks().First();
  EXPECT_EXIT(Die([&] { GoLoopEntryPredecessor(entry); }), testing::ExitedWithCode(3),
              "pred can't be zero");
  EXPECT_EXIT(Die([&] { GoLoopEntryJump(entry); }), testing::ExitedWithCode(3), "pred can't be zero");
  // The loop's header has one: the entry block's jump.
  GoLoop* loop = Shared().ControlFlow()->LoopTree()->FirstChild();
  ASSERT_NE(loop, nullptr);
  // The header is reached from the entry block and from the loop's own back jump; only the first
  // lies outside the loop, so its closing jump is the answer.
  EXPECT_EQ(GoLoopEntryJump(loop->Header()), entry->LastRoot());
  EXPECT_EQ(GoLoopEntryPredecessor(loop->Header()), entry->LastRoot());
}

}  // namespace
