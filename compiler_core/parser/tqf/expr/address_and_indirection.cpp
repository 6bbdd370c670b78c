/* Unary "&", the GNU label address "&&" and unary "*". The address of an lvalue or function
   designator is a pointer (an address constant where the context folds it); in C99 and GNU C
   the address of an indirection is the pointer itself. A label's address is a constant of the
   function it is taken in. The indirection through a pointer is an lvalue of the pointed-to
   type, except through a plain pointer to void in ISO C. None may appear in a #if or integral
   constant expression. */
#include "compiler_core/parser/tqf/decls/typedef_decls.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/error/pending_services.h"
#include "compiler_core/parser/tqf/expr/operator_overloading.h"
#include "compiler_core/parser/tqf/expr/operator_scanners.h"
#include "compiler_core/parser/tqf/expr/precedence.h"
#include "compiler_core/parser/tqf/expr/scan_expr.h"
#include "compiler_core/parser/tqf/exprutil/expr_stack.h"
#include "compiler_core/parser/tqf/exprutil/lvalue_operands.h"
#include "compiler_core/parser/tqf/exprutil/member_pointer_operands.h"
#include "compiler_core/parser/tqf/exprutil/node_values.h"
#include "compiler_core/parser/tqf/exprutil/operand_checks.h"
#include "compiler_core/parser/tqf/exprutil/operand_conversions.h"
#include "compiler_core/parser/tqf/exprutil/operand_makers.h"
#include "compiler_core/parser/tqf/exprutil/operation_operands.h"
#include "compiler_core/parser/tqf/exprutil/pending_refs.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/fe_settings/front_end_settings.h"
#include "compiler_core/parser/tqf/il/expr_builders.h"
#include "compiler_core/parser/tqf/il/qualifiers.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/stop_tokens.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_queries.h"
#include "compiler_core/parser/tqf/types/type_settings.h"

namespace {

constexpr int32_t rule_named_fields = 91;
/* Passed on to the operand of "&" as the core's unary operand mark. */
constexpr uint32_t unary_operand_option = 0x0004;

bool is_indirection(const operand* value) {
  return value->kind == opk_expression && value->value.expr->kind == enk_operation &&
         value->value.expr->operation.op == eok_indirect;
}

bool selects_field(const operand* value) {
  if (value->kind != opk_expression || value->value.expr->kind != enk_operation) return false;
  uint8_t op = value->value.expr->operation.op;
  return op == eok_dot_field || op == eok_arrow_field;
}

/* The address of the prepared operand by its value class; `class_rvalue` is whether the operand
   was a class rvalue before it was prepared. */
void take_address(operand* value, const source_position& position, bool class_rvalue) {
  switch (value->value_class) {
    case vc_lvalue:
      if (language_dialect == ld_old_c && type_is_array(value->type)) {
        report_expr_diag(ec_pcc_address_of_array, &position);
        convert_array_to_pointer(value);
        return;
      }
      if (class_rvalue) report_expr_diag(ec_taking_address_of_temporary, &position);
      if (selects_field(value))
        diag_at_if_enabled(ds_discretionary_error, ec_misra_named_fields, rule_named_fields, &position);
      take_address_of_lvalue(value, &position);
      return;
    case vc_function:
      // "&f" of an overloaded name waits for the type it is converted to, which chooses.
      if (value->kind == opk_overload_set && !(value->state_flags & sf_bound_function)) {
        value->start_position = position;
        value->address_position = position;
        uint8_t plain = (value->state_flags & sf_plain_name) ? uint8_t(sf_address_of_plain_name) : uint8_t(0);
        value->state_flags = uint8_t((value->state_flags & ~sf_plain_name) | sf_address_pending | plain);
        return;
      }
      /* Not an integral constant expression (refused before): where the context folds, "&f" is
         the routine's address constant, as the designator alone is. */
      conv_function_designator_to_ptr_to_function(value, &position, false, false);
      return;
    default:
      if (value->kind == opk_member) make_member_pointer_operand(value, &position);
      else if (value->kind != opk_error) report_operand_error(ec_expr_not_an_lvalue_or_function_designator, value);
      return;
  }
}

}  // namespace

bool refused_in_pp_or_integral_constant(const source_position& position) {
  uint8_t kind = expr_stack ? expr_stack->kind : uint8_t(ectx_evaluated);
  if (kind == ectx_preprocessor) report_expr_error(ec_bad_pp_operator, &position);
  else if (kind == ectx_integral_constant) report_expr_error(ec_bad_integral_operator, &position);
  else return false;
  return true;
}

namespace {

/* A class operand may have its own "&"; with none, every operand takes its address. */
bool address_operator_overloaded(const source_position& position, operand* value, operand* result) {
  if (!cplusplus_mode() || value->kind == opk_member || !operand_may_overload(value)) return false;
  return check_for_operator_overloading({opname_kind_for_token(tok_amp), true, false, false, true}, value, nullptr,
                                        position, result);
}

bool indirection_operator_overloaded(const source_position& position, operand* value, operand* result) {
  if (!cplusplus_mode() || !type_may_have_overloaded_operators(value->type)) return false;
  return check_for_operator_overloading({opname_kind_for_token(tok_star), true, false, true, false}, value, nullptr,
                                        position, result);
}

}  // namespace

void scan_address_of_operator(operand* result) {
  source_position position = curr_token.start;
  bool refused = refused_in_pp_or_integral_constant(position);
  get_token();
  operand value;
  scan_expr_full(&value, nullptr, prefix_operand_precedence, sef_address_operand | unary_operand_option);
  source_position end = value.end_position;
  if (refused) {
    free_operand_pending_refs(&value);
    make_error_operand(result);
  } else if (!address_operator_overloaded(position, &value, result)) {
    // "&C::m" of a class-type member is no temporary: only an rvalue prepared into an lvalue is.
    bool class_rvalue = cplusplus_mode() && type_is_class(value.type) && value.value_class == vc_rvalue;
    prepare_operand_value(&value, pov_keep_function_designator | pov_keep_array | pov_keep_lvalue |
                                      pov_keep_overload_set | pov_keep_member_function);
    if (value.source_flags & src_unaligned_member) {
      diag_warning_at(ec_zrn_address_to_unaligned_taken, &position);
      value.source_flags &= uint8_t(~src_unaligned_member);
    }
    if (type_language.gnu_c_mode) make_gnu_lvalue_simple(&value, false);
    if ((c99_mode || type_language.gnu_c_mode) && is_indirection(&value)) {
      expr_node* pointer = first_operand(value.value.expr);
      operand copy = value;
      make_operand_from_expr(pointer, &value);
      copy_operand_context_and_refs(&value, &copy);
      /* "&*&x" and "&*(a + 1)" are address constants where the pointer is one. */
      if (in_constant_context()) fold_pointer_operand_to_constant(&value);
    } else {
      take_address(&value, position, class_rvalue);
    }
    *result = value;
  }
  if (result->state_flags & sf_plain_name) assertion_failed("scan_address_of_operator:", "result is a plain name");
  set_operand_range(result, position, end);
}

void scan_indirection_operator(operand* result) {
  source_position position = curr_token.start;
  bool refused = refused_in_pp_or_integral_constant(position);
  get_token();
  operand value;
  scan_expr_full(&value, nullptr, prefix_operand_precedence, 0);
  source_position end = value.end_position;
  if (refused) {
    free_operand_pending_refs(&value);
    make_error_operand(result);
  } else if (!indirection_operator_overloaded(position, &value, result)) {
    prepare_operand_value(&value, 0);
    if (!check_operand_pointer(&value, ec_bad_indirection_operand)) {
      make_error_operand(result);
    } else if (cplusplus_mode() && type_is_void(type_pointed_to(value.type))) {
      report_operand_error(ec_expr_not_object_pointer, &value);
      make_error_operand(result);
    } else {
      type_entry* pointee = type_pointed_to(value.type);
      expr_node* node = make_lvalue_operator_node(eok_indirect, pointee, extract_node_from_operand(&value));
      bool plain_void = type_is_void(pointee) && !(cumulative_type_qualifiers(pointee, false).qualifiers & tq_cvr);
      if (plain_void && !type_language.gnu_c_mode) {
        node->flags &= uint8_t(~enf_lvalue);
        make_operand_from_expr(node, result);
      } else {
        make_lvalue_operand_from_expr(node, result);
        result->pending_refs = value.pending_refs;
        result->pending_refs_tail = value.pending_refs_tail;
      }
      result->nonconstant_flags = value.nonconstant_flags;
    }
  }
  set_operand_range(result, position, end);
}

void scan_label_address_operator(operand* result) {
  source_position position = curr_token.start;
  bool refused;
  if (type_language.gnu_c_mode || type_language.gnu_cplusplus_mode) {
    refused = refused_in_pp_or_integral_constant(position);
    if (!refused && front_end_settings.report_gnu_extensions)
      diag_warning_at(ec_nonstd_address_of_label, &position);
  } else {
    report_expr_error(ec_nonstd_address_of_label, &position);
    refused = true;
  }
  get_token();
  source_position end = curr_token.end;
  if (curr_token.code != tok_identifier) {
    /* A user's "&&" before anything but a name is a syntax error, not a broken invariant. */
    if (!refused) report_expr_error(ec_exp_identifier, &curr_token.start);
    skip_to_current_stop_tokens();
    make_error_operand(result);
  } else if (function_scope_depth == -1) {
    if (!refused) report_expr_error(ec_nonlocal_label_reference, &curr_token.start);
    get_token();
    make_error_operand(result);
  } else {
    label_entry* label = label_symbol_for(false, false);
    if (refused) {
      make_error_operand(result);
    } else {
      constant_entry address = {};
      make_label_address_constant(label, &address);
      make_constant_operand(&address, result);
    }
  }
  set_operand_range(result, position, end);
}
