// What the IL converter and the IR builder pass between them: a value (the side statements
// that must run first, the call points still waiting for a statement, and the node computing
// the value) and a statement list (roots, waiting call points, the symbol the statements
// create and the debug statements made for them). Both are moved, never shared.
#pragma once

#include <vector>

class DiCallPoint;
class DiStatement;
class GoExprCvm;
class GoRootCvm;
class GoSyncConcreteCvm;
class PaSymbol;

// A circular chain of roots, held by its first root; empty when there is none.
class GoRootChain {
public:
  GoRootCvm* Head() const { return head_; }
  GoRootCvm* Last() const;
  bool IsEmpty() const { return head_ == nullptr; }
  // Puts the chain that `root` heads at the end.
  void Append(GoRootCvm* root);
  void Append(GoRootChain&& other);
  // Takes the last root out of the chain and answers it.
  GoRootCvm* TakeLast();

private:
  GoRootCvm* head_ = nullptr;
};

using GoCallPoints = std::vector<DiCallPoint*>;

struct GoBuildValue {
  GoRootChain side;
  GoCallPoints pendingCalls;
  GoExprCvm* node = nullptr;

  // Takes the side statements and waiting call points of `other`, after this value's.
  void Merge(GoBuildValue&& other);
};

struct GoBuildList {
  GoRootChain roots;
  GoCallPoints pendingCalls;
  PaSymbol* created = nullptr;
  std::vector<DiStatement*> statements;

  bool HasRoots() const { return !roots.IsEmpty(); }
  // The other list's roots and debug statements go at the end; its waiting call points get
  // this list's last debug statement, or wait here when it has none.
  void AppendList(GoBuildList&& other);
  // Appends a statement's root with its sync node; the function entry already holds its sync.
  void AppendStatementRoot(GoRootCvm* root, GoSyncConcreteCvm* sync, DiStatement* statement);
  // The call points get the last debug statement when there is one; else they wait here.
  void SettleCalls(GoCallPoints& calls);
};
