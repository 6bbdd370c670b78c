// Intrusive doubly linked lists of tracker objects: EctNode<K> is the pair of links a K carries
// (K derives from it), EctNodeList<K> the first and last of one list. The hash buckets of the
// value numbers and the chain lists of the def-use analysis are such lists.
#pragma once

template <class K>
class EctNode {
public:
  EctNode() = default;
  // A copy is on no list.
  EctNode(const EctNode&) {}
  EctNode& operator=(const EctNode&) = delete;
  // Joins the neighbours; the list's first and last are its owner's to mend first.
  virtual ~EctNode() { Unlink(); }

  K* Next() const { return next_; }
  K* Prev() const { return prev_; }
  bool HasNeighbour() const { return next_ || prev_; }

  void Unlink() {
    if (prev_) prev_->EctNode<K>::next_ = next_;
    if (next_) next_->EctNode<K>::prev_ = prev_;
    next_ = prev_ = nullptr;
  }

private:
  template <class>
  friend class EctNodeList;

  K* next_ = nullptr;
  K* prev_ = nullptr;
};

template <class K>
class EctNodeList {
public:
  EctNodeList() = default;
  // Copies both ends; used only to fill tables with empty lists.
  EctNodeList(const EctNodeList&) = default;
  EctNodeList& operator=(const EctNodeList&) = default;
  // Destroys every node still on the list, from first to last.
  virtual ~EctNodeList() {
    while (K* node = first_) {
      Remove(node);
      delete node;
    }
  }

  K* First() const { return first_; }
  K* Last() const { return last_; }
  bool Empty() const { return first_ == nullptr; }

  void Append(K* node) {
    EctNode<K>* links = node;
    links->prev_ = last_;
    links->next_ = nullptr;
    if (last_) static_cast<EctNode<K>*>(last_)->next_ = node;
    else first_ = node;
    last_ = node;
  }

  // Takes the node off the list; a node on no list stays as it is.
  void Remove(EctNode<K>* node) {
    if (node == static_cast<EctNode<K>*>(first_)) first_ = node->next_;
    if (node == static_cast<EctNode<K>*>(last_)) last_ = node->prev_;
    node->Unlink();
  }

private:
  K* first_ = nullptr;
  K* last_ = nullptr;
};
