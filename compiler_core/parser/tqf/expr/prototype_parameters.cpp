/* Parameters named in a prototype. A variable-length array bound such as `int a[n]` in
   `void f(int n, int a[n])` is an evaluated expression of the prototype: the name stands for a
   variable made for the parameter, and the bound is recorded so that a definition rebinds it
   to the parameter variable of the body. An unevaluated use such as `sizeof n` needs only the
   parameter's type and refers to it by position. */
#include "compiler_core/parser/tqf/expr/prototype_parameters.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/exprutil/expr_stack.h"
#include "compiler_core/parser/tqf/exprutil/operand_makers.h"
#include "compiler_core/parser/tqf/il/expr_nodes.h"
#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/il_alloc/il_entries.h"
#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"
#include "compiler_core/parser/tqf/scope_stk/scope_wrapup.h"
#include "compiler_core/parser/tqf/symbol_tbl/particular_symbols.h"
#include "compiler_core/parser/tqf/symbol_tbl/pending_work.h"

namespace {

uint8_t context_kind() { return expr_stack ? expr_stack->kind : uint8_t(ectx_evaluated); }

bool in_prototype_scope() { return scope_stack && scope_depth >= 0 && scope_stack[scope_depth].kind == sk_prototype; }

/* The variable that stands for the parameter in the prototype's bounds, made once. */
variable_entry* prototype_variable(parameter_decl_record* record) {
  if (!record->prototype_variable) record->prototype_variable = make_variable(record->type, stk_automatic, -1);
  return record->prototype_variable;
}

/* The parameter's position in its prototype (from 1) and how many prototype scopes out that
   prototype is (1 for the innermost). */
expr_node* parameter_position_node(const parameter_decl_record* wanted) {
  int32_t levels = 0;
  for (int32_t depth = scope_depth; depth >= 0 && scope_stack[depth].kind == sk_prototype; --depth) {
    ++levels;
    int32_t number = 1;
    for (auto record = static_cast<const parameter_decl_record*>(scope_stack[depth].first_parameter_record); record;
         record = record->next, ++number) {
      if (record != wanted) continue;
      expr_node* node = alloc_expr_node(enk_param_ref);
      node->type = wanted->type;
      node->param_ref = {number, levels};
      node->flags |= enf_lvalue;
      return node;
    }
  }
  assertion_failed("scan_identifier:", "parameter outside the enclosing prototypes");
}

}  // namespace

void prototype_parameter_reference(symbol_entry* symbol, const source_position& start, const source_position& end,
                                   operand* result) {
  auto record = static_cast<parameter_decl_record*>(symbol->value.parameter);
  uint8_t kind = context_kind();
  /* Only an array bound may name a parameter and be evaluated (not a default argument). */
  bool bound_of_prototype = kind == ectx_evaluated && expr_stack && expr_stack->no_call_lookup && in_prototype_scope();
  if (!record || !record->type || (kind != ectx_unevaluated && !bound_of_prototype)) {
    report_expr_error(ec_param_not_allowed, &start);
    make_error_operand(result);
    return;
  }
  if (bound_of_prototype) {
    make_variable_operand(prototype_variable(record), start, end, result, nullptr);
    add_vla_fixup_entry(nullptr, expr_of_operand(result), symbol, start);
    return;
  }
  make_lvalue_operand_from_expr(parameter_position_node(record), result);
}
