/* Node makers, in-place copies, the result-not-used mark, operator tables, the operation
   type kind of binary operations and statement utilities. The questions that need a walk of
   the tree are in expr_questions.cpp. */
#include "compiler_core/parser/tqf/il/expr_utilities.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/il/constant_sharing.h"
#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/il/il_region.h"
#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/il/qualifiers.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/types/conversion_checks.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_settings.h"
#include "compiler_core/parser/tqf/types/typeref_chains.h"

#include <cstring>

namespace {

bool in_range(uint8_t op, uint8_t low, uint8_t high) { return op >= low && op <= high; }

constexpr int32_t invalid_type_conversion = 171;

bool is_void_typed(const expr_node* node) { return node->type && type_is_void(node->type); }

template <class Record>
Record* copy_of(const Record* record) {
  auto copy = static_cast<Record*>(alloc_local_il(sizeof(Record)));
  std::memcpy(static_cast<void*>(copy), record, sizeof(Record));
  return copy;
}

}  // namespace

expr_node* make_error_node() {
  expr_node* node = alloc_expr_node(enk_error);
  node->type = cached_error_type();
  return node;
}

expr_node* make_file_scope_error_node() {
  int32_t saved;
  switch_to_file_scope_region(&saved);
  expr_node* node = make_error_node();
  restore_il_region(saved);
  return node;
}

expr_node* make_unshared_constant_node(constant_entry* constant) {
  expr_node* node = alloc_expr_node(enk_constant);
  node->constant = constant;
  node->type = constant->type;
  return node;
}

expr_node* make_variable_lvalue_node(variable_entry* variable) {
  expr_node* node = alloc_expr_node(enk_variable);
  node->variable = variable;
  node->type = variable->type;
  node->flags |= enf_lvalue;
  return node;
}

expr_node* make_routine_node(routine_entry* routine) {
  expr_node* node = alloc_expr_node(enk_routine);
  node->routine = routine;
  node->type = routine->type;
  node->flags |= enf_lvalue;
  return node;
}

expr_node* make_wrapping_expr_node(expr_node* node) {
  expr_node* copy = alloc_expr_node(node->kind);
  std::memcpy(static_cast<void*>(copy), node, sizeof *copy);
  copy->flags &= uint8_t(~enf_result_not_used);
  copy->next = nullptr;
  // Per-kind records belong to one node: a copy that shared them would change the original.
  switch (node->kind) {
    case enk_new_delete: copy->new_delete = copy_of(node->new_delete); break;
    case enk_throw: copy->throw_part = node->throw_part ? copy_of(node->throw_part) : nullptr; break;
    case enk_condition: copy->condition = copy_of(node->condition); break;
    case enk_lowered_eh_construct:
      set_lowered_eh_construct_node_kind(copy, node->lowered_eh.construct_kind);
      if (node->lowered_eh.construct_kind == lek_region_start)
        *copy->lowered_eh.counter = *node->lowered_eh.counter;
      else
        copy->lowered_eh = node->lowered_eh;
      break;
    default: break;
  }
  return copy;
}

void copy_expr_node(expr_node* destination, expr_node* source) {
  if (destination == source) return;
  expr_node* next = destination->next;
  bool not_used = destination->flags & enf_result_not_used;
  std::memcpy(static_cast<void*>(destination), source, sizeof *destination);
  destination->next = next;
  destination->flags = uint8_t((destination->flags & ~enf_result_not_used) | (not_used ? enf_result_not_used : 0));
  if (not_used) mark_result_not_used(destination);
}

expr_node* constant_node_from_folding(expr_node* expr, constant_entry* constant, constant_entry* temporary) {
  if (expr) return expr;
  return make_unshared_constant_node(constant ? constant : alloc_shareable_constant(temporary));
}

void reference_type_of_operation_result(expr_node* operation, type_entry* result, type_entry* scratch) {
  uint8_t op = operation->operation.op;
  uint8_t flags = operation->operation.flags_a;
  if (!(flags & eofa_reference_result) && op != eok_reference_cast && op != eok_dynamic_cast_reference)
    diag_internal_error("reference_type_of_operation_result: not a reference cast");
  type_entry* referred = operation->type;
  expr_node* operand = first_operand(operation);
  if (is_lvalue(operand)) {
    type_entry* operand_type = operand->type;
    if (type_is_pointer_not_reference(operand_type) && type_is_routine(type_pointed_to(operand_type)))
      referred = type_pointed_to(operand_type);
    bool qualified_form = operand_type->kind == tk_typeref || operand_type->kind == tk_array;
    if ((flags & eofa_rvalue_reference) && qualified_form) {
      qualifier_set wanted = cumulative_type_qualifiers(referred, false);
      qualifier_set present = cumulative_type_qualifiers(operand_type, false);
      if (!same_qualifiers(wanted, present)) {
        typeref_chain_changed(scratch);
        std::memset(static_cast<void*>(scratch), 0, sizeof *scratch);
        scratch->kind = tk_typeref;
        scratch->typeref.referenced_type = operand_type;
        scratch->typeref.typeref_qualifiers = qualifier_difference(wanted, present);
        referred = scratch;
      }
    }
  }
  std::memset(static_cast<void*>(result), 0, sizeof *result);
  result->kind = tk_pointer;
  result->pointer.pointed_to_type = referred;
  result->pointer.pointer_flags = pf_reference | ((flags & eofa_rvalue_reference) ? pf_rvalue : 0);
}

copied_expr_tree_entry* copy_position_record_chain(copied_expr_tree_entry* head) {
  if (!head) return nullptr;
  copied_expr_tree_entry* copy = alloc_copied_expr_tree();
  std::memcpy(static_cast<void*>(copy), head, sizeof *copy);
  void** link = &copy->pointers[0];
  for (auto record = static_cast<copied_class_decl_entry*>(head->pointers[0]); record;
       record = static_cast<copied_class_decl_entry*>(record->pointers[0])) {
    copied_class_decl_entry* record_copy = alloc_copied_class_decl();
    std::memcpy(static_cast<void*>(record_copy), record, sizeof *record_copy);
    *link = record_copy;
    link = &record_copy->pointers[0];
  }
  *link = nullptr;
  return copy;
}

void mark_result_not_used(expr_node* node) {
  while (node) {
    node->flags |= enf_result_not_used;
    if (node->kind == enk_object_lifetime) {
      node = node->lifetime.expression;
      continue;
    }
    if (node->kind != enk_operation) return;
    switch (node->operation.op) {
      case eok_cast:
      case eok_value_wrapper:
        if (!is_void_typed(node)) return;
        node = first_operand(node);
        break;
      case eok_comma: node = second_operand(node); break;
      case eok_question:
        if (!is_void_typed(node)) return;
        mark_result_not_used(second_operand(node));
        node = second_operand(node)->next;
        break;
      default: return;
    }
  }
}

bool is_cast_operation(const expr_node* node) {
  if (node->kind != enk_operation) return false;
  uint8_t op = node->operation.op;
  return in_range(op, eok_cast, eok_parser_pointer_conversion) || in_range(op, eok_parser_pointer_conversion_2, eok_bool_cast);
}

bool is_truth_valued_operator(uint8_t op) {
  return op == eok_bool_cast || op == eok_not || in_range(op, eok_eq, eok_le) || op == eok_land || op == eok_lor;
}

bool is_modifying_operator(uint8_t op) {
  return op == eok_address_of || op == eok_parser_pointer_op || in_range(op, eok_source_lvalue_cast, eok_lvalue_cast) ||
         op == eok_dynamic_cast_reference || in_range(op, eok_post_increment, eok_pre_decrement) ||
         in_range(op, eok_assign, eok_array_assign) || in_range(op, eok_va_start, eok_va_start_2);
}

bool is_compound_assignment_operator(uint8_t op) { return in_range(op, eok_add_assign, eok_pointer_subtract_assign); }

bool is_integral_constant_operation(const expr_node* node) {
  if (node->kind != enk_operation) diag_internal_error("is_integral_constant_operation: not an operation");
  uint8_t op = node->operation.op;
  switch (op) {
    case eok_negate:
    case eok_unary_plus:
    case eok_add:
    case eok_subtract:
    case eok_multiply:
    case eok_divide:
    case eok_remainder:
    case eok_eq:
    case eok_ne:
    case eok_gt:
    case eok_lt:
    case eok_ge:
    case eok_le: return node->operation.type_kind == tk_integer || node->operation.type_kind == tk_template_param;
    case eok_address_of:
    case eok_cast:
    case eok_value_wrapper:
    case eok_complement:
    case eok_not:
    case eok_shift_left:
    case eok_shift_right:
    case eok_and:
    case eok_or:
    case eok_xor:
    case eok_min:
    case eok_max:
    case eok_land:
    case eok_lor:
    case eok_question: return true;
    default: return false;
  }
}

bool designates_object(const expr_node* node) {
  switch (node->kind) {
    case enk_error:
    case enk_variable:
    case enk_dynamic_init:
    case enk_typeid:
    case enk_routine:
    case enk_param_ref: return true;
    case enk_operation: break;
    default: return false;
  }
  if (node->operation.flags_a & eofa_lvalue_result) return false;
  switch (node->operation.op) {
    case eok_indirect:
    case eok_reference_indirect:
    case eok_reference_cast:
    case eok_lvalue_cast:
    case eok_dynamic_cast_reference:
    case eok_subscript:
    case eok_arrow_field:
    case eok_arrow_member_pointer:
    case eok_subscript_2:
    case eok_va_arg: return true;
    case eok_dot_field:
    case eok_dot_member_pointer: return is_lvalue(first_operand(node));
    default: return false;
  }
}

bool designates_object_without_lvalue(const expr_node* node) { return !is_lvalue(node) && designates_object(node); }

bool is_rvalue_reference_result(const expr_node* node) {
  if (node->kind != enk_operation || is_lvalue(node)) return false;
  if (node->operation.flags_a & eofa_rvalue_reference) return true;
  if (node->operation.op != eok_reference_indirect) return false;
  const expr_node* operand = first_operand(node);
  return operand->kind == enk_operation && in_range(operand->operation.op, eok_call, eok_arrow_member_pointer_call) &&
         type_is_rvalue_reference(operand->type);
}

uint8_t binary_operation_type_kind(uint8_t op, type_entry* left, type_entry* right) {
  if (op == eok_land || op == eok_lor) return tk_integer;
  uint8_t l = f_skip_typerefs(left)->kind;
  uint8_t r = f_skip_typerefs(right)->kind;
  if (l == r) {
    if (l == tk_imaginary) return op == eok_multiply ? tk_imaginary : tk_float;
    return (l == tk_class || l == tk_union) ? uint8_t(tk_struct) : l;
  }
  if (l == tk_error || r == tk_error) return tk_error;
  if (l == tk_template_param || r == tk_template_param || type_is_template_dependent(left) ||
      type_is_template_dependent(right))
    return tk_template_param;
  if (l == tk_pointer || r == tk_pointer) return tk_pointer;
  if (l == tk_ptr_to_member || r == tk_ptr_to_member) return tk_ptr_to_member;
  if (l == tk_imaginary || r == tk_imaginary) {
    uint8_t other = l == tk_imaginary ? r : l;
    if (other == tk_complex) return tk_complex;
    if (other != tk_float) diag_internal_error("operation_type_kind: bad operand types");
    if (in_range(op, eok_real_plus_imaginary, eok_imaginary_minus_real)) return tk_complex;
    if (r == tk_imaginary && (op == eok_divide || op == eok_divide_assign)) return tk_imaginary;
    return tk_float;
  }
  if (l == tk_nullptr || r == tk_nullptr) return tk_nullptr;
  diag_internal_error("operation_type_kind: bad operand types");
}

bool type_is_non_arithmetic_scalar(type_entry* type) {
  if (type_is_integral(type) || type_is_nullptr_t(type) || type_is_template_param(type) || type_is_error(type))
    return false;
  bool compatibility = type_language.gnu_c_mode || type_language.gnu_cplusplus_mode;
  return !type_is_floating(type) || compatibility;
}

type_entry* operand_type(expr_node* expr, constant_entry* constant, expr_node* constant_node, bool skip_typedefs) {
  type_entry* type = expr ? expr->type : constant ? constant->type : constant_node ? constant_node->type : nullptr;
  if (!type) diag_internal_error("operand_type: no operand");
  return skip_typedefs ? f_skip_typerefs(type) : type;
}

void check_nullptr_operand_pair(uint8_t op, type_entry* left, type_entry* right, bool right_is_null_constant,
                                bool* failed) {
  if (!type_is_nullptr_t(left) && !type_is_nullptr_t(right))
    diag_internal_error("check_nullptr_operand_pair: no std::nullptr_t operand");
  switch (op) {
    case eok_address_of:
    case eok_cast:
    case eok_value_wrapper:
    case eok_not:
    case eok_land:
    case eok_lor:
    case eok_comma: return;
    default: break;
  }
  if (!in_range(op, eok_eq, eok_le) && op != eok_question) {
    *failed = true;
    return;
  }
  type_entry* other = type_is_nullptr_t(left) ? right : left;
  bool meets = type_is_nullptr_t(other) || type_is_pointer_not_reference(other) || type_is_ptr_to_member(other) ||
               (right_is_null_constant && type_is_integral(other));
  if (!meets) *failed = true;
}

bool constant_conversion_is_possible(constant_entry* constant, type_entry* target, bool with_detail,
                                     int32_t* message) {
  *message = 0;
  if (type_is_reference(target) || type_is_void(target)) return false;
  expr_node* operand = make_unshared_constant_node(constant);
  if (with_detail) {
    bool reinterpret = false;
    cast_message found = {0, false, -1};
    bool possible = cast_conversion_possible(constant->type, true, operand, target, &reinterpret, &found);
    *message = found.number;
    return possible;
  }
  conversion_info summary;
  clear_conversion_info(&summary);
  bool possible = standard_conversion_is_possible(constant->type, true, false, operand, target, false, false,
                                                  invalid_type_conversion, &summary);
  *message = summary.diagnostic;
  return possible;
}

statement_entry* make_expr_statement(expr_node* expression) {
  statement_entry* statement = alloc_statement(stmk_expression);
  statement->expr = expression;
  mark_result_not_used(expression);
  return statement;
}

void copy_statement_contents(statement_entry* source, statement_entry* destination) {
  statement_entry* next = destination->next;
  uint8_t kept_flag = destination->flags & 0x01;
  std::memcpy(static_cast<void*>(destination), source, sizeof *destination);
  destination->next = next;
  destination->flags = uint8_t((destination->flags & ~0x01) | kept_flag);
  // The contents now belong to the destination: what pointed back at the source follows them.
  if (destination->kind == stmk_label && destination->part_a)
    static_cast<label_entry*>(destination->part_a)->statement = destination;
  if (destination->kind == stmk_block) {
    il_scope* scope = static_cast<block_record*>(destination->part_b)->scope;
    if (scope) scope->statement = destination;
  }
}

statement_entry* wrap_statement_in_block(statement_entry* statement) {
  statement_entry* inner = alloc_statement(statement->kind);
  copy_statement_contents(statement, inner);
  inner->next = nullptr;
  set_statement_kind(statement, stmk_block);
  statement->part_a = inner;
  statement->start_position = statement->end_position = statement->third_position = null_source_position;
  return inner;
}
