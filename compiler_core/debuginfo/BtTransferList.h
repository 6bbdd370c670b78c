// What one instruction does, along one of its out-flows, to the places the call-frame
// analysis follows: a parallel assignment of values to places, how much each frame grows,
// which frames become valid or invalid, and the calls it makes. A list is a value: copies
// share their contents until one of them changes.
#pragma once

#include "compiler_core/debuginfo/BtCell.h"
#include "compiler_core/util/GeRcObjectShare.h"
#include "compiler_core/util/GeRcPtr.h"

#include <cstdint>
#include <iosfwd>
#include <map>
#include <set>
#include <utility>
#include <vector>

class BtCellPool;
class DiCall;

class BtTransferList {
public:
  // Each location receives the value as it was before the instruction.
  struct Pair {
    const BtCell* value;
    const BtCell* location;
    bool operator==(const Pair&) const = default;
  };
  using CellSet = std::set<const BtCell*>;
  using FrameSet = std::set<OgCfiFrameRef>;

  BtTransferList();

  bool IsEmpty() const;
  bool HasFrameChanges() const { return !impl_->frameSizes.empty() || !impl_->validity.empty(); }
  size_t PairCount() const { return impl_->pairs.size(); }
  const Pair& GetPair(size_t index) const { return impl_->pairs.at(index); }
  const std::vector<Pair>& Pairs() const { return impl_->pairs; }
  DiCall* Calls() const { return impl_->calls; }
  // 0 when the frame has no change.
  int32_t FrameSizeChange(OgCfiFrameRef frame) const;
  const std::map<OgCfiFrameRef, int32_t>& FrameSizeChanges() const { return impl_->frameSizes; }
  // False when the frame's validity does not change; else true with the new validity in `valid`.
  bool FrameValidity(OgCfiFrameRef frame, bool& valid) const;
  const std::map<OgCfiFrameRef, bool>& FrameValidities() const { return impl_->validity; }

  void AddPair(const BtCell* value, const BtCell* location);
  // An entry that sums to 0 goes.
  void AdjustFrameSize(OgCfiFrameRef frame, int32_t delta);
  void SetFrameValid(OgCfiFrameRef frame, bool valid);
  void SetCalls(DiCall* calls);
  void RemovePairsWithValue(const BtCell* value);
  void RemovePairsWithLocation(const BtCell* location);
  // Every pair into `location` takes `value`.
  void RedirectValue(const BtCell* location, const BtCell* value);
  // Every pair from `value` goes to `location`.
  void RedirectLocation(const BtCell* value, const BtCell* location);
  void ReplacePair(const BtCell* value, const BtCell* location, const BtCell* newValue, const BtCell* newLocation);
  // Moves the frame's cells and addresses whose offset lies above (or below) `bound` by `delta`.
  void ShiftFrameCells(OgCfiFrameRef frame, int32_t bound, bool above, int32_t delta, BtCellPool& pool);
  // Keeps the pairs from one of `values` or into one of `locations`, and the changes of `frames`.
  void Restrict(const CellSet& values, const CellSet& locations, const FrameSet& frames);

  // `first` followed by `second`, as one list; a place the first writes and the second reads
  // is a passing place that the result no longer writes. The result makes no calls.
  static BtTransferList Compose(const BtTransferList& first, const BtTransferList& second);

  // Pairs as multisets, frame changes alike; calls are not compared.
  friend bool operator==(const BtTransferList& a, const BtTransferList& b);

  // "[A->[2], fsize += 1, now valid, (Calls: ...)]".
  void Print(std::ostream& stream) const;

private:
  struct Impl : GeRcObjectShare {
    std::vector<Pair> pairs;
    std::map<OgCfiFrameRef, int32_t> frameSizes;  // no entry holds 0
    std::map<OgCfiFrameRef, bool> validity;
    DiCall* calls = nullptr;
  };

  Impl& Edit();

  GeRcPtr<Impl> impl_;
};
