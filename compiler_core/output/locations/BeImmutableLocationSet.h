// A shared collection that never changes: one counted object and, optionally, further 32-bit
// entries. Without further entries the handle refers to the object itself, so the common
// single-element set costs no allocation; copies of a handle share one storage.
#pragma once

#include "compiler_core/util/GeRcObject.h"
#include "compiler_core/util/GeRcPtr.h"

#include <cstdint>
#include <vector>

class BeImmutableLocationSet {
public:
  BeImmutableLocationSet() = default;
  BeImmutableLocationSet(GeRcObject* first, const std::vector<uint32_t>& further);

  bool IsEmpty() const { return !shared_; }
  GeRcObject* First() const;
  // Empty when the set was built without further entries.
  const std::vector<uint32_t>& Further() const;
  // What the handle refers to: the first element itself, or the storage holding it.
  const GeRcObjectShare* Shared() const { return shared_.Get(); }

private:
  class Impl final : public GeRcObjectShare {
  public:
    Impl(GeRcObject* first, const std::vector<uint32_t>& further) : first(first), further(further) {}

    GeRcPtr<GeRcObject> first;
    std::vector<uint32_t> further;
  };

  GeRcPtr<GeRcObjectShare> shared_;
  // Set when `shared_` is an Impl.
  bool hasFurther_ = false;
};
