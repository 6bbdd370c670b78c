// Linking uses into the rings of their targets.
#include "compiler_core/optimizer/ir/GoUseDef.h"

#include "compiler_core/optimizer/ir/GoRootNodes.h"

void GoUseDef::Attach(GoRootCvm* root) {
  GoLink::Unlink();
  target_ = root;
  if (!root) return;
  if (GoLink* users = root->Users()) LinkAfter(users);
}

void GoUseDef::Unlink() {
  target_ = nullptr;
  GoLink::Unlink();
}

GoCvm* GoUseDefIterator::Next() {
  GoLink* link = links_.Next();
  return link ? static_cast<GoUseDef*>(link)->User() : nullptr;
}

void GoMoveUses(GoLink& head, GoRootCvm* owner) {
  GoLink* newHead = owner ? owner->Users() : nullptr;
  // Oldest first, so the moved users keep their order behind the new owner's own.
  while (!head.IsEmpty()) {
    auto* use = static_cast<GoUseDef*>(head.Prev());
    use->GoLink::Unlink();
    use->target_ = owner;
    if (newHead) use->LinkAfter(newHead);
  }
}

void GoForgetTarget(GoLink& head) {
  for (GoLink* link = head.Next(); link != &head; link = link->Next()) static_cast<GoUseDef*>(link)->target_ = nullptr;
}
