// The first program-wide phase, run by the phase driver once the call graph is built.
#include "compiler_core/optimizer/inliner/GoInlinePhase1.h"

#include "compiler_core/optimizer/function/GoFunctionImpl.h"
#include "compiler_core/optimizer/function/GoPassTrace.h"
#include "compiler_core/optimizer/inliner/GoInlineCall.h"
#include "compiler_core/optimizer/inliner/GoInliningPhase.h"
#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "compiler_core/optimizer/program/GoPhaseDriver.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbol.h"
#include "compiler_core/util/FatalGeneralError.h"

#include <algorithm>

void GoInstallInliner() {
  // Each run gets a fresh GoInlinePhase1, so the processed and deletion records start empty.
  GoSetPhase1([](GoPhaseDriver& driver) { GoInlinePhase1(driver).Run(); });
  GoInstallInliningPhase();
}

GoInlinePhase1::GoInlinePhase1(GoPhaseDriver& driver) : driver_(driver), program_(driver.Program()) {}

void GoInlinePhase1::Run() {
  std::vector<GoCodeObject*> order;
  // The order is taken once and serves both passes; its pointers stay valid because objects are
  // removed only at the end of Run.
  program_.CodeGenerationOrder(order);
  // Expansion copies a callee's extra references into its callers: the set of symbols some
  // object names does not change while the phase runs.
  std::vector<PaSymbol*> references;
  for (const auto& object : program_.CodeObjects()) {
    object->ExtraReferences(references);
    extraReferenced_.insert(references.begin(), references.end());
  }
  // Whether a callee returns or throws decides its calls' expansion: known from the start,
  // and again after each clean-up.
  for (GoCodeObject* object : order) object->Function()->CheckCanThrow();
  GoPassTrace::ProgramStep("1", "forced-inlining", GoStepOutcome::ran);
  for (GoCodeObject* object : order) {
    auto* function = static_cast<GoFunctionObject*>(object);
    // A forced function that survives this pass is visited again by the whole-function pass.
    if (GoInlineFactsOf(object->Symbol()).forced) ForcedInline(*function);
  }
  GoPassTrace::ProgramStep("1", "whole-function-inlining", GoStepOutcome::ran);
  for (GoCodeObject* object : order) {
    auto* function = static_cast<GoFunctionObject*>(object);
    if (!deleting_.count(function)) WholeInline(*function);
  }
  // Removal waits until both passes are over, since the order still points to these objects and
  // CallersOf must be able to find them.
  for (GoFunctionObject* object : toDelete_) program_.RemoveFunction(object);
}

std::vector<GoFunctionImpl*> GoInlinePhase1::CallersOf(const GoFunctionImpl& function) const {
  std::vector<GoFunctionImpl*> callers;
  for (const PaSymbol* caller : program_.Callers(function.Symbol())) {
    GoFunctionObject* object = program_.FunctionObject(caller);
    // Each recorded caller must have a function object with a body; a call graph that breaks this
    // is a fatal error.
    if (!object || !object->Function()) FatalGeneralError("shouldn't happen");
    callers.push_back(object->Function());
  }
  return callers;
}

void GoInlinePhase1::ReportCalls(GoFunctionImpl& callee, GoFunctionImpl& caller, bool all) {
  // With `all` set, even calls that are no longer live are reported.
  for (const GoCallSite& site : program_.CallSites(caller.Symbol(), callee.Symbol()))
    if (all || program_.IsLiveCallSite(caller.Symbol(), callee.Symbol(), site))
      GoInlineChecker::ReportNotInlined(callee.Symbol(), site.step);
}

// Returns whether every live call passed, which is also true when there are none. Calls that pass
// are added to `chosen` even when the result is false, so a caller may be expanded in part.
bool GoInlinePhase1::Choose(GoFunctionImpl& callee, GoFunctionImpl& caller, bool report,
                            std::vector<Chosen>& chosen) {
  bool all = true;
  const std::vector<GoCallSite> sites = program_.CallSites(caller.Symbol(), callee.Symbol());
  for (const GoCallSite& site : sites) {
    if (!program_.IsLiveCallSite(caller.Symbol(), callee.Symbol(), site)) continue;
    if (checker_.CanInline(callee, caller, site.call, site.step)) {
      chosen.push_back({&caller, site});
      continue;
    }
    all = false;
    // Only the forced pass asks for reports; an ordinary function that stays a call is no cause
    // for a warning.
    if (report) checker_.ReportNotInlinedOnce(caller, callee, site.step);
  }
  return all;
}

void GoInlinePhase1::Expand(GoFunctionObject& callee, const std::vector<Chosen>& chosen) {
  std::vector<PaSymbol*> references;
  callee.ExtraReferences(references);
  for (const Chosen& each : chosen) {
    if (Processed(*each.caller)) continue;
    // An earlier expansion may have deleted the call (its record is gone then).
    if (!program_.IsLiveCallSite(each.caller->Symbol(), callee.Symbol(), each.site)) continue;
    if (!GoInlineCall(*callee.Function(), *each.caller, each.site.call, driver_)) continue;
    // The caller now contains the callee's code, so it takes over the references that code needs.
    if (GoFunctionObject* caller = program_.FunctionObject(each.caller->Symbol()))
      caller->AddExtraReferences(references);
  }
}

bool GoInlinePhase1::IsExtraReference(const PaSymbol* symbol) const { return extraReferenced_.count(symbol) != 0; }

bool GoInlinePhase1::MayDelete(const GoFunctionObject& object) const {
  const GoInlineSymbolFacts facts = GoInlineFactsOf(object.Symbol());
  // All three conditions matter: code could still reach the function through its address or an
  // extra reference after its direct calls are gone.
  return !facts.addressTaken && facts.mayBeRemoved && !IsExtraReference(object.Symbol());
}

void GoInlinePhase1::ForcedInline(GoFunctionObject& object) {
  GoFunctionImpl& function = *object.Function();
  // Marked before the callers are examined, so a function that calls itself finds itself
  // processed: that call is reported and the function is kept.
  processed_.insert(&function);
  const GoInlineSymbolFacts facts = GoInlineFactsOf(function.Symbol());
  if (!facts.intrinsic && function.Settings().Level() <= go_level_low) {
    GoInlineChecker::ReportLevelTooLow(function.Symbol(), nullptr);
    return;
  }
  if (!GoInlinableKind(function)) {
    // These functions can never be expanded, so their live calls are only reported, and the
    // function is not deleted.
    for (GoFunctionImpl* caller : CallersOf(function))
      if (!Processed(*caller)) ReportCalls(function, *caller, false);
    return;
  }
  // Stays true when there are no callers at all, so an uncalled forced function is deleted if
  // MayDelete agrees.
  bool allExpanded = true;
  std::vector<Chosen> chosen;
  for (GoFunctionImpl* caller : CallersOf(function)) {
    if (Processed(*caller)) {
      ReportCalls(function, *caller, true);
      allExpanded = false;
    } else if (!GoMayInlineInto(function.Symbol(), caller->Symbol(), function.HasAsm())) {
      ReportCalls(function, *caller, false);
      allExpanded = false;
    } else if (!Choose(function, *caller, true, chosen)) {
      allExpanded = false;
    }
  }
  if (!chosen.empty()) {
    // Cleaned before the copies are made, so each caller receives the tidied body. This may delete
    // calls, recursive ones included, which is why Expand checks again that each site is live.
    GoPostInliningCleanup(function);
    Expand(object, chosen);
  }
  if (allExpanded && MayDelete(object)) Delete(object);
}

void GoInlinePhase1::WholeInline(GoFunctionObject& object) {
  GoFunctionImpl& function = *object.Function();
  // Comes before the size is taken, because earlier expansions into this function have changed its
  // body. It also precedes the level test, so functions that will not be expanded are cleaned too.
  GoPostInliningCleanup(function);
  const int64_t size = GoFunctionSize(function);
  bool hasAsm = false;
  program_.ApplyCalleeFactsToFunction(function, &hasAsm);
  processed_.insert(&function);
  if (function.Settings().Level() < go_level_medium) return;
  bool allExpanded = true;
  std::vector<Chosen> chosen;
  for (GoFunctionImpl* caller : CallersOf(function)) {
    if (Processed(*caller) || !GoMayInlineInto(function.Symbol(), caller->Symbol(), hasAsm))
      allExpanded = false;
    else if (!Choose(function, *caller, false, chosen))
      allExpanded = false;
  }
  // Unlike the forced pass, this one leaves a function without expandable calls in place, even an
  // uncalled one.
  if (chosen.empty()) return;
  // Holds only if one call is chosen, no other is left behind and the function can go, so its code
  // is moved rather than duplicated. Two callers with one call each give a count of 2, and the
  // function must then be small.
  const bool singleUse = allExpanded && chosen.size() == 1 && MayDelete(object);
  if (!GoWholeInlineDecision(function, size, singleUse)) return;
  Expand(object, chosen);
  if (allExpanded && MayDelete(object)) Delete(object);
}

void GoInlinePhase1::Delete(GoFunctionObject& object) {
  // The list keeps the order of removal, and the set answers the lookup in Run.
  toDelete_.push_back(&object);
  deleting_.insert(&object);
}
