// The handlers of pragmas bound to the construct after them: what "inline" asks of a routine,
// the typedef preferences, the unroll count of a loop, and the constants of the target's
// expression pragmas, with their refusals.
#include "compiler_core/parser/tqf/error/console_hooks.h"
#include "compiler_core/parser/tqf/expr/scan_expr.h"
#include "compiler_core/parser/tqf/exprutil/expr_stack.h"
#include "compiler_core/parser/tqf/exprutil/operand_makers.h"
#include "compiler_core/parser/tqf/exprutil/pending_refs.h"
#include "compiler_core/parser/tqf/il/entity_marks.h"
#include "compiler_core/parser/tqf/il/il_list_ops.h"
#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/il_alloc/statements.h"
#include "compiler_core/parser/tqf/types/adapter_hooks.h"
#include "compiler_core/parser/tqf/types/types.h"
#include "tests/compiler_core/parser/tqf/pragma/PragmaFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

enum pragma_kind_number : uint8_t {
  inline_kind = 49,
  important_typedef = 53,
  preferred_typedef = 54,
  unroll = 65,
};

class ConstructPragmas : public Pragmas {
protected:
  ConstructPragmas() {
    expr_stack = nullptr;
    reset_operand_free_list();
    reset_pending_ref_free_list();
    expr_scan_settings = {};
    fe_console_hooks.rule_active = [](int32_t) { return false; };
    pragma_handlers.scan_integral_constant_expression = scan_integral_constant_expression;
    pragma_handlers.scan_constant_expression = scan_constant_expression;
    // A closed body's routine keeps its definition, as the target keeps a C routine's.
    fe_adapter_hooks.routine_definition_may_be_omitted = [](routine_entry*) { return false; };
  }
  ~ConstructPragmas() override {
    expr_stack = nullptr;
    fe_console_hooks.rule_active = nullptr;
    fe_adapter_hooks = savedAdapterHooks_;
  }

  // Binds a pragma of `kind` written on line 2 with `arguments` to the entity or statement,
  // the token after the construct standing on line 5.
  void Bind(uint8_t kind, const std::string& arguments, void* entity, statement_entry* statement) {
    queue_curr_token_pragma(Pragma(kind, 2, arguments.empty() ? arguments : arguments + "\n"));
    Source(Padded("\n\n\n\nnext"));
    get_token();
    select_curr_construct_pragmas(false);
    process_bound_pragmas(entity, statement);
  }

  static symbol_entry* Symbol(uint8_t kind, const char* name) {
    identifier_entry* identifier = nullptr;
    find_or_enter_identifier(name, std::strlen(name), &identifier);
    return make_symbol(kind, identifier, {1, 1, 1, 1, -1});
  }
  static symbol_entry* Routine(bool declared_inline) {
    symbol_entry* symbol = Symbol(sk_routine, "f");
    symbol->value.routine = alloc_routine();
    symbol->value.routine->header.symbol = symbol;
    if (declared_inline) symbol->value.routine->flags[0] |= rf0_inline;
    return symbol;
  }
  // A typedef "T" of a type of `kind`.
  static symbol_entry* Typedef(uint8_t kind) {
    type_entry* named = alloc_type(kind);
    if (kind == tk_integer) named->integer.int_flags |= if_enum;
    type_entry* typedef_type = alloc_type(tk_typeref);
    typedef_type->typeref.referenced_type = named;
    typedef_type->header.name = "T";
    symbol_entry* symbol = Symbol(sk_type, "T");
    symbol->value.type = typedef_type;
    return symbol;
  }
  static symbol_entry* Variable(uint8_t storage_kind = 0) {
    symbol_entry* symbol = Symbol(sk_variable, "v");
    symbol->value.variable = alloc_variable(storage_kind);
    symbol->value.variable->header.symbol = symbol;
    return symbol;
  }
  static std::vector<uint64_t> Values(const constant_entry* constants) {
    std::vector<uint64_t> values;
    for (; constants; constants = constants->next) values.push_back(constants->integer.value);
    return values;
  }

private:
  fe_adapter_hook_table savedAdapterHooks_ = fe_adapter_hooks;
};

TEST_F(ConstructPragmas, InlineRequestsMarkTheRoutine) {
  struct Case {
    const char* arguments;
    bool declared_inline;
    uint8_t inline_flags; /* rf0_inline | rf0_noinline after it */
    uint8_t request;
    Strings reported;
  };
  const Case cases[] = {
      {"", false, rf0_inline, rir_declared_inline, {}},
      {"= forced", false, rf0_inline, rir_forced | rir_declared_inline, {}},
      {"= no_body", false, rf0_inline, rir_no_body | rir_declared_inline, {}},
      {"= forced_no_body", false, rf0_inline, rir_forced | rir_no_body | rir_declared_inline, {}},
      {"= never", false, rf0_noinline, 0, {}},
      {"= never", true, rf0_inline | rf0_noinline, rir_declared_inline, {"2: Warning[Pe1625]"}},
      {"= often", false, 0, 0, {"2: Warning[Pa007]"}},
      {"forced", false, 0, 0, {"1: Error[Pe702]"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    symbol_entry* symbol = Routine(c.declared_inline);
    Bind(inline_kind, c.arguments, symbol, nullptr);
    routine_entry* routine = symbol->value.routine;
    EXPECT_EQ(routine->flags[0] & (rf0_inline | rf0_noinline), c.inline_flags);
    EXPECT_EQ(routine->inline_request, c.request);
    EXPECT_EQ(Reported(), c.reported);
    EXPECT_STREQ(curr_token.locator.identifier->spelling, "next");
  }
}

TEST_F(ConstructPragmas, InlineOnAVariableMayNotBeUsedThere) {
  Bind(inline_kind, "", Variable(), nullptr);
  EXPECT_EQ(Reported(), Strings{"5: Warning[Pa065]"});
}

TEST_F(ConstructPragmas, TypedefPreferencesMarkTypedefsOfTheirKind) {
  symbol_entry* important = Typedef(tk_struct);
  Bind(important_typedef, "", important, nullptr);
  EXPECT_TRUE(important->value.type->typeref.typeref_flags & trf_important_typedef);

  symbol_entry* for_class = Typedef(tk_struct);
  Bind(preferred_typedef, "", for_class, nullptr);
  EXPECT_EQ(for_class->value.type->typeref.referenced_type->class_type.supplement->preferred_typedef, for_class);

  symbol_entry* for_enum = Typedef(tk_integer);
  Bind(preferred_typedef, "", for_enum, nullptr);
  EXPECT_EQ(for_enum->value.type->typeref.referenced_type->integer.supplement->preferred_typedef, for_enum);
  EXPECT_TRUE(Reported().empty());

  Bind(preferred_typedef, "", Typedef(tk_float), nullptr);
  Bind(important_typedef, "", Variable(), nullptr);
  EXPECT_EQ(Reported(), (Strings{"5: Warning[Pa065]", "5: Warning[Pa065]"}));
}

TEST_F(ConstructPragmas, UnrollCountsLoopsOnly) {
  struct Case {
    uint8_t statement_kind;
    const char* arguments;
    uint32_t count;
    Strings reported;
  };
  const Case cases[] = {
      {stmk_for, "= 8", 8, {}},
      {stmk_while, "= 2 * 3", 6, {}},
      {stmk_do, "= 0xFFFFFFFF", 0xFFFFFFFFu, {}},
      {stmk_do, "= -2", 0, {"1: Error[Pa062]"}},
      {stmk_for, "8", 0, {"1: Error[Pe702]"}},
      {stmk_expression, "= 8", 0, {"5: Warning[Pa065]"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    statement_entry* statement = alloc_statement(c.statement_kind);
    Bind(unroll, c.arguments, nullptr, statement);
    EXPECT_EQ(statement->unroll_count, c.count);
    EXPECT_EQ(Reported(), c.reported);
  }
}

TEST_F(ConstructPragmas, TargetExpressionPragmasKeepTheirConstants) {
  ASSERT_TRUE(register_target_object_pragma("located", false, true, true));
  ASSERT_TRUE(register_target_object_pragma("aligned_to", false, true, false));
  const uint8_t list_kind = first_target_pragma_kind;
  const uint8_t single_kind = first_target_pragma_kind + 1;
  struct Case {
    uint8_t kind;
    const char* arguments;
    std::vector<uint64_t> values;
    Strings reported;
  };
  const Case cases[] = {
      {list_kind, "= 1, 2, 3", {1, 2, 3}, {}},
      {single_kind, "= 4", {4}, {}},
      {single_kind, "= 4, 5", {4}, {"1: Error[Pe014]"}},
      {list_kind, "= 1 2", {1}, {"1: Error[Pe253]"}},
      {list_kind, "1", {}, {"1: Error[Pe702]"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    symbol_entry* variable = Variable();
    Bind(c.kind, c.arguments, variable, nullptr);
    pragma_entry* entry = il_header.file_scope->pragmas;
    while (entry && entry->next) entry = entry->next;
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->entry, variable->value.variable);
    EXPECT_EQ(Values(entry->data.constants), c.values);
    EXPECT_EQ(Reported(), c.reported);
  }
}

TEST_F(ConstructPragmas, ALocalEntityListsItsPragmaInItsOwnScope) {
  ASSERT_TRUE(register_target_object_pragma("located", false, true, false));
  routine_entry* routine = alloc_routine();
  il_scope* body = push_scope_of_kind(sk_function_body, -1, nullptr, routine);
  // An automatic variable lives in the body's memory; a local static in file-scope memory.
  constexpr uint8_t automatic = 2;
  constexpr uint8_t local_static = 1;
  symbol_entry* local = Variable(automatic);
  symbol_entry* kept = Variable(local_static);
  for (symbol_entry* symbol : {local, kept}) {
    symbol->value.variable->header.flags_a |= scfa_local;
    Bind(first_target_pragma_kind, "= 9", symbol, nullptr);
    EXPECT_TRUE(symbol->value.variable->header.flags_a & scfa_has_pragmas);
  }
  ASSERT_NE(body->pragmas, nullptr);
  EXPECT_EQ(body->pragmas->entry, local->value.variable);
  EXPECT_EQ(body->pragmas->next, nullptr);
  EXPECT_EQ(Values(body->pragmas->data.constants), std::vector<uint64_t>{9});
  ASSERT_NE(il_header.file_scope->pragmas, nullptr);
  EXPECT_EQ(il_header.file_scope->pragmas->entry, kept->value.variable);
  pop_scope();
}

TEST_F(ConstructPragmas, MembersListTheirPragmasInTheirOwnScopeInCPlusPlusAtFileScopeInC) {
  ASSERT_TRUE(register_target_object_pragma("located", false, true, false));
  il_scope* class_scope = alloc_il_scope(sk_class, 0, nullptr);
  il_scope* namespace_scope = alloc_il_scope(sk_namespace, 0, nullptr);
  struct Case {
    language_dialect_kind dialect;
    il_scope* parent;
    bool class_member;
    il_scope* listed_in;
  };
  const Case cases[] = {
      {ld_cplusplus, class_scope, true, class_scope},
      {ld_cplusplus, namespace_scope, false, namespace_scope},
      {ld_ansi_c, class_scope, true, il_header.file_scope},
      {ld_ansi_c, il_header.file_scope, false, il_header.file_scope},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.listed_in == class_scope ? "class" : c.listed_in == namespace_scope ? "namespace" : "file");
    Mode(c.dialect);
    for (il_scope* scope : {class_scope, namespace_scope, il_header.file_scope}) scope->pragmas = nullptr;
    symbol_entry* member = Variable();
    member->value.variable->header.parent_scope = c.parent;
    if (c.class_member) member->value.variable->header.flags_b |= header_class_member;
    Bind(first_target_pragma_kind, "= 7", member, nullptr);
    ASSERT_NE(c.listed_in->pragmas, nullptr);
    EXPECT_EQ(c.listed_in->pragmas->entry, member->value.variable);
    EXPECT_EQ(c.listed_in->pragmas->entry_kind, iek_variable);
    EXPECT_EQ(Values(c.listed_in->pragmas->data.constants), std::vector<uint64_t>{7});
    EXPECT_TRUE(member->value.variable->header.flags_a & scfa_has_pragmas);
    for (il_scope* scope : {class_scope, namespace_scope, il_header.file_scope}) {
      if (scope == c.listed_in) continue;
      EXPECT_EQ(scope->pragmas, nullptr);
    }
  }
}

TEST_F(ConstructPragmas, AStatementsPragmaIsListedInItsBlockAndMarksTheStatement) {
  ASSERT_TRUE(register_target_object_pragma("tagged", false, false, false));
  routine_entry* routine = alloc_routine();
  push_scope_of_kind(sk_function_body, -1, nullptr, routine);
  // A block's IL scope is made when something is first listed in it.
  push_scope_of_kind(sk_block, -1, nullptr, nullptr);
  statement_entry* statement = alloc_statement(stmk_expression);
  pending_pragma* pragma = TextPragma(first_target_pragma_kind, 3, "tagged");
  create_il_entry_for_pragma(pragma, nullptr, statement);
  EXPECT_TRUE(statement->flags & stmf_has_pragmas);
  il_scope* block = scope_stack[scope_depth].il_scope_value;
  ASSERT_NE(block, nullptr);
  ASSERT_NE(block->pragmas, nullptr);
  EXPECT_EQ(block->pragmas, pragma->il_entry);
  EXPECT_EQ(block->pragmas->entry_kind, iek_statement);
  EXPECT_EQ(block->pragmas->entry, statement);
  EXPECT_STREQ(block->pragmas->text, "tagged");
  EXPECT_EQ(il_header.file_scope->pragmas, nullptr);
  free_pending_pragma(pragma);
  pop_scope();
  pop_scope();
}

// The back end reads a routine's pragma entries: the routine is one it is told of.
TEST_F(ConstructPragmas, ARoutinesPragmaEntryTellsTheBackEndOfTheRoutine) {
  ASSERT_TRUE(register_target_object_pragma("tagged", false, false, false));
  symbol_entry* routine = Routine(false);
  pending_pragma* pragma = TextPragma(first_target_pragma_kind, 2, "tagged");
  create_il_entry_for_pragma(pragma, routine, nullptr);
  EXPECT_TRUE(routine->value.routine->symbol_marks & rmk_declared_for_back_end);
  free_pending_pragma(pragma);
}

TEST_F(ConstructPragmas, TakingAPragmaForAnEntityRecordsItForThatEntity) {
  ASSERT_TRUE(register_target_object_pragma("tagged", false, false, false));
  queue_curr_token_pragma(TextPragma(first_target_pragma_kind, 2, "tagged"));
  ASSERT_TRUE(select_curr_construct_pragmas(false));
  symbol_entry* variable = Variable();
  pragma_kind_description* description = nullptr;
  pending_pragma* taken = take_scope_pragmas_of_kind(first_target_pragma_kind, variable, nullptr, true, &description);
  ASSERT_NE(taken, nullptr);
  EXPECT_EQ(description, pragma_descriptions[first_target_pragma_kind]);
  ASSERT_NE(taken->il_entry, nullptr);
  EXPECT_EQ(taken->il_entry->entry, variable->value.variable);
  EXPECT_EQ(il_header.file_scope->pragmas, taken->il_entry);
  free_pragma_list(taken);
}

}  // namespace
