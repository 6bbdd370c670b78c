/* Questions asked of symbols by declaration, lookup and message code: the special kind and the
   routine type a symbol stands for, whether an overload set holds a template, the namespace
   around a symbol, a class symbol's template, and the symbol's name written as text. */
#pragma once

#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"

#include <cstdint>

struct output_control_block;

/* The special kind (constructor, destructor...) of the routine a routine, member function or
   overload set (its first member) stands for; 0 for any other symbol. */
uint8_t routine_special_kind_of_symbol(symbol_entry* symbol);
/* The routine type under the pointers, references, arrays and pointers to members of the type
   the symbol declares; null when there is none. */
type_entry* routine_type_of_symbol(symbol_entry* symbol);
/* Whether the symbol (a projection unwrapped) is a member function called on an object. */
bool is_nonstatic_member_function(symbol_entry* symbol);
/* Whether a member of the overload set is a function template. */
bool overload_set_has_template(symbol_entry* set);
/* The innermost namespace around the symbol, through the classes that enclose it; null at file
   scope. */
namespace_entry* enclosing_namespace_of_symbol(const symbol_entry* symbol);
/* The template a class symbol was made from: its class template, else its prototype. */
symbol_entry* template_or_prototype_of_class_symbol(const symbol_entry* symbol);
/* Whether the class of a class or union symbol is the closure type of a lambda expression. */
bool class_symbol_is_closure(const symbol_entry* symbol);

/* The symbol's name: through its IL entry when the entry agrees with the symbol on where it is
   declared, else the qualifier of the symbol's parent followed by its spelling. */
void output_symbol_name(symbol_entry* symbol, output_control_block* control, bool compilable);
void output_symbol_name_simple(symbol_entry* symbol, output_control_block* control);
