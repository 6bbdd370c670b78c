/* Constant folding: unary and binary operators applied to constant records, the folding of
   pointer-valued expressions to address constants, the truth and null-pointer predicates,
   and the constructors and type changers that all folding and conversion code use. Folding
   never issues a message while it computes: every step fills a diagnostic triple, and
   `report_fold_diagnostic` alone decides whether the message is issued, handed back to the
   caller or turns the operation into a run-time one. */
#pragma once

#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/il/expr_nodes.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"

#include <cstdint>

/* The message a folding step raises, with its severity and MISRA rule index. A step never
   replaces a message an earlier step set, except where a routine says so. */
struct fold_diagnostic {
  int32_t message = 0;
  diag_severity severity = ds_warning;
  int32_t rule = -1;

  void raise(int32_t number, diag_severity level, int32_t rule_index = -1) {
    if (message) return;
    message = number;
    severity = level;
    rule = rule_index;
  }
};

/* What a fold tells its caller besides the result. */
struct fold_outcome {
  bool not_folded = false;      /* keep the run-time operation */
  bool value_dependent = false; /* the value depends on a template parameter */
};

/* How the caller wants messages handled. `message_or_null` set: an error-level message is
   stored there instead of being issued. */
struct fold_request {
  bool in_constant_expression = true;
  bool diagnostics_wanted = true;
  int32_t* message_or_null = nullptr;
  const source_position* position = nullptr;
};

void unary_operation(uint8_t op, constant_entry* operand, type_entry* result_type, constant_entry* result,
                     const fold_request& request, fold_outcome* outcome);
void binary_operation(uint8_t op, constant_entry* left, constant_entry* right, type_entry* result_type,
                      constant_entry* result, const fold_request& request, fold_outcome* outcome);

/* The expression walks over IL expression nodes: the pointer-valued rvalue, and the address of
   the object an lvalue designates. `value_dependent` may be null. */
bool fold_expr_to_constant(expr_node* expr, constant_entry* result, bool mark_address_taken, bool* value_dependent);
bool fold_lvalue_to_address_constant(expr_node* expr, constant_entry* result, bool mark_address_taken,
                                     bool* value_dependent);

bool is_false_constant(constant_entry* constant);
bool constant_value_is_known(constant_entry* constant);
bool is_null_pointer_integer_constant(constant_entry* constant);
bool is_null_pointer_constant(constant_entry* constant);
/* A segment-size address: __segment_size of a segment. */
bool is_segment_size_constant(constant_entry* constant);
bool is_segment_address_constant(constant_entry* constant);

/* Checks `count` against the width of `shifted_type`: 62 negative, 63 too large. */
void check_shift_count(constant_entry* count, type_entry* shifted_type, int32_t* message);
/* Makes `result` an integer constant of its own type holding `value`, cut to the type's width
   (or saturated), raising 61 (or the MISRA wrap-around message) as the checks ask. */
void store_integer_result(uint64_t value, constant_entry* result, bool signed_overflow_check, bool saturate,
                          bool unsigned_wrap_check, fold_diagnostic* diagnostic);
void get_integer_attributes(constant_entry* constant, uint8_t* integer_kind, bool* is_signed, uint32_t* width_in_bits);
uint32_t integer_type_width(type_entry* type);

/* Settles the fate of a raised message; see the file comment. */
void report_fold_diagnostic(const fold_diagnostic& diagnostic, const fold_request& request, fold_outcome* outcome,
                            constant_entry* result);

void make_template_param_constant(expr_node* expr, type_entry* expr_type, constant_entry* result);
void make_conversion_constant(constant_entry* constant, constant_entry* result, type_entry* type, bool explicit_cast);
void set_constant_type(constant_entry* constant, type_entry* type);
void change_constant_type(bool implicit, constant_entry* constant, type_entry* type);

/* A conversion of a constant's expression to `type` (operator 5), flagged as made by the
   compiler when the conversion is implicit. */
expr_node* make_conversion_node(expr_node* expr, type_entry* type, bool implicit);

/* An operand of an operation about to be folded: its expression, or a constant without one. */
struct folding_operand {
  expr_node* expr;
  constant_entry* constant;
};
/* Converts the operands as the operation requires; false when an operand cannot be folded.
   `right` is null for a unary operation. */
bool convert_operands_for_operation(uint8_t op, folding_operand* left, folding_operand* right);
/* Gives the operand `type`: a cast around its expression, or a converted copy of its constant. */
void add_folding_cast(folding_operand* operand, type_entry* type);

/* Copies the value of `source` into `result`, keeping the result's type and expression. */
void copy_constant_value(constant_entry* source, constant_entry* result);
