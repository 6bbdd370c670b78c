// Which bytes of a function's frame pointers can reach: the memory rules treat an access at a
// constant offset from the frame base as private to the function when no recorded location
// covers it. Offsets below the lower and above the upper limit get one fixed answer each;
// between them the recorded bytes answer. The limits grow with the locations added unless a
// domain was made hard.
#pragma once

#include "compiler_core/lowlevel/ect/EctValueNumber.h"
#include "compiler_core/util/SmallBitSet.h"

#include <optional>

// A variable of the frame as the helper asks it.
class EctFrameVariable {
public:
  virtual ~EctFrameVariable() = default;
  virtual std::optional<int32_t> FrameOffset() const = 0;
  // The size in bytes of its type, none without a type.
  virtual std::optional<uint64_t> TypeSize() const = 0;
  // Its bytes are recorded even when the caller does not ask for it.
  virtual bool AlwaysRecorded() const = 0;
};

class EctFrameAliasHelper {
public:
  static constexpr int32_t kUnset = 0x7FFFFFFF;
  enum Domain : int { kLower = 0, kInner = 1, kUpper = 2 };

  EctFrameAliasHelper(EctValueNumberRef base, uint32_t space, int32_t baseOffset)
      : base_(std::move(base)), space_(space), baseOffset_(baseOffset) {}

  // Domain 0 or 2: a limit other than kUnset makes the domain hard there; the answer is the
  // domain's in any case.
  void SetDomainBehavior(int domain, int32_t limit, bool answer);
  void AddLocation(const EctFrameVariable& variable, bool record);
  bool MayBeAliased(const EctValueNumberRef& offset) const;

  const EctValueNumberRef& Base() const { return base_; }
  uint32_t Space() const { return space_; }
  int32_t LowerLimit() const { return lowerLimit_; }
  int32_t UpperLimit() const { return upperLimit_; }
  const SmallBitSet& NonNegativeBytes() const { return nonNegativeBytes_; }
  // Byte offset o below 0 is kept as -1 - o.
  const SmallBitSet& NegativeBytes() const { return negativeBytes_; }

private:
  EctValueNumberRef base_;
  uint32_t space_;
  int32_t baseOffset_;
  int32_t upperLimit_ = kUnset;
  int32_t lowerLimit_ = kUnset;
  SmallBitSet nonNegativeBytes_;
  SmallBitSet negativeBytes_;
  bool hardUpperLimit_ = false;
  bool hardLowerLimit_ = false;
  bool upperAnswer_ = true;
  bool lowerAnswer_ = true;
};
