// The frame alias helper: limits, recorded bytes and the answer for an offset.
#include "compiler_core/lowlevel/ect/EctFrameAliasHelper.h"

#include "compiler_core/lowlevel/ect/EctFailures.h"

#include <algorithm>

namespace {

// Offsets wrap as 32-bit signed numbers do on the target.
int32_t Wrapped(int64_t value) { return int32_t(uint32_t(uint64_t(value))); }

}  // namespace

void EctFrameAliasHelper::SetDomainBehavior(int domain, int32_t limit, bool answer) {
  if (domain != kLower && domain != kUpper) EctInternalError("EctFrameAliasHelper::SetDomainBehavior", "Illegal domain");
  const bool lower = domain == kLower;
  if (limit != kUnset) {
    (lower ? lowerLimit_ : upperLimit_) = limit;
    (lower ? hardLowerLimit_ : hardUpperLimit_) = true;
  }
  (lower ? lowerAnswer_ : upperAnswer_) = answer;
}

void EctFrameAliasHelper::AddLocation(const EctFrameVariable& variable, bool record) {
  const std::optional<int32_t> offset = variable.FrameOffset();
  if (!offset) return;
  const std::optional<uint64_t> size = variable.TypeSize();
  if (!size) return;
  const int32_t start = Wrapped(int64_t(baseOffset_) + *offset);
  const int32_t end = Wrapped(int64_t(start) + int64_t(*size));
  if (start < lowerLimit_ || lowerLimit_ == kUnset) {
    if (hardLowerLimit_)
      EctInternalError("EctFrameAliasHelper::AddLocation", "Location outside inner domain (hard lower limit)");
    lowerLimit_ = start;
  }
  if (upperLimit_ < end - 1 || upperLimit_ == kUnset) {
    if (hardUpperLimit_)
      EctInternalError("EctFrameAliasHelper::AddLocation", "Location outside inner domain (hard upper limit)");
    upperLimit_ = end - 1;
  }
  if (!record && !variable.AlwaysRecorded()) return;
  int32_t i = start;
  for (; i < std::min(end, 0); ++i) negativeBytes_.Add(uint32_t(-1 - i));
  for (; i < end; ++i) nonNegativeBytes_.Add(uint32_t(i));
}

bool EctFrameAliasHelper::MayBeAliased(const EctValueNumberRef& offset) const {
  if (!offset.IsConstant()) return true;
  const auto v = int32_t(uint32_t(offset.GetValue64(32, false)));
  if (v < lowerLimit_) return lowerAnswer_;
  if (v > upperLimit_) return upperAnswer_;
  if (v < 0) return negativeBytes_.Contains(uint32_t(-1 - v));
  return nonNegativeBytes_.Contains(uint32_t(v));
}
