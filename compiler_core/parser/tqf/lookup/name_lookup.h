/* Name lookup: the symbol an identifier denotes at the current point of the unit, found through
   the scope stack, in the innermost scope only, or in one file scope, under option flags that
   narrow what may be found. The result is kept in the identifier's locator, so later questions
   about the same token need no second lookup. */
#pragma once

#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"

#include <cstdint>

/* Lookup options. */
enum lookup_option : uint32_t {
  lo_qualifier = 0x1,
  lo_tag = 0x2,
  lo_ignore_fields = 0x4,
  lo_skip_innermost = 0x8,
  lo_no_dependent_member = 0x10,
  lo_current_scope = 0x20,
  lo_projection_allowed = 0x40,
  lo_skip_class_scopes = 0x80,
  lo_namespace = 0x200,
  lo_class_name = 0x800,
  lo_class_template = 0x2000,
  lo_include_hidden = 0x4000,
  lo_base_option_a = 0x20000,
  lo_skip_template_params = 0x40000,
  lo_no_using_directives = 0x80000,
  lo_base_option_b = 0x100000,
  lo_no_order_check = 0x200000,
  lo_keep_typedef_class = 0x4000000,
  lo_declarator_id = 0x8000000,
};

/* What lookup asks of the declaration code: the redeclaration at file scope of an extern
   declared in a closed block (C), which it installs at start-up. */
struct lookup_hook_table {
  symbol_entry* (*redeclare_out_of_scope_extern)(symbol_entry* extern_symbol, id_locator* locator);
};
extern lookup_hook_table lookup_hooks;

/* The symbol the locator's name denotes through the whole scope stack, or null; kept in the
   locator. */
symbol_entry* lookup_locator_in_scopes(id_locator* locator, uint32_t options);
/* The innermost declaration scope only; options 0x2, 0x40, 0x800 and 0x20000. */
symbol_entry* curr_scope_id_lookup(id_locator* locator, uint32_t options);
/* A file or namespace scope given as its IL scope. */
symbol_entry* lookup_in_scope(il_scope* scope, id_locator* locator, uint32_t options);
/* The member of the class (struct or union) that the locator's name denotes, or null; a member
   of an anonymous struct or union member is found too, and reaches its field through the
   unnamed fields of its `access_path`. Kept in the locator. */
symbol_entry* lookup_in_class(id_locator* locator, type_entry* class_type, uint32_t options);
/* Whether the name, looked up through the scope stack, is a class template or the injected
   name of a class template's specialization (so that a "<" after it opens an argument list). */
bool identifier_names_class_template(const id_locator* locator);
