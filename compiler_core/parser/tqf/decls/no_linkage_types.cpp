/* The types an entity with linkage may be declared with. A local type makes the entity
   unusable from other units (an error, a warning in the compatibility modes); an unnamed class
   or enumeration only draws a remark or a warning. */
#include "compiler_core/parser/tqf/decls/no_linkage_types.h"

#include "compiler_core/parser/tqf/decls/decl_start.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/fe_settings/front_end_settings.h"
#include "compiler_core/parser/tqf/lexical/lexical_settings.h"
#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_queries.h"
#include "compiler_core/parser/tqf/types/type_settings.h"

namespace {

/* The class or enumeration a declared type is built on (through pointers, references, arrays
   and routine returns), or null. */
type_entry* underlying_tag_type(type_entry* type) {
  for (;;) {
    type = f_skip_typerefs(type);
    switch (type->kind) {
      case tk_pointer: type = type->pointer.pointed_to_type; break;
      case tk_array: type = type->array.element_type; break;
      case tk_routine: type = type->routine.return_type; break;
      default: return is_class_kind(type->kind) || type_is_enum(type) ? type : nullptr;
    }
  }
}

bool has_no_linkage(const type_entry* tag_type) { return !tag_type->header.symbol || !tag_type->header.name; }

}  // namespace

void check_no_linkage_types(symbol_entry* symbol, const source_position& position) {
  bool routine = symbol->kind == sk_routine || symbol->kind == sk_member_function;
  bool variable = symbol->kind == sk_variable || symbol->kind == sk_static_data_member;
  if (!routine && !variable) diag_internal_error("check_no_linkage_types: bad symbol kind");
  if (template_decl_scope_depth != -1) return;
  type_entry* type = routine ? symbol->value.routine->type : symbol->value.variable->type;
  if (type_involves_local_type(type)) {
    bool mild = lexical_settings.cfront_2_1 || front_end_settings.cfront_3_0 ||
                (variable && type_language.gnu_cplusplus_mode);
    diag_at(mild ? ds_warning : ds_error, variable ? ec_local_type_in_nonlocal_var : ec_local_type_in_function,
            &position);
    return;
  }
  type_entry* tag_type = underlying_tag_type(type);
  if (!tag_type || !has_no_linkage(tag_type)) return;
  diag_severity severity = strict_mode ? strict_discretionary_severity() : variable ? ds_remark : ds_warning;
  diag_at(severity, variable ? ec_type_with_no_linkage_in_var_with_linkage : ec_type_with_no_linkage_in_function,
          &position);
}
