/* typeid: an lvalue of `const std::type_info` for a type name or an expression. Of a
   polymorphic lvalue whose complete object this unit cannot tell, the operand is evaluated and
   the object's own type is read at run time; of anything else only the operand's static type
   counts and the operand is never evaluated. */
#include "compiler_core/parser/tqf/decls/declaration_disambiguation.h"
#include "compiler_core/parser/tqf/decls/type_names.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/expr/keyword_operators.h"
#include "compiler_core/parser/tqf/expr/scan_expr.h"
#include "compiler_core/parser/tqf/exprutil/expr_stack.h"
#include "compiler_core/parser/tqf/exprutil/operand_conversions.h"
#include "compiler_core/parser/tqf/exprutil/operand_makers.h"
#include "compiler_core/parser/tqf/exprutil/operation_operands.h"
#include "compiler_core/parser/tqf/exprutil/pending_refs.h"
#include "compiler_core/parser/tqf/fe_settings/front_end_settings.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/il/qualifiers.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/il_walk/lowering_types.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/stop_tokens.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/types/adapter_hooks.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_queries.h"
#include "compiler_core/parser/tqf/types/type_settings.h"

namespace {

/* The restrictions of the dialect and the context, before the operand is read; whether
   typeid may be used here. */
bool typeid_allowed(const source_position& keyword) {
  if (front_end_settings.embedded_cplusplus) diag_at(ds_discretionary_error, ec_rtti_in_embedded_cplusplus, &keyword);
  if (!installed_hook(fe_adapter_hooks.note_rtti_use, "pa_note_rtti_use")()) {
    report_expr_error(ec_zrn_not_cplusplus_neutral, &keyword);
    return false;
  }
  if (expr_stack && is_constant_context_kind(expr_stack->kind)) {
    report_expr_error(ec_bad_constant_operator, &keyword);
    return false;
  }
  type_entry* type_info = type_info_class_types[0];
  if (!type_info || type_is_incomplete(type_info)) {
    report_expr_error(ec_typeid_needs_typeinfo, &keyword);
    return false;
  }
  return true;
}

/* Whether the run-time type of the operand's object is asked for: a polymorphic lvalue (or
   one of a dependent type) whose complete object is not known here. */
bool evaluated_operand(operand* value) {
  if (value->kind != opk_expression || value->value_class != vc_lvalue) return false;
  type_entry* type = value->type;
  if (type_is_template_dependent(type)) return true;
  if (!type_is_polymorphic_class(type)) return false;
  return !complete_object_type_of_lvalue(value->value.expr, false);
}

/* What typeid yields of the type: a class, without its cv-qualifiers, references looked
   through; an error for a type it cannot be applied to. */
type_entry* identified_type(type_entry* type, const source_position& position) {
  if (type_is_error(type)) return type;
  if (type_is_reference(type)) type = type_pointed_to(type);
  type = type_without_cv(type);
  if (type_language.vla_enabled && !type_is_class(type) && type_contains_vla(type)) {
    report_expr_error(ec_vla_not_allowed, &position);
    return cached_error_type();
  }
  if (type_is_class(type) && type_is_incomplete(type)) {
    report_expr_error(ec_incomplete_type_not_allowed, &position);
    return cached_error_type();
  }
  return type;
}

void make_typeid_operand(type_entry* type, expr_node* operand_node, operand* result) {
  expr_node* node = alloc_expr_node(enk_typeid);
  node->type = qualified_type_of(type_info_class_types[0], tq_const, 0);
  node->flags |= enf_lvalue;
  node->typeid_part.type = type;
  node->typeid_part.operand = operand_node;
  f_skip_typerefs(type)->type_flags |= tf_rtti_needed;
  make_lvalue_operand_from_expr(node, result);
}

}  // namespace

void scan_typeid_operator(operand* result) {
  if (expr_stack && expr_stack->kind == ectx_preprocessor)
    assertion_failed("scan_typeid_operator:", "in preprocessing expr");
  source_position start = curr_token.start;
  bool usable = typeid_allowed(start);
  expr_stack_entry entry;
  push_expr_stack_entry(expr_stack ? expr_stack->kind : uint8_t(ectx_evaluated), &entry, false, false);
  entry.unevaluated_operand = 1;
  get_token();
  expect_token_or_diag(tok_lparen, ec_exp_lparen);
  ++curr_stop_tokens().counts[tok_rparen];
  ++expr_stack->paren_depth;
  source_position operand_start = curr_token.start;
  type_entry* type = nullptr;
  expr_node* kept = nullptr;
  if (begins_declaration(bdo_type_id | bdo_single)) {
    type = scan_type_name();
  } else {
    operand value;
    scan_expr_full(&value, nullptr, 0, 0);
    prepare_operand_value_keeping_lvalues(&value);
    type = value.kind == opk_error ? cached_error_type() : value.type;
    if (usable && evaluated_operand(&value)) kept = extract_node_from_operand(&value);
    else release_unevaluated_operand_refs(&value);
  }
  type = identified_type(type, operand_start);
  --expr_stack->paren_depth;
  --curr_stop_tokens().counts[tok_rparen];
  source_position end = curr_token.end;
  expect_token_or_diag(tok_rparen, ec_exp_rparen);
  pop_expr_stack_entry();
  if (!usable || type_is_error(type)) make_error_operand(result);
  else make_typeid_operand(type, kept, result);
  result->start_position = start;
  result->end_position = end;
}
