// The first program-wide phase: functions callees first; forced inline requests expanded into
// every caller that allows it (a warning for every call that does not); then every function
// cleaned up once and, when small enough or called once, expanded into all its callers; a
// function all of whose calls were expanded and that nothing else needs is deleted.
#pragma once

#include "compiler_core/optimizer/inliner/GoInlineChecks.h"
#include "compiler_core/optimizer/program/GoCallGraphObjects.h"

#include <set>
#include <vector>

class GoPhaseDriver;

// Makes GoPhaseDriver run this phase and the inlining phase after it.
void GoInstallInliner();

class GoInlinePhase1 {
public:
  explicit GoInlinePhase1(GoPhaseDriver& driver);
  void Run();

private:
  // A call of the function by one caller, as it was recorded.
  struct Chosen {
    GoFunctionImpl* caller;
    GoCallSite site;
  };

  void ForcedInline(GoFunctionObject& object);
  void WholeInline(GoFunctionObject& object);
  // The live calls of `callee` by `caller`; each is chosen or refused, a refused one reported
  // when `report`. Answers false when one was refused.
  bool Choose(GoFunctionImpl& callee, GoFunctionImpl& caller, bool report, std::vector<Chosen>& chosen);
  // Every live (or, with `all`, every recorded) call of `callee` by `caller` gets Go004.
  void ReportCalls(GoFunctionImpl& callee, GoFunctionImpl& caller, bool all);
  void Expand(GoFunctionObject& callee, const std::vector<Chosen>& chosen);
  bool MayDelete(const GoFunctionObject& object) const;
  // Deferred to the end of the phase.
  void Delete(GoFunctionObject& object);
  bool IsExtraReference(const PaSymbol* symbol) const;
  bool Processed(const GoFunctionImpl& function) const { return processed_.count(&function) != 0; }
  // The callers of `function` that are functions of the unit, in the order recorded.
  std::vector<GoFunctionImpl*> CallersOf(const GoFunctionImpl& function) const;

  GoPhaseDriver& driver_;
  GoCallGraphObjects& program_;
  GoInlineChecker checker_;
  // Membership only.
  std::set<const GoFunctionImpl*> processed_;
  std::vector<GoFunctionObject*> toDelete_;
  // Membership only.
  std::set<const GoFunctionObject*> deleting_;
  // The symbols some code object lists among its extra references. Membership only.
  std::set<const PaSymbol*> extraReferenced_;
};
