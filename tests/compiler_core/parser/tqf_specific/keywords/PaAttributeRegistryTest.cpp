// The keyword registries: how registrations share slots, the "__" forms of keywords, the
// lookups in both directions, the messages a keyword carries and the 128-bit object sets.
#include "compiler_core/parser/tqf_specific/keywords/PaAttributeRegistry.h"
#include "tests/support/ConsoleStop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The registries are global, so they are emptied before and after each test. Slots are given out
// in the order of registration, and the slot numbers expected below hold only when starting from
// empty.
class AttributeRegistry : public testing::Test {
protected:
  AttributeRegistry() { pa_reset_attribute_registries(); }
  ~AttributeRegistry() override { pa_reset_attribute_registries(); }

  // Keeps the order of the records, so a comparison checks the order of registration as well as
  // the texts.
  static std::vector<std::string> keyword_texts() {
    std::vector<std::string> texts;
    for (const PaKeywordRecord& record : pa_keyword_records()) texts.push_back(record.text);
    return texts;
  }
};

TEST_F(AttributeRegistry, AKeywordWithoutUnderscoresAlsoGetsThePrefixedForm) {
  // One call makes two records, near and __near, both with number 5. A keyword that already has
  // the underscores gets no short form, so far stays unknown.
  pa_register_memory_keyword("near", 5, true, nullptr);
  pa_register_memory_keyword("__far", 6, true, "for far data");
  EXPECT_EQ(keyword_texts(), (std::vector<std::string>{"near", "__near", "__far"}));
  EXPECT_EQ(pa_find_keyword("near")->number, 5u);
  EXPECT_EQ(pa_find_keyword("__near")->number, 5u);
  EXPECT_EQ(pa_find_keyword("far"), nullptr);
  // The registry puts a full stop and a space in front of the text it was given.
  EXPECT_EQ(pa_find_keyword("__far")->explanation, ". for far data");
  // Memory numbers are their own slots, named in the "__" form.
  EXPECT_STREQ(pa_memory_attribute_name(5), "__near");
  EXPECT_STREQ(pa_memory_attribute_name(6), "__far");
  // A number that was never registered gives null, so callers must check before using the name as
  // text.
  EXPECT_EQ(pa_memory_attribute_name(7), nullptr);
  EXPECT_TRUE(pa_memory_is_data_memory(5));
}

TEST_F(AttributeRegistry, SlotsAreSharedByNumberAndByKeyword) {
  // Numbers count separately for each kind: __packed and __interrupt are both number 0, yet they
  // get slots 0 and 1 because kind and keyword differ.
  pa_register_keyword(pa_type_attribute_token, PaAttributeKind::Data, "__packed", 0, true, true, nullptr, false, false);
  pa_register_keyword(pa_type_attribute_token, PaAttributeKind::Function, "__interrupt", 0, true, true, nullptr, false,
                      true);
  // A second kind for a known keyword only links the number to the keyword's slot.
  pa_register_keyword(pa_type_attribute_token, PaAttributeKind::Function, "__packed", 7, true, true, nullptr, false,
                      false);
  EXPECT_EQ(pa_type_attribute_slot(PaAttributeKind::Data, 0), 0);
  EXPECT_EQ(pa_type_attribute_slot(PaAttributeKind::Function, 0), 1);
  // Function number 7 leads to slot 0, which __packed already had as data attribute 0. A pair that
  // was never registered, such as data 3, gives -1.
  EXPECT_EQ(pa_type_attribute_slot(PaAttributeKind::Function, 7), 0);
  EXPECT_EQ(pa_type_attribute_slot(PaAttributeKind::Data, 3), -1);
  EXPECT_EQ(pa_packed_attribute_bit(), 0);
  // This lookup takes a slot, the next one a number with its kind. Slot 1 and function attribute 0
  // are the same keyword.
  EXPECT_STREQ(pa_type_attribute_name(1), "__interrupt");
  EXPECT_STREQ(pa_attribute_name(pa_type_attribute_token, 0, PaAttributeKind::Function), "__interrupt");
  EXPECT_TRUE(pa_slot_is_data_type_attribute(0));
  EXPECT_FALSE(pa_slot_is_data_type_attribute(1));
  EXPECT_TRUE(pa_slot_is_function_type_attribute(1));
  // Three registrations but two records, since the second one for __packed reused its slot.
  EXPECT_EQ(keyword_texts().size(), 2u);
}

TEST_F(AttributeRegistry, KeywordMessages) {
  struct Case {
    bool available;
    bool enabled;
    int32_t message;
  };
  // A keyword that is not enabled gets 2145 whether it is available or not. Only for enabled ones
  // does availability matter: 2133 if available, 2137 if not.
  const Case cases[] = {{true, false, 2145}, {false, false, 2145}, {true, true, 2133}, {false, true, 2137}};
  uint32_t number = 0;
  for (const Case& c : cases) {
    // The text is built before the call because the call itself increments the number, and the
    // order in which arguments are evaluated is not fixed.
    std::string text = "__kw" + std::to_string(number);
    pa_register_keyword(pa_object_attribute_token, PaAttributeKind::Data, text.c_str(), number++, c.available,
                        c.enabled, nullptr, false, false);
    EXPECT_EQ(pa_find_keyword(text.c_str())->message, c.message) << text;
  }
  pa_register_keyword(200, PaAttributeKind::Data, "__other", 1, true, true, nullptr, false, false);
  EXPECT_EQ(pa_find_keyword("__other")->token, 200);
  pa_register_keyword(pa_object_attribute_token, PaAttributeKind::Data, "", 9, true, true, nullptr, false, false);
  EXPECT_EQ(pa_keyword_records().size(), 5u);
}

TEST_F(AttributeRegistry, ObjectAttributesInA128BitSet) {
  pa_register_keyword(pa_object_attribute_token, PaAttributeKind::Data, "__no_init", 0, true, true, nullptr, false,
                      false);
  // Fills the numbers 1 to 4, so that 5 is the first one after the built-in attributes.
  for (uint32_t n = 1; n < 5; ++n)
    pa_register_keyword(pa_object_attribute_token, PaAttributeKind::Data, ("__builtin" + std::to_string(n)).c_str(),
                        n, true, true, nullptr, false, false);
  // The target's own attributes follow the five built-in ones.
  pa_register_keyword(pa_object_attribute_token, PaAttributeKind::Data, "__target_data", 5, true, true, nullptr,
                      false, true);
  pa_register_keyword(pa_object_attribute_token, PaAttributeKind::Function, "__ramfunc", 5, true, true, nullptr,
                      false, false);
  // These lookups count from the target's first attribute: number 5 is index 0, separately for
  // data and for functions, so both kinds have an index 0 with a different name.
  EXPECT_STREQ(pa_data_object_attribute_name(0), "__target_data");
  EXPECT_STREQ(pa_function_object_attribute_name(0), "__ramfunc");
  // The answer follows the last argument of the registration, true for __target_data and false for
  // __ramfunc.
  EXPECT_TRUE(pa_data_object_attribute_in_flag_set_b(0));
  EXPECT_FALSE(pa_function_object_attribute_in_flag_set_b(0));
  EXPECT_FALSE(pa_weak_function_attribute_known());

  pa_object_attribute_set set = {};
  // Kind and number together select the bit. Setting function attribute 5 must not make the
  // variable count as __no_init, which is data attribute 0.
  pa_set_object_attribute(set, PaAttributeKind::Function, 5);
  EXPECT_TRUE(pa_has_object_attribute(set, PaAttributeKind::Function, 5));
  EXPECT_FALSE(pa_variable_is_no_init(set));
  pa_set_object_attribute(set, PaAttributeKind::Data, 0);
  EXPECT_TRUE(pa_variable_is_no_init(set));
  // Clearing takes away one bit only; the function attribute set earlier is still there
  // afterwards.
  pa_clear_object_attribute(set, PaAttributeKind::Data, 0);
  EXPECT_FALSE(pa_variable_is_no_init(set));
  EXPECT_TRUE(pa_has_object_attribute(set, PaAttributeKind::Function, 5));

  // An attribute without a slot lies outside every set.
  EXPECT_NE(StopReport([&] { pa_has_object_attribute(set, PaAttributeKind::Function, 3); }).find("PaTQF"),
            std::string::npos);
}

TEST_F(AttributeRegistry, DefaultMemories) {
  pa_register_memory_keyword("__near", 5, true, nullptr);
  pa_register_code_memory_keyword("__near_func", 1, true, nullptr);
  // The defaults are plain globals, one for data and one for code. A memory counts as default if
  // it equals either, so 1 is a default without being a data memory.
  pa_default_data_memory = 5;
  pa_default_code_memory = 1;
  EXPECT_TRUE(pa_memory_is_default(5));
  EXPECT_TRUE(pa_memory_is_default(1));
  EXPECT_FALSE(pa_memory_is_data_memory(1));
  EXPECT_FALSE(pa_memory_is_default(6));
}

}  // namespace
