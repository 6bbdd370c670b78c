// The machine-level pass schedule: pseudo expansion in phases, the division workaround, the
// tracker's passes by level and the bound of every repeating loop.
#include "compiler_core/stm8/emit/TaPseudo.h"
#include "compiler_core/stm8/model/TaCondition.h"
#include "compiler_core/stm8/passes/TEbkHandler.h"
#include "compiler_core/stm8/passes/TaPassSchedule.h"
#include "compiler_core/stm8/passes/TaRounds.h"
#include "compiler_core/util/GePhaseTimer.h"
#include "tests/compiler_core/stm8/passes/TaGraphFixture.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using F = TaInstrFactory;
using Lines = std::vector<std::string>;

// A pseudo instruction of the constant kind whose expansion is another constant load.
class Nested final : public TaPseudo::Base {
public:
  std::string Name() const override { return "P_NESTED"; }
  // The factory emits into the transceiver in scope, so the scope sends the new load into the
  // sink. What it emits is itself a pseudo instruction, so it takes a second look at the result to
  // reach CLRW X.
  void Expand(const TaInstr&, EbkTransceiver& sink) const override {
    const TaTransceiver::Scope scope(&sink);
    F::P_LDC(kX, Imm16(0));
  }
  bool IsKind(uint32_t mask) const override { return mask & TaPseudo::kLoadConstant; }
};

class TaPassSchedule : public TaGraphFixture {};

TEST_F(TaPassSchedule, PseudoInstructionsExpandByKindInPlace) {
  const Nested nested;
  EbkGraph& graph = Graph([&] {
    F::P_LDC(kA, Imm8(0));
    F::P_TFR(kX, kY);
    F::Insert(TaInstr::CreatePseudo(&nested, {}, {}));
    F::NOP();
  });
  const Lines before = Code(graph);
  EXPECT_TRUE(ExpandPseudos(graph, TaPseudo::kLoadConstant, false));
  Lines lines = Code(graph);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "CLR A");
  EXPECT_EQ(lines[1], before[1]) << "the transfer waits for its phase";
  EXPECT_EQ(lines[2], before[0].substr(0, before[0].find(' ')) + " X, #0x0") << "no rescan: the nested load stays";
  EXPECT_EQ(lines[3], "NOP");

  EbkGraph& again = Graph([&] {
    F::P_TFR(kX, kY);
    F::Insert(TaInstr::CreatePseudo(&nested, {}, {}));
  });
  // With rescanning on, the result of an expansion is looked at again: Nested becomes P_LDC X, #0,
  // and that becomes CLRW X in the same call.
  EXPECT_TRUE(ExpandPseudos(again, TaPseudo::kLoadConstant | TaPseudo::kTransfer, true));
  EXPECT_EQ(Code(again), (Lines{"LDW X, Y", "CLRW X"}));
  // Nothing is left to expand, so the call reports no change, which is what lets a repeating loop
  // end.
  EXPECT_FALSE(ExpandPseudos(again, TaPseudo::kLoadConstant | TaPseudo::kTransfer, true));
}

TEST_F(TaPassSchedule, DivisionWorkaroundsStayOnlyWhereSomethingNeedsThem) {
  const TaOp callee = TaOp::MakeInd(0, TaOp::MakeImm(16, 0x9000), false);
  struct Row {
    const char* what;
    std::function<void()> code;
    // What remains of the pair the test puts around the row's code, plus any marker of the row's
    // own. In the volatile row three go in and only the volatile one stays, without keeping the
    // other two.
    size_t markersLeft;
  };
  const std::vector<Row> rows = {
      {"plain code", [] { F::LD(kA, Imm8(1)); }, 0},
      {"a call", [&] { F::CALL(callee); }, 2},
      {"a division", [] { F::DIV(kX, kA); }, 2},
      {"a multiplication", [] { F::MUL(kX, kA); }, 2},
      {"a volatile marker", [] { F::P_DIV_WORKAROUND()->SetVolatile(true); }, 1},
  };
  for (const Row& row : rows) {
    EbkGraph& graph = Graph([&] {
      F::P_DIV_WORKAROUND();
      row.code();
      F::P_DIV_WORKAROUND();
    });
    DropDivWorkarounds(graph);
    // Any pseudo instruction counts as a marker; the rows emit no other kind.
    size_t markers = 0;
    for (const EbkNode* node = graph.First(); node; node = node->Next())
      if (const EbkCodeNode* code = node->AsCodeNode())
        markers += static_cast<const TaInstr*>(code->Instruction())->IsPseudo() ? 1 : 0;
    EXPECT_EQ(markers, row.markersLeft) << row.what;
  }
}

// The tracker's passes as calls, each answering `change`.
class RecordingTracker final : public TaTrackerPasses {
public:
  void Begin(EbkGraph&) override { calls.push_back("begin"); }
  void End() override { calls.push_back("end"); }
  void Abandon() override { calls.push_back("abandon"); }
  void SetLevel(int32_t level) override { calls.push_back("level " + std::to_string(level)); }
  void RaiseLevel(int32_t level) override { calls.push_back("raise " + std::to_string(level)); }
  bool FlowSimplification() override { return Note("flow"); }
  bool FlowOptimize() override { return Note("optimize"); }
  bool DeadCode() override { return Note("dead"); }
  bool PeepholeLight() override { return Note("light"); }
  bool RedundantCode() override { return Note("redundant"); }
  bool PeepholeHeavy() override { return Note("heavy"); }

  size_t Count(const std::string& call) const { return size_t(std::count(calls.begin(), calls.end(), call)); }

  std::vector<std::string> calls;
  // False makes a repeat-until-stable loop end after one round; true never lets it settle, so it
  // runs into its bound.
  bool change = false;

private:
  bool Note(const char* call) {
    calls.push_back(call);
    return change;
  }
};

TEST_F(TaPassSchedule, TheTrackersPassesByLevel) {
  RecordingTracker tracker;
  EbkGraph& level0 = Graph([] { F::NOP(); }, 0);
  RunTracker(level0, Info(level0), tracker);
  EXPECT_TRUE(tracker.calls.empty()) << "level 0 runs no tracker pass";

  EbkGraph& level1 = Graph([] { F::NOP(); }, 1);
  RunTracker(level1, Info(level1), tracker);
  EXPECT_EQ(tracker.calls, (Lines{"begin", "level 1", "flow", "optimize", "end"}));

  tracker.calls.clear();
  EbkGraph& level2 = Graph([] { F::NOP(); }, 2);
  RunTracker(level2, Info(level2), tracker);
  // With no change reported each inner loop runs once, so this list is one full repetition. It
  // starts by setting level 1 again, after the previous repetition raised the level.
  const Lines flowAndDead = {"level 1", "flow", "optimize", "raise 3", "dead", "light", "optimize"};
  Lines expected = {"begin"};
  for (int repetition = 0; repetition < 3; ++repetition) {
    expected.insert(expected.end(), flowAndDead.begin(), flowAndDead.end());
    // The value-number passes join only the second of the three repetitions.
    if (repetition == 1) expected.insert(expected.end(), {"raise 4", "redundant", "heavy", "optimize"});
  }
  expected.push_back("end");
  EXPECT_EQ(tracker.calls, expected);

  tracker.calls.clear();
  EbkGraph& level3 = Graph([] { F::NOP(); }, 3);
  // Level 5 is expected only when memory is tracked, so the test first makes sure that the
  // fixture's default traits ask for it.
  ASSERT_TRUE(Info(level3).TracksMemory());
  RunTracker(level3, Info(level3), tracker);
  EXPECT_EQ(tracker.Count("raise 5"), 1u) << "value numbers with memory at level 3";
  EXPECT_EQ(tracker.Count("redundant"), 1u);
}

TEST_F(TaPassSchedule, WithoutTheTrackerOnlyCrossCallAndPseudoPhasesRun) {
  TEbkHandler handler;
  RecordingTracker tracker;
  EbkGraph& graph = Graph([] {
    F::P_LDC(kA, Imm8(0));
    F::P_DIV_WORKAROUND();
  });
  // A null tracker skips the tracker rounds, but the constant still expands to CLR A and the
  // marker goes, as nothing here needs it.
  RunFunctionPasses(handler, graph, nullptr);
  EXPECT_EQ(Code(graph), (Lines{"CLR A"}));
  EbkGraph& tracked = Graph([] { F::NOP(); });
  RunFunctionPasses(handler, tracked, &tracker);
  EXPECT_EQ(tracker.Count("begin"), 3u) << "the tracker runs in the first three rounds";
  EbkGraph& levelZero = Graph([] { F::NOP(); }, 0);
  tracker.calls.clear();
  RunFunctionPasses(handler, levelZero, &tracker);
  EXPECT_TRUE(tracker.calls.empty());
}

// Generic passes that always report a change.
class Changing final : public TEbkHandler {
public:
  int processed = 0, crossJumps = 0, crossCalls = 0;

protected:
  // The comma operator counts the call and then answers true, so the loop around it never sees a
  // stable graph.
  bool ProcessGraph(EbkGraph&) override { return ++processed, true; }
  bool InterproceduralCrossJump() override { return ++crossJumps, true; }
  void ModuleCrossCall() override { ++crossCalls; }
};

TEST_F(TaPassSchedule, LoopsThatAlwaysChangeStopAfterSixteenRounds) {
  // Tracing stays enabled after this test, so the stream the tracer is left with must outlive it,
  // hence the static. The quiet one has no buffer and drops whatever is written to it.
  static std::ostringstream trace;
  static std::ostream quiet(nullptr);
  GeTracerSetStream(&trace);
  GeTracerEnableTrace();
  Changing handler;
  RecordingTracker tracker;
  tracker.change = true;
  EbkGraph& graph = Graph([] {
    F::LD(kA, Imm8(1));
    F::P_LDC(kX, Imm16(2));
  }, 2);
  EXPECT_TRUE(handler.RunCrossCallLoop(graph));
  // Checked before RunFunctionPasses, which may run the same loop again and raise the count.
  EXPECT_EQ(handler.processed, kTaMaxRounds);
  RunFunctionPasses(handler, graph, &tracker);
  // With 16 rounds this is 3 * 3 * 16 = 144 calls; the redundant-code pass runs in one repetition
  // of each tracker run and so comes to 3 * 16 = 48.
  EXPECT_EQ(tracker.Count("flow"), size_t(3 * 3 * kTaMaxRounds)) << "three rounds, three repetitions each";
  EXPECT_EQ(tracker.Count("redundant"), size_t(3 * kTaMaxRounds));
  handler.RunModule();
  // The loop stops at 16 and one more pass follows the cross call, so 17 in all.
  EXPECT_EQ(handler.crossJumps, kTaMaxRounds + 1);
  EXPECT_EQ(handler.crossCalls, 1) << "between the cross-jump loop and its last pass";
  GeTracerSetStream(&quiet);
  const std::string text = trace.str();
  for (const char* bound : {"STM8 cross-call loop: 16 rounds, stopped", "STM8 flow passes: 16 rounds, stopped",
                            "STM8 dead-code passes: 16 rounds, stopped", "STM8 value-number passes: 16 rounds, stopped",
                            "STM8 interprocedural cross-jump: 16 rounds, stopped"})
    EXPECT_NE(text.find(bound), std::string::npos) << bound;
  EXPECT_EQ(Code(graph), (Lines{"LD A, #0x1", "LDW X, #0x2"})) << "the graph is still correct";
}

}  // namespace
