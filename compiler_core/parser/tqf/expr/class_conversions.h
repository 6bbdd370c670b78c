/* Conversions of class operands beyond the standard ones: to a base class, and user-defined
   conversions by a converting constructor of the target class (those by conversion functions
   of the source's class: conversion_functions.h). */
#pragma once

#include "compiler_core/parser/tqf/expr/overload_candidates.h"
#include "compiler_core/parser/tqf/exprutil/operands.h"
#include "compiler_core/parser/tqf/types/types.h"

#include <vector>

/* Whether `derived` is a class derived from the class `base` (either may be any type). */
bool class_derives_from(type_entry* derived, type_entry* base);

/* The converting constructor of `class_type` that takes `source` as its single argument through
   a standard or derived-to-base conversion: the best one, or null with `ambiguous` set when
   several are best, or null when none takes it. An explicit constructor takes part only in
   the conversions written out (`explicit_conversion`). `best`, when given, gets the best
   constructor or those tied for best; `argument`, how the source reaches the parameter of the
   one found. */
routine_entry* find_converting_constructor(const operand* source, type_entry* class_type, bool* ambiguous,
                                           bool explicit_conversion = false,
                                           std::vector<symbol_entry*>* best = nullptr,
                                           argument_match* argument = nullptr);

/* The operand, of another type than `class_type`, becomes a temporary of the class built by the
   converting constructor that takes it (an lvalue for a reference to bind when `lvalue`).
   False, the operand untouched, when no constructor takes it; true otherwise, the operand an
   error operand after message 416 (348 from a class) when several take it equally well. */
bool convert_by_constructor(operand* value, type_entry* class_type, bool lvalue, const source_position& position);

/* Nothing converts the value to `class_type`: 312 from a class, 415 from another type, 515
   when the class is still incomplete; the value becomes an error operand. */
void report_no_class_conversion(operand* value, type_entry* class_type);
