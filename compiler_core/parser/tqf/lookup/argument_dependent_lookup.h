/* Argument-dependent lookup: the functions a call's name finds in the classes and namespaces
   associated with the types of the call's arguments, beside what ordinary lookup found. The
   associated classes of a class type are the class, its bases and the class it is nested in;
   the associated namespaces are the innermost namespaces enclosing them (the global namespace
   for one at file scope; none for a local class). An enumeration brings the class or namespace
   it is declared in. The functions are the name's functions declared in the associated
   namespaces (using-directives not followed) and the friends of the associated classes. */
#pragma once

#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"

#include <vector>

/* Records the types that decide the associations of an argument of type `type`: pointers,
   arrays and typedefs are looked through; a routine type adds its parameter and return types,
   a pointer to member its member type and class, a class template instance its type arguments.
   A type already recorded is not walked again. */
void collect_associated_types(type_entry* type, std::vector<type_entry*>* types);

/* The functions the locator's name denotes in the associations of the recorded types (routines,
   member functions, overload sets and function templates, each once), after `initial`, the
   result of ordinary lookup, when it is given. The types are consumed. */
std::vector<symbol_entry*> collect_adl_candidates(symbol_entry* initial, const id_locator& locator,
                                                  std::vector<type_entry*>* types);

/* Whether what ordinary lookup found for a call's name keeps argument-dependent lookup out: a
   class member, or a function declared in a block. */
bool lookup_result_suppresses_adl(symbol_entry* symbol);
