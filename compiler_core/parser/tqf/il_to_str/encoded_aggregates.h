/* The text form of an aggregate initializer kept as a byte string of variable-length integers
   (one per scalar element, in the order of the type's scalar elements). */
#pragma once

#include <functional>

struct constant_entry;

/* Writes the aggregate as the braced list the source would give: `punctuation` gets the braces
   and separators, `number` each value. A string too short for its type, or an element type
   that no encoded aggregate holds, is an internal error. */
void form_encoded_aggregate(const constant_entry* constant, const std::function<void(const char*)>& punctuation,
                            const std::function<void(const char*)>& number);
