/* Addresses of lvalues and the modification of lvalues. An address that is known during
   translation becomes an address constant where a constant context needs one; a bit field has
   no address. References and the GNU lvalue forms beyond a plain lvalue are C++ and GNU
   compatibility work that waits for their scanners. */
#include "compiler_core/parser/tqf/exprutil/lvalue_operands.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/exprutil/arithmetic_conversions.h"
#include "compiler_core/parser/tqf/exprutil/expr_stack.h"
#include "compiler_core/parser/tqf/exprutil/operand_casts.h"
#include "compiler_core/parser/tqf/exprutil/operand_makers.h"
#include "compiler_core/parser/tqf/exprutil/operation_operands.h"
#include "compiler_core/parser/tqf/exprutil/pending_refs.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/folding/folding.h"
#include "compiler_core/parser/tqf/il/expr_builders.h"
#include "compiler_core/parser/tqf/il/expr_utilities.h"
#include "compiler_core/parser/tqf/il/qualifiers.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_settings.h"

namespace {

/* A bit field that exactly fills an integer type of its signedness, at that type's alignment. */
bool bit_field_fills_integer(field_entry* field) {
  type_entry* type = f_skip_typerefs(field->type);
  if (field->bit_size % target_types.bits_per_byte != 0 || type->kind != tk_integer) return false;
  uint64_t bytes = field->bit_size / target_types.bits_per_byte;
  uint64_t bit_offset = uint64_t(field->offset) * target_types.bits_per_byte + field->bit_offset;
  uint64_t alignment_bits = uint64_t(type->alignment ? type->alignment : 1) * target_types.bits_per_byte;
  return bytes == type->size && bit_offset % alignment_bits == 0;
}

/* The bit field an lvalue designates, looking through the casts and conversions above it. */
field_entry* designated_bit_field(expr_node* node) {
  while (node && node->kind == enk_operation && is_cast_operation(node)) node = first_operand(node);
  return node ? selected_bit_field(node) : nullptr;
}

bool is_const_object(type_entry* type) { return cumulative_type_qualifiers(type, false).qualifiers & tq_const; }

}  // namespace

bool check_bit_field_address(operand* value, const source_position* position) {
  if (value->kind != opk_expression) return false;
  field_entry* field = designated_bit_field(value->value.expr);
  if (!field) return false;
  if (operator_settings.bit_field_address_compatibility && bit_field_fills_integer(field)) {
    report_expr_diag(ec_address_of_bit_field, position);
    return false;
  }
  if (expr_errors_not_suppressed(ds_error, ec_address_of_bit_field, position))
    diag_at(ds_error, ec_address_of_bit_field, position);
  operand_to_error(value);
  return true;
}

void take_address_of_or_reference_to_lvalue(operand* value, bool as_reference, bool rvalue_reference, bool fold,
                                             const source_position* address_position) {
  if (as_reference && address_position)
    assertion_failed("take_address_of_or_reference_to_lvalue:", "reference with an address position");
  if (as_reference || rvalue_reference) not_built_yet("take_address_of_or_reference_to_lvalue: references");
  const source_position* position = address_position ? address_position : &value->start_position;
  source_position at = *position;
  if (value->kind != opk_error) {
    if (value->value_class != vc_lvalue && value->value_class != vc_function)
      assertion_failed("take_address_of_or_reference_to_lvalue:", "not an lvalue");
    if (!check_bit_field_address(value, &at)) {
      operand copy = *value;
      expr_node* node = value->kind == opk_expression ? value->value.expr : extract_node_from_operand(value);
      constant_entry address = {};
      bool folded = expr_stack && expr_stack->constant_context &&
                    fold_lvalue_to_address_constant(node, &address, fold, nullptr);
      if (folded) {
        make_constant_operand(&address, value);
      } else if (expr_stack && is_constant_context_kind(expr_stack->kind) && expr_stack->evaluated) {
        report_expr_error(ec_expr_not_constant, &at);
        operand_to_error(value);
      } else if (address_position) {
        expr_node* pointer = make_operator_node(eok_address_of, pointer_type_to(node->type), node);
        pointer->position = *address_position;
        make_operand_from_expr(pointer, value);
      } else {
        make_operand_from_expr(address_of_lvalue_expr(node), value);
      }
      copy_operand_context_and_refs(value, &copy);
    }
  }
  set_pending_refs_kind(value->pending_refs, prk_address_taken);
  value->source_flags &= uint8_t(~src_string_literal);
  value->state_flags &= uint8_t(~sf_plain_name);
}

void take_address_of_lvalue(operand* value, const source_position* address_position) {
  take_address_of_or_reference_to_lvalue(value, false, false, true, address_position);
}

void modifying_lvalue(operand* value, bool read_too) {
  if (value->kind != opk_error && value->value_class != vc_lvalue)
    assertion_failed("modifying_lvalue:", "not an lvalue");
  check_access_at_end(value);
  set_pending_refs_kind(value->pending_refs, read_too ? prk_read_modified : prk_modified);
}

bool check_modifiable_lvalue(operand* value) {
  if (operator_settings.c_lvalue_casts || type_language.gnu_c_mode || type_language.gnu_cplusplus_mode)
    make_gnu_lvalue(value, true, false);
  if (cplusplus_mode() && type_is_class(value->type) && type_is_incomplete(value->type))
    not_built_yet("check_modifiable_lvalue: instantiating class templates");
  if (value->kind == opk_error) return false;
  if (value->value_class == vc_lvalue && !type_is_incomplete(value->type) && !is_const_object(value->type) &&
      !type_is_array(value->type))
    return true;
  if (value->value_class == vc_lvalue && type_language.gnu_c_mode && is_const_object(value->type)) {
    report_expr_diag_with_severity(ds_discretionary_error, ec_expr_not_a_modifiable_lvalue, &value->start_position);
    return true;
  }
  report_operand_error(ec_expr_not_a_modifiable_lvalue, value);
  return false;
}

void make_gnu_lvalue(operand* value, bool look_through_casts, bool same_size_ok) {
  (void)look_through_casts;
  (void)same_size_ok;
  if (value->kind != opk_expression || value->value_class != vc_rvalue) return;
  expr_node* node = value->value.expr;
  if (node->kind != enk_operation) return;
  uint8_t op = node->operation.op;
  bool candidate = op == eok_cast || (type_language.gnu_c_mode && (op == eok_question || op == eok_comma));
  if (candidate) not_built_yet("make_gnu_lvalue: rvalues used as lvalues");
}
