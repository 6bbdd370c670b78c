/* Function templates declared in a namespace. Each is a symbol of its own (beside the routines
   of its name in an overload set); its prototype type names the template's parameters and is
   what a call deduces from; the tokens after its headers, and its body's, are kept to be read
   again for each instance. */
#pragma once

#include "compiler_core/parser/tqf/templates/template_decl_context.h"

#include <cstddef>
#include <vector>

/* The routine declarator just read after the headers (the current token is the one after it,
   or after the body read with it): the template it declares, declares again or defines. */
void function_template_declaration(template_decl_context* ctx, id_locator* locator);

/* `template<class T> template<class U> R C<T>::f(U) {...}`: the definition of a member template
   of class template C, which `found` (C's own members of that name) declares; kept for the
   members of C's instances (147 for no such template, 247 for a second definition). */
void member_template_definition_outside_class_template(template_decl_context* ctx, id_locator* locator,
                                                      symbol_entry* found);

/* Whether the template is a member of a class. */
bool is_member_function_template(const symbol_entry* templ);

/* The conversion function templates the class declares, in declaration order. */
std::vector<symbol_entry*> class_conversion_templates(const type_entry* class_type);
/* The routine type of a conversion function template's instance whose result is deduced from
   `target`, with the arguments in `deduced` (the caller's); null, nothing deduced, when no
   argument is or the instance's declaration fails. No instance is made: ranking needs none. */
type_entry* conversion_template_instance_type(symbol_entry* templ, type_entry* target, template_arg_entry** deduced);

/* Whether a call with `count` arguments fits the template's parameters (the defaults of every
   declaration and an ellipsis counted): one that does not is no candidate, deduced or not. */
bool function_template_takes_arguments(const symbol_entry* templ, size_t count);

/* What a call deduces from: the parameter list of the kept declaration and its prototype
   routine type, written in those parameters. */
struct function_template_signature {
  template_param_list* params;
  type_entry* prototype;
};
function_template_signature signature_of_function_template(const symbol_entry* templ);

/* The routine type of the instance for `args` (one per template parameter, in order): the kept
   declaration read again with the parameters bound to them. Null when that substitution fails
   (a message it would give is not issued): the template is then no candidate for the call. */
type_entry* function_template_instance_type(symbol_entry* templ, template_arg_entry* args);

/* The routine symbol of the template's instance for `args` (taken), whose routine type is
   `type`: one per template and argument list, made when a call first chooses it. */
symbol_entry* function_template_instance(symbol_entry* templ, template_arg_entry* args, type_entry* type);

/* The default arguments of the instance's parameters from position `from` (0-based) on, read
   from the template's declarations in the instance's scope when a call first leaves them to
   their defaults; 1007 for a default whose reading needs itself. */
void read_function_template_instance_defaults(symbol_entry* templ, symbol_entry* instance, size_t from);

/* A use that asks for the instance's definition (the routine use hook); the used instances are
   defined at the end of the unit's parse, before the routines that call them are lowered. */
void note_function_template_instance_used(routine_entry* routine);
/* The used instances not defined yet, also those their bodies use; false when there were
   none. */
bool define_used_function_template_instances();
/* After the last definitions: an instance first used later is not built yet. */
void end_function_template_instance_definitions();
/* The template's prototype routine, written in its parameters, for an instance's external name
   (the routine use hook). */
routine_entry* function_template_prototype_routine(const routine_entry* instance);
/* The function template whose instance `routine` is; null for any other routine. */
symbol_entry* template_of_function_template_instance(const routine_entry* routine);

void function_templates_init_for_translation_unit();
