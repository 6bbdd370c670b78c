#include "compiler_core/output/locations/BeImmutableLocationSet.h"

BeImmutableLocationSet::BeImmutableLocationSet(GeRcObject* first, const std::vector<uint32_t>& further)
    : hasFurther_(!further.empty()) {
  if (hasFurther_)
    shared_.Reset(new Impl(first, further));
  else
    shared_.Reset(first);
}

GeRcObject* BeImmutableLocationSet::First() const {
  if (hasFurther_) return static_cast<const Impl*>(shared_.Get())->first.Get();
  return static_cast<GeRcObject*>(shared_.Get());
}

const std::vector<uint32_t>& BeImmutableLocationSet::Further() const {
  static const std::vector<uint32_t> none;
  return hasFurther_ ? static_cast<const Impl*>(shared_.Get())->further : none;
}
