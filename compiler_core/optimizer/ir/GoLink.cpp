// Ring surgery for GoLink.
#include "compiler_core/optimizer/ir/GoLink.h"

#include "compiler_core/optimizer/ir/GoRootNodes.h"
#include "compiler_core/optimizer/ir/GoUseDef.h"

void GoLink::Unlink() {
  next_->prev_ = prev_;
  prev_->next_ = next_;
  next_ = prev_ = this;
}

void GoLink::InsertAfter(GoLink* element) {
  Unlink();
  next_ = element->next_;
  prev_ = element;
  element->next_->prev_ = this;
  element->next_ = this;
}

// Leaves first: the element may be the ring's last already.
void GoLink::Append(GoLink* head) {
  Unlink();
  InsertAfter(head->prev_);
}

GoLink* GoLink::Join(GoLink* x) {
  if (!x) return nullptr;
  GoLink* last = x->prev_;
  GoLink* before = prev_;
  before->next_ = x;
  x->prev_ = before;
  last->next_ = this;
  prev_ = last;
  return x;
}

void GoLink::MoveUsesTo(GoRootCvm* owner) {
  for (GoLink* link = next_; link != this; link = link->next_) static_cast<GoUseDef*>(link)->root_ = owner;
  GoLink* ring = owner ? owner->Users() : nullptr;
  if (ring == this) return;
  if (!ring) {
    Unlink();
    return;
  }
  if (IsEmpty()) return;
  GoLink* first = next_;
  Unlink();
  ring->Join(first);
}

GoLink* GoLinkIterator::Next() {
  GoLink* answer = current_;
  if (!answer) return nullptr;
  GoLink* following = answer->Next();
  current_ = following == head_ ? nullptr : following;
  return answer;
}
