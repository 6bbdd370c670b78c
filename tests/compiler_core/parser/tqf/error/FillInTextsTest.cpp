// Type and symbol fill-ins of message texts: the kind word and quoted name of a symbol, its
// full and parameter forms, and what the target adds to a name (attributes, placement).
#include "compiler_core/parser/tqf/error/error.h"
#include "compiler_core/parser/tqf/error/fe_messages.h"
#include "compiler_core/parser/tqf/il/routine_utilities.h"
#include "compiler_core/parser/tqf/il/source_position.h"
#include "compiler_core/parser/tqf/symbol_tbl/entity_numbers.h"
#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"
#include "compiler_core/parser/tqf/trans_unit/trans_unit.h"
#include "tests/compiler_core/parser/tqf/types/TypeSystemFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

// The target's answers about names: a placement for the entities listed, and the routines
// that are noreturn; every question is recorded.
struct TargetNames {
  std::vector<const void*> placed_at_0x5000;
  std::vector<const void*> in_section_data;
  std::vector<routine_entry*> noreturn;
  std::vector<const void*> asked;
};
TargetNames target_names;

class FillInTexts : public TypeSystemFixture {
protected:
  FillInTexts() {
    target_names = {};
    fe_adapter_hooks.entity_placement = [](const void* entity, uint8_t, entity_placement* placement) {
      target_names.asked.push_back(entity);
      if (std::count(target_names.placed_at_0x5000.begin(), target_names.placed_at_0x5000.end(), entity)) {
        *placement = {plk_address, 0x5000, nullptr};
        return true;
      }
      if (std::count(target_names.in_section_data.begin(), target_names.in_section_data.end(), entity)) {
        *placement = {plk_section, 0, ".data"};
        return true;
      }
      return false;
    };
    fe_adapter_hooks.entity_has_current_pragma_attribute = [](routine_entry* routine) {
      return std::count(target_names.noreturn.begin(), target_names.noreturn.end(), routine) != 0;
    };
    fe_adapter_hooks.routine_is_nounwind = [](routine_entry*) { return false; };
  }
  ~FillInTexts() override { language_dialect = ld_ansi_c; }

  symbol_entry* Symbol(uint8_t kind, const char* name) {
    identifiers_.push_back(identifier_entry{});
    identifier_entry& identifier = identifiers_.back();
    identifier.spelling = name;
    return make_symbol(kind, &identifier, source_position{});
  }
  symbol_entry* Variable(const char* name, type_entry* type) {
    symbol_entry* symbol = Symbol(sk_variable, name);
    symbol->value.variable = alloc_variable(0);
    symbol->value.variable->header.name = name;
    symbol->value.variable->type = type;
    return symbol;
  }
  symbol_entry* Routine(const char* name, type_entry* type) {
    symbol_entry* symbol = Symbol(sk_routine, name);
    symbol->value.routine = alloc_routine();
    symbol->value.routine->header.name = name;
    symbol->value.routine->type = type;
    return symbol;
  }

  static std::string Compose(const char* format, const symbol_entry* symbol, const type_entry* type = nullptr) {
    message_text* text = diag_message(format, nullptr, type, nullptr, symbol, nullptr, nullptr, nullptr, nullptr, 0);
    std::string result;
    for (const message_segment& segment : text->segments) result += segment.text;
    release_message_text(text);
    return result;
  }

  std::deque<identifier_entry> identifiers_;
};

TEST_F(FillInTexts, AVariableIsNamedByItsKindAndQuotedName) {
  symbol_entry* x = Variable("x", cached_integer_type(ik_int));
  EXPECT_EQ(Compose(fe_message_texts[177], x), "variable \"x\" was declared but never referenced");
  EXPECT_EQ(Compose("%no", x), "\"x\"");
  EXPECT_EQ(Compose("%nf", x), "\"int x\"");
  x->word2.flag_byte = vsm_parameter;
  EXPECT_EQ(Compose("%n", x), "parameter \"x\"");
  EXPECT_THAT(target_names.asked, ElementsAre(x->value.variable, x->value.variable, x->value.variable,
                                              x->value.variable));
}

TEST_F(FillInTexts, AKeywordIsNamedBySpellingAloneWhenTheKindWordIsLeftOut) {
  symbol_entry* keyword = Symbol(sk_keyword, "typeid");
  EXPECT_EQ(Compose("%n", keyword), "keyword \"typeid\"");
  EXPECT_EQ(Compose("%no", keyword), "\"typeid\"");
}

TEST_F(FillInTexts, FullFormsWrapTheNameInItsDeclarator) {
  type_entry* int_to_char = make_routine_type_with_params(cached_integer_type(ik_int), cached_integer_type(ik_char));
  symbol_entry* f = Routine("f", int_to_char);
  EXPECT_EQ(Compose("%nf", f), "\"int f(char)\"");
  EXPECT_EQ(Compose("%np", f), "function \"f(char)\"");
  EXPECT_EQ(Compose("%n", f), "function \"f\"");
  symbol_entry* fp = Variable("fp", make_pointer_type(int_to_char, false, false));
  EXPECT_EQ(Compose("%nf", fp), "\"int (*fp)(char)\"");
  EXPECT_EQ(Compose("%t", nullptr, make_pointer_type(int_to_char, false, false)), "\"int (*)(char)\"");
}

TEST_F(FillInTexts, TheTargetAddsAttributesAndPlacements) {
  symbol_entry* x = Variable("x", cached_integer_type(ik_int));
  symbol_entry* y = Variable("y", cached_integer_type(ik_int));
  symbol_entry* f = Routine("f", make_routine_type_with_params(cached_void_type()));
  target_names.placed_at_0x5000.push_back(x->value.variable);
  target_names.in_section_data.push_back(y->value.variable);
  target_names.noreturn.push_back(f->value.routine);
  EXPECT_EQ(Compose("%n", x), "variable \"x @ 0x5000\"");
  EXPECT_EQ(Compose("%n", y), "variable \"y @ \".data\"\"");
  EXPECT_EQ(Compose("%nf", f), "\"__noreturn void f(void)\"");
}

TEST_F(FillInTexts, KindWordsFollowTheLanguage) {
  symbol_entry* tag = Symbol(sk_class_or_struct, "S");
  symbol_entry* field = Symbol(sk_field, "m");
  field->value.field = alloc_field();
  static_cast<field_entry*>(field->value.field)->header.name = "m";
  static_cast<field_entry*>(field->value.field)->type = cached_integer_type(ik_int);
  EXPECT_EQ(Compose("%n", tag), "struct \"S\"");
  EXPECT_EQ(Compose("%nf", field), "field \"m\"");
  language_dialect = ld_cplusplus;
  EXPECT_EQ(Compose("%n", tag), "class \"S\"");
  EXPECT_EQ(Compose("%nf", field), "\"int m\"");
}

TEST_F(FillInTexts, AProjectionOfAProjectionIsRefused) {
  symbol_entry* inner = Symbol(sk_projection, "p");
  symbol_entry* outer = Symbol(sk_projection, "p");
  outer->value.projection->projected = inner;
  EXPECT_THAT(StopReport([&] { Compose("%n", outer); }), HasSubstr("form_symbol_summary: projection of projection kind"));
}

}  // namespace

TEST_F(FillInTexts, AnEntityOfAnotherUnitNamesThatUnit) {
  source_file_entry other_file{};
  other_file.file_name = "other.c";
  translation_unit other_unit{};
  other_unit.primary_source_file = &other_file;
  translation_unit this_unit{};
  translation_unit* saved = curr_translation_unit;

  curr_translation_unit = &other_unit;
  symbol_entry* theirs = Variable("x", cached_integer_type(ik_int));
  theirs->scope_number = new_entity_number();
  curr_translation_unit = &this_unit;
  symbol_entry* ours = Variable("y", cached_integer_type(ik_int));
  ours->scope_number = new_entity_number();
  symbol_entry* unnumbered = Variable("z", cached_integer_type(ik_int));
  unnumbered->scope_number = -1;

  EXPECT_EQ(Compose("%nT", theirs), "variable \"x\" (from translation unit \"other.c\")");
  EXPECT_EQ(Compose("%nfT", theirs), "\"int x\" (from translation unit \"other.c\")");
  EXPECT_EQ(Compose("%nT", ours), "variable \"y\"");
  EXPECT_EQ(Compose("%nT", unnumbered), "variable \"z\"");
  EXPECT_EQ(Compose("%n", theirs), "variable \"x\"");
  curr_translation_unit = saved;
}

TEST_F(FillInTexts, TemplatesAreNamedByWhatTheirSupplementSays) {
  language_dialect = ld_cplusplus;
  symbol_entry* templ = Symbol(sk_class_template, "Queue");
  symbol_entry* alias = Symbol(sk_class_template, "Ptr");
  alias->value.template_info->class_flags |= tscf_alias_template;
  symbol_entry* holder = Symbol(sk_class_template, "H");
  holder->value.template_info->class_flags |= tscf_template_template_param;
  symbol_entry* parameter = Symbol(sk_type, "T");
  parameter->value.type = alloc_type(tk_template_param);
  parameter->value.type->header.name = "T";
  EXPECT_EQ(Compose("%n", templ), "template \"Queue\"");
  EXPECT_EQ(Compose("%n", alias), "alias template \"Ptr\"");
  EXPECT_EQ(Compose("%n", holder), "template template parameter \"H\"");
  EXPECT_EQ(Compose("%n", parameter), "template parameter \"T\"");
  symbol_entry* projection = Symbol(sk_projection, "Queue");
  projection->value.projection->projected = templ;
  EXPECT_EQ(Compose("%n", projection), "class template \"Queue\"");
}
