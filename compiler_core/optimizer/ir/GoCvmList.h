// The circular statement list of a block, held by its first root, with iterators whose end
// is null. Roots move between lists only through these operations and GoRootCvm's own.
#pragma once

class GoRootCvm;
class GoCvm;
class GoCvmList;

class GoCvmIterator {
public:
  GoCvmIterator(const GoCvmList* list, GoRootCvm* current) : list_(list), current_(current) {}
  GoRootCvm* Current() const { return current_; }
  const GoCvmList* List() const { return list_; }
  bool operator==(const GoCvmIterator&) const = default;

private:
  friend class GoCvmList;
  const GoCvmList* list_;
  GoRootCvm* current_;
};

class GoCvmList {
public:
  GoCvmList() = default;
  GoCvmList(const GoCvmList&) = delete;
  GoCvmList& operator=(const GoCvmList&) = delete;
  // Deletes the roots still in the list.
  ~GoCvmList();
  void Clear();

  GoRootCvm* First() const { return first_; }
  bool IsEmpty() const { return first_ == nullptr; }

  // Appends the chain of `root` at the end.
  void Splice(GoCvm* root);
  // Makes the whole chain that `head` heads the list's roots; the list must be empty.
  void TakeChain(GoRootCvm* head);
  // Links the chain before the iterator's root (appends at the end); the first root stays first.
  void InsertBefore(const GoCvmIterator& at, GoCvm* root);
  // Links the chain after the iterator's root (appends at the end); answers the root.
  GoRootCvm* InsertAfter(const GoCvmIterator& at, GoCvm* root);
  // Moves the roots [from, to) of `other` to the end of this list; `from` then belongs here.
  void Append(GoCvmList& other, GoCvmIterator& from, const GoCvmIterator& to);
  // Unlinks the first root and answers it; null for an empty list.
  GoRootCvm* TakeFirst();
  // Unlinks and deletes the iterator's root; the iterator becomes the end.
  void Delete(GoCvmIterator& at);
  void Delete(GoCvmIterator& from, const GoCvmIterator& to);

  GoCvmIterator Begin() const { return GoCvmIterator(this, first_); }
  GoCvmIterator End() const { return GoCvmIterator(this, nullptr); }
  GoCvmIterator IteratorNext(const GoCvmIterator& at) const;

private:
  friend class GoRootCvm;
  GoRootCvm* CheckedChain(GoCvm* root) const;
  void CheckOwn(const GoCvmIterator& at, const char* place) const;
  // Takes `root` out, moving the first root on when it was the first.
  void UnlinkRoot(GoRootCvm* root);

  GoRootCvm* first_ = nullptr;
};
