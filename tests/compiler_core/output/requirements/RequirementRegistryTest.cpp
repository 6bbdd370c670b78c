// The requirement registry keeps each distinct set once per key, in set order, at a
// stable address.
#include <gtest/gtest.h>

#include <sstream>

#include "compiler_core/output/requirements/RequirementRegistry.h"

namespace {

TEST(RequirementRegistry, KeepsDistinctSetsOncePerKeyInOrder) {
  RequirementRegistry& registry = RequirementRegistry::Instance();
  const RequirementValueSet* first = registry.Register("_TestKey", RequirementValueSet("widths,flags"));
  const RequirementValueSet* again = registry.Register("_TestKey", RequirementValueSet("flags,widths,flags"));
  EXPECT_EQ(first, again);
  registry.Register("_TestKey", RequirementValueSet("unknown"));
  registry.Register("_TestKey", RequirementValueSet("a"));
  const RequirementValueSet* other = registry.Register("_OtherKey", RequirementValueSet("widths,flags"));
  EXPECT_NE(first, other);

  std::ostringstream order;
  for (const RequirementValueSet& set : registry.Entries().at("_TestKey")) order << "[" << set << "]";
  EXPECT_EQ(order.str(), "[a][flags,widths][unknown]");
  EXPECT_EQ(&RequirementRegistry::Instance(), &registry);
}

}  // namespace
