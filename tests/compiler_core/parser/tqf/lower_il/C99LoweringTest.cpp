// The C99 pass of a C unit: a unit of plain declarations passes through, constant initializers
// are brought into the form the back end takes, and what the pass cannot take is reported.
#include "compiler_core/parser/tqf/lower_il/c99_lowering.h"
#include "compiler_core/parser/tqf/error/error.h"
#include "compiler_core/parser/tqf/il/il_region.h"
#include "compiler_core/parser/tqf/il/routine_utilities.h"
#include "compiler_core/parser/tqf/types/type_identity.h"
#include "compiler_core/parser/tqf/il_alloc/statements.h"
#include "compiler_core/parser/tqf/lower_il/complex_lowering.h"
#include "compiler_core/parser/tqf/lower_il/lowering_driver.h"
#include "compiler_core/parser/tqf/target/target.h"
#include "tests/compiler_core/parser/tqf/lower_il/LoweringFixture.h"

#include <gtest/gtest.h>

namespace {

class C99Lowering : public LoweringFixture {
protected:
  C99Lowering() : savedSizeLimit_(target_config.object_size_limit) {
    il_header.region_scope[file_scope_region_number] = il_header.file_scope;
    // The structures the pass makes are laid out as the target's.
    target_config.object_size_limit = 0xFFFF;
  }
  ~C99Lowering() override {
    target_config.object_size_limit = savedSizeLimit_;
    front_end_error_count = 0;
    lowering_settings = {};
    lowering_settings.type_info_generated = true;
    // The structures made for complex types live in this test's IL memory.
    complex_lowering_reset_unit();
  }

  static constant_entry* Constant(uint8_t kind) { return alloc_constant(kind); }
  static constant_entry* Aggregate(std::initializer_list<constant_entry*> elements) {
    constant_entry* aggregate = Constant(ck_aggregate);
    for (constant_entry* element : elements) {
      if (aggregate->aggregate.last)
        aggregate->aggregate.last->next = element;
      else
        aggregate->aggregate.first = element;
      aggregate->aggregate.last = element;
    }
    return aggregate;
  }
  static variable_entry* Initialized(const char* name, constant_entry* value) {
    variable_entry* variable = Variable(name);
    variable->init_kind = 1;
    variable->initializer = value;
    return variable;
  }
  static std::string Stop() {
    front_end_error_count = 0;
    return StopReport([] { lower_il_region(file_scope_region_number); });
  }

private:
  uint64_t savedSizeLimit_;
};

TEST_F(C99Lowering, AUnitOfDeclarationsPassesThroughUnchanged) {
  il_scope* file_scope = il_header.file_scope;
  variable_entry* plain = Variable("v");
  plain->next = Initialized("w", Constant(ck_integer));
  file_scope->variables = plain;
  file_scope->routines = alloc_routine();
  file_scope->types = alloc_type(tk_struct);
  lower_il_region(file_scope_region_number);
  EXPECT_TRUE(is_lowered(file_scope));
  EXPECT_FALSE(c99_lowering_running);
  EXPECT_EQ(curr_il_region, file_scope_region_number);
  EXPECT_EQ(curr_context, nullptr);
  EXPECT_EQ(plain->next->init_kind, 1);
}

TEST_F(C99Lowering, ImaginaryConstantsBecomeRealOnesInsideAggregatesAndRepeats) {
  constant_entry* direct = Constant(ck_imaginary);
  constant_entry* repeated = Constant(ck_imaginary);
  constant_entry* repeat = Constant(ck_init_repeat);
  repeat->repeat.element = repeated;
  constant_entry* address = Constant(ck_address);
  address->address.address_kind = ak_label;
  il_header.file_scope->variables = Initialized("a", Aggregate({direct, repeat, address, Constant(ck_string)}));
  lower_il_region(file_scope_region_number);
  EXPECT_EQ(direct->kind, ck_float);
  EXPECT_EQ(repeated->kind, ck_float);
  EXPECT_EQ(address->kind, ck_address);
}

// At the end of the file scope the unit's complex and imaginary types become typedefs of the
// structure and the real type that stand for them; every declaration of those types reaches
// the typedef, and the replaced record stays with it.
TEST_F(C99Lowering, ComplexAndImaginaryTypesBecomeTypedefsOfWhatStandsForThem) {
  type_entry* complex = cached_complex_type(1);
  type_entry* imaginary = cached_imaginary_type(0);
  constant_entry* value = Constant(ck_complex);
  value->type = complex;
  variable_entry* z = Initialized("z", value);
  z->type = complex;
  z->next = Variable("i", imaginary);
  il_header.file_scope->variables = z;
  lower_il_region(file_scope_region_number);

  ASSERT_EQ(complex->kind, tk_typeref);
  EXPECT_STREQ(complex->header.name, "_Complex_double");
  type_entry* structure = complex->typeref.referenced_type;
  EXPECT_EQ(structure, lowered_complex_type(1));
  EXPECT_EQ(complex->size, 2 * cached_float_type(1)->size);
  EXPECT_EQ(complex->typeref.attached_type->kind, tk_complex);
  EXPECT_EQ(value->kind, ck_aggregate);
  EXPECT_EQ(value->type, structure);

  ASSERT_EQ(imaginary->kind, tk_typeref);
  EXPECT_STREQ(imaginary->header.name, "_Imaginary_float");
  EXPECT_EQ(imaginary->typeref.referenced_type, cached_float_type(0));
  EXPECT_EQ(imaginary->typeref.attached_type->kind, tk_imaginary);
  bool listed = false;
  for (type_entry* type = il_header.file_scope->types; type; type = type->next) listed |= type == complex;
  EXPECT_TRUE(listed);
}

// Each structure that stands for a complex type is named after its real type; the longest
// name does not fit a short string's inline buffer, so a name copied from a temporary that has
// died shows under a memory checker.
TEST_F(C99Lowering, ComplexStructuresAreNamedAfterTheirRealType) {
  EXPECT_STREQ(lowered_complex_type(0)->header.name, "_Complex_float");
  EXPECT_STREQ(lowered_complex_type(1)->header.name, "_Complex_double");
  EXPECT_STREQ(lowered_complex_type(2)->header.name, "_Complex_long_double");
}

// A complex constant used twice refers to one static variable, which the external names of
// constants find again.
TEST_F(C99Lowering, AComplexConstantUsedTwiceRefersToOneStaticVariable) {
  constant_entry* value = Constant(ck_complex);
  value->type = cached_complex_type(0);
  type_entry* found = nullptr;
  EXPECT_FALSE(is_lowered_complex_constant(value, &found));
  expr_node* first = make_unshared_constant_node(value);
  first->constant = value;
  expr_node* second = make_unshared_constant_node(value);
  second->constant = value;
  lower_c99_constant_expression(first);
  lower_c99_constant_expression(second);
  ASSERT_EQ(first->kind, enk_variable);
  ASSERT_EQ(second->kind, enk_variable);
  EXPECT_EQ(first->variable, second->variable);
  ASSERT_TRUE(is_lowered_complex_constant(value, &found));
  EXPECT_EQ(found, cached_complex_type(0));
}

// With explicit initialization of externals, a variable this unit defines without a value is
// marked defined without initializer; declarations and initialized variables keep theirs.
TEST_F(C99Lowering, ExternalsDefinedWithoutAValueAreMarkedSoWhenAsked) {
  lowering_settings.explicit_init_of_externals = true;
  variable_entry* defined = Variable("d");
  defined->storage_kind = 3;
  variable_entry* declared = Variable("e");
  declared->storage_kind = 0;
  variable_entry* initialized = Initialized("w", Constant(ck_integer));
  initialized->storage_kind = 3;
  defined->next = declared;
  declared->next = initialized;
  il_header.file_scope->variables = defined;
  lower_il_region(file_scope_region_number);
  EXPECT_EQ(defined->init_kind, 3);
  EXPECT_EQ(declared->init_kind, 0);
  EXPECT_EQ(initialized->init_kind, 1);
}

TEST_F(C99Lowering, AfterAnErrorNothingIsLowered) {
  il_header.file_scope->dynamic_inits = alloc_dynamic_init(dik_expression);
  front_end_error_count = 1;
  EXPECT_FALSE(c99_lowering_needed());
  lower_il_region(file_scope_region_number);
  EXPECT_FALSE(is_lowered(il_header.file_scope));
}

TEST_F(C99Lowering, WhatThePassCannotTakeIsReportedByName) {
  struct Case {
    const char* what;
    void (*fill)(il_scope* file_scope);
    const char* report;
  };
  const Case cases[] = {
      {"an address of a kind C has no constant for",
       [](il_scope* scope) {
         constant_entry* address = Constant(ck_address);
         address->address.address_kind = ak_typeid;
         scope->variables = Initialized("p", address);
       },
       "lower_c99_constant: Bad c99 address const kind"},
      {"a pointer to member", [](il_scope* scope) { scope->variables = Initialized("m", Constant(ck_ptr_to_member)); },
       "lower_c99_constant: Invalid C99 constant"},
      {"a local static initialization of kind 3",
       [](il_scope* scope) {
         scope->local_static_inits = static_cast<local_static_init_entry*>(alloc_il(sizeof(local_static_init_entry)));
         *scope->local_static_inits = {};
         scope->local_static_inits->init_kind = 3;
       },
       "lower_c99_initializer: bad init kind"},
      {"a namespace scope",
       [](il_scope* scope) { scope->nested_scopes = alloc_il_scope(sk_namespace, 7, nullptr); },
       "lower_c99_scope: bad scope kind"},
      {"a try block in a routine body", [](il_scope* scope) {
         il_scope* body = alloc_il_scope(sk_function_body, 8, nullptr);
         body->statement = alloc_statement(stmk_block);
         body->statement->part_a = alloc_statement(stmk_try);
         scope->nested_scopes = body;
       },
       "lower_c99_statement: bad statement kind"},
      {"an expression of a kind C has not", [](il_scope* scope) {
         il_scope* body = alloc_il_scope(sk_function_body, 8, nullptr);
         body->statement = make_expr_statement(alloc_expr_node(enk_throw));
         scope->nested_scopes = body;
       },
       "Invalid C99 IL expression kind"},
  };
  for (const Case& test : cases) {
    il_scope* scope = il_header.file_scope;
    scope->variables = nullptr;
    scope->local_static_inits = nullptr;
    scope->nested_scopes = nullptr;
    test.fill(scope);
    EXPECT_NE(Stop().find(test.report), std::string::npos) << test.what;
  }
}

// A call whose routine expression has a function type other than the routine's own, both
// prototyped: the arguments are converted to the routine's parameter types and the routine
// expression takes the routine's type; with too few arguments it keeps the call's type.
TEST_F(C99Lowering, ACallThroughADifferentPrototypeConvertsEveryArgument) {
  install_type_identity_answers();
  type_entry* declared = make_routine_type_with_params(Int(), Long(), Long());
  type_entry* called_as = make_routine_type_with_params(Int(), Int(), Int());
  // Routine types are placed in memory when declared.
  declared->memory_attribute_settled = called_as->memory_attribute_settled = 1;
  routine_entry* routine = alloc_routine();
  routine->header.name = "h";
  routine->type = declared;
  il_scope* body = alloc_il_scope(sk_function_body, 8, nullptr);
  lowering_context context;
  push_lowering_context(&context, body, nullptr);
  auto call_with = [&](std::initializer_list<const char*> names) {
    expr_node* callee = make_routine_address_node(routine);
    callee->type = make_pointer_type(called_as, false, false);
    expr_node** link = &callee->next;
    for (const char* name : names) link = &(*link = Value(name))->next;
    expr_node* call = make_operator_node(eok_call, Int(), callee);
    lower_c99_full_expr(call);
    return call;
  };
  expr_node* call = call_with({"a", "b"});
  EXPECT_TRUE(identical_types(type_pointed_to(first_operand(call)->type), declared));
  for (expr_node* argument = first_operand(call)->next; argument; argument = argument->next) {
    EXPECT_TRUE(is_operation(argument, eok_cast));
    EXPECT_EQ(argument->type, Long());
  }
  expr_node* short_call = call_with({"a"});
  EXPECT_TRUE(identical_types(type_pointed_to(first_operand(short_call)->type), called_as));
  EXPECT_EQ(first_operand(short_call)->next->type, Long()) << "conversions made stay";
  pop_lowering_context();
  fe_unit_hooks.identical_types = nullptr;
  fe_unit_hooks.compatible_types = nullptr;
}

}  // namespace
