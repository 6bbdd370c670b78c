/* Virtual function tables of dynamic classes: one constant array per class, made when the class
   is lowered and filled in the unit's file-scope pass. A table holds the offset to the top of
   the object and the type information slot in front of its address point, then one entry per
   virtual function slot (a destructor takes two: the complete-object and the deleting variant).
   An object's table pointer points at the address point. A class's variable holds the tables
   of its group: its own, then its dynamic bases' off the primary chain, then its virtual
   bases'. In front of the offset to top a table holds the offsets of the subobject's virtual
   bases, and a virtual base's table those of its functions' final overriders. */
#pragma once

#include "compiler_core/parser/tqf/il/expr_nodes.h"
#include "compiler_core/parser/tqf/il/il_region.h"
#include "compiler_core/parser/tqf/types/class_derivation.h"
#include "compiler_core/parser/tqf/types/types.h"

#include <vector>


/* The const integer an entry is, and the pointer a class keeps to its table's entries. */
type_entry* vtable_entry_type();
/* The bytes of one entry. */
uint64_t vtable_entry_size();
type_entry* vtable_pointer_type();

/* A constant array of the unit's file scope holding tables of the class or pointers to them,
   `name` in the IL: a declaration until it is defined, static for a local class. */
variable_entry* make_table_variable(type_entry* class_type, type_entry* element_type, uint64_t count,
                                    const char* name, const char* external_name);
/* Gives such a variable its entries, once: `make_entries` builds them in the file-scope region,
   and a declaration becomes a definition. */
void set_table_entries(variable_entry* variable, constant_entry* entries);
template <typename Make>
void define_table_variable(variable_entry* variable, Make make_entries) {
  if (variable->initializer) return;
  int32_t saved = 0;
  switch_to_file_scope_region(&saved);
  set_table_entries(variable, make_entries());
  restore_il_region(saved);
}

/* Makes the table variable of a dynamic class (once), a declaration until it is defined. */
void make_vtable_variable(type_entry* class_type);
/* The class's table variable, or null for a class without one. */
variable_entry* class_vtable_variable(type_entry* class_type);
/* Whether this unit defines the table of a dynamic class: the class's end-of-scope checks ask,
   since a table defined here names every virtual function of the class. */
bool class_table_defined_here(type_entry* class_type);
/* Gives the table of a dynamic class its entries when this unit defines it. */
void define_vtables_of_class(type_entry* class_type);

/* One table of a group: its class's own (offset of the group's class, start 0), or a dynamic
   base subobject's off every primary chain; `path` the base records from the group's class down
   to the subobject (a virtual base's record first for a virtual base and what lies in it),
   `offset` the subobject's in the complete object, `start` the index of the table's first entry
   in the group's variable, `address_point` that of its first function entry. The table of a
   virtual base holds the offsets of the final overriders of its functions too. */
struct subobject_vtable {
  type_entry* subobject_class;
  std::vector<base_class_entry*> path;
  uint64_t offset;
  uint64_t start;
  uint64_t address_point;
  bool virtual_base;
};
/* The tables of a class (`group_class`) laid out as part of a complete object of `complete`
   at `offset`: the class's own group (the two the same, offset 0), or a construction group,
   which the complete class's constructors give the base subobject while they build it. */
struct vtable_group_layout {
  type_entry* group_class;
  type_entry* complete;
  uint64_t offset;
  std::vector<subobject_vtable> tables;
  variable_entry* variable;
};
/* The class's own tables, then its bases' that need one, depth first, then its virtual bases'
   (made once). */
const vtable_group_layout& vtable_group(type_entry* class_type);
/* The group of the base subobject `path` leads to from the complete class (made once, with
   its variable, a declaration until the complete class's tables are defined). */
const vtable_group_layout& construction_group(type_entry* complete, const std::vector<base_class_entry*>& path);
/* The offset in the complete object of the subobject `path` leads to from the group's class. */
uint64_t subobject_offset_on_path(const vtable_group_layout& group, const std::vector<base_class_entry*>& path);
/* The table of the group for the subobject `path` leads to (the one its primary chain shares);
   null when it has none. */
const subobject_vtable* table_for_path(const vtable_group_layout& group, const std::vector<base_class_entry*>& path);
/* The address point of a table of the group, as the table pointer's type. */
expr_node* vtable_address_node(const vtable_group_layout& group, const subobject_vtable& table);
/* The same as a constant of the table pointer's type. */
constant_entry* vtable_address_constant(const vtable_group_layout& group, const subobject_vtable& table);
/* The table pointer field of a class object (an lvalue): the class's own, or the one of the
   primary base at offset 0 that it shares. */
expr_node* make_vptr_field_lvalue(expr_node* object);

/* Each unit starts with no tables. */
void virtual_tables_reset_unit();
