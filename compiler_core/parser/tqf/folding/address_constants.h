/* Arithmetic on address constants: an address is an entity (variable, routine, string
   literal, label, type-identification object, segment) plus a byte offset, and a null pointer
   is an integer constant whose value is the offset. Pointer plus or minus an integer,
   subscripts, differences and comparisons of pointers, member addresses, and the check that
   an offset stays inside its object. */
#pragma once

#include "compiler_core/parser/tqf/folding/folding.h"
#include "compiler_core/parser/tqf/il/expr_builders.h"

/* The offset of a pointer value with its signedness: an address's byte offset read in the
   pointer-offset integer kind, or a null pointer's own value. */
struct pointer_offset {
  uint64_t value;
  bool is_signed;
};
pointer_offset get_pointer_offset(constant_entry* constant);
void set_pointer_offset(constant_entry* constant, uint64_t value);
/* The entity an address is based on; null for an integer (a null pointer). */
void* base_object(constant_entry* constant);

/* op: eok_pointer_add, eok_pointer_subtract, eok_subscript, or eok_add and eok_subtract on an
   address converted to an integer (which counts bytes). */
void do_padd(constant_entry* pointer, uint8_t op, constant_entry* integer, constant_entry* result,
             fold_diagnostic* diagnostic);
void do_pdiff(constant_entry* left, constant_entry* right, constant_entry* result, fold_outcome* outcome,
              fold_diagnostic* diagnostic);
void do_pcompare(uint8_t op, constant_entry* left, constant_entry* right, constant_entry* result,
                 fold_outcome* outcome);
void do_pmcompare(uint8_t op, constant_entry* left, constant_entry* right, constant_entry* result);
bool valid_address_constant(constant_entry* constant);

bool fold_subscript_address(expr_node* node, constant_entry* result, bool mark_address_taken, bool* value_dependent);
void fold_member_address(bool* value_dependent, constant_entry* object_address, field_entry* field,
                         type_entry* result_type, constant_entry* result);
void routine_address_constant(bool mark_address_taken, constant_entry* result, routine_entry* routine,
                              bool* value_dependent);
void make_string_address_constant(constant_entry* string, constant_entry* result);
