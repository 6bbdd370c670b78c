// The target pragmas bound to a declaration ("#pragma type_attribute", "object_attribute",
// "location", "data_alignment", "vector" and "required"), taken up while the front end applies
// the declaration's attributes to its declared type, together with the defaults of "#pragma
// function" and "#pragma memory".
#pragma once

#include <cstdint>

struct entity_attribute_record;
struct type_entry;

// A declaration of an object: the storage category is 0 for static duration (the only one a
// location pragma may place), 1 automatic (also takes a data alignment), 2 a typedef.
void pa_process_data_pragmas(type_entry** type, entity_attribute_record* declaration, int storage_category);
// A declaration of a routine; its interrupt vectors become the declaration's target set.
void zrn_function_object_type_processing(type_entry** type, entity_attribute_record* declaration);
// Whether two target sets of routine declarations hold the same vectors (in any order).
bool pa_same_vector_lists(const void* a, const void* b);
