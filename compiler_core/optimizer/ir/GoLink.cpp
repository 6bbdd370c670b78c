// Ring surgery for GoLink.
#include "compiler_core/optimizer/ir/GoLink.h"

#include <cassert>

void GoLink::Unlink() {
  next_->prev_ = prev_;
  prev_->next_ = next_;
  next_ = prev_ = this;
}

void GoLink::LinkAfter(GoLink* head) {
  assert(next_ == this && "GoLink::LinkAfter of a linked node");
  next_ = head->next_;
  prev_ = head;
  head->next_->prev_ = this;
  head->next_ = this;
}

void GoLink::LinkBefore(GoLink* head) {
  assert(next_ == this && "GoLink::LinkBefore of a linked node");
  prev_ = head->prev_;
  next_ = head;
  head->prev_->next_ = this;
  head->prev_ = this;
}

GoLink* GoLinkIterator::Next() {
  GoLink* answer = current_;
  if (!answer) return nullptr;
  GoLink* following = answer->Prev();
  current_ = following == head_ ? nullptr : following;
  return answer;
}
