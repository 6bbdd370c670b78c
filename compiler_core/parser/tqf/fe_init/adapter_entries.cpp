/* The front end's calls into the back-end adapter at the start of a compilation, through the
   entries the adapter installs. */
#include "compiler_core/parser/tqf/fe_init/adapter_entries.h"

#include "compiler_core/parser/tqf/types/adapter_hooks.h"

// Starts with all slots null, and each function below passes its slot and the entry's name to
// installed_hook, then calls the pointer that comes back. The name travels along so that an empty
// slot can be reported by entry. Nothing is cached, so a slot must be filled before its function
// runs: report_rule_suites is called early in front_end_main, even before fe_one_time_init.
fe_adapter_entry_table fe_adapter_entries = {};

int32_t pa_symbol_abi_mode() { return installed_hook(fe_adapter_entries.symbol_abi_mode, "pa_symbol_abi_mode")(); }

int32_t pa_type_abi_mode() { return installed_hook(fe_adapter_entries.type_abi_mode, "pa_type_abi_mode")(); }

void report_rule_suites() { installed_hook(fe_adapter_entries.report_rule_suites, "report_rule_suites")(); }

void complete_target_description() {
  installed_hook(fe_adapter_entries.complete_target_description, "complete_target_description")();
}

void define_target_macros() { installed_hook(fe_adapter_entries.define_target_macros, "define_target_macros")(); }

void enter_target_keywords() { installed_hook(fe_adapter_entries.enter_target_keywords, "enter_target_keywords")(); }

void push_preinclude_text() { installed_hook(fe_adapter_entries.push_preinclude_text, "push_preinclude_text")(); }

void record_cplusplus_object_attributes() {
  installed_hook(fe_adapter_entries.record_cplusplus_object_attributes, "record_cplusplus_object_attributes")();
}
