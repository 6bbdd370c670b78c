// Access records: which locations a tree node reads, may write, changes as a call's side effect
// and ends. A record is shared between the nodes that hold it (a clone shares its source's) and
// copied on write: a handle that changes a record held by others takes its own copy first.
// All sets hold location numbers of the function's variable table.
#pragma once

#include "compiler_core/util/SmallBitSet.h"

#include <cstdint>

class CgLocationSet;
class CgVariableLocation;

class CgAccessInfo {
 public:
  CgAccessInfo() = default;

  const SmallBitSet& ReadSet() const { return read_; }
  const SmallBitSet& WriteSet() const { return write_; }
  const SmallBitSet& SideEffectSet() const { return sideEffects_; }
  const SmallBitSet& EndingSet() const { return ending_; }
  CgVariableLocation* ReadLocation() const { return readLocation_; }
  CgVariableLocation* WriteLocation() const { return writeLocation_; }
  CgLocationSet* ReadLocationSet() const { return readSet_; }
  CgLocationSet* WriteLocationSet() const { return writeSet_; }
  CgLocationSet* SideEffectLocationSet() const { return sideEffectSet_; }
  int32_t References() const { return references_; }

 private:
  friend class CgAccessRef;

  int32_t references_ = 0;
  SmallBitSet read_;
  SmallBitSet write_;
  SmallBitSet sideEffects_;
  SmallBitSet ending_;
  CgVariableLocation* readLocation_ = nullptr;
  CgVariableLocation* writeLocation_ = nullptr;
  // Not owned: the forest owns every location set.
  CgLocationSet* readSet_ = nullptr;
  CgLocationSet* writeSet_ = nullptr;
  CgLocationSet* sideEffectSet_ = nullptr;
};

// The counted handle a node holds; null when the node touches no location.
class CgAccessRef {
 public:
  CgAccessRef() = default;
  CgAccessRef(const CgAccessRef& other) : record_(other.record_) { Acquire(); }
  CgAccessRef(CgAccessRef&& other) noexcept : record_(other.record_) { other.record_ = nullptr; }
  CgAccessRef& operator=(const CgAccessRef& other);
  CgAccessRef& operator=(CgAccessRef&& other) noexcept;
  ~CgAccessRef() { Release(); }

  static CgAccessRef Empty();
  static CgAccessRef Read(CgLocationSet& set);
  static CgAccessRef Write(CgLocationSet& set);
  static CgAccessRef ReadWrite(CgLocationSet& set);
  // The registers a call uses as its write set and what it changes besides its result.
  static CgAccessRef Call(CgLocationSet* registerUse, CgLocationSet* sideEffects);
  static CgAccessRef SingleRead(CgVariableLocation& location);
  static CgAccessRef SingleWrite(CgVariableLocation& location);
  // A's reads with B's writes.
  static CgAccessRef Combine(const CgAccessRef& a, const CgAccessRef& b);
  // Reads what A writes.
  static CgAccessRef ReadBack(const CgAccessRef& a);

  explicit operator bool() const { return record_ != nullptr; }
  const CgAccessInfo* Record() const { return record_; }

  // The empty set for a null handle.
  const SmallBitSet& ReadSet() const;
  const SmallBitSet& WriteSet() const;
  const SmallBitSet& SideEffectSet() const;
  CgVariableLocation* ReadLocation() const { return record_ ? record_->readLocation_ : nullptr; }
  CgVariableLocation* WriteLocation() const { return record_ ? record_->writeLocation_ : nullptr; }
  bool IsEnding(uint32_t number) const { return record_ && record_->ending_.Contains(number); }

  void MarkEnding(uint32_t number);
  void UnmarkEnding(uint32_t number);
  void RenameLocation(const CgVariableLocation& from, CgVariableLocation& to);
  void AddSideEffects(const SmallBitSet& numbers);
  void RemoveSideEffect(const CgVariableLocation& location);
  void AddSideEffect(const CgVariableLocation& location);
  void AddRead(const CgVariableLocation& location);
  // Only the writes, unless the record reads nothing and has no side effects: then itself.
  CgAccessRef WithoutRead() const;
  // A copy of the record held by nobody else.
  CgAccessRef Clone() const;

 private:
  explicit CgAccessRef(CgAccessInfo* record) : record_(record) { Acquire(); }
  void Acquire() {
    if (record_) ++record_->references_;
  }
  void Release();
  // Copy on write.
  CgAccessInfo& Detach();

  CgAccessInfo* record_ = nullptr;
};
