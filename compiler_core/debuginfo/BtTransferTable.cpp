// Transfer tables: the per-thread lists of one out-flow, their edits and their composition.
#include "compiler_core/debuginfo/BtTransferTable.h"

#include <algorithm>

const BtTransferList* BtTransferTable::Find(const EbkBtThread* thread) const {
  auto found = entries_.find(thread);
  return found == entries_.end() ? nullptr : &found->second;
}

BtTransferList& BtTransferTable::Get(const EbkBtThread* thread) { return entries_[thread]; }

void BtTransferTable::EnsureDefault() {
  if (entries_.empty()) entries_.emplace(nullptr, BtTransferList());
}

void BtTransferTable::Set(const BtTransferList& list) {
  EnsureDefault();
  entries_.begin()->second = list;
}

void BtTransferTable::AddPair(const BtCell* value, const BtCell* location) {
  EnsureDefault();
  ForEach([&](BtTransferList& list) { list.AddPair(value, location); });
}

void BtTransferTable::AdjustFrameSize(OgCfiFrameRef frame, int32_t delta) {
  EnsureDefault();
  ForEach([&](BtTransferList& list) { list.AdjustFrameSize(frame, delta); });
}

void BtTransferTable::SetFrameValid(OgCfiFrameRef frame, bool valid) {
  EnsureDefault();
  ForEach([&](BtTransferList& list) { list.SetFrameValid(frame, valid); });
}

void BtTransferTable::RemovePairsWithValue(const BtCell* value) {
  ForEach([&](BtTransferList& list) { list.RemovePairsWithValue(value); });
}

void BtTransferTable::RemovePairsWithLocation(const BtCell* location) {
  ForEach([&](BtTransferList& list) { list.RemovePairsWithLocation(location); });
}

void BtTransferTable::RedirectValue(const BtCell* location, const BtCell* value) {
  ForEach([&](BtTransferList& list) { list.RedirectValue(location, value); });
}

void BtTransferTable::RedirectLocation(const BtCell* value, const BtCell* location) {
  ForEach([&](BtTransferList& list) { list.RedirectLocation(value, location); });
}

void BtTransferTable::ReplacePair(const BtCell* value, const BtCell* location, const BtCell* newValue,
                                  const BtCell* newLocation) {
  ForEach([&](BtTransferList& list) { list.ReplacePair(value, location, newValue, newLocation); });
}

void BtTransferTable::ShiftFrameCells(OgCfiFrameRef frame, int32_t bound, bool above, int32_t delta, BtCellPool& pool) {
  ForEach([&](BtTransferList& list) { list.ShiftFrameCells(frame, bound, above, delta, pool); });
}

void BtTransferTable::Restrict(const BtTransferList::CellSet& values, const BtTransferList::CellSet& locations,
                               const BtTransferList::FrameSet& frames) {
  ForEach([&](BtTransferList& list) { list.Restrict(values, locations, frames); });
}

void BtTransferTable::Merge(const BtTransferTable& other) {
  for (const auto& [thread, list] : other.entries_) entries_[thread] = list;
}

void BtTransferTable::Rename(const EbkBtThread* oldThread, const EbkBtThread* newThread) {
  auto found = entries_.find(oldThread);
  if (found == entries_.end()) return;
  BtTransferList list = found->second;
  entries_.erase(found);
  entries_[newThread] = list;
}

void BtTransferTable::RenameThreads(const std::map<const EbkBtThread*, const EbkBtThread*, EbkBtThreadLess>& oldToNew) {
  for (const auto& [oldThread, newThread] : oldToNew) Rename(oldThread, newThread);
}

void BtTransferTable::RenameThreads(const std::vector<const EbkBtThread*>& oldThreads,
                                    const std::vector<const EbkBtThread*>& newThreads) {
  size_t count = std::min(oldThreads.size(), newThreads.size());
  for (size_t index = 0; index < count; ++index) Rename(oldThreads[index], newThreads[index]);
}

void BtTransferTable::DropThreads(const std::vector<const EbkBtThread*>& threads) {
  std::erase_if(entries_, [&](const auto& entry) {
    return std::find(threads.begin(), threads.end(), entry.first) != threads.end();
  });
}

void BtTransferTable::DropOtherOutlineThreads(const EbkBtThread* thread) {
  std::erase_if(entries_, [&](const auto& entry) {
    return entry.first && entry.first != thread && entry.first->GetKind() == EbkBtThread::kOutline;
  });
}

void BtTransferTable::CopyToThread(const EbkBtThread* fromThread, const EbkBtThread* toThread) {
  auto found = entries_.find(fromThread);
  if (found != entries_.end()) {
    BtTransferList list = found->second;
    entries_[toThread] = list;
  }
  DropOtherOutlineThreads(toThread);
}

void BtTransferTable::SpreadDefault(const ThreadSet& threads) {
  auto found = entries_.find(nullptr);
  if (found == entries_.end()) return;
  BtTransferList list = found->second;
  entries_.erase(found);
  for (const EbkBtThread* thread : threads) entries_[thread] = list;
}

BtTransferTable::ThreadSet BtTransferTable::Threads() const {
  ThreadSet threads;
  if (HasDefault()) return threads;
  for (const auto& entry : entries_) threads.insert(entry.first);
  return threads;
}

bool BtTransferTable::AllEntriesAreBareCalls() const {
  return std::all_of(entries_.begin(), entries_.end(), [](const auto& entry) {
    const BtTransferList& list = entry.second;
    return list.Calls() && !list.HasFrameChanges() && list.PairCount() == 0;
  });
}

BtTransferTable BtTransferTable::Compose(const BtTransferTable& first, const BtTransferTable& second) {
  // A table without entries changes nothing: spreading the other's default over its threads,
  // of which it has none, would lose the other's lists.
  if (first.IsEmpty()) return second;
  if (second.IsEmpty()) return first;
  BtTransferTable result;
  const BtTransferList* firstDefault = first.Find(nullptr);
  const BtTransferList* secondDefault = second.Find(nullptr);
  if (firstDefault && secondDefault) {
    result.entries_.emplace(nullptr, BtTransferList::Compose(*firstDefault, *secondDefault));
  } else if (firstDefault) {
    for (const auto& [thread, list] : second.entries_)
      result.entries_.emplace(thread, BtTransferList::Compose(*firstDefault, list));
  } else if (secondDefault) {
    for (const auto& [thread, list] : first.entries_)
      result.entries_.emplace(thread, BtTransferList::Compose(list, *secondDefault));
  } else {
    for (const auto& [thread, list] : first.entries_) {
      const BtTransferList* other = second.Find(thread);
      result.entries_.emplace(thread, other ? BtTransferList::Compose(list, *other) : list);
    }
    for (const auto& [thread, list] : second.entries_) result.entries_.emplace(thread, list);
  }
  return result;
}

bool operator==(const BtTransferTable& a, const BtTransferTable& b) {
  if (a.entries_.size() != b.entries_.size()) return false;
  return std::all_of(a.entries_.begin(), a.entries_.end(), [&](const auto& entry) {
    const BtTransferList* other = b.Find(entry.first);
    return other && *other == entry.second;
  });
}
