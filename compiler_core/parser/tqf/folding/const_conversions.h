/* Conversions of constants to other types at translation time: the usual arithmetic
   conversions, casts, conversions at assignment and initialization, and those of pointer,
   pointer-to-member and std::nullptr_t values. One entry picks a routine by the kinds of the
   old and new type, reports through the folding diagnostics and writes the converted
   constant back over its input. */
#pragma once

#include "compiler_core/parser/tqf/folding/folding.h"

struct conversion_options {
  bool implicit = true;              /* not a cast */
  bool allow_class_hierarchy = true; /* pointers between related classes may fold */
  bool check_access = true;          /* access checks on derivation paths */
  bool class_conversion_flag = true; /* handed on to the class-hierarchy conversions */
  bool reinterpret = false;          /* a reinterpreting cast */
  bool keep_expression = false;      /* wrap the constant's expression in a conversion node */
};

/* Converts `constant` in place; with `outcome->not_folded` the input is left as it was and the
   caller keeps a run-time conversion. `constant` may be any record (see set_constant_kind). */
void type_change_constant_full(constant_entry* constant, type_entry* new_type, const conversion_options& options,
                               const fold_request& request, fold_outcome* outcome);

void conv_integer_to_integer(constant_entry* source, constant_entry* result, bool implicit,
                             fold_diagnostic* diagnostic);
void conv_integer_to_float(constant_entry* source, constant_entry* result, fold_diagnostic* diagnostic);
void conv_float_to_integer(constant_entry* source, constant_entry* result, bool in_constant_expression,
                           fold_diagnostic* diagnostic);
void conv_float_to_float(constant_entry* source, constant_entry* result, fold_diagnostic* diagnostic);
void conv_integer_to_pointer(constant_entry* source, constant_entry* result, bool implicit,
                             fold_diagnostic* diagnostic);
/* `request` gives the position and message slot of the class-hierarchy conversions. */
void conv_pointer_to_whatever(constant_entry* source, constant_entry* result, const conversion_options& options,
                              const fold_request& request, fold_outcome* outcome, fold_diagnostic* diagnostic);
void conv_integer_to_ptr_to_member(constant_entry* source, constant_entry* result);
void conv_ptr_to_member_to_ptr_to_member(constant_entry* source, constant_entry* result,
                                         const conversion_options& options, const fold_request& request,
                                         fold_outcome* outcome, fold_diagnostic* diagnostic);

/* The common form: a constant expression with diagnostics, class hierarchies allowed, access
   checked for implicit conversions. `not_folded` may be null. */
void type_change_constant(constant_entry* constant, type_entry* new_type, bool implicit, bool keep_expression,
                          bool* not_folded, const source_position* position);
/* The zero of a type: an int 0 converted to it. */
void set_zero_constant_of_type(type_entry* type, constant_entry* constant, const source_position* position);
