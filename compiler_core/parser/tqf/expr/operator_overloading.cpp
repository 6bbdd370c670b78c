/* Operator overloading as far as operands of built-in types need it: no candidate besides the
   built-in operator exists for them, so the scanner builds the operation itself. Operands that
   could select an operator function stop loudly until overload resolution exists. */
#include "compiler_core/parser/tqf/expr/operator_overloading.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/pending_services.h"
#include "compiler_core/parser/tqf/exprutil/expr_stack.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/lexical/generalized_identifiers.h"
#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"
#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_queries.h"

namespace {

/* The memory only the names of new and delete carry; no operator asked about here has one. */
constexpr uint8_t memory_of_other_operators = 255;

bool in_template_context() { return template_decl_scope_depth != -1 || instantiation_scope_depth != -1; }

bool operand_is_erroneous(const operand* value) { return value->kind == opk_error || type_is_error(value->type); }

bool operand_has_class_type(const operand* value) { return is_class_kind(f_skip_typerefs(value->type)->kind); }

}  // namespace

bool operator_function_declared(uint8_t opname) {
  id_locator locator;
  make_operator_function_locator(opname, memory_of_other_operators, &locator, source_position{});
  const identifier_entry* name = locator.identifier;
  return name && (name->active || name->inactive || name->extern_and_using);
}

bool operand_may_overload(const operand* value) {
  if (operand_is_erroneous(value) || type_may_have_overloaded_operators(value->type)) return true;
  return in_template_context() && type_is_template_dependent(value->type);
}

bool check_for_operator_overloading(const operator_overloading_request& request, operand* first, operand* second,
                                    const source_position& position, operand* result) {
  if (in_template_context() &&
      (type_is_template_dependent(first->type) || (second && type_is_template_dependent(second->type))))
    not_built_yet("check_for_operator_overloading: dependent operator expressions");
  if (expr_stack && is_constant_context_kind(expr_stack->kind)) return false;
  bool declared = operator_function_declared(request.opname);
  if (operand_is_erroneous(first) || (second && operand_is_erroneous(second))) {
    bool handled = !request.builtin_fallback ||
                   (declared && (!request.member_only || operand_is_erroneous(first) || operand_has_class_type(first)));
    if (!handled) return false;
    make_error_operand(result);
    result->start_position = position;
    result->end_position = position;
    return true;
  }
  bool class_operand = operand_has_class_type(first) || (second && operand_has_class_type(second));
  if (class_operand) not_built_yet("check_for_operator_overloading: class operands");
  bool overloadable = type_may_have_overloaded_operators(first->type) ||
                      (second && type_may_have_overloaded_operators(second->type));
  /* Without any operator function of this kind only the built-in candidate remains, and it
     leaves operands of built-in types as they are. */
  if (overloadable && declared) not_built_yet("check_for_operator_overloading: operator functions for enumerations");
  return false;
}

bool binary_operator_overloaded(uint16_t token, operand* left, operand* right, const source_position& position,
                                operand* result) {
  if (!cplusplus_mode() || !(operand_may_overload(left) || operand_may_overload(right))) return false;
  operator_overloading_request request = {opname_kind_for_token(token), false, false, true, true};
  return check_for_operator_overloading(request, left, right, position, result);
}
