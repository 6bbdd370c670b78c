/* The attribute module's set-up: the services through which the declaration code reads and
   applies attributes, and the transparent-union check the layout asks for. */
#include "compiler_core/parser/tqf/attribute/aliases.h"
#include "compiler_core/parser/tqf/attribute/attribute_handlers.h"
#include "compiler_core/parser/tqf/attribute/attributes.h"
#include "compiler_core/parser/tqf/decls/decl_seams.h"
#include "compiler_core/parser/tqf/error/pending_services.h"
#include "compiler_core/parser/tqf/expr/cast_checks.h"
#include "compiler_core/parser/tqf/layout/class_layout.h"

void install_attribute_services() {
  declaration_services.parse_attribute_list = parse_attribute_list;
  declaration_services.scan_gnu_attribute_list = scan_gnu_attribute_list;
  declaration_services.apply_type_attributes = apply_type_attributes;
  declaration_services.apply_decl_type_attributes = apply_decl_type_attributes;
  declaration_services.attach_and_apply_attributes = attach_and_apply_attributes;
  declaration_services.copy_attribute_list = copy_attribute_list;
  declaration_services.attribute_applies_to_types = attribute_applies_to_types;
  declaration_services.resolve_pending_aliases = resolve_pending_aliases;
  declaration_services.merge_routine_type_attributes = merge_routine_type_attributes;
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
