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

/* Copy initialization "= value" of an object of `class_type` from an object of the class, as
   scan_ctor_arguments answers; `message` when the value has another type (144). */
dynamic_init* init_class_object_from_operand(operand* value, type_entry* class_type, int32_t message,
                                             const source_position& position);

/* The object `value` of `class_type` copied by the class's copy constructor into a temporary
   of the current expression, which `value` becomes (an error operand after a reported error). */
void copy_class_object_into_temporary(operand* value, type_entry* class_type, const source_position& position);
