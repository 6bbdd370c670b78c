/* Questions that the operator scanners ask of operands: the type an operand decays to, the
   variable or entity behind it, whether it is known to lie at address zero, and copies of
   operands whose value is used twice. */
#include "compiler_core/parser/tqf/exprutil/node_values.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/exprutil/expr_stack.h"
#include "compiler_core/parser/tqf/exprutil/operand_makers.h"
#include "compiler_core/parser/tqf/exprutil/operands.h"
#include "compiler_core/parser/tqf/exprutil/operation_operands.h"
#include "compiler_core/parser/tqf/exprutil/temporaries.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/fe_settings/front_end_settings.h"
#include "compiler_core/parser/tqf/folding/folding.h"
#include "compiler_core/parser/tqf/il/expr_utilities.h"
#include "compiler_core/parser/tqf/il/routine_utilities.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"
#include "compiler_core/parser/tqf/il_alloc/statements.h"
#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_promotions.h"
#include "compiler_core/parser/tqf/types/type_settings.h"

namespace {

/* The constant flag of an address that is not the plain address of its entity. */
constexpr uint8_t cfa_address_adjusted = 0x04;

}  // namespace

type_entry* decayed_type_of_operand(type_entry* type, const operand* value) {
  if (type_is_array(type)) return array_to_pointer_type(type);
  if (type_is_routine(type)) {
    if (value->kind != opk_member) return pointer_type_to(type);
    // A member function named without an object stands for the pointer to it as a member.
    symbol_entry* member = value->designated_symbol ? unwrapped_symbol(value->designated_symbol) : nullptr;
    if (!member || member->kind != sk_member_function || !member->value.routine)
      assertion_failed("decayed_type_of_operand:", "member is no member function");
    type_entry* owner = class_naming_member(&member->value.routine->header, nullptr);
    if (!owner) assertion_failed("decayed_type_of_operand:", "member function outside a class");
    return make_pointer_to_member_type(type, owner);
  }
  return rvalue_type(type);
}

bool variable_address_is_constant(variable_entry* variable) {
  bool static_storage = variable->storage_kind == 0 || variable->storage_kind == 1 || variable->storage_kind == 3;
  /* Outside C++ the address of a static variable counts once the variable is known to need no
     run-time placement. */
  constexpr uint8_t vf0_address_known = 0x40;
  return static_storage && (cplusplus_mode() || (variable->flags[0] & vf0_address_known));
}

bool fold_lvalue_address(expr_node* node, constant_entry* constant) {
  return fold_lvalue_to_address_constant(node, constant, false, nullptr);
}

bool operand_is_null_based_lvalue(const operand* value) {
  if (value->kind != opk_expression || value->value_class != vc_lvalue || (value->source_flags & src_null_based))
    return false;
  constant_entry address = {};
  return fold_lvalue_address(value->value.expr, &address) && constant_value_is_known(&address) &&
         is_false_constant(&address);
}

void* entity_of_address_operand(const operand* value) {
  if (value->kind == opk_expression) return entity_of_address_expr(value->value.expr);
  const constant_entry& constant = value->value.constant;
  if (value->kind == opk_constant && value->value_class == vc_rvalue && constant.kind == ck_address &&
      constant.address.address_kind == ak_routine && constant.address.offset == 0 &&
      !(constant.flags_a & cfa_address_adjusted))
    return constant.address.entity;
  return nullptr;
}

bool constant_context_allows_value_of_reference() {
  if (!expr_stack || !is_constant_context_kind(expr_stack->kind)) return false;
  return (type_language.gnu_cplusplus_mode && type_language.gnu_version < 30400) || front_end_settings.cfront_3_0;
}

bool fold_pointer_operand_to_constant(operand* value) {
  if (value->kind != opk_expression || value->value_class != vc_rvalue || !is_pointer_type(value->type)) return false;
  constant_entry folded = {};
  if (!fold_expr_to_constant(value->value.expr, &folded, false, nullptr)) return false;
  operand copy = *value;
  make_constant_operand(&folded, value);
  copy_operand_context(value, &copy);
  return true;
}

void hold_in_temporary(operand* value, type_entry* held) {
  operand context = *value;
  dynamic_init* record = alloc_temp_dynamic_init(dik_expression);
  record->expression = make_expr_node_from_operand(value);
  // A statement expression's class value is no object of its own yet: the temporary is, and is
  // destroyed as one.
  if (record->expression->kind == enk_statement && type_is_class(held))
    lookup_temporary_destructor(record, held, value->start_position);
  make_lvalue_operand_from_expr(make_temporary_reference_node(held, record, true, false), value);
  copy_operand_context(value, &context);
}

namespace {

/* A class rvalue that is an object of its own: a temporary's reference or a call's result. */
bool is_class_rvalue_object(expr_node* node) {
  if (node->kind == enk_dynamic_init) {
    uint8_t kind = node->init ? node->init->kind : uint8_t(dik_none);
    return kind == dik_zero || kind == dik_expression || kind == dik_class_returning_call || kind == dik_constructor;
  }
  return node->kind == enk_operation && node->operation.op >= eok_call &&
         node->operation.op <= eok_arrow_member_pointer_call;
}

}  // namespace

void materialize_class_rvalue_if_needed(operand* value) {
  if (!cplusplus_mode() || value->kind != opk_expression || value->value_class != vc_rvalue ||
      !type_is_class(value->type))
    return;
  expr_node* node = value->value.expr;
  if (is_lvalue(node)) assertion_failed("materialize_class_rvalue_if_needed:", "node is an lvalue");
  if (!is_class_rvalue_object(node)) return;
  if (node->kind != enk_dynamic_init) {
    hold_in_temporary(value, unqualified_type(value->type));
    return;
  }
  // A temporary is an object already: it is named as one.
  operand context = *value;
  node->flags |= enf_lvalue;
  make_lvalue_operand_from_expr(node, value);
  copy_operand_context_and_refs(value, &context);
}

void clone_operand(operand* value, operand* copy) {
  // A class rvalue is held in a temporary first, so that both copies name that one object.
  if (value->kind == opk_expression && cplusplus_mode() && type_is_class(value->type) &&
      value->value_class != vc_lvalue)
    hold_in_temporary(value, unqualified_type(value->type));
  *copy = *value;
  copy->pending_refs = nullptr;
  copy->pending_refs_tail = nullptr;
  switch (value->kind) {
    case opk_expression: {
      bool made_temporary = false;
      expr_node* node = value->value.expr;
      copy->value.expr = is_lvalue(node) ? lvalue_expr_reusable_copy(node, false, nullptr, &made_temporary)
                                         : reusable_copy_of_expr(node, false, &made_temporary);
      return;
    }
    case opk_constant:
      value->value.constant.expr = nullptr;
      copy->value.constant.expr = nullptr;
      return;
    case opk_error:
    case opk_overload_set:
    case opk_member:
    case opk_unresolved_name:
      return;
    default:
      assertion_failed("clone_operand:", "unexpected operand kind");
  }
}

constant_entry* make_converted_constant_copy(constant_entry* constant) {
  constant_entry* copy = alloc_constant(ck_error);
  make_conversion_constant(constant, copy, constant->type, false);
  return copy;
}
