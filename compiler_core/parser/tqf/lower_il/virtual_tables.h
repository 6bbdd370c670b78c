/* Virtual function tables of dynamic classes: one constant array per class, made when the class
   is lowered and filled in the unit's file-scope pass. A table holds the offset to the top of
   the object and the type information slot in front of its address point, then one entry per
   virtual function slot (a destructor takes two: the complete-object and the deleting variant).
   An object's table pointer points at the address point. */
#pragma once

#include "compiler_core/parser/tqf/il/expr_nodes.h"
#include "compiler_core/parser/tqf/types/types.h"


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

/* The address of the class's table at its address point, as the table pointer's type. */
expr_node* vtable_address_node(type_entry* class_type);
/* The table pointer field of a class object (an lvalue): the class's own, or the one of the
   primary base at offset 0 that it shares. */
expr_node* make_vptr_field_lvalue(expr_node* object);

/* Whether a polymorphic base of the class lies off its primary chain: its subobject needs a
   table of its own, and overriders reached through it need thunks. */
bool class_has_secondary_tables(type_entry* class_type);

/* Each unit starts with no tables. */
void virtual_tables_reset_unit();
