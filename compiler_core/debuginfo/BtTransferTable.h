// The transfer lists of one out-flow of one code node: a list per bt thread, or one default
// list (under the null thread) that holds for every thread until it is spread over the
// threads that run through the node.
#pragma once

#include "compiler_core/debuginfo/BtTransferList.h"
#include "compiler_core/debuginfo/EbkBtThread.h"

#include <map>
#include <set>
#include <vector>

class BtTransferTable {
public:
  using Entries = std::map<const EbkBtThread*, BtTransferList, EbkBtThreadLess>;
  using ThreadSet = std::set<const EbkBtThread*, EbkBtThreadLess>;

  bool IsEmpty() const { return entries_.empty(); }
  const Entries& GetEntries() const { return entries_; }
  bool HasDefault() const { return entries_.contains(nullptr); }

  // Null when the table holds nothing for exactly that thread.
  const BtTransferList* Find(const EbkBtThread* thread) const;
  // The thread's list, made empty when the table has none for it.
  BtTransferList& Get(const EbkBtThread* thread);
  void EnsureDefault();
  // The first entry becomes the list.
  void Set(const BtTransferList& list);

  // Into every entry, after making a default one in an empty table.
  void AddPair(const BtCell* value, const BtCell* location);
  void AdjustFrameSize(OgCfiFrameRef frame, int32_t delta);
  void SetFrameValid(OgCfiFrameRef frame, bool valid);

  // Into every entry.
  void RemovePairsWithValue(const BtCell* value);
  void RemovePairsWithLocation(const BtCell* location);
  void RedirectValue(const BtCell* location, const BtCell* value);
  void RedirectLocation(const BtCell* value, const BtCell* location);
  void ReplacePair(const BtCell* value, const BtCell* location, const BtCell* newValue, const BtCell* newLocation);
  void ShiftFrameCells(OgCfiFrameRef frame, int32_t bound, bool above, int32_t delta, BtCellPool& pool);
  void Restrict(const BtTransferList::CellSet& values, const BtTransferList::CellSet& locations,
                const BtTransferList::FrameSet& frames);

  // The other's entries replace those of the same thread.
  void Merge(const BtTransferTable& other);
  void RenameThreads(const std::map<const EbkBtThread*, const EbkBtThread*, EbkBtThreadLess>& oldToNew);
  // The two lists are walked in step.
  void RenameThreads(const std::vector<const EbkBtThread*>& oldThreads, const std::vector<const EbkBtThread*>& newThreads);
  void DropThreads(const std::vector<const EbkBtThread*>& threads);
  // Erases the entries of the other outline threads.
  void DropOtherOutlineThreads(const EbkBtThread* thread);
  void CopyToThread(const EbkBtThread* fromThread, const EbkBtThread* toThread);
  // A default entry becomes one entry per given thread.
  void SpreadDefault(const ThreadSet& threads);
  // Empty while a default entry stands for all threads.
  ThreadSet Threads() const;
  // Every entry only makes calls (true for an empty table).
  bool AllEntriesAreBareCalls() const;

  static BtTransferTable Compose(const BtTransferTable& first, const BtTransferTable& second);
  friend bool operator==(const BtTransferTable& a, const BtTransferTable& b);

private:
  // The old thread's entry, when it has one, moves to the new thread.
  void Rename(const EbkBtThread* oldThread, const EbkBtThread* newThread);
  template <class Edit>
  void ForEach(Edit edit) {
    for (auto& [thread, list] : entries_) edit(list);
  }

  Entries entries_;
};
