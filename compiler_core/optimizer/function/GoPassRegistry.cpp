// The table of pipeline passes, with the passes built so far installed.
#include "compiler_core/optimizer/function/GoPassRegistry.h"

#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/optimizer/function/GoCanonicalizePass.h"
#include "compiler_core/optimizer/function/GoControlFlowPasses.h"
#include "compiler_core/optimizer/function/GoDataFlowPass.h"
#include "compiler_core/optimizer/function/GoDeadCodePass.h"
#include "compiler_core/optimizer/function/GoLoopOptimizerPass.h"
#include "compiler_core/optimizer/function/GoForwardSubstitutionPass.h"
#include "compiler_core/optimizer/function/GoReturnTypeStep.h"
#include "compiler_core/optimizer/addressreuse/GoReturnedAddressReuse.h"
#include "compiler_core/optimizer/fprewrite/GoRewritePass.h"
#include "compiler_core/optimizer/bitfield/GoBitfield.h"
#include "compiler_core/optimizer/booleans/GoBooleanExpansion.h"
#include "compiler_core/optimizer/branches/GoRewriteRound.h"
#include "compiler_core/optimizer/callforward/GoCallForwarding.h"
#include "compiler_core/optimizer/cleanups/GoAddressConstantHoisting.h"
#include "compiler_core/optimizer/cleanups/GoCallResultForwarding.h"
#include "compiler_core/optimizer/cleanups/GoNoOpRemoval.h"
#include "compiler_core/optimizer/compound/GoCompoundAssignment.h"
#include "compiler_core/optimizer/conditionals/GoClampRecognition.h"
#include "compiler_core/optimizer/conditionals/GoConditionalFormation.h"
#include "compiler_core/optimizer/copyprop/GoCopyPropagation.h"
#include "compiler_core/optimizer/gcse/GoGcse.h"
#include "compiler_core/optimizer/increments/GoIncrementFolding.h"
#include "compiler_core/optimizer/function/GoFunctionImpl.h"
#include "compiler_core/optimizer/statics/GoStaticToAuto.h"
#include "compiler_core/optimizer/switches/GoNarrowSwitches.h"
#include "compiler_core/optimizer/widening/GoWidenVariables.h"
#include "compiler_core/optimizer/misaligned/GoMisaligned.h"
#include "compiler_core/optimizer/promotion/GoScalarPromotion.h"
#include "compiler_core/optimizer/tailrecursion/GoTailRecursion.h"
#include "compiler_core/optimizer/valuenumber/GoLibraryCallFolding.h"
#include "compiler_core/optimizer/function/GoPeepholePass.h"
#include "compiler_core/optimizer/function/GoValueNumberingPass.h"
#include "compiler_core/optimizer/function/GoVariableShatteringPass.h"
#include "compiler_core/optimizer/volatiles/GoVolatileImpl.h"

#include <string>
#include <utility>

// Keeps the one table of passes, indexed by pass id, and runs them for the pipelines. The
// constructor fills the descriptions from GoPasses.def and then attaches the code, partly as
// wrappers written here and partly through the GoInstall functions. Many wrappers first bring the
// control flow and then the data flow up to date, because the transformation behind them reads
// both. Others turn its result into the registry's terms: a change answer, a stale mark or a cap
// mark. The table is shared, so a replaced entry holds for every later run.
GoPassRegistry& GoPassRegistry::Instance() {
  static GoPassRegistry registry;
  return registry;
}

GoPassRegistry::GoPassRegistry() {
// The enum is generated from the same list, so each entry lands at the index of its id. This must
// come before the first Install, which writes into an existing entry. Each entry starts with an
// empty run.
#define GO_PASS(id, name, routine, owner, mandatory) entries_.push_back({GoPassId::id, name, routine, owner, mandatory, {}});
#include "compiler_core/optimizer/function/GoPasses.def"
#undef GO_PASS
  Install(GoPassId::return_type, [](GoFunctionImpl& function, const GoPassArgs&) {
    return GoReturnTypeStep::Run(function);
  });
  Install(GoPassId::switch_narrowing, [](GoFunctionImpl& function, const GoPassArgs&) {
    return GoNarrowSwitches(function);
  });
  Install(GoPassId::widening, [](GoFunctionImpl& function, const GoPassArgs&) { return GoWidenVariables(function); });
  Install(GoPassId::rewrite_misaligned, [](GoFunctionImpl& function, const GoPassArgs&) {
    return GoMisaligned(function).RewriteMisaligned(function.RootList().First());
  });
  // Counted as a success whatever it did, so that the pipeline never repeats it.
  Install(GoPassId::scalar_promotion, [](GoFunctionImpl& function, const GoPassArgs&) {
    // Control flow first: when it has work to do it marks the data flow stale, and the next call
    // then rebuilds that. The wrappers below that call both keep this order.
    function.UpdateControlFlow(false);
    function.UpdateDataFlow();
    GoScalarPromotion::Run(function);
    return true;
  });
  Install(GoPassId::parameter_pass, [](GoFunctionImpl& function, const GoPassArgs&) {
    return GoTailRecursion::Run(function);
  });
  // Rounds while a copy chain was cut; each starts from a current data flow, the first from
  // the one it is given.
  Install(GoPassId::copy_propagation, [routine = Entry(GoPassId::copy_propagation).routine](
                                          GoFunctionImpl& function, const GoPassArgs&) {
    // Comes before the level test, so a missing or stale data flow stops the compiler even at
    // levels where nothing would be propagated.
    function.RequireCurrentDataFlow(routine);
    if (function.Settings().Level() < go_level_medium) return false;
    // The update follows each iteration that asks for another, including the last one the limit
    // allows, and rebuilds only if the data flow was marked stale.
    for (int32_t round = 0; round < GoFunctionImpl::kRoundLimit && GoCopyPropagation::RunIteration(function); ++round)
      function.UpdateDataFlow();
    // False even when copies were propagated, so a caller cannot learn from the answer whether
    // statements changed.
    return false;
  });
  Install(GoPassId::static_to_auto, [](GoFunctionImpl& function, const GoPassArgs& args) {
    // Without both lists, as with default arguments, the conversion is not started and the answer
    // is false.
    return args.lists && args.shared && GoStaticToAuto::Run(function, *args.lists, *args.shared);
  });
  Install(GoPassId::noop_removal, [](GoFunctionImpl& function, const GoPassArgs&) {
    if (!GoNoOpRemoval::Run(function.Blocks())) return false;
    // The removal is given only the blocks and cannot mark the function itself. Only the data flow
    // becomes stale; the control flow is not marked as changed.
    function.MarkChanged();
    return true;
  });
  Install(GoPassId::boolean_expansion, [](GoFunctionImpl& function, const GoPassArgs&) {
    return GoBooleanExpansion::RunOnFunction(function);
  });
  Install(GoPassId::clamp_recognition, [](GoFunctionImpl& function, const GoPassArgs&) {
    return GoClampRecognition::RunOnFunction(function);
  });
  Install(GoPassId::conditional_formation, [](GoFunctionImpl& function, const GoPassArgs&) {
    bool capped = false;
    const bool changed = GoConditionalFormation::RunToFixpoint(function, GoFunctionImpl::kRoundLimit, &capped);
    // Passes the stop at the limit on to the function, where TakeCapped reports it once. The
    // change answer is independent of it.
    if (capped) function.MarkCapped();
    return changed;
  });
  // Mode 1: below the medium level, where every temporary's value moves, not only volatile reads.
  Install(GoPassId::increment_folding, [](GoFunctionImpl& function, const GoPassArgs&) {
    function.UpdateControlFlow(false);
    function.UpdateDataFlow();
    return GoIncrementFolding::RunOnFunction(function);
  });
  Install(GoPassId::volatile_temporaries, [](GoFunctionImpl& function, const GoPassArgs& args) {
    function.UpdateDataFlow();
    // Any other mode, including the default 0, passes false.
    return GoVolatileImpl::RunOnFunction(function, args.mode == 1);
  });
  Install(GoPassId::call_result_forwarding, [](GoFunctionImpl& function, const GoPassArgs&) {
    // Only the data flow is renewed; a control flow marked as changed stays marked.
    function.UpdateDataFlow();
    return GoCallResultForwarding::Run(function);
  });
  // Chain folding asks which flags are dead after the chain.
  Install(GoPassId::rewrite_round, [](GoFunctionImpl& function, const GoPassArgs&) {
    function.UpdateControlFlow(false);
    function.UpdateDataFlow();
    return GoRewriteRound::Run(function);
  });
  // The summaries read the data flow; the walk goes by the dominator tree.
  Install(GoPassId::call_forwarding, [](GoFunctionImpl& function, const GoPassArgs&) {
    function.UpdateControlFlow(false);
    function.UpdateDataFlow();
    return GoCallForwarding::RunOnFunction(function);
  });
  Install(GoPassId::compound_assignment, [](GoFunctionImpl& function, const GoPassArgs&) {
    // If this update does any work, the data flow is left stale, and this wrapper does not rebuild
    // it.
    function.UpdateControlFlow(false);
    return GoCompoundAssignment::RunOnFunction(function);
  });
  Install(GoPassId::bitfield_rewriting, [](GoFunctionImpl& function, const GoPassArgs&) {
    function.UpdateDataFlow();
    // The result of Run here means that a cap was reached, not that something changed. The wrapper
    // therefore answers false in either case.
    if (GoBitfield(function).Run()) function.MarkCapped();
    return false;
  });
  // Global CSE places its stores by the dominator tree and the data flow of the IR as it stands.
  Install(GoPassId::gcse, [](GoFunctionImpl& function, const GoPassArgs&) {
    function.UpdateControlFlow(false);
    function.UpdateDataFlow();
    return GoGcse::Run(function);
  });
  Install(GoPassId::string_folding, [](GoFunctionImpl& function, const GoPassArgs&) {
    return GoLibraryCallFolding(function).Run();
  });
  Install(GoPassId::fp_rewrite, [](GoFunctionImpl& function, const GoPassArgs&) {
    return GoRewritePass::Run(function);
  });
  Install(GoPassId::phase2_prepare, [](GoFunctionImpl& function, const GoPassArgs&) {
    return GoPhase2Prepare(function);
  });
  Install(GoPassId::address_constant_hoisting, [](GoFunctionImpl& function, const GoPassArgs&) {
    // The target control is null until SetEntryInfo has run, and it is dereferenced for the call,
    // so it is tested first. A function without one is left alone.
    if (!function.TargetControl() || !GoAddressConstantHoisting::Run(function.Blocks(), *function.TargetControl()))
      return false;
    // The hoisting sees only the blocks and the target control, so the stale mark has to be set
    // here.
    function.MarkChanged();
    return true;
  });
  // The installers receive *this because the constructor runs inside the initialization of the
  // static in Instance(); calling Instance() again from there would re-enter that initialization,
  // which is undefined behaviour.
  GoInstallCanonicalizePass(*this);
  GoInstallControlFlowPasses(*this);
  GoInstallDataFlowPass(*this);
  GoInstallValueNumberingPass(*this);
  GoInstallPeepholePass(*this);
  GoInstallDeadCodePass(*this);
  GoInstallForwardSubstitutionPass(*this);
  GoInstallVariableShatteringPass(*this);
  GoInstallLoopOptimizerPass(*this);
}

// Compares the text of the names and answers the first match. The pointer stays valid, because the
// table does not grow after construction and Install changes entries in place.
const GoPassEntry* GoPassRegistry::Find(const std::string& name) const {
  for (const GoPassEntry& entry : entries_)
    if (name == entry.name) return &entry;
  return nullptr;
}

// Answers the code that was there before, so a caller can put it back later. Installing an empty
// function makes the pass count as not installed.
GoPassRun GoPassRegistry::Install(GoPassId id, GoPassRun run) {
  return std::exchange(entries_[static_cast<size_t>(id)].run, std::move(run));
}

bool GoPassRegistry::Run(GoPassId id, GoFunctionImpl& function, const GoPassArgs& args, bool* ran) const {
  const GoPassEntry& entry = Entry(id);
  // Set before the pass starts. It separates the two meanings of a false answer: true here means
  // the pass ran and reported no change, false means there was no code to run.
  if (ran) *ran = static_cast<bool>(entry.run);
  if (entry.run) return entry.run(function, args);
  // Reached only when the entry has no code. A pass that is not mandatory then falls through to
  // false, and the pipeline carries on without it.
  if (entry.mandatory) FatalGeneralError((std::string(entry.routine) + ": a mandatory pass not installed").c_str());
  return false;
}
