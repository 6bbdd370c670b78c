// The unroll decision: the whole request when it fits the budget and count limit, else the
// largest factor dividing the request that fits, trimming the budget by one body first.
#include "compiler_core/optimizer/entry/GoUnrollController.h"

#include "compiler_core/util/FatalGeneralError.h"

#include <algorithm>

GoUnrollController::GoUnrollController(int32_t requested, bool flag, int32_t budget, int32_t countLimit,
                                       uint32_t confirmation1, uint32_t confirmation2)
    : factor_(requested), budget_(budget), countLimit_(countLimit),
      flags_(uint8_t((flag ? kCreation : 0) | (requested != -1 ? kRequested : 0))) {
  if (confirmation1 != go_unroll_limit_confirmation1 || confirmation2 != go_unroll_limit_confirmation2)
    FatalGeneralError("GoUnrollController::GoUnrollController: Read the comment!");
}

bool GoUnrollController::Record(int counter, int32_t kind, const GoCvm* item) {
  ++counts_[counter];
  items_.emplace_back(kind, item);
  return true;
}

bool GoUnrollController::RecordFifthClass(const GoCvm* item) { return Record(4, 5, item); }

bool GoUnrollController::RecordFirstClass(const GoCvm* item, bool a, bool b, bool c) {
  if (a) flags_ |= kRecorded;
  return Record(0, b ? 0 : a ? (c ? 2 : 1) : 3, item);
}

bool GoUnrollController::RecordSecondClass(const GoCvm* item, bool a, int64_t) {
  if (a) flags_ |= kRecorded;
  return Record(1, 4, item);
}

bool GoUnrollController::RecordThirdClass(const GoCvm* item) { return Record(2, 9, item); }

bool GoUnrollController::RecordFourthClass(const GoCvm* item) { return Record(3, 8, item); }

bool GoUnrollController::RecordSixthClass(const GoCvm* item, bool a) { return Record(5, a ? 6 : 7, item); }

int32_t GoUnrollController::UnrollFactor() {
  int32_t bodySize = std::max(1, counts_[0] + counts_[1] + counts_[2] + counts_[3] + counts_[4] + counts_[5]);
  // Without a count limit there is no factor to try.
  if (countLimit_ <= 0 || budget_ / 2 < bodySize) return 0;
  if (!(flags_ & kRequested)) return ThirdClassSeen() ? 0 : std::min(countLimit_, budget_ / bodySize);
  return RequestedFactor(bodySize);
}

int32_t GoUnrollController::RequestedFactor(int32_t bodySize) {
  if (!(flags_ & kCreation)) {
    if (factor_ == -1) return 0;
    ++factor_;
  }
  int32_t wanted = factor_;
  int32_t copies = wanted - 1;
  if (2 * int64_t(countLimit_) >= wanted && 2 * int64_t(budget_) >= int64_t(bodySize) * wanted) {
    flags_ |= kWholeFits;
    return copies;
  }
  for (int32_t n = std::min(countLimit_, budget_ / bodySize); n >= 2; --n)
    if (wanted % n == 0) return MayUnrollPartly() ? n - 1 : 0;
  budget_ -= bodySize;
  flags_ |= kTrimmed;
  factor_ = copies;
  int32_t fitting = std::min(countLimit_, budget_ / bodySize);
  if (fitting >= copies) {
    flags_ |= kTrimmed | kWholeFits;
    return copies - 1;
  }
  if (!MayUnrollPartly() || fitting < 1) return 0;
  while (fitting > 1 && factor_ % fitting != 0) --fitting;
  return fitting - 1;
}

int32_t GoUnrollController::SecondaryFactor() const {
  if (!MayUnrollPartly() || countLimit_ <= 1) return 0;
  int64_t size = int64_t(counts_[0]) + counts_[1] + counts_[3] + counts_[4];
  if (countLimit_ > 12 && 16 * size < budget_) return 4;
  if (countLimit_ > 6 && 8 * size < budget_) return 3;
  if (countLimit_ > 2 && 4 * size < budget_) return 2;
  if (2 * size < budget_) return 1;
  return 0;
}

int32_t GoUnrollController::ScaleBudget(int32_t factor) {
  budget_ *= factor;
  return budget_;
}
