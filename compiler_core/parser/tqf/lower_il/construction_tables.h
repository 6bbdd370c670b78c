/* Tables of table pointers (VTTs). While a base subobject with virtual bases is built or
   destroyed, its table pointers must point at tables laid out for the object it is part of:
   the virtual bases lie where the complete object put them. The complete-object constructor
   and destructor of a class with virtual bases pass their subobject variants a pointer into the
   class's VTT, which holds, in order: the address point of the class's own table; for each
   direct non-virtual base with virtual bases, that base's part (laid out as its own VTT, less
   its virtual bases' parts, pointing into the construction group the complete class made for
   that base); the table pointers of the bases that have virtual bases or lie in a virtual base
   (depth first, a virtual base where first met; no non-virtual primary base); and for each
   virtual base with virtual bases, its part. */
#pragma once

#include "compiler_core/parser/tqf/il/expr_nodes.h"
#include "compiler_core/parser/tqf/lower_il/virtual_tables.h"
#include "compiler_core/parser/tqf/types/class_derivation.h"

#include <cstdint>
#include <vector>

/* The element of a VTT, and the type of the hidden parameter that points into one. */
type_entry* vtt_element_type();
type_entry* vtt_parameter_type();
/* Whether a parameter variable is a VTT parameter (of the parameter type, in whatever memory). */
bool is_vtt_parameter(const variable_entry* parameter);
/* The index from 1 of the part of the class's VTT that belongs to the base (a direct
   non-virtual base or a virtual base of the class); 0 when the base has no virtual bases. */
int32_t vtt_index_of_base(type_entry* class_type, base_class_entry* base);
/* The index from 1 of the VTT entry for a table pointer of the class's group; 0 when the
   subobject's pointer does not change while the class is built as part of another object. */
int32_t vtt_index_of_table(type_entry* class_type, const subobject_vtable& table);
/* The base subobjects, as paths from the class, for which the class makes construction
   groups. */
std::vector<std::vector<base_class_entry*>> construction_group_paths(type_entry* class_type);
/* The class's VTT ("_ZTT" and its encoding), made once, a declaration until defined. */
variable_entry* vtt_variable(type_entry* class_type);
/* The address of the class's VTT's first entry as a VTT pointer (the VTT marked used). */
expr_node* vtt_address_node(type_entry* class_type);
/* Gives the VTT its entries, with the storage of the class's table variable. */
void define_vtt_variable(type_entry* class_type);
/* `vtt + index - 1`, the pointer to the entry or part with that index of a VTT pointer. */
expr_node* vtt_entry_address(variable_entry* vtt, int32_t index);

/* Each unit starts with no VTTs. */
void construction_tables_reset_unit();
