// A walk over the members of a set of small numbers (block or resource numbers) in
// increasing order.
#pragma once

#include "compiler_core/util/SmallBitSet.h"

#include <cstdint>

template <class Visit>
void EctForEachMember(const SmallBitSet& set, Visit visit) {
  for (uint32_t member = set.NextAtOrAfter(0); member != SmallBitSet::kNoMember; member = set.NextAtOrAfter(member + 1))
    visit(member);
}
