// What one refinement step learns of a variable from the accesses that name it: the blocks of
// its writes and reads, whether its address escapes, and its direct accesses by byte offset and
// size, which decide whether it can be split.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "compiler_core/optimizer/ir/GoVar.h"

class GoBasicBlock;
class GoIndExprCvm;
class GoVarAddrCvm;
class PaType;

// The accesses of one (offset, size) range of a variable, in the order they were recorded,
// and the sub-variable that stands for the range, if any.
struct GoAccessInterval {
  int32_t offset = 0;
  int32_t size = 0;
  std::vector<GoIndExprCvm*> nodes;
  GoVar::Sub* part = nullptr;
};

class GoVarAccessInfo {
public:
  using Intervals = std::map<std::pair<int32_t, int32_t>, GoAccessInterval>;

  // `tracked`: the variable's type is a structure, an array or a pointer, or it is part of
  // another; only then are its accesses kept by interval.
  void RecordWrite(const GoBasicBlock* block, GoIndExprCvm& node, bool tracked);
  void RecordRead(const GoBasicBlock* block, GoIndExprCvm& node, bool tracked);
  void RecordAddressUse(const GoVarAddrCvm& address);
  // An access the intervals cannot describe: the variable is never split.
  void MarkOpaque() { opaque_ = true; }
  // Takes the node out of the interval of its offset and size; an interval left empty goes.
  void RemoveAccess(const GoIndExprCvm& node);
  void ClearIntervals() { intervals_.clear(); }
  // The interval of the range, made empty when no access recorded it.
  GoAccessInterval& IntervalAt(int32_t offset, int32_t size);
  // Drops every record of an access: they all name another variable now.
  void ForgetAccesses();
  // The escapes all turned out to reach the variable only: it stays address-taken, but no use
  // of its address escapes.
  void DropAddressUses() { addressUses_.reset(); }

  const GoBasicBlock* FirstWriteBlock() const { return firstWriteBlock_; }
  bool HasAddressUses() const { return addressUses_ != nullptr; }
  const std::vector<const GoVarAddrCvm*>* AddressUses() const { return addressUses_.get(); }
  // The address escaped somewhere, recorded as a use or not.
  bool AddressTaken() const { return addressTaken_; }
  bool WrittenOnce() const { return writtenOnce_; }
  bool ReadInFirstWriteBlock() const { return readInFirstWriteBlock_; }
  bool Opaque() const { return opaque_; }
  const Intervals& AccessIntervals() const { return intervals_; }
  Intervals& AccessIntervals() { return intervals_; }
  // Every recorded access, interval or not, once each, in the order recorded.
  const std::vector<GoIndExprCvm*>& Accesses() const { return accesses_; }

private:
  void Append(GoIndExprCvm& node);
  void Note(GoIndExprCvm& node);

  const GoBasicBlock* firstWriteBlock_ = nullptr;
  std::unique_ptr<std::vector<const GoVarAddrCvm*>> addressUses_;
  Intervals intervals_;
  std::vector<GoIndExprCvm*> accesses_;
  bool writtenOnce_ = true;
  bool readInFirstWriteBlock_ = true;
  bool opaque_ = false;
  bool addressTaken_ = false;
};

// Whether the accesses of the variable are kept by interval (see RecordWrite).
bool GoIsTrackedVariable(const GoVar& variable);
// A scalar type: a variable of it has no parts.
bool GoIsScalarType(PaType* type);
// The variable's symbol is an object of static storage.
bool GoHasStaticStorage(const GoVar& variable);
