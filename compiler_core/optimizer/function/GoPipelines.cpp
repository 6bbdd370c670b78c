// The phase pipelines of the function object: each phase operation runs its passes in a
// fixed order with their gates (the function's flags, the global option flags of the target
// settings, the level class) and brings control and data flow up to date between them.
// Every step goes through the pass registry and shows in the pass trace.
#include "compiler_core/optimizer/entry/GoTargetSettingsImpl.h"
#include "compiler_core/optimizer/function/GoFunctionImpl.h"
#include "compiler_core/optimizer/function/GoPassTrace.h"

#include <set>

namespace {

// Drives a function through the four phase operations, each of which makes the function current,
// walks a fixed list of steps through a GoPipeline and ends by reporting the phase to the trace.
// The pipeline object turns a step into a registry run, an update of the flow information or a
// gate test, and traces the outcome. Passes talk to each other through the function itself, so the
// updates between them are part of the order: a pass moved across one would work on stale flow
// data. Repeated steps stop when their pass reports no change or when this limit is reached.
constexpr int32_t kRoundLimit = GoFunctionImpl::kRoundLimit;

// Makes the function current for the length of a phase operation.
class CurrentFunction {
public:
  // The earlier current function is saved before it is replaced and put back by the destructor, so
  // nested operations and early exits restore it.
  explicit CurrentFunction(GoFunction& function) : previous_(GoFunction::Current()) {
    GoFunction::SetCurrent(&function);
  }
  ~CurrentFunction() { GoFunction::SetCurrent(previous_); }

private:
  GoFunction* previous_;
};

}  // namespace

// One pipeline's steps for one function, each traced under the pipeline's name.
class GoPipeline {
public:
  GoPipeline(GoFunctionImpl& function, const char* name) : function_(function), name_(name) {}

  // Runs a registered pass; an unbuilt optimizing pass is skipped.
  bool Pass(const char* step, GoPassId id, const GoPassArgs& args = {}) {
    // Run reports through this variable whether a pass was there to run, which is separate from
    // its answer whether the IR changed.
    bool ran = false;
    const bool changed = GoPassRegistry::Instance().Run(id, function_, args, &ran);
    Trace(step, Name(id), ran ? GoStepOutcome::ran : GoStepOutcome::not_built);
    // A pass that hit a limit of its own gets a second line, "capped", after its "ran" line.
    if (function_.TakeCapped()) Trace(step, Name(id), GoStepOutcome::capped);
    return changed;
  }
  // The clean-up repetition with its own steps traced: simplify and remove unreachable blocks
  // until nothing goes, then build the trees.
  void CleanUp(const char* step, const GoPassArgs& args) {
    // The limit is tested after the pair has run, so up to kRoundLimit + 1 pairs run. The trees
    // are built in either case, also after a capped loop.
    for (int32_t round = 0;; ++round) {
      Pass(step, GoPassId::simplify, args);
      if (!Pass(step, GoPassId::remove_unreachable, args)) break;
      if (round == kRoundLimit) {
        Trace(step, Name(GoPassId::remove_unreachable), GoStepOutcome::capped);
        break;
      }
    }
    Pass(step, GoPassId::build_trees, args);
  }
  void Update(const char* step) { Updates(step, "update", false, true); }
  void UpdateKeep(const char* step) { Updates(step, "update-keep", true, true); }
  void Data(const char* step) { Updates(step, "data", false, false); }
  // Value numbering's rounds keep the first block mark in mode 2.
  void UpdateMode(const char* step, int32_t mode) { mode == 2 ? UpdateKeep(step) : Update(step); }

  // The gates: each answers whether the step runs, and traces it when it does not.
  bool Flag(const char* step, const char* pass, int32_t n) {
    // Flag asks the function's own settings while GlobalFlag asks the target settings, so the same
    // number means different switches in the two.
    if (function_.Settings().IsEnabled(n)) return true;
    Trace(step, pass, GoStepOutcome::off_flag, n);
    return false;
  }
  bool GlobalFlag(const char* step, const char* pass, int32_t n) {
    if (GoFlagTest(function_.TargetSettings().Flags(), n)) return true;
    Trace(step, pass, GoStepOutcome::off_global_flag, n);
    return false;
  }
  bool Level2(const char* step, const char* pass) {
    if (function_.Settings().Level() >= go_level_medium) return true;
    Trace(step, pass, GoStepOutcome::off_level);
    return false;
  }

  // while X: body. X runs first; body and X repeat while X answers true, at most the round
  // limit of times.
  template <class Body>
  void While(const char* step, GoPassId test, Body body, const GoPassArgs& args = {}) {
    // With a limit of 3 the test pass runs up to four times and the body three times: the fourth
    // positive answer is traced as capped and returns without the body. The last change is then
    // not followed by the body's updates.
    for (int32_t round = 0; Pass(step, test, args); ++round) {
      if (round == kRoundLimit) {
        Trace(step, Name(test), GoStepOutcome::capped);
        return;
      }
      body();
    }
  }

  // Tail merging: while the merge changed something, the control flow is brought up to date.
  void MergeTails(const char* step) {
    While(step, GoPassId::merge_tails, [&] {
      // The mark is set before Update because the merge itself only answers that something
      // changed.
      function_.SetControlFlowChanged(true);
      Update(step);
    });
  }
  void DeadCode(const char* step, bool keep) {
    // With flag 1 off the update is skipped along with the pass, so a caller that needs fresh flow
    // information in any case must ask for it separately, as phase2x does in step 7.
    if (!Flag(step, "dead-code", 1)) return;
    Pass(step, GoPassId::dead_code);
    keep ? UpdateKeep(step) : Update(step);
  }

  void Trace(const char* step, const char* pass, GoStepOutcome outcome, int32_t flag = 0) {
    GoPassTrace::Step(function_, GoStepInfo{name_, step, pass}, outcome, flag);
  }

  GoFunctionImpl& Function() { return function_; }

private:
  static const char* Name(GoPassId id) { return GoPassRegistry::Instance().Entry(id).name; }
  // Control flow is refreshed before data flow, which is computed over the blocks. Data leaves the
  // control flow as it is, so it suits only steps after which the blocks still stand. Updates are
  // traced as steps that ran, so the observer hears of them too.
  void Updates(const char* step, const char* pass, bool keep, bool controlFlow) {
    if (controlFlow) function_.UpdateControlFlow(keep);
    function_.UpdateDataFlow();
    Trace(step, pass, GoStepOutcome::ran);
    if (function_.TakeCapped()) Trace(step, pass, GoStepOutcome::capped);
  }

  GoFunctionImpl& function_;
  const char* name_;
};

namespace {

void ValueNumberingRounds(GoFunctionImpl& function, int32_t mode) {
  // The mode indexes this table and must therefore lie between 0 and 3.
  static const char* const names[] = {"vn0", "vn1", "vn2", "vn3"};
  GoPipeline p(function, names[mode]);
  // One set serves all rounds of this call, so that a later round sees what earlier ones recorded;
  // the next call starts with an empty one. The passes get only a pointer to it, so it has to
  // outlive the loop.
  std::set<std::pair<uint64_t, uint64_t>> threaded;
  GoPassArgs args;
  args.mode = mode;
  args.threaded = &threaded;
  p.While(
      "1", GoPassId::value_numbering,
      [&] {
        p.UpdateMode("2", mode);
        p.Pass("2", GoPassId::forward_substitution);
        p.UpdateMode("2", mode);
        // Only mode 3 adds these steps. Merging tails updates nothing when it finds nothing to
        // merge, hence the separate data update before dead code.
        if (mode >= 3) {
          p.MergeTails("2");
          p.Data("2");
          p.DeadCode("2", false);
          p.Pass("2", GoPassId::fp_rewrite);
        }
      },
      args);
  // Also needed after a capped loop, whose last numbering run changed the IR without a body after
  // it.
  p.UpdateMode("3", mode);
}

void Phase1Extended(GoFunctionImpl& function) {
  GoPipeline p(function, "phase1x");
  p.Update("1");
  // The gate covers the pass alone; the update of step 3 runs either way.
  if (p.GlobalFlag("2", "parameter-pass", 22)) p.Pass("2", GoPassId::parameter_pass);
  p.Update("3");
  p.Pass("4", GoPassId::fp_rewrite);
  p.Update("5");
  p.Pass("6", GoPassId::forward_substitution);
  p.Update("7");
  p.Pass("8", GoPassId::copy_propagation);
  p.MergeTails("9");
  p.Update("10");
  ValueNumberingRounds(function, 1);
  p.Update("12");
  p.Pass("13", GoPassId::peephole);
  p.Update("14");
  p.MergeTails("15");
  p.Data("15");
  p.DeadCode("16", false);
}

void Phase1Body(GoFunctionImpl& function) {
  GoPipeline p(function, "phase1");
  p.Pass("1", GoPassId::separate_exception_flow);
  GoPassArgs leave;
  leave.mode = 1;
  p.Pass("2", GoPassId::remove_inline_leave, leave);
  GoPassArgs cleanUp;
  cleanUp.keepMark1 = true;
  cleanUp.foldCallJumps = true;
  p.CleanUp("3", cleanUp);
  // The clean-up has just settled the blocks, so the mark is cleared and step 4 refreshes data
  // flow only. The next control-flow update is step 8.
  function.SetControlFlowChanged(false);
  p.Data("4");
  p.Pass("5", GoPassId::string_folding);
  p.Pass("6", GoPassId::switch_narrowing);
  p.Data("6");
  p.Pass("7", GoPassId::forward_substitution);
  p.Update("8");
  p.Pass("9", GoPassId::return_type);
  p.Update("10");
  if (p.Flag("11", "widening", 30)) {
    p.Pass("11", GoPassId::widening);
    p.Data("11");
  }
  p.Pass("12", GoPassId::peephole);
  p.Update("13");
  p.While("14", GoPassId::rewrite_round, [&] {
    p.Update("14");
    p.Pass("14", GoPassId::forward_substitution);
    p.Update("14");
  });
  p.Update("15");
  // Below the medium level phase 1 ends here, with the flow information that step 15 left current.
  if (p.Level2("16", "phase1x")) Phase1Extended(function);
}

// Every update between loop_optimizer_begin and loop_optimizer_end is of the keeping kind,
// including those of the mode 2 numbering rounds and of dead code. A plain Update in between would
// not keep the first block mark; the one in 9f comes after the end pass. The steps are traced
// under the caller's pipeline name.
void LoopOptimization(GoPipeline& p) {
  p.Update("9a");
  ValueNumberingRounds(p.Function(), 1);
  p.Pass("9b", GoPassId::loop_optimizer_begin);
  p.While("9c", GoPassId::loop_optimizer, [&] {
    p.UpdateKeep("9c");
    ValueNumberingRounds(p.Function(), 2);
    p.UpdateKeep("9c");
  });
  p.UpdateKeep("9d");
  p.DeadCode("9e", true);
  p.Pass("9f", GoPassId::loop_optimizer_end);
  p.Update("9f");
}

void Phase2Extended(GoFunctionImpl& function) {
  GoPipeline p(function, "phase2x");
  p.Update("1");
  p.Pass("2", GoPassId::peephole);
  p.Update("3");
  p.While("4", GoPassId::rewrite_round, [&] {
    p.Update("4");
    p.Pass("4", GoPassId::forward_substitution);
    p.Data("4");
  });
  p.Update("5");
  p.DeadCode("6", false);
  p.Update("7");
  if (p.Flag("8", "scalar-promotion", 26)) {
    p.Pass("8", GoPassId::scalar_promotion);
    p.Update("8");
  }
  if (p.Flag("9", "loop-optimizer", 10)) LoopOptimization(p);
  // Promotion gets a second chance on what the loop optimizer left, under the same flag as step 8.
  // It runs even if flag 10 kept the loop optimizer off.
  if (p.Flag("10", "scalar-promotion", 26)) p.Pass("10", GoPassId::scalar_promotion);
  p.Update("11");
}

void Phase3Extended(GoFunctionImpl& function) {
  GoPipeline p(function, "phase3x");
  p.Update("1");
  p.Pass("2", GoPassId::string_folding);
  // Up to the peephole pass data updates are enough, apart from the full update inside the
  // dead-code step; the peephole pass is followed by a full one.
  p.Data("3");
  p.Pass("4", GoPassId::copy_propagation);
  p.Data("5");
  p.DeadCode("6", false);
  p.Data("7");
  p.Pass("8", GoPassId::forward_substitution);
  p.Data("9");
  p.Pass("10", GoPassId::peephole);
  p.Update("11");
  ValueNumberingRounds(function, 3);
  p.Update("13");
  p.DeadCode("14", false);
  p.Update("15");
}

}  // namespace

int32_t GoFunctionImpl::Phase1() {
  CurrentFunction current(*this);
  Phase1Body(*this);
  GoPassTrace::PhaseEnd(*this, "phase1");
  return 0;
}

void GoFunctionImpl::Phase2() {
  CurrentFunction current(*this);
  GoPipeline p(*this, "phase2");
  p.Pass("1", GoPassId::phase2_prepare);
  p.Update("2");
  if (p.Level2("3", "phase2x")) Phase2Extended(*this);
  p.Update("4");
  GoPassTrace::PhaseEnd(*this, "phase2");
}

void GoFunctionImpl::Phase3() {
  CurrentFunction current(*this);
  GoPipeline p(*this, "phase3");
  // The pass's answer is turned into the changed mark here, ahead of the updates inside the
  // branches below and of step 3.
  if (p.Pass("1", GoPassId::remove_inline_leave)) controlFlowChanged_ = true;
  if (settings_.Level() < go_level_medium)
    ValueNumberingRounds(*this, 0);
  else
    Phase3Extended(*this);
  p.Update("3");
  GoPassTrace::PhaseEnd(*this, "phase3");
}

void GoFunctionImpl::Phase3Passes() {
  CurrentFunction current(*this);
  GoPipeline p(*this, "passes");
  p.Update("1");
  p.Pass("2", GoPassId::noop_removal);
  p.Pass("2", GoPassId::boolean_expansion);
  p.Update("3");
  if (p.Flag("4", "clamp-recognition", 29)) p.Pass("4", GoPassId::clamp_recognition);
  p.Update("5");
  // From here on the pipeline asks for no more updates; a pass that needs fresh data flow brings
  // it up to date itself, as variable shattering does.
  p.Pass("6", GoPassId::conditional_formation);
  if (p.Level2("7", "increment-folding")) p.Pass("7", GoPassId::increment_folding);
  GoPassArgs volatiles;
  // Mode 1 is chosen below the medium level, mode 0 from medium upwards.
  volatiles.mode = settings_.Level() < go_level_medium ? 1 : 0;
  p.Pass("8", GoPassId::volatile_temporaries, volatiles);
  p.Pass("9", GoPassId::bitfield_rewriting);
  p.Pass("10", GoPassId::call_result_forwarding);
  p.Pass("10", GoPassId::call_forwarding);
  p.Pass("10", GoPassId::compound_assignment);
  if (p.Flag("11", "gcse", 2)) p.Pass("11", GoPassId::gcse);
  p.Pass("12", GoPassId::address_constant_hoisting);
  if (p.Flag("13", "variable-shattering", 24)) p.Pass("13", GoPassId::variable_shattering);
  // Unreachable blocks go and trees are built before linearize, which therefore lays out the final
  // set of blocks.
  p.CleanUp("14", GoPassArgs{});
  GoPassArgs layout;
  // These two flags are handed to the pass as options, not used as gates: linearize runs whatever
  // they say, and the trace shows no "off" line for them.
  layout.doLayout = settings_.IsEnabled(3);
  layout.avoidSwitches = settings_.IsEnabled(35);
  p.Pass("15", GoPassId::linearize, layout);
  GoPassTrace::PhaseEnd(*this, "passes");
}
