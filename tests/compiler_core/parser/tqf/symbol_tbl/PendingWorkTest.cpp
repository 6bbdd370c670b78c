// Pending work: checks that wait for a class to be completed, deferred declaration messages,
// VLA fix-ups of prototypes and the operator-overloading decisions a template instantiation
// repeats.
#include "compiler_core/parser/tqf/il/expr_nodes.h"
#include "compiler_core/parser/tqf/il/routine_utilities.h"
#include "compiler_core/parser/tqf/symbol_tbl/pending_work.h"
#include "compiler_core/parser/tqf/types/type_sizes.h"
#include "tests/compiler_core/parser/tqf/symbol_tbl/SymbolTableFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using testing::HasSubstr;

class PendingWork : public SymbolTableFixture {};

TEST_F(PendingWork, AnArrayOfAnIncompleteStructIsSizedWhenTheStructIsCompleted) {
  Start(ld_ansi_c);
  type_entry* s = IncompleteStruct("S");
  type_entry* inner = ArrayOf(s, 2);
  type_entry* outer = ArrayOf(inner, 3);
  // The outer array is recorded first and waits for its element, sized by the second record.
  set_array_type_size(outer, false);
  set_array_type_size(inner, false);
  EXPECT_TRUE(outer->type_flags & tf_incomplete);
  EXPECT_EQ(outer->size, 0u);
  Complete(s, 4);
  check_dependent_type_fixup_list(s->header.symbol);
  EXPECT_EQ(inner->size, 8u);
  EXPECT_EQ(outer->size, 24u);
  EXPECT_FALSE(outer->type_flags & tf_incomplete);
  EXPECT_EQ(dependent_type_fixups_of(s->header.symbol), nullptr);
}

TEST_F(PendingWork, AListInWhichNoFixupCanRunIsAnInternalError) {
  Start(ld_ansi_c);
  type_entry* s = IncompleteStruct("S");
  type_entry* other = IncompleteStruct("T");
  type_entry* array = ArrayOf(other, 2);
  add_to_dependent_type_fixup_list(s, dfk_array_size, array, iek_type, nullptr);
  EXPECT_THAT(StopText([&] { check_dependent_type_fixup_list(s->header.symbol); }),
              HasSubstr("check_dependent_type_fixup_list: looping error"));
}

TEST_F(PendingWork, AbstractClassChecksOfAnIncompleteClassRunWhenItIsCompleted) {
  Start(ld_cplusplus);
  RecordTypeTexts();
  type_entry* s = IncompleteStruct("S");
  param_type_entry* param = alloc_param_type(s);
  source_position at = At(4, 12);
  check_param_abstract_class(param, &at);
  type_entry* routine = alloc_type(tk_routine);
  routine->routine.return_type = s;
  source_position returns_at = At(5, 3);
  check_abstract_return_type(routine, &returns_at);
  type_entry* array = ArrayOf(s, 3);
  source_position array_at = At(6, 7);
  add_to_dependent_type_fixup_list(s, dfk_abstract_array_element, array, iek_type, &array_at);
  EXPECT_EQ(NewErrors(), 0u);
  Complete(s, 2, true);
  check_dependent_type_fixup_list(s->header.symbol);
  EXPECT_THAT(Composed(), testing::ElementsAre("parameter of abstract class type %t is not allowed:",
                                               "function returning abstract class %t is not allowed:",
                                               "array of abstract class %t is not allowed:"));
}

TEST_F(PendingWork, DeferredMessagesFollowTheDeclarationsErrorStateAndStrictMode) {
  struct Case {
    bool in_error;
    bool strict;
    int32_t strict_severity;
    const char* expected; // empty: nothing issued
  } cases[] = {
      {true, false, ds_error, "Error[Pe231]"},
      {false, false, ds_error, ""},
      {false, true, ds_warning, "Warning[Pe231]"},
      {false, true, ds_note, ""},
  };
  Start(ld_ansi_c);
  for (const Case& c : cases) {
    size_t before = Printed().size();
    declaration_diagnostics record;
    init_positioned_list_record(&record);
    if (c.in_error) record.flags |= ddf_in_error;
    strict_mode = c.strict;
    deferred_strict_severity = c.strict_severity;
    add_deferred_diagnostic(&record, ec_decl_in_prototype_scope, null_source_position);
    issue_deferred_diagnostics(&record);
    std::string issued = Printed().substr(before);
    if (*c.expected)
      EXPECT_THAT(issued, HasSubstr(c.expected)) << c.in_error << c.strict << c.strict_severity;
    else
      EXPECT_EQ(issued, "") << c.in_error << c.strict << c.strict_severity;
  }
}

TEST_F(PendingWork, AVlaFixupBelongsToAFunctionPrototypeScope) {
  Start(ld_ansi_c);
  expr_node* bound = alloc_expr_node(enk_variable);
  type_entry* array = ArrayOf(Int(), 0);
  EXPECT_THAT(StopText([&] { add_vla_fixup_entry(array, bound, nullptr, null_source_position); }),
              HasSubstr("add_vla_fixup_entry: not func-prototype scope"));
}

TEST_F(PendingWork, VlaFixupsOfAPrototypeAreKeptInOrder) {
  Start(ld_ansi_c);
  push_scope_of_kind(sk_prototype, -1, nullptr, nullptr);
  expr_node* bound = alloc_expr_node(enk_variable);
  type_entry* first = ArrayOf(Int(), 0);
  type_entry* second = ArrayOf(Int(), 0);
  add_vla_fixup_entry(first, bound, nullptr, At(1, 10));
  add_vla_fixup_entry(second, bound, nullptr, At(1, 20));
  auto* list = static_cast<vla_fixup_record*>(scope_stack[scope_depth].vla_fixups);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->array_type, first);
  ASSERT_NE(list->next, nullptr);
  EXPECT_EQ(list->next->array_type, second);
  EXPECT_THAT(StopText([&] { add_vla_fixup_entry(nullptr, bound, nullptr, null_source_position); }),
              HasSubstr("add_vla_fixup_entry: bad parameter symbol"));
}

TEST_F(PendingWork, OperatorDecisionsAreFoundByKeyAndEqualKeysInInsertionOrder) {
  Start(ld_cplusplus);
  symbol_entry* a = make_symbol(sk_routine, Name("a"), null_source_position);
  symbol_entry* b = make_symbol(sk_routine, Name("b"), null_source_position);
  symbol_entry* c = make_symbol(sk_routine, Name("c"), null_source_position);
  symbol_entry* d = make_symbol(sk_routine, Name("d"), null_source_position);
  operator_decision_list list{};
  insert_operator_decision(&list, c, 5, 1);
  insert_operator_decision(&list, a, 2, 7);
  insert_operator_decision(&list, b, 5, 1);
  insert_operator_decision(&list, d, 9, 0);
  insert_operator_decision(&list, nullptr, 2, 3);
  std::vector<uintptr_t> order;
  for (operator_overload_decision* record = list.first; record; record = record->next)
    order.push_back(record->first_key * 10 + record->second_key);
  EXPECT_THAT(order, testing::ElementsAre(23, 27, 51, 51, 90));

  EXPECT_EQ(look_up_operator_decision(&list, 2, 7)->chosen, a);
  EXPECT_EQ(look_up_operator_decision(&list, 5, 1)->chosen, c);
  EXPECT_EQ(look_up_operator_decision(&list, 5, 1)->chosen, b);
  EXPECT_EQ(look_up_operator_decision(&list, 9, 0)->chosen, d);
  // Backward from the end of the list.
  operator_overload_decision* none = look_up_operator_decision(&list, 2, 3);
  ASSERT_NE(none, nullptr);
  EXPECT_EQ(none->chosen, nullptr);
  EXPECT_EQ(look_up_operator_decision(&list, 4, 0), nullptr);
}

}  // namespace
