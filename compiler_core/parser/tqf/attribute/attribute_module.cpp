/* The attribute module's set-up: the services through which the declaration code reads and
   applies attributes, and the transparent-union check the layout asks for. */
#include "compiler_core/parser/tqf/attribute/attribute_handlers.h"
#include "compiler_core/parser/tqf/attribute/attributes.h"
#include "compiler_core/parser/tqf/decls/decl_seams.h"
#include "compiler_core/parser/tqf/error/pending_services.h"
#include "compiler_core/parser/tqf/layout/class_layout.h"

void install_attribute_services() {
  declaration_services.parse_attribute_list = parse_attribute_list;
  declaration_services.scan_gnu_attribute_list = scan_gnu_attribute_list;
  declaration_services.apply_type_attributes = apply_type_attributes;
  layout_hooks.check_transparent_union = check_transparent_union;
}

void attribute_one_time_init() {
  init_attribute_module();
  install_attribute_services();
}

void attribute_init_for_compilation() { reset_attribute_module_for_unit(); }
