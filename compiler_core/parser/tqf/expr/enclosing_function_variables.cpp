/*
 * Decides whether a use of an enclosing function's automatic variable is an error, a warning or
 * acceptable. Cheap exemptions come first, then the declaring scope is looked up and the scopes
 * inside it are searched for a class. Constant values and unevaluated uses are let off last, and
 * only outside default arguments.
 */
#include "compiler_core/parser/tqf/expr/enclosing_function_variables.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/exprutil/expr_stack.h"
#include "compiler_core/parser/tqf/exprutil/node_values.h"
#include "compiler_core/parser/tqf/lexical/lexical_settings.h"
#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"
#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_queries.h"
#include "compiler_core/parser/tqf/types/types.h"

namespace {

constexpr uint8_t automatic_storage = 2;

/* A class scope lies between the scope at `depth` and the current one. */
bool class_scope_inside(int32_t depth) {
  // The scope at `depth` is itself excluded: with depth 3 and scope_depth 5, scopes 5 and 4 are
  // examined.
  for (int32_t inner = scope_depth; inner > depth; --inner)
    if (is_class_scope(scope_stack[inner].kind)) return true;
  return false;
}

}  // namespace

bool bad_nested_function_variable_ref(const symbol_entry* symbol, const source_position& position) {
  // A class's static data members live outside every frame.
  if (symbol->kind == sk_static_data_member || (symbol->flags_a & sfa_class_member)) return false;
  if (symbol->kind != sk_variable) assertion_failed("bad_nested_function_variable_ref:", "bad sym kind");
  if (!expr_stack) return false;
  variable_entry* variable = symbol->value.variable;
  if (variable->storage_kind != automatic_storage) return false;
  bool in_local = false;
  int32_t depth = find_declaring_scope(symbol, &in_local);
  if (depth < 0 || !in_local) return false;
  bool default_argument = expr_stack->use_marking_deferred;
  // A default argument is rejected even with no class scope between, and it skips the exemptions
  // below.
  if (!default_argument && !class_scope_inside(depth)) return false;
  if (!default_argument) {
    // A variable whose value is known in a constant context needs no access to the frame.
    if (in_constant_context() && constant_value_of_variable(variable, false, false, false)) return false;
    // A variable-length array type is excluded because even its size depends on the running
    // function.
    bool only_asked_about = !lexical_settings.strict_warnings && !expr_stack->marks_use &&
                            (!expr_stack->type_query || function_scope_depth == -1) &&
                            !is_vla_type(variable->type);
    if (only_asked_about) {
      report_expr_diag(ec_ref_to_nested_function_var, &position);
      return false;
    }
  }
  report_expr_error(ec_ref_to_nested_function_var, &position);
  return true;
}
