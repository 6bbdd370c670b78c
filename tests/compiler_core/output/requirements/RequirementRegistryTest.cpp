// The requirement registry keeps each distinct value set once per name, in set order, at a
// stable address, every record of a name sharing the registry's copy of it; a module's map
// folds records into the union per name.
#include <gtest/gtest.h>

#include <sstream>

#include "compiler_core/output/requirements/RequirementMap.h"
#include "compiler_core/output/requirements/RequirementRegistry.h"

namespace {

std::string WordsOf(const RequirementValueSet& set) {
  std::ostringstream text;
  text << set;
  return text.str();
}

TEST(RequirementRegistry, EqualRequirementsAreOneRecord) {
  const LibraryRequirement* first = InternLibraryRequirement("_TestKey", RequirementValueSet("widths,flags"));
  EXPECT_EQ(InternLibraryRequirement("_TestKey", RequirementValueSet("flags,widths,flags")), first)
      << "the order the words come in does not count";
  const LibraryRequirement* unknown = InternLibraryRequirement("_TestKey", RequirementValueSet("widths,flags,unknown"));
  EXPECT_NE(unknown, first);
  EXPECT_EQ(unknown->name, first->name) << "one name string for the entry";
  EXPECT_EQ(*first->name, "_TestKey");
  const LibraryRequirement* other = InternLibraryRequirement("_OtherKey", RequirementValueSet("widths,flags"));
  EXPECT_NE(other, first);
  EXPECT_EQ(*other->name, "_OtherKey");
  EXPECT_EQ(&RequirementRegistry::Instance(), &RequirementRegistry::Instance());
}

TEST(RequirementRegistry, TheEmptySetComesFirstAndUnknownOnesLast) {
  for (const char* words : {"unknown", "b", "", "a,unknown", "a"})
    InternLibraryRequirement("_OrderKey", RequirementValueSet(words));
  std::ostringstream order;
  for (const LibraryRequirement& record : RequirementRegistry::Instance().Entries().at("_OrderKey"))
    order << "[" << record.Values() << "]";
  EXPECT_EQ(order.str(), "[][a][b][unknown][unknown,a]");
}

TEST(RequirementMap, MergingGathersTheUnionAndKeepsUnknown) {
  RequirementMap map;
  MergeRequirement(map, "_Printf", RequirementValueSet("a,unknown"));
  ASSERT_EQ(map.count("_Printf"), 1u) << "an absent name is made";
  MergeRequirement(map, "_Printf", RequirementValueSet("b"));
  EXPECT_EQ(WordsOf(map.at("_Printf")), "unknown,a,b");
}

}  // namespace
