/* Operator overloading as far as operands of built-in types need it: no candidate besides the
   built-in operator exists for them, so the scanner builds the operation itself. Operands that
   could select an operator function stop loudly until overload resolution exists. */
#include "compiler_core/parser/tqf/expr/operator_overloading.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/error/fill_in_texts.h"
#include "compiler_core/parser/tqf/error/pending_services.h"
#include "compiler_core/parser/tqf/exprutil/expr_stack.h"
#include "compiler_core/parser/tqf/exprutil/operand_checks.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/il_alloc/il_entries.h"
#include "compiler_core/parser/tqf/il_to_str/il_to_str.h"
#include "compiler_core/parser/tqf/lexical/generalized_identifiers.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"
#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_queries.h"

#include <string>

namespace {

/* "operand types are: %s" */
constexpr int32_t operand_types_note = 740;
/* The memory only the names of new and delete carry; no operator asked about here has one. */
constexpr uint8_t memory_of_other_operators = 255;

bool in_template_context() { return template_decl_scope_depth != -1 || instantiation_scope_depth != -1; }

bool operand_is_erroneous(const operand* value) { return value->kind == opk_error || type_is_error(value->type); }

bool operand_has_class_type(const operand* value) { return is_class_kind(f_skip_typerefs(value->type)->kind); }

bool class_converts(const operand* value) {
  return operand_has_class_type(value) && class_declares_conversion_functions(value->type);
}

/* The operands as the operator lays them out, for the note of message 349. */
std::string operand_types_text(uint8_t opname, bool unary, const operand* first, const operand* second) {
  std::string text;
  output_control_block control;
  init_diag_text_control(&control, &text);
  const char* spelling = operator_spelling(opname);
  if (unary || !second) {
    text += spelling;
    text += ' ';
    form_type(first->type, &control);
    return text;
  }
  form_type(first->type, &control);
  if (opname == opk_subscript) {
    text += " [ ";
    form_type(second->type, &control);
    text += " ]";
    return text;
  }
  text += ' ';
  text += spelling;
  /* A postfix increment's second operand is only the mark of the postfix form. */
  if (opname == opname_kind_for_token(tok_plus_plus) || opname == opname_kind_for_token(tok_minus_minus)) return text;
  text += ' ';
  form_type(second->type, &control);
  return text;
}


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
  bool overloadable = class_operand || type_may_have_overloaded_operators(first->type) ||
                      (second && type_may_have_overloaded_operators(second->type));
  if (!overloadable) return false;
  /* The candidates are the operator functions of this kind and, through the conversion
     functions of class operands, the built-in operators. */
  bool converts = class_converts(first) || (second && class_converts(second));
  if (declared || (class_operand && request.try_builtin && converts))
    not_built_yet(class_operand ? "check_for_operator_overloading: class operands"
                                : "check_for_operator_overloading: operator functions for enumerations");
  /* Without any, operands of built-in types meet the built-in operator as they are, and a
     class operand matches nothing. */
  if (!class_operand || request.builtin_fallback) return false;
  report_no_matching_operator(request.opname, request.unary, first, second, position);
  make_error_operand(result);
  result->start_position = position;
  result->end_position = position;
  return true;
}

bool binary_operator_overloaded(uint16_t token, operand* left, operand* right, const source_position& position,
                                operand* result) {
  if (!cplusplus_mode() || !(operand_may_overload(left) || operand_may_overload(right))) return false;
  operator_overloading_request request = {opname_kind_for_token(token), false, false, true, true};
  return check_for_operator_overloading(request, left, right, position, result);
}

void report_no_matching_operator(uint8_t opname, bool unary, const operand* first, const operand* second,
                                 const source_position& position) {
  if (!note_expr_error()) return;
  open_diag_group_error_with_string_at(ec_no_matching_operator_function, &position, operator_spelling(opname));
  add_diag_group_note_with_string(operand_types_note,
                                  operand_types_text(opname, unary, first, second).c_str());
  close_diag_group();
}
