// Switch tables: the cases and default of a value switch, the entries and else position of an
// exception switch, and retargeting a label in every place it stands.
#include "compiler_core/codegen/CgSwitchTable.h"

#include "tests/compiler_core/codegen/TreeFixture.h"

#include <gtest/gtest.h>

namespace {

// Builds switch tables by hand from fresh labels and checks what the tables report back. The
// value-switch tests set one default, add cases and swap a label. The exception-switch test runs
// one body over three set-ups. The fixture owns the labels, so the raw pointers from Label() stay
// valid until the test ends.
class SwitchTableTest : public TreeFixture {
 protected:
  CgLabelCvm* Label() { return labels.emplace_back(maker.MakeLabel(0)).get(); }
  std::vector<std::unique_ptr<CgLabelCvm>> labels;
};

TEST_F(SwitchTableTest, AValueSwitchWithoutCasesHasOnlyItsDefault) {
  CgSwitchTable table;
  CgLabelCvm* otherwise = Label();
  table.SetDefault(otherwise);
  EXPECT_EQ(table.Size(), 0u);
  EXPECT_EQ(table.DefaultLabel(), otherwise);
  EXPECT_NE(Stop([&] { table.SetDefault(Label()); }).find("Default label already inserted"), std::string::npos);
}

TEST_F(SwitchTableTest, ReplacingALabelCountsTheDefaultAndEveryCase) {
  CgSwitchTable table;
  CgLabelCvm* shared = Label();
  CgLabelCvm* other = Label();
  CgLabelCvm* replacement = Label();
  table.SetDefault(shared);
  EXPECT_EQ(table.AddCase(shared, Value(1)), 1u);
  EXPECT_EQ(table.AddCase(other, Value(2)), 2u);
  EXPECT_EQ(table.AddCase(shared, Value(3)), 3u);
  // Three places held the shared label: the default, case 0 and case 2. Case 1 keeps its own
  // label.
  EXPECT_EQ(table.ReplaceTarget(shared, replacement), 3u);
  EXPECT_EQ(table.DefaultLabel(), replacement);
  EXPECT_EQ(table.CaseLabel(0), replacement);
  EXPECT_EQ(table.CaseLabel(1), other);
  EXPECT_EQ(table.CaseLabel(2), replacement);
  EXPECT_EQ(table.CaseValueWord(2, 0), 3u);
}

TEST_F(SwitchTableTest, ExceptionEntriesAndTheElsePosition) {
  struct Case {
    bool withElse;
    uint8_t elseKindFlag;
    uint8_t lastKind;
  };
  for (const Case& c : {Case{false, 0, 0}, Case{true, 1, 3}, Case{true, 0, 2}}) {
    SCOPED_TRACE(testing::Message() << c.withElse << " " << int(c.elseKindFlag));
    CgExceptionSwitchTable table(c.withElse ? Label() : nullptr, 0, c.elseKindFlag);
    for (uint32_t word : {10u, 11u, 12u}) table.AddEntry(Label(), word, word == 11, nullptr);
    // The else position counts as one more entry after the three added ones, so it has index 3.
    const uint64_t count = c.withElse ? 4 : 3;
    EXPECT_EQ(table.EntryCount(), count);
    // Both start at 9, which no check expects, so a word left unwritten by EntryKind shows.
    uint8_t kind = 9;
    uint32_t word = 9;
    table.EntryKind(1, kind, word);
    EXPECT_EQ(word, 11u);
    if (c.withElse) {
      table.EntryKind(3, kind, word);
      EXPECT_EQ(kind, c.lastKind);
      EXPECT_EQ(word, 0u);
    }
    // The count itself is the first index past the end: 4 with an else, 3 without.
    EXPECT_NE(Stop([&] { table.EntryKind(count, kind, word); }).find("Exception entry index out of range"),
              std::string::npos);
  }
}

}  // namespace
