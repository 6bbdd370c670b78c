// Run-time routines declared on demand and routines the compiler writes itself: the target's
// names, one declaration per unit, the names of generated routines and the frame and guards
// built around their bodies.
#include "compiler_core/parser/tqf/exprutil/operand_makers.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/fe_settings/front_end_settings.h"
#include "compiler_core/parser/tqf/il/entity_marks.h"
#include "compiler_core/parser/tqf/il/routine_utilities.h"
#include "compiler_core/parser/tqf/lower_il/array_constructions.h"
#include "compiler_core/parser/tqf/lower_il/generated_routines.h"
#include "compiler_core/parser/tqf/lower_il/init_lowering_marks.h"
#include "compiler_core/parser/tqf/lower_il/init_lowering_state.h"
#include "compiler_core/parser/tqf/lower_il/insert_location.h"
#include "compiler_core/parser/tqf/lower_il/lowering_builders.h"
#include "compiler_core/parser/tqf/lower_il/runtime_routines.h"
#include "compiler_core/parser/tqf/scope_stk/scope_wrapup.h"
#include "compiler_core/parser/tqf/statements/block_marks.h"
#include "tests/compiler_core/parser/tqf/lower_il/LoweringFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// The tests build compiler-made routines and calls in a fresh file scope and inspect the IL
// entries that result. Declaring goes through a slot or table that the caller owns and that starts
// null: the first request fills it, and later requests return what it holds. Generating goes in
// two steps, a make call that opens a frame and hands back an insert location, and
// finish_generated_routine, which puts the surrounding context back. The name prefix, the hooks,
// the dialect and the file scope's routine list are shared global state, so setup order and
// restoring matter. Expected stops are read as text through StopReport.
class RuntimeRoutines : public LoweringFixture {
protected:
  // The base constructor has already reset the lowering contexts, so the file context pushed last
  // stays current for the test body. The hooks make near_memory the default memory and give memory
  // 7 the keyword "__far", which the per-memory names below are built from.
  RuntimeRoutines() {
    init_lowering_reset_for_compilation();
    fe_adapter_hooks.default_memory_attribute_is = [](uint32_t memory) { return memory == near_memory; };
    fe_adapter_hooks.memory_attribute_keyword = [](uint32_t memory) { return memory == 7 ? "__far" : "__near"; };
    push_lowering_context(&file_context, il_header.file_scope, nullptr);
  }
  // The prefix is global and would otherwise rename routines in later tests. The pushed context is
  // not popped here: the base destructor, which runs next, resets the contexts.
  ~RuntimeRoutines() override {
    runtime_prefix = "";
    init_lowering_reset_for_compilation();
  }

  // Gives a new node on each call, because arguments are chained through their next field and one
  // node cannot sit in two lists.
  static expr_node* IntArgument() {
    constant_entry* constant = alloc_constant(ck_integer);
    integer_constant_of_kind(constant, 1, ik_int);
    return make_unshared_constant_node(constant);
  }
  // Counts by walking the file scope's list, so a second declaration shows up even if both calls
  // name the same routine.
  static int RoutineCount() {
    int count = 0;
    for (routine_entry* routine = il_header.file_scope->routines; routine; routine = routine->next) ++count;
    return count;
  }
  // Uses EXPECT rather than ASSERT because a gtest ASSERT can only be used in a function returning
  // void.
  static routine_entry* CalledRoutine(expr_node* call) {
    EXPECT_TRUE(is_operation(call, eok_call));
    expr_node* callee = first_operand(call);
    EXPECT_EQ(callee->kind, enk_routine);
    EXPECT_FALSE(is_lvalue(callee));
    return callee->routine;
  }

  // A member rather than a local of the constructor, since curr_context points at it while the
  // test body runs.
  lowering_context file_context{};
};

// The prefix replaces the leading "__aeabi_" as a whole, last underscore included. So "__aeabi"
// without that underscore stays as it is, and an empty prefix leaves even a matching name
// unchanged.
TEST_F(RuntimeRoutines, TheAeabiFamilyTakesTheTargetsPrefixAndOtherNamesStay) {
  struct Case {
    const char* prefix;
    const char* name;
    const char* expected;
  };
  const Case cases[] = {
      {"__abc_", "__aeabi_vec_ctor_nocookie_nodtor", "__abc_vec_ctor_nocookie_nodtor"},
      {"__abc_", "memset", "memset"},
      {"__abc_", "__aeabi", "__aeabi"},
      {"", "__aeabi_vec_dtor", "__aeabi_vec_dtor"},
  };
  for (const Case& test : cases) {
    runtime_prefix = test.prefix;
    EXPECT_STREQ(runtime_routine_name(test.name), test.expected) << test.name;
  }
  EXPECT_EQ(runtime_routine_name(nullptr), nullptr);
  runtime_prefix = "__abc_";
  // The name has 8 + 125 = 133 characters, and would still have 6 + 125 = 131 once "__abc_"
  // replaced "__aeabi_".
  std::string long_name = "__aeabi_" + std::string(125, 'x');
  EXPECT_NE(StopReport([&] { runtime_routine_name(long_name.c_str()); }).find("runtime_routine_name: name too long"),
            std::string::npos);
}

// The slot decides whether a declaration is made. The first call finds it null and builds the
// routine from its one argument; the second finds it filled and gets the same routine, though it
// passes two arguments.
TEST_F(RuntimeRoutines, ARoutineIsDeclaredOncePerUnitWithTheParametersOfItsFirstCall) {
  runtime_prefix = "__abc_";
  routine_entry* slot = nullptr;
  expr_node* first = make_runtime_routine_call("__aeabi_vec_dtor", &slot, cached_void_type(), IntArgument());
  expr_node* second_arguments = IntArgument();
  second_arguments->next = IntArgument();
  expr_node* second = make_runtime_routine_call("__aeabi_vec_dtor", &slot, cached_void_type(), second_arguments);
  routine_entry* routine = CalledRoutine(first);
  EXPECT_EQ(CalledRoutine(second), routine);
  EXPECT_EQ(RoutineCount(), 1);
  EXPECT_STREQ(routine->header.name, "__abc_vec_dtor");
  EXPECT_EQ(routine->storage_kind, 0);
  EXPECT_TRUE(routine->flags[1] & rf1_compiler_generated);
  EXPECT_TRUE(routine->symbol_marks & rmk_declared_for_back_end);
  // Compared with the whole mask because both bits must be set: 0x10 alone would pass a plain
  // truth test but not this one.
  EXPECT_EQ(routine->header.flags_a & 0x30, 0x30);  // external
  param_type_entry* params = f_skip_typerefs(routine->type)->routine.supplement->param_types;
  ASSERT_NE(params, nullptr);
  EXPECT_EQ(params->next, nullptr);  // one parameter, as the first call had one argument
  EXPECT_TRUE(first->operation.flags_a & eofa_compiler_generated);
  // The target checks the declaration once, as it checks every routine the unit declares.
  EXPECT_EQ(CheckedRoutines(), std::vector<routine_entry*>{routine});

  // A new unit starts with empty slots: the routine is declared again.
  runtime_routines_reset_unit();
  // With an empty slot a new entry is made, although the earlier routine was declared under the
  // same name.
  routine_entry* again = nullptr;
  EXPECT_NE(make_runtime_routine("__aeabi_vec_dtor", &again, cached_void_type(), IntArgument()), routine);
}

// A constructor or destructor handed to an array routine is called back through a plain
// routine pointer.
TEST_F(RuntimeRoutines, ARoutineHandedToAnArrayRoutineIsCalledBackByTheRunTime) {
  // Comparing entries by address is enough here, because the constructor is given the very type
  // that the routine pointer type points to.
  fe_unit_hooks.identical_types = [](type_entry* a, type_entry* b) { return a == b; };
  routine_entry* constructor = alloc_routine();
  constructor->type = f_skip_typerefs(object_routine_pointer_type())->pointer.pointed_to_type;
  // Checked first so that the mark found afterwards can only come from routine_pointer_argument.
  EXPECT_FALSE(constructor->symbol_marks & rmk_called_by_runtime);
  routine_pointer_argument(constructor, object_routine_pointer_type());
  EXPECT_TRUE(constructor->symbol_marks & rmk_called_by_runtime);
  // The hook is global, so it is cleared for the tests that follow.
  fe_unit_hooks.identical_types = nullptr;
}

// For the default memory the name is kept. For another one its keyword goes in front of the name's
// own leading underscores: "__far" and "__memset" give "__far_memset".
TEST_F(RuntimeRoutines, PerMemoryRoutinesAreNamedAfterTheirMemory) {
  EXPECT_STREQ(memory_attribute_routine_name("memset", near_memory), "memset");
  EXPECT_STREQ(memory_attribute_routine_name("__memset", 7), "__far_memset");

  // The memory attribute belongs to the pointed-to void, not to the pointer itself; that is where
  // the routine's memory is taken from.
  type_entry* far_void = qualified_type(cached_void_type(), with_memory_attribute(empty_qualifier_set, 7).qualifiers, 0);
  type_entry* far_pointer = make_pointer_type(far_void, false, false);
  type_entry* near_pointer = void_pointer_type();
  // One table serves both memories under the same base name. It starts null, and asking again for
  // the far pointer returns the entry made before.
  memory_attribute_routine_table* table = nullptr;
  routine_entry* far_one = make_memory_attribute_runtime_routine(&table, far_pointer, "__memset", far_pointer, nullptr);
  routine_entry* near_one = make_memory_attribute_runtime_routine(&table, near_pointer, "__memset", near_pointer, nullptr);
  EXPECT_STREQ(far_one->header.name, "__far_memset");
  EXPECT_STREQ(near_one->header.name, "__memset");
  EXPECT_EQ(make_memory_attribute_runtime_routine(&table, far_pointer, "__memset", far_pointer, nullptr), far_one);
  EXPECT_NE(StopReport([&] { make_memory_attribute_runtime_routine(&table, Int(), "__memset", Int(), nullptr); })
                .find("type is not a pointer"),
            std::string::npos);
}

// A null parameter type ends the list, so a type given after a null, as in Int, null, Int, stops
// the compilation.
TEST_F(RuntimeRoutines, ParametersMustBeGivenInOrder) {
  routine_entry* slot = nullptr;
  routine_entry* routine = make_runtime_routine_with_params("__zrn_x", &slot, Int(), Int(), Long());
  EXPECT_STREQ(routine->header.name, "__zrn_x");
  // The slot is already filled, so the shorter parameter list is not compared with the declared
  // one.
  EXPECT_EQ(make_runtime_routine_with_params("__zrn_x", &slot, Int()), routine);
  routine_entry* other = nullptr;
  EXPECT_NE(StopReport([&] { make_runtime_routine_with_params("__zrn_y", &other, Int(), Int(), nullptr, Int()); })
                .find("parameters out of order"),
            std::string::npos);
}

// A unit of the run-time library declares its routines itself: in C++ its external declaration
// of the same name and type is the routine called, told to the back end; its static routine of
// that name, one of another type, and in C any declaration, are not.
TEST_F(RuntimeRoutines, AUnitBuildingTheRunTimeTakesItsOwnExternalDeclarationInCplusplus) {
  // Puts a routine taking a long and returning an int at the head of the file scope's list, as if
  // the unit had declared it itself.
  auto own = [](const char* name, uint8_t storage) {
    routine_entry* routine = alloc_routine();
    routine->header.name = name;
    routine->storage_kind = storage;
    routine->type = make_routine_type_with_params(Int(), Long());
    routine->next = il_header.file_scope->routines;
    il_header.file_scope->routines = routine;
    return routine;
  };
  routine_entry* declared = own("__zrn_own", stk_declared_only);
  routine_entry* internal = own("__zrn_internal", stk_static);
  const auto dialect = language_dialect;
  front_end_settings.building_runtime = 1;
  language_dialect = ld_cplusplus;
  // Each request needs its own empty slot, since a filled one would be returned without looking
  // for the unit's declaration.
  routine_entry* slots[4] = {};
  EXPECT_EQ(make_runtime_routine_with_params("__zrn_own", &slots[0], Int(), Long()), declared);
  EXPECT_TRUE(declared->symbol_marks & rmk_declared_for_back_end);
  EXPECT_NE(make_runtime_routine_with_params("__zrn_internal", &slots[1], Int(), Long()), internal);
  // Same name, but without the long parameter, so the types differ and the unit's declaration is
  // passed over.
  EXPECT_NE(make_runtime_routine_with_params("__zrn_own", &slots[2], Int()), declared);
  // Repeats the request that succeeded above, with only the dialect changed.
  language_dialect = ld_ansi_c;
  EXPECT_NE(make_runtime_routine_with_params("__zrn_own", &slots[3], Int(), Long()), declared);
  front_end_settings.building_runtime = 0;
  EXPECT_NE(StopReport([] { find_existing_runtime_routine("__zrn_own", Int()); }).find("not C++"), std::string::npos);
  language_dialect = dialect;
}

// Cleanup routines stay nameless and use up no number. The static init routines are the third,
// fourth and sixth made, yet they are named without a number, then 2, then 3.
TEST_F(RuntimeRoutines, OnlyNamedGeneratedRoutinesAdvanceTheCount) {
  std::string names;
  for (bool named : {false, false, true, true, false, true}) {
    generated_routine_frame frame;
    insert_location location;
    routine_entry* routine = named ? make_static_init_routine(&frame, &location) : make_cleanup_routine(&frame, &location);
    // The scope is read from the frame while it is open, because finish_generated_routine needs it
    // as an argument.
    il_scope* scope = frame.context.scope;
    // The body already ends in a return, so the location is at the block's start: code inserted
    // there runs before the return.
    EXPECT_EQ(location.kind, ilk_block_start);
    EXPECT_EQ(location.target, scope->statement);
    EXPECT_EQ(static_cast<statement_entry*>(scope->statement->part_a)->kind, stmk_return);
    EXPECT_EQ(named, (routine->flags[0] & rf0_static_init_routine) != 0);
    EXPECT_EQ(routine->storage_kind, 1);
    EXPECT_EQ(scope->parameters != nullptr, !named);  // a cleanup routine takes the object's address
    finish_generated_routine(&frame, scope);
    // Finishing has to bring back both the context and the IL region that were current before the
    // routine was begun.
    EXPECT_EQ(curr_context, &file_context);
    EXPECT_EQ(curr_il_region, file_scope_region_number);
    names += routine->header.name ? routine->header.name : "-";
    names += ' ';
    ASSERT_FALSE(CheckedRoutines().empty());
    EXPECT_EQ(CheckedRoutines().back(), routine);
  }
  EXPECT_EQ(names, "- - __sti__routine __sti__routine2 - __sti__routine3 ");
  EXPECT_EQ(CheckedRoutines().size(), 6u);
}

// The body { s; { t; return; } } must become { if (c) { s; { t; } } return; }. The return is found
// at the end of the nested block and moved out, so the routine also returns when the condition is
// false.
TEST_F(RuntimeRoutines, EnclosingABodyMovesItsTrailingReturnBehindTheIf) {
  generated_routine_frame frame;
  insert_location location;
  make_cleanup_routine(&frame, &location);
  il_scope* scope = frame.context.scope;
  statement_entry* top = scope->statement;
  // { s; { t; return; } }
  statement_entry* inner = Block(ExprStatement("t"));
  // Reuses the return that the generated body came with. It has to be linked behind t before
  // top->part_a is overwritten below.
  static_cast<statement_entry*>(inner->part_a)->next = static_cast<statement_entry*>(top->part_a);
  statement_entry* first = ExprStatement("s");
  first->next = inner;
  top->part_a = first;
  enclose_routine_in_if(scope, Value("c"), nullptr);
  auto if_statement = static_cast<statement_entry*>(top->part_a);
  ASSERT_EQ(if_statement->kind, stmk_if);
  ASSERT_NE(if_statement->next, nullptr);
  EXPECT_EQ(if_statement->next->kind, stmk_return);
  EXPECT_EQ(if_statement->next->next, nullptr);
  auto then_block = static_cast<statement_entry*>(if_statement->part_a);
  // ListText prints the nested block only by its kind number, so the block's own list is checked
  // separately.
  EXPECT_EQ(ListText(static_cast<statement_entry*>(then_block->part_a)), "s; kind6");
  EXPECT_EQ(ListText(static_cast<statement_entry*>(inner->part_a)), "t");
  EXPECT_FALSE(static_cast<block_record*>(inner->part_b)->flags & blk_end_reachable);

  // A body without a trailing return gets one behind the if.
  top->part_a = ExprStatement("u");
  // The variable passed here becomes the operand of the new return; the first call passed null for
  // it.
  enclose_routine_in_if(scope, Value("d"), Variable("r"));
  auto second_if = static_cast<statement_entry*>(top->part_a);
  ASSERT_NE(second_if->next, nullptr);
  EXPECT_EQ(second_if->next->kind, stmk_return);
  EXPECT_EQ(Text(second_if->next->expr), "r");
  EXPECT_EQ(return_memo_list->statement, second_if->next);
  // Closes the frame, a local that holds the routine's context, before it goes out of scope.
  finish_generated_routine(&frame, scope);
}

// The expression is rewritten in place: the node that value points to becomes the comma, with the
// conditional as its first operand and x as its second. Pointers to the node therefore stay
// usable.
TEST_F(RuntimeRoutines, AConditionalAtAnExpressionLeavesLocationsOnBothArms) {
  expr_node* value = Value("x");
  insert_location location;
  set_before_expr_insert_location(value, &location);
  insert_location then_location;
  insert_location else_location;
  EXPECT_EQ(insert_conditional(Value("g"), true, &location, &then_location, &else_location), nullptr);
  // (g ? (void)0 : (void)0, x)
  EXPECT_EQ(Text(value), "(op84, x)");
  expr_node* conditional = first_operand(value);
  EXPECT_TRUE(conditional->operation.flags_b & eofb_guard);
  EXPECT_EQ(then_location.kind, ilk_before_expr);
  // The conditional's operands are chained as condition, then arm, else arm. Each location targets
  // one arm, so that code inserted there is evaluated only when that arm is chosen.
  EXPECT_EQ(then_location.target, first_operand(conditional)->next);
  EXPECT_EQ(else_location.target, first_operand(conditional)->next->next);
}

}  // namespace
