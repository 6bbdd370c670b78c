// Tail-recursion elimination: a call of the function to itself whose result, if any, is
// returned at once becomes an assignment of the arguments to the parameters (all arguments
// evaluated first) and a jump back to the start of the body. Only with the program-wide
// flag 22.
#pragma once

#include <set>
#include <vector>

class GoBasicBlock;
class GoCallCvm;
class GoExprCvm;
class GoFunction;
class GoLabelCvm;
class GoRootCvm;
class GoVar;

class GoTailRecursion {
public:
  // Whether a call was rewritten.
  static bool Run(GoFunction& function);

private:
  explicit GoTailRecursion(GoFunction& function) : function_(function) {}
  bool Apply();
  // The blocks before the exit, walked back from each return for the call that gives its
  // value; `returned` is the variable whose value is returned (null while none is known).
  void Scan(GoBasicBlock* exit);
  void ScanBlock(GoBasicBlock* block, GoVar* returned, std::vector<std::pair<GoBasicBlock*, GoVar*>>& work);
  void RewriteCall(GoCallCvm* call, GoBasicBlock* block);
  bool MayRewrite(const GoCallCvm* call) const;
  void AssignArguments(GoCallCvm* call, GoRootCvm* before);
  // The variable a plain, non-volatile load reads; null for anything else.
  static GoVar* LoadedVariable(const GoExprCvm* expr);

  GoFunction& function_;
  GoLabelCvm* entryLabel_ = nullptr;
  // Membership only.
  std::set<const GoBasicBlock*> visited_;
};
