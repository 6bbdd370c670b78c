// A set the call-frame analysis attaches to one flow outcome of a code node: the transfer
// table of what the code does to the call frame, and an ordered map from a 32-bit key to a
// location expression for the operands the debug information follows. The empty set holds
// neither; copies are deep, so two code nodes never share a map.
#pragma once

#include "compiler_core/debuginfo/BtTransferTable.h"
#include "compiler_core/output/locexpr/OgLocationExpr.h"

#include <cstdint>
#include <map>
#include <memory>

class EbkAttachedSet {
public:
  using Map = std::map<uint32_t, OgLocationExprRef>;

  EbkAttachedSet() = default;
  explicit EbkAttachedSet(Map map) : map_(std::make_unique<Map>(std::move(map))) {}
  explicit EbkAttachedSet(BtTransferTable transfers) : transfers_(std::move(transfers)) {}
  EbkAttachedSet(const EbkAttachedSet& other)
      : transfers_(other.transfers_), map_(other.map_ ? std::make_unique<Map>(*other.map_) : nullptr) {}
  EbkAttachedSet& operator=(const EbkAttachedSet& other);
  EbkAttachedSet(EbkAttachedSet&&) = default;
  EbkAttachedSet& operator=(EbkAttachedSet&&) = default;

  // No transfer and no operand entry.
  bool IsEmpty() const { return transfers_.IsEmpty() && (!map_ || map_->empty()); }
  const Map* Entries() const { return map_.get(); }
  // The map, made empty on first use.
  Map& Edit();

  const BtTransferTable& Transfers() const { return transfers_; }
  BtTransferTable& EditTransfers() { return transfers_; }
  // The code's list comes after what the set already records for every thread.
  void AppendTransfer(const BtTransferList& list);

  friend bool operator==(const EbkAttachedSet& a, const EbkAttachedSet& b);

private:
  BtTransferTable transfers_;
  std::unique_ptr<Map> map_;
};

// The set of a call and the return after it made one tail jump (or of two equal code nodes
// made one, the kept node as the call): the call's record comes first, then the return's; an
// empty set leaves the other. The operands are both sides' entries; under a key both hold,
// the call's location stays unless it says nothing.
EbkAttachedSet EbkMergeCallAndReturn(const EbkAttachedSet& call, const EbkAttachedSet& ret);

// The location expression an attached operand carries is trivial when it says nothing: the
// empty expression. Every other expression is a plain location the passes may move.
inline bool EbkIsTrivialLocation(const OgLocationExprRef& location) { return !location; }
inline bool EbkIsPlainLocation(const OgLocationExprRef& location) { return static_cast<bool>(location); }
