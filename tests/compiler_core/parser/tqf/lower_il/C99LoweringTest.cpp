// The C99 pass of a C unit: a unit of plain declarations passes through, constant initializers
// are brought into the form the back end takes, and what the pass cannot take is reported.
#include "compiler_core/parser/tqf/lower_il/c99_lowering.h"
#include "compiler_core/parser/tqf/error/error.h"
#include "compiler_core/parser/tqf/il/il_region.h"
#include "compiler_core/parser/tqf/il/routine_utilities.h"
#include "compiler_core/parser/tqf/types/type_identity.h"
#include "compiler_core/parser/tqf/il_alloc/statements.h"
#include "compiler_core/parser/tqf/lower_il/lowering_driver.h"
#include "tests/compiler_core/parser/tqf/lower_il/LoweringFixture.h"

#include <gtest/gtest.h>

namespace {

class C99Lowering : public LoweringFixture {
protected:
  C99Lowering() { il_header.region_scope[file_scope_region_number] = il_header.file_scope; }
  ~C99Lowering() override {
    front_end_error_count = 0;
    lowering_settings = {};
    lowering_settings.type_info_generated = true;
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
