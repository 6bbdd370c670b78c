/* Class completion. A flexible array member is standard in C99 and an extension elsewhere;
   whatever is reported, the class is laid out. */
#include "compiler_core/parser/tqf/class_decl/class_completion.h"

#include "compiler_core/parser/tqf/class_decl/abstract_classes.h"
#include "compiler_core/parser/tqf/class_decl/data_members.h"
#include "compiler_core/parser/tqf/class_decl/hiding_attributes.h"
#include "compiler_core/parser/tqf/class_decl/implicit_members.h"
#include "compiler_core/parser/tqf/class_decl/virtual_functions.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/fe_settings/front_end_settings.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/layout/class_layout.h"
#include "compiler_core/parser/tqf/lexical/lexical_settings.h"
#include "compiler_core/parser/tqf/types/type_settings.h"

namespace {

// Turns a parsed member list into a complete class. A trailing flexible array is judged first,
// because that may change the last field's type; the class is then marked complete and laid out.
// C++ classes also get their implicit members before the layout, and their abstractness, virtual
// function and hiding attribute steps after it.
constexpr uint32_t gnu_version_flexible_arrays_quiet = 30000;

void settle_flexible_array_member(class_def_state* state) {
  type_entry* class_type = state->class_type;
  if (class_type->kind == tk_union || (cplusplus_mode() && !type_language.gnu_cplusplus_mode))
    assertion_failed("complete_class_definition:", "flexible array member in a union or C++ class");
  // Set ahead of the checks, so every path except the error at the end keeps it;
  // has_flexible_array_member reads it when this class is used as a member of another.
  class_type->class_type.class_flags[3] |= cf4_flexible_array_member;
  bool gnu = type_language.gnu_c_mode || type_language.gnu_cplusplus_mode;
  if (!strict_mode && !gnu) return;
  field_entry* last = state->last_field;
  // Outside strict mode, GNU version 30000 leaves here with at most a warning, while 29999 goes on
  // to the c99_mode test and the diagnostic below it.
  if (!strict_mode && type_language.gnu_version >= gnu_version_flexible_arrays_quiet) {
    if (type_language.gnu_c_mode && !c99_mode && front_end_settings.report_gnu_extensions)
      diag_at(ds_warning, ec_flexible_array_is_nonstandard, &last->header.position);
    return;
  }
  if (c99_mode) return;
  diag_severity severity = strict_severity_or(ds_warning);
  diag_at(severity, ec_incomplete_type_not_allowed, &last->header.position);
  if (severity != ds_error) return;
  // The field stays in the list with the error type, and the class flag is dropped with it so that
  // containing classes do not treat this one as ending in a flexible array.
  last->type = cached_error_type();
  class_type->class_type.class_flags[3] &= uint8_t(~cf4_flexible_array_member);
}

}  // namespace

void complete_class_definition(class_def_state* state) {
  // A member declared after the array makes check_field_type clear this flag, so last_field is
  // still the member that set it.
  if (state->second_flags & cdf2_flexible_array_member) settle_flexible_array_member(state);
  type_entry* class_type = state->class_type;
  class_type->type_flags &= uint8_t(~tf_incomplete);
  class_type->class_type.class_flags[2] |= cf3_has_body;
  if (cplusplus_mode()) declare_implicit_members(state);
  layout_class_type(class_type);
  if (!cplusplus_mode()) return;
  compute_inherited_abstractness(class_type);
  complete_virtual_functions(state);
  check_hiding_attributes(state);
}
