/* The small expression shapes the lowering builds again and again: nodes re-initialised in
   place as operations or casts, casts the compiler adds, truth-value tests, assignments to
   variables, and folded field selections. Every cast made here is flagged compiler-generated,
   so later passes and messages treat it as the compiler's own. */
#pragma once

#include "compiler_core/parser/tqf/il/expr_nodes.h"
#include "compiler_core/parser/tqf/il/source_position.h"

#include <cstdint>

/* Keeps the node's result-not-used mark and its link to the next operand. */
void reinit_as_operation(expr_node* node, uint8_t op, type_entry* type, bool lvalue, expr_node* operands);
/* The assignment-like operation (59-72) of the value to the lvalue; its type is the lvalue's
   unqualified type (void for an array assignment). */
expr_node* build_assignment_node(expr_node* lvalue, uint8_t op, expr_node* value);
expr_node* make_generated_cast(expr_node* expression, type_entry* type);
void turn_into_cast(expr_node* node, expr_node* operand, type_entry* type);
expr_node* cast_to_void(expr_node* expression);
expr_node* array_to_pointer(expr_node* array_expression);
/* A comparison or logical operation unchanged; anything else compared unequal to zero. */
expr_node* make_boolean_test(expr_node* expression);
/* The rvalue assigned to the variable; a parameter that is assigned is flagged so. */
expr_node* make_variable_assignment(variable_entry* variable, expr_node* expression);
/* `(*p).f` becomes `p->f`, and `(&x)->f` becomes `x.f`. */
void fold_field_selection(expr_node* node);
/* A pointer to `pointee` carrying the qualifiers and the memory attribute of what the pointer
   type points to. */
type_entry* pointer_like(type_entry* pointer_type, type_entry* pointee);
/* The byte pointer with the pointee's qualifiers; the pointer moved down by a byte offset, as
   a derived object is reached from a base, or up, as a base is reached from the derived
   object (unchanged for 0). */
expr_node* cast_to_byte_pointer(expr_node* pointer);
expr_node* add_byte_offset_down(expr_node* pointer, int64_t offset);
expr_node* add_byte_offset_up(expr_node* pointer, uint64_t offset);
expr_node* array_variable_to_pointer(variable_entry* variable);
expr_node* select_field(expr_node* object, field_entry* field);
/* A cast when the types differ; a conversion to bool is the expression lowering's. */
expr_node* convert_to_type(expr_node* expression, type_entry* type);
/* A constant of an integer kind at most 4 bytes wide, masked to it, of the promoted type. */
expr_node* make_sized_int_constant(uint64_t value, uint8_t int_kind);
/* Folds an integer constant into the kind; a value that does not fit is reported (naming the
   type when one is given) at the current position. */
void convert_constant_to_int_kind(constant_entry* constant, type_entry* message_type, uint8_t int_kind);
/* The record becomes the value, read as signed or unsigned as the kind is, folded into the kind
   as convert_constant_to_int_kind does. */
void make_converted_int_constant(constant_entry* constant, uint64_t value, uint8_t int_kind, type_entry* message_type);
/* Types the lowering uses again and again. */
type_entry* void_pointer_type();
type_entry* byte_pointer_type();
/* A pointer to a routine returning void, made once per unit (the driver keeps it with the
   unit's lowering state). */
type_entry* generic_function_pointer_type();

/* An array of `count` elements, its size set. */
type_entry* bounded_array_type(type_entry* element, uint64_t count);
/* The node, made the unqualified value of the lvalue it was. */
expr_node* rvalue_of(expr_node* lvalue);
/* A field of a structure or union the lowering makes, appended to its fields. */
field_entry* append_field(type_entry* structure, const char* name, type_entry* type);
/* Laid out as a C structure, then named (the name copied into the file-scope region): named
   first, the layout would look for the symbol of a C++ class of that name to ask whether its
   tail padding may be reused. */
void lay_out_and_name(type_entry* structure, const char* name);
/* Appends an element to an aggregate constant under construction. */
void append_to_aggregate(constant_entry* aggregate, constant_entry* element);

/* A label the lowering jumps to, entered in the function body scope that holds `scope`. */
label_entry* make_generated_label(il_scope* scope, const source_position& position);

/* Whether source position a comes before b: sequence number first, then column. */
bool position_less(const source_position& a, const source_position& b);
/* A callback that the initialization lowering passes where it wants no entity chosen. */
bool always_false_predicate(void* entity);
