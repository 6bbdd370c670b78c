/* `this` and the members a member function names without an object: the `this` parameter of
   the member function being defined, the `this` keyword, and the implicit `this->` of a member
   named alone. */
#pragma once

#include "compiler_core/parser/tqf/exprutil/operands.h"

struct variable_entry;

/* The `this` parameter of the member function whose body is being read, or null. */
variable_entry* get_this_variable();
/* The `this` keyword: the pointer value of the parameter; 258 outside a nonstatic member
   function, 28 in a constant expression. Reads the next token. */
void scan_this_keyword(operand* result);
/* The object a member named alone (or qualified) is selected from: the value of `this`, taken
   to `member`'s class when that is a base of its class, the way the name names it: `found` is
   the symbol the name found (the member, a using-declaration of it or an overload set holding
   it), `naming_class` the class a qualifier names (null for a name without one); false after
   245 (no `this`, or a class that is not derived from the member's) or 28 (outside any function
   body). */
bool implicit_this_object_operand(symbol_entry* member, symbol_entry* found, const source_position& position,
                                  type_entry* naming_class, operand* result);
/* The class whose scope a class member named alone is found in: the innermost class being
   defined (or whose member is) that is the member's class or derived from it; null when none. */
type_entry* class_scope_finding_member(const symbol_entry* member);
