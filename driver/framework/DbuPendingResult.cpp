// The library-wide pending result.
#include "driver/framework/DbuPendingResult.h"

#include <atomic>

namespace {
std::atomic<int16_t> pending{0};
constexpr int16_t kReported = 10;
}  // namespace

void SetPendingDriverResult(bool fatal) {
  int16_t none = 0;
  pending.compare_exchange_strong(none, fatal ? int16_t(-4) : int16_t(-2));
}

bool GetPendingDriverResult(int16_t& out, bool markReported) {
  if (!markReported) {
    out = pending.load();
    return out != 0;
  }
  // Hand the value out once; whoever sees it first turns it into 10.
  out = pending.load();
  while (out != 0 && out != kReported && !pending.compare_exchange_weak(out, kReported)) {
  }
  return out != 0;
}

void ClearPendingDriverResult() { pending = 0; }
