// The eight profiler orders and the columns they sort.
#include "driver/ui/profiling/DbuProfilerLess.h"

namespace {

// Turns a sort key and a direction, or a clicked column, into a comparator object that outlives
// its caller. CallTableOrder and FlatTableOrder map the column to a key, ProfilerOrder maps the
// key to a template instance, and Order picks the static object for the direction. The comparators
// hold no state, so one object can serve several sorts at once.
template <ProfilerKey key, bool ascending>
class ProfilerLess final : public DbuProfilerLess {
public:
  bool operator()(const DbuProfiler* a, const DbuProfiler* b) const override {
    // Descending swaps the arguments instead of negating the result: equal rows then compare false
    // both ways, as the standard sorts require.
    return ascending ? Less(a, b) : Less(b, a);
  }

private:
  static bool Less(const DbuProfiler* a, const DbuProfiler* b) {
    switch (key) {
      case ProfilerKey::Name:
        return a->GetName() < b->GetName();
      case ProfilerKey::Calls:
        return a->GetCallCount() < b->GetCallCount();
      case ProfilerKey::Flat:
        return a->GetFlatTime() < b->GetFlatTime();
      case ProfilerKey::Accumulated:
        return a->GetAccTime() < b->GetAccTime();
    }
    return false;
  }
};

template <ProfilerKey key>
const DbuProfilerLess& Order(bool ascending) {
  static const ProfilerLess<key, true> up;
  static const ProfilerLess<key, false> down;
  // The two objects have unrelated types, so one is cast to the base to give the conditional a
  // common type.
  return ascending ? static_cast<const DbuProfilerLess&>(up) : down;
}

}  // namespace

const DbuProfilerLess& ProfilerOrder(ProfilerKey key, bool ascending) {
  switch (key) {
    case ProfilerKey::Name:
      return Order<ProfilerKey::Name>(ascending);
    case ProfilerKey::Calls:
      return Order<ProfilerKey::Calls>(ascending);
    case ProfilerKey::Flat:
      return Order<ProfilerKey::Flat>(ascending);
    case ProfilerKey::Accumulated:
      break;
  }
  return Order<ProfilerKey::Accumulated>(ascending);
}

const DbuProfilerLess* CallTableOrder(int32_t column, bool descending) {
  switch (column) {
    case 0:
      return &ProfilerOrder(ProfilerKey::Name, !descending);
    case 1:
      return &ProfilerOrder(ProfilerKey::Calls, !descending);
    case 2:
    // The percentage column shares the time's order, since every row is divided by the same total.
    case 3:
      return &ProfilerOrder(ProfilerKey::Flat, !descending);
    case 4:
    case 5:
      return &ProfilerOrder(ProfilerKey::Accumulated, !descending);
    default:
      return nullptr;
  }
}

const DbuProfilerLess* FlatTableOrder(int32_t column, bool descending) {
  switch (column) {
    case 0:
      return &ProfilerOrder(ProfilerKey::Name, descending);
    case 1:
    case 2:
      return &ProfilerOrder(ProfilerKey::Flat, !descending);
    default:
      return nullptr;
  }
}
