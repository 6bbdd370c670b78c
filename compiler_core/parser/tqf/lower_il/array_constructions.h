/* Arrays of class objects built and destroyed by run-time routines that loop over the elements
   and call the constructor or destructor on each. */
#pragma once

#include "compiler_core/parser/tqf/il_alloc/statements.h"
#include "compiler_core/parser/tqf/lower_il/init_targets.h"
#include "compiler_core/parser/tqf/lower_name/external_names.h"

struct insert_location;

/* Inserts at `location` the construction of every element the target names (a run of
   repeated elements or a whole array), at `array_address`, by a `dik_constructor` record; a
   record that copies its source copies each element of the same part of `source` by the
   elements' copy constructor. */
void add_array_constructor_call(dynamic_init* record, expr_node* array_address, copy_source_descr* source,
                                init_target* target, insert_location* location);
/* The routines the run-time routines call on each element for a `dik_constructor` record: the
   constructor's complete-object variant taking `this` alone (default arguments through a
   default version, zeroing first when the record asks for it) and, with `with_destructor`, the
   record's destructor's complete-object variant (null when it names none). The record's
   expression lifetime and arguments are used up. */
struct element_routines {
  routine_entry* constructor = nullptr;
  routine_entry* destructor = nullptr;
};
element_routines array_element_routines(dynamic_init* record, bool with_destructor);
/* The array pointer the run-time routines take: a pointer to void in the array's memory. */
expr_node* as_array_pointer(expr_node* array_address);
/* A routine the run-time routines call, as the pointer type they take it as (the null pointer
   of the type for none). */
expr_node* routine_pointer_argument(routine_entry* routine, type_entry* pointer_type);
/* The construction of `count` elements of `element_type` at `array_address` by `constructor`
   (a routine taking `this` alone); `destructor`, when given, destroys the elements already
   built if one constructor throws. Yields the array as `as_array_pointer` makes it. */
expr_node* make_array_construction_in_place(expr_node* array_address, expr_node* count, type_entry* element_type,
                                            routine_entry* constructor, routine_entry* destructor);
/* The copy of `count` elements of `element_type` from the array at `source_address` to the one
   at `array_address` by `copy_constructor` (a routine taking the object and its source);
   `destructor`, when given, destroys the copies already made if one copy constructor throws. */
expr_node* make_array_copy_construction(expr_node* array_address, expr_node* source_address, expr_node* count,
                                        type_entry* element_type, routine_entry* copy_constructor,
                                        routine_entry* destructor);
/* The call destroying every element of the array of `array_type` at `array_address` (last
   first) with the complete-object variant of `destructor`. */
expr_node* make_array_destruction(expr_node* array_address, routine_entry* destructor, type_entry* array_type);
/* The compiler-generated call destroying the object of `object_type` at `address`: an array's
   elements by `make_array_destruction`, any other object by `destructor`'s `variant` (the
   base-object variant for a base subobject, else the complete-object one). */
expr_node* make_destructor_call(expr_node* address, type_entry* object_type, routine_entry* destructor,
                                routine_variant_kind variant);
