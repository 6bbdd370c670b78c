// Closures: numbered in a function by their call operators' parameters, counted apart from the
// unnamed classes elsewhere, left to their expression when it numbers them, and numbered and
// bound to their routine or member from the list an expression collected.
#include "compiler_core/parser/tqf/exprutil/expr_stack.h"
#include "compiler_core/parser/tqf/fe_settings/front_end_settings.h"
#include "compiler_core/parser/tqf/scope_stk/local_numbering.h"
#include "compiler_core/parser/tqf/scope_stk/local_numbering_closures.h"
#include "compiler_core/parser/tqf/symbol_tbl/symbol_predicates.h"
#include "tests/compiler_core/parser/tqf/scope_stk/ScopeTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

// Builds symbols and entry lists by hand, runs the numbering and binding functions over them, then
// reads back the discriminator, the scope counters and the class supplement. A number comes from
// the scope or from the position in a list, and binding separately records a context and its mark.
// The scope stack, expr_stack and front_end_settings are globals, so the order of calls within a
// test decides the numbers expected. The destructor puts the settings and the expression stack
// back for the next test.
class ClosureNumbering : public ScopeFixture {
protected:
  // The settings are copied before Start runs, so the destructor restores what was in force before
  // Start or a test body changed them.
  ClosureNumbering() : savedSettings_(front_end_settings) { Start(ld_cplusplus); }
  ~ClosureNumbering() override {
    front_end_settings = savedSettings_;
    // One test points expr_stack at a local entry that is gone by the time this runs; left set,
    // the pointer would dangle into the next test.
    expr_stack = nullptr;
  }

  // Takes a number at the current declaration depth, so each call can use one up and the order of
  // the expectations matters.
  static int32_t Numbered(symbol_entry* symbol) {
    number_entity_in_scope(symbol, decl_scope_depth);
    return local_discriminator(symbol);
  }
  static symbol_entry* UnnamedClass() {
    symbol_entry* symbol = make_symbol(sk_class_or_struct, shared_unnamed_identifier(), At(1, 1));
    symbol->value.type = alloc_type(tk_struct);
    // An entry list carries types, not symbols, so this back link leads from a listed class to its
    // symbol.
    symbol->value.type->header.symbol = symbol;
    return symbol;
  }
  // An expression's list of the closure class types it made, in order.
  static entry_list_element* ListOf(std::initializer_list<symbol_entry*> classes) {
    entry_list_element* head = nullptr;
    // Appending through a pointer to the last link keeps the order of the braces, which decides
    // the numbers; an empty list stays null.
    entry_list_element** link = &head;
    for (symbol_entry* symbol : classes) {
      *link = alloc_entry_list_element(symbol->value.type, symbol->value.type, iek_type);
      link = &(*link)->next;
    }
    return head;
  }
  static const class_supplement& SupplementOf(const symbol_entry* symbol) {
    return *symbol->value.type->class_type.supplement;
  }

private:
  front_end_settings_record savedSettings_;
};

TEST_F(ClosureNumbering, InAFunctionClosuresCountApartByTheirCallOperatorsParameters) {
  OpenFunction("f");
  // The lists (int), (char) and () are three separate series, so each of these closures gets 1.
  EXPECT_EQ(Numbered(Closure({Integer(ik_int)})), 1);
  EXPECT_EQ(Numbered(Closure({Integer(ik_char)})), 1);
  EXPECT_EQ(Numbered(Closure({})), 1);
  EXPECT_EQ(Numbered(UnnamedClass()), 1) << "an unnamed class is no closure";
  push_scope_of_kind(sk_block, -1, nullptr, nullptr);
  // The series for (int) already stands at 1 in f, so the block continues it with 2 instead of
  // starting afresh.
  EXPECT_EQ(Numbered(Closure({Integer(ik_int)})), 2) << "a nested block numbers in its function";
  EXPECT_EQ(Numbered(Closure({Integer(ik_int), Integer(ik_char)})), 1) << "a longer list differs";
  pop_scope();
  // The unnamed class numbered before the block took 1; the closures in between did not move that
  // count.
  EXPECT_EQ(Numbered(UnnamedClass()), 2);
  pop_scope();
  OpenFunction("g");
  // A new function starts each series again, so (int) is back at 1.
  EXPECT_EQ(Numbered(Closure({Integer(ik_int)})), 1);
  pop_scope();

  // With this setting the parameters no longer separate closures: (int) takes 1 and (char) takes 2
  // of one series, while unnamed classes still count apart.
  front_end_settings.all_closures_of_a_function_match = 1;
  OpenFunction("h");
  EXPECT_EQ(Numbered(Closure({Integer(ik_int)})), 1);
  EXPECT_EQ(Numbered(Closure({Integer(ik_char)})), 2);
  EXPECT_EQ(Numbered(UnnamedClass()), 1);
}

TEST_F(ClosureNumbering, OutsideFunctionsClosuresHaveACounterOfTheirOwn) {
  // Made first but numbered second: a number is taken when the scope numbers the symbol, not when
  // the symbol is made.
  symbol_entry* unnamed = UnnamedClass();
  EXPECT_EQ(Numbered(Closure({Integer(ik_int)})), 1);
  EXPECT_EQ(Numbered(unnamed), 1);
  EXPECT_EQ(Numbered(Closure({Integer(ik_int)})), 2) << "no matching by parameters at namespace scope";
  EXPECT_EQ(scope_stack[decl_scope_depth].closure_counter, 2);
  EXPECT_EQ(scope_stack[decl_scope_depth].unnamed_counter, 1);
  EXPECT_TRUE(class_symbol_is_closure(Closure({})));
  EXPECT_FALSE(class_symbol_is_closure(unnamed));
}

TEST_F(ClosureNumbering, AClosureOfAnExpressionThatNumbersItsOwnIsLeftAlone) {
  expr_stack_entry entry{};
  int record = 0;
  // The entry is otherwise zeroed, so this pointer alone makes expression_has_closure_numbering
  // answer true.
  entry.closure_numbering = &record;
  expr_stack = &entry;
  EXPECT_TRUE(expression_has_closure_numbering());
  symbol_entry* closure = Closure({});
  // Zero means not numbered, and the counter below stays at 0, so skipping the closure uses up no
  // number.
  EXPECT_EQ(Numbered(closure), 0);
  EXPECT_EQ(scope_stack[decl_scope_depth].closure_counter, 0);
  number_closures_in_list(ListOf({closure}), false);
  // The expression is still on the stack, yet the call stops instead of returning quietly: a
  // closure that already has a number is caught even here.
  EXPECT_THAT(StopText([&] { number_entity_in_scope(closure, decl_scope_depth); }),
              testing::HasSubstr("number_entity_in_scope: closure already numbered"));
}

TEST_F(ClosureNumbering, AListIsNumberedInOrderAndMarkedNumberedOnRequest) {
  symbol_entry* a = Closure({});
  symbol_entry* b = Closure({});
  symbol_entry* c = UnnamedClass();
  // A list is one series by position: the unnamed class c gets 3 after two closures, where a scope
  // would have counted it apart and given it 1.
  number_closures_in_list(ListOf({a, b, c}), false);
  EXPECT_EQ(local_discriminator(a), 1);
  EXPECT_EQ(local_discriminator(b), 2);
  EXPECT_EQ(local_discriminator(c), 3);
  EXPECT_FALSE(SupplementOf(a).closure_flags & ccf_numbered);
  // Marked numbered, a class keeps its number when its scope comes to number it.
  symbol_entry* kept = UnnamedClass();
  number_closures_in_list(ListOf({kept}), true);
  EXPECT_TRUE(SupplementOf(kept).closure_flags & ccf_numbered);
  // The scope neither renumbers the class nor counts it, so unnamed_counter stays 0 and the next
  // unnamed class also gets 1.
  EXPECT_EQ(Numbered(kept), 1);
  EXPECT_EQ(scope_stack[decl_scope_depth].unnamed_counter, 0);
  EXPECT_EQ(Numbered(UnnamedClass()), 1);

  entry_list_element* not_a_type = ListOf({a});
  // Only the entry kind is wrong here; the entry itself is still a class type.
  not_a_type->word = iek_variable;
  EXPECT_THAT(StopText([&] { number_closures_in_list(not_a_type, false); }),
              testing::HasSubstr("number_closures_in_list: not a class type"));
  entry_list_element* not_a_class = ListOf({a});
  // The reverse case: the kind still says type, but the type is int. The routine is a valid
  // context, so the stop must come from the element.
  not_a_class->entry = Integer(ik_int);
  symbol_entry* routine = make_symbol(sk_routine, Name("r"), At(1, 1));
  EXPECT_THAT(StopText([&] { bind_closures_to_context(not_a_class, routine, false); }),
              testing::HasSubstr("bind_closures_to_context: not a class type"));
}

TEST_F(ClosureNumbering, DefaultArgumentClosuresAreBoundToTheirRoutineWithTheParametersMark) {
  symbol_entry* routine = make_symbol(sk_member_function, Name("m"), At(1, 1));
  symbol_entry* marked = Closure({});
  symbol_entry* plain = Closure({});
  symbol_entry* also_plain = Closure({Integer(ik_int)});
  type_entry* type = alloc_type(tk_routine);
  param_type_entry* first = alloc_param_type(Integer(ik_int));
  param_type_entry* second = alloc_param_type(Integer(ik_int));
  param_type_entry* third = alloc_param_type(Integer(ik_int));
  // The second parameter has no closures, so the walk must pass over an empty list and still reach
  // the third.
  type->routine.supplement->param_types = first;
  first->next = second;
  second->next = third;
  first->entries = ListOf({marked});
  // Only the first parameter carries the mark; it must reach that parameter's closure without
  // spilling over to those of the third.
  first->flags_b |= ptf2_default_arg_closures_marked;
  third->entries = ListOf({plain, also_plain});
  bind_default_argument_closures(type, routine);
  for (symbol_entry* closure : {marked, plain, also_plain}) EXPECT_EQ(SupplementOf(closure).numbering_context, routine);
  EXPECT_TRUE(SupplementOf(marked).closure_flags & ccf_context_marked);
  EXPECT_FALSE(SupplementOf(plain).closure_flags & ccf_context_marked);
  EXPECT_FALSE(SupplementOf(also_plain).closure_flags & ccf_context_marked);

  symbol_entry* member = make_symbol(sk_static_data_member, Name("s"), At(1, 1));
  // Binding again replaces the context: plain moves from the routine to the member and now gains
  // the mark it lacked.
  EXPECT_EQ(bind_closures_to_context(ListOf({plain}), member, true), member);
  EXPECT_EQ(SupplementOf(plain).numbering_context, member);
  EXPECT_TRUE(SupplementOf(plain).closure_flags & ccf_context_marked);

  symbol_entry* variable = make_symbol(sk_variable, Name("v"), At(1, 1));
  EXPECT_THAT(StopText([&] { bind_default_argument_closures(type, variable); }),
              testing::HasSubstr("bind_default_argument_closures: not a routine"));
  // The list is null, so the context kind is checked even when there is nothing to bind.
  EXPECT_THAT(StopText([&] { bind_closures_to_context(nullptr, variable, false); }),
              testing::HasSubstr("bind_closures_to_context: bad context kind"));
}

}  // namespace
