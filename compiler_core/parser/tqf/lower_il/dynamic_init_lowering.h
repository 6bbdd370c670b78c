/* The lowering of one dynamic initialization into a target: whether it can stay a static
   initializer of the variable or must become code, and the code itself (assignments, zeroing,
   copies). A record is lowered once; afterwards it holds nothing, or the constant its caller
   keeps. Also the lowering of initialization statements and of temporaries with initializers. */
#pragma once

#include "compiler_core/parser/tqf/il_alloc/statements.h"
#include "compiler_core/parser/tqf/lower_il/init_targets.h"

#include <cstdint>

struct insert_location;

/* Flags of lower_dynamic_init: a declaration-level caller (statements, static-initialization
   routines); constructor arguments may be lowered with exception handling. */
inline constexpr uint32_t ldi_declaration = 0x01;
inline constexpr uint32_t ldi_arguments_with_eh = 0x02;

/* Lowers `record` into `target` at `location`. With `keep` given, a record that turns into a
   constant the caller must keep answers true there; `constant` receives a remaining constant
   part of a record without variable. */
void lower_dynamic_init(dynamic_init* record, init_target* target, copy_source_descr* source, expr_node* construction_table,
                        uint32_t flags, bool more_follow, insert_location* location, bool* keep,
                        constant_entry** constant);
/* The same for a whole variable; true when the record was kept as its constant initializer. */
bool lower_dynamic_init_for_variable(dynamic_init* record, variable_entry* variable, insert_location* location,
                                     bool declaration_mode);
/* An initializer's constant as the back end stores it: in C++ with the zeros its members need
   spelled out (a null pointer to a data member is -1, so an aggregate's missing elements are no
   zero bytes), in C by its rules. */
void lower_initial_constant(constant_entry* constant);
/* A string constant that initializes a longer array of an object without a static initializer
   is copied into it whole: the result is a copy lengthened with zero characters to the array's
   size (the constant itself when nothing is missing). */
constant_entry* string_filling_array(constant_entry* constant, type_entry* object_type);
/* Inserts `lvalue = value` for a zero, constant or expression record (or for `value` when no
   record is given). */
void add_init_assignment(dynamic_init* record, expr_node* lvalue, void* value, bool no_class_copy,
                         insert_location* location, bool convert_pointer);
void add_bitwise_copy(copy_source_descr* source, init_target* target, bool complete_object, insert_location* location);
void zero_initialize(type_entry* type, bool complete_object, expr_node* address, expr_node* runtime_count,
                     uint64_t constant_count, insert_location* location);
expr_node* lower_class_assignment(expr_node* assignment);
expr_node* build_init_assignment(expr_node* lvalue, uint8_t op, expr_node* value, bool no_class_copy);
void make_memset_call(expr_node* address, expr_node* size, insert_location* location);
/* An initialization statement (kind 11). */
void lower_stmk_init(statement_entry* statement);
