/* Instances of alias templates: the kept type-id read again with the template's parameters
   bound to an argument list, named by a typedef of the type read. */
#pragma once

#include "compiler_core/parser/tqf/templates/template_records.h"

/* The typedef for the alias template and the list, which it takes over (on return `*args`
   is null). A type-id that needs the instance it is read for gets the error type (1888);
   runaway recursion through other lists is 456. */
symbol_entry* find_or_make_alias_template_instance(symbol_entry* templ, template_arg_entry** args);
/* The alias type of a new alias template, read with its own parameters. */
void instantiate_alias_template_type(symbol_entry* templ);
void alias_template_instances_init_for_translation_unit();
