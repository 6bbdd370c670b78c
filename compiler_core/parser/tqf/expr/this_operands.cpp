#include "compiler_core/parser/tqf/expr/this_operands.h"

#include "compiler_core/parser/tqf/class_decl/member_using_declarations.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/exprutil/expr_stack.h"
#include "compiler_core/parser/tqf/exprutil/base_conversions.h"
#include "compiler_core/parser/tqf/exprutil/operand_conversions.h"
#include "compiler_core/parser/tqf/exprutil/operand_makers.h"
#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"
#include "compiler_core/parser/tqf/il_alloc/il_entries.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"
#include "compiler_core/parser/tqf/symbol_tbl/access.h"
#include "compiler_core/parser/tqf/types/class_derivation.h"
#include "compiler_core/parser/tqf/types/type_identity.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"

#include <cstring>

namespace {

/* The value of the `this` parameter over the range given. */
void make_this_operand(variable_entry* variable, const source_position& start, const source_position& end,
                       operand* result) {
  make_variable_operand(variable, start, end, result, nullptr);
  prepare_operand_value(result, 0);
  set_operand_flags(nc_not_constant, result);
}

}  // namespace

variable_entry* get_this_variable() {
  if (function_scope_depth == -1) return nullptr;
  il_scope* scope = scope_stack[function_scope_depth].il_scope_value;
  /* The body of a nonstatic member function declares `this` as its first parameter. */
  variable_entry* first = scope ? scope->parameters : nullptr;
  return first && first->header.name && std::strcmp(first->header.name, "this") == 0 ? first : nullptr;
}

void scan_this_keyword(operand* result) {
  if (curr_token.code != tok_kw_this) assertion_failed("scan_this_keyword:", "not this");
  source_position start = curr_token.start;
  source_position end = curr_token.end;
  variable_entry* variable = get_this_variable();
  if (in_constant_context()) {
    report_expr_error(ec_expr_not_constant, &start);
    make_error_operand(result);
  } else if (!variable) {
    report_expr_error(ec_this_used_incorrectly, &start);
    make_error_operand(result);
  } else {
    make_this_operand(variable, start, end, result);
  }
  result->start_position = start;
  result->end_position = end;
  set_operand_flags(nc_not_constant, result);
  get_token();
}

namespace {

/* `this` taken to `member_class`, a base of its class, the way the member was named: through
   the class a qualifier or a using-declaration names (269 when the way to it is not accessible
   here), or through the derivation, where a way not accessible here makes the member itself
   inaccessible as named (265, and the conversion is not reported again). An overload set keeps
   `this` as it is: the call converts it for the routine it chooses. */
void adjust_this_for_member(operand* object, symbol_entry* member, symbol_entry* found, type_entry* naming_class,
                            type_entry* member_class, const source_position& position) {
  if (found->kind == sk_overloaded_function) return;
  if (is_using_declared_member(found)) naming_class = static_cast<type_entry*>(found->parent);
  if (naming_class) {
    convert_operand_through_naming_class(object, naming_class, member_class);
  } else if (symbol_is_accessible(found)) {
    convert_operand_to_member_class(object, member, member_class, position);
  } else {
    // The member's own access was reported where it was named.
    convert_operand_to_base_class(object, member_class, false);
  }
}

}  // namespace

type_entry* class_scope_finding_member(const symbol_entry* member) {
  // A function found by argument-dependent lookup is no member of any class.
  if (!(member->flags_a & sfa_class_member)) return nullptr;
  auto* member_class = static_cast<type_entry*>(member->parent);
  for (int32_t depth = scope_depth; depth >= 0; --depth) {
    const scope_stack_entry& entry = scope_stack[depth];
    if (!is_class_scope(entry.kind) || !entry.assoc_type) continue;
    type_entry* scope_class = f_skip_typerefs(entry.assoc_type);
    if (scope_class == member_class || f_identical_types(scope_class, member_class, 0) ||
        find_base_class(scope_class, member_class))
      return scope_class;
  }
  return nullptr;
}

bool implicit_this_object_operand(symbol_entry* member, symbol_entry* found, const source_position& position,
                                  type_entry* naming_class, operand* result) {
  if (in_constant_context()) {
    report_expr_error(ec_expr_not_constant, &position);
    make_error_operand(result);
    return false;
  }
  variable_entry* variable = get_this_variable();
  if (!variable) {
    report_expr_error(ec_member_ref_requires_object, &position);
    make_error_operand(result);
    return false;
  }
  make_this_operand(variable, position, position, result);
  type_entry* this_class = f_skip_typerefs(type_pointed_to(result->type));
  auto* member_class = static_cast<type_entry*>(member->parent);
  if (this_class == member_class || f_identical_types(this_class, member_class, 0)) return true;
  if (find_base_class(this_class, member_class)) {
    adjust_this_for_member(result, member, found, naming_class, member_class, position);
    return result->kind != opk_error;
  }
  report_expr_error(ec_member_ref_requires_object, &position);
  make_error_operand(result);
  return false;
}
