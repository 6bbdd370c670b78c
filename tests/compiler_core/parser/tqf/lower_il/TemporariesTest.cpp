// Temporaries and lowered variables: reuse across full expressions, placement in the scope of
// the context or of a nested block, storage, linkage and the expression builders of lowering.
#include "compiler_core/parser/tqf/lower_il/temporaries.h"
#include "compiler_core/parser/tqf/lower_il/lowering_builders.h"
#include "compiler_core/parser/tqf/lower_il/lowering_driver.h"
#include "compiler_core/parser/tqf/lower_il/lowering_marks.h"
#include "compiler_core/parser/tqf/lower_il/type_info_objects.h"
#include "compiler_core/parser/tqf/fe_settings/front_end_settings.h"
#include "compiler_core/parser/tqf/il/entity_marks.h"
#include "compiler_core/diag/MsConsole.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/error/error.h"
#include "tests/compiler_core/parser/tqf/lower_il/LoweringFixture.h"

#include <iostream>
#include <sstream>

#include <gtest/gtest.h>

namespace {

class Temporaries : public LoweringFixture {
protected:
  // A routine body being lowered, with its own context.
  il_scope* EnterRoutine() {
    routine_entry* routine = alloc_routine();
    il_scope* body = alloc_il_scope(sk_function_body, 3, routine);
    lowering_routine_scope = body;
    push_lowering_context(&routine_context, body, nullptr);
    return body;
  }
  lowering_context file_context{};
  lowering_context routine_context{};

  Temporaries() { push_lowering_context(&file_context, il_header.file_scope, nullptr); }
};

TEST_F(Temporaries, FullExpressionsShareATemporaryButLiveOnesAreDistinct) {
  il_scope* body = EnterRoutine();
  variable_entry* first = get_temp(Int());
  variable_entry* second = get_temp(Int());  // the first is still live
  EXPECT_NE(first, second);
  release_context_temporaries();  // end of the full expression
  variable_entry* reused_a = get_temp(Int());
  variable_entry* reused_b = get_temp(Int());
  EXPECT_TRUE((reused_a == first && reused_b == second) || (reused_a == second && reused_b == first));
  EXPECT_NE(get_temp(Long()), first);  // only the very same type is reused
  EXPECT_EQ(first->storage_kind, lsk_automatic);
  EXPECT_TRUE(first->header.flags_a & scfa_local);
  EXPECT_TRUE(first->flags[3] & vf3_compiler_generated);
  EXPECT_EQ(body->auto_variables, first);
}

TEST_F(Temporaries, AtFileScopeTemporariesAreStaticAndKeepTheirMemory) {
  type_entry* near_int = SettleNear(Int());
  variable_entry* file_temporary = get_temp(near_int);
  EXPECT_EQ(file_temporary->storage_kind, lsk_static);
  EXPECT_EQ(file_temporary->type, near_int);
  EXPECT_EQ(il_header.file_scope->variables, file_temporary);
  release_context_temporaries();
  EXPECT_EQ(get_temp(near_int), file_temporary);

  EnterRoutine();
  variable_entry* automatic = get_temp(near_int);
  EXPECT_FALSE(cumulative_type_qualifiers(automatic->type, false).qualifiers & tq_memory);
  release_context_temporaries();
  EXPECT_EQ(get_temp(near_int), automatic);  // reused although its type lost the memory
}

TEST_F(Temporaries, ATemporaryOfANestedBlockGivesTheBlockAScope) {
  il_scope* body = EnterRoutine();
  statement_entry* block = Block(ExprStatement("s"));
  push_block_temporaries(block);
  variable_entry* temporary = get_temp(Int());
  il_scope* block_scope = static_cast<block_record*>(block->part_b)->scope;
  ASSERT_NE(block_scope, nullptr);
  EXPECT_EQ(block_scope->kind, sk_block);
  EXPECT_EQ(block_scope->statement, block);
  EXPECT_EQ(block_scope->parent, body);
  EXPECT_EQ(body->nested_scopes, block_scope);
  EXPECT_EQ(block_scope->auto_variables, temporary);

  // A second block may not become a further child: its temporary stays in the routine's scope.
  statement_entry* other = Block(ExprStatement("t"));
  push_block_temporaries(other);
  variable_entry* outer = get_temp(Long());
  EXPECT_EQ(static_cast<block_record*>(other->part_b)->scope, nullptr);
  EXPECT_EQ(body->auto_variables, outer);
}

TEST_F(Temporaries, AnExpressionAssignedToATemporaryIsRewrittenInPlace) {
  expr_node* left = Value("x");
  left->next = Value("y");
  expr_node* sum = make_operator_node(eok_add, Int(), left);
  variable_entry* temporary = assign_expr_to_temp(sum);
  EXPECT_EQ(Text(sum), "t = x + y");
  EXPECT_EQ(assigned_temp_node(sum)->variable, temporary);
  EXPECT_NE(StopReport([] { assign_expr_to_temp(make_variable_lvalue_node(Variable("v"))); })
                .find("assign_expr_to_temp: expression is an lvalue"),
            std::string::npos);
}

TEST_F(Temporaries, LoweredVariablesTakeTheLinkageOfTheirStorage) {
  struct Case {
    uint8_t storage;
    const char* name;
    uint8_t linkage;
  };
  for (const Case& test : {Case{lsk_external_declaration, "e", 0x30}, Case{lsk_external_definition, "d", 0x30},
                           Case{lsk_static, "s", 0x10}, Case{lsk_static, nullptr, 0x00}}) {
    variable_entry* variable = make_lowered_variable(test.name, false, Int(), test.storage);
    EXPECT_EQ(variable->header.flags_a & 0x30, test.linkage) << int(test.storage);
    if (!test.name) continue;
    EXPECT_STREQ(variable->header.name, test.name);
    EXPECT_NE(static_cast<const void*>(variable->header.name), static_cast<const void*>(test.name));  // copied
  }
  variable_entry* guarded = Variable("_ZN1a1bE");
  variable_entry* guard = make_prefixed_int_variable("_ZGV", ik_long, &guarded->header);
  EXPECT_STREQ(guard->header.name, "_ZGVN1a1bE");
  EXPECT_EQ(guard->storage_kind, lsk_external_definition);
  EXPECT_EQ(guard->header.flags_a & 0x30, 0x30);
  EXPECT_TRUE(guard->header.flags_c & scfc_final_name);
  EXPECT_NE(StopReport([] { make_prefixed_int_variable("_ZGV", ik_long, &Variable("plain")->header); })
                .find("make_prefixed_int_variable: entity name is not an encoded name"),
            std::string::npos);
  EXPECT_NE(StopReport([] { make_lowered_variable("a", false, Int(), lsk_automatic); })
                .find("make_lowered_variable: bad storage class for file scope var"),
            std::string::npos);
  EXPECT_NE(StopReport([] {
              curr_context = nullptr;
              make_unnamed_local_static_variable(Int(), false);
            }).find("make_unnamed_local_static_variable: curr_context is NULL"),
            std::string::npos);
}

TEST_F(Temporaries, ATruthValueIsTestedOnlyWhenTheExpressionIsNotOneAlready) {
  expr_node* left = Value("x");
  left->next = Value("y");
  expr_node* comparison = make_operator_node(eok_ne, Int(), left);
  EXPECT_EQ(make_boolean_test(comparison), comparison);
  expr_node* test = make_boolean_test(Value("z"));
  EXPECT_EQ(Text(test), "z != k");
  EXPECT_EQ(test->type, Int());
}

TEST_F(Temporaries, FieldSelectionsThroughAnIndirectionOrAnAddressAreFolded) {
  auto selection = [](uint8_t outer, uint8_t inner) {
    expr_node* object = make_operator_node(inner, Int(), Value("p"));
    object->next = Value("f");
    return make_operator_node(outer, Int(), object);
  };
  struct Case {
    uint8_t outer, inner;
    const char* folded;
  };
  for (const Case& test : {Case{eok_dot_field, eok_indirect, "op78"}, Case{eok_arrow_field, eok_address_of, "op77"},
                           Case{eok_dot_field, eok_address_of, "op77"}}) {
    expr_node* node = selection(test.outer, test.inner);
    fold_field_selection(node);
    EXPECT_EQ(Text(node), test.folded);
    bool folded = test.outer != eok_dot_field || test.inner != eok_address_of;
    EXPECT_EQ(Text(first_operand(node)), folded ? "p" : "&p");
    EXPECT_EQ(Text(first_operand(node)->next), "f");
  }
}

TEST_F(Temporaries, SizedConstantsAreMaskedToTheirKindAndPromoted) {
  WidenLongLong();
  struct Case {
    uint64_t value;
    uint8_t kind;
    uint64_t expected;
    uint8_t promoted;
  };
  for (const Case& test : {Case{0x1FF, ik_unsigned_char, 0xFF, ik_int}, Case{0xFF, ik_signed_char, ~uint64_t(0), ik_int},
                           Case{0x12345, ik_unsigned_short, 0x2345, ik_unsigned_int},
                           Case{0x100000001, ik_long, 1, ik_long}}) {
    expr_node* node = make_sized_int_constant(test.value, test.kind);
    ASSERT_EQ(node->kind, enk_constant);
    EXPECT_EQ(node->constant->integer.value, test.expected) << int(test.kind);
    EXPECT_EQ(node->type, cached_integer_type(test.promoted)) << int(test.kind);
  }
  EXPECT_NE(StopReport([] { make_sized_int_constant(1, ik_long_long); })
                .find("make_sized_int_constant: integer kind wider than 4 bytes"),
            std::string::npos);
}

TEST_F(Temporaries, AConstantThatDoesNotFitItsKindIsAnInternalOverflow) {
  std::ostringstream printed;
  diag_pre_init();
  diag_init_for_compilation();
  MsConsole::Instance().SetStandardHandlerStream(printed);
  constant_entry* fits = alloc_constant(ck_integer);
  integer_constant_of_kind(fits, 200, ik_int);
  convert_constant_to_int_kind(fits, nullptr, ik_unsigned_char);
  EXPECT_EQ(printed.str(), "");
  EXPECT_EQ(fits->integer.value, 200u);
  EXPECT_EQ(fits->type, cached_integer_type(ik_unsigned_char));
  constant_entry* too_big = alloc_constant(ck_integer);
  integer_constant_of_kind(too_big, 300, ik_int);
  convert_constant_to_int_kind(too_big, nullptr, ik_unsigned_char);
  EXPECT_NE(printed.str().find("Error[Pe1255]"), std::string::npos) << printed.str();
  EXPECT_NE(printed.str().find("integer overflow in internal computation"), std::string::npos);
  EXPECT_EQ(too_big->integer.value, 44u);
  MsConsole::Instance().SetStandardHandlerStream(std::cerr);
  front_end_error_count = 0;
}

// A generated constant is read with its kind's signedness, so -1 fits a signed kind and not
// an unsigned one.
TEST_F(Temporaries, AConvertedConstantIsReadWithItsKindsSignedness) {
  struct Case {
    uint64_t value;
    uint8_t kind;
    uint64_t folded;
    const char* message;
  };
  const Case cases[] = {
      {~uint64_t(0), ik_int, ~uint64_t(0), ""},
      {~uint64_t(0), ik_unsigned_int, 0xFFFF, "Error[Pe1255]"},
      {0xFFFF, ik_unsigned_int, 0xFFFF, ""},
      {0x8000, ik_short, ~uint64_t(0x7FFF), "Error[Pe1255]"},
  };
  for (const Case& test : cases) {
    std::ostringstream printed;
    diag_pre_init();
    diag_init_for_compilation();
    MsConsole::Instance().SetStandardHandlerStream(printed);
    constant_entry* constant = alloc_constant(ck_float);
    make_converted_int_constant(constant, test.value, test.kind, nullptr);
    MsConsole::Instance().SetStandardHandlerStream(std::cerr);
    front_end_error_count = 0;
    EXPECT_EQ(constant->kind, ck_integer);
    EXPECT_EQ(constant->type, cached_integer_type(test.kind));
    EXPECT_EQ(constant->integer.value, test.folded) << int(test.kind);
    if (*test.message) EXPECT_NE(printed.str().find(test.message), std::string::npos) << printed.str();
    else EXPECT_EQ(printed.str(), "");
  }
}

TEST_F(Temporaries, TheGenericFunctionPointerIsMadeOncePerUnit) {
  type_entry* pointer = generic_function_pointer_type();
  ASSERT_EQ(pointer->kind, tk_pointer);
  type_entry* routine = f_skip_typerefs(pointer->pointer.pointed_to_type);
  ASSERT_EQ(routine->kind, tk_routine);
  EXPECT_EQ(f_skip_typerefs(routine->routine.return_type)->kind, tk_void);
  EXPECT_EQ(routine->routine.supplement->param_types, nullptr);
  EXPECT_EQ(generic_function_pointer_type(), pointer);
  EXPECT_TRUE(in_file_scope_memory(pointer));
  lowering_reset_unit();
  EXPECT_NE(generic_function_pointer_type(), pointer);
}

TEST_F(Temporaries, AByteOffsetMovesAByteViewOfThePointerDown) {
  variable_entry* pointer = Variable("p", make_pointer_type(Int(), true, false));
  expr_node* same = make_variable_node(pointer);
  EXPECT_EQ(add_byte_offset_down(same, 0), same);
  expr_node* moved = add_byte_offset_down(make_variable_node(pointer), 4);
  EXPECT_EQ(Text(moved), "op44");
  EXPECT_EQ(Text(first_operand(moved)), "(cast)p");
  EXPECT_EQ(first_operand(moved)->type, byte_pointer_type());
}

// What an expression reused becomes: a copy when evaluating it again changes nothing (strictly:
// even with other side effects in between), else a temporary that the rewritten original sets.
TEST_F(Temporaries, AReusableCopyIsACopyOrATemporaryThatTheOriginalSets) {
  struct Case {
    const char* what;
    expr_node* (*make)();
    bool strict;
    const char* original;
    const char* copy;
    bool copied;
  };
  static variable_entry* named = Variable("a");
  static variable_entry* pointer = Variable("p", make_pointer_type(Int(), true, false));
  const Case cases[] = {
      {"a value read", [] { return make_variable_node(named); }, false, "a", "a", false},
      {"a value read, strictly", [] { return make_variable_node(named); }, true, "t = a", "t", true},
      {"an object through a pointer",
       [] { return indirection_of_pointer_expr(make_variable_node(pointer)); }, false, "*p", "*p", false},
      {"an assignment",
       [] {
         expr_node* target = make_variable_lvalue_node(named);
         target->next = Value("b");
         return make_operator_node(eok_assign, Int(), target);
       },
       false, "t = a = b", "t", true},
      {"an object reached with a side effect",
       [] {
         expr_node* step = make_operator_node(eok_post_increment, pointer->type, make_variable_lvalue_node(pointer));
         return indirection_of_pointer_expr(step);
       },
       false, "*t = op28", "*t", true},
  };
  EnterRoutine();
  il_lowering_active = true;  // as while lowering: the address of an indirection cancels
  for (const Case& test : cases) {
    expr_node* original = test.make();
    bool copied = false;
    expr_node* copy = make_reusable_copy(original, test.strict, &copied);
    EXPECT_EQ(Text(original), test.original) << test.what;
    EXPECT_EQ(Text(copy), test.copy) << test.what;
    EXPECT_EQ(copied, test.copied) << test.what;
    EXPECT_NE(copy, original) << test.what;
    EXPECT_EQ(is_lvalue(copy), is_lvalue(original)) << test.what;
  }
  // An assignment to a temporary is reused through that temporary.
  expr_node* sum = Value("x");
  sum->next = Value("y");
  expr_node* assignment = make_operator_node(eok_add, Int(), sum);
  variable_entry* temporary = assign_expr_to_temp(assignment);
  bool copied = false;
  EXPECT_EQ(make_reusable_copy(assignment, true, &copied)->variable, temporary);
  EXPECT_TRUE(copied);
  il_lowering_active = false;
}

TEST_F(Temporaries, LoweredTypesJoinTheScopeOfTheCurrentContext) {
  type_entry* at_file_scope = make_type_in_current_scope(tk_pointer);
  EXPECT_EQ(il_header.file_scope->types, at_file_scope);
  EXPECT_EQ(at_file_scope->header.parent_scope, il_header.file_scope);
  il_scope* body = EnterRoutine();
  type_entry* first = make_type_in_current_scope(tk_pointer);
  type_entry* second = make_type_in_current_scope(tk_array);
  EXPECT_EQ(body->types, first);
  EXPECT_EQ(first->next, second);
  EXPECT_EQ(at_file_scope->next, nullptr);
}

// What the lowering makes public only because every unit may need it goes when unused: a
// type descriptor that no key function assigns to one unit, a static it makes for a routine.
TEST_F(Temporaries, TheLoweringsOwnObjectsAreMarkedAsSuch) {
  // The run-time library defines the descriptors of the fundamental types; a unit of it
  // defines them wherever they are used.
  EXPECT_FALSE(has_origin_mark(find_typeinfo_variable(Int()), vom_defined_where_used));
  front_end_settings.building_runtime = 1;
  variable_entry* descriptor = find_typeinfo_variable(Long());
  front_end_settings.building_runtime = 0;
  EXPECT_EQ(descriptor->storage_kind, lsk_external_definition);
  EXPECT_TRUE(has_origin_mark(descriptor, vom_defined_where_used));

  EnterRoutine();
  EXPECT_TRUE(has_origin_mark(make_unnamed_local_static_variable(Int(), true), vom_lowering_static));
  EXPECT_FALSE(has_origin_mark(get_temp(Int()), vom_lowering_static));
}

}  // namespace
