// The expansion of one call: the callee's body copied into the caller in place of a direct
// call, its parameters bound to the arguments, its returns routed to a new label after the
// call, the debug records of the inlined call kept, and the calls of the pasted body handed to
// the call graph.
#pragma once

#include "compiler_core/optimizer/makers/GoInlineNumbers.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class DiInlineMapper;
class DiStatement;
class GoCallCvm;
class GoExprCvm;
class GoFunctionImpl;
class GoInlineCloner;
class GoLabelCvm;
class GoPhaseDriver;
class GoRootCvm;
class GoSyncInlineCallCvm;
class GoVar;
class GoVarAddrCvm;

// The direct or thunk call of a named function that an expression root or a call-jump is, or
// stores; null for any other statement.
GoCallCvm* GoDirectCallOf(GoRootCvm* root);

// Expands `call` (a call of `caller`) with the body of `callee`; the calls of the copy reach
// `driver`'s call graph. The call is deleted (and so forgotten by the call graph).
bool GoInlineCall(GoFunctionImpl& callee, GoFunctionImpl& caller, GoCallCvm* call, GoPhaseDriver& driver);

class GoInlineCallSite {
public:
  GoInlineCallSite(GoFunctionImpl& callee, GoFunctionImpl& caller, GoCallCvm* call, GoPhaseDriver& driver);
  ~GoInlineCallSite();
  GoInlineCallSite(const GoInlineCallSite&) = delete;
  GoInlineCallSite& operator=(const GoInlineCallSite&) = delete;

  void Expand();

private:
  // The chain of new roots, which starts with a label.
  void Append(GoRootCvm* root);
  // Stores of the arguments into the callee's parameters, the last argument first; an
  // argument beyond the parameters is still evaluated.
  void AssignArguments(GoExprCvm* link, size_t position);
  void CopyEntry(GoRootCvm* enter);
  void CopyStatement(GoRootCvm* source);
  GoRootCvm* PlainTransfer(GoRootCvm* copy);
  // A copied call of a known function joins the call graph.
  void ReportCall(GoRootCvm* copy, GoCallCvm* origin);
  void PlaceResult(GoRootCvm* statement);

  GoFunctionImpl& callee_;
  GoFunctionImpl& caller_;
  GoCallCvm* call_;
  GoPhaseDriver& driver_;
  int32_t labelBase_ = 0;
  int32_t labelCount_ = 0;
  GoLabelCvm* exitLabel_ = nullptr;
  GoVarAddrCvm* resultAddress_ = nullptr;
  std::unique_ptr<DiInlineMapper> mapper_;
  std::unique_ptr<GoInlineCloner> cloner_;
  // The inlined calls open at the statement being copied, from the first one the copy opens
  // (the call's own, when it has a statement to stand for it).
  std::optional<GoInlineContextFollower> contexts_;
  // The step of the statement being copied (at first the call's), which the copy's calls report.
  const DiStatement* step_ = nullptr;
  GoRootCvm* chainHead_ = nullptr;
  GoRootCvm* chainTail_ = nullptr;
};
