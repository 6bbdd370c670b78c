/* The array cookie: the element size and the element count, two words of the size type placed
   in front of an array that new[] allocated, so that delete[] knows how many elements to
   destroy and how large the block was. */
#pragma once

#include "compiler_core/parser/tqf/il/expr_nodes.h"

#include <cstdint>
#include <optional>

/* Whether an array of `type` (its innermost element type) keeps a cookie: a class with a
   destructor, or one whose array operator delete takes the size. */
bool type_needs_array_cookie(type_entry* type);
/* The cookie's size for an array of `element_type` allocated by `allocation` (null: the global
   one): twice the size type, raised to the element's alignment; null when the array keeps no
   cookie (the reserved placement form never does), or the constant 0 with `force`. */
expr_node* array_cookie_size(routine_entry* allocation, type_entry* element_type, bool force);
/* The same size in bytes, 0 for none. */
uint64_t array_cookie_bytes(routine_entry* allocation, type_entry* element_type);
/* `size + cookie`, the block's size, when the array keeps a cookie (`cookie` null: `size`). */
expr_node* with_cookie(expr_node* size, expr_node* cookie);
/* `(size_t *)array - 2`: the block's start, where the cookie is. */
expr_node* cookie_address(expr_node* array, type_entry* element_type);
/* The element size, then the count, stored in the two words in front of the array `array`
   points to, as one comma expression. */
expr_node* store_array_cookie(variable_entry* array, expr_node* count, type_entry* element_type);

/* An integer constant of the size kind. */
expr_node* size_constant(uint64_t value, uint8_t size_kind);

/* The usual operator delete or delete[] (`operator_kind`) of the class or of the nearest base
   declaring one, the one taking the pointer alone before one taking the size; null when none
   declares one. */
routine_entry* class_usual_deallocation(type_entry* class_type, uint8_t operator_kind);
/* A usual deallocation function taking the size after the pointer. */
bool deallocation_takes_size(routine_entry* deallocation);
/* The call of the allocation or deallocation function `routine` with `argument` converted to
   its first parameter; `size`, when given, is passed after it as a constant of the second
   parameter's integer kind (a usual deallocation function taking the size). */
expr_node* allocation_function_call(routine_entry* routine, expr_node* argument,
                                    std::optional<uint64_t> size = std::nullopt);
/* An allocation or deallocation function of a class, rather than a global one. */
bool is_class_allocation_function(routine_entry* routine);
/* Whether the call of `routine` may end by an exception: exceptions are on and its type lacks
   an empty exception specification. */
bool routine_can_throw(routine_entry* routine);
