/* Name lookup in C++: the scope walk over the open scopes (a class scope searches its class and
   the class's bases as well), members of a class, members of a namespace, and the names a
   qualifier leads to. Tags share the ordinary name space; within one scope a variable or
   function hides a class name declared beside it. */
#pragma once

#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"

#include <cstdint>

/* Whether the symbol (projections resolved) is of a kind the lookup options accept. */
bool cplusplus_symbol_matches_options(symbol_entry* symbol, uint32_t options);

/* The steps behind lookup_locator_in_scopes, curr_scope_id_lookup, lookup_in_class and
   lookup_in_scope in C++; each leaves what it found for the caller to record. */
symbol_entry* cplusplus_lookup_in_scopes(id_locator* locator, uint32_t options);
symbol_entry* cplusplus_curr_scope_lookup(id_locator* locator, uint32_t options);
symbol_entry* cplusplus_lookup_in_class(id_locator* locator, type_entry* class_type, uint32_t options);
symbol_entry* cplusplus_lookup_in_namespace(id_locator* locator, namespace_entry* namespace_value, uint32_t options);
/* A qualified name's lookup in its namespace: the namespace's own members, or when it declares
   nothing by the name, the namespaces its using-directives nominate. */
symbol_entry* cplusplus_qualified_namespace_lookup(id_locator* locator, namespace_entry* space, uint32_t options);

/* The hook of the qualified-name scanner: the name in `qualifier` (a class type, a namespace, or
   null for the scopes in effect). */
symbol_entry* lookup_generalized_name(id_locator* locator, void* qualifier, bool qualifier_is_class);
/* The same for a name followed by "::": only namespaces, classes, enumerations and typedefs are
   seen, so that a variable or function of the name in a nearer scope does not hide them. */
symbol_entry* lookup_generalized_qualifier(id_locator* locator, void* qualifier, bool qualifier_is_class);
