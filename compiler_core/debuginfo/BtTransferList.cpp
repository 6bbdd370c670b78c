// Transfer lists: copy-on-write edits, composition, equality and the printed form.
#include "compiler_core/debuginfo/BtTransferList.h"

#include "compiler_core/debuginfo/BtCellPool.h"
#include "compiler_core/parser/tqf_specific/debug/DiCall.h"
#include "compiler_core/util/FatalGeneralError.h"

#include <algorithm>
#include <ostream>

namespace {

struct CellLess {
  bool operator()(const BtCell* a, const BtCell* b) const { return BtCellLess(*a, *b); }
};

}  // namespace

BtTransferList::BtTransferList() {
  // One empty contents for every list that was never changed; the extra holder keeps it alive.
  static const GeRcPtr<Impl> empty(new Impl);
  impl_ = empty;
}

BtTransferList::Impl& BtTransferList::Edit() {
  if (impl_->IsShared()) impl_ = GeRcPtr<Impl>(new Impl(*impl_));
  return *impl_;
}

bool BtTransferList::IsEmpty() const { return impl_->pairs.empty() && !HasFrameChanges() && !impl_->calls; }

int32_t BtTransferList::FrameSizeChange(OgCfiFrameRef frame) const {
  auto found = impl_->frameSizes.find(frame);
  return found == impl_->frameSizes.end() ? 0 : found->second;
}

bool BtTransferList::FrameValidity(OgCfiFrameRef frame, bool& valid) const {
  auto found = impl_->validity.find(frame);
  if (found == impl_->validity.end()) return false;
  valid = found->second;
  return true;
}

void BtTransferList::AddPair(const BtCell* value, const BtCell* location) { Edit().pairs.push_back({value, location}); }

void BtTransferList::AdjustFrameSize(OgCfiFrameRef frame, int32_t delta) {
  if (delta == 0) return;
  auto& sizes = Edit().frameSizes;
  auto entry = sizes.try_emplace(frame, 0).first;
  entry->second += delta;
  if (entry->second == 0) sizes.erase(entry);
}

void BtTransferList::SetFrameValid(OgCfiFrameRef frame, bool valid) { Edit().validity[frame] = valid; }
void BtTransferList::SetCalls(DiCall* calls) { Edit().calls = calls; }

void BtTransferList::RemovePairsWithValue(const BtCell* value) {
  std::erase_if(Edit().pairs, [value](const Pair& pair) { return pair.value == value; });
}

void BtTransferList::RemovePairsWithLocation(const BtCell* location) {
  std::erase_if(Edit().pairs, [location](const Pair& pair) { return pair.location == location; });
}

void BtTransferList::RedirectValue(const BtCell* location, const BtCell* value) {
  for (Pair& pair : Edit().pairs)
    if (pair.location == location) pair.value = value;
}

void BtTransferList::RedirectLocation(const BtCell* value, const BtCell* location) {
  for (Pair& pair : Edit().pairs)
    if (pair.value == value) pair.location = location;
}

void BtTransferList::ReplacePair(const BtCell* value, const BtCell* location, const BtCell* newValue,
                                 const BtCell* newLocation) {
  for (Pair& pair : Edit().pairs)
    if (pair.value == value && pair.location == location) pair = {newValue, newLocation};
}

void BtTransferList::ShiftFrameCells(OgCfiFrameRef frame, int32_t bound, bool above, int32_t delta, BtCellPool& pool) {
  auto concerned = [&](const BtCell* cell) { return above ? cell->offset > bound : cell->offset < bound; };
  for (Pair& pair : Edit().pairs) {
    const BtCell* value = pair.value;
    if (value->IsFrameCellOf(frame) && concerned(value))
      pair.value = pool.FrameCell(frame, value->offset + delta, value->size);
    else if (value->IsFrameAddressOf(frame) && concerned(value))
      pair.value = pool.FrameAddress(frame, value->offset + delta);
    const BtCell* location = pair.location;
    if (location->IsFrameCellOf(frame) && concerned(location))
      pair.location = pool.FrameCell(frame, location->offset + delta, location->size);
  }
}

void BtTransferList::Restrict(const CellSet& values, const CellSet& locations, const FrameSet& frames) {
  Impl& impl = Edit();
  std::erase_if(impl.pairs,
                [&](const Pair& pair) { return !values.contains(pair.value) && !locations.contains(pair.location); });
  std::erase_if(impl.frameSizes, [&](const auto& entry) { return !frames.contains(entry.first); });
  std::erase_if(impl.validity, [&](const auto& entry) { return !frames.contains(entry.first); });
}

BtTransferList BtTransferList::Compose(const BtTransferList& first, const BtTransferList& second) {
  // What the first list leaves in each place it writes.
  std::map<const BtCell*, const BtCell*, CellLess> written;
  for (const Pair& pair : first.Pairs()) {
    if (pair.value->IsValue()) FatalGeneralError("BtTransferList::Compose: the first list assigns a value cell");
    if (!written.emplace(pair.location, pair.value).second)
      FatalGeneralError("BtTransferList::Compose: the first list writes one place twice");
  }

  BtTransferList result;
  Impl& impl = result.Edit();
  std::set<const BtCell*, CellLess> passed;    // places the second list read back
  std::set<const BtCell*, CellLess> rewritten;  // places the second list writes
  for (const Pair& pair : second.Pairs()) {
    rewritten.insert(pair.location);
    auto found = pair.value->IsValue() ? written.end() : written.find(pair.value);
    if (found == written.end()) {
      impl.pairs.push_back(pair);
      continue;
    }
    passed.insert(pair.value);
    if (pair.location != found->second) impl.pairs.push_back({found->second, pair.location});
  }
  // A place the second list writes again keeps the second value only.
  for (const auto& [location, value] : written)
    if (!passed.contains(location) && !rewritten.contains(location)) impl.pairs.push_back({value, location});

  impl.frameSizes = first.FrameSizeChanges();
  for (const auto& [frame, delta] : second.FrameSizeChanges()) result.AdjustFrameSize(frame, delta);
  impl.validity = first.FrameValidities();
  for (const auto& [frame, valid] : second.FrameValidities()) {
    auto [entry, added] = impl.validity.try_emplace(frame, valid);
    if (!added) impl.validity.erase(entry);
  }
  return result;
}

bool operator==(const BtTransferList& a, const BtTransferList& b) {
  if (a.impl_ == b.impl_) return true;
  if (a.PairCount() != b.PairCount() || a.FrameSizeChanges() != b.FrameSizeChanges() ||
      a.FrameValidities() != b.FrameValidities())
    return false;
  std::vector<BtTransferList::Pair> unmatched = b.Pairs();
  for (const BtTransferList::Pair& pair : a.Pairs()) {
    auto found = std::find(unmatched.begin(), unmatched.end(), pair);
    if (found == unmatched.end()) return false;
    unmatched.erase(found);
  }
  return true;
}

void BtTransferList::Print(std::ostream& stream) const {
  const char* separator = "";
  auto next = [&]() -> std::ostream& {
    stream << separator;
    separator = ", ";
    return stream;
  };
  stream << '[';
  for (const Pair& pair : impl_->pairs) {
    pair.value->Print(next());
    stream << "->";
    pair.location->Print(stream);
  }
  for (const auto& [frame, delta] : impl_->frameSizes) {
    BtPrintFramePrefix(next(), frame, " ");
    stream << "fsize += " << delta;
  }
  for (const auto& [frame, valid] : impl_->validity) {
    BtPrintFramePrefix(next(), frame, " ");
    stream << "now " << (valid ? "valid" : "invalid");
  }
  if (impl_->calls) DiCall::PrintList(next(), impl_->calls);
  stream << ']';
}
