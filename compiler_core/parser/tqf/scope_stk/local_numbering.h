/* Numbers for entities that have no name of their own outside their scope: local types,
   enumerations, static variables and classes of a function, and unnamed classes and
   enumerations of namespace and class scopes, so that the names given to them stay distinct. */
#pragma once

#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"

#include <cstdint>

inline constexpr int32_t local_names_bucket_count = 16;

void number_entity_in_scope(symbol_entry* symbol, int32_t depth);
void set_local_discriminator(symbol_entry* symbol, int32_t depth);
int32_t local_discriminator(const symbol_entry* symbol);
/* Gives back the number of a discarded unnamed class, union or enumeration. */
void unnumber_unnamed_entity(symbol_entry* symbol, int32_t depth);
/* Returns a popped function body's local names table to the free lists. */
void release_local_names(scope_stack_entry& entry);

void local_numbering_one_time_init();
