/* Partial specializations of class templates: the one an instance is defined from (the most
   specialized of those that apply to it), and the checks of a new one against its parameters
   and against the instances made before it. */
#pragma once

#include "compiler_core/parser/tqf/templates/template_decl_context.h"

/* The arguments of the specialization's chosen list (when set), else the class's own. */
template_arg_entry* template_args_of_class_type(const type_entry* class_type);
/* The template whose definition an instance was made from: the partial specialization chosen
   for it, else its class template. */
symbol_entry* template_defining_instance(const symbol_entry* instance);
/* The most specialized partial specialization of the template that matches the instance,
   whose parameter values it records on the class (838 when two are unordered), or null. */
symbol_entry* select_partial_specialization(type_entry* class_type, symbol_entry* templ, symbol_entry* instance);
/* 842 for each parameter that the specialization's arguments do not determine. */
void check_partial_specialization_args(template_decl_context* ctx, symbol_entry* specialization);
/* 845 (846) for instances defined before the specialization that it would have defined. */
void check_partial_spec_against_instances(symbol_entry* specialization);
