/* Variable-length array parameters of a C definition. The prototype read the bounds before the
   parameters were variables: a name in a bound stood for a stand-in variable of the prototype.
   Here the bounds are rebound to the parameter variables, each bound gets a dimension record of
   the function (the body evaluates it on entry), and a bound left unspecified (`[*]`), which
   only a declaration may have, is an error. */
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/error/error.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/func_def/function_definitions.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/il/expr_nodes.h"
#include "compiler_core/parser/tqf/il/il_copy.h"
#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/il_alloc/il_entries.h"
#include "compiler_core/parser/tqf/decls/decl_parse_state.h"
#include "compiler_core/parser/tqf/symbol_tbl/pending_work.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"

namespace {

/* A bound that names a parameter now refers to the parameter's variable. */
void rebind_to_parameter_variable(vla_fixup_record* fixup) {
  symbol_entry* symbol = fixup->parameter;
  if (symbol->kind != sk_variable) {
    if (!front_end_error_count) assertion_failed("process_vla_parameters:", "parameter without a variable");
    return;
  }
  if (fixup->bound->kind != enk_variable) assertion_failed("process_vla_parameters:", "bound is not a variable reference");
  fixup->bound->variable = symbol->value.variable;
}

/* Whether the parameter's type, through its pointers and arrays, has a level whose bound was
   left unspecified: a variable-length level that no bound of the prototype recorded. */
bool has_unspecified_bound(type_entry* type) {
  for (type = f_skip_typerefs(type); type; type = f_skip_typerefs(type)) {
    if (type->kind == tk_pointer) {
      type = type->pointer.pointed_to_type;
    } else if (type->kind == tk_array) {
      // A settled copy of a declarator's array shares the dimension of the array it came from.
      const type_entry* recorded = type->array.copied_from_array ? type->array.copied_from_array : type;
      if ((type->array.array_flags & af_variable_length) && !(recorded->array.array_flags & af_vla_dimension_recorded))
        return true;
      type = type->array.element_type;
    } else {
      return false;
    }
  }
  return false;
}

}  // namespace

void process_vla_parameters(func_info* info, il_scope* function_scope) {
  if (cplusplus_mode()) assertion_failed("process_vla_parameters:", "C++ routine");
  for (vla_fixup_record* fixup = info->vla_fixups; fixup; fixup = fixup->next)
    if (!fixup->array_type) rebind_to_parameter_variable(fixup);
  for (vla_fixup_record* fixup = info->vla_fixups; fixup; fixup = fixup->next)
    if (fixup->array_type) make_vla_dimension(fixup->array_type, copy_expr_tree(fixup->bound, 0), 0, &fixup->position);
  free_vla_fixup_list(info->vla_fixups);
  info->vla_fixups = nullptr;
  for (variable_entry* variable = function_scope->parameters; variable; variable = variable->next) {
    param_type_entry* param = variable->param;
    if (!param || !param->declared_type) diag_internal_error("process_vla_parameters: NULL declared_type");
    if (!has_unspecified_bound(param->declared_type)) continue;
    diag_at(ds_error, ec_vla_with_unspecified_bound_not_allowed, &variable->header.position);
    param->type = param->declared_type = variable->type = cached_error_type();
  }
}
