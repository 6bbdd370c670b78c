/* Calls of the adapter's console hooks; a hook the adapter has not installed names itself and
   stops. */
#include "compiler_core/parser/tqf/error/console_hooks.h"

#include "compiler_core/parser/tqf/types/adapter_hooks.h"

fe_console_hook_table fe_console_hooks = {};

bool console_hooks_installed() { return fe_console_hooks.severity_to_level != nullptr; }

MsConsole::Level console_level_of_severity(int32_t severity, const std::string& text, const DiSourceRange& range) {
  return installed_hook(fe_console_hooks.severity_to_level, "SeverityToLevel")(severity, text, range);
}

DiSourcePosition console_position_of(const source_position* position) {
  return installed_hook(fe_console_hooks.source_position, "pa_source_position")(position);
}

DiSourcePosition console_second_position_of(const source_position* position) {
  source_position second = {position->orig_seq, position->orig_column, 0, 0, -1};
  return console_position_of(&second);
}

bool in_system_header(const DiSourcePosition& position) {
  return installed_hook(fe_console_hooks.position_in_system_header, "pa_position_in_system_header")(position);
}

bool rule_is_active(int32_t check) { return installed_hook(fe_console_hooks.rule_active, "CfmRuleActive")(check); }

const PaType* console_type_of(const type_entry* type) {
  return installed_hook(fe_console_hooks.type_for, "pa_type_for")(type);
}

const PaSymbol* console_symbol_of(const symbol_entry* symbol) {
  return installed_hook(fe_console_hooks.symbol_for, "pa_symbol_for")(symbol);
}
