/* The values of a partial specialization's parameters read off an instance's argument list:
   the specialization's own arguments (written in its parameters) are matched against the
   instance's, part by part. */
#pragma once

#include "compiler_core/parser/tqf/templates/template_records.h"

#include <vector>

/* One entry per parameter of `params`, in order, when `pattern` matches `args` and every
   parameter is deduced; null otherwise. The caller frees the list. */
template_arg_entry* deduce_args_from_arg_lists(template_arg_entry* pattern, template_arg_entry* args,
                                               template_param_list* params);
/* The parameters that matching the pattern against itself leaves without a value: those it
   does not use, or uses only where nothing can be read off. */
std::vector<template_param_entry*> params_not_deduced_from(template_arg_entry* pattern, template_param_list* params);
