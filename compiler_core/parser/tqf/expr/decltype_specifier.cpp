/* `decltype (expression)`: the type an expression was declared with, scanned on an expression
   stack of its own and never evaluated. A name or a member access written without parentheses
   gives the declared type of what it names, a call the called routine's return type, and any
   other lvalue a reference to its type. */
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/expr/cast_checks.h"
#include "compiler_core/parser/tqf/expr/keyword_operators.h"
#include "compiler_core/parser/tqf/expr/scan_expr.h"
#include "compiler_core/parser/tqf/exprutil/expr_stack.h"
#include "compiler_core/parser/tqf/exprutil/operand_conversions.h"
#include "compiler_core/parser/tqf/exprutil/pending_refs.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/il/il_region.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"
#include "compiler_core/parser/tqf/il_alloc/il_entries.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/stop_tokens.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"

namespace {

bool is_member_access(const expr_node* node) {
  if (node->kind != enk_operation) return false;
  switch (node->operation.op) {
    case eok_dot_field:
    case eok_arrow_field:
    case eok_dot_member_pointer:
    case eok_arrow_member_pointer: return true;
    default: return false;
  }
}

bool is_call(const expr_node* node) {
  return node->kind == enk_operation && node->operation.op >= eok_call &&
         node->operation.op <= eok_arrow_member_pointer_call;
}

/* The declared type of the member an access selects; null when the node does not say. */
type_entry* declared_member_type(const expr_node* access) {
  const expr_node* member = second_operand(access);
  if (member->kind == enk_field) return member->field->type;
  type_entry* pointer = f_skip_typerefs(member->type);
  if (pointer->kind == tk_ptr_to_member) return pointer->ptr_to_member.member_type;
  return nullptr;
}

/* A name or member declared as a reference is read and gone through: what it names is under
   that indirection. */
const expr_node* under_reference_read(const expr_node* node) {
  if (node->kind != enk_operation || node->operation.op != eok_reference_indirect) return node;
  const expr_node* reference = first_operand(node);
  bool variable = reference->kind == enk_variable && is_reference_type(reference->variable->type);
  return variable || is_member_access(reference) ? reference : node;
}

/* The declared type of what an unparenthesized name or member access designates; null when
   the operand is no such form. */
type_entry* declared_type_of_name(const operand* value) {
  bool parenthesized = value->source_flags & src_parenthesized;
  if (parenthesized) return nullptr;
  if (value->kind == opk_constant && (value->state_flags & sf_plain_name)) return value->type;
  if (value->kind != opk_expression) return nullptr;
  const expr_node* node = under_reference_read(value->value.expr);
  if (is_member_access(node)) return declared_member_type(node);
  if ((value->state_flags & sf_plain_name) && node->kind == enk_variable) return node->variable->type;
  return nullptr;
}

}  // namespace

type_entry* decltype_type_of_operand(operand* value, bool* declared_type) {
  *declared_type = false;
  if (type_entry* declared = declared_type_of_name(value)) {
    *declared_type = true;
    return declared;
  }
  if (value->kind == opk_expression && is_call(value->value.expr)) {
    type_entry* routine = f_skip_typerefs(called_routine_type(value->value.expr));
    if (type_is_routine(routine)) return routine->routine.return_type;
  }
  if (value->value_class == vc_lvalue) return make_lvalue_reference_type(value->type);
  return value->type;
}

type_entry* scan_decltype_specifier(source_position* closing_position) {
  if (!cplusplus_mode()) assertion_failed("scan_decltype_specifier:", "not in C++");
  if (curr_token.code != tok_kw_decltype) assertion_failed("scan_decltype_specifier:", "bad token");
  get_token();
  if (!consume_token_if(tok_lparen)) {
    diag_at(ds_error, ec_exp_lparen, &curr_token.start);
    if (closing_position) *closing_position = curr_token.start;
    return cached_error_type();
  }

  type_entry* result = cached_error_type();
  {
    type_query_operand_scope query;
    ++curr_stop_tokens().counts[tok_rparen];
    ++query.entry.paren_depth;
    operand value;
    scan_expr_full(&value, nullptr, 0, 0);
    prepare_operand_value_keeping_lvalues(&value);
    if (value.kind != opk_error && !type_is_error(value.type)) {
      if (type_is_template_dependent(value.type)) not_built_yet("scan_decltype_specifier: template-dependent operands");
      bool declared = false;
      result = decltype_type_of_operand(&value, &declared);
    }
    release_unevaluated_operand_refs(&value);
    --query.entry.paren_depth;
    --curr_stop_tokens().counts[tok_rparen];
    if (closing_position) *closing_position = curr_token.end;
    expect_token_or_diag(tok_rparen, ec_exp_rparen);
  }
  return result;
}
