// Chains, values and statement lists of the IR builder.
#include "compiler_core/optimizer/builder/GoBuildValues.h"

#include "compiler_core/parser/tqf_specific/debug/DiStep.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"

// Joins the statement chains and call points that travel through the builder. Chains are circular,
// so the root before the head is the last one and appending needs no walk. Call points move along
// with their list until a debug statement exists to take them, and joining two holders empties the
// source.
GoRootCvm* GoRootChain::Last() const { return head_ ? head_->Prev() : nullptr; }

void GoRootChain::Append(GoRootCvm* root) {
  if (!root) return;
  if (!head_) {
    head_ = root;
    return;
  }
  root->InsertBefore(head_);
}

void GoRootChain::Append(GoRootChain&& other) {
  Append(other.head_);
  other.head_ = nullptr;
}

GoRootCvm* GoRootChain::TakeLast() {
  GoRootCvm* last = Last();
  if (!last) return nullptr;
  // The last root is the head only when it stands alone, so taking it leaves an empty chain.
  if (last == head_)
    head_ = nullptr;
  else
    last->Unlink();
  return last;
}

void GoBuildValue::Merge(GoBuildValue&& other) {
  side.Append(std::move(other.side));
  pendingCalls.insert(pendingCalls.end(), other.pendingCalls.begin(), other.pendingCalls.end());
  other.pendingCalls.clear();
}

void GoBuildList::SettleCalls(GoCallPoints& calls) {
  if (statements.empty()) {
    pendingCalls.insert(pendingCalls.end(), calls.begin(), calls.end());
  } else {
    for (DiCallPoint* call : calls) call->SetStatement(statements.back());
  }
  calls.clear();
}

void GoBuildList::AppendList(GoBuildList&& other) {
  roots.Append(std::move(other.roots));
  statements.insert(statements.end(), other.statements.begin(), other.statements.end());
  other.statements.clear();
  // Must follow the joining of the statements: the waiting calls then get the incoming list's last
  // statement, or this list's own when the other brought none.
  SettleCalls(other.pendingCalls);
  if (!created) created = other.created;
}

void GoBuildList::AppendStatementRoot(GoRootCvm* root, GoSyncConcreteCvm* sync, DiStatement* statement) {
  if (root->Kind() == go_enter) {
    roots.Append(root);
    statements.push_back(statement);
    return;
  }
  statements.push_back(statement);
  roots.Append(sync);
  roots.Append(root);
}
