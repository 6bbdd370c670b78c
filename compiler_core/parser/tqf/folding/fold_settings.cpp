/* The folding settings with their defaults, and the questions folding puts to modules that
   are built later, each stopping loudly until its provider installs an answer. */
#include "compiler_core/parser/tqf/folding/fold_settings.h"

#include "compiler_core/parser/tqf/decls/decl_marks.h"
#include "compiler_core/parser/tqf/types/adapter_hooks.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_queries.h"
#include "compiler_core/parser/tqf/types/type_settings.h"

// Holds the settings and the hook table that the folding steps share as globals, and answers their
// questions from mode flags, entity flags or hooks. The table starts empty, so hooks must be
// installed before a fold needs them.
fold_settings_record fold_settings = {true, false, true, ik_int, ds_error};
fold_hook_table fold_hooks = {};

// Repeats the initial values above, so the two lists must be changed together. Installed hooks are
// left alone.
void reset_fold_settings() { fold_settings = {true, false, true, ik_int, ds_error}; }

bool gnu_mode() { return type_language.gnu_c_mode || type_language.gnu_cplusplus_mode; }

// With the default settings, strict mode turns an overflow warning into an error.
diag_severity warning_or_strict_severity() { return strict_mode ? fold_settings.strict_mode_severity : ds_warning; }

bool fold_dependence_checks_wanted() {
  return installed_hook(fold_hooks.dependence_checks_wanted, "dependence_checks_wanted")();
}

bool fold_type_is_template_dependent(type_entry* type) {
  return type_is_template_dependent_deep(type);
}

uint8_t fold_memory_attribute_conversion(type_entry* from, type_entry* to) {
  return installed_hook(fold_hooks.memory_attribute_conversion, "pa_memory_attribute_conversion")(from, to);
}

bool fold_converts_implicitly(type_entry* from, type_entry* to) {
  return installed_hook(fold_hooks.converts_implicitly, "is_convertible_to")(from, to);
}

// Compares the pointed-to types, so both arguments must be pointers.
bool fold_memory_attributes_compatible(type_entry* from, type_entry* to) {
  return pa_memory_attributes_compatible(type_pointed_to(from), type_pointed_to(to));
}

// The flag must match the entity's real type, because the cast is unchecked.
bool fold_entity_is_weak(void* entity, bool is_routine) {
  if (is_routine) return static_cast<routine_entry*>(entity)->flags[1] & rf1_weak;
  return static_cast<variable_entry*>(entity)->flags[0] & vf0_weak;
}
