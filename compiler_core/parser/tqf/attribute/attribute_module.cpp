/* The attribute module's set-up: the hooks through which the layout and the cast checks,
   which sit below it, ask about transparent unions and results that must be used. */
#include "compiler_core/parser/tqf/attribute/aliases.h"
#include "compiler_core/parser/tqf/attribute/attribute_handlers.h"
#include "compiler_core/parser/tqf/attribute/attributes.h"
#include "compiler_core/parser/tqf/error/pending_services.h"
#include "compiler_core/parser/tqf/expr/cast_checks.h"
#include "compiler_core/parser/tqf/layout/class_layout.h"

void install_attribute_services() {
  layout_hooks.check_transparent_union = check_transparent_union;
  cast_check_hooks.result_must_be_used = routine_result_must_be_used;
}

void attribute_one_time_init() {
  init_attribute_module();
  install_attribute_services();
}

void attribute_init_for_compilation() {
  reset_attribute_module_for_unit();
  reset_alias_state();
}
