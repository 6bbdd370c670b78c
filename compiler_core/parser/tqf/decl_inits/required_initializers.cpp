/* Declarations without an initializer whose object needs one: C warns for a const object of
   block scope and refuses a const unnamed object. */
#include "compiler_core/parser/tqf/decl_inits/declaration_initializers.h"

#include "compiler_core/parser/tqf/decls/linkage.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/il/qualifiers.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"

namespace {

/* Object attribute 0 of the target: the object is not initialized at start-up. */
bool has_no_init_attribute(const variable_entry* variable) { return variable->object_attributes[0] & 1u; }

}  // namespace

void check_for_missing_initializer(symbol_entry* symbol, type_entry* type) {
  if (symbol && symbol->kind != sk_variable && symbol->kind != sk_static_data_member)
    assertion_failed("check_for_missing_initializer:", "not a variable");
  if (cplusplus_mode()) not_built_yet("check_for_missing_initializer: C++ objects");
  if (!(cumulative_type_qualifiers(type, false).qualifiers & tq_const)) return;
  if (!symbol) {
    diag_at(ds_discretionary_error, 516, &curr_token.start);
    return;
  }
  variable_entry* variable = symbol->value.variable;
  if (has_no_init_attribute(variable)) return;
  bool has_linkage = !inside_function_body() || variable->storage_kind == 0;
  if (!has_linkage) diag_with_symbol_at(ds_warning, 257, &symbol->position, symbol);
}
