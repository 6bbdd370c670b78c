// Enclosing objects recorded along a chain (outermost first, one record per object, the scope's
// object closing the last, sorted by names once asked) and exception objects made per pair.
#include "compiler_core/parser/tqf_specific/objects/PaEnclosingObjects.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbolTQF.h"
#include "tests/compiler_core/parser/tqf_specific/objects/ObjectsFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A chain element as the lowering would hand it over: its object's variable and the next one out.
struct Link {
  variable_entry* variable;
  const Link* outer;
};

class EnclosingObjects : public ObjectsFixture {
protected:
  EnclosingObjects() {
    pa_set_enclosing_object_lookup([](const void* element) {
      const Link* link = static_cast<const Link*>(element);
      return PaEnclosingObjectStep{link->variable, link->outer};
    });
  }
  ~EnclosingObjects() override { pa_set_enclosing_object_lookup(nullptr); }

  static variable_entry* named(const char* name) {
    variable_entry* variable = alloc_variable(0);
    variable->header.name = name;
    return variable;
  }
  // Each record as its words and the names of its objects: "1,2:a b".
  static std::vector<std::string> Records(const PaEnclosingObjects& entry) {
    std::vector<std::string> texts;
    for (const PaEnclosingObjectRecord& record : entry.records) {
      std::string text = std::to_string(record.words[0]) + "," + std::to_string(record.words[1]) + ":";
      for (PaVariableSymbol* object : record.objects) text += " " + object->Name();
      texts.push_back(text);
    }
    return texts;
  }
};

TEST_F(EnclosingObjects, OneRecordPerObjectOutermostFirstSortedByNames) {
  variable_entry* built = named("built");
  Link outermost{named("z"), nullptr}, middle{named("m"), &outermost}, innermost{named("a"), &middle};
  Link scope{named("s"), nullptr};
  pa_record_enclosing_objects(built, {7, 8}, {1, 2}, nullptr, &innermost);
  pa_record_enclosing_objects(built, {9, 10}, {3, 4}, &scope, &innermost);
  const PaEnclosingObjects* entry = pa_enclosing_objects(VariableSymbolFor(built));
  ASSERT_NE(entry, nullptr);
  // The later recording's words stand; equal names keep the order they were recorded in.
  EXPECT_EQ(entry->words[0], 9u);
  EXPECT_EQ(entry->words[1], 10u);
  EXPECT_TRUE(entry->sorted);
  EXPECT_EQ(Records(*entry), (std::vector<std::string>{"1,2: a", "3,4: a s", "1,2: m a", "3,4: m a", "1,2: z m a",
                                                       "3,4: z m a"}));

  // A recording after the sort is sorted in on the next request.
  Link alone{named("b"), nullptr};
  pa_record_enclosing_objects(built, {9, 10}, {5, 6}, nullptr, &alone);
  EXPECT_FALSE(entry->sorted);
  EXPECT_EQ(Records(*pa_enclosing_objects(VariableSymbolFor(built)))[2], "5,6: b");
}

TEST_F(EnclosingObjects, AnEmptyChainKeepsTheWordsAndMakesNoRecord) {
  variable_entry* built = named("built");
  EXPECT_EQ(pa_enclosing_objects(VariableSymbolFor(built)), nullptr);
  Link scope{named("s"), nullptr};
  pa_record_enclosing_objects(built, {1, 2}, {3, 4}, &scope, nullptr);
  const PaEnclosingObjects* entry = pa_enclosing_objects(VariableSymbolFor(built));
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->words[0], 1u);
  EXPECT_TRUE(entry->records.empty());
}

TEST_F(EnclosingObjects, WithoutTheLoweringsLookupRecordingStops) {
  pa_set_enclosing_object_lookup(nullptr);
  Link only{named("a"), nullptr};
  EXPECT_STOP(pa_record_enclosing_objects(named("v"), {0, 0}, {0, 0}, nullptr, &only),
              "enclosing_object_variable: hook not installed");
}

TEST_F(EnclosingObjects, ExceptionObjectsArePerOrderedPair) {
  PaSymbol* first = VariableSymbolFor(named("f"));
  PaSymbol* second = VariableSymbolFor(named("g"));
  PaExceptionObject& made = pa_record_exception_object(first, second);
  EXPECT_EQ(made.typeCode, 0u);
  EXPECT_EQ(made.variable, nullptr);
  made = {12, VariableSymbolFor(named("e"))};
  EXPECT_EQ(&pa_record_exception_object(first, second), &made);
  EXPECT_EQ(pa_record_exception_object(first, second).typeCode, 12u);
  EXPECT_EQ(pa_record_exception_object(second, first).variable, nullptr);
}

// The tables are keyed by the symbols of one compilation's IL: a later compilation, whose
// symbols may take the addresses of the earlier ones, starts with neither table's records. The
// units of one compilation share them (a later unit does not free an earlier one's IL).
TEST_F(EnclosingObjects, ACompilationStartsWithEmptyTables) {
  variable_entry* built = named("built");
  Link only{named("a"), nullptr};
  pa_record_enclosing_objects(built, {1, 2}, {3, 4}, nullptr, &only);
  PaSymbol* first = VariableSymbolFor(named("f"));
  PaSymbol* second = VariableSymbolFor(named("g"));
  pa_record_exception_object(first, second) = {12, VariableSymbolFor(named("e"))};

  pa_reset_enclosing_objects();
  EXPECT_EQ(pa_enclosing_objects(VariableSymbolFor(built)), nullptr);
  EXPECT_EQ(pa_record_exception_object(first, second).typeCode, 0u);
  EXPECT_EQ(pa_record_exception_object(first, second).variable, nullptr);
  // Recorded again, the variable has only the new records.
  pa_record_enclosing_objects(built, {5, 6}, {7, 8}, nullptr, &only);
  EXPECT_EQ(Records(*pa_enclosing_objects(VariableSymbolFor(built))), std::vector<std::string>{"7,8: a"});
}

}  // namespace
