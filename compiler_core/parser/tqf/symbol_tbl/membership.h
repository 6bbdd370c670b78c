/* Ties IL entries to their symbols: the class or namespace an entry and its symbol belong to,
   the entry's name, position and locality taken from the symbol, and the earlier block-scope
   extern declaration a new one must agree with. */
#pragma once

#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"

/* The symbol and its entry become members of the class (class, struct or union). */
void set_class_membership(symbol_entry* symbol, source_corresp* entry, type_entry* class_type);
/* The symbol and its entry become members of the namespace; with none given, of the innermost
   open namespace, or of no namespace at file scope. */
void set_namespace_membership(symbol_entry* symbol, source_corresp* entry, namespace_entry* namespace_value);
/* The symbol's class or namespace membership, applied to the entry. */
void set_entry_membership_from_symbol(source_corresp* entry, symbol_entry* symbol);

/* The entry takes the symbol, its spelling and (when it has none) its position, a declaration
   ranges record, and the local mark of the scope that declares the symbol. */
void set_entry_source_corresp(source_corresp* entry, symbol_entry* symbol);
/* The same for a symbol not yet in a scope: the entry is never local. */
void set_entry_source_corresp_outside_scopes(source_corresp* entry, symbol_entry* symbol);

/* The extern variable or routine of this translation unit that a block-scope declaration of the
   name redeclares (for routines in C++, one of a compatible type), one with internal linkage
   only when nothing else fits; null when there is none or the locator is erroneous. `found`
   receives a copy of the locator. */
symbol_entry* find_prior_extern_declaration(const id_locator* locator, uint8_t declaration_kind, type_entry* type,
                                            id_locator* found);
