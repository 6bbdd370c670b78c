/* Instances of class templates: one class symbol per distinct argument list of a template,
   found among the template's prototype and specializations or in its instance table, or made
   and recorded there. An instance is only declared here; its definition is made on demand. */
#pragma once

#include "compiler_core/parser/tqf/templates/template_records.h"

/* The instance of the template for the list, which it takes over: on return `*args` is null
   (the list is kept by a new instance or freed). With `look_at_prototype`, or a `wanted`
   symbol, the template's prototype and specializations answer a list they match. */
symbol_entry* find_or_make_class_template_instance(symbol_entry* templ, template_arg_entry** args,
                                                   bool look_at_prototype, symbol_entry* wanted);
/* A new class symbol and class type for the list, which the instance keeps. */
symbol_entry* make_class_template_instance(symbol_entry* templ, template_arg_entry* args);
/* Enters the instance in the owner's instance table and list. */
void record_class_template_instance(symbol_entry* templ, template_arg_entry* args, symbol_entry* instance,
                                    template_symbol_supplement* owner);
/* The name-linkage bits of a class type made for the template (its prototype or an instance). */
void set_linkage_from_template(type_entry* type, const template_symbol_supplement* supplement);
/* The instances named before their template was defined take the class key of the
   definition (a union stays a union); each stays incomplete until its definition is needed. */
void update_instances_after_class_template_definition(symbol_entry* templ);
