/* Virtual function tables of dynamic classes: one constant array per class, made when the class
   is lowered and filled in the unit's file-scope pass. A table holds the offset to the top of
   the object and the type information slot in front of its address point, then one entry per
   virtual function slot (a destructor takes two: the complete-object and the deleting variant).
   An object's table pointer points at the address point. A class's variable holds the tables
   of its group: its own, then its polymorphic bases' off the primary chain. */
#pragma once

#include "compiler_core/parser/tqf/il/expr_nodes.h"
#include "compiler_core/parser/tqf/types/class_derivation.h"
#include "compiler_core/parser/tqf/types/types.h"

#include <vector>


/* The const integer an entry is, and the pointer a class keeps to its table's entries. */
type_entry* vtable_entry_type();
type_entry* vtable_pointer_type();

/* Makes the table variable of a dynamic class (once), a declaration until it is defined. */
void make_vtable_variable(type_entry* class_type);
/* The class's table variable, or null for a class without one. */
variable_entry* class_vtable_variable(type_entry* class_type);
/* Whether this unit defines the table of a dynamic class: the class's end-of-scope checks ask,
   since a table defined here names every virtual function of the class. */
bool class_table_defined_here(type_entry* class_type);
/* Gives the table of a dynamic class its entries when this unit defines it. */
void define_vtables_of_class(type_entry* class_type);

/* One table of a class's group: the class's own (offset 0, start 0), or a polymorphic base
   subobject's off every primary chain; `path` the direct base records from the class down to
   the subobject, `start` the index of the table's first entry in the group's variable. */
struct subobject_vtable {
  type_entry* subobject_class;
  std::vector<base_class_entry*> path;
  uint64_t offset;
  uint64_t start;
};
/* The class's own table first, then its bases' that need one, depth first (made once). */
const std::vector<subobject_vtable>& vtable_group(type_entry* class_type);
/* The address point of a table of the class's group, as the table pointer's type. */
expr_node* vtable_address_node(type_entry* class_type, const subobject_vtable& table);
/* The table pointer field of a class object (an lvalue): the class's own, or the one of the
   primary base at offset 0 that it shares. */
expr_node* make_vptr_field_lvalue(expr_node* object);

/* Each unit starts with no tables. */
void virtual_tables_reset_unit();
