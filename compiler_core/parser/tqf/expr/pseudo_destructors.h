/* Destructor calls that destroy nothing: "p->~I()" for a scalar type I (a pseudo-destructor)
   and "p->~C()" for a class C without a destructor. Only the object is evaluated; the call
   takes no arguments and gives no value. */
#pragma once

#include "compiler_core/parser/tqf/exprutil/operands.h"

struct type_entry;

/* The type whose pseudo-destructor "." or "->" (current) selects: the object's type, or the
   type "->" points to, when "~" or a qualified name follows and that type is no class; null
   otherwise. */
type_entry* pseudo_destructor_object_type(const operand* object, bool arrow);
/* After "." or "->" of an object of `destroyed`, no class: scans the name, which must name its
   pseudo-destructor ("~I" or "I::~I"), and selects it as `select_pseudo_destructor` does. */
void select_pseudo_destructor_of_scalar(operand* object, bool arrow, type_entry* destroyed, operand* result);
/* The selection of the destructor name, the current token (of a class without a destructor, or
   of a scalar type: the name was checked against it); the name is consumed. */
void select_pseudo_destructor(operand* object, bool arrow, operand* result);
/* Whether the callee is such a selection; the call then only closes its empty list. */
bool is_pseudo_destructor_callee(const operand* callee);
/* "(" is current: arguments are 140; the result is the selection itself. */
void scan_pseudo_destructor_call(operand* callee, operand* result);
