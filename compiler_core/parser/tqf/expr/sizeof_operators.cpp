/* sizeof and __ALIGNOF__: their operand, a type name in parentheses or an unevaluated
   expression, gives an integer constant of the size type of pointers to the operand's memory
   (sizeof) or of the default size type (__ALIGNOF__). */
#include "compiler_core/parser/tqf/decls/decl_start.h"
#include "compiler_core/parser/tqf/decls/declaration_disambiguation.h"
#include "compiler_core/parser/tqf/decls/type_names.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/expr/braced_primaries.h"
#include "compiler_core/parser/tqf/expr/keyword_operators.h"
#include "compiler_core/parser/tqf/expr/precedence.h"
#include "compiler_core/parser/tqf/expr/scan_expr.h"
#include "compiler_core/parser/tqf/exprutil/expr_stack.h"
#include "compiler_core/parser/tqf/exprutil/operand_casts.h"
#include "compiler_core/parser/tqf/exprutil/operand_conversions.h"
#include "compiler_core/parser/tqf/exprutil/operand_makers.h"
#include "compiler_core/parser/tqf/exprutil/operation_operands.h"
#include "compiler_core/parser/tqf/exprutil/pending_refs.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/il/il_region.h"
#include "compiler_core/parser/tqf/il/side_effects.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/stop_tokens.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/lookup/name_lookup.h"
#include "compiler_core/parser/tqf/scope_stk/pack_uses.h"
#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"
#include "compiler_core/parser/tqf/target/target.h"
#include "compiler_core/parser/tqf/templates/class_instantiation.h"
#include "compiler_core/parser/tqf/types/adapter_hooks.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_queries.h"
#include "compiler_core/parser/tqf/types/type_settings.h"

namespace {

constexpr int32_t rule_side_effects_in_sizeof = 32;
/* What prepare_operand_value keeps of a sizeof operand: arrays, lvalues and designators. */
constexpr uint32_t keep_designated_object = pov_keep_function_designator | pov_keep_array | pov_keep_lvalue |
                                            pov_keep_member_function;

/* The operand of sizeof or __ALIGNOF__ is unevaluated; what it creates goes to the region of
   the scope it is written in, while the result is made where the enclosing expression lives. */
struct unevaluated_operand_scope {
  int32_t saved_region = curr_il_region;
  expr_stack_entry entry;

  unevaluated_operand_scope() {
    int32_t region = scope_stack ? scope_stack[curr_scope_depth].region : 0;
    if (region) set_current_il_region(region);
    push_expr_stack_entry(ectx_unevaluated, &entry, false, false);
    entry.keep_scope_additions = 1;
  }
  /* Back to the enclosing expression, before its result is made. */
  void close() {
    pop_expr_stack_entry();
    set_current_il_region(saved_region);
  }
};

bool in_gnu_mode() { return type_language.gnu_c_mode || type_language.gnu_cplusplus_mode; }

/* The type in "( type-name )", the "(" already consumed, with the ")" read. */
type_entry* scan_parenthesized_type_name(source_position* end) {
  ++curr_stop_tokens().counts[tok_rparen];
  ++expr_stack->paren_depth;
  type_entry* type = scan_sizeof_type_name(false);
  --expr_stack->paren_depth;
  --curr_stop_tokens().counts[tok_rparen];
  *end = curr_token.end;
  expect_token_or_diag(tok_rparen, ec_exp_rparen);
  return type;
}

/* Whether the "(" at the current token opens a type name; when it does, it is consumed. */
bool consume_paren_before_type_name() {
  if (curr_token.code != tok_lparen) return false;
  get_token();
  // In C++ a type followed by "(" may still be an expression: `sizeof(T(x))` casts x.
  return begins_declaration(bdo_type_id | bdo_single);
}

/* The operand expression's type, with the checks a sizeof operand gets. */
type_entry* sizeof_expression_type(operand* value) {
  prepare_operand_value(value, keep_designated_object);
  if (value->kind == opk_error) return cached_error_type();
  if (value->kind == opk_expression && selected_bit_field(value->value.expr) && language_dialect != ld_old_c) {
    report_operand_error(ec_sizeof_bit_field, value);
    return cached_error_type();
  }
  if (value->kind == opk_expression && expr_may_have_side_effects(value->value.expr, nullptr))
    diag_at_if_enabled(ds_discretionary_error, ec_misra_side_effects_in_sizeof, rule_side_effects_in_sizeof,
                       &value->start_position);
  return value->type;
}

/* References are looked through and cv-qualifiers dropped. */
type_entry* queried_object_type(type_entry* type) {
  if (type_is_error(type)) return type;
  if (type_is_reference(type)) type = type_pointed_to(type);
  return type_without_cv(type);
}

/* What follows sizeof or __ALIGNOF__: a type name in parentheses, or an expression. */
struct queried_operand {
  operand value;  /* the expression; an error operand for a type name */
  type_entry* type;
  bool written_as_type;
  source_position end;
};

/* With `literal_allowed`, "(" type-name ")" followed by "{" is a compound literal, whose
   (completed) type is queried. */
void scan_queried_operand(queried_operand* queried, bool literal_allowed) {
  init_operand(opk_error, &queried->value);
  source_position paren = curr_token.start;
  bool paren_consumed = curr_token.code == tok_lparen;
  queried->written_as_type = consume_paren_before_type_name();
  if (queried->written_as_type) {
    queried->type = scan_parenthesized_type_name(&queried->end);
    if (literal_allowed && curr_token.code == tok_lbrace) {
      scan_compound_literal(paren, &queried->type, &queried->value, 0);
      queried->end = queried->value.end_position;
    }
  } else {
    uint32_t options = paren_consumed ? uint32_t(sef_paren_consumed) : 0u;
    scan_expr_full(&queried->value, nullptr, prefix_operand_precedence, options);
    if (paren_consumed) queried->value.start_position = paren;
    queried->end = queried->value.end_position;
    queried->type = sizeof_expression_type(&queried->value);
  }
  queried->type = queried_object_type(queried->type);
}

/* A type of the template's parameters: its size, alignment and completeness are each
   instance's, which checks them there. */
bool waits_for_instance(type_entry* type) { return cplusplus_mode() && type_is_template_dependent_deep(type); }

/* The type whose size is taken: functions and incomplete types are refused (or count as
   char in the GNU modes). */
type_entry* sizeof_operand_type(type_entry* type, const source_position* position) {
  if (type_is_error(type)) return type;
  if (type_is_routine(type)) {
    if (!in_gnu_mode()) {
      report_expr_error(ec_sizeof_function, position);
      return cached_error_type();
    }
    if (type_language.gnu_cplusplus_mode) report_expr_diag(ec_sizeof_function, position);
    return cached_integer_type(ik_char);
  }
  if (type_is_void(type) && in_gnu_mode()) {
    if (type_language.gnu_cplusplus_mode) report_expr_diag(ec_incomplete_type_not_allowed, position);
    return cached_integer_type(ik_char);
  }
  f_instantiate_template_class(type);
  if (type_is_incomplete(type) && !waits_for_instance(type)) {
    report_expr_error(ec_incomplete_type_not_allowed, position);
    return cached_error_type();
  }
  return type;
}

/* The size of a variable-length array, computed at run time: of the type written, or of the
   expression, which is then evaluated. */
void make_sizeof_node(const queried_operand& queried, type_entry* type, operand* result) {
  expr_node* node = alloc_expr_node(enk_run_time_sizeof);
  node->type = cached_integer_type(pa_size_int_kind_for_type(type));
  node->size_of.form = queried.written_as_type ? 1 : 0;
  node->size_of.type = type;
  if (!queried.written_as_type) {
    operand value = queried.value;
    node->size_of.operand = extract_node_from_operand(&value);
  }
  make_operand_from_expr(node, result);
  set_operand_flags(nc_not_constant, result);
}

void make_size_constant(uint64_t value, uint8_t int_kind, operand* result) {
  constant_entry constant = {};
  integer_constant_of_kind(&constant, value, int_kind);
  make_constant_operand(&constant, result);
}

/* The size or alignment (`kind`) of a type that names the template's parameters is known in
   each instance only: until then it is a value-dependent constant, so that a bound or a value
   computed from it waits for the instance. */
void make_dependent_size_constant(uint8_t kind, type_entry* type, uint8_t int_kind, operand* result) {
  constant_entry constant = {};
  reset_constant_record(&constant, ck_template_param);
  set_template_param_constant_kind(&constant, kind);
  constant.template_param.w1 = type;
  constant.type = cached_integer_type(int_kind);
  make_constant_operand(&constant, result);
}

/* The alignment an expression operand of __ALIGNOF__ was declared with, 0 when only its type
   decides: a variable's own `aligned`, a field's own `aligned`, or 1 for a packed field. */
uint64_t declared_alignment_of_operand(const queried_operand& queried) {
  if (queried.written_as_type || queried.value.kind != opk_expression) return 0;
  expr_node* node = queried.value.value.expr;
  if (node->kind == enk_variable) return node->variable->declared_alignment;
  if (!is_operation(node, eok_dot_field) && !is_operation(node, eok_arrow_field)) return 0;
  expr_node* member = second_operand(node);
  if (member->kind != enk_field) return 0;
  if (member->field->explicit_alignment) return member->field->explicit_alignment;
  return (member->field->layout_flags & flf_packed) ? 1 : 0;
}

/* `sizeof...(P)`, "..." the current token: in an instance, the number of elements P is bound
   to; false when what follows was no such operand (reported; the result is an error). */
bool scan_sizeof_pack_operand(operand* result) {
  get_token();
  if (!template_scope_entry() && instantiation_scope_depth < 0)
    report_expr_error(ec_sizeof_pack_in_non_variadic_context, &curr_token.start);
  if (!expect_token_or_diag(tok_lparen, ec_exp_lparen)) return false;
  if (curr_token.code != tok_identifier) {
    report_expr_error(ec_exp_identifier, &curr_token.start);
    return false;
  }
  symbol_entry* pack = lookup_locator_in_scopes(&curr_token.locator, 0);
  source_position name_position = curr_token.start;
  get_token();
  result->end_position = curr_token.end;
  if (!expect_token_or_diag(tok_rparen, ec_exp_rparen)) return false;
  if (!pack || !(pack->flags_d & sfd_parameter_pack)) {
    report_expr_error(ec_sizeof_operand_not_parameter_pack, &name_position);
    return false;
  }
  int32_t length = bound_pack_length(pack);
  if (length < 0) not_built_yet("scan_sizeof_pack_operator: in a template's own definition");
  make_size_constant(uint64_t(length), target_config.size_t_int_kind, result);
  return true;
}

}  // namespace

void scan_sizeof_operator(operand* result) {
  if (expr_stack && expr_stack->kind == ectx_preprocessor && !expr_scan_settings.pp_extensions)
    assertion_failed("scan_sizeof_operator:", "in preprocessing expr");
  source_position start = curr_token.start;
  unevaluated_operand_scope operand_scope;
  get_token();
  if (cplusplus_mode() && curr_token.code == tok_ellipsis) {
    source_position end = curr_token.end;
    operand_scope.close();
    if (!scan_sizeof_pack_operand(result)) {
      make_error_operand(result);
      result->end_position = end;
    }
    result->start_position = start;
    return;
  }
  queried_operand queried;
  scan_queried_operand(&queried, c99_mode || in_gnu_mode());
  type_entry* type = sizeof_operand_type(queried.type, &start);
  expr_stack_entry* enclosing = operand_scope.entry.enclosing;
  bool constant_context = enclosing && is_constant_context_kind(enclosing->kind);
  release_unevaluated_operand_refs(&queried.value);
  operand_scope.close();
  if (type_is_error(type)) {
    make_error_operand(result);
  } else if (is_vla_type(type)) {
    if (constant_context) {
      report_expr_error(ec_expr_not_constant, &start);
      make_error_operand(result);
    } else {
      make_sizeof_node(queried, type, result);
    }
  } else if (waits_for_instance(type)) {
    make_dependent_size_constant(tpc_sizeof, type, pa_size_int_kind_for_type(type), result);
  } else {
    make_size_constant(f_skip_typerefs(type)->size, pa_size_int_kind_for_type(type), result);
  }
  result->start_position = start;
  result->end_position = queried.end;
}

void scan_alignof_operator(operand* result) {
  source_position start = curr_token.start;
  unevaluated_operand_scope operand_scope;
  get_token();
  queried_operand queried;
  scan_queried_operand(&queried, false);
  type_entry* type = queried.type;
  release_unevaluated_operand_refs(&queried.value);
  operand_scope.close();
  if (type_is_error(type)) {
    make_error_operand(result);
  } else {
    f_instantiate_template_class(type);
    if (type_is_incomplete(type) && !waits_for_instance(type)) {
      bool error = strict_mode || (in_gnu_mode() && queried.written_as_type && !type_is_void(type));
      report_expr_diag_with_severity(error ? ds_error : ds_warning, ec_alignof_incomplete_type, &start);
    }
    uint64_t declared = declared_alignment_of_operand(queried);
    if (declared || !waits_for_instance(type))
      make_size_constant(declared ? declared : type_alignment(type), target_config.size_t_int_kind, result);
    else
      make_dependent_size_constant(tpc_alignof, type, target_config.size_t_int_kind, result);
  }
  result->start_position = start;
  result->end_position = queried.end;
}
