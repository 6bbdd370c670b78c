// Requirement value sets: splitting comma lists, merging, ordering and printing.
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "compiler_core/output/requirements/RequirementMap.h"
#include "compiler_core/output/requirements/RequirementValueSet.h"

namespace {

// Comma lists are turned into value sets, which are then merged, compared and printed. A set holds
// sorted distinct values plus a flag for undetermined content; the word "unknown" sets the flag
// and is not stored as a value. Printed shows both, flag first, and so serves as the check in most
// tests. The last test goes through a map that keeps one such set per name.
std::string Printed(const RequirementValueSet& set) {
  std::ostringstream out;
  out << set;
  return out.str();
}

TEST(RequirementValueSet, SplitsCommaLists) {
  // A piece that merely begins with "unknown" sets the flag too, so "unknownX" is not kept as a
  // value, while the shorter "unknow" is. An empty piece between commas counts as a value, but a
  // wholly empty text adds none.
  const struct {
    const char* text;
    std::vector<std::string> values;
    bool undetermined;
  } cases[] = {
      {"widths,flags,widths", {"flags", "widths"}, false},
      {"a,,b,", {"", "a", "b"}, false},
      {"unknown", {}, true},
      {"flags,unknownX", {"flags"}, true},
      {"unknow", {"unknow"}, false},
      {"unkn,own", {"own", "unkn"}, false},
      {"", {}, false},
  };
  for (const auto& c : cases) {
    const RequirementValueSet set(c.text);
    // Copied in iteration order, so the sorting is checked along with the content.
    EXPECT_EQ(std::vector<std::string>(set.GetValues().begin(), set.GetValues().end()), c.values) << c.text;
    EXPECT_EQ(set.IsUndetermined(), c.undetermined) << c.text;
  }
}

TEST(RequirementValueSet, EmptyTextLeavesTheSetAlone) {
  RequirementValueSet set("x");
  SplitCommaListIntoSet(set, "");
  EXPECT_EQ(Printed(set), "x");
}

TEST(RequirementValueSet, ValuesOrderBytewise) {
  // Bytes compare unsigned: a high-bit byte sorts after every ASCII letter.
  const RequirementValueSet set("\xE9t\xE9,ab,a,B");
  EXPECT_EQ(Printed(set), "B,a,ab,\xE9t\xE9");
}

TEST(RequirementValueSet, Prints) {
  EXPECT_EQ(Printed(RequirementValueSet()), "");
  EXPECT_EQ(Printed(RequirementValueSet("unknown")), "unknown");
  EXPECT_EQ(Printed(RequirementValueSet("widths,unknown,flags")), "unknown,flags,widths");
  std::ostringstream values;
  // This prints the values alone; the flag leaves no trace in the output.
  RequirementValueSet("unknown,b,a").PrintValues(values);
  EXPECT_EQ(values.str(), "a,b");
}

TEST(RequirementValueSet, Orders) {
  const RequirementValueSet flaggedEmpty("unknown");
  const RequirementValueSet plainZ("z,zz");
  EXPECT_TRUE(RequirementValueSet::Less(plainZ, flaggedEmpty)) << "unflagged before flagged, whatever the values";
  EXPECT_FALSE(RequirementValueSet::Less(flaggedEmpty, plainZ));

  const RequirementValueSet a("a"), ab("a,b"), b("b");
  EXPECT_TRUE(RequirementValueSet::Less(a, ab));
  // The first differing value decides, a before b, even though the left set is longer.
  EXPECT_TRUE(RequirementValueSet::Less(ab, b));
  EXPECT_FALSE(RequirementValueSet::Less(ab, a));
  EXPECT_FALSE(RequirementValueSet::Less(ab, RequirementValueSet("b,a"))) << "equal sets are not less";
  EXPECT_TRUE(RequirementValueSet::Less(RequirementValueSet(), a));
}

TEST(RequirementValueSet, MergeSetsButNeverClearsTheFlag) {
  RequirementValueSet set("a");
  set.Merge(RequirementValueSet("unknown,b"));
  EXPECT_EQ(Printed(set), "unknown,a,b");
  // The merged set carries no flag, yet the result stays undetermined.
  set.Merge(RequirementValueSet("c"));
  EXPECT_EQ(Printed(set), "unknown,a,b,c");
}

TEST(RequirementMap, EntriesAreMadeOnFirstUse) {
  RequirementMap map;
  // The name is absent, so an empty set is made first and the list is split into it.
  AddRequirementList(map, "_Printf", "widths,flags");
  MergeRequirement(map, "_Printf", RequirementValueSet("unknown,floats"));
  MergeRequirement(map, "_Scanf", RequirementValueSet("scansets"));
  ASSERT_EQ(map.size(), 2u);
  EXPECT_EQ(Printed(map.at("_Printf")), "unknown,flags,floats,widths");
  EXPECT_EQ(Printed(map.at("_Scanf")), "scansets");
}

}  // namespace
