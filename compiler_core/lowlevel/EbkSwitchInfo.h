// The target's description of its jump-table kinds: which kinds a switch table can be
// written in, their sizes and reach. A fixed description is never resized; one that is not
// fixed must give every kind operation, the generic ones stop with "Implement this".
#pragma once

#include <cstdint>

class EbkSwitchInfo {
public:
  virtual ~EbkSwitchInfo() = default;
  // Whether a table keeps the kind it was made with.
  virtual bool IsFixed() const { return true; }
  virtual int32_t FirstKind() const;
  virtual int32_t NextKind(int32_t kind) const;
  virtual bool IsOutOfRange(int32_t distance, int32_t kind, int32_t caseIndex) const;
  virtual uint32_t SizeofKind(int32_t kind) const;

protected:
  // Free for the target's description.
  uint32_t word_ = 0;
};
