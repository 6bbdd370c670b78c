/* C++ alternatives of the conditional operator: class alternatives of different types, of which
   one converts to the other's type, and class alternatives chosen as objects where the result
   is copied from the chosen one. */
#pragma once

#include "compiler_core/parser/tqf/exprutil/operands.h"

/* How the result is made from the chosen alternative. */
enum class conditional_result_form : uint8_t {
  value,          // the chosen value
  lvalue,         // the chosen object: both alternatives are lvalues of one type
  read_object,    // the value of the chosen object (a class whose copies are plain)
  copied_object,  // a temporary copied from the chosen object by the class's copy constructor
};

/* C++: alternatives of different types of which at least one is a class converts the one that
   converts implicitly to the other's type (a derived class to its base, a value through the
   converting constructor of the other's class; 979 when both convert; neither is left to the
   incompatible-operand check); class alternatives of one class that differ in qualifiers, or
   whose class copies by a copy constructor, become objects to choose between; two lvalues in
   different memories are both seen in the memory that holds both (with none, the result is a
   value). False after a reported error. */
bool prepare_class_alternatives(operand* second, operand* third, const source_position& position,
                                conditional_result_form* form);

/* The conditional made from the chosen object becomes the result the form says. */
void finish_class_result(operand* result, conditional_result_form form, type_entry* type,
                         const source_position& position);
