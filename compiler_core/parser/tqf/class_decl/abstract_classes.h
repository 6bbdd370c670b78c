/* Pure virtual functions and abstract classes: the pure specifier "= 0" of a member function
   declaration, the abstractness a class inherits from bases whose pure functions it does not
   override, and the notes that list why a class is abstract after a caller's message. */
#pragma once

#include "compiler_core/parser/tqf/class_decl/class_def_state.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"

/* The current token is the "=" after the declarator of `routine`, just declared. Makes a
   virtual function pure and its class abstract; answers whether a body follows (2019: a pure
   function is not defined in its class, but the body is read all the same). */
bool scan_pure_specifier(class_def_state* class_state, routine_entry* routine);

/* At the class's end: abstract when a base has a pure function the class does not override. */
void compute_inherited_abstractness(type_entry* class_type);

/* The caller's message about a use of an abstract class, with one note per pure function that
   makes it abstract: 858 for the class's own, 859 for those of bases without an overrider. */
void report_abstract_class_error(int32_t message, diag_severity severity, const source_position* position,
                                 type_entry* class_type);
