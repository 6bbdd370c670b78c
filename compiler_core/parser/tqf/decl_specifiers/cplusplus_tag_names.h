/* Class heads in C++: the tag a name after a class key refers to, found through name lookup,
   and the scope a new tag belongs to. */
#pragma once

#include "compiler_core/parser/tqf/decl_specifiers/tag_names.h"

/* The tag of the name `scan_tag_name` read (its locator is in the head), in C++: a definition
   or a bare declaration looks in the current scope only; any other use finds the innermost
   visible tag, and a tag not found is declared in the innermost enclosing namespace or block
   scope (class and prototype scopes are skipped). Null when a new tag is to be made. A ":"
   after the name starts a definition (a base clause, or an enum base where those exist). */
symbol_entry* cplusplus_tag_symbol(uint8_t tag_kind, const specifier_scan& scan, tag_head* head);
/* A new tag becomes a member of the class, namespace or block scope at `depth` (a class member
   takes the access in force in the class definition) and takes its linkage: external in a
   namespace, none in a block, its class's in a class. */
void set_tag_membership(symbol_entry* symbol, type_entry* type, int32_t depth);
/* A qualified name its class or namespace does not declare: 135 naming the qualifier, or 20
   when the qualifier is the global scope. */
void report_name_not_in_qualifier(const id_locator& locator);
