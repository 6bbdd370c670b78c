/* The values of template parameters read off what a use gives: a partial specialization's
   own arguments (written in its parameters) matched against an instance's, part by part, or
   a function template's parameter types against a call's argument types. */
#pragma once

#include "compiler_core/parser/tqf/templates/template_records.h"

#include <cstddef>
#include <vector>

/* One entry per parameter of `params`, in order, when `pattern` matches `args` and every
   parameter is deduced; null otherwise. The caller frees the list. */
template_arg_entry* deduce_args_from_arg_lists(template_arg_entry* pattern, template_arg_entry* args,
                                               template_param_list* params);
/* A type written in the parameters and the type it is matched against. With
   `derived_allowed` (a call's argument, or the target of its pointer), a pattern naming an
   instance of a class template also matches a class derived from such an instance, when
   exactly one of the class's bases matches. */
struct deduction_type_pair {
  type_entry* pattern;
  type_entry* type;
  bool derived_allowed = false;
};

/* One entry per parameter of `params`, in order, when every pair matches (the first pair
   first) and every parameter is deduced; null otherwise. `known` (when given) are the values
   of the first parameters, which the pairs must agree with; too many of them, or one of the
   wrong kind, fail. The caller frees the list. */
template_arg_entry* deduce_args_from_type_pairs(const std::vector<deduction_type_pair>& pairs,
                                                template_param_list* params, template_arg_entry* known = nullptr);
/* How many of the pairs match, from the first on, each parameter of `params` taking one value
   throughout: all of them when every pair does. A parameter no pair names may stay without
   one. */
size_t type_pairs_matched(const std::vector<deduction_type_pair>& pairs, template_param_list* params);
/* Whether matching `pattern` could deduce a parameter of `params` beyond the first ones
   `known` gives values to. */
bool pattern_deduces_beyond(type_entry* pattern, template_param_list* params, template_arg_entry* known);
/* The parameters that matching the pattern against itself leaves without a value: those it
   does not use, or uses only where nothing can be read off. */
std::vector<template_param_entry*> params_not_deduced_from(template_arg_entry* pattern, template_param_list* params);
