// What decides whether calls are expanded: the size estimate of a function, the checks of
// one call, the kinds of function never expanded, and the whole-function decision of the
// first phase. The symbol facts come from the front end; a symbol it did not make (as the
// tests make them) carries no pragma, is not inline and may be expanded.
#pragma once

#include <cstdint>
#include <set>
#include <tuple>

class DiStatement;
class GoCallCvm;
class GoFunctionImpl;
class PaSymbol;

// The size estimate: the operands' weights over every statement, less 4 for the first store
// into each temporary, plus 2 for the first store into each static variable.
int64_t GoFunctionSize(const GoFunctionImpl& function);

// False for a variadic function and for "setjmp" and "longjmp".
bool GoInlinableKind(const GoFunctionImpl& function);

struct GoInlineSymbolFacts {
  bool forced = false;
  bool declaredInline = false;
  bool noBody = false;
  bool mayBeRemoved = false;
  bool addressTaken = false;
  bool intrinsic = false;
};
GoInlineSymbolFacts GoInlineFactsOf(PaSymbol* symbol);
// The front end's consent to expanding `callee` into `caller`.
bool GoMayInlineInto(PaSymbol* callee, PaSymbol* caller, bool hasAsm);

// The checks of one call, with the warnings Go004 and Go005 for a forced callee, each reported
// once per caller, callee and step.
class GoInlineChecker {
public:
  bool CanInline(GoFunctionImpl& callee, GoFunctionImpl& caller, GoCallCvm* call, const DiStatement* step);
  // While silent the checks report nothing: the calls were reported when first met.
  void SetSilent(bool silent) { silent_ = silent; }
  // Go004 at the step's position (none without a step).
  static void ReportNotInlined(PaSymbol* callee, const DiStatement* step);
  // Go004 unless the checks have reported this caller, callee and step already.
  void ReportNotInlinedOnce(const GoFunctionImpl& caller, GoFunctionImpl& callee, const DiStatement* step);
  // Go005, likewise.
  static void ReportLevelTooLow(PaSymbol* callee, const DiStatement* step);

private:
  // The body's statements are all of kinds the expansion copies.
  static bool BodyCopyable(const GoFunctionImpl& callee);
  bool Once(const GoFunctionImpl& caller, const GoFunctionImpl& callee, const DiStatement* step);

  std::set<std::tuple<const void*, const void*, const void*>> reported_;
  bool silent_ = false;
};

// The post-inlining clean-up, with the function's return and throw facts brought up to date.
void GoPostInliningCleanup(GoFunctionImpl& function);

// Whether every call of `function` is expanded at once: a small function, or one whose single
// call is expanded before it is deleted.
bool GoWholeInlineDecision(const GoFunctionImpl& function, int64_t size, bool singleUse);
