/* Run-time type information objects: for each type whose type information is needed (a
   virtual table's slot, `dynamic_cast`, a throw or a handler), a file-scope constant laid out
   as the run-time library's `type_info` class of the type's kind, with the type's name string
   and a pointer into the virtual table of that library class. */
#pragma once

#include "compiler_core/parser/tqf/il/expr_nodes.h"
#include "compiler_core/parser/tqf/types/types.h"

#include <cstdint>

/* The kinds of type information, in the order of the run-time library's classes. */
enum typeinfo_kind : uint8_t {
  tik_type_info = 0,
  tik_fundamental = 1,
  tik_enum = 2,
  tik_array = 3,
  tik_function = 4,
  tik_class = 5,
  tik_single_inheritance_class = 6,
  tik_multiple_inheritance_class = 7,
  tik_pointer_base = 8,
  tik_pointer = 9,
  tik_pointer_to_member = 10,
};

/* The kind of a type (references stand for the referenced type). */
uint8_t get_typeinfo_kind(type_entry* type);
/* The lowered structure of a kind; for the multiple-inheritance kind and a class, the variant
   whose base array has one element per direct base of the class. */
type_entry* get_typeinfo_class(uint8_t kind, type_entry* class_type);
/* The type's type information variable ("_ZTI" and its encoding), made once per unit and
   defined here when this unit is where it belongs: a class's where its table is (or, without
   one, in every unit that needs it), a type the run-time library supplies nowhere here. */
variable_entry* find_typeinfo_variable(type_entry* type);
/* The address of the type's type information, as a pointer to the const library class `kind`
   (the base of every kind, or the class kind for `dynamic_cast`). */
expr_node* typeinfo_address_node(type_entry* type, uint8_t kind);
/* The same, as an address constant of the type. */
constant_entry* typeinfo_address_constant(type_entry* type, type_entry* constant_type);

/* Each unit starts with none of the classes and variables. */
void type_info_objects_reset_unit();
