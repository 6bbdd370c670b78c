/* Objects of classes with constructors built by a constructor call: the constructor the
   arguments select and the dynamic initialization that builds the object with it. */
#pragma once

#include "compiler_core/parser/tqf/exprutil/operands.h"
#include "compiler_core/parser/tqf/il_alloc/statements.h"

/* Direct initialization "(" arguments ")" of an object of `class_type` (a temporary of the
   current expression when `temporary`): the "(" consumed, the arguments read up to the ")"
   (not consumed). Answers a dik_constructor with the chosen constructor and its converted
   arguments (copies of the defaults appended), a dik_expression holding the copied value when
   the copy needs no call, or a dik_zero for an empty list and a default constructor that needs
   no call; null after a reported error (289, 309, the arguments' own). */
dynamic_init* scan_ctor_arguments(type_entry* class_type, bool temporary, const source_position& position);

/* Copy initialization "= value" of an object of `class_type` from an object of the class (or of
   a class derived from it, taken as its base), or through the converting constructor that takes
   the value, as scan_ctor_arguments answers; `message` when nothing converts the value (144),
   416 or 348 when several constructors take it. */
dynamic_init* init_class_object_from_operand(operand* value, type_entry* class_type, int32_t message,
                                             const source_position& position);

/* The object `value` of `class_type` copied by the class's copy constructor (a value of another
   type: converted by the constructor it selects, explicit ones included; an object of a class
   without constructors that copies plainly: as C copies a structure) into a temporary of the
   current expression, which `value` becomes (an error operand after a reported error). */
void copy_class_object_into_temporary(operand* value, type_entry* class_type, const source_position& position);
/* A constructor is being chosen for the value of the statement expression `node` (its only
   argument), or the argument converted: its parameter binds that value as it is (the object is
   built from what the statement expression ends in). */
bool constructs_from_statement_expression(const expr_node* node);
/* A GNU statement expression whose class value is an object that is no temporary of its own (a
   named object, a member of one): that value, where an object must hold it (a reference binds
   it, a member is selected), is a copy built by the copy constructor. Not for a constructor's own
   parameter: the object it builds is that copy. */
bool copies_object_ending_statement_expression(const expr_node* node);

/* The operand becomes a temporary of the current expression built by `constructor` with the
   operand as its single argument: an lvalue (for a reference to bind) when `lvalue`. */
void construct_temporary_with(routine_entry* constructor, operand* value, type_entry* class_type, bool lvalue,
                              const source_position& position);

/* 416 (348 for a class operand): several constructors convert the operand to `class_type`
   equally well; the operand becomes an error operand. */
void report_ambiguous_conversion(operand* value, type_entry* class_type);
