// The phase driver: its timers around the phases, a unit of data only, calls deleted while
// phase 1 runs or later, and the effect summaries each unit starts without.
#include "compiler_core/optimizer/dataflow/GoFunctionEffects.h"
#include "compiler_core/optimizer/function/GoPassTrace.h"
#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "compiler_core/util/GePhaseTimer.h"
#include "tests/compiler_core/optimizer/program/DriverFixture.h"

#include <gmock/gmock.h>

#include <sstream>

namespace {

using PhaseDriver = DriverFixture;

// The enter lines of the timer trace, with their indentation.
std::vector<std::string> Timers(const std::string& trace) {
  std::vector<std::string> lines;
  std::istringstream in(trace);
  for (std::string line; std::getline(in, line);)
    if (line.find("-> ") != std::string::npos) lines.push_back(line);
  return lines;
}

TEST_F(PhaseDriver, TheTimersNestAroundThePhases) {
  static std::ostringstream trace;
  // A stream without a buffer discards what is written. It is static because the tracer still
  // points to it after the test ends.
  static std::ostream quiet(nullptr);
  GeTracerSetStream(&trace);
  GeTracerEnableTrace();
  Add(Symbol("f"), "enter\nleave 3\n");
  driver.Run(nullptr, {});
  // Tracing stays enabled, so the stream is switched here to keep later timers out of the text
  // compared below.
  GeTracerSetStream(&quiet);
  // One leading space marks an outer timer and two a nested one: the phases lie inside the
  // optimizer's timer, while code generation has its own beside it.
  EXPECT_EQ(Timers(trace.str()),
            (std::vector<std::string>{" -> HighLevel Optimizer", "  -> HighLevel Optimizer phase 1", "  -> Inlining",
                                      "  -> HighLevel Optimizer phase 2", "  -> HighLevel Optimizer clustering",
                                      "  -> HighLevel Optimizer phase 3",
                                      " -> Functionwise CodeGeneration and Lowlevel optimization"}));
  EXPECT_EQ(generated(), (std::vector<std::string>{"f"}));
}

TEST_F(PhaseDriver, AUnitWithoutFunctionsRunsEveryPhaseAndGeneratesItsData) {
  std::ostringstream trace;
  GoPassTrace::SetStream(&trace);
  // With flags 5 and 19 clear, their two steps must still appear in the trace, as "off" with the
  // number of the flag.
  GoMain::Instance().TargetSettings().DisableFlag(5);
  GoMain::Instance().TargetSettings().DisableFlag(19);
  TestSymbolFacts facts;
  facts.name = "table";
  TestSymbol table(facts);
  driver.Program().AddDataObject(&table);
  driver.Run(nullptr, {});
  // The trace is a local stream, so it is detached before it goes out of scope.
  GoPassTrace::SetStream(nullptr);
  EXPECT_EQ(generated(), (std::vector<std::string>{"table"}));
  // Each step is looked for on its own, so the loop checks that it was reported, not where in the
  // trace.
  for (const char* step :
       {"unit: driver 1 forced-inlining: ran", "unit: driver 2 measure-inline-candidates: off (global flag 5)",
        "unit: driver 3 remove-unreferenced: ran", "unit: driver 3 analyze-static-data: ran",
        "unit: driver 4 cluster-data: off (global flag 19)"})
    EXPECT_THAT(trace.str(), testing::HasSubstr(step));
}

// The first call statement of the function's first block.
GoRootCvm* FirstCall(GoFunctionImpl& function) {
  for (GoRootCvm* root = function.Blocks().First()->Roots().First(); root;
       root = function.Blocks().First()->NextRoot(root))
    if (root->Op1() && root->Op1()->AsFCall()) return root;
  return nullptr;
}

TEST_F(PhaseDriver, ACallDeletedInPhaseOneIsForgottenOneDeletedLaterIsNot) {
  GoMain::Instance().TargetSettings().EnableFlag(5);
  TestFunction& g = Symbol("g");
  Add(g, "enter\nleave 3\n");
  const std::string call = "expr (fcall int (funcaddr int* g) (argend void))\n";
  // Two equal calls, one for each deletion: phase 1 removes the first, and the search in phase 2
  // then finds the other.
  GoFunctionImpl& f = Add(Symbol("f"), "enter\n" + call + call + "leave 3\n");
  GoFunctionObject* callee = driver.Program().FunctionObject(&g);
  // Each start value is one the checks at the end reject, so a replaced pass that never ran for f
  // fails the test.
  int32_t countInPhase1 = -1, countInPhase2 = -1;
  bool deadInPhase1 = false, deadInPhase2 = true;
  auto deleteCall = [&](int32_t& count, bool& dead) {
    GoRootCvm* root = FirstCall(f);
    const GoCallCvm* node = root->Op1()->AsFCall();
    // The count and the node's address have to be read before the delete. `count` becomes the drop
    // in g's call count, 1 if the program forgot the call and 0 if it did not.
    const int32_t before = callee->callCount;
    delete root;
    count = before - callee->callCount;
    dead = driver.Program().IsDeadCall(node);
  };
  // Install hands back the run that was registered before, kept here to be restored. The
  // replacement acts on f alone, because the pass is also run for g.
  GoPassRun folding = GoPassRegistry::Instance().Install(GoPassId::string_folding, [&](GoFunctionImpl& function, const GoPassArgs&) {
    if (&function == &f) deleteCall(countInPhase1, deadInPhase1);
    return false;
  });
  GoPassRun prepare = GoPassRegistry::Instance().Install(GoPassId::phase2_prepare, [&](GoFunctionImpl& function, const GoPassArgs&) {
    if (&function == &f) deleteCall(countInPhase2, deadInPhase2);
    return false;
  });
  driver.Run(nullptr, {});
  // The replacements hold references to this test's locals, so the former runs must be back in the
  // registry before the test returns.
  GoPassRegistry::Instance().Install(GoPassId::string_folding, folding);
  GoPassRegistry::Instance().Install(GoPassId::phase2_prepare, prepare);
  EXPECT_EQ(countInPhase1, 1);
  EXPECT_TRUE(deadInPhase1);
  // By phase 2 a deletion no longer reaches the program's records: g's count stays as it was and
  // the node is not marked dead.
  EXPECT_EQ(countInPhase2, 0);
  EXPECT_FALSE(deadInPhase2);
}

// A symbol of one unit may lie where a symbol of the unit before lay: no summary outlives the
// driver of its unit, and none made before a driver reaches its unit.
TEST_F(PhaseDriver, EachUnitStartsWithoutTheEffectSummariesOfAnother) {
  TestFunction& f = Symbol("f");
  GoFunctionEffectsTable& table = GoFunctionEffectsTable::Instance();
  // Asking for the entry creates it, which gives the next driver something to discard.
  table.Entry(&f).flags = 0;
  {
    GoPhaseDriver unit;
    // Constructing the driver has emptied the table. The entry made next is there for its
    // destructor to remove, which the last check sees after the scope closes.
    EXPECT_EQ(table.Find(&f), nullptr);
    table.Entry(&f).flags = 0;
  }
  EXPECT_EQ(table.Find(&f), nullptr);
}

}  // namespace
