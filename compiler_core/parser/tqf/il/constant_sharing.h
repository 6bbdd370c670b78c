/* Hashing and comparison of constants, and the tables that share equal constants: one global
   table for constants that may live in file-scope memory, one per function for constants that
   refer to its entities. */
#pragma once

#include "compiler_core/parser/tqf/il/constants.h"

#include <cstdint>

inline constexpr uint32_t global_constant_buckets = 2039;
inline constexpr uint32_t function_constant_buckets = 31;

/* Comparison flags. */
enum constant_compare_flag : uint32_t {
  ccf_identity = 0x01,
  /* A template parameter matches only itself (its position, level and name), as the table of
     a template's instances needs; without the flag one position and level match. */
  ccf_template_params_by_record = 0x02,
  /* Types met on the way compare `__typeof__` and `decltype` by their expressions. */
  ccf_typeof_expressions = 0x04,
  ccf_any_parameter_matches = 0x08,
};

uint32_t hash_constant(constant_entry* constant);
uint32_t type_hash(type_entry* type);
/* Equal for argument lists that name one instance (types hash with their typedefs skipped). */
uint32_t hash_template_arg_list(const template_arg_entry* first);
bool compare_constants(constant_entry* a, constant_entry* b, uint32_t flags);
inline bool equal_constants(constant_entry* a, constant_entry* b) { return compare_constants(a, b, 0); }
bool compare_dynamic_inits(dynamic_init* a, dynamic_init* b, uint32_t flags);
/* Whether two expression trees (either may be null) are equal node by node under the flags. */
bool compare_expressions(expr_node* a, expr_node* b, uint32_t flags);

/* The one shared record equal to `constant`, or a private copy where sharing is not allowed. */
constant_entry* alloc_shareable_constant(constant_entry* constant);

/* The global table: made at the start of a compilation, emptied at wrap-up. */
void init_constant_sharing_table();
void clear_constant_sharing_table();
void register_constant_sharing_variables();
/* Empties a function's table when its scope is popped. */
void clear_function_constant_table(constant_entry** table);
