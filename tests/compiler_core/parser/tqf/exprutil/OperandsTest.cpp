// Operands and the expression stack: the error form and the context copy, operand lists,
// pending references and their recording, the standard conversions of C operands (constant
// variables, incomplete and void lvalues, array decay by context, lvalue casts read as values),
// string-literal subscripts, the expression of a repeated element initialization, and the
// makers' checks on names.
#include "compiler_core/diag/MsConsoleException.h"
#include "compiler_core/parser/tqf/error/console_hooks.h"
#include "compiler_core/parser/tqf/exprutil/expr_stack.h"
#include "compiler_core/parser/tqf/exprutil/exprutil_init.h"
#include "compiler_core/parser/tqf/exprutil/lvalue_operands.h"
#include "compiler_core/parser/tqf/exprutil/node_values.h"
#include "compiler_core/parser/tqf/exprutil/operand_conversions.h"
#include "compiler_core/parser/tqf/exprutil/operand_makers.h"
#include "compiler_core/parser/tqf/exprutil/pending_refs.h"
#include "compiler_core/parser/tqf/exprutil/temporaries.h"
#include "compiler_core/parser/tqf/expr/expression_lists.h"
#include "compiler_core/parser/tqf/il/object_lifetimes.h"
#include "compiler_core/parser/tqf/il/expr_builders.h"
#include "compiler_core/parser/tqf/il/expr_utilities.h"
#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/il_alloc/il_entries.h"
#include "compiler_core/parser/tqf/il_alloc/statements.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"
#include "compiler_core/parser/tqf/types/type_settings.h"
#include "tests/compiler_core/parser/tqf/folding/FoldingFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

// One call of the cross-reference hook, reduced to what the tests compare: the kind bits and the
// entity named. The hook's other arguments are dropped.
struct RecordedReference {
  uint32_t kind;
  void* entity;
};

// The list lives in a function-local static because the hook's lambda captures nothing and so
// can't reach a member of the fixture. It outlives each test, so the fixture's constructor has to
// empty it.
std::vector<RecordedReference>& recorded() {
  static std::vector<RecordedReference> references;
  return references;
}

// The expression stack, the pending references, their free lists and the hooks are globals. The
// constructor therefore puts them into a known state before each test, and the destructor detaches
// what a test may have left behind. The destructor does not restore language_dialect: the tests
// that change it set it back at their end.
class Operands : public FoldingFixture {
protected:
  Operands() {
    expr_stack = nullptr;
    pending_symbol_refs = nullptr;
    // Several tests compare node addresses to see whether a freed node is handed out again, so
    // both free lists must start without nodes from an earlier test.
    reset_operand_free_list();
    reset_pending_ref_free_list();
    curr_token = {};
    recorded().clear();
    // With no library rule active, naming a routine brings no rule messages. The test of the
    // library rules installs its own predicate.
    fe_console_hooks.rule_active = [](int32_t) { return false; };
    // Stands in for the cross-reference output. Popping an expression stack entry calls it for the
    // references still pending, and the tests then read the result from recorded().
    pending_ref_hooks.record_symbol_reference_full = [](uint32_t kind, uint8_t, void* entity, uint32_t,
                                                        const source_position*) {
      recorded().push_back({kind, entity});
    };
  }
  ~Operands() override {
    // Stack entries are local variables of the test bodies. A test left early by a fatal assertion
    // skips its pop, so the global is cleared here rather than left pointing at a dead entry.
    expr_stack = nullptr;
    pending_symbol_refs = nullptr;
    pending_ref_hooks = {};
    fe_console_hooks.rule_active = nullptr;
    type_language.gnu_c_mode = false;
  }

  // What the stop printed.
  std::string Stopped(const std::function<void()>& action) {
    // An internal check that fails prints its message and throws. The printed text is returned so
    // that a test can search it for the name of the check that stopped.
    try {
      action();
    } catch (const MsConsoleException&) {
      return TakePrinted();
    }
    // ADD_FAILURE doesn't leave the function, so a value is still returned. In an empty string the
    // caller's find yields npos, and its own expectation fails as well.
    ADD_FAILURE() << "no stop";
    return "";
  }

  static type_entry* ConstInt() { return qualified_type_of(IntType(), tq_const, 0); }
  // A const int with a constant initializer, the form whose value constant_value_of_variable can
  // give. Both init_kind and initializer have to be set, as the kind tells how the initializer is
  // to be read.
  static variable_entry* ConstantVariable(int64_t value, uint8_t storage = 1) {
    variable_entry* variable = Variable(ConstInt(), storage);
    variable->init_kind = 1;
    variable->initializer = Int(value);
    return variable;
  }
  static void VariableOperand(variable_entry* variable, operand* result) {
    make_variable_operand(variable, null_source_position, null_source_position, result, nullptr);
  }
};

// operand_to_error turns an operand into an error in place, keeping its start position and the
// flags on how it was named. make_error_operand builds a new one at the current token.
TEST_F(Operands, AnErrorOperandKeepsHowItWasNamedAndDropsTheRest) {
  operand value;
  make_integer_constant_operand(&value, 1);
  // Marking an operand as not constant also marks it as not an integral constant, which is why two
  // bits are expected after one was set.
  set_operand_flags(nc_not_constant, &value);
  EXPECT_EQ(value.nonconstant_flags, nc_not_constant | nc_not_integral_constant);
  value.start_position.seq = 4;
  // All bits are set first, so the mask expected below shows exactly which flags survive. A newly
  // added flag that is kept by mistake would show up here too.
  value.state_flags = 0xFF;
  value.source_flags = src_string_literal | src_parenthesized;
  operand_to_error(&value);
  EXPECT_EQ(value.kind, opk_error);
  EXPECT_TRUE(type_is_error(value.type));
  EXPECT_EQ(value.value_class, vc_none);
  EXPECT_EQ(value.state_flags, sf_bound_function | sf_virtual_call | sf_qualified_name | sf_skip_protected_check);
  EXPECT_EQ(value.source_flags, src_parenthesized);
  EXPECT_EQ(value.start_position.seq, 4u);

  // The new error operand takes its position from curr_token.diagnostic: 9 replaces the 4 that
  // operand_to_error had kept.
  curr_token.diagnostic.seq = 9;
  make_error_operand(&value);
  EXPECT_EQ(value.start_position.seq, 9u);
  EXPECT_NE(Stopped([&] { set_operand_kind(&value, 6); }).find("set_operand_kind: bad kind"), std::string::npos);
}

// When an operand is rebuilt from a new expression, copy_operand_context carries over the
// positions, the naming flags and the scan flags of the old one. The value stays that of the
// rebuilt operand.
TEST_F(Operands, TheContextCopyTakesOnlyTheNamingFlags) {
  operand old_value;
  make_integer_constant_operand(&old_value, 1);
  old_value.start_position.seq = 3;
  old_value.end_position.seq = 5;
  old_value.state_flags = 0xFF;
  old_value.source_flags = 0xFF;
  old_value.nonconstant_flags = nc_not_integral_constant;
  old_value.address_position.seq = 8;
  old_value.scan_flags = scan_had_errors;
  operand rebuilt;
  // An operand holding an expression node is needed here, because the copy also writes the end
  // position into the node's own range, as the second expectation checks.
  make_operand_from_expr(make_unshared_constant_node(Int(2)), &rebuilt);
  copy_operand_context(&rebuilt, &old_value);
  EXPECT_EQ(rebuilt.start_position.seq, 3u);
  EXPECT_EQ(rebuilt.value.expr->range.end.seq, 5u);
  // The plain-name mark is never copied, a pending address only to what is still an overload set.
  EXPECT_EQ(rebuilt.state_flags, 0xFF & ~(sf_plain_name | sf_address_pending));
  EXPECT_EQ(rebuilt.source_flags, src_unaligned_member | src_parenthesized);
  EXPECT_EQ(rebuilt.nonconstant_flags, nc_not_integral_constant);
  // The old operand's address position of 8 goes with the pending-address flag. As that flag isn't
  // copied to an ordinary expression, the position stays 0.
  EXPECT_EQ(rebuilt.address_position.seq, 0u);
  EXPECT_EQ(rebuilt.scan_flags, scan_had_errors);

  // The same old operand copied to an overload set: now the pending address and its position 8 do
  // come along, since the set still has to be resolved for that address.
  operand set;
  make_overload_set_operand(nullptr, nullptr, &set);
  copy_operand_context(&set, &old_value);
  EXPECT_TRUE(set.state_flags & sf_address_pending);
  EXPECT_EQ(set.address_position.seq, 8u);
}

// The second argument of save_operand_in_list selects the end of the list: false appends, true
// puts the operand in front. Saving 2, 3 and then 1 in front gives 1, 2, 3.
TEST_F(Operands, OperandListsKeepTheirOrderAndRecycleNodes) {
  operand_list list = {};
  operand value;
  for (uint64_t v : {2, 3}) {
    make_integer_constant_operand(&value, v);
    save_operand_in_list(&value, false, false, &list);
  }
  make_integer_constant_operand(&value, 1);
  save_operand_in_list(&value, true, false, &list);
  // The tail is the node of the operand 3. It is taken last and so freed last, and the free list
  // gives back the newest freed node first, which is what the last expectation relies on.
  operand_node* last_node = list.tail;
  std::vector<uint64_t> taken;
  while (take_first_operand(&value, &list)) taken.push_back(value.value.constant.integer.value);
  EXPECT_EQ(taken, (std::vector<uint64_t>{1, 2, 3}));
  // Emptying the list must also clear its tail. Otherwise the next append would link to a node
  // that is already on the free list.
  EXPECT_EQ(list.tail, nullptr);
  // A null list counts as an empty one and ends the taking loop in the same way.
  EXPECT_EQ(take_first_operand(&value, nullptr), 0);
  EXPECT_EQ(alloc_operand_node(), last_node) << "freed nodes are used again";
}

// What a unit freed lies in its memory: the next unit allocates neither its operand nodes nor
// its pending references again.
TEST_F(Operands, AUnitStartsWithoutTheNodesAnEarlierUnitFreed) {
  operand_node* node = alloc_operand_node();
  // This node and the reference freed below are now at the head of their free lists. Without the
  // reset, the very next allocation of each kind would return them.
  free_operand_node(node);
  variable_entry* variable = Variable(IntType());
  expr_stack_entry entry;
  push_expr_stack_entry(ectx_evaluated, &entry, false, true);
  operand value;
  make_integer_constant_operand(&value, 0);
  pending_symbol_ref* ref = add_pending_symbol_ref(&value, prk_plain, iek_variable, variable, 0, null_source_position);
  free_operand_pending_refs(&value);
  // The start of a unit must forget both free lists, so the two allocations that follow have to
  // yield other addresses.
  exprutil_init_for_translation_unit();
  EXPECT_NE(alloc_operand_node(), node);
  EXPECT_NE(add_pending_symbol_ref(&value, prk_plain, iek_variable, variable, 0, null_source_position), ref);
  free_operand_pending_refs(&value);
  pop_expr_stack_entry();
  expr_stack = nullptr;
}

// References collected while an expression is read wait until its stack entry is popped. By then
// their use is known, or the operand turned out faulty and they are gone.
TEST_F(Operands, PendingReferencesAreRecordedWithTheirUseUnlessDropped) {
  variable_entry* kept = Variable(IntType());
  variable_entry* dropped = Variable(IntType());
  expr_stack_entry entry;
  push_expr_stack_entry(ectx_evaluated, &entry, false, true);
  operand read;
  operand faulty;
  make_integer_constant_operand(&read, 0);
  make_integer_constant_operand(&faulty, 0);
  add_pending_symbol_ref(&read, prk_plain, iek_variable, kept, 0, null_source_position);
  add_pending_symbol_ref(&faulty, prk_plain, iek_variable, dropped, 0, null_source_position);
  // The use is added to the kind the reference was created with, so the hook later sees prk_plain
  // and prk_read together.
  set_pending_refs_kind(read.pending_refs, prk_read);
  // Turning an operand into an error discards its references, so the variable of a faulty
  // expression isn't recorded as used.
  operand_to_error(&faulty);
  EXPECT_EQ(faulty.pending_refs, nullptr);
  pop_expr_stack_entry();
  ASSERT_EQ(recorded().size(), 1u);
  EXPECT_EQ(recorded()[0].kind, uint32_t(prk_plain | prk_read));
  EXPECT_EQ(recorded()[0].entity, kept);

  // Without the cross-reference output a reference that must be recorded stops loudly.
  pending_ref_hooks = {};
  push_expr_stack_entry(ectx_evaluated, &entry, false, true);
  add_pending_symbol_ref(&read, prk_plain, iek_variable, kept, 0, null_source_position);
  EXPECT_NE(Stopped([] { pop_expr_stack_entry(); }).find("record_symbol_reference_full: hook not installed"),
            std::string::npos);
  // The stop left pop_expr_stack_entry by an exception, so the entry may still be on the stack. It
  // is a local variable and must not stay reachable.
  expr_stack = nullptr;
}

// The diagnostic comes when the use is set to address-taken, before the entry is popped. Strict
// mode turns the warning into an error and also marks the reference as dropped; outside it the
// reference stays.
TEST_F(Operands, TakingARegisterVariablesAddressIsAnErrorOnlyInStrictC) {
  variable_entry* variable = Variable(IntType(), 5);
  for (bool strict : {false, true}) {
    strict_mode = strict;
    // The severity is set in both rounds, yet it takes effect in the strict round alone: the other
    // one still gives a warning.
    fold_settings.strict_mode_severity = ds_error;
    expr_stack_entry entry;
    push_expr_stack_entry(ectx_evaluated, &entry, false, true);
    operand value;
    make_integer_constant_operand(&value, 0);
    pending_symbol_ref* ref = add_pending_symbol_ref(&value, prk_plain, iek_variable, variable, 0, null_source_position);
    set_pending_refs_kind(value.pending_refs, prk_address_taken);
    EXPECT_EQ(Messages(), Strings{strict ? "Error[Pe138]" : "Warning[Pe138]"});
    EXPECT_EQ(bool(ref->kind & prk_dropped), strict);
    pop_expr_stack_entry();
  }
  strict_mode = false;
}

// The same const variable with the value 3 is read in three settings: folded to 3 with a warning,
// refused with an error, or left as an ordinary read of the variable.
TEST_F(Operands, AConstVariableFoldsInAGnuConstantContextOnly) {
  variable_entry* n = ConstantVariable(3);
  struct Case {
    bool gnu;
    uint8_t context;
    uint8_t kind;
    Strings said;
  } cases[] = {
      {true, ectx_constant, opk_constant, {"Warning[Pe1901]"}},
      {false, ectx_constant, opk_error, {"Error[Pe028]"}},
      {true, ectx_evaluated, opk_expression, {}},
  };
  for (const Case& c : cases) {
    // Combines context and mode into one number, as two of the rows share the context and would
    // otherwise look alike in a failure message.
    SCOPED_TRACE(int(c.context) * 2 + c.gnu);
    type_language.gnu_c_mode = c.gnu;
    expr_stack_entry entry;
    push_expr_stack_entry(c.context, &entry, false, true);
    operand value;
    VariableOperand(n, &value);
    // Naming the variable gives an lvalue in all three rows. Whether it folds is decided later, in
    // prepare_operand_value.
    EXPECT_EQ(value.value_class, vc_lvalue);
    prepare_operand_value(&value, 0);
    EXPECT_EQ(value.kind, c.kind);
    EXPECT_EQ(Messages(), c.said);
    if (c.kind == opk_constant) {
      EXPECT_EQ(value.value.constant.integer.value, 3u);
      // The folded operand carries no mark of having come from a variable, so it passes wherever a
      // constant is required.
      EXPECT_EQ(value.nonconstant_flags, 0);
    }
    if (c.kind == opk_expression) {
      EXPECT_FALSE(is_lvalue(value.value.expr));
      EXPECT_EQ(value.value_class, vc_rvalue);
      EXPECT_EQ(value.nonconstant_flags, nc_not_constant | nc_not_integral_constant);
    }
    pop_expr_stack_entry();
  }
  // A volatile const variable never gives its initializer, even when forced.
  variable_entry* v = ConstantVariable(3);
  v->type = qualified_type_of(IntType(), tq_const | tq_volatile, 0);
  EXPECT_EQ(constant_value_of_variable(v, true, false, true), nullptr);
  // The const variable without volatile gives its value for the same arguments, so it is the
  // qualifier that makes the call above return null.
  EXPECT_NE(constant_value_of_variable(n, true, false, true), nullptr);
}

// An lvalue cast read as a value is a plain cast of the value; a known value is converted to
// the cast's type while it is a constant, where the caller folds.
TEST_F(Operands, AnLvalueCastReadAsAValueIsAPlainCastOfTheValue) {
  type_language.gnu_c_mode = true;
  expr_stack_entry entry;
  push_expr_stack_entry(ectx_evaluated, &entry, false, true);
  variable_entry* u = Variable(IntType(ik_unsigned_int), 2);
  expr_node* cast = make_lvalue_cast_node(make_variable_lvalue_node(u), IntType(), false);
  ASSERT_TRUE(is_lvalue(cast));
  // Starts as true so that the expectation below proves the call writes the result even when
  // nothing was folded.
  bool folded = true;
  // The cast node is rewritten in place: the same node comes back as a plain cast, and the lvalue
  // below it becomes a read of the variable. Callers holding the node see the change.
  EXPECT_EQ(conv_lvalue_expr_to_rvalue(cast, &folded, nullptr, &curr_token.start), cast);
  EXPECT_FALSE(folded);
  EXPECT_EQ(cast->operation.op, eok_cast);
  EXPECT_FALSE(is_lvalue(cast));
  EXPECT_EQ(cast->type, IntType());
  expr_node* read = first_operand(cast);
  EXPECT_EQ(read->kind, enk_variable);
  EXPECT_FALSE(is_lvalue(read));
  pop_expr_stack_entry();

  // GNU C++ reads a const variable's value; through the cast it takes the cast's type.
  language_dialect = ld_cplusplus;
  type_language.gnu_c_mode = false;
  type_language.gnu_cplusplus_mode = true;
  fold_hooks.dependence_checks_wanted = [] { return false; };
  push_expr_stack_entry(ectx_constant, &entry, false, true);
  expr_node* known = make_lvalue_cast_node(make_variable_lvalue_node(ConstantVariable(-1)), IntType(ik_unsigned_int), false);
  expr_node* value = conv_lvalue_expr_to_rvalue(known, &folded, nullptr, &curr_token.start);
  EXPECT_TRUE(folded);
  ASSERT_EQ(value->kind, enk_constant);
  EXPECT_EQ(value->constant->type, IntType(ik_unsigned_int));
  // The initializer -1 is converted to unsigned int, which has 16 bits here, giving 0xFFFF.
  // Without the conversion the constant would keep the type and value of the variable behind the
  // cast.
  EXPECT_EQ(value->constant->integer.value, 0xFFFFu);
  // Without a place to fold, the node stays a cast of the value.
  known = make_lvalue_cast_node(make_variable_lvalue_node(ConstantVariable(-1)), IntType(ik_unsigned_int), false);
  EXPECT_EQ(conv_lvalue_expr_to_rvalue(known, nullptr, nullptr, nullptr), known);
  EXPECT_EQ(known->operation.op, eok_cast);
  EXPECT_TRUE(Messages().empty());
  pop_expr_stack_entry();
  fold_hooks.dependence_checks_wanted = nullptr;
  type_language.gnu_cplusplus_mode = false;
  language_dialect = ld_ansi_c;
}

// An array initialized by one element's record repeated stands for that record's expression.
TEST_F(Operands, ARepeatedElementInitializationStandsForTheElementsExpression) {
  // Builds the chain the function has to follow: a record holding an aggregate, in it a repeat of
  // four, in that the element's own record. Passing the result in again adds a second array level,
  // so the lookup has to go down more than once.
  auto repeated = [](dynamic_init* element_init) {
    constant_entry* element = alloc_constant(ck_dynamic_init);
    element->init = element_init;
    constant_entry* repeat = alloc_constant(ck_init_repeat);
    repeat->repeat.element = element;
    repeat->repeat.count = 4;
    constant_entry* aggregate = alloc_constant(ck_aggregate);
    // First and last are the same entry, which makes the repeat the whole content of the
    // aggregate. The last check in this test breaks exactly this.
    aggregate->aggregate.first = aggregate->aggregate.last = repeat;
    dynamic_init* holder = alloc_dynamic_init(dik_nonconstant_aggregate);
    holder->constant = aggregate;
    return holder;
  };
  dynamic_init* plain = alloc_dynamic_init(dik_expression);
  plain->expression = make_unshared_constant_node(Int(7));
  EXPECT_EQ(expr_of_dynamic_init(repeated(plain)), plain->expression);
  EXPECT_EQ(expr_of_dynamic_init(repeated(repeated(plain))), plain->expression) << "an array of arrays";
  // An element that is merely zeroed has no expression to stand for, so null is returned; this is
  // an expected outcome and no stop.
  EXPECT_EQ(expr_of_dynamic_init(repeated(alloc_dynamic_init(dik_zero))), nullptr);
  dynamic_init* two = repeated(plain);
  // The aggregate now ends in a different entry, so one expression no longer describes it. The
  // function stops instead of answering for the first element alone.
  two->constant->aggregate.last = Int(1);
  EXPECT_NE(Stopped([&] { expr_of_dynamic_init(two); }).find("expr_of_dynamic_init: not an"), std::string::npos);
}

// A member function named for its address: a destructor or a constructor has none.
TEST_F(Operands, AConstructorOrDestructorHasNoAddress) {
  language_dialect = ld_cplusplus;
  expr_stack_entry entry;
  push_expr_stack_entry(ectx_evaluated, &entry, false, true);
  for (uint8_t special : {rsk_destructor, rsk_constructor}) {
    SCOPED_TRACE(int(special));
    symbol_entry* member = make_symbol(sk_member_function, nullptr, null_source_position);
    member->value.routine = alloc_routine();
    member->value.routine->special_kind = special;
    operand value;
    // The operand is put together by hand, without a lookup. The conversion finds the routine, and
    // with it special_kind, through designated_symbol.
    init_operand(opk_member, &value);
    value.value_class = vc_function;
    value.type = IntType();
    value.designated_symbol = member;
    conv_function_designator_to_ptr_to_function(&value, nullptr, false, false);
    EXPECT_EQ(value.kind, opk_error);
    EXPECT_EQ(Messages(), Strings{"Error[Pe424]"});
  }
  pop_expr_stack_entry();
  language_dialect = ld_ansi_c;
}

// An operand's type as a built-in operator takes it: arrays and functions decay, and a member
// function named without an object is a pointer to member of its class.
TEST_F(Operands, AMemberFunctionNamedWithoutAnObjectDecaysToAPointerToMember) {
  language_dialect = ld_cplusplus;
  type_entry* owner = alloc_type(tk_struct);
  il_scope* members = alloc_il_scope(sk_class, 3, nullptr);
  // The class is reached from the routine in two steps: its parent scope, then the type associated
  // with that scope. Both links are needed for the member_class_type expected below.
  members->assoc = owner;
  routine_entry* routine = alloc_routine();
  routine->type = alloc_type(tk_routine);
  routine->type->routine.return_type = IntType();
  routine->header.parent_scope = members;
  symbol_entry* symbol = make_symbol(sk_member_function, nullptr, null_source_position);
  symbol->value.routine = routine;
  operand value;
  init_operand(opk_member, &value);
  value.designated_symbol = symbol;
  type_entry* decayed = f_skip_typerefs(decayed_type_of_operand(routine->type, &value));
  ASSERT_EQ(decayed->kind, tk_ptr_to_member);
  EXPECT_EQ(decayed->ptr_to_member.member_class_type, owner);
  EXPECT_EQ(f_skip_typerefs(decayed->ptr_to_member.member_type), routine->type);
  // The same routine type with an operand that names no member decays to an ordinary pointer to
  // function. It is the operand, not the type, that leads to the pointer to member.
  operand plain;
  init_operand(opk_expression, &plain);
  EXPECT_EQ(f_skip_typerefs(type_pointed_to(decayed_type_of_operand(routine->type, &plain))), routine->type);
  EXPECT_EQ(f_skip_typerefs(type_pointed_to(decayed_type_of_operand(ArrayOf(IntType(), 3), &plain))), IntType());
  language_dialect = ld_ansi_c;
}

TEST_F(Operands, ReadingIncompleteLvaluesIsAnErrorButVoidIsNot) {
  expr_stack_entry entry;
  push_expr_stack_entry(ectx_evaluated, &entry, false, true);
  operand value;
  // A struct type fresh from alloc_type has not been completed, so there is no value of known size
  // to read.
  VariableOperand(Variable(alloc_type(tk_struct)), &value);
  prepare_operand_value(&value, 0);
  EXPECT_EQ(value.kind, opk_error);
  EXPECT_EQ(Messages(), Strings{"Error[Pe070]"});
  VariableOperand(Variable(qualified_type_of(cached_void_type(), tq_const, 0)), &value);
  prepare_operand_value(&value, 0);
  EXPECT_EQ(value.kind, opk_expression);
  EXPECT_TRUE(Messages().empty());
  pop_expr_stack_entry();
}

// An array becomes a pointer to its first element, which is a constant for a global array but not
// for a local one. Each row first checks that pov_keep_array holds the decay back, then lets it
// happen on the same operand.
TEST_F(Operands, ArraysDecayByTheirContext) {
  variable_entry* global = Variable(ArrayOf(IntType(), 4), 1);
  variable_entry* local = Variable(ArrayOf(IntType(), 4), 2);
  struct Case {
    uint8_t context;
    variable_entry* array;
    uint8_t kind;
    Strings said;
  } cases[] = {
      {ectx_integral_constant, global, opk_error, {"Error[Pe157]"}},
      {ectx_constant, global, opk_constant, {}},
      {ectx_constant, local, opk_error, {"Error[Pe028]"}},
      {ectx_evaluated, local, opk_expression, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.context));
    expr_stack_entry entry;
    push_expr_stack_entry(c.context, &entry, false, true);
    operand value;
    VariableOperand(c.array, &value);
    // make_variable_operand was given no reference to attach, so one is added here to observe what
    // the decay does to it.
    add_pending_symbol_ref(&value, prk_plain, iek_variable, c.array, 0, null_source_position);
    pending_symbol_ref* ref = value.pending_refs;
    prepare_operand_value(&value, pov_keep_array);
    EXPECT_EQ(value.kind, opk_expression) << "kept with the option";
    prepare_operand_value(&value, 0);
    EXPECT_EQ(value.kind, c.kind);
    EXPECT_EQ(Messages(), c.said);
    if (c.kind != opk_error) {
      EXPECT_EQ(f_skip_typerefs(type_pointed_to(value.type)), IntType());
      // Decay takes the array's address and doesn't read its elements, so the reference must be
      // recorded as address-taken. The mask leaves out the bits that don't describe the use.
      EXPECT_EQ(ref->kind & prk_use_bits, uint32_t(prk_address_taken));
    }
    if (c.kind == opk_constant) {
      // The folded pointer is an address constant that names the array itself as its entity.
      EXPECT_EQ(value.value.constant.address.entity, c.array);
    }
    pop_expr_stack_entry();
  }
  recorded().clear();
}

// An array made an rvalue keeps its array type (no decay) and what the operand recorded of its name.
TEST_F(Operands, AnArrayLvalueBecomesAnArrayRvalueKeepingItsReferences) {
  variable_entry* array = Variable(ArrayOf(IntType(), 4), 2);
  operand value;
  VariableOperand(array, &value);
  add_pending_symbol_ref(&value, prk_plain, iek_variable, array, 0, null_source_position);
  pending_symbol_ref* ref = value.pending_refs;
  value.source_flags |= src_parenthesized;
  make_operand_rvalue(&value);
  EXPECT_EQ(value.kind, opk_expression);
  EXPECT_EQ(value.value_class, vc_rvalue);
  // The type is the array's own type and not a pointer, unlike after prepare_operand_value without
  // the keep option.
  EXPECT_EQ(value.type, array->type);
  EXPECT_FALSE(is_lvalue(value.value.expr));
  EXPECT_EQ(value.pending_refs, ref);
  EXPECT_TRUE(value.source_flags & src_parenthesized);
  EXPECT_TRUE(Messages().empty());
}

TEST_F(Operands, AStringLiteralSubscriptFoldsInsideTheLiteral) {
  constant_entry* text = alloc_constant(ck_string);
  static const char bytes[] = "a\xC8";
  text->string.bytes = bytes;
  // The length counts the terminating zero: 'a', 0xC8 and 0. Index 2 therefore still folds, to 0,
  // while 3 and -1 lie outside and are left unfolded.
  text->string.length = 3;
  // Plain char is signed here, so the byte 0xC8, which is 200, reads as 200 - 256 = -56.
  type_entry* plain_char = IntType(ik_char);
  constant_entry* address = alloc_constant(ck_address);
  address->address.address_kind = ak_constant;
  address->address.entity = text;
  address->type = pointer_type_to(plain_char);
  struct Case {
    int64_t index;
    bool folds;
    int64_t value;
  } cases[] = {{0, true, 'a'}, {1, true, -56}, {2, true, 0}, {3, false, 0}, {-1, false, 0}};
  for (const Case& c : cases) {
    constant_entry result = {};
    EXPECT_EQ(fold_string_literal_subscript(address, Int(c.index), &result), c.folds) << c.index;
    if (c.folds) {
      EXPECT_EQ(int64_t(result.integer.value), c.value) << c.index;
    }
  }
  // Either order; an unsigned character type does not sign-extend.
  address->type = pointer_type_to(IntType(ik_unsigned_char));
  constant_entry result = {};
  // C allows 1["..."] as well, so the integer may come first. Read as unsigned char, the same byte
  // stays 200.
  ASSERT_TRUE(fold_string_literal_subscript(Int(1), address, &result));
  EXPECT_EQ(result.integer.value, 0xC8u);
  // An index that overflowed has no exact value.
  constant_entry* overflowed = Int(0);
  // Index 0 would lie inside the literal. The flag alone makes the function refuse.
  overflowed->flags_a |= cfa_value_changed_by_conversion;
  EXPECT_FALSE(fold_string_literal_subscript(address, overflowed, &result));
}

// Making a designator for a routine checks its name against the active library rules. "free" must
// match in full, so "freed" passes, whereas after the runtime prefix a name that merely begins
// with errno_addr is enough, as "__taabi_errno_address" shows.
TEST_F(Operands, RoutineNamesMeetTheMisraLibraryRules) {
  struct Case {
    const char* name;
    Strings said;
  } cases[] = {
      {"free", {"Error[Pm100]"}},
      {"setlocale", {}},  // rule 97 is not active
      {"__taabi_errno_addr", {"Error[Pm101]"}},
      {"__taabi_errno_address", {"Error[Pm101]"}},
      {"__taabi_x_errno_addr", {}},
      {"freed", {}},
  };
  fe_console_hooks.rule_active = [](int32_t rule) { return rule == 94 || rule == 95; };
  expr_stack_entry entry;
  // The names are reported even in an unevaluated context: the rules concern naming the routine,
  // not calling it.
  push_expr_stack_entry(ectx_unevaluated, &entry, false, true);
  for (const Case& c : cases) {
    routine_entry* routine = alloc_routine();
    routine->header.name = c.name;
    routine->type = alloc_type(tk_routine);
    symbol_entry symbol = {};
    symbol.kind = sk_routine;
    symbol.value.routine = routine;
    operand value;
    make_function_designator_operand(&symbol, false, null_source_position, null_source_position, nullptr, &value);
    EXPECT_EQ(value.value_class, vc_function);
    EXPECT_EQ(Messages(), c.said) << c.name;
  }
  pop_expr_stack_entry();

  // The configured prefix is accepted in addition to "__taabi_", not in its place. It has to match
  // whole: "__stm8errno_addr" lacks the last underscore and fails. A null name is no match.
  runtime_prefix = "__stm8_";
  EXPECT_TRUE(has_runtime_prefix("__stm8_errno_addr", "errno_addr"));
  EXPECT_TRUE(has_runtime_prefix("__taabi_errno_addr", "errno_addr"));
  EXPECT_FALSE(has_runtime_prefix("__stm8errno_addr", "errno_addr"));
  EXPECT_FALSE(has_runtime_prefix(nullptr, "errno_addr"));
  runtime_prefix = "";
}

// The unit is a constant of kind ck_imaginary with the value 1.0, and its type is imaginary as
// well, so kind and type agree.
TEST_F(Operands, TheImaginaryUnitIsImaginaryInC99WithoutGnuMode) {
  c99_mode = true;
  operand value;
  make_imaginary_unit_operand(&value);
  EXPECT_EQ(value.value.constant.kind, ck_imaginary);
  EXPECT_EQ(FloatText(value.value.constant.floating), "1.0");
  EXPECT_TRUE(type_is_imaginary(value.type));
}

// A statement whose value is unused gets Pe174 when nothing in it has an effect. "(x = 1) + 1"
// gets Pa130 instead: the assignment below has an effect, but the addition on top of it is wasted.
TEST_F(Operands, AnExpressionStatementWithoutEffectIsReported) {
  variable_entry* x = Variable(IntType(), 2);
  // Each call makes a new node. Operands are chained through their next field, so one node used in
  // two places would link the two operand lists together.
  auto lvalue = [&] { return make_variable_lvalue_node(x); };
  auto assignment = [&] {
    expr_node* target = lvalue();
    target->next = make_unshared_constant_node(Int(1));
    return make_operator_node(eok_assign, IntType(), target);
  };
  auto plus_one = [&](expr_node* left) {
    left->next = make_unshared_constant_node(Int(1));
    return make_operator_node(eok_add, IntType(), left);
  };
  auto comma = [&](expr_node* left, expr_node* right) {
    left->next = right;
    return make_operator_node(eok_comma, right->type, left);
  };
  struct Case {
    const char* what;
    // Rows hold functions instead of finished trees, so each tree is built when its row runs,
    // after the stack entry has been pushed.
    std::function<expr_node*()> node;
    Strings said;
  } cases[] = {
      {"x", [&] { return lvalue(); }, {"Warning[Pe174]"}},
      {"x + 1", [&] { return plus_one(conv_lvalue_expr_to_rvalue(lvalue(), nullptr, nullptr, nullptr)); },
       {"Warning[Pe174]"}},
      {"(void)x", [&] { return make_cast_operation_node(conv_lvalue_expr_to_rvalue(lvalue(), nullptr, nullptr, nullptr),
                                                        cached_void_type()); },
       {}},
      {"x = 1", assignment, {}},
      {"(x = 1) + 1", [&] { return plus_one(assignment()); }, {"Warning[Pa130]"}},
      // A comma is judged by its right operand once the left one has no effect.
      {"x = 1, x", [&] { return comma(assignment(), lvalue()); }, {}},
      {"x, x", [&] { return comma(lvalue(), lvalue()); }, {"Warning[Pe174]"}},
      {"x, x = 1", [&] { return comma(lvalue(), assignment()); }, {}},
      // In a chain the effect may lie anywhere in the left operands.
      {"x = 1, x, x", [&] { return comma(comma(assignment(), lvalue()), lvalue()); }, {}},
      {"x, x = 1, x", [&] { return comma(comma(lvalue(), assignment()), lvalue()); }, {}},
      {"x, x, x", [&] { return comma(comma(lvalue(), lvalue()), lvalue()); }, {"Warning[Pe174]"}},
  };
  expr_stack_entry entry;
  push_expr_stack_entry(ectx_evaluated, &entry, false, true);
  for (const Case& c : cases) {
    operand value;
    make_operand_from_expr_by_lvalue(c.node(), &value);
    check_expression_has_effect(&value);
    EXPECT_EQ(Messages(), c.said) << c.what;
  }
  // A constant operand has no expression node to examine, so it takes a separate path in the
  // check. It is reported all the same.
  operand constant;
  make_integer_constant_operand(&constant, 3);
  check_expression_has_effect(&constant);
  EXPECT_EQ(Messages(), Strings{"Warning[Pe174]"});
  pop_expr_stack_entry();
}

// The outermost evaluated expression opens the lifetime and makes it current. A nested one gets
// none of its own, so its temporaries belong to the full expression. A constant expression gets
// none either.
TEST_F(Operands, OnlyTheOutermostEvaluatedCplusplusExpressionOwnsATemporariesLifetime) {
  language_dialect = ld_cplusplus;
  expr_stack_entry constant;
  push_expr_stack_entry(ectx_constant, &constant, false, false);
  EXPECT_EQ(constant.temporaries_lifetime, nullptr);
  pop_expr_stack_entry();
  expr_stack_entry full;
  push_expr_stack_entry(ectx_evaluated, &full, false, false);
  ASSERT_NE(full.temporaries_lifetime, nullptr);
  EXPECT_EQ(curr_object_lifetime, full.temporaries_lifetime);
  expr_stack_entry nested;
  push_expr_stack_entry(ectx_evaluated, &nested, false, false);
  EXPECT_EQ(nested.temporaries_lifetime, nullptr);
  pop_expr_stack_entry();
  // A lifetime that holds no temporary is dropped: the result stays as it is.
  expr_node* node = make_unshared_constant_node(Int(1));
  // Has to be called before the pop, while the lifetime still belongs to the top entry. With
  // temporaries present, the result would be wrapped in an enk_object_lifetime node, as the next
  // test shows.
  EXPECT_EQ(finish_expr_lifetime(node), node);
  pop_expr_stack_entry();
  EXPECT_EQ(curr_object_lifetime, nullptr);
  language_dialect = ld_ansi_c;
}

/* The temporaries of two operands, made in the reverse of their evaluation order: the end of
   the full expression destroys the one evaluated last first. Only the operands of an operation
   that fixes no evaluation order are marked unordered. */
TEST_F(Operands, SeveralTemporariesAreDestroyedNewestFirstAndUnorderedWhereNoOrderIsFixed) {
  language_dialect = ld_cplusplus;
  routine_entry* destructor = alloc_routine();
  for (uint8_t op : {uint8_t(eok_add), uint8_t(eok_comma)}) {
    SCOPED_TRACE(int(op));
    expr_stack_entry full;
    push_expr_stack_entry(ectx_evaluated, &full, false, false);
    auto temporary = [&] {
      dynamic_init* record = alloc_temp_dynamic_init(dik_zero);
      // The destructor is what gives the temporary something to do at the end of the lifetime; the
      // record then appears in the lifetime's list of destructions.
      record->routine = destructor;
      return make_temporary_reference_node(IntType(), record, false, false);
    };
    // The second operand is made first, so the list at first has the record of the first operand
    // at its head. That is the wrong order for destruction, and finish_expr_lifetime has to
    // correct it.
    expr_node* second = temporary();
    expr_node* first = temporary();
    ASSERT_EQ(full.temporaries_lifetime->destructions, first->init);
    first->next = second;
    expr_node* result = finish_expr_lifetime(make_operator_node(op, IntType(), first));
    ASSERT_EQ(result->kind, enk_object_lifetime);
    dynamic_init* newest = full.temporaries_lifetime->destructions;
    // After finishing, the list begins with the operand evaluated last and links on to the first
    // one, whatever order they were made in.
    EXPECT_EQ(newest, second->init);
    EXPECT_EQ(newest->destruction_link, first->init);
    // A comma evaluates its left operand before its right one, so the order is known and no mark
    // is set. An addition leaves it open, so the records of both operands are marked.
    bool unordered = op != eok_comma;
    EXPECT_EQ(bool(first->init->flags[0] & tif_unordered), unordered);
    EXPECT_EQ(bool(second->init->flags[0] & tif_unordered), unordered);
    pop_expr_stack_entry();
  }
  language_dialect = ld_ansi_c;
}

}  // namespace
