/* The conversions the folder applies to the operands of an operation before it folds it:
   unary arithmetic operands are promoted, binary ones meet in the usual arithmetic conversion
   (a shift converts its left operand only), and an operand that is converted gets a cast
   around its expression or a converted copy of its constant. */
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/folding/const_conversions.h"
#include "compiler_core/parser/tqf/folding/folding.h"
#include "compiler_core/parser/tqf/il/expr_utilities.h"
#include "compiler_core/parser/tqf/types/type_identity.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_promotions.h"

namespace {

type_entry* type_of(const folding_operand& operand) {
  return operand_type(operand.expr, operand.constant, nullptr, false);
}

enum class operand_rule { none, promote_left, usual_arithmetic };

operand_rule rule_for(uint8_t op) {
  switch (op) {
    case eok_add:
    case eok_subtract:
    case eok_multiply:
    case eok_divide:
    case eok_remainder:
    case eok_and:
    case eok_or:
    case eok_xor:
    case eok_eq:
    case eok_ne:
    case eok_gt:
    case eok_lt:
    case eok_ge:
    case eok_le:
    case eok_min:
    case eok_max: return operand_rule::usual_arithmetic;
    case eok_shift_left:
    case eok_shift_right: return operand_rule::promote_left;
    default: return operand_rule::none;
  }
}

/* Operands whose values the folder cannot compute: pointers and other non-arithmetic scalars,
   except the pointer being cast. */
bool may_fold(uint8_t op, const folding_operand& operand) {
  type_entry* type = type_of(operand);
  if (!type_is_non_arithmetic_scalar(type)) return true;
  return op == eok_cast && type_is_pointer_not_reference(type);
}

}  // namespace

void add_folding_cast(folding_operand* operand, type_entry* type) {
  type_entry* current = type_of(*operand);
  if (current == type || f_identical_types(current, type, 0)) return;
  if (operand->expr) {
    operand->expr = make_conversion_node(operand->expr, type, true);
    return;
  }
  constant_entry* copy = duplicate_constant(operand->constant);
  type_change_constant(copy, type, true, false, nullptr, nullptr);
  operand->constant = copy;
}

bool convert_operands_for_operation(uint8_t op, folding_operand* left, folding_operand* right) {
  if (op == eok_imaginary_multiply || op == eok_real_by_imaginary_divide)
    diag_internal_error("convert_operands_for_operation: imaginary operators not implemented");
  if (!may_fold(op, *left) || (right && !may_fold(op, *right))) return false;
  if (!right) {
    bool arithmetic_unary = op == eok_negate || op == eok_unary_plus || op == eok_complement;
    if (arithmetic_unary && type_is_integral(type_of(*left)))
      add_folding_cast(left, type_after_integral_promotion(type_of(*left)));
    return true;
  }
  switch (rule_for(op)) {
    case operand_rule::usual_arithmetic: {
      if (!type_is_arithmetic(type_of(*left)) || !type_is_arithmetic(type_of(*right))) return true;
      type_entry* common = usual_arithmetic_conversion(type_of(*left), type_of(*right));
      add_folding_cast(left, common);
      add_folding_cast(right, common);
      return true;
    }
    case operand_rule::promote_left:
      if (type_is_integral(type_of(*left))) add_folding_cast(left, type_after_integral_promotion(type_of(*left)));
      return true;
    case operand_rule::none: return true;
  }
  return true;
}
