// The generic unrolling policy: the loop transformations record what the loop body holds, and
// the controller decides the unroll factor from the body size, the routine's size budget and
// count limit, and a #pragma unroll request.
#pragma once

#include <cstdint>
#include <deque>
#include <utility>

class GoCvm;

// Setting unroll limits directly bypasses the goal-dependent rules of the target settings;
// callers confirm that they mean it by passing this pair.
inline constexpr uint32_t go_unroll_limit_confirmation1 = 0x756E726Cu;
inline constexpr uint32_t go_unroll_limit_confirmation2 = 0x6C696D74u;

class GoUnrollController {
public:
  // `requested` is -1 when the loop carries no request.
  GoUnrollController(int32_t requested, bool flag, int32_t budget, int32_t countLimit, uint32_t confirmation1,
                     uint32_t confirmation2);
  virtual ~GoUnrollController() = default;

  // The recorders count one item of a class and append its kind; they answer true.
  virtual bool RecordFifthClass(const GoCvm* item);
  virtual int64_t Query3(int64_t a, int64_t, int64_t, int64_t) { return a; }
  virtual bool RecordFirstClass(const GoCvm* item, bool a, bool b, bool c);
  virtual bool RecordSecondClass(const GoCvm* item, bool a, int64_t word);
  virtual bool RecordThirdClass(const GoCvm* item);
  virtual bool RecordFourthClass(const GoCvm* item);
  virtual bool RecordSixthClass(const GoCvm* item, bool a);
  // The factor to unroll by; 0 means no unrolling.
  virtual int32_t UnrollFactor();
  virtual bool Query10() { return false; }
  virtual bool BudgetTrimmed() const { return flags_ & kTrimmed; }
  virtual bool WholeFactorFits() const { return flags_ & kWholeFits; }
  // The exponent k of the 2^k bodies a round may hold when the trip count is known only at
  // run time; 0 means no such unrolling.
  virtual int32_t SecondaryFactor() const;
  // How many loads of a loop with a run-time trip count may be read a round ahead, into
  // temporaries; the standard policy reads none ahead.
  virtual int32_t PromotionLimit() const { return 0; }
  virtual int32_t ScaleBudget(int32_t factor);

  int32_t Budget() const { return budget_; }
  int32_t StoredFactor() const { return factor_; }
  const std::deque<std::pair<int32_t, const GoCvm*>>& Items() const { return items_; }

private:
  enum Flag : uint8_t { kCreation = 1, kTrimmed = 2, kWholeFits = 4, kRecorded = 8, kRequested = 32 };

  bool Record(int counter, int32_t kind, const GoCvm* item);
  bool ThirdClassSeen() const { return counts_[2] != 0; }
  // Unrolling by a factor that divides the request is allowed only for bodies without a
  // third-class item that set the recorded flag.
  bool MayUnrollPartly() const { return !ThirdClassSeen() && (flags_ & kRecorded); }
  int32_t RequestedFactor(int32_t bodySize);

  int32_t factor_;
  int32_t budget_;
  int32_t countLimit_;
  int32_t counts_[6] = {};
  uint8_t flags_;
  std::deque<std::pair<int32_t, const GoCvm*>> items_;
};
