/* Lowering of types: the C++ kinds the back end does not know (pointers to members,
   std::nullptr_t, template parameters) are replaced, and routine types get their hidden
   parameters (result pointer, `this`) with the declared parameters' own qualifiers folded in. */
#pragma once

#include "compiler_core/parser/tqf/lower_il/lowering_marks.h"
#include "compiler_core/parser/tqf/types/types.h"

/* Lowers the type once (the lowered mark), following the types it refers to. */
void lower_type(type_entry* type);
/* The types and constants of a template argument list (pack start markers and templates stand
   for nothing to lower). */
void lower_template_args(template_arg_entry* args);
/* A class whose copy runs a constructor or whose end runs a destructor: a value of it is an
   object with an address of its own, returned through a hidden result pointer and passed by
   the address of the caller's temporary (a class that copies trivially travels as C's
   structures do). */
bool class_needs_its_object(type_entry* type);
/* The pointer a parameter of such a class is passed as; null for any other type. */
type_entry* by_address_parameter_type(type_entry* type);
/* A declared parameter of such a class becomes a pointer to it (flagged as passed by address). */
void pass_class_parameter_by_address(param_type_entry* param);
/* A routine type whose class return is still pending returns through a hidden pointer. */
void settle_routine_type(type_entry* routine_type);
/* A type whose zero is not all bits zero: a pointer to a data member, or an array or class
   holding one (of a union only the first field counts). */
bool type_needs_explicit_zero(type_entry* type);
/* The variable's initializer for the back end; a zero initializer is spelled out where needed. */
void lower_initializer(variable_entry* variable);
/* The same for the initialization record of a routine's local static. */
void lower_local_static_init(local_static_init_entry* init);
