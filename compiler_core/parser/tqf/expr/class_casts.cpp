/* The casts that are initializations of class objects. A cast to a class with constructors is
   its direct initialization from the one value: every constructor competes, explicit ones too,
   since the cast is written out. A class without constructors is only ever copied, from its
   own class or as the base subobject of a derived one. A class object cast to another type is
   first the result of the conversion function that reaches the type. */
#include "compiler_core/parser/tqf/expr/class_casts.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/expr/class_conversions.h"
#include "compiler_core/parser/tqf/expr/conversion_functions.h"
#include "compiler_core/parser/tqf/expr/constructor_calls.h"
#include "compiler_core/parser/tqf/exprutil/base_conversions.h"
#include "compiler_core/parser/tqf/exprutil/expr_stack.h"
#include "compiler_core/parser/tqf/exprutil/operand_conversions.h"
#include "compiler_core/parser/tqf/exprutil/operation_operands.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"
#include "compiler_core/parser/tqf/symbol_tbl/special_members.h"
#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"
#include "compiler_core/parser/tqf/types/type_identity.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"

namespace {

/* A class object copied as a value of the class: its base subobject when it is derived. */
bool copy_as_class_value(operand* value, type_entry* target) {
  bool same = type_is_class(value->type) && same_unqualified_type(value->type, target);
  if (!same && !class_derives_from(value->type, target)) return false;
  prepare_operand_value(value, 0);
  if (!same && value->kind != opk_error) convert_operand_to_base_class(value, f_skip_typerefs(target));
  if (value->kind != opk_error) conv_lvalue_to_rvalue(value);
  return true;
}

}  // namespace

bool make_class_cast(operand* value, type_entry* target, const source_position& start) {
  if (type_is_void(target) || (!type_is_class(target) && !type_is_class(value->type))) return false;
  if (!type_is_class(target)) {
    // The conversion function's result is cast as any value is.
    prepare_operand_value(value, pov_keep_lvalue);
    if (value->kind != opk_error && apply_conversion_function(value, target, start) && value->kind != opk_error)
      prepare_operand_value(value, 0);
    return false;
  }
  if (type_is_incomplete(f_skip_typerefs(target))) return false;
  if (!class_declares_constructors(target)) return copy_as_class_value(value, target);
  if (in_constant_context()) {
    report_expr_error(ec_expr_not_constant, &start);
    operand_to_error(value);
    return true;
  }
  prepare_operand_value(value, pov_keep_lvalue);
  if (value->kind == opk_error) return true;
  copy_class_object_into_temporary(value, unqualified_type(target), start);
  set_operand_flags(nc_not_constant, value);
  return true;
}
