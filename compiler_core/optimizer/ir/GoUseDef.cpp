// Linking uses into the rings of their targets.
#include "compiler_core/optimizer/ir/GoUseDef.h"

#include "compiler_core/optimizer/ir/GoRootNodes.h"

GoRootExprCvm* GoUseDef::RootExpr() const { return root_ ? root_->AsRootExpr(go_any_kind) : nullptr; }

void GoUseDef::Attach(GoRootCvm* root) {
  GoLink::Unlink();
  root_ = root;
  if (!root) return;
  if (GoLink* users = root->Users()) Append(users);
}

void GoUseDef::Unlink() {
  root_ = nullptr;
  GoLink::Unlink();
}

GoCvm* GoUseDefIterator::Next() {
  GoLink* link = links_.Next();
  return link ? static_cast<GoUseDef*>(link)->User() : nullptr;
}
