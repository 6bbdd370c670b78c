// Statement lists: the root links of GoRootCvm and the list object that holds the first root.
#include "compiler_core/optimizer/ir/GoCvmList.h"

#include "compiler_core/optimizer/ir/GoBlock.h"
#include "compiler_core/optimizer/ir/GoFailures.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"

GoRootCvm::~GoRootCvm() { Unlink(); }

void GoRootCvm::SpliceChainAfter(GoRootCvm* a, GoRootCvm* first) {
  GoRootCvm* last = first->prev_;
  GoRootCvm* after = a->next_;
  a->next_ = first;
  first->prev_ = a;
  last->next_ = after;
  after->prev_ = last;
}

void GoRootCvm::InsertAfter(GoRootCvm* r) {
  SpliceChainAfter(r, this);
  block_ = r->block_;
}

void GoRootCvm::LinkAfter(GoCvm* n) { SpliceChainAfter(n->RootCvm(), this); }

void GoRootCvm::InsertBefore(GoRootCvm* r) {
  GoRootCvm* predecessor = r->prev_;
  SpliceChainAfter(predecessor, this);
  block_ = predecessor->block_;
}

void GoRootCvm::SpliceBefore(GoCvm* n) { SpliceChainAfter(prev_, n->RootCvm()); }

void GoRootCvm::Unlink() {
  // A block's list must not keep a root that leaves it as its first.
  if (block_ && block_->Roots().first_ == this) block_->Roots().first_ = next_ == this ? nullptr : next_;
  next_->prev_ = prev_;
  prev_->next_ = next_;
  next_ = prev_ = this;
}

void GoRootCvm::Remove(GoRootCvm** result) {
  Unlink();
  if (result) *result = nullptr;
}

void GoRootCvm::ReplaceWith(GoRootCvm* r) {
  GoRootCvm* predecessor = prev_;
  const bool alone = predecessor == this;
  Unlink();
  if (alone) return;
  SpliceChainAfter(predecessor, r);
  r->block_ = predecessor->block_;
}

GoCvmList::~GoCvmList() { Clear(); }

namespace {

// Deleting one sync of an inlined call deletes the call's other syncs, wherever they stand.
bool InInlinedCallGroup(GoRootCvm* root) {
  GoSyncCvm* sync = root->AsSync();
  return sync && (sync->AsSyncInlineCall() || sync->InlineOwner());
}

}  // namespace

// The list is emptied around a root that no other deletion takes along; a list of nothing but
// one inlined call's syncs goes root by root.
void GoCvmList::Clear() {
  GoRootCvm* anchor = first_;
  if (!anchor) return;
  while (InInlinedCallGroup(anchor) && anchor->Next() != first_) anchor = anchor->Next();
  if (InInlinedCallGroup(anchor)) {
    while (first_) {
      GoRootCvm* root = first_;
      UnlinkRoot(root);
      delete root;
    }
    return;
  }
  first_ = anchor;
  while (anchor->Next() != anchor) delete anchor->Next();
  first_ = nullptr;
  delete anchor;
}

GoRootCvm* GoCvmList::CheckedChain(GoCvm* root) const {
  if (root->IsInserted()) GoInternalError("GoCvmList::Insert", "CVM already inserted");
  return root->RootCvm();
}

void GoCvmList::CheckOwn(const GoCvmIterator& at, const char* place) const {
  if (at.list_ != this) GoInternalError(place, "Iterator into wrong list");
}

void GoCvmList::UnlinkRoot(GoRootCvm* root) {
  if (root == first_) first_ = root->Next() == root ? nullptr : root->Next();
  root->Unlink();
}

void GoCvmList::Splice(GoCvm* root) {
  GoRootCvm* chain = CheckedChain(root);
  if (!first_) {
    first_ = chain;
    return;
  }
  GoRootCvm::SpliceChainAfter(first_->Prev(), chain);
}

void GoCvmList::TakeChain(GoRootCvm* head) {
  if (first_) GoInternalError("GoCvmList::TakeChain", "List not empty");
  first_ = head;
}

void GoCvmList::InsertBefore(const GoCvmIterator& at, GoCvm* root) {
  CheckOwn(at, "GoCvmList::InsertBefore");
  if (!at.current_) return Splice(root);
  GoRootCvm* chain = CheckedChain(root);
  GoRootCvm::SpliceChainAfter(at.current_->Prev(), chain);
}

GoRootCvm* GoCvmList::InsertAfter(const GoCvmIterator& at, GoCvm* root) {
  CheckOwn(at, "GoCvmList::InsertAfter");
  GoRootCvm* chain = root->RootCvm();
  if (!at.current_) {
    Splice(root);
    return chain;
  }
  CheckedChain(root);
  GoRootCvm::SpliceChainAfter(at.current_, chain);
  return chain;
}

void GoCvmList::Append(GoCvmList& other, GoCvmIterator& from, const GoCvmIterator& to) {
  other.CheckOwn(from, "GoCvmList::Append");
  other.CheckOwn(to, "GoCvmList::Append");
  GoRootCvm* root = from.current_;
  while (root && root != to.current_) {
    GoCvmIterator next = other.IteratorNext(GoCvmIterator(&other, root));
    other.UnlinkRoot(root);
    Splice(root);
    root = next.current_;
  }
  from.list_ = this;
}

GoRootCvm* GoCvmList::TakeFirst() {
  GoRootCvm* root = first_;
  if (root) UnlinkRoot(root);
  return root;
}

void GoCvmList::Delete(GoCvmIterator& at) {
  CheckOwn(at, "GoCvmList::Delete");
  if (GoRootCvm* root = at.current_) {
    UnlinkRoot(root);
    delete root;
  }
  at.current_ = nullptr;
}

void GoCvmList::Delete(GoCvmIterator& from, const GoCvmIterator& to) {
  CheckOwn(from, "GoCvmList::Delete");
  CheckOwn(to, "GoCvmList::Delete");
  GoRootCvm* root = from.current_;
  while (root && root != to.current_) {
    GoRootCvm* next = IteratorNext(GoCvmIterator(this, root)).current_;
    UnlinkRoot(root);
    delete root;
    root = next;
  }
  from.current_ = nullptr;
}

GoCvmIterator GoCvmList::IteratorNext(const GoCvmIterator& at) const {
  GoRootCvm* next = at.current_ ? at.current_->Next() : nullptr;
  return GoCvmIterator(this, next == first_ ? nullptr : next);
}
