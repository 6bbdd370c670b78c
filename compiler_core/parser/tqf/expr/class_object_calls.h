/* A call of a class object whose callee the arguments choose: the class's operator() and the
   functions its conversion functions to pointers or references to functions yield (the
   surrogate functions, whose object argument is converted by the conversion function). */
#pragma once

#include "compiler_core/parser/tqf/exprutil/operands.h"

/* The class's operator() (its overload set), or null. */
symbol_entry* find_call_operator(type_entry* class_type, const source_position& position);

/* Whether calling the class object needs the arguments to choose its callee: several
   conversion functions yield functions, or one does beside an operator(). */
bool class_call_needs_arguments(const operand* callee);

struct class_call_choice {
  /* The operator() chosen, or null. */
  symbol_entry* call_operator = nullptr;
  /* The conversion function whose function is called, or null. */
  symbol_entry* conversion = nullptr;
};

/* Ranks the candidates against the arguments; false after 980 (none fits) or 982 (several fit
   equally well; 308 when those are all operator() members), each with its candidates and the
   argument types. */
bool choose_class_call(const operand* callee, operand_list* arguments, class_call_choice* choice);
