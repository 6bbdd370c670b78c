// An intrusive doubly linked list node that unlinks itself when it is destroyed.
#pragma once

template <class T>
class CgLinkedListNode {
 public:
  CgLinkedListNode() = default;
  CgLinkedListNode(const CgLinkedListNode&) = delete;
  CgLinkedListNode& operator=(const CgLinkedListNode&) = delete;
  virtual ~CgLinkedListNode() { Unlink(); }

  T* Previous() const { return previous_; }
  T* Next() const { return next_; }
  // Puts this node behind `node`.
  void LinkAfter(T* node) {
    Unlink();
    previous_ = node;
    next_ = node->next_;
    if (next_) next_->previous_ = static_cast<T*>(this);
    node->next_ = static_cast<T*>(this);
  }
  void Unlink() {
    if (previous_) previous_->next_ = next_;
    if (next_) next_->previous_ = previous_;
    previous_ = next_ = nullptr;
  }

 private:
  T* previous_ = nullptr;
  T* next_ = nullptr;
};
