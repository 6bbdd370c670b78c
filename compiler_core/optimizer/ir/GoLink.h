// The intrusive node of a circular doubly linked ring. An owner embeds one GoLink as the head
// of the ring of everything that refers to it (a label's users, a switch table's cases), so a
// user unlinks itself in constant time without a search and without allocation. A walk starts
// at head.next and ends back at the head, so it meets the elements in the order they were
// appended.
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
  bool IsEmpty() const { return next_ == this; }
  // Harmless on a ring of one.
  void Unlink();
  // Leaves its ring, then follows `element` of another ring.
  void InsertAfter(GoLink* element);
  // Leaves its ring, then goes last in the ring of `head`.
  void Append(GoLink* head);
  // Takes `x` and the whole chain from x round to x.prev into this ring, directly before this
  // element; answers x (null does nothing).
  GoLink* Join(GoLink* x);
  // Called on a target's ring of users: every user's target becomes `owner`, and unless the
  // owner is this ring's own owner, the users move to the end of the owner's ring (with a
  // null owner they stay linked among themselves and the head is left alone).
  void MoveUsesTo(class GoRootCvm* owner);

private:
  GoLink* next_;
  GoLink* prev_;
};

// A walk of a ring from its head, in append order.
class GoLinkIterator {
public:
  GoLinkIterator() = default;
  explicit GoLinkIterator(const GoLink* head) { Begin(head); }

  void Begin(const GoLink* head) {
    head_ = head;
    current_ = head->IsEmpty() ? nullptr : head->Next();
  }
  // The current element, or null at the end.
  GoLink* Current() const { return current_; }
  // Answers the current element and moves on; null at the end.
  GoLink* Next();
  void Clear() { head_ = current_ = nullptr; }

private:
  const GoLink* head_ = nullptr;
  GoLink* current_ = nullptr;
};
