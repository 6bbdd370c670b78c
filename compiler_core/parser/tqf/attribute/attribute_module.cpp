/* The attribute module's set-up: the hook through which the layout, which sits below it, asks
   about transparent unions. */
#include "compiler_core/parser/tqf/attribute/aliases.h"
#include "compiler_core/parser/tqf/attribute/attribute_handlers.h"
#include "compiler_core/parser/tqf/attribute/attributes.h"
#include "compiler_core/parser/tqf/error/pending_services.h"
#include "compiler_core/parser/tqf/layout/class_layout.h"

void install_attribute_services() {
  layout_hooks.check_transparent_union = check_transparent_union;
}

void attribute_one_time_init() {
  init_attribute_module();
  install_attribute_services();
}

void attribute_init_for_compilation() {
  reset_attribute_module_for_unit();
  reset_alias_state();
}
