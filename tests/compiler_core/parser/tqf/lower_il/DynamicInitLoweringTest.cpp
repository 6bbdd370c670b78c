// Dynamic initializations lowered for C, and the static-initialization routines that hold those
// of file-scope objects: what stays a static initializer, what becomes code and where it goes.
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/il_walk/needed_marking.h"
#include "compiler_core/parser/tqf/lower_il/c99_lowering.h"
#include "compiler_core/parser/tqf/lower_il/dynamic_init_lowering.h"
#include "compiler_core/parser/tqf/lower_il/generated_routines.h"
#include "compiler_core/parser/tqf/lower_il/init_lowering_marks.h"
#include "compiler_core/parser/tqf/lower_il/insert_location.h"
#include "compiler_core/parser/tqf/lower_il/local_destructions.h"
#include "compiler_core/parser/tqf/lower_il/local_statics.h"
#include "compiler_core/parser/tqf/lower_il/static_init_routines.h"
#include "compiler_core/parser/tqf/pragma/pragma.h"
#include "compiler_core/parser/tqf/types/type_settings.h"
#include "tests/compiler_core/parser/tqf/lower_il/InitLoweringFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class DynamicInitLowering : public InitLoweringFixture {
protected:
  // A local static `l` of a routine whose body holds `s`, guarded at the body's start.
  struct GuardedStatic {
    statement_entry* body_statement;
    il_scope* body;
    insert_location inner;
    statement_entry* then_block = nullptr;
    variable_entry* guard = nullptr;
  };
  GuardedStatic GuardLocalStatic() {
    GuardedStatic guarded{};
    guarded.body_statement = ExprStatement("s");
    guarded.body = EnterRoutine(guarded.body_statement);
    variable_entry* local = Variable("l");
    local->storage_kind = 1;
    insert_location location;
    set_block_start_insert_location(guarded.body->statement, &location);
    guard_static_initialization(local, &location, &guarded.inner, &guarded.then_block, &guarded.guard);
    return guarded;
  }
  DynamicInitLowering() {
    c99_mode = true;
    fe_adapter_hooks.routine_definition_may_be_omitted = [](routine_entry*) { return false; };
  }
  ~DynamicInitLowering() override {
    c99_mode = false;
    init_lowering_settings = {};
    pragma_settings.separate_init_routines = false;
    pragma_settings.init_routines_only_for_needed_variables = false;
    static_init_adapter_hooks = {};
    guard_settings.thread_safe_guards = false;
    type_language.exceptions_enabled = false;
  }

  // A routine body being lowered, holding `statement` in its top block.
  il_scope* EnterRoutine(statement_entry* statement) {
    routine_entry* routine = alloc_routine();
    il_scope* body = alloc_il_scope(sk_function_body, 3, routine);
    body->statement = Block(statement);
    lowering_routine_scope = body;
    push_lowering_context(&routine_context, body, nullptr);
    return body;
  }
  static dynamic_init* Record(variable_entry* variable, uint8_t kind) {
    dynamic_init* record = alloc_dynamic_init(kind);
    record->variable = variable;
    variable->init_kind = 2;
    variable->initializer = record;
    return record;
  }
  // With thread-safe guards and exceptions, the initialization of the local static `l`.
  static dynamic_init* GuardedStaticWithExceptions() {
    guard_settings.thread_safe_guards = true;
    type_language.exceptions_enabled = true;
    variable_entry* local = Variable("l");
    local->storage_kind = 1;
    return Record(local, dik_expression);
  }
  // A file-scope variable `name` whose initialization is pending in the file scope.
  static dynamic_init* FileScopeInit(const char* name, uint8_t kind) {
    variable_entry* variable = Variable(name);
    variable->storage_kind = 1;
    dynamic_init* record = Record(variable, kind);
    add_dynamic_init_to_file_scope(record);
    return record;
  }
  // The statements of each static-initialization routine of the unit, in order.
  static std::vector<std::string> RoutineBodies() {
    std::vector<std::string> bodies;
    for (routine_entry* routine = il_header.file_scope->routines; routine; routine = routine->next) {
      if (!(routine->flags[0] & rf0_static_init_routine)) continue;
      il_scope* body = il_header.region_scope[routine->body_region];
      bodies.push_back(std::string(routine->header.name) + ": " +
                       ListText(static_cast<statement_entry*>(body->statement->part_a)));
    }
    return bodies;
  }

  // int a[3] = {x, 1}; as the declaration statement of a routine body being lowered.
  statement_entry* AutomaticAggregateDeclaration() {
    variable_entry* a = Variable("a", array_of(Int(), 3));
    a->storage_kind = 2;
    dynamic_init* record = Record(a, dik_nonconstant_aggregate);
    record->constant = Aggregate(a->type, {Dynamic(Value("x")), K(1)});
    statement_entry* declaration = alloc_statement(stmk_lowered_init);
    declaration->part_a = record;
    EnterRoutine(declaration);
    return declaration;
  }

  lowering_context routine_context{};
};

TEST_F(DynamicInitLowering, AnAutomaticAggregateKeepsItsConstantPartAndStoresTheRestInPlace) {
  // void f(int x) { int a[3] = {x, 1}; }
  statement_entry* declaration = AutomaticAggregateDeclaration();
  auto record = static_cast<dynamic_init*>(declaration->part_a);
  insert_location location;
  set_insert_location(declaration, &location);
  EXPECT_TRUE(lower_dynamic_init_for_variable(record, record->variable, &location, true));
  EXPECT_EQ(record->kind, dik_constant);
  EXPECT_EQ(ConstantText(record->constant), "{0 1}");  // the third element is left to zero fill
  ASSERT_NE(declaration->next, nullptr);
  EXPECT_EQ(Text(declaration->next->expr), "*op20 = x");  // a[0] = x
  EXPECT_EQ(declaration->next->next, nullptr);
}

TEST_F(DynamicInitLowering, TheC99PassKeepsTheDeclarationThatHoldsTheConstantPart) {
  statement_entry* declaration = AutomaticAggregateDeclaration();
  auto record = static_cast<dynamic_init*>(declaration->part_a);
  lower_c99_statement(declaration);
  EXPECT_EQ(declaration->kind, stmk_lowered_init);
  EXPECT_EQ(ConstantText(record->constant), "{0 1}");
  ASSERT_NE(declaration->next, nullptr);
  EXPECT_EQ(Text(declaration->next->expr), "*op20 = x");
}

TEST_F(DynamicInitLowering, ATemporaryIsInitializedBeforeTheExpressionThatUsesIt) {
  // f((int[2]){x, 1}): the literal's temporary t gets t[0] = x in front of the call, and its
  // constant part is queued as t's initialization statement.
  variable_entry* temporary = Variable("t", array_of(Int(), 2));
  temporary->storage_kind = 2;
  dynamic_init* record = Record(temporary, dik_nonconstant_aggregate);
  record->constant = Aggregate(temporary->type, {Dynamic(Value("x")), K(1)});
  expr_node* use = Value("f");
  EnterRoutine(make_expr_statement(use));
  insert_location location;
  set_before_expr_insert_location(use, &location);
  ASSERT_TRUE(lower_dynamic_init_for_variable(record, temporary, &location, false));
  EXPECT_EQ(Text(use), "(*op20 = x, f)");
  queue_init_statement(temporary, record);
  EXPECT_TRUE(init_statements_pending());
  EXPECT_EQ(ConstantText(record->constant), "{0 1}");
  static_init_routines_reset_unit();
}

TEST_F(DynamicInitLowering, ADesignatedAutomaticAggregateBecomesPositionalFirst) {
  // int a[4] = {[2] = x};
  variable_entry* a = Variable("a", array_of(Int(), 4));
  a->storage_kind = 2;
  dynamic_init* record = Record(a, dik_nonconstant_aggregate);
  record->constant = Aggregate(a->type, {At(2), Dynamic(Value("x"))});
  statement_entry* declaration = alloc_statement(stmk_lowered_init);
  declaration->part_a = record;
  EnterRoutine(declaration);
  lower_stmk_init(declaration);
  EXPECT_EQ(declaration->kind, stmk_lowered_init);  // kept: its constant part initializes a
  EXPECT_EQ(ConstantText(record->constant), "{R2(0) 0}");
  ASSERT_NE(declaration->next, nullptr);
  EXPECT_EQ(Text(declaration->next->expr), "op76 = x");  // a[2] = x
}

TEST_F(DynamicInitLowering, WhatCannotStayStaticIsAssignedWhereTheDeclarationWas) {
  // int i = 3 stays an initializer; zero and expression records of automatics become code.
  variable_entry* i = Variable("i");
  i->storage_kind = 2;
  dynamic_init* constant = Record(i, dik_constant);
  constant->constant = K(3);
  statement_entry* first = alloc_statement(stmk_lowered_init);
  first->part_a = constant;
  variable_entry* z = Variable("z");
  z->storage_kind = 2;
  statement_entry* second = alloc_statement(stmk_lowered_init);
  second->part_a = Record(z, dik_zero);
  first->next = second;
  EnterRoutine(first);
  lower_stmk_init(first);
  lower_stmk_init(second);
  EXPECT_EQ(first->kind, stmk_lowered_init);
  EXPECT_EQ(constant->kind, dik_constant);
  EXPECT_EQ(second->kind, stmk_block);  // the declaration is empty now
  ASSERT_NE(second->next, nullptr);
  EXPECT_EQ(Text(second->next->expr), "z = k");
  EXPECT_EQ(z->init_kind, 0);
}

TEST_F(DynamicInitLowering, ACUnitWithOnlyConstantInitializersGetsNoRoutine) {
  lower_static_init_routines();
  EXPECT_EQ(il_header.file_scope->routines, nullptr);

  // A record whose value can stay static leaves an empty routine that nothing needs.
  dynamic_init* record = FileScopeInit("c", dik_constant);
  record->constant = K(4);
  lower_static_init_routines();
  EXPECT_EQ(record->variable->init_kind, 1);
  EXPECT_EQ(RoutineBodies(), std::vector<std::string>{"__sti__routine: kind5"});
  EXPECT_FALSE(il_header.file_scope->routines->header.flags_a & scfa_needed);
  EXPECT_EQ(il_header.file_scope->dynamic_inits, nullptr);
}

TEST_F(DynamicInitLowering, NonConstantFileScopeInitializersRunInOneRoutineInDeclarationOrder) {
  FileScopeInit("x", dik_expression)->expression = Value("f");
  FileScopeInit("y", dik_expression)->expression = Value("g");
  lower_static_init_routines();
  EXPECT_EQ(RoutineBodies(), std::vector<std::string>{"__sti__routine: x = f; y = g; kind5"});
  routine_entry* routine = il_header.file_scope->routines;
  EXPECT_TRUE(routine->header.flags_a & scfa_needed);
  // Nothing calls it: its definition is needed on its own account, its body complete and
  // walked, so the removal of unneeded entities keeps the body for the back end.
  EXPECT_TRUE(routine->flags[2] & rf2_definition_needed);
  EXPECT_TRUE(routine->flags[2] & rf2_body_walked);
  EXPECT_TRUE(il_header.region_scope[routine->body_region]->complete);
  EXPECT_EQ(routine->header.flags_a & 0x30, 0x10);  // internal linkage
  EXPECT_EQ(il_header.file_scope->dynamic_inits, nullptr);
  EXPECT_FALSE(building_static_init_routine);
}

// A C++ unit's initializations that use only what C has run in the same routine, whose body has
// a lifetime of its own while it is built; one initialized by a call returning a class stops by
// name.
TEST_F(DynamicInitLowering, CplusplusInitializersOfWhatCHasRunInTheRoutineToo) {
  language_dialect = ld_cplusplus;
  object_lifetime file_lifetime{};
  file_lifetime.entity = il_header.file_scope;
  il_header.file_scope->lifetime = &file_lifetime;
  curr_object_lifetime = &file_lifetime;
  FileScopeInit("x", dik_expression)->expression = Value("f");
  lower_static_init_routines();
  EXPECT_EQ(RoutineBodies(), std::vector<std::string>{"__sti__routine: x = f; kind5"});
  EXPECT_EQ(curr_object_lifetime, &file_lifetime);

  il_header.file_scope->lifetime = nullptr;
  curr_object_lifetime = nullptr;
  language_dialect = ld_ansi_c;
}

TEST_F(DynamicInitLowering, SeparateRoutinesAndTheRuntimeAddressGroup) {
  pragma_settings.separate_init_routines = true;
  FileScopeInit("x", dik_expression)->expression = Value("f");
  FileScopeInit("y", dik_expression)->expression = Value("g");
  lower_static_init_routines();
  EXPECT_EQ(RoutineBodies(), (std::vector<std::string>{"__sti__routine: x = f; kind5", "__sti__routine2: y = g; kind5"}));

  // Addresses the target cannot place statically are stored by a routine of their own group.
  pragma_settings.separate_init_routines = false;
  FileScopeInit("u", dik_expression)->expression = Value("h");
  dynamic_init* address = FileScopeInit("p", dik_constant);
  address->constant = K(0);
  address->flags[2] |= 0x02;  // the target refused the address statically
  FileScopeInit("v", dik_expression)->expression = Value("k");
  lower_static_init_routines();
  EXPECT_EQ(RoutineBodies(), (std::vector<std::string>{"__sti__routine: x = f; kind5", "__sti__routine2: y = g; kind5",
                                                      "__sti__routine3: p = k; kind5", "__sti__routine4: u = h; v = k; kind5"}));
  routine_entry* group = il_header.file_scope->routines->next->next;
  EXPECT_TRUE(group->flags[0] & rf0_runtime_address_group);
  EXPECT_FALSE(group->next->flags[0] & rf0_runtime_address_group);
}

// Under "init_routines_only_for_needed_variables" the target learns which routine initializes
// which variable, each variable once, with the value 0.
TEST_F(DynamicInitLowering, EachRoutineIsRecordedWithTheVariablesItInitializes) {
  static std::vector<std::string> recorded;
  recorded.clear();
  static_init_adapter_hooks.record_variable_init_routine = [](variable_entry* variable, intptr_t value,
                                                              routine_entry* routine) {
    recorded.push_back(std::string(variable->header.name) + " " + std::to_string(value) + " " + routine->header.name);
  };
  FileScopeInit("x", dik_expression)->expression = Value("f");
  lower_static_init_routines();
  EXPECT_TRUE(recorded.empty());

  pragma_settings.init_routines_only_for_needed_variables = true;
  pragma_settings.separate_init_routines = true;
  FileScopeInit("y", dik_expression)->expression = Value("g");
  FileScopeInit("z", dik_expression)->expression = Value("h");
  lower_static_init_routines();
  EXPECT_EQ(recorded, (std::vector<std::string>{"y 0 __sti__routine2", "z 0 __sti__routine3"}));
}

TEST_F(DynamicInitLowering, AGuardRunsAnInitializationOnce) {
  GuardedStatic guarded = GuardLocalStatic();
  il_scope* body = guarded.body;
  statement_entry* then_block = guarded.then_block;
  variable_entry* guard = guarded.guard;
  statement_entry* body_statement = guarded.body_statement;
  auto if_statement = static_cast<statement_entry*>(body->statement->part_a);
  ASSERT_EQ(if_statement->kind, stmk_if);
  EXPECT_TRUE(if_statement->flags & stmf_guard);
  EXPECT_EQ(Text(if_statement->expr), "op51");  // guard == 0
  EXPECT_EQ(first_operand(if_statement->expr)->variable, guard);
  EXPECT_EQ(if_statement->part_a, then_block);
  EXPECT_EQ(ListText(static_cast<statement_entry*>(then_block->part_a)), "_ZGVl = k");
  EXPECT_EQ(f_skip_typerefs(guard->type)->integer.int_kind, ik_char);
  EXPECT_STREQ(guard->header.second_name, "static guard for l");
  EXPECT_EQ(if_statement->next, body_statement);
}

// The routine a call calls, through the address the call's first operand takes of it.
const char* CalleeName(const expr_node* call) {
  const expr_node* callee = first_operand(call);
  while (callee->kind == enk_operation) callee = first_operand(callee);
  return callee->kind == enk_routine ? callee->routine->header.name : "?";
}

TEST_F(DynamicInitLowering, AThreadSafeGuardLetsTheRunTimeLibraryPickTheOneThreadThatInitializes) {
  guard_settings.thread_safe_guards = true;
  GuardedStatic guarded = GuardLocalStatic();
  il_scope* body = guarded.body;
  statement_entry* then_block = guarded.then_block;
  variable_entry* guard = guarded.guard;
  statement_entry* body_statement = guarded.body_statement;
  insert_expr_statement(Value("init"), &guarded.inner);
  guard_settings.thread_safe_guards = false;
  EXPECT_EQ(f_skip_typerefs(guard->type)->integer.int_kind, ik_long_long);
  // if ((guard & 1) == 0) { if (__cxa_guard_acquire(&guard) != 0) { init; __cxa_guard_release(&guard); } }
  auto outer = static_cast<statement_entry*>(body->statement->part_a);
  ASSERT_EQ(outer->kind, stmk_if);
  EXPECT_TRUE(outer->flags & stmf_guard);
  const expr_node* low_bit = first_operand(outer->expr);
  EXPECT_EQ(Text(outer->expr), "op51");
  EXPECT_EQ(Text(low_bit), "op48");
  EXPECT_EQ(first_operand(low_bit)->variable, guard);
  EXPECT_EQ(f_skip_typerefs(first_operand(low_bit)->next->type)->integer.int_kind, ik_long_long);
  EXPECT_EQ(outer->part_a, then_block);
  auto acquired = static_cast<statement_entry*>(then_block->part_a);
  ASSERT_EQ(acquired->kind, stmk_if);
  EXPECT_EQ(acquired->next, nullptr);
  const expr_node* acquire = first_operand(acquired->expr);
  EXPECT_STREQ(CalleeName(acquire), "__cxa_guard_acquire");
  auto initialization = static_cast<statement_entry*>(static_cast<statement_entry*>(acquired->part_a)->part_a);
  EXPECT_EQ(Text(initialization->expr), "init");
  ASSERT_NE(initialization->next, nullptr);
  EXPECT_STREQ(CalleeName(initialization->next->expr), "__cxa_guard_release");
  EXPECT_EQ(Text(first_operand(initialization->next->expr)->next), "(cast)&_ZGVl");
  EXPECT_EQ(outer->next, body_statement);
}

// With exceptions, a thread-safe guard whose initialization throws is given back unfinished, so
// that the next call tries again: the local-destruction walk gives the static's initialization a
// handler list (an empty cleanup, then the routine level) and puts the state back after it; the
// guard fills the cleanup with "__cxa_guard_abort"(&guard) and names the list while the
// initialization runs. An initialization the walk did not prepare stops by name.
TEST_F(DynamicInitLowering, WithExceptionsAThreadSafeGuardIsGivenBackWhenItsInitializationThrows) {
  dynamic_init* record = GuardedStaticWithExceptions();
  variable_entry* local = record->variable;
  record->expression = Value("init");
  statement_entry* declaration = alloc_statement(stmk_lowered_init);
  declaration->part_a = record;
  statement_entry* after = ExprStatement("s");
  declaration->next = after;
  EnterRoutine(declaration);
  insert_local_destructions(lowering_routine_scope->statement);
  handler_list* list = record->exception_record;
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->next, nullptr);
  EXPECT_EQ(list->first, nullptr);
  ASSERT_EQ(list->cleanup->kind, stmk_block);
  EXPECT_EQ(list->cleanup->part_a, nullptr);
  statement_entry* restored = declaration->next;
  ASSERT_EQ(restored->expr->kind, enk_lowered_eh_construct);
  EXPECT_EQ(restored->expr->lowered_eh.construct_kind, lek_cleanup_state);
  EXPECT_EQ(restored->expr->lowered_eh.word, nullptr);
  EXPECT_EQ(restored->next, after);

  local_static_init_entry pending{nullptr, local, 2, record, nullptr};
  lowering_routine_scope->local_static_inits = &pending;
  lower_local_static_initialization(declaration);
  auto abort = static_cast<statement_entry*>(list->cleanup->part_a);
  ASSERT_NE(abort, nullptr);
  EXPECT_STREQ(CalleeName(abort->expr), "__cxa_guard_abort");
  EXPECT_EQ(Text(first_operand(abort->expr)->next), "(cast)&_ZGVl");
  // if ((guard & 1) == 0) { if (__cxa_guard_acquire(&guard) != 0) { <state>; l = init; release } }
  statement_entry* outer = declaration->next;
  ASSERT_EQ(outer->kind, stmk_if);
  EXPECT_EQ(outer->next, restored);
  auto acquired = static_cast<statement_entry*>(static_cast<statement_entry*>(outer->part_a)->part_a);
  auto state = static_cast<statement_entry*>(static_cast<statement_entry*>(acquired->part_a)->part_a);
  ASSERT_EQ(state->expr->kind, enk_lowered_eh_construct);
  EXPECT_EQ(state->expr->lowered_eh.construct_kind, lek_cleanup_state);
  EXPECT_EQ(state->expr->lowered_eh.word, record);
  EXPECT_EQ(Text(state->next->expr), "l = init");
  EXPECT_STREQ(CalleeName(state->next->next->expr), "__cxa_guard_release");

  record->exception_record = nullptr;
  insert_location inner;
  set_block_start_insert_location(static_cast<statement_entry*>(acquired->part_a), &inner);
  variable_entry* guard = first_operand(first_operand(outer->expr))->variable;
  EXPECT_NE(StopReport([&] { add_guard_abort_cleanup(record, guard, &inner); })
                .find("add_guard_abort_cleanup: local static without the handler list of its guard"),
            std::string::npos);
}

// The temporaries of a guarded initialization are destroyed inside the guard: an exception while
// they live destroys them, then gives the guard back (its abort's list), which stays in effect
// once they are destroyed.
TEST_F(DynamicInitLowering, WithExceptionsAGuardedInitializationsTemporariesGoOnToTheGuardsAbort) {
  dynamic_init* record = GuardedStaticWithExceptions();
  dynamic_init* temporary = Record(Variable("t"), dik_expression);
  std::vector<expr_node*> marks = temporary_cleanup_marks({temporary}, {ExprStatement("~t")}, record);
  ASSERT_EQ(marks.size(), 1u);
  expr_node* restored = marks[0];
  EXPECT_EQ(restored->lowered_eh.construct_kind, lek_cleanup_state_restored);
  statement_entry* declaration = alloc_statement(stmk_lowered_init);
  declaration->part_a = record;
  EnterRoutine(declaration);
  // The statements are lowered apart: the walk ends with them still to link, and links them.
  insert_local_destructions(lowering_routine_scope->statement);
  ASSERT_NE(record->exception_record, nullptr);
  ASSERT_NE(temporary->exception_record, nullptr);
  EXPECT_EQ(temporary->exception_record->next, record->exception_record);
  EXPECT_EQ(Text(temporary->exception_record->cleanup->expr), "~t");
  EXPECT_EQ(restored->lowered_eh.word, record);
}

TEST_F(DynamicInitLowering, QueuedInitializationStatementsGoInFrontOfTheStatement) {
  statement_entry* statement = ExprStatement("s");
  EnterRoutine(statement);
  variable_entry* temporary = Variable("t");
  dynamic_init* record = alloc_dynamic_init(dik_constant);
  queue_init_statement(temporary, record);
  EXPECT_TRUE(init_statements_pending());
  EXPECT_EQ(temporary->init_kind, 2);
  insert_pending_init_statements(statement);
  EXPECT_FALSE(init_statements_pending());
  ASSERT_EQ(statement->kind, stmk_block);
  EXPECT_EQ(ListText(static_cast<statement_entry*>(statement->part_a)), "kind11; s");
}

}  // namespace
