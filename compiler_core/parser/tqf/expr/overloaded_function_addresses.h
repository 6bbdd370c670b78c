/* An overloaded function name used where a pointer or reference to function, or a pointer to
   member function, is wanted denotes the one function of its set that has the function type the
   target designates. */
#pragma once

#include "compiler_core/parser/tqf/exprutil/operands.h"

struct written_template_args;

/* The function of `set` whose type is the one `target` designates: a non-static member function
   of the target's class for a pointer to member, any other function for a pointer or reference to
   function; null when none has it, or several (`*ambiguous`). A function template fits with the
   instance whose arguments the target's type deduces (after `written`, the arguments written
   with the name: only templates fit then), and is the instance; a function that fits beats
   every template, and of several templates the most specialized is chosen. */
symbol_entry* find_addr_of_overloaded_function_match(symbol_entry* set, type_entry* target, bool* ambiguous,
                                                     const written_template_args* written = nullptr);

/* A name written with template arguments and no target (`(void)f<int>`, `f<int> == 0`): the
   one instance that the written arguments alone make of the set's function templates; the
   operand becomes its designator (its address when "&" was applied). False, and nothing done,
   for no such instance or several, and for any other operand. */
bool resolve_explicit_template_overload_set(operand* value);

/* An overloaded function name, or its address, meeting such a target becomes the chosen function
   (its designator for a reference, its address for a pointer, the pointer to member that "&" of
   the qualified name makes); 386 when no function fits, 449 when several do, and an error
   operand. False, and nothing done, for any other operand or target. */
bool resolve_overload_set_for_type(operand* value, type_entry* target);
