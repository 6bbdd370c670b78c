// A node of a tree over basic blocks: the dominator and post-dominator trees and the loop
// nesting tree are made of them. A node knows its block, its parent, its children and an order
// number that grows towards the root, so that the meeting point of two nodes is found by
// climbing from the one with the smaller number. Deleting a node deletes its subtree, without
// recursion.
#pragma once

#include <cstdint>
#include <vector>

// "Already inserted": a node is linked into its parent's children once.
[[noreturn]] void CgBlockTreeAlreadyInserted(const char* origin);

template <class Block>
class CgBlockTree {
 public:
  CgBlockTree(Block* block, int32_t order) : block_(block), order_(order) {}
  CgBlockTree(const CgBlockTree&) = delete;
  CgBlockTree& operator=(const CgBlockTree&) = delete;
  virtual ~CgBlockTree() {
    std::vector<CgBlockTree*> pending;
    for (CgBlockTree* child = firstChild_; child; child = child->nextSibling_) pending.push_back(child);
    while (!pending.empty()) {
      CgBlockTree* node = pending.back();
      pending.pop_back();
      for (CgBlockTree* child = node->firstChild_; child; child = child->nextSibling_) pending.push_back(child);
      node->firstChild_ = nullptr;
      delete node;
    }
  }

  Block* TheBlock() const { return block_; }
  CgBlockTree* Parent() const { return parent_; }
  CgBlockTree* FirstChild() const { return firstChild_; }
  CgBlockTree* NextSibling() const { return nextSibling_; }
  int32_t Order() const { return order_; }

  // Names the parent without entering the node among its children.
  void AttachToParent(CgBlockTree* parent) {
    if (nextSibling_) CgBlockTreeAlreadyInserted("BlockTree::attach_to_parent");
    parent_ = parent;
  }
  // Enters the node at the front of its parent's children.
  void InsertIntoParent() {
    if (nextSibling_) CgBlockTreeAlreadyInserted("BlockTree::insert child");
    nextSibling_ = parent_->firstChild_;
    parent_->firstChild_ = this;
  }
  void ReverseChildren() {
    CgBlockTree* reversed = nullptr;
    while (CgBlockTree* child = firstChild_) {
      firstChild_ = child->nextSibling_;
      child->nextSibling_ = reversed;
      reversed = child;
    }
    firstChild_ = reversed;
  }

  // Whether `node` is this node or lies below it.
  bool Contains(const CgBlockTree* node) const {
    for (const CgBlockTree* up = node; up && up->order_ <= order_; up = up->parent_)
      if (up == this) return true;
    return false;
  }
  // The nearest node above or at both; null when they lie in different trees.
  static CgBlockTree* CommonAncestor(CgBlockTree* a, CgBlockTree* b) {
    while (a && b && a != b) {
      if (a->order_ < b->order_)
        a = a->parent_;
      else
        b = b->parent_;
    }
    return a == b ? a : nullptr;
  }

 protected:
  void SetOrder(int32_t order) { order_ = order; }

 private:
  Block* block_;
  CgBlockTree* parent_ = nullptr;
  CgBlockTree* firstChild_ = nullptr;
  CgBlockTree* nextSibling_ = nullptr;
  int32_t order_;
};
