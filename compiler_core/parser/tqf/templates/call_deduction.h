/* The template arguments of a function template read off a call: each parameter type that
   names the template's parameters is matched against its argument's type, adjusted as a call
   passes it (a reference parameter sees the argument itself, a value parameter its decayed,
   unqualified type); the parameter may be more qualified than the argument where the
   conversion adds qualifiers. */
#pragma once

#include "compiler_core/parser/tqf/templates/template_records.h"

#include <cstddef>
#include <vector>

/* One entry per parameter of `templ`, in order, when every argument's type matches its
   parameter and every template parameter is deduced; null otherwise (the call then has one
   candidate fewer). `argument_types` are the call's, in order; those an ellipsis takes, and
   parameters left to their defaults, deduce nothing. `written` (the arguments written with
   the template's name, in order) are the values of the first parameters; a parameter type
   that names only those takes its argument by any implicit conversion and deduces nothing.
   The caller frees the list. */
template_arg_entry* deduce_call_template_args(const symbol_entry* templ, const std::vector<type_entry*>& argument_types,
                                              template_arg_entry* written = nullptr);

/* The template arguments that make the instance of `templ` a routine of `function_type` (the
   target of an address taken, or the type a pointer initialized by the name asks for): the
   prototype's return and parameter types matched against the target's, the `written`
   arguments the values of the first parameters. Null when the target has another number of
   parameters (nothing is deduced then) or a template parameter stays undeduced. The caller
   frees the list. */
template_arg_entry* deduce_address_template_args(const symbol_entry* templ, type_entry* function_type,
                                                 template_arg_entry* written = nullptr);

/* Partial ordering of two templates a call's arguments match alike: +1 when `a` is more
   specialized than `b` for the first `argument_count` parameters, -1 when `b` is, 0 when
   neither is (or each is as specialized as the other). One is at least as specialized as the
   other when the other's parameters are deduced from its parameter types, references and
   top-level qualifiers dropped on both sides; a pair of references that deduce both ways
   (`T&` and `const T&`) leaves the side whose referred type has fewer cv-qualifiers not at
   least as specialized. */
int compare_function_templates(const symbol_entry* a, const symbol_entry* b, size_t argument_count);

/* The same ordering of two conversion function templates, on their result types. */
int compare_conversion_templates(const symbol_entry* a, const symbol_entry* b);

/* The arguments of a conversion function template deduced from the type its result converts
   to; null when a parameter stays undeduced. The caller frees the list. */
template_arg_entry* deduce_conversion_template_args(const symbol_entry* templ, type_entry* target);
