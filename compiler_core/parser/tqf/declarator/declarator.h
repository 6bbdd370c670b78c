/* Declarators: the pointer operators, the declared name, array and function suffixes and
   nested parentheses after the declaration specifiers, from which the declared type is built
   over the specifier type. */
#pragma once

#include "compiler_core/parser/tqf/decls/decl_parse_state.h"
#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"

#include <cstdint>

/* Options of `declarator`. */
enum declarator_option : uint32_t {
  dof_id_allowed = 0x1,
  dof_abstract_allowed = 0x2,
  dof_qualified_id_allowed = 0x4,
  dof_direct_init_allowed = 0x8,
  dof_member = 0x10,
  dof_constructor = 0x20,
  dof_new_type_id = 0x40,
  dof_member_template = 0x80,
  dof_typedef = 0x100,
  dof_operator_name_allowed = 0x200,
  dof_not_member = 0x400,
  dof_parameter = 0x800,
  dof_template_declaration = 0x1000,
  dof_explicit_instantiation = 0x2000,
  dof_vla_bound = 0x4000,
  dof_vla_star = 0x8000,
  dof_no_type_specifier = 0x10000,
  dof_template_parameter = 0x20000,
  dof_vla_after_nested = 0x40000,
};

/* Reads one declarator at the current token over the state's specifier type. The declared
   type goes to the state's `declared_type` (and `declarator_type`), the name to `locator`;
   `info` (may be null) receives the outermost function suffix's parameters, `positions` (may
   be null) the declarator's positions. */
void declarator(uint32_t options, decl_parse_state* state, type_entry* parent_class, id_locator* locator,
                func_info* info, decl_positions* positions);

/* After a "(" where a declarator may be abstract: whether the tokens ahead begin a parameter
   list rather than a nested declarator. The tokens stay in place. */
bool paren_starts_param_list();
