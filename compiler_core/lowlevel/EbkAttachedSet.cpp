// Deep copies, equality, the growing transfer record of the sets attached to code nodes, and
// the merge of a call's set with its return's.
#include "compiler_core/lowlevel/EbkAttachedSet.h"

EbkAttachedSet& EbkAttachedSet::operator=(const EbkAttachedSet& other) {
  if (this == &other) return *this;
  transfers_ = other.transfers_;
  map_ = other.map_ ? std::make_unique<Map>(*other.map_) : nullptr;
  return *this;
}

EbkAttachedSet::Map& EbkAttachedSet::Edit() {
  if (!map_) map_ = std::make_unique<Map>();
  return *map_;
}

void EbkAttachedSet::AppendTransfer(const BtTransferList& list) {
  if (list.IsEmpty()) return;
  BtTransferTable next;
  next.Set(list);
  transfers_ = transfers_.IsEmpty() ? next : BtTransferTable::Compose(transfers_, next);
  // Changes that cancel leave nothing to record, as if no code had touched the frame.
  const BtTransferTable::Entries& entries = transfers_.GetEntries();
  if (entries.size() == 1 && entries.begin()->first == nullptr && entries.begin()->second.IsEmpty())
    transfers_ = BtTransferTable();
}

bool operator==(const EbkAttachedSet& a, const EbkAttachedSet& b) {
  if (!(a.transfers_ == b.transfers_)) return false;
  const bool noMapA = !a.map_ || a.map_->empty(), noMapB = !b.map_ || b.map_->empty();
  if (noMapA || noMapB) return noMapA && noMapB;
  return *a.map_ == *b.map_;
}

EbkAttachedSet EbkMergeCallAndReturn(const EbkAttachedSet& call, const EbkAttachedSet& ret) {
  if (call.IsEmpty()) return ret;
  if (ret.IsEmpty()) return call;
  EbkAttachedSet merged = call;
  merged.EditTransfers() = BtTransferTable::Compose(call.Transfers(), ret.Transfers());
  if (!ret.Entries() || ret.Entries()->empty()) return merged;
  // The merged node is the call's instruction, so its operands are the call's; the return
  // adds what the call does not say.
  EbkAttachedSet::Map& entries = merged.Edit();
  for (const auto& [key, location] : *ret.Entries()) {
    auto [at, added] = entries.try_emplace(key, location);
    if (!added && EbkIsTrivialLocation(at->second)) at->second = location;
  }
  return merged;
}
