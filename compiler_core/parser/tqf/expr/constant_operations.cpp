/* Keyword operators whose value is a constant computed from types or from a constant
   address: __builtin_types_compatible_p and the type traits (__is_class(T), __is_base_of(B, D)
   and the others), answered by folding a query node over their type names, the class
   properties of the extended language (__has_constructor and the others), and __INTADDR__, the
   integer value of a constant address. */
#include "compiler_core/parser/tqf/class_decl/class_summary.h"
#include "compiler_core/parser/tqf/decls/declaration_disambiguation.h"
#include "compiler_core/parser/tqf/decls/type_names.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/expr/keyword_operators.h"
#include "compiler_core/parser/tqf/expr/scan_expr.h"
#include "compiler_core/parser/tqf/exprutil/expr_stack.h"
#include "compiler_core/parser/tqf/exprutil/operand_conversions.h"
#include "compiler_core/parser/tqf/exprutil/operand_makers.h"
#include "compiler_core/parser/tqf/exprutil/pending_refs.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/folding/builtin_queries.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/stop_tokens.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_settings.h"

namespace {

/* One type name argument; an erroneous one gives an error node. */
expr_node* scan_type_argument() {
  ++curr_stop_tokens().counts[tok_comma];
  type_entry* type = scan_type_name();
  --curr_stop_tokens().counts[tok_comma];
  return type_is_error(type) ? alloc_expr_node(enk_error) : make_type_argument_node(type);
}

/* "keyword ( type-name , type-name )" as a folded query of `code` with a result of
   `result_type`. */
void scan_type_query(uint8_t code, type_entry* result_type, int argument_count, operand* result) {
  source_position start = curr_token.start;
  get_token();
  expect_token_or_diag(tok_lparen, ec_exp_lparen);
  ++curr_stop_tokens().counts[tok_rparen];
  ++expr_stack->paren_depth;
  expr_node* first = scan_type_argument();
  expr_node* last = first;
  bool error = first->kind == enk_error;
  for (int argument = 2; argument <= argument_count; ++argument) {
    expect_token_or_diag(tok_comma, ec_exp_comma);
    last->next = scan_type_argument();
    last = last->next;
    error |= last->kind == enk_error;
  }
  if (error) {
    make_error_operand(result);
  } else {
    expr_node* query = alloc_expr_node(enk_builtin_query);
    query->type = result_type;
    query->builtin = {code, first};
    query->position = start;
    constant_entry answer = {};
    fold_builtin_query(query, &answer, true);
    make_constant_operand(&answer, result);
  }
  --expr_stack->paren_depth;
  --curr_stop_tokens().counts[tok_rparen];
  source_position end = curr_token.end;
  expect_token_or_diag(tok_rparen, ec_exp_rparen);
  result->start_position = start;
  result->end_position = end;
}

/* The class properties of the extended language: a declared constructor or destructor, and
   copies made bit by bit (any type that is no C++ class copies so). */
bool class_property_holds(uint16_t token, type_entry* type) {
  type_entry* skipped = f_skip_typerefs(type);
  class_symbol_supplement* info = cplusplus_mode() && is_class_kind(skipped->kind) ? class_info_of(skipped) : nullptr;
  switch (token) {
    case tok_kw_has_constructor: return info && info->constructor;
    case tok_kw_has_destructor: return info && info->destructor;
    case tok_kw_assignment_by_bitwise_copy_allowed:
      return !info || (class_summary(info, 0) & css0_trivial_copy_assignment);
    case tok_kw_construction_by_bitwise_copy_allowed:
      return !info || (class_summary(info, 0) & css0_trivial_copy_constructor);
    default: assertion_failed("scan_class_property_operator:", "bad property");
  }
}

/* The type a class property is asked of: a type name, or the type of an expression, which is
   not evaluated. */
type_entry* scan_class_property_operand() {
  if (begins_declaration(bdo_type_id | bdo_single)) return scan_type_name();
  operand value;
  scan_expr_full(&value, nullptr, 0, 0);
  prepare_operand_value(&value, pov_keep_lvalue | pov_keep_array | pov_keep_function_designator);
  type_entry* type = value.kind == opk_error ? cached_error_type() : value.type;
  release_unevaluated_operand_refs(&value);
  return is_reference_type(type) ? type_pointed_to(type) : type;
}

/* The unsigned integer type as wide as a pointer of `pointer_type`. */
type_entry* unsigned_type_of_pointer_width(type_entry* pointer_type) {
  type_entry* type = integer_type_of_pointer_width(pointer_type, false);
  return type ? type : cached_error_type();
}

}  // namespace

void scan_types_compatible_operator(operand* result) {
  if (!type_language.gnu_c_mode && !type_language.gnu_cplusplus_mode)
    assertion_failed("scan_types_compatible_operator:", "not in a GNU mode");
  source_position start = curr_token.start;
  scan_type_query(bqc_types_compatible, cached_integer_type(ik_int), 2, result);
  if (cplusplus_mode()) {
    diag_with_string_at(ds_error, ec_feature_requires_c, &start, "__builtin_types_compatible");
    operand_to_error_if_not_error(result);
  }
}

void scan_type_trait_operator(operand* result) {
  uint16_t token = curr_token.code;
  if (token < tok_kw_has_assign || token > tok_kw_is_standard_layout)
    assertion_failed("scan_type_trait_operator:", "not a type trait");
  // The query codes follow the keywords, but for the two traits added last.
  uint8_t code = token == tok_kw_is_trivial           ? uint8_t(bqc_is_trivial)
                 : token == tok_kw_is_standard_layout ? uint8_t(bqc_is_standard_layout)
                                                      : uint8_t(token - tok_kw_has_assign + bqc_has_assign);
  int argument_count = code == bqc_is_base_of || code == bqc_is_convertible_to ? 2 : 1;
  scan_type_query(code, cached_bool_type(), argument_count, result);
}

void scan_class_property_operator(operand* result) {
  uint16_t token = curr_token.code;
  source_position start = curr_token.start;
  expr_stack_entry entry;
  push_expr_stack_entry(ectx_unevaluated, &entry, false, false);
  get_token();
  expect_token_or_diag(tok_lparen, ec_exp_lparen);
  ++curr_stop_tokens().counts[tok_rparen];
  ++expr_stack->paren_depth;
  type_entry* type = scan_class_property_operand();
  constant_entry answer = {};
  if (type_is_error(type)) {
    make_error_constant(&answer);
  } else {
    if (type_is_template_dependent(type)) not_built_yet("scan_class_property_operator: template-dependent types");
    integer_constant_of_kind(&answer, class_property_holds(token, type) ? 1 : 0, ik_int);
  }
  --expr_stack->paren_depth;
  --curr_stop_tokens().counts[tok_rparen];
  source_position end = curr_token.end;
  expect_token_or_diag(tok_rparen, ec_exp_rparen);
  pop_expr_stack_entry();
  make_constant_operand(&answer, result);
  result->start_position = start;
  result->end_position = end;
}

void scan_intaddr_operator(operand* result) {
  source_position start = curr_token.start;
  get_token();
  expect_token_or_diag(tok_lparen, ec_exp_lparen);
  ++curr_stop_tokens().counts[tok_rparen];
  expr_stack_entry entry;
  push_expr_stack_entry(ectx_constant, &entry, false, false);
  operand value;
  scan_expr_full(&value, nullptr, 0, 0);
  prepare_operand_value(&value, 0);
  constant_entry constant = {};
  operand_to_constant(&value, &constant);
  if (constant.kind == ck_template_param) not_built_yet("scan_intaddr_operator: template-dependent operands");
  bool usable = (constant.kind == ck_integer || constant.kind == ck_address) && !type_is_nullptr_t(constant.type);
  if (constant.kind != ck_error && !usable) {
    report_operand_error(ec_expr_not_integral_constant, &value);
    make_error_constant(&constant);
  }
  pop_expr_stack_entry();
  --curr_stop_tokens().counts[tok_rparen];
  /* A null-based member address (&((S *)0)->m) is an integer constant of pointer type: it
     changes type as an address constant does. */
  if (constant.kind != ck_error && is_pointer_type(constant.type))
    constant.type = unsigned_type_of_pointer_width(constant.type);
  make_constant_operand(&constant, result);
  source_position end = curr_token.end;
  expect_token_or_diag(tok_rparen, ec_exp_rparen);
  result->start_position = start;
  result->end_position = end;
}
