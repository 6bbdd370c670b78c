/* Default arguments of function parameters declared in a template: their tokens are cached
   (up to the "," or ")" that ends them) and wait, in parameter order, to be read from the
   cache once the template is instantiated. */
#pragma once

#include "compiler_core/parser/tqf/lexical/token_cache.h"

#include <cstdint>
#include <vector>

struct param_type_entry;

struct default_arg_entry {
  default_arg_entry* next;
  token_cache tokens;
  int32_t template_position; /* the parameter list's position once attached to a template */
  param_type_entry* parameter;
  int32_t number;
};

/* The default arguments of the template declaration being read. */
struct pending_default_arguments {
  default_arg_entry* first;
  int32_t count;
};

/* A nested template declaration starts with none; the outer one gets its own back. */
pending_default_arguments take_pending_default_arguments();
void restore_pending_default_arguments(pending_default_arguments saved);
/* The default arguments of the declaration being read, left pending. */
const pending_default_arguments& peek_pending_default_arguments();

/* At the token after "=": caches the default argument of a parameter of a template, or passes
   over one of the defaults set below. */
void save_template_default_argument(param_type_entry* parameter);
/* While an instance's declaration is read again: the defaults its template kept. One met there
   is passed over by the extent its tokens had, unscanned: scanning looks names up, and a
   default ill-formed for this instance must not matter to calls that pass the argument. Answers
   the ones set before. */
std::vector<const default_arg_entry*> set_defaults_to_pass_over(std::vector<const default_arg_entry*> kept);
/* Reads a parameter's default from its cache, which the caller has made the input: 307 when it
   has one already, 306 once for later parameters without one (which then get the error
   expression), 807 when tokens follow the expression in the cache. */
void scan_cached_default_argument(param_type_entry* parameter, param_type_entry* later);

default_arg_entry* alloc_default_arg_entry();
void free_default_arg_list(default_arg_entry* list);

void pending_default_arguments_init_for_compilation();
