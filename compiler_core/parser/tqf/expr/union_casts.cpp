/* The GNU C cast of a value to a union type: the first member whose type has the value's
   representation (or a pointer member for a null pointer constant or a pointer to void)
   takes the value, and the union holding it is the result: a constant outside functions, a
   temporary initialized with the union inside them. */
#include "compiler_core/parser/tqf/expr/union_casts.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/expr/cast_checks.h"
#include "compiler_core/parser/tqf/exprutil/expr_stack.h"
#include "compiler_core/parser/tqf/exprutil/operand_casts.h"
#include "compiler_core/parser/tqf/exprutil/operand_conversions.h"
#include "compiler_core/parser/tqf/exprutil/operand_makers.h"
#include "compiler_core/parser/tqf/exprutil/operation_operands.h"
#include "compiler_core/parser/tqf/exprutil/temporaries.h"
#include "compiler_core/parser/tqf/folding/folding.h"
#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"
#include "compiler_core/parser/tqf/il_alloc/il_entries.h"
#include "compiler_core/parser/tqf/il_alloc/statements.h"
#include "compiler_core/parser/tqf/types/type_identity.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"

namespace {

bool points_to_void(type_entry* type) { return type_is_void(type_pointed_to(type)); }

bool member_takes(field_entry* field, operand* value) {
  if (types_have_same_representation(field->type, value->type)) return true;
  if (!is_pointer_type(field->type)) return false;
  if (null_pointer_constant_to_pointer(value, field->type)) return true;
  return is_pointer_type(value->type) && (points_to_void(field->type) || points_to_void(value->type));
}

/* The member's value: the constant, or a constant standing for the expression. */
constant_entry* member_value(operand* value, type_entry* member_type) {
  if (value->kind == opk_constant) return duplicate_constant(&value->value.constant);
  if (value->kind != opk_expression) assertion_failed("make_union_cast_value:", "bad operand kind");
  dynamic_init* record = alloc_dynamic_init(dik_expression);
  record->expression = value->value.expr;
  constant_entry* constant = alloc_constant(ck_dynamic_init);
  constant->type = member_type;
  constant->init = record;
  return constant;
}

}  // namespace

field_entry* find_union_member_for_cast(operand* value, type_entry* union_type) {
  if (!type_is_union(union_type)) assertion_failed("find_union_member_for_cast:", "not a union");
  for (field_entry* field = f_skip_typerefs(union_type)->class_type.fields; field; field = field->next)
    if (member_takes(field, value)) return field;
  return nullptr;
}

void make_union_cast_value(type_entry* union_type, field_entry* member, operand* value) {
  source_position start = value->start_position;
  source_position end = value->end_position;
  conv_lvalue_to_rvalue(value);
  cast_operand(rvalue_type(member->type), value, &start, true, false, true, false);
  constant_entry* designator = alloc_constant(ck_designator);
  designator->designator.field = member;
  designator->next = member_value(value, member->type);
  constant_entry* union_value = alloc_constant(ck_aggregate);
  union_value->type = union_type;
  union_value->aggregate.first = designator;
  union_value->aggregate.last = designator->next;
  bool in_function = expr_stack && !is_constant_context_kind(expr_stack->kind) && !expr_stack->constant_context;
  if (in_function) {
    bool dynamic = designator->next->kind == ck_dynamic_init;
    dynamic_init* record = alloc_temp_dynamic_init(dynamic ? dik_nonconstant_aggregate : dik_constant);
    record->constant = union_value;
    make_operand_from_expr(make_temporary_reference_node(union_type, record, false, false), value);
    set_operand_flags(nc_not_constant, value);
  } else {
    make_constant_operand(union_value, value);
  }
  value->start_position = start;
  value->end_position = end;
}
