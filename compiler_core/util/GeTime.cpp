// The calendar clock and the two switches that the environment reads once per process.
#include "compiler_core/util/GeTime.h"

#include <cstdlib>
#include <ctime>

namespace {

constexpr int64_t kDefaultFakeTime = 826366246;

struct FakeTime {
  bool frozen = false;
  int64_t time = 0;
};

const FakeTime& FakeTimeSetting() {
  static const FakeTime setting = [] {
    FakeTime result;
    const char* value = std::getenv("ZRN_INTERNAL__USE_FAKE_TIME");
    if (!value) return result;
    result.frozen = true;
    long long number = std::strtoll(value, nullptr, 10);
    result.time = number > 10000 ? int64_t(number) : kDefaultFakeTime;
    return result;
  }();
  return setting;
}

}  // namespace

int64_t GeTime(int64_t* out) {
  const FakeTime& fake = FakeTimeSetting();
  int64_t now = fake.frozen ? fake.time : int64_t(std::time(nullptr));
  if (out) *out = now;
  return now;
}

bool GeUseFakeTime() { return FakeTimeSetting().frozen; }

bool GeUseFakeSignOn() {
  static const bool fake = std::getenv("ZRN_INTERNAL__USE_FAKE_SIGNON") != nullptr;
  return fake;
}
