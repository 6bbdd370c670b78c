// Routine utilities: the shared text buffer, default and copy constructors, routine types made
// from parameter types, the inline flag after a definition, and template argument iteration.
#include "compiler_core/parser/tqf/il/entity_marks.h"
#include "compiler_core/parser/tqf/il/routine_utilities.h"
#include "tests/compiler_core/parser/tqf/scope_stk/ScopeTestSupport.h"
#include "tests/compiler_core/parser/tqf/types/TypeSystemFixture.h"

#include <gmock/gmock.h>

#include <gtest/gtest.h>

#include <cstring>

namespace {

class RoutineUtilities : public TypeSystemFixture {
protected:
  static type_entry* Int() { return cached_integer_type(ik_int); }
  static routine_entry* Constructor(type_entry* class_type, std::initializer_list<param_type_entry*> params) {
    routine_entry* routine = alloc_routine();
    set_routine_special_kind(routine, rsk_constructor);
    routine->type = alloc_type(tk_routine);
    routine->type->routine.supplement->member_class_type = class_type;
    param_type_entry** link = &routine->type->routine.supplement->param_types;
    for (param_type_entry* param : params) {
      *link = param;
      link = &param->next;
    }
    return routine;
  }
  static param_type_entry* Param(type_entry* type, bool with_default = false) {
    param_type_entry* param = alloc_param_type(type);
    if (with_default) param->default_arg = alloc_expr_node(enk_constant);
    return param;
  }
};

TEST_F(RoutineUtilities, TheTextBufferKeepsATerminatorPastItsLength) {
  string_buffer_length = 0;
  add_string_to_buffer("ab");
  add_string_to_buffer("c");
  EXPECT_EQ(string_buffer_length, 3u);
  EXPECT_EQ(std::memcmp(string_buffer, "abc", 4), 0);
  add_char_to_buffer('d');
  EXPECT_EQ(string_buffer_length, 4u);
  EXPECT_GE(string_buffer_size, 2000u);
  size_t size = string_buffer_size;
  ensure_string_buffer_size(size + 1);
  EXPECT_EQ(string_buffer_size, size + 2000);
  EXPECT_EQ(std::memcmp(string_buffer, "abcd", 4), 0);
}

TEST_F(RoutineUtilities, DefaultAndCopyConstructors) {
  type_entry* class_type = alloc_type(tk_struct);
  param_type_entry* ellipsis = Param(nullptr);
  ellipsis->flags_a |= ptf_ellipsis_entry;
  EXPECT_TRUE(constructor_is_default(Constructor(class_type, {}), false));
  EXPECT_TRUE(constructor_is_default(Constructor(class_type, {ellipsis}), false));
  EXPECT_TRUE(constructor_is_default(Constructor(class_type, {Param(Int(), true), Param(Int(), true)}), false));
  EXPECT_FALSE(constructor_is_default(Constructor(class_type, {Param(Int(), true), Param(Int())}), false));
  EXPECT_TRUE(constructor_is_default(Constructor(class_type, {Param(Int())}), true));

  type_entry* const_class = qualified_type(class_type, tq_const, 0);
  routine_entry* copy = Constructor(class_type, {Param(make_lvalue_reference_type(const_class)), Param(Int())});
  qualifier_set qualifiers;
  EXPECT_FALSE(is_copy_constructor(copy, nullptr, &qualifiers, false, false));
  EXPECT_TRUE(is_copy_constructor(copy, nullptr, &qualifiers, false, true));
  EXPECT_EQ(qualifiers.qualifiers & tq_cv, tq_const);
  routine_entry* move = Constructor(class_type, {Param(make_rvalue_reference_type(class_type))});
  EXPECT_FALSE(is_copy_constructor(move, nullptr, &qualifiers, false, false));
  EXPECT_TRUE(is_copy_constructor(move, nullptr, &qualifiers, true, false));
  EXPECT_TRUE(first_param_is_rvalue_reference(move));

  routine_entry* plain = alloc_routine();
  EXPECT_NE(StopReport([&] { constructor_is_default(plain, false); }).find("not a constructor"), std::string::npos);
}

TEST_F(RoutineUtilities, RoutineTypesFromParameterTypes) {
  type_entry* routine = make_routine_type_with_params(Int(), cached_integer_type(ik_long), Int());
  routine_supplement* supplement = routine->routine.supplement;
  EXPECT_TRUE(supplement->routine_flags & rf_prototyped);
  ASSERT_NE(supplement->param_types, nullptr);
  EXPECT_EQ(supplement->param_types->type, cached_integer_type(ik_long));
  ASSERT_NE(supplement->param_types->next, nullptr);
  EXPECT_EQ(supplement->param_types->next->next, nullptr);
  append_routine_type_param(routine, cached_bool_type());
  EXPECT_EQ(supplement->param_types->next->next->type, cached_bool_type());
}

using InlineFlag = ScopeFixture;

TEST_F(InlineFlag, InlineAfterTheDefinitionIsRefused) {
  Start(ld_ansi_c);
  RecordTexts();
  routine_settings.inline_after_definition_is_error = true;
  symbol_entry* symbol = Declare(sk_routine, "f", null_source_position);
  routine_entry* routine = alloc_routine();
  symbol->value.routine = routine;
  routine->header.symbol = symbol;
  routine->flags[2] |= 0x02;  // defined: it has a body
  EXPECT_FALSE(set_routine_inline_flag(routine, true));
  EXPECT_FALSE(routine->flags[0] & 0x80);
  EXPECT_THAT(Composed(), testing::ElementsAre("%n cannot be declared inline after its definition %p"));
  EXPECT_THAT(Printed(), testing::HasSubstr("Error[Pe1655]"));

  routine_entry* declared = alloc_routine();
  EXPECT_TRUE(set_routine_inline_flag(declared, true));
  EXPECT_TRUE(declared->flags[0] & 0x80);
  // The need of a companion goes with the inline flag.
  declared->flags[0] |= rf0_needs_companion;
  EXPECT_FALSE(set_routine_inline_flag(declared, false));
  EXPECT_FALSE(declared->flags[0] & (0x80 | rf0_needs_companion));
  routine_settings = {};
}

TEST_F(RoutineUtilities, TemplateArgumentIterationPassesOverPackStartMarkers) {
  template_arg_entry* first = alloc_template_arg(tak_pack_start);
  template_arg_entry* second = alloc_template_arg(tak_type);
  template_arg_entry* third = alloc_template_arg(tak_pack_start);
  template_arg_entry* fourth = alloc_template_arg(tak_template);
  first->next = second;
  second->next = third;
  third->next = fourth;
  template_arg_entry* cursor;
  EXPECT_EQ(first_template_arg(first, &cursor), second);
  EXPECT_EQ(next_template_arg(&cursor), fourth);
  EXPECT_EQ(next_template_arg(&cursor), nullptr);
  template_arg_entry* copy = copy_template_arg_list(first);
  EXPECT_NE(copy, first);
  EXPECT_EQ(copy->next->kind, tak_type);
  EXPECT_EQ(copy->next->next->next->kind, tak_template);
  EXPECT_EQ(copy->next->next->next->next, nullptr);
}

}  // namespace
