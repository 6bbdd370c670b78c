// The phase pipelines with every pass of the registry replaced by a recording stand-in: the
// steps in table order with their gates at each level class, the fixpoint limit, and the
// registry's own list of what is still to be built.
#include "compiler_core/optimizer/entry/GoMain.h"
#include "compiler_core/optimizer/function/GoFunctionImpl.h"
#include "compiler_core/optimizer/function/GoPassTrace.h"
#include "tests/compiler_core/parser/tqf_specific/debug/NamedSymbol.h"
#include "tests/compiler_core/optimizer/function/PipelineTraces.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

class Pipelines : public testing::Test {
protected:
  Pipelines() {
    GoPassTrace::SetStream(&trace);
    for (const GoPassEntry& entry : GoPassRegistry::Instance().Entries()) {
      const GoPassId id = entry.id;
      const std::string name = entry.name;
      saved.emplace_back(id, GoPassRegistry::Instance().Install(id, [this, name](GoFunctionImpl&, const GoPassArgs&) {
        ++calls[name];
        return changes[name]-- > 0;
      }));
    }
  }
  ~Pipelines() override {
    for (auto& [id, run] : saved) GoPassRegistry::Instance().Install(id, run);
    GoPassTrace::SetStream(nullptr);
    GoMain::Instance().ResetTargetSettings();
  }

  // Every flag `on`, after the level class is applied.
  void Configure(int32_t level, bool on) {
    GoOptimizeSettings settings;
    settings.Init(level, go_goal_balanced, settings.Flags());
    for (int32_t n = 1; n <= go_flag_count; ++n) on ? settings.Enable(n) : settings.Disable(n);
    function.SetSettings(settings);
  }
  std::string RunAllPhases() {
    function.Phase1();
    function.Phase2();
    function.Phase3();
    function.Phase3Passes();
    return trace.str();
  }

  std::ostringstream trace;
  std::map<std::string, int> calls;
  // How many more times a stand-in answers that it changed something.
  std::map<std::string, int> changes;
  std::vector<std::pair<GoPassId, GoPassRun>> saved;
  NamedSymbol symbol{"f"};
  GoFunctionImpl function{&symbol};
};

TEST_F(Pipelines, AtLevelClassesNoneAndLowOnlyTheShortPipelinesRun) {
  for (int32_t level : {go_level_none, go_level_low}) {
    trace.str("");
    Configure(level, false);
    EXPECT_EQ(RunAllPhases(), lowLevelTrace) << "level class " << level;
  }
}

TEST_F(Pipelines, AtLevelClassesMediumAndHighEveryStepRunsThroughItsGate) {
  GoMain::Instance().TargetSettings().EnableFlag(22);
  for (int32_t level : {go_level_medium, go_level_high}) {
    trace.str("");
    calls.clear();
    Configure(level, true);
    EXPECT_EQ(RunAllPhases(), highLevelTrace) << "level class " << level;
    // Scalar promotion runs twice in phase 2 whether or not it changed anything.
    EXPECT_EQ(calls["scalar-promotion"], 2);
  }
}

TEST_F(Pipelines, ClearedFlagsAndTheGlobalFlagTurnTheirStepsOff) {
  GoMain::Instance().TargetSettings().DisableFlag(22);
  Configure(go_level_medium, false);
  RunAllPhases();
  const std::string text = trace.str();
  for (const char* line : {"f: phase1 11 widening: off (flag 30)", "f: phase1x 2 parameter-pass: off (global flag 22)",
                           "f: phase1x 16 dead-code: off (flag 1)", "f: phase2x 8 scalar-promotion: off (flag 26)",
                           "f: phase2x 9 loop-optimizer: off (flag 10)", "f: passes 13 variable-shattering: off (flag 24)",
                           "f: passes 4 clamp-recognition: off (flag 29)"})
    EXPECT_NE(text.find(std::string(line) + "\n"), std::string::npos) << line;
  EXPECT_EQ(text.find("phase2x 9a"), std::string::npos);
  EXPECT_EQ(calls["scalar-promotion"], 0);
}

TEST_F(Pipelines, AFixpointLoopStopsAfterItsRoundLimit) {
  Configure(go_level_none, false);
  changes["rewrite-round"] = 1000;
  function.Phase1();
  EXPECT_EQ(calls["rewrite-round"], 65);
  EXPECT_NE(trace.str().find("f: phase1 14 rewrite-round: capped\n"), std::string::npos);
  // The loop's body ran once per round that changed something, the update after it once more.
  EXPECT_NE(trace.str().find("f: phase1 15 update: ran\n"), std::string::npos);
}

TEST_F(Pipelines, RegisteredPassesStillToBeBuilt) {
  for (auto& [id, run] : saved) GoPassRegistry::Instance().Install(id, run);
  std::vector<std::string> skipped, stopping;
  for (const GoPassEntry& entry : GoPassRegistry::Instance().Entries())
    if (!entry.run) (entry.mandatory ? stopping : skipped).push_back(entry.name);
  EXPECT_TRUE(stopping.empty()) << stopping.front();
  EXPECT_TRUE(skipped.empty()) << skipped.front();
}

}  // namespace
