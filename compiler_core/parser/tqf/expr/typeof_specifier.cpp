/* The GNU __typeof__ specifier: a typedef-like type that stands for the type of its operand, a
   type name or an expression scanned on an expression stack of its own so that nothing of it
   mixes with the expression around. The declaration specifiers read it as a type name. */
#include "compiler_core/parser/tqf/decls/decl_start.h"
#include "compiler_core/parser/tqf/decls/type_names.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/expr/keyword_operators.h"
#include "compiler_core/parser/tqf/expr/precedence.h"
#include "compiler_core/parser/tqf/expr/scan_expr.h"
#include "compiler_core/parser/tqf/exprutil/expr_stack.h"
#include "compiler_core/parser/tqf/exprutil/operand_conversions.h"
#include "compiler_core/parser/tqf/exprutil/pending_refs.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/fe_settings/front_end_settings.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/il/il_region.h"
#include "compiler_core/parser/tqf/il/unit_services.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/stop_tokens.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_settings.h"

#include <exception>

namespace {

constexpr uint32_t full_expression_operand_before = 30400;

/* The type in parentheses, the "(" consumed; `*end` gets the ")". */
type_entry* scan_typeof_type_name(source_position* end) {
  ++curr_stop_tokens().counts[tok_rparen];
  type_entry* type = scan_type_name();
  --curr_stop_tokens().counts[tok_rparen];
  *end = curr_token.end;
  expect_token_or_diag(tok_rparen, ec_exp_rparen);
  return type;
}

/* The operand expression on a stack of its own; its type (the error type after an error). */
type_entry* scan_typeof_expression(bool parenthesized, const source_position& paren, operand* value,
                                   source_position* end) {
  if (!parenthesized) {
    scan_expr_full(value, nullptr, prefix_operand_precedence, 0);
  } else if (type_language.gnu_c_mode && type_language.gnu_version < full_expression_operand_before) {
    ++curr_stop_tokens().counts[tok_rparen];
    scan_expr_full(value, nullptr, 0, 0);
    --curr_stop_tokens().counts[tok_rparen];
    value->end_position = curr_token.end;
    expect_token_or_diag(tok_rparen, ec_exp_rparen);
  } else {
    scan_expr_full(value, nullptr, prefix_operand_precedence, sef_paren_consumed);
    value->start_position = paren;
  }
  *end = value->end_position;
  prepare_operand_value_keeping_lvalues(value);
  if (value->kind == opk_error || type_is_error(value->type)) return cached_error_type();
  if (cplusplus_mode() && template_decl_scope_depth != -1 && type_is_template_dependent(value->type))
    not_built_yet("scan_typeof_specifier: template-dependent operands");
  bool names_variable = value->kind == opk_expression && value->value.expr->kind == enk_variable;
  return type_language.gnu_c_mode && !names_variable ? type_without_cv(value->type) : value->type;
}

/* The typeof type over `type`; an expression operand's node is kept with the type, or with
   the function body when the node lives there. */
type_entry* make_typeof_type(type_entry* type, bool written_as_type, expr_node* expression) {
  int32_t saved;
  switch_to_file_scope_region(&saved);
  type_entry* typeof_type = alloc_type(tk_typeref);
  restore_il_region(saved);
  typeof_type->typeref.referenced_type = type;
  typeof_type->typeref.typeref_flags |= trf_typeof;
  if (written_as_type) typeof_type->typeref.typeref_flags2 |= trf2_typeof_type;
  if (expression) {
    if (in_file_scope_memory(expression)) typeof_type->typeref.supplement->words[0] = expression;
    else add_type_expr_assoc(expression, teak_typeof, typeof_type, current_function_scope());
  }
  return typeof_type;
}

}  // namespace

type_query_operand_scope::type_query_operand_scope()
    : saved_region_(curr_il_region), outer_(expr_stack), exceptions_at_start_(std::uncaught_exceptions()) {
  set_current_il_region(il_region_for_expression());
  expr_stack = nullptr;
  push_expr_stack_entry(ectx_unevaluated, &entry, false, false);
  inherit_from_outer_expr_context(outer_, &entry);
  entry.type_query = 1;
  entry.keep_scope_additions = 1;
}

type_query_operand_scope::~type_query_operand_scope() {
  // A compilation stopping inside the operand (the error limit in a statement expression) may
  // have left the stack cleared; a pop would stop the run a second time while it unwinds.
  if (std::uncaught_exceptions() <= exceptions_at_start_) pop_expr_stack_entry();
  expr_stack = outer_;
  set_current_il_region(saved_region_);
}

int32_t il_region_for_expression() {
  if (function_scope_depth >= 0) return scope_stack[function_scope_depth].region;
  for (int32_t depth = curr_scope_depth; depth >= 0; depth = scope_stack[depth].parent_depth) {
    if (scope_stack[depth].region) return scope_stack[depth].region;
    if (depth == 0) break;
  }
  return curr_il_region;
}

type_entry* scan_typeof_specifier(source_position* closing_position) {
  if (!type_language.gnu_c_mode && !type_language.gnu_cplusplus_mode)
    assertion_failed("scan_typeof_specifier:", "not in a GNU mode");
  if (curr_token.code != tok_kw_typeof) assertion_failed("scan_typeof_specifier:", "bad token");
  if (front_end_settings.report_gnu_extensions) diag_at(ds_warning, ec_typeof_is_gnu_extension, &curr_token.start);
  get_token();
  source_position end = curr_token.end;
  source_position paren = curr_token.start;
  bool parenthesized = curr_token.code == tok_lparen;
  if (parenthesized) {
    get_token();
    if (starts_declaration(sdo_strict)) {
      type_entry* type = scan_typeof_type_name(&end);
      if (closing_position) *closing_position = end;
      return type_is_error(type) ? type : make_typeof_type(type, true, nullptr);
    }
  } else if (type_language.gnu_c_mode) {
    diag_at(ds_error, ec_exp_lparen, &curr_token.start);
  }

  type_entry* result = cached_error_type();
  {
    type_query_operand_scope query;
    operand value;
    type_entry* type = scan_typeof_expression(parenthesized, paren, &value, &end);
    if (!type_is_error(type)) result = make_typeof_type(type, false, expr_of_operand(&value));
    release_unevaluated_operand_refs(&value);
  }
  if (closing_position) *closing_position = end;
  return result;
}
