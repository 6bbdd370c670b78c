// The intrusive node of a circular doubly linked ring. An owner embeds one GoLink as the head
// of the ring of everything that refers to it (a label's users, a switch table's cases), so a
// user unlinks itself in constant time without a search and without allocation.
#pragma once

class GoLink {
public:
  GoLink() : next_(this), prev_(this) {}
  GoLink(const GoLink&) = delete;
  GoLink& operator=(const GoLink&) = delete;
  // Leaves the ring: destroying a head detaches it and the other elements stay linked.
  virtual ~GoLink() { Unlink(); }

  GoLink* Next() const { return next_; }
  GoLink* Prev() const { return prev_; }
  // True on a head whose ring holds nothing else.
  bool IsEmpty() const { return prev_ == this; }
  // Harmless on a ring of one.
  void Unlink();
  // Puts this node, which must be alone, directly after `head` in next order.
  void LinkAfter(GoLink* head);
  // Puts this node, which must be alone, directly before `head` in next order.
  void LinkBefore(GoLink* head);

private:
  GoLink* next_;
  GoLink* prev_;
};

// A walk of a ring from its head, oldest attached element first (along prev).
class GoLinkIterator {
public:
  GoLinkIterator() = default;
  explicit GoLinkIterator(const GoLink* head) : head_(head), current_(head->IsEmpty() ? nullptr : head->Prev()) {}

  // The current element, or null at the end.
  GoLink* Current() const { return current_; }
  // Answers the current element and moves on; null at the end.
  GoLink* Next();
  void Clear() { head_ = current_ = nullptr; }

private:
  const GoLink* head_ = nullptr;
  GoLink* current_ = nullptr;
};
